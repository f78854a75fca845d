#include "platform/qt/qt_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The Qt serial device on a real pseudo-terminal; the test holds the other
// end (the master), like the generator would.

namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    name_ = ptsname(master_);
  }
  ~PseudoTerminal() { Hangup(); }
  const std::string& Name() const { return name_; }
  void Send(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // What arrived: at least count bytes, unless none came for a second;
  // with count 0 only what is there now.
  std::string Receive(std::size_t count) {
    std::string bytes;
    for (;;) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, bytes.size() < count ? 1000 : 0) <= 0) break;
      char buffer[256];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  void Hangup() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string name_;
};

// Reads until count bytes came or a read found nothing for a second.
std::string ReadSome(QtSerialDevice& device, std::size_t count) {
  std::string bytes;
  char buffer[64];
  long n = 0;
  while (bytes.size() < count && (n = device.Read(buffer, sizeof buffer, 1000)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

TEST(QtSerialDevice, CarriesBytesBothWaysOnAPseudoTerminal) {
  PseudoTerminal line;
  ASSERT_FALSE(line.Name().empty());
  QtSerialDevice device;
  ASSERT_EQ(device.Open(line.Name(), 9600), "");
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(device.ClearToSend(), -1);  // no modem lines here
  const std::string command = "LDWF?0,8\n";
  EXPECT_EQ(device.Write(command.data(), command.size(), 1000), static_cast<long>(command.size()));
  EXPECT_EQ(line.Receive(command.size()), command);
  line.Send("1\r\n");
  EXPECT_EQ(ReadSome(device, 3), "1\r\n");
  char byte = 0;
  EXPECT_EQ(device.Read(&byte, 1, 10), 0);  // nothing more there
}

TEST(QtSerialDevice, TakesNothingWhileTheOtherEndIsFullAndEverythingOnceItReads) {
  PseudoTerminal line;
  QtSerialDevice device;
  ASSERT_EQ(device.Open(line.Name(), 19200), "");
  // More than the pseudo-terminal buffers while nobody reads.
  const std::string block(64 * 1024, '\x5A');
  std::size_t sent = 0;
  long n = 0;
  while (sent < block.size() && (n = device.Write(block.data() + sent, 256, 20)) > 0) sent += n;
  EXPECT_EQ(n, 0);
  EXPECT_LT(sent, block.size());
  std::string received = line.Receive(0);
  while (sent < block.size()) {
    n = device.Write(block.data() + sent, std::min<std::size_t>(256, block.size() - sent), 1000);
    ASSERT_GT(n, 0);
    sent += n;
    received += line.Receive(0);
  }
  received += line.Receive(block.size() - received.size());
  EXPECT_EQ(received, block);
}

TEST(QtSerialDevice, ReportsADeviceThatCannotBeOpenedAndALineThatHungUp) {
  QtSerialDevice device;
  EXPECT_NE(device.Open("/nonexistent/serial-device", 9600), "");
  EXPECT_FALSE(device.IsOpen());
  char byte = 0;
  EXPECT_EQ(device.Write("x", 1, 10), -1);

  PseudoTerminal line;
  ASSERT_EQ(device.Open(line.Name(), 19200), "");
  line.Hangup();
  EXPECT_EQ(device.Read(&byte, 1, 200), -1);
}

}  // namespace
