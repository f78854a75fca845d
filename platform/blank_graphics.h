#pragma once

#include <string>

#include "platform/graphics.h"

// A screen of a given size on which nothing is drawn, for runs whose picture
// nobody sees: the layouts come out as on a canvas of that size, and every
// pixel reads as the background it started with.
class BlankGraphics : public Graphics {
 public:
  BlankGraphics(int width, int height, int background) : width_(width), height_(height), background_(background) {}

  void SetPenColour(int) override {}
  void SetBackColour(int) override {}
  void MovePen(int, int) override {}
  void DrawLineTo(int, int) override {}
  void PlotPixel(int, int) override {}
  int ReadPixel(int, int) const override { return background_; }
  void DrawText(const std::string&) override {}
  void SetTextAngle(int) override {}
  void HidePointer() override {}
  void ShowPointer() override {}
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  bool Shows() const override { return false; }

 private:
  int width_;
  int height_;
  int background_;
};
