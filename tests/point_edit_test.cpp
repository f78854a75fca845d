#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "core/text_catalogue.h"
#include "model/history.h"
#include "files/point_clipboard.h"
#include "model/point_table.h"
#include "cli_program.h"
#include "support/test_session.h"

// Editing points as numbers: the point table, Copy and Paste.

namespace {

class PointEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWaveform(*ts, {0, 1, 2, 3, 4, -1, -2, -3, -4, 0.123456f}, 8.0f);
    ts.waveform().sampleRate = 1000.0f;
  }
  std::vector<float> Points() {
    return ts.waveform().points();
  }
  void Run(MenuItemId id) {
    const MenuPosition at = PositionOf(id);
    DispatchCommand(*ts, at.menu, at.item);
  }

  TestSession ts;
};

TEST_F(PointEdit, TheTableShowsTheMarkedPointsAndAppliesEditsAsOneStep) {
  ts->window.first = 2;
  ts->window.end = 5;
  ts->marks.selection = {6, 2};
  ts.toolkit.ExpectTable(TableId::Points, [](const std::vector<std::string>& labels, std::vector<std::string>& values,
                                              int focus) {
    EXPECT_EQ(labels, (std::vector<std::string>{"6", "7"}));
    EXPECT_EQ(values, (std::vector<std::string>{"-2.0000", "-3.0000"}));
    EXPECT_EQ(focus, 0);
    values[1] = std::string(1, '6');
    return true;
  });
  ts.toolkit.ExpectBox(BoxId::RealOutOfRange);
  ts.toolkit.ExpectTable(TableId::Points, [](const std::vector<std::string>&, std::vector<std::string>& values,
                                              int focus) {
    EXPECT_EQ(focus, 1) << "back at the refused value";
    EXPECT_EQ(values[1], "6") << "the typed texts stay";
    values[1] = "-4.5";
    return true;
  });
  Run(MenuItemId::Points);
  ts.toolkit.VerifyDone();
  EXPECT_EQ(Points(), (std::vector<float>{0, 1, 2, 3, 4, -1, -2, -4.5f, -4, 0.123456f}));
  EXPECT_FLOAT_EQ(ts.waveform().minVolts(), -4.5f);
  EXPECT_EQ(ts->shell.history.undo.size(), 1u);
  EXPECT_TRUE(ts->window.traceDrawn);
}

TEST_F(PointEdit, WithoutASelectionTheTableShowsTheWindowAndCancelKeepsEverything) {
  ts->window.first = 8;
  ts->window.end = 10;
  const std::vector<float> before = Points();
  ts.toolkit.ExpectTable(TableId::Points, [](const std::vector<std::string>& labels, std::vector<std::string>& values,
                                              int) {
    EXPECT_EQ(labels, (std::vector<std::string>{"8", "9"}));
    values[0] = std::string(1, '1');
    return false;
  });
  Run(MenuItemId::Points);
  EXPECT_EQ(Points(), before);
  EXPECT_TRUE(ts->shell.history.undo.empty());
}

TEST_F(PointEdit, CopyPutsVoltsAndTimeVoltsOnTheClipboard) {
  ts->marks.selection = {8, 2};
  Run(MenuItemId::Copy);
  EXPECT_EQ(ts.toolkit.clipboardText, "-4.0000\n0.1235\n");
  EXPECT_EQ(ts.toolkit.clipboardCsv, "time,volts\n0.008,-4.0000\n0.009,0.1235\n");
  EXPECT_TRUE(ts->shell.history.undo.empty());
  EXPECT_TRUE(ts->window.traceDrawn);
}

TEST_F(PointEdit, PasteStartsAtTheSelectionElseTheFirstCursorElsePointZeroAndStopsAtTheEnd) {
  struct Case {
    PointRange selection;
    std::array<int, 2> cursors;
    const char* clipboard;
    std::vector<float> expected;
  };
  const std::vector<Case> cases{
      {{3, 2}, {-1, -1}, "0.5\n0.25\n", {0, 1, 2, 0.5f, 0.25f, -1, -2, -3, -4, 0.123456f}},
      {{}, {-1, 7}, "volts\n1\n1\n1\n1\n", {0, 1, 2, 3, 4, -1, -2, 1, 1, 1}},
      {{}, {-1, -1}, "time,volts\r\n0,-5\r\n0.001,7.5\r\n", {-5, 7.5f, 2, 3, 4, -1, -2, -3, -4, 0.123456f}},
  };
  for (const Case& c : cases) {
    SetUp();
    ts->shell.history = {};
    ts->marks.selection = c.selection;
    ts->marks.cursors = c.cursors;
    ts.toolkit.clipboardText = c.clipboard;
    Run(MenuItemId::Paste);
    EXPECT_EQ(Points(), c.expected) << c.clipboard;
    EXPECT_EQ(ts->shell.history.undo.size(), 1u) << c.clipboard;
  }
}

TEST_F(PointEdit, APasteThatCannotLoadChangesNothing) {
  struct Case {
    const char* clipboard;
    std::string why;
  };
  const std::vector<Case> cases{
      {"", "no row of numbers"},
      {"1\n11\n", "line 2: 11 V is outside -10 .. 10 V"},
      {"10\n-10\n", CatalogueBox(BoxId::VppTooHigh).text},
      {"1\nabc\n", "line 2: 'abc' is not a number"},
  };
  const std::vector<float> before = Points();
  for (const Case& c : cases) {
    ts.toolkit.clipboardText = c.clipboard;
    ts.toolkit.ExpectBox(BoxOf(BoxId::NothingPasted, {c.why}));
    Run(MenuItemId::Paste);
    ts.toolkit.VerifyDone();
    EXPECT_EQ(Points(), before) << c.clipboard;
  }
  EXPECT_TRUE(ts->shell.history.undo.empty());
}

}  // namespace

// zep-cli edit --set and --paste: the point table and Paste from the command line.
namespace {

TEST(CliPoints, SetAndPasteGoThroughTheTableAndTheClipboard) {
  TempDir dir;
  WriteText(dir / "column.txt", "volts\n0.5\n0.25\n0.125\n");
  const std::string flat = RunZepCli({"make", "formula", "--points", "8", "--expr", "x - 1"}).out;
  struct Case {
    std::vector<std::string> edits;
    int exitCode;
    std::string tail;  // the end of the file written, or of the message
  };
  const std::vector<Case> cases{
      {{"--set", "2:1,-2.5"}, 0, " 1.0000\r\n-2.5000\r\n-0.5000\r\n-0.3750\r\n-0.2500\r\n-0.1250\r\n"},
      // Cut at the waveform's end.
      {{"--paste", dir / "column.txt:6"}, 0, "-0.3750\r\n 0.5000\r\n 0.2500\r\n"},
      {{"--set", "7:1,2"}, 1, "--set 7:1,2: the points pass the waveform's end\n"},
      {{"--set", "0:6"}, 1, "--set 0:6: Note: Value outside permited range. Please try again\n"},
      {{"--paste", dir / "none.txt"}, 1, "none.txt: cannot be read\n"},
      {{"--set", "1"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"edit", "-"};
    arguments.insert(arguments.end(), c.edits.begin(), c.edits.end());
    const ProgramResult run = RunZepCli(arguments, flat);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.edits[1] << run.err;
    const std::string& text = c.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(text.ends_with(c.tail)) << c.edits[1] << ": " << text;
  }
}

}  // namespace
