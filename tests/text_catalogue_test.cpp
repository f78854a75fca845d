#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The one place the tests write the texts of the prompts, forms and boxes
// out: every other test takes them from the catalogue by name.

TEST(TextCatalogue, EveryPromptHasItsExactText) {
  const struct {
    PromptId id;
    const char* text;
  } cases[] = {
      {PromptId::PointCount, "Enter the number of points in the waveform.\nMin=8, Max=16300. Press Esc to cancel."},
      {PromptId::PeriodCount, "Enter the number of periods in the waveform.\nPress Esc to cancel."},
      {PromptId::DampedPeriodCount,
       "Enter the number of sine periods in.\nthe damped waveform. Min=1.0, Max=1000.0\nPress Esc to cancel."},
      {PromptId::Amplitude, "Enter the Peak-to-Peak amplitude in Volts.\nMin=.01V, Max=10V.  Press Esc to cancel."},
      {PromptId::ExponentB, "Enter the value of b in the equation exp(bt).\nMin=-50.0, Max=50.0."},
      {PromptId::DampedSineB, "Enter the value of b in the equation sin(wt)exp(bt).\nMin=-50.0, Max=50.0."},
      {PromptId::TransitionCount, "Enter the number of transitions in \nthe waveform, Min=2.  Press Esc to cancel."},
      {PromptId::FirstTransition, "Enter the location of the first transition.\nPress Esc to cancel."},
      {PromptId::SegmentLevel, "Enter the DC value of the segment. \nMin= -5.0V, Max= 5.0V. Press Esc to cancel."},
      {PromptId::SampleRate, "Enter the sample frequency in Hertz.\n Min= 0.001Hz. Max= 40000000 Hz."},
      {PromptId::ZoomLower, "Enter the lower limit of\nthe zoom window: Min=0."},
      {PromptId::FilePattern, "Enter Path/File Specification:"},
      {PromptId::SavePath, "Enter Filename to be saved:"},
      {PromptId::CsvPath, "Enter Filename of the CSV file:"},
      {PromptId::ImagePath, "Enter Filename of the image (.png or .svg):"},
      {PromptId::ScriptPath, "Enter Filename of the script:"},
  };
  for (const auto& c : cases) {
    const Prompt prompt = PromptOf(c.id);
    EXPECT_EQ(prompt.id, c.id);
    EXPECT_EQ(prompt.text, c.text);
  }
}

TEST(TextCatalogue, NumbersGoIntoTheirPromptsInTheirOwnFormat) {
  const struct {
    PromptId id;
    int number;
    const char* text;
  } cases[] = {
      {PromptId::LaterTransition, 2, "Enter the location of transition\nnumber: 2    "},
      {PromptId::LaterTransition, 12345, "Enter the location of transition\nnumber: 12345"},
      {PromptId::SegmentStart, 399, "Enter the starting point of the\ndata segment Min=0, Max= 399.\nPress Esc to cancel."},
      {PromptId::SegmentLength, 10, "Enter length of segment in\npoints. Min=1, Max= 10.\nPress Esc to cancel."},
      {PromptId::RepeatCount, 163,
       "Enter how many times the waveform is to be repeated.\nMin=2, Max= 163.  Press Esc to cancel."},
      {PromptId::ZoomUpper, 1000, "Enter the upper limit of\nthe zoom window: Max=  1000."},
      {PromptId::InsertPoint, 64,
       "Enter the point before which the file goes.\nMin=0, Max= 64 (appends).  Press Esc to cancel."},
  };
  for (const auto& c : cases) {
    const Prompt prompt = PromptOf(c.id, c.number);
    EXPECT_EQ(prompt.id, c.id);
    EXPECT_EQ(prompt.text, c.text);
  }
}

