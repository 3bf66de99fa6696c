/*
 * Spreads caravans over parallel roads and keeps each road's items, slot marks and name heights in
 * step. A list enters through updatePlayer, which may clear the roads in wholeRefresh before add
 * takes over; add gets a road and slot from chooseSlot, and place builds the item. Items call back
 * through onArrive and openTarget, which turn to the escort screen when there is one. A player has
 * at most one caravan on the roads, and lookup and removal by id rest on that. Placing and
 * removing both end in restackNames, which also re-arms its own timer.
 */
#include "app/uitab/escort/playerList/EscortPlayerList.h"

#include <algorithm>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/playerList/roadClock.h"
#include "base/Log.h"
#include "base/OwnRandom.h"

namespace orv::app::escortUi {

namespace {

bool isLegendCaravan(const RoadCaravan& c) { return c.EscortKind == EscortViewProp::kLastGrade; }

}  // namespace

EscortPlayerList::EscortPlayerList(std::weak_ptr<UIControl> uiC, engine::ui::Widget* roadsPanel)
    : uiC_(std::move(uiC)) {
  build(roadsPanel);
}

EscortPlayerList::~EscortPlayerList() { onExit(); }

std::shared_ptr<EscortPlayerList> EscortPlayerList::create(std::weak_ptr<UIControl> uiC,
                                                           engine::ui::Widget* roadsPanel) {
  return std::make_shared<EscortPlayerList>(std::move(uiC), roadsPanel);
}

// Spaces the roads evenly from kTopRoadY for road 1 to kBottomRoadY for road kRoadNum; roads count
// from 1, while roads_ is indexed from 0.
float EscortPlayerList::roadY(int road) {
  return kTopRoadY - static_cast<float>(road - 1) * (kTopRoadY - kBottomRoadY) / (kRoadNum - 1);
}

float EscortPlayerList::roadScale(int road) {
  return kBackScale + static_cast<float>(road - 1) * (kFrontScale - kBackScale) / (kRoadNum - 1);
}

void EscortPlayerList::build(engine::ui::Widget* panel) {
  if (!panel) {
    logError("EscortPlayerList: no roads panel; the roads stay empty");
    return;
  }
  panel_ = panel->weak_from_this();
  width_ = panel->getContentSize().width;
  // One slot fewer than the whole spacings that fit: a panel 7.5 spacings wide gets 6 slots. A
  // very narrow panel gets 0, never a negative count, which would break the sizing of taken below.
  slots_ = std::max(0, static_cast<int>(std::floor(width_ / kSlotSpacing)) - 1);
  for (int r = 1; r <= kRoadNum; ++r) {
    Road& road = roads_[r - 1];
    road.node = engine::ui::Layout::create();
    road.node->setAnchorPoint({0, 0});
    road.node->setContentSize({std::max(0.0f, roadWidth()), kRoadHeight});
    road.node->setPosition(kBorder, roadY(r));
    road.taken.assign(static_cast<size_t>(slots_), false);
    // The back road draws behind the front ones.
    panel->addChild(road.node, r);
  }
}

int EscortPlayerList::shownCount() const {
  int n = 0;
  for (const Road& r : roads_) n += static_cast<int>(r.items.size());
  return n;
}

int EscortPlayerList::legendCount() const { return static_cast<int>(roads_[kLegendRoad - 1].items.size()); }

bool EscortPlayerList::hasSelf() const {
  for (const Road& r : roads_)
    for (const auto& item : r.items)
      if (item->isOwn()) return true;
  return false;
}

int EscortPlayerList::freeSlots(int road) const {
  if (road < 1 || road > kRoadNum) return 0;
  const auto& t = roads_[road - 1].taken;
  return static_cast<int>(std::count(t.begin(), t.end(), false));
}

// A road or slot outside the range counts as taken, so a search can never pick it.
bool EscortPlayerList::slotTaken(int road, int slot) const {
  if (road < 1 || road > kRoadNum || slot < 1 || slot > slots_) return true;
  return roads_[road - 1].taken[slot - 1];
}

EscortPlayerList::Found EscortPlayerList::getItemByPlayerID(int64_t playerId) const {
  for (int r = 1; r <= kRoadNum; ++r) {
    const auto& items = roads_[r - 1].items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->getPlayerID() == playerId) return {items[i].get(), r, i};
  }
  return {};
}

