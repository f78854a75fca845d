#include "link/block_parts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/dac_scaling.h"
#include "sim/instrument.h"

// A block in parts, as the bus routes send it: only the part that ends the
// block is marked last, and a cancel still ends the block, refused.

namespace {

TEST(SendInParts, EndsTheBlockWhateverHappensAndMarksOnlyItsLastPart) {
  std::vector<std::int16_t> codes(100);
  for (int i = 0; i < 100; ++i) codes[i] = static_cast<std::int16_t>(i * 37 - 2000);
  codes.push_back(static_cast<std::int16_t>(DacChecksum(codes.data(), 100)));
  const std::string block = BlockBytes(codes.data(), 101);  // 202 bytes: parts of 64, 64, 64, 10
  struct Case {
    const char* name;
    int cancelAfter;  // parts sent when the user cancels; -1: never
    int failAt;       // the part that does not go out; -1: none
    int insistAfter;  // parts sent when the user insists on stopping at once; -1: never
    PartsOutcome outcome;
    fg81x::BlockStatus status;
    std::size_t received;
  };
  const Case cases[] = {
      {"whole", -1, -1, -1, PartsOutcome::Sent, fg81x::BlockStatus::Verified, 202},
      {"cancelAfterOne", 1, -1, -1, PartsOutcome::Cancelled, fg81x::BlockStatus::ChecksumError, 202},
      {"cancelBeforeTheLast", 3, -1, -1, PartsOutcome::Cancelled, fg81x::BlockStatus::ChecksumError, 202},
      {"failedSecond", -1, 1, -1, PartsOutcome::Failed, fg81x::BlockStatus::Receiving, 64},
      {"paddingFails", 1, 2, -1, PartsOutcome::Failed, fg81x::BlockStatus::Receiving, 128},
      // The rest of the padding is left owed; the block waits for it.
      {"insistedAfterAPaddingPart", 1, -1, 2, PartsOutcome::Abandoned, fg81x::BlockStatus::Receiving, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fg81x::Instrument generator;
    generator.ReceiveCommand("LDWF?0,100");
    int parts = 0;
    int lastParts = 0;
    std::size_t shown = 0;
    const auto write = [&](std::string_view part, bool last) {
      if (parts == c.failAt) return false;
      ++parts;
      EXPECT_EQ(lastParts, 0) << "a part after the last";
      lastParts += last;
      generator.ReceiveBlockBytes(part);
      return true;
    };
    const auto progress = [&](std::size_t sent, std::size_t total) {
      EXPECT_EQ(total, block.size());
      EXPECT_GE(sent, shown);
      shown = sent;
    };
    const auto cancelled = [&] { return c.cancelAfter >= 0 && parts >= c.cancelAfter; };
    const auto abandoned = [&] { return c.insistAfter >= 0 && parts >= c.insistAfter; };
    EXPECT_EQ(SendInParts(block, 64, write, progress, cancelled, {}, abandoned), c.outcome);
    EXPECT_EQ(generator.LastBlock().size(), c.received);
    EXPECT_EQ(generator.LastBlockStatus(), c.status);
    EXPECT_EQ(lastParts, c.received == block.size() ? 1 : 0);
    EXPECT_EQ(generator.StrayBytes(), 0u);
  }
}

}  // namespace
