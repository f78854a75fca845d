/*
 * Runs serial commands, replies and block transfers against a scripted device and a clock the
 * tests control. The fixture connects COM2, then sets the clock to 1000 and adds a second at each
 * idle call of the device, so time limits cost no real time and can be checked to the second.
 * Tests queue input in device.incoming and limit output with device.writeRoom, then compare
 * device.written, the stored reply and the clock.
 */
#include "app/link_rows.h"
#include "link/serial_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "link/command_channel.h"
#include "link/link_factory.h"
#include "link/owed_block.h"
#include "support/link_choice.h"
#include "support/fake_serial_device.h"
#include "support/test_session.h"

// The serial channel on a scripted device and the test clock: time limits,
// a port never chosen, long replies, blocked output, devices that fail.

namespace {

class SerialChannel : public testing::Test {
 protected:
  SerialChannel() {
    ts->serial = &device;
    ts->options.com2Device = "/dev/fake-com2";
    ChooseSerialPort(*ts, SerialPort::Com2, 9600);
    EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
    // Time passes only while the line has nothing to do.
    ts.os.now = 1000;
    device.idle = [this] { ++ts.os.now; };
  }
  ~SerialChannel() override { ts.toolkit.VerifyDone(); }

  std::string Reply() { return ReplyString(SerialChannelOf(*ts).serialReply); }

