/*
 * Turns the JSON text of the message table into two maps, one for each direction of lookup. The
 * first call of shipped() reads and parses the resource, and later calls share that table. A name
 * the table lacks comes back as nothing from idOf() and as an exception from require().
 */
#include "world/MessageTable.h"

#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/JsonParser.h"

namespace orv::devserver::world {

std::optional<MessageTable> MessageTable::parse(std::string_view text, std::string& error) {
  auto parsed = parseJsonText(text, 4);
  if (!parsed.value || !parsed.value->is_object()) {
    error = "the message table is not a JSON object";
    return std::nullopt;
  }
  MessageTable t;
  for (auto& [name, v] : parsed.value->items()) {
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
      error = "the message table gives " + name + " no whole id";
      return std::nullopt;
    }
    const auto id = static_cast<int32_t>(v.get<int64_t>());
    // Two names may share an id: both still resolve here, while names_ keeps the one stored last.
    t.ids_[name] = id;
    t.names_[id] = name;
  }
  return t;
}

const MessageTable& MessageTable::shipped() {
  // When the initialiser throws, the static stays unset, so the next call reads the resource
  // again.
  static const MessageTable table = [] {
    std::string error = "res/network/msgid.json cannot be read";
    std::optional<MessageTable> t;
    if (auto text = fs::readResource("res/network/msgid.json")) t = parse(*text, error);
    if (!t) throw std::runtime_error(error);
    return std::move(*t);
  }();
  return table;
}

std::optional<int32_t> MessageTable::idOf(std::string_view name) const {
  auto it = ids_.find(std::string(name));
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

std::string MessageTable::nameOf(int32_t id) const {
  auto it = names_.find(id);
  return it != names_.end() ? it->second : "message " + std::to_string(id);
}

int32_t MessageTable::require(std::string_view name) const {
  auto id = idOf(name);
  if (!id) throw std::invalid_argument("the shipped message table has no " + std::string(name));
  return *id;
}

}  // namespace orv::devserver::world
