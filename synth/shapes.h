#pragma once

#include <functional>

struct Session;

// The standard shapes of the Waveforms menu. Each asks the point count, its
// period count where it has one and the amplitude, fills the points, scales
// them to the amplitude and draws the full view. Esc at a prompt stops the
// command with no redraw; the point count stays as entered.
void MakeSine(Session& session);
void MakeSquare(Session& session);
void MakeSaw(Session& session);
void MakeTriangle(Session& session);
void MakeExponential(Session& session);
void MakeDampedSine(Session& session);

// The opening step of every shape command: with a trace on the screen, erase
// it, clear the waveform and redraw the plot frame.
void PrepareNewShape(Session& session);
// Asks the point count and stores the answer in pointCount at once; 0 on Esc.
int AskPointCount(Session& session);
// Runs the prompts and the build of a new shape; when the user stops at a
// prompt (build returns false), puts back the points the waveform had
// before, so no count is left standing over points that were never made.
void KeepPointsUnlessBuilt(Session& session, const std::function<bool()>& build);
