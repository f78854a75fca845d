#include "files/waveform_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "core/text_format.h"
#include "files/file_memory.h"
#include "files/file_selection.h"
#include "files/waveform_text.h"
#include "link/trigger_form.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

constexpr char kLoadAborted[] = "Error... Load Aborted!";
constexpr char kFormatAborted[] = "Error... Load Aborted:";
constexpr char kInvalidFormat[] = "Invalid file format.";
constexpr char kInvalidVoltage[] = "An invalid data voltage was \nfound in the file.\nMin= -10.0 V, Max= 10.0 V.";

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

// The file being loaded: where it is, its name as picked, and its numbers.
struct LoadedFile {
  std::string path;
  std::string name;
  NumberReader& reader;
};

// A file that was picked but could not be read: the box names it and says
// why; the waveform, its name and the save path's state stay as they were,
// so nothing offers the unread file afterwards.
void ReportUnreadable(Session& session, const std::string& path, const std::string& reason) {
  session.toolkit.ShowMessageBox(-1, -1, "Error:", Format("%s\ncould not be read: %s.", path.c_str(), reason.c_str()));
}

// A load that ends before its settings are applied: the box, then an empty
// waveform. The picked file was read, so it counts as chosen.
void RefuseFile(Session& session, const char* title, const std::string& text) {
  session.files.saveNameReady = false;
  session.toolkit.ShowMessageBox(-1, -1, title, text);
  ClearWaveform(session.waveform, session.view);
}

// A read that gave no number: the source failed, or the file is refused.
void RefuseRead(Session& session, const LoadedFile& file) {
  if (!file.reader.SourceFailure().empty()) {
    ReportUnreadable(session, file.path, file.reader.SourceFailure());
  } else {
    RefuseFile(session, kFormatAborted, kInvalidFormat);
  }
}

// Reads and checks the header; refuses the file and returns nothing when a
// field is not a number or the point count is not that of a waveform.
std::optional<FileHeader> ReadHeader(Session& session, const LoadedFile& file) {
  NumberReader& reader = file.reader;
  const std::optional<std::int64_t> count = reader.NextInteger();
  if (count && !PointCountValid(*count)) {
    RefuseFile(session, kLoadAborted, "Invalid Number of Points value.\nMin= 8, Max= 16300.");
    return std::nullopt;
  }
  const std::optional<float> sampleRate = count ? reader.NextFloat() : std::nullopt;
  const std::optional<std::int64_t> triggerSource = sampleRate ? reader.NextInteger() : std::nullopt;
  const std::optional<double> triggerRate = triggerSource ? reader.NextDouble() : std::nullopt;
  if (!triggerRate) {
    RefuseRead(session, file);
    return std::nullopt;
  }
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
// refused file leaves every point as it was; nothing when it was refused.
std::optional<std::vector<float>> ReadPoints(Session& session, const LoadedFile& file, int count) {
  Toolkit& toolkit = session.toolkit;
  std::vector<float> points(static_cast<size_t>(count));
  ProgressMeter meter(toolkit, -1, -1, "Loading Data Points...", "% Done:0:100");
  bool accepted = true;
  const std::span<float> all(points);
  for (size_t read = 0; read < all.size() && accepted;) {
    const std::span<float> block = all.subspan(read, std::min(all.size() - read, static_cast<size_t>(kMeterBlock)));
    const size_t got = ReadSomePoints(file.reader, block);
    const auto valid = static_cast<size_t>(
        std::find_if_not(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got), VoltageValid) -
        block.begin());
    meter.ShowSteps(static_cast<int>(read), static_cast<int>(read + valid), count);
    read += valid;
    if (got == 0) {
      RefuseRead(session, file);
      accepted = false;
    } else if (valid < got) {
      RefuseFile(session, kLoadAborted, kInvalidVoltage);
      accepted = false;
    }
  }
  meter.Close();
  if (!accepted) return std::nullopt;
  return points;
}

void ReportSettingsFault(Session& session, SettingsFault fault, double triggerRate) {
  Toolkit& toolkit = session.toolkit;
  switch (fault) {
    case SettingsFault::VppTooHigh:
      toolkit.ShowMessageBox(-1, -1, kLoadAborted, "Waveform Vpp is greater than 15.0 V!");
      break;
    case SettingsFault::SampleRate:
      toolkit.ShowMessageBox(-1, -1, "Frequency Error:", "Invalid Sampling Frequency value.");
      break;
    case SettingsFault::TriggerSource:
      toolkit.ShowMessageBox(-1, -1, "Trigger Source Error:", "Invalid Trigger Source value. ");
      break;
    case SettingsFault::TriggerRate:
      toolkit.ShowMessageBox(-1, -1, "Trigger Rate Error:", "Invalid Trigger Rate value.");
      toolkit.ShowMessageBox(-1, -1, "Note:", RateReadText(triggerRate));
      break;
    case SettingsFault::None:
      break;
  }
}

