// A wheel notch and a drag step on the plot of a 16300-point waveform at
// 1920 x 1080, as the user makes them: the mouse's event goes to the real
// window, which draws the view change on the canvas (trace taken off,
// frame, new trace, status texts), paints the plot, the time axis, the
// scroll bar and the status lines, and hands the picture to the display.
// Each step is timed until the display server has taken it (on X, a round
// trip after the paint), and the figures are the median and the 99th
// percentile of the steps (target: at most 3 ms and 6.9 ms).
//
// Runs off screen by default; `QT_QPA_PLATFORM=xcb DISPLAY=:N` paints on an
// X server (one at least 1920 x 1200, so the whole plot is on it).
// Pinned as the target is given: taskset -c 0,1 build/bench/plot_view_bench
//
// With the spectrum pane open in the window of 1920 x 1080 (under the plot
// there): a wheel notch on the plot (the view changes, the spectrum does
// not, so the pane is only checked), the pane drawn again from the lines it
// holds (its L key), and after an edit of the waveform (the lines computed
// again and drawn).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "app/spectrum_view.h"
#include "bench_session.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "display/view_scale.h"
#include "model/waveform.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text_renderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSteps = 2000;

// A noisy sine over every point, so each column of the trace moves.
void InstallWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  std::vector<float> points(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    points[static_cast<size_t>(i)] =
        2.0f * std::sin(static_cast<float>(i) * 0.01f) + 0.3f * std::sin(static_cast<float>(i) * 1.7f);
  }
  waveform.SetPoints(std::move(points), NominalAmplitude::Measured);
}

struct PlotBench {
  PlotBench() : bench(kWidth, kHeight), window(bench.canvas), view(*bench.session), spectrum(*bench.session) {
    bench.canvas.SetTextRenderer(&text);
    FitCanvas(bench.canvas, kWidth, kHeight);
    window.SetControl(&view);
    // As in the editor: the spectrum pane is there, closed.
    window.SetSpectrumControl(&spectrum);
    InstallWaveform(*bench.session);
    bench.session->view.DrawFrame();
    bench.session->view.DrawPoints(0, MaxPoints);
    window.FitToPlot();
    window.show();
    window.SetLive(true);
    Settle();
    window.Refresh();
    Settle();
    const QSize shown = window.View().size() * window.View().PixelRatio();
    if (shown != QSize(kWidth, kHeight)) {
      std::fprintf(stderr, "the plot shows %d x %d pixels, not %d x %d\n", shown.width(), shown.height(), kWidth,
                   kHeight);
    }
  }

  // Every posted event handled (the paints the last change asked for) and
  // the display up to date.
  static void Settle() {
    QCoreApplication::processEvents();
    QGuiApplication::sync();
  }

  // The point of the plot's widget at (x, y) canvas pixels, in the window.
  QPointF At(int x, int y) {
    const double ratio = window.View().PixelRatio();
    return QPointF(window.View().mapTo(&window, QPoint(0, 0))) + QPointF(x / ratio, y / ratio);
  }

  void Send(QEvent& event) { QCoreApplication::sendEvent(window.windowHandle(), &event); }

  void Wheel(int x, int notches) {
    const QPointF at = At(x, bench.canvas.ScreenHeight() / 2);
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    Send(event);
  }

  void Mouse(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at = At(x, kHeight / 2);
    QMouseEvent event(type, at, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
    Send(event);
  }

  BenchSession bench;
  QtTextRenderer text;
  MainWindow window;
  SessionView view;
  SessionSpectrum spectrum;
};

using Clock = std::chrono::steady_clock;

// Times `step(i)` kSteps times, each until the display has its picture, and
// reports the median and the 99th percentile in milliseconds.
template <typename Step>
void TimeSteps(benchmark::State& state, Step step) {
  std::vector<double> times;
  times.reserve(kSteps);
  int i = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    step(i++);
    PlotBench::Settle();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double share) { return times[static_cast<size_t>(share * static_cast<double>(times.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = times.back();
}

void BM_WheelNotch(benchmark::State& state) {
  PlotBench plot;
  // In and out again in turn, so every notch changes the window.
  TimeSteps(state, [&](int i) { plot.Wheel(kWidth / 2, i % 2 == 0 ? 1 : -1); });
}
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMillisecond)->Iterations(kSteps);

void BM_DragStep(benchmark::State& state) {
  PlotBench plot;
  plot.Wheel(kWidth / 2, 3);  // about half the points, so a pan has room
  PlotBench::Settle();
  const int from = kWidth / 2;
  plot.Mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  // Back and forth by up to 40 pixels, one pixel a step.
  TimeSteps(state, [&](int i) {
    const int phase = (i + 1) % 80;
    plot.Mouse(QEvent::MouseMove, from + (phase < 40 ? phase : 80 - phase), Qt::NoButton, Qt::RightButton);
  });
  plot.Mouse(QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->Iterations(kSteps);

// The plot's window of 1920 x 1080 with the spectrum pane open, the canvas
// fitted to the room the plot keeps.
struct PaneBench : PlotBench {
  PaneBench() {
    Session& session = *bench.session;
    session.spectrum.open = true;
    window.resize(kWidth, kHeight);
    window.Refresh();
    Settle();
    const QSize plot = window.View().size() * window.View().PixelRatio();
    FitCanvas(bench.canvas, plot.width(), plot.height());
    session.view.DrawFrame();
    session.view.DrawPoints(0, MaxPoints);
    window.Refresh();
    Settle();
  }

  void Key(Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    Send(event);
  }
};

void BM_WheelNotchWithSpectrumPane(benchmark::State& state) {
  PaneBench plot;
  TimeSteps(state, [&](int i) { plot.Wheel(plot.bench.canvas.ScreenWidth() / 2, i % 2 == 0 ? 1 : -1); });
}
BENCHMARK(BM_WheelNotchWithSpectrumPane)->Unit(benchmark::kMillisecond)->Iterations(kSteps);

void BM_SpectrumPaneKey(benchmark::State& state) {
  PaneBench plot;
  TimeSteps(state, [&](int) { plot.Key(Qt::Key_L, QStringLiteral("l")); });
}
BENCHMARK(BM_SpectrumPaneKey)->Unit(benchmark::kMillisecond)->Iterations(kSteps / 4);

void BM_SpectrumPaneAfterAnEdit(benchmark::State& state) {
  PaneBench plot;
  Waveform& waveform = plot.bench.session->waveform;
  TimeSteps(state, [&](int i) {
    waveform.ChangePoints([&](std::span<float> points) { points[100] += i % 2 == 0 ? 0.001f : -0.001f; },
                          NominalAmplitude::Kept);
    plot.window.Refresh();
  });
}
BENCHMARK(BM_SpectrumPaneAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(kSteps / 4);

// The off-screen platform reports every window hint it cannot apply.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  qInstallMessageHandler(QuietMessages);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
