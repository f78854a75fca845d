#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/file_rows.h"
#include "core/text_catalogue.h"
#include "cli/cli_run.h"
#include "cli_program.h"
#include "files/waveform_file.h"
#include "support/file_fixture.h"

// Saving to and loading from paths that are not plain files, through the
// editor's commands and through zep-cli: nothing is lost, every failure is
// told with its reason, and nothing waits for ever.

namespace {

namespace fs = std::filesystem;

const Prompt kSavePrompt = PromptOf(PromptId::SavePath);

// The names a save's temporary files get; none may be left behind.
std::vector<std::string> Leftovers(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".zep-", 0) == 0) names.push_back(name);
  }
  return names;
}

bool IsFifo(const std::string& path) { return fs::is_fifo(fs::symlink_status(path)); }

unsigned ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Reads a FIFO to its end on a thread of its own. Its end is open before the
// constructor returns, so a writer finds a reader; it waits at most 10 s for
// a writer to come and go.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    thread_ = std::thread([this] {
      char buffer[4096];
      pollfd wait{fd_, POLLIN, 0};
      while (poll(&wait, 1, 10000) > 0) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        received_.append(buffer, static_cast<std::size_t>(n));
      }
    });
  }
  ~FifoReader() {
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  // Waits until the writer has closed its end.
  std::string Received() {
    thread_.join();
    return received_;
  }

 private:
  int fd_;
  std::string received_;
  std::thread thread_;
};

// A pseudo-terminal for a zep-cli run to use as its serial line, open to
// nobody too; what the run sent arrives at its other end.
class Terminal {
 public:
  Terminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    grantpt(master_);
    unlockpt(master_);
    device_ = ptsname(master_);
    // Nobody's, when the tests run as root.
    if (chown(device_.c_str(), 65534, 65534) != 0) {
    }
  }
  ~Terminal() { close(master_); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  const std::string& Device() const { return device_; }
  std::string Received() {
    std::string text;
    ReadAvailable(master_, text);
    return text;
  }

 private:
  int master_;
  std::string device_;
};

class SpecialPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Readable for nobody, when a case drops root's privileges.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    s.files.currentDirectory = dir.Path();
    InstallWaveform(*s, {0.5f, -0.5f, 1.0f, -1.0f, 2.5f, -2.5f, 0.0f, 0.25f}, 5.0f);
    s.waveform().fileName = "kept.wav";
    s.waveform().sampleRate = 1000.0f;
    s.waveform().triggerRate = 100.0;
    s->files.saveNameReady = true;
    // What the save writes, as a plain file takes it.
    s->files.savePath = dir / "reference.wav";
    s.toolkit.ExpectPromptKept(kSavePrompt, s->files.savePath);
    SaveWaveformFile(*s, 8);
    expected = ReadText(dir / "reference.wav");
    fs::remove(dir / "reference.wav");
    s.toolkit.VerifyDone();
  }

  // A directory in the temporary one that anybody may write.
  std::string WritableDirectory() {
    const std::string path = dir / "open";
    fs::create_directories(path);
    fs::permissions(path, fs::perms::all);
    return path;
  }

  // Saves to path; failure: the reason the "Error:" box gives, empty for a
  // save that succeeds.
  void Save(const std::string& path, const std::string& failure) {
    s->files.saveNameReady = true;
    s->files.savePath = path;
    s.toolkit.ExpectPromptKept(kSavePrompt, path);
    if (s.files.FileExists(path)) s.toolkit.ExpectConfirm(BoxId::OverwriteFile, 0);
    if (!failure.empty()) s.toolkit.ExpectBox(BoxOf(BoxId::FileNotSaved, {path, failure}));
    SaveWaveformFile(*s, 8);
    s.toolkit.VerifyDone();
    s.toolkit = ScriptedToolkit();
  }

  TempDir dir;
  TempDir elsewhere;
  FileSession s;
  std::string expected;
};

