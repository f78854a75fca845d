#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>

Canvas::Canvas(int width, int height, int background)
    : width_(width), height_(height), background_(background),
      pixels_(static_cast<size_t>(width) * height, static_cast<std::uint8_t>(background)),
      back_(background) {}

int Canvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::PutRun(int x, int y, int length, bool across, int colour) {
  // Only the part on the canvas.
  int from = 0, to = length;
  if (across) {
    if (y < 0 || y >= height_) return;
    from = std::max(from, -x);
    to = std::min(to, width_ - x);
  } else {
    if (x < 0 || x >= width_) return;
    from = std::max(from, -y);
    to = std::min(to, height_ - y);
  }
  if (from >= to) return;
  const auto value = static_cast<std::uint8_t>(colour & 0x0F);
  std::uint8_t* pixel = pixels_.data() + static_cast<size_t>(across ? y : y + from) * width_ + (across ? x + from : x);
  const size_t step = across ? 1 : static_cast<size_t>(width_);
  for (int i = from; i < to; ++i, pixel += step) *pixel = value;
  ++generation_;
}

void Canvas::PutRow(int x, int y, const std::uint8_t* colours, int length) {
  if (y < 0 || y >= height_) return;
  const int from = std::max(0, -x);
  const int to = std::min(length, width_ - x);
  if (from >= to) return;
  std::uint8_t* pixel = pixels_.data() + static_cast<size_t>(y) * width_ + x;
  for (int i = from; i < to; ++i) pixel[i] = static_cast<std::uint8_t>(colours[i] & 0x0F);
  ++generation_;
}

void Canvas::PlotPixel(int x, int y) {
  const int from = -(lineWidth_ - 1) / 2;
  for (int row = 0; row < lineWidth_; ++row) PutRun(x + from, y + from + row, lineWidth_, true, pen_);
}

void Canvas::SetScale(int lineWidth, int textAdvance) {
  lineWidth_ = lineWidth < 1 ? 1 : lineWidth;
  textAdvance_ = textAdvance;
  if (textRenderer_ != nullptr) textRenderer_->SetAdvance(textAdvance);
}

void Canvas::MovePen(int x, int y) {
  penX_ = x;
  penY_ = y;
}

namespace {

// Runs up to this long are written a pixel at a time.
constexpr int kShortRun = 4;

// The points of Bresenham's line from (x0, y0) to (x, y), both ends
// included, each handed to put(x, y).
template <typename Put>
void LinePoints(int x0, int y0, int x, int y, Put put) {
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    put(x0, y0);
    if (x0 == x && y0 == y) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

}  // namespace

// Bresenham's line from the pen to (x, y), both ends included. A wide line
// puts a run of lineWidth pixels at each point, across the line's main
// direction and centred on it.
void Canvas::DrawLineTo(int x, int y) {
  const int x0 = penX_, y0 = penY_;
  const bool steep = std::abs(y - y0) > std::abs(x - x0);
  const int from = -(lineWidth_ - 1) / 2;
  const int to = from + lineWidth_ - 1;
  MovePen(x, y);
  // A line whose runs all lie on the canvas (as the trace's do) is written
  // without a check at each pixel.
  const int acrossFrom = steep ? from : 0, acrossTo = steep ? to : 0;
  const int downFrom = steep ? 0 : from, downTo = steep ? 0 : to;
  if (std::min(x0, x) + acrossFrom >= 0 && std::max(x0, x) + acrossTo < width_ &&
      std::min(y0, y) + downFrom >= 0 && std::max(y0, y) + downTo < height_) {
    const auto value = static_cast<std::uint8_t>(pen_ & 0x0F);
    const size_t step = steep ? 1 : static_cast<size_t>(width_);
    std::uint8_t* const pixels = pixels_.data();
    const int width = width_, runLength = lineWidth_;
    LinePoints(x0, y0, x, y, [=](int px, int py) {
      std::uint8_t* pixel = pixels + static_cast<size_t>(py + downFrom) * width + (px + acrossFrom);
      // The usual few pixels one by one, without a library call.
      for (int i = 0; i < kShortRun; ++i) {
        if (i < runLength) pixel[i * step] = value;
      }
      for (int i = kShortRun; i < runLength; ++i) pixel[i * step] = value;
    });
    ++generation_;
    return;
  }
  LinePoints(x0, y0, x, y, [&](int px, int py) {
    if (lineWidth_ == 1) {
      Put(px, py, pen_);
    } else {
      PutRun(steep ? px + from : px, steep ? py : py + from, lineWidth_, steep, pen_);
    }
  });
}

void Canvas::DrawText(const std::string& text) {
  if (textRenderer_ != nullptr) {
    textRenderer_->Render(*this, penX_, penY_, textAngle_, text, pen_, back_);
    ++generation_;
  }
}

void Canvas::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, static_cast<std::uint8_t>(background_));
  ++generation_;
}
