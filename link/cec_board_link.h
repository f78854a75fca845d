#pragma once

#include <optional>
#include <string_view>

#include <memory>

#include "link/generator_link.h"
#include "link/route.h"
#include "platform/cec_card.h"

struct LinkSettings;

// The generator behind a CEC GPIB card, addressed on the bus by number. The
// card's firmware routines are those of platform/cec_card.h; a command text
// always travels as data, apart from the bus messages, whatever its length
// or the characters in it. Every transmit and receive status is reported:
// nothing for 0; for a bus time-out (8) the GpibTimeout box, and the link
// goes down; for any other the CecStatus box with the address and the
// status. Commands, replies and the block go only while the link is ready.
class CecBoardLink : public GeneratorLink {
 public:
  // board: the board that stands for the card once it has been found (-1
  // until then), kept by the route between links.
  CecBoardLink(const LinkParts& parts, LinkSettings& settings, int& board)
      : parts_(parts), settings_(settings), board_(board) {}

  std::string_view Route() const override { return "cec"; }
  // Looks for the card; with it found, sets the ready flag, initialises the
  // card and clears the bus ("IFC DCL"); without it, clears the flag.
  LinkResult Open() override;
  // Addresses the generator as listener and sends the text as data, EOI on
  // its last byte, no terminator.
  LinkResult Send(int address, const std::string& text) override;
  // Addresses the generator as talker and receives its reply, at most 49
  // characters; the reply is kept whatever the statuses.
  LinkResult Read(int address) override;
  // Reads the readiness reply (kept as the last reply) and, unless it
  // converts to 0, addresses the generator as listener and sends the block
  // with EOI on its last byte, its status not examined. A refusal shows the
  // GeneratorNotReady box, as the NI route does.
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  LinkResult EndSettings(int) override { return {}; }
  // The bus message "REN".
  LinkResult GoToLocal(int address) override;
  void Close() override {}

 private:
  // The card, once found and while the link is ready.
  std::optional<CecCard> Ready() const;
  // The result of a transmit or receive status; a time-out takes the link down.
  LinkResult Report(int address, int status);
  // Transmits the bus messages (and data) and reports the status.
  LinkResult Transmit(const CecCard& card, int address, std::string_view messages,
                      std::optional<std::string_view> data = std::nullopt);

  LinkParts parts_;
  LinkSettings& settings_;
  int& board_;
};

// The route: "cec:ADDRESS", the generator at GPIB address 0 .. 30.
std::unique_ptr<Route> MakeCecRoute();
