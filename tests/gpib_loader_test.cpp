#include <gtest/gtest.h>

#include <string>

#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/link_factory.h"
#include "platform/ni488.h"
#include "sim/instrument.h"
#include "support/file_fixture.h"
#include "support/sim_gpib_bench.h"

namespace {

// A library with only the global status variables: the status word and the
// count still come through, so failures are seen and replies have their bytes.
TEST(GpibLoader, StatusFromTheVariablesWhenThereAreNoThreadFunctions) {
  for (const char* fault : {"", "write-fails"}) {
    SCOPED_TRACE(fault);
    SimGpibBench bench(fault, SimNi488VariablesLibrary);
    Session& session = *bench.test;
    ChooseResource(session.link, "ni:FG81X");
    bench.test.toolkit.ExpectBox(BoxOf(BoxId::NiDeviceFound, {"FG81X"}));
    ConnectLinkRow(session);
    if (*fault != '\0') bench.test.toolkit.ExpectBox(BoxId::NiWriteFailed);
    SendCommand(session.link, session.toolkit, 19, "*IDN?");
    bench.test.toolkit.VerifyDone();
    if (*fault == '\0') {
      ReadReply(session.link, session.toolkit, 19);
      EXPECT_EQ(ReplyString(session.link.replyText), fg81x::Instrument().Identity() + "\n");
    }
    EXPECT_EQ(session.link.settings.ready, *fault == '\0');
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

  // The boxes say which library was tried and why it did not load; a
  // program without a loader has nothing to add.
  const std::string tried =
      "\nNo GPIB library could be loaded:\n"
      "/nonexistent/libgpib-missing.so: cannot open shared object file: No such file or directory.";
  for (Ni488* library : {&missing, static_cast<Ni488*>(nullptr)}) {
    TestSession test;
    test->ni488 = library;
    const std::string why = library != nullptr ? tried : "";
    test.toolkit.ExpectBox(BoxOf(BoxId::NoNiDevice, {"FG81X", why}));
    ChooseResource(test->link, "ni:FG81X");
    ConnectLinkRow(*test);
    test.toolkit.ExpectBox(BoxOf(BoxId::NoCecCard, {why}));
    ChooseResource(test->link, "cec:19");
    ConnectLinkRow(*test);
    test.toolkit.VerifyDone();
    EXPECT_FALSE(test->link.settings.ready);
  }
}

// Every library tried is named with the loader's own reason, whether the
// file is missing or is no library at all.
TEST(GpibLoader, EachLibraryTriedIsNamedWithItsReason) {
  TempDir directory;
  const std::string notALibrary = directory / "libgpib-text.so";
  WriteText(notALibrary, std::string(200, '#'));
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"/nonexistent/libgpib-missing.so", "cannot open shared object file: No such file or directory"},
      {notALibrary, "invalid ELF header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Ni488 library;
    EXPECT_FALSE(library.Load(c.path));
    ASSERT_EQ(library.LoadFailures().size(), 1u);
    EXPECT_EQ(library.LoadFailures()[0].rfind(c.path + ": ", 0), 0u) << library.LoadFailures()[0];
    EXPECT_NE(library.LoadFailures()[0].find(c.reason), std::string::npos) << library.LoadFailures()[0];
  }

  // Without a path the usual names are tried, each on a line of its own.
  Ni488 usual;
  if (usual.Load("")) GTEST_SKIP() << "an NI-488 library is installed: " << usual.LibraryName();
  const std::string lines = MissingLibraryLines(&usual);
  ASSERT_EQ(usual.LoadFailures().size(), Ni488::DefaultLibraries().size());
  for (const std::string& name : Ni488::DefaultLibraries()) {
    EXPECT_NE(lines.find("\n" + name + ": "), std::string::npos) << lines;
  }
  EXPECT_EQ(MissingLibraryLines(nullptr), "");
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
