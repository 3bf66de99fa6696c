/*
 * Builds the private shop's requests and applies the server's answers and pushes to the shop
 * model, the player, the bag and the battle. A request is plain data until send passes it to the
 * network. Replies first go through shopReplyFailed, then a ServerFieldReader takes out each field
 * so that one bad part does not stop the others, and events are posted after the writes they
 * announce. Pushes skip the error check and work on the current guard or shop record;
 * setListenNetWork connects them to their message ids.
 */
#include "app/models/privateShop/PriShopReplies.h"

#include <algorithm>
#include <climits>

#include "app/BattleM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/BagM.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/privateShop/priShopM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kShopReplyMaxAmount = INT64_C(1) << 50;
constexpr std::size_t kShopMaxBreakDown = 200;

// A null payload means the event is posted without one.
void shopReplyPost(std::string_view name, EventData payload = nullptr) {
  if (!ObjNotificationM) return;
  if (payload.is_null()) ObjNotificationM->postEvent(name);
  else ObjNotificationM->postEvent(name, std::move(payload));
}

// A reply whose ErrCode is there and not 0 (an unreadable one counts as an error).
bool shopReplyFailed(const nlohmann::json& reply) {
  if (!reply.is_object() || !reply.contains("ErrCode") || reply["ErrCode"].is_null()) return false;
  ServerFieldReader r("shop reply");
  // Only 0 fits the range, so a code of 5 falls back to 1 and counts as failed. A reply that is
  // not an object was let through above, so callers still have to cope with missing fields.
  return r.whole(reply, "ErrCode", 0, 0).valueOr(1) != 0;
}

const nlohmann::json& shopReplyEmpty() {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return kEmpty;
}

// The player's currencies a reply names (each only when it reads).
void shopReplyCurrencies(ServerFieldReader& r, const nlohmann::json& reply) {
  // Each currency stands alone: a reply naming only CurGold leaves coins and chips as they were.
  if (!Player) return;
  if (auto gold = r.whole(reply, "CurGold", 0, kShopReplyMaxAmount); gold.present()) Player->setGold(*gold.value);
  if (auto coin = r.whole(reply, "CurCoin", 0, kShopReplyMaxAmount); coin.present()) Player->setCoin(*coin.value);
  if (auto chip = r.whole(reply, "CurHeroChip", 0, kShopReplyMaxAmount); chip.present())
    Player->setHeroChip(*chip.value);
}

// The model of a shop type: the grid shop for SHOP_TYPE_MYSTERY, else the soul branch.
ShopGridModel* shopReplyModel(int64_t shopType) {
  // Any type other than SHOP_TYPE_MYSTERY ends at the soul branch, even an unknown one, so a
  // caller that must refuse unknown types has to check the range itself, as applyBuyItem does.
  if (!priShopM) return nullptr;
  if (shopType == SHOP_TYPE_MYSTERY) return &*priShopM;
  return &priShopM->chip();
}

}  // namespace

// ---- requests ----

