#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <QPoint>
#include <functional>
#include <optional>

class Canvas;

// Shows the plot canvas 1:1 in the standard 16-colour palette.
class PlotView : public QWidget {
 public:
  explicit PlotView(const Canvas& canvas, QWidget* parent = nullptr);

  // Paints at once when the canvas changed since it was last shown, so the
  // picture is current also while the program computes without an event loop.
  void RepaintIfChanged();
  QSize sizeHint() const override;

  // Called with the new size of the view.
  std::function<void(int width, int height)> onResize;
  // Called once, after the first paint.
  std::function<void()> onFirstPaint;
  // Called with the mouse position in canvas pixels when the mouse moves
  // over the view, and again after each paint of a changed canvas while it
  // stays there; with nullopt when it leaves.
  std::function<void(std::optional<QPoint> pointer)> onPointer;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const Canvas& canvas_;
  QImage image_;
  std::uint64_t shownGeneration_ = 0;
  bool painted_ = false;
  std::optional<QPoint> pointer_;
};
