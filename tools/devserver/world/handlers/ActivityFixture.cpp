/*
 * Checks the activity fixture and turns it into the flat rows the server works with.
 * checkActivitiesFixture walks the record from the outside in, from file to activity to row to
 * reward, and returns at the first fault with a text that names the place. activityTableRows reads
 * the same record with no checks of its own, so it must be given a fixture that has passed. Only
 * two constant key sets outlive a call. The goods and hero tables are asked along the way, so that
 * a reward with an unknown id is caught before it is paid.
 */
#include "world/handlers/ActivityFixture.h"

#include <set>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/MoneyTreeFixture.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

constexpr int64_t kActFixtureSpan = 10LL * 365 * 86400;  // times within ten years of the start

// A new activity field must be added here too, or checkActivitiesFixture refuses the file for an
// unknown key. No name here is also in rowKeys, so activityTableRows can lay a row over its
// activity's fields without replacing one.
const std::set<std::string>& activityKeys() {
  static const std::set<std::string> k{"ActID",     "ActType",  "ActKind",  "ActDays",   "DailyFlag", "ShowOrder",
                                       "StartTime", "EndTime",  "ActTitle", "ActContent", "Desc1",    "Desc2",
                                       "ActImgPath", "AfterDays", "ET1_Start", "ET1_End",  "ET2_Start", "ET2_End",
                                       "ET3_Start", "ET3_End",  "Rows"};
  return k;
}

const std::set<std::string>& rowKeys() {
  static const std::set<std::string> k{"Idx", "Target_P1", "Target_P2", "Target_P3", "Target_P4", "Target_P5",
                                       "EncIf", "IconShow"};
  return k;
}

// A missing key gives nullopt just as a value that intValue turns down does, so callers test for
// both at once and cannot tell them apart.
std::optional<int64_t> actWhole(const json& rec, const char* key, int64_t lo, int64_t hi) {
  auto it = rec.find(key);
  return it == rec.end() ? std::nullopt : platform::intValue(*it, lo, hi);
}

bool isSaleType(int64_t type) {
  namespace ld = app::luaDefine;
  return type == ld::ACT_Discount_Sale1 || type == ld::ACT_Discount_Sale2 || type == ld::ACT_Discount_Sale3 ||
         type == ld::ACT_Discount_Sale_CR;
}

// A discount-sale row sells for a price from a VIP level up to a limit, at
// a factor the card shows (1 or absent: no discount).
std::string checkSaleRow(const json& r, const std::string& row) {
  if (!actWhole(r, "Target_P1", 0, 100000000) || !actWhole(r, "Target_P2", 0, 15) || !actWhole(r, "Target_P3", 1, 9999))
    return row +
           " sells without a Target_P1 price, a Target_P2 VIP level of 0 to 15 and a Target_P3 limit of 1 to 9999";
  if (r.contains("Target_P5")) {
    // A value that is no number counts as 0 and so fails the test below: 0.8 passes, 0 and 1.2 do
    // not.
    const double f = platform::numberValue(r["Target_P5"]).value_or(0);
    if (!(f > 0 && f <= 1)) return row + " has a Target_P5 discount outside 0 (excluded) to 1";
  }
  return "";
}

// `which` begins the fault text. A size of 1 together with contains means that EncInfo is the sole
// key, and as the tests run from left to right, the list is looked at only once it is known to be
// there.
std::string checkRewards(const json& enc, const std::string& which) {
  if (!enc.is_object() || enc.size() != 1 || !enc.contains("EncInfo") || !enc["EncInfo"].is_array() ||
      enc["EncInfo"].size() > kMaxActivityRewards)
    return which + " has an EncIf that is no {EncInfo: [up to 20 rewards]}";
  for (const json& e : enc["EncInfo"]) {
    if (!e.is_object()) return which + " has a reward that is no record";
    const auto kind = actWhole(e, "ID", app::ERK_Coin, app::ERK_SkyCoin);
    const auto amount = actWhole(e, "Param1", 1, 100000000);
    // Param2 must be present for every kind, even coins, where it is 0. For an item or a hero it
    // is the id looked up below, and the INT32_MAX limit keeps the casts to int from changing it.
    const auto param2 = actWhole(e, "Param2", 0, INT32_MAX);
    if (!kind || !amount || !param2) return which + " has a reward without an ID of 1 to 18, a Param1 and a Param2";
    if (*kind == app::ERK_Item && !app::props::goodsprop().rowOf(static_cast<int>(*param2)))
      return which + " gives an item the goods table lacks";
    if (*kind == app::ERK_Hero && !app::props::heroprop().getProp(static_cast<int>(*param2)))
      return which + " gives a hero the hero table lacks";
    if (*kind == app::ERK_Hero && (*amount != 1 || !world::heroPayable(*param2)))
      return which + " gives a hero more than once, or one without its shards in the tables";
  }
  return "";
}

}  // namespace

