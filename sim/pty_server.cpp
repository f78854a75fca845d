#include "sim/pty_server.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fg81x {

PtyServer::PtyServer(Instrument& instrument, int baud)
    : ownPeer_(std::make_unique<SerialPeer>(instrument)), peer_(*ownPeer_), pump_(peer_, baud) {}

PtyServer::PtyServer(StreamPeer& peer, int baud) : peer_(peer), pump_(peer_, baud) {}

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
