#include "sim/instrument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using fg81x::BlockStatus;
using fg81x::Fault;
using fg81x::Instrument;

std::string BlockBytes(const std::vector<std::int16_t>& codes, int checksumError = 0) {
  std::string bytes;
  std::uint16_t sum = 0;
  const auto put = [&](std::uint16_t word) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  };
  for (std::int16_t code : codes) {
    put(static_cast<std::uint16_t>(code));
    sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(code));
  }
  put(static_cast<std::uint16_t>(sum + checksumError));
  return bytes;
}

TEST(SimInstrument, IdentityCarriesTheModelAtCharacters26To28) {
  for (int model : {812, 817}) {
    Instrument instrument({.model = model});
    instrument.ReceiveSerialBytes("*IDN?\n");
    const std::string reply = instrument.TakeReply().value();
    ASSERT_GE(reply.size(), 31u);
    EXPECT_EQ(reply.substr(26, 3), std::to_string(model));
    EXPECT_EQ(reply.substr(reply.size() - 2), "\r\n");
    EXPECT_FALSE(instrument.TakeReply());
  }
}

TEST(SimInstrument, SettingsAreLoggedExactlyAndApplied) {
  Instrument instrument;
  instrument.ReceiveSerialBytes("AMPL2.000000VP\nFSMP1000.000000\nOFFS-0.5\nTRAT10\nTSRC1\nFUNC5\n");
  instrument.ReceiveSerialBytes("MTYP5\nMENA1\n*TRG\n*TRG\nBOGUS \n");
  EXPECT_EQ(instrument.Log(), (std::vector<std::string>{"AMPL2.000000VP", "FSMP1000.000000", "OFFS-0.5",
                                                        "TRAT10", "TSRC1", "FUNC5", "MTYP5", "MENA1",
                                                        "*TRG", "*TRG", "BOGUS "}));
  EXPECT_EQ(instrument.Rejected(), std::vector<std::string>{"BOGUS "});
  const fg81x::GeneratorState& state = instrument.State();
  EXPECT_DOUBLE_EQ(state.amplitudeVpp, 2.0);
  EXPECT_DOUBLE_EQ(state.sampleRate, 1000.0);
  EXPECT_DOUBLE_EQ(state.offsetVolts, -0.5);
  EXPECT_DOUBLE_EQ(state.triggerRate, 10.0);
  EXPECT_EQ(state.triggerSource, 1);
  EXPECT_EQ(state.function, 5);
  EXPECT_EQ(state.modulationType, 5);
  EXPECT_EQ(state.modulationEnabled, 1);
  EXPECT_EQ(state.triggerCount, 2);
}

TEST(SimInstrument, LoadRequestTakesAVerifiedBlockSplitAnywhere) {
  const std::vector<std::int16_t> codes{-2048, 2047, 0, 1, -1, 100, -100, 5};
  Instrument instrument;
  const std::string bytes = "LDWF?0,8\n" + BlockBytes(codes) + "FUNC5\n";
  for (char c : bytes) instrument.ReceiveSerialBytes(std::string(1, c));
  EXPECT_EQ(instrument.TakeReply(), "1\r\n");
  EXPECT_EQ(instrument.LastBlockStatus(), BlockStatus::Verified);
  EXPECT_EQ(instrument.Waveform(), codes);
  EXPECT_EQ(instrument.Log(), (std::vector<std::string>{"LDWF?0,8", "FUNC5"}));
}

TEST(SimInstrument, BadChecksumKeepsTheOldWaveform) {
  Instrument instrument;
  instrument.ReceiveCommand("LDWF?0,8");
  instrument.ReceiveBlockBytes(BlockBytes(std::vector<std::int16_t>(8, 3)));
  instrument.ReceiveCommand("LDWF?0,8");
  instrument.ReceiveBlockBytes(BlockBytes(std::vector<std::int16_t>(8, 4), 1));
  EXPECT_EQ(instrument.LastBlockStatus(), BlockStatus::ChecksumError);
  EXPECT_EQ(instrument.Waveform(), std::vector<std::int16_t>(8, 3));
}

TEST(SimInstrument, FaultsShapeTheReplies) {
  struct Case {
    Fault fault;
    std::string command;
    std::optional<std::string> reply;
  };
  const std::string padded = "1" + std::string(99, 'X') + "\r\n";
  const std::vector<Case> cases{
      {Fault::NoReply, "LDWF?0,8", std::nullopt},
      {Fault::ReplyZero, "LDWF?0,8", "0\r\n"},
      {Fault::LongReply, "LDWF?0,8", padded},
      {Fault::BlankLineBeforeReply, "LDWF?0,8", "\r\n1\r\n"},
      {Fault::None, "LDWF?0,7", "0\r\n"},
      {Fault::None, "LDWF?0,16301", "0\r\n"},
  };
  for (const Case& c : cases) {
    Instrument instrument({.fault = c.fault});
    instrument.ReceiveCommand(c.command);
    EXPECT_EQ(instrument.TakeReply(), c.reply) << c.command;
  }
}

TEST(SimInstrument, HangupFaultDropsTheLineHalfWayThroughTheBlock) {
  Instrument instrument({.fault = Fault::HangupMidBlock});
  instrument.ReceiveSerialBytes("LDWF?0,8\n" + BlockBytes(std::vector<std::int16_t>(8, 1)));
  EXPECT_TRUE(instrument.HungUp());
  EXPECT_EQ(instrument.LastBlock().size(), 9u);
  EXPECT_EQ(instrument.LastBlockStatus(), BlockStatus::Receiving);
}

// The stall holds the line off once, from half of the first block on, and
// the rest of the block is taken when it ends.
TEST(SimInstrument, StallFaultHoldsOffHalfWayThroughTheFirstBlockForAWhile) {
  Instrument instrument({.fault = Fault::StallMidBlock, .stallMilliseconds = 100});
  const std::string block = BlockBytes(std::vector<std::int16_t>(8, 1));
  instrument.ReceiveSerialBytes("LDWF?0,8\n" + block.substr(0, 8));
  EXPECT_FALSE(instrument.HoldsOff());
  instrument.ReceiveSerialBytes(block.substr(8, 1));
  EXPECT_TRUE(instrument.HoldsOff());
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(instrument.HoldsOff());
  instrument.ReceiveSerialBytes(block.substr(9));
  EXPECT_EQ(instrument.LastBlockStatus(), BlockStatus::Verified);
  instrument.ReceiveSerialBytes("LDWF?0,8\n" + block);
  EXPECT_FALSE(instrument.HoldsOff());
  EXPECT_EQ(instrument.LastBlockStatus(), BlockStatus::Verified);
}

}  // namespace
