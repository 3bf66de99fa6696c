// The player-controlled battle sides: the player's own from the fight
// line-up (hired heroes included), and another player's (or a built-in arena
// opponent's) from the record the server sent.
//
// Hero records made here for hired heroes and other players' heroes are
// made for their snapshot alone: they listen to no event and record no
// relation, so they never touch the roster's records of the same hero id,
// and they go when the side is built.
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/models/FmtM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/talentM.h"
#include "app/models/union/UnionM.h"
#include "app/props/arenanpcprop.h"
#include "app/props/heroprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr size_t kMaxNicknameBytes = 256;

int64_t ownId() { return Player ? Player->getID() : 0; }

void addAttackBonus(battle::UnitBattleData& u, double bonus) {
  u.Attr2.PAttack += u.Attr2.PAttack * bonus / 100;
  u.Attr2.MAttack += u.Attr2.MAttack * bonus / 100;
}

// floor(value * factor) on the exact decimals of both.
double floorTimes(double value, Decimal factor) { return (Decimal::fromDouble(value) * factor).floor().toDouble(); }

// A built-in arena opponent's unit: every attribute but the two speeds
// scaled and rounded down; the skill levels scaled as they are.
void scaleArenaOpponent(battle::UnitBattleData& u, double factor) {
  const Decimal f = Decimal::fromDouble(factor);
  for (double* v : {&u.Attr1.Forza, &u.Attr1.Wit, &u.Attr1.Agility}) *v = floorTimes(*v, f);
  for (double* v : {&u.Attr2.HP, &u.Attr2.PAttack, &u.Attr2.MAttack, &u.Attr2.PArmor, &u.Attr2.MArmor})
    *v = floorTimes(*v, f);
  battle::UnitAttr3& a = u.Attr3;
  for (double* v : {&a.Hit, &a.Dodge, &a.PCrit, &a.PDeCrit, &a.MCrit, &a.MDeCrit, &a.PDeArmor, &a.MDeArmor,
                    &a.VampireLvl, &a.CureE, &a.BeCureE, &a.KillHPRegen, &a.KillExtEnergyReCover,
                    &a.AtkExtEnergyReCover, &a.BeAtkEnergyReCover, &a.DecMP, &a.HPRef, &a.CritV, &a.Thump,
                    &a.DecHurt, &a.DecCritHurt, &a.AddHurt, &a.DecNBuff, &a.ActionVReCover, &a.ForMonsterHurt,
                    &a.ExtRtAck})
    *v = floorTimes(*v, f);
  for (double& lv : u.SkillLv) lv *= factor;
}

// The snapshot of a record made for one side only.
std::optional<battle::UnitBattleData> snapshotOf(const nlohmann::json& block, bool readOnly) {
  HeroOptions options;
  options.readOnly = readOnly;
  options.listens = false;
  std::unique_ptr<Hero> hero = Hero::create(block, options);
  if (!hero) return std::nullopt;
  return hero->getBattleData();
}

}  // namespace

