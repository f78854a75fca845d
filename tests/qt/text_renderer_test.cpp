// The plot's font size for an advance, against its definition: the largest
// size up to twice the advance whose letters advance at most that many
// pixels, or 7 where none does, tried size by size.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/qt/qt_text_renderer.h"

namespace {

int AdvanceOf(QFont font, int size) {
  font.setPixelSize(size);
  return QFontMetrics(font).horizontalAdvance(QLatin1Char('M'));
}

int LargestFitting(const QFont& font, int advance) {
  for (int size = 2 * advance; size > 7; --size) {
    if (AdvanceOf(font, size) <= advance) return size;
  }
  return 7;
}

TEST(PlotFont, IsTheLargestSizeWhoseLettersFitTheAdvance) {
  for (int advance = 4; advance <= 60; ++advance) {
    QtTextRenderer text(advance);
    const QFont& font = text.Font();
    EXPECT_EQ(font.pixelSize(), LargestFitting(font, advance)) << "advance " << advance;
    if (font.pixelSize() > 7) EXPECT_LE(AdvanceOf(font, font.pixelSize()), advance) << "advance " << advance;
  }
}

TEST(PlotFont, FollowsANewAdvance) {
  QtTextRenderer text(9);
  const int nine = text.Font().pixelSize();
  text.SetAdvance(20);
  EXPECT_EQ(text.Font().pixelSize(), LargestFitting(text.Font(), 20));
  text.SetAdvance(9);
  EXPECT_EQ(text.Font().pixelSize(), nine);
}

}  // namespace
