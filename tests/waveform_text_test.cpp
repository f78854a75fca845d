#include "files/waveform_text.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/waveform.h"

// The numbers of a waveform file, written and read without the C library's
// formatted conversions: the same bytes out as printf's "%7.4f", the same
// values in as strtof and strtod, whatever the locale, a piece at a time.

namespace {

// A source that hands out at most `step` bytes a read, so words cross the
// boundaries between reads.
class TrickleSource : public ByteSource {
 public:
  TrickleSource(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}
  Result Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, step_, text_.size() - position_});
    std::copy_n(text_.data() + position_, count, buffer);
    position_ += count;
    return {count, {}};
  }

 private:
  std::string text_;
  std::size_t step_;
  std::size_t position_ = 0;
};

// A source that fails after its text.
class FailingSource : public TextSource {
 public:
  using TextSource::TextSource;
  Result Read(char* buffer, std::size_t size) override {
    const Result result = TextSource::Read(buffer, size);
    if (result.count == 0) return {0, "Input/output error"};
    return result;
  }
};

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

std::string Printed(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const std::vector<double>& Values() {
  static const std::vector<double> values = {0.0,     -0.0,        1.5,        -0.25,      0.00005,  0.00015,
                                             -0.00005, 9.99995,    -10.0,      1234.56785, 4e7,      0.001,
                                             1e300,   -1e-300,     INFINITY,   -INFINITY,  NAN,      12345.678f,
                                             0.1f,    4.9999f,     2.00005f,   1e-45f,     3.4e38f};
  return values;
}

// The point line and the header of a waveform whose every number is value.
std::string Written(double value) {
  Waveform waveform;
  waveform.sampleRate = static_cast<float>(value);
  waveform.triggerSource = 6;
  waveform.triggerRate = value;
  std::string text;
  AppendHeader(text, waveform, -123);
  return FormatPoint(static_cast<float>(value)) + text;
}

TEST(WaveformText, NumbersAreWrittenAsPrintfWritesThem) {
  std::vector<std::string> expected;
  for (double value : Values()) {
    const std::string single = Printed("%7.4f", static_cast<float>(value));
    expected.push_back(single + "\r\n-123\r\n" + single + "\r\n6\r\n" + Printed("%7.4f", value) + "\r\n");
  }
  // A locale with a decimal comma changes no byte.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  for (std::size_t i = 0; i < Values().size(); ++i) EXPECT_EQ(Written(Values()[i]), expected[i]) << Values()[i];
  std::setlocale(LC_NUMERIC, "C");
  if (!comma) GTEST_SKIP() << "no de_DE.UTF-8 locale here: written in the C locale only";
}

TEST(WaveformText, EveryKindOfFloatIsWrittenAsPrintfWritesIt) {
  // Ties at the fifth decimal (multiples of 1/32), then floats of every
  // exponent from their bits.
  std::vector<float> values;
  for (int i = -20000; i <= 20000; ++i) values.push_back(static_cast<float>(i) / 32.0f);
  std::uint32_t bits = 12345;
  for (int i = 0; i < 200000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  for (float value : values) {
    ASSERT_EQ(FormatPoint(value), Printed("%7.4f", value) + "\r\n") << std::hexfloat << value;
  }
}

TEST(WaveformText, NumbersAreReadAsStrtofAndStrtodReadThem) {
  const std::vector<std::string> words = {
      "0",      "-0",      "+1.5",     "1.",        ".5",       "-.25e1",    "1e5",      "1E+5",      "2.5e-3",
      "1e39",   "-1e39",   "3.4e38",   "3.5e38",    "1e-40",    "1e-46",     "-1e-46",   "1e309",     "1e-330",
      "4.9e-324", "0e999", "000123.4500", "1e1000000", "1e-99999999", "0.0000000000000000000000000000000000000001e80",
      "99999999999999999999999999999999999999999"};
  for (const std::string& word : words) {
    TextSource source(word + " " + word);
    NumberReader reader(source);
    const std::optional<float> single = reader.NextFloat();
    const std::optional<double> twice = reader.NextDouble();
    ASSERT_TRUE(single && twice) << word;
    const float expectedSingle = strtof_l(word.c_str(), nullptr, CLocale());
    const double expectedDouble = strtod_l(word.c_str(), nullptr, CLocale());
    EXPECT_EQ(std::signbit(*single), std::signbit(expectedSingle)) << word;
    EXPECT_EQ(*single, expectedSingle) << word;
    EXPECT_EQ(*twice, expectedDouble) << word;
  }
  for (const char* word : {"", "+", "-", ".", "e5", "1e", "1e+", "1.2.3", "0x10", "inf", "nan", "1,5", "1e5.0", "--1", "+-1", "-+1", "1e999x", "-inf", "+nan",
                           "5V"}) {
    TextSource source(std::string(word) + " ");
    NumberReader reader(source);
    EXPECT_FALSE(reader.NextFloat()) << word;
  }
}

// The short words read in one pass, and the points as the program writes
// them: digits of every count up to past the seven taken that way, the point
// anywhere among them, with and without a sign, in one text as a file holds
// them.
TEST(WaveformText, ShortDecimalsAreReadAsStrtofReadsThem) {
  std::vector<std::string> words;
  std::uint32_t bits = 2024;
  for (int digits = 1; digits <= 9; ++digits) {
    for (int point = 0; point <= digits; ++point) {
      for (const char* sign : {"", "-", "+"}) {
        for (int i = 0; i < 40; ++i) {
          std::string word = sign;
          for (int d = 0; d < digits; ++d) {
            if (d == point) word += '.';
            bits = bits * 1664525u + 1013904223u;
            word += static_cast<char>('0' + (bits >> 24) % 10);
          }
          if (point == digits) word += '.';
          words.push_back(word);
        }
      }
    }
  }
  std::string text;
  // After them the line ends a file has, before a blank, and other white
  // space.
  const char* const separators[] = {"\r\n", "\r\n ", " \t\n"};
  for (std::size_t i = 0; i < words.size(); ++i) text += words[i] + separators[i % 3];
  TextSource source(text);
  NumberReader reader(source);
  for (const std::string& word : words) {
    const std::optional<float> read = reader.NextFloat();
    ASSERT_TRUE(read) << word;
    const float expected = strtof_l(word.c_str(), nullptr, CLocale());
    ASSERT_EQ(*read, expected) << word;
    ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << word;
  }
}

TEST(WaveformText, IntegersOfEveryWidthAndNothingElse) {
  TextSource source("8 -5 +7 99999999999999999999 7.0 1e3");
  NumberReader reader(source);
  EXPECT_EQ(reader.NextInteger(), 8);
  EXPECT_EQ(reader.NextInteger(), -5);
  EXPECT_EQ(reader.NextInteger(), 7);
  EXPECT_GT(reader.NextInteger().value_or(0), 65535);
  EXPECT_FALSE(reader.NextInteger());
  EXPECT_FALSE(reader.NextInteger());
}

TEST(WaveformText, WordsAcrossReadsAndTheLongestWord) {
  const std::string longest = "1." + std::string(61, '0') + "5";
  ASSERT_EQ(longest.size(), MaxWordLength);
  std::string text = " \t\r\n-2.5\n" + longest;
  for (int i = 0; i < 30000; ++i) text += " 0.125";
  text += "\n" + longest + "0";
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{65536}, std::size_t{1} << 20}) {
    TrickleSource source(text, step);
    NumberReader reader(source);
    EXPECT_EQ(reader.NextFloat(), -2.5f) << step;
    EXPECT_EQ(reader.NextDouble(), 1.0) << step;
    int count = 0;
    while (count < 30000 && reader.NextFloat() == 0.125f) ++count;
    EXPECT_EQ(count, 30000) << step;
    EXPECT_FALSE(reader.NextDouble()) << "a word of 65 characters, step " << step;
    EXPECT_EQ(reader.SourceFailure(), "") << step;
  }
}

TEST(WaveformText, AFailingSourceIsToldApartFromAnEnd) {
  TextSource ending("1.5");
  NumberReader ended(ending);
  EXPECT_EQ(ended.NextFloat(), 1.5f);
  EXPECT_FALSE(ended.NextFloat());
  EXPECT_EQ(ended.SourceFailure(), "");

  FailingSource failing("1.5 2");
  NumberReader failed(failing);
  EXPECT_EQ(failed.NextFloat(), 1.5f);
  EXPECT_FALSE(failed.NextFloat()) << "the last word is not known to be whole";
  EXPECT_EQ(failed.SourceFailure(), "Input/output error");
}

}  // namespace
