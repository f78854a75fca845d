// A wheel notch and a drag step on the plot of a 16300-point waveform at
// 1920 x 1080: the view change drawn on the canvas (trace taken off, frame,
// new trace, status texts) and the window painted, as the mouse makes them.
// With the spectrum pane open beside the plot: a wheel notch (the view
// changes, the spectrum does not, so the pane is only checked), the pane
// drawn again from the lines it holds (its L key), and after an edit of the
// waveform (the lines computed again and drawn).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/spectrum_view.h"
#include "bench_session.h"
#include "display/plot.h"
#include "display/session_view.h"
#include "display/view_scale.h"
#include "model/edits.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text_renderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A noisy sine over every point, so each column of the trace moves.
void InstallWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  waveform.points.resize(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    waveform.points[static_cast<size_t>(i)] =
        2.0f * std::sin(static_cast<float>(i) * 0.01f) + 0.3f * std::sin(static_cast<float>(i) * 1.7f);
  }
  RecomputeMinMax(session);
  waveform.amplitudeVpp = waveform.maxVolts - waveform.minVolts;
}

struct PlotBench {
  PlotBench() : bench(kWidth, kHeight), window(bench.canvas), view(*bench.session) {
    bench.canvas.SetTextRenderer(&text);
    FitCanvas(bench.canvas, kWidth, kHeight);
    window.SetControl(&view);
    window.show();
    window.View().resize(kWidth, kHeight);
    InstallWaveform(*bench.session);
    DrawPlotFrame(*bench.session);
    DrawWaveform(*bench.session, 0, MaxPoints);
    window.Refresh();
  }

  BenchSession bench;
  QtTextRenderer text;
  MainWindow window;
  SessionView view;
};

void BM_WheelNotch(benchmark::State& state) {
  PlotBench plot;
  const int x = kWidth / 2;
  int turn = 0;
  for (auto _ : state) {
    // In and out again in turn, so every notch changes the window.
    plot.view.Wheel(x, turn++ % 2 == 0 ? 1.0 : -1.0);
    plot.window.Refresh();
  }
}
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  PlotBench plot;
  plot.view.Wheel(kWidth / 2, 3.0);  // about half the points, so a pan has room
  plot.view.StartPan();
  int step = 0;
  for (auto _ : state) {
    // Back and forth by up to 40 pixels, one pixel a step.
    const int phase = step++ % 80;
    plot.view.Pan(phase < 40 ? phase : 80 - phase);
    plot.window.Refresh();
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

struct PaneBench {
  explicit PaneBench(bool open = true)
      : bench(kWidth, kHeight), window(bench.canvas), view(*bench.session), spectrum(*bench.session) {
    Session& session = *bench.session;
    bench.canvas.SetTextRenderer(&text);
    window.SetControl(&view);
    window.SetSpectrumControl(&spectrum);
    session.spectrum.open = open;
    window.resize(kWidth, kHeight);
    window.show();
    window.Refresh();
    QApplication::processEvents();
    const QSize plot = window.View().size();
    FitCanvas(bench.canvas, plot.width(), plot.height());
    InstallDownloadSine(session.waveform);
    for (int i = 0; i < MaxPoints; ++i) session.waveform.points[static_cast<size_t>(i)] += 0.01f * std::sin(1.7f * i);
    RecomputeMinMax(session);
    DrawPlotFrame(session);
    DrawWaveform(session, 0, MaxPoints);
    window.Refresh();
  }

  BenchSession bench;
  QtTextRenderer text;
  MainWindow window;
  SessionView view;
  SessionSpectrum spectrum;
};

// Argument 1: the pane open; 0: closed, the same window for comparison.
void BM_WheelNotchWithSpectrumPane(benchmark::State& state) {
  PaneBench pane(state.range(0) != 0);
  const int x = pane.bench.canvas.ScreenWidth() / 2;
  int turn = 0;
  for (auto _ : state) {
    pane.view.Wheel(x, turn++ % 2 == 0 ? 1.0 : -1.0);
    pane.window.Refresh();
  }
}
BENCHMARK(BM_WheelNotchWithSpectrumPane)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SpectrumPaneRedraw(benchmark::State& state) {
  PaneBench pane;
  for (auto _ : state) {
    pane.window.Spectrum().Key(Qt::Key_L);
  }
}
BENCHMARK(BM_SpectrumPaneRedraw)->Unit(benchmark::kMillisecond);

void BM_SpectrumPaneAfterAnEdit(benchmark::State& state) {
  PaneBench pane;
  Waveform& waveform = pane.bench.session->waveform;
  int turn = 0;
  for (auto _ : state) {
    waveform.points[100] += turn++ % 2 == 0 ? 0.001f : -0.001f;
    pane.window.Spectrum().Update();
  }
}
BENCHMARK(BM_SpectrumPaneAfterAnEdit)->Unit(benchmark::kMillisecond);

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
