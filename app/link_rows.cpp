#include "app/link_rows.h"

#include <optional>

#include "app/file_rows.h"
#include "app/session.h"
#include "core/text_catalogue.h"
#include "files/bounded_file.h"
#include "files/file_selection.h"
#include "link/ascii_transfer.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/generator_settings.h"
#include "link/link_factory.h"
#include "link/link_form.h"
#include "platform/toolkit.h"

LinkParts LinkPartsOf(Session& session) {
  return LinkParts{session.options, session.os,     session.toolkit, session.serial,
                   session.ni488,   session.visa,   session.records};
}

LinkResult LinkFormRow(Session& session) { return RunLinkForm(session.link, LinkPartsOf(session), session.toolkit); }

LinkResult ConnectLinkRow(Session& session) {
  return ConnectLink(session.link, LinkPartsOf(session), session.toolkit);
}

LinkResult ConnectResourceRow(Session& session, std::string_view resource) {
  const std::string error = ChooseResource(session.link, resource);
  if (!error.empty()) return Outcome(LinkOutcome::NoLink, BoxOf(BoxId::BadResource, {error}));
  return ConnectLinkRow(session);
}

LinkResult SendWaveformRow(Session& session) { return SendWaveform(session.waveform, session.link, session.toolkit); }

LinkResult AsciiFileRow(Session& session) {
  const std::optional<ChosenFile> chosen =
      ChooseFile(FileToolsOf(session), FileKind::Commands, "*.asc", false);
  if (!chosen) return {};
  const BoundedFile file = ReadBoundedFile(session.os, chosen->Path(), MaxCommandFileBytes);
  if (file.status == BoundedFile::Status::TooLarge) {
    ShowBox(session.toolkit, BoxOf(BoxId::CommandFileTooLarge, {chosen->name}));
    return Outcome(LinkOutcome::FileRefused);
  }
  if (file.status != BoundedFile::Status::Read) return {};
  return SendCommandWords(session.link, session.toolkit, session.toolkit, file.bytes);
}

LinkResult SampleRateRow(Session& session) {
  return PromptSampleRate(session.link, session.toolkit, session.waveform);
}

LinkResult EnableLocalRow(Session& session) { return EnableLocal(session.link, session.toolkit); }

LinkResult TriggerFormRow(Session& session) { return RunTriggerForm(session.link, session.toolkit, session.waveform); }

LinkResult IdentityRow(Session& session) { return QueryIdentity(session.link, session.toolkit); }
