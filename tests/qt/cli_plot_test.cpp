#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QXmlStreamReader>
#include <QPainter>
#include <QSvgRenderer>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/command_loop.h"
#include "cli_program.h"
#include "display/layout.h"
#include "app/session_view.h"
#include "display/view_scale.h"
#include "platform/qt/qt_image_encoder.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/time_axis_strip.h"
#include "platform/qt/vga_palette.h"
#include "support/test_session.h"

// zep-cli plot draws what the editor's window shows after File / Open.

namespace {

// The editor's plot of a waveform file at a size: texts and lines grown
// with it.
struct EditorPlot {
  EditorPlot(const std::string& wave, int width, int height) : s(width, height), view(*s) {
    s.canvas.SetTextRenderer(&text);
    FitCanvas(s.canvas, width, height);
    StartUp(*s);
    OpenInEditor(s.toolkit, *s, wave);
    s.toolkit.VerifyDone();
  }
  TestSession s;
  QtTextRenderer text;
  SessionView view;
};

std::string DampedSine(const TempDir& dir, int points) {
  const std::string wave = dir / ("plot" + std::to_string(points) + ".wav");
  EXPECT_EQ(RunZepCli({"make", "damped-sine", "--points", std::to_string(points), "--periods", "9", "--vpp", "7",
                       "--b", "-3", "-o", wave})
                .exitCode,
            0);
  return wave;
}

const QRgb kAxisBlue = qRgb(0, 0, 170);

TEST(CliPlot, ThePngIsTheEditorsPlotPixelForPixelOverItsTimeAxisAndSampling) {
  TempDir dir;
  const std::string wave = DampedSine(dir, 3000);
  EditorPlot editor(wave, 800, 600);
  const ProgramResult plotted = RunZepCli({"plot", wave, "--size", "800x600", "-o", dir / "plot.png"});
  ASSERT_EQ(plotted.exitCode, 0) << plotted.err;
  EXPECT_EQ(plotted.err, "");
  const QImage image(QString::fromStdString(dir / "plot.png"));
  ASSERT_EQ(image.width(), 800);
  const int strip = AxisHeight(ImageTextFont(editor.s.canvas));
  ASSERT_GT(image.height(), 600 + strip);
  int differing = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) differing += image.pixel(x, y) != VgaPalette()[editor.s.canvas.ReadPixel(x, y) & 0x0F];
  }
  EXPECT_EQ(differing, 0);
  // The tick marks under the plot: the axis the window shows for that size.
  const QFontMetrics metrics(ImageTextFont(editor.s.canvas));
  const std::vector<AxisLabel> ticks = editor.view.AxisLabels(
      [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)); }, kAxisLabelGap);
  ASSERT_GE(ticks.size(), 5u);
  EXPECT_EQ(ticks.back().text, "70 µs");  // 3000 points at 40 MHz
  std::vector<int> marks;
  for (int x = 0; x < 800; ++x) {
    if (image.pixel(x, 600) == kAxisBlue) marks.push_back(x);
  }
  std::vector<int> expected;
  for (const AxisLabel& tick : ticks) expected.push_back(tick.x);
  EXPECT_EQ(marks, expected);
  // And a line of text under the axis (the sampling frequency and duration).
  int dark = 0;
  for (int y = 600 + strip; y < image.height(); ++y) {
    for (int x = 0; x < 800; ++x) dark += qGray(image.pixel(x, y)) < 100;
  }
  EXPECT_GT(dark, 100);
}

// The SVG file's elements and texts, read as XML.
struct SvgContents {
  bool wellFormed = false;
  int elements = 0;
  std::map<std::string, int> counts;
  std::vector<std::string> texts;
};

SvgContents ReadSvg(const std::string& path) {
  QFile file(QString::fromStdString(path));
  SvgContents contents;
  if (!file.open(QIODevice::ReadOnly)) return contents;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    ++contents.elements;
    const std::string name = xml.name().toString().toStdString();
    ++contents.counts[name];
    if (name == "text") contents.texts.push_back(xml.readElementText().toStdString());
  }
  contents.wellFormed = !xml.hasError();
  return contents;
}

