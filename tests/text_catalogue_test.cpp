/*
 * Looks up texts in the catalogue by id and compares them with literals written out here,
 * character for character. Most tests hold a local table of rows, walked by one loop that makes
 * the lookup and checks the fields that come back. Prompts and boxes with gaps are asked for
 * through PromptOf and BoxOf, which also take the number or the parts to put in, and return their
 * id with the text. The fixed boxes, form titles, wait texts, meters, tables and pickers each have
 * a plain lookup of their own. No state passes from one test to another, so they can run in any
 * order or alone.
 */
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit.h"

// The one place the tests write the texts of the prompts, forms and boxes
// out: every other test takes them from the catalogue by name.

TEST(TextCatalogue, EveryPromptHasItsExactText) {
  // The array takes its length from its rows, so a new prompt needs nothing but a row here.
  // Nothing ties the rows to the enumerators of PromptId: a prompt is covered once its row exists.
  // Prompts whose text holds a number belong in the next test instead, because their lookup takes
  // a second argument.
  const struct {
    PromptId id;
    // Blanks and line breaks count as much as the words. Amplitude has two blanks before "Press",
    // TransitionCount has one before its line break, and SampleRate starts its second line with
    // one. Tidying such a blank in the catalogue alone makes the row fail.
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
  // The checks in the loop are EXPECTs, so a wrong row is reported and the rest are still
  // compared; one run shows each text that differs.
  for (const auto& c : cases) {
    const Prompt prompt = PromptOf(c.id);
    // The id travels with the text in the returned Prompt. Checking it catches a prompt that has
    // the right words but would be taken for another one.
    EXPECT_EQ(prompt.id, c.id);
    EXPECT_EQ(prompt.text, c.text);
  }
}

// The number formats differ from prompt to prompt, and the rows pin them down. LaterTransition
// sets its number to the left and fills up with blanks behind it, ZoomUpper shows 1000 with two
// blanks before it, and the others put in the bare digits, as in "Max= 399." or "Max= 64
// (appends)".
TEST(TextCatalogue, NumbersGoIntoTheirPromptsInTheirOwnFormat) {
  const struct {
    PromptId id;
    // Two numbers are tried on LaterTransition to fix the width of its field at five: 2 comes out
    // followed by four blanks, while 12345 fills the field and has none behind it.
    int number;
    // The expected text has the number already in place. It is not built from the number field, so
    // a change of format in the catalogue cannot slip into the expectation as well.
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
    // The second argument is the one number the text has room for. What it means depends on the
    // prompt: an ordinal for LaterTransition, the highest value allowed for SegmentStart,
    // SegmentLength, RepeatCount, ZoomUpper and InsertPoint.
    const Prompt prompt = PromptOf(c.id, c.number);
    EXPECT_EQ(prompt.id, c.id);
    // This one comparison covers both the fixed words and the number with its padding, so trailing
    // blanks such as those after "number: 2" are part of the check.
    EXPECT_EQ(prompt.text, c.text);
  }
}

// Form titles are plain text without gaps, so the lookup takes nothing but the id. The blank at
// the start of the LinkSelection title and the three dots after "Trigger When Ready" belong to the
// titles.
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
  // Making a std::string of the title gives a comparison by characters. With a const char* on both
  // sides EXPECT_EQ would compare the addresses, and two equal texts stored in different places
  // would count as different.
  for (const auto& c : cases) EXPECT_EQ(std::string(FormTitle(c.id)), c.title);
}

