#include "link/link_form.h"

#include "core/number_entry.h"
#include "core/session.h"
#include "link/link_factory.h"
#include "platform/toolkit.h"

namespace {

// Every group lets the user turn its chosen item off again.
enum LinkFormGroup { InterfaceGroup, SpeedGroup, PortGroup, CardGroup, GroupCount };

constexpr int kFormWidth = 420;
constexpr int kFormHeight = 170;
constexpr int kRowHeight = 22;
constexpr int kHeadingTop = 10;
constexpr int kFirstRowTop = 42;
constexpr int kLeftColumn = 10;
constexpr int kPortColumn = 120;
constexpr int kRightColumn = 220;
constexpr int kEntryColumn = 318;
constexpr int kButtonTop = 132;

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
      TextEntryField("Address:", 'A', Row(kEntryColumn, 0, 92), 3, "19"),
      OptionField("COM1", '1', PortGroup, Row(kPortColumn, 0, 70)),
      OptionField("COM2", '2', PortGroup, Row(kPortColumn, 1, 70), true),
      OptionField("GPIB", 'G', InterfaceGroup, Box{kRightColumn, heading.top, 80, kRowHeight}),
      ExitButtonField("Cancel", 'C', Box{kFormWidth / 2 - 85, kButtonTop, 80, 26}),
      ExitButtonField("Okay", 'O', Box{kFormWidth / 2 + 5, kButtonTop, 80, 26}),
      OptionField("CEC", 'E', CardGroup, Row(kRightColumn, 0, 90), true),
      OptionField("National", 'N', CardGroup, Row(kRightColumn, 1, 90)),
      TextEntryField("Dev:", 'D', Row(kEntryColumn, 1, 92), 6, "FG81X"),
      OptionField("2400 Baud", '4', SpeedGroup, Row(kLeftColumn, 2, 100)),
  };
  form.groups.assign(GroupCount, FormGroup{.allowNone = true});
  // The RS-232 half and the GPIB half.
  form.lines = {FormLine{kFormWidth / 2, kHeadingTop, kFormWidth / 2, kButtonTop - 10}};
  return form;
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
    settings.comPort = state.on[LinkItemCom1] ? 1 : state.on[LinkItemCom2] ? 2 : 0;
  } else if (state.on[LinkItemGpib] && state.on[LinkItemCec]) {
    settings.interface = CecGpib;
  } else if (state.on[LinkItemGpib] && state.on[LinkItemNational]) {
    settings.interface = NiGpib;
    settings.deviceName = state.text[LinkItemDevice];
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

}  // namespace

Form MakeLinkForm() { return MakeForm(LinkFormDescription()); }

LinkResult RunLinkForm(Session& session) {
  Form& form = session.link.linkForm;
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
