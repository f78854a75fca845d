#include "app/link_rows.h"
#include "link/link_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/command_channel.h"
#include "support/fake_serial_device.h"
#include "support/link_choice.h"
#include "support/test_session.h"

// One link per route, built from the link settings; the link state owns the
// one set up last and gives up the one before.

namespace {

TEST(LinkFactory, EachInterfaceHasItsRoute) {
  struct Case {
    const char* resource;  // empty: the form chooses none
    const char* route;     // empty: no link
  };
  for (const Case& c : {Case{"serial:COM1", "serial"}, Case{"ni:FG81X", "ni"}, Case{"cec:19", "cec"},
                        Case{"prologix:/dev/ttyACM0", "adapter"}, Case{"visa:GPIB0::19::INSTR", "visa"},
                        Case{"", ""}}) {
    TestSession ts;
    if (*c.resource != '\0') ASSERT_EQ(ChooseResource(ts->link, c.resource), "");
    const std::unique_ptr<GeneratorLink> link = MakeLink(ts->link, LinkPartsOf(*ts));
    EXPECT_EQ(link ? std::string(link->Route()) : "", c.route);
  }
}

TEST(LinkFactory, AnotherRouteFreesThePortOfTheSerialLink) {
  TestSession ts;
  FakeSerialDevice device;
  ts->serial = &device;
  ChooseSerialPort(*ts, SerialPort::Com1, 0);
  EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
  EXPECT_TRUE(device.open);
  ChooseNoRoute(*ts);
  EXPECT_EQ(ConnectLinkRow(*ts).outcome, LinkOutcome::NoLink);
  EXPECT_FALSE(device.open);
  EXPECT_EQ(ts->link.active, nullptr);
  EXPECT_EQ(SendCommand(ts->link, ts->toolkit, 19, "*TRG").outcome, LinkOutcome::NoLink);
  EXPECT_EQ(device.written, "");
}

}  // namespace
