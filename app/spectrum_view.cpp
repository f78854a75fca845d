#include "app/spectrum_view.h"

#include <algorithm>
#include <span>

#include "app/session.h"
#include "core/text_format.h"
#include "display/layout.h"
#include "display/view_scale.h"
#include "link/played_volts.h"
#include "platform/canvas.h"
#include "synth/spectrum.h"

namespace {

// The pane's characters as wide as the plot's, and never narrower than 7.
int PaneAdvance(const Session& session) {
  const ScreenLayout layout = ComputeLayout(session.graphics.ScreenWidth(), session.graphics.ScreenHeight());
  return std::max(7, ScaleFor(layout).textAdvance);
}

}  // namespace

SpectrumPicture SpectrumOf(const WaveformContent& waveform, PointRange selection, const SpectrumPaneState& state,
                           bool windowWholeRecord) {
  SpectrumPicture picture;
  picture.played = state.played;
  picture.logAxis = state.logAxis;
  const int n = waveform.pointCount();
  if (n == 0) return picture;
  const std::vector<float> played = state.played ? PlayedVolts(waveform) : std::vector<float>();
  const std::vector<float>& volts = state.played ? played : waveform.points();
  std::span<const float> points(volts);
  SpectrumWindow window = SpectrumWindow::Rectangular;
  const bool part = !selection.Empty() && selection.start >= 0 && selection.start + selection.length <= n &&
                    selection.length < n;
  if (part) {
    points = points.subspan(static_cast<size_t>(selection.start), static_cast<size_t>(selection.length));
    window = state.window;
    picture.extent = Format("points %d .. %d, %s", selection.start, selection.start + selection.length - 1,
                            WindowTitle(window));
  } else {
    if (windowWholeRecord) window = state.window;
    picture.extent = Format("whole record of %d points, %s", n, WindowTitle(window));
  }
  picture.spectrum = ComputeLineSpectrum(points, waveform.sampleRate, window, state.played);
  picture.readouts = ReadSpectrum(picture.spectrum);
  return picture;
}

void ToggleSpectrumPane(Session& session) {
  session.spectrum.open = !session.spectrum.open;
}

bool SessionSpectrum::Open() const { return session_.spectrum.open; }

void SessionSpectrum::Draw(Canvas& canvas) {
  Source source{session_.waveform, session_.marks.selection, session_.spectrum};
  if (source_ != source) {
    picture_ = SpectrumOf(source.waveform, source.selection, source.state);
    source_ = std::move(source);
    drawn_.reset();
  }
  Drawn drawn{canvas.ScreenWidth(), canvas.ScreenHeight(), PaneAdvance(session_), std::nullopt};
  layout_ = SpectrumLayoutFor(drawn.width, drawn.height, drawn.advance, picture_);
  if (pointerX_) {
    drawn.pointerLine = LineAtColumn(ColumnLines(picture_.spectrum, layout_, picture_.logAxis), layout_, *pointerX_);
  }
  if (drawn_ == drawn) return;
  canvas.Resize(drawn.width, drawn.height);
  canvas.SetScale(1, drawn.advance);
  DrawSpectrumPane(canvas, drawn.advance, picture_, drawn.pointerLine);
  drawn_ = drawn;
}

bool SessionSpectrum::Key(char key) {
  SpectrumPaneState& state = session_.spectrum;
  if (!state.open) return false;
  switch (key) {
    case 'L': state.logAxis = !state.logAxis; return true;
    case 'P': state.played = !state.played; return true;
    case 'N': {
      const auto* at = std::find(std::begin(kSpectrumWindows), std::end(kSpectrumWindows), state.window);
      // Round the four; the window weighs a selected range only.
      ++at;
      if (at == std::end(kSpectrumWindows)) at = std::begin(kSpectrumWindows);
      state.window = *at;
      return true;
    }
    default: return false;
  }
}