const std::vector<std::shared_ptr<EscortPlayerListItem>>& EscortPlayerList::roadItems(int road) const {
  static const std::vector<std::shared_ptr<EscortPlayerListItem>> none;
  if (road < 1 || road > kRoadNum) return none;
  return roads_[road - 1].items;
}

engine::ui::Layout* EscortPlayerList::roadNode(int road) const {
  if (road < 1 || road > kRoadNum) return nullptr;
  return roads_[road - 1].node.get();
}

// Without a Player no caravan counts as the player's own.
bool EscortPlayerList::isOwn(int64_t playerId) const { return Player && playerId == Player->getID(); }

// ---- applying a list ----

void EscortPlayerList::updatePlayer(const nlohmann::json& list, std::optional<int> type) {
  if (!list.is_array()) {
    // Nothing shown is dropped for a list that does not read.
    logError("EscortPlayerList: a caravan list that is not a list is ignored");
    return;
  }
  std::vector<RoadCaravan> caravans;
  caravans.reserve(list.size());
  for (const nlohmann::json& record : list) {
    auto c = readRoadCaravan(record);
    if (!c) continue;
    // Remembers across lists the other player's caravan with the latest start; place marks it as
    // the guide. On equal starts the earlier one found stays.
    if (!isOwn(c->PlayerID) && c->StartEsctT > latestStart_) {
      latestStart_ = c->StartEsctT;
      latestOwner_ = c->PlayerID;
    }
    caravans.push_back(std::move(*c));
  }
  // The refresh has to come before add: it takes caravans off the roads and may strike entries
  // from this same vector, and add then places what is left.
  if (type && *type == 0) wholeRefresh(caravans);
  add(std::move(caravans));
}

// The first whole list is merged with what is already shown: listed caravans stay, unlisted ones
// leave, and the player's own stays either way. From the second whole list on, everything leaves,
// the own caravan included, and the list is placed afresh.
void EscortPlayerList::wholeRefresh(std::vector<RoadCaravan>& list) {
  std::vector<int64_t> leaving;
  for (const Road& r : roads_)
    for (const auto& item : r.items) {
      const int64_t id = item->getPlayerID();
      if (wholeApplied_) {
        leaving.push_back(id);
        continue;
      }
      auto inList = std::find_if(list.begin(), list.end(), [id](const RoadCaravan& c) { return c.PlayerID == id; });
      if (inList != list.end()) {
        // Stays where it is and is not added twice.
        list.erase(std::remove_if(list.begin(), list.end(), [id](const RoadCaravan& c) { return c.PlayerID == id; }),
                   list.end());
      } else if (!item->isOwn()) {
        leaving.push_back(id);
      }
    }
  // Removal is put off until the loops are done, because removePlayer erases from the very item
  // lists they walk.
  for (int64_t id : leaving) removePlayer(id);
  wholeApplied_ = true;
}

