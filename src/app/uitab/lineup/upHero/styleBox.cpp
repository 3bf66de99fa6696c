/*
 * Keeps two maps by slot, the figures and the values they show, in step with the line-up model.
 * The last load callback starts a timer that places one slot per tick through addHero_, and each
 * built figure reports to onFigureBuilt. Later changes enter through addHero and rmvHero, which
 * end in movAction_; that compares the maps with the model, so the model must be changed before
 * the call. moveIconEndEvent swaps the entries without reading the model.
 */
#include "app/uitab/lineup/upHero/styleBox.h"

#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/LineUpEvents.h"
#include "app/models/Player.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "app/uitab/lineup/upHero/lineupHealth.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {
namespace {

// A full record wins over a bare id; 0 stands for an empty slot and is what callers test for.
int heroOf(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return r->HeroID;
  return s.bareId().value_or(0);
}

// Without a Player this gives 0, the same fallback the callers use for "me", so a bare id still
// counts as own.
int64_t ownerOf(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return r->PlayerID;
  return Player ? Player->getID() : 0;  // a bare id is an own hero
}

// Looked up afresh on each call, so callers see the model of that moment and must handle null.
const LineUp* modelLineUp() {
  inSideLineup* m = lineupModel();
  return m ? &m->getFmt() : nullptr;
}

}  // namespace

std::shared_ptr<styleBox> styleBox::create() {
  auto box = engine::make<styleBox>();
  box->setContentSize({kWidth, kHeight});
  box->mode_ = LINEUP_DEF ? LINEUP_DEF->TYPE : 0;
  box->m_isClimb = box->mode_ == LINEUP_TYPE_CLIMBTOWER;
  // Needs weak_from_this(), so it runs here, once the box has a shared owner, and not in the
  // constructor.
  box->startFirstPass();
  return box;
}

void styleBox::startFirstPass() {
  const LineUp* l = modelLineUp();
  if (!l) return;
  std::vector<int> heroes;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (int id = heroOf(l->slot(k))) heroes.push_back(id);
  // Fixed before any load is requested, as onDataLoaded counts up to it: with three heroes the
  // first two callbacks return and the third starts the placing.
  orignLinupNum_ = static_cast<int>(heroes.size());
  if (orignLinupNum_ == 0) return;
  setLineupIconMoving(true);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto& manager = engine::ArmatureDataManager::getInstance();
  for (int id : heroes) {
    const std::string base = std::string(herobBones::kHeroDir) + "act_" + std::to_string(id);
    // A load that fails counts as done: its figure stands as a placeholder.
    loads_.push_back(manager.addArmatureFileInfoAsync(base + ".png", base + ".plist", base + ".xml",
                                                      engine::LoadOwner{weak}, [weak](bool) {
                                                        if (auto self = std::static_pointer_cast<styleBox>(weak.lock()))
                                                          self->onDataLoaded();
                                                      }));
  }
}

void styleBox::onDataLoaded() {
  // After onExit no timer may be started on the box.
  if (!isNodeExist_) return;
  if (++loadedNum_ != orignLinupNum_) return;
  loads_.clear();
  syncLoadIdx_ = 1;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  schedule(
      [weak](float) {
        if (auto self = std::static_pointer_cast<styleBox>(weak.lock())) self->placeStep();
      },
      kPlaceStep, kPlaceTimer);
}

// An empty slot uses up a tick as well. The tick for the last slot raises the index past
// kLineUpSlots, which stops the timer and posts the event; a vanished model ends the pass the same
// way.
void styleBox::placeStep() {
  const LineUp* l = modelLineUp();
  if (l && syncLoadIdx_ <= kLineUpSlots) {
    const FmtSlot& value = l->slot(syncLoadIdx_);
    // The model is read anew each tick, and a slot may already have its figure from addHero or a
    // slide made during the pass; placing it again would double it.
    if (heroOf(value) && !m_uiBonseMap.count(syncLoadIdx_)) addHero_(syncLoadIdx_, value);
  }
  if (++syncLoadIdx_ <= kLineUpSlots && l) return;
  unschedule(kPlaceTimer);
  if (ObjNotificationM) ObjNotificationM->postEvent(LINEUP_LOADCOMPLETEEVENT);
}

// Centres the figure on the slot's x: slot 1 lies at 375, so a figure 100 wide gets x 325.
engine::Vec2 styleBox::placeOf(const lineupBones& figure, int slot) const {
  const lineupHeroPos::SlotPos p = lineupHeroPos::getPos(slot);
  return {p.x - figure.getContentSize().width / 2, p.y};
}

void styleBox::putAt(lineupBones& figure, int slot) {
  figure.setPosition(placeOf(figure, slot));
  figure.setPositionZ(lineupHeroPos::getPos(slot).z);
}

