#include "support/test_session.h"

#include "app/command_loop.h"

#include <algorithm>

#include "link/dac_scaling.h"
#include "platform/graphics.h"

TestSession::TestSession(int width, int height) : canvas(width, height, Colour::White) {
  canvas.SetTextRenderer(&text);
  session = std::make_unique<Session>(toolkit, canvas, os);
  InstallMenuBar(*session);
}

void InstallWaveform(Session& session, const std::vector<float>& points, float amplitudeVpp) {
  Waveform& waveform = session.waveform;
  waveform.SetPoints(points, NominalAmplitude::Kept);
  waveform.SetAmplitude(amplitudeVpp);
  session.window.first = 0;
  session.window.end = waveform.pointCount();
}

LinkResult ExchangeWords(Session& session, const std::vector<std::int16_t>& words, const BlockHooks& hooks) {
  const std::string block = BlockBytes(words.data(), static_cast<int>(words.size()));
  return ShowBoxes(session.toolkit, session.link.active->ExchangeBlock(session.link.settings.address, block, hooks));
}

bool EntryEnabledOnBar(const Session& session, int menu) {
  return session.shell.menuBar.entries.at(menu).enabled;
}

bool ChoosableOnBar(const Session& session, MenuItemId id) {
  const MenuPosition position = PositionOf(id);
  if (!EntryEnabledOnBar(session, position.menu)) return false;
  if (position.item < 0) return true;
  return session.shell.menuBar.entries.at(position.menu).items.at(position.item).enabled;
}

void Pick(TestSession& t, MenuItemId id, const std::function<void(ScriptedToolkit&)>& interactions) {
  t.toolkit.ExpectMenu(id);
  if (interactions) interactions(t.toolkit);
  t.toolkit.ExpectQuitDiscarding();
  RunCommandLoop(*t, t.toolkit);
  t.toolkit.VerifyDone();
}
