// The worn item's own requests (strengthening, fitting and removing gems),
// their local checks and their replies. A reply handler keeps the hero id,
// the dress position and the item's identity, never the item: when the hero
// is gone or a rebuild put another item at the position, the reply's bag and
// coin totals still apply and the item's part is dropped with a log line.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroLinks.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/commonprop.h"
#include "app/props/gemprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxReplyCount = INT32_MAX;
constexpr int64_t kMaxReplyCoin = 9'000'000'000'000'000;
constexpr size_t kMaxReplyEntries = 256;

// Without a player record the coin counts as 0, so a step or gem with a price above zero is taken
// as unaffordable.
int64_t playerCoin() {
  const PlayerRecord* p = Player.tryGet();
  return p ? p->getCoin() : 0;
}

// Spending passes a negative amount and a refund a positive one.
void addPlayerCoin(int64_t n) {
  if (n == 0) return;
  if (PlayerRecord* p = Player.tryGet()) p->addCoin(n);
}

// The hero is looked up anew on each call, so no pointer is held across a change; an unknown hero
// has power 0.
int64_t heroPower(int heroId) {
  const Hero* h = linkedOwnHero(heroId);
  return h ? h->getPower() : 0;
}

void showGain(int64_t before, int heroId) {
  const int64_t after = heroPower(heroId);
  if (after <= before) return;
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(HERO_POWER_GAIN, EventData{{"gain", after - before}});
}

// An id inside the gem range still needs a table row, since the price and the attribute come from
// that row.
bool isGem(int gemId) { return idInRange(gemId, GEM_MIN_ID, GEM_MAX_ID) && props::gemprop().getProp(gemId) != nullptr; }

// Writes every {ID, Num} of a list (or of one record) into the bag.
void writeCounts(const nlohmann::json* entries, ServerFieldReader& r, bool show) {
  // Null is accepted so that the result of countList can be passed straight in.
  if (!entries) return;
  Bag* bag = BagM.tryGet();
  auto one = [&](const nlohmann::json& e) {
    if (!e.is_object()) {
      r.fault("goods", "entry not a record");
      return;
    }
    auto id = r.whole(e, "ID", 0, INT32_MAX);
    auto num = r.whole(e, "Num", 0, kMaxReplyCount);
    // Id 0 passes the range check and is then skipped, so an empty record writes nothing and
    // raises no range fault. Counts are absolute totals, so writing the same reply twice gives the
    // same bag.
    if (!id.present() || !num.present() || *id.value == 0) return;
    if (bag) bag->setGoodsNumByID(static_cast<int>(*id.value), *num.value, show);
  };
  if (entries->is_array()) {
    for (const auto& e : *entries) one(e);
  } else {
    one(*entries);
  }
}

const nlohmann::json* countList(const nlohmann::json& record, std::string_view key, ServerFieldReader& r) {
  // The key is tested first because operator[] on a const json object has no defined result for a
  // missing key. The pointer returned leads into the record and lasts no longer than it does.
  if (!r.has(record, key)) return nullptr;
  const nlohmann::json& v = record[std::string(key)];
  // A single {ID, Num} record is passed on as it is; other values go through the list check with
  // its size limit.
  if (v.is_object()) return &v;
  return r.list(record, key, kMaxReplyEntries);
}

Network* session(const char* what) {
  Network* net = NetworkM.tryGet();
  if (!net) logError("HeroEquip: no game-server session for %s", what);
  return net;
}

}  // namespace

// The position alone does not identify an item, as another one may have been put there since the
// request. The serial settles it: the pointer is returned just when the item now at the position
// carries the serial noted at sending. Use it at once and do not keep it.
HeroEquip* findWornItem(int heroId, int dressPos, uint64_t serial, const char* reply) {
  Hero* hero = linkedOwnHero(heroId);
  HeroEquip* item = hero ? hero->getEquipObjAt(dressPos) : nullptr;
  if (item && item->serial() == serial) return item;
  logInfo("HeroEquip: %s for hero %d position %d finds %s; the item's part is dropped", reply, heroId, dressPos,
          hero ? "another item there" : "no such hero");
  return nullptr;
}

