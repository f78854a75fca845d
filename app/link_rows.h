#pragma once

#include <string_view>

#include "link/link_result.h"
#include "link/route.h"

struct Session;

// The generator link's menu commands and the command line's link steps, on
// the session: each hands the link room what it uses.

// The platform parts the session lends the links.
LinkParts LinkPartsOf(Session& session);

// " RS232/GPIB ": the link settings form (link/link_form.h).
LinkResult LinkFormRow(Session& session);
// Sets up the route the link form chooses now, without the form.
LinkResult ConnectLinkRow(Session& session);
// Answers the link form as the resource says (link/link_factory.h's
// ChooseResource), then sets its route up; a resource no route takes is
// NoLink with an "Error:" box that says why, not shown.
LinkResult ConnectResourceRow(Session& session, std::string_view resource);
// " Waveform " of Send Data: the waveform's DAC codes and their download.
LinkResult SendWaveformRow(Session& session);
// " ASCII File " of Send Data: picks a command file (*.asc) and sends its
// words; a file larger than MaxCommandFileBytes is refused with an
// "Error:" box naming it, and nothing is sent.
LinkResult AsciiFileRow(Session& session);
// " Sampling Frequency ", " Enable Local ", the Trigger form.
LinkResult SampleRateRow(Session& session);
LinkResult EnableLocalRow(Session& session);
LinkResult TriggerFormRow(Session& session);
// The generator's identification (zep-cli idn).
LinkResult IdentityRow(Session& session);
