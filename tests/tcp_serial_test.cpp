#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/any_serial_device.h"
#include "platform/posix_serial_device.h"
#include "platform/tcp_serial_device.h"
#include "sim/instrument.h"
#include "sim/stream_peer.h"
#include "sim/tcp_server.h"
#include "support/device_line.h"

// The serial line over TCP against the simulated serial device server on a
// real loopback socket, served in-process on a thread.

namespace {

class SimulatedServer {
 public:
  explicit SimulatedServer(fg81x::InstrumentOptions options = {}) : instrument_(options), peer_(instrument_) {
    opened = server_.Open(0);
    if (opened.empty()) thread_ = std::thread([this] { server_.Serve(stop_, 5); });
  }
  ~SimulatedServer() { Finish(); }
  const fg81x::Instrument& Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return instrument_;
  }
  std::string Name() const { return server_.DeviceName(); }

  std::string opened;

 private:
  fg81x::Instrument instrument_;
  fg81x::SerialPeer peer_;
  fg81x::TcpServer server_{peer_, 0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(TcpSerial, CommandsArriveAsSentAndRepliesComeBack) {
  SimulatedServer server;
  ASSERT_EQ(server.opened, "");
  TcpSerialDevice device;
  // The speed is the server's business: any baud opens.
  ASSERT_EQ(device.Open(server.Name(), 19200), "");
  EXPECT_EQ(device.ClearToSend(), -1);
  const std::string commands = "FSMP1000.000000\n*IDN?\n";
  EXPECT_EQ(device.Write(commands.data(), commands.size(), 1000), static_cast<long>(commands.size()));
  EXPECT_EQ(ReadLine(device), fg81x::Instrument().Identity() + "\r\n");
  device.Open("", 0);
  EXPECT_EQ(server.Finish().SerialBytes(), commands);
}

TEST(TcpSerial, ARefusedOrUnknownServerIsAClearError) {
  std::string name;
  {
    SimulatedServer server;
    ASSERT_EQ(server.opened, "");
    name = server.Name();
  }  // nobody listens there any more
  struct Case {
    std::string device;
    std::string startOfError;
  };
  const Case cases[] = {
      {name, "cannot connect to 127.0.0.1:" + name.substr(name.rfind(':') + 1) + ": Connection refused"},
      {"tcp://no-such-host.invalid:4001", "cannot find host no-such-host.invalid: "},
      {"tcp://127.0.0.1", "not of the form tcp://HOST:PORT"},
      {"tcp://127.0.0.1:70000", "not of the form tcp://HOST:PORT"},
      {"tcp://:4001", "not of the form tcp://HOST:PORT"},
      {name + "?baud=0", "not of the form tcp://HOST:PORT[?baud=N]"},
      {name + "?baud=9600x", "not of the form tcp://HOST:PORT[?baud=N]"},
      {name + "?baud=", "not of the form tcp://HOST:PORT[?baud=N]"},
      {name + "?speed=9600", "not of the form tcp://HOST:PORT[?baud=N]"},
      {name + "?baud=4000001", "not of the form tcp://HOST:PORT[?baud=N]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    TcpSerialDevice device;
    const std::string error = device.Open(c.device, 9600);
    EXPECT_EQ(error.substr(0, c.startOfError.size()), c.startOfError) << error;
    EXPECT_FALSE(device.IsOpen());
    char byte;
    EXPECT_EQ(device.Read(&byte, 1, 0), -1);
  }
}

TEST(TcpSerial, ALostConnectionFailsTheNextReadAndWrite) {
  fg81x::InstrumentOptions options;
  options.fault = fg81x::Fault::HangupMidBlock;
  SimulatedServer server(options);
  ASSERT_EQ(server.opened, "");
  TcpSerialDevice device;
  ASSERT_EQ(device.Open(server.Name(), 0), "");
  const std::string block = "LDWF?0,1000\n" + std::string(2002, '\x55');
  long sent = 0;
  for (int tries = 0; tries < 50 && sent >= 0 && sent < static_cast<long>(block.size()); ++tries) {
    const long n = device.Write(block.data() + sent, block.size() - sent, 200);
    sent = n < 0 ? -1 : sent + n;
  }
  char buffer[64];
  long read = 0;
  for (int tries = 0; tries < 50 && read >= 0; ++tries) read = device.Read(buffer, sizeof buffer, 100);
  EXPECT_EQ(read, -1);
  EXPECT_EQ(device.Write("*IDN?\n", 6, 200), -1);
}

// The server takes the bytes at once; they count as unsent for their time
// on its line, at the address's baud, else the one the line is opened
// with; with neither, only what the socket holds counts.
TEST(TcpSerial, BytesCountAsUnsentForTheirTimeOnTheServersLine) {
  struct Case {
    std::string addressEnd;
    int openBaud;
    int lineBaud;
  };
  for (const Case& c : {Case{"?baud=2400", 19200, 2400}, Case{"", 2400, 2400}, Case{"", 0, 0}}) {
    SCOPED_TRACE(c.addressEnd + " opened at " + std::to_string(c.openBaud));
    SimulatedServer server;
    ASSERT_EQ(server.opened, "");
    TcpSerialDevice device;
    ASSERT_EQ(device.Open(server.Name() + c.addressEnd, c.openBaud), "");
    const std::string bytes = "FSMP1000.000000\n" + std::string(104, 'A');
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(device.Write(bytes.data(), bytes.size(), 1000), 120);
    const auto wireTime = std::chrono::microseconds(c.lineBaud > 0 ? 120 * 11 * 1'000'000LL / c.lineBaud : 0);
    long unsent = 0;
    while ((unsent = device.Unsent()) > 0) {
      EXPECT_LE(unsent, 120);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2) + 3 * wireTime);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(unsent, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, wireTime);
  }
}

// A writer that only waits for the line to carry what it wrote sees the
// server close the connection, and that it was closed.
TEST(TcpSerial, AClosedConnectionShowsWhileTheWriterWaitsForTheLine) {
  SimulatedServer server({.fault = fg81x::Fault::HangupMidBlock});
  ASSERT_EQ(server.opened, "");
  TcpSerialDevice device;
  ASSERT_EQ(device.Open(server.Name() + "?baud=1200", 0), "");
  EXPECT_FALSE(device.ClosedByPeer());
  const std::string block = "LDWF?0,1000\n" + std::string(600, '\x55');
  ASSERT_EQ(device.Write(block.data(), block.size(), 1000), static_cast<long>(block.size()));
  long unsent = 0;
  for (int tries = 0; tries < 200 && unsent >= 0; ++tries) {
    unsent = device.Unsent();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(unsent, -1);
  EXPECT_TRUE(device.ClosedByPeer());
  // The simulated server hung up for good; the next open starts afresh.
  EXPECT_NE(device.Open(server.Name(), 0), "");
  EXPECT_FALSE(device.ClosedByPeer());
}

TEST(TcpSerial, AnySerialDeviceTakesTcpNamesToTheSocketAndTheRestToTheLine) {
  SimulatedServer server;
  ASSERT_EQ(server.opened, "");
  PosixSerialDevice local;
  AnySerialDevice device(local);
  ASSERT_EQ(device.Open(server.Name(), 9600), "");
  EXPECT_TRUE(device.OverTcp());
  EXPECT_EQ(device.Write("*TRG\n", 5, 1000), 5);
  EXPECT_NE(device.Open("/nonexistent/ttyUSB9", 9600), "");
  EXPECT_FALSE(device.OverTcp());
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(server.Finish().Log(), (std::vector<std::string>{"*TRG"}));
}

}  // namespace
