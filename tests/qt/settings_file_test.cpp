// The settings file on disk: Qt's INI file, read and written whole.
#include "platform/qt/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "support/file_fixture.h"

namespace {

RememberedSettings Bench(const std::string& name, int width) {
  RememberedSettings settings;
  settings.link.route = "serial";
  settings.link.port = "device";
  settings.link.portDevice = "/dev/serial/by-id/usb-" + name;
  settings.window = WindowPlace{1, 2, width, 600};
  settings.directories = {"/w/" + name, "/c/" + name, "/i/" + name, "/a/" + name};
  for (int i = 0; i < 8; ++i) settings.recentFiles.push_back("/w/" + name + "/" + std::to_string(i) + ".wav");
  return settings;
}

SettingsReading ReadBack(const std::string& path) {
  const SettingsFileRead read = ReadSettingsFile(path);
  EXPECT_EQ(read.unreadable, "");
  return FromValues(read.values);
}

TEST(SettingsFile, IsTheXdgPlaceOfTheUser) {
  TempDir dir;
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = before != nullptr ? before : "";
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1), 0);
  EXPECT_EQ(UserSettingsPath(), dir / "zep/zep.conf");
  if (before != nullptr) {
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST(SettingsFile, EveryFieldSurvivesTheFileAndItsDirectoryIsMade) {
  TempDir dir;
  const std::string path = dir / "bench/zep.conf";
  RememberedSettings settings = Bench("a", 1000);
  settings.link.address = "07";
  settings.gpibLibrary = "/opt/lib gpib/libgpib.so.0";
  settings.recentFiles[3] = "/odd, name;with=signs [1]#.wav";
  settings.directories[2] = "/data/ümlaut dir";
  ASSERT_EQ(WriteSettingsFile(path, ToValues(settings)), "");
  const SettingsReading reading = ReadBack(path);
  EXPECT_EQ(reading.problem, "");
  EXPECT_TRUE(reading.settings == settings);
  EXPECT_EQ(reading.settings.recentFiles, settings.recentFiles);
  EXPECT_NE(ReadText(path).find("[link]"), std::string::npos) << ReadText(path);
}

TEST(SettingsFile, DamagedAndForeignFilesAreRefusedAndLeftAsTheyAre) {
  struct Case {
    const char* name;
    std::string content;
  };
  constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0garbage\xff\xfe";
  const Case cases[] = {
      {"binary", std::string(kBinary, sizeof kBinary - 1)},
      {"no version", "[link]\nroute=serial\n"},
      {"newer", "version=9\n[link]\nroute=serial\n"},
      {"bad value", "version=1\n[link]\nbaud=fast\n"},
      {"a list", "version=1\n[recent]\n1=a, b\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir / "zep.conf";
    WriteText(path, c.content);
    const SettingsFileRead read = ReadSettingsFile(path);
    const SettingsStart start = StartFrom(path, read.values, read.unreadable, read.unwritable);
    EXPECT_NE(start.warning, "") << c.name;
    EXPECT_FALSE(start.mayWrite) << c.name;
    EXPECT_TRUE(start.settings == RememberedSettings{}) << c.name;
    EXPECT_EQ(ReadText(path), c.content) << c.name;
  }
}

TEST(SettingsFile, AnUnreadableFileOrAReadOnlyDirectoryIsNeverWrittenOver) {
  TempDir dir;
  const std::string path = dir / "zep.conf";
  ASSERT_EQ(WriteSettingsFile(path, ToValues(Bench("a", 800))), "");
  const std::string before = ReadText(path);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  {
    AsUnprivileged user;
    const SettingsFileRead read = ReadSettingsFile(path);
    EXPECT_EQ(read.unreadable, "");
    EXPECT_EQ(read.unwritable, std::strerror(EACCES));
    EXPECT_TRUE(FromValues(read.values).settings == Bench("a", 800));
    EXPECT_EQ(WriteSettingsFile(path, ToValues(Bench("b", 900))), "cannot be written (" + std::string(std::strerror(EACCES)) + ")");
  }
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_EQ(ReadText(path), before);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  {
    AsUnprivileged user;
    const SettingsFileRead read = ReadSettingsFile(path);
    EXPECT_EQ(read.unreadable, "cannot be read (Permission denied)");
    EXPECT_TRUE(read.values.empty());
  }
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadText(path), before);
  // A path under a plain file cannot be written by anyone.
  EXPECT_EQ(ReadSettingsFile(path + "/zep.conf").unwritable, std::strerror(ENOTDIR));
  EXPECT_NE(WriteSettingsFile(path + "/zep.conf", ToValues(Bench("c", 700))), "");
}

// Two editors ending at once, again and again, each its own process: a
// reader sees one editor's settings whole each time, never a mix, and the
// last writer's stand.
TEST(SettingsFile, OfTwoWritersAtOnceTheLastWinsWhole) {
  TempDir dir;
  const std::string path = dir / "zep.conf";
  const RememberedSettings benches[] = {Bench("first", 1111), Bench("second-bench", 2222)};
  ASSERT_EQ(WriteSettingsFile(path, ToValues(benches[0])), "");
  QProcess writers[2];
  writers[0].start(ZEP_SETTINGS_WRITER, {QString::fromStdString(path), "first", "1111", "150"});
  writers[1].start(ZEP_SETTINGS_WRITER, {QString::fromStdString(path), "second-bench", "2222", "150"});
  int reads = 0;
  while (writers[0].state() != QProcess::NotRunning || writers[1].state() != QProcess::NotRunning) {
    const SettingsReading reading = ReadBack(path);
    ++reads;
    EXPECT_EQ(reading.problem, "");
    EXPECT_TRUE(reading.settings == benches[0] || reading.settings == benches[1])
        << "a mix: width " << reading.settings.window.width << ", " << reading.settings.link.portDevice;
    if (::testing::Test::HasFailure()) break;
    writers[0].waitForFinished(1);
    writers[1].waitForFinished(1);
  }
  for (QProcess& writer : writers) {
    if (writer.state() != QProcess::NotRunning) EXPECT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
  }
  EXPECT_GT(reads, 0);
  // After both, one more editor ends: its settings are the file's.
  ASSERT_EQ(WriteSettingsFile(path, ToValues(benches[1])), "");
  EXPECT_TRUE(ReadBack(path).settings == benches[1]);
  ASSERT_EQ(WriteSettingsFile(path, ToValues(benches[0])), "");
  EXPECT_TRUE(ReadBack(path).settings == benches[0]);
}

}  // namespace
