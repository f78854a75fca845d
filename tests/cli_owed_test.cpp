#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli_program.h"
#include "support/served_generator.h"

// A download cut short leaves the generator waiting for the rest of its
// block. zep-cli does not leave it so: it waits for the line to take the
// padding before it ends, and what it cannot send is kept for the next
// program that opens the device, which sends it first.

namespace {

using Clock = std::chrono::steady_clock;

std::string MakeWaveform(const TempDir& dir, int points) {
  const std::string path = dir / "wave.wav";
  const ProgramResult made = RunZepCli({"make", "triangle", "--points", std::to_string(points), "--periods", "3",
                                        "--vpp", "6", "--rate", "2500000", "-o", path});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return path;
}

// The route switches for a generator served on its own serial port, or
// behind the GPIB adapter; a serial device server's line is taken to run at
// 115200 baud, so the program's pacing fills its buffers soon.
std::vector<std::string> RouteSwitches(Dialect dialect, const std::string& device) {
  if (dialect == Dialect::Prologix) return {"--prologix", device};
  if (device.rfind("tcp://", 0) == 0) return {"--serial", device + "?baud=115200"};
  return {"--serial", device, "--baud", "19200"};
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The files the programs left in a store directory.
int RecordCount(const std::string& directory) {
  int count = 0;
  if (DIR* dir = opendir((directory + "/zep").c_str())) {
    while (const dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
    closedir(dir);
  }
  return count;
}

// A route, and the points of a waveform long enough that the line's
// buffers cannot hold its block.
struct RouteCase {
  const char* name;
  Transport transport;
  Dialect dialect;
  int points;
};

// A block stalled for 8 s: zep-cli reports the stop, waits with the time
// left shown, sends the padding once the line takes bytes again, and
// leaves nothing for later; a program started afterwards finds the
// generator out of block mode. The stall outlasts the writer's time limit
// (3 to 4 s after the line's buffers fill) with room for a loaded machine;
// a shorter one may end first and let the whole block through.
TEST(CliOwed, AStalledBlockIsEndedBeforeZepCliEnds) {
  constexpr int kStallMilliseconds = 8000;
  for (const RouteCase& route : {RouteCase{"serial over TCP", Transport::Tcp, Dialect::Serial, 16000},
                                 RouteCase{"GPIB adapter", Transport::Pty, Dialect::Prologix, 16000}}) {
    SCOPED_TRACE(route.name);
    TempDir dir;
    const std::string wave = MakeWaveform(dir, route.points);
    const std::size_t blockSize = 2u * (route.points + 1u);
    TempDir store;
    ServedGenerator generator(route.transport, route.dialect,
                              {.fault = fg81x::Fault::StallMidBlock, .stallMilliseconds = kStallMilliseconds});
    const std::vector<std::string> line = RouteSwitches(route.dialect, generator.Device());
    const ProgramResult sent =
        RunZepCli(Joined({"send", wave}, line), "", {{"XDG_RUNTIME_DIR", store.Path()}}, ErrorStream::Terminal);
    EXPECT_EQ(sent.exitCode, 1) << sent.err;
    EXPECT_NE(sent.err.find("zep-cli: Sending the rest of the block: "), std::string::npos) << sent.err;
    EXPECT_NE(sent.err.find(" s left"), std::string::npos) << sent.err;
    EXPECT_NE(sent.err.find("zep-cli: The rest of the block went out, so the FG81X left block mode.\n"),
              std::string::npos)
        << sent.err;
    EXPECT_EQ(RecordCount(store.Path()), 0);

    const ProgramResult identity = RunZepCli(Joined({"idn", "-q"}, line));
    EXPECT_EQ(identity.exitCode, 0) << identity.err;
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(identity.out, received.Identity() + "\n");
    EXPECT_EQ(received.LastBlock().size(), blockSize);
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
    EXPECT_EQ(received.StrayBytes(), 0u);
  }
}

// The user gives the wait up (SIGINT) while the line still stalls: what is
// owed is kept, said so, and the next program to open the device sends it
// first, with a line saying so, before its own command.
TEST(CliOwed, WhatTheLineDidNotTakeIsSentFirstByTheNextProgram) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir, 16000);
  const std::size_t blockSize = 2u * 16001u;
  for (const RouteCase& route : {RouteCase{"serial over TCP", Transport::Tcp, Dialect::Serial, 16000},
                                 RouteCase{"GPIB adapter", Transport::Pty, Dialect::Prologix, 16000}}) {
    SCOPED_TRACE(route.name);
    TempDir store;
    const std::vector<std::pair<std::string, std::string>> shared{{"XDG_RUNTIME_DIR", store.Path()}};
    constexpr int kStallMilliseconds = 11000;
    ServedGenerator generator(route.transport, route.dialect,
                              {.fault = fg81x::Fault::StallMidBlock, .stallMilliseconds = kStallMilliseconds});
    const std::vector<std::string> line = RouteSwitches(route.dialect, generator.Device());
    Clock::time_point stalled{};
    Clock::time_point recorded{};
    bool signalled = false;
    const ProgramResult sent = RunZepCli(Joined({"send", wave, "-q"}, line), "", shared, ErrorStream::File, [&](pid_t pid) {
      if (stalled == Clock::time_point{} && generator.BlockBytes() > 0) stalled = Clock::now();
      // The record is made when the transfer stops; the wait follows.
      if (recorded == Clock::time_point{} && RecordCount(store.Path()) == 1) recorded = Clock::now();
      if (!signalled && recorded != Clock::time_point{} && Clock::now() - recorded > std::chrono::milliseconds(500)) {
        signalled = kill(pid, SIGINT) == 0;
      }
    });
    ASSERT_TRUE(signalled) << sent.err;
    EXPECT_EQ(sent.exitCode, 130) << sent.err;
    const std::smatch owed = [&] {
      std::smatch match;
      std::regex_search(sent.err, match,
                        std::regex("zep-cli: ([0-9]+) bytes of padding are still owed to the FG81X; the next "
                                   "program to open its device sends them first.\n"));
      return match;
    }();
    ASSERT_FALSE(owed.empty()) << sent.err;
    EXPECT_EQ(RecordCount(store.Path()), 1);

    std::this_thread::sleep_until(stalled + std::chrono::milliseconds(kStallMilliseconds + 200));
    const ProgramResult identity = RunZepCli(Joined({"idn"}, line), "", shared);
    EXPECT_EQ(identity.exitCode, 0) << identity.err;
    EXPECT_NE(identity.err.find("zep-cli: Note: A block cut short by an earlier run was ended: " + owed[1].str() +
                                " bytes of padding went out first, so the FG81X left block mode.\n"),
              std::string::npos)
        << identity.err;
    EXPECT_EQ(RecordCount(store.Path()), 0);
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(identity.out, received.Identity() + "\n");
    EXPECT_EQ(received.LastBlock().size(), blockSize);
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
    EXPECT_EQ(received.StrayBytes(), 0u);
    EXPECT_EQ(received.Log().back(), "*IDN?");
  }
}

// SIGINT says at once that the padding goes out and how long it takes at
// the line rate; a second SIGINT stops that too and says what is owed and
// who sends it; the next program does, and the generator takes its command.
// The serial line on a pseudo-terminal, and the GPIB adapter behind a
// serial device server, both at 9600 baud.
TEST(CliOwed, ASecondInterruptKeepsThePaddingForTheNextProgram) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir, 2000);
  for (const RouteCase& route : {RouteCase{"serial", Transport::Pty, Dialect::Serial, 2000},
                                 RouteCase{"GPIB adapter over TCP", Transport::Tcp, Dialect::Prologix, 2000}}) {
    SCOPED_TRACE(route.name);
    TempDir store;
    const std::vector<std::pair<std::string, std::string>> shared{{"XDG_RUNTIME_DIR", store.Path()}};
    ServedGenerator generator(route.transport, route.dialect, {}, 9600);
    const std::string device = route.transport == Transport::Tcp ? generator.Device() + "?baud=9600" : generator.Device();
    const std::vector<std::string> line = route.dialect == Dialect::Serial
                                              ? std::vector<std::string>{"--serial", device, "--baud", "9600"}
                                              : std::vector<std::string>{"--prologix", device};
    std::size_t firstAt = 0;
    int signals = 0;
    const ProgramResult sent = RunZepCli(Joined({"send", wave}, line), "", shared, ErrorStream::File, [&](pid_t pid) {
      const std::size_t bytes = generator.BlockBytes();
      if (signals == 0 && bytes >= 1000 && kill(pid, SIGINT) == 0) {
        firstAt = bytes;
        signals = 1;
      }
      // Some of the padding has gone: the user insists.
      if (signals == 1 && bytes >= firstAt + 700 && kill(pid, SIGINT) == 0) signals = 2;
    });
    ASSERT_EQ(signals, 2) << sent.err;
    EXPECT_EQ(sent.exitCode, 130) << sent.err;
    std::smatch stopping;
    ASSERT_TRUE(std::regex_search(
        sent.err, stopping, std::regex("zep-cli: Stopping: the rest of the block goes out as padding \\(([0-9]+) s\\)\\.\n")))
        << sent.err;
    // About 3000 bytes were left at 9600 baud (11 bits a byte): 3 to 4 s.
    EXPECT_GE(std::stoi(stopping[1]), 2);
    EXPECT_LE(std::stoi(stopping[1]), 5);
    std::smatch owed;
    ASSERT_TRUE(std::regex_search(sent.err, owed,
                                  std::regex(": Error: Waveform transfer stopped: the FG81X still waits for ([0-9]+) "
                                             "bytes of padding, which the next program to open " +
                                             std::regex_replace(device, std::regex("[.?]"), "\\$&") + " sends first.\n")))
        << sent.err;
    EXPECT_LT(sent.err.find("Stopping:"), sent.err.find("Waveform transfer stopped"));
    EXPECT_EQ(sent.err.find("Sending the rest of the block"), std::string::npos) << "no wait after the second signal";

    const ProgramResult identity = RunZepCli(Joined({"idn"}, line), "", shared);
    EXPECT_EQ(identity.exitCode, 0) << identity.err;
    EXPECT_NE(identity.err.find("A block cut short by an earlier run was ended: " + owed[1].str() + " bytes"),
              std::string::npos)
        << identity.err;
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(identity.out, received.Identity() + "\n");
    EXPECT_EQ(received.LastBlock().size(), 2u * 2001u);
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
    EXPECT_EQ(received.StrayBytes(), 0u);
    // The padding owed is less than what was left when the user insisted.
    EXPECT_LT(std::stoul(owed[1]), 2u * 2001u - (firstAt + 700));
  }
}

}  // namespace
