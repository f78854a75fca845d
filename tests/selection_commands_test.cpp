// The selection feeds the commands: Zoom to Selection, the defaults of Zoom
// x1,x2, Set(x1,x2) to DC and the Waveform Math form; and it follows the
// waveform from command to command.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_loop.h"
#include "core/text_catalogue.h"
#include "app/menu_table.h"
#include "model/history.h"
#include "display/plot.h"
#include "display/zoom.h"
#include "synth/math_form.h"
#include "support/test_session.h"

namespace {

const Prompt kLowerPrompt = PromptOf(PromptId::ZoomLower);
const Prompt kUpperPrompt = PromptOf(PromptId::ZoomUpper, 1000);
const BoxContent kRefusal = BoxOf(BoxId::ZoomRange, {" 1000"});
const Prompt kStartPrompt = PromptOf(PromptId::SegmentStart, 999);
const Prompt kLevelPrompt = PromptOf(PromptId::SegmentLevel);

Prompt LengthPrompt(int room) { return PromptOf(PromptId::SegmentLength, room); }

struct SelectedPlot : ::testing::Test {
  SelectedPlot() {
    StartUp(*t);
    std::vector<float> points(1000);
    for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 50) / 50.0f;
    InstallWaveform(*t, points, 1.0f);
    t->view.DrawPoints(0, 1000);
    t->marks.selection = {100, 50};
  }
  PlotWindow Window() { return {t->window.first, t->window.end}; }
  bool Enabled(MenuItemId id) {
    UpdateMenuStates(*t);
    const MenuPosition at = PositionOf(id);
    return t->shell.menuBar.entries[at.menu].items[at.item].enabled;
  }

  TestSession t;
};

TEST_F(SelectedPlot, ZoomToSelectionIsAViewChangeThatNeedsASelection) {
  EXPECT_EQ(PositionOf(MenuItemId::ZoomSelection).item, 6) << "after the six items of the Zoom menu";
  EXPECT_EQ(t->shell.menuBar.entries[ZoomMenu].items[6].text, " Zoom to Selection ");
  EXPECT_EQ(t->shell.menuBar.entries[ZoomMenu].items[6].hotKey, 'S');
  EXPECT_TRUE(Enabled(MenuItemId::ZoomSelection));
  DispatchCommand(*t, MenuItemId::ZoomSelection);
  EXPECT_EQ(Window(), (PlotWindow{100, 150}));
  EXPECT_TRUE(t->window.traceDrawn);
  EXPECT_FALSE(CanUndo(t->shell.history));

  t->marks.selection = {500, 3};  // narrower than the smallest window
  DispatchCommand(*t, MenuItemId::ZoomSelection);
  EXPECT_EQ(Window(), (PlotWindow{497, 505}));
  t->marks.selection = {};
  EXPECT_FALSE(Enabled(MenuItemId::ZoomSelection));
}

TEST_F(SelectedPlot, ZoomWindowOffersTheSelectionsEndsAndKeepsItsChecks) {
  t.toolkit.ExpectPromptKept(kLowerPrompt, "100").ExpectPromptKept(kUpperPrompt, "150");
  DispatchCommand(*t, MenuItemId::ZoomWindow);
  t.toolkit.VerifyDone();
  EXPECT_EQ(Window(), (PlotWindow{100, 150}));

  // A selection narrower than 8 points is refused as a typed window is.
  t->marks.selection = {200, 5};
  t.toolkit.ExpectPromptKept(kLowerPrompt, "200")
      .ExpectPromptKept(kUpperPrompt, "205")
      .ExpectBox(kRefusal, 100, 50)
      .ExpectPrompt(kLowerPrompt, "200")
      .ExpectPrompt(kUpperPrompt, "208");
  DispatchCommand(*t, MenuItemId::ZoomWindow);
  t.toolkit.VerifyDone();
  EXPECT_EQ(Window(), (PlotWindow{200, 208}));
}

TEST_F(SelectedPlot, ZoomWindowAsksWithTheOldTraceStillDrawn) {
  const std::vector<std::uint8_t> drawn = t.canvas.Pixels();
  t.toolkit.ExpectPrompt(kLowerPrompt, std::nullopt);
  DispatchCommand(*t, MenuItemId::ZoomWindow);
  t.toolkit.VerifyDone();
  EXPECT_TRUE(t->window.traceDrawn);
  EXPECT_TRUE(t.canvas.Pixels() == drawn) << "Esc leaves the screen as it was";

  // The screen after a zoom is the one the refresh of every command leaves:
  // the trace erased, the frame, then the new window.
  TestSession reference;
  InstallWaveform(*reference, std::vector<float>(t.waveform().points().begin(), t.waveform().points().begin() + 1000), 1.0f);
  StartUp(*reference);
  reference->view.DrawPoints(0, 1000);
  reference->view.ErasePoints(0, 1000);
  reference->view.DrawFrame();
  reference->view.DrawPoints(300, 700);
  t.toolkit.ExpectPrompt(kLowerPrompt, "300").ExpectPrompt(kUpperPrompt, "700");
  DispatchCommand(*t, MenuItemId::ZoomWindow);
  EXPECT_TRUE(t.canvas.Pixels() == reference.canvas.Pixels());
}

TEST_F(SelectedPlot, SetToDcOffersTheSelectionsStartAndLength) {
  t.toolkit.ExpectPromptKept(kStartPrompt, "100").ExpectPromptKept(LengthPrompt(900), "50").ExpectPrompt(kLevelPrompt, "2");
  DispatchCommand(*t, MenuItemId::SetDc);
  t.toolkit.VerifyDone();
  EXPECT_EQ(t.waveform().points()[99], 49.0f / 50.0f);
  EXPECT_EQ(t.waveform().points()[100], 2.0f);
  EXPECT_EQ(t.waveform().points()[149], 2.0f);
  EXPECT_EQ(t.waveform().points()[150], 0.0f);
  EXPECT_EQ(t->marks.selection, (PointRange{100, 50})) << "an edit of the same length keeps the selection";
}

TEST_F(SelectedPlot, MathFormStartsWithTheSelection) {
  t.toolkit.ExpectForm(FormId::WaveformMath, [&](Form& form) {
    EXPECT_EQ(form.state.Text(MathItemStart), "100");
    EXPECT_EQ(form.state.Text(MathItemLength), "50");
    EXPECT_TRUE(t->window.traceDrawn) << "the old trace in sight while the form runs";
    return static_cast<int>(MathItemOkay);
  });
  DispatchCommand(*t, MenuItemId::Math);
  t.toolkit.VerifyDone();
  EXPECT_EQ(t.waveform().points()[99], 49.0f / 50.0f);
  EXPECT_FLOAT_EQ(t.waveform().points()[100], 1.0f);  // the form's Constant 1.0 added over the selection
  EXPECT_FLOAT_EQ(t.waveform().points()[149], 1.98f);
  EXPECT_EQ(t.waveform().points()[150], 0.0f);
}

TEST_F(SelectedPlot, ANewPointCountClearsTheMarks) {
  t->marks.cursors = {10, 20};
  t.toolkit.ExpectPrompt(PromptId::PointCount, "500")
      .ExpectPrompt(PromptId::PeriodCount, "1")
      .ExpectPrompt(PromptId::Amplitude, "1");
  DispatchCommand(*t, MenuItemId::Sine);
  t.toolkit.VerifyDone();
  ASSERT_EQ(t.waveform().pointCount(), 500);
  EXPECT_TRUE(t->marks.selection.Empty());
  EXPECT_EQ(t->marks.cursors, (std::array<int, 2>{-1, -1}));
}

}  // namespace
