#include "platform/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QMimeData>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/plot_control.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_text_renderer.h"

namespace {

constexpr double kScreenShare = 0.8;
// The status bar's lines of text.
constexpr int kStatusLines = 3;

// A status label that never widens the window; a long text is cut at its end.
QLabel* StatusLabel(QWidget* parent, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label->setMinimumHeight(label->fontMetrics().height());
  return label;
}

}  // namespace

QRect StartGeometry(const QRect& available, const QSize& smallest) {
  const QSize size = QSize(std::max(static_cast<int>(available.width() * kScreenShare), smallest.width()),
                           std::max(static_cast<int>(available.height() * kScreenShare), smallest.height()))
                         .boundedTo(available.size());
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(available.center());
  return frame;
}

int WindowTextSize(int start, const std::function<int(int windowText)>& plotTextAt) {
  std::map<int, int> known;
  const auto plotText = [&](int size) {
    const auto found = known.find(size);
    return found != known.end() ? found->second : known.emplace(size, plotTextAt(size)).first->second;
  };
  // The plot's text at the start size is near the answer.
  int size = std::max(1, plotText(std::max(1, start)));
  while (size > 1 && plotText(size) < size) --size;
  // The plot's text never grows with the window's, so where the two agree
  // a larger size can neither agree nor be nearer: it is not measured (each
  // size measured costs the font engine a face).
  if (plotText(size) == size) return size;
  while (plotText(size + 1) >= size + 1) ++size;
  // Where no size agrees, the one a step larger may be the nearer.
  if (plotText(size) - size > size + 1 - plotText(size + 1)) ++size;
  return size;
}

bool PaneBeside(const QSize& area, const QSize& smallestPlot) {
  // The pane's share of the room, as the splitter gives it (2 of 5), and
  // never what the plot cannot spare.
  const int under = std::min(area.height() * 2 / 5, area.height() - smallestPlot.height());
  const int beside = std::min(area.width() * 2 / 5, area.width() - smallestPlot.width());
  // Lines read best on a pane about twice as wide as high.
  return std::min(beside, 2 * area.height()) > std::min(area.width(), 2 * under);
}

MainWindow::MainWindow(const Canvas& canvas)
    : view_(new PlotView(canvas)), strip_(new TimeAxisStrip), scroll_(new ViewScrollBar(Qt::Horizontal)),
      spectrum_(new SpectrumPaneView) {
  setWindowTitle(QStringLiteral("ZEP"));
  auto* plot = new QWidget(this);
  auto* column = new QVBoxLayout(plot);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(view_, 1);
  column->addWidget(strip_);
  column->addWidget(scroll_);
  // The spectrum pane, while open, under the plot or beside it.
  panes_ = new QSplitter(Qt::Vertical, this);
  panes_->setChildrenCollapsible(false);
  panes_->addWidget(plot);
  panes_->addWidget(spectrum_);
  panes_->setStretchFactor(0, 3);
  panes_->setStretchFactor(1, 2);
  setCentralWidget(panes_);
  scroll_->setEnabled(false);
  menuBar()->setNativeMenuBar(false);
  setAcceptDrops(true);

  // Labels rather than the bar's own message, which menu hovers clear.
  auto* lines = new QWidget(this);
  auto* grid = new QGridLayout(lines);
  // A blank's width on the right, so the right-aligned text keeps clear of
  // the window's edge.
  grid->setContentsMargins(0, 0, lines->fontMetrics().horizontalAdvance(QLatin1Char(' ')), 0);
  grid->setVerticalSpacing(0);
  readout_ = StatusLabel(lines, Qt::AlignLeft);
  sampling_ = StatusLabel(lines, Qt::AlignRight);
  selection_ = StatusLabel(lines, Qt::AlignLeft);
  cursors_ = StatusLabel(lines, Qt::AlignLeft);
  link_ = StatusLabel(lines, Qt::AlignRight);
  grid->addWidget(readout_, 0, 0);
  grid->addWidget(sampling_, 0, 1);
  // The selection and the link share their line in proportion to their
  // texts, so either has the room it needs while the other is short.
  selectionLine_ = new QHBoxLayout;
  selectionLine_->addWidget(selection_);
  selectionLine_->addWidget(link_);
  grid->addLayout(selectionLine_, 1, 0, 1, 2);
  grid->addWidget(cursors_, 2, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  statusBar()->addWidget(lines, 1);
  statusBar()->setSizeGripEnabled(false);
  statusMargin_ = statusBar()->sizeHint().height() - lines->sizeHint().height();

  view_->onPointer = [this](std::optional<QPoint>) { ShowPointReadout(); };
  view_->onGesture = [this] { Worked(); };
  strip_->onFontChange = [this] { RefreshAxis(); };
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) { ScrolledTo(first); });
}

