#include "app/insert_file_command.h"

#include <optional>

#include "app/file_rows.h"
#include "app/session.h"
#include "app/synth_rows.h"
#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "files/file_selection.h"
#include "files/waveform_points.h"
#include "platform/toolkit.h"
#include "synth/process_commands.h"
#include "synth/processing.h"

void InsertWaveformFile(Session& session) {
  Waveform& waveform = session.waveform;
  const int before = waveform.pointCount();
  if (const std::optional<ChosenFile> chosen = ChooseFile(FileToolsOf(session), FileKind::Waveforms, "*.wav", true)) {
    const WaveformPoints read = ReadWaveformPoints(session.os, chosen->Path());
    const int total = before + static_cast<int>(read.points.size());
    if (!read.error.empty()) {
      ShowBox(session.toolkit, BoxOf(BoxId::FileRefused, {chosen->name, read.error}));
    } else if (total > MaxPoints) {
      ShowBox(session.toolkit, BoxOf(BoxId::InsertTooLong, {chosen->name, std::to_string(read.points.size()),
                                                            std::to_string(before)}));
    } else if (const std::optional<std::int16_t> at = AskInteger(
                   session.toolkit,
                   PromptOf(PromptId::InsertPoint, before),
                   0, static_cast<std::int16_t>(before))) {
      ReplacePoints(waveform, SynthToolsOf(session), InsertPoints(waveform.points(), read.points, *at));
    }
  }
  DrawProcessed(waveform, session.view, before);
}
