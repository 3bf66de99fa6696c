#include "app/uitab/lineup/fmt/outSideLineup.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/EnemyM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/StandInModels.h"
#include "app/models/instance/InsObj.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<outSideLineup> outSideLineup::create(OutSideLineupParams params) {
  return std::make_shared<outSideLineup>(std::move(params));
}

outSideLineup::outSideLineup(OutSideLineupParams params)
    : heroFmt(params.fmtTyp, params.uiC, params.limitData), p_(std::move(params)) {
  // The table is the launcher's own and only the launcher runs it (a dialog
  // that runs it later holds the launcher), so its entries reach it directly.
  eventMap.next = [this] { fightStart(); };
  eventMap.notFull = [this] { launchNotFull(); };
  eventMap.zero = [this] { launchZero(); };
}

std::vector<SlotRecord> outSideLineup::heroesOf(const LineUp& lineUp) {
  std::vector<SlotRecord> out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = lineUp.slot(k).record()) out.push_back(*r);
  return out;
}

bool outSideLineup::isStageMode() const {
  switch (p_.fmtTyp) {
    case LINEUP_TYPE_INS:
    case FMT_MID_SPE_MAN_INS:
    case FMT_MID_SPE_KNIFE_INS:
    case FMT_MID_SPE_WOMAN_INS:
    case FMT_MID_SPE_MAGIC_INS: return true;
    default: return false;
  }
}

void outSideLineup::fightStart() {
  if (isStageMode()) {
    stageLaunch();
    return;
  }
  switch (p_.fmtTyp) {
    case luaDefine::FMT_EVIL_WUGONG_INS:
    case luaDefine::FMT_EVIL_WUFANG_INS:
    case luaDefine::FMT_EVIL_FAGONG_INS:
    case luaDefine::FMT_EVIL_FAFANG_INS:
      if (p_.loadingData) {
        evilLaunch();
        return;
      }
      break;
    case luaDefine::FMT_UNION_INS:
      if (p_.loadingData) {
        unionLaunch();
        return;
      }
      break;
    default: break;
  }
  logInfo("outSideLineup: mode %d starts its fight from its own screen", p_.fmtTyp);
}

void outSideLineup::evilLaunch() {
  auto screen = p_.uiC.lock();
  const PvpLoadingData& d = *p_.loadingData;
  if (auto taken = EvilM ? EvilM->getSelInsFightPlayInfo(d.PlayeID, d.ID, d.SID) : std::nullopt) {
    const std::string who = taken->PlayerIf && !taken->PlayerIf->Nickname.empty() ? taken->PlayerIf->Nickname : " ";
    showToast(getLangTxt("您出手慢了一步") + "，" + who + getLangTxt("已经抢先开始封印"), screen.get());
    return;
  }
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("outSideLineup: no screen for the invasion's start; nothing is fought");
    return;
  }
  auto loading = myLoadingLayout::create(screen, d, EPVP_DevilInvade);
  loading->setVisible(false);
  layer->addChild(loading, kLoadingZ);
  lastLoading_ = loading;
}

void outSideLineup::unionLaunch() {
  auto screen = p_.uiC.lock();
  PvpLoadingData d = *p_.loadingData;
  const UnionModel* chapters = UnionM ? &UnionM.get() : nullptr;
  if (!chapters || chapters->getCurChapterTodayLastChlgNums(d.ChapterID) <= 0) {
    showToast(getLangTxt("今日已无此公会副本章节挑战次数"), screen.get());
    return;
  }
  if (chapters->getCurChapterChlgPIf(d.ChapterID)) {
    showToast(getLangTxt("其他会员挑战中，请稍候再试"), screen.get());
    return;
  }
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("outSideLineup: no screen for the union instance's start; nothing is fought");
    return;
  }
  // The kind is set before the layer is made, so it hides the versus art.
  d.PvpType = EPVP_UnionIns;
  auto loading = myLoadingLayout::create(screen, std::move(d), EPVP_UnionIns);
  layer->addChild(loading, kLoadingZ);
  lastLoading_ = loading;
}