// The shape of each level is tested before its fields are read, so a wrong type ends in a fault
// text and not in an exception from the json library.
std::string checkActivitiesFixture(const json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  for (const auto& [key, value] : fixture.items())
    if (key != "Version" && key != "Activities" && key != "MoneyTree") return "unknown key " + key;
  if (fixture.contains("MoneyTree")) {
    std::string why;
    if (!world::readMoneyTreeOthers(fixture["MoneyTree"], why)) return why;
  }
  if (!actWhole(fixture, "Version", 1, INT32_MAX)) return "Version is no whole number from 1";
  auto list = fixture.find("Activities");
  if (list == fixture.end() || !list->is_array()) return "Activities is no list";
  if (list->size() > kMaxFixtureActivities) return "more than 200 activities";
  std::set<int64_t> ids;
  for (const json& a : *list) {
    if (!a.is_object()) return "an activity is no record";
    const auto id = actWhole(a, "ActID", 1, INT32_MAX);
    if (!id) return "an activity without an ActID from 1";
    const std::string which = "activity " + std::to_string(*id);
    // The insert doubles as the test: it reports false when an earlier activity already holds the
    // id.
    if (!ids.insert(*id).second) return which + " is given twice";
    for (const auto& [key, value] : a.items())
      if (!activityKeys().count(key)) return which + " has the unknown key " + key;
    if (!actWhole(a, "ActType", 1, 61)) return which + " has no ActType of 1 to 61";
    if (!actWhole(a, "ActKind", 0, 2)) return which + " has no ActKind of 0 to 2";
    for (const char* k : {"ActDays", "DailyFlag", "ShowOrder"})
      if (!actWhole(a, k, 0, 9999)) return which + " has no " + k + " of 0 to 9999";
    // Both are offsets from the server's start, so a negative StartTime is allowed. The ten-year
    // limit on either side also keeps the sums in activityTableRows far from overflow.
    const auto start = actWhole(a, "StartTime", -kActFixtureSpan, kActFixtureSpan);
    const auto end = actWhole(a, "EndTime", -kActFixtureSpan, kActFixtureSpan);
    if (!start || !end || *end <= *start) return which + " has no StartTime before its EndTime within ten years";
    // These may be left out, but one that is given must be a whole number from 0 to 34,560,000
    // (400 times 86400).
    for (const char* k : {"AfterDays", "ET1_Start", "ET1_End", "ET2_Start", "ET2_End", "ET3_Start", "ET3_End"})
      if (a.contains(k) && !actWhole(a, k, 0, 86400 * 400)) return which + " has an unreadable " + k;
    for (const char* k : {"ActTitle", "ActContent", "Desc1", "Desc2", "ActImgPath"})
      if (a.contains(k) && (!a[k].is_string() || a[k].get_ref<const std::string&>().size() > 2000))
        return which + " has a " + k + " that is no text of up to 2000 bytes";
    if (!a.contains("ActTitle")) return which + " has no ActTitle";
    auto rows = a.find("Rows");
    if (rows == a.end() || !rows->is_array() || rows->empty() || rows->size() > kMaxActivityRows)
      return which + " has no list of 1 to 50 Rows";
    // The set is new for each activity, since an Idx need be unique only within its own: requests
    // name a row by ActID and Idx together.
    std::set<int64_t> idx;
    for (const json& r : *rows) {
      if (!r.is_object()) return which + " has a row that is no record";
      const auto i = actWhole(r, "Idx", 1, 999);
      if (!i || !idx.insert(*i).second) return which + " has a row without an Idx of 1 to 999 of its own";
      const std::string row = which + " row " + std::to_string(*i);
      for (const auto& [key, value] : r.items())
        if (!rowKeys().count(key)) return row + " has the unknown key " + key;
      // At this point a target need only be a number; the sale and hero checks below narrow it for
      // their own types.
      for (const char* k : {"Target_P1", "Target_P2", "Target_P3", "Target_P4", "Target_P5"})
        if (r.contains(k) && !platform::numberValue(r[k])) return row + " has a " + k + " that is no number";
      if (r.contains("IconShow") && (!r["IconShow"].is_string() || r["IconShow"].get_ref<const std::string&>().size() > 200))
        return row + " has an IconShow that is no text of up to 200 bytes";
      // ActType has already passed this same range test, so the fallback to 0 is not reached.
      if (isSaleType(actWhole(a, "ActType", 1, 61).value_or(0)))
        if (auto why = checkSaleRow(r, row); !why.empty()) return why;
      // A wanted hero's row sends the player where the hero is won: its
      // Target_P2 is that source (1 to 12), else its "Go" leads nowhere.
      if (actWhole(a, "ActType", 1, 61).value_or(0) == app::luaDefine::ACT_GetSpecificHero &&
          !actWhole(r, "Target_P2", 1, 12))
        return row + " names no Target_P2 source of 1 to 12 for its hero";
      // A row without EncIf is checked as one with an empty list, which is also what
      // activityTableRows fills in.
      if (auto why = checkRewards(r.value("EncIf", json::object({{"EncInfo", json::array()}})), row); !why.empty())
        return why;
    }
  }
  return "";
}

// With a start of 1000000, a StartTime of -172800 becomes 827200 and an EndTime of 864000 becomes
// 1864000. The fixture itself is not changed.
json activityTableRows(const json& fixture, int64_t start) {
  json out = json::array();
  for (const json& a : fixture["Activities"]) {
    json base = a;
    // Rows has to go before the copies are made, or each flat row would carry the whole list of
    // its activity.
    base.erase("Rows");
    base["StartTime"] = start + a["StartTime"].get<int64_t>();
    base["EndTime"] = start + a["EndTime"].get<int64_t>();
    for (const json& r : a["Rows"]) {
      json row = base;
      for (const auto& [key, value] : r.items()) row[key] = value;
      if (!row.contains("EncIf")) row["EncIf"] = {{"EncInfo", json::array()}};
      out.push_back(std::move(row));
    }
  }
  return out;
}

}  // namespace orv::devserver
