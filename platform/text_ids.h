#pragma once

// The names of the prompts and forms the commands show. The toolkit carries
// the name beside the text, so whoever answers (zep-cli, the tests) tells
// them apart by name; the texts are in the catalogue (core/text_catalogue.h).

// A one-line entry the user types into.
enum class PromptId {
  PointCount,
  PeriodCount,
  DampedPeriodCount,
  Amplitude,
  // The b of exp(bt): the Exponential shape and the Exp of the waveform math.
  ExponentB,
  DampedSineB,
  TransitionCount,
  FirstTransition,
  // Holds the transition's number.
  LaterTransition,
  // Hold the highest value allowed.
  SegmentStart,
  SegmentLength,
  SegmentLevel,
  SampleRate,
  // Holds the highest count allowed.
  RepeatCount,
  ZoomLower,
  // Holds the point count.
  ZoomUpper,
  // Holds the highest point allowed.
  InsertPoint,
  FilePattern,
  SavePath,
  CsvPath,
  ImagePath,
  ScriptPath,
};

// A box that tells or asks (MessageBoxes), by the room that shows it.
enum class BoxId {
  // A box whose text is written where it is shown (tests).
  Unnamed,
  // Number entry (core).
  IntegerOutOfRange,
  RealOutOfRange,
  // Files.
  FileUnreadable,
  OverwriteFile,
  NewFileName,
  NoFileSelected,
  // The plot and the zoom (display).
  // Synthesis and processing.
  BadTransition,
  // A value a formula computes as it comes beyond the volts allowed.
  FormulaPointOutside,
  FormulaRefused,
  ResampleRateOutside,
  ResampleFailed,
  FilterOrderOutside,
  FilterCornerOutside,
  FilterCornersCrossed,
  SmoothingTooLong,
  SeedNotWhole,
  RepeatTooLong,
  // A result beyond the volts allowed: the processing and the waveform math.
  VoltageLimitExceeded,
  // The waveform math's check before it starts.
  VoltageLimitAborted,
  // The editor's commands (app).
  VppForDc,
  EmsReport,
  NoEmsDriver,
  TriggerSourceNotes,
  // Holds the help text, made from the key tables.
  KeysAndMouse,
  InsertUnreadable,
  InsertTooLong,
  // A choice: its buttons are in the catalogue (ChoiceButtons).
  UnsavedChanges,
  AsciiUnchecked,
  // The generator link.
};

// A box without input shown during slow work (WaitBoxes).
enum class WaitId {
  // A wait box whose text is written where it is shown (tests).
  Unnamed,
  ScanningDirectory,
  SendingAscii,
  SendingData,
  // A block cut short by an earlier run goes out first.
  SendingOwed,
  // A cancelled download ends its block with padding.
  StoppingDownload,
};

// A progress bar with a scale (ProgressMeters), by the work it follows.
enum class MeterId {
  Sine,
  Square,
  Saw,
  Triangle,
  // The Exponential and the damped sine.
  Exponential,
  PulseTrain,
  // A DC segment put into the waveform.
  DcSegment,
  ScaleToAmplitude,
  LoadFile,
  SaveFile,
  ScaleDac,
  // A meter without text (benchmarks).
  Unnamed,
};

// A form described by data (platform/form.h). Its fields are numbered
// within it, so a field is named by the form's name and its number.
enum class FormId {
  // A form built on the spot (tests).
  Unnamed,
  Resample,
  Filter,
  AddNoise,
  WaveformMath,
  Formula,
  ImportCsv,
  LinkSelection,
  TriggerWhenReady,
  TriggerSource,
  // Help / About: a form without a title.
  About,
};
