#include "link/link_form.h"

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/program_options.h"
#include "link/link_factory.h"
#include "link/link_settings.h"
#include "platform/serial_ports.h"
#include "platform/toolkit.h"

namespace {

constexpr LinkFormGroup InterfaceGroup = LinkInterfaceGroup;
constexpr LinkFormGroup SpeedGroup = LinkSpeedGroup;
constexpr LinkFormGroup PortGroup = LinkPortGroup;
constexpr LinkFormGroup CardGroup = LinkCardGroup;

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
constexpr int kDeviceLength = LinkDeviceLength;

Box Row(int left, int row, int width) {
  return Box{left, kFirstRowTop + row * (kRowHeight + 4), width, kRowHeight};
}

FormDescription LinkFormDescription() {
  FormDescription form;
  form.id = FormId::LinkSelection;
  form.title = FormTitle(form.id);
  form.width = kFormWidth;
  form.height = kFormHeight;
  const Box heading{0, kHeadingTop, 80, kRowHeight};
  form.fields = {
      OptionField(LinkItemRs232, "RS232", 'R', InterfaceGroup, Box{kLeftColumn, heading.top, 80, kRowHeight}),
      OptionField(LinkItemBaud19200, "19.2k Baud", '9', SpeedGroup, Row(kLeftColumn, 0, 100)),
      OptionField(LinkItemBaud9600, "9600 Baud", '6', SpeedGroup, Row(kLeftColumn, 1, 100), true),
      TextEntryField(LinkItemAddress, "Address:", 'A', Row(kEntryColumn, 0, kEntryWidth), 3, "19"),
      OptionField(LinkItemCom1, "COM1", '1', PortGroup, Row(kPortColumn, 0, 70)),
      OptionField(LinkItemCom2, "COM2", '2', PortGroup, Row(kPortColumn, 1, 70), true),
      OptionField(LinkItemGpib, "GPIB", 'G', InterfaceGroup, Box{kRightColumn, heading.top, 80, kRowHeight}),
      ExitButtonField(LinkItemCancel, "Cancel", 'C', Box{kFormWidth / 2 - 85, kButtonTop, 80, 26}),
      ExitButtonField(LinkItemOkay, "Okay", 'O', Box{kFormWidth / 2 + 5, kButtonTop, 80, 26}),
      OptionField(LinkItemCec, "CEC", 'E', CardGroup, Row(kRightColumn, 0, kCardWidth), true),
      OptionField(LinkItemNational, "National", 'N', CardGroup, Row(kRightColumn, 1, kCardWidth)),
      TextEntryField(LinkItemDevice, "Dev:", 'D', Row(kEntryColumn, 1, kEntryWidth), 6, "FG81X"),
      OptionField(LinkItemBaud2400, "2400 Baud", '4', SpeedGroup, Row(kLeftColumn, 2, 100)),
      // Any serial port of the machine, or a serial device server.
      OptionField(LinkItemPort, "Port", 'P', PortGroup, Row(kPortColumn, 2, 70)),
      TextEntryField(LinkItemPortDevice, "Port device:", 0, Row(kLeftColumn, 3, kHalfWidth), kDeviceLength, ""),
      // A Prologix-compatible GPIB controller, on a port or the LAN.
      OptionField(LinkItemAdapter, "Adapter", 'T', CardGroup, Row(kRightColumn, 2, kCardWidth)),
      TextEntryField(LinkItemAdapterDevice, "Adapter on:", 0, Row(kRightColumn, 3, kHalfWidth), kDeviceLength, ""),
      // A VISA resource of the VISA library.
      OptionField(LinkItemVisa, "VISA", 'V', InterfaceGroup, Box{kLeftColumn, kVisaTop, 60, kRowHeight}),
      TextEntryField(LinkItemResource, "Resource:", 'S', Box{kLeftColumn + 150, kVisaTop, kFormWidth - kLeftColumn - 160, kRowHeight},
                     kDeviceLength, "GPIB0::19::INSTR"),
  };
  // The RS-232 half, its speeds and then its ports, the GPIB half, its cards
  // and then its entries, the VISA row; the added routes' rows follow it.
  form.tabOrder = {LinkItemRs232,  LinkItemBaud19200, LinkItemBaud9600, LinkItemBaud2400,    LinkItemCom1,
                   LinkItemCom2,   LinkItemPort,      LinkItemPortDevice, LinkItemGpib,      LinkItemCec,
                   LinkItemNational, LinkItemAdapter, LinkItemAddress,  LinkItemDevice,      LinkItemAdapterDevice,
                   LinkItemVisa,   LinkItemResource};
  form.groups.assign(LinkGroupCount, FormGroup{.allowNone = true});
  // The RS-232 half and the GPIB half, and VISA below them.
  form.lines = {FormLine{kFormWidth / 2, kHeadingTop, kFormWidth / 2, kVisaTop - 10},
                FormLine{kLeftColumn, kVisaTop - 6, kFormWidth - kLeftColumn, kVisaTop - 6}};
  form.texts = {FormText{kLeftColumn, kFirstRowTop + 4 * (kRowHeight + 4) + 14,
                         "tcp://HOST:PORT: its line runs at this baud."}};
  return form;
}

// Each added route's fields in a row of their own below the VISA row, and
// after it in the Tab order; the buttons and the form's bottom move down by
// the rows added, and Tab reaches the buttons last.
void AddRouteRows(FormDescription& form) {
  int rowTop = kButtonTop;
  for (const std::unique_ptr<Route>& route : MakeRoutes()) {
    std::vector<FormField> added = route->AddedFields();
    if (added.empty()) continue;
    for (FormField& field : added) {
      field.box.top += rowTop;
      form.tabOrder.push_back(field.id);
      form.fields.push_back(std::move(field));
    }
    rowTop += AddedRowHeight;
  }
  const int moved = rowTop - kButtonTop;
  for (const FieldId button : {LinkItemCancel, LinkItemOkay}) {
    FieldOf(form, button).box.top += moved;
    form.tabOrder.push_back(button);
  }
  form.height += moved;
}

// The port entries offer the machine's serial ports as they are now.
void OfferPorts(Form& form, const ProgramOptions& options) {
  std::vector<FormChoice> choices;
  for (const SerialPort& port : ListSerialPorts(options.com1Device, options.com2Device)) {
    choices.push_back({port.device, port.description});
  }
  FieldOf(form.description, LinkItemPortDevice).choices = choices;
  FieldOf(form.description, LinkItemAdapterDevice).choices = std::move(choices);
}

// Checks the address text and stores it; false (after a note) when refused.
bool AcceptAddress(LinkState& link, MessageBoxes& boxes) {
  const std::string& text = link.linkForm.state.Text(LinkItemAddress);
  if (!IntegerCharactersValid(text)) {
    ShowBox(boxes, BoxId::IntegersOnly, 100, 50);
    return false;
  }
  const std::int64_t address = ConvertIntegerText(text);
  if (address < 0 || address > 30) {
    ShowBox(boxes, BoxId::AddressOutOfRange, 100, 50);
    return false;
  }
  link.settings.address = static_cast<int>(address);
  return true;
}

Form BuildLinkForm() {
  FormDescription description = LinkFormDescription();
  AddRouteRows(description);
  return MakeForm(std::move(description));
}

}  // namespace