// The SVG file drawn at its view box's size on white.
QImage ReadSvgImage(const std::string& path) {
  QSvgRenderer renderer(QString::fromStdString(path));
  if (!renderer.isValid()) return {};
  QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CliPlot, TheSvgDrawsTheTraceAsPathsAndTheTextsAsText) {
  TempDir dir;
  struct Case {
    int points;
    int width;
    int height;
    const char* sampling;
    const char* lastTick;
  };
  const Case cases[] = {
      {3000, 800, 600, "Fs=40.000 MHz   Duration=75.000 µs", "70 µs"},
      {16300, 1920, 1080, "Fs=40.000 MHz   Duration=407.500 µs", "400 µs"},
      {16300, 640, 480, "Fs=40.000 MHz   Duration=407.500 µs", "400 µs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::string wave = DampedSine(dir, c.points);
    const std::string svg = dir / ("plot" + std::to_string(c.points) + "-" + std::to_string(c.width) + ".svg");
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const ProgramResult plotted = RunZepCli({"plot", wave, "--size", size, "-o", svg});
    ASSERT_EQ(plotted.exitCode, 0) << plotted.err;
    const SvgContents contents = ReadSvg(svg);
    EXPECT_TRUE(contents.wellFormed);
    EXPECT_LT(contents.elements, 500);
    EXPECT_LT(std::filesystem::file_size(svg), 100u * 1024u);
    // Background and margin, no rectangle a pixel.
    EXPECT_EQ(contents.counts.at("rect"), 2);
    EXPECT_TRUE(Has(contents.texts, "Amplitude=7.0000 Vpp")) << contents.texts.front();
    EXPECT_TRUE(Has(contents.texts, "VOLTS"));
    EXPECT_TRUE(Has(contents.texts, "Waveform Length=" + std::to_string(c.points)));
    EXPECT_TRUE(Has(contents.texts, c.sampling));
    EXPECT_TRUE(Has(contents.texts, c.lastTick));
    // The scale's texts end left of the plot, as on the canvas.
    const QImage drawn = ReadSvgImage(svg);
    const ScreenLayout layout = ComputeLayout(c.width, c.height);
    int ink = 0;
    for (int y = layout.PlotTop(); y < layout.PlotBottom(); ++y) ink += drawn.pixel(layout.PlotLeft() - 2, y) != qRgb(255, 255, 255);
    EXPECT_EQ(ink, 0);
  }

  // Drawn, the SVG's trace lies where the editor draws it.
  const std::string wave = dir / "plot3000.wav";
  EditorPlot editor(wave, 800, 600);
  const QImage image = ReadSvgImage(dir / "plot3000-800.svg");
  ASSERT_FALSE(image.isNull());
  const ScreenLayout layout = ComputeLayout(800, 600);
  // The trace's tint, also where it blends with the frame or the background.
  const auto reddish = [&](int x, int y) {
    const QColor colour = image.pixelColor(x, y);
    return colour.red() - colour.green() > 40 && colour.red() - colour.blue() > 40;
  };
  int missed = 0, traced = 0;
  for (int x = layout.PlotLeft(); x < layout.PlotRight(); ++x) {
    for (int y = 0; y < 600; ++y) {
      if (editor.s.canvas.ReadPixel(x, y) != Colour::LightRed) continue;
      ++traced;
      missed += !(reddish(x, y) || reddish(x, y - 1) || reddish(x, y + 1) || reddish(x - 1, y) || reddish(x + 1, y));
    }
  }
  EXPECT_GT(traced, 1000);
  EXPECT_EQ(missed, 0);
}

TEST(CliPlot, OnlyPlotLoadsQtAndOnlyFormulasLoadMuparser) {
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  struct Case {
    std::vector<std::string> arguments;
    bool loadsQt;
    bool loadsMuparser;
  };
  const std::vector<Case> cases{
      {{"make", "sine", "--points", "100", "--periods", "1", "--vpp", "2", "-o", wave}, false, false},
      {{"edit", wave, "--mirror", "-o", wave}, false, false},
      {{"export", wave, "-o", dir / "wave.csv"}, false, false},
      {{"edit", wave, "--formula", "v/2", "-o", dir / "half.wav"}, false, true},
      {{"plot", wave, "-o", dir / "wave.png"}, true, false},
  };
  for (const Case& c : cases) {
    // The dynamic loader names every object it loads, at start and later.
    const ProgramResult run = RunZepCli(c.arguments, "", {{"LD_DEBUG", "files"}});
    ASSERT_EQ(run.exitCode, 0) << c.arguments[0] << run.err;
    EXPECT_EQ(run.err.find("file=libQt6Core.so") != std::string::npos, c.loadsQt) << c.arguments[3];
    EXPECT_EQ(run.err.find("file=libmuparser.so") != std::string::npos, c.loadsMuparser) << c.arguments[3];
  }
}

TEST(CliPlot, RefusesASizeItCannotDraw) {
  EXPECT_EQ(RunZepCli({"plot", "x.wav", "--size", "20x20", "-o", "x.png"}).exitCode, 2);
  EXPECT_EQ(RunZepCli({"plot", "x.wav"}).exitCode, 2);
}

// The bytes of address space the process holds now.
std::size_t AddressSpace() {
  std::size_t pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm != nullptr) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The canvas as PNG with 4 MB more address space than the process holds
// now: too little for the image of a 4096 x 4096 plot.
QByteArray PngWithLittleMemory(const Canvas& canvas, const PlotControl& view) {
  const rlim_t limit = AddressSpace() + (rlim_t{4} << 20);
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
  return EncodePlot(canvas, view, ImageFormat::Png);
}

// Without the memory for the image of a large plot the PNG is refused
// (File / Export Image then says it could not be drawn), not a crash.
TEST(CliPlot, APlotWithoutTheMemoryForItsImageGivesNoPng) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  TestSession s(4096, 4096);
  const SessionView view(*s);
  EXPECT_EXIT(std::exit(PngWithLittleMemory(s.canvas, view).isEmpty() ? 0 : 3), ::testing::ExitedWithCode(0), "");
}

}  // namespace
