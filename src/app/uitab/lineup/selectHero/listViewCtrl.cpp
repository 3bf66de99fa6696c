/*
 * Fills the tabs' list views with hero rows, makes the icons step by step and keeps their marks in
 * line with the open line-up. Data runs from push, which cuts the offered heroes into rows,
 * through initVisibleRows or scrollingEvent to initIcon and makeIcon, and the last icon of a row
 * calls refresh. The tab number links the list views, the icon maps and the rows, so initLstView
 * has to run for a tab before push, and push before its icons can be marked. Refresh and the mark
 * methods work on the shown tab, lasShowType_, while removals go out as events and then to the
 * model.
 */
#include "app/uitab/lineup/selectHero/listViewCtrl.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/LineUpEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/LineupPayload.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;
using json = nlohmann::json;

namespace {

// The control whose listener is the live one: a new opening replaces the
// registration of an earlier control that was never cleared.
int64_t gListenSerial = 0;
std::optional<int64_t> gListening;
constexpr const char* kListenPrefix = "listViewCtrl_";

std::string listenKeyOf(int64_t serial) { return kListenPrefix + std::to_string(serial); }

int64_t listOwnerId() { return Player ? Player->getID() : 0; }

int mode() { return LINEUP_DEF ? LINEUP_DEF->TYPE : 0; }

std::optional<int> heroIdAt(const json& e) {
  if (!e.is_object()) return std::nullopt;
  auto it = e.find("HeroID");
  if (it == e.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

void heroIdsOf(const json& lst, std::set<int>& out) {
  if (!lst.is_array()) return;
  for (const auto& e : lst)
    if (auto id = heroIdAt(e)) out.insert(*id);
}

// Gives a slot an owner: a full record is returned as it stands, a bare id is taken as the
// player's own hero. An empty slot yields HeroID 0, so callers test empty() themselves.
SlotRecord recordOf(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return *r;
  return SlotRecord{listOwnerId(), s.bareId().value_or(0)};
}

// One shared empty map, so that icons() can return a reference for a tab that has not been filled.
const std::map<std::string, selectHero::heroIconPtr>& noIcons() {
  static const std::map<std::string, selectHero::heroIconPtr> none;
  return none;
}

}  // namespace

// Takes the tab event over from whichever control listened before. If a first control holds serial
// 1 and a second one calls init, "listViewCtrl_1" is removed and "listViewCtrl_2" registered.
// Without a notification centre no key is taken, and listening() stays false.
void listViewCtrl::init() {
  if (!ObjNotificationM) return;
  if (gListening) ObjNotificationM->removeEventListener(LINEUP_CHECKBOX_HERO_SELECT, listenKeyOf(*gListening));
  listenKey_ = ++gListenSerial;
  gListening = listenKey_;
  // Held weakly, so the registration does not keep the control alive after the screen lets it go.
  std::weak_ptr<listViewCtrl> self = weak_from_this();
  ObjNotificationM->addEventListener(
      LINEUP_CHECKBOX_HERO_SELECT,
      [self](EventData* p) {
        auto me = self.lock();
        if (!me || !p || !p->is_object()) return;
        auto it = p->find("type");
        if (it == p->end() || !it->is_number_integer()) {
          logError("listViewCtrl: a tab event without a tab number is ignored");
          return;
        }
        me->show(it->get<int>());
      },
      listenKeyOf(*listenKey_));
}

// False for a control that a later init has replaced, even though it still holds its own key;
// clear relies on this to leave the newer registration alone.
bool listViewCtrl::listening() const { return listenKey_ && gListening == listenKey_; }

// The order of calls sets the tab numbers: the first list becomes tab 1, the second tab 2.
void listViewCtrl::initLstView(const std::shared_ptr<ui::ListView>& list) {
  if (lst_.size() >= kTabs) {
    logError("listViewCtrl: a list view beyond the %d tabs is ignored", kTabs);
    return;
  }
  lst_.push_back(list);
}

// Tabs count from 1 and the vector from 0. The result is a plain pointer from a weak one: null
// once the view is destroyed, and not to be kept beyond the current use.
ui::ListView* listViewCtrl::list(int tab) const {
  if (!validTab(tab) || static_cast<size_t>(tab) > lst_.size()) return nullptr;
  return lst_[static_cast<size_t>(tab - 1)].lock().get();
}

const std::map<std::string, selectHero::heroIconPtr>& listViewCtrl::icons(int tab) const {
  if (!pushed(tab)) return noIcons();
  return *iconMaps_[static_cast<size_t>(tab - 1)];
}

selectHero::heroIcon* listViewCtrl::icon(int tab, int64_t owner, int heroId) const {
  const auto& m = icons(tab);
  auto it = m.find(selectHero::heroIcon::keyOf(owner, heroId));
  return it == m.end() ? nullptr : it->second.get();
}

std::vector<std::shared_ptr<listViewCtrl::Row>> listViewCtrl::rows(int tab) const {
  std::vector<std::shared_ptr<Row>> out;
  if (auto* l = list(tab))
    for (const auto& item : l->getItems())
      if (auto row = std::dynamic_pointer_cast<Row>(item)) out.push_back(row);
  return out;
}

// In a change of an existing mine line-up the recommendation comes from that mine's index,
// otherwise from the general one. Ids of zero or less count as no recommendation.
std::optional<int> listViewCtrl::recommendedHero() {
  if (!mineM) return std::nullopt;
  std::optional<int> id;
  if (mineM->getIsChangeFmt()) {
    if (auto idx = mineM->getChangeFmtIdx()) id = mineM->getMineReHeo(*idx);
  } else {
    id = mineM->getReHero();
  }
  if (id && *id <= 0) return std::nullopt;
  return id;
}

// Appends rows to whatever the list holds and starts a new icon map, so it is meant to run once
// per tab; a second run would double the rows and forget the icons made so far.
void listViewCtrl::push(int tab) {
  auto* view = list(tab);
  if (!view) {
    logError("listViewCtrl.push: tab %d has no list view", tab);
    return;
  }
  // An engaged map is what pushed() tests, so the tab counts as filled from here on, even if it
  // offers no hero.
  iconMaps_[static_cast<size_t>(tab - 1)].emplace();
  const LineupLimit limit = LINEUP_DEF ? LINEUP_DEF->limitData : LineupLimit{};
  const sortHeroLst::Offer offer = sortHeroLst::getLineupHeroByFmt(tab, mode(), limit);
  std::vector<Entry> entries;
  if (tab == sortHeroLst::kTabHired) {
    for (const auto& h : offer.hired) entries.emplace_back(h);
  } else {
    for (const Hero* h : offer.heroes) {
      if (!h) continue;
      // In the tower climb heroes below the minimum level are left out, unless the debug switch
      // lifts the limit.
      if (mode() == LINEUP_TYPE_CLIMBTOWER && !DEBUG_CLIMBTOWER_UPHERO_NOT_NEED_LVL &&
          h->getData().lvl < CLIME_TOWER_HERO_MIN_LVL)
        continue;
      entries.emplace_back(h->getId());
    }
    if (mode() == LINEUP_TYPE_MINE)
      if (auto re = recommendedHero()) {
        auto it = std::find(entries.begin(), entries.end(), Entry{*re});
        // Brings the recommended hero to the front and keeps the order of the others: 4, 7, 9 with
        // 9 recommended becomes 9, 4, 7.
        if (it != entries.end()) std::rotate(entries.begin(), it, it + 1);
      }
  }
  const float height = tab == sortHeroLst::kTabHired ? kHiredRowHeight : kRowHeight;
  // Seven entries give rows of 3, 3 and 1; the min keeps the last row from reaching past the end.
  for (size_t i = 0; i < entries.size(); i += kPerRow) {
    auto row = make<Row>();
    row->setContentSize({kRowWidth, height});
    row->tab = tab;
    row->params.assign(entries.begin() + static_cast<std::ptrdiff_t>(i),
                       entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), i + kPerRow)));
    view->pushBackCustomItem(row);
  }
  view->refreshView();
  refreshEmptyNote();
}