namespace shopRequests {

// The three parts are the message id, the body and whether a spinner is shown while waiting.
ShopRequest buyItem(int gridIdx, int shopType) {
  return {MsgID::msgid_P_BUYITEM_REQ, {{"GridIdx", gridIdx}, {"ShopType", shopType}}, true};
}
ShopRequest refresh(int shopType) { return {MsgID::msgid_P_REFRMSHOP_REQ, {{"ShopType", shopType}}, false}; }
ShopRequest guardDividend() { return {MsgID::msgid_P_GDENC_REQ, {{"Ext", 0}}, false}; }
ShopRequest challenge() { return {MsgID::msgid_P_CHLGGUARDER_REQ, {{"Ext", 0}}, true}; }
ShopRequest guardFightStart(int64_t guardId) {
  return {MsgID::msgid_P_PVPB_REQ, {{"EnemyID", guardId}, {"PvpType", EPVP_Mshop}}, true};
}
ShopRequest challengerCount() { return {MsgID::msgid_P_GET_CHLG_PNUM_REQ, {{"Ext", 0}}, true}; }
// The body differs by the place the records are opened from: OpenType 0 from the records panel,
// Ext 0 otherwise.
ShopRequest personalLogs(bool fromRecordsPanel) {
  return {MsgID::msgid_P_GET_MSHOP_PERLOG_REQ,
          fromRecordsPanel ? nlohmann::json{{"OpenType", 0}} : nlohmann::json{{"Ext", 0}}, false};
}
ShopRequest publicLogs() { return {MsgID::msgid_P_GET_MSHOP_PUBLOG_REQ, {{"Ext", 0}}, false}; }
ShopRequest breakDown(const std::vector<std::pair<int, int64_t>>& stones) {
  // Created as an array so that an empty choice is sent as an empty list and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, num] : stones) list.push_back({{"ID", id}, {"Num", num}});
  // Num has to stay ahead of GoodsLst: braces evaluate from left to right, and after the move the
  // list would count 0.
  return {MsgID::msgid_P_BREAK_DOWN_HC_REQ, {{"Num", list.size()}, {"GoodsLst", std::move(list)}}, true};
}
ShopRequest monsterGuardResult(int bRet) { return {MsgID::msgid_P_MSHOPBO_REQ, {{"BRet", bRet}}, true}; }
ShopRequest guardQuery() { return {MsgID::msgid_P_GET_GDPLAYERIF_REQ, {{"Ext", 0}}, false}; }

// True means the message was handed to the network, not that the server has answered.
bool send(const ShopRequest& request) {
  if (!NetworkM) return false;
  NetworkM->sendMsg(request.msgID, request.body, request.spinner);
  return true;
}

}  // namespace shopRequests

// ---- replies ----

namespace shopReplies {

// Nothing is returned only for a refused purchase. When the cell part is dropped, the currencies
// and the goods count are still applied and a result without changedCell comes back.
std::optional<BuyResult> applyBuyItem(const nlohmann::json& ack) {
  if (shopReplyFailed(ack)) return std::nullopt;
  ServerFieldReader r("shop purchase reply");
  const auto type = r.whole(ack, "ShopType", SHOP_TYPE_MYSTERY, SHOP_TYPE_HEROCHIP);
  const auto grid = r.whole(ack, "GridIdx", 0, INT32_MAX);
  BuyResult out;
  out.shopType = static_cast<int>(type.valueOr(SHOP_TYPE_MYSTERY));
  out.gridIdx = static_cast<int>(grid.valueOr(0));
  const ShopKind kind = out.shopType == SHOP_TYPE_MYSTERY ? ShopKind::Grid : ShopKind::SoulBranch;
  // The type falls back to SHOP_TYPE_MYSTERY in the result, but without a readable type no model
  // is chosen, so the fallback never changes a cell of the grid shop.
  ShopGridModel* model = type.present() ? shopReplyModel(out.shopType) : nullptr;
  // The cell part: only a cell the reply and the model both hold.
  const nlohmann::json* shopif = r.object(ack, "Shopif");
  const nlohmann::json* list = shopif ? r.list(*shopif, "ItemInfo", kMaxShopCells) : nullptr;
  if (!model) {
    // The checks run from the model to the index to the cell itself, and each relies on the one
    // before it.
    r.fault("ShopType", "names no shop; the cell part is dropped");
  } else if (!list || out.gridIdx < 1 || out.gridIdx > static_cast<int>(list->size()) ||
             out.gridIdx > static_cast<int>(model->getItmeInfo().size())) {
    r.fault("GridIdx", "names no cell; the cell part is dropped");
  } else if (auto cell = readShopCell((*list)[static_cast<size_t>(out.gridIdx - 1)], kind, "purchased cell")) {
    // A cell whose state is unchanged is neither written nor reported, so changedCell tells the
    // caller that there is something to redraw.
    if (model->isItemStateChange(out.gridIdx, cell->SelOutSt)) {
      model->setItemInfoByIndex(out.gridIdx, *cell);
      out.changedCell = *cell;
    }
  }
  shopReplyCurrencies(r, ack);
  if (const nlohmann::json* goods = r.object(ack, "CurGoodIf")) {
    const auto id = r.whole(*goods, "ID", 1, INT32_MAX);
    const auto num = r.whole(*goods, "Num", 0, kShopReplyMaxAmount);
    if (id.present() && num.present() && BagM) {
      // Num is the count the bag holds afterwards, not the amount bought, so applying the same
      // reply twice gives the same bag.
      BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value);
      shopReplyPost(BAG_ADD_GOODS);
    }
  }
  r.logFaults();
  return out;
}

