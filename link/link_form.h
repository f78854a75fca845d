#pragma once

#include "link/link_result.h"

struct Session;

// Items of the link settings form, in the toolkit's field order.
enum LinkFormItem {
  LinkItemRs232 = 0,
  LinkItemBaud19200 = 1,
  LinkItemBaud9600 = 2,
  LinkItemAddress = 3,
  LinkItemCom1 = 4,
  LinkItemCom2 = 5,
  LinkItemGpib = 6,
  LinkItemCancel = 7,
  LinkItemOkay = 8,
  LinkItemCec = 9,
  LinkItemNational = 10,
  LinkItemDevice = 11,
  LinkItemBaud2400 = 12,
  // After the first thirteen: any serial port (or tcp://HOST:PORT) in
  // "Port device:", a GPIB adapter on the device in "Adapter on:", a VISA
  // resource.
  LinkItemPort = 13,
  LinkItemPortDevice = 14,
  LinkItemAdapter = 15,
  LinkItemAdapterDevice = 16,
  LinkItemVisa = 17,
  LinkItemResource = 18,
};

// The menu command " RS232/GPIB ": runs the form kept in session.link.linkForm
// until Cancel, or Okay with an acceptable address. The port entries offer
// the machine's serial ports (COM1 and COM2 first, with their devices).
// Okay sets up the transport (RS-232 before GPIB before VISA; CEC before
// National before the adapter; COM1 before COM2 before Port) and then
// checks and
// stores the GPIB address 0 .. 30, refusing other texts with a note at
// (100, 50) and running the form again. Returns the last set-up's result
// (Done after Cancel without one).
LinkResult RunLinkForm(Session& session);
