#include "link/link_memory.h"

#include <algorithm>
#include <iterator>

#include "core/program_options.h"
#include "core/text_format.h"
#include "link/link_factory.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/route_registry.h"

namespace {

// One group of the form: the name each of its items is remembered by.
using Choice = OptionFor<const char*>;

constexpr Choice kRoutes[] = {{"none", NoField}, {"serial", LinkItemRs232}, {"gpib", LinkItemGpib}, {"visa", LinkItemVisa}};
constexpr Choice kCards[] = {{"none", NoField}, {"cec", LinkItemCec}, {"national", LinkItemNational}, {"adapter", LinkItemAdapter}};
constexpr Choice kPorts[] = {{"none", NoField}, {"com1", LinkItemCom1}, {"com2", LinkItemCom2}, {"device", LinkItemPort}};


template <size_t N>
bool Known(const Choice (&group)[N], const std::string& name) {
  return std::any_of(std::begin(group), std::end(group), [&](const Choice& c) { return name == c.value; });
}

std::string RememberedDevice(const RememberedLink& link, const ProgramOptions& options) {
  if (link.port == "com1") return options.com1Device;
  if (link.port == "com2") return options.com2Device;
  if (link.port == "device") return link.portDevice;
  return "(no port)";
}

std::string GpibRoute(const RememberedLink& link) {
  if (link.card == "cec") return "GPIB CEC address " + link.address;
  if (link.card == "national") return "GPIB National device " + link.device;
  if (link.card == "adapter") return "GPIB adapter " + link.adapterDevice + " address " + link.address;
  return "";
}

}  // namespace

bool KnownRoute(const std::string& route) { return Known(kRoutes, route); }
bool KnownCard(const std::string& card) { return Known(kCards, card); }
bool KnownPort(const std::string& port) { return Known(kPorts, port); }
bool KnownBaud(int baud) { return baud == 0 || BaudField(baud) != NoField; }

bool KnownAddedRoute(const std::string& resource) {
  const RouteRegistry routes;
  const Route* route = routes.Claiming(resource);
  LinkFormAnswer answer;
  return route != nullptr && !route->AddedFields().empty() && route->Parse(resource, answer).empty();
}

RememberedLink LinkFormChoices(const LinkState& state) {
  const RememberedLink link = LinkFormChoices(state.linkForm.state);
  const Route* chosen = state.routes.ChosenBy(state.linkForm.state);
  if (chosen == nullptr || chosen->AddedFields().empty()) return link;
  RememberedLink added = link;
  added.addedRoute = chosen->Print(state.linkForm.state);
  return added;
}

void FillLinkForm(LinkState& link, const RememberedLink& remembered) {
  FillLinkForm(link.linkForm.state, remembered);
  if (!remembered.addedRoute.empty()) ChooseResource(link, remembered.addedRoute);
}

RememberedLink LinkFormChoices(const FormState& state) {
  RememberedLink link;
  link.route = ValueOn(state, kRoutes);
  link.card = ValueOn(state, kCards);
  link.port = ValueOn(state, kPorts);
  link.baud = ChosenBaud(state);
  link.address = state.Text(LinkItemAddress);
  link.device = state.Text(LinkItemDevice);
  link.portDevice = state.Text(LinkItemPortDevice);
  link.adapterDevice = state.Text(LinkItemAdapterDevice);
  link.resource = state.Text(LinkItemResource);
  return link;
}

void FillLinkForm(FormState& state, const RememberedLink& link) {
  ShowValue(state, kRoutes, link.route);
  ShowValue(state, kCards, link.card);
  ShowValue(state, kPorts, link.port);
  ShowBaud(state, link.baud);
  state.SetText(LinkItemAddress, link.address);
  state.SetText(LinkItemDevice, link.device);
  state.SetText(LinkItemPortDevice, link.portDevice);
  state.SetText(LinkItemAdapterDevice, link.adapterDevice);
  state.SetText(LinkItemResource, link.resource);
}

std::string UnconnectedLinkReadout(const LinkState& state, const ProgramOptions& options) {
  const RememberedLink link = LinkFormChoices(state.linkForm.state);
  std::string route;
  if (link.route == "serial") {
    route = "serial " + RememberedDevice(link, options);
    if (link.baud != 0) route += Format(" at %d", link.baud);
  } else if (link.route == "gpib") {
    route = GpibRoute(link);
  } else if (link.route == "visa") {
    route = "VISA " + link.resource;
  }
  return route.empty() ? "" : "Link: " + route + " (not connected)";
}