void EscortPlayerList::add(std::vector<RoadCaravan> list) {
  Random& rnd = escortRoadRandom();
  const int64_t n = static_cast<int64_t>(list.size());
  for (int64_t i = 0; i < n; ++i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(rnd.below(n))]);
  // The player's own caravan chooses its road first and the tutorial's
  // target next: the others give way to them when the roads are full.
  std::stable_partition(list.begin(), list.end(), [this](const RoadCaravan& c) {
    return !isOwn(c.PlayerID) && latestOwner_ != 0 && c.PlayerID == latestOwner_;
  });
  // This partition runs last because the later one wins the front; being stable, it leaves the
  // guide's caravan directly behind the own one.
  std::stable_partition(list.begin(), list.end(), [this](const RoadCaravan& c) { return isOwn(c.PlayerID); });
  for (const RoadCaravan& c : list) {
    if (getItemByPlayerID(c.PlayerID).item) {
      logInfo("EscortPlayerList: player %lld already has a caravan on the roads; the second is ignored",
              static_cast<long long>(c.PlayerID));
      continue;
    }
    const bool own = isOwn(c.PlayerID);
    // Another player's caravan without travel time has arrived already.
    if (!own && c.EscortT <= 0) {
      logInfo("EscortPlayerList: the caravan of player %lld has no travel time left; it is not placed",
              static_cast<long long>(c.PlayerID));
      continue;
    }
    const float nameHalf = EscortPlayerListItem::nameRoomHalfWidth(c.Nickname);
    std::optional<Choice> at = chooseSlot(c, nameHalf);
    // The own caravan gets a second search that ignores distances to others, and those too close
    // to the slot found are then removed. The slot and its neighbours must still be free, so even
    // the own caravan can fail to find a place.
    if (!at && own && (at = chooseSlot(c, nameHalf, false))) clearWayFor(c, nameHalf, *at);
    if (at) place(c, *at);
    else
      logInfo("EscortPlayerList: no road has room for the caravan of player %lld now; it waits for a later list",
              static_cast<long long>(c.PlayerID));
    // Runs whether or not a slot was found, so the model and the screen learn of the own caravan
    // even when the roads had no room.
    if (own) {
      if (EscortM) {
        EscortM->setSelfStartEsctT(c.StartEsctT);
        EscortM->setSelfEscortT(c.EscortT);
      }
      if (auto screen = escortScreenOf(uiC_)) screen->showPlayerSelf();
    }
  }
}

// ---- choosing a road and a slot ----

int EscortPlayerList::targetSlot(const RoadCaravan& c) const {
  // No travel time left means the end of the road, and returning here also avoids a division by
  // zero below.
  if (c.EscortT <= 0) return slots_;
  // Distance covered so far, as the elapsed share of the travel time times the panel width. On a
  // panel 10 spacings wide, with 9 slots, a caravan halfway along is at 5 spacings and gets slot
  // 6; at 95% the result is 10, cut to 9. A start still ahead of now gives 0 or less and returns
  // 0.
  const double x = static_cast<double>(width_) * static_cast<double>(escortNow() - escortServerZone(c.StartEsctT)) /
                   static_cast<double>(c.EscortT);
  const double t = std::floor(x / kSlotSpacing) + 1;
  if (t >= slots_) return slots_;
  if (t <= 0) return 0;
  return static_cast<int>(t);
}

std::vector<int> EscortPlayerList::candidateRoads(const RoadCaravan& c) const {
  // A legend caravan has no other road to fall back on; when this one is full it is not placed.
  if (isLegendCaravan(c)) return {kLegendRoad};
  std::vector<int> roads = {2, 3, 4};
  // Most free slots first; among equals the front road first.
  std::stable_sort(roads.begin(), roads.end(), [this](int a, int b) {
    // With 5, 7 and 7 free slots on roads 2, 3 and 4, the order is 4, 3, 2.
    if (freeSlots(a) != freeSlots(b)) return freeSlots(a) > freeSlots(b);
    return a > b;
  });
  return roads;
}

RoadPath EscortPlayerList::pathAt(const RoadCaravan& c, int slot) const {
  // The last slot has no place of its own: the caravan starts where its time puts it.
  const std::optional<float> startX = slot != slots_ ? std::optional<float>(slotX(slot)) : std::nullopt;
  return EscortPlayerListItem::pathFrom(c, startX, roadWidth(), isOwn(c.PlayerID), escortNow());
}

bool EscortPlayerList::clearOf(const RoadCaravan& c, float nameHalf, const RoadPath& way, int road,
                               const EscortPlayerListItem& other) const {
  // One reading of the clock serves both the other caravan's path and the comparison, so the two
  // positions belong to the same moment.
  const int64_t now = escortNow();
  const float wagons =
      EscortPlayerListItem::wagonWidth(c.EscortKind) + EscortPlayerListItem::wagonWidth(other.caravan().EscortKind);
  // Half of each wagon's width, scaled to the road; names are not scaled. Wagons 100 and 140 wide
  // at scale 0.8 need 96, and name halves of 50 and 40 need 90 plus kNameLead. The larger of the
  // two, plus kCaravanGap, is the distance to keep.
  const double wagon = static_cast<double>(wagons / 2 * roadScale(road));
  const double names = static_cast<double>(nameHalf + other.nameHalfWidth() + kNameLead);
  return keepClear(way, other.path(now), now, std::max(wagon, names) + kCaravanGap);
}

