#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/generator_link.h"
#include "link/trigger_form.h"
#include "model/waveform.h"
#include "platform/form.h"

// The five routes to the generator: a CEC or an NI GPIB card, an RS-232
// line (or a serial device server), a Prologix-compatible GPIB controller
// (on a serial port or a LAN socket) and a VISA resource; or none.
enum LinkInterface : std::int16_t { NoInterface = 0, CecGpib = 1, NiGpib = 2, Rs232 = 3, AdapterGpib = 4, VisaResource = 5 };
enum GeneratorModel : std::int16_t { NoModel = -1, ModelFG817 = 0, ModelFG812 = 1 };

// What the program knows about the connection to the generator.
struct LinkSettings {
  LinkInterface interface = NoInterface;
  std::int16_t baudCode = 0;  // baud / 100: 192, 96, 24; 0 = none
  std::int16_t comPort = 0;   // 1, 2; 3 = portDevice; 0 = none
  std::int16_t address = 19;  // GPIB primary address 0 .. 30
  std::string deviceName = "FG81X";
  // The RS-232 port the form's "Port:" entry names (a device, or
  // tcp://HOST:PORT), the GPIB adapter's device, and the VISA resource.
  std::string portDevice{};
  std::string adapterDevice{};
  std::string visaResource{};
  std::int16_t linkReady = 0;
  GeneratorModel model = NoModel;
};

// The serial channel: the port and speed last programmed (0 until one has
// been chosen) and the last line read, without white space.
struct SerialChannelState {
  std::int16_t port = 0;
  std::int16_t baudCode = 0;
  std::array<char, 80> serialReply{};
  // The end of a block that was cut short, owed to the generator before any
  // other byte (link/serial_block.h), and the device it is owed on; empty
  // when none is owed.
  std::string owedPadding;
  std::string owedDevice;
};

// The link settings form with its item states (link/link_form.cpp).
Form MakeLinkForm();

// The form with the "TRIGGER!" button (link/generator_settings.cpp).
Form MakeTriggerButtonForm();

class WireTrace;

// Everything of the generator link that lives for the whole run.
struct LinkState {
  LinkSettings settings;
  // The link the settings chose when it was last set up (link/link_factory.h);
  // none until then and for NoInterface.
  std::unique_ptr<GeneratorLink> active;
  // Where every exchange on the link is traced; none: no trace.
  WireTrace* trace = nullptr;
  SerialChannelState serial;
  Form linkForm = MakeLinkForm();
  // The trigger-source form; a waveform file load rewrites its choices and rate.
  Form triggerForm = MakeTriggerSourceForm();
  // The last reply read, and a copy of the last identification reply; a
  // reply overwrites only its own characters and terminating zero.
  std::array<char, 80> replyText{};
  std::array<char, 80> identityText{};
  // DAC codes of the waveform, -2048 .. 2047, and after the last code of a
  // download its checksum: one entry more than the longest waveform, all
  // zero at first, made by the first download (link/download.cpp), so a
  // run that sends nothing does not clear 32 kB.
  std::vector<std::int16_t> dacCodes;
  // The GPIB descriptors (link/ni_device_link.cpp, link/cec_board_link.cpp): the NI
  // device found by deviceName, and the board that stands for the CEC card
  // once it has been found; -1 until then.
  int niDevice = -1;
  int cecBoard = -1;
  // What the last download on this link sent, for the status line ("Sent
  // 16300 points in 37.4 s"); empty before one, or after one that did not
  // go through.
  std::string downloadNote;
  // "Trigger When Ready...", run after the PC mouse is chosen as trigger.
  Form triggerButtonForm = MakeTriggerButtonForm();
};