// Holds the boxes whose title and text are fixed. A box with gaps for parts is tested through
// BoxOf in PartsGoIntoTheirBoxesInTurn, and no id stands in both tables. When a fixed text gains a
// gap, its row has to move there.
TEST(TextCatalogue, EveryBoxHasItsExactTitleAndText) {
  const struct {
    BoxId id;
    // The title can be all that tells two boxes apart: VoltageLimitExceeded and
    // VoltageLimitAborted have the same text, and the second differs by its "Error, Process
    // Aborted:". Titles also differ in punctuation, such as "Load Aborted:" for FileFormatInvalid
    // and "Load Aborted!" for PointCountInvalid.
    const char* title;
    // Longer texts are written as several literals in a row, which the compiler joins with nothing
    // in between. A line break or a blank at such a seam must therefore stand inside one of the
    // literals; in TriggerSourceNotes each piece but the last ends with its own line break.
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
      {BoxId::GeneratorNotReady, "Error:", "FG81X not ready!"},
      {BoxId::DownloadCancelled, "Note:", "Waveform download cancelled:\nthe FG81X holds no new waveform."},
      {BoxId::AddressNotSet, "Error:",
       "You need to set the FG81X address.\nUse the RS232/GPIB menu to assign the address."},
      {BoxId::NumericOnly, "Note:", "Numeric values only!"},
      {BoxId::TriggerRateOutOfRange, "Note:",
       "Internal trigger rate out of range.\nMin=1mHz, Max=10kHz.  Please try again."},
      {BoxId::AddressOutOfRange, "Note:",
       "GPIB address outside permited range.\nAdresses permited: 0-30.  Please try again."},
      {BoxId::StillWaitingForBlock, "Error:",
       "The FG81X still waits for the rest of a block:\nthe line takes no data, so the command was not sent."},
      {BoxId::SerialLineFailed, "Error:", "Waveform transfer stopped:\nthe serial line failed."},
      {BoxId::SerialConnectionClosed, "Error:", "Waveform transfer stopped:\nthe connection was closed."},
      {BoxId::GpibTimeout, "Error:", "GPIB Timeout or FG81X not listening"},
      {BoxId::ArrayProblem, "Error:", "Problems sending array fg81X"},
      {BoxId::CecCardFound, "Note:", "CEC GPIB card found!."},
      {BoxId::NiWriteFailed, "Error:", "Cannot ibwrt to fg81X"},
      {BoxId::NoSerialDevices, "Error:", "No serial devices in this program"},
      {BoxId::AdapterLineFailed, "Error:", "The GPIB adapter's line failed"},
      {BoxId::NoVisaLibrary, "Error:", "No VISA library in this program"},
  };
  for (const auto& c : cases) {
    // This lookup gives back a title and a text without an id, unlike the BoxContent that BoxOf
    // returns, so there is no id to compare here.
    const BoxText box = CatalogueBox(c.id);
    // Both fields are turned into std::string so that characters are compared and not pointers. A
    // failure prints the expected and the actual title, which is enough to find the row.
    EXPECT_EQ(std::string(box.title), c.title);
    EXPECT_EQ(std::string(box.text), c.text);
  }
}

