#include "link/download.h"

#include "app/link_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "link/dac_scaling.h"
#include "sim/instrument.h"
#include "support/sim_gpib_link.h"
#include "support/sim_serial_link.h"
#include "support/test_session.h"

// DAC codes and checksums as arithmetic, and the download on the wire to
// the simulated generator.

namespace {

TEST(DacScaling, CodesFollowTheScaleAndTruncateTowardZero) {
  struct Case {
    float point, minVolts, range;
    int code;
  };
  const std::vector<Case> cases{
      {-1.0f, -1.0f, 2.0f, -2048},  // the lowest point
      {1.0f, -1.0f, 2.0f, 2047},    // the highest
      {0.0f, -1.0f, 2.0f, 0},       // halfway: y = -0.5
      // Code 0 spans the scaled values (-1, 1): twice as wide as the others.
      {-1.0f + 2.0f * 2047.6f / 4096.0f, -1.0f, 2.0f, 0},
      {-1.0f + 2.0f * 2049.4f / 4096.0f, -1.0f, 2.0f, 0},
      {-1.0f + 2.0f * 2049.6f / 4096.0f, -1.0f, 2.0f, 1},
      {-1.0f + 2.0f * 2047.4f / 4096.0f, -1.0f, 2.0f, -1},
      {0.0f, 0.0f, 5.0f, -2048},
      {-0.0039f, 0.0f, 2.0f, -2056},  // below the clamped minimum: beyond 12 bits
      {-5.0f, 0.0f, 0.004f, -32768},   // far beyond: held to the word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DacCode(c.point, c.minVolts, c.range), c.code) << c.point << " in " << c.minVolts << "+" << c.range;
  }
}

TEST(DacScaling, ChecksumAddsSixteenBitWordsWithWrapAround) {
  struct Case {
    std::vector<std::int16_t> codes;
    std::uint16_t sum;
  };
  const std::vector<Case> cases{
      {std::vector<std::int16_t>(8, 2047), 16376},
      {std::vector<std::int16_t>(8, -2048), 49152},
      {{-1, 1, -2, 2, 0, 0, 0, 0}, 0},
      {std::vector<std::int16_t>(16300, 2047), static_cast<std::uint16_t>(16300 * 2047)},
  };
  for (const Case& c : cases) EXPECT_EQ(DacChecksum(c.codes.data(), static_cast<int>(c.codes.size())), c.sum);
}

TEST(DacScaling, OffsetAndBlockBytes) {
  EXPECT_FLOAT_EQ(DownloadOffset(2.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(DownloadOffset(4.0f, 0.5f), 2.5f);
  const std::vector<std::int16_t> words{0x1234, -2048, -1};
  EXPECT_EQ(BlockBytes(words.data(), 3), std::string("\x34\x12\x00\xF8\xFF\xFF", 6));
}

// A block cut short anywhere is made whole by its padding, and the
// generator then refuses it: also the all-zero block of a DC waveform, whose
// true checksum 0 would pass.
TEST(DacScaling, PaddingEndsTheBlockAndFailsItsChecksum) {
  std::vector<std::int16_t> ramp{1, 2, 3, 4, 5, 6, 7, -1};
  ramp.push_back(static_cast<std::int16_t>(DacChecksum(ramp.data(), 8)));
  const std::string rampBlock = BlockBytes(ramp.data(), 9);
  const std::string dcBlock(18, '\0');
  struct Case {
    std::string block;
    std::size_t sent;
  };
  const Case cases[] = {
      {dcBlock, 0},  {dcBlock, 5},   {dcBlock, 16},  {dcBlock, 17},  {rampBlock, 0},
      {rampBlock, 1}, {rampBlock, 6}, {rampBlock, 15}, {rampBlock, 16}, {rampBlock, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const std::string padding = BlockPadding(c.block, c.sent);
    ASSERT_EQ(c.sent + padding.size(), c.block.size());
    fg81x::Instrument generator;
    generator.ReceiveCommand("LDWF?0,8");
    generator.ReceiveBlockBytes(c.block.substr(0, c.sent) + padding);
    EXPECT_EQ(generator.BlockBytesWanted(), 0u);
    EXPECT_EQ(generator.StrayBytes(), 0u);
    EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
  }
  // Three codes went out: five zero codes follow and the sum 1+2+3, plus 1.
  EXPECT_EQ(BlockPadding(rampBlock, 6), std::string(10, '\0') + std::string("\x07\x00", 2));
  EXPECT_EQ(BlockPadding(rampBlock, rampBlock.size()), "");
}

TEST(ScaleToDacCodes, FillsTheCodesUnderAMeterShowingEachPercentOnce) {
  TestSession ts;
  std::vector<float> points(200);
  for (int i = 0; i < 200; ++i) points[i] = -1.0f + 2.0f * i / 199.0f;
  InstallWaveform(*ts, points, 2.0f);
  const std::vector<std::int16_t> codes = ScaleToDacCodes(ts.waveform(), ts->toolkit);
  ASSERT_EQ(codes.size(), 200u);  // only the points' codes are made
  EXPECT_EQ(codes[0], -2048);
  EXPECT_EQ(codes[199], 2047);
  const std::vector<std::string>& log = ts.toolkit.Log();
  // 0 % for the first point, then each percent once; the last point of 200
  // rounds up to 100 %.
  ASSERT_EQ(log.size(), 103u);
  EXPECT_EQ(log.front(), MeterOpenLine(MeterId::ScaleDac));
  EXPECT_EQ(log[1], "meter 0");
  EXPECT_EQ(log[2], "meter 1");
  EXPECT_EQ(log[101], "meter 100");
  EXPECT_EQ(log.back(), "meter close");
}

TEST(ScaleToDacCodes, DoesNothingForAFlatRange) {
  TestSession ts;
  InstallWaveform(*ts, std::vector<float>(8, 0.0f), 0.0f);
  EXPECT_TRUE(ScaleToDacCodes(ts.waveform(), ts->toolkit).empty());
  EXPECT_TRUE(ts.toolkit.Log().empty());
}

class SerialDownload : public testing::Test {
 protected:
  ~SerialDownload() override { s.toolkit.VerifyDone(); }

  // The menu command: codes for a waveform that is not DC, then the download.
  void Send() {
    SendWaveformRow(s.session);
  }
  void InstallDc(float level) {
    InstallWaveform(s.session, std::vector<float>(8, level), 0.0f);
    ASSERT_TRUE(s.session.waveform.isDc());
  }

  RealClockSession s;
};

TEST_F(SerialDownload, DcWaveformSendsZeroCodesAtItsLevel) {
  InstallDc(1.5f);
  s.session.waveform.sampleRate = 1000.0f;
  SimSerialLink link(s.session);
  Send();
  const fg81x::Instrument& sim = link.Finish();
  EXPECT_EQ(sim.SerialBytes(), "AMPL0.000000VP\nFSMP1000.000000\nOFFS1.500000\nLDWF?0,8\n" +
                                   std::string(18, '\0') + "FUNC5\n");
  EXPECT_EQ(sim.LastBlockStatus(), fg81x::BlockStatus::Verified);
  EXPECT_FLOAT_EQ(s.session.waveform.offsetVolts, 1.5f);
  EXPECT_EQ(s.toolkit.Log().front(), WaitOpenLine(WaitId::SendingData));
  EXPECT_EQ(s.toolkit.Log().back(), "wait close");
}

TEST_F(SerialDownload, WaveformGoesWithItsOffsetCodesAndChecksum) {
  const std::vector<float> points{-1.0f, 1.0f, 0.0f, 0.5f, -0.5f, 0.25f, -0.75f, 1.0f};
  InstallWaveform(s.session, points, 2.0f);
  SimSerialLink link(s.session);
  Send();
  const fg81x::Instrument& sim = link.Finish();
  const std::vector<std::int16_t> codes{-2048, 2047, 0, 1023, -1024, 511, -1536, 2047};
  std::vector<std::int16_t> block = codes;
  block.push_back(static_cast<std::int16_t>(DacChecksum(codes.data(), 8)));
  EXPECT_EQ(sim.SerialBytes(), "AMPL2.000000VP\nFSMP40000000.000000\nOFFS0.000000\nLDWF?0,8\n" +
                                   BlockBytes(block.data(), 9) + "FUNC5\n");
  EXPECT_EQ(sim.Waveform(), codes);
  EXPECT_EQ(sim.LastBlockStatus(), fg81x::BlockStatus::Verified);
  // The wait box shows how far the block has gone before it closes.
  const std::vector<std::string>& log = s.toolkit.Log();
  const std::vector<std::string> end{"wait 100%", "wait close"};
  EXPECT_TRUE(std::equal(end.begin(), end.end(), log.end() - 2)) << log.back();
}

TEST_F(SerialDownload, RefusedReadinessShowsTheReplyAndStillSelectsTheFunction) {
  InstallDc(1.5f);
  SimSerialLink link(s.session, {.fault = fg81x::Fault::ReplyZero});
  s.toolkit.ExpectBox(BoxOf(BoxId::SyncError, {"0"}));
  Send();
  const fg81x::Instrument& sim = link.Finish();
  EXPECT_EQ(sim.SerialBytes(), "AMPL0.000000VP\nFSMP40000000.000000\nOFFS1.500000\nLDWF?0,8\nFUNC5\n");
  EXPECT_EQ(s.toolkit.Log().back(), "wait close");
}

TEST_F(SerialDownload, AddressNotSetStopsBeforeAnythingIsSent) {
  InstallDc(-2.0f);
  SimSerialLink link(s.session);
  s.session.link.settings.address = -1;
  s.toolkit.ExpectBox(BoxId::AddressNotSet);
  Send();
  EXPECT_EQ(link.Finish().SerialBytes(), "");
  EXPECT_FLOAT_EQ(s.session.waveform.offsetVolts, -2.0f);
}

void InstallDcWaveform(Session& session, float level) {
  InstallWaveform(session, std::vector<float>(8, level), 0.0f);
  ASSERT_TRUE(session.waveform.isDc());
}

TEST(GpibDownload, DcWaveformOnEachRouteGoesOnTheBusByteForByte) {
  for (GpibRoute route : {NiGpib, CecGpib}) {
    SCOPED_TRACE(route);
    SimGpibBench bench;
    SimCallTrace trace;
    OpenSimGpibLink(bench, route);
    InstallDcWaveform(*bench.test, 1.5f);
    bench.test->waveform.sampleRate = 1000.0f;
    DownloadWaveform(bench.test->waveform, bench.test->link, bench.test->toolkit, {});
    EXPECT_EQ(bench.Log(), "AMPL0.000000VP\nFSMP1000.000000\nOFFS1.500000\nLDWF?0,8\nFUNC5\n");
    // The NI device (descriptor 1) goes back to local after each setting;
    // the CEC card writes on the board (descriptor 0).
    const int ud = route == NiGpib ? 1 : 0;
    const std::string local = route == NiGpib ? SimCallTrace::Local(ud) : "";
    EXPECT_EQ(trace.Calls(), SimCallTrace::Write(ud, "AMPL0.000000VP") + local +
                                 SimCallTrace::Write(ud, "FSMP1000.000000") + local +
                                 SimCallTrace::Write(ud, "OFFS1.500000") + local +
                                 SimCallTrace::Write(ud, "LDWF?0,8") + SimCallTrace::Write(ud, std::string(18, '\0')) +
                                 SimCallTrace::Write(ud, "FUNC5"));
    bench.test.toolkit.VerifyDone();
  }
}

TEST(GpibDownload, BlockCarriesTheCodesAndTheirWrappedChecksum) {
  SimGpibBench bench;
  SimCallTrace trace;
  OpenSimGpibLink(bench, NiGpib);
  InstallWaveform(*bench.test, {-1.0f, 1.0f, 0.0f, 0.5f, -0.5f, 0.25f, -0.75f, 1.0f}, 2.0f);
  SendWaveformRow(*bench.test);
  // As unsigned words the codes add up far past 65535: the sum wraps to 1020.
  const std::vector<std::int16_t> block{-2048, 2047, 0, 1023, -1024, 511, -1536, 2047, 1020};
  EXPECT_EQ(static_cast<std::uint16_t>(block[8]), DacChecksum(block.data(), 8));
  const std::string calls = trace.Calls();
  EXPECT_NE(calls.find(SimCallTrace::Write(1, "OFFS0.000000")), std::string::npos) << calls;
  EXPECT_NE(calls.find(SimCallTrace::Write(1, "LDWF?0,8") + SimCallTrace::Write(1, BlockBytes(block.data(), 9)) +
                       SimCallTrace::Write(1, "FUNC5")),
            std::string::npos)
      << calls;
  bench.test.toolkit.VerifyDone();
}

TEST(GpibDownload, RefusedReadinessIsReportedPerRouteAndTheFunctionStillSelected) {
  const std::string settings = "AMPL0.000000VP\nFSMP40000000.000000\nOFFS1.500000\nLDWF?0,8\n";
  struct Case {
    GpibRoute route;
    const char* fault;
    BoxId box;
    std::string log;
  };
  const std::vector<Case> cases{
      {NiGpib, "reply-0", BoxId::GeneratorNotReady, settings + "FUNC5\n"},
      // The generator, still waiting for its block, takes "FUNC5" as block bytes.
      {NiGpib, "read-timeout", BoxId::ArrayProblem, settings},
      {CecGpib, "reply-0", BoxId::GeneratorNotReady, settings + "FUNC5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " on route " + std::string(c.route));
    SimGpibBench bench(c.fault);
    OpenSimGpibLink(bench, c.route);
    InstallDcWaveform(*bench.test, 1.5f);
    bench.test.toolkit.ExpectBox(c.box);
    DownloadWaveform(bench.test->waveform, bench.test->link, bench.test->toolkit, {});
    EXPECT_EQ(bench.Log(), c.log);
    EXPECT_TRUE(bench.test->link.settings.ready);
    bench.test.toolkit.VerifyDone();
  }
}

}  // namespace
