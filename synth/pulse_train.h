#pragma once

#include <functional>
#include <span>

#include "synth/synth_tools.h"

struct Waveform;

// The top-left corner of a box, in screen pixels.
struct BoxCorner {
  int x = 0;
  int y = 0;
  bool operator==(const BoxCorner&) const = default;
};

// Where the pulse train's meter and its error box stand: asked when the
// meter opens and again for each later location.
using BoxPlace = std::function<BoxCorner()>;

// Two-level waveforms with transitions placed by the user, once the plot is
// ready for a new shape: asks the point count, the amplitude, the number of
// transitions and their locations, the later ones with the meter (at
// boxPlace) on the screen, and draws the full view. Esc at the count or the
// amplitude stops with the points as they were.
void MakePulseTrain(Waveform& waveform, const SynthTools& tools, const BoxPlace& boxPlace);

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
