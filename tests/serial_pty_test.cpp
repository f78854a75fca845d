#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/link_factory.h"
#include "link/owed_block.h"
#include "link/serial_link.h"
#include "platform/posix_serial_device.h"
#include "sim/instrument.h"
#include "sim/pty_server.h"
#include "support/link_choice.h"
#include "support/clocked_serial_device.h"
#include "support/test_session.h"

// The serial channel against the simulated generator over a real
// pseudo-terminal, served in-process on a thread.

namespace {

using fg81x::BlockStatus;
using fg81x::Fault;
using fg81x::Instrument;
using fg81x::InstrumentOptions;

// A generator on a pseudo-terminal and a session whose COM2 is that line.
class SimulatedLine {
 public:
  explicit SimulatedLine(InstrumentOptions options = {}) : instrument_(options), server_(instrument_, 0) {
    opened_ = server_.Open();
    if (!opened_.empty()) return;
    thread_ = std::thread([this] { server_.Serve(stop_, 5); });
    ts->serial = &device_;
    ts->options.com2Device = server_.DeviceName();
    ChooseSerialPort(*ts, SerialPort::Com2, 19200);
    ConnectLinkRow(*ts);
  }
  ~SimulatedLine() { Finish(); }

  // Stops the generator once it has taken everything already sent; its
  // record may be read afterwards.
  const Instrument& Finish() {
    // Safe to repeat: a test calls this for the record and the destructor calls it again, when the
    // thread is no longer joinable. The join also makes the generator's last writes visible to the
    // caller.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return instrument_;
  }

  std::string opened_;
  TestSession ts;

 private:
  // Members are built in the order declared, not the order of the initializer list: the instrument
  // must stand before the server that is given it, and posix_ before device_.
  Instrument instrument_;
  fg81x::PtyServer server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  PosixSerialDevice posix_;
  ClockedSerialDevice device_{posix_, ts.os};
};

// Low byte first, as the block goes over the line: -2048 is 0xF800 and becomes 00 F8. The cast to
// unsigned keeps the shift from bringing in sign bits.
std::string LittleEndian(const std::vector<std::int16_t>& words) {
  std::string bytes;
  for (std::int16_t word : words) {
    bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(word) & 0xFF));
    bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(word) >> 8));
  }
  return bytes;
}

// Eight codes and their checksum.
const std::vector<std::int16_t> kBlock{-2048, 2047, -1, 0, 1, 127, 128, -129, -2048 + 2047 - 1 + 1 + 127 + 128 - 129};

TEST(SerialPty, CommandLinesArriveWithOneLineFeedEach) {
  SimulatedLine line;
  ASSERT_EQ(line.opened_, "");
  line.ts->link.settings.ready = false;  // not needed for RS-232
  SendCommand(line.ts->link, line.ts->toolkit, 19, "FSMP1000.000000");
  SendCommand(line.ts->link, line.ts->toolkit, 19, "");
  SendCommand(line.ts->link, line.ts->toolkit, 19, "*TRG");
  ChooseNoRoute(*line.ts);
  ConnectLinkRow(*line.ts);
  SendCommand(line.ts->link, line.ts->toolkit, 19, "MENA0");
  const Instrument& generator = line.Finish();
  EXPECT_EQ(generator.SerialBytes(), "FSMP1000.000000\n\n*TRG\n");
  EXPECT_EQ(generator.Log(), (std::vector<std::string>{"FSMP1000.000000", "", "*TRG"}));
}

struct ReplyCase {
  const char* name;
  std::optional<std::string> reply;  // nothing: the generator stays silent
  bool accepted;
  const char* message;  // the sync error box's text when refused
  Fault fault = Fault::None;
};

// GoogleTest finds this overload by the parameter's type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class SerialReadiness : public testing::TestWithParam<ReplyCase> {};

TEST_P(SerialReadiness, OnlyTheNumberOneLetsTheBlockGo) {
  const ReplyCase& c = GetParam();
  InstrumentOptions options;
  options.readinessReply = c.reply.value_or("");
  options.fault = c.reply ? c.fault : Fault::NoReply;
  SimulatedLine line(options);
  ASSERT_EQ(line.opened_, "");
  if (!c.accepted) line.ts.toolkit.ExpectBox(BoxOf(BoxId::SyncError, {c.message}));
  EXPECT_TRUE(SendCommand(line.ts->link, line.ts->toolkit, 19, "LDWF?0,8").Ok());
  ExchangeWords(*line.ts, kBlock);
  line.ts.toolkit.VerifyDone();
  const Instrument& generator = line.Finish();
  if (c.accepted) {
    EXPECT_EQ(generator.SerialBytes(), "LDWF?0,8\n" + LittleEndian(kBlock));
    EXPECT_EQ(generator.LastBlockStatus(), BlockStatus::Verified);
  } else if (std::string(c.message).empty()) {
    // No reply could be read (the read ran out of time): the generator may
    // wait for the block, and the block's padding ends that.
    EXPECT_EQ(generator.SerialBytes(), "LDWF?0,8\n" + BlockPadding(LittleEndian(kBlock), 0));
    EXPECT_EQ(generator.LastBlockStatus(), BlockStatus::ChecksumError);
  } else {
    EXPECT_EQ(generator.SerialBytes(), "LDWF?0,8\n");
  }
}

