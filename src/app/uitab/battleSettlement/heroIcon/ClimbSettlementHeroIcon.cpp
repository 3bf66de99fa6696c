/*
 * Works out how a hero stands after a fight and builds the icon that shows it.
 * SettlementHeroPanel::create picks the icon class by name; for the climb icon, fillParams starts
 * from the caller's icon values, then overwrites HP and energy from one battle record and colour
 * and stars from the mercenary block or the roster. The finished values go straight to the base
 * icon's constructor.
 */
#include "app/uitab/battleSettlement/heroIcon/ClimbSettlementHeroIcon.h"

#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "engine/core/Node.h"

namespace orv::app {

namespace {

// The entry of a unit list whose Idx is that id (compared as numbers).
const nlohmann::json* mineUnitById(const nlohmann::json* list, int64_t id) {
  if (!list || !list->is_array()) return nullptr;
  for (const auto& e : *list) {
    ServerFieldReader r("hero HP record");
    // An Idx that is missing or not valid reads as -1 and so matches no id of zero or more. The
    // result points into the list and is good only as long as the list is.
    if (e.is_object() && r.whole(e, "Idx", 0, int64_t{1} << 40).valueOr(-1) == id) return &e;
  }
  return nullptr;
}

// A health record of a list, by the unit's id.
const UnitHpMp* settleUnitById(const std::vector<UnitHpMp>& list, int64_t id) {
  for (const UnitHpMp& e : list)
    if (e.Idx == id) return &e;
  return nullptr;
}

}  // namespace

HeroIconParams ClimbSettlementHeroIcon::fillParams(const SettleIconParams& params) {
  HeroIconParams p = params.icon;
  p.bgType = 1;
  const int64_t me = Player ? Player->getID() : 0;
  // A hero is hired when the slot names an owner other than the player: with player 100, owner 205
  // is hired, while 100 and 0 are not.
  const bool hired = params.fmtValue && params.fmtValue->PlayerID != me && params.fmtValue->PlayerID != 0;
  p.isMecry = hired;
  const int64_t heroId = params.fmtValue ? params.fmtValue->HeroID : p.id.value_or(0);

  std::optional<UnitHpMp> record;
  std::optional<TowerBattleOver> over = ClimbTowerM ? ClimbTowerM->getBattleOverData() : std::nullopt;
  // Branch order matters: after a timeout loss the battle's own list decides for hired heroes too,
  // and a hero not found there does not fall through to the later sources.
  if (over && over->ret == battle::BLOSE_TIMEOUT) {
    if (over->myHeroHPMPInfo)
      if (const UnitHpMp* e = settleUnitById(*over->myHeroHPMPInfo, heroId)) record = *e;
  } else if (hired) {
    if (ClimbTowerM && ClimbTowerM->getMcryFlag() == 1) record = ClimbTowerM->getMcryLastHM();
  } else if (params.type && *params.type == FMT_ROB_MINE_INS) {
    // The settled robbery's own list of the robber's heroes.
    if (mineM)
      if (const nlohmann::json* e = mineUnitById(mineM->getMyHPMP(), p.id.value_or(0)))
        record = readTowerHpMp(*e, "robber's HP record");
  } else if (ClimbTowerM) {
    if (const UnitHpMp* e = ClimbTowerM->getHeroIfByID(static_cast<int>(heroId))) record = *e;
  }
  // A unit without a record is whole.
  p.hp = record ? record->CurHP : 1;
  p.maxHp = record ? record->MaxHP.value_or(1) : 1;
  p.mp = record ? record->MP : 0;

  if (hired) {
    if (ClimbTowerM)
      if (const nlohmann::json* block = ClimbTowerM->getMcryIfHeroInfo(); block && block->is_object()) {
        ServerFieldReader b("mercenary hero block");
        // Colour and stars are replaced only by values that read as valid; otherwise those from
        // params.icon stay.
        if (auto c = b.whole(*block, "Color", 0, 1000); c.present()) p.color = static_cast<int>(*c.value);
        if (auto s = b.whole(*block, "Star", 0, HeroIconParams::kMaxStar); s.present())
          p.star = static_cast<int>(*s.value);
        b.logFaults();
      }
  } else if (HeroM) {
    if (const Hero* h = HeroM->getHeroById(static_cast<int>(heroId))) {
      // A stored 0 is replaced by 10 for the colour and, below, by 1 for the stars. A hero not in
      // the roster keeps the caller's values.
      p.color = h->getData().color != 0 ? h->getData().color : 10;
      p.star = h->getData().star != 0 ? h->getData().star : 1;
    }
  }
  return p;
}

// fillParams is static, so it can run here before any part of the object exists.
ClimbSettlementHeroIcon::ClimbSettlementHeroIcon(const SettleIconParams& params)
    : myActorIconPlus(fillParams(params)) {}

std::shared_ptr<ClimbSettlementHeroIcon> ClimbSettlementHeroIcon::create(const SettleIconParams& params) {
  return engine::make<ClimbSettlementHeroIcon>(params);
}

std::shared_ptr<SettlementHeroPanel> SettlementHeroPanel::create(const SettleIconParams& params,
                                                                 const std::string& iconClass) {
  auto panel = engine::make<SettlementHeroPanel>();
  if (iconClass == kClimbIcon) panel->icon_ = ClimbSettlementHeroIcon::create(params);
  else panel->icon_ = engine::make<myActorIcon>(params.icon);
  const float side = params.icon.side();
  panel->setContentSize({side, side});
  panel->addChild(panel->icon_);
  return panel;
}

}  // namespace orv::app
