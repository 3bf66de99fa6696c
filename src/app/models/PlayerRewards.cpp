// Reward records and the squad level-up panel of the player record.
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/ModelViews.h"
#include "app/models/Player.h"
#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// What a reward record carries, read exactly.
struct RewardRecord {
  int64_t ID = 0;
  int64_t CurValue = 0;
  int64_t Param2 = 0;
  // The level an experience record sets; a record without one keeps it.
  std::optional<int64_t> Param3;
};

std::optional<RewardRecord> readReward(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  ServerFieldReader r("reward record");
  RewardRecord rec;
  auto id = r.whole(record, "ID", INT32_MIN, INT32_MAX);
  if (!id.present()) {
    r.logFaults();
    return std::nullopt;
  }
  rec.ID = *id.value;
  auto cur = r.whole(record, "CurValue", INT64_MIN, PlayerRecord::kMaxAmount);
  rec.Param2 = r.whole(record, "Param2", INT64_MIN, INT64_MAX).valueOr(0);
  if (auto lvl = r.whole(record, "Param3", INT32_MIN, INT32_MAX); lvl.present()) rec.Param3 = *lvl.value;
  // Kinds the record does not apply need no amount.
  if (PlayerRecord::rewardKindApplied(rec.ID) && !cur.present()) {
    if (!cur.invalid()) r.fault("CurValue", "absent");
    r.logFaults();
    return std::nullopt;
  }
  r.logFaults();
  rec.CurValue = cur.valueOr(0);
  return rec;
}

// The level an experience record without one keeps: the hero's (`heroID`
// not 0) or the player's.
int64_t levelOf(int64_t heroID, int playerLvl) {
  if (heroID == 0) return playerLvl;
  const Hero* hero =
      HeroM && heroID > 0 && heroID <= INT32_MAX ? HeroM->getHeroById(static_cast<int>(heroID)) : nullptr;
  return hero ? hero->getData().lvl : 0;
}

}  // namespace

bool PlayerRecord::rewardKindApplied(int64_t kind) {
  return kind != ERK_SkillP && kind != ERK_Hero && kind != ERK_PlunderEnergy && kind >= ERK_Coin && kind <= ERK_SkyCoin;
}

bool PlayerRecord::setEncourage(const nlohmann::json& record, bool notify, double levelUpDelay) {
  auto rec = readReward(record);
  if (!rec || !data_ || !rewardKindApplied(rec->ID)) return false;
  // What the record changes is measured against the state before it.
  const int oldLvl = getLvl();
  const int64_t oldVit = field(&PlayerData::vit);
  switch (rec->ID) {
    case ERK_Coin: setCoin(rec->CurValue, notify); break;
    case ERK_Gold: setGold(rec->CurValue, notify); break;
    case ERK_Vit: setVit(rec->CurValue, notify); break;
    case ERK_Item:
      if (!BagM || rec->Param2 <= 0 || rec->Param2 > INT32_MAX) return false;
      BagM->setGoodsNumByID(static_cast<int>(rec->Param2), rec->CurValue, notify);
      break;
    case ERK_Exp:
      return applyExp(rec->CurValue, rec->Param2, rec->Param3.value_or(levelOf(rec->Param2, oldLvl)), notify,
                      levelUpDelay, oldLvl, oldVit);
    case ERK_TqMedal: setTqMdal(rec->CurValue); break;
    case ERK_FWMedal: setFWMdal(rec->CurValue); break;
    case ERK_SunMoney: setSunMoney(rec->CurValue); break;
    case ERK_MagicStone: setMagicStone(rec->CurValue); break;
    case ERK_VipExp:
      setVipExp(rec->CurValue);
      setVipLvl(rec->Param2);
      break;
    case ERK_UnionMedal: setUnionMedal(rec->CurValue); break;
    case ERK_HeroChip: setHeroChip(rec->CurValue); break;
    case ERK_BSoul: setBSoul(rec->CurValue, notify); break;
    case ERK_AlCoin: setAlCoin(rec->CurValue, notify); break;
    case ERK_SkyCoin: setSkyCoin(rec->CurValue, notify); break;
    default: return false;  // not reached: the kinds not applied left above
  }
  return true;
}