// ---- reads --------------------------------------------------------------------

int64_t HeroEquip::getNextStrenPower() const {
  const double p = getPowerExact() + props::attrOneToAttrTwo::getPowerByAttrs(nextStren_);
  // Rounding happens once, on the sum: 99.4 + 0.3 gives 99.7 and so 100, where rounding the parts
  // first would give 99. Halves go up, so 1234.5 becomes 1235.
  return static_cast<int64_t>(std::floor(p + 0.5));
}

bool HeroEquip::checkStrenIsGetMax(int level) const {
  // A level counts as the highest when the table has no price for the step above it.
  return !props::strensubitemprop().getEquipToNextLvlNeedCoin(getId(), level).has_value();
}

std::string HeroEquip::getColorCN() const {
  // The names are keys for getLangTxt and stand in the order of the Color values 0 to 4. An item
  // without a goods row uses 0, and a colour outside the range gives an empty text.
  static const char* const kNames[] = {"白色", "绿色", "蓝色", "紫色", "橙色"};
  const int c = getGoodsProp() ? getGoodsProp()->Color : 0;
  if (c < 0 || c > 4) return {};
  return getLangTxt(kNames[c]);
}

int HeroEquip::getGemNumByGemId(int gemId) const {
  return static_cast<int>(std::count(gems_.begin(), gems_.end(), gemId));
}

const std::vector<int>& HeroEquip::getInlayGemSkinLst() const {
  // Built on first use and kept until a change of gems resets it, so whoever changes gems_ must
  // also reset skinLst_. The returned reference does not outlast such a reset.
  if (!skinLst_) {
    skinLst_.emplace();
    for (int g : gems_) {
      if (g == 0) continue;
      const props::GemRow* row = isGem(g) ? props::gemprop().getProp(g) : nullptr;
      // Each filled hole gives one entry, with 0 for a gem that has no row. Empty holes give none:
      // gems in holes 1 and 3 make a list of two, so an index here is not a hole number.
      skinLst_->push_back(row ? row->SkinColor : 0);
    }
  }
  return *skinLst_;
}

StrenCost HeroEquip::getStrenCostByLvl(int level) const {
  StrenCost c;
  const auto& table = props::strensubitemprop();
  c.coin = table.getEquipToNextLvlNeedCoin(getId(), level);
  c.items = table.getEquipToNextLvlNeedStuffs(getId(), level);
  const Bag* bag = BagM.tryGet();
  // For a single level num is a yes or no: 1 when stones and coin suffice, 0 otherwise.
  c.num = 1;
  for (const auto& [stone, n] : c.items)
    if ((bag ? bag->getNumById(stone) : 0) < n) c.num = 0;
  // A missing price means there is no next level, and it is reported as lacking coin. When stones
  // are short as well, stren() names the coin because it tests lackCoin first.
  if (!c.coin || *c.coin > playerCoin()) {
    c.num = 0;
    c.lackCoin = 1;
  } else {
    c.lackCoin = 0;
  }
  return c;
}

StrenCost HeroEquip::getStrenNumCost() const {
  const Bag* bag = BagM.tryGet();
  // Plans against what the player holds now; the overload below takes the holdings as arguments,
  // so a caller can plan against other amounts.
  return getStrenNumCost([bag](int stone) { return bag ? bag->getNumById(stone) : int64_t{0}; }, playerCoin());
}

