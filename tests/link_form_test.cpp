#include "app/link_rows.h"
#include "link/link_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/link_choice.h"
#include "support/fake_serial_device.h"
#include "support/test_session.h"

namespace {

constexpr FormId kForm = FormId::LinkSelection;
const BoxContent kIntegersOnly = BoxOf(BoxId::IntegersOnly);
const BoxContent kOutOfRange = BoxOf(BoxId::AddressOutOfRange);

TEST(LinkForm, ItemsGroupsHotKeysAndInitialStates) {
  const Form form = MakeLinkForm();
  struct Item {
    const char* label;
    FieldKind kind;
    char hotKey;
    bool on;
    const char* text;
  };
  const std::vector<Item> items{
      {"RS232", FieldKind::Option, 'R', false, ""},     {"19.2k Baud", FieldKind::Option, '9', false, ""},
      {"9600 Baud", FieldKind::Option, '6', true, ""},  {"Address:", FieldKind::TextEntry, 'A', false, "19"},
      {"COM1", FieldKind::Option, '1', false, ""},      {"COM2", FieldKind::Option, '2', true, ""},
      {"GPIB", FieldKind::Option, 'G', false, ""},      {"Cancel", FieldKind::ExitButton, 'C', false, ""},
      {"Okay", FieldKind::ExitButton, 'O', false, ""},  {"CEC", FieldKind::Option, 'E', true, ""},
      {"National", FieldKind::Option, 'N', false, ""},  {"Dev:", FieldKind::TextEntry, 'D', false, "FG81X"},
      {"2400 Baud", FieldKind::Option, '4', false, ""},
      {"Port", FieldKind::Option, 'P', false, ""},      {"Port device:", FieldKind::TextEntry, 0, false, ""},
      {"Adapter", FieldKind::Option, 'T', false, ""},   {"Adapter on:", FieldKind::TextEntry, 0, false, ""},
      {"VISA", FieldKind::Option, 'V', false, ""},      {"Resource:", FieldKind::TextEntry, 'S', false, "GPIB0::19::INSTR"},
      // The rows the added routes bring (link/route_registry.cpp).
      {"RFC 2217", FieldKind::Option, 'F', false, ""},  {"Server:", FieldKind::TextEntry, 0, false, ""},
  };
  EXPECT_EQ(form.description.id, kForm);
  EXPECT_EQ(form.description.title, FormTitle(FormId::LinkSelection));
  ASSERT_EQ(form.description.fields.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FormField& field = form.description.fields[i];
    EXPECT_EQ(field.label, items[i].label);
    EXPECT_EQ(field.kind, items[i].kind) << field.label;
    EXPECT_EQ(field.hotKey, items[i].hotKey) << field.label;
    EXPECT_EQ(form.state.On(i), items[i].on) << field.label;
    EXPECT_EQ(form.state.Text(i), items[i].text) << field.label;
  }
  EXPECT_EQ(FieldOf(form.description, LinkItemAddress).maxLength, 3);
  EXPECT_EQ(FieldOf(form.description, LinkItemDevice).maxLength, 6);
  // Groups: interface, speed, port, card.
  const auto group = [&](int item) { return FieldOf(form.description, item).group; };
  EXPECT_EQ(group(LinkItemRs232), group(LinkItemGpib));
  EXPECT_EQ(group(LinkItemBaud19200), group(LinkItemBaud2400));
  EXPECT_EQ(group(LinkItemBaud9600), group(LinkItemBaud2400));
  EXPECT_EQ(group(LinkItemCom1), group(LinkItemCom2));
  EXPECT_EQ(group(LinkItemCec), group(LinkItemNational));
  EXPECT_NE(group(LinkItemRs232), group(LinkItemCec));
  EXPECT_EQ(group(LinkItemPort), group(LinkItemCom1));
  EXPECT_EQ(group(LinkItemAdapter), group(LinkItemCec));
  EXPECT_EQ(group(LinkItemVisa), group(LinkItemRs232));
  EXPECT_NE(group(LinkItemBaud9600), group(LinkItemCom2));
}

TEST(LinkForm, ChoosingAnItemThatIsOnTurnsItsGroupOff) {
  Form form = MakeLinkForm();
  for (int item : {LinkItemBaud9600, LinkItemCom2, LinkItemCec}) {
    ChooseOption(form, item);
    EXPECT_EQ(OptionOn(form, FieldOf(form.description, item).group), -1);
  }
  ChooseOption(form, LinkItemRs232);
  ChooseOption(form, LinkItemGpib);
  EXPECT_FALSE(form.state.On(LinkItemRs232));
  EXPECT_TRUE(form.state.On(LinkItemGpib));
}

TEST(LinkForm, BoxesFollowTheArrangement) {
  const Form form = MakeLinkForm();
  const FormDescription& d = form.description;
  const auto box = [&](int item) { return d.fields[item].box; };
  const int middle = d.width / 2;
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    const Box a = box(static_cast<int>(i));
    EXPECT_GE(a.left, 0);
    EXPECT_LE(a.left + a.width, d.width) << d.fields[i].label;
    EXPECT_LE(a.top + a.height, d.height) << d.fields[i].label;
    for (std::size_t j = i + 1; j < d.fields.size(); ++j) {
      const Box b = box(static_cast<int>(j));
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << d.fields[i].label << " overlaps " << d.fields[j].label;
    }
  }
  // RS-232 on the left: the speeds in a column at the edge, the ports beside.
  for (int item : {LinkItemRs232, LinkItemBaud19200, LinkItemBaud9600, LinkItemBaud2400, LinkItemCom1, LinkItemCom2}) {
    EXPECT_LE(box(item).left + box(item).width, middle) << d.fields[item].label;
  }
  EXPECT_EQ(box(LinkItemBaud19200).left, box(LinkItemBaud2400).left);
  EXPECT_LT(box(LinkItemBaud19200).top, box(LinkItemBaud9600).top);
  EXPECT_LT(box(LinkItemBaud9600).top, box(LinkItemBaud2400).top);
  EXPECT_GT(box(LinkItemCom1).left, box(LinkItemBaud9600).left);
  EXPECT_EQ(box(LinkItemCom1).left, box(LinkItemCom2).left);
  // GPIB on the right: the cards in a column, each entry beside its card.
  for (int item : {LinkItemGpib, LinkItemCec, LinkItemNational, LinkItemAddress, LinkItemDevice}) {
    EXPECT_GE(box(item).left, middle) << d.fields[item].label;
  }
  EXPECT_EQ(box(LinkItemAddress).top, box(LinkItemCec).top);
  EXPECT_EQ(box(LinkItemDevice).top, box(LinkItemNational).top);
  EXPECT_GT(box(LinkItemAddress).left, box(LinkItemCec).left);
  // The buttons side by side at the bottom, centred.
  const Box cancel = box(LinkItemCancel);
  const Box okay = box(LinkItemOkay);
  EXPECT_EQ(cancel.top, okay.top);
  EXPECT_LT(cancel.left, okay.left);
  EXPECT_EQ(cancel.left + (okay.left + okay.width), d.width);
  EXPECT_GT(cancel.top, box(LinkItemBaud2400).top);
}

