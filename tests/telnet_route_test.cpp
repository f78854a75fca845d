#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_options.h"
#include "link/link_factory.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/route_registry.h"

// The telnet serial-server route in the registry: its resources through the
// link form and back, its fields in the form, and what it shows and passes
// on once taken.

namespace {

// The round trip of its resources and its refusals are in the registry's
// tables (route_registry_test.cpp); here: where a resource's parts go.
TEST(TelnetRoute, AResourcePutsItsServerAndSpeedIntoTheForm) {
  const struct {
    const char* resource;
    int baudField;
    const char* server;
  } cases[] = {
      {"rfc2217://lab:2217", LinkItemBaud9600, "lab:2217"},
      {"rfc2217://lab:2217?baud=2400", LinkItemBaud2400, "lab:2217?baud=2400"},
      {"rfc2217://lab:2217?baud=19200", LinkItemBaud19200, "lab:2217?baud=19200"},
      // A speed the form does not offer stays in the server's entry.
      {"rfc2217://10.0.0.7:4001?baud=115200", LinkItemBaud9600, "10.0.0.7:4001?baud=115200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    LinkState link;
    ASSERT_EQ(ChooseResource(link, c.resource), "");
    const Route* chosen = link.routes.ChosenBy(link.linkForm.state);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), "rfc2217");
    EXPECT_TRUE(link.linkForm.state.On(c.baudField));
    EXPECT_FALSE(link.linkForm.state.On(LinkItemRs232));
    EXPECT_EQ(link.linkForm.state.Text(chosen->FirstAddedField() + 1), c.server);
  }
}

TEST(TelnetRoute, TheFormsBaudAndServerMakeTheLinkShownAndPassedOn) {
  const struct {
    const char* resource;
    int baud;  // the form's speed option turned on after the resource
    const char* readout;
    const char* passedOn;
  } cases[] = {
      {"rfc2217://lab:2217", 9600, "RFC 2217 lab:2217 9600 baud", "rfc2217://lab:2217"},
      {"rfc2217://lab:2217", 2400, "RFC 2217 lab:2217 2400 baud", "rfc2217://lab:2217?baud=2400"},
      {"rfc2217://lab:2217?baud=115200", 19200, "RFC 2217 lab:2217 115200 baud", "rfc2217://lab:2217?baud=115200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    LinkState link;
    ASSERT_EQ(ChooseResource(link, c.resource), "");
    LinkFormAnswer speed;
    speed.on = {BaudField(c.baud)};
    ApplyAnswer(link.linkForm, speed);
    Route* route = TakeChosenRoute(link);
    ASSERT_NE(route, nullptr);
    const ProgramOptions options;
    EXPECT_EQ(route->Readout(options, 19), c.readout);
    EXPECT_EQ(route->CommandLineWords(options, 19), (std::vector<std::string>{"--link", c.passedOn}));
    EXPECT_EQ(route->Print(link.linkForm.state), c.passedOn);
  }
}

TEST(TelnetRoute, AddsItsOptionBesideTheOtherInterfacesAndItsServerEntry) {
  LinkState link;
  const Route* route = link.routes.Named("rfc2217");
  ASSERT_NE(route, nullptr);
  const std::vector<FormField> fields = route->AddedFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].label, "RFC 2217");
  EXPECT_EQ(fields[1].label, "Server:");
  // Choosing it turns the RS-232 choice off, and the other way round.
  ASSERT_EQ(ChooseResource(link, "serial:COM1?baud=9600"), "");
  ASSERT_EQ(ChooseResource(link, "rfc2217://lab:2217"), "");
  EXPECT_FALSE(link.linkForm.state.On(LinkItemRs232));
  ASSERT_EQ(ChooseResource(link, "serial:COM1?baud=9600"), "");
  EXPECT_FALSE(link.linkForm.state.On(route->FirstAddedField()));
  EXPECT_EQ(link.routes.ChosenBy(link.linkForm.state)->Name(), "serial");
}

}  // namespace
