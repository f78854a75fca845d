#include "core/text_catalogue.h"

#include "core/text_format.h"
#include "platform/toolkit.h"

const char* CatalogueText(PromptId id) {
  switch (id) {
    case PromptId::PointCount:
      return "Enter the number of points in the waveform.\nMin=8, Max=16300. Press Esc to cancel.";
    case PromptId::PeriodCount:
      return "Enter the number of periods in the waveform.\nPress Esc to cancel.";
    case PromptId::DampedPeriodCount:
      return "Enter the number of sine periods in.\nthe damped waveform. Min=1.0, Max=1000.0\nPress Esc to cancel.";
    case PromptId::Amplitude:
      return "Enter the Peak-to-Peak amplitude in Volts.\nMin=.01V, Max=10V.  Press Esc to cancel.";
    case PromptId::ExponentB:
      return "Enter the value of b in the equation exp(bt).\nMin=-50.0, Max=50.0.";
    case PromptId::DampedSineB:
      return "Enter the value of b in the equation sin(wt)exp(bt).\nMin=-50.0, Max=50.0.";
    case PromptId::TransitionCount:
      return "Enter the number of transitions in \nthe waveform, Min=2.  Press Esc to cancel.";
    case PromptId::FirstTransition:
      return "Enter the location of the first transition.\nPress Esc to cancel.";
    case PromptId::LaterTransition:
      return "Enter the location of transition\nnumber: %-5d";
    case PromptId::SegmentStart:
      return "Enter the starting point of the\ndata segment Min=0, Max= %d.\nPress Esc to cancel.";
    case PromptId::SegmentLength:
      return "Enter length of segment in\npoints. Min=1, Max= %d.\nPress Esc to cancel.";
    case PromptId::SegmentLevel:
      return "Enter the DC value of the segment. \nMin= -5.0V, Max= 5.0V. Press Esc to cancel.";
    case PromptId::SampleRate:
      return "Enter the sample frequency in Hertz.\n Min= 0.001Hz. Max= 40000000 Hz.";
    case PromptId::RepeatCount:
      return "Enter how many times the waveform is to be repeated.\nMin=2, Max= %d.  Press Esc to cancel.";
    case PromptId::ZoomLower:
      return "Enter the lower limit of\nthe zoom window: Min=0.";
    case PromptId::ZoomUpper:
      return "Enter the upper limit of\nthe zoom window: Max= %5d.";
    case PromptId::InsertPoint:
      return "Enter the point before which the file goes.\nMin=0, Max= %d (appends).  Press Esc to cancel.";
    case PromptId::FilePattern:
      return "Enter Path/File Specification:";
    case PromptId::SavePath:
      return "Enter Filename to be saved:";
    case PromptId::CsvPath:
      return "Enter Filename of the CSV file:";
    case PromptId::ImagePath:
      return "Enter Filename of the image (.png or .svg):";
    case PromptId::ScriptPath:
      return "Enter Filename of the script:";
  }
  return "";
}

const char* FormTitle(FormId id) {
  switch (id) {
    case FormId::Unnamed:
      return "";
    case FormId::Resample:
      return "Resample";
    case FormId::Filter:
      return "Filter";
    case FormId::AddNoise:
      return "Add Noise";
    case FormId::WaveformMath:
      return "Waveform Math";
    case FormId::Formula:
      return "Formula";
    case FormId::ImportCsv:
      return "Import CSV";
    case FormId::LinkSelection:
      return " RS232/GPIB Selection Form";
    case FormId::TriggerWhenReady:
      return "Trigger When Ready...";
    case FormId::TriggerSource:
      return "FG81X Trigger Source";
    case FormId::About:
      return "";
  }
  return "";
}

Prompt PromptOf(PromptId id) { return {id, CatalogueText(id)}; }

Prompt PromptOf(PromptId id, int number) { return {id, Format(CatalogueText(id), number)}; }

namespace {

// Shown by two boxes of different titles.
constexpr char kBeyondVoltageLimit[] = "This operation will exceed the\nmaximum voltages allowed.";

}  // namespace