StrenCost HeroEquip::getStrenNumCost(const std::function<int64_t(int)>& stonesHeld, int64_t coin) const {
  StrenCost plan;
  plan.coin = 0;
  const auto& table = props::strensubitemprop();
  // Each pass is one level step, and the item may not rise above the player's level. At level 5
  // with a player of level 8, the steps 5, 6 and 7 are tried, so num is at most 3.
  for (int level = lvl_; level < linkedPlayerLevel(); ++level) {
    // One level alone: its stones and coins must each be held.
    const std::optional<int64_t> stepCoin = table.getEquipToNextLvlNeedCoin(getId(), level);
    const props::MaterialMap stepItems = table.getEquipToNextLvlNeedStuffs(getId(), level);
    bool stepShort = !stepCoin || *stepCoin > coin;
    for (const auto& [stone, n] : stepItems)
      if (stonesHeld(stone) < n) stepShort = true;
    if (stepShort) {
      // The coin flag is set just when the very first step fails for its price. If that step lacks
      // stones instead, num stays 0 with the flag clear, which stren() reports as missing items.
      // After a planned step, running short merely ends the plan.
      if (plan.num == 0) plan.lackCoin = !stepCoin || *stepCoin > coin ? 1 : 0;
      break;
    }
    // The sum is built in a copy, so a step that fails leaves the plan as it was. With 5 stones
    // held and two steps of 3 each, the second passes alone but makes 6 in total, so the plan ends
    // with one step and 3 stones.
    props::MaterialMap items = plan.items;
    bool stonesShort = false;
    for (const auto& [stone, n] : stepItems) {
      items[stone] += n;
      if (items[stone] > stonesHeld(stone)) stonesShort = true;
    }
    // The price can be read without a check because a missing one has already ended the loop. With
    // 250 coins and steps of 100, two fit for 200 and the third would need 300.
    if (stonesShort || *plan.coin + *stepCoin > coin) break;
    plan.items = std::move(items);
    *plan.coin += *stepCoin;
    ++plan.num;
  }
  return plan;
}

// ---- changes -------------------------------------------------------------------

void HeroEquip::addStrenAttrByAttr(const props::AttrAmounts& values) {
  // The values are changes, not totals: the same amount is added to the strengthening record and
  // handed on to attrIDHandle, which keeps the two in step.
  for (const auto& [id, v] : values) {
    stren_[id] += v;
    attrIDHandle(id, v);
  }
}

void HeroEquip::setAllStrenAttr(int, int toLevel) {
  for (const auto& [id, v] : _getStrenAttr(toLevel)) {
    auto it = allStren_.find(id);
    // Ids that allStren_ does not already hold are passed over, and a negative value is stored as
    // 0.
    if (it != allStren_.end()) it->second.val = std::max(v, 0.0);
  }
  // Level 0 clears every entry, including those for which the level's values name no id.
  if (toLevel == 0)
    for (auto& [id, e] : allStren_) e.val = 0;
}

void HeroEquip::changeGemAttr(int gemId, int sign) {
  const props::GemRow* row = isGem(gemId) ? props::gemprop().getProp(gemId) : nullptr;
  // A gem without a row or without an attribute changes nothing.
  if (!row || row->AddAttrID == 0) return;
  const double v = sign * row->AddAttrVal;
  auto [it, created] = gemAttr_.try_emplace(row->AddAttrID, 0.0);
  it->second += v;
  // Gems with the same attribute share one sum. Two gems of 50 give 100; taking both out leads
  // over 50 to 0, and the entry is dropped. An entry made by this very call is kept even at 0.
  if (!created && it->second == 0) gemAttr_.erase(it);
  attrIDHandle(row->AddAttrID, v);
}

// The hole must be in range and empty, which the callers see to. A gem still in it would be
// overwritten while its attribute and its relation stayed behind.
void HeroEquip::putGem(int holeIdx, int gemId) {
  const size_t h = static_cast<size_t>(holeIdx - 1);
  gems_[h] = gemId;
  skinLst_.reset();
  // One object serves all holes that hold the same gem id, so it is created for the first of them
  // and takeGem drops it with the last.
  if (!gemObj_.count(gemId)) gemObj_[gemId] = std::make_shared<Gemstone>(gemId);
  if (recording_)
    if (Rela* rela = RelaM.tryGet()) gemRelations_[h] = rela->addGems(gemId, heroId_, dressPos_, getId());
  changeGemAttr(gemId, +1);
  // The number is counted afresh from the holes instead of being stepped up, so it cannot drift
  // from gems_.
  inlay_.num = getInlayGemNum();
}