// The type is returned even when the goods could not be replaced, and the currencies are applied
// in either case.
std::optional<int> applyRefresh(const nlohmann::json& ack) {
  if (shopReplyFailed(ack)) return std::nullopt;
  ServerFieldReader r("shop refresh reply");
  const auto type = r.whole(ack, "ShopType", INT32_MIN, INT32_MAX);
  // The range given above is that of a 32-bit int, so the cast loses nothing. An unreadable type
  // becomes 0.
  const int shopType = static_cast<int>(type.valueOr(0));
  const ShopKind kind = shopType == SHOP_TYPE_MYSTERY ? ShopKind::Grid : ShopKind::SoulBranch;
  const nlohmann::json* shopif = r.object(ack, "Shopif");
  // Both the model and the goods are needed; if either is missing, the old cells and refresh count
  // stay together.
  if (ShopGridModel* model = shopReplyModel(shopType); model && shopif) {
    ShopGrid g = readShopGrid(*shopif, kind, "refreshed cell");
    model->setRefreshCount(g.RefrNum);
    model->setItemInfo(std::move(g.ItemInfo), g.Num);
  } else {
    r.fault("Shopif", "missing; the shop keeps its goods");
  }
  shopReplyCurrencies(r, ack);
  r.logFaults();
  return shopType;
}

// Posts the dividend for display and writes nothing to the model or the player. False means that
// the reply was refused, that no player guards the shop, or that it speaks of another guard.
bool applyGuardDividend(const nlohmann::json& ack) {
  if (shopReplyFailed(ack) || !priShopM || !priShopM->isPlayer()) return false;
  ServerFieldReader r("guard dividend reply");
  const nlohmann::json* gd = r.object(ack, "GdPIf");
  const auto id = gd ? r.whole(*gd, "PlayerID", 0, INT64_MAX) : Field<int64_t>{};
  // The guard may have changed since the request was sent, so the id is compared with the present
  // one. Passing this test also proves that gd is not null for the reads below.
  if (!id.present() || *id.value != priShopM->getPlayer()->getPlayerID()) {
    r.logFaults();
    logInfo("priShopM: a dividend reply of another guard is dropped");
    return false;
  }
  const auto hourly = priShopM->getCurEnc().value_or(std::make_pair(int64_t{0}, int64_t{0}));
  // The amount shown is the reply's plus the model's current one: EncCoin 200 with 50 in the model
  // gives 250. A missing part counts as 0.
  const int64_t coin = r.whole(ack, "EncCoin", 0, kShopReplyMaxAmount).valueOr(0) + hourly.first;
  const int64_t gold = r.whole(ack, "EncGold", 0, kShopReplyMaxAmount).valueOr(0) + hourly.second;
  nlohmann::json nick = gd->contains("Nickname") && (*gd)["Nickname"].is_string() ? (*gd)["Nickname"] : nlohmann::json("");
  EventData payload{{"coin", coin},
                    {"gold", gold},
                    {"mid", r.whole(*gd, "MID", 0, INT64_MAX).valueOr(0)},
                    {"lvl", r.whole(*gd, "Lvl", 0, 9999).valueOr(0)},
                    {"nickName", std::move(nick)}};
  r.logFaults();
  shopReplyPost(PRIVATE_SHOP_SET_ENC, std::move(payload));
  return true;
}