BoxText CatalogueBox(BoxId id) {
  switch (id) {
    case BoxId::Unnamed:
      return {"", ""};
    // Number entry.
    case BoxId::IntegerOutOfRange:
      return {"Note:", "Values outside permited range.\n      Please try again"};
    case BoxId::RealOutOfRange:
      return {"Note:", "Value outside permited range.\n      Please try again"};
    case BoxId::IntegersOnly:
      return {"Note:", "Integer values only!"};
    // Files.
    case BoxId::FileUnreadable:
      return {"Error:", "%s\ncould not be read: %s."};
    case BoxId::OverwriteFile:
      return {"Warning:", "File already exists.  Overwrite file?"};
    case BoxId::NewFileName:
      return {"Note:", "Please enter a new file name"};
    case BoxId::NoFileSelected:
      return {"Note:", "No file selected"};
    case BoxId::FileFormatInvalid:
      return {"Error... Load Aborted:", "Invalid file format."};
    case BoxId::PointCountInvalid:
      return {"Error... Load Aborted!", "Invalid Number of Points value.\nMin= 8, Max= 16300."};
    case BoxId::VoltageInvalid:
      return {"Error... Load Aborted!", "An invalid data voltage was \nfound in the file.\nMin= -10.0 V, Max= 10.0 V."};
    case BoxId::VppTooHigh:
      return {"Error... Load Aborted!", "Waveform Vpp is greater than 15.0 V!"};
    case BoxId::SampleRateInvalid:
      return {"Frequency Error:", "Invalid Sampling Frequency value."};
    case BoxId::TriggerSourceInvalid:
      return {"Trigger Source Error:", "Invalid Trigger Source value. "};
    case BoxId::TriggerRateInvalid:
      return {"Trigger Rate Error:", "Invalid Trigger Rate value."};
    case BoxId::TriggerRateRead:
      return {"Note:", "Value Read=%s"};
    case BoxId::FileNotSaved:
      return {"Error:", "%s\nwas not saved: %s."};
    case BoxId::ExportNotSaved:
      return {"Error:", "%s\nwas not saved: %s"};
    case BoxId::DiscardEdits:
      return {"Warning:",
              " If you have not saved this file do\n so now or you will loose all edits.\n Okay to proceed?"};
    case BoxId::FileRefused:
      return {"Error:", "%s:\n%s"};
    case BoxId::CsvTooManyPoints:
      return {"Error:", "%s:\n%s;\ngive at most %s Points"};
    case BoxId::NoImageHere:
      return {"Error:", "No images can be drawn here."};
    case BoxId::ImageNotDrawn:
      return {"Error:", "The image could not be drawn."};
    case BoxId::FileListOutOfMemory:
      return {"Error:", "Out of memory\nallocating file list"};
    case BoxId::NoMatchingFiles:
      return {"Note:", "No files found that match\n'%s'"};
    case BoxId::NothingPasted:
      return {"Note:", "Nothing was pasted:\n%s"};
    case BoxId::RecentFileGone:
      return {"Note:", "%s\nno longer exists; it is taken off the list."};
    // The plot and the zoom.
    case BoxId::ScreenDivInvalid:
      return {"Error:", "screendiv invalid"};
    case BoxId::ZoomRange:
      return {"Error:", "Minimum zoom = 8 points.\nMaximum zoom = %s. Press Esc to cancel."};
    // Synthesis and processing.
    case BoxId::BadTransition:
      return {"Error:", "Invalid transition point location!"};
    case BoxId::FormulaPointOutside:
      return {"Note:", "Point %s is %s V,\noutside -5 .. +5 V."};
    case BoxId::FormulaRefused:
      return {"Note:", "The formula was refused:\n%s"};
    case BoxId::ResampleRateOutside:
      return {"Note:", "The sampling frequency would be %s Hz,\noutside 0.001 .. 40000000 Hz."};
    case BoxId::ResampleFailed:
      return {"Error:", "The resampling failed:\n%s"};
    case BoxId::FilterOrderOutside:
      return {"Note:", "The order must be %s .. %s."};
    case BoxId::FilterCornerOutside:
      return {"Note:", "A corner must lie above 0 Hz and below\nhalf the sampling frequency (%s Hz)."};
    case BoxId::FilterCornersCrossed:
      return {"Note:", "The upper corner must lie above the lower one."};
    case BoxId::SmoothingTooLong:
      return {"Note:", "The average takes %s points, more than the %s there are."};
    case BoxId::SeedNotWhole:
      return {"Note:", "The seed is a whole number\n0 .. 18446744073709551615."};
    case BoxId::RepeatTooLong:
      return {"Note:", "%s points cannot be repeated\nwithin 16300 points."};
    case BoxId::VoltageLimitExceeded:
      return {"Error:", kBeyondVoltageLimit};
    case BoxId::VoltageLimitAborted:
      return {"Error, Process Aborted:", kBeyondVoltageLimit};
    // The editor's commands.
    case BoxId::VppForDc:
      return {"Error:", "You cannot set Vpp for\na DC waveform"};
    case BoxId::EmsReport:
      return {"EMS Memory Report:",
              "EMS version is %s.%s\nAllocated EMS Memory: %s Bytes. \nFree EMS Memory: %s Bytes."};
    case BoxId::NoEmsDriver:
      return {"EMS Memory Report:", "No EMS driver installed"};
    case BoxId::TriggerSourceNotes:
      return {"Notes:",
              "If you need to specify the FG81X trigger\n"
              "source from a waveform file, enter one\n"
              "of the following integers on the third line\n"
              "of the file:\n"
              "0 = Line Trigger     4 = - Slope External\n"
              "1 = P.C. mouse       5 = FG81X Keypad\n"
              "2 = Internal Rate    6 = None\n"
              "3 = + Slope External"};
    case BoxId::KeysAndMouse:
      return {"Keys and Mouse:", "%s"};
    case BoxId::InsertTooLong:
      return {"Note:", "%s holds %s points: with the %s here\nthey pass 16300 points."};
    case BoxId::UnsavedChanges:
      return {"Unsaved changes", "%s has changes that are not saved."};
    case BoxId::AsciiUnchecked:
      return {"Warning:",
              "This command sends the specified ASCII file\n"
              "to the FG81X without any error checking.\n"
              "Any command or data errors might result in\n"
              "a system malfunction."};
    // The generator link.
    case BoxId::GeneratorNotReady:
      return {"Error:", "FG81X not ready!"};
    case BoxId::DownloadCancelled:
      return {"Note:", "Waveform download cancelled:\nthe FG81X holds no new waveform."};
    case BoxId::ModelFound:
      return {"KVL FG Model Query:", "%s Found"};
    case BoxId::WrongIdentity:
      return {"Incorrect I.D. from Generator!", "%s"};
    case BoxId::AddressNotSet:
      return {"Error:", "You need to set the FG81X address.\nUse the RS232/GPIB menu to assign the address."};
    case BoxId::NumericOnly:
      return {"Note:", "Numeric values only!"};
    case BoxId::TriggerRateOutOfRange:
      return {"Note:", "Internal trigger rate out of range.\nMin=1mHz, Max=10kHz.  Please try again."};
    case BoxId::AddressOutOfRange:
      return {"Note:", "GPIB address outside permited range.\nAdresses permited: 0-30.  Please try again."};
    case BoxId::AsciiTransferStopped:
      return {"Error:", "ASCII file transfer stopped:\n%s of %s words went out."};
    case BoxId::CommandFileTooLarge:
      return {"Error:", "%s:\nlarger than 1 MiB, the largest command file read"};
    case BoxId::BadResource:
      return {"Error:", "%s"};
    case BoxId::OwedBlockEnded:
      return {"Note:", "A block cut short by an earlier run was ended:\n%s went out first, so the FG81X left block mode."};
    case BoxId::OwedBlockStillOwed:
      return {"Note:", "A block cut short by an earlier run still owes\nthe FG81X %s."};
    case BoxId::OwedRecordIgnored:
      return {"Note:", "The record of a block cut short on this device was ignored:\n%s."};
    case BoxId::TransferAbandoned:
      return {"Error:", "Waveform transfer stopped: the FG81X still waits\nfor %s, which the next program\nto open %s sends first."};
    case BoxId::TransferAbandonedUnkept:
      return {"Error:", "Waveform transfer stopped: the FG81X still waits\nfor %s, which cannot be kept for\nthe next program: %s"};
    case BoxId::RestOfBlockOwed:
      return {"Error:", "%s\nThe FG81X holds no new waveform and waits for the\nrest of the block, which goes out before the next\ncommand once the line takes data again."};
    case BoxId::ConnectionClosed:
      return {"Error:", "%s\nthe connection was closed."};
    case BoxId::CannotOpenPort:
      return {"Error:", "Cannot open %s:\n%s"};
    case BoxId::StillWaitingForBlock:
      return {"Error:", "The FG81X still waits for the rest of a block:\nthe line takes no data, so the command was not sent."};
    case BoxId::SyncError:
      return {"RS232 Sync Error: Try again", "%s"};
    case BoxId::SerialLineFailed:
      return {"Error:", "Waveform transfer stopped:\nthe serial line failed."};
    case BoxId::SerialConnectionClosed:
      return {"Error:", "Waveform transfer stopped:\nthe connection was closed."};
    case BoxId::SerialStalled:
      return {"Error:", "Waveform transfer stopped:\nthe FG81X took no data for %s seconds."};
    case BoxId::GpibTimeout:
      return {"Error:", "GPIB Timeout or FG81X not listening"};
    case BoxId::ArrayProblem:
      return {"Error:", "Problems sending array fg81X"};
    case BoxId::CecStatus:
      return {"Error:", "Error at device %s : status = %s"};
    case BoxId::NoCecCard:
      return {"Error:", "No CEC GPIB card found!.%s"};
    case BoxId::CecCardFound:
      return {"Note:", "CEC GPIB card found!."};
    case BoxId::NoNiDevice:
      return {"Error:", "Cannot find device %s%s"};
    case BoxId::NiDeviceInaccessible:
      return {"Error:", "Cannot Access %s for initialization!\nCheck all hardware and ibconf settings."};
    case BoxId::NiDeviceFound:
      return {"Note:", "National card and\ndevice %s found"};
    case BoxId::NiWriteFailed:
      return {"Error:", "Cannot ibwrt to fg81X"};
    case BoxId::NoSerialDevices:
      return {"Error:", "No serial devices in this program"};
    case BoxId::AdapterFailed:
      return {"Error:", "%s"};
    case BoxId::AdapterFound:
      return {"Note:", "GPIB adapter on %s:\n%s"};
    case BoxId::AdapterLineFailed:
      return {"Error:", "The GPIB adapter's line failed"};
    case BoxId::NoVisaLibrary:
      return {"Error:", "No VISA library in this program"};
    case BoxId::VisaOpenFailed:
      return {"Error:", "%s"};
    case BoxId::VisaOpened:
      return {"Note:", "VISA resource %s opened"};
    case BoxId::VisaSendFailed:
      return {"Error:", "Cannot send to FG81X:\n%s"};
    case BoxId::VisaArrayFailed:
      return {"Error:", "Problems sending array fg81X\n%s"};
  }
  return {"", ""};
}

