#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "link/generator_link.h"
#include "link/route.h"

struct LinkState;
class MessageBoxes;
struct Form;

// The route the link form chooses, its settings taken from the form; it
// becomes link.route (none when the form chooses none).
Route* TakeChosenRoute(LinkState& link);

// The link on the route the link form chooses (link.linkForm), its
// settings taken from the form, not yet opened; none when the form chooses
// no route. With a wire trace set up (link.trace) every exchange on it is
// traced. link.route becomes the route chosen.
std::unique_ptr<GeneratorLink> MakeLink(LinkState& link, const LinkParts& parts);

// Gives up the active link, builds the one the form chooses and opens it;
// the link state owns it from then on. Returns the set-up's result, its
// boxes shown.
LinkResult ConnectLink(LinkState& link, const LinkParts& parts, MessageBoxes& boxes);

// Answers the link form as the resource says (zep-cli's --link, tests):
// the route that claims it parses it into the form. Empty when understood,
// else why not.
std::string ChooseResource(LinkState& link, std::string_view resource);
// Turns the answer's options on (each by its group's rule) and sets its
// texts.
void ApplyAnswer(Form& form, const LinkFormAnswer& answer);
