#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "link/gpib_adapter.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "platform/tcp_serial_device.h"

// A peer that never stops talking and never says what is asked: every wait
// for a reply ends within its time limit all the same, and dropping what
// has arrived ends while more keeps coming. Real loopback sockets and
// pseudo-terminals, on the real clock.

namespace {

// What the peer says: a byte every half second, a junk line every half
// second, or junk lines without a pause.
enum class Talk { Drip, JunkLines, Flood };

const char* TalkName(Talk talk) {
  switch (talk) {
    case Talk::Drip: return "Drip";
    case Talk::JunkLines: return "JunkLines";
    case Talk::Flood: return "Flood";
  }
  return "";
}

// Says it on fd until stop is set, or for at most kTalkSeconds, so a
// reader that waits for it to end fails its test rather than hanging it.
constexpr int kTalkSeconds = 12;
// What is asked is read and dropped. fd does not block; isSocket: it is a
// socket (whose reader may go: no SIGPIPE).
void TalkOn(int fd, bool isSocket, Talk talk, const std::atomic<bool>& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kTalkSeconds);
  std::string said = talk == Talk::Drip ? "x" : "junk\r\n";
  // A flood comes in lumps larger than a reader takes at once.
  while (talk == Talk::Flood && said.size() < 4096) said += "junk\r\n";
  char drop[4096];
  while (!stop && std::chrono::steady_clock::now() < end) {
    const ssize_t n = isSocket ? send(fd, said.data(), said.size(), MSG_NOSIGNAL) : write(fd, said.data(), said.size());
    if (n < 0 && errno != EAGAIN) return;
    while (read(fd, drop, sizeof drop) > 0) {
    }
    if (talk != Talk::Flood) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

// The peer on a TCP port of 127.0.0.1 (for one connection), or on the far
// side of a pseudo-terminal.
enum class Line { Tcp, Pty };

class Talker {
 public:
  Talker(Line line, Talk talk) {
    if (line == Line::Tcp) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
      listen(fd_, 1);
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
      device_ = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    } else {
      fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
      grantpt(fd_);
      unlockpt(fd_);
      char name[128];
      ptsname_r(fd_, name, sizeof name);
      device_ = name;
      termios raw{};
      tcgetattr(fd_, &raw);
      cfmakeraw(&raw);
      tcsetattr(fd_, TCSANOW, &raw);
    }
    thread_ = std::thread([this, line, talk] {
      if (line == Line::Pty) {
        TalkOn(fd_, false, talk, stop_);
        return;
      }
      pollfd ready{fd_, POLLIN, 0};
      while (!stop_ && poll(&ready, 1, 20) == 0) {
      }
      if (stop_) return;
      const int connection = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      TalkOn(connection, true, talk, stop_);
      close(connection);
    });
  }
  ~Talker() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  const std::string& Device() const { return device_; }

 private:
  int fd_ = -1;  // the listening socket, or the pseudo-terminal's master
  std::string device_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The adapter's limit is 3 to 4 s of the seconds clock; the rest is room
// for a busy machine.
constexpr double kWithinLimit = AdapterTimeoutSeconds + 2.5;

class EndlessTalker : public testing::TestWithParam<Talk> {};

// A drip never ends the version line; junk lines do, and are taken for the
// version, but then never end a reply.
TEST_P(EndlessTalker, EveryWaitOfTheAdapterEndsWithinItsLimit) {
  Talker peer(Line::Tcp, GetParam());
  TcpSerialDevice line;
  PosixOs clock;
  GpibAdapter adapter(line, clock);
  std::string version;
  std::string opened;
  const double openSeconds = SecondsOf([&] { opened = adapter.Open(peer.Device(), 19, version); });
  EXPECT_LT(openSeconds, kWithinLimit);
  if (GetParam() == Talk::Drip) {
    EXPECT_EQ(opened, "No GPIB adapter answers on " + peer.Device());
    return;
  }
  ASSERT_EQ(opened, "");
  EXPECT_EQ(version, "junk");
  std::string reply;
  LineResult read = LineResult::Done;
  const double readSeconds = SecondsOf([&] { read = adapter.Read(reply); });
  EXPECT_EQ(read, LineResult::TimedOut);
  EXPECT_LT(readSeconds, kWithinLimit);
  EXPECT_GE(readSeconds, AdapterTimeoutSeconds - 1.0);
}

INSTANTIATE_TEST_SUITE_P(Talks, EndlessTalker, testing::Values(Talk::Drip, Talk::JunkLines, Talk::Flood),
                         [](const testing::TestParamInfo<Talk>& info) { return std::string(TalkName(info.param)); });

// Bytes that keep arriving do not keep a discard going, on either kind of
// line.
TEST(EndlessFlood, DiscardInputEndsWhileBytesKeepArriving) {
  Talker tcpPeer(Line::Tcp, Talk::Flood);
  TcpSerialDevice tcp;
  ASSERT_EQ(tcp.Open(tcpPeer.Device(), 0), "");
  Talker ptyPeer(Line::Pty, Talk::Flood);
  PosixSerialDevice pty;
  ASSERT_EQ(pty.Open(ptyPeer.Device(), 19200), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (SerialDevice* device : {static_cast<SerialDevice*>(&tcp), static_cast<SerialDevice*>(&pty)}) {
    EXPECT_LT(SecondsOf([&] { device->DiscardInput(); }), 1.0);
  }
}

}  // namespace