bool EscortPlayerList::keepsClear(const RoadCaravan& c, float nameHalf, int road, int slot) const {
  const RoadPath way = pathAt(c, slot);
  for (const auto& other : roadItems(road))
    if (!clearOf(c, nameHalf, way, road, *other)) return false;
  return true;
}

void EscortPlayerList::clearWayFor(const RoadCaravan& c, float nameHalf, Choice at) {
  const RoadPath way = pathAt(c, at.slot);
  // Ids are gathered first, since removePlayer changes the list being walked.
  std::vector<int64_t> inWay;
  for (const auto& other : roadItems(at.road))
    if (!clearOf(c, nameHalf, way, at.road, *other)) inWay.push_back(other->getPlayerID());
  for (int64_t id : inWay) {
    logInfo("EscortPlayerList: the caravan of player %lld leaves the road to the player's own",
            static_cast<long long>(id));
    removePlayer(id);
  }
}

// Tries the backward search on all candidate roads before any forward search, so a slot at or
// behind the target on a later road beats one ahead of it on the first. With 9 slots and target 5
// it tries 5 down to 2, then 6 up to 8. Slot 1 is never chosen, as each choice needs a free slot
// behind it. With keepClear false only the slot marks count.
std::optional<EscortPlayerList::Choice> EscortPlayerList::chooseSlot(const RoadCaravan& c, float nameHalf,
                                                                    bool keepClear) const {
  if (slots_ < 2) return std::nullopt;
  const std::vector<int> roads = candidateRoads(c);
  const int t = targetSlot(c);
  auto isFree = [this](int road, int slot) { return !slotTaken(road, slot); };
  auto clear = [&](int road, int slot) { return !keepClear || keepsClear(c, nameHalf, road, slot); };
  // Backward: the slot and the one behind it free, from the target down to 2.
  for (int road : roads)
    for (int s = t; s >= 2; --s)
      if (isFree(road, s) && isFree(road, s - 1) && clear(road, s)) return Choice{road, s};
  // Forward: both neighbours free, from above the target up to N - 1.
  for (int road : roads)
    for (int s = std::max(t + 1, 2); s <= slots_ - 1; ++s)
      if (isFree(road, s) && isFree(road, s - 1) && isFree(road, s + 1) && clear(road, s)) return Choice{road, s};
  return std::nullopt;
}

// ---- placing, arrival and removal ----

void EscortPlayerList::place(const RoadCaravan& c, Choice at) {
  Road& road = roads_[at.road - 1];
  // Marks only the caravan's own slot; the free neighbours were a condition of the choice and stay
  // open to later searches. removePlayer gives the mark back.
  road.taken[at.slot - 1] = true;
  EscortPlayerListItem::Params p;
  p.roadIdx = at.road;
  p.slotIdx = at.slot;
  // The last slot has no place of its own: the caravan starts where its time puts it.
  if (at.slot != slots_) p.startX = slotX(at.slot);
  p.roadWidth = roadWidth();
  p.scale = roadScale(at.road);
  p.caravan = c;
  p.uiC = uiC_;
  p.guide = c.PlayerID == latestOwner_ && latestOwner_ != 0;
  p.own = isOwn(c.PlayerID);
  p.namesStepDown = at.road == 1;
  // Both callbacks are tied to life_, which onExit resets, so an item that outlives the list does
  // not call into it.
  p.onArrive = guarded(life_, [this](int64_t id) { onArrive(id); });
  p.onTap = guarded(life_, [this](const nlohmann::json& record) { openTarget(record); });
  auto item = EscortPlayerListItem::create(std::move(p));
  // The item is listed before doInit, so that if an arrival is reported during it, removePlayer
  // can already find the caravan.
  road.items.push_back(item);
  road.node->addChild(item, static_cast<int>(road.items.size()));
  item->doInit();
  restackNames();
}

