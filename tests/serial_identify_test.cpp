/*
 * Checks how the generator's identity is asked for, stored and turned into a model. QueryIdentity
 * sends the question, reads the line into identityText and, while no model is known, has it
 * identified from three characters at a fixed place. The text buffer keeps old characters behind a
 * shorter reply, so the tests also look at what an earlier reply leaves there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/link_factory.h"
#include "link/serial_link.h"
#include "support/link_choice.h"
#include "support/fake_serial_device.h"
#include "support/test_session.h"

// Asking the generator who it is, over RS-232 on a scripted device.

namespace {

// The text before the model is 26 characters long, so the model starts at index 26.
std::string Identity(const std::string& model) { return "FG81X,ARBITRARY-GENERATOR," + model + ",SIM,REV1.10"; }

class Identification : public testing::Test {
 protected:
  Identification() {
    ts->serial = &device;
    ChooseSerialPort(*ts, SerialPort::Com1, 0);
    ts->link.settings.ready = true;
    EXPECT_TRUE(ConnectLinkRow(*ts).Ok());
    device.idle = [this] { ++ts.os.now; };
  }
  ~Identification() override { ts.toolkit.VerifyDone(); }

  TestSession ts;
  FakeSerialDevice device;
};

TEST_F(Identification, ModelNumberAtCharacters26To28) {
  struct Case {
    std::string reply;
    BoxContent box;
    GeneratorModel model;
    int result;
  };
  const std::vector<Case> cases{
      {Identity("812"), BoxOf(BoxId::ModelFound, {"FG812"}), GeneratorModel::FG812, 1},
      {Identity("817"), BoxOf(BoxId::ModelFound, {"FG817"}), GeneratorModel::FG817, 1},
      {Identity("813"), BoxOf(BoxId::WrongIdentity, {Identity("813")}), GeneratorModel::None, 0},
      {Identity("8170"), BoxOf(BoxId::ModelFound, {"FG817"}), GeneratorModel::FG817, 1},  // three characters only
      {Identity(" 812"), BoxOf(BoxId::WrongIdentity, {Identity(" 812")}), GeneratorModel::None, 0},
      {"FG812", BoxOf(BoxId::WrongIdentity, {"FG812"}), GeneratorModel::None, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh session: a model already found, or characters left at index 26 by an
    // earlier reply, could otherwise change the result.
    TestSession fresh;
    StoreReply(fresh->link.identityText, c.reply);
    fresh.toolkit.ExpectBox(c.box);
    EXPECT_EQ(IdentifyGenerator(fresh->link, fresh->toolkit).Ok(), c.result == 1) << c.reply;
    EXPECT_EQ(fresh->link.settings.model, c.model) << c.reply;
    fresh.toolkit.VerifyDone();
  }
}

TEST_F(Identification, QueryAsksReadsKeepsAndIdentifiesOnce) {
  // Blanks in a serial reply are dropped before the model is looked for.
  device.incoming = "FG81X, ARBITRARY-GENERATOR, 817,SIM\r\n" + Identity("812") + "\r\n";
  ts.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG817"}));
  QueryIdentity(ts->link, ts->toolkit);
  EXPECT_EQ(device.written, "*IDN?\n");
  EXPECT_EQ(ReplyString(ts->link.identityText), "FG81X,ARBITRARY-GENERATOR,817,SIM");
  QueryIdentity(ts->link, ts->toolkit);  // known now: not identified again
  EXPECT_EQ(ReplyString(ts->link.identityText), Identity("812"));
  // The second reply names 812, but it replaces the text alone; the model stays that of the first.
  EXPECT_EQ(ts->link.settings.model, GeneratorModel::FG817);
}

TEST_F(Identification, FirstQueryWithoutReplyReadsZeroBytes) {
  ts.toolkit.ExpectBox(BoxOf(BoxId::WrongIdentity, {""}));
  QueryIdentity(ts->link, ts->toolkit);
  EXPECT_EQ(ts->link.settings.model, GeneratorModel::None);
}

TEST_F(Identification, ReplyMissingLaterLeavesTheLastOneInPlace) {
  device.incoming = Identity("813") + "\r\n";
  // 813 is not an accepted model, so the second query identifies again. It gets no reply and
  // judges the text kept from the first, hence the same box twice.
  ts.toolkit.ExpectBox(BoxOf(BoxId::WrongIdentity, {Identity("813")}))
      .ExpectBox(BoxOf(BoxId::WrongIdentity, {Identity("813")}));
  QueryIdentity(ts->link, ts->toolkit);
  QueryIdentity(ts->link, ts->toolkit);  // times out
}

TEST(ReplyBuffers, AReplyOverwritesOnlyItsCharactersAndItsZero) {
  std::array<char, 80> buffer{};
  StoreReply(buffer, Identity("812"));
  StoreReply(buffer, "OK");
  EXPECT_EQ(ReplyString(buffer), "OK");
  // OK and its zero cover indexes 0 to 2, so index 3 onwards still holds the earlier identity.
  EXPECT_EQ(std::string(buffer.data() + 3, 5), "1X,AR");
  EXPECT_EQ(std::string(buffer.data() + 26, 3), "812");
  StoreReply(buffer, std::string(100, 'Z'));
  EXPECT_EQ(ReplyString(buffer), std::string(79, 'Z'));
  StoreReply(buffer, std::string("AB\0CD", 5));
  EXPECT_EQ(ReplyString(buffer), "AB");
  // The copy stops at the zero at index 2, so the C does not reach index 3.
  EXPECT_EQ(buffer[3], 'Z');
}

}  // namespace