TEST_F(SpecialPathsTest, SaveOverEveryKindOfPath) {
  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // makes the path, returns it
    std::string failure;
    std::function<void(const std::string& path)> check;
    bool unprivileged = false;
  };
  std::optional<FifoReader> reader;
  const std::string old = "8 1000 2 1000\r\nhand-edited\r\n";
  const Case cases[] = {
      {"a file of mode 0600 owned by another user",
       [&] {
         WriteText(dir / "private.wav", old);
         chmod((dir / "private.wav").c_str(), 0600);
         if (geteuid() == 0) {
           EXPECT_EQ(chown((dir / "private.wav").c_str(), 65534, 65534), 0);
         }
         return dir / "private.wav";
       },
       "",
       [&](const std::string& path) {
         struct stat status {};
         ASSERT_EQ(stat(path.c_str(), &status), 0);
         EXPECT_EQ(status.st_mode & 07777, 0600u);
         if (geteuid() == 0) {
           EXPECT_EQ(status.st_uid, 65534u);
         }
         EXPECT_EQ(ReadText(path), expected);
       }},
      {"a link to a file in another directory",
       [&] {
         WriteText(elsewhere / "target.wav", old);
         fs::create_symlink(elsewhere / "target.wav", dir / "link.wav");
         return dir / "link.wav";
       },
       "",
       [&](const std::string& path) {
         EXPECT_EQ(fs::read_symlink(path), elsewhere / "target.wav");
         EXPECT_EQ(ReadText(elsewhere / "target.wav"), expected);
       }},
      {"a relative link to a link whose target does not exist yet",
       [&] {
         fs::create_symlink("../" + fs::path(elsewhere.Path()).filename().string() + "/new.wav", dir / "second.wav");
         fs::create_symlink("second.wav", dir / "first.wav");
         return dir / "first.wav";
       },
       "",
       [&](const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_TRUE(fs::is_symlink(dir / "second.wav"));
         EXPECT_EQ(ReadText(elsewhere / "new.wav"), expected);
       }},
      {"the device /dev/null", [] { return std::string("/dev/null"); }, "",
       [](const std::string& path) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(path))); }},
      {"a link to the full device /dev/full",
       [&] {
         fs::create_symlink("/dev/full", dir / "full.wav");
         return dir / "full.wav";
       },
       "No space left on device", [](const std::string& path) { EXPECT_TRUE(fs::is_symlink(path)); }},
      {"a FIFO that is read",
       [&] {
         mkfifo((dir / "fifo.wav").c_str(), 0644);
         reader.emplace(dir / "fifo.wav");
         return dir / "fifo.wav";
       },
       "",
       [&](const std::string& path) {
         EXPECT_EQ(reader->Received(), expected);
         EXPECT_TRUE(IsFifo(path));
       }},
      {"a FIFO nobody reads",
       [&] {
         mkfifo((dir / "unread.wav").c_str(), 0644);
         return dir / "unread.wav";
       },
       "No such device or address", [](const std::string& path) { EXPECT_TRUE(IsFifo(path)); }},
      {"a directory",
       [&] {
         fs::create_directory(dir / "folder.wav");
         return dir / "folder.wav";
       },
       "Is a directory", [](const std::string& path) { EXPECT_TRUE(fs::is_directory(path)); }},
      {"a link planted at the name the temporary file once had",
       [&] {
         WriteText(elsewhere / "victim", "precious");
         fs::create_symlink(elsewhere / "victim", dir / "planted.wav.zep-tmp");
         return dir / "planted.wav";
       },
       "",
       [&](const std::string& path) {
         EXPECT_EQ(ReadText(elsewhere / "victim"), "precious");
         EXPECT_TRUE(fs::is_symlink(path + ".zep-tmp"));
         EXPECT_EQ(ReadText(path), expected);
       }},
      {"a name of 254 characters", [&] { return dir / (std::string(250, 'n') + ".wav"); }, "",
       [&](const std::string& path) { EXPECT_EQ(ReadText(path), expected); }},
      {"a name of 255 characters", [&] { return dir / (std::string(251, 'm') + ".wav"); }, "",
       [&](const std::string& path) { EXPECT_EQ(ReadText(path), expected); }},
      {"a read-only file in a directory its user may write",
       [&] {
         const std::string path = WritableDirectory() + "/readonly.wav";
         WriteText(path, old);
         chmod(path.c_str(), 0444);
         if (geteuid() == 0) {
           EXPECT_EQ(chown(path.c_str(), 65534, 65534), 0);
         }
         return path;
       },
       "Permission denied",
       [&](const std::string& path) {
         EXPECT_EQ(ReadText(path), old);
         EXPECT_EQ(ModeOf(path), 0444u);
         EXPECT_EQ(Leftovers(WritableDirectory()), std::vector<std::string>{});
       },
       true},
      // As a shell's > does, the superuser writes it.
      {"a read-only file of the superuser's",
       [&] {
         WriteText(dir / "root-readonly.wav", old);
         chmod((dir / "root-readonly.wav").c_str(), 0444);
         return dir / "root-readonly.wav";
       },
       geteuid() == 0 ? "" : "Permission denied",
       [&](const std::string& path) {
         EXPECT_EQ(ReadText(path), geteuid() == 0 ? expected : old);
         EXPECT_EQ(ModeOf(path), 0444u);
       }},
      {"a file with another name (a hard link)",
       [&] {
         WriteText(elsewhere / "other-name.wav", old);
         fs::create_hard_link(elsewhere / "other-name.wav", dir / "linked.wav");
         return dir / "linked.wav";
       },
       "",
       [&](const std::string& path) {
         EXPECT_EQ(ReadText(path), expected);
         EXPECT_EQ(ReadText(elsewhere / "other-name.wav"), expected);
         EXPECT_TRUE(fs::equivalent(path, elsewhere / "other-name.wav"));
         EXPECT_EQ(fs::hard_link_count(path), 2u);
       }},
      {"a file in a directory that may not be written",
       [&] {
         fs::create_directory(dir / "locked");
         WriteText(dir / "locked/old.wav", old);
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
         return dir / "locked/old.wav";
       },
       "Permission denied",
       [&](const std::string& path) {
         EXPECT_EQ(ReadText(path), old);
         EXPECT_EQ(Leftovers(dir / "locked"), std::vector<std::string>{});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.prepare();
    {
      std::optional<AsUnprivileged> unprivileged;
      if (c.unprivileged) unprivileged.emplace();
      Save(path, c.failure);
    }
    c.check(path);
    EXPECT_EQ(s.waveform().fileName, c.failure.empty() ? fs::path(path).filename().string() : "kept.wav");
    s.waveform().fileName = "kept.wav";
    EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
    EXPECT_EQ(Leftovers(elsewhere.Path()), std::vector<std::string>{});
  }
}

