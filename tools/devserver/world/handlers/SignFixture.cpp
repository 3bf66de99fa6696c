/*
 * Checks the sign-in and online-gift sections of a fixture record while their times are still
 * offsets, then turns those offsets into absolute seconds for a new player. The checking half
 * stops at the first fault and returns it as text. The seeding half reads through fixAt, where a
 * missing or unreadable number becomes 0, so it reports nothing and relies on the shapes and
 * ranges checked before. Seed a section once only, because a second pass would add now to times
 * that are already absolute.
 */
#include "world/handlers/SignFixture.h"

#include <algorithm>

#include "app/props/goodsprop.h"
#include "app/props/onlinebagdrawprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

// Ten years of 366 days, 316,224,000 seconds: the furthest back a relative time may lie.
constexpr int64_t kSignFixtureSpan = 10LL * 366 * 86400;
constexpr int kFixtureSignIns = 31;
constexpr size_t kMaxBagRewards = 100;

// An absent key passes unless it is required, but a key that is present must be in range even when
// optional. The fault text is written only on failure.
bool wholeIn(const json& rec, const char* key, int64_t lo, int64_t hi, bool required, std::string& fault,
             const std::string& where) {
  auto it = rec.find(key);
  if (it == rec.end()) {
    if (required) fault = where + ": no " + key;
    return !required;
  }
  // This tests whether a number came back, not its value, so a 0 within the range passes.
  if (!platform::intValue(*it, lo, hi)) {
    fault = where + ": " + key + " is no whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  return true;
}

// Gives 0 for an absent key, which makes an absent relative time and a written 0 mean the same.
int64_t fixAt(const json& rec, const char* key) {
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

std::string checkSign(const json& s) {
  std::string f;
  const std::string w = "SignIf";
  for (auto& [k, v] : s.items())
    if (k != "LstSignT" && k != "SignNum" && k != "ReSignNum" && k != "ServerOpentTime" && k != "SignLst" && k != "ShareT")
      return w + " holds unknown key \"" + k + "\"";
  // Times run up to 0 only, so none can lie after the seeding. The chain stops at the first
  // failure, which leaves that fault in f.
  if (!wholeIn(s, "LstSignT", -kSignFixtureSpan, 0, false, f, w) || !wholeIn(s, "SignNum", 0, kFixtureSignIns, true, f, w) ||
      !wholeIn(s, "ReSignNum", 0, kFixtureSignIns, false, f, w) ||
      !wholeIn(s, "ServerOpentTime", -kSignFixtureSpan, 0, true, f, w) || !wholeIn(s, "ShareT", -kSignFixtureSpan, 0, false, f, w))
    return f;
  if (fixAt(s, "ReSignNum") > fixAt(s, "SignNum")) return w + ": ReSignNum is more than SignNum";
  auto lst = s.find("SignLst");
  if (lst == s.end() || !lst->is_array()) return w + ": SignLst is no list";
  // The list and the count must agree here because seedSignIf later cuts both to the same length.
  if (static_cast<int64_t>(lst->size()) != fixAt(s, "SignNum")) return w + ": SignLst holds one entry per sign-in (SignNum)";
  for (const json& e : *lst) {
    if (!e.is_object()) return w + ": SignLst holds an entry that is no record";
    // The two prefixes join up, as in "SignIf: SignLst entry: no SiVipLvl".
    if (!wholeIn(e, "SiVipLvl", 0, 15, true, f, "SignLst entry")) return w + ": " + f;
  }
  return "";
}

std::string checkBag(const json& b) {
  std::string f;
  const std::string w = "OLBagIf";
  for (auto& [k, v] : b.items())
    if (k != "OnLineT" && k != "LstLoginT" && k != "DrawNum" && k != "LstDrawT" && k != "EncLst")
      return w + " holds unknown key \"" + k + "\"";
  int most = 0;
  // The highest DrawNum of the table bounds the fixture's; with an empty table only 0 passes.
  for (const auto& r : props::onlinebagdrawprop().rows()) most = std::max(most, r.DrawNum);
  if (!wholeIn(b, "OnLineT", 0, 86400, true, f, w) || !wholeIn(b, "LstLoginT", -kSignFixtureSpan, 0, false, f, w) ||
      !wholeIn(b, "DrawNum", 0, most, true, f, w) || !wholeIn(b, "LstDrawT", -kSignFixtureSpan, 0, false, f, w))
    return f;
  auto enc = b.find("EncLst");
  if (enc == b.end() || !enc->is_object() || !enc->contains("EncInfo") || !(*enc)["EncInfo"].is_array())
    return w + ": EncLst.EncInfo is no list";
  const json& list = (*enc)["EncInfo"];
  if (list.empty() || list.size() > kMaxBagRewards) return w + ": EncLst.EncInfo holds 1 to 100 rewards";
  for (const json& e : list) {
    if (!e.is_object()) return w + ": a reward is no record";
    if (!wholeIn(e, "ID", app::ERK_Coin, app::ERK_SkyCoin, true, f, "reward") ||
        !wholeIn(e, "Param1", 1, INT32_MAX, true, f, "reward") ||
        !wholeIn(e, "Param2", 0, INT32_MAX, false, f, "reward"))
      return w + ": " + f;
    if (fixAt(e, "ID") == app::ERK_Hero) return w + ": a reward may not be a hero";
    // For an item Param2 is the goods row to look up; when it is left out, row 0 is looked up.
    if (fixAt(e, "ID") == app::ERK_Item && !props::goodsprop().getProp(static_cast<int>(fixAt(e, "Param2"))))
      return w + ": goods " + std::to_string(fixAt(e, "Param2")) + " has no row in goodsprop";
  }
  return "";
}

}  // namespace

// A section that is absent or no object is passed over. A fault in OLBagIf shows only once SignIf
// passes.
std::string checkSignSections(const json& record) {
  if (auto it = record.find("SignIf"); it != record.end() && it->is_object())
    if (auto why = checkSign(*it); !why.empty()) return why;
  if (auto it = record.find("OLBagIf"); it != record.end() && it->is_object())
    if (auto why = checkBag(*it); !why.empty()) return why;
  return "";
}

void seedSignIf(json& sign, int64_t now, int zoneHours) {
  if (!sign.is_object()) return;
  // Read the offset before LstSignT is overwritten below; every later step needs the relative
  // value.
  const int64_t last = fixAt(sign, "LstSignT");
  sign["ServerOpentTime"] = now + fixAt(sign, "ServerOpentTime");
  if (sign.contains("ShareT")) sign["ShareT"] = fixAt(sign, "ShareT") == 0 ? 0 : now + fixAt(sign, "ShareT");
  const ZoneDate today = zoneDate(now, zoneHours);
  // Months are compared in the zone's calendar. Seeded on 3 May with a last sign-in five days
  // before, the player signed in on 28 April, so the time is kept but the counts and the list
  // start empty.
  if (last == 0 || !zoneDate(now + last, zoneHours).sameMonth(today)) {
    // The last sign-in falls in an earlier month: this month starts unsigned.
    sign["LstSignT"] = last == 0 ? 0 : now + last;
    sign["SignNum"] = 0;
    sign["ReSignNum"] = 0;
    sign["SignLst"] = json::array();
    return;
  }
  sign["LstSignT"] = now + last;
  // No more sign-ins than the days of the month up to the last one.
  const int64_t most = zoneDate(now + last, zoneHours).day;
  // Seeded on the 4th with an offset of -86400, the last sign-in is on the 3rd, so a SignNum of 10
  // becomes 3.
  const int64_t n = std::min(fixAt(sign, "SignNum"), most);
  sign["SignNum"] = n;
  // Cut after SignNum, so that it still cannot exceed the total.
  sign["ReSignNum"] = std::min(fixAt(sign, "ReSignNum"), n);
  json& lst = sign["SignLst"];
  // Entries go from the end, which keeps the first n.
  if (lst.is_array() && static_cast<int64_t>(lst.size()) > n) lst.erase(lst.begin() + n, lst.end());
}

void seedOLBagIf(json& bag, int64_t now, int zoneHours) {
  if (!bag.is_object()) return;
  bag["LstLoginT"] = now + fixAt(bag, "LstLoginT");
  const int64_t draw = fixAt(bag, "LstDrawT");
  // Without a last draw the count goes to 0 too, whatever the fixture wrote.
  if (draw == 0) {
    bag["LstDrawT"] = 0;
    bag["DrawNum"] = 0;
  } else {
    // Keeps the draw on the seeding's day, so that DrawNum, left as written, goes with a draw of
    // that day. Seeded at 02:00 with an offset of -10800, the draw would be at 23:00 the day
    // before and moves to 00:00.
    bag["LstDrawT"] = std::max(now + draw, dayStart(now, zoneHours));
  }
}

}  // namespace orv::devserver::world