void MainWindow::SetControl(PlotControl* control) {
  control_ = control;
  view_->SetControl(control);
}

void MainWindow::FollowTextOf(const QtTextRenderer& text) { plotText_ = &text; }

void MainWindow::MatchPlotText() {
  if (plotText_ == nullptr) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(plotText_->Font().pixelSize() / view_->PixelRatio())));
  // The text settled before the window was shown holds until its size changes.
  if (size() != settledAt_) settledAt_ = QSize();
  if (pixels == textPixels_ || settledAt_.isValid() || (pixels > textPixels_ && size() == grownAt_)) return;
  if (pixels > textPixels_) grownAt_ = size();
  SetTextPixels(pixels);
}

void MainWindow::SetTextPixels(int pixels) {
  textPixels_ = pixels;
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  QApplication::setFont(font);
  // From the font itself: the labels may not have taken it yet.
  const int line = QFontMetrics(font).height();
  for (QLabel* label : {readout_, sampling_, selection_, cursors_, link_}) label->setMinimumHeight(line);
  MatchPanelFont();
  ShareSelectionLine();
}

void MainWindow::SettleText(const QSize& window) {
  if (plotText_ == nullptr || !advanceFor_) return;
  const double ratio = view_->PixelRatio();
  // The menu bar keeps its margins around its line at any text size.
  const int menuMargin = menuBar()->sizeHint().height() - menuBar()->fontMetrics().height();
  const int fixedRoom = menuMargin + scroll_->sizeHint().height() + statusMargin_;
  QtTextRenderer plot;
  const auto plotTextAt = [&](int text) {
    // The room the window takes from the plot at that text size: the menu
    // bar, the time axis, the scroll bar and the status lines.
    QFont font = QApplication::font();
    font.setPixelSize(text);
    const int room = fixedRoom + AxisHeight(font) + (1 + kStatusLines) * QFontMetrics(font).height();
    const int height = std::max(1, window.height() - room);
    plot.SetAdvance(advanceFor_(QSize(static_cast<int>(std::lround(window.width() * ratio)),
                                      static_cast<int>(std::lround(height * ratio)))));
    return std::max(1, static_cast<int>(std::lround(plot.Font().pixelSize() / ratio)));
  };
  const int pixels =
      WindowTextSize(textPixels_ > 0 ? textPixels_ : QFontInfo(QApplication::font()).pixelSize(), plotTextAt);
  // The plot's text may differ from it by a step where no size agrees: the
  // window's text stays as it is while the window keeps this size.
  settledAt_ = window;
  if (pixels != textPixels_) SetTextPixels(pixels);
  // Every widget takes the text now, so the window is first laid out with it.
  QCoreApplication::sendPostedEvents();
}

void MainWindow::SetSpectrumControl(SpectrumControl* control) { spectrum_->SetControl(control); }

void MainWindow::SetLive(bool live) {
  live_ = live;
  view_->SetLive(live);
}

void MainWindow::ShowPointReadout() {
  const std::optional<QPoint> pointer = view_->Pointer();
  const std::string text = pointer && control_ != nullptr ? control_->PointReadout(pointer->x(), pointer->y()) : "";
  readout_->setText(ToQt(text));
}

void MainWindow::Refresh() {
  MatchPlotText();
  const bool paneShown = spectrum_->isVisible();
  spectrum_->Update();
  if (!paneShown && spectrum_->isVisible()) GivePaneItsShare();
  if (isVisible()) view_->RepaintIfChanged();
  if (control_ == nullptr) return;
  RefreshAxis();
  const ScrollRange range = control_->Scroll();
  settingScroll_ = true;
  scroll_->setEnabled(range.count > range.width);
  scroll_->setRange(0, std::max(0, range.count - range.width));
  scroll_->setPageStep(std::max(1, range.width));
  scroll_->setSingleStep(std::max(1, range.width / 10));
  scroll_->setValue(range.first);
  settingScroll_ = false;
  sampling_->setText(ToQt(control_->SamplingReadout()));
  selection_->setText(ToQt(control_->SelectionReadout()));
  ShareSelectionLine();
  cursors_->setText(ToQt(control_->CursorReadout()));
  const QString measured = ToQt(control_->MeasurementReadout());
  if (measurements_ == nullptr && !measured.isEmpty()) AddMeasurementPanel();
  if (measurements_ != nullptr) {
    measurements_->setText(measured);
    if (measurementDock_->isHidden() != measured.isEmpty()) {
      measurementDock_->setVisible(!measured.isEmpty());
      // Lays the window out now, so the plot's new size is known at once.
      if (layout() != nullptr) layout()->activate();
    }
  }
  ShowPointReadout();
}