// The trigger form shows the loaded source (no choice for none) and rate.
void ShowTriggerSettings(Form& form, std::int16_t triggerSource, double triggerRate) {
  for (int i = 0; i < TriggerChoiceCount; ++i) form.state.on[static_cast<size_t>(i)] = i == triggerSource;
  form.state.text[TriggerRateField] = TriggerRateText(triggerRate);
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
bool PromptSavePath(Session& session) {
  Toolkit& toolkit = session.toolkit;
  FileState& files = session.files;
  for (;;) {
    if (!toolkit.PromptText(-1, -1, "Enter Filename to be saved:", files.savePath, PathTextLength)) return false;
    if (!session.os.FileExists(files.savePath) ||
        toolkit.AskConfirmation(-1, -1, "Warning:", "File already exists.  Overwrite file?") == 0) {
      return true;
    }
    toolkit.SoundBeep();
    toolkit.ShowMessageBox(-1, -1, "Note:", "Please enter a new file name");
    files.saveNameReady = false;
  }
}

}  // namespace

// Loads the picked file; its buffers are allocated here.
void LoadChosenFile(Session& session, const ChosenFile& chosen) {
  const std::string path = chosen.Path();
  const OpenedSource opened = session.os.OpenFile(path);
  if (!opened.source) {
    ReportUnreadable(session, path, opened.failure);
    return;
  }
  NumberReader reader(*opened.source);
  const LoadedFile file{path, chosen.name, reader};
  const std::optional<FileHeader> header = ReadHeader(session, file);
  if (!header) return;
  const int count = static_cast<int>(header->pointCount);
  std::optional<std::vector<float>> points = ReadPoints(session, file, count);
  if (!points) return;

  // The settings are checked on the installed waveform; a refusal clears it.
  Waveform& waveform = session.waveform;
  waveform.fileName = chosen.name;
  session.files.openedPath = path;
  session.files.saveNameReady = false;
  waveform.SetPoints(std::move(*points), NominalAmplitude::Measured);
  const SettingsFault fault =
      CheckLoadedSettings(waveform.amplitudeVpp(), header->sampleRate, header->triggerSource, header->triggerRate);
  if (fault != SettingsFault::None) {
    ReportSettingsFault(session, fault, header->triggerRate);
    ClearWaveform(waveform, session.view);
    return;
  }
  waveform.sampleRate = header->sampleRate;
  waveform.triggerSource = static_cast<std::int16_t>(header->triggerSource);
  waveform.triggerRate = header->triggerRate;
  ShowTriggerSettings(session.link.triggerForm, waveform.triggerSource, waveform.triggerRate);
  if (session.tracksEdits) session.files.savedContent = waveform;
  RememberWaveformFile(session, path);
}

void LoadWaveformFile(Session& session) {
  const std::optional<ChosenFile> chosen = ChooseFile(session, FileKind::Waveforms, "*.wav", true);
  if (chosen) LoadWaveformFrom(session, *chosen);
}

void LoadWaveformFrom(Session& session, const ChosenFile& file) {
  try {
    LoadChosenFile(session, file);
  } catch (const std::bad_alloc&) {
    ReportUnreadable(session, file.Path(), std::strerror(ENOMEM));
  }
}

void LoadWaveformPath(Session& session, const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    LoadWaveformFrom(session, ChosenFile{"", path});
  } else {
    LoadWaveformFrom(session, ChosenFile{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)});
  }
}

void SaveWaveformFile(Session& session, int count) {
  Toolkit& toolkit = session.toolkit;
  FileState& files = session.files;
  Waveform& waveform = session.waveform;
  if (!files.saveNameReady) {
    files.savePath = ProposedPath(StartDirectory(session, FileKind::Waveforms), waveform.fileName);
    waveform.fileName.clear();
    files.saveNameReady = true;
  }
  if (!PromptSavePath(session)) return;
  files.saveNameReady = true;

  ProgressMeter meter(toolkit, -1, -1, "Saving Data Points...", "50:0:100");
  std::string failure;
  try {
    failure = session.os.WriteFileReplacingInPieces(
        files.savePath, [&](const PieceWriter& write) { WriteWaveformText(waveform, count, meter, write); });
  } catch (const std::bad_alloc&) {
    failure = std::strerror(ENOMEM);
  }
  meter.Close();
  if (!failure.empty()) {
    toolkit.ShowMessageBox(-1, -1, "Error:",
                           Format("%s\nwas not saved: %s.", files.savePath.c_str(), failure.c_str()));
    return;
  }
  waveform.fileName = BareName(files.savePath);
  if (session.tracksEdits) files.savedContent = waveform;
  RememberWaveformFile(session, files.savePath);
}

bool ConfirmDiscardEdits(Session& session) {
  return session.toolkit.AskConfirmation(-1, -1, "Warning:",
                                         " If you have not saved this file do\n"
                                         " so now or you will loose all edits.\n"
                                         " Okay to proceed?") == 0;
}

bool HasUnsavedChanges(const Session& session) {
  const Waveform& waveform = session.waveform;
  if (!session.tracksEdits || waveform.pointCount() == 0) return false;
  WaveformContent named = session.files.savedContent;
  named.fileName = waveform.fileName;
  return !(named == static_cast<const WaveformContent&>(waveform));
}