std::vector<BoxButton> ChoiceButtons(BoxId id) {
  if (id == BoxId::UnsavedChanges) return {{" Save ", 'S'}, {" Discard ", 'D'}, {"Cancel", 'C'}};
  return {};
}

BoxContent BoxOf(BoxId id, const std::vector<std::string>& parts) {
  const BoxText box = CatalogueBox(id);
  const std::string_view text = box.text;
  std::string filled;
  auto part = parts.begin();
  std::size_t from = 0;
  for (std::size_t at = text.find("%s"); at != std::string_view::npos && part != parts.end();
       at = text.find("%s", from)) {
    filled.append(text.substr(from, at - from)).append(*part++);
    from = at + 2;
  }
  filled.append(text.substr(from));
  return {id, box.title, std::move(filled)};
}

void ShowBox(MessageBoxes& boxes, const BoxContent& box, int x, int y) {
  boxes.ShowMessageBox(box.id, x, y, box.title, box.text);
}

void ShowBox(MessageBoxes& boxes, BoxId id, int x, int y) { ShowBox(boxes, BoxOf(id), x, y); }

int ConfirmBox(MessageBoxes& boxes, const BoxContent& box, int x, int y) {
  return boxes.AskConfirmation(box.id, x, y, box.title, box.text);
}

