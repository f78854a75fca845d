#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "platform/qt/plot_view.h"
#include "platform/qt/spectrum_pane_view.h"
#include "platform/qt/time_axis_strip.h"
#include "platform/qt/view_scroll_bar.h"

class Canvas;
class PlotControl;
class QtTextRenderer;
class QHBoxLayout;
class QDockWidget;
class QLabel;
class QScrollBar;
class QSplitter;
class SpectrumControl;

// The program's window: the menu bar on top, the plot canvas, the time axis
// and a scroll bar under it, and the status lines at the bottom (the point
// under the mouse and the sampling frequency, the selection and the
// generator's link, the cursors).
// While live (the menu bar waits), the mouse, the scroll bar and the keys
// Esc, 1 and 2 work the plot through its control.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(const Canvas& canvas);

  PlotView& View() { return *view_; }
  TimeAxisStrip& Strip() { return *strip_; }
  QScrollBar& ScrollBar() { return *scroll_; }
  SpectrumPaneView& Spectrum() { return *spectrum_; }

  void SetControl(PlotControl* control);
  // The spectrum pane's control: the pane shows while it is open, and takes
  // the keys L, P and N while the menu bar waits.
  void SetSpectrumControl(SpectrumControl* control);
  // From now on the window's text (menus, status lines, axis labels, boxes,
  // prompts and forms) takes the size of the plot's text as the renderer
  // draws it, each time the window is brought up to date.
  void FollowTextOf(const QtTextRenderer& text);
  // How far the plot's characters advance on a plot of that size in device
  // pixels. With it the window settles its text size once, before it is
  // first shown, from the room the window leaves the plot.
  void PlaceTextBy(std::function<int(const QSize& plotPixels)> advanceFor) { advanceFor_ = std::move(advanceFor); }
  // Gives the window's text the plot's text size, in widget pixels.
  void MatchPlotText();
  void SetLive(bool live);
  // Shows the canvas as drawn, and brings the axis, the scroll bar and the
  // status lines up to date.
  void Refresh();

  // Sizes the window so the plot shows the canvas whole (the user may
  // resize it later).
  void FitToPlot();
  // Opens at about 80 % of the screen's available area, centred, never
  // smaller than the window around a plot of 640 x 480 widget pixels where
  // the screen holds that, and never larger than the screen.
  void OpenOnScreen();
  // From now on OpenOnScreen opens at this frame (the window's geometry as
  // a run left it) where it lies on the screen, no larger than the screen.
  void OpenAt(const QRect& frame) { remembered_ = frame; }

  // The status lines.
  QString Readout() const;
  QString SelectionReadout() const;
  QString CursorReadout() const;
  QString SamplingReadout() const;
  // The measurements panel's text; empty while it is hidden.
  QString MeasurementReadout() const;
  QString LinkReadout() const;
  void ShowLinkReadout(const QString& text);

  // The user asked to close the window; the window stays until the program
  // ends.
  std::function<void()> onCloseRequest;
  // The mouse, the scroll bar or a key changed the window or the marks.
  std::function<void()> onViewChange;
  // A local file was dropped on the window while the menu bar waits.
  std::function<void(const std::string& path)> onFileDrop;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPointReadout();
  // Gives the window's text that size, in widget pixels.
  void SetTextPixels(int pixels);
  // Before the window is first shown: the text size where the plot's text,
  // in the room the window of that size leaves the plot, is as large; the
  // window is laid out once, with that text.
  void SettleText(const QSize& window);
  // The time axis's ticks for the strip's font.
  void RefreshAxis();
  // The window's size around a plot of that size.
  QSize WindowAround(const QSize& plot) const;
  // After a change the user made: shown, and told.
  void Worked();
  void ScrolledTo(int first);
  // Gives the spectrum pane, as it opens, 2 of 5 parts of the room.
  void GivePaneItsShare();
  // Gives the selection and the link their shares of their line.
  void ShareSelectionLine();
  // Makes the measurements panel, hidden, when it first has a text: until
  // then the window starts without the dock and its title bar's icons.
  void AddMeasurementPanel();
  // The measurements panel's fixed-width text at the window's text size.
  void MatchPanelFont();

  PlotView* view_;
  TimeAxisStrip* strip_;
  QScrollBar* scroll_;
  SpectrumPaneView* spectrum_;
  QSplitter* panes_;
  QLabel* readout_;
  QLabel* sampling_;
  QLabel* selection_;
  QLabel* cursors_;
  QLabel* link_;
  QHBoxLayout* selectionLine_;
  // The measurements panel at the plot's right, shown while it has a text;
  // made when it first has one.
  QDockWidget* measurementDock_ = nullptr;
  QLabel* measurements_ = nullptr;
  PlotControl* control_ = nullptr;
  const QtTextRenderer* plotText_ = nullptr;
  std::function<int(const QSize& plotPixels)> advanceFor_;
  // The status bar's height beyond its lines of text.
  int statusMargin_ = 0;
  // The text size given to the window (0: the platform's own), and the
  // window's size when it last grew: a larger size asked again at that same
  // window size only undoes the room a smaller text gave the plot, so the
  // text stays as it is and the layout settles.
  int textPixels_ = 0;
  QSize grownAt_;
  // The window's size when its text was settled before it was first shown,
  // until the window takes another size: the text stays as it was settled.
  QSize settledAt_;
  QRect remembered_;
  bool live_ = false;
  bool settingScroll_ = false;
};

// The window's frame on a screen's available area: 80 % of it each way,
// never below `smallest` nor above the area, centred.
QRect StartGeometry(const QRect& available, const QSize& smallest);

// The window's text size, found from `start`: the largest size whose plot,
// in the room that size leaves it, draws its text at least as large, or the
// size a step larger where the plot's text is nearer to that one. The plot's
// text at a window text size never grows as that size grows (more text
// leaves the plot less room); 1 at the least.
int WindowTextSize(int start, const std::function<int(int windowText)>& plotTextAt);

// Whether the spectrum pane goes beside the plot rather than under it, in a
// central area of that size around a plot column of at least smallestPlot:
// where the pane, at its share of the room, has the larger picture (its
// height counted twice, lines reading best on a wide pane).
bool PaneBeside(const QSize& area, const QSize& smallestPlot);