std::optional<battle::SideBattleData> Formations::getBattleData(std::optional<int> mode, double bonus) const {
  if (!fight_) {
    logError("fmtType:%s not set", mode ? std::to_string(*mode).c_str() : "");
    return std::nullopt;
  }
  battle::SideBattleData side;
  side.PlayerID = ownId();
  side.Nickname = Player ? Player->getNickname() : std::string();
  if (talentM) {
    TalentBattleData t = talentM->getBattleData();
    side.TltNum = t.TltNum;
    side.TltSklBag = std::move(t.TltSklBag);
  }
  const bool towerMercenary =
      mode == LINEUP_TYPE_CLIMBTOWER && ClimbTowerM && ClimbTowerM->getMcryFlag() == 1;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = fight_->slot(k);
    if (s.empty()) continue;
    std::optional<battle::UnitBattleData> unit;
    const SlotRecord* r = s.record();
    bool hired = false;
    if (r && !isOwn(*r)) {
      hired = true;
      const nlohmann::json* block = towerMercenary ? ClimbTowerM->getMcryIfHeroInfo()
                                    : UnionM       ? UnionM->getOneMcryMoreInfo(r->PlayerID, r->HeroID)
                                                   : nullptr;
      if (!block) continue;  // no block of the hired hero: left out
      const auto blockId = block->is_object() ? platform::intValue(block->value("ID", nlohmann::json()))
                                              : std::nullopt;
      if (blockId != r->HeroID) {
        logError("FmtM.getBattleData: the block of hired hero %d of player %lld names another hero; it is left out",
                 r->HeroID, static_cast<long long>(r->PlayerID));
        continue;
      }
      unit = snapshotOf(*block, false);
    } else {
      const int heroId = r ? r->HeroID : *s.bareId();
      const Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
      if (hero) unit = hero->getBattleData();
    }
    if (!unit) continue;
    unit->FmtIdx = k;
    unit->IsMercenary = hired;
    unit->BIdx = unit->ID;
    addAttackBonus(*unit, bonus);
    side.HeroIf.push_back(std::move(*unit));
  }
  const int n = static_cast<int>(side.HeroIf.size());
  for (int i = 0; i < n; ++i) side.HeroIf[static_cast<size_t>(i)].BIdx2 = n - i;
  return side;
}

std::optional<battle::SideBattleData> Formations::getPlayerBData(const nlohmann::json* record, double bonus) const {
  if (!record) return std::nullopt;
  if (!record->is_object()) {
    logError("FmtM.getPlayerBData: the player's record is not a record; no side is built");
    return std::nullopt;
  }
  ServerFieldReader r("FmtM.getPlayerBData record");
  battle::SideBattleData side;
  side.PlayerID = r.whole(*record, "PlayerID", 0, INT64_MAX).valueOr(0);
  if (auto name = platform::readString(*record, "Nickname", "FmtM.getPlayerBData"); name.present()) {
    if (name.value->size() <= kMaxNicknameBytes) side.Nickname = *name.value;
    else r.fault("Nickname", "too long");
  }
  // An opponent's talents are its own: a record without a bag has none.
  if (r.has(*record, "TltSklBag") && talentM) {
    TalentBattleData t = talentM->getBattleData((*record)["TltSklBag"]);
    side.TltNum = t.TltNum;
    side.TltSklBag = std::move(t.TltSklBag);
  }
  std::optional<double> factor;
  if (side.PlayerID >= luaDefine::ARENA_NPC_START_ID && side.PlayerID <= luaDefine::ARENA_NPC_END_ID)
    factor = props::arenanpcprop().getAddAttrTimes(side.PlayerID - luaDefine::ARENA_NPC_START_ID);

  const nlohmann::json* blocks = r.list(*record, "HeroIf", static_cast<size_t>(battle::MaxSideUnits));
  if (!blocks && !r.has(*record, "HeroIf")) r.fault("HeroIf", "absent");
  for (size_t i = 0; blocks && i < blocks->size(); ++i) {
    const nlohmann::json& block = (*blocks)[i];
    if (!block.is_object()) {
      r.fault("HeroIf", "entry not a hero block");
      continue;
    }
    auto id = r.whole(block, "ID", HERO_MIN_ID, HERO_MAX_ID);
    if (!id.present() || !props::heroprop().getProp(static_cast<int>(*id.value))) {
      r.fault("HeroIf", "entry without a known hero id");
      continue;
    }
    auto fmtIdx = r.whole(block, "FmtIdx", 1, battle::MaxFmtIdx);
    if (!fmtIdx.present()) {
      r.fault("FmtIdx", "hero " + std::to_string(*id.value) + " has no place in the grid");
      continue;
    }
    // Levels as sent: another player's heroes are not cut to ours.
    std::optional<battle::UnitBattleData> unit = snapshotOf(block, true);
    if (!unit) continue;
    unit->FmtIdx = static_cast<int>(*fmtIdx.value);
    unit->BIdx = unit->ID;
    if (factor) scaleArenaOpponent(*unit, *factor);
    addAttackBonus(*unit, bonus);
    side.HeroIf.push_back(std::move(*unit));
  }
  r.logFaults();
  return side;
}

}  // namespace orv::app