// Plays one run of the form: choose these items, type this address, end so.
std::function<int(Form&)> PlayForm(std::vector<int> choose, std::optional<std::string> address, int end) {
  return [=](Form& form) {
    for (int item : choose) ChooseOption(form, item);
    if (address) form.state.SetText(LinkItemAddress, *address);
    return end;
  };
}

class LinkFormRun : public testing::Test {
 protected:
  LinkFormRun() {
    ts->serial = &device;
    ts->options.com1Device = "/dev/one";
    ts->options.com2Device = "/dev/two";
  }
  ~LinkFormRun() override {
    ts.toolkit.VerifyDone();
    EXPECT_EQ(ts.toolkit.OpenForms(), 0);
  }
  TestSession ts;
  FakeSerialDevice device;
};

TEST_F(LinkFormRun, TransportFollowsTheButtons) {
  struct Case {
    const char* name;
    std::vector<int> choose;  // from the initial states
    const char* route;  // empty: none
    int baud;
    SerialPort port;
    bool ready;
    std::vector<std::pair<std::string, int>> opens;
  };
  using enum SerialPort;
  const std::vector<Case> cases{
      {"defaults", {LinkItemRs232}, "serial", 9600, Com2, true, {{"/dev/two", 9600}}},
      {"fast COM1", {LinkItemRs232, LinkItemBaud19200, LinkItemCom1}, "serial", 19200, Com1, true, {{"/dev/one", 19200}}},
      {"slow", {LinkItemRs232, LinkItemBaud2400}, "serial", 2400, Com2, true, {{"/dev/two", 2400}}},
      // Ready without any port: the serial operations then fail at once.
      {"no speed no port", {LinkItemRs232, LinkItemBaud9600, LinkItemCom2}, "serial", 0, None, true, {}},
      {"nothing", {}, "", 0, None, false, {}},
      {"GPIB without card", {LinkItemGpib, LinkItemCec}, "", 0, None, false, {}},
      {"any port", {LinkItemRs232, LinkItemPort}, "serial", 9600, Device, true, {{"tcp://bench:4001", 9600}}},
      {"COM1 before the port", {LinkItemRs232, LinkItemPort, LinkItemCom1}, "serial", 9600, Com1, true, {{"/dev/one", 9600}}},
  };
  for (const Case& c : cases) {
    TestSession fresh;
    FakeSerialDevice line;
    fresh->serial = &line;
    fresh->options = ts->options;
    fresh->link.linkForm.state.SetText(LinkItemPortDevice, "tcp://bench:4001");
    fresh.toolkit.ExpectForm(kForm, PlayForm(c.choose, std::nullopt, LinkItemOkay));
    LinkFormRow(*fresh);
    fresh.toolkit.VerifyDone();
    const LinkSettings& link = fresh->link.settings;
    EXPECT_EQ(RouteName(*fresh), c.route) << c.name;
    EXPECT_EQ(link.ready, c.ready) << c.name;
    if (RouteName(*fresh) == "serial") {
      const SerialChoice& chosen = static_cast<const SerialRoute*>(fresh->link.route)->Choice();
      EXPECT_EQ(chosen.baud, c.baud) << c.name;
      EXPECT_EQ(chosen.port, c.port) << c.name;
    }
    EXPECT_EQ(line.opens, c.opens) << c.name;
    EXPECT_EQ(link.address, 19) << c.name;
  }
}