void styleBox::addHero_(int slot, const FmtSlot& value) {
  const int id = heroOf(value);
  if (!id) return;
  const int64_t owner = ownerOf(value);
  const int64_t me = Player ? Player->getID() : 0;
  FigureParams params;
  params.id = id;
  if (auto h = lineupHealthOf(mode_, id, owner != me)) {
    params.hp = h->hp;
    params.maxHp = h->maxHp;
    params.mp = h->mp;
  }
  // The record is rebuilt with the resolved owner, so a slot that holds only a bare id gets its
  // icon data too.
  std::optional<LineupIconData> icon = LineupIconData::ofSlot(SlotRecord{owner, id}, mode_);
  if (!icon) logInfo("styleBox: hero %d has no record to show; its figure has no drag icon", id);
  auto figure = lineupBones::create(weak_from_this(), slot, icon);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Set before doInit, so that a build finishing inside that call is still reported.
  figure->setInitComBackEvent([weak](lineupBones& f) {
    if (auto self = std::static_pointer_cast<styleBox>(weak.lock())) self->onFigureBuilt(f);
  });
  params.star = icon && icon->look.star ? *icon->look.star : 0;
  params.fmtValue = value;
  figure->doInit(params);
  addChild(figure);
  // The figures the model moved slide first: one standing on this slot may
  // only be making way for the new hero.
  movAction_(value);
  // A figure still on the slot (the model placed over it) leaves.
  if (auto old = m_uiBonseMap.find(slot); old != m_uiBonseMap.end() && old->second != figure) {
    auto gone = old->second;
    m_uiBonseMap.erase(old);
    m_nIDMap.erase(slot);
    gone->removeMcryBadge();
    gone->down();
  }
  // Recorded only after movAction_: written earlier, it would overwrite the entry of the slot's
  // former figure before that one could be found and slid away.
  m_uiBonseMap[slot] = figure;
  m_nIDMap[slot] = value;
}

// Places by the figure's current idx(), not by the slot it was created for, since movAction_ or a
// drag may have changed it during the build.
void styleBox::onFigureBuilt(lineupBones& figure) {
  putAt(figure, figure.idx());
  const int64_t me = Player ? Player->getID() : 0;
  if (ownerOf(figure.fmtValue()) != me) figure.addMcryBadge();
  ++linupReadyNum_;
  // The first figures release the lock together; later placements have
  // released it themselves when their icon landed.
  if (!firstPassReady_ && linupReadyNum_ >= orignLinupNum_) {
    // Makes the release a one-time step, although the ready count goes on rising with later
    // figures.
    firstPassReady_ = true;
    setLineupIconMoving(false);
  }
}

// Figures of the first pass go straight through addHero_ and so appear without up().
void styleBox::addHero(int slot, const FmtSlot& value) {
  addHero_(slot, value);
  if (auto* f = figureAt(slot)) f->up();
}

void styleBox::rmvHero(int slot) {
  auto it = m_uiBonseMap.find(slot);
  if (it == m_uiBonseMap.end()) return;
  auto figure = it->second;
  FmtSlot value = m_nIDMap.count(slot) ? m_nIDMap[slot] : figure->fmtValue();
  figure->removeMcryBadge();
  // Both entries go before movAction_ runs; otherwise it would find this figure stale and call
  // down() on it, and the call below would be a second one.
  m_uiBonseMap.erase(it);
  m_nIDMap.erase(slot);
  figure->removeMoveIcon();
  movAction_(value);
  figure->down();
}

// Works in three passes: collect the figures to move, put them on their new slots, then sweep out
// those the model no longer backs. Collecting first lets heroes swap: with A on 1 and B on 2 and
// the model reversed, both entries are lifted out before either is written back. The changed hero
// is passed over in the collecting, as the caller deals with its figure.
void styleBox::movAction_(const FmtSlot& changed) {
  const LineUp* l = modelLineUp();
  if (!l) return;
  const int changedHero = heroOf(changed);
  struct Move {
    int to;
    std::shared_ptr<lineupBones> figure;
    FmtSlot value;
  };
  std::vector<Move> moves;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& want = l->slot(k);
    const int hero = heroOf(want);
    auto shown = m_nIDMap.find(k);
    const int shownHero = shown == m_nIDMap.end() ? 0 : heroOf(shown->second);
    if (!hero || hero == shownHero || hero == changedHero) continue;
    for (auto it = m_uiBonseMap.begin(); it != m_uiBonseMap.end(); ++it) {
      if (it->first == k || it->second->id() != hero) continue;
      moves.push_back({k, it->second, m_nIDMap.count(it->first) ? m_nIDMap[it->first] : it->second->fmtValue()});
      m_nIDMap.erase(it->first);
      m_uiBonseMap.erase(it);
      // The erase has invalidated the iterator, so the loop must end here.
      break;
    }
  }
  for (Move& m : moves) {
    // A figure still recorded there shows a hero the model moved away or
    // let go; it would be dropped from the maps and stand on for good.
    if (auto there = m_uiBonseMap.find(m.to); there != m_uiBonseMap.end()) {
      auto gone = there->second;
      m_uiBonseMap.erase(there);
      m_nIDMap.erase(m.to);
      gone->removeMcryBadge();
      gone->down();
    }
    m_uiBonseMap[m.to] = m.figure;
    m_nIDMap[m.to] = m.value;
    // Set at once and not when the slide ends, so a figure still being built is placed on the slot
    // it is bound for.
    m.figure->setIdx(m.to);
    std::weak_ptr<engine::Node> weakFigure = m.figure;
    const int to = m.to;
    // The depth changes only on arrival, so the figure keeps its old drawing order on the way. The
    // callback holds it weakly, since a figure owning an action that owns the figure would never
    // be freed.
    m.figure->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlide, placeOf(*m.figure, to)), engine::CallFunc::create([weakFigure, to] {
          if (auto f = std::static_pointer_cast<lineupBones>(weakFigure.lock()))
            f->setPositionZ(lineupHeroPos::getPos(to).z);
        })));
  }
  // A figure whose hero the model no longer holds on its slot is taken off:
  // the model emptied the slot (or gave it to a hero whose figure is not on
  // the grid yet) and no later change would clear it.
  std::vector<int> stale;
  // Collected first, because erasing inside this loop would invalidate its iterator.
  for (const auto& [k, figure] : m_uiBonseMap)
    if (heroOf(l->slot(k)) != figure->id()) stale.push_back(k);
  for (int k : stale) {
    auto figure = m_uiBonseMap[k];
    m_uiBonseMap.erase(k);
    m_nIDMap.erase(k);
    figure->removeMcryBadge();
    figure->down();
  }
}

