#pragma once

#include "link/generator_link.h"

class Ni488;
struct Session;

// The generator as a device of an NI-488 interface, found by its configured
// name (session.link.settings.deviceName); the device's bus address, time-out
// and end-of-string mode are those of the interface's own configuration, so
// the address argument goes unused. Without a loaded library the device is
// simply not found. Commands, replies and the block go only while the link
// is ready.
class NiDeviceLink : public GeneratorLink {
 public:
  explicit NiDeviceLink(Session& session) : session_(session) {}

  std::string_view Route() const override { return "ni"; }
  // Finds the device (ibfind) and clears it (ibclr), with a note when both
  // work; linkReady follows. A name not found is NotFound.
  LinkResult Open() override;
  // Writes the text's bytes, without terminator. A failed write shows
  // "Cannot ibwrt to fg81X" and takes the link down.
  LinkResult Send(int address, const std::string& text) override;
  // Reads at most 45 bytes; the reply is exactly the bytes received, and the
  // read's status is not examined.
  LinkResult Read(int address) override;
  // Reads at most 9 bytes of readiness reply; a failed read or write shows
  // "Problems sending array fg81X", a reply that converts to 0 "FG81X not
  // ready!" (and no block goes).
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  // Both return the device to local control (ibloc); its status is not
  // examined.
  LinkResult EndSettings(int address) override { return GoToLocal(address); }
  LinkResult GoToLocal(int address) override;
  void Close() override {}

 private:
  // The library, while the link is ready; else nothing.
  Ni488* Ready() const;

  Session& session_;
};
