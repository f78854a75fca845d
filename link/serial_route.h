#pragma once

#include <memory>

#include "link/route.h"
#include "link/serial_link.h"

// The RS-232 route: a serial port of the machine (COM1, COM2 or any device)
// or a serial device server (tcp://HOST:PORT), at the form's baud. Its
// resources: "serial:DEVICE?baud=N", DEVICE a path, COM1 or COM2, N 19200,
// 9600 (without ?baud) or 2400; "tcp://HOST:PORT", with "?baud=N" for the
// rate of the server's line. It keeps the serial channel from one link to
// the next.
class SerialRoute : public Route {
 public:
  std::string_view Name() const override { return "serial"; }
  std::string_view ResourceHelp() const override;
  bool Claims(std::string_view resource) const override;
  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override;
  std::string Print(const FormState& state) const override;
  bool Chosen(const FormState& state) const override;
  void Take(const FormState& state) override;
  std::string Readout(const ProgramOptions& options, int address) const override;
  std::vector<std::string> CommandLineWords(const ProgramOptions& options, int address) const override;
  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override;

  const SerialChoice& Choice() const { return chosen_; }
  SerialChannelState& Channel() { return channel_; }

 private:
  // The device of the port chosen; COM1 and COM2 as the options name them.
  std::string ChosenDevice(const ProgramOptions& options) const;

  SerialChoice chosen_;
  SerialChannelState channel_;
};

std::unique_ptr<Route> MakeSerialRoute();