TEST_F(LinkFormRun, TheAdapterIsAskedItsVersionAndSetUpForTheAddress) {
  device.incoming = "Prologix GPIB-USB Controller version 6.107\r\n";
  device.idle = [this] { ++ts.os.now; };
  ts.toolkit
      .ExpectForm(kForm,
                  [](Form& form) {
                    ChooseOption(form, LinkItemGpib);
                    ChooseOption(form, LinkItemAdapter);
                    form.state.SetText(LinkItemAdapterDevice, "/dev/ttyACM0");
                    return static_cast<int>(LinkItemOkay);
                  })
      .ExpectBox(BoxOf(BoxId::AdapterFound, {"/dev/ttyACM0", "Prologix GPIB-USB Controller version 6.107"}));
  LinkFormRow(*ts);
  EXPECT_EQ(RouteName(*ts), "prologix");
  EXPECT_TRUE(ts->link.settings.ready);
  EXPECT_EQ(device.opens, (std::vector<std::pair<std::string, int>>{{"/dev/ttyACM0", 0}}));
  EXPECT_EQ(device.written,
            "++ver\n++mode 1\n++auto 0\n++eoi 1\n++eos 3\n++eot_enable 1\n++eot_char 4\n++addr 19\n");

  // Silence: no adapter there, and the link stays down.
  device.written.clear();
  ts.toolkit.ExpectForm(kForm, PlayForm({}, std::nullopt, LinkItemOkay))
      .ExpectBox(BoxOf(BoxId::AdapterFailed, {"No GPIB adapter answers on /dev/ttyACM0"}));
  LinkFormRow(*ts);
  EXPECT_FALSE(ts->link.settings.ready);
}

TEST_F(LinkFormRun, APortOrAdapterWithoutADeviceSaysSo) {
  device.idle = [this] { ++ts.os.now; };
  ts.toolkit.ExpectForm(kForm, PlayForm({LinkItemRs232, LinkItemPort}, std::nullopt, LinkItemOkay))
      .ExpectBox(BoxOf(BoxId::CannotOpenPort, {"the port", "no device is named"}))
      .ExpectForm(kForm, PlayForm({LinkItemGpib, LinkItemAdapter}, std::nullopt, LinkItemOkay))
      .ExpectBox(BoxOf(BoxId::AdapterFailed, {"No device is named for the GPIB adapter"}));
  LinkFormRow(*ts);
  LinkFormRow(*ts);
  EXPECT_TRUE(device.opens.empty());
  EXPECT_FALSE(ts->link.settings.ready);
}

TEST_F(LinkFormRun, VisaNeedsItsLibrary) {
  ts.toolkit.ExpectForm(kForm, PlayForm({LinkItemVisa}, std::nullopt, LinkItemOkay))
      .ExpectBox(BoxId::NoVisaLibrary);
  LinkFormRow(*ts);
  EXPECT_EQ(RouteName(*ts), "visa");
  EXPECT_EQ(ts->link.route->Readout(ts->options, 19), "VISA GPIB0::19::INSTR");
  EXPECT_FALSE(ts->link.settings.ready);
}