// Returns the gem taken out, or 0 for an empty hole, which lets a caller run over all holes
// without testing them first. The index itself is not checked here.
int HeroEquip::takeGem(int holeIdx) {
  const size_t h = static_cast<size_t>(holeIdx - 1);
  const int g = gems_[h];
  if (g == 0) return 0;
  gems_[h] = 0;
  skinLst_.reset();
  if (gemRelations_[h]) {
    if (Rela* rela = RelaM.tryGet()) rela->remove(*gemRelations_[h]);
    gemRelations_[h].reset();
  }
  // The hole has already been cleared, so the count covers the other holes alone. Counting before
  // clearing would find this gem too and keep its object for good.
  if (getGemNumByGemId(g) == 0) gemObj_.erase(g);
  changeGemAttr(g, -1);
  inlay_.num = getInlayGemNum();
  return g;
}

void HeroEquip::postKeyed(std::string_view event, const nlohmann::json& payload) const {
  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) return;
  EventData data = payload;
  // The hero id is the listener key, so the event is addressed by the wearer and not by the item.
  bus->postEvent(event, &data, ListenerKey(heroId_));
}

bool HeroEquip::canSend(const char* what) const {
  // Hero 0 or position 0 stands for an item that nobody wears. A request would then have no hero
  // or position to name.
  if (heroId_ == 0 || dressPos_ == 0) {
    logError("HeroEquip: item %d is worn by no hero; no %s request", getId(), what);
    return false;
  }
  return true;
}

// ---- strengthening ---------------------------------------------------------------

std::string HeroEquip::stren(int isOneKey, bool checkOnly, MsgOwner* owner) {
  // An empty result means that the request was sent; other results are text codes. The level test
  // comes first: at level 10 with a player of level 10, the next level 11 is refused before any
  // cost is worked out.
  if (lvl_ + 1 > linkedPlayerLevel()) return "lvl_over_error";
  const StrenCost cost = isOneKey == 1 ? getStrenNumCost() : getStrenCostByLvl(lvl_);
  if (cost.lackCoin == 1) return "lack_coin_error";
  if (cost.num == 0) return "lack_items_error";
  // A check ends here, after the level and cost tests and before anything touches the network.
  if (checkOnly) return "canStren";
  if (!canSend("strengthening")) return "lack_items_error";
  Network* net = session("strengthening");
  if (!net) return "lack_items_error";
  // Copied into locals so that the handler captures plain values and not this; the item may be
  // destroyed before the reply comes.
  const int hero = heroId_, pos = dressPos_;
  const uint64_t id = serial_;
  // The handler takes refusals too: the prompt shows as for any reply, and
  // the screens waiting on this request hear that it failed.
  net->registerMsg(
      MsgID::msgid_P_STRENGTHEN_ACK,
      [hero, pos, id, cost, owner](int32_t, uint32_t, int32_t, MsgData& reply) {
        ServerFieldReader r("strengthening reply");
        const auto code = platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, "strengthening reply");
        // A reply is applied just when it carries ErrCode 0. A code of 7 shows the error with its
        // number, an unreadable code shows it without one, and a reply with no code posts the
        // failure event with no prompt.
        const bool refused = code.invalid() || code.valueOr(0) != 0;
        if (refused || !r.has(reply, "ErrCode")) {
          if (refused)
            if (Network* n = NetworkM.tryGet())
              n->showReplyError(code.present() ? std::optional<int>(static_cast<int>(*code.value)) : std::nullopt,
                                owner);
          if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_STREN_FAIL);
          return;
        }
        if (HeroEquip* item = findWornItem(hero, pos, id, "strengthening reply")) {
          item->applyStrenReply(reply, cost);
          return;
        }
        // The item is gone: the totals still apply.
        if (const nlohmann::json* cur = r.object(reply, "CurIf")) {
          auto coin = r.whole(*cur, "CurCoin", 0, kMaxReplyCoin);
          // With the item gone, the cost worked out at sending is not deducted; coin moves here
          // just when the reply gives a total.
          if (coin.present())
            if (PlayerRecord* p = Player.tryGet()) p->setCoin(*coin.value);
          writeCounts(countList(*cur, "GoodsLst", r), r, true);
        }
        r.logFaults();
      },
      owner, true);
  net->sendMsg(MsgID::msgid_P_STRENGTHEN_REQ,
               MsgData{{"HeroID", heroId_}, {"DressPos", dressPos_}, {"IsOneKey", isOneKey == 1 ? 1 : 0}});
  return {};
}

