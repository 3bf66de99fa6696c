/*
 * Keeps the shop record, the current guard and the countdown of the merchant's stay, and posts an
 * event when one of them changes what is shown. initShop fills everything from one JSON record,
 * then decides from the clock whether the merchant is present. From then on onLoopByOneSecond
 * drives countStay, which closes the shop when the stay runs out. Guards are replaced through
 * watchChange, which also makes the next challenge free. Both shops run the same ShopGridModel
 * code on different grids of one shared record, so emptying that record empties both.
 */
#include "app/models/privateShop/priShopM.h"

#include <cmath>
#include <cstdio>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/props/mysteryshopbaseprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// An arrival this far ahead already counts as present.
constexpr int64_t kShopArrivalLead = 5;

// Without a time service the clock reads 0, and shopServerTime hands its argument back unchanged.
int64_t shopNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
int64_t shopServerTime(int64_t t) { return TimeEventM ? TimeEventM->getServTZTimes(t) : t; }

void shopPost(std::string_view name, EventData payload = nullptr) {
  if (!ObjNotificationM) return;
  if (payload.is_null()) ObjNotificationM->postEvent(name);
  else ObjNotificationM->postEvent(name, std::move(payload));
}

// The checks come before llround, whose result is unspecified for NaN or infinity. Halves round
// away from zero, so 12.5 becomes 13.
std::optional<int64_t> shopPrice(std::optional<double> v) {
  if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
  return static_cast<int64_t>(std::llround(*v));
}

}  // namespace

std::string priShopSubTime::getStringTime(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  // The largest int64_t count gives 16 digits of hours, so the text needs at most 23 characters
  // with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  return text;
}

// ---- the grid operations ----

const std::vector<ShopCell>& ShopGridModel::getItmeInfo() const {
  // Static, because the caller gets a reference that must outlive this call even when there is no
  // record.
  static const std::vector<ShopCell> kNone;
  const ShopGrid* g = grid();
  return g ? g->ItemInfo : kNone;
}

int64_t ShopGridModel::getRefreshCount() const {
  const ShopGrid* g = grid();
  return g ? g->RefrNum : 0;
}

void ShopGridModel::setRefreshCount(int64_t n) {
  if (ShopGrid* g = grid()) g->RefrNum = n;
}

// Replaces the cells together with Num; RefrNum is left alone and has its own setter.
void ShopGridModel::setItemInfo(std::vector<ShopCell> list, int64_t num) {
  if (ShopGrid* g = grid()) {
    g->ItemInfo = std::move(list);
    g->Num = num;
  }
}

bool ShopGridModel::setItemInfoByIndex(int i, const ShopCell& cell) {
  ShopGrid* g = grid();
  // Cells count from 1, so i = 1 is element 0 and i = size() is the last one.
  if (!g || i < 1 || i > static_cast<int>(g->ItemInfo.size())) return false;
  g->ItemInfo[static_cast<size_t>(i - 1)] = cell;
  return true;
}

bool ShopGridModel::isItemStateChange(int i, int state) const {
  const ShopGrid* g = grid();
  if (!g || i < 1 || i > static_cast<int>(g->ItemInfo.size())) return false;
  return g->ItemInfo[static_cast<size_t>(i - 1)].SelOutSt != state;
}

// The count holds refreshes already made, so after two the table is asked for the third. Without a
// record the count reads 0 and the first price is given.
std::optional<int64_t> ChipShopModel::getRefreshCost() const {
  return shopPrice(props::mysteryshopbaseprop().heroChipRefreshCost(static_cast<int>(getRefreshCount() + 1)));
}

// ---- the record ----

PrivateShopModel::PrivateShopModel()
    : SectionModel("priShopM", RawSection::NotKept), data_(std::make_shared<std::optional<ShopIf>>()), chip_(data_) {}

PrivateShopModel::~PrivateShopModel() = default;

void PrivateShopModel::onInit(const nlohmann::json* section) {
  if (section) initShop(*section);
}

void PrivateShopModel::initShop(const nlohmann::json& mShopIf) {
  if (!mShopIf.is_object()) {
    logError("priShopM: the shop record is no record; the shop keeps what it had");
    return;
  }
  // Static, since part returns a reference to it that is used after the lambda has ended.
  static const nlohmann::json kNone = nlohmann::json::object();
  auto part = [&](const char* key) -> const nlohmann::json& {
    auto it = mShopIf.find(key);
    if (it == mShopIf.end() || it->is_null()) return kNone;
    if (!it->is_object()) {
      logError("priShopM: MShopIf.%s is no record; read as empty", key);
      return kNone;
    }
    return *it;
  };
  // A guard object is made even when GdPlayerIf is absent, so player can be dereferenced further
  // down.
  player = std::make_unique<gdPlayer>(readGdPlayerIf(part("GdPlayerIf")));
  *data_ = readShopIf(part("ShopIf"));
  chip_.init(**data_);
  if (chipShopM.tryGet() != &chip_) logInfo("priShopM: the soul branch module is not this shop's");
  // Presence: arrived (or arriving within a few seconds) and not yet gone.
  const ShopIf& s = **data_;
  // With an arrival at 1000 and a StayTime of 600, the merchant is present from 995 up to and
  // including 1599.
  const int64_t now = shopNow();
  bool present = false;
  if (s.FirstRefrT) {
    const int64_t first = shopServerTime(*s.FirstRefrT);
    present = first <= now + kShopArrivalLead && now < first + s.StayTime;
  }
  shopIsOpen = present;
  if (present) countStay();
  setChallengeTerms(player->getMShopIdx(), s.MShopIdx);
  // Asks isOpen() instead of using present, because countStay may have closed the shop in between.
  shopPost(PRIVATE_SHOP_SHOW, EventData{{"isOpen", isOpen()}});
}

