#include "link/serial_route.h"

#include "core/program_options.h"
#include "core/text_format.h"
#include "link/link_form.h"
#include "link/resource_text.h"

namespace {

constexpr char kSerialScheme[] = "serial:";
constexpr char kTcpScheme[] = "tcp://";

}  // namespace

std::string_view SerialRoute::ResourceHelp() const {
  return "serial:DEVICE?baud=N (a device, COM1 or COM2), tcp://HOST:PORT?baud=N";
}

bool SerialRoute::Claims(std::string_view resource) const {
  return resource.starts_with(kSerialScheme) || resource.starts_with(kTcpScheme);
}

std::string SerialRoute::Parse(std::string_view resource, LinkFormAnswer& answer) const {
  answer = {};
  answer.on.push_back(LinkItemRs232);
  if (const std::optional<ResourceText> tcp = SplitResource(resource, kTcpScheme)) {
    // The device server's name keeps its own ?baud=, which the line runs
    // at whatever the form's speed.
    if (std::string unknown = UnknownKey(*tcp, {"baud"}); !unknown.empty()) return unknown;
    const int baud = ResourceBaud(tcp->Value("baud"));
    answer.on.push_back(LinkItemPort);
    answer.on.push_back(BaudField(baud != 0 ? baud : DefaultLinkBaud));
    answer.texts.emplace_back(LinkItemPortDevice, std::string(resource));
    return "";
  }
  const std::optional<ResourceText> serial = SplitResource(resource, kSerialScheme);
  if (!serial || serial->body.empty()) return "serial: needs a device (serial:/dev/ttyUSB0)";
  if (std::string unknown = UnknownKey(*serial, {"baud"}); !unknown.empty()) return unknown;
  const int baud = ResourceBaud(serial->Value("baud"));
  if (baud == 0) return BaudRefusal;
  answer.on.push_back(BaudField(baud));
  if (serial->body == "COM1" || serial->body == "COM2") {
    answer.on.push_back(serial->body == "COM1" ? LinkItemCom1 : LinkItemCom2);
  } else {
    answer.on.push_back(LinkItemPort);
    answer.texts.emplace_back(LinkItemPortDevice, serial->body);
  }
  return "";
}

std::string SerialRoute::Print(const FormState& state) const {
  const int baud = ChosenBaud(state);
  const std::string& device = state.Text(LinkItemPortDevice);
  if (state.On(LinkItemPort) && device.starts_with(kTcpScheme)) {
    const bool ownBaud = device.find('?') != std::string::npos;
    return ownBaud || baud == DefaultLinkBaud || baud == 0 ? device : device + Format("?baud=%d", baud);
  }
  const std::string port = state.On(LinkItemCom1)   ? "COM1"
                           : state.On(LinkItemCom2) ? "COM2"
                           : state.On(LinkItemPort) ? device
                                                    : "";
  return kSerialScheme + port + (baud != 0 ? Format("?baud=%d", baud) : "");
}

bool SerialRoute::Chosen(const FormState& state) const { return state.On(LinkItemRs232); }

void SerialRoute::Take(const FormState& state) {
  chosen_.baud = ChosenBaud(state);
  chosen_.port = state.On(LinkItemCom1)   ? SerialPort::Com1
                 : state.On(LinkItemCom2) ? SerialPort::Com2
                 : state.On(LinkItemPort) ? SerialPort::Device
                                          : SerialPort::None;
  chosen_.device = state.Text(LinkItemPortDevice);
}

std::string SerialRoute::Readout(const ProgramOptions& options, int) const {
  std::string route = "RS232";
  switch (chosen_.port) {
    case SerialPort::Com1: route += " COM1 " + options.com1Device; break;
    case SerialPort::Com2: route += " COM2 " + options.com2Device; break;
    case SerialPort::Device: route += " " + chosen_.device; break;
    case SerialPort::None: route += " (no port)"; break;
  }
  if (chosen_.baud != 0) route += Format(" %d baud", chosen_.baud);
  return route;
}

std::string SerialRoute::ChosenDevice(const ProgramOptions& options) const {
  switch (chosen_.port) {
    case SerialPort::Com1: return options.com1Device;
    case SerialPort::Com2: return options.com2Device;
    default: return chosen_.device;
  }
}

std::vector<std::string> SerialRoute::CommandLineWords(const ProgramOptions& options, int) const {
  return {"--serial", ChosenDevice(options), "--baud", std::to_string(chosen_.baud)};
}

std::unique_ptr<GeneratorLink> SerialRoute::MakeLink(const LinkParts& parts, LinkSettings& settings) {
  return std::make_unique<SerialLink>(parts, settings, chosen_, channel_);
}

std::unique_ptr<Route> MakeSerialRoute() { return std::make_unique<SerialRoute>(); }
