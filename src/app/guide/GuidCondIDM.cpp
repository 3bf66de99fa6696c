/*
 * Evaluates a guide's start condition by dispatching its id to a check on the current models. A
 * missing model makes its check fail rather than crash. The recruit, artifact and gem checks stop
 * at the first match and store it for the getters before returning true. The two checks that need
 * a feature-unlock row also fail, with a log line, when the table lacks it.
 */
#include "app/guide/GuidCondIDM.h"

#include "app/common/ClientConstants.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/models/HeroBlock.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/heroData.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/props/buildopenprop.h"
#include "app/props/equipprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Weapons take no part in the gem guide.
constexpr int kWeaponSubKind = 2;

// With the weapon kind 2 excluded by the caller, only sub-kinds 1 and 3 reach the gem check.
bool knownSubKind(int subKind) { return subKind >= 1 && subKind <= 3; }

// The unlock row of a feature, logged when the table has none.
const props::BuildOpenRow* unlockRow(int buildID, const char* what) {
  const props::BuildOpenRow* row = props::buildopenprop().getProp(buildID);
  if (!row) logError("GuidCondIDM: the feature-unlock table has no row %d (%s); the condition fails", buildID, what);
  return row;
}

}  // namespace

bool GuidCond::ckCond(int condID) {
  logInfo("condID: %d", condID);
  switch (condID) {
    case kCondCanCallHero: return canCallHero();
    case kCondPriShopHere: return priShopM && priShopM->isOpen();
    case kCondHaveMyEvil: return EvilM && EvilM->ifHaveMyWar();
    case kCondBlackShopOpen: return BlackShopM && BlackShopM->getShopIsOpen();
    case kCondInUnion: return UnionM && UnionM->getPerUnionID() != 0;
    case kCondCanRefineArtifact: return canRefineArtifact();
    case kCondEliteInsReached: return eliteInsReached();
    case kCondCanInlayGem: return canInlayGem();
    case kCondWorldBossOpen: return WorldBossM && WorldBossM->getIsOpen();
    // An id without a case doesn't hold a guide back, so a new condition has no effect until it
    // gets a case above.
    default: return true;
  }
}

bool GuidCond::canCallHero() {
  // Without a player the balance counts as 0, and the recruit lookup still runs.
  const int64_t coins = Player ? Player->getCoin() : 0;
  if (const std::optional<int> hero = heroData().lastAffordableRecruit(coins)) {
    canCallHeroID_ = hero;
    return true;
  }
  logInfo("不足够召唤新英雄");
  return false;
}

bool GuidCond::canRefineArtifact() {
  if (!HeroM) return false;
  const props::BuildOpenRow* open = unlockRow(ARTIFACT_OPEN, "artifact");
  if (!open) return false;
  const int64_t stones = Player ? Player->getMagicStone().value_or(0) : 0;
  const heroData lists;
  for (const OwnedHeroEntry& entry : lists.getNoCopyHave()) {
    const Hero* hero = HeroM->getHeroById(entry.ID);
    const Artifact* artifact = hero ? hero->getArtifactObj() : nullptr;
    if (!artifact) continue;
    const int heroLvl = hero->getData().lvl;
    const ArtifactData& data = artifact->getData();
    // The artifact must stay below both its own maximum and its hero's level. For a hero of level
    // 30, an artifact at 30 is passed over, while one at 29 goes on to the cost check if its
    // maximum is higher.
    if (heroLvl < open->OpenLevel || data.lvl >= data.maxLvl || data.lvl >= heroLvl) continue;
    // A cost equal to the stones held is still affordable.
    if (artifact->getNeedMsToNext() > stones) continue;
    canRefineHeroID_ = entry.ID;
    return true;
  }
  return false;
}

bool GuidCond::eliteInsReached() {
  if (!InsM) return false;
  const std::optional<CampaignModel::NextIns> next = InsM->getNextNormalIns();
  if (!next) {
    logInfo("GuidCondIDM: the campaign is not loaded; condition %d fails", static_cast<int>(kCondEliteInsReached));
    return false;
  }
  // A loaded campaign with no next stage counts as reached; this test must come before the id is
  // dereferenced below.
  if (!next->id) return true;  // every normal stage is passed
  const props::BuildOpenRow* open = unlockRow(HEROINST_OPEN, "elite campaign");
  // The comparison is strict: if the unlock row names stage 20, a next stage of 20 fails and 21
  // passes, since 20 itself has still to be won.
  return open && *next->id > open->IID;
}

bool GuidCond::canInlayGem() {
  logInfo("判断是否有可镶嵌");
  if (!HeroM) return false;
  const heroData lists;
  for (const OwnedHeroEntry& entry : lists.getNoCopyHave()) {
    const Hero* hero = HeroM->getHeroById(entry.ID);
    if (!hero) continue;
    for (int slot = 1; slot <= kDressPositions; ++slot) {
      const HeroEquip* item = hero->getEquipByDressPos(slot);
      const props::EquipRow* row = item ? item->getProp() : nullptr;
      // Empty slots and items without a table row drop out here too, so item and row are valid for
      // the hole loop below.
      if (!row || !knownSubKind(row->SubKind) || row->SubKind == kWeaponSubKind) continue;
      for (const GemHoleState& hole : holeStates(slot, *item, row->SubKind)) {
        if (hole.state != kGemHoleFittable) continue;
        // Heroes, slots and holes are searched in order, so the target is the first fitting hole
        // of the first hero that has one.
        canInlay_ = InlayTarget{entry.ID, item->getId(), slot, hole.hole};
        logInfo("GuidCondIDM: a gem fits hero %d (%s), item %d (%s), slot %d, hole %d", entry.ID,
                hero->getProp().Name.cn.c_str(), item->getId(), item->getNameCN().c_str(), slot, hole.hole);
        return true;
      }
    }
  }
  return false;
}

std::vector<GemHoleState> GuidCond::holeStates(int slot, const HeroEquip& item, int subKind) const {
  // A rater that has been set replaces the selector entirely. Otherwise a fresh selector is built
  // for each item, and it must be reset to the item and refreshed before its states are read.
  if (gemHoles_) return gemHoles_(slot, item, subKind);
  GemSelectorVO gems;
  gems.reset(slot, item, subKind);
  gems.refreshData();
  return gems.getStateLst();
}

}  // namespace orv::app
