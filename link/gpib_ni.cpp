#include "link/gpib_ni.h"

#include <algorithm>
#include <array>

#include "app/command_loop.h"
#include "core/session.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "platform/ni488.h"
#include "platform/toolkit.h"

namespace {

// The most a reply read may bring, and the buffer it is read into.
constexpr long kReplyReadCount = 45;
constexpr std::size_t kReadBufferSize = 100;

// Writes the bytes as they are; false when the interface reports ERR.
bool Write(Session& session, std::string_view bytes) {
  Ni488* library = session.ni488;
  if (library == nullptr) return false;
  library->ibwrt(session.link.niDevice, bytes.data(), static_cast<long>(bytes.size()));
  return (library->Status() & IbstaErr) == 0;
}

}  // namespace

void OpenNiDevice(Session& session) {
  LinkState& link = session.link;
  const std::string& name = link.settings.deviceName;
  link.niDevice = session.ni488 != nullptr ? session.ni488->ibfind(name) : -1;
  if (link.niDevice < 0) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:",
                                   Format("Cannot find device %s", name.c_str()) + MissingLibraryLines(session.ni488));
    link.settings.linkReady = 0;
    UpdateMenuStates(session);
    return;
  }
  if ((session.ni488->ibclr(link.niDevice) & IbstaErr) != 0) {
    session.toolkit.ShowMessageBox(
        -1, -1, "Error:",
        Format("Cannot Access %s for initialization!\nCheck all hardware and ibconf settings.",
               name.c_str()));
    link.settings.linkReady = 0;
    return;
  }
  session.toolkit.ShowMessageBox(-1, -1, "Note:", Format("National card and\ndevice %s found", name.c_str()));
  link.settings.linkReady = 1;
}

void NiSendCommand(Session& session, const std::string& text) {
  if (Write(session, text)) return;
  session.toolkit.ShowMessageBox(-1, -1, "Error:", "Cannot ibwrt to fg81X");
  session.link.settings.linkReady = 0;
}

void NiReadReply(Session& session) {
  Ni488* library = session.ni488;
  if (library == nullptr) return;
  std::array<char, kReadBufferSize> buffer{};
  library->ibrd(session.link.niDevice, buffer.data(), kReplyReadCount);
  const long count = std::clamp<long>(library->Count(), 0, kReplyReadCount);
  StoreReply(session.link.replyText, std::string_view(buffer.data(), static_cast<std::size_t>(count)));
}

void NiGoToLocal(Session& session) {
  if (session.ni488 != nullptr) session.ni488->ibloc(session.link.niDevice);
}