const char* listViewCtrl::emptyText(int tab) {
  if (tab == sortHeroLst::kTabHired) return "还没有可雇用的英雄";
  if (tab == sortHeroLst::kTabAll) return "还没有能上阵的英雄";
  return "还没有这一类的英雄";
}

// The note appears only after the shown tab was filled and got no rows; a tab still waiting for
// push says nothing.
void listViewCtrl::refreshEmptyNote() {
  auto* view = list(lasShowType_);
  if (!view) return;
  empty_.setText(getLangTxt(emptyText(lasShowType_)));
  empty_.show(*view, pushed(lasShowType_) && view->getItems().empty());
}

void listViewCtrl::initVisibleRows(int tab) {
  auto* view = list(tab);
  if (!view) return;
  const float h = view->getContentSize().height;
  float filled = 0;
  for (const auto& row : rows(tab)) {
    // Tested before the row is added, so a row cut by the lower edge is started too. With a list
    // 300 high and rows of 115, the sums before each row are 0, 115 and 230, which starts three
    // rows; at 345 the loop ends.
    if (filled >= h) break;
    initIcon(row);
    filled += row->getContentSize().height;
  }
}

void listViewCtrl::scrollingEvent(ui::ScrollView& view) {
  const float y = view.getInnerContainerPosition().y;
  if (y == 0) return;
  // The container's offset turned into a band in its own coordinates: an offset of -200 in a view
  // 400 high shows 200 to 600. A row from 150 to 265 reaches across the lower end and is started.
  const float low = std::fabs(y), high = low + view.getContentSize().height;
  auto* lv = dynamic_cast<ui::ListView*>(&view);
  if (!lv) return;
  // Rows are gathered first and started after the walk, because making icons can refresh the marks
  // and send removals.
  std::vector<std::shared_ptr<Row>> toStart;
  for (const auto& item : lv->getItems()) {
    auto row = std::dynamic_pointer_cast<Row>(item);
    if (!row || row->started) continue;
    // The position refers to the anchor point, so the anchor's share of the height is taken off to
    // get the lower edge.
    const float bottom = row->getPositionY() - row->getAnchorPoint().y * row->getContentSize().height;
    const float top = bottom + row->getContentSize().height;
    if ((bottom > low && bottom < high) || (bottom < low && top > low)) toStart.push_back(row);
  }
  for (const auto& row : toStart) initIcon(row);
}