bool PlayerRecord::applyExp(int64_t curValue, int64_t param2, int64_t param3, bool notify, double levelUpDelay,
                            int oldLvl, int64_t oldVit) {
  if (param2 != 0) {
    // A hero's experience: only a hero the player owns.
    Hero* hero = HeroM && param2 > 0 && param2 <= INT32_MAX ? HeroM->getHeroById(static_cast<int>(param2)) : nullptr;
    if (!hero) return false;
    hero->setLvl(static_cast<int>(param3));
    hero->setExp(curValue);
    return true;
  }
  setExp(curValue, notify);
  if (param3 > oldLvl)
    showUpLvl_(LevelUpInfo{oldLvl, static_cast<int>(param3), oldVit, field(&PlayerData::vit)}, levelUpDelay);
  setLvl(param3);
  return true;
}

void PlayerRecord::setInsEncourage(const nlohmann::json& blocks, double levelUpDelay) {
  if (!blocks.is_array()) return;
  // A fight pays out a handful of blocks; a list beyond this is no fight's.
  constexpr size_t kMaxBlocks = 1000, kMaxRecords = 1000;
  if (blocks.size() > kMaxBlocks) {
    logError("Player.setInsEncourage: %zu reward blocks refused", blocks.size());
    return;
  }
  for (const auto& block : blocks) {
    if (!block.is_object()) continue;
    ServerFieldReader r("fight reward block");
    if (const nlohmann::json* ext = r.object(block, "ExtEnc"))
      if (platform::intValue(ext->value("ID", nlohmann::json(0))).value_or(0) != 0)
        setEncourage(*ext, false, levelUpDelay);
    if (const nlohmann::json* enc = r.object(block, "Enc")) {
      const int64_t n = r.whole(*enc, "EncNum", 0, kMaxRecords).valueOr(0);
      const nlohmann::json* info = r.list(*enc, "EncInfo", kMaxRecords);
      if (info)
        for (int64_t i = 0; i < n && static_cast<size_t>(i) < info->size(); ++i)
          if ((*info)[static_cast<size_t>(i)].is_object()) setEncourage((*info)[static_cast<size_t>(i)], false, levelUpDelay);
    }
    r.logFaults();
  }
}

// ---- the level-up show ----

void PlayerRecord::showUpLvl_(const LevelUpInfo& info, double delay) {
  auto* s = engine::Scheduler::current();
  if (delay > 0 && s) {
    auto id = std::make_shared<engine::TimerId>(0);
    *id = s->scheduleOnce(guarded(alive_, [this, info, id](float) {
                            std::erase(pendingPanels_, *id);
                            showUpLvlEvent_(info);
                          }),
                          delay);
    pendingPanels_.push_back(*id);
  } else {
    showUpLvlEvent_(info);
  }
  // The report goes out now, while the record still holds the old level.
  submitExtendData(RoleReportKind::Update, info.nowLvl);
}

void PlayerRecord::showUpLvlEvent_(const LevelUpInfo& info) {
  // Closing the panel reaches only the bus: the panel outlives no record
  // (clear and the destructor take it away first).
  const int orign = info.oldLvl;
  auto post = [orign] {
    if (ObjNotificationM) ObjNotificationM->postEvent(PLAYER_LEVEL_UP, EventData{{"orign", orign}});
  };
  if (ModelViewsM && ModelViewsM->showLevelUp(info, post)) return;
  logError("Player: no running scene for the level-up panel; PLAYER_LEVEL_UP posted at once");
  post();
}

size_t PlayerRecord::levelUpPanelsShown() const { return ModelViewsM ? ModelViewsM->levelUpPanelsShown() : 0; }

void PlayerRecord::removeLevelUpPanels() {
  if (auto* s = engine::Scheduler::current())
    for (auto id : pendingPanels_) s->unschedule(id);
  pendingPanels_.clear();
  if (ModelViewsM) ModelViewsM->removeLevelUpPanels();
}

}  // namespace orv::app
