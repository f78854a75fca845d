/*
 * Tests the way from a typed file pattern to a chosen file: name matching, splitting and joining
 * of paths, the picker's list, and the whole dialogue in ChooseFile. The plain functions are fed
 * tables of inputs and expected results. The ChooseFile tests use files in a temporary directory
 * and a scripted toolkit, which is told beforehand which prompts, pickers and boxes to expect.
 * Picker callbacks play the user: they receive the names, set the selection and return the exit.
 * The directory remembered for a kind of file outlives a call and shapes the next prompt of that
 * kind.
 */
#include "files/file_selection.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include "app/file_rows.h"
#include "support/file_fixture.h"

namespace {

const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);

TEST(MatchesPattern, DosStyle) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // Letter case does not count, and "*.*" and "data.*" also take a name without a dot. For
  // "*abd.x" the star must swallow "abc", although "ab" already fits at the start of the name.
  // "a*a*a*a" asks for four letters, so "aaa" fails even with empty stars. The empty pattern
  // refuses "sine.wav", while "*" takes the empty name.
  const Case cases[] = {
      {"SINE.WAV", "*.wav", true},   {"sine.wav", "*.WAV", true},  {"sine.wav.bak", "*.wav", false},
      {"wav", "*.wav", false},       {"a.wav", "?.wav", true},     {"ab.wav", "?.wav", false},
      {"sine", "*.*", true},         {"sine.asc", "*.*", true},    {"data", "data.*", true},
      {"abcabd.x", "*abd.x", true},  {"aaa", "a*a*a*a", false},    {"sine.wav", "sine.wav", true},
      {"sine.wav", "", false},       {"", "*", true},              {"x.asc", "*.wav", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
  }
}

TEST(SplitPattern, AtTheLastSeparator) {
  struct Case {
    const char* pattern;
    const char* directory;
    const char* namePattern;
  };
  const Case cases[] = {
      {"/*.wav", "/", "*.wav"},
      {"/home/lab/*.wav", "/home/lab", "*.wav"},
      {"*.wav", "", "*.wav"},
      {"waves/s*.wav", "waves", "s*.wav"},
      {"/home/lab/", "/home/lab", ""},
  };
  for (const Case& c : cases) {
    const PatternParts parts = SplitPattern(c.pattern);
    EXPECT_EQ(parts.directory, c.directory) << c.pattern;
    EXPECT_EQ(parts.namePattern, c.namePattern) << c.pattern;
  }
}

TEST(ProposedPath, OneSeparatorAndFitsThePrompt) {
  EXPECT_EQ(ProposedPath("/", "*.wav"), "/*.wav");
  EXPECT_EQ(ProposedPath("/home/lab", "*.wav"), "/home/lab/*.wav");
  const std::string deep = "/home/lab/measurements/2026/december/run";
  EXPECT_EQ(ProposedPath(deep, "*.wav"), "*.wav");
  EXPECT_EQ(ProposedPath(deep, std::string(50, 'n')), std::string(40, 'n'));
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((ChosenFile{"/", "a.wav"}.Path()), "/a.wav");
  EXPECT_EQ((ChosenFile{"", "a.wav"}.Path()), "a.wav");
}

// A directory holding plain files of several kinds, which is also the
// current directory.
class ChooseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names are written out of order, to show that the list is sorted. ".hidden.wav" fits
    // "*.wav" and must still be left out, and "folder.wav" below fits it too but is a directory.
    for (const char* name : {"b.wav", "A.WAV", "c.txt", ".hidden.wav", "other/z.wav"}) WriteText(dir / name, "8");
    std::filesystem::create_directory(dir / "folder.wav");
    s.files.currentDirectory = dir.Path();
  }
  std::string DefaultPattern() const { return dir / "*.wav"; }

  // Declared before the session, so it is destroyed after it and the session's current directory
  // exists to the end.
  TempDir dir;
  FileSession s;
};

// Selects a name by its index and presses Okay. The name must be in the list: a missing one gives
// names.size(), one past the last entry.
PickerExit PickName(const std::vector<std::string>& names, const std::string& name, int& selected) {
  selected = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  return PickerExit::Okay;
}

