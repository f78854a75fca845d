#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "support/served_generator.h"

// zep-cli over the GPIB adapter to a generator whose readiness reply comes
// after a blank line, or is a blank line only: the first is read as the
// serial route reads it, and where no reply can be read the generator is
// still left taking commands.

namespace {

struct Readiness {
  const char* name;
  fg81x::InstrumentOptions options;
  int exitCode;
  const char* message;  // the end of standard error
  fg81x::BlockStatus block;
};

class AdapterReadiness : public testing::TestWithParam<Readiness> {};

TEST_P(AdapterReadiness, TheGeneratorTakesTheNextCommand) {
  const Readiness& c = GetParam();
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "100", "--periods", "1", "--vpp", "2", "-o", wave}).exitCode, 0);
  ServedGenerator generator(Transport::Pty, Dialect::Prologix, c.options);
  const ProgramResult sent = RunZepCli({"send", wave, "--prologix", generator.Device(), "--quiet"});
  EXPECT_EQ(sent.exitCode, c.exitCode) << sent.err;
  const std::string message = c.message;
  EXPECT_EQ(sent.err.substr(sent.err.size() - std::min(sent.err.size(), message.size())), message) << sent.err;
  const ProgramResult asked = RunZepCli({"idn", "--prologix", generator.Device(), "--quiet"});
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

INSTANTIATE_TEST_SUITE_P(
    Replies, AdapterReadiness,
    testing::Values(Readiness{"BlankLineFirst", BlankLineFirst(), 0, "", fg81x::BlockStatus::Verified},
                    // The block's padding ends what the generator waits for.
                    Readiness{"BlankLineOnly", BlankLineOnly(), 1, "Error: Problems sending array fg81X\n",
                              fg81x::BlockStatus::ChecksumError}),
    [](const testing::TestParamInfo<Readiness>& info) { return std::string(info.param.name); });

}  // namespace
