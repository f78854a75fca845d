#include "core/number_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/toolkit.h"
#include "support/scripted_toolkit.h"

namespace {

const Prompt kPrompt = PromptOf(PromptId::PointCount);
const Prompt kVppPrompt = PromptOf(PromptId::Amplitude);
const std::optional<BoxId> kAccepted;
constexpr BoxId kBad = BoxId::IntegersOnly;
constexpr BoxId kIntegerRange = BoxId::IntegerOutOfRange;
constexpr BoxId kRealRange = BoxId::RealOutOfRange;

struct IntegerCase {
  const char* typed;
  int lower;
  int upper;
  std::optional<BoxId> refusal;  // kAccepted: no box
  int value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << "'" << c.typed << "' in " << c.lower << ".." << c.upper;
}

class IntegerEntry : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerEntry, ChecksConvertsAndRanges) {
  const IntegerCase& c = GetParam();
  ScriptedToolkit toolkit;
  toolkit.ExpectPrompt(kPrompt, std::string(c.typed));
  if (c.refusal) toolkit.ExpectBox(*c.refusal).ExpectPrompt(kPrompt, std::nullopt);
  const int value = EnterInteger(toolkit, kPrompt, static_cast<std::int16_t>(c.lower),
                                 static_cast<std::int16_t>(c.upper));
  EXPECT_EQ(value, c.refusal ? 0 : c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerEntry,
    testing::Values(IntegerCase{"12", 0, 100, kAccepted, 12}, IntegerCase{" -7", -10, 10, kAccepted, -7},
                    IntegerCase{"1 2", 1, 10, kAccepted, 1}, IntegerCase{"5-", 0, 10, kAccepted, 5},
                    IntegerCase{"+-5", 0, 10, kAccepted, 0}, IntegerCase{"+-5", 1, 10, kIntegerRange, 0},
                    IntegerCase{"--", 0, 10, kAccepted, 0}, IntegerCase{"", 0, 10, kAccepted, 0},
                    IntegerCase{"", 8, 16300, kIntegerRange, 0}, IntegerCase{"3.5", 0, 10, kBad, 0},
                    IntegerCase{"70000", 8, 16300, kIntegerRange, 0},
                    IntegerCase{"99999999", -32768, 32767, kIntegerRange, 0},
                    IntegerCase{"16300", 8, 16300, kAccepted, 16300}, IntegerCase{"7", 8, 16300, kIntegerRange, 0}));

struct RealCase {
  const char* typed;
  double lower;
  double upper;
  std::optional<BoxId> refusal;
  float value;
};

void PrintTo(const RealCase& c, std::ostream* os) {
  *os << "'" << c.typed << "' in " << c.lower << ".." << c.upper;
}

class RealEntry : public testing::TestWithParam<RealCase> {};

TEST_P(RealEntry, ChecksConvertsAndRanges) {
  const RealCase& c = GetParam();
  ScriptedToolkit toolkit;
  toolkit.ExpectPrompt(kVppPrompt, std::string(c.typed));
  if (c.refusal) toolkit.ExpectBox(*c.refusal).ExpectPrompt(kVppPrompt, std::nullopt);
  const float value = EnterReal(toolkit, kVppPrompt, c.lower, c.upper);
  EXPECT_FLOAT_EQ(value, c.refusal ? 0.0f : c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealEntry,
    testing::Values(RealCase{"2.5", 0.0f, 10.0f, kAccepted, 2.5f}, RealCase{".5", 0.0f, 10.0f, kAccepted, 0.5f},
                    RealCase{"1.2.3", 0.0f, 10.0f, kAccepted, 1.2f}, RealCase{"-", -1.0f, 10.0f, kAccepted, 0.0f},
                    RealCase{"1 5", 0.0f, 10.0f, kAccepted, 1.0f}, RealCase{"1e3", 0.0f, 10000.0f, kBad, 0.0f},
                    RealCase{"abc", 0.0f, 10.0f, kBad, 0.0f},
                    RealCase{"10.0000001", 0.01f, 10.0f, kAccepted, 10.0f},
                    RealCase{"10.01", 0.01f, 10.0f, kRealRange, 0.0f},
                    RealCase{"0.0099999", 0.01f, 10.0f, kRealRange, 0.0f},
                    RealCase{"", 0.01f, 10.0f, kRealRange, 0.0f}, RealCase{"0.001", 0.001, 40000000.0, kAccepted, 0.001f},
                    RealCase{"0.0009999", 0.001, 40000000.0, kRealRange, 0.0f}, RealCase{"  -2.5", -5.0f, 5.0f, kAccepted, -2.5f}));

TEST(NumberEntry, EscAfterRefusalsReturnsZeroAndRefusedTextIsOfferedAgain) {
  ScriptedToolkit toolkit;
  toolkit.ExpectPrompt(kPrompt, std::string("5"))
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPromptKept(kPrompt, "5")  // Enter at once submits the same text again
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kPrompt, std::nullopt);
  EXPECT_EQ(EnterInteger(toolkit, kPrompt, 8, 16300), 0);
}

TEST(NumberEntry, EntryHoldsAtMostEightCharacters) {
  ScriptedToolkit toolkit;
  toolkit.ExpectPrompt(kPrompt, std::string("0000000012"));
  // Only "00000000" fits the field.
  EXPECT_EQ(EnterInteger(toolkit, kPrompt, 0, 100), 0);
}

TEST(MulDivRound, RoundsHalfUp) {
  EXPECT_EQ(MulDivRound(1, 100, 3), 33);
  EXPECT_EQ(MulDivRound(1, 100, 8), 13);  // 12.5 rounds up
  EXPECT_EQ(MulDivRound(7, 100, 8), 88);  // 87.5
  EXPECT_EQ(MulDivRound(16299, 100, 16300), 100);
  EXPECT_EQ(MulDivRound(0, 100, 16300), 0);
}

}  // namespace