// Places both figures directly, without a slide. Dragging 2 onto an occupied 5 exchanges the two
// entries; onto an empty 5 it moves the entry and erases 2.
void styleBox::moveIconEndEvent(int from, int to) {
  auto dragged = m_uiBonseMap.count(from) ? m_uiBonseMap[from] : nullptr;
  if (!dragged || from == to || to < 1 || to > kLineUpSlots) return;
  const FmtSlot draggedValue = m_nIDMap.count(from) ? m_nIDMap[from] : dragged->fmtValue();
  auto other = m_uiBonseMap.count(to) ? m_uiBonseMap[to] : nullptr;
  const FmtSlot otherValue = m_nIDMap.count(to) ? m_nIDMap[to] : FmtSlot();
  // The press that began the drag hid the figure.
  dragged->setVisible(true);
  putAt(*dragged, to);
  dragged->up();
  dragged->setIdx(to);
  if (other) {
    putAt(*other, from);
    other->up();
    other->setIdx(from);
  }
  auto figures = m_uiBonseMap;
  auto values = m_nIDMap;
  figures[to] = dragged;
  values[to] = draggedValue;
  if (other) {
    figures[from] = other;
    values[from] = otherValue;
  } else {
    figures.erase(from);
    values.erase(from);
  }
  m_uiBonseMap = std::move(figures);
  m_nIDMap = std::move(values);
}

void styleBox::addFormArm(int warType) {
  static constexpr const char* kForms[] = {"buzhen_blue", "buzhen_red", "buzhen_yellow"};
  // Returns before the old clip is removed, so an unknown size class leaves the present animation
  // in place.
  if (warType < 1 || warType > 3) return;
  if (formClip_) formClip_->removeFromParent();
  formClip_ = engine::ui::Layout::create();
  formClip_->setClippingEnabled(true);
  formClip_->setContentSize({kWidth, kHeight});
  formClip_->setPosition(0, -kClipDrop);
  addChild(formClip_, -1);
  auto makeForm = [this](const std::string& name) {
    auto arm = MyArm::newArm(name, std::string(kFormDir));
    // For an animation 400 high y is 162 in the clip, which is 142 in the box, as the clip hangs
    // 20 lower.
    arm->setPosition(kFormX, arm->getContentSize().height / 2 - kFormDrop);
    arm->play(name, kFormLoops);
    formClip_->addChild(arm);
    return arm;
  };
  formArm_ = makeForm(kForms[warType - 1]);
  fullFormArm_ = makeForm(kFullForm);
}

// Does nothing before addFormArm has made the animations.
void styleBox::setFormArmVisible(bool flag) {
  if (formArm_) formArm_->setVisible(flag);
  if (fullFormArm_) fullFormArm_->setVisible(!flag);
}

// The box keeps ownership; the pointer is for use at once, as the next model change may drop the
// figure.
lineupBones* styleBox::figureAt(int slot) const {
  auto it = m_uiBonseMap.find(slot);
  return it == m_uiBonseMap.end() ? nullptr : it->second.get();
}

void styleBox::onExit() {
  // Cleared first, so a callback arriving during the cancelling below cannot start the placing.
  isNodeExist_ = false;
  unschedule(kPlaceTimer);
  auto& manager = engine::ArmatureDataManager::getInstance();
  for (engine::ArmatureLoadId id : loads_) manager.cancelAsync(id);
  loads_.clear();
  Layout::onExit();
}

}  // namespace orv::app
