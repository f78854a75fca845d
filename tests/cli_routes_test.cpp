#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "sim/pty_server.h"
#include "sim/stream_peer.h"
#include "sim/tcp_server.h"

// zep-cli on each route to the simulated generator, and its list of ports.

namespace {

// The simulated generator's serial port on a pseudo-terminal or on a
// loopback TCP socket, served by a thread.
class SerialGenerator {
 public:
  explicit SerialGenerator(bool overTcp) : peer_(instrument_) {
    if (overTcp) {
      tcp_ = std::make_unique<fg81x::TcpServer>(peer_, 0);
      EXPECT_EQ(tcp_->Open(0), "");
      device_ = tcp_->DeviceName();
      thread_ = std::thread([this] { tcp_->Serve(stop_, 5); });
    } else {
      pty_ = std::make_unique<fg81x::PtyServer>(peer_, 0);
      EXPECT_EQ(pty_->Open(), "");
      device_ = pty_->DeviceName();
      thread_ = std::thread([this] { pty_->Serve(stop_, 5); });
    }
  }
  ~SerialGenerator() { Finish(); }
  const std::string& Device() const { return device_; }
  const fg81x::Instrument& Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return instrument_;
  }

 private:
  fg81x::Instrument instrument_;
  fg81x::SerialPeer peer_;
  std::unique_ptr<fg81x::PtyServer> pty_;
  std::unique_ptr<fg81x::TcpServer> tcp_;
  std::string device_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(CliPorts, ListsComOneAndTwoFirstThenTheMachinesPorts) {
  const ProgramResult listed = RunZepCli({"ports"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind("/dev/ttyS0  COM1\n/dev/ttyS1  COM2\n", 0), 0u) << listed.out;
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(RunZepCli({"ports", "extra"}).exitCode, 2);
}

TEST(CliSerialOverTcp, SendPutsTheSameBytesOnTheSocketAsOnTheSerialLine) {
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "1000", "--periods", "2", "--vpp", "4", "--rate", "100000", "-o", wave}).exitCode, 0);
  std::vector<std::string> bytes;
  for (const bool overTcp : {false, true}) {
    SCOPED_TRACE(overTcp ? "tcp" : "pty");
    SerialGenerator generator(overTcp);
    const ProgramResult sent = RunZepCli({"send", wave, "--serial", generator.Device(), "--quiet"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::Verified);
    bytes.push_back(received.SerialBytes());
  }
  EXPECT_EQ(bytes[0], bytes[1]);
}

TEST(CliSerialOverTcp, ARefusedConnectionIsAClearErrorAndExitsOne) {
  std::string device;
  {
    SerialGenerator gone(true);
    device = gone.Device();
  }
  const ProgramResult sent = RunZepCli({"idn", "--serial", device});
  EXPECT_EQ(sent.exitCode, 1);
  EXPECT_NE(sent.err.find("Connection refused"), std::string::npos) << sent.err;
}

}  // namespace
