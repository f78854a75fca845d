#include "display/spectrum_pane.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "display/time_axis.h"
#include "platform/graphics.h"

namespace {

constexpr int kBackground = Colour::White;
constexpr int kGrid = Colour::LightGrey;
constexpr int kLine = Colour::Blue;
constexpr int kDcLine = 2;  // green
constexpr int kFundamental = Colour::Red;
constexpr int kHarmonic = Colour::LightRed;
// The levels the plot area spans, top to bottom, and the step of its grid.
constexpr double kSpanDb = 160.0;
constexpr double kGridDb = 20.0;

int Last(const LineSpectrum& spectrum) { return static_cast<int>(spectrum.rms.size()) - 1; }

// The column of line k (0 .. last). On the logarithmic axis DC stands at
// the left edge, apart from line 1 by two characters.
int ColumnOf(int k, int last, const SpectrumPaneLayout& layout, bool logAxis) {
  const int width = layout.right - layout.left;
  if (last < 1) return layout.left;
  if (!logAxis) return layout.left + static_cast<int>(std::lround(static_cast<double>(width) * k / last));
  if (k == 0) return layout.left;
  const int gap = 2 * layout.advance;
  const double share = last > 1 ? std::log(static_cast<double>(k)) / std::log(static_cast<double>(last)) : 0.0;
  return layout.left + gap + static_cast<int>(std::lround((width - gap) * share));
}

double TopDb(const LineSpectrum& spectrum) {
  double highest = kFloorDbv;
  for (double rms : spectrum.rms) highest = std::max(highest, Dbv(rms));
  return std::ceil(highest / kGridDb) * kGridDb;
}

int RowOf(double dbv, double topDb, const SpectrumPaneLayout& layout) {
  const double share = std::clamp((topDb - dbv) / kSpanDb, 0.0, 1.0);
  return layout.top + static_cast<int>(std::lround(share * (layout.bottom - layout.top)));
}

void Text(Graphics& graphics, int x, int y, int colour, const std::string& text) {
  graphics.SetPenColour(colour);
  graphics.SetBackColour(kBackground);
  graphics.MovePen(x, y);
  graphics.DrawText(text);
}

void Line(Graphics& graphics, int colour, int x0, int y0, int x1, int y1) {
  graphics.SetPenColour(colour);
  graphics.MovePen(x0, y0);
  graphics.DrawLineTo(x1, y1);
}

// A step of 1, 2 or 5 times a power of ten of at least `least`.
double NiceStep(double least) {
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * decade >= least * (1.0 - 1e-9)) return factor * decade;
  }
  return 10.0 * decade;
}

// "500 Hz", "1.5 kHz", "2 MHz": a frequency of the axis, short.
std::string AxisFrequency(double hertz) {
  if (hertz >= 1e6) return Format("%g MHz", hertz / 1e6);
  if (hertz >= 1e3) return Format("%g kHz", hertz / 1e3);
  return Format("%g Hz", hertz);
}

// The frequencies labelled on the axis.
std::vector<double> AxisFrequencies(const LineSpectrum& spectrum, const SpectrumPaneLayout& layout, bool logAxis) {
  const double highest = Last(spectrum) * spectrum.lineSpacing;
  std::vector<double> ticks;
  if (!(highest > 0.0)) return ticks;
  const int labels = std::max(2, (layout.right - layout.left) / (10 * layout.advance));
  if (!logAxis) {
    const double step = NiceStep(highest / labels);
    for (double f = 0.0; f <= highest * (1.0 + 1e-9); f += step) ticks.push_back(f);
    return ticks;
  }
  for (double decade = std::pow(10.0, std::ceil(std::log10(spectrum.lineSpacing) - 1e-9)); decade <= highest * (1.0 + 1e-9);
       decade *= 10.0) {
    ticks.push_back(decade);
  }
  return ticks;
}

int ColumnOfFrequency(double hertz, const LineSpectrum& spectrum, const SpectrumPaneLayout& layout, bool logAxis) {
  const int last = Last(spectrum);
  const double k = hertz / spectrum.lineSpacing;
  if (!logAxis) return layout.left + static_cast<int>(std::lround((layout.right - layout.left) * k / last));
  const int gap = 2 * layout.advance;
  const double share = last > 1 ? std::log(k) / std::log(static_cast<double>(last)) : 0.0;
  return layout.left + gap + static_cast<int>(std::lround((layout.right - layout.left - gap) * share));
}

