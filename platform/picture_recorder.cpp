#include "platform/picture_recorder.h"

#include <algorithm>

PictureRecorder::PictureRecorder(int width, int height, int background) {
  picture_.width = width;
  picture_.height = height;
  picture_.background = background;
}

void PictureRecorder::MovePen(int x, int y) {
  penAt_ = {x, y};
  lineOpen_ = false;
}

void PictureRecorder::DrawLineTo(int x, int y) {
  std::vector<PictureLine>& lines = picture_.lines;
  if (!lineOpen_ || lines.back().colour != pen_) {
    lines.push_back({pen_, {penAt_}});
    lineOpen_ = true;
  }
  // A line to where the pen stands adds nothing, unless it is the first.
  if (!(PicturePoint{x, y} == lines.back().points.back()) || lines.back().points.size() == 1) {
    lines.back().points.push_back({x, y});
  }
  penAt_ = {x, y};
}

void PictureRecorder::PlotPixel(int x, int y) {
  std::vector<PictureDots>& dots = picture_.dots;
  if (!dots.empty() && dots.back().colour == pen_) {
    PictureDots& run = dots.back();
    const PicturePoint last{run.first.x + (run.count - 1) * run.step.x, run.first.y + (run.count - 1) * run.step.y};
    const PicturePoint step{x - last.x, y - last.y};
    if (run.count == 1 && !(step == PicturePoint{})) run.step = step;
    if (step == run.step) {
      ++run.count;
      return;
    }
  }
  dots.push_back({pen_, {x, y}, {}, 1});
}

void PictureRecorder::DrawText(const std::string& text) {
  std::vector<PictureText>& texts = picture_.texts;
  const PicturePoint at = penAt_;
  std::erase_if(texts, [&](const PictureText& t) { return t.x == at.x && t.y == at.y && t.angle == angle_; });
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) return;
  texts.push_back({pen_, at.x, at.y, angle_, text.substr(0, end + 1)});
}
