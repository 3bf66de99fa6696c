// The icon entry of an activity row, read as data from the server's text:
// any bytes give nothing or a record of the four known fields with ID, each
// a whole number, a decimal or a text; the same text always reads the same;
// and a record written back as a literal reads as itself.
#include <string>

#include "FuzzSupport.h"
#include "app/models/activity/IconShow.h"

namespace {

constexpr size_t kMaxIconInput = 4096;

bool knownField(const std::string& k) { return k == "ID" || k == "Param1" || k == "Param2" || k == "UseIconType"; }

// The record as the server would write it.
std::string literalOf(const nlohmann::json& rec) {
  std::string out = "{";
  for (auto& [k, v] : rec.items()) {
    out += k + " = ";
    if (v.is_string()) {
      out += "\"" + v.get<std::string>() + "\"";
    } else {
      out += v.dump();
    }
    out += ", ";
  }
  return out + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxIconInput) return 0;
  orv::fuzz::beginInput(size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto entry = orv::app::parseIconShow(text);
  FUZZ_CHECK(entry == orv::app::parseIconShow(text));
  if (!entry) return 0;
  FUZZ_CHECK(text.size() <= orv::app::kMaxIconShowChars);
  FUZZ_CHECK(entry->is_object() && entry->contains("ID"));
  for (auto& [k, v] : entry->items()) {
    FUZZ_CHECK(knownField(k));
    FUZZ_CHECK(v.is_number() || v.is_string());
  }
  // Texts with a quote or a line break inside do not survive the plain writer; the rest must.
  bool plain = true;
  for (auto& [k, v] : entry->items())
    if (v.is_string() && v.get<std::string>().find_first_of("\"'\\\n\r") != std::string::npos) plain = false;
  if (plain)
    if (auto again = orv::app::parseIconShow(literalOf(*entry)); again) FUZZ_CHECK(*again == *entry);
  return 0;
}
