/*
 * Checks the screens that only inform: the EMS report, the about box and the notes on trigger
 * sources. The report is tested as a pure text function and then through a session whose operating
 * system object either has a driver's figures or has none. The about box is examined field by
 * field without being shown, then run once for each way of closing it.
 */
#include "app/info_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/os.h"
#include "support/test_session.h"

namespace {

TEST(EmsReport, TextFromTheDriversFigures) {
  struct Case {
    EmsStatus status;
    const char* text;
  };
  // The version byte holds one digit in each half, so 0x32 reads as 3.2. Pages are 16384 bytes:
  // 512 of them make 8388608 and 384 make 6291456. The last case gives 65535 * 16384 = 1073725440,
  // just under 2^30.
  const std::vector<Case> cases{
      {{0x40, 512, 384},
       "EMS version is 4.0\nAllocated EMS Memory: 8388608 Bytes. \nFree EMS Memory: 6291456 Bytes."},
      {{0x32, 1, 0}, "EMS version is 3.2\nAllocated EMS Memory: 16384 Bytes. \nFree EMS Memory: 0 Bytes."},
      // The largest page counts still fit 32 bits exactly.
      {{0x00, 65535, 65535},
       "EMS version is 0.0\nAllocated EMS Memory: 1073725440 Bytes. \nFree EMS Memory: 1073725440 Bytes."},
  };
  for (const Case& c : cases) EXPECT_EQ(EmsReportText(c.status), c.text);
}

TEST(EmsReport, NoDriverOnThisMachine) {
  TestSession ts;
  ts.toolkit.ExpectBox("EMS Memory Report:", "No EMS driver installed");
  ShowEmsReport(*ts);
}

// Supplies fixed figures in place of a driver, so the report can be tested on a machine that has
// none.
class OsWithEms : public FakeOs {
 public:
  std::optional<EmsStatus> ExpandedMemory() override { return EmsStatus{0x40, 512, 384}; }
};

TEST(EmsReport, ReportsADriver) {
  TestSession ts;
  OsWithEms os;
  // A second session is needed to bring in the other system object. It shares the toolkit of ts,
  // so the box queued there is the one it meets; os is declared first and therefore outlives it.
  Session session(ts.toolkit, ts.canvas, os);
  ts.toolkit.ExpectBox("EMS Memory Report:",
                       "EMS version is 4.0\nAllocated EMS Memory: 8388608 Bytes. \nFree EMS Memory: 6291456 Bytes.");
  ShowEmsReport(session);
}

TEST(AboutBox, FixedFormWithOneButton) {
  const Form form = MakeAboutForm();
  const FormDescription& d = form.description;
  EXPECT_EQ(d.width, 287);
  EXPECT_EQ(d.height, 211);
  ASSERT_EQ(d.fields.size(), 1u);
  const FormField& okay = d.fields[0];
  EXPECT_EQ(okay.kind, FieldKind::ExitButton);
  EXPECT_EQ(okay.label, "Okay");
  EXPECT_EQ(okay.hotKey, 'O');
  EXPECT_EQ(okay.box.left, 210);
  EXPECT_EQ(okay.box.top, 183);
  // The right and lower edges are compared as sums: 210 plus a width of 56, and 183 plus a height
  // of 20.
  EXPECT_EQ(okay.box.left + okay.box.width, 266);
  EXPECT_EQ(okay.box.top + okay.box.height, 203);
  EXPECT_EQ(std::count(d.formText.begin(), d.formText.end(), '\n'), 2) << "three lines";
  EXPECT_NE(d.formText.find("MIT License"), std::string::npos);
  for (const FormText& text : d.texts) EXPECT_EQ(text.text.find('('), std::string::npos) << "no placeholder";
  // Stops the test before the entries 2 and 3 are indexed if there are fewer texts.
  ASSERT_EQ(d.texts.size(), 4u);
  EXPECT_EQ(d.texts[2].text, "  KVL ZEP");
  EXPECT_EQ(d.texts[2].x, 87);
  EXPECT_EQ(d.texts[2].y, 170);
  EXPECT_EQ(d.texts[3].text, " VER 1.10");
  EXPECT_EQ(d.texts[3].x, 94);
  EXPECT_EQ(d.texts[3].y, 199);
  EXPECT_EQ(d.lines.size(), 6u);
}

TEST(AboutBox, EscClosesItLikeTheButton) {
  TestSession ts;
  // -1 is Esc and 0 the button's field. One form is queued per round, so an ending that ran the
  // form again would find nothing to answer it.
  for (int exit : {-1, 0}) {
    ts.toolkit.ExpectForm("", [exit](Form&) { return exit; });
    ShowAboutBox(*ts);
    EXPECT_TRUE(ts.toolkit.Done());
    EXPECT_EQ(ts.toolkit.OpenForms(), 0) << "exit " << exit;
  }
}

// The numbers are part of the waveform file format, so the text has to stay in step with the
// values accepted there.
TEST(Notes, TriggerSourceNumbers) {
  TestSession ts;
  ts.toolkit.ExpectBox("Notes:",
                       "If you need to specify the FG81X trigger\nsource from a waveform file, enter one\n"
                       "of the following integers on the third line\nof the file:\n"
                       "0 = Line Trigger     4 = - Slope External\n1 = P.C. mouse       5 = FG81X Keypad\n"
                       "2 = Internal Rate    6 = None\n3 = + Slope External");
  ShowNotes(*ts);
}

}  // namespace