// Currencies are taken over whether or not the challenge is accepted, as long as the reply itself
// is no error.
std::optional<ChallengeResult> applyChallenge(const nlohmann::json& ack) {
  if (shopReplyFailed(ack)) return std::nullopt;
  ServerFieldReader r("guard challenge reply");
  shopReplyCurrencies(r, ack);
  ChallengeResult out;
  out.ExType = r.whole(ack, "ExType", INT32_MIN, INT32_MAX).valueOr(0);
  out.BtType = r.whole(ack, "BtType", INT32_MIN, INT32_MAX).valueOr(0);
  // An ExType that is missing or does not read counts as 0 and so as accepted.
  out.accepted = out.ExType == 0;
  r.logFaults();
  if (out.accepted && priShopM) {
    // The kind of fight and the whole reply are kept in the model for the battle that follows; a
    // challenge that is not accepted leaves the earlier ones in place.
    priShopM->CurPvpType = EPVP_Mshop;
    priShopM->setFigthData(ack);
  }
  return out;
}

// Starts the battle only for a message of the shop's own kind with data for both sides. False
// means that no battle was started.
bool startGuardFight(const nlohmann::json& ntf) {
  if (shopReplyFailed(ntf) || !FmtM || !BattleM) return false;
  ServerFieldReader r("guard fight start");
  const auto kind = r.whole(ntf, "PvpType", INT32_MIN, INT32_MAX);
  if (!kind.present() || *kind.value != EPVP_Mshop) {
    r.logFaults();
    logError("priShopM: a battle start not of the shop's kind; no battle");
    return false;
  }
  // A missing MInfo or EInfo shows up as an empty result, tested below after the faults are
  // logged.
  auto mine = FmtM->getPlayerBData(r.object(ntf, "MInfo"));
  auto enemy = FmtM->getPlayerBData(r.object(ntf, "EInfo"));
  r.logFaults();
  if (!mine || !enemy) {
    logError("priShopM: a guard fight start without both sides' data; no battle");
    return false;
  }
  battle::BattleParams params;
  params.PvpType = EPVP_Mshop;
  params.insID = {luaDefine::MSHOPPVP_INS_ID, 0};
  // Both sides are moved into the battle, so mine and enemy must not be used after this.
  BattleM->battle(std::move(*mine), std::move(*enemy), params);
  return true;
}

// Keeps the server's order; sortLogsNewestFirst is a separate step. A list that does not read
// gives an empty result, not a failure.
std::vector<ShopLogEntry> readLogs(const nlohmann::json& ack) {
  std::vector<ShopLogEntry> out;
  ServerFieldReader r("shop records");
  const nlohmann::json* list = r.list(ack, "LogLst", kMaxShopLogs);
  if (list)
    for (const auto& e : *list) {
      const nlohmann::json* log = r.object(e, "LogIf");
      const auto idx = log ? r.whole(*log, "Idx", 0, INT64_MAX) : Field<int64_t>{};
      // The index identifies a record for the marker logic, so an entry without one is useless. A
      // present index also proves that log is not null.
      if (!idx.present()) {
        r.fault("LogIf", "an entry without an index is skipped");
        continue;
      }
      ShopLogEntry entry;
      entry.Idx = *idx.value;
      entry.ChlgID = r.whole(*log, "ChlgID", 0, INT64_MAX).valueOr(0);
      entry.BeChlgID = r.whole(*log, "BeChlgID", 0, INT64_MAX).valueOr(0);
      entry.ChlgTime = r.whole(*log, "ChlgTime", 0, INT64_MAX).valueOr(0);
      // A result other than 0 or 1 leaves the entry's default in place.
      if (auto rlt = r.whole(*log, "ChlgRlt", 0, 1); rlt.present()) entry.ChlgRlt = static_cast<int>(*rlt.value);
      if (auto it = log->find("DpsData"); it != log->end() && it->is_string()) entry.DpsData = it->get<std::string>();
      // The slots point into the local entry, so they have to be filled before it is moved into
      // the list. A block that is missing becomes an empty object, which lets readers look up
      // fields without a null test.
      for (auto [key, slot] : {std::pair<const char*, nlohmann::json*>{"BaseIf", &entry.BaseIf},
                               {"ChlgPIf", &entry.ChlgPIf},
                               {"BeChlgPIf", &entry.BeChlgPIf}}) {
        const nlohmann::json* o = r.object(e, key);
        *slot = o ? *o : shopReplyEmpty();
      }
      out.push_back(std::move(entry));
    }
  r.logFaults();
  return out;
}