void DrawGrid(Graphics& graphics, const SpectrumPicture& picture, const SpectrumPaneLayout& layout, double topDb) {
  const int rows = static_cast<int>(kSpanDb / kGridDb);
  const int rowStep = (layout.bottom - layout.top) / rows < layout.lineHeight ? 2 : 1;
  for (int row = 0; row <= rows; ++row) {
    const double dbv = topDb - row * kGridDb;
    const int y = RowOf(dbv, topDb, layout);
    if (row > 0 && row < rows) Line(graphics, kGrid, layout.left + 1, y, layout.right - 1, y);
    if (row % rowStep != 0) continue;
    const std::string label = Format("%+.0f", dbv);
    const std::string text = dbv == 0.0 ? "0" : label;
    Text(graphics, layout.left - layout.advance * (static_cast<int>(text.size()) + 1), y + layout.lineHeight / 3,
         Colour::Black, text);
  }
  const int labelY = layout.bottom + layout.lineHeight;
  int clearFrom = 0;
  for (double f : AxisFrequencies(picture.spectrum, layout, picture.logAxis)) {
    const int x = ColumnOfFrequency(f, picture.spectrum, layout, picture.logAxis);
    if (x > layout.left && x < layout.right) Line(graphics, kGrid, x, layout.top + 1, x, layout.bottom - 1);
    const std::string text = AxisFrequency(f);
    const int start = x - static_cast<int>(text.size()) * layout.advance / 2;
    if (start < clearFrom) continue;
    Text(graphics, start, labelY, Colour::Black, text);
    clearFrom = start + static_cast<int>(text.size() + 2) * layout.advance;
  }
  if (picture.logAxis) Text(graphics, layout.left - layout.advance, labelY, kDcLine, "DC");
  graphics.SetPenColour(Colour::Black);
  graphics.MovePen(layout.left, layout.top);
  graphics.DrawLineTo(layout.right, layout.top);
  graphics.DrawLineTo(layout.right, layout.bottom);
  graphics.DrawLineTo(layout.left, layout.bottom);
  graphics.DrawLineTo(layout.left, layout.top);
}

// The marks of the fundamental (1) and its harmonics (2 .. 10) above their
// lines, each where it does not cover the one before.
void DrawMarks(Graphics& graphics, const SpectrumPicture& picture, const SpectrumPaneLayout& layout, double topDb) {
  const SpectrumReadouts& readouts = picture.readouts;
  if (!readouts.valid) return;
  const int last = Last(picture.spectrum);
  std::vector<int> lines = {readouts.fundamentalLine};
  for (int k : readouts.harmonicLines) lines.push_back(k);
  int clearFrom = layout.left - layout.advance;
  for (size_t h = 0; h < lines.size(); ++h) {
    const int k = lines[h];
    const int x = ColumnOf(k, last, layout, picture.logAxis);
    const int y = RowOf(Dbv(picture.spectrum.rms[static_cast<size_t>(k)]), topDb, layout);
    const int colour = h == 0 ? kFundamental : kHarmonic;
    Line(graphics, colour, x, layout.bottom, x, y);
    const std::string number = std::to_string(h + 1);
    const int start = x - static_cast<int>(number.size()) * layout.advance / 2;
    if (start < clearFrom) continue;
    const int baseline = std::max(layout.top + layout.lineHeight, y - 3);
    Text(graphics, start, baseline, colour, number);
    clearFrom = start + static_cast<int>(number.size() + 1) * layout.advance;
  }
}

void DrawRows(Graphics& graphics, const std::vector<std::string>& rows, int firstBaseline, const SpectrumPaneLayout& layout) {
  for (size_t i = 0; i < rows.size(); ++i) {
    Text(graphics, layout.advance, firstBaseline + static_cast<int>(i) * layout.lineHeight, Colour::Black, rows[i]);
  }
}

int Columns(int width, int advance) { return std::max(1, (width - 2 * advance) / std::max(1, advance)); }

std::string Percent(double ratio) {
  const double percent = 100.0 * ratio;
  return percent >= 0.01 ? Format("%.3g %%", percent) : Format("%.2e %%", percent);
}

}  // namespace

std::string DbvText(double dbv) { return Format("%+.2f dBV", dbv); }

std::vector<std::string> FlowItems(const std::vector<std::string>& items, int columns) {
  std::vector<std::string> rows;
  for (const std::string& item : items) {
    if (!rows.empty() && rows.back().size() + 3 + item.size() <= static_cast<size_t>(columns)) {
      rows.back() += "   " + item;
    } else {
      rows.push_back(item);
    }
  }
  return rows;
}

std::vector<std::string> TitleItems(const SpectrumPicture& picture) {
  std::vector<std::string> items = {picture.played ? "Spectrum as played" : "Spectrum as composed"};
  if (!picture.extent.empty()) items.push_back(picture.extent);
  items.push_back(picture.logAxis ? "dBV (RMS), log axis" : "dBV (RMS), linear axis");
  if (picture.showKeys) items.push_back("Keys: P source, L axis, N window");
  return items;
}

std::vector<std::string> ReadoutItems(const SpectrumPicture& picture) {
  if (picture.extent.empty()) return {"No waveform."};
  const SpectrumReadouts& r = picture.readouts;
  if (!r.valid) return {"No line above DC.", "DC " + Format("%.4f V", r.dcVolts)};
  std::vector<std::string> items = {"Fundamental " + FrequencyText(r.fundamentalHz) + "  " + DbvText(r.fundamentalDbv)};
  if (r.harmonicCount > 0) {
    items.push_back(Format("THD %.2f dB (%s)", r.thdDb, Percent(r.thdRatio).c_str()));
  } else {
    items.push_back("THD: no harmonic below Fs/2");
  }
  items.push_back(Format("SFDR %.2f dB", r.sfdrDb));
  items.push_back("Noise floor " + DbvText(r.noiseFloorDbv));
  items.push_back(Format("DC %.4f V", r.dcVolts));
  return items;
}