// The first icon is made at once and the others by timers: a row of three makes them at 0, 0.1 and
// 0.2 seconds. The started flag is set first, so later scroll events do not queue the same row
// again.
void listViewCtrl::initIcon(const std::shared_ptr<Row>& row) {
  if (!row || row->started) return;
  row->started = true;
  makeIcon(row);
  std::weak_ptr<listViewCtrl> self = weak_from_this();
  std::weak_ptr<Row> weakRow = row;
  // One icon a step, as actions of the row: they end with the row.
  for (size_t i = 1; i < row->params.size(); ++i)
    row->runAction(Sequence::create(DelayTime::create(kIconStep * static_cast<double>(i)), CallFunc::create([self, weakRow] {
                                      auto me = self.lock();
                                      auto r = weakRow.lock();
                                      if (me && r) me->makeIcon(r);
                                    })));
}

// Makes the row's next icon. The tab number is used as an index without a check, which holds
// because push sets it after finding the tab's list.
void listViewCtrl::makeIcon(const std::shared_ptr<Row>& row) {
  if (row->made >= row->params.size()) return;
  // Counted up before the icon is made, so an entry whose hero is gone leaves its place empty, the
  // next icon keeps its own column, and the row still reaches its end.
  const size_t index = row->made++;
  const Entry& e = row->params[index];
  auto& map = iconMaps_[static_cast<size_t>(row->tab - 1)];
  selectHero::heroIconPtr icon;
  if (const int* id = std::get_if<int>(&e)) {
    const Hero* hero = HeroM ? HeroM->getHeroById(*id) : nullptr;
    if (hero) icon = selectHero::heroIcon::create(*hero, row->tab);
    else logError("listViewCtrl: hero %d left the roster before its icon was made", *id);
  } else {
    icon = selectHero::heroIcon::create(std::get<HiredHero>(e), row->tab);
  }
  // The map is gone if clear ran between two timed steps; the icon is then dropped.
  if (icon && map) {
    icon->setPosition(kIconX[index], row->tab == sortHeroLst::kTabHired ? kHiredIconY : 0);
    row->addChild(icon);
    (*map)[icon->key()] = icon;
    if (row->tab == sortHeroLst::kTabAll) {
      // The first two icons made in the all-heroes tab get the names the guide looks for, numbered
      // 1 and 2. The counter belongs to the control, not to the row, and starts again at clear.
      if (guidePos_ <= kGuideIcons) {
        const std::string name = selectHero::heroIcon::kGuidePrefix + std::to_string(guidePos_);
        icon->setGuideNodeName(name);
        std::weak_ptr<selectHero::heroIcon> weakIcon = icon;
        if (GuideM)
          GuideM->regGuidNodeClickEvent(icon, name, [weakIcon](Node&, ui::TouchEventType phase, int) {
            // Both a finished and a cancelled touch count as a tap here; other phases are reported
            // as not handled.
            if (phase != ui::TouchEventType::Ended && phase != ui::TouchEventType::Canceled) return false;
            if (auto i = weakIcon.lock()) i->onTap();
            return true;
          });
      }
      ++guidePos_;
    }
    icon->initTouchEvnet();
  }
  // Runs once per row, after its last entry, whether or not that icon could be made. It refreshes
  // the shown tab, which may by then differ from the row's tab.
  if (row->made == row->params.size()) refresh();
}

