#include "link/link_readout.h"

#include "core/program_options.h"
#include "core/text_format.h"
#include "link/link_memory.h"
#include "link/link_settings.h"

namespace {

// The parts of the line stand apart as the other status lines' do.
constexpr char kGap[] = "   ";

std::string SerialRoute(const LinkSettings& settings, const ProgramOptions& options) {
  std::string route = "RS232";
  switch (settings.comPort) {
    case 1: route += " COM1 " + options.com1Device; break;
    case 2: route += " COM2 " + options.com2Device; break;
    case 3: route += " " + settings.portDevice; break;
    default: route += " (no port)"; break;
  }
  if (settings.baudCode != 0) route += Format(" %d baud", settings.baudCode * 100);
  return route;
}

std::string Route(const LinkSettings& settings, const ProgramOptions& options) {
  switch (settings.interface) {
    case Rs232: return SerialRoute(settings, options);
    case CecGpib: return Format("GPIB CEC address %d", settings.address);
    case NiGpib: return "GPIB National device " + settings.deviceName;
    case AdapterGpib: return Format("GPIB adapter %s address %d", settings.adapterDevice.c_str(), settings.address);
    case VisaResource: return "VISA " + settings.visaResource;
    case NoInterface: break;
  }
  return "";
}

const char* ModelName(GeneratorModel model) {
  switch (model) {
    case ModelFG812: return "FG812";
    case ModelFG817: return "FG817";
    case NoModel: break;
  }
  return nullptr;
}

}  // namespace

std::string LinkReadout(const LinkState& link, const ProgramOptions& options) {
  const LinkSettings& settings = link.settings;
  if (settings.interface == NoInterface) {
    const std::string chosen = UnconnectedLinkReadout(link, options);
    return chosen.empty() ? "No generator link" : chosen;
  }
  std::string line = "Link: " + Route(settings, options);
  if (settings.linkReady == 0) line += " (not ready)";
  if (const char* model = ModelName(settings.model)) line += kGap + std::string(model);
  if (!link.downloadNote.empty()) line += kGap + link.downloadNote;
  return line;
}

std::string DownloadNote(int points, double seconds) { return Format("Sent %d points in %.1f s", points, seconds); }