Form MakeLinkForm() { return BuiltOnce<BuildLinkForm>(); }

namespace {

// The speed options and their bauds; 0 for none chosen.
constexpr OptionFor<int> kBauds[] = {
    {0, NoField}, {19200, LinkItemBaud19200}, {9600, LinkItemBaud9600}, {2400, LinkItemBaud2400}};

}  // namespace

int ChosenBaud(const FormState& state) { return ValueOn(state, kBauds); }

void ShowBaud(FormState& state, int baud) { ShowValue(state, kBauds, baud); }

int BaudField(int baud) {
  for (const OptionFor<int>& option : kBauds) {
    if (option.value == baud) return option.field;
  }
  return NoField;
}

int ResourceBaud(const std::optional<std::string>& value) {
  if (!value) return DefaultLinkBaud;
  for (const OptionFor<int>& option : kBauds) {
    if (option.field != NoField && *value == std::to_string(option.value)) return option.value;
  }
  return 0;
}

bool IsBusAddressText(const std::string& text) {
  return !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos &&
         std::stoi(text) <= 30;
}

LinkResult RunLinkForm(LinkState& link, const LinkParts& parts, Toolkit& toolkit) {
  Form& form = link.linkForm;
  OfferPorts(form, parts.options);
  toolkit.ShowForm(form, -1, -1);
  LinkResult setUp;
  for (;;) {
    const FieldId exit = toolkit.RunForm(form, LinkItemRs232);
    if (exit == LinkItemCancel) break;
    if (exit != LinkItemOkay) continue;
    setUp = ConnectLink(link, parts, toolkit);
    if (AcceptAddress(link, toolkit)) break;
  }
  toolkit.HideForm(form);
  return setUp;
}
