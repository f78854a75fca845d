/*
 * Checks the screens that only inform: the expanded memory report, the About box, the trigger
 * notes and the list of keys. The report and the About form are compared with fixed figures and
 * positions. The key list is checked twice, against the tables in the README and, once laid out as
 * text, by reading each row back from its wrapped lines. A change to the key tables therefore has
 * to be made in the README as well, in the same order.
 */
#include "app/info_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_loop.h"

#include "core/version.h"
#include "platform/os.h"
#include "support/test_session.h"

namespace {

// The parts of the report: the version's two digits, then the bytes
// allocated and free.
TEST(EmsReport, TextFromTheDriversFigures) {
  struct Case {
    EmsStatus status;
    std::vector<std::string> parts;
  };
  // The version byte is shown as its two hex digits, so 0x40 gives "4" and "0", and 0xAF gives "A"
  // and "F". Pages count 16384 bytes each: 512 pages are 8388608 bytes and 384 are 6291456.
  const std::vector<Case> cases{
      {{0x40, 512, 384}, {"4", "0", "8388608", "6291456"}},
      {{0x32, 1, 0}, {"3", "2", "16384", "0"}},
      {{0xAF, 2, 1}, {"A", "F", "32768", "16384"}},
      // The largest page counts still fit 32 bits exactly.
      {{0x00, 65535, 65535}, {"0", "0", "1073725440", "1073725440"}},
  };
  for (const Case& c : cases) {
    const BoxContent box = EmsReportBox(c.status);
    EXPECT_EQ(box.id, BoxId::EmsReport);
    EXPECT_EQ(box.text, BoxOf(BoxId::EmsReport, c.parts).text);
  }
}

TEST(EmsReport, NoDriverOnThisMachine) {
  TestSession ts;
  ts.toolkit.ExpectBox(BoxId::NoEmsDriver);
  ShowEmsReport(*ts);
}

class OsWithEms : public FakeOs {
 public:
  std::optional<EmsStatus> ExpandedMemory() override { return EmsStatus{0x40, 512, 384}; }
};

TEST(EmsReport, ReportsADriver) {
  TestSession ts;
  OsWithEms os;
  // A second session on the same toolkit and canvas, since the one inside ts was made with another
  // OS object. The OS is declared before it and so outlives it.
  Session session(ts.toolkit, ts.canvas, os);
  ts.toolkit.ExpectBox(BoxOf(BoxId::EmsReport, {"4", "0", "8388608", "6291456"}));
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
  // The right and bottom edges are checked rather than the size: 266 - 210 makes the button 56
  // wide, and 203 - 183 makes it 20 high.
  EXPECT_EQ(okay.box.left + okay.box.width, 266);
  EXPECT_EQ(okay.box.top + okay.box.height, 203);
  EXPECT_EQ(std::count(d.formText.begin(), d.formText.end(), '\n'), 2) << "three lines";
  EXPECT_NE(d.formText.find("MIT License"), std::string::npos);
  for (const FormText& text : d.texts) EXPECT_EQ(text.text.find('('), std::string::npos) << "no placeholder";
  // Has to stop the test on a wrong count, because the lines below index up to the fourth text.
  ASSERT_EQ(d.texts.size(), 4u);
  EXPECT_EQ(d.texts[2].text, "  KVL ZEP");
  EXPECT_EQ(d.texts[2].x, 87);
  EXPECT_EQ(d.texts[2].y, 170);
  // The two literals are joined by the compiler, so ZEP_VERSION must be a string literal.
  EXPECT_EQ(d.texts[3].text, " VER " ZEP_VERSION);
  EXPECT_EQ(d.texts[3].x, 94);
  EXPECT_EQ(d.texts[3].y, 199);
  EXPECT_EQ(d.lines.size(), 6u);
}

TEST(AboutBox, EscClosesItLikeTheButton) {
  TestSession ts;
  // One form is queued for each round, so Esc must end the box at once; the trigger-source form,
  // by contrast, runs again after Esc.
  for (int exit : {-1, 0}) {
    ts.toolkit.ExpectForm(FormId::About, [exit](Form&) { return exit; });
    ShowAboutBox(*ts);
    EXPECT_TRUE(ts.toolkit.Done());
    EXPECT_EQ(ts.toolkit.OpenForms(), 0) << "exit " << exit;
  }
}

TEST(Notes, TriggerSourceNumbers) {
  TestSession ts;
  ts.toolkit.ExpectBox(BoxId::TriggerSourceNotes);
  ShowNotes(*ts);
}

}  // namespace