TEST_F(SpecialPathsTest, LoadFromWhatThePickedNameBecomes) {
  // Each case turns the picked file into something else between the listing
  // and the open. reason: the "Error:" box's; empty when the file is refused
  // for its content (format) or loads (points).
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> change;
    std::string reason;
    int points;  // after the load: 8 kept, 8 loaded, 0 refused
    bool unprivileged = false;
  };
  const std::string file = "8 1000 2 1000 1 1 1 1 1 1 1 1\n";
  WriteText(elsewhere / "real.wav", file);
  const Case cases[] = {
      {"a file that may not be read", [](const std::string& path) { chmod(path.c_str(), 0); }, "Permission denied", 8,
       true},
      {"gone", [](const std::string& path) { fs::remove(path); }, "No such file or directory", 8},
      {"a directory",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       "Is a directory", 8},
      {"a file whose reading fails",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_symlink("/proc/self/mem", path);
       },
       "Input/output error", 8},
      {"a FIFO nobody writes",
       [](const std::string& path) {
         fs::remove(path);
         mkfifo(path.c_str(), 0644);
       },
       "", 0},
      {"a link to a file",
       [&](const std::string& path) {
         fs::remove(path);
         fs::create_symlink(elsewhere / "real.wav", path);
       },
       "", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "picked.wav";
    fs::remove_all(path);
    WriteText(path, file);
    InstallWaveform(*s, std::vector<float>(8, 0.5f), 0.0f);
    s.waveform().fileName = "kept.wav";
    s->files.saveNameReady = true;
    std::optional<AsUnprivileged> unprivileged;
    s.toolkit.ExpectPromptKept(PromptId::FilePattern, dir / "*.wav")
        .ExpectPicker(dir / "*.wav", [&](const std::vector<std::string>& names, int&, int& selected) {
          selected = static_cast<int>(std::find(names.begin(), names.end(), "picked.wav") - names.begin());
          c.change(path);
          if (c.unprivileged) unprivileged.emplace();
          return PickerExit::Okay;
        });
    const bool loads = c.reason.empty() && c.points == 8;
    if (!c.reason.empty()) s.toolkit.ExpectBox(BoxOf(BoxId::FileUnreadable, {path, c.reason}));
    if (c.reason.empty() && !loads) s.toolkit.ExpectBox(BoxId::FileFormatInvalid);
    LoadWaveformFile(*s);
    unprivileged.reset();
    s.toolkit.VerifyDone();
    s.toolkit = ScriptedToolkit();
    EXPECT_EQ(s.waveform().pointCount(), c.points);
    if (!c.reason.empty()) {
      EXPECT_EQ(s.waveform().points()[0], 0.5f);
      EXPECT_EQ(s.waveform().fileName, "kept.wav");
      EXPECT_TRUE(s->files.saveNameReady);
    } else if (loads) {
      EXPECT_EQ(s.waveform().points()[0], 1.0f);
      EXPECT_EQ(s.waveform().fileName, "picked.wav");
    }
  }
}