void HeroEquip::applyStrenReply(const nlohmann::json& reply, const StrenCost& cost) {
  ServerFieldReader r("strengthening reply");
  const nlohmann::json* cur = r.object(reply, "CurIf");
  auto coin = cur ? r.whole(*cur, "CurCoin", 0, kMaxReplyCoin) : Field<int64_t>{};
  // Three cases: a readable total replaces the player's coin, a missing one makes the cost planned
  // at sending be deducted, and an unreadable one leaves the coin untouched.
  if (coin.present()) {
    if (PlayerRecord* p = Player.tryGet()) p->setCoin(*coin.value);
  } else if (!coin.invalid()) {
    addPlayerCoin(-cost.coin.value_or(0));
  }
  if (cur) writeCounts(countList(*cur, "GoodsLst", r), r, true);
  std::optional<int> newLvl;
  const nlohmann::json* heif = cur ? r.object(*cur, "HEIf") : nullptr;
  if (const nlohmann::json* list = heif ? r.list(*heif, "EqpLst", kMaxReplyEntries) : nullptr) {
    for (const auto& e : *list) {
      if (!e.is_object() || !r.has(e, "Pos")) {
        r.fault("EqpLst", "entry without Pos");
        continue;
      }
      auto pos = r.whole(e, "Pos", 1, kDressPositions);
      // The list may hold other positions too. They are skipped, and the first entry for this
      // item's position ends the search whether or not its level can be read.
      if (!pos.present() || *pos.value != dressPos_) continue;
      auto lvl = r.whole(e, "Lvl", 0, INT32_MAX);
      if (lvl.present()) newLvl = static_cast<int>(*lvl.value);
      break;
    }
  }
  r.logFaults();
  // Coin and bag counts from the reply are already applied at this point; just the level and the
  // attributes stay as they were.
  if (!newLvl) {
    logError("HeroEquip: strengthening reply without an entry for position %d; item %d keeps level %d", dressPos_,
             getId(), lvl_);
    return;
  }
  const int maxLvl = props::commonprop().getProp().MaxPlayerLvl;
  const int old = lvl_;
  // The level is capped by the configured maximum, so a reply of 130 with a maximum of 120 gives
  // 120. The inner max keeps a negative setting from producing a negative level.
  lvl_ = std::min(*newLvl, std::max(maxLvl, 0));
  // The gain is the difference of the whole values, which is the values at
  // (new - old) for the linear formulas and stays right for any other.
  props::AttrAmounts gain = _getStrenAttr(lvl_);
  // An attribute that goes from 40 to 52 yields 12. One found in the old values alone starts from
  // 0 here and comes out negative, so it is taken away in full.
  for (const auto& [id, v] : _getStrenAttr(old)) gain[id] -= v;
  addStrenAttrByAttr(gain);
  // Both refreshes come after lvl_ has its new value; setAllStrenAttr is handed that level for its
  // totals.
  initNextStren();
  setAllStrenAttr(old, lvl_);
  nlohmann::json attr = nlohmann::json::object();
  // The ids become text keys because Hero::onEquipEvent expects an object from attribute id to
  // gain and parses the keys back into numbers.
  for (const auto& [id, v] : gain) attr[std::to_string(id)] = v;
  postKeyed(EQUIP_STREN, {{"attr", attr}});
}

// ---- gems ------------------------------------------------------------------------

