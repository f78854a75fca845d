#include "link/route_registry.h"

#include "link/cec_board_link.h"
#include "link/gpib_adapter_link.h"
#include "link/link_form.h"
#include "link/ni_device_link.h"
#include "link/serial_route.h"
#include "link/telnet_route.h"
#include "link/visa_link.h"

namespace {

// The routes, one line each, in the order the link form's Okay asks them.
using RouteMaker = std::unique_ptr<Route> (*)();
constexpr RouteMaker kRouteMakers[] = {
    MakeSerialRoute,
    MakeCecRoute,
    MakeNiRoute,
    MakePrologixRoute,
    MakeVisaRoute,
    MakeTelnetRoute,
};

}  // namespace

std::vector<std::unique_ptr<Route>> MakeRoutes() {
  std::vector<std::unique_ptr<Route>> routes;
  int next = LinkFormFieldCount;
  for (const RouteMaker make : kRouteMakers) {
    routes.push_back(make());
    routes.back()->SetFirstAddedField(next);
    next += static_cast<int>(routes.back()->AddedFields().size());
  }
  return routes;
}

RouteRegistry::RouteRegistry() : routes_(MakeRoutes()) {}

Route* RouteRegistry::Named(std::string_view name) const {
  for (const std::unique_ptr<Route>& route : routes_) {
    if (route->Name() == name) return route.get();
  }
  return nullptr;
}

Route* RouteRegistry::Claiming(std::string_view resource) const {
  for (const std::unique_ptr<Route>& route : routes_) {
    if (route->Claims(resource)) return route.get();
  }
  return nullptr;
}

Route* RouteRegistry::ChosenBy(const FormState& state) const {
  for (const std::unique_ptr<Route>& route : routes_) {
    if (route->Chosen(state)) return route.get();
  }
  return nullptr;
}
