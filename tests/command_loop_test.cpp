#include "app/command_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_bar_descriptor.h"
#include "display/plot.h"
#include "support/test_session.h"

namespace {

bool Enabled(Session& s, int menu, int item = -1) {
  const MenuEntry& entry = s.shell.menuBar.entries.at(menu);
  if (item < 0) return IsEnabled(entry.flags);
  return IsEnabled(entry.flags) && IsEnabled(entry.items.at(item).flags);
}

struct Choosable {
  int menu;
  int item;
  bool atStart;
  bool withWaveform;  // and still no link
  bool withWaveformAndLink;
};

TEST(MenuStates, FollowTheWaveformAndTheLink) {
  const std::vector<Choosable> table = {
      {FileMenu, 0, false, true, true},       {FileMenu, 1, true, true, true},
      {FileMenu, 2, false, true, true},       {FileMenu, 3, true, true, true},
      {EditMenu, 0, false, true, true},       {WaveformsMenu, 0, true, true, true},
      {WaveformsMenu, 6, true, true, true},   {WaveformsMenu, 7, false, true, true},
      {SendDataMenu, 0, false, false, true},  {SendDataMenu, 1, false, false, true},
      {SetFg81xMenu, 0, false, true, true},   {SetFg81xMenu, 1, true, true, true},
      {SetFg81xMenu, 2, false, false, true},  {TriggerMenu, -1, false, false, true},
      {ZoomMenu, 0, false, true, true},       {OtherMenu, 0, true, true, true},
      {OtherMenu, 2, true, true, true},
  };
  TestSession t;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) EXPECT_EQ(Enabled(*t, c.menu, c.item), c.atStart) << c.menu << "/" << c.item;

  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  UpdateMenuStates(*t);
  for (const Choosable& c : table) {
    EXPECT_EQ(Enabled(*t, c.menu, c.item), c.withWaveform) << c.menu << "/" << c.item;
  }

  t->link.settings.interface = Rs232;
  t->link.settings.linkReady = 1;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) {
    EXPECT_EQ(Enabled(*t, c.menu, c.item), c.withWaveformAndLink) << c.menu << "/" << c.item;
  }

  // Back to no waveform and a link that failed.
  t.waveform().pointCount = 0;
  t->link.settings.linkReady = 0;
  UpdateMenuStates(*t);
  for (const Choosable& c : table) EXPECT_EQ(Enabled(*t, c.menu, c.item), c.atStart) << c.menu << "/" << c.item;
}

TEST(CommandLoop, QuitEndsTheLoopAtOnceWithAnUnsavedWaveform) {
  TestSession t;
  StartUp(*t);
  EXPECT_EQ(t.waveform().fileName, "new.wav");
  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  t.toolkit.ExpectMenu(OtherMenu, 1)
      .ExpectBox("EMS Memory Report:", "No EMS driver installed")
      .ExpectMenu(FileMenu, 3);  // no question, no save
  RunCommandLoop(*t);
  EXPECT_EQ(t.waveform().pointCount, 8);
}

TEST(CommandLoop, AmplitudeOfADcWaveformIsRefusedAndRedrawn) {
  TestSession t;
  InstallWaveform(*t, std::vector<float>(8, 2.0f), 0.0f);
  t.waveform().isDc = 1;
  t.waveform().minVolts = 0.0f;
  t.toolkit.ExpectBox("Error:", "You cannot set Vpp for\na DC waveform");
  DispatchCommand(*t, EditMenu, 4);
  EXPECT_EQ(t.waveform().traceDrawn, 1);
  EXPECT_EQ(t.waveform().points[0], 2.0f);
}

TEST(CommandLoop, RedrawOfAZoomedWindowReturnsToTheFullView) {
  TestSession t;
  std::vector<float> points(100);
  for (int i = 0; i < 100; ++i) points[i] = static_cast<float>(i % 10) * 0.1f;
  InstallWaveform(*t, points, 0.9f);
  DrawWaveform(*t, 20, 40);
  DispatchCommand(*t, EditMenu, 2);
  EXPECT_EQ(t.waveform().x1, 0);
  EXPECT_EQ(t.waveform().x2, 100);
  EXPECT_EQ(t.waveform().traceDrawn, 1);
}

TEST(CommandLoop, NoMenuChosenStartsTheNextPass) {
  TestSession t;
  InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  DispatchCommand(*t, 15, 15);
  DispatchCommand(*t, ZoomMenu, 9);  // an item with no command changes nothing
  EXPECT_EQ(t.waveform().pointCount, 8);
}

}  // namespace