// Records of the same second keep the order they came in. One without a readable time has 0 and
// sinks to the end.
void sortLogsNewestFirst(std::vector<ShopLogEntry>& logs) {
  std::stable_sort(logs.begin(), logs.end(),
                   [](const ShopLogEntry& a, const ShopLogEntry& b) { return a.ChlgTime > b.ChlgTime; });
}

std::optional<int64_t> newestDefenceIdx(const std::vector<ShopLogEntry>& logs, int64_t me) {
  if (me <= 0) return std::nullopt;  // 0 names the monster guard, never the player
  // Sorts a copy, so the caller's list keeps its order. With index 7 at time 100 and index 9 at
  // time 300, both against this player, the answer is 9.
  std::vector<ShopLogEntry> sorted = logs;
  sortLogsNewestFirst(sorted);
  for (const ShopLogEntry& e : sorted)
    if (e.BeChlgID == me) return e.Idx;
  return std::nullopt;
}

// The marker shows when the newest defence differs from the stored index: stored 7 and newest 9
// show it.
bool recordMarkerShown(const std::vector<ShopLogEntry>& logs, std::optional<int64_t> storedIdx) {
  if (!storedIdx || !priShopM || priShopM->isSelf() != true) return false;
  const int64_t me = Player ? Player->getID() : 0;
  // Without a defence the stored index is compared with itself, so the marker stays hidden.
  return newestDefenceIdx(logs, me).value_or(*storedIdx) != *storedIdx;
}

bool newRecordMarkerShown() { return priShopM && priShopM->isSelf() == true; }

namespace {

// The successful break-down's writes: the chips and the bag counts left.
bool writeBreakDown(const nlohmann::json& ack) {
  // Leaves before any write, so a refused break-down changes neither chips nor bag.
  if (shopReplyFailed(ack)) return false;
  ServerFieldReader r("break-down reply");
  if (auto chip = r.whole(ack, "CurHeroChip", 0, kShopReplyMaxAmount); chip.present() && Player)
    Player->setHeroChip(*chip.value);
  if (const nlohmann::json* left = r.list(ack, "LeftIf", kShopMaxBreakDown))
    for (const auto& e : *left) {
      const auto id = r.whole(e, "ID", 1, INT32_MAX);
      const auto num = r.whole(e, "Num", 0, kShopReplyMaxAmount);
      // Each entry sets the remaining count of its goods, and a bad one does not stop the rest.
      if (id.present() && num.present() && BagM) BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value);
      else r.fault("LeftIf", "an entry without goods and count is skipped");
    }
  r.logFaults();
  return true;
}

}  // namespace

// The writes come first, so a view that redraws on the event finds the new counts. Keeping them in
// a function of their own means that its early return cannot skip the event.
bool applyBreakDown(const nlohmann::json& ack) {
  const bool applied = writeBreakDown(ack);
  // Every reply, a refused one too, ends the choice: the view shows the bag as it is.
  shopReplyPost(TALENT_BAG_DONATE_UPDATE);
  return applied;
}

bool applyGuardQuery(const nlohmann::json& ack) {
  if (shopReplyFailed(ack) || !priShopM) return false;
  // Looking up a key in JSON that is not an object gives end, so such a reply takes the same path
  // as a missing record.
  auto it = ack.find("GdPlayerIf");
  if (it == ack.end() || !it->is_object()) {
    logError("priShopM: a guard answer without a guard record; the guard stays");
    return false;
  }
  priShopM->watchChange(readGdPlayerIf(*it), true);
  return true;
}

