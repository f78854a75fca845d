#pragma once

#include "app/plot_drawer.h"
#include "app/shell_state.h"
#include "core/program_options.h"
#include "display/draw_mode.h"
#include "display/measurement_panel.h"
#include "display/plot_scale.h"
#include "display/spectrum_pane.h"
#include "display/view_marks.h"
#include "files/file_state.h"
#include "link/link_settings.h"
#include "model/plot_window.h"
#include "model/waveform.h"
#include "synth/synth_state.h"

class Graphics;
class Os;
class Toolkit;
class SerialDevice;
class Ni488;
class Visa;
class ImageEncoder;
class PrivateStore;

// Every program-wide record, and the platform interfaces the commands talk
// to the outside through: the composition root. The menu rows and the
// command line's runners take the session and hand each room what it uses.
struct Session {
  Session(Toolkit& toolkit, Graphics& graphics, Os& os);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Toolkit& toolkit;
  Graphics& graphics;
  Os& os;
  SerialDevice* serial = nullptr;
  Ni488* ni488 = nullptr;
  Visa* visa = nullptr;
  // Draws the plot into image files; none where no toolkit can.
  ImageEncoder* images = nullptr;
  // Where records that outlive the program are kept (what a block cut
  // short still owes the generator, link/owed_block.h); none: nothing is.
  PrivateStore* records = nullptr;
  // Keeps what undo and the window's unsaved-changes mark need: a snapshot
  // before each change and a copy of the content last saved or loaded.
  // False in zep-cli, which has neither, and is spared the copies.
  bool tracksEdits = true;

  ProgramOptions options;
  ShellState shell;
  Waveform waveform;
  // What the plot shows of the waveform.
  ViewWindow window;
  PlotScale plot;
  ViewMarks marks;
  MeasurementPanelState measurements;
  DrawState drawing;
  SynthState synth;
  FileState files;
  LinkState link;
  SpectrumPaneState spectrum;
  // The plot as commands tell it what changed.
  PlotDrawer view{*this};
};
