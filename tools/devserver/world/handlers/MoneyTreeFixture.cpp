/*
 * Turns the MoneyTree JSON section into a checked MoneyTreeOthers. The checks run in order and
 * stop at the first failure, which leaves its reason in fault and returns nothing, so a partly
 * read list never reaches the caller.
 */
#include "world/handlers/MoneyTreeFixture.h"

#include "app/props/moneytreevipprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver::world {

using nlohmann::json;

std::optional<MoneyTreeOthers> readMoneyTreeOthers(const json& section, std::string& fault) {
  auto fail = [&fault](std::string why) {
    fault = "MoneyTree " + std::move(why);
    return std::nullopt;
  };
  if (!section.is_object()) return fail("is no record");
  for (const auto& [key, value] : section.items())
    if (key != "ShakeEverySecs" && key != "Shakers") return fail("has the unknown key " + key);
  MoneyTreeOthers out;
  // A missing key ends in the same fault as a value out of range; the struct's default of 20 does
  // not step in.
  const auto every =
      section.contains("ShakeEverySecs") ? platform::intValue(section["ShakeEverySecs"], 1, 86400) : std::nullopt;
  if (!every) return fail("has no ShakeEverySecs of 1 to 86400");
  out.everySecs = *every;
  auto list = section.find("Shakers");
  if (list == section.end() || !list->is_array() || list->empty() || list->size() > kMaxMoneyTreeShakers)
    return fail("has no list of 1 to 50 Shakers");
  for (const json& s : *list) {
    // Exactly three members, together with the three lookups below, rules out an extra or misspelt
    // key.
    if (!s.is_object() || s.size() != 3) return fail("has a shaker that is no {PlayerID, Nickname, VipLvl}");
    const auto id =
        s.contains("PlayerID") ? platform::intValue(s["PlayerID"], 1, (int64_t{1} << 53) - 1) : std::nullopt;
    const auto name = s.contains("Nickname") ? platform::stringValue(s["Nickname"]) : std::nullopt;
    const auto vip = s.contains("VipLvl")
                         ? platform::intValue(s["VipLvl"], 0, app::props::MoneyTreeVipProp::kHighestVipLvl)
                         : std::nullopt;
    // The size counts bytes: in UTF-8, a name of three-byte characters fits 21 of them.
    if (!id || !name || name->empty() || name->size() > 64 || !vip)
      return fail("has a shaker without a PlayerID, a Nickname of 1 to 64 bytes and a VipLvl of 0 to 15");
    out.shakers.push_back({*id, *name, static_cast<int>(*vip)});
  }
  return out;
}

}  // namespace orv::devserver::world