// Every reply is sent with CR LF after it.
INSTANTIATE_TEST_SUITE_P(
    Replies, SerialReadiness,
    testing::Values(ReplyCase{"one", "1", true, ""}, ReplyCase{"one_two", "1 2", false, "12"},
                    ReplyCase{"leading_zero", "01", true, ""}, ReplyCase{"plus_one", "+1", true, ""},
                    ReplyCase{"one_point_five", "1.5", true, ""}, ReplyCase{"two", "2", false, "2"},
                    ReplyCase{"zero", "0", false, "0"}, ReplyCase{"empty", "", false, ""},
                    ReplyCase{"blank_only", " \t ", false, ""},
                    ReplyCase{"after_blank_line", "1", true, "", Fault::BlankLineBeforeReply},
                    ReplyCase{"no_reply", std::nullopt, false, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(SerialPty, LongestBlockArrivesByteExact) {
  SimulatedLine line;
  ASSERT_EQ(line.opened_, "");
  std::vector<std::int16_t> block;
  std::uint16_t sum = 0;
  for (int i = 0; i < 16300; ++i) {
    block.push_back(static_cast<std::int16_t>((i * 37) % 4096 - 2048));
    sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(block.back()));
  }
  block.push_back(static_cast<std::int16_t>(sum));
  SendCommand(line.ts->link, line.ts->toolkit, 19, "LDWF?0,16300");
  ExchangeWords(*line.ts, block);
  const Instrument& generator = line.Finish();
  EXPECT_EQ(generator.LastBlock(), LittleEndian(block));
  EXPECT_EQ(generator.LastBlockStatus(), BlockStatus::Verified);
}

TEST(SerialPty, StalledOrDeadLineEndsTheBlockWithAnError) {
  struct Case {
    Fault fault;
    BoxContent why;
  };
  for (const Case& c : {Case{Fault::CtsOff, BoxOf(BoxId::SerialStalled, {"3"})},
                        Case{Fault::HangupMidBlock, BoxOf(BoxId::SerialLineFailed)}}) {
    SimulatedLine line({.fault = c.fault});
    ASSERT_EQ(line.opened_, "");
    // More than the line buffers between the two ends hold.
    const std::vector<std::int16_t> block(16301, 0);
    line.ts.toolkit.ExpectBox(RestOwedBox(c.why));
    SendCommand(line.ts->link, line.ts->toolkit, 19, "LDWF?0,16300");
    ExchangeWords(*line.ts, block);
    line.ts.toolkit.VerifyDone();
  }
}

// A line whose far end stops reading (CTS off, or a pseudo-terminal's
// server that takes nothing) costs the first command its time limit; the
// commands and replies after it fail at once, until the line takes bytes
// again.
TEST(SerialPty, AStalledLineCostsOneTimeLimitNotOnePerCommand) {
  const int farEnd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(farEnd, 0);
  grantpt(farEnd);
  unlockpt(farEnd);
  TestSession ts;
  PosixSerialDevice posix;
  ClockedSerialDevice device(posix, ts.os);
  ts->serial = &device;
  ts->options.com2Device = ptsname(farEnd);
  ChooseSerialPort(*ts, SerialPort::Com2, 19200);
  ConnectLinkRow(*ts);
  GeneratorLink& link = *ts->link.active;
  // Nobody reads: the line's buffers fill, and a command finds no room.
  LinkResult sent;
  for (int i = 0; i < 100000 && sent.Ok(); ++i) {
    const std::int64_t before = ts.os.now;
    sent = link.Send(19, "FSMP1000.000000");
    if (!sent.Ok()) EXPECT_GE(ts.os.now - before, SerialTimeoutSeconds);
  }
  ASSERT_EQ(sent.outcome, LinkOutcome::TimedOut);
  for (int i = 0; i < 3; ++i) {
    const std::int64_t before = ts.os.now;
    EXPECT_EQ(link.Send(19, "*IDN?").outcome, LinkOutcome::TimedOut);
    EXPECT_EQ(link.Read(19).outcome, LinkOutcome::TimedOut);
    EXPECT_LE(ts.os.now - before, 1) << "the line was waited for again";
  }
  // The far end reads again: the next command goes out whole.
  char drop[4096];
  while (read(farEnd, drop, sizeof drop) > 0) {
  }
  EXPECT_TRUE(link.Send(19, "*TRG").Ok());
  std::string arrived;
  for (int tries = 0; tries < 100 && arrived.find("*TRG\n") == std::string::npos; ++tries) {
    const ssize_t n = read(farEnd, drop, sizeof drop);
    if (n > 0) arrived.append(drop, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(arrived.find("*TRG\n"), std::string::npos);
  ts->link.active.reset();
  close(farEnd);
}

TEST(SerialPty, LongReplyIsCutAndTheRestOfItsLineDropped) {
  SimulatedLine line({.fault = Fault::LongReply});
  ASSERT_EQ(line.opened_, "");
  line.ts.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG812"}));
  QueryIdentity(line.ts->link, line.ts->toolkit);  // answered with 100 characters
  const std::string identity = ReplyString(line.ts->link.replyText);
  EXPECT_EQ(identity.size(), 79u);
  EXPECT_EQ(identity.substr(26, 3), "812");
  // The readiness reply, padded as well, is read from its own line.
  SendCommand(line.ts->link, line.ts->toolkit, 19, "LDWF?0,8");
  ExchangeWords(*line.ts, kBlock);
  line.ts.toolkit.VerifyDone();
  EXPECT_EQ(line.Finish().LastBlockStatus(), BlockStatus::Verified);
}

}  // namespace
