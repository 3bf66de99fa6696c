/*
 * Draws a line-up as a row of five frames built once in the constructor and refilled by setFmt.
 * Each place goes through heroOf, which takes the record from the roster, the slot itself or a
 * hired hero's block, checked in that order; with health bars, addHealth completes it before the
 * icon is drawn. setBgHide then decides how many frames show and packFrames moves them. The
 * vectors bg_, icon_ and pos_ share one index, slot k at k - 1, while filled_ holds only the icons
 * that got a hero.
 */
#include "app/uitab/common/actorIcon/fmtIcon.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/battle/BattleContext.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/ActorIcon.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr double kMaxRowHp = 1e15;

int64_t rowOwnerId() { return Player ? Player->getID() : 0; }

// Clamps before narrowing, so a value beyond int ends at the limit and does not wrap round to
// another one.
int slotValue(int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(v, lo, hi)); }

// The record of a hired hero: the tower run's mercenary, else the union's.
const nlohmann::json* hiredHeroRecord(const FmtIconSlot& slot, std::optional<int> mode) {
  const int heroId = slotValue(slot.HeroID, 0, INT32_MAX);
  const nlohmann::json* block = nullptr;
  // An empty mode equals no line-up type, so the tower is asked only for its own type; the union's
  // two look-ups follow, each only if nothing was found before.
  if (mode == LINEUP_TYPE_CLIMBTOWER && ClimbTowerM && ClimbTowerM->checkUseMcryIsOK(slot.PlayerID, heroId))
    block = ClimbTowerM->getMcryIfHeroInfo();
  if (!block && UnionM) block = UnionM->getOneMcryMoreInfo(slot.PlayerID, heroId);
  if (!block && UnionM) block = UnionM->getAllMcryIfByPHID(slot.PlayerID, heroId);
  return block && block->is_object() ? block : nullptr;
}

// The fields of a hired hero's record that the icon draws; the head alone
// when there is no record.
HeroIconParams hiredHeroShown(const FmtIconSlot& slot, std::optional<int> mode) {
  HeroIconParams p;
  if (const nlohmann::json* block = hiredHeroRecord(slot, mode)) {
    // The union's list writes HeroID, a hero record ID.
    ServerFieldReader r("hired hero record");
    const auto star = r.whole(*block, "Star", 0, HeroIconParams::kMaxStar);
    const auto color = r.whole(*block, "Color", 0, INT32_MAX);
    const auto lvl = r.whole(*block, "Lvl", 0, INT32_MAX);
    if (star.present()) p.star = static_cast<int>(*star.value);
    if (color.present()) p.color = static_cast<int>(*color.value);
    if (lvl.present()) p.lvl = HeroIconParams::levelText(*lvl.value);
    r.logFaults();
  }
  if (!p.id) p.id = slot.HeroID;
  p.isMecry = true;
  return p;
}

}  // namespace

fmtIcon::fmtIcon(FmtIconParams params) : showHP_(params.showHP), fmtType_(params.fmtType) {
  setAnchorPoint({0, 0});
  for (int k = 1; k <= kSlots; ++k) {
    // Slot 1 stands rightmost: x is 45 + 100 * 4 = 445 for k = 1 and 45 for k = 5.
    const engine::Vec2 at{kFirstX + kStep * static_cast<float>(kSlots - k), kY};
    auto frame = engine::ui::ImageView::create(kFrame);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(at);
    addChild(frame);
    std::shared_ptr<myActorIcon> icon;
    // The choice made here binds setFmt, which casts the icon to ActorIcon whenever showHP_ is
    // false.
    if (showHP_) {
      HeroIconParams first;
      first.id = 1;
      first.star = 1;
      first.color = 10;
      first.bgType = 2;
      icon = myActorIconPlus::create(first);
    } else {
      icon = ActorIcon::create(nullptr, true);
    }
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(kIconScale);
    icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    icon->setVisible(false);
    frame->addChild(icon);
    bg_.push_back(std::move(frame));
    icon_.push_back(std::move(icon));
    pos_.push_back(at);
  }
  setSelfContentSize();
}

std::shared_ptr<fmtIcon> fmtIcon::create(FmtIconParams params) { return engine::make<fmtIcon>(params); }
std::shared_ptr<fmtIcon> fmtIcon::create(int fmtType) { return engine::make<fmtIcon>(fmtType); }

std::optional<HeroIconParams> fmtIcon::heroOf(const FmtIconSlot& slot, std::optional<int> mode) {
  if (slot.PlayerID == rowOwnerId()) {
    const Hero* hero = HeroM ? HeroM->getHeroById(slotValue(slot.HeroID, 0, INT32_MAX)) : nullptr;
    if (!hero) return std::nullopt;
    HeroIconParams p;
    p.id = hero->getData().id;
    p.star = hero->getData().star;
    p.color = hero->getData().color;
    p.lvl = HeroIconParams::levelText(hero->getData().lvl);
    return p;
  }
  // All three values are needed; a slot with only some of them is looked up as a hired hero.
  if (slot.Color && slot.Star && slot.Lvl) {
    HeroIconParams p;
    p.id = slot.HeroID;
    p.color = slotValue(*slot.Color, 0, INT32_MAX);
    p.star = slotValue(*slot.Star, 0, HeroIconParams::kMaxStar);
    p.lvl = HeroIconParams::levelText(*slot.Lvl);
    return p;
  }
  return hiredHeroShown(slot, mode);
}

std::optional<HeroIconParams> fmtIcon::paramsOf(const SlotRecord& slot, int mode) {
  const int64_t me = rowOwnerId();
  // Without a player record every slot reads as the roster's.
  const FmtIconSlot s{me == 0 ? 0 : slot.PlayerID, slot.HeroID, {}, {}, {}};
  // heroOf would answer a hired hero without a record with the head alone, so that case is turned
  // away first.
  if (s.PlayerID != me && !hiredHeroRecord(s, mode)) return std::nullopt;
  auto p = heroOf(s, mode);
  if (p) p->bgType = 1;
  return p;
}

