/*
 * Checks the telnet codec purely on byte strings, without sockets or threads. The tests follow the
 * codec's layers: escaping outgoing data, decoding a received stream into data and commands,
 * answering option commands, and building and reading the COM-PORT-OPTION messages that set the
 * line. Decoder, Negotiation and ConfirmedLine carry state from call to call, so each case starts
 * with a new one. Expected values are written out as wire bytes, so a change to the codec that
 * alters the protocol shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/telnet_codec.h"

// The telnet codec of the serial-server route: escaping, the received
// stream taken apart across any split, the option answers, and the
// COM-PORT-OPTION requests and confirmations, as bytes.

namespace {

using telnet::Command;

// Takes ints so that values above 0x7F need no cast at each use. Zero bytes are kept, where a
// string built from a plain literal would end at the first one.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

TEST(TelnetCodec, EscapesDataAsTheConnectionCarriesIt) {
  struct Case {
    std::string data;
    bool binary;
    std::string sent;
  };
  // 0xFF starts a telnet command, so each one in the data is sent twice, in binary mode or not:
  // two in a row become four. The CR rule depends on the mode, since outside binary mode a CR must
  // be followed by LF or NUL.
  const Case cases[] = {
      {"FUNC5\n", true, "FUNC5\n"},
      {Bytes({0xFF}), true, Bytes({0xFF, 0xFF})},
      {Bytes({0x07, 0xFF, 0xFF, 0x00}), true, Bytes({0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x00})},
      {"a\rb", true, "a\rb"},
      // Not binary: a CR alone is CR NUL.
      {"a\rb", false, Bytes({'a', '\r', 0, 'b'})},
      {Bytes({'\r', 0xFF}), false, Bytes({'\r', 0, 0xFF, 0xFF})},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    EXPECT_EQ(telnet::EscapeData(c.data, c.binary), c.sent);
  }
}

TEST(TelnetCodec, TakesDataAndCommandsApartHoweverTheStreamIsSplit) {
  struct Case {
    const char* what;
    std::string received;
    bool binary;
    std::string data;
    std::vector<Command> commands;
  };
  // 0xFF 0xFA opens a subnegotiation, the next byte is its option, and 0xFF 0xF0 ends it. In the
  // baud confirmation 0x2C is option 44, 0x65 is code 101, and 00 00 25 80 is 9600, high byte
  // first. The '1' before it and the newline after it must join up as data.
  const Case cases[] = {
      {"plain data", "FG81X\r\n", true, "FG81X\r\n", {}},
      {"a doubled 0xFF", Bytes({'x', 0xFF, 0xFF, 'y'}), true, Bytes({'x', 0xFF, 'y'}), {}},
      {"ser2net's greeting",
       Bytes({0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x01, 0xFF, 0xFE, 0x01, 0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x00,
              0xFF, 0xFD, 0x2C}),
       true,
       "",
       {{telnet::Will, 3, ""}, {telnet::Do, 3, ""}, {telnet::Will, 1, ""}, {telnet::Dont, 1, ""},
        {telnet::Do, 0, ""}, {telnet::Will, 0, ""}, {telnet::Do, 44, ""}}},
      {"a baud confirmation among data",
       Bytes({'1', 0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0, '\n'}),
       true,
       "1\n",
       {{telnet::Sb, 44, Bytes({0x65, 0x00, 0x00, 0x25, 0x80})}}},
      {"a doubled 0xFF inside a subnegotiation", Bytes({0xFF, 0xFA, 0x2C, 0x65, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}),
       true, "", {{telnet::Sb, 44, Bytes({0x65, 0, 0, 0xFF, 0xFF})}}},
      {"NOP, go-ahead and are-you-there are dropped", Bytes({'a', 0xFF, 0xF1, 'b', 0xFF, 0xF9, 0xFF, 0xF6, 'c'}), true,
       "abc", {}},
      {"a command inside a subnegotiation ends it unfinished",
       Bytes({0xFF, 0xFA, 0x2C, 0x66, 0xFF, 0xFB, 0x03, 'z'}), true, "z", {{telnet::Will, 3, ""}}},
      {"not binary: NUL after CR dropped, other bytes kept", Bytes({'\r', 0, 'a', '\r', '\n', 0}), false,
       Bytes({'\r', 'a', '\r', '\n', 0}), {}},
      {"binary: NUL after CR kept", Bytes({'\r', 0}), true, Bytes({'\r', 0}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole, and split after every byte, and in two at every place.
    std::vector<std::vector<std::string>> splits{{c.received}};
    std::vector<std::string> bytes;
    for (const char b : c.received) bytes.emplace_back(1, b);
    splits.push_back(bytes);
    // Starts at 1 so that neither part is empty. A stream of 12 bytes gives 11 such pairs, which
    // puts a cut inside every command and every doubled 0xFF.
    for (std::size_t at = 1; at < c.received.size(); ++at) {
      splits.push_back({c.received.substr(0, at), c.received.substr(at)});
    }
    for (const std::vector<std::string>& parts : splits) {
      // One decoder takes all parts of a split, because it must remember a command that is cut off
      // at the end of a part. Take adds to data and commands, so after the last part both hold the
      // whole result.
      telnet::Decoder decoder;
      decoder.SetBinary(c.binary);
      std::string data;
      std::vector<Command> commands;
      for (const std::string& part : parts) decoder.Take(part, data, commands);
      EXPECT_EQ(data, c.data) << parts.size() << " parts";
      EXPECT_EQ(commands, c.commands) << parts.size() << " parts";
    }
  }
}

TEST(TelnetCodec, ASubnegotiationWithoutEndKeepsABoundedPayload) {
  telnet::Decoder decoder;
  std::string data;
  std::vector<Command> commands;
  decoder.Take(Bytes({0xFF, 0xFA, 0x2C}), data, commands);
  // A million payload bytes arrive with no end mark. What exceeds the limit is dropped, but the
  // decoder must stay inside the subnegotiation, or the digits would turn up in data.
  for (int i = 0; i < 100000; ++i) decoder.Take("0123456789", data, commands);
  decoder.Take(Bytes({0xFF, 0xF0}) + "ok", data, commands);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].payload.size(), telnet::MaxSubnegotiationBytes);
  EXPECT_EQ(data, "ok");
}

// Two ends that answered every command would go on answering each other forever. An answer is
// therefore due only when a command changes an option's state, or asks for something this end
// refuses.
TEST(TelnetCodec, AnswersEachOptionCommandOnlyWhenItsStateChanges) {
  struct Step {
    int verb;
    int option;
    std::string answer;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Options 0, 3 and 44 are binary, suppress-go-ahead and COM-PORT-OPTION. In the answers 0xFB is
  // WILL, 0xFC WONT, 0xFD DO and 0xFE DONT. The direction counts: DO 44 is accepted, while WILL 44
  // is refused, as only this end offers that option.
  const Case cases[] = {
      {"our offers taken: no answers",
       {{telnet::Do, 0, ""}, {telnet::Will, 0, ""}, {telnet::Do, 3, ""}, {telnet::Will, 3, ""}, {telnet::Do, 44, ""}}},
      {"asked again once agreed: no answer", {{telnet::Do, 44, ""}, {telnet::Do, 44, ""}, {telnet::Will, 0, ""}, {telnet::Will, 0, ""}}},
      {"echo refused, and a refusal of echo needs no answer",
       {{telnet::Will, 1, Bytes({0xFF, 0xFE, 0x01})}, {telnet::Dont, 1, ""}}},
      {"options this end does not do are refused",
       {{telnet::Do, 24, Bytes({0xFF, 0xFC, 24})},
        {telnet::Do, 1, Bytes({0xFF, 0xFC, 0x01})},
        {telnet::Will, 44, Bytes({0xFF, 0xFE, 44})},
        {telnet::Will, 31, Bytes({0xFF, 0xFE, 31})}}},
      {"an offer refused is off without an answer", {{telnet::Dont, 44, ""}, {telnet::Wont, 0, ""}}},
      {"an agreed option turned off is confirmed once",
       {{telnet::Do, 0, ""}, {telnet::Dont, 0, Bytes({0xFF, 0xFC, 0x00})}, {telnet::Dont, 0, ""},
        {telnet::Will, 3, ""}, {telnet::Wont, 3, Bytes({0xFF, 0xFE, 0x03})}, {telnet::Wont, 3, ""},
        // and turned on again by the server's request
        {telnet::Do, 0, Bytes({0xFF, 0xFB, 0x00})}, {telnet::Will, 3, Bytes({0xFF, 0xFD, 0x03})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    telnet::Negotiation negotiation;
    // The offers must come before the steps, because a DO or WILL that replies to an offer needs
    // no answer, while the same command unasked does. They are WILL 0, WILL 3, WILL 44, DO 0 and
    // DO 3.
    EXPECT_EQ(negotiation.Offers(), Bytes({0xFF, 0xFB, 0x00, 0xFF, 0xFB, 0x03, 0xFF, 0xFB, 0x2C, 0xFF, 0xFD, 0x00, 0xFF,
                                           0xFD, 0x03}));
    EXPECT_TRUE(negotiation.Pending());
    for (const Step& step : c.steps) {
      EXPECT_EQ(negotiation.Answer(static_cast<unsigned char>(step.verb), static_cast<unsigned char>(step.option)),
                step.answer)
          << step.verb << " " << step.option;
    }
  }
}

TEST(TelnetCodec, KnowsWhenEveryOfferIsAnsweredAndWhatWasAgreed) {
  telnet::Negotiation negotiation;
  negotiation.Offers();
  // Four of the five offers are answered here, and a refusal such as WONT 3 counts as an answer as
  // much as an agreement does. Pending stays true until the fifth, for option 44, is answered
  // below.
  for (const auto& [verb, option] : std::vector<std::pair<int, int>>{{telnet::Do, 0}, {telnet::Will, 0}, {telnet::Do, 3}, {telnet::Wont, 3}}) {
    negotiation.Answer(static_cast<unsigned char>(verb), static_cast<unsigned char>(option));
    EXPECT_TRUE(negotiation.Pending());
  }
  negotiation.Answer(telnet::Dont, 44);
  EXPECT_FALSE(negotiation.Pending());
  EXPECT_EQ(negotiation.Ours(telnet::Binary), telnet::Agreed::Yes);
  EXPECT_EQ(negotiation.Theirs(telnet::SuppressGoAhead), telnet::Agreed::No);
  EXPECT_EQ(negotiation.Ours(telnet::ComPortOption), telnet::Agreed::No);
  // Nothing offered twice.
  EXPECT_EQ(negotiation.Offers(), Bytes({0xFF, 0xFB, 0x2C, 0xFF, 0xFD, 0x03}));
}

TEST(TelnetCodec, SetsTheLineWithComPortRequests) {
  // Wraps the payload as it stands, without doubling 0xFF, so an expected value that contains one
  // must spell out both bytes.
  const auto sb = [](std::initializer_list<int> payload) {
    return Bytes({0xFF, 0xFA, 0x2C}) + Bytes(payload) + Bytes({0xFF, 0xF0});
  };
  telnet::LineSettings line;
  line.baud = 9600;
  // 9600 is 0x2580, sent as four bytes with the high byte first. The requests after it set 8 data
  // bits, no parity (1), 2 stop bits and RTS/CTS flow control (3), then turn on DTR (8) and RTS
  // (11).
  EXPECT_EQ(telnet::LineRequests(line), sb({1, 0, 0, 0x25, 0x80}) + sb({2, 8}) + sb({3, 1}) + sb({4, 2}) + sb({5, 3}) +
                                            sb({5, 8}) + sb({5, 11}));
  // 0xFF in a value is doubled; 0 asks for the speed the line has.
  EXPECT_EQ(telnet::ComPortRequest(telnet::ComPort::SetBaudRate, 0x0001C2FF), sb({1, 0, 1, 0xC2, 0xFF, 0xFF}));
  EXPECT_EQ(telnet::ComPortRequest(telnet::ComPort::SetBaudRate, 0), sb({1, 0, 0, 0, 0}));
}

TEST(TelnetCodec, TakesTheServersConfirmationsAndNamesWhatIsNotAsAsked) {
  struct Case {
    const char* what;
    std::vector<std::string> payloads;
    std::uint32_t wantedBaud;
    std::string unconfirmed;
  };
  // The server confirms a request under its code plus 100, so request 1 for the speed comes back
  // as 101.
  const std::string all[] = {Bytes({101, 0, 0, 0x25, 0x80}), Bytes({102, 8}), Bytes({103, 1}), Bytes({104, 2}),
                             Bytes({105, 3})};
  const std::vector<std::string> allOf(std::begin(all), std::end(all));
  // In the entry with another speed, 0x12C0 is 4800, so only the baud is named. In the last entry
  // the 101 lacks its fourth speed byte and the 102 has no value, and such cut-off messages must
  // not count as confirmations.
  const Case cases[] = {
      {"all confirmed", allOf, 9600, ""},
      {"any speed asked for", allOf, 0, ""},
      {"nothing confirmed", {}, 9600, "9600 baud, 8 data bits, no parity, 2 stop bits, RTS/CTS flow control"},
      {"nothing confirmed, any speed", {}, 0, "the line's speed, 8 data bits, no parity, 2 stop bits, RTS/CTS flow control"},
      {"another speed", {Bytes({101, 0, 0, 0x12, 0xC0}), all[1], all[2], all[3], all[4]}, 9600, "9600 baud"},
      {"one stop bit and no flow control",
       {all[0], all[1], all[2], Bytes({104, 1}), Bytes({105, 1})}, 9600, "2 stop bits, RTS/CTS flow control"},
      {"DTR and RTS answers and notifications say nothing of the line",
       {Bytes({105, 8}), Bytes({105, 11}), Bytes({107, 0x30}), Bytes({106, 0x60}), Bytes({101, 0, 0}), Bytes({102})},
       9600,
       "9600 baud, 8 data bits, no parity, 2 stop bits, RTS/CTS flow control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    telnet::ConfirmedLine confirmed;
    for (const std::string& payload : c.payloads) telnet::TakeConfirmation(payload, confirmed);
    telnet::LineSettings wanted;
    wanted.baud = c.wantedBaud;
    EXPECT_EQ(telnet::Unconfirmed(wanted, confirmed), c.unconfirmed);
    // AllSeen tells whether each setting was confirmed at all, not whether it has the wanted
    // value. The two cases with a wrong value bring all five settings, so it is true there
    // although Unconfirmed names something.
    EXPECT_EQ(confirmed.AllSeen(), c.unconfirmed.empty() || c.payloads.size() == 5);
  }
  telnet::ConfirmedLine confirmed;
  EXPECT_TRUE(telnet::TakeConfirmation(all[0], confirmed));
  EXPECT_EQ(confirmed.line.baud, 9600u);
  // Code 105 carries both flow control and the DTR and RTS answers. Value 8 is DTR, so the result
  // is false and the caller doesn't take it for a line setting.
  EXPECT_FALSE(telnet::TakeConfirmation(Bytes({105, 8}), confirmed));
}

}  // namespace
