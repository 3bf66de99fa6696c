#pragma once
// The mystery shop's requests and the appliers of their replies. Each
// builder gives the request as it is sent (id, body, spinner); each applier
// takes a decoded reply and makes its writes (models, the player's
// currencies, the bag) and posts its events, returning what the screen that
// registered it still has to show. The screens, the line-ups and the main
// city send and register through these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/privateShop/ShopRecords.h"

namespace orv::app {

// The two shops of the merchant, as the messages name them.
inline constexpr int SHOP_TYPE_MYSTERY = 5;  // the merchant's grid shop
inline constexpr int SHOP_TYPE_HEROCHIP = 6;  // its soul branch

// Posted, under this literal name, when the challenger count arrives.
inline constexpr std::string_view kShopChallengerCountEvent = "PRIVATE_SHOP_GET_NUM_ACK";

struct ShopRequest {
  int msgID = 0;
  nlohmann::json body;
  bool spinner = true;
};

namespace shopRequests {
ShopRequest buyItem(int gridIdx, int shopType);
ShopRequest refresh(int shopType);
ShopRequest guardDividend();
ShopRequest challenge();
ShopRequest guardFightStart(int64_t guardId);
ShopRequest challengerCount();
// The personal records: {Ext 0} from the shop screen, {OpenType 0} from the records panel.
ShopRequest personalLogs(bool fromRecordsPanel);
ShopRequest publicLogs();
// The soul stones to break down: (goods id, count) each.
ShopRequest breakDown(const std::vector<std::pair<int, int64_t>>& stones);
ShopRequest monsterGuardResult(int bRet);
ShopRequest guardQuery();
// Sends through NetworkM; false when there is no session.
bool send(const ShopRequest& request);
}  // namespace shopRequests

// One entry of a record list.
struct ShopLogEntry {
  int64_t Idx = 0;
  int64_t ChlgID = 0;
  int64_t BeChlgID = 0;  // 0 = the monster guard
  int64_t ChlgTime = 0;
  std::optional<int> ChlgRlt;  // 1 = the challenger won, 0 = lost; none: another value
  std::string DpsData;
  nlohmann::json BaseIf, ChlgPIf, BeChlgPIf;  // as sent (objects; empty when absent)
};

namespace shopReplies {

// Purchase: the shop's cell (when its state changed), the currencies and the bag.
struct BuyResult {
  int shopType = 0;
  int gridIdx = 0;
  std::optional<ShopCell> changedCell;  // the new cell when its sale state changed
};
std::optional<BuyResult> applyBuyItem(const nlohmann::json& ack);

// Refresh: that shop's count and cells, the gold; the shop type refreshed.
std::optional<int> applyRefresh(const nlohmann::json& ack);

// Dividend poll: posts PRIVATE_SHOP_SET_ENC for the current player guard;
// false when the reply was dropped.
bool applyGuardDividend(const nlohmann::json& ack);

// Challenge: the gold always; an accepted one marks the guard fight and keeps
// the reply as the fight record.
struct ChallengeResult {
  bool accepted = false;
  int64_t ExType = 0;
  int64_t BtType = 0;  // 1 = a player guards
};
std::optional<ChallengeResult> applyChallenge(const nlohmann::json& ack);

// The guard fight's start (802 of the shop's kind): starts the battle of both
// sides' data on the shop's battlefield; false when nothing started.
bool startGuardFight(const nlohmann::json& ntf);

// Record lists: the readable entries, at most kMaxShopLogs.
inline constexpr std::size_t kMaxShopLogs = 200;
std::vector<ShopLogEntry> readLogs(const nlohmann::json& ack);
// The entries newest first (by ChlgTime; equal times keep the order sent).
void sortLogsNewestFirst(std::vector<ShopLogEntry>& logs);
// The index of the newest fight in which `me` defended, over the whole list:
// what the records panel saves and the marker compares with.
std::optional<int64_t> newestDefenceIdx(const std::vector<ShopLogEntry>& logs, int64_t me);
// The record marker at the shop screen's entry: shown when the player guards,
// a stored index exists and the newest fight against the player differs.
bool recordMarkerShown(const std::vector<ShopLogEntry>& logs, std::optional<int64_t> storedIdx);
// A new personal record while the screen is shown: marked when the player guards.
bool newRecordMarkerShown();

// Break-down: hero chips and bag counts on success; true when applied. Every
// reply then posts TALENT_BAG_DONATE_UPDATE, which resets the selection.
bool applyBreakDown(const nlohmann::json& ack);

// The guard query on the return to the foreground: the guard installed.
bool applyGuardQuery(const nlohmann::json& ack);

// The own guard team saved: written into the guard, PRIVATE_SHOP_SET_FMT posted.
void applyGuardTeamSaved(std::vector<GuardHero> heroes);

}  // namespace shopReplies

}  // namespace orv::app

namespace orv::app::shopPushes {

// The eight pushes the shop takes for the main city, each with its writes
// and events.
void guardChanged(const nlohmann::json& body);      // msgid_P_CHGGDPLAYER_NTF
void guardTeamChanged(const nlohmann::json& body);  // msgid_P_MSHOPGDFMT_NTF
void shopRecord(const nlohmann::json& body);        // msgid_P_MYSTERYSHOP_NTF
void stayRetimed(const nlohmann::json& body);       // msgid_P_RESETTIME_NTF
void guardFightOver(const nlohmann::json& body);    // msgid_P_MSHOPBTOVER_NTF (takes errors)
void guardBaseChanged(const nlohmann::json& body);  // msgid_P_GDPLAYER_UIF_NTF
void challengerCount(const nlohmann::json& body);   // msgid_P_GET_CHLG_PNUM_ACK
void guardRetimed(const nlohmann::json& body);      // msgid_P_GDPLAYER_GDTIME_NTF

}  // namespace orv::app::shopPushes
