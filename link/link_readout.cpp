#include "link/link_readout.h"

#include "core/program_options.h"
#include "core/text_format.h"
#include "link/link_memory.h"
#include "link/link_settings.h"

namespace {

// The parts of the line stand apart as the other status lines' do.
constexpr char kGap[] = "   ";

const char* ModelName(GeneratorModel model) {
  switch (model) {
    case GeneratorModel::FG812: return "FG812";
    case GeneratorModel::FG817: return "FG817";
    case GeneratorModel::None: break;
  }
  return nullptr;
}

}  // namespace

std::string LinkReadout(const LinkState& link, const ProgramOptions& options) {
  const LinkSettings& settings = link.settings;
  if (link.route == nullptr) {
    const std::string chosen = UnconnectedLinkReadout(link, options);
    return chosen.empty() ? "No generator link" : chosen;
  }
  std::string line = "Link: " + link.route->Readout(options, settings.address);
  if (!settings.ready) line += " (not ready)";
  if (const char* model = ModelName(settings.model)) line += kGap + std::string(model);
  if (!link.downloadNote.empty()) line += kGap + link.downloadNote;
  return line;
}

std::string DownloadNote(int points, double seconds) { return Format("Sent %d points in %.1f s", points, seconds); }
