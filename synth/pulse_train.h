#pragma once

#include <functional>
#include <span>

struct Session;

// Two-level waveforms with transitions placed by the user.
void MakePulseTrain(Session& session);

// The top-left corner of a box, in screen pixels.
struct BoxCorner {
  int x = 0;
  int y = 0;
  bool operator==(const BoxCorner&) const = default;
};

// Where the pulse train's meter and its error box stand: inside the plot's
// frame at its top left, so that the status texts around the plot stay in
// sight while the later locations are asked with the meter on the screen.
BoxCorner PulseBoxCorner(int screenWidth, int screenHeight);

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