namespace {

// The rows of the README's table whose heading row starts with `heading`:
// its two cells, as written.
std::vector<std::pair<std::string, std::string>> ReadmeRows(const std::string& heading) {
  std::ifstream readme(ZEP_SOURCE_DIR "/README.md");
  std::vector<std::pair<std::string, std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    // The bar after the heading is part of the match, so a longer heading that merely begins with
    // the same word is not taken.
    if (line.rfind("| " + heading + " |", 0) == 0) {
      inTable = true;
      std::getline(readme, line);  // |---|---|
      continue;
    }
    if (!inTable) continue;
    // The first line that is not a table row ends the table. A heading that is never found gives
    // an empty list.
    if (line.rfind("| ", 0) != 0) break;
    const std::size_t middle = line.find(" | ");
    // For "| Esc | Quit |", 14 characters long, middle is 5: the first cell is 3 characters from
    // 2, the second 14 - 5 - 5 = 4 characters from 8. This relies on single blanks around the
    // cells and on no " | " inside the first one.
    rows.emplace_back(line.substr(2, middle - 2), line.substr(middle + 3, line.size() - middle - 5));
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> AsPairs(std::span<const KeyAction> rows) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const KeyAction& row : rows) pairs.emplace_back(row.keys, row.does);
  return pairs;
}

// The help box lists what the README's tables list, in their order.
TEST(KeysAndMouse, TheBoxListsTheReadmesTables) {
  EXPECT_EQ(AsPairs(KeyRows()), ReadmeRows("Keys"));
  EXPECT_EQ(AsPairs(PlotRows()), ReadmeRows("On the plot"));
  // Guards the comparisons above, which would also hold if both sides were empty.
  ASSERT_FALSE(ReadmeRows("Keys").empty());
}

// Each action in a column of its own, wrapped at blanks: the text of every
// row reads back whole, and no line is wider than a 640-pixel screen holds
// (8 pixels a character, with the box's margins).
TEST(KeysAndMouse, TextKeepsEachActionInItsColumn) {
  const std::string text = KeysAndMouseText();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t column = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // 76 characters of 8 pixels take 608 of the 640, which leaves 32 for the margins.
    EXPECT_LE(lines[i].size(), 76u) << lines[i];
  }
  for (std::span<const KeyAction> rows : {KeyRows(), PlotRows()}) {
    for (const KeyAction& row : rows) {
      const auto start = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        // The two blanks after the keys keep a short name from matching a longer one, as F1 would
        // match F10.
        return line.rfind(std::string(row.keys) + "  ", 0) == 0;
      });
      ASSERT_NE(start, lines.end()) << row.keys;
      // Taken from the first row found and then kept, so the rows of both tables must share one
      // column.
      if (column == 0) column = start->find_first_not_of(' ', std::strlen(row.keys));
      std::string does = start->substr(column);
      // A line that starts with as many blanks as the column is wide continues the action. The
      // wrap replaced one blank, so one is put back when the pieces are joined.
      for (auto next = start + 1; next != lines.end() && next->rfind(std::string(column, ' '), 0) == 0; ++next) {
        does += " " + next->substr(column);
      }
      EXPECT_EQ(does, row.does) << row.keys;
      EXPECT_EQ(start->find_first_not_of(' ', std::strlen(row.keys)), column) << row.keys;
    }
  }
  EXPECT_EQ(lines.front(), "Keys");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "On the plot, while no command runs"), lines.end());
}

TEST(KeysAndMouse, OtherMenuShowsTheBox) {
  TestSession t;
  t.toolkit.ExpectBox(BoxOf(BoxId::KeysAndMouse, {KeysAndMouseText()}));
  // Goes through the dispatcher, so the link from the menu item to the box is tested along with
  // the text.
  DispatchCommand(*t, MenuItemId::KeysAndMouse);
}

}  // namespace
