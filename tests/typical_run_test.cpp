// The typical run from start to finish: make a sine, choose RS-232, send the
// waveform, set the trigger, save; the generator is fg81x-sim on a real
// pseudo-terminal, and what it received is compared with the waveform.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "core/text_catalogue.h"
#include "app/menu_table.h"
#include "link/link_form.h"
#include "link/trigger_form.h"
#include "sim/sim_process.h"
#include "support/file_fixture.h"
#include "support/sim_serial_link.h"

namespace {

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> numbers;
  for (double number; in >> number;) numbers.push_back(number);
  return numbers;
}

TEST(TypicalRun, SineSentOverRs232AndSavedArrivesAsSent) {
  TempDir dir;
  const std::string received = dir / "received.wav";
  const std::string saved = dir / "sine.wav";
  fg81x::SimProcess sim;
  ASSERT_EQ(sim.Start(ZEP_BINARY_DIR "/sim/fg81x-sim", {"--save", received}), "");

  RealClockSession s;
  PosixSerialDevice device;
  s.session.serial = &device;
  s.session.options.com2Device = sim.DeviceName();
  ScriptedToolkit& toolkit = s.toolkit;

  toolkit.ExpectMenu(MenuItemId::Sine)
      .ExpectPrompt(PromptId::PointCount, "1000")
      .ExpectPrompt(PromptId::PeriodCount, "5")
      .ExpectPrompt(PromptId::Amplitude, "4");
  // "9600 Baud" and "COM2" are on at first.
  toolkit.ExpectMenu(MenuItemId::LinkForm).ExpectForm(FormId::LinkSelection, [](Form& form) {
    ChooseOption(form, LinkItemRs232);
    return LinkItemOkay;
  });
  toolkit.ExpectMenu(MenuItemId::SendWaveform);
  toolkit.ExpectMenu(MenuItemId::Trigger)
      .ExpectForm(FormId::TriggerSource,
                  [](Form& form) {
                    form.state.SetText(TriggerRateField, "250");
                    return TriggerOkayField;
                  })
      .ExpectBox(BoxOf(BoxId::ModelFound, {"FG812"}));
  toolkit.ExpectMenu(MenuItemId::Save).ExpectPrompt(PromptId::SavePath, saved);
  toolkit.ExpectMenu(MenuItemId::Quit);

  StartUp(s.session);
  RunCommandLoop(s.session, toolkit);
  toolkit.VerifyDone();
  ASSERT_TRUE(sim.Stop());

  const Waveform& waveform = s.session.waveform;
  ASSERT_EQ(waveform.pointCount(), 1000);
  const std::vector<double> mine = Numbers(ReadText(saved));
  const std::vector<double> theirs = Numbers(ReadText(received));
  ASSERT_EQ(mine.size(), 1004u);
  ASSERT_EQ(theirs.size(), 1004u);
  // Point count, sampling frequency, trigger source (internal) and rate.
  EXPECT_EQ(std::vector<double>(theirs.begin(), theirs.begin() + 4),
            (std::vector<double>{1000, 40000000.0, 2, 250.0}));
  EXPECT_EQ(std::vector<double>(mine.begin(), mine.begin() + 4), std::vector<double>(theirs.begin(), theirs.begin() + 4));
  // Each point comes back within two DAC steps of 4 V, plus the rounding of
  // the file's four decimals.
  const double tolerance = 2 * 4.0 / 4096 + 0.0001;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_NEAR(theirs[4 + i], waveform.points()[i], tolerance) << "point " << i;
    EXPECT_NEAR(mine[4 + i], waveform.points()[i], 0.00005) << "point " << i;
  }
}

}  // namespace
