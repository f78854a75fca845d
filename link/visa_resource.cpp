#include "link/visa_resource.h"

#include <algorithm>
#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(b)) == a; });
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

VisaResourceKind KindOfVisaResource(std::string_view resource) {
  if (StartsWithNoCase(resource, "ASRL")) return VisaResourceKind::Serial;
  if (StartsWithNoCase(resource, "TCPIP") && EndsWithNoCase(resource, "::SOCKET")) return VisaResourceKind::Socket;
  if (StartsWithNoCase(resource, "GPIB")) return VisaResourceKind::Gpib;
  return VisaResourceKind::Message;
}

bool SpeaksSerialDialect(VisaResourceKind kind) {
  return kind == VisaResourceKind::Serial || kind == VisaResourceKind::Socket;
}

std::vector<VisaSetting> VisaSessionSettings(VisaResourceKind kind, int baud, int timeoutMilliseconds) {
  std::vector<VisaSetting> settings{{ViAttrTimeout, static_cast<ViAttrState>(timeoutMilliseconds)}};
  if (kind == VisaResourceKind::Serial) {
    settings.insert(settings.end(), {{ViAttrAsrlBaud, static_cast<ViAttrState>(baud)},
                                     {ViAttrAsrlDataBits, 8},
                                     {ViAttrAsrlParity, ViAsrlParityNone},
                                     {ViAttrAsrlStopBits, ViAsrlStopTwo},
                                     {ViAttrAsrlFlowControl, ViAsrlFlowRtsCts},
                                     {ViAttrAsrlEndOut, ViAsrlEndNone},
                                     {ViAttrAsrlEndIn, ViAsrlEndTermChar}});
  }
  if (SpeaksSerialDialect(kind)) {
    settings.insert(settings.end(), {{ViAttrTermChar, '\n'}, {ViAttrTermCharEnable, 1}});
  } else {
    settings.insert(settings.end(), {{ViAttrSendEndEnable, 1}, {ViAttrTermCharEnable, 0}});
  }
  return settings;
}
