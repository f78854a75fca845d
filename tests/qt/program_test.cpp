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

// The window comes up without muparser: the formulas' module is loaded by
// the first formula.
TEST(ZepProgram, StartsWithoutTheFormulaLibrary) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("ZEP_TRACE_STARTUP", "1");
  // The dynamic loader names every object it loads, at start and later.
  environment.insert("LD_DEBUG", "files");
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral(ZEP_BINARY_DIR "/zep"), {QStringLiteral("--no-settings")});
  std::string err;
  while (err.find("first paint") == std::string::npos && process.waitForReadyRead(20000)) {
    err += process.readAll().toStdString();
  }
  process.kill();
  process.waitForFinished(10000);
  ASSERT_NE(err.find("first paint"), std::string::npos) << err;
  EXPECT_NE(err.find("file=libQt6Widgets.so"), std::string::npos);
  EXPECT_EQ(err.find("file=libmuparser.so"), std::string::npos);
}

TEST(ZepProgram, HelpNeedsNoDisplay) {
  const ProgramRun run = RunZep({"--help"}, QProcessEnvironment());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, HelpText());
}

}  // namespace