TEST(TextCatalogue, EveryFormHasItsTitle) {
  const struct {
    FormId id;
    const char* title;
  } cases[] = {
      {FormId::Resample, "Resample"},
      {FormId::Filter, "Filter"},
      {FormId::AddNoise, "Add Noise"},
      {FormId::WaveformMath, "Waveform Math"},
      {FormId::Formula, "Formula"},
      {FormId::ImportCsv, "Import CSV"},
      {FormId::LinkSelection, " RS232/GPIB Selection Form"},
      {FormId::TriggerWhenReady, "Trigger When Ready..."},
      {FormId::TriggerSource, "FG81X Trigger Source"},
      {FormId::About, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(FormTitle(c.id)), c.title);
}

TEST(TextCatalogue, EveryBoxHasItsExactTitleAndText) {
  const struct {
    BoxId id;
    const char* title;
    const char* text;
  } cases[] = {
      // Number entry.
      {BoxId::IntegerOutOfRange, "Note:", "Values outside permited range.\n      Please try again"},
      {BoxId::RealOutOfRange, "Note:", "Value outside permited range.\n      Please try again"},
      {BoxId::IntegersOnly, "Note:", "Integer values only!"},
      // Files.
      {BoxId::OverwriteFile, "Warning:", "File already exists.  Overwrite file?"},
      {BoxId::NewFileName, "Note:", "Please enter a new file name"},
      {BoxId::NoFileSelected, "Note:", "No file selected"},
      {BoxId::FileFormatInvalid, "Error... Load Aborted:", "Invalid file format."},
      {BoxId::PointCountInvalid, "Error... Load Aborted!", "Invalid Number of Points value.\nMin= 8, Max= 16300."},
      {BoxId::VoltageInvalid, "Error... Load Aborted!",
       "An invalid data voltage was \nfound in the file.\nMin= -10.0 V, Max= 10.0 V."},
      {BoxId::VppTooHigh, "Error... Load Aborted!", "Waveform Vpp is greater than 15.0 V!"},
      {BoxId::SampleRateInvalid, "Frequency Error:", "Invalid Sampling Frequency value."},
      {BoxId::TriggerSourceInvalid, "Trigger Source Error:", "Invalid Trigger Source value. "},
      {BoxId::TriggerRateInvalid, "Trigger Rate Error:", "Invalid Trigger Rate value."},
      {BoxId::DiscardEdits, "Warning:",
       " If you have not saved this file do\n so now or you will loose all edits.\n Okay to proceed?"},
      {BoxId::NoImageHere, "Error:", "No images can be drawn here."},
      {BoxId::ImageNotDrawn, "Error:", "The image could not be drawn."},
      {BoxId::FileListOutOfMemory, "Error:", "Out of memory\nallocating file list"},
      // The plot and the zoom.
      {BoxId::ScreenDivInvalid, "Error:", "screendiv invalid"},
      // Synthesis and processing.
      {BoxId::BadTransition, "Error:", "Invalid transition point location!"},
      // The editor's commands.
      {BoxId::VppForDc, "Error:", "You cannot set Vpp for\na DC waveform"},
      // The generator link.
  };
  for (const auto& c : cases) {
    const BoxText box = CatalogueBox(c.id);
    EXPECT_EQ(std::string(box.title), c.title);
    EXPECT_EQ(std::string(box.text), c.text);
  }
}

// The parts go in where the text holds "%s", in turn; a part is not
// searched again, so a path holding "%s" stays as it is.
TEST(TextCatalogue, PartsGoIntoTheirBoxesInTurn) {
  const struct {
    BoxId id;
    std::vector<std::string> parts;
    const char* title;
    const char* text;
  } cases[] = {
      {BoxId::FileUnreadable, {"/tmp/a.wav", "Permission denied"}, "Error:",
       "/tmp/a.wav\ncould not be read: Permission denied."},
      {BoxId::FileUnreadable, {"/tmp/100%s.wav", "Is a directory"}, "Error:",
       "/tmp/100%s.wav\ncould not be read: Is a directory."},
      {BoxId::TriggerRateRead, {"1.000000e+300"}, "Note:", "Value Read=1.000000e+300"},
      {BoxId::FileNotSaved, {"/tmp/a.wav", "No space left on device"}, "Error:",
       "/tmp/a.wav\nwas not saved: No space left on device."},
      // An export's failure ends without a full stop.
      {BoxId::ExportNotSaved, {"/tmp/a.csv", "Permission denied"}, "Error:",
       "/tmp/a.csv\nwas not saved: Permission denied"},
      {BoxId::FileRefused, {"gap.csv", "line 4: column 2 is empty"}, "Error:", "gap.csv:\nline 4: column 2 is empty"},
      {BoxId::CsvTooManyPoints, {"fast.csv", "the sampling frequency would be 1000000000 Hz, above 40 MHz", "100"},
       "Error:", "fast.csv:\nthe sampling frequency would be 1000000000 Hz, above 40 MHz;\ngive at most 100 Points"},
      {BoxId::NoMatchingFiles, {"/*.none-such"}, "Note:", "No files found that match\n'/*.none-such'"},
      {BoxId::NothingPasted, {"Waveform Vpp is greater than 15.0 V!"}, "Note:",
       "Nothing was pasted:\nWaveform Vpp is greater than 15.0 V!"},
      {BoxId::RecentFileGone, {"/tmp/gone.wav"}, "Note:", "/tmp/gone.wav\nno longer exists; it is taken off the list."},
      // The plot and the zoom.
      {BoxId::ZoomRange, {" 1000"}, "Error:", "Minimum zoom = 8 points.\nMaximum zoom =  1000. Press Esc to cancel."},
      // Synthesis and processing.
      // The editor's commands.
      // The generator link.
  };
  for (const auto& c : cases) {
    const BoxContent box = BoxOf(c.id, c.parts);
    EXPECT_EQ(box.id, c.id);
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
  }
}

TEST(TextCatalogue, EveryWaitBoxHasItsExactText) {
  const struct {
    WaitId id;
    const char* text;
  } cases[] = {
      {WaitId::ScanningDirectory, "Scanning directory..."},
      {WaitId::SendingAscii, "Sending ASCII file to FG81X. Please Wait..."},
      {WaitId::SendingData, "Sending Data to FG81X. Please Wait..."},
      {WaitId::SendingOwed, "Sending the rest of a block cut short by an earlier run..."},
      {WaitId::StoppingDownload,
       "Stopping: the rest of the block goes out as padding, so the FG81X leaves block mode."},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(WaitText(c.id)), c.text);
}

TEST(TextCatalogue, EveryMeterHasItsExactTitleAndScale) {
  const struct {
    MeterId id;
    const char* title;
    const char* scale;
  } cases[] = {
      {MeterId::Sine, "Processing Sine Data Points...", "% Done:0:100"},
      {MeterId::Square, "Processing Data Points...", "50:0:100"},
      {MeterId::Saw, "Processing Saw Data Points...", "50:0:100"},
      {MeterId::Triangle, "Processing Triangle Data Points...", "% Done:0:100"},
      {MeterId::Exponential, "Processing Exp Data Points...", "50:0:100"},
      {MeterId::PulseTrain, "Processing Pulse Data Points...", "50:0:100"},
      {MeterId::DcSegment, "Processing Data Points...", "% Done:0:100"},
      {MeterId::ScaleToAmplitude, "Scaling Data Points...", "50:0:100"},
      {MeterId::LoadFile, "Loading Data Points...", "% Done:0:100"},
      {MeterId::SaveFile, "Saving Data Points...", "50:0:100"},
      {MeterId::ScaleDac, "Scaling DAC values...", "% Done:0:100"},
  };
  for (const auto& c : cases) {
    const MeterText meter = CatalogueMeter(c.id);
    EXPECT_EQ(std::string(meter.title), c.title);
    EXPECT_EQ(std::string(meter.scale), c.scale);
  }
}
