#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

// The fast number texts against printf itself.

namespace {

std::string Printf(const char* format, int precision, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

std::string Fixed(float value, int decimals) {
  std::string out = "<";
  AppendFixed(out, value, decimals);
  return out;
}

std::string General(double value, int precision) {
  std::string out = "<";
  AppendGeneral(out, value, precision);
  return out;
}

// Floats of every size and sign, as bit patterns from a fixed seed.
std::vector<float> SampleFloats() {
  std::vector<float> values{0.0f,      -0.0f,    0.03125f,  0.09375f, -0.03125f, 1.5f,   2.5f,     -2.5f,
                            0.00005f,  -0.00001f, 4.99995f, 10.0f,    1e11f,     1e15f,  -3.4e38f, 1e-30f,
                            123.4567f, 0.5f,     7.0f};
  std::mt19937 random(20);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<float>(static_cast<int>(random() % 200001) - 100000) / 20000.0f);
  }
  return values;
}

TEST(NumberText, FixedIsPrintfsFixed) {
  const std::vector<float> values = SampleFloats();
  for (int decimals = 0; decimals <= 8; ++decimals) {
    for (const float value : values) {
      ASSERT_EQ(Fixed(value, decimals), "<" + Printf("%.*f", decimals, value)) << value << " " << decimals;
    }
  }
}

TEST(NumberText, PaddedFixedIsPrintfsPaddedFixed) {
  const std::vector<float> values = SampleFloats();
  for (const int decimals : {0, 4, 8}) {
    for (const std::size_t width : {std::size_t{7}, std::size_t{20}, kMaxFixedWidth}) {
      for (const float value : values) {
        std::string out = "<";
        AppendFixed(out, value, decimals, width);
        char text[512];
        std::snprintf(text, sizeof text, "<%*.*f", static_cast<int>(width), decimals, value);
        ASSERT_EQ(out, text) << value << " " << decimals << " " << width;
      }
    }
  }
}

TEST(NumberText, GeneralIsPrintfsGeneral) {
  std::vector<double> values{0.0,    -0.0,   1e-5,    0.0001,  123456789.0,  1234567890.0, 1e9,  1e100,
                             1e-300, 5e-324, -2.5e-8, 0.1 + 0.2, 100.0,      1e21,         0.5,  999999999.5,
                             9.9999999999e-5, std::numeric_limits<double>::max(), 1.0 / 3.0};
  for (const double rate : {1.0, 3.0, 0.001, 7.0, 40000000.0, 1234567.891, 25000.0}) {
    for (int i = 0; i < 16300; i += 7) values.push_back(i / rate);
  }
  std::mt19937_64 random(20);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Values of every decade a time or a volt may take, and decimals that
    // end in a 5 just past the digits kept: as near to a half as a double
    // comes.
    const int decade = static_cast<int>(random() % 30) - 15;
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53) * 9.0 * std::pow(10.0, decade));
    const std::string tie = std::to_string(random() % 9 + 1) + "." + std::to_string(random() % 100000000) + "5e" +
                            std::to_string(decade);
    values.push_back(std::strtod(tie.c_str(), nullptr));
  }
  for (const int precision : {1, 2, 6, 9, 15}) {
    for (const double value : values) {
      ASSERT_EQ(General(value, precision), "<" + Printf("%.*g", precision, value)) << value << " " << precision;
    }
  }
}

}  // namespace
