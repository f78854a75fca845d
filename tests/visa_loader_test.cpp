/*
 * Loads a simulated VISA shared library and talks to it through the Visa object's calls.
 * OpenResource opens the resource manager and then the instrument under it, and Query sends a
 * command and collects the reply. The fault test steers the library through an environment
 * variable, which belongs to the whole process and has to be removed again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/visa.h"
#include "sim/instrument.h"

// The VISA library through the real loader: the fake one built beside the
// tests, with and without viStatusDesc.

namespace {

const std::string kSimVisa = ZEP_BINARY_DIR "/sim/libfg81x-visa-sim.so";
const std::string kSimVisaPlain = ZEP_BINARY_DIR "/sim/libfg81x-visa-sim-plain.so";

// The status starts as an error, so a result that was not filled in cannot pass for success.
struct Opened {
  ViSession rm = 0;
  ViSession vi = 0;
  ViStatus status = ViErrorSystem;
};

Opened OpenResource(Visa& visa, const std::string& resource) {
  Opened opened;
  opened.status = visa.viOpenDefaultRM(&opened.rm);
  // The instrument is opened through the manager's session, so this is tried only when the manager
  // opened.
  if (!ViFailed(opened.status)) opened.status = visa.viOpen(opened.rm, resource, 2000, &opened.vi);
  return opened;
}

std::string Query(Visa& visa, ViSession vi, const std::string& command) {
  std::uint32_t count = 0;
  EXPECT_EQ(visa.viWrite(vi, command.data(), static_cast<std::uint32_t>(command.size()), &count), ViSuccess);
  EXPECT_EQ(count, command.size());
  char buffer[100];
  EXPECT_FALSE(ViFailed(visa.viRead(vi, buffer, sizeof buffer, &count)));
  // The reply's length comes from the count; the buffer is not relied on to be terminated.
  return std::string(buffer, count);
}

TEST(VisaLoader, EachKindOfResourceReachesTheGeneratorInItsDialect) {
  struct Case {
    const char* resource;
    const char* command;
    std::string reply;
  };
  const std::string identity = fg81x::Instrument().Identity();
  // The GPIB command goes out without a newline and its reply ends in a line feed; the serial and
  // socket ones send a newline and get carriage return and line feed back.
  const Case cases[] = {
      {"GPIB0::19::INSTR", "*IDN?", identity + "\n"},
      {"ASRL/dev/ttyUSB0::INSTR", "*IDN?\n", identity + "\r\n"},
      {"TCPIP0::bench-server::4001::SOCKET", "*IDN?\n", identity + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    Visa visa;
    ASSERT_TRUE(visa.Load(kSimVisa)) << visa.LoadError();
    const Opened opened = OpenResource(visa, c.resource);
    ASSERT_EQ(opened.status, ViSuccess);
    EXPECT_EQ(Query(visa, opened.vi, c.command), c.reply);
    // The instrument is closed before the manager it was opened through.
    EXPECT_EQ(visa.viClose(opened.vi), ViSuccess);
    EXPECT_EQ(visa.viClose(opened.rm), ViSuccess);
  }
}

TEST(VisaLoader, StatusTextComesFromTheLibraryWhereItHasIt) {
  setenv("FG81X_SIM_FAULT", "no-device", 1);
  for (const std::string& library : {kSimVisa, kSimVisaPlain}) {
    SCOPED_TRACE(library);
    Visa visa;
    ASSERT_TRUE(visa.Load(library)) << visa.LoadError();
    const Opened opened = OpenResource(visa, "GPIB0::19::INSTR");
    EXPECT_EQ(opened.status, ViErrorResourceNotFound);
    // Without viStatusDesc the text falls back to the status number in hexadecimal.
    EXPECT_EQ(visa.StatusText(opened.rm, opened.status),
              library == kSimVisa ? "Insufficient location information or the requested device or resource is not "
                                    "present."
                                  : "VISA status 0xBFFF0011");
  }
  // Left in place, the fault would reach later tests in the same process.
  unsetenv("FG81X_SIM_FAULT");
}

TEST(VisaLoader, WithoutALibraryEveryCallFailsAndSaysWhy) {
  Visa visa;
  EXPECT_FALSE(visa.Load("/nonexistent/libvisa-missing.so"));
  EXPECT_NE(visa.LoadError().find("/nonexistent/libvisa-missing.so"), std::string::npos);
  ViSession rm = 0;
  // Calls remain usable after a failed load and return an error instead of jumping through an
  // empty pointer.
  EXPECT_EQ(visa.viOpenDefaultRM(&rm), ViErrorNotSupported);
  EXPECT_EQ(visa.StatusText(0, ViErrorNotSupported), "VISA status 0xBFFF0067");
}

}  // namespace
