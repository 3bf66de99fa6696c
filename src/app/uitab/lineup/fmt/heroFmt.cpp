/*
 * Decides whether a line-up may go ahead and carries out the reaction. numWaring has isFull
 * refresh the stored maximum and count, then calls a handler from eventMap; runEvent hands the
 * line-up over for the fight and continues. The launch reactions open dialogs through dalingBox_,
 * which needs a live screen. They reuse the stored maximum, so isFull must have run before them.
 */
#include "app/uitab/lineup/fmt/heroFmt.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/fmt/lineupWarings.h"
#include "base/Log.h"

namespace orv::app {

int heroFmt::maxHeroes() const {
  if (m_fmtType == LINEUP_TYPE_WALF) return kLadderMax;
  if (m_fmtType == FMT_ROB_MINE_INS) return kRobMineMax;
  // Without a player the limit is that of level 1.
  const int level = Player ? Player->getLvl() : 1;
  return heroLineupMaxNumProp ? heroLineupMaxNumProp->getMaxNum(level, m_fmtType) : HeroLineupMaxNum::kBelowEveryStep;
}

bool heroFmt::isFull() {
  m_nMaxNum = maxHeroes();
  m_nNowNum = getUpAllAndMcryNum().first;
  const int eligible = sortHeroLst::countAllCanLineupHeroes(limitData);
  // With no eligible hero and none placed, 0 equals 0: the line-up counts as full, and isEmpty is
  // false.
  if (m_nNowNum == eligible) return true;
  if (m_nNowNum >= m_nMaxNum) return true;
  if (m_fmtType != LINEUP_TYPE_CLIMBTOWER) return false;
  const int live = (ClimbTowerM ? ClimbTowerM->getLiveHeroNum() : 0);
  if (live == m_nMaxNum) return false;
  // Here fewer than the maximum are placed. With a maximum of 5, three live heroes and three
  // placed, the tower line-up is full; zero live heroes never make it full by this rule.
  return live == m_nNowNum && live != 0;
}

// isFull must stand first, since it refreshes the count read after it.
bool heroFmt::isEmpty() { return !isFull() && m_nNowNum == 0; }

std::pair<int, int> heroFmt::getUpAllAndMcryNum() const {
  const int64_t me = Player ? Player->getID() : 0;
  int all = 0, hired = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = m_fmt.slot(k);
    if (s.empty()) continue;
    ++all;
    // A bare id names no player and counts as the player's own hero.
    if (const SlotRecord* r = s.record(); r && r->PlayerID != me) ++hired;
  }
  return {all, hired};
}

bool heroFmt::getIsUseSameHero(int heroId) const {
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = m_fmt.slot(k);
    const SlotRecord* r = s.record();
    // Only the hero id counts, so another player's copy of the same hero matches too.
    if ((r && r->HeroID == heroId) || s.bareId() == heroId) return true;
  }
  return false;
}

std::optional<bool> heroFmt::numWaring() {
  const bool autoBoss = m_fmtType == FMT_WORLDBOSS_CHLG_INS && WorldBossM && WorldBossM->getIsAutoFight();
  // These modes skip isFull, so the stored maximum and count are not refreshed on this path.
  if (m_fmtType == LINEUP_TYPE_SHOPA || autoBoss) {
    runEvent();
    return std::nullopt;
  }
  if (isFull()) {
    runEvent();
    return true;
  }
  if (m_nNowNum == 0) {
    if (eventMap.zero) eventMap.zero();
  } else if (eventMap.notFull) {
    eventMap.notFull();
  }
  return std::nullopt;
}

void heroFmt::runEvent() {
  if (btnTyp == BTN_TYP_BACK && m_fmtType != LINEUP_TYPE_CLIMBTOWER && getUpAllAndMcryNum().second > 0)
    showToast(lineupWaring::hiredReturns(), nullptr);
  // The fight line-up is set before the continuation runs, so that `next` already finds it.
  if (FmtM) FmtM->setFight(m_fmt);
  if (eventMap.next) eventMap.next();
}

std::shared_ptr<LineupDB> heroFmt::dalingBox_(std::function<void()> onClose, std::function<void()> onConfirm,
                                              const std::vector<std::string>& lines, bool showHeroes) {
  auto owner = screen();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) {
    logError("heroFmt: no screen for the line-up warning of mode %d", m_fmtType);
    return nullptr;
  }
  auto db = LineupDB::create(nullptr, std::move(onClose), m_uiC);
  db->setEvent(std::move(onConfirm));
  engine::NodePtr row;
  if (showHeroes) {
    std::vector<SlotRecord> heroes;
    const int64_t me = Player ? Player->getID() : 0;
    for (int k = 1; k <= kLineUpSlots; ++k) {
      const FmtSlot& s = m_fmt.slot(k);
      // The icons need full records, so a bare id is completed with the player's own id; slot
      // order is kept and gaps close up.
      if (const SlotRecord* r = s.record()) heroes.push_back(*r);
      else if (auto bare = s.bareId()) heroes.push_back(SlotRecord{me, *bare});
    }
    auto icons = fmtIcon::create(m_fmtType);
    icons->setFmt(heroes, m_nMaxNum);
    row = icons;
  }
  db->doViewInit(lines, row);
  layer->addChild(db, kDialogZ);
  return db;
}

namespace {
std::function<void()> worldBossTouch(int mode) {
  if (mode != FMT_WORLDBOSS_CHLG_INS) return nullptr;
  return [] {
    if (ObjNotificationM) ObjNotificationM->postEvent(WORLD_BOSS_TOUCH);
  };
}
}  // namespace

void heroFmt::launchNotFull() {
  // The confirm handler holds this shared pointer, so the model outlives its launcher while the
  // dialog is open.
  auto self = shared_from_this();
  dalingBox_(
      worldBossTouch(m_fmtType), [self] { self->runEvent(); },
      lineupWaring::launchNotFull(m_nMaxNum, m_fmtType == LINEUP_TYPE_WALF), true);
}

void heroFmt::launchZero() {
  if (m_fmtType == LINEUP_TYPE_CLIMBTOWER && (ClimbTowerM ? ClimbTowerM->getLiveHeroNum() : 0) == 0) {
    auto owner = screen();
    showToast(lineupWaring::towerNoHeroLeft(), owner.get());
    return;
  }
  // Mode and limit are copied into the handler, which therefore works without the model.
  const int mode = m_fmtType;
  nlohmann::json limit = nullptr;
  if (limitData.sex) limit = {{"sex", *limitData.sex}};
  dalingBox_(
      worldBossTouch(mode),
      [mode, limit] {
        if (MenuM) MenuM->lineup(mode, limit);
      },
      lineupWaring::launchEmpty(), false);
}

}  // namespace orv::app
