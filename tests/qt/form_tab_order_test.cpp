#include <QApplication>

#include <string>
#include <vector>

#include "app/info_screens.h"
#include "files/csv_form.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/trigger_form.h"
#include "platform/qt/form_dialog.h"
#include "synth/formula_form.h"
#include "synth/math_form.h"
#include "synth/process_forms.h"
#include "tests/qt/qt_screen.h"

namespace {

// A form of the program, the field its run starts from, and the labels of
// its fields in the order the user reads them: top to bottom, left to
// right (column by column where options stand in columns), exit buttons
// last.
struct TabCase {
  const char* form;
  Form (*make)();
  FieldId start;
  std::vector<std::string> reading;
};

// The link form as its command runs it: the port entries offer the ports,
// beside them a button for the choices that Tab reaches with its entry.
Form LinkFormWithPorts() {
  Form form = MakeLinkForm();
  for (const FieldId entry : {LinkItemPortDevice, LinkItemAdapterDevice}) {
    FieldOf(form.description, entry).choices = {{"/dev/ttyS0", "COM1"}};
  }
  return form;
}

const TabCase kCases[] = {
    {"link", LinkFormWithPorts, LinkItemRs232,
     {"RS232", "19.2k Baud", "9600 Baud", "2400 Baud", "COM1", "COM2", "Port", "Port device:", "GPIB", "CEC",
      "National", "Adapter", "Address:", "Dev:", "Adapter on:", "VISA", "Resource:", "RFC 2217", "Server:", "Cancel",
      "Okay"}},
    {"trigger source", MakeTriggerSourceForm, TriggerPositiveField,
     {"Ext. Positive", "Ext. Negative", "FG81X Keypad", "Line (50Hz/60Hz)", "P.C. Mouse", "Internal",
      "Rate in Hz:\n1mHz to 10kHz.", "Okay", "Cancel"}},
    {"trigger button", MakeTriggerButtonForm, 0, {"DONE", "TRIGGER!"}},
    {"about", MakeAboutForm, 0, {"Okay"}},
    {"waveform math", MakeMathForm, MathItemMirror,
     {"Mirror", "+", "-", "*", "Constant", "Sine", "Square", "Saw", "Triangle", "Exp", "Starting Point", "Length",
      "Amplitude", "Okay", "Cancel"}},
    {"formula", MakeFormulaForm, FormulaItemPoints,
     {"Points", "Expression", "Amplitude", "As computed", "Starting Point", "Length", "Okay", "Cancel"}},
    {"import csv", MakeCsvForm, CsvItemTimeColumn,
     {"Time Column", "Volts Column", "Points", "Decimal comma (fields separated by ;)",
      "Band-limited resample (sinc)", "Fit to +-5 V", "Okay", "Cancel"}},
    {"resample", MakeResampleForm, ResampleItemPoints,
     {"Points", "Keep duration (sampling frequency follows)", "Keep sampling frequency (duration follows)",
      "Periodic (DFT)", "One shot (sinc)", "Okay", "Cancel"}},
    {"filter", MakeFilterForm, FilterItemLowPass,
     {"Low-pass", "High-pass", "Band-pass", "Smoothing", "Corner", "Upper corner", "Order", "Periodic", "One shot",
      "Okay", "Cancel"}},
    {"noise", MakeNoiseForm, NoiseItemGaussian, {"Gaussian", "Uniform", "RMS", "Seed", "Okay", "Cancel"}},
};

// Real Tab presses in the shown dialog, from the start field round to it
// again: each field Tab reaches, by its label (a text entry's choices
// button counts as its entry).
TEST(QtFormTabOrder, TabVisitsTheFieldsInReadingOrder) {
  for (const TabCase& c : kCases) {
    SCOPED_TRACE(c.form);
    QtScreen screen;
    Form form = c.make();
    screen.toolkit.ShowForm(form, -1, -1);
    FormDialog* dialog = screen.toolkit.ShownForm(form);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> visited;
    Watchdog watchdog;
    Later([&] {
      const auto focused = [&] { return dialog->FieldOfWidget(dialog->focusWidget()); };
      FieldId field = focused();
      // Twice round at most: a chain that never comes back still ends.
      for (std::size_t presses = 0; presses < 2 * c.reading.size() + 4; ++presses) {
        const std::string label = field == NoField ? "(no field)" : FieldOf(form.description, field).label;
        if (visited.empty() || visited.back() != label) visited.push_back(label);
        Press(Qt::Key_Tab);
        field = focused();
        if (field == c.start) break;
      }
      Press(Qt::Key_Escape);
    });
    EXPECT_EQ(screen.toolkit.RunForm(form, c.start), FormEscaped);
    EXPECT_EQ(visited, c.reading);
    screen.toolkit.HideForm(form);
  }
}

}  // namespace
