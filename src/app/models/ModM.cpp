/*
 * Fans the enter-game record out to the global model references, and later re-reads parts of it,
 * rolls the models to a new day and empties them. Data flows one way: a helper picks a section out
 * of the record, and the model that owns it reads it. Order matters, because later steps use what
 * earlier ones stored; the guide ids, for instance, come from the player record and not from the
 * incoming one. Every model reference is tested before use, so a model that is not installed is
 * passed over. The names of the steps that ran are kept in two lists, one for login and one for
 * the day change.
 */
#include "app/models/ModM.h"

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AppEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/DyStatM.h"
#include "app/models/EnemyM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/ModelViews.h"
#include "app/models/Player.h"
#include "app/models/RelaM.h"
#include "app/models/SectionModel.h"
#include "app/models/achieve/achieveM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/chat/ChatRecord.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/instance/InsM.h"
#include "app/models/ladder/ladderM.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/rank/RankM.h"
#include "app/models/sign/SignM.h"
#include "app/models/sky/skyM.h"
#include "app/models/talentM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// The section under `key` when it is a record; otherwise nothing, with a
// log line when it is there but of another type (or required and missing).
const nlohmann::json* section(const nlohmann::json& record, const char* key, bool required) {
  // The returned pointer points into `record`, so it is good only while the caller keeps that
  // record alive and unchanged. An explicit JSON null counts as missing: it is logged for a
  // required section and passed over silently for an optional one. A value of another type is
  // logged in both cases.
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) {
    if (required) logError("ModM.init: the record has no section %s; its model keeps what it had", key);
    return nullptr;
  }
  if (!it->is_object()) {
    logError("ModM: section %s is not a record; its model keeps what it had", key);
    return nullptr;
  }
  return &*it;
}

// Reads the ids out of the player record's own guide block, so it depends on Player having been
// filled first. No record, no guide block or no RcdID array gives an empty list, without a log
// line.
std::vector<int> guideIds(const PlayerRecord& player) {
  std::vector<int> ids;
  const PlayerData* d = player.getData();
  if (!d || !d->guideData.is_object()) return ids;
  auto it = d->guideData.find("RcdID");
  if (it == d->guideData.end() || !it->is_array()) return ids;
  constexpr size_t kMaxGuides = 10000;
  size_t skipped = 0;
  // Reading stops after kMaxGuides entries, and those beyond it are not counted as skipped. An id
  // must lie in 0..INT32_MAX so that the cast to int below keeps its value: [3, -1, 7] gives 3 and
  // 7 with one entry skipped.
  for (size_t i = 0; i < it->size() && i < kMaxGuides; ++i) {
    if (auto id = platform::intValue((*it)[i], 0, INT32_MAX)) ids.push_back(static_cast<int>(*id));
    else ++skipped;
  }
  if (skipped > 0) logError("ModM.init: %zu entries of Guide.RcdID are no guide ids and were skipped", skipped);
  return ids;
}

// The bounds are the whole int64 range, so no integer of that type is refused for its size. The
// caller gets an optional and passes it on as it is, which leaves the model to deal with a missing
// number.
std::optional<int64_t> optInt(const nlohmann::json& rec, const char* key, const char* where) {
  return platform::readInt(rec, key, INT64_MIN, INT64_MAX, where).value;
}

}  // namespace

