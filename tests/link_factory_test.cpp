#include "link/link_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/command_channel.h"
#include "support/fake_serial_device.h"
#include "support/test_session.h"

// One link per route, built from the link settings; the link state owns the
// one set up last and gives up the one before.

namespace {

TEST(LinkFactory, EachInterfaceHasItsRoute) {
  struct Case {
    LinkInterface interface;
    const char* route;  // empty: no link
  };
  for (const Case& c : {Case{Rs232, "serial"}, Case{NiGpib, "ni"}, Case{CecGpib, "cec"}, Case{NoInterface, ""}}) {
    TestSession ts;
    ts->link.settings.interface = c.interface;
    const std::unique_ptr<GeneratorLink> link = MakeLink(*ts);
    EXPECT_EQ(link ? std::string(link->Route()) : "", c.route);
  }
}

TEST(LinkFactory, AnotherRouteFreesThePortOfTheSerialLink) {
  TestSession ts;
  FakeSerialDevice device;
  ts->serial = &device;
  ts->link.settings.interface = Rs232;
  ts->link.settings.comPort = 1;
  EXPECT_TRUE(ConnectLink(*ts).Ok());
  EXPECT_TRUE(device.open);
  ts->link.settings.interface = NoInterface;
  EXPECT_EQ(ConnectLink(*ts).outcome, LinkOutcome::NoLink);
  EXPECT_FALSE(device.open);
  EXPECT_EQ(ts->link.active, nullptr);
  EXPECT_EQ(SendCommand(*ts, 19, "*TRG").outcome, LinkOutcome::NoLink);
  EXPECT_EQ(device.written, "");
}

}  // namespace
