#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "link/owed_block.h"
#include "platform/private_store.h"
#include "support/file_fixture.h"
#include "support/test_session.h"

// What a block cut short owes is kept between programs in a record per
// device: records are read back exactly, a record that is damaged, another
// device's or more than a block is never trusted, and the store keeps its
// directory and files to the user.

namespace {

const std::string kKey = "serial /dev/ttyUSB0";
const std::string kPadding = std::string(300, '\0') + "\x12\x34";

TEST(OwedRecord, ReadsBackWhatWasWrittenAndRefusesEverythingElse) {
  const std::string good = OwedRecordText(kKey, kPadding);
  struct Case {
    const char* name;
    std::string text;
    std::string key;
    const char* reason;  // "" when the record is taken
  };
  const Case cases[] = {
      {"as written", good, kKey, ""},
      {"nothing owed", OwedRecordText(kKey, ""), kKey, ""},
      {"another device's", good, "serial /dev/ttyUSB1", "it is another device's"},
      {"cut short", good.substr(0, good.size() - 1), kKey, "it is damaged"},
      {"a byte too many", good + "x", kKey, "it is damaged"},
      {"no heading", good.substr(1), kKey, "it is damaged"},
      {"no count", "zep owed block\nkey " + kKey + "\n", kKey, "it is damaged"},
      {"count not a number", "zep owed block\nkey " + kKey + "\nbytes 1e3\n", kKey, "it is damaged"},
      {"count with a leading zero", "zep owed block\nkey " + kKey + "\nbytes 02\nab", kKey, "it is damaged"},
      {"more than a block", OwedRecordText(kKey, std::string(MaxOwedBytes + 1, '\0')), kKey,
       "it owes more than a block"},
      {"a huge count", "zep owed block\nkey " + kKey + "\nbytes 99999999999999999999\n", kKey,
       "it owes more than a block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    const std::optional<std::string> owed = ParseOwedRecord(c.text, c.key, reason);
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(owed.has_value(), std::string(c.reason).empty());
  }
  std::string reason;
  EXPECT_EQ(ParseOwedRecord(good, kKey, reason), kPadding);
  EXPECT_EQ(ParseOwedRecord(OwedRecordText(kKey, std::string(MaxOwedBytes, '\0')), kKey, reason)->size(),
            MaxOwedBytes);
}

// The file name comes from the key's hash alone, whatever the key holds.
TEST(OwedRecord, TheNameIsMadeOfTheKeysHashOnly) {
  for (const std::string key : {std::string("serial ../../etc/passwd"), std::string("adapter tcp://h:1/\n x"),
                                std::string(5000, '/')}) {
    const std::string name = OwedRecordName(key);
    EXPECT_EQ(name.size(), 5u + 16u) << name;
    EXPECT_EQ(name.rfind("owed-", 0), 0u);
    EXPECT_EQ(name.find_first_not_of("owed-0123456789abcdef"), std::string::npos) << name;
  }
  EXPECT_NE(OwedRecordName("serial /dev/ttyS0"), OwedRecordName("serial /dev/ttyS1"));
}

std::vector<std::string> FileNames(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool FileExistsAt(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The store makes its directory 0700 (and narrows one made wider), writes
// records 0600 without leaving a temporary file, and reads only a plain
// file of a size the caller allows.
TEST(PrivateStore, KeepsItsRecordsToTheUser) {
  TempDir root;
  const std::string directory = root / "cache/zep";
  const PrivateStore store(directory);
  EXPECT_EQ(store.Write("owed-1", "first"), "");
  EXPECT_EQ(ModeOf(directory), 0700u);
  EXPECT_EQ(ModeOf(root / "cache"), 0700u);
  EXPECT_EQ(ModeOf(directory + "/owed-1"), 0600u);
  EXPECT_EQ(store.Write("owed-1", "second"), "");
  std::string reason;
  EXPECT_EQ(store.Read("owed-1", 100, reason), "second");
  EXPECT_EQ(reason, "");
  EXPECT_EQ(FileNames(directory), std::vector<std::string>{"owed-1"}) << "no temporary file is left";

  ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  EXPECT_EQ(store.Write("owed-2", "x"), "");
  EXPECT_EQ(ModeOf(directory), 0700u);

  EXPECT_EQ(store.Read("owed-1", 5, reason), std::nullopt);
  EXPECT_EQ(reason, directory + "/owed-1 is larger than any such record");
  ASSERT_EQ(symlink((directory + "/owed-2").c_str(), (directory + "/owed-3").c_str()), 0);
  EXPECT_EQ(store.Read("owed-3", 100, reason), std::nullopt);
  EXPECT_NE(reason, "") << "a symbolic link is not followed";
  EXPECT_EQ(store.Read("owed-4", 100, reason), std::nullopt);
  EXPECT_EQ(reason, "") << "no record is no failure";
  // Names that could leave the directory are not used.
  EXPECT_NE(store.Write("../escape", "x"), "");
  EXPECT_FALSE(FileExistsAt(root / "cache/escape"));
  store.Remove("owed-1");
  EXPECT_EQ(store.Read("owed-1", 100, reason), std::nullopt);
}

// A directory that is not the user's own plain directory is not used.
TEST(PrivateStore, RefusesADirectoryThatIsNotAPlainOne) {
  TempDir root;
  WriteText(root / "elsewhere", "");
  ASSERT_EQ(symlink((root / "elsewhere").c_str(), (root / "zep").c_str()), 0);
  const PrivateStore store(root / "zep");
  EXPECT_EQ(store.Write("owed-1", "x"), root / "zep" + " is not a directory");
  EXPECT_EQ(PrivateStore("").Write("owed-1", "x"), "no directory for the program's records is known");
}

// Through the session: what is kept is taken up again; a damaged record is
// ignored with a note and removed, another device's is left for it.
TEST(OwedRecord, KeptAndTakenUpThroughTheSession) {
  TempDir root;
  PrivateStore store(root.Path());
  TestSession s;
  s->records = &store;
  std::string ignored;
  EXPECT_EQ(TakeUpOwed(s->records, kKey, ignored), "");
  EXPECT_EQ(ignored, "");
  EXPECT_EQ(KeepOwed(s->records, kKey, kPadding), "");
  EXPECT_EQ(TakeUpOwed(s->records, kKey, ignored), kPadding);
  EXPECT_EQ(KeepOwed(s->records, kKey, ""), "");
  EXPECT_EQ(TakeUpOwed(s->records, kKey, ignored), "");
  EXPECT_TRUE(FileNames(root.Path()).empty());

  WriteText(root / OwedRecordName(kKey), "zep owed block\nkey " + kKey + "\nbytes 40000\n");
  EXPECT_EQ(TakeUpOwed(s->records, kKey, ignored), "");
  EXPECT_EQ(ignored, "it owes more than a block");
  EXPECT_TRUE(FileNames(root.Path()).empty());
  WriteText(root / OwedRecordName(kKey), OwedRecordText("serial /dev/other", kPadding));
  EXPECT_EQ(TakeUpOwed(s->records, kKey, ignored), "");
  EXPECT_EQ(ignored, "it is another device's");
  EXPECT_EQ(FileNames(root.Path()).size(), 1u);
}

}  // namespace
