#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/plot_control.h"
#include "platform/qt/plot_picture.h"

class Canvas;
class QPainter;

// Shows the plot canvas in the standard 16-colour palette, one canvas pixel
// to one device pixel, with the selection and the cursors drawn over it.
// While live, the mouse works the plot through its control: the wheel zooms
// around the pointer, a left drag selects (a click clears), a right or
// middle drag pans, a double-click shows everything, Ctrl+click places the
// nearer cursor.
class PlotView : public QWidget {
 public:
  explicit PlotView(const Canvas& canvas, QWidget* parent = nullptr);

  // Paints at once when the canvas or the marks over it changed since they
  // were last shown, so the picture is current also while the program
  // computes without an event loop.
  void RepaintIfChanged();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  void SetControl(PlotControl* control) { control_ = control; }
  // Gestures reach the control only while live (the menu bar waits).
  void SetLive(bool live) { live_ = live; }
  // Veils the picture while a prompt or form asks for limits over it.
  void SetDimmed(bool dimmed);
  bool Dimmed() const { return dimmed_; }
  // The mouse over the plot, in canvas pixels; nullopt when away.
  std::optional<QPoint> Pointer() const { return pointer_; }
  // Device pixels per widget pixel.
  double PixelRatio() const;
  // The view's size in device pixels: the size the canvas fits.
  QSize PixelSize() const;

  // Called with the new size of the canvas, in device pixels.
  std::function<void(int width, int height)> onResize;
  // Called once, after the first paint.
  std::function<void()> onFirstPaint;
  // Called with the mouse position in canvas pixels when the mouse moves
  // over the view, and again after each paint of a changed canvas while it
  // stays there; with nullopt when it leaves.
  std::function<void(std::optional<QPoint> pointer)> onPointer;
  // Called after a gesture worked the plot.
  std::function<void()> onGesture;
  // Called after a drag of the draw mode changed the waveform.
  std::function<void()> onEdit;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Drag { None, Select, Pan, Draw };
  // A widget coordinate in canvas pixels.
  int ToCanvas(double position) const;
  // The widget's pixels that show these canvas pixels.
  QRect ToWidget(const QRect& pixels) const;
  // Takes the canvas into the picture; returns the widget's pixels to paint
  // again for it.
  QRect TakeCanvas();
  // Draws the marks, for a painter in canvas pixels.
  void PaintOverlay(QPainter& painter);
  bool Working() const { return live_ && control_ != nullptr; }
  void Worked();

  const Canvas& canvas_;
  PlotPicture picture_;
  // A paint of the view's own, after a change: only the canvas's changed
  // parts and the columns of the marks (canvas pixels) need drawing in it.
  struct ChangedPart {
    QRect widget;
    QRect marks;
  };
  std::optional<ChangedPart> changedOnly_;
  // The canvas changed since the pointer's readout was last told.
  bool pointerDue_ = false;
  PlotOverlay shownOverlay_;
  bool painted_ = false;
  // The pixels of the backing store whose pages were last mapped at once.
  const void* mappedStore_ = nullptr;
  bool dimmed_ = false;
  bool live_ = false;
  PlotControl* control_ = nullptr;
  std::optional<QPoint> pointer_;
  Drag drag_ = Drag::None;
  int dragFrom_ = 0;
  bool dragMoved_ = false;
};

// Draws the selection's shade and the cursors, in canvas pixels.
void PaintPlotOverlay(QPainter& painter, const PlotOverlay& overlay);
