// What one run of the editor leaves for the next: the settings as keys, the
// link form they fill, and how a run starts from a settings file it read.
#include "app/settings.h"

#include <gtest/gtest.h>

#include "core/program_options.h"
#include "link/link_factory.h"
#include "link/link_form.h"
#include "link/link_memory.h"
#include "link/link_readout.h"
#include "synth/spectrum.h"
#include "support/test_session.h"

namespace {

// Every field away from its default.
RememberedSettings EveryField() {
  RememberedSettings settings;
  // The link names a route of the form's own, so addedRoute is left out here and keeps its
  // default; AFormLeftOnAnAddedRouteComesBackOnIt covers that field.
  settings.link = RememberedLink{.route = "gpib",
                                 .card = "adapter",
                                 .port = "device",
                                 .baud = 2400,
                                 .address = "7",
                                 .device = "GEN2",
                                 .portDevice = "/dev/ttyUSB0",
                                 .adapterDevice = "tcp://lab:1234",
                                 .resource = "TCPIP0::lab::inst0::INSTR"};
  settings.gpibLibrary = "/opt/gpib/libgpib.so.0";
  settings.visaLibrary = "/opt/visa/libvisa.so";
  settings.window = WindowPlace{12, 34, 1000, 700};
  // The comma in this directory and the blank, '=' and ';' in the recent files below would expose
  // a value that gets split or cut on its way through ToValues and FromValues.
  settings.directories = {"/data/waves", "/data/csv", "/data/images, with a comma", "/data/asc"};
  settings.recentFiles = {"/data/waves/b.wav", "/data/waves/a b.wav", "/x/=odd;name.wav"};
  settings.spectrum = SpectrumPaneState{.open = true, .played = true, .logAxis = true, .window = SpectrumWindow::FlatTop};
  return settings;
}

TEST(Settings, EveryFieldComesBackFromItsKeys) {
  const RememberedSettings settings = EveryField();
  const SettingsReading reading = FromValues(ToValues(settings));
  EXPECT_EQ(reading.problem, "");
  // The whole struct must match. The comparisons by field after it add no new demand, but when
  // this one fails they show which part was lost.
  EXPECT_TRUE(reading.settings == settings);
  EXPECT_EQ(reading.settings.recentFiles, settings.recentFiles);
  EXPECT_EQ(reading.settings.directories, settings.directories);
  EXPECT_EQ(reading.settings.window, settings.window);
  EXPECT_EQ(reading.settings.link, settings.link);
  EXPECT_EQ(reading.settings.spectrum, settings.spectrum);
  // Each window by its name.
  for (SpectrumWindow window : kSpectrumWindows) {
    // A fresh struct in each round leaves the window as the one field that can differ from the
    // defaults. EveryField covers FlatTop only, so this loop takes the other names through their
    // text as well.
    RememberedSettings one;
    one.spectrum.window = window;
    EXPECT_TRUE(FromValues(ToValues(one)).settings == one) << WindowName(window);
  }
}

TEST(Settings, EveryKeyIsWrittenSoAWholeFileReplacesEveryKeyOfTheOneBefore) {
  const SettingsValues full = ToValues(EveryField());
  const SettingsValues empty = ToValues(RememberedSettings{});
  // The sizes have to agree before the loop runs: it tests only f against its end, so with fewer
  // keys in empty, e would run past the last one.
  ASSERT_EQ(full.size(), empty.size());
  for (auto f = full.begin(), e = empty.begin(); f != full.end(); ++f, ++e) EXPECT_EQ(f->first, e->first);
  EXPECT_EQ(empty.at("version"), "1");
  // at() throws on a missing key, so this also shows that an unused slot is written as an empty
  // text. EveryField fills three recent files; if the unused slots were left out, entries of an
  // earlier, longer list would stay in the file.
  EXPECT_EQ(empty.at("recent/8"), "");
}

TEST(Settings, NoKeysAtAllIsAFirstStartWithTheDefaults) {
  // An empty map counts as no file yet and gives no problem. Once there are other keys, a missing
  // version is a problem, as the first refused case below shows.
  const SettingsReading reading = FromValues({});
  EXPECT_EQ(reading.problem, "");
  EXPECT_TRUE(reading.settings == RememberedSettings{});
  // The defaults fill the form as it is at a first start.
  EXPECT_EQ(RememberedLink{}, LinkFormChoices(MakeLinkForm().state));
}

TEST(Settings, RefusedFilesGiveTheDefaults) {
  struct Case {
    SettingsValues changes;  // over a good file's keys; an empty text removes the key
    std::string problem;
    bool newer;
  };
  // Each row spoils one key of a good file, and the problem text names that key and its value.
  // Being a number is not enough: 9601 is refused because it is no rate of the form, and '12 '
  // because of its trailing blank. Only a whole version number above 1 sets newer; '0' and 'x1'
  // are plain problems.
  const Case cases[] = {
      {{{"version", ""}}, "has no version", false},
      {{{"version", "2"}}, "was made by a newer version (2)", true},
      {{{"version", "x1"}}, "has the version 'x1'", false},
      {{{"version", "0"}}, "has the version '0'", false},
      {{{"link/route", "usb"}}, "link/route is 'usb'", false},
      {{{"link/card", "pci"}}, "link/card is 'pci'", false},
      {{{"link/port", "com3"}}, "link/port is 'com3'", false},
      {{{"link/baud", "9601"}}, "link/baud is '9601'", false},
      {{{"link/baud", "96OO"}}, "link/baud is '96OO'", false},
      {{{"link/added-route", "rfc2217://"}}, "link/added-route is 'rfc2217://'", false},
      // A route of the form's own has its own keys.
      {{{"link/added-route", "serial:/dev/ttyS0"}}, "link/added-route is 'serial:/dev/ttyS0'", false},
      {{{"window/width", "wide"}}, "window/width is 'wide'", false},
      {{{"window/x", "12 "}}, "window/x is '12 '", false},
      {{{"spectrum/open", "yes"}}, "spectrum/open is 'yes'", false},
      {{{"spectrum/window", "hamming"}}, "spectrum/window is 'hamming'", false},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so that a key changed or erased by one row cannot spoil the next.
    SettingsValues values = ToValues(EveryField());
    for (const auto& [key, value] : c.changes) {
      if (value.empty()) {
        values.erase(key);
      } else {
        values[key] = value;
      }
    }
    const SettingsReading reading = FromValues(values);
    EXPECT_EQ(reading.problem, c.problem);
    EXPECT_EQ(reading.newer, c.newer) << c.problem;
    // One bad key discards the whole file. The good keys beside it are not kept, so a start never
    // runs on a mixture of file values and defaults.
    EXPECT_TRUE(reading.settings == RememberedSettings{}) << c.problem;
  }
}

TEST(Settings, AStartSaysOnceWhatWasWrongAndNeverWritesOverAFileItCouldNotUse) {
  const std::string path = "/home/u/.config/zep/zep.conf";
  const SettingsValues good = ToValues(EveryField());
  SettingsValues newer = good;
  newer["version"] = "3";
  SettingsValues damaged = good;
  damaged.erase("version");
  struct Case {
    // Points at one of the three maps above, which have to outlive the table.
    const SettingsValues* values;
    std::string unreadable;
    std::string unwritable;
    bool read;  // the file's settings are used
    bool mayWrite;
    std::string warning;
  };
  const std::string file = "zep: settings file " + path + " ";
  // Reading and writing are judged apart: in the second row the settings are used although the
  // file cannot be written. The third row passes good keys along with a read error, and the error
  // wins, so the keys are ignored. Writing is allowed in the first row alone, which is also the
  // one without a warning.
  const Case cases[] = {
      {&good, "", "", true, true, ""},
      {&good, "", "Permission denied", true, false,
       file + "cannot be written (Permission denied); the settings of this run are not kept"},
      {&good, "cannot be read (Permission denied)", "", false, false,
       file + "cannot be read (Permission denied); starting with the defaults"},
      {&newer, "", "", false, false,
       file + "was made by a newer version (3); starting with the defaults, the file is left as it is"},
      {&damaged, "", "", false, false, file + "has no version; starting with the defaults, the file is left as it is"},
  };
  for (const Case& c : cases) {
    const SettingsStart start = StartFrom(path, *c.values, c.unreadable, c.unwritable);
    EXPECT_EQ(start.warning, c.warning);
    EXPECT_EQ(start.mayWrite, c.mayWrite) << c.warning;
    // Compared with c.read rather than with true, so a row whose file is not used must also differ
    // from the file's settings.
    EXPECT_EQ(start.settings == EveryField(), c.read) << c.warning;
    if (!c.read) EXPECT_TRUE(start.settings == RememberedSettings{}) << c.warning;
  }
}

TEST(Settings, TheSessionGivesAndTakesEveryField) {
  const RememberedSettings settings = EveryField();
  TestSession t;
  ApplySettings(*t, settings);
  EXPECT_EQ(t->options.gpibLibrary, settings.gpibLibrary);
  EXPECT_EQ(t->spectrum, settings.spectrum);
  // The window place is handed in as an argument, while the other fields have to come out of the
  // session. Equality with the whole struct therefore shows that ApplySettings put each of them
  // where CollectSettings looks for it.
  EXPECT_TRUE(CollectSettings(*t, settings.window) == settings);
  // Nothing is connected: the link is in the form only.
  EXPECT_EQ(t->link.route, nullptr);
  // Libraries named on the command line stand.
  TestSession named;
  // This has to be set before ApplySettings, as a command line would have done by then. The choice
  // is made for each library by itself: the GPIB name stands while the VISA name still comes from
  // the settings.
  named->options.gpibLibrary = "/usr/lib/other.so";
  ApplySettings(*named, settings);
  EXPECT_EQ(named->options.gpibLibrary, "/usr/lib/other.so");
  EXPECT_EQ(named->options.visaLibrary, settings.visaLibrary);
}

// A form left on a route added through the registry comes back on it; a
// file of before that key reads as one that chooses none of them.
TEST(Settings, AFormLeftOnAnAddedRouteComesBackOnIt) {
  TestSession left;
  // ChooseResource answers with an empty text when it took the resource. It fills the form and
  // does not connect.
  ASSERT_EQ(ChooseResource(left->link, "rfc2217://lab:2217?baud=2400"), "");
  const RememberedSettings settings = CollectSettings(*left, WindowPlace{});
  EXPECT_EQ(settings.link.addedRoute, "rfc2217://lab:2217?baud=2400");
  // With an added route chosen, the form's own route reads as "none", so the two keys do not both
  // name a route.
  EXPECT_EQ(settings.link.route, "none");
  SettingsValues values = ToValues(settings);
  EXPECT_EQ(values.at("link/added-route"), "rfc2217://lab:2217?baud=2400");
  const SettingsReading reading = FromValues(values);
  ASSERT_EQ(reading.problem, "");
  TestSession next;
  ApplySettings(*next, reading.settings);
  // ChosenBy looks at the form's state and link.route holds the connection, so a route can be
  // chosen here while link.route is still null.
  const Route* chosen = next->link.routes.ChosenBy(next->link.linkForm.state);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Name(), "rfc2217");
  // Print builds the text from the form's state. Getting the same text back shows that the host,
  // the port and the baud rate in the query were all restored, not just the route's name.
  EXPECT_EQ(chosen->Print(next->link.linkForm.state), "rfc2217://lab:2217?baud=2400");
  EXPECT_EQ(next->link.route, nullptr) << "nothing is connected";

