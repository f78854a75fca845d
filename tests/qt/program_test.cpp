#include <gtest/gtest.h>

#include <QProcess>

#include "app/command_line.h"

namespace {

struct ProgramRun {
  int exitCode;
  QProcess::ExitStatus status;
  std::string out;
  std::string err;
};

// Runs the built zep with exactly this environment.
ProgramRun RunZep(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ZEP_BINARY_DIR "/zep"), arguments);
  EXPECT_TRUE(process.waitForFinished(10000));
  return {process.exitCode(), process.exitStatus(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

TEST(ZepProgram, WithoutADisplayEndsWithCode8) {
  const ProgramRun run = RunZep({}, QProcessEnvironment());
  EXPECT_EQ(run.status, QProcess::NormalExit);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err, "Mn Sys Err - FATAL - no valid device detected.\n");
}

TEST(ZepProgram, ADisplayThatCannotBeOpenedEndsWithCode8) {
  QProcessEnvironment environment;
  environment.insert("DISPLAY", ":987");
  environment.insert("XDG_RUNTIME_DIR", "/tmp");
  const ProgramRun run = RunZep({}, environment);
  EXPECT_EQ(run.status, QProcess::NormalExit);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_NE(run.err.find("Mn Sys Err - FATAL - InitGrafix failed.\n"), std::string::npos) << run.err;
}

TEST(ZepProgram, ATraceFileThatCannotBeWrittenEndsWithCode2) {
  const ProgramRun run = RunZep({"--trace", "/nonexistent/zep-wire.log"}, QProcessEnvironment());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "zep: --trace /nonexistent/zep-wire.log: No such file or directory\n");
}

TEST(ZepProgram, HelpNeedsNoDisplay) {
  const ProgramRun run = RunZep({"--help"}, QProcessEnvironment());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, HelpText());
}

}  // namespace
