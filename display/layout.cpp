#include "display/layout.h"

#include "platform/graphics.h"

ScreenLayout ComputeLayout(int screenWidth, int screenHeight) {
  ScreenLayout layout;
  layout.screenWidth = screenWidth;
  layout.screenHeight = screenHeight;
  layout.ru = screenHeight / 10;
  layout.cu = screenWidth / 12;
  return layout;
}

ScreenLayout LayoutOf(const Graphics& graphics) { return ComputeLayout(graphics.ScreenWidth(), graphics.ScreenHeight()); }
