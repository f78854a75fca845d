#include <gtest/gtest.h>

#include <string>

#include "link/command_channel.h"
#include "link/gpib_cec.h"
#include "link/gpib_ni.h"
#include "platform/ni488.h"
#include "sim/instrument.h"
#include "support/sim_gpib_bench.h"

namespace {

// A library with only the global status variables: the status word and the
// count still come through, so failures are seen and replies have their bytes.
TEST(GpibLoader, StatusFromTheVariablesWhenThereAreNoThreadFunctions) {
  for (const char* fault : {"", "write-fails"}) {
    SCOPED_TRACE(fault);
    SimGpibBench bench(fault, SimNi488VariablesLibrary);
    Session& session = *bench.test;
    session.link.settings.interface = NiGpib;
    bench.test.toolkit.ExpectBox("Note:", "National card and\ndevice FG81X found");
    OpenNiDevice(session);
    if (*fault != '\0') bench.test.toolkit.ExpectBox("Error:", "Cannot ibwrt to fg81X");
    SendCommand(session, 19, "*IDN?");
    bench.test.toolkit.VerifyDone();
    if (*fault == '\0') {
      ReadReply(session, 19);
      EXPECT_EQ(ReplyString(session.link.replyText), fg81x::Instrument().Identity() + "\n");
    }
    EXPECT_EQ(session.link.settings.linkReady, *fault == '\0' ? 1 : 0);
  }
}

TEST(GpibLoader, MissingLibraryLeavesNoDeviceAndNoCard) {
  Ni488 missing;
  EXPECT_FALSE(missing.Load("/nonexistent/libgpib-missing.so"));
  EXPECT_FALSE(missing.Loaded());
  EXPECT_NE(missing.LoadError().find("/nonexistent/libgpib-missing.so"), std::string::npos);
  EXPECT_LT(missing.ibfind("FG81X"), 0);
  EXPECT_NE(missing.ibwrt(0, "x", 1) & IbstaErr, 0);
  EXPECT_NE(missing.Status() & IbstaErr, 0);

  for (Ni488* library : {&missing, static_cast<Ni488*>(nullptr)}) {
    TestSession test;
    test->ni488 = library;
    test.toolkit.ExpectBox("Error:", "Cannot find device FG81X");
    OpenNiDevice(*test);
    test.toolkit.ExpectBox("Error:", "No CEC GPIB card found!.");
    FindCecCard(*test);
    test.toolkit.VerifyDone();
    EXPECT_EQ(test->link.settings.linkReady, 0);
  }
}

TEST(GpibLoader, LoadingAgainReleasesTheFirstLibrary) {
  Ni488 library;
  ASSERT_TRUE(library.Load(SimNi488Library));
  EXPECT_EQ(library.LibraryName(), SimNi488Library);
  EXPECT_FALSE(library.Load("/nonexistent/libgpib-missing.so"));
  EXPECT_EQ(library.LibraryName(), "");
  EXPECT_LT(library.ibfind("FG81X"), 0);
}

}  // namespace