// Choosing the tab already shown changes nothing, so tab 1, shown from the start, needs no call.
void listViewCtrl::show(int tab) {
  if (!validTab(tab) || tab == lasShowType_) return;
  auto* next = list(tab);
  if (!next) {
    logError("listViewCtrl.show: tab %d has no list view", tab);
    return;
  }
  // Must come before lasShowType_ changes, as it sends back the list that this field still names.
  hiddenLast();
  next->jumpToTop();
  next->setLocalZOrder(kFrontZ);
  next->setEnabled(true);
  lasShowType_ = tab;
  refresh();
  refreshEmptyNote();
}

void listViewCtrl::hiddenLast() {
  if (auto* shown = list(lasShowType_)) {
    shown->setLocalZOrder(kBackZ);
    shown->setEnabled(false);
  }
}

void listViewCtrl::clearSelectState() {
  for (const auto& [key, icon] : icons(lasShowType_)) icon->selectState({false, false, std::nullopt});
}

void listViewCtrl::rmvHero(int heroId, const FmtSlot& value) {
  SlotRecord r = recordOf(value);
  // With an empty slot value there is no owner to read, so the hero is taken as the player's own.
  if (value.empty()) r = SlotRecord{listOwnerId(), heroId};
  if (selectHero::heroIcon* i = icon(lasShowType_, r.PlayerID, r.HeroID)) i->selectState({false, false, std::nullopt});
}

// Posts the removal with the icon's place on the screen as its end point, or (0, 0) without an
// icon. The model is asked again afterwards, so a hero that a listener has already removed is not
// removed twice.
void listViewCtrl::takeOff(const SlotRecord& hero, selectHero::heroIcon* icon) {
  logInfo("listViewCtrl: hero %d of %lld cannot stand in this line-up and leaves it", hero.HeroID,
          static_cast<long long>(hero.PlayerID));
  Vec2 at{0, 0};
  if (icon) at = icon->convertToWorldSpace({0, 0});
  if (ObjNotificationM)
    ObjNotificationM->postEvent(LINEUP_SELECT_HERO_RMV, {{"id", hero.HeroID},
                                                         {"endPos", lineupPayload::pointJson(at)},
                                                         {"fmtValue", lineupPayload::slotJson(FmtSlot{hero})}});
  // Without a screen to take it off, the model still loses it.
  if (inSideLineup* model = lineupModel())
    if (model->getIdx(hero)) model->rmvHero(hero);
}