void HeroEquip::Inlay(const Gemstone& gem, int dressPos, int holeIdx, MsgOwner* owner) {
  const int gemId = static_cast<int>(gem.getId());
  if (!isGem(gemId)) {
    logError("HeroEquip: %d is no gem; nothing is fitted into item %d", gemId, getId());
    return;
  }
  // A fully fitted item gets its own message here, before the chosen hole is looked at.
  if (inlay_.num >= inlay_.hole) {
    logInfo("HeroEquip: every hole of item %d is full; gem %d is not fitted", getId(), gemId);
    return;
  }
  // Holes count from 1, and those above inlay_.hole are not open on this item. The order matters:
  // gems_ is indexed after both range tests have passed.
  if (holeIdx < 1 || holeIdx > inlay_.hole || gems_[static_cast<size_t>(holeIdx - 1)] != 0) {
    logError("HeroEquip: hole %d of item %d is no free hole; gem %d is not fitted", holeIdx, getId(), gemId);
    return;
  }
  // Coin equal to the price is enough.
  if (gem.getInlayCion() > playerCoin()) {
    logInfo("HeroEquip: coin short of gem %d's inlay price; nothing is sent", gemId);
    return;
  }
  if (!canSend("inlay")) return;
  Network* net = session("inlay");
  if (!net) return;
  const int hero = heroId_, pos = dressPos_;
  const uint64_t id = serial_;
  net->registerMsg(
      MsgID::msgid_P_INLAY_ACK,
      [hero, pos, id, gemId, holeIdx](int32_t, uint32_t, int32_t, MsgData&) {
        if (HeroEquip* item = findWornItem(hero, pos, id, "inlay reply")) item->applyInlayReply(gemId, holeIdx);
      },
      owner);
  net->sendMsg(MsgID::msgid_P_INLAY_REQ, MsgData{{"HeroID", heroId_}, {"DressPos", dressPos}, {"GemID", gemId}, {"HoleIdx", holeIdx}});
}

void HeroEquip::applyInlayReply(int gemId, int holeIdx) {
  // Taken before the gem goes in, for the comparison in showGain at the end.
  const int64_t p0 = heroPower(heroId_);
  // Checked again because the hole may have been filled between the request and its reply. Without
  // this, putGem would overwrite that gem.
  if (holeIdx < 1 || holeIdx > 4 || gems_[static_cast<size_t>(holeIdx - 1)] != 0) {
    logError("HeroEquip: inlay reply for hole %d of item %d, which is not free; nothing is changed", holeIdx, getId());
    return;
  }
  putGem(holeIdx, gemId);
  // The inlay reply's content is not read, so bag and coin are moved by the known amounts: one gem
  // less and its price paid.
  if (Bag* bag = BagM.tryGet()) bag->removeGoods(gemId, 1);
  const props::GemRow* row = props::gemprop().getProp(gemId);
  addPlayerCoin(-(row ? row->InlayCoin : 0));
  // This event is how the gem's attribute reaches the hero, whose handler adds it to the hero's
  // own values. The power is compared after posting for that reason.
  postKeyed(EQUIP_INLAY, {{"attr", {{"id", row ? row->AddAttrID : 0}, {"val", row ? row->AddAttrVal : 0}}}});
  showGain(p0, heroId_);
}

void HeroEquip::oneKeyInlay(int dressPos, std::vector<InlayPair> pairs, std::vector<int> replacedGems, MsgOwner* owner) {
  std::vector<InlayPair> kept;
  for (const InlayPair& p : pairs) {
    // A refused pair is dropped and the others still go out. Unlike the single inlay, a hole that
    // already holds a gem is accepted, as the reply handling swaps it.
    if (p.HoleIdx < 1 || p.HoleIdx > inlay_.hole || !isGem(p.GemID)) {
      logError("HeroEquip: one-key inlay pair (hole %d, gem %d) of item %d refused", p.HoleIdx, p.GemID, getId());
      continue;
    }
    kept.push_back(p);
  }
  if (kept.empty()) return;
  (void)replacedGems;  // the reply takes the gems it replaces from the holes themselves
  if (!canSend("one-key inlay")) return;
  Network* net = session("one-key inlay");
  if (!net) return;
  nlohmann::json list = nlohmann::json::array();
  for (const InlayPair& p : kept) list.push_back({{"HoleIdx", p.HoleIdx}, {"GemID", p.GemID}});
  const int hero = heroId_, pos = dressPos_;
  const uint64_t id = serial_;
  // The handler keeps its own copy of the pairs that were sent. The reply is read for bag totals
  // alone, so the copy decides which gem goes into which hole.
  net->registerMsg(
      MsgID::msgid_P_ONEKEY_INLAY_ACK,
      [hero, pos, id, kept](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (HeroEquip* item = findWornItem(hero, pos, id, "one-key inlay reply")) {
          item->applyOneKeyInlayReply(reply, kept);
          return;
        }
        ServerFieldReader r("one-key inlay reply");
        writeCounts(countList(reply, "LeftIf", r), r, false);
        r.logFaults();
      },
      owner);
  net->sendMsg(MsgID::msgid_P_ONEKEY_INLAY_REQ,
               MsgData{{"HeroID", heroId_}, {"DressPos", dressPos}, {"Num", list.size()}, {"InLayLst", list}});
}

