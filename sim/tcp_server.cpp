#include "sim/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fg81x {

TcpServer::~TcpServer() { Close(); }

void TcpServer::Close() {
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

std::string TcpServer::Open(int port) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return std::string("socket: ") + std::strerror(errno);
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Unpaced, accepted connections inherit a small receive buffer: the
  // program gets only a few kilobytes ahead of the peer, so a peer that
  // stops taking bytes or hangs up mid-block is seen by the writer. Paced,
  // they keep the system's large one, as ser2net's: the system reopens a
  // full window only in steps of half its buffer, which at a slow line rate
  // would stall the writer for seconds at a time.
  if (baud_ <= 0) {
    const int buffer = TcpServerBufferBytes;
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const std::string reason = "port " + std::to_string(port) + ": " + std::strerror(errno);
    Close();
    return reason;
  }
  deviceName_ = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  return "";
}

void TcpServer::Serve(const std::atomic<bool>& stop, int pollMilliseconds) {
  pump_.afterReceive = [this] {
    if (afterReceive) afterReceive(peer_.Generator());
  };
  // Once stop is set, connections already made are still served, so the
  // bytes a program wrote before it went are taken.
  while (listener_ >= 0) {
    const bool stopping = stop;
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, stopping ? 0 : pollMilliseconds) <= 0) {
      if (stopping) break;
      continue;
    }
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const LinePump::End end = pump_.Serve(connection, stop, pollMilliseconds);
    close(connection);
    if (end == LinePump::End::HungUp) Close();
  }
}

}  // namespace fg81x
