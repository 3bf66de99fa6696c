// The JSON reader and writer on any text. Whatever the reader accepts, the
// writer must write, and reading that text again must give the same value;
// writing is then stable. The reader must also agree with nlohmann's own
// strict parser, which it replaces for speed, on what it accepts and what
// it gives (number kinds included). A leading "#sparse" line builds a sparse array from
// the positions and values of the decoded object instead.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/CJson.h"
#include "platform/JsonParser.h"
#include "support/JsonIdentical.h"

namespace {

constexpr size_t kMaxInput = 1 << 20;

void sparse(const nlohmann::json& v) {
  if (!v.is_object()) return;
  std::map<int64_t, nlohmann::json> items;
  for (const auto& [key, value] : v.items()) {
    if (key.empty() || key.size() > 18) continue;
    size_t used = 0;
    int64_t pos = 0;
    try {
      pos = std::stoll(key, &used);
    } catch (const std::exception&) {
      continue;
    }
    if (used != key.size()) continue;
    items[pos] = value;
  }
  constexpr int64_t kMax = 5000;
  auto out = orv::CJson::sparseArray(items, kMax);
  if (items.empty()) {
    FUZZ_CHECK(out && out->empty());
    return;
  }
  const bool inRange = items.begin()->first >= 0 && items.rbegin()->first <= kMax;
  FUZZ_CHECK(out.has_value() == inRange);
  if (!out) return;
  FUZZ_CHECK(out->size() == static_cast<size_t>(items.rbegin()->first) + 1);
  for (size_t i = 0; i < out->size(); ++i) {
    auto it = items.find(static_cast<int64_t>(i));
    FUZZ_CHECK(it == items.end() ? (*out)[i].is_null() : (*out)[i] == it->second);
  }
}

// The reference builds its values iteratively, so any depth is safe for it.
// nlohmann takes a NUL byte for the end of the text, so it accepts "5\0junk";
// our reader refuses anything after the value, so texts with NUL are skipped.
void agreesWithReference(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return;
  const auto ours = orv::parseJsonText(text, orv::CJson::kMaxDepth);
  if (ours.fault == orv::JsonParseFault::TooDeep) return;
  const auto reference = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  FUZZ_CHECK(ours.value.has_value() == !reference.is_discarded());
  if (ours.value) FUZZ_CHECK(orv::test::jsonIdentical(*ours.value, reference));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSparse = "#sparse\n";
  const bool wantSparse = text.substr(0, kSparse.size()) == kSparse;
  if (wantSparse) text.remove_prefix(kSparse.size());

  agreesWithReference(text);
  auto value = orv::CJson::decode(text);
  if (!value) return 0;
  if (wantSparse) {
    sparse(*value);
    return 0;
  }
  auto written = orv::CJson::encode(*value);
  FUZZ_CHECK(written.has_value());
  auto reread = orv::CJson::decode(*written);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(*reread == *value);
  auto rewritten = orv::CJson::encode(*reread);
  FUZZ_CHECK(rewritten == written);
  return 0;
}
