#include "core/text_format.h"

#include <gtest/gtest.h>

#include <string>

// Format writes what printf writes, at every length, the lengths around its
// line buffer's included.
TEST(Format, TextsOfEveryLengthComeOutWhole) {
  for (const std::size_t length : {0u, 1u, 254u, 255u, 256u, 257u, 5000u}) {
    const std::string body(length, 'v');
    EXPECT_EQ(Format("%s", body.c_str()), body) << length;
    EXPECT_EQ(Format("%s=%-7.4fV", body.c_str(), 1.5), body + "=1.5000 V") << length;
  }
}