std::string LineReadout(const SpectrumPicture& picture, int line) {
  const auto& rms = picture.spectrum.rms;
  if (line < 0 || line >= static_cast<int>(rms.size())) return "";
  std::string text = "Pointer: " + FrequencyText(line * picture.spectrum.lineSpacing) + "  " +
                     DbvText(Dbv(rms[static_cast<size_t>(line)])) + Format("  (line %d", line);
  const SpectrumReadouts& r = picture.readouts;
  if (line == 0) {
    text += ", DC";
  } else if (r.valid && line == r.fundamentalLine) {
    text += ", fundamental";
  } else {
    for (size_t h = 0; h < r.harmonicLines.size(); ++h) {
      if (r.harmonicLines[h] == line) text += Format(", harmonic %d", static_cast<int>(h) + 2);
    }
  }
  return text + ")";
}

SpectrumPaneLayout SpectrumLayoutFor(int width, int height, int advance, const SpectrumPicture& picture) {
  SpectrumPaneLayout layout;
  layout.width = width;
  layout.height = height;
  layout.advance = std::max(1, advance);
  layout.lineHeight = 2 * layout.advance + 2;
  const int columns = Columns(width, layout.advance);
  layout.titleRows = static_cast<int>(FlowItems(TitleItems(picture), columns).size());
  layout.readoutRows = static_cast<int>(FlowItems(ReadoutItems(picture), columns).size()) + 1;
  layout.left = 6 * layout.advance;
  layout.right = width - 4 * layout.advance;
  layout.top = layout.titleRows * layout.lineHeight + layout.lineHeight;
  layout.bottom = height - (layout.readoutRows + 1) * layout.lineHeight - layout.lineHeight / 2;
  return layout;
}

std::vector<int> ColumnLines(const LineSpectrum& spectrum, const SpectrumPaneLayout& layout, bool logAxis) {
  std::vector<int> columns(static_cast<size_t>(std::max(0, layout.right - layout.left + 1)), -1);
  const int last = Last(spectrum);
  for (int k = 0; k <= last; ++k) {
    const int x = ColumnOf(k, last, layout, logAxis) - layout.left;
    if (x < 0 || x >= static_cast<int>(columns.size())) continue;
    int& held = columns[static_cast<size_t>(x)];
    if (held < 0 || spectrum.rms[static_cast<size_t>(k)] > spectrum.rms[static_cast<size_t>(held)]) held = k;
  }
  return columns;
}

std::optional<int> LineAtColumn(const std::vector<int>& columns, const SpectrumPaneLayout& layout, int x) {
  const int at = x - layout.left;
  if (at < 0 || at >= static_cast<int>(columns.size())) return std::nullopt;
  for (int reach = 0; reach <= layout.advance; ++reach) {
    for (int side : {at - reach, at + reach}) {
      if (side >= 0 && side < static_cast<int>(columns.size()) && columns[static_cast<size_t>(side)] >= 0) {
        return columns[static_cast<size_t>(side)];
      }
    }
  }
  return std::nullopt;
}

void DrawSpectrumPane(Graphics& graphics, int advance, const SpectrumPicture& picture, std::optional<int> pointerLine) {
  const int width = graphics.ScreenWidth();
  const int height = graphics.ScreenHeight();
  const SpectrumPaneLayout layout = SpectrumLayoutFor(width, height, advance, picture);
  const int columns = Columns(width, layout.advance);
  const std::vector<std::string> title = FlowItems(TitleItems(picture), columns);
  DrawRows(graphics, title, layout.lineHeight - layout.lineHeight / 4, layout);
  std::vector<std::string> readouts = FlowItems(ReadoutItems(picture), columns);
  readouts.push_back(pointerLine ? LineReadout(picture, *pointerLine) : "");
  DrawRows(graphics, readouts, height - layout.readoutRows * layout.lineHeight + layout.lineHeight / 2, layout);
  if (!layout.Fits() || picture.spectrum.rms.size() < 2) return;

  const double topDb = TopDb(picture.spectrum);
  DrawGrid(graphics, picture, layout, topDb);
  const std::vector<int> lines = ColumnLines(picture.spectrum, layout, picture.logAxis);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int k = lines[i];
    if (k < 0) continue;
    const int x = layout.left + static_cast<int>(i);
    const int y = RowOf(Dbv(picture.spectrum.rms[static_cast<size_t>(k)]), topDb, layout);
    if (y < layout.bottom) Line(graphics, k == 0 ? kDcLine : kLine, x, layout.bottom, x, y);
  }
  DrawMarks(graphics, picture, layout, topDb);
}
