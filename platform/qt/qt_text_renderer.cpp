#include "platform/qt/qt_text_renderer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_text.h"

QtTextRenderer::QtTextRenderer(int maxAdvance) : font_("DejaVu Sans Mono"), advance_(maxAdvance) {
  font_.setStyleHint(QFont::Monospace);
  font_.setStyleStrategy(QFont::NoAntialias);
  font_.setHintingPreference(QFont::PreferFullHinting);
}

namespace {

// Texts whose glyphs are kept; more are dropped all together.
constexpr size_t kKeptTexts = 256;
// How far a character of the font advances for each pixel of its size
// (DejaVu Sans Mono's 1233 of 2048 units; hinted, within half a pixel).
constexpr double kAdvancePerPixel = 1233.0 / 2048.0;

}  // namespace

void QtTextRenderer::SetAdvance(int pixels) {
  if (pixels == advance_) return;
  advance_ = pixels;
  found_ = false;
  glyphs_.clear();
}

const QFont& QtTextRenderer::Font() const {
  if (found_) return font_;
  // The largest size up to twice the advance whose characters fit it, and
  // the smallest tried (7) where none does. The advance grows with the size,
  // so the search starts where the font's proportions put the answer: each
  // size tried costs the font engine a face at that size.
  const int largest = 2 * advance_;
  if (largest > 6) {
    const auto fits = [this](int size) {
      font_.setPixelSize(size);
      return QFontMetrics(font_).horizontalAdvance(QLatin1Char('M')) <= advance_;
    };
    int size = std::clamp(static_cast<int>((advance_ + 0.5) / kAdvancePerPixel), 7, largest);
    if (fits(size)) {
      while (size < largest && fits(size + 1)) ++size;
    } else {
      while (size > 7) {
        --size;
        if (fits(size)) break;
      }
    }
    font_.setPixelSize(size);
  }
  ascent_ = QFontMetrics(font_).ascent();
  found_ = true;
  return font_;
}

const QImage& QtTextRenderer::Glyphs(const std::string& text) {
  const auto kept = glyphs_.find(text);
  if (kept != glyphs_.end()) return kept->second;
  if (glyphs_.size() >= kKeptTexts) glyphs_.clear();
  const QFont& font = Font();
  const QString qtext = ToQt(text);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(qtext);
  const int height = metrics.ascent() + metrics.descent();
  QImage glyphs;
  if (width > 0 && height > 0) {
    glyphs = QImage(width, height, QImage::Format_Grayscale8);
    glyphs.fill(0);
    QPainter painter(&glyphs);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(0, metrics.ascent(), qtext);
  }
  return glyphs_.emplace(text, std::move(glyphs)).first->second;
}

CanvasPoint TurnTextPixel(int x, int y, int angle, int ascent, int column, int row) {
  // Offsets from the start point in upright text: along the baseline and
  // down from it.
  const int along = column;
  const int down = row - ascent;
  switch (((angle % 3600) + 3600) % 3600 / 900) {
    case 1: return {x + down, y - along};   // 90 degrees: running upward
    case 2: return {x - along, y - down};   // upside down
    case 3: return {x - down, y + along};   // 270 degrees: running downward
    default: return {x + along, y + down};
  }
}

void QtTextRenderer::Render(Canvas& canvas, int x, int y, int angle, const std::string& text,
                            int pen, int back) {
  const QImage& glyphs = Glyphs(text);
  if (glyphs.isNull()) return;
  const int width = glyphs.width();
  const int height = glyphs.height();
  const int ascent = ascent_;
  // The turn is the same for every pixel: where the first one lands, and
  // the steps for one pixel along the text and one row down it.
  const CanvasPoint first = TurnTextPixel(x, y, angle, ascent, 0, 0);
  const CanvasPoint along = TurnTextPixel(0, 0, angle, 0, 1, 0);
  const CanvasPoint down = TurnTextPixel(0, 0, angle, 0, 0, 1);
  if (along.x == 1 && along.y == 0) {
    // Upright: each row of the text is a row of the canvas.
    row_.resize(static_cast<size_t>(width));
    for (int row = 0; row < height; ++row) {
      const uchar* line = glyphs.constScanLine(row);
      for (int column = 0; column < width; ++column) {
        row_[static_cast<size_t>(column)] = static_cast<std::uint8_t>(line[column] >= 128 ? pen : back);
      }
      canvas.PutRow(first.x, first.y + row, row_.data(), width);
    }
    return;
  }
  for (int row = 0; row < height; ++row) {
    const uchar* line = glyphs.constScanLine(row);
    int px = first.x + row * down.x, py = first.y + row * down.y;
    for (int column = 0; column < width; ++column, px += along.x, py += along.y) {
      canvas.Put(px, py, line[column] >= 128 ? pen : back);
    }
  }
}
