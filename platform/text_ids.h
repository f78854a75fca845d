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
  // Typed characters that are no number (also the link form's address).
  IntegersOnly,
  // Files.
  FileUnreadable,
  OverwriteFile,
  NewFileName,
  NoFileSelected,
  // A waveform file refused on load; their texts also tell why Insert File
  // refused one.
  FileFormatInvalid,
  PointCountInvalid,
  VoltageInvalid,
  VppTooHigh,
  SampleRateInvalid,
  TriggerSourceInvalid,
  TriggerRateInvalid,
  // Follows TriggerRateInvalid; holds the rate as read.
  TriggerRateRead,
  // Holds the path and why.
  FileNotSaved,
  // An export (CSV, image) that could not be written: the path and why.
  ExportNotSaved,
  DiscardEdits,
  // A picked file that could not be read or taken (a CSV capture, a
  // waveform file to insert): its name and why.
  FileRefused,
  // A CSV capture refused, with the most points that fit.
  CsvTooManyPoints,
  NoImageHere,
  ImageNotDrawn,
  FileListOutOfMemory,
  // Holds the pattern.
  NoMatchingFiles,
  // Holds why.
  NothingPasted,
  // Holds the path.
  RecentFileGone,
  // The plot and the zoom (display).
  ScreenDivInvalid,
  // Holds the point count, five wide.
  ZoomRange,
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
  InsertTooLong,
  // A choice: its buttons are in the catalogue (ChoiceButtons).
  UnsavedChanges,
  AsciiUnchecked,
  // The generator link.
  // The generator's replies and settings (every route).
  GeneratorNotReady,
  DownloadCancelled,
  // Holds the model's name.
  ModelFound,
  // Holds the identification reply.
  WrongIdentity,
  AddressNotSet,
  NumericOnly,
  TriggerRateOutOfRange,
  AddressOutOfRange,
  // Holds how many words went out and how many there were.
  AsciiTransferStopped,
  // Holds the file's name.
  CommandFileTooLarge,
  // Holds why the resource was refused.
  BadResource,
  // A block cut short by an earlier run: holds the padding sent.
  OwedBlockEnded,
  // Holds the padding still owed.
  OwedBlockStillOwed,
  // Holds why the record was ignored.
  OwedRecordIgnored,
  // Holds the padding owed and the device that sends it next.
  TransferAbandoned,
  // Holds the padding owed and why it cannot be kept.
  TransferAbandonedUnkept,
  // Holds the text of the box that tells why the block stopped.
  RestOfBlockOwed,
  // Holds the text of the failure the far end's closing caused.
  ConnectionClosed,
  // Serial lines (direct and over TCP): the port, and why it cannot be opened.
  CannotOpenPort,
  StillWaitingForBlock,
  // Holds the reply.
  SyncError,
  SerialLineFailed,
  SerialConnectionClosed,
  // Holds the seconds waited.
  SerialStalled,
  // GPIB cards, the adapter and VISA.
  GpibTimeout,
  ArrayProblem,
  // Holds the device and the status, as numbers.
  CecStatus,
  // Holds the lines about the GPIB library.
  NoCecCard,
  CecCardFound,
  // Hold the device's name (NoNiDevice also the lines about the library).
  NoNiDevice,
  NiDeviceInaccessible,
  NiDeviceFound,
  NiWriteFailed,
  NoSerialDevices,
  // Holds why the adapter did not answer.
  AdapterFailed,
  // Holds the device and the adapter's version.
  AdapterFound,
  AdapterLineFailed,
  NoVisaLibrary,
  // Holds why the resource could not be opened.
  VisaOpenFailed,
  // Holds the resource.
  VisaOpened,
  // Hold the library's status text.
  VisaSendFailed,
  VisaArrayFailed,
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

// A table of labelled values the user edits (TextPrompts::EditTable).
enum class TableId {
  // The volts of the marked points (Edit / Points).
  Points,
};

// The file picker, by what it lists (FilePicker).
enum class PickerId {
  // The files matching the pattern the user typed, which is its title.
  Files,
  // File / " Recent ".
  Recent,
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
