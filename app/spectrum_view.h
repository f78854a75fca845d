#pragma once

#include <optional>
#include <vector>

#include "display/spectrum_pane.h"
#include "display/view_marks.h"
#include "model/waveform.h"
#include "platform/spectrum_control.h"

struct Session;

// The spectrum of the waveform as the pane's state asks for it: the whole
// record with no window, or the selected range with the state's window; the
// volts as composed or as the generator plays them (the DAC codes of the
// download, with the hold's envelope). With windowWholeRecord, the whole
// record is weighted by the state's window too.
SpectrumPicture SpectrumOf(const WaveformContent& waveform, PointRange selection, const SpectrumPaneState& state,
                           bool windowWholeRecord = false);

// Analyze / Spectrum: opens the pane, or closes it.
void ToggleSpectrumPane(Session& session);

// The pane over the session: it draws again only when the waveform, the
// selection, its state, its size or the line under the pointer changed.
class SessionSpectrum : public SpectrumControl {
 public:
  explicit SessionSpectrum(Session& session) : session_(session) {}

  bool Open() const override;
  void Draw(Canvas& canvas) override;
  void PointerAt(std::optional<int> x) override { pointerX_ = x; }
  bool Key(char key) override;

  const SpectrumPicture& Picture() const { return picture_; }
  // The pane's layout when it was last drawn.
  const SpectrumPaneLayout& Layout() const { return layout_; }
  // The line the pointer read when the pane was last drawn.
  std::optional<int> PointerLine() const { return drawn_ ? drawn_->pointerLine : std::nullopt; }

 private:
  // What the picture was computed from.
  struct Source {
    WaveformContent waveform;
    PointRange selection;
    SpectrumPaneState state;
    bool operator==(const Source&) const = default;
  };
  // What was drawn, besides the picture.
  struct Drawn {
    int width = 0;
    int height = 0;
    int advance = 0;
    std::optional<int> pointerLine;
    bool operator==(const Drawn&) const = default;
  };

  Session& session_;
  std::optional<Source> source_;
  std::optional<Drawn> drawn_;
  SpectrumPicture picture_;
  SpectrumPaneLayout layout_;
  std::optional<int> pointerX_;
};
