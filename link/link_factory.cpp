#include "link/link_factory.h"

#include "link/link_settings.h"
#include "link/traced_link.h"
#include "platform/toolkit.h"

Route* TakeChosenRoute(LinkState& link) {
  link.route = link.routes.ChosenBy(link.linkForm.state);
  if (link.route != nullptr) link.route->Take(link.linkForm.state);
  return link.route;
}

std::unique_ptr<GeneratorLink> MakeLink(LinkState& link, const LinkParts& parts) {
  if (TakeChosenRoute(link) == nullptr) return nullptr;
  std::unique_ptr<GeneratorLink> made = link.route->MakeLink(parts, link.settings);
  if (link.trace == nullptr) return made;
  return std::make_unique<TracedLink>(std::move(made), *link.trace);
}

LinkResult ConnectLink(LinkState& link, const LinkParts& parts, MessageBoxes& boxes) {
  if (link.active != nullptr) link.active->Close();
  link.downloadNote.clear();
  link.active = MakeLink(link, parts);
  if (link.active == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(boxes, link.active->Open());
}

void ApplyAnswer(Form& form, const LinkFormAnswer& answer) {
  for (const int field : answer.on) {
    if (!form.state.On(field)) ChooseOption(form, field);
  }
  for (const auto& [field, text] : answer.texts) form.state.SetText(field, text);
}

std::string ChooseResource(LinkState& link, std::string_view resource) {
  const Route* route = link.routes.Claiming(resource);
  if (route == nullptr) return "no route takes the resource " + std::string(resource);
  LinkFormAnswer answer;
  std::string error = route->Parse(resource, answer);
  if (error.empty()) ApplyAnswer(link.linkForm, answer);
  return error;
}
