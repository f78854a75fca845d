#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text_catalogue.h"

class MessageBoxes;

// What one operation on the generator link came to.
enum class LinkOutcome {
  Done,           // the generator took the bytes, or answered
  NotReady,       // the generator answered a load request with other than ready
  TimedOut,       // the generator did not take or send bytes in time
  LineFailed,     // the line or the interface reported a failure
  NoAddress,      // the generator's address has not been set
  NoLink,         // no link is set up, or it went down before
  NotFound,       // the set-up found no device or card
  WrongIdentity,  // the identification reply names no known model
  Cancelled,      // the user stopped the download; the block was ended with padding
  BlockPending,   // a block was cut short: the generator waits for the rest of it
  FileRefused,    // the file a command was to send was refused; nothing went out
};

// The result of a link operation: what happened, the boxes each route shows
// for it (none for a failure its route passes over in silence), and for a
// read the reply text to keep (none when the reply buffer keeps what it
// held).
struct LinkResult {
  LinkOutcome outcome = LinkOutcome::Done;
  std::vector<BoxContent> boxes;
  std::optional<std::string> reply;
  // The rest of a block cut short earlier, sent before the operation so the
  // generator leaves block mode (serial routes).
  std::string padding;

  bool Ok() const { return outcome == LinkOutcome::Done; }
};

// A result of the outcome without a box.
LinkResult Outcome(LinkOutcome outcome);
// A result of the outcome with that box.
LinkResult Outcome(LinkOutcome outcome, BoxContent box);
LinkResult Outcome(LinkOutcome outcome, BoxId box);

// Shows the result's boxes in turn and hands it back.
const LinkResult& ShowBoxes(MessageBoxes& boxes, const LinkResult& result);

// Keeps the first failure of a command's operations: total takes next's
// outcome while it is still Done. The boxes stay behind (they have been
// shown when they happened).
void KeepFirstFailure(LinkResult& total, const LinkResult& next);

// The outcome in a few words, for a failure that shows no box.
const char* OutcomeText(LinkOutcome outcome);
