/*
 * Checks a parsed achievement fixture from the outside in: the top-level keys, each list, each
 * entry, then the base record of a "won" entry. The helpers and the main check share one
 * convention, an empty string for a pass and otherwise the fault's text, so the first fault found
 * ends the check and is the one reported.
 */
#include "world/handlers/AchieveFixture.h"

#include <set>

#include "app/props/achievementprop.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

constexpr int64_t kMaxAchieveSecs = 253402300799;  // the end of year 9999
// 2^53 - 1, the top of the range in which a double holds every whole number exactly.
constexpr int64_t kMaxAchievePlayerId = (int64_t{1} << 53) - 1;

// Refuses unknown keys but does not notice absent ones; required keys are caught by the value
// checks that follow. The key is cut to 40 bytes to keep the message short.
std::string achieveKeysCheck(const json& rec, const std::set<std::string>& known, const std::string& what) {
  for (const auto& [key, value] : rec.items())
    if (!known.count(key)) return what + " has an unknown key " + key.substr(0, 40);
  return "";
}

std::string achieveWholeCheck(const json& rec, const char* key, int64_t lo, int64_t hi, const std::string& what) {
  auto it = rec.find(key);
  // An absent key and an unusable value give the same fault.
  if (it == rec.end() || !platform::intValue(*it, lo, hi))
    return what + "." + key + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi);
  return "";
}

}  // namespace

std::string checkAchieveFixture(const json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  if (auto why = achieveKeysCheck(fixture, {"won", "own"}, "the file"); !why.empty()) return why;
  // Shared by both lists, so an id in "won" and again in "own" counts as held twice.
  std::set<int64_t> held;
  for (const char* list : {"won", "own"}) {
    auto it = fixture.find(list);
    // Either list may be left out; an empty record passes.
    if (it == fixture.end()) continue;
    if (!it->is_array() || it->size() > kMaxFixtureAchievements)
      return std::string(list) + " is no list of at most " + std::to_string(kMaxFixtureAchievements) + " entries";
    size_t n = 0;
    for (const json& e : *it) {
      // Entries count from 0, so the second winner is reported as won[1].
      const std::string what = std::string(list) + "[" + std::to_string(n++) + "]";
      if (!e.is_object()) return what + " is no record";
      const bool own = std::string(list) == "own";
      if (auto why = achieveKeysCheck(e, own ? std::set<std::string>{"AchieveID", "AchieveT"}
                                      : std::set<std::string>{"AchieveID", "AchieveT", "BaseIf"},
                               what);
          !why.empty())
        return why;
      if (auto why = achieveWholeCheck(e, "AchieveID", 1, app::props::AchievementProp::kMaxId, what); !why.empty()) return why;
      if (auto why = achieveWholeCheck(e, "AchieveT", 0, kMaxAchieveSecs, what); !why.empty()) return why;
      // Dereferenced without a test because the range check above has already returned on a
      // missing or unusable id.
      const int64_t id = *platform::intValue(e.at("AchieveID"));
      if (!app::props::achievementprop().getProp(static_cast<int>(id)))
        return what + ".AchieveID " + std::to_string(id) + " is no row of achievementprop";
      if (!held.insert(id).second) return what + ".AchieveID " + std::to_string(id) + " is held twice";
      // An "own" entry ends here: a BaseIf in it was already refused as an unknown key.
      if (own) continue;
      auto base = e.find("BaseIf");
      if (base == e.end() || !base->is_object()) return what + ".BaseIf is no record";
      const std::string b = what + ".BaseIf";
      if (auto why = achieveKeysCheck(*base, {"PlayerID", "Nickname", "MID", "MStar"}, b); !why.empty()) return why;
      if (auto why = achieveWholeCheck(*base, "PlayerID", 1, kMaxAchievePlayerId, b); !why.empty()) return why;
      if (auto why = achieveWholeCheck(*base, "MID", 0, INT32_MAX, b); !why.empty()) return why;
      if (auto why = achieveWholeCheck(*base, "MStar", 0, 15, b); !why.empty()) return why;
      auto name = base->find("Nickname");
      auto text = name == base->end() ? std::nullopt : platform::stringValue(*name);
      // The length limit counts bytes, not characters: 22 characters of three bytes each make 66
      // and are refused.
      if (!text || text->empty() || text->size() > kMaxAchieveNameBytes || !isUtf8Text(*text))
        return b + ".Nickname is no UTF-8 text of 1 to " + std::to_string(kMaxAchieveNameBytes) + " bytes";
    }
  }
  return "";
}

}  // namespace orv::devserver
