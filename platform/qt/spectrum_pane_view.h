#pragma once

#include <QWidget>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/qt/qt_text_renderer.h"

class SpectrumControl;

// The spectrum pane: a canvas of its own, drawn by its control at the
// widget's size in device pixels and shown in the 16-colour palette. The
// mouse over it tells the control where the pointer is.
class SpectrumPaneView : public QWidget {
 public:
  explicit SpectrumPaneView(QWidget* parent = nullptr);

  void SetControl(SpectrumControl* control) { control_ = control; }
  // Shows or hides the pane as the control asks, and draws it again when
  // what it shows changed.
  void Update();
  // A key of the pane (L, P, N) while it is open; true when it was one.
  bool Key(int qtKey);

  const Canvas& PaneCanvas() const { return canvas_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  double PixelRatio() const { return devicePixelRatioF(); }

  Canvas canvas_;
  QtTextRenderer text_;
  std::uint64_t shownGeneration_ = 0;
  SpectrumControl* control_ = nullptr;
};
