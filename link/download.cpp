#include "link/download.h"

#include <algorithm>
#include <cmath>

#include "core/number_entry.h"
#include "core/session.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/generator_settings.h"
#include "link/gpib_cec.h"
#include "link/serial_channel.h"
#include "platform/ni488.h"
#include "platform/toolkit.h"

namespace {

// The longest readiness reply read from an NI-488 device.
constexpr long kNiReadinessLength = 9;

// Over NI-488: reads the readiness reply and writes the block when the
// generator is ready.
void NiExchangeBlock(Session& session, const std::int16_t* block, int wordCount) {
  Ni488& ni = *session.ni488;
  const int device = session.link.niDevice;
  char reply[kNiReadinessLength];
  ni.ibrd(device, reply, kNiReadinessLength);
  if ((ni.Status() & IbstaErr) != 0) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "Problems sending array fg81X");
    return;
  }
  const long received = std::clamp(ni.Count(), 0L, kNiReadinessLength);
  if (ConvertIntegerText(std::string(reply, static_cast<std::size_t>(received))) == 0) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "FG81X not ready!");
    return;
  }
  const std::string bytes = BlockBytes(block, wordCount);
  // A block that did not go out is reported like a failed reply, so the
  // user does not take the download for done.
  ni.ibwrt(device, bytes.data(), static_cast<long>(bytes.size()));
  if ((ni.Status() & IbstaErr) != 0) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "Problems sending array fg81X");
  }
}

// Over the CEC card: reads the readiness reply and sends the block when the
// generator is ready; a refusal is not reported.
void CecExchangeBlock(Session& session, const std::int16_t* block, int wordCount) {
  const int address = session.link.settings.address;
  CecReadReply(session, address);
  // A time-out of the read has taken the link down.
  if (session.link.settings.linkReady != 1) return;
  if (ConvertIntegerText(ReplyString(session.link.replyText)) == 0) return;
  CecAddressListener(session, address);
  CecSendArray(session, BlockBytes(block, wordCount));
}

// Reads the generator's readiness reply to the load request and, when it
// is ready, sends the block of codes and checksum over the chosen transport.
void ExchangeBlock(Session& session, int wordCount) {
  const LinkSettings& link = session.link.settings;
  const std::int16_t* block = session.link.dacCodes.data();
  if (link.interface == Rs232) {
    SerialSyncAndWriteBlock(session, block, wordCount);
  } else if (link.interface == CecGpib && link.linkReady == 1) {
    CecExchangeBlock(session, block, wordCount);
  } else if (link.interface == NiGpib && link.linkReady == 1 && session.ni488 != nullptr) {
    NiExchangeBlock(session, block, wordCount);
  }
}

}  // namespace

void ScaleToDacCodes(Session& session) {
  const Waveform& waveform = session.waveform;
  const int n = waveform.pointCount();
  const float range = std::fabs(static_cast<double>(waveform.maxVolts) - waveform.minVolts);
  if (range == 0.0f || n == 0) return;
  Toolkit& toolkit = session.toolkit;
  const int meter = toolkit.OpenProgressMeter(-1, -1, "Scaling DAC values...", "% Done:0:100");
  int shown = 1;
  for (int i = 0; i < n; ++i) {
    session.link.dacCodes[i] = DacCode(waveform.points[i], waveform.minVolts, range);
    const int percent = MulDivRound(i, 100, n);
    if (percent != shown) {
      toolkit.UpdateProgressMeter(meter, percent);
      shown = percent;
    }
  }
  toolkit.CloseProgressMeter(meter);
}

void DownloadWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  const int n = waveform.pointCount();
  std::int16_t* codes = session.link.dacCodes.data();
  waveform.offsetVolts = waveform.isDc == 1 ? waveform.points[0]
                                            : DownloadOffset(waveform.amplitudeVpp, waveform.minVolts);
  if (!AddressIsSet(session)) return;
  if (waveform.isDc == 1) {
    std::fill(codes, codes + n + 1, 0);
  } else {
    codes[n] = static_cast<std::int16_t>(DacChecksum(codes, n));
  }

  Toolkit& toolkit = session.toolkit;
  toolkit.OpenWaitBox(-1, -1, "Sending Data to FG81X. Please Wait...");
  SendSetting(session, AmplitudeSetting);
  SendSetting(session, SampleRateSetting);
  SendSetting(session, OffsetSetting);
  const int address = session.link.settings.address;
  SendCommand(session, address, Format("LDWF?0,%d", n));
  ExchangeBlock(session, n + 1);
  SendCommand(session, address, "FUNC5");
  toolkit.CloseWaitBox();
}
