#include "cli/spectrum_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/spectrum_view.h"
#include "cli/cli_run.h"
#include "core/text_format.h"
#include "synth/spectrum.h"

void WriteSpectrumCsv(const LineSpectrum& spectrum, const PieceWriter& write) {
  std::string text = "frequency,dBV\n";
  for (size_t k = 0; k < spectrum.rms.size(); ++k) {
    text += Format("%.9g,%.4f\n", static_cast<double>(k) * spectrum.lineSpacing, Dbv(spectrum.rms[k]));
    if (text.size() >= 60000) {
      if (!write(text)) return;
      text.clear();
    }
  }
  write(text);
}

std::string SpectrumJson(const SpectrumPicture& picture) {
  const LineSpectrum& s = picture.spectrum;
  const SpectrumReadouts& r = picture.readouts;
  std::string json = Format("{\"source\":\"%s\",\"window\":\"%s\",\"lines\":%d,\"lineSpacing\":%.9g,",
                            picture.played ? "played" : "composed", WindowName(s.window),
                            static_cast<int>(s.rms.size()), s.lineSpacing);
  json += Format("\"dcVolts\":%.9g,", r.dcVolts);
  if (!r.valid) return json + "\"fundamental\":null}\n";
  json += Format("\"fundamental\":{\"line\":%d,\"frequency\":%.9g,\"dBV\":%.4f},\"harmonics\":[", r.fundamentalLine,
                 r.fundamentalHz, r.fundamentalDbv);
  for (size_t h = 0; h < r.harmonicLines.size(); ++h) {
    json += Format("%s{\"order\":%d,\"line\":%d,\"frequency\":%.9g,\"dBV\":%.4f}", h == 0 ? "" : ",",
                   static_cast<int>(h) + 2, r.harmonicLines[h], r.harmonicLines[h] * s.lineSpacing, r.harmonicDbv[h]);
  }
  json += "],";
  if (r.harmonicCount > 0) {
    json += Format("\"thdDb\":%.4f,\"thdPercent\":%.6g,", r.thdDb, 100.0 * r.thdRatio);
  } else {
    json += "\"thdDb\":null,\"thdPercent\":null,";
  }
  json += Format("\"sfdrDb\":%.4f,\"spurFrequency\":%.9g,\"noiseFloorDbv\":%.4f}\n", r.sfdrDb,
                 r.spurLine * s.lineSpacing, r.noiseFloorDbv);
  return json;
}

SpectrumPicture FileSpectrum(CliRun& run, const std::string& path, const SpectrumPaneState& state) {
  run.Run(OpenStep(path));
  SpectrumPicture picture = SpectrumOf(run.session.waveform, PointRange{}, state, true);
  picture.showKeys = false;
  return picture;
}

void PrintSpectrumJson(const SpectrumPicture& picture) {
  const std::string text = SpectrumJson(picture);
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return;
  Fail(std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "cannot be written"));
}