void ModelLifecycle::init(const nlohmann::json& record) {
  // Cleared before the record is checked, so after a refused record the step list is empty and
  // does not show the previous login.
  steps_.clear();
  if (!record.is_object()) {
    logError("ModM.init: the enter-game record is not a record; nothing is handed out");
    return;
  }
  auto step = [this](const char* name) { steps_.emplace_back(name); };
  auto required = [&](const char* key) { return section(record, key, true); };
  auto optional = [&](const char* key) { return section(record, key, false); };

  // The pattern of most steps: the section is looked up, and its problems are logged, even when
  // the model is not installed; the step name is added only when the model's call was made.
  if (auto* s = required("PlayerIf"); s && Player) { Player->init(*s); step("PlayerIf"); }
  if (auto* s = required("TalentIf"); s && talentM) { talentM->init(*s); step("TalentIf"); }
  if (auto* s = required("FmtIf"); s && FmtM) { FmtM->init(*s); step("FmtIf"); }
  // Has to follow the PlayerIf step, whose init stores the guide block read here. If that section
  // was refused, the ids come from whatever record Player still holds.
  if (GuideM && Player) { GuideM->initGuideID(guideIds(*Player)); step("guide"); }
  // The setters inside Player->init post update events of their own; those go out before this call
  // adds the listeners.
  if (ModelViewsM) { ModelViewsM->listenForGame(); step("notices"); }
  if (auto* s = required("InstIf"); s && InsM) { InsM->init(*s); step("InstIf"); }
  if (RelaM) { RelaM->init(); step("relations"); }
  if (auto* s = required("HeroLst"); s && HeroM) {
    auto heroes = s->find("HeroIf");
    // The size check refuses the list as a whole instead of cutting it: 5000 blocks are handed
    // over, 5001 leave the roster untouched. Only the inner array goes to HeroM, not the section
    // around it.
    if (heroes == s->end() || !heroes->is_array() || heroes->size() > kMaxHeroBlocks)
      logError("ModM.init: HeroLst carries no readable HeroIf list; the roster keeps what it had");
    else {
      HeroM->init(*heroes);
      step("HeroLst");
    }
  }
  if (auto* s = required("BagIf"); s && BagM) { BagM->init(*s); step("BagIf"); }
  if (auto* s = required("CCostLst"); s && CostM) { CostM->init(*s); step("CCostLst"); }
  if (auto* s = optional("TaskIf"); s && TaskM) { TaskM->init(*s); step("TaskIf"); }
  if (auto* s = optional("TowerIf"); s && ClimbTowerM) { ClimbTowerM->init(*s); step("TowerIf"); }
  if (auto* s = optional("MShopIf"); s && priShopM) { priShopM->init(*s); step("MShopIf"); }
  if (auto* s = optional("MineIf"); s && mineM) { mineM->init(*s); step("MineIf"); }
  if (auto* s = optional("ArenaIf"); s && arenaM) { arenaM->initByLogin(*s); step("ArenaIf"); }
  if (auto* s = optional("EscortIf"); s && EscortM) { EscortM->init(*s); step("EscortIf"); }
  // The escort's purchases of today reach their counters as day totals.
  if (auto* s = optional("EscortIf"); s && CostM) CostM->takeEscortTotals(*s);
  // The step is recorded with or without a SignIf section, since one of the two init calls is made
  // either way.
  if (signM) {
    // Always called; without a section the sign-in does nothing.
    if (auto* s = optional("SignIf")) signM->init(*s);
    else signM->init();
    step("SignIf");
  }
  if (auto* s = optional("ActIf"); s && ActivityM) { ActivityM->init(*s); step("ActIf"); }
  if (auto* s = optional("BShopIf"); s && BlackShopM) { BlackShopM->init(*s); step("BShopIf"); }
  // The argument-free init runs at every login; the two counts follow only when the section is
  // there, so they are applied on top of it.
  if (EvilM) {
    EvilM->init();
    if (auto* s = optional("EvilIf")) {
      EvilM->initHBNum(*s);
      EvilM->initKillNum(*s);
    }
    step("EvilIf");
  }
  // Kept outside the EvilM block so that the cost counters get their totals even when EvilM is not
  // installed. CostM's own init ran earlier, so these totals are written after it.
  if (auto* s = optional("EvilIf"); s && CostM) CostM->takeEvilTotals(*s);
  if (auto* s = optional("OLBagIf"); s && OnlineBagM) { OnlineBagM->init(*s); step("OLBagIf"); }
  // Only the presence of the section matters here: it decides whether init runs, but its contents
  // are not passed on.
  if (auto* s = optional("DyStatIf"); s && DyStatM) { DyStatM->init(); step("DyStatIf"); }
  if (AchieveM) { AchieveM->initPorp(); step("achievements"); }
  if (auto* s = optional("AlArenaIf"); s && wushuangM) {
    wushuangM->setLeftChlgN(optInt(*s, "LeftChlgN", "ModM AlArenaIf"));
    step("AlArenaIf");
  }
  if (auto* s = optional("SkyArenaIf"); s && skyM) {
    // ZoneID is read from the top level of the record, beside the sections, not from SkyArenaIf.
    skyM->applyLogin(*s, optInt(record, "ZoneID", "ModM ZoneID"));
    step("SkyArenaIf");
  }
  if (auto* s = required("AltarIf"); s && altarM) { altarM->init(*s); step("AltarIf"); }
  if (auto* s = required("VipIf"); s && vipM) { vipM->init(*s); step("VipIf"); }
  if (EnemyM) { EnemyM->init(); step("enemies"); }
  // Needs no section: MaxPLvl sits at the top level of the record, and the call is made with an
  // empty optional when it cannot be read.
  if (WorldBossM) {
    WorldBossM->setIsOpen(optInt(record, "MaxPLvl", "ModM MaxPLvl"));
    step("worldBoss");
  }
  logInfo("ModM.init: %zu steps handed out", steps_.size());
}

