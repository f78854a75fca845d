#include "app/command_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_table.h"
#include "display/plot.h"
#include "support/test_session.h"

namespace {

struct Choosable {
  MenuItemId id;
  bool atStart;
  bool withWaveform;  // and still no link
  bool withWaveformAndLink;
};

TEST(MenuStates, FollowTheWaveformAndTheLink) {
  const std::vector<Choosable> table = {
      {MenuItemId::New, false, true, true},          {MenuItemId::Open, true, true, true},
      {MenuItemId::Save, false, true, true},         {MenuItemId::Quit, true, true, true},
      {MenuItemId::Clear, false, true, true},        {MenuItemId::Sine, true, true, true},
      {MenuItemId::Pulse, true, true, true},         {MenuItemId::Math, false, true, true},
      {MenuItemId::SendWaveform, false, false, true}, {MenuItemId::SendAscii, false, false, true},
      {MenuItemId::SampleRate, false, true, true},   {MenuItemId::LinkForm, true, true, true},
      {MenuItemId::EnableLocal, false, false, true}, {MenuItemId::Trigger, false, false, true},
      {MenuItemId::ZoomWindow, false, true, true},   {MenuItemId::About, true, true, true},
      {MenuItemId::Notes, true, true, true},
  };
  TestSession t;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) EXPECT_EQ(ChoosableOnBar(*t, c.id), c.atStart) << static_cast<int>(c.id);

  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  UpdateMenuStates(*t);
  for (const Choosable& c : table) {
    EXPECT_EQ(ChoosableOnBar(*t, c.id), c.withWaveform) << static_cast<int>(c.id);
  }

  t->link.route = t->link.routes.Named("serial");
  t->link.settings.ready = true;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) {
    EXPECT_EQ(ChoosableOnBar(*t, c.id), c.withWaveformAndLink) << static_cast<int>(c.id);
  }

  // Back to no waveform and a link that failed.
  t.waveform().SetPoints({}, NominalAmplitude::Kept);
  t->link.settings.ready = false;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) EXPECT_EQ(ChoosableOnBar(*t, c.id), c.atStart) << static_cast<int>(c.id);
}

TEST(CommandLoop, QuitWithAnUnsavedWaveformAsksFirst) {
  TestSession t;
  StartUp(*t);
  EXPECT_EQ(t.waveform().fileName, "new.wav");
  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  t.toolkit.ExpectMenu(MenuItemId::EmsInfo)
      .ExpectBox(BoxId::NoEmsDriver)
      .ExpectMenu(MenuItemId::Quit)
      .ExpectChoice(BoxOf(BoxId::UnsavedChanges, {"new.wav"}), 1);
  RunCommandLoop(*t, t.toolkit);
  EXPECT_EQ(t.waveform().pointCount(), 8);
}

TEST(CommandLoop, AmplitudeOfADcWaveformIsRefusedAndRedrawn) {
  TestSession t;
  InstallWaveform(*t, std::vector<float>(8, 2.0f), 0.0f);
  ASSERT_TRUE(t.waveform().isDc());
  t.toolkit.ExpectBox(BoxId::VppForDc);
  DispatchCommand(*t, MenuItemId::Amplitude);
  EXPECT_TRUE(t->window.traceDrawn);
  EXPECT_EQ(t.waveform().points()[0], 2.0f);
}

TEST(CommandLoop, RedrawOfAZoomedWindowReturnsToTheFullView) {
  TestSession t;
  std::vector<float> points(100);
  for (int i = 0; i < 100; ++i) points[i] = static_cast<float>(i % 10) * 0.1f;
  InstallWaveform(*t, points, 0.9f);
  t->view.DrawPoints(20, 40);
  DispatchCommand(*t, MenuItemId::Redraw);
  EXPECT_EQ(t->window.first, 0);
  EXPECT_EQ(t->window.end, 100);
  EXPECT_TRUE(t->window.traceDrawn);
}

TEST(CommandLoop, NoMenuChosenStartsTheNextPass) {
  TestSession t;
  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  DispatchCommand(*t, 15, 15);
  DispatchCommand(*t, ZoomMenu, 9);  // an item with no command changes nothing
  EXPECT_EQ(t.waveform().pointCount(), 8);
}

}  // namespace
