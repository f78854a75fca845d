#include "link/resource_text.h"

std::optional<std::string> ResourceText::Value(std::string_view key) const {
  for (const auto& [name, value] : query) {
    if (name == key) return value;
  }
  return std::nullopt;
}

std::optional<ResourceText> SplitResource(std::string_view resource, std::string_view scheme) {
  if (!resource.starts_with(scheme)) return std::nullopt;
  const std::string_view rest = resource.substr(scheme.size());
  const std::size_t mark = rest.find('?');
  ResourceText text{std::string(rest.substr(0, mark)), {}};
  if (mark == std::string_view::npos) return text;
  std::string_view query = rest.substr(mark + 1);
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    text.query.emplace_back(std::string(pair.substr(0, equals)),
                            equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
  }
  return text;
}

std::string UnknownKey(const ResourceText& text, const std::vector<std::string_view>& keys) {
  for (const auto& [name, value] : text.query) {
    bool known = false;
    for (const std::string_view key : keys) known = known || name == key;
    if (!known) return "unknown setting " + name;
  }
  return "";
}
