#include "sim/pty_server.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fg81x {

namespace {

// The terminal speed of a rate a serial port has; B0 for any other.
speed_t TerminalSpeed(int baud) {
  struct Rate {
    int baud;
    speed_t speed;
  };
  static constexpr Rate kRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
  for (const Rate& rate : kRates) {
    if (rate.baud == baud) return rate.speed;
  }
  return B0;
}

}  // namespace

PtyServer::PtyServer(Instrument& instrument, int baud)
    : ownPeer_(std::make_unique<SerialPeer>(instrument)), peer_(*ownPeer_), baud_(baud), pump_(peer_, baud) {}

PtyServer::PtyServer(StreamPeer& peer, int baud) : peer_(peer), baud_(baud), pump_(peer_, baud) {}

PtyServer::~PtyServer() { Close(); }

std::string PtyServer::Open() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return std::string("posix_openpt: ") + std::strerror(errno);
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
    const std::string reason = std::string("pseudo-terminal set-up: ") + std::strerror(errno);
    Close();
    return reason;
  }
  // Holding the slave open keeps the line up while programs come and go, and
  // raw mode stops the line discipline from echoing or translating bytes.
  slave_ = open(name, O_RDWR | O_NOCTTY);
  termios raw{};
  if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) {
    const std::string reason = std::string(name) + ": " + std::strerror(errno);
    Close();
    return reason;
  }
  cfmakeraw(&raw);
  tcsetattr(slave_, TCSANOW, &raw);
  deviceName_ = name;
  return "";
}

std::string PtyServer::Attach(const std::string& path) {
  master_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return path + ": " + std::strerror(errno);
  termios line{};
  if (tcgetattr(master_, &line) == 0) {
    cfmakeraw(&line);
    line.c_cflag |= CSTOPB | CLOCAL | CREAD;
    if (const speed_t speed = TerminalSpeed(baud_); speed != B0) cfsetspeed(&line, speed);
    if (tcsetattr(master_, TCSANOW, &line) != 0) {
      const std::string reason = path + ": " + std::strerror(errno);
      Close();
      return reason;
    }
  }
  deviceName_ = path;
  return "";
}

void PtyServer::Close() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
  slave_ = master_ = -1;
}

void PtyServer::Serve(const std::atomic<bool>& stop, int pollMilliseconds) {
  if (master_ < 0) return;
  pump_.afterReceive = [this] {
    if (afterReceive) afterReceive(peer_.Generator());
  };
  if (pump_.Serve(master_, stop, pollMilliseconds) != LinePump::End::Stopped) Close();
}

}  // namespace fg81x
