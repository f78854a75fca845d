#include "app/link_rows.h"
#include "link/link_readout.h"

#include <gtest/gtest.h>

#include "core/program_options.h"
#include "link/link_factory.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "support/fake_serial_device.h"
#include "support/link_choice.h"
#include "support/test_session.h"

// The status line about the generator: route, port or resource, model, and
// the last download.

namespace {

TEST(LinkReadout, NamesTheRouteItsPortOrResourceTheModelAndTheLastDownload) {
  struct Case {
    // The route the form chose, by its resource; empty: none, "no port":
    // RS-232 without a port or a speed.
    const char* resource;
    bool ready;
    GeneratorModel model;
    const char* note;
    const char* line;
  };
  const Case cases[] = {
      {"", false, GeneratorModel::None, "", "No generator link"},
      {"", false, GeneratorModel::FG812, "", "No generator link"},
      {"serial:COM2?baud=9600", true, GeneratorModel::None, "", "Link: RS232 COM2 /dev/ttyUSB1 9600 baud"},
      {"serial:COM1?baud=19200", true, GeneratorModel::FG817, "", "Link: RS232 COM1 /dev/ttyS0 19200 baud   FG817"},
      {"serial:tcp://lab:4001?baud=2400", true, GeneratorModel::FG812, "Sent 16300 points in 37.4 s",
       "Link: RS232 tcp://lab:4001 2400 baud   FG812   Sent 16300 points in 37.4 s"},
      {"no port", true, GeneratorModel::None, "", "Link: RS232 (no port)"},
      {"cec:7", true, GeneratorModel::FG812, "", "Link: GPIB CEC address 7   FG812"},
      {"cec:7", false, GeneratorModel::None, "", "Link: GPIB CEC address 7 (not ready)"},
      {"ni:FG81X", true, GeneratorModel::None, "Sent 8 points in 0.1 s",
       "Link: GPIB National device FG81X   Sent 8 points in 0.1 s"},
      {"prologix:/dev/ttyACM0?address=7", true, GeneratorModel::None, "", "Link: GPIB adapter /dev/ttyACM0 address 7"},
      {"visa:TCPIP0::lab::inst0::INSTR", false, GeneratorModel::None, "",
       "Link: VISA TCPIP0::lab::inst0::INSTR (not ready)"},
  };
  ProgramOptions options;
  options.com2Device = "/dev/ttyUSB1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    LinkState link;
    if (std::string(c.resource) == "no port") {
      FormState& state = link.linkForm.state;
      for (const int item : {LinkItemCom1, LinkItemCom2, LinkItemPort, LinkItemBaud19200, LinkItemBaud9600,
                             LinkItemBaud2400}) {
        state.SetOn(item, false);
      }
      state.SetOn(LinkItemRs232, true);
    } else if (*c.resource != '\0') {
      ASSERT_EQ(ChooseResource(link, c.resource), "");
    }
    TakeChosenRoute(link);
    link.settings.ready = c.ready;
    link.settings.model = c.model;
    link.settings.address = 7;
    link.downloadNote = c.note;
    EXPECT_EQ(LinkReadout(link, options), c.line);
  }
}

TEST(LinkReadout, ADownloadSaysItsPointsAndItsSecondsToOneDecimal) {
  EXPECT_EQ(DownloadNote(16300, 37.36), "Sent 16300 points in 37.4 s");
  EXPECT_EQ(DownloadNote(8, 0.04), "Sent 8 points in 0.0 s");
  EXPECT_EQ(DownloadNote(1000, 2.25), "Sent 1000 points in 2.2 s");
}

// A link set up anew has sent nothing yet.
TEST(LinkReadout, SettingTheLinkUpAgainForgetsTheLastDownload) {
  TestSession ts;
  FakeSerialDevice device;
  ts->serial = &device;
  ChooseSerialPort(*ts, SerialPort::Com1, 0);
  ts->link.downloadNote = DownloadNote(8, 0.1);
  EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
  EXPECT_EQ(ts->link.downloadNote, "");
}

}  // namespace
