/*
 * Runs TelnetSerialDevice over loopback sockets against two kinds of server. SimulatedTelnetServer
 * puts a telnet peer in front of the simulated generator and shows what came through, while
 * ScriptedPeer sends exact bytes at chosen moments, for cases that depend on timing or on where
 * the stream is cut. In both, Open negotiates the options, sends the line requests and waits for
 * their confirmations before data may flow. Each server runs on its own thread, so what it
 * recorded is read only after that thread has been joined.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/telnet_serial_device.h"
#include "sim/instrument.h"
#include "sim/stream_peer.h"
#include "sim/tcp_server.h"
#include "sim/telnet_peer.h"
#include "support/device_line.h"

// The serial line behind a telnet serial server, against the simulated
// server (sim/telnet_peer.h) in front of the simulated generator, and
// against peers that send scripted bytes, on real loopback sockets.

namespace {

using Manner = fg81x::TelnetPeer::Manner;

// Bytes pass from server_ to telnet_, which takes the telnet layer off, then to serial_ and
// instrument_. Each member refers to the one declared before it, so the order of declaration must
// stay. The thread starts only when Open succeeded, and otherwise opened holds the error.
class SimulatedTelnetServer {
 public:
  explicit SimulatedTelnetServer(Manner manner = Manner::Agreeable) : serial_(instrument_), telnet_(serial_, manner) {
    opened = server_.Open(0);
    if (opened.empty()) thread_ = std::thread([this] { server_.Serve(stop_, 5); });
  }
  ~SimulatedTelnetServer() { Finish(); }
  // The flag is set first, as Serve returns only once it sees it, and the join then lets the
  // caller read what the thread wrote. Calling it again does no harm, so the destructor can follow
  // a test's own call.
  const fg81x::TelnetPeer& Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return telnet_;
  }
  // Doesn't stop the thread, so call Finish() before reading what the generator received.
  const fg81x::Instrument& Generator() const { return instrument_; }
  // rfc2217://127.0.0.1:PORT and what follows.
  std::string Name(const std::string& query = "") const {
    return "rfc2217://" + server_.DeviceName().substr(sizeof "tcp://" - 1) + query;
  }

  std::string opened;

 private:
  fg81x::Instrument instrument_;
  fg81x::SerialPeer serial_;
  fg81x::TelnetPeer telnet_;
  fg81x::TcpServer server_{telnet_, 0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One connection on 127.0.0.1, served by script on a thread of its own.
class ScriptedPeer {
 public:
  // The socket is already listening when the constructor returns, so a client can connect before
  // the thread gets to accept4. The port is left at 0 for the system to choose a free one, and
  // getsockname then reads it back into the same address. Whatever the script captures by
  // reference must outlive this object.
  explicit ScriptedPeer(std::function<void(int fd)> script) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, script] {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      script(fd);
      close(fd);
    });
  }
  ~ScriptedPeer() {
    // Wakes a thread that still waits in accept4 because no client ever came; without it the join
    // would hang. The listener is closed only after the join, so its number can't be reused while
    // the thread may still be using it.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  std::string Name() const { return "rfc2217://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

// What an agreeable server sends a client that offers its options, and the
// confirmations of 9600 baud 8N2 with RTS/CTS flow control.
std::string AgreeableGreeting() {
  return Bytes({0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x2C});
}
// Five subnegotiations of option 44, with codes 101 to 105 for speed, data bits, parity, stop bits
// and flow control. The speed bytes 0, 0, 0x25, 0x80 are 9600, so a test that sends these must
// open the device at that speed.
std::string Confirmations() {
  return Bytes({0xFF, 0xFA, 0x2C, 101, 0, 0, 0x25, 0x80, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 102, 8, 0xFF, 0xF0, 0xFF, 0xFA,
                0x2C, 103, 1, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 104, 2, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 105, 3, 0xFF, 0xF0});
}

// Sends the bytes one at a time, so every telnet command is split across
// the client's reads.
void Trickle(int fd, const std::string& bytes) {
  for (const char c : bytes) {
    // MSG_NOSIGNAL turns a send to a client that has gone into an error result. Without it SIGPIPE
    // would end the whole test program.
    send(fd, &c, 1, MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Reads from fd until it holds the text, or 5 s have passed.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Each recv waits at most 50 ms, so the loop gets to check its deadline even when the client
  // sends nothing.
  timeval wait{0, 50000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char buffer[4096];
  while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    // Zero means that the client has closed. What was read so far is still returned, so a text
    // that never comes serves to collect everything up to the close.
    if (n == 0) break;
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(TelnetSerial, SetsTheLineAndCarriesDataWith0xFFDoubled) {
  SimulatedTelnetServer server;
  ASSERT_EQ(server.opened, "");
  TelnetSerialDevice device;
  ASSERT_EQ(device.Open(server.Name("?baud=19200"), 9600), "");
  EXPECT_EQ(device.Line().baud, 19200u);
  EXPECT_EQ(device.ClearToSend(), -1);
  const std::string commands = "FSMP1000.000000\n*IDN?\n";
  EXPECT_EQ(device.Write(commands.data(), commands.size(), 1000), static_cast<long>(commands.size()));
  // The reply comes after a NOP and a modem-state notification.
  EXPECT_EQ(ReadLine(device), fg81x::Instrument().Identity() + "\r\n");
  // The data imitates telnet commands: 0xFF 0xF0 would end a subnegotiation and 0xFF 0xFA would
  // start one. The last byte is a single 0xFF, which would wait for a partner if it were not
  // doubled.
  const std::string codes = Bytes({0x07, 0xFF, 0xFF, 0x00, 0xFF, 0xF0, 0xFF, 0xFA, 0xFF});
  EXPECT_EQ(device.Write(codes.data(), codes.size(), 1000), static_cast<long>(codes.size()));
  device.Close();
  const fg81x::TelnetPeer& peer = server.Finish();
  // The generator must get the bytes as the caller gave them, with the doubling taken out again by
  // the telnet peer.
  EXPECT_EQ(server.Generator().SerialBytes(), commands + codes);
  EXPECT_EQ(peer.Faults(), std::vector<std::string>{});
  EXPECT_EQ(peer.LineSet().baud, 19200);
  EXPECT_EQ(peer.LineSet().dataSize, 8);
  EXPECT_EQ(peer.LineSet().parity, 1);
  EXPECT_EQ(peer.LineSet().stopSize, 2);
  EXPECT_EQ(peer.LineSet().controls, (std::vector<int>{3, 8, 11}));
  // The offers, and ECHO refused.
  EXPECT_EQ(peer.OptionCommands(),
            (std::vector<std::string>{"WILL 0", "WILL 3", "WILL 44", "DO 0", "DO 3", "DONT 1"}));
}

// The speed comes from the name if it has one, else from Open, else from the server's confirmation
// of a request for speed 0. Line() shows which one was taken, and Unsent() counts down at that
// speed.
TEST(TelnetSerial, TheBaudOfOpenOrElseTheLinesOwnPacesTheData) {
  struct Case {
    const char* what;
    std::string query;
    int baud;
    std::uint32_t line;
  };
  const Case cases[] = {
      {"the baud given to Open", "", 2400, 2400},
      {"the name's baud over Open's", "?baud=2400", 19200, 2400},
      // The simulated server's line runs at 9600 baud until set.
      {"none given: the line's speed, as the server says", "", 0, 9600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedTelnetServer server;
    ASSERT_EQ(server.opened, "");
    TelnetSerialDevice device;
    ASSERT_EQ(device.Open(server.Name(c.query), c.baud), "");
    EXPECT_EQ(device.Line().baud, c.line);
    // 240 bytes take a quarter of a second at 9600 baud, a second at 2400.
    const std::string bytes(240, 'x');
    ASSERT_EQ(device.Write(bytes.data(), bytes.size(), 1000), 240);
    const long unsent = device.Unsent();
    // The server takes the bytes at once, but they still count as unsent for the time they need on
    // the line behind it.
    EXPECT_GT(unsent, 0);
    EXPECT_LE(unsent, 240);
    const auto start = std::chrono::steady_clock::now();
    while (device.Unsent() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At 11 bits a byte, 240 bytes take 1.1 s at 2400 baud and 0.275 s at 9600. The clock starts
    // after Write, when part of that time has already passed, so only an upper bound is checked,
    // with half a second to spare.
    EXPECT_LT(seconds, 240.0 * 11 / c.line + 0.5);
    EXPECT_EQ(device.Unsent(), 0);
  }
}

TEST(TelnetSerial, AServerThatCannotSetTheLineIsRefusedWithinTheTimeLimit) {
  struct Case {
    const char* what;
    Manner manner;
    std::string reason;
  };
  const Case cases[] = {
      {"refuses COM-PORT-OPTION", Manner::RefusesComPort,
       "the server does not set serial lines (it refuses COM-PORT-OPTION)"},
      {"answers nothing", Manner::Mute, "no answer to the telnet negotiation within 3 seconds"},
      {"sets another speed", Manner::OtherSpeed, "the server did not set the line to 9600 baud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedTelnetServer server(c.manner);
    ASSERT_EQ(server.opened, "");
    TelnetSerialDevice device;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.Open(server.Name(), 9600), c.reason);
    // The limit covers the whole set-up, and the extra 1500 ms allow for a busy machine. The mute
    // server is the case that uses up the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(TelnetSetupMilliseconds + 1500));
    EXPECT_FALSE(device.IsOpen());
    // Nothing reached the generator.
    EXPECT_EQ(server.Finish().Faults(), std::vector<std::string>{});
    // Open has to fail before any data goes out, or the generator would get bytes at the wrong
    // speed.
    EXPECT_EQ(server.Generator().SerialBytes(), "");
  }
}

TEST(TelnetSerial, ABadNameIsRefusedBeforeAnyConnection) {
  // Besides malformed addresses the list holds names that other devices take, which this one must
  // refuse with the same text.
  for (const std::string name : {"rfc2217://", "rfc2217://host", "rfc2217://host:99999", "rfc2217://host:1?baud=0",
                                 "rfc2217://host:1?speed=9600", "tcp://host:1", "/dev/ttyS0"}) {
    SCOPED_TRACE(name);
    TelnetSerialDevice device;
    EXPECT_EQ(device.Open(name, 9600), "not of the form rfc2217://HOST:PORT[?baud=N]");
    EXPECT_FALSE(device.IsOpen());
  }
  TcpAddress address;
  std::string reason;
  ASSERT_TRUE(ParseTelnetDeviceName("rfc2217://[::1]:2217?baud=9600", address, reason));
  // The brackets only keep the colons of an IPv6 address apart from the one before the port, so
  // they are not part of the host.
  EXPECT_EQ(address.host, "::1");
  EXPECT_EQ(address.port, "2217");
  EXPECT_EQ(address.baud, 9600);
}

TEST(TelnetSerial, CommandsSplitAcrossReadsAreTakenOutAndAnswered) {
  std::string received;
  {
    // The script writes received from its own thread. The device is declared after the peer and so
    // is destroyed first, which closes the connection and ends the last ReadUntil. The peer's
    // destructor then joins, and received can be read after the block.
    ScriptedPeer peer([&](int fd) {
      // A greeting with an option this end does not do, one byte at a time.
      Trickle(fd, Bytes({0xFF, 0xFD, 0x18}) + AgreeableGreeting());
      // Request 5 with value 11 is the last one the client sends to set up the line, so by now
      // setUp holds all its answers and requests.
      const std::string setUp = ReadUntil(fd, Bytes({0xFF, 0xFA, 0x2C, 5, 11, 0xFF, 0xF0}));
      Trickle(fd, Confirmations());
      // The reply, with a doubled 0xFF and commands inside it, then a
      // request for the client's signature.
      Trickle(fd, Bytes({'1', 0xFF, 0xFF, 0xFF, 0xF1, 0xFF, 0xFA, 0x2C, 107, 0x30, 0xFF, 0xF0, '\r', '\n', 0xFF, 0xFA,
                         0x2C, 100, 0xFF, 0xF0}));
      // Everything, until the client closes.
      received = setUp + ReadUntil(fd, "no such text");
    });
    TelnetSerialDevice device;
    ASSERT_EQ(device.Open(peer.Name(), 9600), "");
    std::string reply;
    char buffer[64];
    // The bytes trickle in, so one Read may bring only part of the reply. The loop stops at four
    // bytes, which leaves the signature request for the separate Read below.
    for (long n; reply.size() < 4 && (n = device.Read(buffer, sizeof buffer, 2000)) > 0;) reply.append(buffer, n);
    EXPECT_EQ(reply, Bytes({'1', 0xFF, '\r', '\n'}));
    // The signature request is answered while reading; it brings no data.
    EXPECT_EQ(device.Read(buffer, sizeof buffer, 500), 0);
  }
  // Terminal type (24) refused, and the signature given.
  EXPECT_NE(received.find(Bytes({0xFF, 0xFC, 0x18})), std::string::npos);
  // Code 0 carries the client's signature. The server asked for it with code 100, the same message
  // in the server's numbering.
  EXPECT_NE(received.find(Bytes({0xFF, 0xFA, 0x2C, 0x00, 'Z', 'E', 'P', 0xFF, 0xF0})), std::string::npos);
}

TEST(TelnetSerial, AServerThatClosesIsAFailedLine) {
  ScriptedPeer peer([](int fd) {
    send(fd, (AgreeableGreeting() + Confirmations()).data(), AgreeableGreeting().size() + Confirmations().size(),
         MSG_NOSIGNAL);
    // Waits for the client's last request before returning, which closes the connection. Closing
    // earlier could make Open fail instead of the Read under test.
    ReadUntil(fd, Bytes({0xFF, 0xFA, 0x2C, 5, 11, 0xFF, 0xF0}));
  });
  TelnetSerialDevice device;
  ASSERT_EQ(device.Open(peer.Name(), 9600), "");
  char buffer[16];
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(device.Read(buffer, sizeof buffer, 3000), -1);
  // Read was given 3 s, so returning in under 2 s shows that the close itself ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(device.ClosedByPeer());
  EXPECT_EQ(device.Unsent(), -1);
  EXPECT_EQ(device.Write("x", 1, 100), -1);
}

TEST(TelnetSerial, DataWaitWhileTheServerAsksForThemToBeHeld) {
  std::string received;
  {
    // The suspend (108) arrives along with the confirmations, so the hold applies from the first
    // Write. Its 50 ms run out within the 400 ms before the resume (109), and the second Write,
    // with 3 s, lasts beyond it.
    ScriptedPeer peer([&](int fd) {
      send(fd, AgreeableGreeting().data(), AgreeableGreeting().size(), MSG_NOSIGNAL);
      ReadUntil(fd, Bytes({0xFF, 0xFA, 0x2C, 5, 11, 0xFF, 0xF0}));
      // FLOWCONTROL-SUSPEND with the confirmations, FLOWCONTROL-RESUME later.
      const std::string held = Confirmations() + Bytes({0xFF, 0xFA, 0x2C, 108, 0xFF, 0xF0});
      send(fd, held.data(), held.size(), MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      const std::string resume = Bytes({0xFF, 0xFA, 0x2C, 109, 0xFF, 0xF0});
      send(fd, resume.data(), resume.size(), MSG_NOSIGNAL);
      received = ReadUntil(fd, "x");
    });
    TelnetSerialDevice device;
    ASSERT_EQ(device.Open(peer.Name(), 9600), "");
    EXPECT_EQ(device.Write("x", 1, 50), 0);
    EXPECT_EQ(device.Write("x", 1, 3000), 1);
  }
  EXPECT_EQ(received.back(), 'x');
  // The first Write returned 0, so it must not have kept the byte to send later. A second x in the
  // stream would mean that it had.
  EXPECT_EQ(received.find('x'), received.size() - 1);
}

TEST(TelnetSerial, ABlockOf0xFFGoesOutWholeThroughASlowServer) {
  SimulatedTelnetServer server;
  ASSERT_EQ(server.opened, "");
  TelnetSerialDevice device;
  ASSERT_EQ(device.Open(server.Name(), 0), "");
  // Far more than the socket buffers hold: the writes take part of it each
  // time, and cut many a doubled 0xFF in two.
  const std::string block(300000, '\xFF');
  std::size_t sent = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (sent < block.size() && std::chrono::steady_clock::now() < deadline) {
    // The result counts bytes of the block, not of the doubled stream, where the 300,000 bytes
    // become 600,000. The next call can therefore go on at sent, even if the last one stopped
    // between the two halves of a pair. A result of 0 only means that nothing was taken within 100
    // ms.
    const long n = device.Write(block.data() + sent, block.size() - sent, 100);
    ASSERT_GE(n, 0);
    sent += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(sent, block.size());
  device.Close();
  EXPECT_EQ(server.Finish().Faults(), std::vector<std::string>{});
  // With every byte the same, a lost or repeated half of a pair shows as a wrong length here or as
  // a fault noted by the peer.
  EXPECT_EQ(server.Generator().SerialBytes(), block);
}

}  // namespace
