#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "support/served_generator.h"

// zep-cli over the GPIB adapter and the serial line to a generator whose
// readiness reply comes after a blank line, is a blank line only, or never
// comes: the first is read as the serial route reads it, and where no reply
// can be read the generator is still left taking commands.

namespace {

struct Readiness {
  const char* name;
  Dialect dialect;
  fg81x::InstrumentOptions options;
  int exitCode;
  const char* message;  // the end of standard error
  fg81x::BlockStatus block;
};

void PrintTo(const Readiness& readiness, std::ostream* os) { *os << readiness.name; }

class ReadinessReply : public testing::TestWithParam<Readiness> {};

TEST_P(ReadinessReply, TheGeneratorTakesTheNextCommand) {
  const Readiness& c = GetParam();
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "100", "--periods", "1", "--vpp", "2", "-o", wave}).exitCode, 0);
  ServedGenerator generator(Transport::Pty, c.dialect, c.options);
  const std::string route = c.dialect == Dialect::Serial ? "--serial" : "--prologix";
  const ProgramResult sent = RunZepCli({"send", wave, route, generator.Device(), "--quiet"});
  EXPECT_EQ(sent.exitCode, c.exitCode) << sent.err;
  const std::string message = c.message;
  EXPECT_EQ(sent.err.substr(sent.err.size() - std::min(sent.err.size(), message.size())), message) << sent.err;
  const ProgramResult asked = RunZepCli({"idn", route, generator.Device(), "--quiet"});
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(asked.out, fg81x::Instrument().Identity() + "\n");
  EXPECT_EQ(generator.Finish().LastBlockStatus(), c.block);
}

fg81x::InstrumentOptions BlankLineFirst() {
  fg81x::InstrumentOptions options;
  options.fault = fg81x::Fault::BlankLineBeforeReply;
  return options;
}

fg81x::InstrumentOptions BlankLineOnly() {
  fg81x::InstrumentOptions options;
  options.readinessReply = "";
  return options;
}

fg81x::InstrumentOptions NoReadyReply() {
  fg81x::InstrumentOptions options;
  options.fault = fg81x::Fault::NoReadyReply;
  return options;
}

constexpr char kArrayProblem[] = "Error: Problems sending array fg81X\n";
constexpr char kSyncError[] = "RS232 Sync Error: Try again\n";

// The block's padding ends what the generator waits for where no reply
// could be read.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadinessReply,
    testing::Values(
        Readiness{"AdapterBlankLineFirst", Dialect::Prologix, BlankLineFirst(), 0, "", fg81x::BlockStatus::Verified},
        Readiness{"AdapterBlankLineOnly", Dialect::Prologix, BlankLineOnly(), 1, kArrayProblem,
                  fg81x::BlockStatus::ChecksumError},
        Readiness{"AdapterNoReply", Dialect::Prologix, NoReadyReply(), 1, kArrayProblem,
                  fg81x::BlockStatus::ChecksumError},
        Readiness{"SerialBlankLineFirst", Dialect::Serial, BlankLineFirst(), 0, "", fg81x::BlockStatus::Verified},
        Readiness{"SerialBlankLineOnly", Dialect::Serial, BlankLineOnly(), 1, kSyncError,
                  fg81x::BlockStatus::ChecksumError},
        Readiness{"SerialNoReply", Dialect::Serial, NoReadyReply(), 1, kSyncError,
                  fg81x::BlockStatus::ChecksumError}),
    [](const testing::TestParamInfo<Readiness>& info) { return std::string(info.param.name); });

}  // namespace
