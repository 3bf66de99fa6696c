#include "world/FixtureTexts.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

constexpr const char* kForms[2] = {"cn", "en"};

bool isForm(const std::string& key) { return key == kForms[0] || key == kForms[1]; }

// A record made only of language forms is a pair (no record of a fixture
// has a field named after a language otherwise).
bool looksLikePair(const json& j) {
  if (!j.is_object() || j.empty()) return false;
  for (const auto& [k, v] : j.items())
    if (!isForm(k)) return false;
  return true;
}

// The parser let only well-formed UTF-8 through; Chinese letters and
// punctuation all take three bytes, from U+3000 to U+9FFF and U+F900 on.
bool hasChinese(std::string_view text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if ((b0 & 0xF0) != 0xE0) continue;
    const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                       char32_t(static_cast<unsigned char>(text[i + 2]) & 0x3F);
    if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
  }
  return false;
}

std::string pairFault(const json& pair) {
  for (const char* form : kForms) {
    auto it = pair.find(form);
    if (it == pair.end()) return std::string("has no \"") + form + "\" form";
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      return std::string("has a \"") + form + "\" form that is no text";
  }
  if (hasChinese(pair["en"].get_ref<const std::string&>())) return "has Chinese in its \"en\" form";
  return {};
}

// Depth is bounded by the reader that parsed the document.
bool pick(json& j, const std::string& where, std::string_view language, std::string& error) {
  if (looksLikePair(j)) {
    if (auto why = pairFault(j); !why.empty()) {
      error = (where.empty() ? std::string("the file") : where) + " " + why;
      return false;
    }
    json text = j[std::string(language)];
    j = std::move(text);
    return true;
  }
  if (j.is_object()) {
    for (auto& [k, v] : j.items())
      if (!pick(v, where.empty() ? k : where + "." + k, language, error)) return false;
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      if (!pick(j[i], where + "[" + std::to_string(i) + "]", language, error)) return false;
  }
  return true;
}

}  // namespace

bool knownWorldLanguage(std::string_view language) { return language == kForms[0] || language == kForms[1]; }

bool pickWorldLanguage(json& doc, std::string_view language, std::string& error) {
  if (!knownWorldLanguage(language)) {
    error = "the world serves \"cn\" or \"en\", not \"" + std::string(language) + "\"";
    return false;
  }
  return pick(doc, "", language, error);
}

bool isUtf8Text(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

}  // namespace orv::devserver