int ConfirmBox(MessageBoxes& boxes, BoxId id, int x, int y) { return ConfirmBox(boxes, BoxOf(id), x, y); }

int ChooseBox(MessageBoxes& boxes, const BoxContent& box, int x, int y) {
  return boxes.AskChoice(box.id, x, y, box.title, box.text, ChoiceButtons(box.id));
}

const char* WaitText(WaitId id) {
  switch (id) {
    case WaitId::Unnamed:
      return "";
    case WaitId::ScanningDirectory:
      return "Scanning directory...";
    case WaitId::SendingAscii:
      return "Sending ASCII file to FG81X. Please Wait...";
    case WaitId::SendingData:
      return "Sending Data to FG81X. Please Wait...";
    case WaitId::SendingOwed:
      return "Sending the rest of a block cut short by an earlier run...";
    case WaitId::StoppingDownload:
      return "Stopping: the rest of the block goes out as padding, so the FG81X leaves block mode.";
  }
  return "";
}

void OpenWait(WaitBoxes& waits, WaitId id, int x, int y) { waits.OpenWaitBox(id, x, y, WaitText(id)); }

void OpenCancellableWait(WaitBoxes& waits, WaitId id, int x, int y) {
  waits.OpenCancellableWaitBox(id, x, y, WaitText(id));
}

