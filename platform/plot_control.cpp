#include "platform/plot_control.h"

#include <algorithm>

int LabelLeft(int centre, int width, int stripWidth) {
  return std::clamp(centre - width / 2, 0, std::max(0, stripWidth - width));
}
