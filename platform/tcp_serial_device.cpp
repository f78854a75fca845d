#include "platform/tcp_serial_device.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/arrived_input.h"

namespace {

constexpr const char kScheme[] = "tcp://";
// How often a write that found no room looks again.
constexpr int kRoomPollMilliseconds = 2;
// How long a close waits at most for the line to carry what was written,
// and how long for it to carry any of it.
constexpr int kCloseWaitMilliseconds = 2000;
constexpr int kStillLineMilliseconds = 250;

// Waits for events on fd; 1 ready, 0 time-out, -1 the socket failed (or,
// waiting to write, the server has closed its side: it takes nothing more).
int WaitFor(int fd, short events, int timeoutMilliseconds) {
  pollfd ready{fd, static_cast<short>(events | (events == POLLOUT ? POLLRDHUP : 0)), 0};
  int n;
  do {
    n = poll(&ready, 1, timeoutMilliseconds);
  } while (n < 0 && errno == EINTR);
  if (n < 0 || (ready.revents & (POLLERR | POLLNVAL)) != 0) return -1;
  if (n == 0) return 0;
  if (events == POLLOUT && (ready.revents & (POLLRDHUP | POLLHUP)) != 0) return -1;
  // A hang-up with bytes still to read is read first.
  if ((ready.revents & events) != 0) return 1;
  return -1;
}

// Connects one address within the time limit; the socket, or -1 with the
// reason set.
int ConnectWithin(const addrinfo& address, int timeoutMilliseconds, std::string& reason) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  // A few kilobytes ahead of the server at most, like a serial port's
  // buffer: a write counts as done when the socket took it, so the
  // progress stays near what the line carries, and a server that stops
  // taking bytes stalls the writer soon.
  const int buffer = TcpSendBufferBytes;
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  int error = 0;
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      const int ready = WaitFor(fd, POLLOUT, timeoutMilliseconds);
      socklen_t length = sizeof error;
      if (ready == 0) {
        error = ETIMEDOUT;
      } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
      }
    }
  }
  if (error != 0) {
    reason = error == ETIMEDOUT ? "no answer within " + std::to_string(timeoutMilliseconds / 1000) + " seconds"
                                : std::strerror(error);
    close(fd);
    return -1;
  }
  // Commands are short and each is waited for: send them at once.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// "baud=N", N from 1 to TcpMaxBaud.
bool ParseBaud(const std::string& query, int& baud) {
  constexpr char kKey[] = "baud=";
  const std::string digits = query.rfind(kKey, 0) == 0 ? query.substr(sizeof kKey - 1) : "";
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  baud = std::stoi(digits);
  return baud >= 1 && baud <= TcpMaxBaud;
}

}  // namespace

bool IsTcpDeviceName(const std::string& device) { return device.rfind(kScheme, 0) == 0; }

bool ParseTcpDeviceName(const std::string& device, TcpAddress& address, std::string& reason) {
  reason = "not of the form tcp://HOST:PORT[?baud=N]";
  if (!IsTcpDeviceName(device)) return false;
  std::string rest = device.substr(sizeof kScheme - 1);
  int baud = 0;
  if (const std::size_t query = rest.find('?'); query != std::string::npos) {
    if (!ParseBaud(rest.substr(query + 1), baud)) return false;
    rest.erase(query);
  }
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return false;
  std::string host = rest.substr(0, colon);
  const std::string port = rest.substr(colon + 1);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
      std::stoi(port) < 1 || std::stoi(port) > 65535) {
    return false;
  }
  address = {host, port, baud};
  reason.clear();
  return true;
}

TcpSerialDevice::~TcpSerialDevice() { Close(); }

void TcpSerialDevice::Close() {
  // A server may drop what it still holds once its client has gone: the
  // connection ends when the line has carried what was written, as a
  // serial port's close waits for its output, unless the line stops
  // carrying it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMilliseconds);
  auto lastMove = std::chrono::steady_clock::now();
  for (long unsent = Unsent(), before = unsent; unsent > 0; before = unsent, unsent = Unsent()) {
    const auto now = std::chrono::steady_clock::now();
    if (unsent < before) lastMove = now;
    if (now >= deadline || now - lastMove > std::chrono::milliseconds(kStillLineMilliseconds)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRoomPollMilliseconds));
  }
  Drop();
}

void TcpSerialDevice::Drop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void TcpSerialDevice::Lost() {
  Drop();
  closedByPeer_ = true;
}

std::string TcpSerialDevice::Open(const std::string& device, int baud) {
  Close();
  closedByPeer_ = false;
  TcpAddress address;
  std::string reason;
  if (!ParseTcpDeviceName(device, address, reason)) return reason;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int lookup = getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found);
  if (lookup != 0) return "cannot find host " + address.host + ": " + gai_strerror(lookup);
  for (const addrinfo* candidate = found; candidate != nullptr && fd_ < 0; candidate = candidate->ai_next) {
    fd_ = ConnectWithin(*candidate, TcpConnectMilliseconds, reason);
  }
  freeaddrinfo(found);
  if (fd_ < 0) return "cannot connect to " + address.host + ":" + address.port + ": " + reason;
  pace_.SetBaud(address.baud > 0 ? address.baud : baud);
  return "";
}

long TcpSerialDevice::Write(const char* data, std::size_t size, int timeoutMilliseconds) {
  if (fd_ < 0) return -1;
  if (size == 0) return 0;
  // The socket takes bytes as soon as it has any room, long before poll
  // says it is writable (half its buffer free): look again every few
  // milliseconds, so a server that takes bytes slowly is seen taking them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  for (;;) {
    const int closed = WaitFor(fd_, POLLOUT, 0);
    if (closed < 0) {
      Lost();
      return -1;
    }
    const ssize_t n = send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) {
      pace_.Wrote(n);
      return n;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      Lost();
      return -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRoomPollMilliseconds));
  }
}

long TcpSerialDevice::Read(char* buffer, std::size_t size, int timeoutMilliseconds) {
  if (fd_ < 0) return -1;
  const int ready = WaitFor(fd_, POLLIN, timeoutMilliseconds);
  if (ready <= 0) return ready;
  const ssize_t n = recv(fd_, buffer, size, 0);
  if (n > 0) return n;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  // The server closed the connection: it stays failed until opened again.
  Lost();
  return -1;
}

long TcpSerialDevice::Unsent() {
  if (closedByPeer_) return -1;
  if (fd_ < 0) return 0;
  // A server that has closed the connection takes nothing more; a writer
  // that only waits for the line to drain sees it here.
  if (WaitFor(fd_, POLLOUT, 0) < 0) {
    Lost();
    return -1;
  }
  int queued = 0;
  if (ioctl(fd_, SIOCOUTQ, &queued) != 0) queued = 0;
  return std::max<long>(queued, pace_.Unsent());
}

void TcpSerialDevice::DiscardInput() { DropArrivedInput(fd_); }
