#include "files/csv_commands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "app/session_view.h"
#include "files/csv_file.h"
#include "files/csv_waveform.h"
#include "files/file_memory.h"
#include "files/file_selection.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "platform/image_encoder.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A column or point count typed into the form: empty for 0 (chosen from
// the data), else checked as the number prompts check it.
bool ReadNumber(Toolkit& toolkit, const std::string& text, std::int16_t lower, std::int16_t upper, int& value) {
  value = 0;
  if (IsBlank(text)) return true;
  std::int16_t number = 0;
  if (CheckIntegerText(toolkit, text, lower, upper, number) != EntryCheck::Accepted) return false;
  value = number;
  return true;
}

// Runs the form until it is left or its numbers are accepted.
std::optional<CsvOptions> AskCsvOptions(Session& session, int& points) {
  Toolkit& toolkit = session.toolkit;
  Form& form = session.files.csvForm;
  std::optional<CsvOptions> options;
  toolkit.ShowForm(form, -1, -1);
  while (!options && toolkit.RunForm(form, CsvItemTimeColumn) == CsvItemOkay) {
    const FormState& state = form.state;
    CsvOptions read;
    read.decimalComma = state.on[CsvItemDecimalComma];
    read.bandLimited = state.on[CsvItemBandLimited];
    read.fit = state.on[CsvItemFit];
    if (ReadNumber(toolkit, state.text[CsvItemTimeColumn], 1, 999, read.timeColumn) &&
        ReadNumber(toolkit, state.text[CsvItemValueColumn], 1, 999, read.valueColumn) &&
        ReadNumber(toolkit, state.text[CsvItemPoints], MinPoints, MaxPoints, points)) {
      options = read;
    }
  }
  toolkit.HideForm(form);
  return options;
}

bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

}  // namespace

std::string NameWithExtension(const std::string& fileName, const char* extension) {
  const std::size_t first = fileName.find_first_not_of(' ');
  std::string name = first == std::string::npos ? "new" : fileName.substr(first, fileName.find_last_not_of(' ') - first + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + extension;
}

std::string AskExportPath(Session& session, FileKind kind, const std::string& prompt, const std::string& name) {
  Toolkit& toolkit = session.toolkit;
  std::string path = ProposedPath(StartDirectory(session, kind), name);
  for (;;) {
    if (!toolkit.PromptText(-1, -1, prompt, path, PathTextLength) || IsBlank(path)) return "";
    if (!session.os.FileExists(path) ||
        toolkit.AskConfirmation(-1, -1, "Warning:", "File already exists.  Overwrite file?") == 0) {
      return path;
    }
  }
}

void WriteExport(Session& session, FileKind kind, const std::string& path, const ContentPieces& pieces) {
  const std::string failure = session.os.WriteFileReplacingInPieces(path, pieces);
  if (!failure.empty()) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", path + "\nwas not saved: " + failure);
    return;
  }
  RememberDirectoryOf(session, kind, path);
}

void ImportCsvFile(Session& session) {
  Toolkit& toolkit = session.toolkit;
  Waveform& waveform = session.waveform;
  const std::optional<ChosenFile> chosen = ChooseFile(session, FileKind::Csv, "*.csv", true);
  if (!chosen) return;
  int points = 0;
  const std::optional<CsvOptions> options = AskCsvOptions(session, points);
  if (!options) return;
  const std::string path = chosen->Path();
  const CsvFileText file = ReadCsvFile(session.os, path);
  if (!file.error.empty()) {
    toolkit.ShowMessageBox(-1, -1, "Error:", chosen->name + ":\n" + file.error);
    return;
  }
  const CsvWaveform imported = ImportCsv(file.text, *options, points);
  if (!imported.error.empty()) {
    std::string hint;
    if (imported.fittingPoints >= MinPoints) hint = Format(";\ngive at most %d Points", imported.fittingPoints);
    toolkit.ShowMessageBox(-1, -1, "Error:", chosen->name + ":\n" + imported.error + hint);
    return;
  }
  if (waveform.pointCount() != 0 && session.window.traceDrawn) {
    session.view.ErasePoints(session.window.first, session.window.end);
    session.view.DrawFrame();
  }
  waveform.points = imported.volts;
  if (imported.sampleRate > 0.0) waveform.sampleRate = static_cast<float>(imported.sampleRate);
  waveform.fileName = NameWithExtension(chosen->name, ".wav");
  session.files.saveNameReady = false;
  RecomputeExtremesAndAmplitude(session);
  session.view.DrawPoints(0, waveform.pointCount());
}

void ExportCsvFile(Session& session) {
  const Waveform& waveform = session.waveform;
  const std::string path =
      AskExportPath(session, FileKind::Csv, "Enter Filename of the CSV file:", NameWithExtension(waveform.fileName, ".csv"));
  if (path.empty()) return;
  WriteExport(session, FileKind::Csv, path, [&waveform](const PieceWriter& write) {
    WriteCsv(waveform.points.data(), waveform.pointCount(), waveform.sampleRate, write);
  });
}

void ExportPlotImage(Session& session) {
  Toolkit& toolkit = session.toolkit;
  if (session.images == nullptr) {
    toolkit.ShowMessageBox(-1, -1, "Error:", "No images can be drawn here.");
    return;
  }
  const std::string path = AskExportPath(session, FileKind::Images, "Enter Filename of the image (.png or .svg):",
                                         NameWithExtension(session.waveform.fileName, ".png"));
  if (path.empty()) return;
  const ImageFormat format = EndsWith(path, ".svg") ? ImageFormat::Svg : ImageFormat::Png;
  const std::string image = session.images->Encode(format, SessionView(session));
  if (image.empty()) {
    toolkit.ShowMessageBox(-1, -1, "Error:", "The image could not be drawn.");
    return;
  }
  WriteExport(session, FileKind::Images, path, [&image](const PieceWriter& write) { write(image); });
}
