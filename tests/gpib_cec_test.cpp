/*
 * Checks the CEC card route against a simulated board, from the translation of bus messages into
 * command bytes up to commands, replies, failures and a binary block. Apart from the parser test
 * and the missing board, each test first calls FindCard, which leaves a ready link. It then sends
 * or reads through the command channel and compares the bench's log, the reply text or the
 * expected box. Faults are named when the bench is built, and the ready flag decides whether later
 * commands go out at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/link_factory.h"
#include "platform/cec_card.h"
#include "sim/instrument.h"
#include "support/sim_gpib_bench.h"

namespace {

const std::string kIdentity = fg81x::Instrument().Identity();

// The CEC route set up and the card found, initialised and the bus cleared.
void FindCard(SimGpibBench& bench) {
  Session& session = *bench.test;
  ChooseResource(session.link, "cec:19");
  bench.test.toolkit.ExpectBox(BoxId::CecCardFound);
  ConnectLinkRow(session);
  bench.test.toolkit.VerifyDone();
  // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
  // goes on.
  ASSERT_TRUE(session.link.settings.ready);
}

// A listen address is sent as 0x20 plus the number and a talk address as 0x40 plus the number, so
// LISTEN 19 is 0x33 and TALK 7 is 0x47. Addresses end at 30, since 0x20 + 31 would be 0x3F, the
// byte for UNL. IFC and REN are calls to the board and form steps of their own, while neighbouring
// command bytes share one step. A missing number, DATA or lower case refuses the whole text.
TEST(GpibCec, BusMessagesBecomeCommandBytesAndBoardCalls) {
  using Steps = std::vector<BusStep>;
  struct Case {
    const char* messages;
    std::optional<Steps> steps;
  };
  const Case cases[] = {
      {"UNT UNL MTA LISTEN 19", Steps{{BusStep::Command, "\x5F\x3F\x40\x33"}}},
      {"UNT UNL MLA TALK 7", Steps{{BusStep::Command, "\x5F\x3F\x20\x47"}}},
      {"IFC DCL", Steps{{BusStep::InterfaceClear, ""}, {BusStep::Command, "\x14"}}},
      {"REN", Steps{{BusStep::RemoteEnable, ""}}},
      {"LISTEN 0  TALK 30", Steps{{BusStep::Command, "\x20\x5E"}}},
      {"LISTEN 31", std::nullopt},
      {"LISTEN -1", std::nullopt},
      {"TALK", std::nullopt},
      {"LISTEN 19 DATA 'X' END", std::nullopt},
      {"unt", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages);
    const std::optional<Steps> steps = ParseBusMessages(c.messages, CecOwnAddress);
    ASSERT_EQ(steps.has_value(), c.steps.has_value());
    // A refused text has no steps to compare, and reading the empty optional below would be
    // undefined.
    if (!steps) continue;
    ASSERT_EQ(steps->size(), c.steps->size());
    for (std::size_t i = 0; i < steps->size(); ++i) {
      EXPECT_EQ((*steps)[i].kind, (*c.steps)[i].kind);
      EXPECT_EQ((*steps)[i].bytes, (*c.steps)[i].bytes);
    }
  }
}

TEST(GpibCec, CardFoundOrNotFound) {
  {
    SimGpibBench bench;
    FindCard(bench);
  }
  SimGpibBench bench("no-board");
  // Set to true first, so that the false at the end proves that the failed search cleared it.
  bench.test->link.settings.ready = true;
  bench.test.toolkit.ExpectBox(BoxOf(BoxId::NoCecCard, {""}));
  ChooseResource(bench.test->link, "cec:19");
  ConnectLinkRow(*bench.test);
  EXPECT_FALSE(bench.test->link.settings.ready);
}

// The text is always data, whole and with EOI on its last byte, never bus
// messages: a quote or words of the firmware's language in it stay data.
TEST(GpibCec, CommandTextArrivesWholeAsData) {
  // Pasted into a message string, the second text would close its quote and address another
  // listener. The third shows that sending has no limit like the 49 characters of a reply.
  const std::string texts[] = {
      "FREQ1000",
      "FREQ1000' END UNL LISTEN 5 DATA 'X",
      std::string(300, 'A'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    SimGpibBench bench;
    FindCard(bench);
    SendCommand(bench.test->link, bench.test->toolkit, 19, text);
    EXPECT_EQ(bench.Log(), text + "\n");
  }
}

TEST(GpibCec, TimeOutClearsTheLinkAndLaterCommandsAreSkippedSilently) {
  struct Case {
    const char* faults;
    int address;
    bool read;
  };
  const Case cases[] = {
      {"", 5, false},  // nobody listens at address 5
      {"write-timeout", 19, false},
      {"read-timeout", 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    SimGpibBench bench(c.faults);
    FindCard(bench);
    Session& session = *bench.test;
    // Just one box is queued, so the second command below must be dropped without a message.
    bench.test.toolkit.ExpectBox(BoxId::GpibTimeout);
    if (c.read) {
      ReadReply(session.link, session.toolkit, c.address);
    } else {
      SendCommand(session.link, session.toolkit, c.address, "FREQ1000");
    }
    bench.test.toolkit.VerifyDone();
    EXPECT_FALSE(session.link.settings.ready);
    SendCommand(session.link, session.toolkit, 19, "FREQ2000");
    // Empty for both commands: the first never arrived, or was only a read, and the second was
    // skipped because the link is no longer ready.
    EXPECT_EQ(bench.Log(), "");
  }
}

TEST(GpibCec, OtherFailureIsReportedWithItsStatusAndKeepsTheLink) {
  SimGpibBench bench("write-fails");
  FindCard(bench);
  Session& session = *bench.test;
  session.link.settings.address = 19;
  bench.test.toolkit.ExpectBox(BoxOf(BoxId::CecStatus, {"19", "1"}));
  SendCommand(session.link, session.toolkit, 19, "FREQ1000");
  bench.test.toolkit.VerifyDone();
  // Unlike a time-out, this failure leaves the link ready, so the next command would still be
  // sent.
  EXPECT_TRUE(session.link.settings.ready);
}

TEST(GpibCec, ReplyIsCutAt49Characters) {
  struct Case {
    const char* faults;
    std::string reply;
  };
  const Case cases[] = {
      {"", kIdentity + "\n"},
      {"long-reply", (kIdentity + std::string(100, 'X')).substr(0, 49)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    SimGpibBench bench(c.faults);
    FindCard(bench);
    Session& session = *bench.test;
    SendCommand(session.link, session.toolkit, 19, "*IDN?");
    ReadReply(session.link, session.toolkit, 19);
    EXPECT_EQ(ReplyString(session.link.replyText), c.reply);
  }
}

// The block goes to the addressed listener as it is: the generator takes
// exactly its bytes, and the next command arrives intact.
TEST(GpibCec, BlockFollowsTheLoadRequest) {
  SimGpibBench bench;
  FindCard(bench);
  Session& session = *bench.test;
  // Eight points and a ninth place that the checksum fills below.
  const std::vector<std::int16_t> codes{-2048, 2047, 0, 1, -1, 10, 20, 30, 0};
  SendCommand(session.link, session.toolkit, 19, "LDWF?0,8");
  std::vector<std::int16_t> block = codes;
  // The sum covers the eight points only; the placeholder 0 in the last place is not part of it.
  block.back() = static_cast<std::int16_t>(DacChecksum(codes.data(), 8));
  const LinkResult exchanged = session.link.active->ExchangeBlock(19, BlockBytes(block.data(), 9), {});
  EXPECT_TRUE(exchanged.Ok());
  EXPECT_EQ(exchanged.reply.value_or(""), "1\n");
  SendCommand(session.link, session.toolkit, 19, "FUNC5");
  EXPECT_TRUE(session.link.active->GoToLocal(19).Ok());
  // The block itself does not show up in the log. A byte too many or too few would have spoiled
  // FUNC5, which follows it directly.
  EXPECT_EQ(bench.Log(), "LDWF?0,8\nFUNC5\n");
  EXPECT_TRUE(session.link.settings.ready);
}

}  // namespace
