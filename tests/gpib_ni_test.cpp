/*
 * Checks the NI device route against a simulated GPIB library: opening the device, sending
 * commands, reading replies and identifying the model. OpenFoundDevice brings each test to a ready
 * link with its menus enabled. The test then causes a failure or sends a command, and looks at the
 * boxes, the ready flag, the reply text and the bench's log. A failed write ends the link, whereas
 * a failed read does not.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/link_rows.h"
#include "app/command_loop.h"
#include "app/menu_commands.h"
#include "app/menu_table.h"
#include "link/command_channel.h"
#include "link/link_factory.h"
#include "sim/instrument.h"
#include "support/sim_gpib_bench.h"

namespace {

const std::string kIdentity = fg81x::Instrument().Identity();

// Whether the bar's entries that need a ready link (Send Data, Trigger) are
// enabled.
bool LinkMenusEnabled(const Session& session) {
  const MenuBar& bar = session.shell.menuBar;
  // Both entries must be enabled, and at() throws if the bar has no such entry instead of reading
  // past its end.
  return bar.entries.at(SendDataMenu).enabled && bar.entries.at(TriggerMenu).enabled;
}

// The NI route set up and the device found; the menus follow the ready link.
void OpenFoundDevice(SimGpibBench& bench) {
  Session& session = *bench.test;
  ChooseResource(session.link, "ni:FG81X");
  bench.test.toolkit.ExpectBox(BoxOf(BoxId::NiDeviceFound, {"FG81X"}));
  ConnectLinkRow(session);
  bench.test.toolkit.VerifyDone();
  // The menus are brought up to date here explicitly, so that a test starts with them enabled and
  // can see whether a later step turns them off.
  UpdateMenuStates(session);
  ASSERT_TRUE(session.link.settings.ready);
  ASSERT_TRUE(LinkMenusEnabled(session));
}

TEST(GpibNi, OpeningTheDeviceReportsWhatWasFound) {
  struct Case {
    const char* faults;
    const char* deviceName;
    BoxContent box;
    bool ready;
    bool linkMenusEnabled;  // the menus follow at once only when the name is unknown
  };
  const Case cases[] = {
      {"", "FG81X", BoxOf(BoxId::NiDeviceFound, {"FG81X"}), true, true},
      {"", "GEN2", BoxOf(BoxId::NoNiDevice, {"GEN2", ""}), false, false},
      {"no-device", "FG81X", BoxOf(BoxId::NoNiDevice, {"FG81X", ""}), false, false},
      {"clear-fails", "FG81X", BoxOf(BoxId::NiDeviceInaccessible, {"FG81X"}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + " " + c.deviceName);
    SimGpibBench bench;
    OpenFoundDevice(bench);
    Session& session = *bench.test;
    // Set only now, because with "no-device" or "clear-fails" in force from the start the opening
    // above would fail already.
    bench.SetFaults(c.faults);
    ChooseResource(session.link, std::string("ni:") + c.deviceName);
    bench.test.toolkit.ExpectBox(c.box);
    FollowLinkSetUp(session, ConnectLinkRow(session));
    bench.test.toolkit.VerifyDone();
    EXPECT_EQ(session.link.settings.ready, c.ready);
    // After "clear-fails" the link is not ready and yet the menus are still enabled, so the two
    // results are checked separately.
    EXPECT_EQ(LinkMenusEnabled(session), c.linkMenusEnabled);
  }
}

TEST(GpibNi, CommandBytesArriveAsTheyAreWithoutTerminator) {
  SimGpibBench bench;
  OpenFoundDevice(bench);
  Session& session = *bench.test;
  SendCommand(session.link, session.toolkit, 19, "FREQ1000");
  SendCommand(session.link, session.toolkit, 19, "AMPL1.500000VP");
  // The log puts a newline after each command; the strings passed to SendCommand have none.
  EXPECT_EQ(bench.Log(), "FREQ1000\nAMPL1.500000VP\n");
}

TEST(GpibNi, FailedWriteClearsTheLinkAndLaterCommandsAreSkippedSilently) {
  for (const char* fault : {"write-fails", "write-timeout"}) {
    SCOPED_TRACE(fault);
    SimGpibBench bench(fault);
    OpenFoundDevice(bench);
    Session& session = *bench.test;
    // A marker for the skipped read: ReadReply on a link that is not ready must leave the old
    // text, not empty it.
    StoreReply(session.link.replyText, "earlier");
    bench.test.toolkit.ExpectBox(BoxId::NiWriteFailed);
    SendCommand(session.link, session.toolkit, 19, "*IDN?");
    bench.test.toolkit.VerifyDone();
    EXPECT_FALSE(session.link.settings.ready);
    // No box is queued for these two calls, so both must return without a message.
    SendCommand(session.link, session.toolkit, 19, "*IDN?");
    ReadReply(session.link, session.toolkit, 19);
    EXPECT_EQ(ReplyString(session.link.replyText), "earlier");
    EXPECT_EQ(bench.Log(), "");
  }
}

TEST(GpibNi, ReplyIsExactlyTheBytesReceivedAtMost45) {
  struct Case {
    const char* faults;
    std::string reply;
  };
  const Case cases[] = {
      {"", kIdentity + "\n"},
      {"long-reply", (kIdentity + std::string(100, 'X')).substr(0, 45)},
      {"read-timeout", ""},  // no box: the read's status is not examined
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    SimGpibBench bench(c.faults);
    OpenFoundDevice(bench);
    Session& session = *bench.test;
    // Old text to be replaced. It must be gone even when the read times out and brings no bytes,
    // which leaves an empty reply.
    StoreReply(session.link.replyText, "earlier reply");
    SendCommand(session.link, session.toolkit, 19, "*IDN?");
    ReadReply(session.link, session.toolkit, 19);
    EXPECT_EQ(ReplyString(session.link.replyText), c.reply);
    // Holds after the timed-out read too, while on the CEC route a read time-out clears the flag.
    EXPECT_TRUE(session.link.settings.ready);
  }
}

TEST(GpibNi, IdentificationOverTheDevice) {
  SimGpibBench bench;
  setenv("FG81X_SIM_MODEL", "817", 1);
  OpenFoundDevice(bench);
  bench.test.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG817"}));
  QueryIdentity(bench.test->link, bench.test->toolkit);
  EXPECT_EQ(bench.test->link.settings.model, GeneratorModel::FG817);
  // The environment outlives the test, so without this a later test in the same process would
  // still meet an FG817.
  unsetenv("FG81X_SIM_MODEL");
}

}  // namespace
