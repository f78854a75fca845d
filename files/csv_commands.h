#pragma once

#include <functional>
#include <string>

#include "files/file_state.h"
#include "files/file_tools.h"
#include "platform/image_encoder.h"
#include "platform/os.h"
#include "platform/text_ids.h"

class WaveformView;
struct Waveform;

// The file's name (blanks around it aside, "new" when it has none) with its
// extension replaced by this one.
std::string NameWithExtension(const std::string& fileName, const char* extension);
// Asks for the path to write to, proposing the name in the directory last
// used for that kind of file, with the overwrite question of Save; empty
// when the user gave up.
std::string AskExportPath(const FileTools& tools, FileKind kind, PromptId prompt, const std::string& name);
// Writes the file; a failure is shown with the path, else its directory is
// the one to start in for that kind next time.
void WriteExport(const FileTools& tools, FileKind kind, const std::string& path, const ContentPieces& pieces);

// File / Import CSV: picks a *.csv file, asks the "Import CSV" form (the
// columns, the point count, a decimal comma) and makes the waveform from it
// as zep-cli import does: the volts resampled evenly in time, the sampling
// frequency from the time column. A refusal names the file and why, and
// leaves the waveform as it was. The view takes the old trace off before the
// new one is drawn.
void ImportCsvFile(const FileTools& tools, Waveform& waveform, WaveformView& view);

// File / Export CSV: asks for a path (the waveform's name with .csv) and
// writes "time,volts" and a line a point, as zep-cli export does.
void ExportCsvFile(const FileTools& tools, const Waveform& waveform);

// The plot as the window shows it, with its time axis and sampling
// frequency, as the bytes of an image file of that format; empty when it
// could not be drawn.
using PlotImage = std::function<std::string(ImageFormat)>;

// File / Export Image: asks for a path (the file name's stem with .png) and
// writes drawImage's image, as SVG when the name ends in .svg, else as PNG,
// as zep-cli plot does. Without drawImage (no toolkit here draws images) it
// says so and asks nothing.
void ExportPlotImage(const FileTools& tools, const std::string& fileName, const PlotImage& drawImage);