void PrivateShopModel::onClear() {
  player.reset();
  // Empties the optional but keeps the shared pointer, so chip_ sees the record disappear too.
  data_->reset();
  shopIsOpen.reset();
  lastTimes.reset();
  curMShopIdx = lastMShopIdx = 0;
  isFreeToChallengeFlag = true;
  lastWatchID = 0;
  isClimbFlag = false;
  BtNum.reset();
  temp.fight.reset();
  star = 0;
  curPlayerID.reset();
  CurPvpType.reset();
}

void PrivateShopModel::countStay() {
  if (!*data_ || !(*data_)->FirstRefrT) return;
  const ShopIf& s = **data_;
  // An arrival at 1000 with a StayTime of 600 leaves 150 at 1450. At 997 the sum gives 603, which
  // the upper limit brings back to 600.
  int64_t rest = s.StayTime - (shopNow() - shopServerTime(*s.FirstRefrT));
  if (rest < 0) rest = 0;
  if (rest > s.StayTime) rest = s.StayTime;
  lastTimes = rest;
  if (rest == 0) {
    // The flag drops before the events go out, so a listener that asks isOpen() gets false. It
    // also stops the one-second tick from coming back here and posting them again.
    shopIsOpen = false;
    shopPost(PRIVATE_SHOP_SHOW, EventData{{"isOpen", false}});
    shopPost(PRIVATE_SHOP_LEFT);
  }
}

void PrivateShopModel::onLoopByOneSecond() {
  if (isOpen()) countStay();
}

// Worked out afresh from the clock, not taken from lastTimes, and without countStay's limits:
// before the arrival it exceeds StayTime.
int64_t PrivateShopModel::getSubStayTime() const {
  if (!*data_ || !(*data_)->FirstRefrT) return 0;
  return shopServerTime(*(*data_)->FirstRefrT) + (*data_)->StayTime - shopNow();
}

void PrivateShopModel::resetTime(int64_t stayTime, int64_t trgrType, int64_t firstRefrT) {
  // Starts an empty record when there is none. Neither shopIsOpen nor lastTimes is touched here:
  // an open shop picks up the new times at its next tick, a closed one stays closed.
  if (!*data_) *data_ = ShopIf{};
  (*data_)->StayTime = stayTime;
  (*data_)->TrgrType = trgrType;
  (*data_)->FirstRefrT = firstRefrT;
}

// ---- the guard ----

void PrivateShopModel::setChallengeTerms(int64_t guardTerm, int64_t lastTerm) {
  curMShopIdx = guardTerm;
  lastMShopIdx = lastTerm;
  // Indices 8 and 7 make the challenge free; 7 and 7 do not.
  isFreeToChallengeFlag = curMShopIdx != lastMShopIdx;
}

void PrivateShopModel::watchChange(const GdPlayerIf& record, bool isFadeOut) {
  // Must be read before player is replaced, or the outgoing guard's id would be lost.
  lastWatchID = player ? player->getPlayerID() : 0;
  player = std::make_unique<gdPlayer>(record);
  if (player->getPlayerID() == 0) player->initMonsterData();
  // Set directly, without comparing the indices; lastMShopIdx keeps its value.
  isFreeToChallengeFlag = true;
  shopPost(PRIVATE_SHOP_CLGGOLD_CHANGE);
  curMShopIdx = record.PublicIf.MShopIdx;
  const std::optional<bool> self = isSelf();
  // isSelf goes out as null for the monster team, so listeners have three cases to handle, not
  // two.
  shopPost(PRIVATE_SHOP_CWATCH, EventData{{"isFadeOut", isFadeOut},
                                          {"isSelf", self ? nlohmann::json(*self) : nlohmann::json()},
                                          {"nickName", player->getNickName()}});
  const int64_t me = Player ? Player->getID() : 0;
  // Posted when the local player has just lost the guard: with own id 42, a change from 42 to 77
  // posts, 42 to 42 does not. The test for 0 keeps an unknown own id from matching a monster team,
  // whose id is also 0.
  if (me != 0 && lastWatchID == me && player->getPlayerID() != lastWatchID) shopPost(PRIVATE_SHOP_AVG_REFRE);
}