TEST_F(ChooseFileTest, OkayReturnsTheFirstOfTheSortedPlainFiles) {
  std::vector<std::string> listed;
  s.toolkit.ExpectPromptKept(kPatternPrompt, DefaultPattern())
      .ExpectPicker(DefaultPattern(), [&](const std::vector<std::string>& names, int& firstRow, int& selected) {
        listed = names;
        EXPECT_EQ(firstRow, 0);
        // Rows 0 to 2 are "..", "folder.wav/" and "other/", so the selection starts on row 3,
        // "A.WAV".
        EXPECT_EQ(selected, 3) << "the first file";
        return PickerExit::Okay;
      });
  const std::optional<ChosenFile> chosen = ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true);
  ASSERT_TRUE(chosen);
  // Folders are listed whether or not they fit the pattern; "c.txt" and the hidden file are not.
  EXPECT_EQ(listed, (std::vector<std::string>{"..", "folder.wav/", "other/", "A.WAV", "b.wav"}));
  EXPECT_EQ(chosen->name, "A.WAV");
  EXPECT_EQ(chosen->Path(), dir / "A.WAV");
  const std::vector<std::string> waits = {WaitOpenLine(WaitId::ScanningDirectory), "wait close"};
  // The search wants the two lines next to each other: the wait note closes with nothing logged in
  // between.
  EXPECT_NE(std::search(s.toolkit.Log().begin(), s.toolkit.Log().end(), waits.begin(), waits.end()),
            s.toolkit.Log().end());
}

TEST_F(ChooseFileTest, RootDefaultHasOneSeparator) {
  s.files.currentDirectory = "/";
  // The unlikely extension keeps the files of a real root directory from matching.
  s.toolkit.ExpectPromptKept(kPatternPrompt, "/*.none-such")
      .ExpectBox(BoxOf(BoxId::NoMatchingFiles, {"/*.none-such"}));
  EXPECT_FALSE(ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.none-such", false));
}

TEST_F(ChooseFileTest, EscAtThePatternEndsQuietly) {
  s.toolkit.ExpectPrompt(kPatternPrompt, std::nullopt);
  EXPECT_FALSE(ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true));
  // The log holds the prompt alone, so no scan, picker or box followed.
  EXPECT_EQ(s.toolkit.Log(), (std::vector<std::string>{"prompt " + kPatternPrompt.text}));
}

TEST_F(ChooseFileTest, NothingMatchingGivesTheNote) {
  // Only the directory "folder.wav" fits this pattern, and a folder does not count as a match, so
  // the box comes instead of a picker.
  const std::string pattern = dir / "folder*";
  s.toolkit.ExpectPrompt(kPatternPrompt, pattern)
      .ExpectBox(BoxOf(BoxId::NoMatchingFiles, {pattern}));
  EXPECT_FALSE(ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true));
}

TEST_F(ChooseFileTest, CancelAndEscape) {
  struct Case {
    bool keepPickerOnEscape;
    std::vector<PickerExit> exits;
    bool picked;
  };
  // Cancel ends the choice whatever the flag says. Escape ends it only when the flag is false;
  // otherwise the picker runs again. In the last case the first Escape leaves row 4 selected, the
  // third run still finds it there, and Okay returns "b.wav".
  const Case cases[] = {
      {true, {PickerExit::Cancel}, false},
      {false, {PickerExit::Cancel}, false},
      {false, {PickerExit::Escape}, false},
      {true, {PickerExit::Escape, PickerExit::Escape, PickerExit::Okay}, true},
  };
  for (const Case& c : cases) {
    s.toolkit.ExpectPromptKept(kPatternPrompt, DefaultPattern());
    for (PickerExit exit : c.exits) {
      // The exit is captured by value because the callback runs later, inside ChooseFile, when the
      // loop variable is gone.
      s.toolkit.ExpectPicker(DefaultPattern(), [exit](const std::vector<std::string>&, int&, int& selected) {
        if (exit == PickerExit::Okay) {
          EXPECT_EQ(selected, 4) << "selection kept between runs";
        }
        selected = 4;
        return exit;
      });
    }
    if (!c.picked) s.toolkit.ExpectBox(BoxId::NoFileSelected);
    const std::optional<ChosenFile> chosen = ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", c.keepPickerOnEscape);
    EXPECT_EQ(chosen.has_value(), c.picked);
    if (chosen) {
      EXPECT_EQ(chosen->name, "b.wav");
    }
    // Checked for each case, so an expectation left over is reported here and not met by the next
    // case.
    s.toolkit.VerifyDone();
  }
}

TEST_F(ChooseFileTest, AFileOfAnotherDirectoryCarriesThatDirectory) {
  const std::string pattern = dir / "other/*.WAV";
  s.toolkit.ExpectPrompt(kPatternPrompt, pattern)
      .ExpectPicker(pattern, [](const std::vector<std::string>& names, int&, int& selected) {
        return PickName(names, "z.wav", selected);
      });
  const std::optional<ChosenFile> chosen = ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "z.wav");
  EXPECT_EQ(chosen->Path(), dir / "other/z.wav");
}

