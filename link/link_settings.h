#pragma once

#include <array>
#include <memory>
#include <string>

#include "link/generator_link.h"
#include "link/route_registry.h"
#include "link/trigger_form.h"
#include "platform/form.h"

enum class GeneratorModel { None, FG817, FG812 };

// What every route's link shares with the commands.
struct LinkSettings {
  int address = 19;  // the generator's GPIB address, 0 .. 30
  // Set by the link's set-up, cleared when the link goes down.
  bool ready = false;
  GeneratorModel model = GeneratorModel::None;
};

// The link settings form with its item states (link/link_form.cpp).
Form MakeLinkForm();

// The form with the "TRIGGER!" button (link/generator_settings.cpp).
// The trigger button form's fields.
enum TriggerButtonField { TriggerDoneField, TriggerPressField };
Form MakeTriggerButtonForm();

class WireTrace;

// Everything of the generator link that lives for the whole run.
struct LinkState {
  LinkSettings settings;
  // Every route, each with what it keeps between links.
  RouteRegistry routes;
  // The route the link form chose when the link was last set up, and the
  // link made on it (link/link_factory.h); none until then, and when the
  // form chose none.
  Route* route = nullptr;
  std::unique_ptr<GeneratorLink> active;
  // Where every exchange on the link is traced; none: no trace.
  WireTrace* trace = nullptr;
  Form linkForm = MakeLinkForm();
  // The trigger-source form; a waveform file load rewrites its choices and rate.
  Form triggerForm = MakeTriggerSourceForm();
  // The last reply read, and a copy of the last identification reply; a
  // reply overwrites only its own characters and terminating zero.
  std::array<char, 80> replyText{};
  std::array<char, 80> identityText{};
  // What the last download on this link sent, for the status line ("Sent
  // 16300 points in 37.4 s"); empty before one, or after one that did not
  // go through.
  std::string downloadNote;
  // "Trigger When Ready...", run after the PC mouse is chosen as trigger.
  Form triggerButtonForm = MakeTriggerButtonForm();
};
