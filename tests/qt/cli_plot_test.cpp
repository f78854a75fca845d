#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "app/command_loop.h"
#include "cli_program.h"
#include "display/view_scale.h"
#include "platform/qt/qt_image_encoder.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/vga_palette.h"
#include "support/test_session.h"

// zep-cli plot draws what the editor's window shows after File / Open.

namespace {

// The image file as pixels: a PNG read, an SVG drawn at its view box's size.
QImage ReadImage(const std::string& path) {
  if (path.ends_with(".png")) return QImage(QString::fromStdString(path));
  QSvgRenderer svg(QString::fromStdString(path));
  QImage image(svg.viewBox().size(), QImage::Format_RGB32);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

TEST(CliPlot, TheImageIsTheEditorsPlotPixelForPixel) {
  TempDir dir;
  const std::string wave = dir / "plot.wav";
  ASSERT_EQ(
      RunZepCli({"make", "damped-sine", "--points", "3000", "--periods", "9", "--vpp", "7", "--b", "-3", "-o", wave})
          .exitCode,
      0);
  // The editor's plot at that size: texts and lines grown with it.
  TestSession s(800, 600);
  QtTextRenderer text;
  s.canvas.SetTextRenderer(&text);
  FitCanvas(s.canvas, 800, 600);
  StartUp(*s);
  OpenInEditor(s.toolkit, *s, wave);
  s.toolkit.VerifyDone();
  for (const std::string name : {"plot.png", "plot.svg"}) {
    const ProgramResult plotted = RunZepCli({"plot", wave, "--size", "800x600", "-o", dir / name});
    ASSERT_EQ(plotted.exitCode, 0) << plotted.err;
    EXPECT_EQ(plotted.err, "");
    const QImage image = ReadImage(dir / name);
    ASSERT_EQ(image.width(), 800) << name;
    ASSERT_EQ(image.height(), 600) << name;
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const QRgb shown = VgaPalette()[s.canvas.ReadPixel(x, y) & 0x0F];
        if (image.pixel(x, y) != shown) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << name;
  }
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
QByteArray PngWithLittleMemory(const Canvas& canvas) {
  const rlim_t limit = AddressSpace() + (rlim_t{4} << 20);
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
  return EncodeCanvas(canvas, ImageFormat::Png);
}

// Without the memory for the image of a large plot the PNG is refused
// (File / Export Image then says it could not be drawn), not a crash.
TEST(CliPlot, APlotWithoutTheMemoryForItsImageGivesNoPng) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  const Canvas canvas(4096, 4096, Colour::White);
  EXPECT_EXIT(std::exit(PngWithLittleMemory(canvas).isEmpty() ? 0 : 3), ::testing::ExitedWithCode(0), "");
}

}  // namespace
