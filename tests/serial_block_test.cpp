#include "link/serial_block.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "link/dac_scaling.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "sim/instrument.h"
#include "support/fake_os.h"
#include "support/fake_serial_device.h"
#include "support/served_generator.h"

// The download block on a serial line as the wire takes it: progress and
// the end follow the line rate, a cancel ends the block with padding, and a
// block cut short leaves the padding owed.

namespace {

using Clock = std::chrono::steady_clock;

std::string Block(int codes) {
  std::vector<std::int16_t> words(static_cast<std::size_t>(codes));
  for (int i = 0; i < codes; ++i) words[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i * 7) % 4096 - 2048);
  words.push_back(static_cast<std::int16_t>(DacChecksum(words.data(), codes)));
  return BlockBytes(words.data(), codes + 1);
}

// The next line the generator sends, with its line end.
std::string ReadLine(PosixSerialDevice& device) {
  char reply[128];
  long got = 0;
  std::string answer;
  while (answer.find('\n') == std::string::npos && (got = device.Read(reply, sizeof reply, 3000)) > 0) {
    answer.append(reply, static_cast<std::size_t>(got));
  }
  return answer;
}

// Progress never runs ahead of the wire and the block ends no sooner than
// its wire time; cancelled at a quarter, the block is ended with padding
// and the generator refuses it, taking the next command as a command. A
// cancel once the whole block is written comes too late: the block stands.
TEST(SerialBlock, FollowsTheWireAndACancelEndsTheBlock) {
  constexpr int kBaud = 19200;
  const std::string block = Block(1000);  // 2002 bytes, 1.15 s on the wire
  struct Case {
    const char* name;
    std::size_t cancelAt;  // bytes gone when the user cancels
    SerialBlockOutcome outcome;
    fg81x::BlockStatus status;
  };
  const Case cases[] = {
      {"whole", block.size() + 1, SerialBlockOutcome::Sent, fg81x::BlockStatus::Verified},
      {"cancelledAtAQuarter", block.size() / 4, SerialBlockOutcome::Cancelled, fg81x::BlockStatus::ChecksumError},
      {"cancelledAtTheEnd", block.size() - 2, SerialBlockOutcome::Sent, fg81x::BlockStatus::Verified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The generator on a pseudo-terminal that takes bytes at the line rate,
    // with its load request for the block already in.
    ServedGenerator generator(Transport::Pty, Dialect::Serial, {}, kBaud);
    PosixSerialDevice device;
    ASSERT_EQ(device.Open(generator.Device(), kBaud), "");
    ASSERT_EQ(device.Write("LDWF?0,1000\n", 12, 1000), 12);
    ASSERT_EQ(ReadLine(device), "1\r\n");
    PosixOs os;
    const auto start = Clock::now();
    std::size_t shown = 0;
    BlockHooks hooks;
    hooks.progress = [&](std::size_t sent, std::size_t total) {
      EXPECT_EQ(total, block.size());
      const double wireBytes = std::chrono::duration<double>(Clock::now() - start).count() * kBaud / 11.0;
      EXPECT_LE(static_cast<double>(sent), wireBytes + 1.0) << "progress ahead of the wire";
      shown = sent;
    };
    hooks.cancelled = [&] { return shown >= c.cancelAt; };
    const SerialBlockResult result = SendSerialBlock(device, os, kBaud, 3, block, hooks);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.owed, "");
    EXPECT_EQ(shown, block.size());
    EXPECT_GE(Clock::now() - start, std::chrono::microseconds(block.size() * 11 * 1'000'000 / kBaud));
    ASSERT_EQ(device.Write("*IDN?\n", 6, 1000), 6);
    const std::string answer = ReadLine(device);
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(received.LastBlock().size(), block.size());
    EXPECT_EQ(received.LastBlockStatus(), c.status);
    EXPECT_EQ(answer, received.Identity() + "\r\n");
  }
}

// A line that stops taking bytes, or fails, leaves the padding owed; once
// the line takes bytes again the owed bytes end the block, refused.
TEST(SerialBlock, ABlockCutShortOwesItsPadding) {
  const std::string block = Block(400);  // 802 bytes
  struct Case {
    const char* name;
    std::size_t room;  // bytes the line takes before it stops
    bool fails;        // it fails there instead of stalling
    SerialBlockOutcome outcome;
  };
  const Case cases[] = {
      {"stalledAtOnce", 0, false, SerialBlockOutcome::Stalled},
      {"stalledMidWord", 301, false, SerialBlockOutcome::Stalled},
      {"stalledAtTheChecksum", 801, false, SerialBlockOutcome::Stalled},
      {"failedMidBlock", 300, true, SerialBlockOutcome::LineFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSerialDevice device;
    device.Open("/dev/ttyS1", 19200);
    FakeOs os;
    // Once the room is used up the line waits, or fails.
    device.idle = [&] {
      device.lineFailed = c.fails;
      ++os.now;
    };
    device.writeRoom = c.room;
    const SerialBlockResult result = SendSerialBlock(device, os, 19200, 3, block, {});
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.owed, BlockPadding(block, c.room));
    EXPECT_EQ(device.written, block.substr(0, c.room));

    std::string owed = result.owed;
    device.lineFailed = false;
    device.writeRoom = static_cast<std::size_t>(-1);
    EXPECT_TRUE(SendOwedBytes(device, os, 3, owed));
    EXPECT_EQ(owed, "");
    fg81x::Instrument generator;
    generator.ReceiveCommand("LDWF?0,400");
    generator.ReceiveBlockBytes(device.written);
    EXPECT_EQ(generator.BlockBytesWanted(), 0u);
    EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
  }
}

}  // namespace
