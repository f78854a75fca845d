#include "link/link_form.h"

#include "core/number_entry.h"
#include "app/session.h"
#include "link/link_factory.h"
#include "platform/serial_ports.h"
#include "platform/toolkit.h"

namespace {

// Every group lets the user turn its chosen item off again.
enum LinkFormGroup { InterfaceGroup, SpeedGroup, PortGroup, CardGroup, GroupCount };

constexpr int kFormWidth = 560;
constexpr int kFormHeight = 254;
constexpr int kRowHeight = 22;
constexpr int kHeadingTop = 10;
constexpr int kFirstRowTop = 42;
constexpr int kLeftColumn = 10;
constexpr int kPortColumn = 120;
constexpr int kRightColumn = kFormWidth / 2 + 10;
// The entries' labels stand left of them, clear of the card kinds' boxes.
constexpr int kCardWidth = 90;
constexpr int kEntryColumn = kRightColumn + kCardWidth + 80;
constexpr int kEntryWidth = 80;
constexpr int kHalfWidth = kFormWidth / 2 - 20;
constexpr int kVisaTop = 182;
constexpr int kButtonTop = 218;
// Device names and resources: long enough for any /dev/serial/by-id name.
constexpr int kDeviceLength = 120;

Box Row(int left, int row, int width) {
  return Box{left, kFirstRowTop + row * (kRowHeight + 4), width, kRowHeight};
}

FormDescription LinkFormDescription() {
  FormDescription form;
  form.title = " RS232/GPIB Selection Form";
  form.width = kFormWidth;
  form.height = kFormHeight;
  const Box heading{0, kHeadingTop, 80, kRowHeight};
  form.fields = {
      OptionField("RS232", 'R', InterfaceGroup, Box{kLeftColumn, heading.top, 80, kRowHeight}),
      OptionField("19.2k Baud", '9', SpeedGroup, Row(kLeftColumn, 0, 100)),
      OptionField("9600 Baud", '6', SpeedGroup, Row(kLeftColumn, 1, 100), true),
      TextEntryField("Address:", 'A', Row(kEntryColumn, 0, kEntryWidth), 3, "19"),
      OptionField("COM1", '1', PortGroup, Row(kPortColumn, 0, 70)),
      OptionField("COM2", '2', PortGroup, Row(kPortColumn, 1, 70), true),
      OptionField("GPIB", 'G', InterfaceGroup, Box{kRightColumn, heading.top, 80, kRowHeight}),
      ExitButtonField("Cancel", 'C', Box{kFormWidth / 2 - 85, kButtonTop, 80, 26}),
      ExitButtonField("Okay", 'O', Box{kFormWidth / 2 + 5, kButtonTop, 80, 26}),
      OptionField("CEC", 'E', CardGroup, Row(kRightColumn, 0, kCardWidth), true),
      OptionField("National", 'N', CardGroup, Row(kRightColumn, 1, kCardWidth)),
      TextEntryField("Dev:", 'D', Row(kEntryColumn, 1, kEntryWidth), 6, "FG81X"),
      OptionField("2400 Baud", '4', SpeedGroup, Row(kLeftColumn, 2, 100)),
      // Any serial port of the machine, or a serial device server.
      OptionField("Port", 'P', PortGroup, Row(kPortColumn, 2, 70)),
      TextEntryField("Port device:", 0, Row(kLeftColumn, 3, kHalfWidth), kDeviceLength, ""),
      // A Prologix-compatible GPIB controller, on a port or the LAN.
      OptionField("Adapter", 'T', CardGroup, Row(kRightColumn, 2, kCardWidth)),
      TextEntryField("Adapter on:", 0, Row(kRightColumn, 3, kHalfWidth), kDeviceLength, ""),
      // A VISA resource of the VISA library.
      OptionField("VISA", 'V', InterfaceGroup, Box{kLeftColumn, kVisaTop, 60, kRowHeight}),
      TextEntryField("Resource:", 'S', Box{kLeftColumn + 150, kVisaTop, kFormWidth - kLeftColumn - 160, kRowHeight},
                     kDeviceLength, "GPIB0::19::INSTR"),
  };
  form.groups.assign(GroupCount, FormGroup{.allowNone = true});
  // The RS-232 half and the GPIB half, and VISA below them.
  form.lines = {FormLine{kFormWidth / 2, kHeadingTop, kFormWidth / 2, kVisaTop - 10},
                FormLine{kLeftColumn, kVisaTop - 6, kFormWidth - kLeftColumn, kVisaTop - 6}};
  form.texts = {FormText{kLeftColumn, kFirstRowTop + 4 * (kRowHeight + 4) + 14,
                         "tcp://HOST:PORT: its line runs at this baud."}};
  return form;
}

// The port entries offer the machine's serial ports as they are now.
void OfferPorts(Session& session) {
  std::vector<FormChoice> choices;
  for (const SerialPort& port : ListSerialPorts(session.options.com1Device, session.options.com2Device)) {
    choices.push_back({port.device, port.description});
  }
  std::vector<FormField>& fields = session.link.linkForm.description.fields;
  fields[LinkItemPortDevice].choices = choices;
  fields[LinkItemAdapterDevice].choices = std::move(choices);
}

// Sets up the transport the buttons choose.
LinkResult SetUpTransport(Session& session) {
  const FormState& state = session.link.linkForm.state;
  LinkSettings& settings = session.link.settings;
  if (state.on[LinkItemRs232]) {
    settings.interface = Rs232;
    settings.baudCode = state.on[LinkItemBaud19200] ? 192
                        : state.on[LinkItemBaud9600] ? 96
                        : state.on[LinkItemBaud2400] ? 24
                                                      : 0;
    settings.comPort = state.on[LinkItemCom1] ? 1 : state.on[LinkItemCom2] ? 2 : state.on[LinkItemPort] ? 3 : 0;
    settings.portDevice = state.text[LinkItemPortDevice];
  } else if (state.on[LinkItemGpib] && state.on[LinkItemCec]) {
    settings.interface = CecGpib;
  } else if (state.on[LinkItemGpib] && state.on[LinkItemNational]) {
    settings.interface = NiGpib;
    settings.deviceName = state.text[LinkItemDevice];
  } else if (state.on[LinkItemGpib] && state.on[LinkItemAdapter]) {
    settings.interface = AdapterGpib;
    settings.adapterDevice = state.text[LinkItemAdapterDevice];
  } else if (state.on[LinkItemVisa]) {
    settings.interface = VisaResource;
    settings.visaResource = state.text[LinkItemResource];
  } else {
    settings.interface = NoInterface;
  }
  return ConnectLink(session);
}

// Checks the address text and stores it; false (after a note) when refused.
bool AcceptAddress(Session& session) {
  const std::string& text = session.link.linkForm.state.text[LinkItemAddress];
  if (!IntegerCharactersValid(text)) {
    session.toolkit.ShowMessageBox(100, 50, "Note:", "Integer values only!");
    return false;
  }
  const std::int64_t address = ConvertIntegerText(text);
  if (address < 0 || address > 30) {
    session.toolkit.ShowMessageBox(
        100, 50, "Note:",
        "GPIB address outside permited range.\nAdresses permited: 0-30.  Please try again.");
    return false;
  }
  session.link.settings.address = static_cast<std::int16_t>(address);
  return true;
}

Form BuildLinkForm() { return MakeForm(LinkFormDescription()); }

}  // namespace

Form MakeLinkForm() { return BuiltOnce<BuildLinkForm>(); }

LinkResult RunLinkForm(Session& session) {
  Form& form = session.link.linkForm;
  OfferPorts(session);
  session.toolkit.ShowForm(form, -1, -1);
  LinkResult setUp;
  for (;;) {
    const int exit = session.toolkit.RunForm(form, LinkItemRs232);
    if (exit == LinkItemCancel) break;
    if (exit != LinkItemOkay) continue;
    setUp = SetUpTransport(session);
    if (AcceptAddress(session)) break;
  }
  session.toolkit.HideForm(form);
  return setUp;
}