// The event is posted even without a shop model, so whoever waits for the save is still told.
void applyGuardTeamSaved(std::vector<GuardHero> heroes) {
  if (priShopM) priShopM->setPlayerFmt(std::move(heroes));
  shopReplyPost(PRIVATE_SHOP_SET_FMT);
}

}  // namespace shopReplies

// ---- the pushes ----

namespace shopPushes {

// Does the same as applyGuardQuery with a record the server sends unasked, so there is no error
// code to check.
void guardChanged(const nlohmann::json& body) {
  if (!priShopM) return;
  auto it = body.find("GdPlayerIf");
  if (it == body.end() || !it->is_object()) {
    logError("priShopM: a guard change without a guard record is ignored");
    return;
  }
  priShopM->watchChange(readGdPlayerIf(*it), true);
}

void guardTeamChanged(const nlohmann::json& body) {
  if (!priShopM || !priShopM->getPlayer()) return;
  ServerFieldReader r("guard team push");
  const auto id = r.whole(body, "GdPID", 0, INT64_MAX);
  const nlohmann::json* fmt = r.object(body, "HeroFmt");
  const nlohmann::json* list = fmt ? r.list(*fmt, "HeroLst", kMaxGuardHeroes) : nullptr;
  r.logFaults();
  // A push for a guard who has since been replaced is ignored. So is one without a list, as
  // treating it as empty would wipe the guard's line-up.
  if (!id.present() || *id.value != priShopM->getPlayer()->getPlayerID() || !list) return;
  priShopM->getPlayer()->setFmt(readGuardHeroes(list, "guard heroes"));
}

void shopRecord(const nlohmann::json& body) {
  if (!priShopM) return;
  // Takes over the new record before the stay time is read, so the event carries the new value.
  priShopM->init(body);
  shopReplyPost(TOWER_PRISHOP_RESET_TIME, EventData{{"subStayTime", priShopM->getSubStayTime()}});
}

void stayRetimed(const nlohmann::json& body) {
  if (!priShopM) return;
  ServerFieldReader r("stay re-timing");
  const auto stay = r.whole(body, "StayTime", 0, INT64_C(1) << 40);
  const auto trgr = r.whole(body, "TrgrType", INT32_MIN, INT32_MAX);
  const auto first = r.whole(body, "FirstRefrT", 0, INT64_C(1) << 40);
  r.logFaults();
  // Both times are needed, because resetTime sets them together. TrgrType may be missing and then
  // reads as 0.
  if (!stay.present() || !first.present()) {
    logError("priShopM: a stay re-timing without its times is ignored");
    return;
  }
  priShopM->resetTime(*stay.value, trgr.valueOr(0), *first.value);
  shopReplyPost(TOWER_PRISHOP_RESET_TIME, EventData{{"subStayTime", priShopM->getSubStayTime()}});
}

// A won fight takes the shop index from the new guard's record, any other outcome updates the
// terms for the next challenge. Both events go out even when BOIf is missing.
void guardFightOver(const nlohmann::json& body) {
  if (!priShopM) return;
  ServerFieldReader r("guard fight result");
  if (const nlohmann::json* bo = r.object(body, "BOIf")) {
    // Only 1 is a win; a missing or unreadable BRet takes the other branch.
    if (r.whole(*bo, "BRet", INT32_MIN, INT32_MAX).valueOr(0) == 1) {
      const nlohmann::json* guards = r.list(*bo, "GdPlayerIf", 16);
      // Only the first guard in the list is used, and only for its MShopIdx; the guard shown in
      // the model is not changed here.
      if (guards && !guards->empty() && (*guards)[0].is_object())
        priShopM->curMShopIdx = readGdPlayerIf((*guards)[0]).PublicIf.MShopIdx;
      else r.fault("GdPlayerIf", "a won fight names no new guard");
    } else {
      const int64_t term = r.whole(*bo, "MShopIdx", 0, INT64_MAX).valueOr(0);
      priShopM->setChallengeTerms(priShopM->curMShopIdx, term);
      shopReplyPost(PRIVATE_SHOP_CLGGOLD_CHANGE);
    }
  }
  // Stored before Battle_Save_BLog_Event is posted, so its listeners find the index of this fight.
  if (auto idx = r.whole(body, "BLIdx", 0, INT64_MAX); idx.present()) sessionGlobals().PVPBLogIdx = *idx.value;
  r.logFaults();
  shopReplyPost(Battle_Save_BLog_Event);
  shopReplyPost(PRIVATE_SHOP_MSHOPBTOVER_NTF, EventData{{"data", body}});
}

void guardBaseChanged(const nlohmann::json& body) {
  if (!priShopM || !priShopM->getPlayer()) return;
  auto it = body.find("BaseIf");
  if (it == body.end() || !it->is_object()) {
    logError("priShopM: a guard data push without BaseIf is ignored");
    return;
  }
  // Written before the union name is read, so the event carries the new name and not the previous
  // one.
  priShopM->getPlayer()->setBaseIfData(readGuardBaseIf(*it));
  // The bus stamps every payload's "name" with the event's own, so the union
  // name travels as "unionName" too.
  const std::string& unionName = priShopM->getPlayer()->getUnionName();
  shopReplyPost(PRIVATE_SHOP_GD_UNIONINFO, EventData{{"name", unionName}, {"unionName", unionName}});
}

void challengerCount(const nlohmann::json& body) {
  if (!priShopM) return;
  ServerFieldReader r("challenger count");
  // A count that is missing or does not read sets 0 and does not keep the old number.
  priShopM->setBtNum(r.whole(body, "BtNum", 0, INT32_MAX).valueOr(0));
  r.logFaults();
  shopReplyPost(kShopChallengerCountEvent);
}

void guardRetimed(const nlohmann::json& body) {
  if (!priShopM || !priShopM->getPlayer()) return;
  ServerFieldReader r("guard re-timing");
  const auto t = r.whole(body, "GdTime", 0, INT64_C(1) << 40);
  r.logFaults();
  // Here an unreadable time keeps the guard's old one, and no event is posted.
  if (!t.present()) return;
  priShopM->getPlayer()->setTime(*t.value);
  shopReplyPost(PRIVATE_SHOP_GDPLAER_GDTIME);
}

}  // namespace shopPushes