void fmtIcon::addHealth(HeroIconParams& shown, const FmtIconSlot& slot, std::optional<int> mode) {
  shown.bgType = 2;
  std::optional<double> cur, max, mp;
  if (slot.PlayerID == rowOwnerId()) {
    if (const UnitHpMp* h = ClimbTowerM ? ClimbTowerM->getHeroIfByID(slotValue(slot.HeroID, 0, INT32_MAX)) : nullptr) {
      cur = h->CurHP;
      max = h->MaxHP.value_or(0);
      mp = h->MP;
    }
  } else if (ClimbTowerM && ClimbTowerM->getMcryFlag() == 1) {
    if (auto h = ClimbTowerM->getMcryLastHM()) {
      cur = h->CurHP;
      max = h->MaxHP.value_or(0);
      mp = h->MP;
    }
  }
  if (mode == FMT_ROB_MINE_INS) {
    // A robbery drops whatever the tower gave above, so a hero the mine has no record of falls to
    // the defaults below rather than to tower health.
    cur = max = mp = std::nullopt;
    const nlohmann::json* rec = mineM && shown.id ? mineM->getHeroIfByID(*shown.id) : nullptr;
    if (rec && rec->is_object()) {
      ServerFieldReader r("mine robbery hero health");
      cur = r.number(*rec, "CurHP", 0, kMaxRowHp).value;
      max = r.number(*rec, "MaxHP", 0, kMaxRowHp).value;
      mp = r.number(*rec, "MP", 0, kMaxRowHp).value;
      r.logFaults();
    }
  }
  shown.hp = cur.value_or(1);
  shown.maxHp = max.value_or(1);
  shown.mp = mp.value_or(0);
}

void fmtIcon::setFmt(const std::vector<FmtIconSlot>& slots) {
  const size_t count = std::min(slots.size(), static_cast<size_t>(kSlots));
  if (slots.size() > count) logInfo("fmtIcon: a line-up of %zu places shows its first %d", slots.size(), kSlots);
  filled_.clear();
  // Runs over all five icons, not just the given places, so that a shorter line-up hides what a
  // longer one left.
  for (size_t i = 0; i < static_cast<size_t>(kSlots); ++i) {
    myActorIcon& icon = *icon_[i];
    if (i >= count) {
      icon.setVisible(false);
      continue;
    }
    const FmtIconSlot& slot = slots[i];
    std::optional<HeroIconParams> shown = heroOf(slot, fmtType_);
    if (!shown) {
      logError("fmtIcon: hero %lld of slot %zu is not in the roster; its frame stays empty",
               static_cast<long long>(slot.HeroID), i + 1);
      icon.setVisible(false);
      continue;
    }
    if (showHP_) {
      addHealth(*shown, slot, fmtType_);
      icon.init(*shown);
    } else {
      static_cast<ActorIcon&>(icon).initFmt(shown);
    }
    icon.setVisible(true);
    // An unresolved place never gets here: with the second of three missing, filled_ holds two
    // icons and its index no longer matches the slot.
    filled_.push_back(icon_[i]);
  }
  setBgHide();
}

void fmtIcon::setFmt(const std::vector<SlotRecord>& heroes, std::optional<int> places) {
  // Kept for setBgHide, which the call below reaches. It lasts until this overload runs again,
  // also through later calls of the other setFmt or of setBgHide.
  places_ = places;
  std::vector<FmtIconSlot> slots;
  slots.reserve(heroes.size());
  const int64_t me = rowOwnerId();
  // Without a player record every slot reads as the roster's.
  for (const SlotRecord& r : heroes) slots.push_back({me == 0 ? 0 : r.PlayerID, r.HeroID, {}, {}, {}});
  setFmt(slots);
}

void fmtIcon::setBgHide() {
  // An explicit number of places wins over the table; the table is asked with level 1 without a
  // player and type 0 without a line-up type.
  int n = HeroLineupMaxNum::kBelowEveryStep;
  if (places_) {
    n = *places_;
  } else if (heroLineupMaxNumProp) {
    n = heroLineupMaxNumProp->getMaxNum(Player ? Player->getLvl() : 1, fmtType_.value_or(0));
  }
  packFrames(n);
}

void fmtIcon::packFrames(int n) {
  showNum_ = std::clamp(n, 0, kSlots);
  for (int k = 1; k <= kSlots; ++k) {
    auto& frame = *bg_[static_cast<size_t>(k - 1)];
    frame.setVisible(k <= showNum_);
    if (k > showNum_) continue;
    // Counts from the frames shown: with 3, slots 1 to 3 stand at 245, 145 and 45. Hidden frames
    // keep their last position in pos_.
    pos_[static_cast<size_t>(k - 1)] = {kFirstX + kStep * static_cast<float>(showNum_ - k), kY};
    frame.setPosition(pos_[static_cast<size_t>(k - 1)]);
  }
  setSelfContentSize();
}

void fmtIcon::setSelfContentSize() { setContentSize({kStep * static_cast<float>(showNum_), kStep}); }

// Both flags matter, since packFrames hides a frame without touching its icon: with five heroes
// and three places, icons 4 and 5 stay flagged visible. A k outside 1 to 5 gives false, whereas
// bg(), icon() and pos() throw.
bool fmtIcon::heroShown(int k) const {
  if (k < 1 || k > kSlots) return false;
  return bg_[static_cast<size_t>(k - 1)]->isVisible() && icon_[static_cast<size_t>(k - 1)]->isVisible();
}

}  // namespace orv::app