void MainWindow::AddMeasurementPanel() {
  measurementDock_ = new QDockWidget(QStringLiteral("Measurements"), this);
  measurementDock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  measurements_ = new QLabel(measurementDock_);
  measurements_->setTextFormat(Qt::PlainText);
  measurements_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  measurements_->setMargin(measurements_->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  MatchPanelFont();
  measurementDock_->setWidget(measurements_);
  addDockWidget(Qt::RightDockWidgetArea, measurementDock_);
  measurementDock_->hide();
}

void MainWindow::MatchPanelFont() {
  if (measurements_ == nullptr) return;
  // Fixed-width, so the values line up under each other.
  QFont font = QApplication::font();
  font.setFamily(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  measurements_->setFont(font);
}

void MainWindow::RefreshAxis() {
  if (control_ == nullptr) return;
  const double ratio = view_->PixelRatio();
  strip_->SetLabels(control_->AxisLabels(strip_->LabelWidth(ratio), static_cast<int>(kAxisLabelGap * ratio)), ratio);
}

void MainWindow::ScrolledTo(int first) {
  if (settingScroll_ || control_ == nullptr) return;
  if (!live_) {
    Refresh();
    return;
  }
  control_->ScrollTo(first);
  Worked();
}

void MainWindow::Worked() {
  Refresh();
  if (onViewChange) onViewChange();
}

QSize MainWindow::WindowAround(const QSize& plot) const {
  return QSize(plot.width(), plot.height() + strip_->height() + scroll_->sizeHint().height() +
                                 menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void MainWindow::FitToPlot() { resize(WindowAround(view_->sizeHint())); }

void MainWindow::OpenOnScreen() {
  FitToPlot();
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  // The frame as far as the platform knows it before the window is shown
  // (a window manager may add its own later), so the whole frame fits.
  winId();
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const QRect available = screen->availableGeometry().marginsRemoved(frame);
  if (remembered_.isValid() && available.contains(remembered_.center())) {
    QRect place(remembered_.topLeft(), remembered_.size().boundedTo(available.size()));
    place.moveRight(std::min(place.right(), available.right()));
    place.moveBottom(std::min(place.bottom(), available.bottom()));
    setGeometry(place);
  } else {
    setGeometry(StartGeometry(available, WindowAround(QSize(640, 480))));
  }
  SettleText(size());
}

QString MainWindow::Readout() const { return readout_->text(); }
QString MainWindow::SelectionReadout() const { return selection_->text(); }
QString MainWindow::CursorReadout() const { return cursors_->text(); }
QString MainWindow::SamplingReadout() const { return sampling_->text(); }
QString MainWindow::MeasurementReadout() const { return measurements_ != nullptr ? measurements_->text() : QString(); }
QString MainWindow::LinkReadout() const { return link_->text(); }
void MainWindow::ShowLinkReadout(const QString& text) {
  link_->setText(text);
  ShareSelectionLine();
}

void MainWindow::ShareSelectionLine() {
  const QLabel* labels[] = {selection_, link_};
  for (int i = 0; i < 2; ++i) {
    const int stretch = 1 + labels[i]->fontMetrics().horizontalAdvance(labels[i]->text());
    if (selectionLine_->stretch(i) != stretch) selectionLine_->setStretch(i, stretch);
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!live_ || control_ == nullptr) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  const std::optional<QPoint> pointer = view_->Pointer();
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    control_->Escape();
  } else if ((event->key() == Qt::Key_1 || event->key() == Qt::Key_2) && pointer) {
    control_->PlaceCursor(event->key() == Qt::Key_1 ? 0 : 1, pointer->x());
  } else if ((event->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || !spectrum_->Key(event->key())) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  Worked();
}

namespace {

// The local file a drag carries, if it carries exactly one.
std::optional<QString> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
    return std::nullopt;
  }
  return data->urls().front().toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (live_ && DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DraggedFile(event->mimeData());
  if (!live_ || !file || !onFileDrop) return;
  event->acceptProposedAction();
  onFileDrop(file->toStdString());
}

void MainWindow::GivePaneItsShare() {
  const int room = panes_->orientation() == Qt::Horizontal ? panes_->width() : panes_->height();
  panes_->setSizes({room - room * 2 / 5, room * 2 / 5});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const QSize area(width(), height() - menuBar()->sizeHint().height() - statusBar()->sizeHint().height());
  const QSize plot(view_->minimumSizeHint().width(), view_->minimumSizeHint().height() + strip_->sizeHint().height() +
                                                         scroll_->sizeHint().height());
  const Qt::Orientation orientation = PaneBeside(area, plot) ? Qt::Horizontal : Qt::Vertical;
  if (panes_->orientation() != orientation) panes_->setOrientation(orientation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}