void HeroEquip::applyOneKeyInlayReply(const nlohmann::json& reply, const std::vector<InlayPair>& pairs) {
  const int64_t p0 = heroPower(heroId_);
  std::vector<int> replaced;
  nlohmann::json gemLst = nlohmann::json::array();
  for (const InlayPair& p : pairs) {
    if (p.HoleIdx < 1 || p.HoleIdx > 4) continue;
    // A gem already in the hole leaves it; its attribute goes below, after
    // every new gem is in.
    const size_t h = static_cast<size_t>(p.HoleIdx - 1);
    // The old gem is lifted out by hand because takeGem would deduct its attribute at once. The
    // hole and its relation are cleared here since putGem expects an empty hole.
    if (const int old = gems_[h]; old != 0) {
      replaced.push_back(old);
      gems_[h] = 0;
      if (gemRelations_[h]) {
        if (Rela* rela = RelaM.tryGet()) rela->remove(*gemRelations_[h]);
        gemRelations_[h].reset();
      }
    }
    putGem(p.HoleIdx, p.GemID);
    const props::GemRow* row = props::gemprop().getProp(p.GemID);
    postKeyed(EQUIP_INLAY, {{"attr", {{"id", row ? row->AddAttrID : 0}, {"val", row ? row->AddAttrVal : 0}}}});
    gemLst.push_back({{"HoleIdx", p.HoleIdx}, {"GemID", p.GemID}});
  }
  // Suppose a gem worth 50 is swapped for one of the same kind: the sum goes 50, 100, 50 and its
  // entry survives. Deducting first would bring it to 0 and erase it in between.
  for (int g : replaced) {
    changeGemAttr(g, -1);
    // All new gems are in by now, so a gem that merely moved from hole 1 to hole 2 is still
    // counted and keeps its object.
    if (getGemNumByGemId(g) == 0) gemObj_.erase(g);
    const props::GemRow* row = props::gemprop().getProp(g);
    postKeyed(EQUIP_OFFLOAD, {{"attr", {{"id", row ? row->AddAttrID : 0}, {"val", row ? row->AddAttrVal : 0}}}});
  }
  inlay_.num = getInlayGemNum();
  skinLst_.reset();
  ServerFieldReader r("one-key inlay reply");
  // The counts come as totals from the reply, so neither the fitted nor the replaced gems are
  // booked in or out one by one.
  writeCounts(countList(reply, "LeftIf", r), r, false);
  r.logFaults();
  // Follows the single inlay and offload events and lists the pairs that were fitted, so a
  // listener can handle the whole batch at once.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_ONE_KEY_INLAY, EventData{{"gemLst", gemLst}});
  showGain(p0, heroId_);
}

void HeroEquip::offload(int holeIdx, MsgOwner* owner) {
  if (holeIdx < 1 || holeIdx > 4 || gems_[static_cast<size_t>(holeIdx - 1)] == 0) {
    logError("HeroEquip: hole %d of item %d holds no gem; nothing is taken out", holeIdx, getId());
    return;
  }
  if (!canSend("offload")) return;
  Network* net = session("offload");
  if (!net) return;
  const int hero = heroId_, pos = dressPos_;
  const uint64_t id = serial_;
  net->registerMsg(
      MsgID::msgid_P_OFFLOAD_ACK,
      [hero, pos, id, holeIdx](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (HeroEquip* item = findWornItem(hero, pos, id, "offload reply")) {
          item->applyOffloadReply(reply, holeIdx);
          return;
        }
        ServerFieldReader r("offload reply");
        writeCounts(countList(reply, "LeftIf", r), r, true);
        r.logFaults();
      },
      owner);
  net->sendMsg(MsgID::msgid_P_OFFLOAD_REQ, MsgData{{"HeroID", heroId_}, {"DressPos", dressPos_}, {"HoleIdx", holeIdx}});
}

