#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit.h"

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
      // Files.
      {BoxId::OverwriteFile, "Warning:", "File already exists.  Overwrite file?"},
      {BoxId::NewFileName, "Note:", "Please enter a new file name"},
      {BoxId::NoFileSelected, "Note:", "No file selected"},
      // The plot and the zoom.
      // Synthesis and processing.
      {BoxId::BadTransition, "Error:", "Invalid transition point location!"},
      {BoxId::FilterCornersCrossed, "Note:", "The upper corner must lie above the lower one."},
      {BoxId::SeedNotWhole, "Note:", "The seed is a whole number\n0 .. 18446744073709551615."},
      {BoxId::VoltageLimitExceeded, "Error:", "This operation will exceed the\nmaximum voltages allowed."},
      {BoxId::VoltageLimitAborted, "Error, Process Aborted:", "This operation will exceed the\nmaximum voltages allowed."},
      // The editor's commands.
      {BoxId::VppForDc, "Error:", "You cannot set Vpp for\na DC waveform"},
      {BoxId::NoEmsDriver, "EMS Memory Report:", "No EMS driver installed"},
      {BoxId::TriggerSourceNotes, "Notes:",
       "If you need to specify the FG81X trigger\nsource from a waveform file, enter one\n"
       "of the following integers on the third line\nof the file:\n"
       "0 = Line Trigger     4 = - Slope External\n1 = P.C. mouse       5 = FG81X Keypad\n"
       "2 = Internal Rate    6 = None\n3 = + Slope External"},
      {BoxId::AsciiUnchecked, "Warning:",
       "This command sends the specified ASCII file\nto the FG81X without any error checking.\n"
       "Any command or data errors might result in\na system malfunction."},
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
      // The plot and the zoom.
      // Synthesis and processing.
      {BoxId::FormulaPointOutside, {"7", "5.5000"}, "Note:", "Point 7 is 5.5000 V,\noutside -5 .. +5 V."},
      {BoxId::FormulaRefused, {"Unexpected end of expression at position 5"}, "Note:",
       "The formula was refused:\nUnexpected end of expression at position 5"},
      {BoxId::ResampleRateOutside, {"5e+07"}, "Note:",
       "The sampling frequency would be 5e+07 Hz,\noutside 0.001 .. 40000000 Hz."},
      {BoxId::ResampleFailed, {"out of memory"}, "Error:", "The resampling failed:\nout of memory"},
      {BoxId::FilterOrderOutside, {"1", "8"}, "Note:", "The order must be 1 .. 8."},
      {BoxId::FilterCornerOutside, {"500000"}, "Note:",
       "A corner must lie above 0 Hz and below\nhalf the sampling frequency (500000 Hz)."},
      {BoxId::SmoothingTooLong, {"1001", "1000"}, "Note:", "The average takes 1001 points, more than the 1000 there are."},
      {BoxId::RepeatTooLong, {"8200"}, "Note:", "8200 points cannot be repeated\nwithin 16300 points."},
      // The editor's commands.
      {BoxId::EmsReport, {"4", "0", "8388608", "6291456"}, "EMS Memory Report:",
       "EMS version is 4.0\nAllocated EMS Memory: 8388608 Bytes. \nFree EMS Memory: 6291456 Bytes."},
      {BoxId::KeysAndMouse, {"Keys\n  F1  Help"}, "Keys and Mouse:", "Keys\n  F1  Help"},
      {BoxId::InsertUnreadable, {"s.wav", "line 2: not a number"}, "Error:", "s.wav:\nline 2: not a number"},
      {BoxId::InsertTooLong, {"s.wav", "1000", "16000"}, "Note:",
       "s.wav holds 1000 points: with the 16000 here\nthey pass 16300 points."},
      {BoxId::UnsavedChanges, {"new.wav"}, "Unsaved changes", "new.wav has changes that are not saved."},
      {BoxId::UnsavedChanges, {"The waveform"}, "Unsaved changes", "The waveform has changes that are not saved."},
      // The generator link.
  };
  for (const auto& c : cases) {
    const BoxContent box = BoxOf(c.id, c.parts);
    EXPECT_EQ(box.id, c.id);
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
  }
}

// A choice's buttons, in order, with their hot keys; the boxes that only
// tell or confirm have none of their own.
TEST(TextCatalogue, EveryChoiceHasItsButtons) {
  const struct {
    BoxId id;
    std::vector<BoxButton> buttons;
  } cases[] = {
      {BoxId::UnsavedChanges, {{" Save ", 'S'}, {" Discard ", 'D'}, {"Cancel", 'C'}}},
      {BoxId::VoltageLimitExceeded, {}},
  };
  for (const auto& c : cases) {
    const std::vector<BoxButton> buttons = ChoiceButtons(c.id);
    ASSERT_EQ(buttons.size(), c.buttons.size()) << static_cast<int>(c.id);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].text, c.buttons[i].text) << i;
      EXPECT_EQ(buttons[i].hotKey, c.buttons[i].hotKey) << i;
    }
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