// Dead heroes are collected before any is taken off, since each removal changes the slots being
// read. A hero without a mine record or a numeric CurHP is kept.
void listViewCtrl::dropDeadRobbers() {
  inSideLineup* model = lineupModel();
  if (!model || !mineM) return;
  std::vector<SlotRecord> dead;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = model->getFmt().slot(k);
    if (s.empty()) continue;
    const SlotRecord r = recordOf(s);
    const json* rec = mineM->getHeroIfByID(r.HeroID);
    if (!rec || !rec->is_object()) continue;
    auto it = rec->find("CurHP");
    if (it != rec->end() && it->is_number() && it->get<double>() <= 0) dead.push_back(r);
  }
  for (const auto& r : dead) takeOff(r, icon(lasShowType_, r.PlayerID, r.HeroID));
  // Stored after the removals, so the kept robbery line-up no longer holds the dead heroes; it is
  // stored even when none was dead.
  if (FmtM) FmtM->setRobMine(model->getFmt());
}

// Marks by hero id alone, without the owner. The mine mark goes before the barracks mark, and
// heroes of the mine being changed are exempt from the first but not from the second.
void listViewCtrl::markMineDefence(std::map<std::string, selectHero::heroIconPtr>& map) {
  inSideLineup* model = lineupModel();
  if (!mineM) return;
  std::set<int> busy, exempt, posted;
  for (const auto& m : mineM->getMineHeroLst()) heroIdsOf(m.HeroLst, busy);
  if (mineM->getIsChangeFmt())
    if (auto idx = mineM->getChangeFmtIdx()) heroIdsOf(mineM->getMineHeroLstByIdx(*idx), exempt);
  if (UnionM)
    for (const auto& [site, entry] : UnionM->getSelfMcryIf())
      if (auto id = heroIdAt(entry)) posted.insert(*id);
  const std::optional<int> re = recommendedHero();
  for (auto& [key, icon] : map) {
    const SlotRecord r = icon->getFmtValue();
    std::optional<int> mark;
    if (busy.count(r.HeroID) && !exempt.count(r.HeroID)) mark = selectHero::heroIcon::kMarkMine;
    else if (posted.count(r.HeroID)) mark = selectHero::heroIcon::kMarkBarracks;
    if (mark) {
      icon->selectState({false, false, mark});
      if (model && model->getIdx(r)) takeOff(r, icon.get());
    }
    // Set last, so on the recommended hero it replaces a busy mark given just above.
    if (re && r.HeroID == *re) icon->selectState({false, false, selectHero::heroIcon::kMarkRecommended});
  }
}

// Rebuilds the marks from nothing, and the order matters: unmark all, remove heroes that cannot
// stand, then select from the slots that remain. Selecting earlier would leave removed heroes
// marked. Calls for a tab not yet filled return at once.
void listViewCtrl::refresh() {
  if (!pushed(lasShowType_)) return;
  auto& map = *iconMaps_[static_cast<size_t>(lasShowType_ - 1)];
  // The removals below may reach back into the list; work on a copy.
  auto shown = map;
  for (const auto& [key, icon] : shown) icon->selectState({false, false, std::nullopt});
  setLineupIconMoving(false);
  if (mode() == FMT_ROB_MINE_INS) dropDeadRobbers();
  if (mode() == LINEUP_TYPE_MINE) markMineDefence(shown);
  inSideLineup* model = lineupModel();
  if (!model) return;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = model->getFmt().slot(k);
    if (s.empty()) continue;
    const SlotRecord r = recordOf(s);
    auto it = shown.find(selectHero::heroIcon::keyOf(r.PlayerID, r.HeroID));
    // Clears the mark as well, so a recommended hero standing on the grid shows as selected.
    if (it != shown.end()) it->second->selectState({true, false, std::nullopt});
  }
}

// Returns the control to its starting state with tab 1 shown, so lists must be handed over again
// before push. The shared registration is removed only if it is still this control's own.
void listViewCtrl::clear() {
  lst_.clear();
  for (auto& m : iconMaps_) m.reset();
  lasShowType_ = 1;
  guidePos_ = 1;
  if (listening()) {
    if (ObjNotificationM) ObjNotificationM->removeEventListener(LINEUP_CHECKBOX_HERO_SELECT, listenKeyOf(*listenKey_));
    gListening.reset();
  }
  listenKey_.reset();
}

}  // namespace orv::app
