#include "files/waveform_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/text_catalogue.h"
#include "files/file_memory.h"
#include "files/file_selection.h"
#include "files/file_state.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "model/waveform_view.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

// How many points a load or a save handles between two feeds of its meter.
constexpr int kMeterBlock = 512;
// How much of a waveform file is made before it is written out.
constexpr size_t kPieceBytes = 32 * 1024;

// The header of a waveform file as read, before any of it is checked.
struct FileHeader {
  std::int64_t pointCount = 0;
  float sampleRate = 0.0f;
  std::int64_t triggerSource = 0;
  double triggerRate = 0.0;
};

// The load under way: where the file is, its name as picked, its numbers,
// and the waveform and view it goes to.
struct LoadedFile {
  std::string path;
  std::string name;
  NumberReader& reader;
  Waveform& waveform;
  WaveformView& view;
};

// A file that was picked but could not be read: the box names it and says
// why; the waveform, its name and the save path's state stay as they were,
// so nothing offers the unread file afterwards.
LoadOutcome ReportUnreadable(MessageBoxes& boxes, const std::string& path, const std::string& reason) {
  ShowBox(boxes, BoxOf(BoxId::FileUnreadable, {path, reason}));
  return LoadOutcome::Unchanged;
}

// A load that ends before its settings are applied: the box that says why,
// then an empty waveform. The picked file was read, so it counts as chosen.
LoadOutcome RefuseFile(const FileTools& tools, const LoadedFile& file, BoxId why) {
  tools.state.saveNameReady = false;
  ShowBox(tools.toolkit, why);
  ClearWaveform(file.waveform, file.view);
  return LoadOutcome::Refused;
}

// A read that gave no number: the source failed, or the file is refused.
LoadOutcome RefuseRead(const FileTools& tools, const LoadedFile& file) {
  if (!file.reader.SourceFailure().empty()) return ReportUnreadable(tools.toolkit, file.path, file.reader.SourceFailure());
  return RefuseFile(tools, file, BoxId::FileFormatInvalid);
}

// Reads and checks the header; refuses the file when a field is not a
// number or the point count is not that of a waveform.
std::variant<FileHeader, LoadOutcome> ReadHeader(const FileTools& tools, const LoadedFile& file) {
  NumberReader& reader = file.reader;
  const std::optional<std::int64_t> count = reader.NextInteger();
  if (count && !PointCountValid(*count)) {
    return RefuseFile(tools, file, BoxId::PointCountInvalid);
  }
  const std::optional<float> sampleRate = count ? reader.NextFloat() : std::nullopt;
  const std::optional<std::int64_t> triggerSource = sampleRate ? reader.NextInteger() : std::nullopt;
  const std::optional<double> triggerRate = triggerSource ? reader.NextDouble() : std::nullopt;
  if (!triggerRate) return RefuseRead(tools, file);
  return FileHeader{*count, *sampleRate, *triggerSource, *triggerRate};
}

// The next points, from the start of block: as many of the usual ones as
// follow, else one of another form; none when the next word is no number.
size_t ReadSomePoints(NumberReader& reader, std::span<float> block) {
  if (const size_t got = reader.NextShortFloats(block)) return got;
  const std::optional<float> volts = reader.NextFloat();
  if (!volts) return 0;
  block[0] = *volts;
  return 1;
}

// Reads the points under a progress meter, apart from the waveform, so a
// refused file leaves every point as it was.
std::variant<std::vector<float>, LoadOutcome> ReadPoints(const FileTools& tools, const LoadedFile& file, int count) {
  std::vector<float> points(static_cast<size_t>(count));
  ProgressMeter meter(tools.toolkit, MeterId::LoadFile);
  std::optional<LoadOutcome> refused;
  const std::span<float> all(points);
  for (size_t read = 0; read < all.size() && !refused;) {
    const std::span<float> block = all.subspan(read, std::min(all.size() - read, static_cast<size_t>(kMeterBlock)));
    const size_t got = ReadSomePoints(file.reader, block);
    const auto valid = static_cast<size_t>(
        std::find_if_not(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got), VoltageValid) -
        block.begin());
    meter.ShowSteps(static_cast<int>(read), static_cast<int>(read + valid), count);
    read += valid;
    if (got == 0) {
      refused = RefuseRead(tools, file);
    } else if (valid < got) {
      refused = RefuseFile(tools, file, BoxId::VoltageInvalid);
    }
  }
  meter.Close();
  if (refused) return *refused;
  return points;
}

void ReportSettingsFault(MessageBoxes& toolkit, SettingsFault fault, double triggerRate) {
  switch (fault) {
    case SettingsFault::VppTooHigh:
      ShowBox(toolkit, BoxId::VppTooHigh);
      break;
    case SettingsFault::SampleRate:
      ShowBox(toolkit, BoxId::SampleRateInvalid);
      break;
    case SettingsFault::TriggerSource:
      ShowBox(toolkit, BoxId::TriggerSourceInvalid);
      break;
    case SettingsFault::TriggerRate:
      ShowBox(toolkit, BoxId::TriggerRateInvalid);
      ShowBox(toolkit, BoxOf(BoxId::TriggerRateRead, {RateReadValue(triggerRate)}));
      break;
    case SettingsFault::None:
      break;
  }
}

// What follows the last separator of a path, or the whole path.
std::string BareName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The waveform file of the first count points, made a block of points at a
// time under the meter and handed to write in pieces.
void WriteWaveformText(const Waveform& waveform, int count, ProgressMeter& meter, const PieceWriter& write) {
  std::string piece;
  piece.reserve(kPieceBytes + kPieceBytes / 4);
  AppendHeader(piece, waveform, count);
  const std::span<const float> points(waveform.points().data(), static_cast<size_t>(count));
  for (int i = 0; i < count; i += kMeterBlock) {
    const int end = std::min(i + kMeterBlock, count);
    meter.ShowSteps(i, end, count);
    AppendPoints(piece, points.subspan(static_cast<size_t>(i), static_cast<size_t>(end - i)));
    if (piece.size() >= kPieceBytes) {
      if (!write(piece)) return;
      piece.clear();
    }
  }
  write(piece);
}

