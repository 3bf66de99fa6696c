/*
 * Checks the timed city pushes of a parsed fixture by walking down from the accounts to each push
 * and then to the body its Msg calls for. Each check returns an empty string when it passes and
 * the fault's text otherwise, and the first fault ends the walk. The path of the value under test
 * is handed down as `what` and grows at each level, so a fault names its exact place. Nothing is
 * changed or kept between calls.
 */
#include "world/handlers/CityPushesFixture.h"

#include <optional>

#include "app/props/achievementprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

// The largest whole number up to which a double still holds each integer exactly, so an id
// survives readers that keep JSON numbers as doubles.
constexpr int64_t kMaxPushPlayerId = (int64_t{1} << 53) - 1;
constexpr std::size_t kMaxModRecords = 64;
constexpr std::size_t kMaxModTextBytes = 64 * 1024;
constexpr std::size_t kMaxWarehouseGoods = 200;
constexpr std::size_t kMaxPushNameBytes = 48;

// Faults a missing key, a value intValue does not take within lo to hi (both included), and a
// `rec` that is no record at all. The is_object test must come first, as it keeps `it` from being
// read for any other kind of value.
std::string wholeCheck(const json& rec, const char* key, int64_t lo, int64_t hi, const std::string& what) {
  auto it = rec.is_object() ? rec.find(key) : rec.end();
  if (!rec.is_object() || it == rec.end() || !platform::intValue(*it, lo, hi))
    return what + "." + key + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi);
  return "";
}

// Gives null for a missing key, a value of another kind or a parent that is no record, so callers
// can chain lookups. The pointer leads into `rec` and lasts only as long as that value does.
const json* recordAt(const json& rec, const char* key) {
  if (!rec.is_object()) return nullptr;
  auto it = rec.find(key);
  return it != rec.end() && it->is_object() ? &*it : nullptr;
}

// A break at any step of the nested records gives the same fault, naming the full path.
std::string checkInvitation(const json& body, const std::string& what) {
  const json* chal = recordAt(body, "ChalIf");
  const json* player = chal ? recordAt(*chal, "PlayerIf") : nullptr;
  const json* base = player ? recordAt(*player, "BaseIf") : nullptr;
  if (!base) return what + ".ChalIf.PlayerIf.BaseIf is no record";
  const std::string b = what + ".ChalIf.PlayerIf.BaseIf";
  if (auto why = wholeCheck(*base, "PlayerID", 1, kMaxPushPlayerId, b); !why.empty()) return why;
  auto name = base->find("Nickname");
  auto text = name == base->end() ? std::nullopt : platform::stringValue(*name);
  // The limit counts bytes, not characters: 16 characters of three UTF-8 bytes each fill all 48.
  if (!text || text->empty() || text->size() > kMaxPushNameBytes)
    return b + ".Nickname is no text of 1 to " + std::to_string(kMaxPushNameBytes) + " bytes";
  return "";
}

std::string checkModData(const json& body, const std::string& what) {
  auto list = body.find("ModIf");
  if (list == body.end() || !list->is_array() || list->empty() || list->size() > kMaxModRecords)
    return what + ".ModIf is no list of 1 to " + std::to_string(kMaxModRecords) + " records";
  // Num may be left out; it is held to its range only when present.
  if (body.contains("Num"))
    if (auto why = wholeCheck(body, "Num", 0, static_cast<int64_t>(kMaxModRecords), what); !why.empty()) return why;
  std::size_t n = 0;
  for (const json& rec : *list) {
    const std::string r = what + ".ModIf[" + std::to_string(n++) + "]";
    if (auto why = wholeCheck(rec, "BuildID", 1, 9999, r); !why.empty()) return why;
    // The BuildID check above has already turned away a `rec` that is no record, so find is sound
    // here.
    auto data = rec.find("ModData");
    const bool fits = data != rec.end() &&
                      (data->is_object() || (data->is_string() && data->get_ref<const std::string&>().size() <= kMaxModTextBytes));
    if (!fits) return r + ".ModData is no record nor a text of at most " + std::to_string(kMaxModTextBytes) + " bytes";
  }
  return "";
}