// zep-cli on the same kinds of paths: exit 1 with the reason on standard
// error, or 0 and the waveform where it belongs.
TEST_F(SpecialPathsTest, ZepCliSavesAndLoadsSpecialPaths) {
  const std::vector<std::string> make = {"make", "square", "--points", "8", "--periods", "2", "--vpp", "2", "-q"};
  const ProgramResult reference = RunZepCli(make);
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  WriteText(dir / "keep.wav", reference.out);
  chmod((dir / "keep.wav").c_str(), 0);
  mkfifo((dir / "unread.wav").c_str(), 0644);
  fs::create_directory(dir / "folder.wav");
  fs::create_symlink("/dev/stdout", dir / "stdout.wav");
  fs::create_symlink(elsewhere / "victim", dir / "planted.wav.zep-tmp");
  WriteText(elsewhere / "victim", "precious");
  {
    std::ofstream sparse(dir / "sparse.wav");
  }
  fs::resize_file(dir / "sparse.wav", std::uintmax_t{1} << 30);
  const std::string longName = dir / (std::string(250, 'n') + ".wav");
  // Read-only files in a directory anybody may write: one of nobody's, one
  // of the superuser's; and a file with a second name.
  fs::create_directory(dir / "open");
  fs::permissions(dir / "open", fs::perms::all);
  for (const char* name : {"open/nobody.wav", "open/root.wav"}) {
    WriteText(dir / name, "8 1000 2 1000\r\nhand-edited\r\n");
    chmod((dir / name).c_str(), 0444);
  }
  if (geteuid() == 0) {
    EXPECT_EQ(chown((dir / "open/nobody.wav").c_str(), 65534, 65534), 0);
  }
  WriteText(elsewhere / "second-name.wav", "old");
  fs::create_hard_link(elsewhere / "second-name.wav", dir / "first-name.wav");
  Terminal line;
  struct Case {
    const char* what;
    std::vector<std::string> arguments;  // after the make or edit
    int exitCode;
    std::string message;  // part of standard error
    bool unprivileged = false;
  };
  const auto output = [&](const std::string& path) {
    std::vector<std::string> arguments = make;
    arguments.insert(arguments.end(), {"-o", path});
    return arguments;
  };
  const Case cases[] = {
      {"an input that may not be read, saved over itself",
       {"edit", dir / "keep.wav", "--amplitude", "2", "-q", "-o", dir / "keep.wav"},
       1,
       dir / "keep.wav could not be read: Permission denied.",
       true},
      {"an input that may not be read, sent",
       {"send", dir / "keep.wav", "-q", "--serial", line.Device()},
       1,
       dir / "keep.wav could not be read: Permission denied.",
       true},
      {"a sparse gigabyte", {"export", dir / "sparse.wav", "-q"}, 1, "Invalid file format."},
      {"the device /dev/null", output("/dev/null"), 0, ""},
      {"the full device /dev/full", output("/dev/full"), 1, "No space left on device"},
      {"a FIFO nobody reads", output(dir / "unread.wav"), 1, "No such device or address"},
      {"a directory", output(dir / "folder.wav"), 1, "Is a directory"},
      {"a link to standard output", output(dir / "stdout.wav"), 0, ""},
      {"a link planted at the old temporary name", output(dir / "planted.wav"), 0, ""},
      {"a name of 254 characters", output(longName), 0, ""},
      {"a name of 254 characters read back", {"edit", longName, "-q"}, 0, ""},
      {"a read-only file", output(dir / "open/nobody.wav"), 1, dir / "open/nobody.wav was not saved: Permission denied.", true},
      {"a read-only file, as the superuser", output(dir / "open/root.wav"), geteuid() == 0 ? 0 : 1, ""},
      {"a file with a second name", output(dir / "first-name.wav"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<AsUnprivileged> unprivileged;
    if (c.unprivileged) unprivileged.emplace();
    const ProgramResult result = RunZepCli(c.arguments);
    unprivileged.reset();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  chmod((dir / "keep.wav").c_str(), 0644);
  EXPECT_EQ(ReadText(dir / "keep.wav"), reference.out);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(IsFifo(dir / "unread.wav"));
  EXPECT_TRUE(fs::is_symlink(dir / "stdout.wav"));
  EXPECT_EQ(ReadText(elsewhere / "victim"), "precious");
  EXPECT_EQ(ReadText(dir / "planted.wav"), reference.out);
  EXPECT_EQ(ReadText(longName), reference.out);
  EXPECT_EQ(ReadText(dir / "open/nobody.wav"), "8 1000 2 1000\r\nhand-edited\r\n");
  if (geteuid() == 0) {
    EXPECT_EQ(ReadText(dir / "open/root.wav"), reference.out);
  }
  EXPECT_EQ(ModeOf(dir / "open/root.wav"), 0444u);
  EXPECT_EQ(ReadText(elsewhere / "second-name.wav"), reference.out);
  EXPECT_TRUE(fs::equivalent(dir / "first-name.wav", elsewhere / "second-name.wav"));
  EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
  EXPECT_EQ(Leftovers(dir / "open"), std::vector<std::string>{});
  EXPECT_EQ(line.Received(), "") << "nothing sent";
}

// A path that names the program's own standard output (its device, a link
// to it) writes to that output, so the waveform lands where the rest of
// the script's output goes, between the lines before and after it.
TEST(ZepCliOutput, ThroughStandardOutputsNameTheWaveformJoinsTheOutput) {
  TempDir dir;
  const std::string make = ZepCli + " make square --points 8 --periods 2 --vpp 2 -q -o ";
  const ProgramResult reference = RunProgram("/bin/sh", {"-c", make + "-"});
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  fs::create_symlink("/dev/stdout", dir / "stdout.wav");
  for (const std::string& path : {std::string("/dev/stdout"), std::string("/dev/fd/1"), dir / "stdout.wav"}) {
    SCOPED_TRACE(path);
    WriteText(dir / "out", "earlier\n");
    const std::string script = "(echo before; " + make + path + "; echo after) >> " + (dir / "out");
    EXPECT_EQ(std::system(script.c_str()), 0);
    EXPECT_EQ(ReadText(dir / "out"), "earlier\nbefore\n" + reference.out + "after\n");
  }
}

TEST(ZepCliOutput, TwoWritersToOneFileBothSucceedAndLeaveOneWhole) {
  TempDir dir;
  const std::string make = ZepCli + " make sine --points 16300 --periods 7 -q --vpp ";
  for (const char* vpp : {"2", "3"}) {
    ASSERT_EQ(RunProgram("/bin/sh", {"-c", make + vpp + " -o " + dir / vpp}).exitCode, 0);
  }
  const std::string both = make + "2 -o " + dir / "out.wav" + " & a=$!; " + make + "3 -o " + dir / "out.wav" +
                           " & b=$!; wait $a && wait $b";
  for (int round = 0; round < 20; ++round) {
    const ProgramResult result = RunProgram("/bin/sh", {"-c", both});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string out = ReadText(dir / "out.wav");
    EXPECT_TRUE(out == ReadText(dir / "2") || out == ReadText(dir / "3")) << round;
  }
  EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
}

TEST(ZepCliInput, EndlessOrHugeInputIsRefusedAtItsFirstWordInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  TempDir dir;
  {
    std::ofstream blanks(dir / "blanks.wav");
    blanks << std::string(1 << 20, ' ');
  }
  fs::resize_file(dir / "blanks.wav", std::uintmax_t{1} << 30);
  // 40 MB of address space: the program and its libraries fit, the file not.
  const char* const kLimit = "ulimit -v 40000; ";
  for (const std::string& command : {ZepCli + " export - -q < /dev/zero", ZepCli + " export " + dir / "blanks.wav -q"}) {
    const ProgramResult result = RunProgram("/bin/sh", {"-c", kLimit + command});
    EXPECT_EQ(result.exitCode, 1) << command;
    EXPECT_NE(result.err.find("Invalid file format."), std::string::npos) << result.err;
  }
}

// zep-cli runs no command the editor would grey out: with no waveform there
// is nothing to save, and nothing is written.
TEST(ZepCliGreyedOut, ASaveWithoutAWaveformIsRefused) {
  TempDir dir;
  EXPECT_EXIT(
      {
        try {
          CliRun run(true);
          run.Run(SaveStep(dir / "empty.wav"));
        } catch (const CliExit& exit) {
          std::exit(exit.code);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "zep-cli: the editor has File / Save greyed out now");
  EXPECT_FALSE(fs::exists(dir / "empty.wav"));
}

}  // namespace
