#include "link/link_readout.h"

#include <gtest/gtest.h>

#include "core/program_options.h"
#include "link/link_factory.h"
#include "support/fake_serial_device.h"
#include "support/test_session.h"

// The status line about the generator: route, port or resource, model, and
// the last download.

namespace {

TEST(LinkReadout, NamesTheRouteItsPortOrResourceTheModelAndTheLastDownload) {
  struct Case {
    LinkInterface interface;
    std::int16_t comPort;
    std::int16_t baudCode;
    std::int16_t ready;
    GeneratorModel model;
    const char* note;
    const char* line;
  };
  const Case cases[] = {
      {NoInterface, 0, 0, 0, NoModel, "", "No generator link"},
      {NoInterface, 2, 96, 0, ModelFG812, "", "No generator link"},
      {Rs232, 2, 96, 1, NoModel, "", "Link: RS232 COM2 /dev/ttyUSB1 9600 baud"},
      {Rs232, 1, 192, 1, ModelFG817, "", "Link: RS232 COM1 /dev/ttyS0 19200 baud   FG817"},
      {Rs232, 3, 24, 1, ModelFG812, "Sent 16300 points in 37.4 s",
       "Link: RS232 tcp://lab:4001 2400 baud   FG812   Sent 16300 points in 37.4 s"},
      {Rs232, 0, 0, 1, NoModel, "", "Link: RS232 (no port)"},
      {CecGpib, 0, 0, 1, ModelFG812, "", "Link: GPIB CEC address 7   FG812"},
      {CecGpib, 0, 0, 0, NoModel, "", "Link: GPIB CEC address 7 (not ready)"},
      {NiGpib, 0, 0, 1, NoModel, "Sent 8 points in 0.1 s", "Link: GPIB National device FG81X   Sent 8 points in 0.1 s"},
      {AdapterGpib, 0, 0, 1, NoModel, "", "Link: GPIB adapter /dev/ttyACM0 address 7"},
      {VisaResource, 0, 0, 0, NoModel, "", "Link: VISA TCPIP0::lab::inst0::INSTR (not ready)"},
  };
  ProgramOptions options;
  options.com2Device = "/dev/ttyUSB1";
  for (const Case& c : cases) {
    LinkState link;
    link.settings.interface = c.interface;
    link.settings.comPort = c.comPort;
    link.settings.baudCode = c.baudCode;
    link.settings.linkReady = c.ready;
    link.settings.model = c.model;
    link.settings.address = 7;
    link.settings.portDevice = "tcp://lab:4001";
    link.settings.adapterDevice = "/dev/ttyACM0";
    link.settings.visaResource = "TCPIP0::lab::inst0::INSTR";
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
  ts->link.settings.interface = Rs232;
  ts->link.settings.comPort = 1;
  ts->link.downloadNote = DownloadNote(8, 0.1);
  EXPECT_TRUE(ConnectLink(*ts).Ok());
  EXPECT_EQ(ts->link.downloadNote, "");
}

}  // namespace
