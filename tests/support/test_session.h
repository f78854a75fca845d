#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/menu_table.h"
#include "app/session.h"
#include "link/generator_link.h"
#include "platform/canvas.h"
#include "support/fake_os.h"
#include "support/recording_text.h"
#include "support/scripted_toolkit.h"

// A fresh session on a 640 x 480 canvas with the scripted toolkit, the
// recording text renderer, the fake OS and the shell's menu bar.
struct TestSession {
  explicit TestSession(int width = 640, int height = 480);

  ScriptedToolkit toolkit;
  RecordingTextRenderer text;
  Canvas canvas;
  FakeOs os;
  std::unique_ptr<Session> session;

  Session& operator*() { return *session; }
  Session* operator->() { return session.get(); }
  Waveform& waveform() { return session->waveform; }
};

// Installs the points with the amplitude and a full window.
void InstallWaveform(Session& session, const std::vector<float>& points, float amplitudeVpp);

// The download exchange on the session's active link with the words (low
// byte first) as its block, at the generator's address; its boxes shown.
LinkResult ExchangeWords(Session& session, const std::vector<std::int16_t>& words, const BlockHooks& hooks = {});
// Whether the menu bar lets the user choose the command now: its entry and,
// in a pull-down, its item carry the enabled bit.
bool ChoosableOnBar(const Session& session, MenuItemId id);
bool EntryEnabledOnBar(const Session& session, int menu);

// One pass of the command loop for this pick (the scripted menu bar fails
// the test when the pick is disabled), with the interactions the command
// shows; then File / Quit ends the loop.
void Pick(TestSession& t, MenuItemId id, const std::function<void(ScriptedToolkit&)>& interactions = {});