TEST_F(LinkFormRun, ThePortEntriesOfferTheComDevicesFirst) {
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    for (const int entry : {LinkItemPortDevice, LinkItemAdapterDevice}) {
      const std::vector<FormChoice>& choices = FieldOf(form.description, entry).choices;
      EXPECT_GE(choices.size(), 2u);
      if (choices.size() < 2) continue;
      EXPECT_EQ(choices[0].value, "/dev/one");
      EXPECT_EQ(choices[0].description, "COM1");
      EXPECT_EQ(choices[1].value, "/dev/two");
      EXPECT_EQ(choices[1].description, "COM2");
    }
    return static_cast<int>(LinkItemCancel);
  });
  LinkFormRow(*ts);
}

TEST_F(LinkFormRun, RS232WinsOverGPIB) {
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    form.state.SetOn(LinkItemRs232, true);
    form.state.SetOn(LinkItemGpib, true);
    return static_cast<int>(LinkItemOkay);
  });
  LinkFormRow(*ts);
  EXPECT_EQ(RouteName(*ts), "serial");
}

TEST_F(LinkFormRun, PortThatCannotBeOpenedLeavesTheLinkNotReady) {
  device.openFailure = "No such file or directory";
  ts.toolkit.ExpectForm(kForm, PlayForm({LinkItemRs232}, std::nullopt, LinkItemOkay))
      .ExpectBox(BoxOf(BoxId::CannotOpenPort, {"COM2 (/dev/two)", "No such file or directory"}));
  LinkFormRow(*ts);
  EXPECT_EQ(RouteName(*ts), "serial");
  EXPECT_FALSE(ts->link.settings.ready);
}

TEST_F(LinkFormRun, AddressIsCheckedAndStored) {
  struct Case {
    const char* typed;
    std::optional<BoxContent> refusal;  // nothing: stored
    int address;
  };
  const std::vector<Case> cases{{"", std::nullopt, 0},    {" 7", std::nullopt, 7},
                                {"+7", std::nullopt, 7},  {"-1", kOutOfRange, 19},
                                {"31", kOutOfRange, 19},  {"3a", kIntegersOnly, 19},
                                {"1-2", std::nullopt, 1}, {"30", std::nullopt, 30}};
  for (const Case& c : cases) {
    TestSession fresh;
    fresh.toolkit.ExpectForm(kForm, PlayForm({}, c.typed, LinkItemOkay));
    if (c.refusal) {
      fresh.toolkit.ExpectBox(*c.refusal, 100, 50).ExpectForm(kForm, PlayForm({}, std::nullopt, LinkItemCancel));
    }
    LinkFormRow(*fresh);
    fresh.toolkit.VerifyDone();
    EXPECT_EQ(fresh->link.settings.address, c.address) << "'" << c.typed << "'";
    EXPECT_EQ(fresh.toolkit.OpenForms(), 0);
  }
}

TEST_F(LinkFormRun, EveryOkaySetsUpTheTransportAgainAndOtherEndingsRunTheFormAgain) {
  ts.toolkit.ExpectForm(kForm, PlayForm({LinkItemRs232}, "3a", LinkItemOkay))
      .ExpectBox(kIntegersOnly, 100, 50)
      .ExpectForm(kForm, PlayForm({}, "99", LinkItemOkay))
      .ExpectBox(kOutOfRange, 100, 50)
      .ExpectForm(kForm, PlayForm({}, std::nullopt, -1))
      .ExpectForm(kForm, PlayForm({}, "5", LinkItemOkay));
  LinkFormRow(*ts);
  EXPECT_EQ(device.opens.size(), 3u);
  EXPECT_EQ(ts->link.settings.address, 5);

  // The next run shows what this one left; Cancel changes nothing.
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    EXPECT_TRUE(form.state.On(LinkItemRs232));
    EXPECT_EQ(form.state.Text(LinkItemAddress), "5");
    ChooseOption(form, LinkItemRs232);
    form.state.SetText(LinkItemAddress, "9");
    return static_cast<int>(LinkItemCancel);
  });
  LinkFormRow(*ts);
  EXPECT_EQ(RouteName(*ts), "serial");
  EXPECT_EQ(ts->link.settings.address, 5);
  EXPECT_EQ(device.opens.size(), 3u);
}

}  // namespace
