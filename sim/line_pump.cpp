/*
 * Runs a loop between a descriptor and a StreamPeer: each round writes out what the peer has to
 * say, checks whether it has hung up or holds off, then polls and reads at most one batch, which
 * goes straight to the peer. Answers to a batch therefore leave at the start of the next round.
 * With a baud rate set, a byte credit that grows with elapsed time caps the size of each read.
 */
#include "sim/line_pump.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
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

// write() on a terminal, send() without SIGPIPE on a socket.
ssize_t WriteSome(int fd, const char* data, std::size_t size) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode)) return send(fd, data, size, MSG_NOSIGNAL);
  return write(fd, data, size);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      poll(&ready, 1, 100);
      continue;
    }
    // A return of 0 counts as failure too, so the loop cannot spin without progress.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool LinePump::SendOutput(int fd) {
  const std::string output = peer_.TakeOutput();
  return output.empty() || WriteAll(fd, output);
}

// At 9600 baud the rate is 9600 / 11 / 1e6, about 0.00087 bytes per microsecond, so an empty
// credit sleeps 1146 microseconds for one byte. When maxWaitMicros cuts that short the result can
// be 0; the partial credit stays for the next call.
std::size_t LinePump::PacedAllowance(std::int64_t maxWaitMicros) {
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

LinePump::Received LinePump::ReceiveOnce(int fd, int waitMilliseconds, bool paced) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, waitMilliseconds) <= 0) return Received::Nothing;
  // Readable data goes before the hang-up bits, so bytes sent just before the far end closed are
  // still read.
  if ((ready.revents & POLLIN) == 0) {
    return (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Received::Closed : Received::Nothing;
  }
  const std::size_t allowed = paced ? PacedAllowance(waitMilliseconds * 1000LL) : kReadChunk;
  // Reading 0 bytes would return 0 and pass for a closed stream.
  if (allowed == 0) return Received::Bytes;
  char buffer[kReadChunk];
  const ssize_t n = read(fd, buffer, std::min(allowed, sizeof buffer));
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Received::Nothing;
  if (n <= 0) return Received::Closed;
  if (paced) credit_ -= static_cast<double>(n);
  peer_.Receive(std::string_view(buffer, static_cast<std::size_t>(n)));
  if (afterReceive) afterReceive();
  return Received::Bytes;
}

LinePump::End LinePump::Serve(int fd, const std::atomic<bool>& stop, int pollMilliseconds) {
  // Restarting the clock and the credit keeps time spent outside Serve from counting as line time.
  lastCreditMicros_ = NowMicros();
  credit_ = 0.0;
  while (!stop) {
    if (!SendOutput(fd)) return End::Closed;
    if (peer_.HungUp()) return End::HungUp;
    if (peer_.HoldsOff()) {
      // Flow control held off: nothing is taken from the line.
      std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
      continue;
    }
    if (ReceiveOnce(fd, pollMilliseconds, baud_ > 0) == Received::Closed) return End::Closed;
    if (peer_.HungUp()) return End::HungUp;
  }
  // Draining neither waits nor paces, so a low baud rate does not delay the stop; answers go out
  // once, after the loop.
  while (!peer_.HoldsOff() && !peer_.HungUp() && ReceiveOnce(fd, 0, false) == Received::Bytes) {
  }
  if (peer_.HungUp()) return End::HungUp;
  SendOutput(fd);
  return End::Stopped;
}

}  // namespace fg81x