// The parts go in where the text holds "%s", in turn; a part is not
// searched again, so a path holding "%s" stays as it is.
TEST(TextCatalogue, PartsGoIntoTheirBoxesInTurn) {
  const struct {
    // An id may have more than one row when different parts show different things. UnsavedChanges
    // is asked once with a file name and once with "The waveform", to show that the sentence reads
    // well with either.
    BoxId id;
    // The parts stand in the order of the gaps: {"1", "8"} gives "1 .. 8", and the first two of
    // EmsReport meet around a dot as "4.0". They are ready-made strings, so a number's format is
    // the caller's choice: ZoomRange gets " 1000" with its blank and shows two blanks after the
    // equals sign. A part may itself be the text of another box, as the Vpp message in
    // NothingPasted is.
    std::vector<std::string> parts;
    // In these rows the parts change the text and leave the title alone. SyncError shows this
    // best: its message stands in the title, and the text is just the part "0".
    const char* title;
    // A part can bring its own line break. NoCecCard and NoNiDevice have no break before their
    // last gap, so the "\nNo GPIB library is loaded." passed in is what moves the reason to a line
    // of its own.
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
      {BoxId::InsertTooLong, {"s.wav", "1000", "16000"}, "Note:",
       "s.wav holds 1000 points: with the 16000 here\nthey pass 16300 points."},
      {BoxId::UnsavedChanges, {"new.wav"}, "Unsaved changes", "new.wav has changes that are not saved."},
      {BoxId::UnsavedChanges, {"The waveform"}, "Unsaved changes", "The waveform has changes that are not saved."},
      // The generator link.
      {BoxId::ModelFound, {"FG812"}, "KVL FG Model Query:", "FG812 Found"},
      {BoxId::WrongIdentity, {"FG81X,ARBITRARY-GENERATOR,813"}, "Incorrect I.D. from Generator!",
       "FG81X,ARBITRARY-GENERATOR,813"},
      {BoxId::AsciiTransferStopped, {"1", "3"}, "Error:", "ASCII file transfer stopped:\n1 of 3 words went out."},
      {BoxId::CommandFileTooLarge, {"big.asc"}, "Error:", "big.asc:\nlarger than 1 MiB, the largest command file read"},
      {BoxId::BadResource, {"unknown setting speed"}, "Error:", "unknown setting speed"},
      {BoxId::OwedBlockEnded, {"9 bytes of padding"}, "Note:",
       "A block cut short by an earlier run was ended:\n9 bytes of padding went out first, so the FG81X left block "
       "mode."},
      {BoxId::OwedBlockStillOwed, {"1 byte of padding"}, "Note:",
       "A block cut short by an earlier run still owes\nthe FG81X 1 byte of padding."},
      {BoxId::OwedRecordIgnored, {"it is damaged"}, "Note:",
       "The record of a block cut short on this device was ignored:\nit is damaged."},
      {BoxId::TransferAbandoned, {"12 bytes of padding", "/dev/ttyUSB0"}, "Error:",
       "Waveform transfer stopped: the FG81X still waits\nfor 12 bytes of padding, which the next program\nto open "
       "/dev/ttyUSB0 sends first."},
      {BoxId::TransferAbandonedUnkept, {"12 bytes of padding", "No space left on device"}, "Error:",
       "Waveform transfer stopped: the FG81X still waits\nfor 12 bytes of padding, which cannot be kept for\nthe next "
       "program: No space left on device"},
      {BoxId::RestOfBlockOwed, {"Waveform transfer stopped:\nthe serial line failed."}, "Error:",
       "Waveform transfer stopped:\nthe serial line failed.\nThe FG81X holds no new waveform and waits for the\nrest "
       "of the block, which goes out before the next\ncommand once the line takes data again."},
      {BoxId::ConnectionClosed, {"Problems sending array fg81X"}, "Error:",
       "Problems sending array fg81X\nthe connection was closed."},
      {BoxId::CannotOpenPort, {"COM1 (/dev/ttyS0)", "Permission denied"}, "Error:",
       "Cannot open COM1 (/dev/ttyS0):\nPermission denied"},
      {BoxId::SyncError, {"0"}, "RS232 Sync Error: Try again", "0"},
      {BoxId::SerialStalled, {"3"}, "Error:", "Waveform transfer stopped:\nthe FG81X took no data for 3 seconds."},
      {BoxId::CecStatus, {"19", "1"}, "Error:", "Error at device 19 : status = 1"},
      {BoxId::NoCecCard, {"\nNo GPIB library is loaded."}, "Error:",
       "No CEC GPIB card found!.\nNo GPIB library is loaded."},
      {BoxId::NoCecCard, {""}, "Error:", "No CEC GPIB card found!."},
      {BoxId::NoNiDevice, {"FG81X", "\nNo GPIB library is loaded."}, "Error:",
       "Cannot find device FG81X\nNo GPIB library is loaded."},
      {BoxId::NiDeviceInaccessible, {"FG81X"}, "Error:",
       "Cannot Access FG81X for initialization!\nCheck all hardware and ibconf settings."},
      {BoxId::NiDeviceFound, {"FG81X"}, "Note:", "National card and\ndevice FG81X found"},
      {BoxId::AdapterFailed, {"No GPIB adapter answers on /dev/ttyACM0"}, "Error:",
       "No GPIB adapter answers on /dev/ttyACM0"},
      {BoxId::AdapterFound, {"/dev/ttyACM0", "Prologix GPIB-USB Controller version 6.107"}, "Note:",
       "GPIB adapter on /dev/ttyACM0:\nPrologix GPIB-USB Controller version 6.107"},
      {BoxId::VisaOpenFailed, {"No VISA resource manager: Unknown system error (miscellaneous error)."}, "Error:",
       "No VISA resource manager: Unknown system error (miscellaneous error)."},
      {BoxId::VisaOpened, {"GPIB0::19::INSTR"}, "Note:", "VISA resource GPIB0::19::INSTR opened"},
      {BoxId::VisaSendFailed, {"Timeout expired before operation completed."}, "Error:",
       "Cannot send to FG81X:\nTimeout expired before operation completed."},
      {BoxId::VisaArrayFailed, {"Could not perform operation because of I/O error."}, "Error:",
       "Problems sending array fg81X\nCould not perform operation because of I/O error."},
  };
  for (const auto& c : cases) {
    // Filling has to go on behind the part just put in. With "/tmp/100%s.wav" as the first part, a
    // search from the start of the text would find the path's own "%s" and put "Is a directory"
    // there, giving "/tmp/100Is a directory.wav" and leaving the real gap open.
    const BoxContent box = BoxOf(c.id, c.parts);
    // The id matters most where the text is nothing but the part. BadResource, AdapterFailed and
    // VisaOpenFailed share the title "Error:" and pass their part through as it is, so with equal
    // parts the id alone would tell them apart.
    EXPECT_EQ(box.id, c.id);
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
  }
}

