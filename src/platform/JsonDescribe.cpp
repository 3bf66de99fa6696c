#include "platform/JsonDescribe.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace orv {
namespace {

using nlohmann::json;

// A string as JSON text, from at most `limit` bytes of it.
std::string quoted(const std::string& s, std::size_t limit) {
  return json(s.substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Shortens `text` to at most `limit` bytes without splitting a UTF-8 sequence.
void cutAt(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace

std::string describeJson(const json& value, std::size_t maxChars) {
  struct Open {
    const json* container;
    json::const_iterator next;
    bool first;
  };
  std::string out;
  // One entry per open bracket; each opening writes a character, so the
  // stack never grows past maxChars + 1 entries.
  std::vector<Open> open;
  auto write = [&](const json& v) {
    if (v.is_structured()) {
      out += v.is_object() ? '{' : '[';
      open.push_back(Open{&v, v.cbegin(), true});
    } else if (v.is_string()) {
      out += quoted(v.get_ref<const std::string&>(), maxChars);
    } else {
      out += v.dump(-1, ' ', false, json::error_handler_t::replace);  // a number, true, false or null
    }
  };
  write(value);
  while (!open.empty() && out.size() <= maxChars) {
    Open& top = open.back();
    if (top.next == top.container->cend()) {
      out += top.container->is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (!top.first) out += ',';
    top.first = false;
    if (top.container->is_object()) out += quoted(top.next.key(), maxChars) + ':';
    const json& item = *top.next;
    ++top.next;  // before write(), which may grow `open` and move `top`
    write(item);
  }
  if (out.size() > maxChars || !open.empty()) {
    cutAt(out, maxChars);
    out += "...";
  }
  return out;
}

}  // namespace orv