std::optional<bool> PrivateShopModel::isSelf() const {
  if (!isPlayer()) return std::nullopt;
  const int64_t me = Player ? Player->getID() : 0;
  return me != 0 && player->getPlayerID() == me;
}

// A union id of 0 means no union, so two players without one do not count as being in the same.
bool PrivateShopModel::isSameUnion() const {
  if (!isPlayer() || player->getUnionID() == 0 || !UnionM) return false;
  const int64_t mine = UnionM->getPerUnionID();
  return mine != 0 && mine == player->getUnionID();
}

bool PrivateShopModel::isBattle() const {
  return !screenGlobals().BATTLEUIC.expired() && CurPvpType == EPVP_Mshop;
}

std::optional<std::pair<int64_t, int64_t>> PrivateShopModel::getCurEnc() const {
  if (!isPlayer()) return std::nullopt;
  const auto& row = props::mysteryshopbaseprop().getProp();
  // Pro rata to the second, each floored on its own; exact in whole numbers.
  const int64_t held = shopNow() - shopServerTime(player->getStartT());
  // At 100 an hour, 90 seconds give 2.5, floored to 2. Multiplying in long double keeps the
  // product from overflowing int64_t.
  auto share = [held](int64_t perHour) {
    const long double v = static_cast<long double>(perHour) * static_cast<long double>(held) / 3600.0L;
    return static_cast<int64_t>(std::floor(v));
  };
  return std::make_pair(share(row.EncCoinByHour), share(row.EncGlodByHour));
}

// Needs only a guard object, not a player id, so it answers for the monster team as well.
int64_t PrivateShopModel::getWatchStayTime() const {
  if (!player) return 0;
  const int64_t left = shopServerTime(player->getStartT()) + player->getTime() - shopNow();
  return left < 0 ? 0 : left;
}

bool PrivateShopModel::isFreeToChallenge() {
  // Writes the flag, so it stays true after the call; that is why this getter is not const.
  if (!isPlayer()) isFreeToChallengeFlag = true;
  return isFreeToChallengeFlag;
}

int64_t PrivateShopModel::getChlgCostGold() const { return props::mysteryshopbaseprop().getProp().ChlgCostGold; }
double PrivateShopModel::getDiscnt() const { return props::mysteryshopbaseprop().getProp().Discnt; }
double PrivateShopModel::getUnionDiscnt() const { return props::mysteryshopbaseprop().getProp().UnionDiscnt; }

std::optional<int64_t> PrivateShopModel::getRefreshCost() const {
  return shopPrice(props::mysteryshopbaseprop().refreshCost(static_cast<int>(getRefreshCount() + 1)));
}

// One cell with both values at 1 is enough. An empty grid or a missing record gives false.
bool PrivateShopModel::isNotCostActivity() const {
  for (const ShopCell& c : getItmeInfo())
    if (c.ActvtyFlag == 1 && c.SelOutSt == 1) return true;
  return false;
}

// Fetch the pointer again after initShop, watchChange or onClear, as each of them discards the
// gdPlayer it came from.
std::vector<GuardHero>* PrivateShopModel::getPlayerFmt() { return player ? &player->fmt() : nullptr; }

void PrivateShopModel::setPlayerFmt(std::vector<GuardHero> list) {
  if (player) player->setFmt(std::move(list));
}

void PrivateShopModel::setWatchPlayerMid(int64_t mid) {
  if (player) player->setMID(mid);
}
void PrivateShopModel::setWatchPlayerName(std::string name) {
  if (player) player->setNickName(std::move(name));
}
void PrivateShopModel::setWatchPlayerLvl(int64_t lvl) {
  if (player) player->setLvl(lvl);
}

// ---- the player's guard flags ----

void PrivateShopModel::setGdFlag(int64_t v) {
  // Without a record the value is dropped; unlike resetTime, the flag setters do not create one.
  if (*data_) (*data_)->GdFlag = v;
}
bool PrivateShopModel::onceWatch() const { return *data_ && (*data_)->GdFlag == 1; }
void PrivateShopModel::setRVGNum(int64_t n) {
  if (*data_) (*data_)->RVGNum = n;
}
int64_t PrivateShopModel::getRVGNum() const { return *data_ ? (*data_)->RVGNum : 0; }
// The limit comes from the table, so it is available even when there is no record.
int64_t PrivateShopModel::getMaxRVGNum() const { return props::mysteryshopbaseprop().getProp().RevengeNum; }
void PrivateShopModel::setRVGState(int64_t s) {
  if (*data_) (*data_)->RVGState = s;
}
int64_t PrivateShopModel::getRVGState() const { return *data_ ? (*data_)->RVGState : 0; }

}  // namespace orv::app