  TestSession ts;
  FakeSerialDevice device;
};

TEST_F(SerialChannel, ReplyIsTakenUntilThreeSecondsAfterTheStartAndNotLater) {
  struct Case {
    int dueAfterSeconds;
    int result;
    std::string reply;
    int failedAfterSeconds;
  };
  // The limit is inclusive: a reply due at 1003 is taken. One due at 1004 is refused although its
  // bytes are there by then, as the read gives up at the first clock value past 1003. The reply
  // due at 1099 therefore fails at 1004 too.
  const std::vector<Case> cases{{0, 1, "1", 0}, {3, 1, "1", 0}, {4, 0, "", 4}, {99, 0, "", 4}};
  for (const Case& c : cases) {
    ts.os.now = 1000;
    device.incoming = "1\r\n";
    device.incomingDue = [&] { return ts.os.now >= 1000 + c.dueAfterSeconds; };
    EXPECT_EQ(ReadReply(ts->link, ts->toolkit, 19).Ok(), c.result == 1) << c.dueAfterSeconds;
    EXPECT_EQ(Reply(), c.reply);
    if (c.result == 0) {
      EXPECT_EQ(ts.os.now, 1000 + c.failedAfterSeconds);
    }
  }
}

TEST_F(SerialChannel, LineThatNeverEndsKeepsWhatCame) {
  device.incoming = "1 2";
  EXPECT_FALSE(ReadReply(ts->link, ts->toolkit, 19).Ok());
  EXPECT_EQ(Reply(), "12");
}

TEST_F(SerialChannel, LongReplyIsCutAndTheRestOfItsLineDropped) {
  // 79 characters are kept. The tail has to be read off up to its line end, or the second read
  // would return it instead of NEXT.
  const std::string longLine = std::string(79, 'A') + "BBBB CCC\r\n";
  device.incoming = longLine + "NEXT\r\n";
  EXPECT_TRUE(ReadReply(ts->link, ts->toolkit, 19).Ok());
  EXPECT_EQ(Reply(), std::string(79, 'A'));
  EXPECT_TRUE(ReadReply(ts->link, ts->toolkit, 19).Ok());
  EXPECT_EQ(Reply(), "NEXT");
}

TEST_F(SerialChannel, CommandNotTakenFailsAfterTheLimitAndLosesTheRest) {
  // The device takes three bytes and then nothing. Unlike the rest of a block, the rest of a
  // command is not owed: the next command follows FSM directly.
  device.writeRoom = 3;
  EXPECT_FALSE(SendCommand(ts->link, ts->toolkit, 19, "FSMP1000").Ok());
  EXPECT_EQ(device.written, "FSM");
  EXPECT_EQ(ts.os.now, 1000 + 4);
  device.writeRoom = 100;
  // The length 9 carries the zero and the junk into the string; the command ends at the zero and
  // gets its line feed there.
  EXPECT_TRUE(SendCommand(ts->link, ts->toolkit, 19, std::string("*TRG\0junk", 9)).Ok());
  EXPECT_EQ(device.written, "FSM*TRG\n");
}

// The end of a block cut short is owed: while the line takes nothing, no
// command goes out and the user is told the generator still waits; once it
// takes bytes again, the padding goes first and then the command.
TEST_F(SerialChannel, BlockTransferStopsWhenTheLineTakesNothingAndEndsItLater) {
  const std::vector<std::int16_t> block{1, 2, 3, 4, 5, 6, 7, 8, 36};
  device.incoming = "1\r\n";
  // Seven bytes are three whole words and the low byte of the fourth, so the transfer stops in the
  // middle of a code.
  device.writeRoom = 7;
  ts.toolkit.ExpectBox(RestOwedBox(BoxOf(BoxId::SerialStalled, {"3"})));
  EXPECT_EQ(ExchangeWords(*ts, block).outcome, LinkOutcome::BlockPending);
  const std::string sent("\x01\x00\x02\x00\x03\x00\x04", 7);
  EXPECT_EQ(device.written, sent);

  ts.toolkit.ExpectBox(BoxId::StillWaitingForBlock);
  EXPECT_EQ(SendCommand(ts->link, ts->toolkit, 19, "*IDN?").outcome, LinkOutcome::BlockPending);
  EXPECT_EQ(device.written, sent);

  device.writeRoom = 100;
  EXPECT_TRUE(SendCommand(ts->link, ts->toolkit, 19, "*IDN?").Ok());
  // Codes 4 to 8 as zeros (the 4 that was half sent keeps its low byte)
  // and 1 + 2 + 3 + 4 + 1 in place of the checksum.
  EXPECT_EQ(device.written, sent + std::string(9, '\0') + std::string("\x0b\x00", 2) + "*IDN?\n");
}

TEST_F(SerialChannel, BlockTransferReportsAFailedLine) {
  const std::vector<std::int16_t> block(9, 0);
  device.incoming = "1\r\n";
  device.writeRoom = 0;
  // This replaces the fixture's hook, so the clock stands still and the failure, not the time
  // limit, ends the wait. No byte has gone out, yet the block is still reported as owed.
  device.idle = [&] { device.lineFailed = true; };
  ts.toolkit.ExpectBox(RestOwedBox(BoxOf(BoxId::SerialLineFailed)));
  ExchangeWords(*ts, block);
}

TEST_F(SerialChannel, BlockTransferShowsItsProgress) {
  // The last word is no true checksum (999 x 7 is 6993, not 7); the transfer still succeeds, since
  // the words are sent as given.
  const std::vector<std::int16_t> block(1000, 7);
  device.incoming = "1\r\n";
  std::vector<std::size_t> taken;
  BlockHooks hooks;
  hooks.progress = [&](std::size_t sent, std::size_t total) {
    EXPECT_EQ(total, 2000u);
    taken.push_back(sent);
  };
  EXPECT_TRUE(ExchangeWords(*ts, block, hooks).Ok());
  EXPECT_EQ(device.written.size(), 2000u);
  ASSERT_FALSE(taken.empty());
  EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
  EXPECT_EQ(taken.back(), 2000u);
}

TEST(SerialChannelWithoutPort, OperationsFailAtOnceUntilAPortIsChosen) {
  TestSession ts;
  FakeSerialDevice device;
  ts->serial = &device;
  ChooseSerialPort(*ts, SerialPort::None, 9600);
  ts.os.secondsPerCall = 1;
  ts.os.now = 1000;
  EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
  EXPECT_TRUE(device.opens.empty());
  EXPECT_FALSE(SendCommand(ts->link, ts->toolkit, 19, "*TRG").Ok());
  EXPECT_FALSE(ReadReply(ts->link, ts->toolkit, 19).Ok());
  EXPECT_EQ(ts.os.now, 1000);  // no wait at all
  const std::vector<std::int16_t> block(9, 0);
  ts.toolkit.ExpectBox(BoxOf(BoxId::SyncError, {""}));
  ExchangeWords(*ts, block);
  ts.toolkit.VerifyDone();
}

TEST(SerialChannelPorts, PortAndSpeedFollowTheSettingsOrStayAsBefore) {
  TestSession ts;
  FakeSerialDevice device;
  ts->serial = &device;
  ts->options.com1Device = "/dev/one";
  ts->options.com2Device = "/dev/two";
  struct Step {
    SerialPort port;
    int chosenBaud;
    std::string device;
    int baud;
  };
  // A None or a 0 falls back on what earlier steps left, so the order of the rows matters.
  const std::vector<Step> steps{
      {SerialPort::None, 9600, "", 0},             // no port yet: nothing opened
      {SerialPort::Com1, 0, "/dev/one", 0},        // no speed yet: the device keeps its own
      {SerialPort::Com2, 19200, "/dev/two", 19200},
      {SerialPort::None, 2400, "/dev/two", 2400},  // the port chosen before, at the new speed
      {SerialPort::Com1, 0, "/dev/one", 2400},     // no speed: the previous one
      {SerialPort::Com2, 9600, "/dev/two", 9600},
  };
  std::size_t opens = 0;
  for (const Step& step : steps) {
    ChooseSerialPort(*ts, step.port, step.chosenBaud);
    EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
    if (step.device.empty()) continue;
    // Each connect opens the device once more, even when the port stays the same. The count of 1
    // after the second step also shows that the skipped first step opened nothing.
    ASSERT_EQ(device.opens.size(), ++opens);
    EXPECT_EQ(device.opens.back(), std::make_pair(step.device, step.baud));
  }
}

TEST(SerialChannelPorts, DeviceThatCannotBeOpenedIsReported) {
  TestSession ts;
  FakeSerialDevice device;
  device.openFailure = "Permission denied";
  ts->serial = &device;
  ts->options.com1Device = "/dev/ttyUSB7";
  ChooseSerialPort(*ts, SerialPort::Com1, 19200);
  ts.toolkit.ExpectBox(BoxOf(BoxId::CannotOpenPort, {"COM1 (/dev/ttyUSB7)", "Permission denied"}));
  EXPECT_FALSE(ConnectLinkRow(*ts).Ok());
  ts.os.secondsPerCall = 1;
  ts.os.now = 1000;
  // After the failed open a command fails without waiting and without a second box.
  EXPECT_FALSE(SendCommand(ts->link, ts->toolkit, 19, "*TRG").Ok());
  EXPECT_EQ(ts.os.now, 1000);
  ts.toolkit.VerifyDone();
}

}  // namespace
