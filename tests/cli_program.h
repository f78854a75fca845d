#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "support/file_fixture.h"
#include "support/scripted_toolkit.h"

// The programs as built beside the tests, run as child processes with their
// standard streams in files of a temporary directory.
inline const std::string ZepCli = ZEP_BINARY_DIR "/cli/zep-cli";

struct ProgramResult {
  int exitCode = -1;  // -1: it did not end by itself in time and was killed
  std::string out;
  std::string err;
};

// Where zep-cli's standard error goes: a file, or a pseudo-terminal (raw, so
// what arrives is what it wrote).
enum class ErrorStream { File, Terminal };

// Everything there is to read now from a non-blocking descriptor.
inline void ReadAvailable(int fd, std::string& text) {
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
}

// Runs the program at path with the arguments, the text on its standard
// input and the environment variables set (XDG_RUNTIME_DIR, unless set
// there, a directory of this run's own); waits at most 20 s, calling
// whileRunning (when given) with its process number every few milliseconds
// meanwhile.
inline ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                                const std::string& input = "",
                                const std::vector<std::pair<std::string, std::string>>& environment = {},
                                ErrorStream errorStream = ErrorStream::File,
                                const std::function<void(pid_t)>& whileRunning = {}) {
  TempDir streams;
  WriteText(streams / "in", input);
  int terminal = -1;
  if (errorStream == ErrorStream::Terminal) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(terminal);
    unlockpt(terminal);
    termios raw{};
    tcgetattr(terminal, &raw);
    cfmakeraw(&raw);
    tcsetattr(terminal, TCSANOW, &raw);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // Records a run leaves for the next program (what a cut block owes)
    // stay in this run's directory unless the test shares one.
    setenv("XDG_RUNTIME_DIR", streams.Path().c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const int in = open((streams / "in").c_str(), O_RDONLY);
    const int out = open((streams / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = terminal >= 0 ? open(ptsname(terminal), O_WRONLY | O_NOCTTY)
                                  : open((streams / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  ProgramResult result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (terminal >= 0) ReadAvailable(terminal, result.err);
    if (whileRunning) whileRunning(pid);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadText(streams / "out");
  if (terminal >= 0) {
    ReadAvailable(terminal, result.err);
    close(terminal);
  } else {
    result.err = ReadText(streams / "err");
  }
  return result;
}

// Runs zep-cli as RunProgram does.
inline ProgramResult RunZepCli(const std::vector<std::string>& arguments, const std::string& input = "",
                               const std::vector<std::pair<std::string, std::string>>& environment = {},
                               ErrorStream errorStream = ErrorStream::File,
                               const std::function<void(pid_t)>& whileRunning = {}) {
  return RunProgram(ZepCli, arguments, input, environment, errorStream, whileRunning);
}

// File / Open of the file at path in an editor session, as the user picks it.
inline void OpenInEditor(ScriptedToolkit& toolkit, Session& session, const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  toolkit.ExpectPrompt(PromptId::FilePattern, path)
      .ExpectPicker(path, [name](const std::vector<std::string>& names, int&, int& selected) {
        selected = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        return PickerExit::Okay;
      });
  DispatchCommand(session, MenuItemId::Open);
}
