#include "app/link_rows.h"
#include "link/wire_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/command_channel.h"
#include "link/link_factory.h"
#include "support/link_choice.h"
#include "support/fake_serial_device.h"
#include "support/file_fixture.h"
#include "support/test_session.h"

// The wire trace: one line per exchange, each written through at once.

namespace {

TEST(WireTrace, TextsAreQuotedWithControlCharactersEscaped) {
  struct Case {
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"*IDN?", R"("*IDN?")"},
      {"1\r\n", R"("1\r\n")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string("\x1b[2J\0\x7f", 6), R"("\x1b[2J\x00\x7f")"},
      // C1 in UTF-8 and as a byte; printable UTF-8 as it is.
      {"\xc2\x9b" "1m\x9b\xc3\xa9", R"("\xc2\x9b1m\x9b)" "\xc3\xa9\""},
      // A backslash sent stays apart from the escapes.
      {"\\x1b\x1b", R"("\\x1b\x1b")"},
      {"", R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(TraceText(c.text), c.shown) << c.shown;
}

TEST(WireTrace, BlocksShowTheirLengthWordSumAndEnds) {
  struct Case {
    std::string block;
    const char* shown;
  };
  std::string counting;
  for (int i = 0; i < 20; ++i) counting.push_back(static_cast<char>(i));
  const Case cases[] = {
      {"", "block 0 bytes, sum 0x0000, first , last "},
      {std::string("\x01\x00\xff\xff", 4), "block 4 bytes, sum 0x0000, first 01 00 ff ff, last 01 00 ff ff"},
      {std::string("\x00\x80\x00\x80\x34\x12", 6), "block 6 bytes, sum 0x1234, first 00 80 00 80 34 12, last 00 80 00 80 34 12"},
      {counting,
       "block 20 bytes, sum 0x645a, first 00 01 02 03 04 05 06 07, last 0c 0d 0e 0f 10 11 12 13"},
  };
  for (const Case& c : cases) EXPECT_EQ(TraceBlock(c.block), c.shown);
}

// A session on a scripted serial line whose link writes its trace into a
// file, on a clock that counts the lines of the trace in quarter seconds.
struct TracedSerial {
  TracedSerial() {
    ts->link.trace = &trace;
    ts->serial = &device;
    ChooseSerialPort(*ts, SerialPort::Com1, 0);
    device.idle = [this] { ++ts.os.now; };
  }

  TempDir dir;
  std::string path = dir / "wire.log";
  int lines = 0;
  WireTrace trace{std::fopen(path.c_str(), "w"), [this] { return 0.25 * lines++; }};
  TestSession ts;
  FakeSerialDevice device;
};

TEST(WireTrace, EveryExchangeOfTheLinkIsOneLineWrittenAtOnce) {
  TracedSerial s;
  ASSERT_TRUE(ConnectLinkRow(*s.ts).Ok());
  SendCommand(s.ts->link, s.ts->toolkit, 19, "LDWF?0,2");
  s.device.incoming = "1\r\n";
  EXPECT_TRUE(ExchangeWords(*s.ts, {-1, 2, 1}).Ok());
  s.device.incoming = "0\r\n";
  s.ts.toolkit.ExpectBox(BoxOf(BoxId::SyncError, {"0"}));
  EXPECT_EQ(ExchangeWords(*s.ts, {0, 0, 0}).outcome, LinkOutcome::NotReady);
  s.device.incoming = "FG81X \r\n";
  ReadReply(s.ts->link, s.ts->toolkit, 19);
  EXPECT_FALSE(ReadReply(s.ts->link, s.ts->toolkit, 19).Ok());  // nothing more comes
  s.ts.toolkit.VerifyDone();
  // Read while the trace is still open: every line is in the file already.
  EXPECT_EQ(ReadText(s.path),
            "0.000000 to serial open\n"
            "0.250000 to serial \"LDWF?0,2\"\n"
            "0.500000 from serial \"1\"\n"
            "0.750000 to serial block 6 bytes, sum 0x0002, first ff ff 02 00 01 00, last ff ff 02 00 01 00\n"
            "1.000000 from serial \"0\"\n"
            "1.250000 to serial no block [the generator is not ready]\n"
            "1.500000 from serial \"FG81X\"\n"
            "1.750000 from serial nothing [the generator did not answer in time]\n");
}

// The rest of a block cut short goes out before the next command: the
// trace shows it as the block it is, then the command.
TEST(WireTrace, TheRestOfACutBlockIsALineBeforeTheNextCommand) {
  TracedSerial s;
  ASSERT_TRUE(ConnectLinkRow(*s.ts).Ok());
  SerialChannelOf(*s.ts).owedPadding = std::string("\x00\x00\x00\x00\x03\x00", 6);
  SerialChannelOf(*s.ts).owedDevice = s.ts->options.com1Device;
  SendCommand(s.ts->link, s.ts->toolkit, 19, "*IDN?");
  EXPECT_EQ(s.device.written, std::string("\x00\x00\x00\x00\x03\x00*IDN?\n", 12));
  EXPECT_EQ(ReadText(s.path),
            "0.000000 to serial open\n"
            "0.250000 to serial rest of a cut block: block 6 bytes, sum 0x0003, first 00 00 00 00 03 00, "
            "last 00 00 00 00 03 00\n"
            "0.500000 to serial \"*IDN?\"\n");
}

TEST(WireTrace, AFileThatCannotBeWrittenIsRefusedWithItsReason) {
  TempDir dir;
  std::string reason;
  EXPECT_EQ(WireTrace::Create(dir / "no-such-directory/wire.log", reason), nullptr);
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
