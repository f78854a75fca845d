#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/link_form.h"
#include "platform/posix_serial_device.h"
#include "sim/sim_process.h"
#include "support/sim_serial_link.h"

// fg81x-sim as a user runs it beside the editor: the program on a
// pseudo-terminal behind a symbolic link, the editor's COM2 set to the link.

namespace {

const std::string kSimulator = std::string(ZEP_BINARY_DIR) + "/sim/fg81x-sim";

class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    char pattern[] = "/tmp/zep-sim-XXXXXX";
    path_ = mkdtemp(pattern) != nullptr ? pattern : "";
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SimProgram, ServesTheEditorThroughItsLinkAndLogsEveryCommand) {
  TemporaryDirectory dir;
  fg81x::SimProcess sim;
  ASSERT_EQ(sim.Start(kSimulator, {"--link", dir / "com2", "--log", dir / "log", "--model", "817"}), "");
  EXPECT_EQ(std::filesystem::read_symlink(dir / "com2").string(), sim.DeviceName());

  RealClockSession s;
  PosixSerialDevice device;
  s.session.serial = &device;
  s.session.options.com2Device = dir / "com2";
  s.toolkit.ExpectForm(FormId::LinkSelection, [](Form& form) {
    ChooseOption(form, LinkItemRs232);
    return static_cast<int>(LinkItemOkay);
  });
  LinkFormRow(s.session);
  EXPECT_TRUE(s.session.link.settings.ready);
  s.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG817"}));
  QueryIdentity(s.session.link, s.session.toolkit);
  SendCommand(s.session.link, s.session.toolkit, 19, "TRAT1000.000000");
  SendCommand(s.session.link, s.session.toolkit, 19, " odd  text ");
  s.toolkit.VerifyDone();

  EXPECT_TRUE(sim.Stop());
  EXPECT_EQ(Contents(dir / "log"), "*IDN?\nTRAT1000.000000\n odd  text \n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "com2")));
}

TEST(SimProgram, LeavesAFileInThePlaceOfItsLinkAlone) {
  TemporaryDirectory dir;
  std::ofstream(dir / "notes") << "keep me\n";
  fg81x::SimProcess sim;
  EXPECT_NE(sim.Start(kSimulator, {"--link", dir / "notes"}), "");
  sim.Stop();
  EXPECT_EQ(Contents(dir / "notes"), "keep me\n");
}

}  // namespace
