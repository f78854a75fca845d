#include "platform/qt/plot_picture.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/canvas.h"
#include "platform/qt/vga_palette.h"

namespace {

// Bytes compared at a time; most of a row is the same as before.
constexpr int kChunk = 32;
// Rows drawn at a time: few enough to stay in the processor's cache, and
// for the painter to copy them without handing out work to other threads.
constexpr int kBandRows = 16;

// Whether two chunks hold the same bytes, compared a word at a time in
// line (a library call for each chunk costs more than the comparison).
bool SameChunk(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint64_t difference = 0;
  for (int i = 0; i < kChunk; i += 8) {
    std::uint64_t wordA, wordB;
    std::memcpy(&wordA, a + i, 8);
    std::memcpy(&wordB, b + i, 8);
    difference |= wordA ^ wordB;
  }
  return difference == 0;
}

// Copies the chunks of one row of `width` pixels in which `now` differs
// from `was` to `was`; widens [left, right] to hold those chunks. Returns
// whether any differed.
bool TakeRow(const std::uint8_t* now, std::uint8_t* was, int width, int& left, int& right) {
  bool changed = false;
  for (int from = 0; from < width; from += kChunk) {
    const int length = std::min(kChunk, width - from);
    if (length == kChunk ? SameChunk(now + from, was + from)
                         : std::memcmp(now + from, was + from, static_cast<size_t>(length)) == 0) {
      continue;
    }
    std::memcpy(was + from, now + from, static_cast<size_t>(length));
    left = std::min(left, from);
    right = std::max(right, from + length - 1);
    changed = true;
  }
  return changed;
}

}  // namespace

bool PlotPicture::Current(const Canvas& canvas) const {
  return generation_ == canvas.Generation() && width_ == canvas.ScreenWidth() && height_ == canvas.ScreenHeight();
}

QRect PlotPicture::Take(const Canvas& canvas) {
  if (Current(canvas)) return {};
  generation_ = canvas.Generation();
  const std::uint8_t* now = canvas.Pixels().data();
  if (width_ != canvas.ScreenWidth() || height_ != canvas.ScreenHeight()) {
    width_ = canvas.ScreenWidth();
    height_ = canvas.ScreenHeight();
    indices_.assign(canvas.Pixels().begin(), canvas.Pixels().end());
    return QRect(0, 0, width_, height_);
  }
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int row = 0; row < height_; ++row) {
    const size_t start = static_cast<size_t>(row) * width_;
    if (TakeRow(now + start, indices_.data() + start, width_, left, right)) {
      top = std::min(top, row);
      bottom = row;
    }
  }
  if (bottom < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PlotPicture::Draw(QPainter& painter, const Canvas& canvas, const QRect& area) {
  const QRect shown = area & QRect(0, 0, canvas.ScreenWidth(), canvas.ScreenHeight());
  if (shown.isEmpty()) return;
  if (band_.width() < shown.width()) band_ = QImage(canvas.ScreenWidth(), kBandRows, QImage::Format_RGB32);
  const QRgb* colours = VgaPalette().constData();
  const std::uint8_t* pixels = canvas.Pixels().data();
  for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
    const int rows = std::min(kBandRows, shown.bottom() + 1 - top);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* line = pixels + static_cast<size_t>(top + row) * canvas.ScreenWidth() + shown.left();
      auto* out = reinterpret_cast<QRgb*>(band_.scanLine(row));
      for (int x = 0; x < shown.width(); ++x) out[x] = colours[line[x] & 0x0F];
    }
    painter.drawImage(QPoint(shown.left(), top), band_, QRect(0, 0, shown.width(), rows));
  }
}
