#pragma once
// The message names and ids of the shipped res/network/msgid.json, read by
// the world itself: a handler is registered by name, so a name the table
// lacks stops the server at start instead of answering under a wrong id.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::devserver::world {

class MessageTable {
 public:
  // The table of a msgid.json text; nothing (with the reason) when it is no
  // object of names to whole ids in the int32 range.
  static std::optional<MessageTable> parse(std::string_view text, std::string& error);
  // The shipped table, read once; throws std::runtime_error when it does
  // not read.
  static const MessageTable& shipped();

  std::optional<int32_t> idOf(std::string_view name) const;
  // The name of an id, or "message N" for an id the table lacks.
  std::string nameOf(int32_t id) const;
  bool knows(int32_t id) const { return names_.count(id) != 0; }
  // An id the table lacks is a hard fault of the server's own code.
  int32_t require(std::string_view name) const;

 private:
  std::unordered_map<std::string, int32_t> ids_;
  std::unordered_map<int32_t, std::string> names_;
};

}  // namespace orv::devserver::world
