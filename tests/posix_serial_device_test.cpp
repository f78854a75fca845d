#include "platform/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "support/file_fixture.h"

// The termios serial device on a real pseudo-terminal; the test holds the other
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
std::string ReadSome(PosixSerialDevice& device, std::size_t count) {
  std::string bytes;
  char buffer[64];
  long n = 0;
  while (bytes.size() < count && (n = device.Read(buffer, sizeof buffer, 1000)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

TEST(PosixSerialDevice, CarriesBytesBothWaysOnAPseudoTerminal) {
  PseudoTerminal line;
  ASSERT_FALSE(line.Name().empty());
  PosixSerialDevice device;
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

TEST(PosixSerialDevice, TakesNothingWhileTheOtherEndIsFullAndEverythingOnceItReads) {
  PseudoTerminal line;
  PosixSerialDevice device;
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

TEST(PosixSerialDevice, ReportsADeviceThatCannotBeOpenedAndALineThatHungUp) {
  PosixSerialDevice device;
  EXPECT_NE(device.Open("/nonexistent/serial-device", 9600), "");
  EXPECT_FALSE(device.IsOpen());
  char byte = 0;
  EXPECT_EQ(device.Write("x", 1, 10), -1);

  PseudoTerminal line;
  ASSERT_EQ(device.Open(line.Name(), 19200), "");
  line.Hangup();
  EXPECT_EQ(device.Read(&byte, 1, 200), -1);
}

// A pseudo-terminal takes bytes at once and says none are queued: they
// count as gone at the line rate, never sooner, and all are gone once their
// wire time has passed.
TEST(PosixSerialDevice, BytesLeaveAPseudoTerminalAtTheLineRate) {
  PseudoTerminal line;
  PosixSerialDevice device;
  ASSERT_EQ(device.Open(line.Name(), 2400), "");
  EXPECT_EQ(device.Unsent(), 0);
  const std::string bytes(120, 'A');
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(device.Write(bytes.data(), bytes.size(), 1000), 120);
  const auto wireTime = std::chrono::microseconds(120 * 11 * 1'000'000LL / 2400);  // 0.55 s
  long unsent = device.Unsent();
  EXPECT_GT(unsent, 0);
  EXPECT_LE(unsent, 120);
  EXPECT_EQ(line.Receive(120), bytes);  // the far end has them all already
  while ((unsent = device.Unsent()) > 0) {
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10 * wireTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, wireTime);
}

// Bytes that arrived before an exchange are dropped; what comes after is
// read as it came.
TEST(PosixSerialDevice, DiscardInputDropsAStaleReplyOnly) {
  PseudoTerminal line;
  PosixSerialDevice device;
  ASSERT_EQ(device.Open(line.Name(), 19200), "");
  line.Send("FG81X,ARBITRARY-GENERATOR,812\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  device.DiscardInput();
  line.Send("1\r\n");
  EXPECT_EQ(ReadSome(device, 3), "1\r\n");
}

// Whether the line is marked for exclusive use, seen through a descriptor
// of its own.
bool HeldExclusively(int descriptor) {
  int exclusive = 0;
  return ioctl(descriptor, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

TEST(PosixSerialDevice, HoldsTheLineForItselfUntilItIsClosed) {
  TempDir locks;
  PseudoTerminal line;
  const std::string lockFile = locks / SerialLockFileName(line.Name());
  // Someone else keeps the line open throughout, as the simulator's server
  // does, so the mark on it outlives each device's descriptor.
  const int holder = open(line.Name().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(holder, 0);
  auto device = std::make_unique<PosixSerialDevice>(locks.Path());
  ASSERT_EQ(device->Open(line.Name(), 9600), "");
  EXPECT_TRUE(HeldExclusively(holder));
  EXPECT_EQ(std::stol(ReadText(lockFile)), getpid());
  // The lock file binds the superuser too, whom the exclusive mark does not.
  PosixSerialDevice other(locks.Path());
  EXPECT_EQ(other.Open(line.Name(), 9600),
            "the port is in use by another program (process " + std::to_string(getpid()) + ")");
  EXPECT_FALSE(other.IsOpen());
  // Opening again (the link form's Okay) keeps the line held.
  ASSERT_EQ(device->Open(line.Name(), 19200), "");
  EXPECT_TRUE(HeldExclusively(holder));
  EXPECT_TRUE(std::filesystem::exists(lockFile));

  device.reset();
  EXPECT_FALSE(HeldExclusively(holder));
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  PosixSerialDevice next(locks.Path());
  EXPECT_EQ(next.Open(line.Name(), 9600), "");
  close(holder);
}

// A program that locks the device itself, without a lock file (and, being
// the superuser, not kept out by the exclusive mark), keeps the line: the
// device is refused, leaves no lock file and sends nothing.
TEST(PosixSerialDevice, ALineLockedByAnotherProgramIsRefused) {
  TempDir locks;
  PseudoTerminal line;
  const int other = open(line.Name().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  PosixSerialDevice device(locks.Path());
  EXPECT_EQ(device.Open(line.Name(), 9600), "the port is in use by another program");
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(device.Write("*IDN?\n", 6, 10), -1);
  EXPECT_EQ(line.Receive(0), "");
  EXPECT_FALSE(std::filesystem::exists(locks / SerialLockFileName(line.Name())));
  close(other);
  EXPECT_EQ(device.Open(line.Name(), 9600), "");
}

// The process number of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

struct LockCase {
  const char* name;
  std::string content;  // what the lock file found there holds
  std::string reason;   // empty: the device takes the line over
};

std::string InUseByParent() {
  return "the port is in use by another program (process " + std::to_string(getppid()) + ")";
}

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class SerialLock : public testing::TestWithParam<LockCase> {};

TEST_P(SerialLock, ALiveOwnerKeepsTheLineAndAStaleLockIsTakenOver) {
  const LockCase& c = GetParam();
  TempDir locks;
  PseudoTerminal line;
  const std::string lockFile = locks / SerialLockFileName(line.Name());
  WriteText(lockFile, c.content);
  PosixSerialDevice device(locks.Path());
  EXPECT_EQ(device.Open(line.Name(), 9600), c.reason);
  EXPECT_EQ(device.IsOpen(), c.reason.empty());
  if (device.IsOpen()) {
    EXPECT_EQ(std::stol(ReadText(lockFile)), getpid());
  } else {
    EXPECT_EQ(ReadText(lockFile), c.content);  // another's lock is left alone
  }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, SerialLock,
    testing::Values(LockCase{"live", "  " + std::to_string(getppid()) + "\n", InUseByParent()},
                    LockCase{"liveWithNameAndHost", std::to_string(getppid()) + "\nminiterm\nbench\n", InUseByParent()},
                    LockCase{"ended", "  " + std::to_string(EndedProcess()) + "\n", ""},
                    LockCase{"empty", "", ""}, LockCase{"garbage", "none\n", ""}),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST(SerialLockFileName, NamesTheDeviceBelowDev) {
  EXPECT_EQ(SerialLockFileName("/dev/ttyS0"), "LCK..ttyS0");
  EXPECT_EQ(SerialLockFileName("/dev/pts/3"), "LCK..pts_3");
  // A link is locked under the device it leads to.
  TempDir links;
  PseudoTerminal line;
  const std::string link = links / "com2";
  ASSERT_EQ(symlink(line.Name().c_str(), link.c_str()), 0);
  EXPECT_EQ(SerialLockFileName(link), SerialLockFileName(line.Name()));
}

}  // namespace