// ---- the main city's registrations ----

void PrivateShopModel::setListenNetWork(MsgOwner* owner) {
  // Without a network or an owner nothing is registered.
  if (!NetworkM || !owner) return;
  using Push = void (*)(const nlohmann::json&);
  // Each message id is paired with its handler, so a new push needs only another row. The answer
  // to the challengerCount request is handled here too, among the pushes.
  const std::pair<int, Push> pushes[] = {
      {MsgID::msgid_P_CHGGDPLAYER_NTF, &shopPushes::guardChanged},
      {MsgID::msgid_P_MSHOPGDFMT_NTF, &shopPushes::guardTeamChanged},
      {MsgID::msgid_P_MYSTERYSHOP_NTF, &shopPushes::shopRecord},
      {MsgID::msgid_P_RESETTIME_NTF, &shopPushes::stayRetimed},
      {MsgID::msgid_P_MSHOPBTOVER_NTF, &shopPushes::guardFightOver},
      {MsgID::msgid_P_GDPLAYER_UIF_NTF, &shopPushes::guardBaseChanged},
      {MsgID::msgid_P_GET_CHLG_PNUM_ACK, &shopPushes::challengerCount},
      {MsgID::msgid_P_GDPLAYER_GDTIME_NTF, &shopPushes::guardRetimed},
  };
  for (const auto& entry : pushes) {
    // Copied out of the table because the handler outlives this function, while the table and the
    // loop's entry do not.
    const Push push = entry.second;
    // The handlers need only the body, so the other message arguments are dropped. The last
    // argument is true for the fight-over message alone.
    NetworkM->registerMsg(
        entry.first, guarded(alive_, [push](int32_t, uint32_t, int32_t, MsgData& body) { push(body); }), owner,
        entry.first == MsgID::msgid_P_MSHOPBTOVER_NTF);
  }
}

}  // namespace orv::app
