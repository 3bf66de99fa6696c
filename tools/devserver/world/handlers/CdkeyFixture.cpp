/*
 * Checks the gift-code fixture from the outside in: the file, each code, then each content. It
 * stops at the first fault and returns it as text that names the code once its key is known. The
 * form it demands is the one receiveCode relies on when it indexes the fixture without checks.
 */
#include "world/handlers/CdkeyFixture.h"

#include <set>

#include "app/common/ClientConstants.h"
#include "app/props/goodsprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/Reward.h"

namespace orv::devserver {

namespace {
bool printableCode(const std::string& s) {
  if (s.empty() || s.size() > kMaxCodeBytes) return false;
  // Read as unsigned, so bytes above 127 fail the upper bound. The space is refused too: "MY CODE"
  // fails.
  for (unsigned char c : s)
    if (c <= ' ' || c > '~') return false;
  return true;
}
// The range is tested before the cast, so a large value cannot wrap into a valid kind.
bool knownKind(int64_t k) { return k >= 1 && k <= 100 && world::rewardKindPaid(static_cast<int>(k)); }
}  // namespace

std::string checkCdkeysFixture(const nlohmann::json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  for (const auto& [key, value] : fixture.items())
    if (key != "codes") return "unknown key " + key;
  auto it = fixture.find("codes");
  if (it == fixture.end() || !it->is_array()) return "codes is no list";
  if (it->size() > kMaxFixtureCodes) return "more than 100 codes";
  std::set<std::string> seen;
  for (const auto& code : *it) {
    if (!code.is_object()) return "a code is no record";
    auto key = code.find("Key");
    if (key == code.end() || !key->is_string() || !printableCode(key->get<std::string>()))
      return "a code's Key is no text of 1 to 15 printable characters";
    const std::string which = "code " + key->get<std::string>();
    // insert reports false for a key already in the set.
    if (!seen.insert(key->get<std::string>()).second) return which + " is given twice";
    auto contents = code.find("Contents");
    if (contents == code.end() || !contents->is_array() || contents->empty() || contents->size() > kMaxCodeContents)
      return which + " has no list of 1 to 20 contents";
    for (const auto& c : *contents) {
      if (!c.is_object()) return which + " has a content that is no record";
      if (c.contains("HeroID")) {
        auto hero = platform::intValue(c["HeroID"], 1, INT32_MAX);
        if (!hero || !world::heroPayable(*hero)) return which + " gives a hero the tables cannot pay";
        // Kind and Num are not checked beside a HeroID, as paying ignores them.
        continue;
      }
      // An absent key becomes null, which intValue gives no number for, so missing and out of
      // range end in the same message.
      auto kind = platform::intValue(c.value("Kind", nlohmann::json()), 1, 100);
      auto num = platform::intValue(c.value("Num", nlohmann::json()), 1, 1000000);
      if (!kind || !knownKind(*kind) || !num)
        return which + " has a content without a Kind of 1, 2, 3, 4 or 13 and a Num of 1 to 1000000";
      if (*kind == app::ERK_Item) {
        auto goods = platform::intValue(c.value("ID", nlohmann::json()), 1, INT32_MAX);
        if (!goods || !app::props::goodsprop().rowOf(*goods)) return which + " gives an item the goods table lacks";
      }
    }
  }
  return "";
}

}  // namespace orv::devserver