// Leaves the step list of the last login as it is.
void ModelLifecycle::reEnterGsinit(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("ModM.reEnterGsinit: the re-entry record is not a record");
    return;
  }
  // The invasion takes an absent section and posts its event either way.
  if (EvilM) EvilM->reEnterGsinit(section(record, "EvilIf", false));
  if (auto* s = section(record, "EvilIf", false); s && CostM) CostM->takeEvilTotals(*s);
  if (auto* s = section(record, "OLBagIf", false); s && OnlineBagM) OnlineBagM->reEnterGsinit(s);
}

void ModelLifecycle::passToday() {
  daySteps_.clear();
  // The order of this list is the order of the calls. tryGet yields a plain pointer, null for a
  // model that is not installed, which the loop skips and leaves out of daySteps_.
  for (SectionModel* m : std::initializer_list<SectionModel*>{InsM.tryGet(), CostM.tryGet(), EscortM.tryGet(),
                                                             ClimbTowerM.tryGet(), ActivityM.tryGet(), friendM.tryGet(),
                                                             EvilM.tryGet(), OnlineBagM.tryGet(), UnionM.tryGet()}) {
    if (!m) continue;
    m->passToday();
    daySteps_.push_back(m->name());
  }
  // Posted after the loop, so a listener that reads one of these models finds it already past its
  // day change.
  if (ObjNotificationM) ObjNotificationM->postEvent(PASS_TODAY_EVENT);
}

void ModelLifecycle::clear() {
  // The models the design lists, in its order...
  if (FmtM) FmtM->clear();
  // Each model is cleared on its own, with no early return, so one that is not installed does not
  // keep the rest from being emptied.
  if (InsM) InsM->clear();
  if (HeroM) HeroM->clear();
  if (TaskM) TaskM->clear();
  if (BagM) BagM->clear();
  if (CostM) CostM->clear();
  if (mineM) mineM->clear();
  if (altarM) altarM->clear();
  if (arenaM) arenaM->clear();
  if (ladderM) ladderM->clear();
  if (talentM) talentM->clear();
  if (MailM) MailM->clear();
  if (UnionM) UnionM->clear();
  if (PrivateChatRecordM) PrivateChatRecordM->clear();
  if (WorldBossM) WorldBossM->clear();
  if (AchieveM) AchieveM->clear();
  if (wushuangM) wushuangM->clear();
  if (skyM) skyM->clear();
  if (chatRecordM) chatRecordM->clear();
  // ...and those it left filled, which the next account would otherwise
  // see wherever its own record lacks a section, or until a screen of its
  // own asks again (the rankings, the union's warehouse).
  if (Player) Player->clear();
  if (ClimbTowerM) ClimbTowerM->clear();
  if (priShopM) priShopM->clear();
  if (EscortM) EscortM->clear();
  if (signM) signM->clear();
  if (ActivityM) ActivityM->clear();
  if (EvilM) EvilM->clear();
  if (OnlineBagM) OnlineBagM->clear();
  if (DyStatM) DyStatM->clear();
  if (vipM) vipM->clear();
  if (friendM) friendM->clear();
  if (ChatScheduler) ChatScheduler->clear();
  if (EnemyM) EnemyM->clear();
  if (BlackShopM) BlackShopM->clear();
  if (BlackLstM) BlackLstM->clear();
  if (RankM) RankM->clear();
  if (UnionGoodM) UnionGoodM->clear();
  if (RelaM) RelaM->clear();
  if (ModelViewsM) ModelViewsM->clearGame();
  steps_.clear();
  daySteps_.clear();
  // Timers and listeners go last, so the bus listeners are still attached while the models above
  // are cleared. The removal covers the listeners added by listenForGame too; the next init adds
  // them again, and anything else that listens has to subscribe anew.
  if (TimeEventM) TimeEventM->delAllEvent();
  if (ObjNotificationM) ObjNotificationM->removeAllEventListener();
}

}  // namespace orv::app
