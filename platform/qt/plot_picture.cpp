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

// Unchanged chunks up to this many between changed ones are drawn with
// them: fewer, longer parts cost less than the painter's call for each.
constexpr int kJoinedGap = 4;

// Copies the chunks of one row of `width` pixels in which `now` differs
// from `was` to `was`, flags them in `flags` (one a chunk) and widens
// [left, right] to hold them. Returns whether any differed.
bool TakeRow(const std::uint8_t* now, std::uint8_t* was, int width, std::uint8_t* flags, int& left, int& right) {
  bool changed = false;
  for (int from = 0; from < width; from += kChunk) {
    const int length = std::min(kChunk, width - from);
    if (length == kChunk ? SameChunk(now + from, was + from)
                         : std::memcmp(now + from, was + from, static_cast<size_t>(length)) == 0) {
      continue;
    }
    std::memcpy(was + from, now + from, static_cast<size_t>(length));
    flags[from / kChunk] = 1;
    left = std::min(left, from);
    right = std::max(right, from + length - 1);
    changed = true;
  }
  return changed;
}

// One row of palette indices in screen colours. The canvas is mostly runs
// of one colour (the background, the grid's lines), so 8 pixels of one
// index are filled with their colour at once, which the compiler makes a
// few wide stores; the others are looked up one by one.
void ToScreenColours(const std::uint8_t* line, int width, const QRgb* colours, QRgb* out) {
  constexpr int kRun = 8;
  int x = 0;
  for (; x + kRun <= width; x += kRun) {
    std::uint64_t word;
    std::memcpy(&word, line + x, kRun);
    if (word == (word & 0xFF) * 0x0101010101010101ULL) {
      std::fill(out + x, out + x + kRun, colours[word & 0x0F]);
    } else {
      for (int i = x; i < x + kRun; ++i) out[i] = colours[line[i] & 0x0F];
    }
  }
  for (; x < width; ++x) out[x] = colours[line[x] & 0x0F];
}

}  // namespace

bool PlotPicture::Current(const Canvas& canvas) const {
  return generation_ == canvas.Generation() && width_ == canvas.ScreenWidth() && height_ == canvas.ScreenHeight();
}

QRect PlotPicture::Take(const Canvas& canvas) {
  if (Current(canvas)) return {};
  generation_ = canvas.Generation();
  const std::uint8_t* now = canvas.Pixels().data();
  const bool resized = width_ != canvas.ScreenWidth() || height_ != canvas.ScreenHeight();
  width_ = canvas.ScreenWidth();
  height_ = canvas.ScreenHeight();
  chunksPerRow_ = (width_ + kChunk - 1) / kChunk;
  const size_t flags = static_cast<size_t>((height_ + kBandRows - 1) / kBandRows) * chunksPerRow_;
  // After a new size the screen is drawn whole from the canvas, so the
  // pixels are kept only at the next take, which then has nothing to
  // compare either: the copy (a megabyte on a large plot, with its page
  // faults) stays out of the first paint, and a size the window passes
  // through on its way to the last costs no copy.
  const bool known = !resized && !indices_.empty();
  changed_.assign(flags, known ? 0 : 1);
  if (!known) {
    if (resized) {
      indices_.clear();
    } else {
      indices_.assign(canvas.Pixels().begin(), canvas.Pixels().end());
    }
    return QRect(0, 0, width_, height_);
  }
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int row = 0; row < height_; ++row) {
    const size_t start = static_cast<size_t>(row) * width_;
    std::uint8_t* band = changed_.data() + static_cast<size_t>(row / kBandRows) * chunksPerRow_;
    if (TakeRow(now + start, indices_.data() + start, width_, band, left, right)) {
      top = std::min(top, row);
      bottom = row;
    }
  }
  if (bottom < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PlotPicture::DrawBand(QPainter& painter, const Canvas& canvas, const QRect& area, int top, int rows) {
  const QRect part = area & QRect(0, top, canvas.ScreenWidth(), rows) & QRect(0, 0, width_, height_);
  if (part.isEmpty()) return;
  if (band_.width() < part.width()) band_ = QImage(canvas.ScreenWidth(), kBandRows, QImage::Format_RGB32);
  const QRgb* colours = VgaPalette().constData();
  const std::uint8_t* pixels = canvas.Pixels().data();
  for (int row = 0; row < part.height(); ++row) {
    const std::uint8_t* line = pixels + static_cast<size_t>(part.top() + row) * canvas.ScreenWidth() + part.left();
    ToScreenColours(line, part.width(), colours, reinterpret_cast<QRgb*>(band_.scanLine(row)));
  }
  painter.drawImage(part.topLeft(), band_, QRect(0, 0, part.width(), part.height()));
}

void PlotPicture::Draw(QPainter& painter, const Canvas& canvas, const QRect& area) {
  const QRect shown = area & QRect(0, 0, width_, height_);
  for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
    DrawBand(painter, canvas, shown, top, std::min(kBandRows, shown.bottom() + 1 - top));
  }
}

QRegion PlotPicture::DrawChanged(QPainter& painter, const Canvas& canvas, const QRect& area) {
  const QRect shown = area & QRect(0, 0, width_, height_);
  QRegion drawn;
  if (shown.isEmpty()) return drawn;
  for (int band = shown.top() / kBandRows; band <= shown.bottom() / kBandRows; ++band) {
    const std::uint8_t* flags = changed_.data() + static_cast<size_t>(band) * chunksPerRow_;
    int chunk = 0;
    while (chunk < chunksPerRow_) {
      if (!flags[chunk]) {
        ++chunk;
        continue;
      }
      // A run of changed chunks, with the short gaps inside it.
      int end = chunk + 1, gap = 0;
      for (int next = end; next < chunksPerRow_ && gap <= kJoinedGap; ++next) {
        if (flags[next]) {
          end = next + 1;
          gap = 0;
        } else {
          ++gap;
        }
      }
      const QRect run = shown & QRect(chunk * kChunk, band * kBandRows, (end - chunk) * kChunk, kBandRows);
      DrawBand(painter, canvas, run, run.top(), run.height());
      drawn += run;
      chunk = end;
    }
  }
  return drawn;
}
