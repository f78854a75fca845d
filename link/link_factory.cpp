#include "link/link_factory.h"

#include "app/session.h"
#include "link/cec_board_link.h"
#include "link/gpib_adapter_link.h"
#include "link/ni_device_link.h"
#include "link/serial_link.h"
#include "link/visa_link.h"
#include "link/traced_link.h"
#include "platform/toolkit.h"

namespace {

std::unique_ptr<GeneratorLink> MakeRoute(Session& session) {
  switch (session.link.settings.interface) {
    case Rs232: return std::make_unique<SerialLink>(session);
    case NiGpib: return std::make_unique<NiDeviceLink>(session);
    case CecGpib: return std::make_unique<CecBoardLink>(session);
    case AdapterGpib: return std::make_unique<GpibAdapterLink>(session);
    case VisaResource: return std::make_unique<VisaLink>(session);
    case NoInterface: break;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<GeneratorLink> MakeLink(Session& session) {
  std::unique_ptr<GeneratorLink> route = MakeRoute(session);
  if (route == nullptr || session.link.trace == nullptr) return route;
  return std::make_unique<TracedLink>(std::move(route), *session.link.trace);
}

LinkResult ConnectLink(Session& session) {
  LinkState& link = session.link;
  if (link.active != nullptr) link.active->Close();
  link.downloadNote.clear();
  link.active = MakeLink(session);
  if (link.active == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(session.toolkit, link.active->Open());
}
