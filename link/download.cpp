#include "link/download.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/generator_settings.h"
#include "link/generator_link.h"
#include "link/link_readout.h"
#include "link/link_settings.h"
#include "model/waveform.h"
#include "platform/toolkit.h"

namespace {

// The line a terminal shows once a cancel has taken effect, in place of the
// wait box's text (with the seconds the padding still needs).
constexpr char StoppingBrief[] = "Stopping: the rest of the block goes out as padding (%d s).";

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
LinkResult ExchangeBlock(LinkState& link, Toolkit& toolkit, const std::vector<std::int16_t>& words) {
  if (link.active == nullptr) return Outcome(LinkOutcome::NoLink);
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
  const std::string block = BlockBytes(words.data(), static_cast<int>(words.size()));
  hooks.stopping = [&](std::size_t from, int seconds) {
    paddingFrom = from;
    shownPercent = -1;
    // A route that knows no line rate goes at the pace the block went.
    if (seconds <= 0) seconds = SecondsAtPace(block.size() - sentSoFar, sentSoFar, std::chrono::steady_clock::now() - start);
    toolkit.StopWaitBox(WaitId::StoppingDownload, WaitText(WaitId::StoppingDownload),
                        Format(StoppingBrief, std::max(seconds, 1)));
  };
  hooks.abandoned = [&] { return toolkit.WaitBoxAbandoned(); };
  const LinkResult result = link.active->ExchangeBlock(link.settings.address, block, hooks);
  ShowBoxes(toolkit, result);
  if (result.reply) StoreReply(link.replyText, *result.reply);
  return result;
}

}  // namespace

std::vector<std::int16_t> ScaleToDacCodes(const Waveform& waveform, ProgressMeters& meters) {
  const int n = waveform.pointCount();
  const float range = std::fabs(static_cast<double>(waveform.maxVolts()) - waveform.minVolts());
  if (range == 0.0f || n == 0) return {};
  const int meter = OpenMeter(meters, MeterId::ScaleDac);
  int shown = 1;
  std::vector<std::int16_t> codes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    codes[i] = DacCode(waveform.points()[i], waveform.minVolts(), range);
    const int percent = MulDivRound(i, 100, n);
    if (percent != shown) {
      meters.UpdateProgressMeter(meter, percent);
      shown = percent;
    }
  }
  meters.CloseProgressMeter(meter);
  return codes;
}

LinkResult DownloadWaveform(Waveform& waveform, LinkState& link, Toolkit& toolkit, std::vector<std::int16_t> codes) {
  const int n = waveform.pointCount();
  waveform.offsetVolts = waveform.isDc() ? waveform.points()[0]
                                            : DownloadOffset(waveform.amplitudeVpp(), waveform.minVolts());
  LinkResult result = CheckAddress(link, toolkit);
  if (!result.Ok()) return result;
  // One code a point, zero where none was made (a DC waveform), and the
  // checksum after them.
  if (waveform.isDc()) codes.clear();
  codes.resize(static_cast<std::size_t>(n));
  codes.push_back(waveform.isDc() ? 0 : static_cast<std::int16_t>(DacChecksum(codes.data(), n)));

  link.downloadNote.clear();
  const auto start = std::chrono::steady_clock::now();
  OpenCancellableWait(toolkit, WaitId::SendingData);
  for (const SettingKind kind : {SettingKind::Amplitude, SettingKind::SampleRate, SettingKind::Offset}) {
    KeepFirstFailure(result, SendSetting(link, toolkit, waveform, kind));
  }
  const int address = link.settings.address;
  KeepFirstFailure(result, SendCommand(link, toolkit, address, Format("LDWF?0,%d", n)));
  const LinkResult exchanged = ExchangeBlock(link, toolkit, codes);
  KeepFirstFailure(result, exchanged);
  // A block that did not go out whole leaves no new waveform to switch to.
  if (exchanged.outcome != LinkOutcome::Cancelled && exchanged.outcome != LinkOutcome::BlockPending) {
    KeepFirstFailure(result, SendCommand(link, toolkit, address, "FUNC5"));
  }
  if (result.Ok()) {
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    link.downloadNote = DownloadNote(n, taken.count());
  }
  toolkit.CloseWaitBox();
  return result;
}

LinkResult SendWaveform(Waveform& waveform, LinkState& link, Toolkit& toolkit) {
  std::vector<std::int16_t> codes;
  if (!waveform.isDc()) codes = ScaleToDacCodes(waveform, toolkit);
  return DownloadWaveform(waveform, link, toolkit, std::move(codes));
}
