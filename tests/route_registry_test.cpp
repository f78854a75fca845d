/*
 * Checks that resource strings and the link form agree in both directions. ChooseResource hands a
 * string to the route that claims it and returns an empty string, or the reason for a refusal; the
 * registry then finds the chosen route from the form's state alone, and that route prints the
 * state back. The tests cover accepted strings, several strings in turn on one form, refused
 * strings, and the registry's own lookups by name.
 */
#include "link/route_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "link/link_factory.h"
#include "link/link_form.h"
#include "link/link_settings.h"

// Each route names its link by one resource string: the route that claims
// a resource puts it into the link form, and prints the form back as the
// same resource.

namespace {

TEST(RouteRegistry, EveryResourceRoundTripsThroughTheLinkForm) {
  const struct {
    const char* resource;
    const char* route;
  } cases[] = {
      {"serial:/dev/ttyUSB0?baud=9600", "serial"},
      {"serial:COM1?baud=19200", "serial"},
      {"serial:COM2?baud=2400", "serial"},
      {"tcp://host:4001", "serial"},
      {"tcp://host:4001?baud=115200", "serial"},
      {"prologix:tcp://host:1234?address=19", "prologix"},
      {"prologix:/dev/ttyACM0?address=7", "prologix"},
      {"prologix:tcp://host:1234?baud=9600&address=3", "prologix"},
      {"visa:GPIB0::19::INSTR", "visa"},
      {"visa:ASRL/dev/ttyUSB0::INSTR?baud=19200", "visa"},
      {"ni:FG81X", "ni"},
      {"cec:19", "cec"},
      {"cec:0", "cec"},
      {"rfc2217://lab:2217", "rfc2217"},
      {"rfc2217://lab:2217?baud=2400", "rfc2217"},
      {"rfc2217://10.0.0.7:4001?baud=115200", "rfc2217"},
      {"rfc2217://[::1]:2217", "rfc2217"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    LinkState link;
    ASSERT_EQ(ChooseResource(link, c.resource), "");
    const Route* chosen = link.routes.ChosenBy(link.linkForm.state);
    ASSERT_NE(chosen, nullptr);
    // Two independent ways must lead to the same route object: the form's state after the choice,
    // and the resource text itself.
    EXPECT_EQ(chosen, link.routes.Claiming(c.resource));
    EXPECT_EQ(chosen->Name(), c.route);
    EXPECT_EQ(chosen->Print(link.linkForm.state), c.resource);
  }
}

// One resource after another: each sets up its own route, whatever the
// form chose before.
TEST(RouteRegistry, AResourceChoosesItsRouteOverTheFormsChoiceBefore) {
  LinkState link;
  for (const char* resource : {"cec:5", "serial:COM1?baud=9600", "visa:GPIB0::2::INSTR", "ni:GEN", "prologix:/dev/x?address=4",
                               "tcp://lab:4001", "cec:6"}) {
    SCOPED_TRACE(resource);
    ASSERT_EQ(ChooseResource(link, resource), "");
    const Route* chosen = link.routes.ChosenBy(link.linkForm.state);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Print(link.linkForm.state), resource);
  }
}

TEST(RouteRegistry, ResourcesItsRouteRefusesLeaveTheFormAsItWas) {
  // The reasons are compared word for word, so a changed message must be changed here as well.
  // Several cases sit just past a rule: address 31 is one above the range, +7 has a sign before a
  // valid number, and port 70000 exceeds the 65535 a TCP port can reach.
  const struct {
    const char* resource;
    const char* why;
  } cases[] = {
      {"serial:", "serial: needs a device (serial:/dev/ttyUSB0)"},
      {"serial:/dev/ttyS0?baud=1200", "baud must be 19200, 9600 or 2400"},
      {"serial:/dev/ttyS0?speed=9600", "unknown setting speed"},
      {"tcp://lab:4001?parity=odd", "unknown setting parity"},
      {"cec:31", "cec: needs a GPIB address 0 .. 30 (cec:19)"},
      {"cec:+7", "cec: needs a GPIB address 0 .. 30 (cec:19)"},
      {"cec:", "cec: needs a GPIB address 0 .. 30 (cec:19)"},
      {"ni:", "ni: needs a device name (ni:FG81X)"},
      {"prologix:", "prologix: needs the adapter's device (prologix:/dev/ttyUSB0)"},
      {"prologix:/dev/ttyACM0?address=99", "address must be 0 .. 30"},
      {"visa:", "visa: needs a resource (visa:GPIB0::19::INSTR)"},
      {"visa:GPIB0::1::INSTR?baud=300", "baud must be 19200, 9600 or 2400"},
      {"rfc2217://lab", "not of the form rfc2217://HOST:PORT[?baud=N]"},
      {"rfc2217://lab:70000", "not of the form rfc2217://HOST:PORT[?baud=N]"},
      {"rfc2217://lab:2217?baud=fast", "not of the form rfc2217://HOST:PORT[?baud=N]"},
      {"rfc2217://lab:2217?parity=odd", "unknown setting parity"},
      {"gopher://lab", "no route takes the resource gopher://lab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    LinkState link;
    // A copy taken before the attempt, since a route that fills in the device and then refuses the
    // baud rate would otherwise leave half a resource in the form.
    const FormState before = link.linkForm.state;
    EXPECT_EQ(ChooseResource(link, c.resource), c.why);
    EXPECT_TRUE(link.linkForm.state == before);
  }
}

TEST(RouteRegistry, RoutesHaveNamesOfTheirOwnAndTheFormChoosesNoneAtFirst) {
  LinkState link;
  std::set<std::string> names;
  for (const std::unique_ptr<Route>& route : link.routes.Routes()) {
    // The insertion fails on a repeated name. Names must be unique because Named finds a route by
    // its name, and here has to return the very object being visited.
    EXPECT_TRUE(names.insert(std::string(route->Name())).second) << route->Name();
    EXPECT_EQ(link.routes.Named(route->Name()), route.get());
    EXPECT_FALSE(route->ResourceHelp().empty());
  }
  // A fresh form gives a null route, so callers must check the result before using it.
  EXPECT_EQ(link.routes.ChosenBy(link.linkForm.state), nullptr);
  EXPECT_EQ(link.routes.Named("gopher"), nullptr);
}

}  // namespace
