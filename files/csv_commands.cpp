#include "files/csv_commands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "files/csv_file.h"
#include "files/csv_waveform.h"
#include "files/file_memory.h"
#include "files/file_selection.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "model/waveform_view.h"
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
std::optional<CsvOptions> AskCsvOptions(Toolkit& toolkit, Form& form, int& points) {
  std::optional<CsvOptions> options;
  toolkit.ShowForm(form, -1, -1);
  while (!options && toolkit.RunForm(form, CsvItemTimeColumn) == CsvItemOkay) {
    const CsvFormValues values = ReadCsvForm(form);
    CsvOptions read;
    read.decimalComma = values.decimalComma;
    read.bandLimited = values.bandLimited;
    read.fit = values.fit;
    if (ReadNumber(toolkit, values.timeColumn, 1, 999, read.timeColumn) &&
        ReadNumber(toolkit, values.valueColumn, 1, 999, read.valueColumn) &&
        ReadNumber(toolkit, values.points, MinPoints, MaxPoints, points)) {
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

std::string AskExportPath(const FileTools& tools, FileKind kind, PromptId prompt, const std::string& name) {
  Toolkit& toolkit = tools.toolkit;
  std::string path = ProposedPath(StartDirectory(tools.state, tools.os, kind), name);
  for (;;) {
    if (!toolkit.PromptText(prompt, -1, -1, CatalogueText(prompt), path, PathTextLength) || IsBlank(path)) return "";
    if (!tools.os.FileExists(path) ||
        ConfirmBox(toolkit, BoxId::OverwriteFile) == 0) {
      return path;
    }
  }
}

void WriteExport(const FileTools& tools, FileKind kind, const std::string& path, const ContentPieces& pieces) {
  const std::string failure = tools.os.WriteFileReplacingInPieces(path, pieces);
  if (!failure.empty()) {
    ShowBox(tools.toolkit, BoxOf(BoxId::ExportNotSaved, {path, failure}));
    return;
  }
  RememberDirectoryOf(tools.state, tools.os, kind, path);
}

void ImportCsvFile(const FileTools& tools, Waveform& waveform, WaveformView& view) {
  Toolkit& toolkit = tools.toolkit;
  const std::optional<ChosenFile> chosen = ChooseFile(tools, FileKind::Csv, "*.csv", true);
  if (!chosen) return;
  int points = 0;
  const std::optional<CsvOptions> options = AskCsvOptions(toolkit, tools.state.csvForm, points);
  if (!options) return;
  const std::string path = chosen->Path();
  const CsvFileText file = ReadCsvFile(tools.os, path);
  if (!file.error.empty()) {
    ShowBox(toolkit, BoxOf(BoxId::FileRefused, {chosen->name, file.error}));
    return;
  }
  const CsvWaveform imported = ImportCsv(file.text, *options, points);
  if (!imported.error.empty()) {
    ShowBox(toolkit, imported.fittingPoints >= MinPoints
                         ? BoxOf(BoxId::CsvTooManyPoints,
                                 {chosen->name, imported.error, std::to_string(imported.fittingPoints)})
                         : BoxOf(BoxId::FileRefused, {chosen->name, imported.error}));
    return;
  }
  view.EraseTrace();
  waveform.SetPoints(imported.volts, NominalAmplitude::Measured);
  if (imported.sampleRate > 0.0) waveform.sampleRate = static_cast<float>(imported.sampleRate);
  waveform.fileName = NameWithExtension(chosen->name, ".wav");
  tools.state.saveNameReady = false;
  view.DrawPoints(0, waveform.pointCount());
}

void ExportCsvFile(const FileTools& tools, const Waveform& waveform) {
  const std::string path =
      AskExportPath(tools, FileKind::Csv, PromptId::CsvPath, NameWithExtension(waveform.fileName, ".csv"));
  if (path.empty()) return;
  WriteExport(tools, FileKind::Csv, path, [&waveform](const PieceWriter& write) {
    WriteCsv(waveform.points().data(), waveform.pointCount(), waveform.sampleRate, write);
  });
}

void ExportPlotImage(const FileTools& tools, const std::string& fileName, const PlotImage& drawImage) {
  Toolkit& toolkit = tools.toolkit;
  if (!drawImage) {
    ShowBox(toolkit, BoxId::NoImageHere);
    return;
  }
  const std::string path = AskExportPath(tools, FileKind::Images, PromptId::ImagePath,
                                         NameWithExtension(fileName, ".png"));
  if (path.empty()) return;
  const ImageFormat format = EndsWith(path, ".svg") ? ImageFormat::Svg : ImageFormat::Png;
  const std::string image = drawImage(format);
  if (image.empty()) {
    ShowBox(toolkit, BoxId::ImageNotDrawn);
    return;
  }
  WriteExport(tools, FileKind::Images, path, [&image](const PieceWriter& write) { write(image); });
}
