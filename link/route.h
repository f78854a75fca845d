#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/generator_link.h"
#include "platform/form.h"

class Os;
class WaitBoxes;
class SerialDevice;
class Ni488;
class Visa;
class PrivateStore;
struct LinkSettings;
struct ProgramOptions;

// The platform parts the routes' links work through, lent by the program
// for as long as a link lives.
struct LinkParts {
  const ProgramOptions& options;  // the devices COM1 and COM2 stand for
  Os& os;                         // the seconds clock every wait is bounded by
  WaitBoxes& waits;               // shown while an earlier run's owed bytes go out
  SerialDevice* serial = nullptr;   // none: no serial devices in this program
  Ni488* ni488 = nullptr;           // the NI-488 library, loaded or not
  Visa* visa = nullptr;             // the VISA library, loaded or not
  PrivateStore* records = nullptr;  // where what a block cut short owes is kept
};

// What a resource sets in the link form: the options turned on, in turn,
// and the entries' texts, each by its field id.
struct LinkFormAnswer {
  std::vector<FieldId> on;
  std::vector<std::pair<FieldId, std::string>> texts;
};

// One way to reach the generator. The registry (link/route_registry.h)
// keeps one object of each route for the whole run, so what a route keeps
// between links (the port last programmed, the card once found, what a
// block cut short still owes) lives in that object, across reconnects.
//
// A link is named by one resource string, "SCHEME:REST" or
// "SCHEME://HOST:PORT?key=value": Parse turns it into the link form's
// answer, and Print turns the form back into the same resource.
class Route {
 public:
  virtual ~Route() = default;

  // The route's name: "serial", "cec", "ni", "prologix", "visa".
  virtual std::string_view Name() const = 0;
  // The resources it takes, for the help text ("serial:DEVICE?baud=N").
  virtual std::string_view ResourceHelp() const = 0;

  // Whether the resource is one of this route's (by its scheme).
  virtual bool Claims(std::string_view resource) const = 0;
  // The link form's answer for one of its resources; empty when understood,
  // else why not, for the user.
  virtual std::string Parse(std::string_view resource, LinkFormAnswer& answer) const = 0;
  // The resource the form's state stands for while it chooses this route;
  // its Parse gives that state back.
  virtual std::string Print(const FormState& state) const = 0;

  // The fields the route adds to the link form, with the ids
  // FirstAddedField() + i: they stand in a row of their own below the
  // others (and Tab reaches them in their order after the VISA row), their
  // boxes relative to that row's top left corner (at most AddedRowHeight
  // high). The routes of the first form add none: their fields are the
  // form's own (link/link_form.h).
  virtual std::vector<FormField> AddedFields() const { return {}; }
  // Whether the form's state chooses this route; the registry asks the
  // routes in its order and takes the first.
  virtual bool Chosen(const FormState& state) const = 0;
  // Okay on the link form: takes the route's settings from the form.
  virtual void Take(const FormState& state) = 0;
  // The route as taken, in the status line ("RS232 COM2 /dev/ttyS1 9600
  // baud"), and as zep-cli's switches ({"--link", resource} unless the
  // route keeps older ones).
  virtual std::string Readout(const ProgramOptions& options, int address) const = 0;
  virtual std::vector<std::string> CommandLineWords(const ProgramOptions& options, int address) const = 0;

  // A link on the route as taken, not yet opened. It keeps parts and
  // settings (the generator's address, and the ready flag it sets), which
  // outlive it.
  virtual std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) = 0;

  // The id of the first of AddedFields in the link form; the registry sets
  // it, so that no two routes' fields share an id.
  FieldId FirstAddedField() const { return firstAddedField_; }
  void SetFirstAddedField(FieldId field) { firstAddedField_ = field; }

 private:
  FieldId firstAddedField_ = NoField;
};

// The height of the row a route's added fields stand in.
inline constexpr int AddedRowHeight = 30;