// Asks for the path until the user accepts one that may be written; false
// on Esc.
bool PromptSavePath(const FileTools& tools) {
  Toolkit& toolkit = tools.toolkit;
  FileState& files = tools.state;
  for (;;) {
    if (!toolkit.PromptText(PromptId::SavePath, -1, -1, CatalogueText(PromptId::SavePath), files.savePath, PathTextLength)) return false;
    if (!tools.os.FileExists(files.savePath) ||
        ConfirmBox(toolkit, BoxId::OverwriteFile) == 0) {
      return true;
    }
    toolkit.SoundBeep();
    ShowBox(toolkit, BoxId::NewFileName);
    files.saveNameReady = false;
  }
}

// Loads the picked file; its buffers are allocated here.
LoadOutcome LoadChosenFile(const FileTools& tools, Waveform& waveform, WaveformView& view, const ChosenFile& chosen) {
  const std::string path = chosen.Path();
  const OpenedSource opened = tools.os.OpenFile(path);
  if (!opened.source) return ReportUnreadable(tools.toolkit, path, opened.failure);
  NumberReader reader(*opened.source);
  const LoadedFile file{path, chosen.name, reader, waveform, view};
  const std::variant<FileHeader, LoadOutcome> header = ReadHeader(tools, file);
  if (const LoadOutcome* refused = std::get_if<LoadOutcome>(&header)) return *refused;
  const FileHeader& read = std::get<FileHeader>(header);
  std::variant<std::vector<float>, LoadOutcome> points = ReadPoints(tools, file, static_cast<int>(read.pointCount));
  if (const LoadOutcome* refused = std::get_if<LoadOutcome>(&points)) return *refused;

  // The settings are checked on the installed waveform; a refusal clears it.
  FileState& files = tools.state;
  waveform.fileName = chosen.name;
  files.openedPath = path;
  files.saveNameReady = false;
  waveform.SetPoints(std::move(std::get<std::vector<float>>(points)), NominalAmplitude::Measured);
  const SettingsFault fault =
      CheckLoadedSettings(waveform.amplitudeVpp(), read.sampleRate, read.triggerSource, read.triggerRate);
  if (fault != SettingsFault::None) {
    ReportSettingsFault(tools.toolkit, fault, read.triggerRate);
    ClearWaveform(waveform, view);
    return LoadOutcome::Refused;
  }
  waveform.sampleRate = read.sampleRate;
  waveform.triggerSource = static_cast<std::int16_t>(read.triggerSource);
  waveform.triggerRate = read.triggerRate;
  if (tools.tracksEdits) files.savedContent = waveform;
  RememberWaveformFile(files, tools.os, path);
  return LoadOutcome::Loaded;
}

}  // namespace

LoadOutcome LoadWaveformFile(const FileTools& tools, Waveform& waveform, WaveformView& view) {
  const std::optional<ChosenFile> chosen = ChooseFile(tools, FileKind::Waveforms, "*.wav", true);
  if (!chosen) return LoadOutcome::Unchanged;
  return LoadWaveformFrom(tools, waveform, view, *chosen);
}

LoadOutcome LoadWaveformFrom(const FileTools& tools, Waveform& waveform, WaveformView& view, const ChosenFile& file) {
  try {
    return LoadChosenFile(tools, waveform, view, file);
  } catch (const std::bad_alloc&) {
    return ReportUnreadable(tools.toolkit, file.Path(), std::strerror(ENOMEM));
  }
}

LoadOutcome LoadWaveformPath(const FileTools& tools, Waveform& waveform, WaveformView& view,
                             const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return LoadWaveformFrom(tools, waveform, view, ChosenFile{"", path});
  return LoadWaveformFrom(tools, waveform, view,
                          ChosenFile{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)});
}

void SaveWaveformFile(const FileTools& tools, Waveform& waveform, int count) {
  Toolkit& toolkit = tools.toolkit;
  FileState& files = tools.state;
  if (!files.saveNameReady) {
    files.savePath = ProposedPath(StartDirectory(files, tools.os, FileKind::Waveforms), waveform.fileName);
    waveform.fileName.clear();
    files.saveNameReady = true;
  }
  if (!PromptSavePath(tools)) return;
  files.saveNameReady = true;

  ProgressMeter meter(toolkit, MeterId::SaveFile);
  std::string failure;
  try {
    failure = tools.os.WriteFileReplacingInPieces(
        files.savePath, [&](const PieceWriter& write) { WriteWaveformText(waveform, count, meter, write); });
  } catch (const std::bad_alloc&) {
    failure = std::strerror(ENOMEM);
  }
  meter.Close();
  if (!failure.empty()) {
    ShowBox(toolkit, BoxOf(BoxId::FileNotSaved, {files.savePath, failure}));
    return;
  }
  waveform.fileName = BareName(files.savePath);
  if (tools.tracksEdits) files.savedContent = waveform;
  RememberWaveformFile(files, tools.os, files.savePath);
}

bool ConfirmDiscardEdits(MessageBoxes& boxes) {
  return ConfirmBox(boxes, BoxId::DiscardEdits) == 0;
}

bool HasUnsavedChanges(const FileState& files, const WaveformContent& waveform) {
  if (waveform.pointCount() == 0) return false;
  WaveformContent named = files.savedContent;
  named.fileName = waveform.fileName;
  return !(named == waveform);
}
