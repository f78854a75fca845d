#pragma once

#include <memory>
#include <optional>
#include <string>

#include "link/generator_link.h"
#include "link/gpib_adapter.h"
#include "link/route.h"

struct LinkSettings;

// The generator behind a Prologix-compatible GPIB controller, on the
// program's SerialDevice (the adapter's USB serial port, or tcp://HOST:PORT
// for its LAN version, the form's "Adapter on:"), at the bus address
// each operation names (the form's; the adapter is told a new one before
// the operation that needs it). The generator receives exactly the bytes of the NI route, and
// replies follow the NI route's rules: at most 45 bytes as sent, a
// readiness reply of at most 9 that refuses with 0, Go To Local after each
// setting. Commands, replies and the block go only while the link is ready;
// a write that fails takes the link down.
class GpibAdapterLink : public GeneratorLink {
 public:
  GpibAdapterLink(const LinkParts& parts, LinkSettings& settings, const std::string& device)
      : parts_(parts), settings_(settings), device_(device) {}

  std::string_view Route() const override { return "adapter"; }
  // Opens the adapter's device, asks its version (shown in a note) and sets
  // it up for the address; "No GPIB adapter answers on DEVICE" when it does
  // not answer.
  LinkResult Open() override;
  LinkResult Send(int address, const std::string& text) override;
  LinkResult Read(int address) override;
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  LinkResult EndSettings(int address) override { return GoToLocal(address); }
  // "++loc".
  LinkResult GoToLocal(int address) override;
  void Close() override;
  // The rest of a block whose part did not go out whole is owed, kept per
  // adapter device and bus address (link/owed_block.h); Open sends what an
  // earlier run left owed, with a "Note:" box saying so.
  std::size_t OwedBytes() const override;
  bool DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                   const std::function<bool()>& giveUp) override;

 private:
  std::string OwedKey() const;
  // Sends owed as the end of the message, drops what went out and keeps
  // the rest; empty, or why it cannot be kept.
  std::string SendOwed(GpibAdapter& adapter, std::string& owed);

  // The failure of a write, its box, and the link taken down.
  LinkResult WriteFailed(LinkOutcome outcome);
  // A failure's box, or on a line whose far end closed the connection the
  // box that adds so to its text.
  BoxContent Failure(BoxId box) const;
  // The adapter, while the link is ready, addressed to address; else none.
  std::optional<GpibAdapter> Ready(int address, LinkResult& failure);
  LinkOutcome OutcomeOf(LineResult result) const;

  LinkParts parts_;
  LinkSettings& settings_;
  const std::string& device_;
  int busAddress_ = -1;
  std::string owed_;
};

// The route: "prologix:DEVICE?address=N", the adapter on DEVICE (a serial
// device, or tcp://HOST:PORT with ?baud=N for its line), the generator at
// bus address N (19 when not given).
std::unique_ptr<Route> MakePrologixRoute();