  // Unlike the version, this key may be missing: the file still reads without a problem and the
  // field stays empty.
  values.erase("link/added-route");
  const SettingsReading older = FromValues(values);
  EXPECT_EQ(older.problem, "");
  EXPECT_EQ(older.settings.link.addedRoute, "");
}

TEST(LinkMemory, TheFormShowsTheRememberedLinkAndGivesItBack) {
  struct Case {
    RememberedLink link;
    std::vector<int> on;  // the choices then on
    const char* readout;
  };
  // Fields that a row leaves out keep the defaults of RememberedLink, and a baud of 0 means that
  // no rate is on. The form keeps choices that its route does not use: the GPIB row with COM2 and
  // 2400 has both items on, while its readout speaks only of the card and the address. GPIB
  // without a card reads as no link at all, but serial without a port is still shown as serial.
  const Case cases[] = {
      {{.route = "serial", .card = "none", .port = "device", .baud = 9600, .portDevice = "/dev/ttyUSB0"},
       {LinkItemRs232, LinkItemPort, LinkItemBaud9600},
       "Link: serial /dev/ttyUSB0 at 9600 (not connected)"},
      {{.route = "serial", .card = "cec", .port = "com1", .baud = 19200},
       {LinkItemRs232, LinkItemCom1, LinkItemBaud19200, LinkItemCec},
       "Link: serial /dev/ttyS0 at 19200 (not connected)"},
      {{.route = "serial", .card = "none", .port = "none", .baud = 0}, {LinkItemRs232}, "Link: serial (no port) (not connected)"},
      {{.route = "gpib", .card = "cec", .port = "com2", .baud = 2400, .address = "7"},
       {LinkItemGpib, LinkItemCec, LinkItemCom2, LinkItemBaud2400},
       "Link: GPIB CEC address 7 (not connected)"},
      {{.route = "gpib", .card = "national", .port = "none", .baud = 0, .device = "BENCH2"},
       {LinkItemGpib, LinkItemNational},
       "Link: GPIB National device BENCH2 (not connected)"},
      {{.route = "gpib", .card = "adapter", .port = "none", .baud = 0, .address = "19", .adapterDevice = "tcp://lab:1234"},
       {LinkItemGpib, LinkItemAdapter},
       "Link: GPIB adapter tcp://lab:1234 address 19 (not connected)"},
      {{.route = "gpib", .card = "none", .port = "none", .baud = 0}, {LinkItemGpib}, "No generator link"},
      {{.route = "visa", .card = "none", .port = "none", .baud = 0, .resource = "GPIB0::5::INSTR"},
       {LinkItemVisa},
       "Link: VISA GPIB0::5::INSTR (not connected)"},
      {{}, {LinkItemCom2, LinkItemBaud9600, LinkItemCec}, "No generator link"},
  };
  // The choice items that are checked in each case. Those missing from a row's list must be off,
  // so a choice left on by mistake fails just as a missing one does.
  const int choiceItems[] = {LinkItemRs232,  LinkItemBaud19200, LinkItemBaud9600, LinkItemCom1,  LinkItemCom2,
                             LinkItemGpib,   LinkItemCec,       LinkItemNational, LinkItemBaud2400, LinkItemPort,
                             LinkItemAdapter, LinkItemVisa};
  ProgramOptions options;
  for (const Case& c : cases) {
    // A new form per case, so that the choices and texts of one row cannot show up in the next.
    LinkState link;
    FillLinkForm(link.linkForm.state, c.link);
    for (int item : choiceItems) {
      const bool wanted = std::find(c.on.begin(), c.on.end(), item) != c.on.end();
      EXPECT_EQ(link.linkForm.state.On(item), wanted) << c.readout << " item " << item;
    }
    // The way back: reading the filled form must give the same struct, including choices that the
    // readout does not mention.
    EXPECT_EQ(LinkFormChoices(link.linkForm.state), c.link) << c.readout;
    EXPECT_EQ(LinkReadout(link, options), c.readout);
  }
}

}  // namespace
