#include "platform/qt/plot_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"
#include "platform/qt/vga_palette.h"

namespace {

// Bytes compared at a time; most of a row is the same as before.
constexpr int kChunk = 32;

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
// from `was` to `was`, and their colours to `out`; widens [left, right] to
// hold those chunks. Returns whether any differed.
bool TakeRow(const std::uint8_t* now, std::uint8_t* was, QRgb* out, int width, const QRgb* colours, int& left,
             int& right) {
  bool changed = false;
  for (int from = 0; from < width; from += kChunk) {
    const int length = std::min(kChunk, width - from);
    if (length == kChunk ? SameChunk(now + from, was + from)
                         : std::memcmp(now + from, was + from, static_cast<size_t>(length)) == 0) {
      continue;
    }
    std::memcpy(was + from, now + from, static_cast<size_t>(length));
    for (int x = from; x < from + length; ++x) out[x] = colours[now[x] & 0x0F];
    left = std::min(left, from);
    right = std::max(right, from + length - 1);
    changed = true;
  }
  return changed;
}

}  // namespace

bool PlotPicture::Current(const Canvas& canvas) const {
  return generation_ == canvas.Generation() && image_.width() == canvas.ScreenWidth() &&
         image_.height() == canvas.ScreenHeight();
}

QRect PlotPicture::Take(const Canvas& canvas) {
  if (Current(canvas)) return {};
  generation_ = canvas.Generation();
  const int width = canvas.ScreenWidth();
  const int height = canvas.ScreenHeight();
  const QRgb* colours = VgaPalette().constData();
  const std::uint8_t* now = canvas.Pixels().data();
  if (image_.width() != width || image_.height() != height) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    indices_.assign(canvas.Pixels().begin(), canvas.Pixels().end());
    for (int row = 0; row < height; ++row) {
      auto* out = reinterpret_cast<QRgb*>(image_.scanLine(row));
      const std::uint8_t* line = now + static_cast<size_t>(row) * width;
      for (int x = 0; x < width; ++x) out[x] = colours[line[x] & 0x0F];
    }
    return image_.rect();
  }
  int left = width, right = -1, top = height, bottom = -1;
  for (int row = 0; row < height; ++row) {
    const size_t start = static_cast<size_t>(row) * width;
    if (TakeRow(now + start, indices_.data() + start, reinterpret_cast<QRgb*>(image_.scanLine(row)), width, colours,
                left, right)) {
      top = std::min(top, row);
      bottom = row;
    }
  }
  if (bottom < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}
