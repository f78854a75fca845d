#include "link/download.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/generator_settings.h"
#include "link/generator_link.h"
#include "link/link_readout.h"
#include "platform/toolkit.h"

namespace {

// What the wait box says once a cancel has taken effect, and the line a
// terminal shows instead (with the seconds the padding still needs).
constexpr char StoppingText[] = "Stopping: the rest of the block goes out as padding, so the FG81X leaves block mode.";
constexpr char StoppingBrief[] = "Stopping: the rest of the block goes out as padding (%d s).";

// The DAC codes, made on first use.
std::int16_t* DacCodes(LinkState& link) {
  if (link.dacCodes.empty()) link.dacCodes.resize(MaxPoints + 1);
  return link.dacCodes.data();
}

// The seconds the rest of a block takes at the pace its first `sent` bytes
// went in `elapsed`, rounded up; at least 1.
int SecondsAtPace(std::size_t rest, std::size_t sent, std::chrono::steady_clock::duration elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  return sent == 0 ? 1 : std::max(1, static_cast<int>(std::ceil(seconds * static_cast<double>(rest) / sent)));
}

// Reads the generator's readiness reply to the load request and, when it
// is ready, sends the block of codes and checksum; the wait box shows how
// much of it has gone, and its Cancel stops it: it then says at once that
// the rest goes out as padding, and shows how far that has come.
LinkResult ExchangeBlock(Session& session, int wordCount) {
  LinkState& link = session.link;
  if (link.active == nullptr) return Outcome(LinkOutcome::NoLink);
  Toolkit& toolkit = session.toolkit;
  int shownPercent = 0;
  // Where the padding starts once a cancel has taken effect: from then on
  // the bar shows how much of the padding has gone.
  std::optional<std::size_t> paddingFrom;
  const auto start = std::chrono::steady_clock::now();
  std::size_t sentSoFar = 0;
  BlockHooks hooks;
  hooks.progress = [&](std::size_t sent, std::size_t total) {
    sentSoFar = sent;
    const std::size_t from = paddingFrom.value_or(0);
    const std::size_t done = sent - std::min(sent, from);
    const int percent = total > from ? MulDivRound(static_cast<int>(done), 100, static_cast<int>(total - from)) : 100;
    if (percent == shownPercent) return;
    toolkit.UpdateWaitBox(percent);
    shownPercent = percent;
  };
  hooks.cancelled = [&] { return toolkit.WaitBoxCancelled(); };
  const std::string block = BlockBytes(DacCodes(link), wordCount);
  hooks.stopping = [&](std::size_t from, int seconds) {
    paddingFrom = from;
    shownPercent = -1;
    // A route that knows no line rate goes at the pace the block went.
    if (seconds <= 0) seconds = SecondsAtPace(block.size() - sentSoFar, sentSoFar, std::chrono::steady_clock::now() - start);
    toolkit.StopWaitBox(StoppingText, Format(StoppingBrief, std::max(seconds, 1)));
  };
  hooks.abandoned = [&] { return toolkit.WaitBoxAbandoned(); };
  const LinkResult result = link.active->ExchangeBlock(link.settings.address, block, hooks);
  ShowBoxes(toolkit, result);
  if (result.reply) StoreReply(link.replyText, *result.reply);
  return result;
}

}  // namespace

void ScaleToDacCodes(Session& session) {
  const Waveform& waveform = session.waveform;
  const int n = waveform.pointCount();
  const float range = std::fabs(static_cast<double>(waveform.maxVolts()) - waveform.minVolts());
  if (range == 0.0f || n == 0) return;
  Toolkit& toolkit = session.toolkit;
  const int meter = toolkit.OpenProgressMeter(-1, -1, "Scaling DAC values...", "% Done:0:100");
  int shown = 1;
  std::int16_t* const codes = DacCodes(session.link);
  for (int i = 0; i < n; ++i) {
    codes[i] = DacCode(waveform.points()[i], waveform.minVolts(), range);
    const int percent = MulDivRound(i, 100, n);
    if (percent != shown) {
      toolkit.UpdateProgressMeter(meter, percent);
      shown = percent;
    }
  }
  toolkit.CloseProgressMeter(meter);
}

LinkResult DownloadWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  const int n = waveform.pointCount();
  std::int16_t* codes = DacCodes(session.link);
  waveform.offsetVolts = waveform.isDc() ? waveform.points()[0]
                                            : DownloadOffset(waveform.amplitudeVpp(), waveform.minVolts());
  LinkResult result = CheckAddress(session);
  if (!result.Ok()) return result;
  if (waveform.isDc()) {
    std::fill(codes, codes + n + 1, 0);
  } else {
    codes[n] = static_cast<std::int16_t>(DacChecksum(codes, n));
  }

  session.link.downloadNote.clear();
  const auto start = std::chrono::steady_clock::now();
  Toolkit& toolkit = session.toolkit;
  toolkit.OpenCancellableWaitBox(-1, -1, "Sending Data to FG81X. Please Wait...");
  for (const SettingKind kind : {AmplitudeSetting, SampleRateSetting, OffsetSetting}) {
    KeepFirstFailure(result, SendSetting(session, kind));
  }
  const int address = session.link.settings.address;
  KeepFirstFailure(result, SendCommand(session, address, Format("LDWF?0,%d", n)));
  const LinkResult exchanged = ExchangeBlock(session, n + 1);
  KeepFirstFailure(result, exchanged);
  // A block that did not go out whole leaves no new waveform to switch to.
  if (exchanged.outcome != LinkOutcome::Cancelled && exchanged.outcome != LinkOutcome::BlockPending) {
    KeepFirstFailure(result, SendCommand(session, address, "FUNC5"));
  }
  if (result.Ok()) {
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    session.link.downloadNote = DownloadNote(n, taken.count());
  }
  toolkit.CloseWaitBox();
  return result;
}

LinkResult SendWaveform(Session& session) {
  if (!session.waveform.isDc()) ScaleToDacCodes(session);
  return DownloadWaveform(session);
}
