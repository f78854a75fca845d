#include "platform/control_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "cli_program.h"

// Text from outside the program (a generator's reply, a file's contents, a
// name) is shown with its control characters escaped, on the terminal and
// in the boxes, so it cannot drive the terminal it is shown on.

namespace {

TEST(EscapeControls, ShowsEveryControlCharacterAndKeepsPrintableText) {
  struct Case {
    std::string text;
    std::string shown;
    LineFeeds lineFeeds = LineFeeds::Escape;
  };
  const Case cases[] = {
      {"FG81X,ARBITRARY-GENERATOR,812", "FG81X,ARBITRARY-GENERATOR,812"},
      // C0 and DEL, the usual three by name.
      {std::string("a\0b\x01\x1f\x7f", 6), R"(a\x00b\x01\x1f\x7f)"},
      {"\t\r\n", R"(\t\r\n)"},
      {"two\nlines\r", "two\nlines\\r", LineFeeds::Keep},
      // A title change and a screen clear.
      {"\x1b]0;owned\x07\x1b[2J", R"(\x1b]0;owned\x07\x1b[2J)"},
      // C1 as single bytes (the 8-bit CSI) and in UTF-8 (U+009B, U+0085).
      {"\x9b" "31m", R"(\x9b31m)"},
      {"\xc2\x9b" "2J\xc2\x85", R"(\xc2\x9b2J\xc2\x85)"},
      {"\xc2\x80\xc2\x9f", R"(\xc2\x80\xc2\x9f)"},
      // Printable UTF-8 from U+00A0 on, of two, three and four bytes.
      {"\xc2\xa0\xc3\xa9 \xc2\xb5s \xe2\x86\x92 \xf0\x9f\x93\x88", "\xc2\xa0\xc3\xa9 \xc2\xb5s \xe2\x86\x92 \xf0\x9f\x93\x88"},
      // Bytes of no valid sequence: cut short, overlong, a surrogate, past
      // U+10FFFF, a lone continuation or lead byte.
      {"\xe2\x86", R"(\xe2\x86)"},
      {"\xe2\x86" "A", R"(\xe2\x86A)"},
      {"\xc0\x9b", R"(\xc0\x9b)"},
      {"\xe0\x82\x9b", R"(\xe0\x82\x9b)"},
      {"\xed\xa0\x80", R"(\xed\xa0\x80)"},
      {"\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
      {"\x80\xff\xfe", R"(\x80\xff\xfe)"},
      {"\xc3" "\x1b", R"(\xc3\x1b)"},
  };
  for (const Case& c : cases) {
    const std::string shown = EscapeControls(c.text, c.lineFeeds);
    EXPECT_EQ(shown, c.shown) << c.shown;
    // What is shown is itself safe to show: escaping again keeps it.
    EXPECT_EQ(EscapeControls(shown, c.lineFeeds), shown) << c.shown;
  }
}

// A generator on a real pseudo-terminal whose identity carries a title
// change, a screen clear and 8-bit control sequences.
class HostileGenerator {
 public:
  explicit HostileGenerator(std::string identity) : identity_(std::move(identity)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    device_ = ptsname(master_);
    // Held open in raw mode, as a serial line would be.
    slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HostileGenerator() {
    stop_ = true;
    thread_.join();
    close(slave_);
    close(master_);
  }
  HostileGenerator(const HostileGenerator&) = delete;
  HostileGenerator& operator=(const HostileGenerator&) = delete;

  const std::string& Device() const { return device_; }

 private:
  void Serve() {
    std::string line;
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0 || (ready.revents & POLLIN) == 0) continue;
      char byte = 0;
      if (read(master_, &byte, 1) != 1) continue;
      if (byte != '\n') {
        line.push_back(byte);
        continue;
      }
      if (line == "*IDN?") {
        const std::string reply = identity_ + "\r\n";
        EXPECT_EQ(write(master_, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      }
      line.clear();
    }
  }

  std::string identity_;
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

bool HasControlBytes(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\n' && c != '\r') || byte == 127 || (byte >= 0x80 && byte <= 0x9f)) return true;
  }
  return false;
}

TEST(CliOutsideText, AnIdentityCannotDriveTheTerminalOnEitherStream) {
  // No blanks: the serial reader drops them.
  const std::string junk = "\x1b]0;owned\x07\x1b[2JEVIL\xc2\x9b" "31m\x9b" "2J\xc3\xa9";
  const std::string shown = R"(\x1b]0;owned\x07\x1b[2JEVIL\xc2\x9b31m\x9b2J)" "\xc3\xa9";
  const std::string model = "FG81X,ARBITRARY-GENERATOR,812,";
  {
    // An FG812 whose identity goes on with control sequences: printed on
    // standard output.
    HostileGenerator generator(model + junk);
    const ProgramResult result = RunZepCli({"idn", "--serial", generator.Device()}, "", {}, ErrorStream::Terminal);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, model + shown + "\n") << result.err;
    EXPECT_FALSE(HasControlBytes(result.err)) << result.err;
  }
  {
    // No FG81X: the editor's "Incorrect I.D." box shows the identity on
    // standard error, a terminal.
    HostileGenerator generator(junk);
    const ProgramResult result = RunZepCli({"idn", "--serial", generator.Device()}, "", {}, ErrorStream::Terminal);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Incorrect I.D. from Generator! " + shown), std::string::npos) << result.err;
    EXPECT_FALSE(HasControlBytes(result.err)) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