MeterText CatalogueMeter(MeterId id) {
  switch (id) {
    case MeterId::Sine:
      return {"Processing Sine Data Points...", "% Done:0:100"};
    case MeterId::Square:
      return {"Processing Data Points...", "50:0:100"};
    case MeterId::Saw:
      return {"Processing Saw Data Points...", "50:0:100"};
    case MeterId::Triangle:
      return {"Processing Triangle Data Points...", "% Done:0:100"};
    case MeterId::Exponential:
      return {"Processing Exp Data Points...", "50:0:100"};
    case MeterId::PulseTrain:
      return {"Processing Pulse Data Points...", "50:0:100"};
    case MeterId::DcSegment:
      return {"Processing Data Points...", "% Done:0:100"};
    case MeterId::ScaleToAmplitude:
      return {"Scaling Data Points...", "50:0:100"};
    case MeterId::LoadFile:
      return {"Loading Data Points...", "% Done:0:100"};
    case MeterId::SaveFile:
      return {"Saving Data Points...", "50:0:100"};
    case MeterId::ScaleDac:
      return {"Scaling DAC values...", "% Done:0:100"};
    case MeterId::Unnamed:
      return {"", ""};
  }
  return {"", ""};
}

int OpenMeter(ProgressMeters& meters, MeterId id, int x, int y) {
  const MeterText meter = CatalogueMeter(id);
  return meters.OpenProgressMeter(id, x, y, meter.title, meter.scale);
}

TableText CatalogueTable(TableId id) {
  switch (id) {
    case TableId::Points:
      return {"Points", "Point", "Volts"};
  }
  return {"", "", ""};
}

const char* PickerTitle(PickerId id) {
  switch (id) {
    case PickerId::Files:
      return "";
    case PickerId::Recent:
      return " Recent ";
  }
  return "";
}

bool EditTable(TextPrompts& prompts, TableId id, const std::vector<std::string>& labels,
               std::vector<std::string>& values, int focusRow) {
  const TableText table = CatalogueTable(id);
  return prompts.EditTable(id, table.title, table.labelHeading, table.valueHeading, labels, values, focusRow);
}