std::string checkAchievement(const json& body, const std::string& what) {
  const json* outer = recordAt(body, "Achieve");
  const json* inner = outer ? recordAt(*outer, "Achieve") : nullptr;
  if (!inner) return what + ".Achieve.Achieve is no record";
  const std::string a = what + ".Achieve.Achieve";
  if (auto why = wholeCheck(*inner, "AchieveID", 1, app::props::AchievementProp::kMaxId, a); !why.empty()) return why;
  // The range check has passed, so the key exists: at() cannot throw, and the id is within the
  // table's bounds before the lookup.
  const int64_t id = *platform::intValue(inner->at("AchieveID"));
  if (!app::props::achievementprop().getProp(static_cast<int>(id)))
    return a + ".AchieveID " + std::to_string(id) + " is no row of achievementprop";
  return "";
}

// Unlike the module list, this one may be empty, and its entries are not looked into.
std::string checkWarehouse(const json& body, const std::string& what) {
  auto list = body.find("GoodsLst");
  if (list == body.end() || !list->is_array() || list->size() > kMaxWarehouseGoods)
    return what + ".GoodsLst is no list of at most " + std::to_string(kMaxWarehouseGoods) + " entries";
  return "";
}

// Tests the push's own three keys before the body, since the body checks call find on `body` and
// count on it being a record.
std::string checkPush(const json& push, const std::string& what) {
  if (!push.is_object()) return what + " is no record";
  // A misspelt key is reported rather than silently passed over; its name is cut to 40 bytes to
  // keep the fault short.
  for (const auto& [key, value] : push.items())
    if (key != "AfterSecs" && key != "Msg" && key != "Body") return what + " has an unknown key " + key.substr(0, 40);
  if (auto why = wholeCheck(push, "AfterSecs", 0, kMaxCityPushAfterSecs, what); !why.empty()) return why;
  auto msg = push.find("Msg");
  const json* body = recordAt(push, "Body");
  if (msg == push.end() || !msg->is_string()) return what + ".Msg is no text";
  if (!body) return what + ".Body is no record";
  // get_ref throws on a value of another type, so the is_string test has to stay ahead of it.
  const std::string& name = msg->get_ref<const std::string&>();
  const std::string b = what + ".Body";
  if (name == "msgid_P_BT_INVT_NTF") return checkInvitation(*body, b);
  if (name == "msgid_P_MODDATA_NTF") return checkModData(*body, b);
  if (name == "msgid_P_NEW_ACHIEVE_NTF") return checkAchievement(*body, b);
  if (name == "msgid_P_UGOODS_CHANGE_NTF") return checkWarehouse(*body, b);
  return what + ".Msg " + name.substr(0, 60) +
         " is none of msgid_P_BT_INVT_NTF, msgid_P_MODDATA_NTF, msgid_P_NEW_ACHIEVE_NTF, msgid_P_UGOODS_CHANGE_NTF";
}

}  // namespace

// An empty accounts record passes, and so does an account with an empty list.
std::string checkCityPushesFixture(const json& fixture, const std::set<std::string>& accounts) {
  if (!fixture.is_object()) return "the file is no record";
  for (const auto& [key, value] : fixture.items())
    if (key != "accounts") return "the file has an unknown key " + key.substr(0, 40);
  const json* byAccount = recordAt(fixture, "accounts");
  if (!byAccount) return "accounts is no record";
  for (const auto& [account, pushes] : byAccount->items()) {
    const std::string a = "accounts." + account.substr(0, 40);
    if (!accounts.count(account)) return a + " is no account of accounts.json";
    if (!pushes.is_array() || pushes.size() > kMaxCityPushesPerAccount)
      return a + " is no list of at most " + std::to_string(kMaxCityPushesPerAccount) + " pushes";
    std::size_t n = 0;
    // The index counts from 0: a second push of account 12345 with AfterSecs 4000 gives
    // "accounts.12345[1].AfterSecs is no whole number of 0 to 3600".
    for (const json& push : pushes)
      if (auto why = checkPush(push, a + "[" + std::to_string(n++) + "]"); !why.empty()) return why;
  }
  return "";
}

}  // namespace orv::devserver
