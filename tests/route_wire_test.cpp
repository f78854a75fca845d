#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/gpib_adapter_wire.h"
#include "link/visa_resource.h"

// What the GPIB adapter and VISA routes put on their lines, as tables.

namespace {

TEST(GpibAdapterWire, EveryCrLfEscAndPlusIsEscapedAndALineFeedEndsTheMessage) {
  struct Case {
    std::string data;
    std::string line;
  };
  const std::string esc(1, '\x1b');
  const Case cases[] = {
      {"*IDN?", "*IDN?\n"},
      {"", "\n"},
      {"AMPL+1.5VP", "AMPL" + esc + "+1.5VP\n"},
      {std::string("\r\n\x1b+", 4), esc + "\r" + esc + "\n" + esc + esc + esc + "+\n"},
      {std::string("\0\x7f\xff", 3), std::string("\0\x7f\xff\n", 4)},
      {"++ver", esc + "+" + esc + "+ver\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(AdapterMessage(c.data), c.line);
}

TEST(GpibAdapterWire, SetUpNamesTheAddressAndTheEndOfReplyMark) {
  EXPECT_EQ(AdapterSetUpCommands(7), (std::vector<std::string>{"mode 1", "auto 0", "eoi 1", "eos 3", "eot_enable 1",
                                                               "eot_char 4", "addr 7"}));
  EXPECT_EQ(AdapterCommand("read eoi"), "++read eoi\n");
}

TEST(VisaResource, TheNameDecidesTheDialect) {
  struct Case {
    const char* resource;
    VisaResourceKind kind;
  };
  const Case cases[] = {
      {"GPIB0::19::INSTR", VisaResourceKind::Gpib},
      {"gpib1::5::instr", VisaResourceKind::Gpib},
      {"ASRL/dev/ttyUSB0::INSTR", VisaResourceKind::Serial},
      {"ASRL1::INSTR", VisaResourceKind::Serial},
      {"TCPIP0::10.0.0.7::4001::SOCKET", VisaResourceKind::Socket},
      {"TCPIP0::10.0.0.7::inst0::INSTR", VisaResourceKind::Message},
      {"USB0::0x1234::0x5678::SN1::INSTR", VisaResourceKind::Message},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfVisaResource(c.resource), c.kind) << c.resource;
}

TEST(VisaResource, ASerialSessionGetsTheGeneratorsLineAndTheLineFeedEnd) {
  using Settings = std::vector<std::pair<ViAttr, ViAttrState>>;
  const auto pairs = [](const std::vector<VisaSetting>& settings) {
    Settings out;
    for (const VisaSetting& s : settings) out.emplace_back(s.attribute, s.value);
    return out;
  };
  EXPECT_EQ(pairs(VisaSessionSettings(VisaResourceKind::Serial, 19200, 3000)),
            (Settings{{ViAttrTimeout, 3000},
                      {ViAttrAsrlBaud, 19200},
                      {ViAttrAsrlDataBits, 8},
                      {ViAttrAsrlParity, ViAsrlParityNone},
                      {ViAttrAsrlStopBits, ViAsrlStopTwo},
                      {ViAttrAsrlFlowControl, ViAsrlFlowRtsCts},
                      {ViAttrAsrlEndOut, ViAsrlEndNone},
                      {ViAttrAsrlEndIn, ViAsrlEndTermChar},
                      {ViAttrTermChar, '\n'},
                      {ViAttrTermCharEnable, 1}}));
  EXPECT_EQ(pairs(VisaSessionSettings(VisaResourceKind::Socket, 19200, 3000)),
            (Settings{{ViAttrTimeout, 3000}, {ViAttrTermChar, '\n'}, {ViAttrTermCharEnable, 1}}));
  EXPECT_EQ(pairs(VisaSessionSettings(VisaResourceKind::Gpib, 9600, 3000)),
            (Settings{{ViAttrTimeout, 3000}, {ViAttrSendEndEnable, 1}, {ViAttrTermCharEnable, 0}}));
}

}  // namespace
