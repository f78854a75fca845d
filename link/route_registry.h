#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "link/route.h"

// Every route, one object each, in the order the link form's Okay asks
// them which one the form chooses (RS-232 before GPIB before VISA; CEC
// before National before the adapter; the added routes after them). The
// session keeps one registry for the whole run, so each route's own state
// outlives the links it makes.
//
// A new route is one file pair (its Route and its GeneratorLink) and one
// line in route_registry.cpp's table.
class RouteRegistry {
 public:
  RouteRegistry();
  RouteRegistry(const RouteRegistry&) = delete;
  RouteRegistry& operator=(const RouteRegistry&) = delete;

  const std::vector<std::unique_ptr<Route>>& Routes() const { return routes_; }
  // The route of this name; none when no route has it.
  Route* Named(std::string_view name) const;
  // The route whose resource this is; none when no route claims it.
  Route* Claiming(std::string_view resource) const;
  // The route the link form's state chooses; none when it chooses none.
  Route* ChosenBy(const FormState& state) const;

 private:
  std::vector<std::unique_ptr<Route>> routes_;
};

// One object of each route, in the registry's order, the fields they add
// placed after the link form's own (link/link_form.h).
std::vector<std::unique_ptr<Route>> MakeRoutes();
