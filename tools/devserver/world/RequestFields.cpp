/*
 * Reads typed fields from a request body and records why a request is malformed, so a handler can
 * try several fields and check once.
 */
#include "world/RequestFields.h"

#include "platform/JsonFields.h"

namespace orv::devserver::world {

void RequestFields::malformed(std::string why) {
  // The first fault is kept, as later ones may only follow from it.
  if (fault_.empty()) fault_ = std::move(why);
}

std::optional<int64_t> RequestFields::whole(const char* key, int64_t lo, int64_t hi) {
  // A body that is no object finds no key, so its fields count as absent.
  auto it = body_.find(key);
  if (it == body_.end()) {
    malformed(std::string(key) + " is absent");
    return std::nullopt;
  }
  auto v = platform::intValue(*it, lo, hi);
  if (!v) malformed(std::string(key) + " is no whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

std::optional<int64_t> RequestFields::optionalWhole(const char* key, int64_t lo, int64_t hi) {
  if (!body_.contains(key)) return std::nullopt;
  return whole(key, lo, hi);
}

std::optional<std::string> RequestFields::text(const char* key, std::size_t maxBytes) {
  auto it = body_.find(key);
  if (it == body_.end() || !it->is_string()) {
    malformed(std::string(key) + (it == body_.end() ? " is absent" : " is no text"));
    return std::nullopt;
  }
  const auto& s = it->get_ref<const std::string&>();
  // Counts bytes, not characters: "é" in UTF-8 takes two.
  if (s.size() > maxBytes) {
    malformed(std::string(key) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  return s;
}

}  // namespace orv::devserver::world
