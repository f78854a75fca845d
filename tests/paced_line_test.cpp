#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "sim/sim_process.h"
#include "support/background_program.h"
#include "support/ser2net_server.h"
#include "support/served_generator.h"

// A download over a serial device server in front of a slow line: zep-cli
// ends it once the line has carried the block, so the server holds no part
// of it when the program is gone, and the next program finds the generator
// ready. Against the simulated server and against Debian's ser2net.

namespace {

const std::string kSimulator = std::string(ZEP_BINARY_DIR) + "/sim/fg81x-sim";
// 1000 points: 2002 bytes of block, 2.3 s at 9600 baud.
constexpr int kPoints = 1000;
constexpr std::size_t kBlockBytes = 2 * (kPoints + 1);
constexpr double kBlockWireSeconds = kBlockBytes * 11 / 9600.0;

std::string SmallWaveform(const TempDir& dir) {
  const std::string wave = dir / "wave.wav";
  const ProgramResult made =
      RunZepCli({"make", "sine", "--points", std::to_string(kPoints), "--periods", "1", "--vpp", "2", "-o", wave});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return wave;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct PacedRoute {
  const char* name;
  Dialect dialect;
  const char* route;         // the switch that names the server
  const char* addressEnd;    // what follows its address
  std::vector<std::string> others;
};

class PacedServer : public testing::TestWithParam<PacedRoute> {};

// The serial route takes the line's speed from --baud, the adapter's
// from the address.
TEST_P(PacedServer, SendEndsOnceTheLineHasCarriedTheBlock) {
  const PacedRoute& route = GetParam();
  TempDir dir;
  const std::string wave = SmallWaveform(dir);
  ServedGenerator generator(Transport::Tcp, route.dialect, {}, 9600);
  std::vector<std::string> arguments{"send", wave, "--quiet", route.route, generator.Device() + route.addressEnd};
  arguments.insert(arguments.end(), route.others.begin(), route.others.end());
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult sent = RunZepCli(arguments);
  const double seconds = SecondsSince(start);
  EXPECT_EQ(sent.exitCode, 0) << sent.err;
  // The simulated line, a thread of this busy process, may lag a little.
  EXPECT_TRUE(CarriesWithin(generator, kBlockBytes, std::chrono::milliseconds(500)))
      << "the server still held part of the block after " << seconds << " s";
  EXPECT_GE(seconds, kBlockWireSeconds);
  EXPECT_EQ(generator.Finish().LastBlockStatus(), fg81x::BlockStatus::Verified);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PacedServer,
    testing::Values(PacedRoute{"Serial", Dialect::Serial, "--serial", "", {"--baud", "9600"}},
                    PacedRoute{"Adapter", Dialect::Prologix, "--prologix", "?baud=9600", {"--address", "19"}}),
    [](const testing::TestParamInfo<PacedRoute>& info) { return std::string(info.param.name); });

TEST(Ser2net, SendEndsOnceTheLineHasCarriedTheBlockAndTheNextProgramFindsTheGeneratorReady) {
  if (!Ser2net::Installed()) {
    if (Ser2net::Required()) FAIL() << "ser2net is not installed";
    GTEST_SKIP() << "ser2net is not installed (apt-get install ser2net)";
  }
  TempDir dir;
  const std::string wave = SmallWaveform(dir);
  fg81x::SimProcess sim;
  ASSERT_EQ(sim.Start(kSimulator, {"--baud", "9600", "--log", dir / "log"}), "");
  Ser2net server(sim.DeviceName(), dir);
  ASSERT_TRUE(server.Listens()) << server.Output();

  const auto start = std::chrono::steady_clock::now();
  const ProgramResult sent = RunZepCli({"send", wave, "--serial", server.Address(), "--baud", "9600", "--quiet"});
  const double seconds = SecondsSince(start);
  EXPECT_EQ(sent.exitCode, 0) << sent.err;
  // The command after the block is on the wire too: the generator has it
  // at once (or nearly: the simulator is a program of this busy machine).
  std::string logged;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while ((logged = ReadText(dir / "log")).find("LDWF?0,1000\nFUNC5\n") == std::string::npos &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(logged.find("LDWF?0,1000\nFUNC5\n"), std::string::npos)
      << "after " << seconds << " s the generator had received:\n" << logged;
  EXPECT_GE(seconds, kBlockWireSeconds);

  const ProgramResult asked = RunZepCli({"idn", "--serial", server.Address(), "--baud", "9600"});
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(asked.out, fg81x::Instrument().Identity() + "\n");
}

}  // namespace
