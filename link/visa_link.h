#pragma once

#include <memory>
#include <string>

#include "link/generator_link.h"
#include "link/route.h"
#include "link/visa_channel.h"

struct LinkSettings;

// What the link form chose for the VISA route: the resource, and the baud
// a serial resource is set to (19200, 9600, 2400; 0 when none was chosen).
struct VisaChoice {
  std::string resource;
  int baud = 0;
};

// The generator as a VISA resource (the form's "Resource:") of the
// program's VISA library. GPIB and other message-based resources follow the NI
// route's rules (replies of at most 45 bytes as sent, a readiness reply of
// at most 9 that refuses with 0, Go To Local after each setting); serial
// ports and sockets follow the serial dialect (replies without white space,
// ready only on 1, the SyncError box). A serial port is
// set to the form's baud. Failures show the library's own status text;
// commands, replies and the block go only while the link is ready, and a
// write that fails takes the link down.
class VisaLink : public GeneratorLink {
 public:
  VisaLink(const LinkParts& parts, LinkSettings& settings, const VisaChoice& chosen)
      : parts_(parts), settings_(settings), chosen_(chosen) {}

  std::string_view Route() const override { return "visa"; }
  LinkResult Open() override;
  LinkResult Send(int address, const std::string& text) override;
  LinkResult Read(int address) override;
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  LinkResult EndSettings(int address) override;
  LinkResult GoToLocal(int address) override;
  void Close() override;

 private:
  VisaChannel* Ready();
  // The outcome of a failed status, with the box of that name holding the
  // status's text.
  LinkResult Failed(ViStatus status, BoxId box, bool takeDown);

  LinkParts parts_;
  LinkSettings& settings_;
  const VisaChoice& chosen_;
  std::unique_ptr<VisaChannel> channel_;
};

// The route: "visa:RESOURCE?baud=N", a resource of the VISA library
// (GPIB0::19::INSTR, ASRL/dev/ttyUSB0::INSTR, ...); a serial one at N baud
// (9600 when not given).
std::unique_ptr<Route> MakeVisaRoute();