void HeroEquip::applyOffloadReply(const nlohmann::json& reply, int holeIdx) {
  ServerFieldReader r("offload reply");
  // Noted before takeGem empties the hole, since the refund and the event below need the gem's id.
  // A hole number out of range reads as 0 and is treated like an empty hole.
  const int g = holeIdx >= 1 && holeIdx <= 4 ? gems_[static_cast<size_t>(holeIdx - 1)] : 0;
  // The bag totals hold whatever the item's state, so they are written even here; the refund and
  // the event are left out.
  if (g == 0) {
    writeCounts(countList(reply, "LeftIf", r), r, true);
    r.logFaults();
    logError("HeroEquip: offload reply for hole %d of item %d, which holds no gem", holeIdx, getId());
    return;
  }
  takeGem(holeIdx);
  const props::GemRow* row = props::gemprop().getProp(g);
  // The refund is added as an amount, as the reply is read for bag totals and not for coin. A gem
  // without a row refunds 0.
  addPlayerCoin(row ? row->OffloadRetCoin : 0);
  writeCounts(countList(reply, "LeftIf", r), r, true);
  r.logFaults();
  postKeyed(EQUIP_OFFLOAD, {{"attr", {{"id", row ? row->AddAttrID : 0}, {"val", row ? row->AddAttrVal : 0}}}});
}

void HeroEquip::oneKeyOffload(int dressPos, MsgOwner* owner) {
  // Tested before the session is fetched, so an item without gems causes no traffic.
  if (getInlayGemNum() == 0) {
    logInfo("HeroEquip: item %d holds no gem; nothing is taken out", getId());
    return;
  }
  if (!canSend("one-key offload")) return;
  Network* net = session("one-key offload");
  if (!net) return;
  const int hero = heroId_, pos = dressPos_;
  const uint64_t id = serial_;
  net->registerMsg(
      MsgID::msgid_P_ONEKEY_OFFLOAD_ACK,
      [hero, pos, id](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (HeroEquip* item = findWornItem(hero, pos, id, "one-key offload reply")) {
          item->applyOneKeyOffloadReply(reply);
          return;
        }
        ServerFieldReader r("one-key offload reply");
        writeCounts(countList(reply, "LeftIf", r), r, false);
        r.logFaults();
      },
      owner);
  net->sendMsg(MsgID::msgid_P_ONEKEY_OFFLOAD_REQ, MsgData{{"HeroID", heroId_}, {"DressPos", dressPos}});
}

void HeroEquip::applyOneKeyOffloadReply(const nlohmann::json& reply) {
  ServerFieldReader r("one-key offload reply");
  // The totals already include the gems that come back, so the loop below does not touch the bag.
  writeCounts(countList(reply, "LeftIf", r), r, false);
  r.logFaults();
  for (int hole = 1; hole <= 4; ++hole) {
    // takeGem reports 0 for an empty hole, so each gem taken out posts exactly one removal event:
    // gems in holes 1 and 4 give two.
    const int g = takeGem(hole);
    if (g == 0) continue;
    const props::GemRow* row = props::gemprop().getProp(g);
    postKeyed(EQUIP_OFFLOAD, {{"attr", {{"id", row ? row->AddAttrID : 0}, {"val", row ? row->AddAttrVal : 0}}}});
  }
  gemObj_.clear();
  inlay_.num = 0;
  // Sent once after the last hole, when the item holds no gem any more, so a listener sees the
  // emptied item.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_ONE_KEY_LOAD);
}

}  // namespace orv::app
