#pragma once
// The city's timed pushes (citypushes.json): what the server sends a
// player's main city a set time after each fresh entry, per account.
//
//   {"accounts": {"12345": [
//     {"AfterSecs": 20, "Msg": "msgid_P_BT_INVT_NTF", "Body": {"ChalIf": {...}}},
//     {"AfterSecs": 30, "Msg": "msgid_P_MODDATA_NTF",
//      "Body": {"Num": 1, "ModIf": [{"BuildID": 45, "ModData": {"Energy": 35}}]}},
//     {"AfterSecs": 40, "Msg": "msgid_P_NEW_ACHIEVE_NTF", "Body": {"Achieve": {...}}},
//     {"AfterSecs": 50, "Msg": "msgid_P_UGOODS_CHANGE_NTF", "Body": {"GoodsLst": [...]}}]}}
//
// Only the four kinds the city takes are allowed. An invitation names its
// inviter (ChalIf.PlayerIf.BaseIf.PlayerID, Nickname); a module record's
// ModData is a record (sent as its JSON text) or a text sent as it is; an
// achievement is a row of the client's achievement table.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxCityPushesPerAccount = 32;
inline constexpr int64_t kMaxCityPushAfterSecs = 3600;

// "" when the fixture passes, else the fault (without the file name).
// `accounts` are the names of accounts.json; every account named must be one.
std::string checkCityPushesFixture(const nlohmann::json& fixture, const std::set<std::string>& accounts);

}  // namespace orv::devserver
