// The spectrum pane: what Analyze / Spectrum opens, what it follows, and
// what it draws, on a canvas without Qt.
#include "display/spectrum_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/spectrum_view.h"
#include "platform/canvas.h"
#include "support/sine_points.h"
#include "support/recording_text.h"
#include "support/test_session.h"

namespace {

bool HasText(const RecordingTextRenderer& text, const std::string& wanted) {
  const auto& texts = text.Texts();
  return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.text.find(wanted) != std::string::npos; });
}

TEST(SpectrumPane, MenuOpensAndClosesItAndItsKeysWorkOnlyWhileOpen) {
  TestSession t;
  SessionSpectrum pane(*t);
  EXPECT_FALSE(pane.Open());
  EXPECT_FALSE(pane.Key('L')) << "closed";
  DispatchCommand(*t, MenuItemId::Spectrum);
  EXPECT_TRUE(pane.Open());
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Spectrum)) << "also with no waveform";

  EXPECT_TRUE(pane.Key('L'));
  EXPECT_TRUE(t->spectrum.logAxis);
  EXPECT_TRUE(pane.Key('P'));
  EXPECT_TRUE(t->spectrum.played);
  // N goes round the windows from Hann.
  const SpectrumWindow round[] = {SpectrumWindow::BlackmanHarris, SpectrumWindow::FlatTop, SpectrumWindow::Rectangular,
                                  SpectrumWindow::Hann};
  for (SpectrumWindow expected : round) {
    EXPECT_TRUE(pane.Key('N'));
    EXPECT_EQ(t->spectrum.window, expected);
  }
  EXPECT_FALSE(pane.Key('X'));
  // A plain letter of a bar entry opens its menu: the pane's keys are none.
  const MenuBar bar = MakeMenuBarDescriptor();
  for (char key : {'L', 'P', 'N'}) {
    for (const MenuEntry& entry : bar.entries) EXPECT_NE(entry.hotKey, key) << entry.text;
  }
  DispatchCommand(*t, MenuItemId::Spectrum);
  EXPECT_FALSE(pane.Open());
}

TEST(SpectrumPane, FollowsTheSelectionWithTheWindowAndSaysSo) {
  TestSession t;
  InstallWaveform(*t, SinePoints(1000, 5, 2.0), 4.0f);
  t->waveform.sampleRate = 1.0e6f;
  t->spectrum.open = true;
  SessionSpectrum pane(*t);
  Canvas canvas(800, 300, Colour::White);
  RecordingTextRenderer text;
  canvas.SetTextRenderer(&text);

  pane.Draw(canvas);
  EXPECT_EQ(pane.Picture().extent, "whole record of 1000 points, no window");
  EXPECT_DOUBLE_EQ(pane.Picture().spectrum.lineSpacing, 1000.0);
  EXPECT_EQ(pane.Picture().readouts.fundamentalLine, 5);
  EXPECT_TRUE(HasText(text, "Fundamental 5.000 kHz  +3.01 dBV"));

  t->marks.selection = {100, 400};
  pane.Draw(canvas);
  EXPECT_EQ(pane.Picture().extent, "points 100 .. 499, Hann window");
  EXPECT_DOUBLE_EQ(pane.Picture().spectrum.lineSpacing, 2500.0);
  EXPECT_EQ(pane.Picture().spectrum.rms.size(), 201u);
  EXPECT_EQ(pane.Picture().readouts.fundamentalLine, 2) << "5 kHz over lines 2.5 kHz apart";
  EXPECT_TRUE(HasText(text, "points 100 .. 499, Hann window"));

  // Nothing changed: nothing drawn again.
  const std::uint64_t drawn = canvas.Generation();
  pane.Draw(canvas);
  EXPECT_EQ(canvas.Generation(), drawn);
}

TEST(SpectrumPane, DrawsTheLinesTheMarksAndReadsTheLineUnderThePointer) {
  SpectrumPicture picture = SpectrumOf([] {
    WaveformContent waveform;
    std::vector<float> points = SinePoints(1000, 5, 2.0);
    for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] += static_cast<float>(0.02 * std::sin(2.0 * std::numbers::pi * 15 * i / 1000));
    waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
    waveform.sampleRate = 1.0e6f;
    return waveform;
  }(), PointRange{}, SpectrumPaneState{});
  Canvas canvas(1000, 400, Colour::White);
  RecordingTextRenderer text;
  canvas.SetTextRenderer(&text);
  DrawSpectrumPane(canvas, 8, picture, 15);

  const SpectrumPaneLayout layout = SpectrumLayoutFor(1000, 400, 8, picture);
  const std::vector<int> columns = ColumnLines(picture.spectrum, layout, false);
  const auto column = [&](int line) {
    return layout.left + static_cast<int>(std::find(columns.begin(), columns.end(), line) - columns.begin());
  };
  // The fundamental red from the bottom to its level, the third harmonic
  // light red, shorter; the marks 1 and 3 over them.
  const int fundamental = column(5);
  const int third = column(15);
  EXPECT_EQ(canvas.ReadPixel(fundamental, layout.bottom - 1), Colour::Red);
  EXPECT_EQ(canvas.ReadPixel(third, layout.bottom - 1), Colour::LightRed);
  auto tip = [&](int x) {
    int y = layout.bottom - 1;
    while (y > layout.top && canvas.ReadPixel(x, y - 1) == canvas.ReadPixel(x, layout.bottom - 1)) --y;
    return y;
  };
  EXPECT_LT(tip(fundamental), tip(third));
  // 40 dB (20 log 100) between them: a quarter of the 160 dB span.
  EXPECT_NEAR(tip(third) - tip(fundamental), (layout.bottom - layout.top) / 4.0, 2.0);
  EXPECT_TRUE(HasText(text, "1"));
  EXPECT_TRUE(HasText(text, "Pointer: 15.000 kHz  -36.99 dBV  (line 15, harmonic 3)"));
  EXPECT_TRUE(HasText(text, "THD -40.00 dB (1 %)"));

  EXPECT_EQ(LineAtColumn(columns, layout, fundamental), 5);
  EXPECT_EQ(LineAtColumn(columns, layout, fundamental + 1), 5) << "the nearest drawn line";
  EXPECT_EQ(LineAtColumn(columns, layout, layout.left - 1), std::nullopt);
}

TEST(SpectrumPane, ItemsFlowIntoRowsOfTheWidth) {
  struct Case {
    std::vector<std::string> items;
    int columns;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{"ab", "cd", "ef"}, 80, {"ab   cd   ef"}},
      {{"ab", "cd", "ef"}, 7, {"ab   cd", "ef"}},
      {{"abcdefghij", "cd"}, 4, {"abcdefghij", "cd"}},
      {{}, 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FlowItems(c.items, c.columns), c.rows) << c.columns;
}

}  // namespace
