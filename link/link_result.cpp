#include "link/link_result.h"


LinkResult Outcome(LinkOutcome outcome) { return {outcome, {}, std::nullopt}; }

LinkResult Outcome(LinkOutcome outcome, BoxContent box) {
  LinkResult result = Outcome(outcome);
  result.boxes.push_back(std::move(box));
  return result;
}

LinkResult Outcome(LinkOutcome outcome, BoxId box) { return Outcome(outcome, BoxOf(box)); }

const LinkResult& ShowBoxes(MessageBoxes& boxes, const LinkResult& result) {
  for (const BoxContent& box : result.boxes) ShowBox(boxes, box);
  return result;
}

void KeepFirstFailure(LinkResult& total, const LinkResult& next) {
  if (total.Ok()) total.outcome = next.outcome;
}

const char* OutcomeText(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::Done: return "done";
    case LinkOutcome::NotReady: return "the generator is not ready";
    case LinkOutcome::TimedOut: return "the generator did not answer in time";
    case LinkOutcome::LineFailed: return "the link failed";
    case LinkOutcome::NoAddress: return "the generator's address is not set";
    case LinkOutcome::NoLink: return "no link to the generator is set up";
    case LinkOutcome::NotFound: return "the generator's interface was not found";
    case LinkOutcome::WrongIdentity: return "the generator's identification names no known model";
    case LinkOutcome::Cancelled: return "the download was cancelled";
    case LinkOutcome::BlockPending: return "the generator waits for the rest of a block";
    case LinkOutcome::FileRefused: return "the file was refused";
  }
  return "";
}