void EscortPlayerList::onArrive(int64_t playerId) {
  if (auto screen = escortScreenOf(uiC_)) screen->onEscortEnd(playerId);
  // Without a screen that takes it off (or one that did not), the roads do.
  removePlayer(playerId);
}

void EscortPlayerList::openTarget(const nlohmann::json& record) {
  if (auto screen = escortScreenOf(uiC_)) screen->showPlayerInfo(record);
}

// An id that is not on the roads is ignored, which lets onArrive call this after the screen may
// have removed the same caravan.
void EscortPlayerList::removePlayer(int64_t playerId) {
  const Found f = getItemByPlayerID(playerId);
  if (!f.item) return;
  Road& road = roads_[f.road - 1];
  // This copy keeps the item alive once it is erased from the list; its slot is still read and
  // doRemove still called below.
  std::shared_ptr<EscortPlayerListItem> item = road.items[f.pos];
  road.items.erase(road.items.begin() + static_cast<std::ptrdiff_t>(f.pos));
  const int slot = item->getRoadPosIdx();
  if (slot >= 1 && slot <= slots_) road.taken[slot - 1] = false;
  item->doRemove();
  restackNames();
}

void EscortPlayerList::reComputeAll() {
  // A move may end a caravan at once, which takes it off its road's list.
  std::vector<std::shared_ptr<EscortPlayerListItem>> all;
  for (const Road& r : roads_) all.insert(all.end(), r.items.begin(), r.items.end());
  // The pointer comparison skips an item that an earlier one's move has taken off the roads, or
  // whose player now has a different item.
  for (const auto& item : all)
    if (getItemByPlayerID(item->getPlayerID()).item == item.get()) item->updatePlayerMove();
  restackNames();
}

// Gives each road's names their tiers separately, then sets one timer for the earliest coming
// change on any road: if two roads report changes in 4 and 2.5 seconds, it fires after 2.5. When
// it fires, the method runs again and sets the next one.
void EscortPlayerList::restackNames() {
  Road& host = roads_[0];
  if (!host.node) return;
  // Drops the pending timer first, so calls from place and removePlayer never leave more than one
  // waiting.
  if (host.node->isScheduled(kStackKey)) host.node->unschedule(kStackKey);
  std::optional<double> next;
  for (Road& road : roads_) {
    std::vector<NameSpan> names;
    names.reserve(road.items.size());
    // The order of names must match road.items, because the tiers come back by index.
    for (const auto& item : road.items)
      names.push_back({item->getItemX(), item->moveSpeed(), item->nameHalfWidth(), item->nameTier(), item->moveLeft()});
    const std::vector<int> tiers = stackNames(names, kNameTiers);
    for (size_t i = 0; i < tiers.size(); ++i) road.items[i]->setNameTier(tiers[i]);
    if (auto at = nextNameChange(names); at && (!next || *at < *next)) next = at;
  }
  if (next) host.node->scheduleOnce(guarded(life_, [this](float) { restackNames(); }), *next, kStackKey);
}

void EscortPlayerList::onExit() {
  // Reset comes first, so callbacks set off while the items are taken down no longer reach this
  // list.
  life_.reset();
  if (roads_[0].node && roads_[0].node->isScheduled(kStackKey)) roads_[0].node->unschedule(kStackKey);
  // Clears the roads directly instead of through removePlayer, whose restackNames could arm the
  // timer just cancelled. A second run, such as the destructor's after an earlier exit, finds the
  // roads empty.
  for (Road& r : roads_) {
    for (const auto& item : r.items) item->doRemove();
    r.items.clear();
    std::fill(r.taken.begin(), r.taken.end(), false);
  }
}

Random& escortRoadRandom() {
  // Made on first use and shared by all callers, so successive lists draw from one continuing
  // sequence.
  static OwnRandom r("escortRoads");
  return r.get();
}

}  // namespace orv::app::escortUi