TEST(EnteredDirectory, FolderAndParent) {
  struct Case {
    const char* from;
    const char* entry;
    const char* to;
  };
  // The root is its own parent. A folder entry loses its closing slash, and a starting directory
  // that ends in one does not get a second.
  const Case cases[] = {
      {"/data/waves", "..", "/data"}, {"/data", "..", "/"},          {"/", "..", "/"},
      {"/data", "waves/", "/data/waves"}, {"/", "data/", "/data"}, {"/data/", "x y/", "/data/x y"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnteredDirectory(c.from, c.entry), c.to) << c.from << " " << c.entry;
}

TEST(ListForPicker, ParentThenFoldersThenFiles) {
  const PickerListing listing = ListForPicker({"zeta", "Alpha", "beta"}, {"A.WAV", "b.wav"}, false);
  EXPECT_EQ(listing.entries, (std::vector<std::string>{"..", "Alpha/", "beta/", "zeta/", "A.WAV", "b.wav"}));
  // The count includes "..": one parent and three folders make 4, which is also the index of the
  // first file. The root has no parent entry, so there it is 1.
  EXPECT_EQ(listing.folderCount, 4);
  const PickerListing root = ListForPicker({"home"}, {}, true);
  EXPECT_EQ(root.entries, (std::vector<std::string>{"home/"}));
  EXPECT_EQ(root.folderCount, 1);
}

TEST_F(ChooseFileTest, APickedFolderIsListedAndDotDotGoesBack) {
  WriteText(dir / "other/deeper/y.wav", "8");
  const std::string other = dir / "other";
  std::vector<std::vector<std::string>> listings;
  const auto pick = [&](const std::string& entry) {
    // The entry is copied, since pick's parameter is gone when the callback runs; the listings are
    // shared by reference and outlive ChooseFile.
    return [&, entry](const std::vector<std::string>& names, int& firstRow, int& selected) {
      listings.push_back(names);
      EXPECT_EQ(firstRow, 0);
      return PickName(names, entry, selected);
    };
  };
  s.toolkit.ExpectPromptKept(kPatternPrompt, DefaultPattern())
      .ExpectPicker(DefaultPattern(), pick("other/"))
      .ExpectPicker(other + "/*.wav", pick(".."))
      .ExpectPicker(dir / "*.wav", pick("other/"))
      .ExpectPicker(other + "/*.wav", pick("z.wav"));
  const std::optional<ChosenFile> chosen = ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->Path(), other + "/z.wav");
  ASSERT_EQ(listings.size(), 4u);
  EXPECT_EQ(listings[0], (std::vector<std::string>{"..", "folder.wav/", "other/", "A.WAV", "b.wav"}));
  EXPECT_EQ(listings[1], (std::vector<std::string>{"..", "deeper/", "z.wav"}));
  EXPECT_EQ(listings[2], listings[0]);
  // The directory remembered is the one the file was picked in, not the one the prompt named, and
  // the Csv kind stays untouched.
  EXPECT_EQ(s->files.lastDirectories[static_cast<size_t>(FileKind::Waveforms)], other);
  EXPECT_EQ(s->files.lastDirectories[static_cast<size_t>(FileKind::Csv)], "");
}

TEST_F(ChooseFileTest, ThePromptProposesTheLastDirectoryOfItsKind) {
  // Only the waveform kind has a remembered directory, so the Commands prompt below falls back to
  // the current one.
  s->files.lastDirectories[static_cast<size_t>(FileKind::Waveforms)] = dir / "other";
  const auto cancel = [](const std::vector<std::string>&, int&, int&) { return PickerExit::Cancel; };
  s.toolkit.ExpectPromptKept(kPatternPrompt, dir / "other/*.wav")
      .ExpectPicker(dir / "other/*.wav", cancel)
      .ExpectBox(BoxId::NoFileSelected)
      .ExpectPromptKept(kPatternPrompt, dir / "*.asc")
      .ExpectBox(BoxOf(BoxId::NoMatchingFiles, {dir / "*.asc"}));
  EXPECT_FALSE(ChooseFile(FileToolsOf(*s), FileKind::Waveforms, "*.wav", true));
  EXPECT_FALSE(ChooseFile(FileToolsOf(*s), FileKind::Commands, "*.asc", false));
}

}  // namespace
