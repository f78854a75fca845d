#pragma once

#include <functional>
#include <span>

struct Session;

// Two-level waveforms with transitions placed by the user.
void MakePulseTrain(Session& session);

// Asks for the next location once a transition is done: the number of the
// transition now asked (2, 3, ...) and the location entered last; returns a
// location greater than that one.
using AskTransition = std::function<int(int number, int previousLocation)>;

// Writes the points (N = points.size()) starting at -Vpp/2, negating the
// level after each of `transitions` locations: the points up to and
// including a location keep the level in force. firstLocation is the first
// location; the later ones come from askNext when their turn comes. progress
// gets each point index before the point is written.
void FillPulseTrain(std::span<float> points, int transitions, int firstLocation, float amplitudeVpp,
                    const AskTransition& askNext, const std::function<void(int index)>& progress);
