#include "link/traced_link.h"

void TracedLink::Line(std::string_view direction, const std::string& what, const LinkResult& result) {
  trace_.Line(direction, Route(), result.Ok() ? what : what + " [" + OutcomeText(result.outcome) + "]");
}

LinkResult TracedLink::Open() {
  LinkResult result = inner_->Open();
  Line("to", "open", result);
  return result;
}

LinkResult TracedLink::Send(int address, const std::string& text) {
  LinkResult result = inner_->Send(address, text);
  if (!result.padding.empty()) trace_.Line("to", Route(), "rest of a cut block: " + TraceBlock(result.padding));
  Line("to", TraceText(text), result);
  return result;
}

LinkResult TracedLink::Read(int address) {
  LinkResult result = inner_->Read(address);
  Line("from", result.reply ? TraceText(*result.reply) : "nothing", result);
  return result;
}

LinkResult TracedLink::ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) {
  bool replied = false;
  std::size_t sent = 0;
  BlockHooks traced = hooks;
  traced.replied = [&](std::string_view reply) {
    replied = true;
    trace_.Line("from", Route(), TraceText(reply));
    if (hooks.replied) hooks.replied(reply);
  };
  traced.progress = [&](std::size_t taken, std::size_t total) {
    sent = taken;
    if (hooks.progress) hooks.progress(taken, total);
  };
  LinkResult result = inner_->ExchangeBlock(address, block, traced);
  if (!replied) {
    Line("from", "nothing", result);
  } else if (result.outcome != LinkOutcome::NotReady) {
    // A route that reports no progress takes the block at once, or not at all.
    std::string what = TraceBlock(block);
    if (sent > 0 && sent < block.size()) what += ", " + std::to_string(sent) + " taken";
    Line("to", what, result);
  } else {
    Line("to", "no block", result);
  }
  return result;
}

LinkResult TracedLink::EndSettings(int address) {
  LinkResult result = inner_->EndSettings(address);
  Line("to", "end of settings", result);
  return result;
}

LinkResult TracedLink::GoToLocal(int address) {
  LinkResult result = inner_->GoToLocal(address);
  Line("to", "go to local", result);
  return result;
}

void TracedLink::Close() {
  inner_->Close();
  trace_.Line("to", Route(), "close");
}
