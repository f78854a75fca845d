#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A resource string's parts: "SCHEME:BODY?key=value&key=value" (a body
// may itself be "//HOST:PORT").
struct ResourceText {
  std::string body;
  std::vector<std::pair<std::string, std::string>> query;

  // The value given for key; none when it is not given.
  std::optional<std::string> Value(std::string_view key) const;
};

// The parts of resource after scheme (given with its colon, "serial:");
// none when the resource does not start with it. A query pair without '='
// has an empty value.
std::optional<ResourceText> SplitResource(std::string_view resource, std::string_view scheme);

// Why a query key is refused: empty when every key of text is one of keys.
std::string UnknownKey(const ResourceText& text, const std::vector<std::string_view>& keys);
