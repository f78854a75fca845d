#pragma once

class Toolkit;
class WaveformView;

// What the synth commands talk through: the toolkit for their prompts,
// forms, boxes and meters, and the plot they tell what changed.
struct SynthTools {
  Toolkit& toolkit;
  WaveformView& view;
};
