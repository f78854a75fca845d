#pragma once

#include <memory>
#include <string>

#include "link/generator_link.h"
#include "link/route.h"

class Ni488;
struct LinkSettings;

// What the NI device route keeps between links: the device name the form
// chose, and the descriptor found by it (-1 until then).
struct NiDeviceState {
  std::string deviceName = "FG81X";
  int descriptor = -1;
};

// The generator as a device of an NI-488 interface, found by its configured
// name (the form's "Dev:"); the device's bus address, time-out
// and end-of-string mode are those of the interface's own configuration, so
// the address argument goes unused. Without a loaded library the device is
// simply not found. Commands, replies and the block go only while the link
// is ready.
class NiDeviceLink : public GeneratorLink {
 public:
  NiDeviceLink(const LinkParts& parts, LinkSettings& settings, NiDeviceState& state)
      : parts_(parts), settings_(settings), state_(state) {}

  std::string_view Route() const override { return "ni"; }
  // Finds the device (ibfind) and clears it (ibclr), with a note when both
  // work; the ready flag follows. A name not found is NotFound.
  LinkResult Open() override;
  // Writes the text's bytes, without terminator. A failed write shows the
  // NiWriteFailed box and takes the link down.
  LinkResult Send(int address, const std::string& text) override;
  // Reads at most 45 bytes; the reply is exactly the bytes received, and the
  // read's status is not examined.
  LinkResult Read(int address) override;
  // Reads at most 9 bytes of readiness reply; a failed read or write shows
  // the ArrayProblem box, a reply that converts to 0 the GeneratorNotReady
  // box (and no block goes).
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  // Both return the device to local control (ibloc); its status is not
  // examined.
  LinkResult EndSettings(int address) override { return GoToLocal(address); }
  LinkResult GoToLocal(int address) override;
  void Close() override {}

 private:
  // The library, while the link is ready; else nothing.
  Ni488* Ready() const;

  LinkParts parts_;
  LinkSettings& settings_;
  NiDeviceState& state_;
};

// The route: "ni:NAME", the device NAME of the NI-488 configuration.
std::unique_ptr<Route> MakeNiRoute();
