#include "platform/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/arrived_input.h"

namespace {

constexpr char kInUse[] = "the port is in use by another program";

// How often a wait for CTS looks at the line again.
constexpr int kCtsPollMilliseconds = 5;

struct Speed {
  int baud;
  speed_t speed;
};
constexpr Speed kSpeeds[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                             {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

bool SpeedConstant(int baud, speed_t& speed) {
  for (const Speed& entry : kSpeeds) {
    if (entry.baud == baud) {
      speed = entry.speed;
      return true;
    }
  }
  return false;
}

// Waits for fd to be ready for events; false on time-out. Sets failed when
// the line has gone (hang-up, error).
bool WaitFor(int fd, short events, int timeoutMilliseconds, bool& failed) {
  pollfd ready{fd, events, 0};
  int n;
  do {
    n = poll(&ready, 1, timeoutMilliseconds);
  } while (n < 0 && errno == EINTR);
  failed = n < 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
  return n > 0 && (ready.revents & events) != 0;
}

}  // namespace

PosixSerialDevice::~PosixSerialDevice() { Close(); }

void PosixSerialDevice::Close() {
  lock_.Release();
  if (fd_ < 0) return;
  // Exclusive use is a mark on the line itself, which outlives this
  // descriptor while another holds the line open (a pseudo-terminal's
  // server does): take it off, so the next program can open the port.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
}

std::string PosixSerialDevice::Open(const std::string& device, int baud) {
  Close();
  speed_t speed = B0;
  if (baud != 0 && !SpeedConstant(baud, speed)) return "unsupported speed";
  const std::string locked = lock_.Take(device);
  if (!locked.empty()) return locked;
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    lock_.Release();
    // A line another program holds for its exclusive use refuses the open.
    return errno == EBUSY ? kInUse : std::strerror(errno);
  }
  // Gives up the half-opened line with the reason of the last failed call.
  const auto fail = [&]() {
    const std::string reason = std::strerror(errno);
    close(fd);
    lock_.Release();
    return reason;
  };
  // Exclusive use: while this program holds the line no other can open it
  // and mix its bytes into ours. The mark does not bind the superuser; the
  // lock on the device does, for every program that asks for it too. The
  // lock comes first, so a refused open leaves the holder's mark alone.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return fail();
    close(fd);
    lock_.Release();
    return kInUse;
  }
  if (ioctl(fd, TIOCEXCL) != 0) return fail();
  termios line{};
  if (tcgetattr(fd, &line) != 0) return fail();
  cfmakeraw(&line);
  line.c_cflag &= ~(CSIZE | PARENB);
  line.c_cflag |= CS8 | CSTOPB | CRTSCTS | CLOCAL | CREAD;
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  if (baud != 0) {
    cfsetispeed(&line, speed);
    cfsetospeed(&line, speed);
  }
  if (tcsetattr(fd, TCSANOW, &line) != 0) return fail();
  // DTR and RTS on. A pseudo-terminal has no modem lines and refuses this;
  // the line works without them, so that alone is no failure.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIS, &lines);
  fd_ = fd;
  // The line rate is known when this program set it; a speed the device
  // happened to have (a USB adapter's nominal one) says nothing.
  pace_.SetBaud(baud);
  drained_ = true;
  return "";
}

int PosixSerialDevice::ClearToSend() {
  int lines = 0;
  if (fd_ < 0 || ioctl(fd_, TIOCMGET, &lines) != 0) return -1;
  return (lines & TIOCM_CTS) != 0 ? 1 : 0;
}

long PosixSerialDevice::Write(const char* data, std::size_t size, int timeoutMilliseconds) {
  if (fd_ < 0) return -1;
  if (size == 0) return 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  // Output is held while CTS is off; the driver would only queue the bytes,
  // so the line counts as not taking them.
  while (ClearToSend() == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kCtsPollMilliseconds));
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  bool failed = false;
  if (!WaitFor(fd_, POLLOUT, std::max<int>(0, static_cast<int>(left.count())), failed)) {
    return failed ? -1 : 0;
  }
  const ssize_t n = write(fd_, data, size);
  if (n > 0) {
    pace_.Wrote(n);
    drained_ = false;
  }
  if (n >= 0) return n;
  return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

long PosixSerialDevice::Unsent() {
  if (fd_ < 0) return 0;
  int queued = 0;
  if (ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
  const long unsent = std::max<long>(queued, pace_.Unsent());
  // The queue is empty: what the port itself still holds goes out now.
  if (unsent == 0 && !drained_) {
    tcdrain(fd_);
    drained_ = true;
  }
  return unsent;
}

void PosixSerialDevice::DiscardInput() {
  if (fd_ < 0) return;
  tcflush(fd_, TCIFLUSH);
  DropArrivedInput(fd_);
}

long PosixSerialDevice::Read(char* buffer, std::size_t size, int timeoutMilliseconds) {
  if (fd_ < 0) return -1;
  bool failed = false;
  if (!WaitFor(fd_, POLLIN, timeoutMilliseconds, failed)) return failed ? -1 : 0;
  const ssize_t n = read(fd_, buffer, size);
  if (n > 0) return n;
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1;
}
