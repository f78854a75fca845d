#pragma once

#include <optional>
#include <string>

#include "link/link_result.h"
#include "link/route.h"

struct LinkState;
class Toolkit;

// Field ids of the link settings form (drawn in this order); the fields the
// added routes bring have the ids after them (Route::AddedFields).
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
  // The number of the form's own fields: the first id of the added ones.
  LinkFormFieldCount = 19,
};

// The option groups of the form; every group lets the user turn its chosen
// item off again. An added route's option belongs in LinkInterfaceGroup,
// beside RS232, GPIB and VISA.
enum LinkFormGroup { LinkInterfaceGroup, LinkSpeedGroup, LinkPortGroup, LinkCardGroup, LinkGroupCount };

// The longest device name or resource an entry takes: long enough for any
// /dev/serial/by-id name.
inline constexpr int LinkDeviceLength = 120;

// The speed the form starts at, and a resource without "baud=" runs at.
inline constexpr int DefaultLinkBaud = 9600;
// Why a resource's "baud=" value is refused.
inline constexpr char BaudRefusal[] = "baud must be 19200, 9600 or 2400";

// The baud the speed options choose: 19200, 9600, 2400, or 0 for none.
int ChosenBaud(const FormState& state);
// Turns on the speed option of the baud and the others off (all off for 0).
void ShowBaud(FormState& state, int baud);
// The speed option of a baud; NoField for 0 and for a baud the form does
// not offer.
int BaudField(int baud);
// The baud a resource's "baud=" value names: DefaultLinkBaud when none is
// given, 0 when it is not one the form offers.
int ResourceBaud(const std::optional<std::string>& value);
// A GPIB bus address as the form's "Address:" takes it: 1 or 2 digits,
// 0 .. 30.
bool IsBusAddressText(const std::string& text);

// The menu command " RS232/GPIB ": runs the form kept in link.linkForm
// until Cancel, or Okay with an acceptable address. The port entries offer
// the machine's serial ports (COM1 and COM2 first, with their devices).
// Okay sets up the route the form chooses (link/link_factory.h) and then
// checks and stores the GPIB address 0 .. 30, refusing other texts with a
// note at (100, 50) and running the form again. Returns the last set-up's
// result (Done after Cancel without one).
LinkResult RunLinkForm(LinkState& link, const LinkParts& parts, Toolkit& toolkit);
