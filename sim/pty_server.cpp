#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace fg81x {

namespace {

// A receiver holds about this many bytes (a UART's FIFO) when it has been
// idle, so pacing never lets more than this through at once.
constexpr double kMaxCredit = 16.0;
constexpr std::size_t kReadChunk = 4096;

std::int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PtyServer::PtyServer(Instrument& instrument, int baud) : instrument_(instrument), baud_(baud) {}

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

void PtyServer::SendReplies() {
  while (std::optional<std::string> reply = instrument_.TakeReply()) {
    if (!WriteAll(master_, *reply)) return;
  }
}

std::size_t PtyServer::PacedAllowance(std::int64_t maxWaitMicros) {
  if (baud_ <= 0) return kReadChunk;
  const double bytesPerMicro = baud_ / static_cast<double>(BitsPerByte8N2) / 1e6;
  const auto refill = [&] {
    const std::int64_t now = NowMicros();
    credit_ = std::min(kMaxCredit, credit_ + (now - lastCreditMicros_) * bytesPerMicro);
    lastCreditMicros_ = now;
  };
  refill();
  if (credit_ < 1.0) {
    const auto wait = static_cast<std::int64_t>((1.0 - credit_) / bytesPerMicro) + 1;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(wait, maxWaitMicros)));
    refill();
  }
  return static_cast<std::size_t>(credit_);
}

bool PtyServer::ReceiveOnce(int waitMilliseconds, bool paced) {
  pollfd ready{master_, POLLIN, 0};
  if (poll(&ready, 1, waitMilliseconds) <= 0 || (ready.revents & POLLIN) == 0) return false;
  const std::size_t allowed = paced ? PacedAllowance(waitMilliseconds * 1000LL) : kReadChunk;
  if (allowed == 0) return true;
  char buffer[kReadChunk];
  const ssize_t n = read(master_, buffer, std::min(allowed, sizeof buffer));
  if (n <= 0) return false;
  if (paced) credit_ -= static_cast<double>(n);
  instrument_.ReceiveSerialBytes(std::string_view(buffer, static_cast<std::size_t>(n)));
  if (afterReceive) afterReceive(instrument_);
  if (instrument_.HungUp()) Close();
  return true;
}

void PtyServer::Serve(const std::atomic<bool>& stop, int pollMilliseconds) {
  lastCreditMicros_ = NowMicros();
  while (!stop && master_ >= 0) {
    SendReplies();
    if (instrument_.HoldsOff()) {
      // Flow control held off: nothing is taken from the line.
      std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
      continue;
    }
    ReceiveOnce(pollMilliseconds, baud_ > 0);
  }
  while (master_ >= 0 && !instrument_.HoldsOff() && ReceiveOnce(0, false)) {
  }
  if (master_ >= 0) SendReplies();
}

}  // namespace fg81x
