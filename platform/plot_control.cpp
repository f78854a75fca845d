#include "platform/plot_control.h"

int LabelStride(int widest, int spacing, int gap) {
  for (const int stride : {1, 2, 5}) {
    if (widest + gap <= stride * spacing) return stride;
  }
  return 10;
}