// A choice's buttons, in order, with their hot keys; the boxes that only
// tell or confirm have none of their own.
TEST(TextCatalogue, EveryChoiceHasItsButtons) {
  // One row has buttons and one has none, so both kinds of answer are covered: a filled list for a
  // choice and an empty one for a box that just tells something.
  const struct {
    BoxId id;
    // The order is part of the expectation, as the buttons are compared by position. The blanks
    // count too: " Save " and " Discard " have one on each side, "Cancel" has none. Each hot key
    // is the capital letter its word begins with.
    std::vector<BoxButton> buttons;
  } cases[] = {
      {BoxId::UnsavedChanges, {{" Save ", 'S'}, {" Discard ", 'D'}, {"Cancel", 'C'}}},
      {BoxId::VoltageLimitExceeded, {}},
  };
  for (const auto& c : cases) {
    const std::vector<BoxButton> buttons = ChoiceButtons(c.id);
    // This must be an ASSERT. The loop below runs over the buttons that came back and uses the
    // same index on the expected ones, so with one button too many it would read past the end of
    // c.buttons. The id is printed as a number, because an enum class has no stream output of its
    // own.
    ASSERT_EQ(buttons.size(), c.buttons.size()) << static_cast<int>(c.id);
    // For VoltageLimitExceeded both lists are empty and the loop does not run; the size check
    // above is then the whole test.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].text, c.buttons[i].text) << i;
      // The hot key is held apart from the button's text, so renaming a button does not move its
      // key. Both have to be changed together, here and in the catalogue.
      EXPECT_EQ(buttons[i].hotKey, c.buttons[i].hotKey) << i;
    }
  }
}

// There is one table to look up, so its fields are checked directly, without rows and a loop. A
// second table would need its own lookup and its own three checks.
TEST(TextCatalogue, EveryTableHasItsTitleAndHeadings) {
  const TableText points = CatalogueTable(TableId::Points);
  EXPECT_EQ(std::string(points.title), "Points");
  // The heading of the label column is the singular "Point", while the table's title above is
  // "Points"; checking both catches a mix-up of the two.
  EXPECT_EQ(std::string(points.labelHeading), "Point");
  EXPECT_EQ(std::string(points.valueHeading), "Volts");
}

// A wait box is a text alone, without title or id, so WaitText returns just that. The texts hold
// no line breaks, not even the long StoppingDownload one.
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
  // As with the form titles, the std::string makes this a comparison of characters, and a failed
  // row does not keep the later ones from being checked.
  for (const auto& c : cases) EXPECT_EQ(std::string(WaitText(c.id)), c.text);
}

// Titles are not unique among the meters: Square and DcSegment both say "Processing Data
// Points...". Their scales differ, so a swap of those two would show in the scale and not in the
// title.
TEST(TextCatalogue, EveryMeterHasItsExactTitleAndScale) {
  const struct {
    MeterId id;
    const char* title;
    // The scale is one string with two colons in it, compared whole and not taken apart here. The
    // rows use two forms, "% Done:0:100" and "50:0:100", which differ just in what stands before
    // the first colon.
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
    // One lookup returns title and scale together, so a row fails if either was changed without
    // the other being meant to.
    const MeterText meter = CatalogueMeter(c.id);
    EXPECT_EQ(std::string(meter.title), c.title);
    EXPECT_EQ(std::string(meter.scale), c.scale);
  }
}

// The Files picker is titled by the pattern the user typed.
TEST(TextCatalogue, EveryPickerHasItsTitle) {
  // The blank on each side of the word is part of the title and has to stay.
  EXPECT_EQ(std::string(PickerTitle(PickerId::Recent)), " Recent ");
  EXPECT_EQ(std::string(PickerTitle(PickerId::Files)), "");
}