void outSideLineup::stageLaunch() {
  auto screen = p_.uiC.lock();
  const auto instp = InsM ? InsM->getInstp() : std::nullopt;
  if (!instp) {
    logError("outSideLineup: no instance to fight");
    return;
  }
  const auto [id, sid] = *instp;
  const InsObj ins = insObjOf(id, sid);
  if (id > ELITE_BASE_ID && HERO_INS_MAX_COUNT - ins.getLpNum() <= 0) {
    showToast(getLangTxt("挑战次数已达上限"), screen.get());
    return;
  }
  const props::InstanceRow* row = ins.getProp();
  const int64_t vit = Player ? Player->getEncNumByID(ERK_Vit) : 0;
  if (row && row->CostVit > vit) {
    auto layer = screen ? screen->getLayer() : nullptr;
    auto dialog = insCostVit::create(insCostVit::kBattle, nullptr, nullptr, p_.uiC);
    if (layer) layer->addChild(dialog, insCostVit::kZ);
    return;
  }
  if (!NetworkM || !screen) {
    logError("outSideLineup: no session or screen; instance %d (%d) is not fought", id, sid);
    return;
  }
  auto me = self();
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK, [me](int32_t, uint32_t, int32_t, MsgData& ack) { me->onStageReply(ack); },
      screen.get());
  nlohmann::json mcry{{"HirePID", 0}, {"HeroID", 0}};
  if (FmtM) {
    if (auto hired = FmtM->getCurFmtMcry(); hired && !hired->empty())
      mcry = {{"HirePID", hired->front().PlayerID}, {"HeroID", hired->front().HeroID}};
    FmtM->setCurFmtMcry(std::nullopt);
  }
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ, MsgData{{"ID", id}, {"SID", sid}, {"Num", 2}, {"McryIf", mcry}});
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 1}, {"name", "battleReady"}});
}

void outSideLineup::onStageReply(nlohmann::json& ack) {
  auto screen = p_.uiC.lock();
  // One answer per request; a screen gone meanwhile starts nothing.
  if (NetworkM && screen) NetworkM->unregisterMsg(MsgID::msgid_P_INSTP_ACK, screen.get());
  if (!screen) return;
  if (Audio) Audio->playEffByKey(kFightSound, screen.get());
  ServerFieldReader r("stage start");
  auto coin = r.whole(ack, "CurCoin", 0, int64_t{1} << 53);
  const nlohmann::json* hires = r.list(ack, "HirePLst", 64);
  r.logFaults();
  if (coin.present() && Player) Player->setCoin(*coin.value);
  if (hires && UnionM) UnionM->setPerHierPlst(*hires);
  const auto instp = InsM ? InsM->getInstp() : std::nullopt;
  if (!instp || !FmtM || !BattleM) {
    logError("outSideLineup: the stage reply finds no instance, line-up or battle");
    return;
  }
  const auto [id, sid] = *instp;
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData(p_.fmtTyp);
  std::optional<battle::SideBattleData> theirs = battle::instance::getBattleData(id, sid);
  if (!mine || !theirs) {
    logError("outSideLineup: the sides of instance %d (%d) cannot be built; nothing is fought", id, sid);
    return;
  }
  battle::BattleParams params;
  params.PvpType = 0;
  params.insID = {id, sid};
  if (ack.is_object() && ack.contains("EIData")) params.encItemData = ack["EIData"];
  // The enemies the battle's information cards read.
  nlohmann::json enemies = nlohmann::json::array();
  for (const auto& [key, m] : insObjOf(id, sid).getShowMonster().entries)
    enemies.push_back({{"ID", m.ID}, {"ModelID", m.ModelID}, {"Lvl", m.Lvl}, {"Color", m.Color}, {"Star", m.Star}});
  if (EnemyM) EnemyM->setPveEnemyInfo(enemies);
  const std::string name = screen->getRealName();
  auto done = p_.netCallBack;
  const bool onlyThis = p_.rmCCSself;
  BattleM->battle(std::move(*mine), std::move(*theirs), std::move(params));
  if (done) done();
  if (ScenesM) ScenesM->destroyCCSUI(name, onlyThis);
}

}  // namespace orv::app
