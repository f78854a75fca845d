#include "link/telnet_route.h"

#include "core/text_format.h"
#include "link/link_form.h"
#include "link/resource_text.h"
#include "link/serial_link.h"
#include "platform/telnet_serial_device.h"

namespace {

constexpr char kScheme[] = "rfc2217://";

// The added fields' ids, from FirstAddedField on.
enum TelnetField { TelnetOption = 0, TelnetServer = 1 };

// The RS-232 route's exchanges, traced as this route's.
class TelnetLink : public SerialLink {
 public:
  using SerialLink::SerialLink;
  std::string_view Route() const override { return "rfc2217"; }
};

class TelnetRoute : public Route {
 public:
  std::string_view Name() const override { return "rfc2217"; }
  std::string_view ResourceHelp() const override { return "rfc2217://HOST:PORT?baud=N (a telnet serial server)"; }
  bool Claims(std::string_view resource) const override { return resource.starts_with(kScheme); }

  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override {
    answer = {};
    const std::optional<ResourceText> text = SplitResource(resource, kScheme);
    if (!text) return "rfc2217: needs HOST:PORT (rfc2217://host:2217)";
    if (std::string unknown = UnknownKey(*text, {"baud"}); !unknown.empty()) return unknown;
    TcpAddress address;
    std::string reason;
    if (!ParseTelnetDeviceName(std::string(resource), address, reason)) return reason;
    const int formBaud = BaudField(address.baud) >= 0 ? address.baud : DefaultLinkBaud;
    answer.on = {Field(TelnetOption), BaudField(formBaud)};
    // The server as given, with a speed the form does not offer.
    answer.texts.emplace_back(Field(TelnetServer), std::string(resource.substr(sizeof kScheme - 1)));
    return "";
  }

  std::string Print(const FormState& state) const override {
    return Resource(state.Text(Field(TelnetServer)), ChosenBaud(state));
  }

  std::vector<FormField> AddedFields() const override {
    return {OptionField(Field(TelnetOption), "RFC 2217", 'F', LinkInterfaceGroup, Box{10, 4, 90, 22}),
            TextEntryField(Field(TelnetServer), "Server:", 0, Box{160, 4, 390, 22}, LinkDeviceLength, "")};
  }
  bool Chosen(const FormState& state) const override { return state.On(Field(TelnetOption)); }

  void Take(const FormState& state) override {
    chosen_.port = SerialPort::Device;
    chosen_.baud = ChosenBaud(state);
    chosen_.device = Resource(state.Text(Field(TelnetServer)), chosen_.baud);
  }

  std::string Readout(const ProgramOptions&, int) const override {
    TcpAddress address;
    std::string ignored;
    const int baud = ParseTelnetDeviceName(chosen_.device, address, ignored) && address.baud != 0 ? address.baud
                                                                                                   : chosen_.baud;
    std::string route = "RFC 2217 " + address.host + ":" + address.port;
    if (baud != 0) route += Format(" %d baud", baud);
    return route;
  }
  std::vector<std::string> CommandLineWords(const ProgramOptions&, int) const override {
    return {"--link", chosen_.device};
  }

  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override {
    LinkParts telnet = parts;
    telnet.serial = &device_;
    return std::make_unique<TelnetLink>(telnet, settings, chosen_, channel_);
  }

 private:
  FieldId Field(TelnetField field) const { return FirstAddedField() + field; }

  // The resource of a "Server:" entry at the form's baud: the entry's own
  // speed, when it gives one, stands.
  static std::string Resource(const std::string& server, int baud) {
    const bool ownBaud = server.find('?') != std::string::npos;
    return kScheme + server + (ownBaud || baud == DefaultLinkBaud || baud == 0 ? "" : Format("?baud=%d", baud));
  }

  TelnetSerialDevice device_;
  SerialChoice chosen_;
  SerialChannelState channel_;
};

}  // namespace

std::unique_ptr<Route> MakeTelnetRoute() { return std::make_unique<TelnetRoute>(); }
