#pragma once

#include <memory>

#include "link/generator_link.h"
#include "link/wire_trace.h"

// A link that writes every exchange of the link it wraps to a wire trace:
// each command sent, each reply read, the readiness reply and the block of
// a download, the set-up and the return to local control. The texts are
// those handed to and from the route (a route adds its own terminator).
class TracedLink : public GeneratorLink {
 public:
  TracedLink(std::unique_ptr<GeneratorLink> inner, WireTrace& trace) : inner_(std::move(inner)), trace_(trace) {}

  std::string_view Route() const override { return inner_->Route(); }
  LinkResult Open() override;
  LinkResult Send(int address, const std::string& text) override;
  LinkResult Read(int address) override;
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  LinkResult EndSettings(int address) override;
  LinkResult GoToLocal(int address) override;
  void Close() override;
  std::size_t OwedBytes() const override { return inner_->OwedBytes(); }
  int OwedSeconds() const override { return inner_->OwedSeconds(); }
  bool DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                   const std::function<bool()>& giveUp) override {
    return inner_->DeliverOwed(seconds, shown, giveUp);
  }

 private:
  // Writes one line, the outcome added when the operation failed.
  void Line(std::string_view direction, const std::string& what, const LinkResult& result);

  std::unique_ptr<GeneratorLink> inner_;
  WireTrace& trace_;
};
