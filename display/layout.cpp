#include "display/layout.h"

ScreenLayout ComputeLayout(int screenWidth, int screenHeight) {
  ScreenLayout layout;
  layout.screenWidth = screenWidth;
  layout.screenHeight = screenHeight;
  layout.ru = screenHeight / 10;
  layout.cu = screenWidth / 12;
  return layout;
}
