#pragma once

struct Session;

// The standard shapes of the Waveforms menu.
void MakeSine(Session& session);
void MakeSquare(Session& session);
void MakeSaw(Session& session);
void MakeTriangle(Session& session);
void MakeExponential(Session& session);
void MakeDampedSine(Session& session);
