/*
 * Takes a finished fight from the battle screen to its result screen. Most instance fights are
 * first reported to the server; the answer's handler then checks for errors, updates the model of
 * that mode, fills a SettleScreenRequest and hands it to open(), which finds the maker registered
 * for the class name. Friend fights, replays and tower fights out of time open their screen
 * without waiting for an answer. The statistics in dpsData_ must be set before the request is
 * built. The battle screen is held weakly, so late answers and timers must look it up again.
 */
#include "app/uitab/battleSettlement/UIBattleSettleController.h"

#include <algorithm>
#include <limits>

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/EscortEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/guide/BattleGuideHooks.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sky/skyM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/battleSettlement/UIWushuangMidSellementController.h"
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/worldBoss/worldBossDialog.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

namespace {

// Message boxes lie above the dialogs, which lie above the battle layer's ordinary children, so a
// fatal notice is not hidden by a series panel or a boss dialog.
constexpr int kSettleMsgDepth = 99999;
constexpr int kSettleDialogDepth = 999;
// This is 9007199254740992, the limit up to which a double holds each whole number exactly; it
// bounds the numbers read from answers on both sides.
constexpr int64_t kSettleMaxId = int64_t{1} << 53;

// The map lives inside the function so it is built on first use, whatever the order in which other
// files register their screens.
std::map<std::string, UIBattleSettleController::ScreenMaker>& settleMakers() {
  static std::map<std::string, UIBattleSettleController::ScreenMaker> makers;
  return makers;
}

// The own side's records of a tower fight, each with the owner of a hired
// hero (0 for the player's own heroes).
std::vector<UnitHpMp> towerHeroRecords(const std::vector<battle::EndHpMp>& heroes, const LineUp* lineUp) {
  // Without a player, me is 0, so a slot with any other PlayerID then counts as hired.
  const int64_t me = Player ? Player->getID() : 0;
  std::vector<UnitHpMp> out;
  out.reserve(heroes.size());
  for (const battle::EndHpMp& e : heroes) {
    // The slot holding the same hero decides the owner: with me 7, a slot whose PlayerID is 9
    // gives 9, and one whose PlayerID is 7 gives 0. A hero found in no slot also stays 0.
    int64_t hire = 0;
    if (lineUp)
      for (int k = 1; k <= kLineUpSlots; ++k)
        if (const SlotRecord* rec = lineUp->slot(k).record(); rec && rec->HeroID == e.Idx)
          hire = rec->PlayerID != me ? rec->PlayerID : 0;
    out.push_back(UnitHpMp{e.Idx, e.CurHP, e.MP, e.MaxHP, hire});
  }
  return out;
}

// Returns a reference so that the same function serves the setter and the caller; an empty hook
// means the real dialog is built.
UIBattleSettleController::WorldBossDialogHook& settleWorldBossDialog() {
  static UIBattleSettleController::WorldBossDialogHook hook;
  return hook;
}

// Reads a whole number within the limits above. A record that is no object gives the fallback at
// once; a missing or unusable field gives it too, after the reader has logged its faults.
int64_t settleWhole(const nlohmann::json& record, std::string_view key, int64_t fallback = 0) {
  if (!record.is_object()) return fallback;
  ServerFieldReader r("battle answer");
  auto f = r.whole(record, key, -kSettleMaxId, kSettleMaxId);
  r.logFaults();
  return f.valueOr(fallback);
}

// Returns a shared null value when the record is no object or lacks the key, so calls can be
// nested without a check at each level. Otherwise the reference points into the record and must
// not outlive it.
const nlohmann::json& settleChild(const nlohmann::json& record, std::string_view key) {
  static const nlohmann::json none;
  if (!record.is_object()) return none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

std::string settleText(const nlohmann::json& record, std::string_view key) {
  const nlohmann::json& v = settleChild(record, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// Fills the part common to all requests. Statistics, replay, hero ids and the passed flag are left
// for the caller to set before open().
SettleScreenRequest settleRequest(std::string className, std::string screenName, nlohmann::json data,
                                  std::shared_ptr<const LineUp> lineUp) {
  SettleScreenRequest req;
  req.className = std::move(className);
  req.screenName = std::move(screenName);
  req.data = std::move(data);
  req.lineUp = std::move(lineUp);
  return req;
}

}  // namespace

// A second registration under the same class name replaces the first maker.
void UIBattleSettleController::registerResultScreen(const std::string& className, ScreenMaker maker) {
  settleMakers()[className] = std::move(maker);
}
void UIBattleSettleController::clearResultScreens() { settleMakers().clear(); }
void UIBattleSettleController::setWorldBossDialogHook(WorldBossDialogHook hook) {
  settleWorldBossDialog() = std::move(hook);
}

// The counter gives each router a key of its own. The shop listener is registered under that key,
// so one router's destructor does not remove the listener of another that is still open.
UIBattleSettleController::UIBattleSettleController(std::weak_ptr<UIControl> uiC, int pvpType)
    : uiC_(std::move(uiC)), pvpFlag_(pvpType) {
  static uint64_t routers = 0;
  listenerKey_ = "UIBattleSettleController#" + std::to_string(++routers);
  bind();
}

UIBattleSettleController::~UIBattleSettleController() {
  // The notification manager may already be gone at shutdown, hence the check.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(PRIVATE_SHOP_MSHOPBTOVER_NTF, ListenerKey(listenerKey_));
}

// Keeps the latest line in lastResult_ as well as logging it.
void UIBattleSettleController::note(std::string line) {
  lastResult_ = std::move(line);
  logInfo("UIBattleSettleController: %s", lastResult_.c_str());
}

// ---- bindings ----

void UIBattleSettleController::bindOne(int msgId, void (UIBattleSettleController::*fn)(const nlohmann::json&),
                                       bool takesErrors) {
  // Without a network, a living battle screen or a known message id nothing is bound, and
  // boundIds_ lists just what was registered.
  auto uiC = uiC_.lock();
  if (!NetworkM || !uiC || msgId == 0) return;
  NetworkM->registerMsg(msgId,
                        guarded(token_,
                                [this, fn](int32_t, uint32_t, int32_t, MsgData& answer) {
                                  // The handlers expect an object; anything else is logged and
                                  // dropped here, so no result screen opens for it.
                                  if (!answer.is_object()) {
                                    logError("UIBattleSettleController: an answer that is no record is ignored");
                                    return;
                                  }
                                  (this->*fn)(answer);
                                }),
                        uiC.get(), takesErrors);
  boundIds_.push_back(msgId);
}

void UIBattleSettleController::bind() {
  // A ladder or arena router listens for its one answer and returns early, so it does not also
  // react to the instance, shop or tower answers bound further down.
  if (pvpFlag_ == EPVP_Ladder) {
    bindOne(MsgID::msgid_P_LDBTOVER_NTF, &UIBattleSettleController::onLadderOver);
    return;
  }
  if (pvpFlag_ == EPVP_Arean) {
    bindOne(MsgID::msgid_P_ARENABTOVER_NTF, &UIBattleSettleController::onArenaOver);
    return;
  }
  // No return here: a mine robbery adds its own notice to the common set.
  if (pvpFlag_ == EPVP_MineRob) bindOne(MsgID::msgid_P_MINE_ROB_BT_NTF, &UIBattleSettleController::onMineOver);
  bindOne(MsgID::msgid_P_INSTBO_ACK, &UIBattleSettleController::onInsAck);
  bindOne(MsgID::msgid_P_MSHOPBO_ACK, &UIBattleSettleController::onMshopAck);
  if (auto uiC = uiC_.lock(); uiC && ObjNotificationM)
    ObjNotificationM->addEventListener(
        PRIVATE_SHOP_MSHOPBTOVER_NTF,
        [alive = token_.watch(), this](EventData* payload) {
          // The watch expires with the router's token_, so an event posted after its end is
          // dropped before this is touched.
          if (alive.expired() || !payload || !payload->is_object()) return;
          auto it = payload->find("data");
          if (it != payload->end() && it->is_object()) onMshopPlayerOver(*it);
        },
        ListenerKey(listenerKey_), uiC.get());
  bindOne(MsgID::msgid_P_TOWERBO_ACK, &UIBattleSettleController::onTowerAck);
  // The escort answer alone gets the standard error prompt.
  bindOne(MsgID::msgid_P_ESCORTBTOVER_NTF, &UIBattleSettleController::onEscortOver, false);
  bindOne(MsgID::msgid_P_EVIL_BATTLE_END_NTF, &UIBattleSettleController::onEvilOver);
  bindOne(MsgID::msgid_P_UINS_CHLG_END_NTF, &UIBattleSettleController::onUnionOver);
  bindOne(MsgID::msgid_P_WORLDBOSSBO_ACK, &UIBattleSettleController::onWorldBossAck);
}

// ---- helpers ----

std::shared_ptr<const LineUp> UIBattleSettleController::fightLineUp() const {
  // Makes a copy, so a later change of the fight formation does not reach an open result screen.
  // The result is not null: without a formation it is an empty line-up.
  if (FmtM && FmtM->getFight()) return std::make_shared<const LineUp>(*FmtM->getFight());
  return std::make_shared<const LineUp>();
}

// A peerless or sky series runs over several battle screens, each with its own router, so the
// statistics are also added to the model, from which seriesStep collects them. Both copies must be
// made before kept is moved into dpsData_.
void UIBattleSettleController::setDpsData(DpsData dps) {
  SettleDps kept;
  kept.data = std::move(dps);
  if (pvpFlag_ == EPVP_AreanOnly && wushuangM) wushuangM->addDpsData(kept);
  if (pvpFlag_ == EPVP_Sky && skyM) skyM->addDpsData(kept);
  dpsData_ = std::move(kept);
}

// Returns true when the answer must not be used further, and has then already shown the prompt. A
// missing ErrCode counts as 0, which is success; a code of 12 opens the prompt for 12.
bool UIBattleSettleController::failed(const nlohmann::json& answer) {
  ServerFieldReader r("battle answer");
  auto code = r.whole(answer, "ErrCode", -kSettleMaxId, kSettleMaxId);
  if (code.invalid()) {
    r.logFaults();
    doBattleOverAckErrCode(-1);  // a code that cannot be read is an error all the same
    return true;
  }
  if (code.valueOr(0) == 0) return false;
  doBattleOverAckErrCode(code.valueOr(0));
  return true;
}

void UIBattleSettleController::saveBLog(const nlohmann::json& answer) {
  // The index is stored before the event goes out, so a listener that reads PVPBLogIdx finds this
  // fight's value.
  sessionGlobals().PVPBLogIdx = settleWhole(answer, "BLIdx");
  if (ObjNotificationM) ObjNotificationM->postEvent(Battle_Save_BLog_Event);
}

// The last step of the handlers. A maker may be unregistered, may return null, or its screen may
// be refused by addCCSUI; each of these falls through to the short form, so the player is not left
// on a finished battle.
void UIBattleSettleController::open(SettleScreenRequest req) {
  auto uiC = uiC_.lock();
  logInfo("UIBattleSettleController: opens %s as %s", req.className.c_str(), req.screenName.c_str());
  auto maker = settleMakers().find(req.className);
  if (maker != settleMakers().end() && uiC && ScenesM) {
    if (auto controller = maker->second(req)) {
      if (ScenesM->addCCSUI(controller, kSettleLayout, req.screenName, uiC->getLayer())) return;
    }
  }
  // The short form: the answer's outcome, then the battle screen closes.
  if (ObjNotificationM) ObjNotificationM->postEvent(req.passed ? BATTLE_SUCCESS : BATTLE_FAILURE);
  closeBattleLater();
}

// Closes by name, but first checks that the screen open under that name is this router's own. A
// newer battle may have taken the name, and it must stay open.
void UIBattleSettleController::closeBattle() {
  auto uiC = uiC_.lock();
  if (!uiC || !ScenesM || ScenesM->screenOf(uiC->getRealName()) != uiC) return;
  ScenesM->destroyCCSUI(uiC->getRealName());
}

// The timer captures the screen and not the router, because it has to work even if the router is
// destroyed during the delay.
void UIBattleSettleController::closeBattleLater() {
  auto* s = engine::Scheduler::current();
  if (!s) return;
  std::weak_ptr<UIControl> screen = uiC_;
  s->scheduleOnce(
      [screen](float) {
        // Only the battle screen this router ended, if it is still open.
        auto uiC = screen.lock();
        // The check is made again when the timer fires, since another battle may have opened in
        // the meantime.
        if (!uiC || !ScenesM || ScenesM->screenOf(uiC->getRealName()) != uiC) return;
        ScenesM->destroyCCSUI(uiC->getRealName());
      },
      kCloseDelay);
}

// ---- the failure step ----

void UIBattleSettleController::doBattleOverAckErrCode(std::optional<int64_t> errCode) {
  // No code at all means the battle data was refused: the box offers one button, which ends the
  // game. With a code, a positive one opens its own prompt, while 0 and below, such as the -1 from
  // failed(), open the unknown-error prompt. Closing either prompt closes the battle screen.
  auto uiC = uiC_.lock();
  if (!errCode) {
    note("fatal: the battle data was refused");
    std::vector<MsgButton> buttons{{getLangTxt("确定"), [] { exitGame(); }, {}}};
    auto box = UIMsg::create(this, buttons);
    box->setString(getLangTxt("您的战斗数据异常，与服务器断开连接"));
    if (uiC && uiC->getLayer()) uiC->getLayer()->addChild(box, kSettleMsgDepth);
    return;
  }
  note("error " + std::to_string(*errCode));
  if (Audio) Audio->playSound("res/common/sounds/effect/button/error_code.mp3", uiC.get());
  // The prompt can outlast the screen, so the callback holds it weakly and closes it only if it is
  // still the one open under its name.
  std::weak_ptr<UIControl> screen = uiC_;
  auto close = [screen] {
    auto c = screen.lock();
    if (c && ScenesM && ScenesM->screenOf(c->getRealName()) == c) ScenesM->destroyCCSUI(c->getRealName());
  };
  if (*errCode > 0) PromptPanel::open(*errCode, close);
  else PromptPanel::openUnknownError(close);
}

// ---- the ends of a fight ----

void UIBattleSettleController::onPveBattleOver(battle::InsKey ins, int ret, int star, const battle::HpMpInfo& info,
                                               int boxes, int speBossDead) {
  // Sorts a finished instance fight by its instance id. Each special kind ends with a return; what
  // falls through is a campaign or special instance. Most branches only send a request here, and
  // the result screen opens when the answer comes.
  note("instance " + std::to_string(ins.ID) + "-" + std::to_string(ins.SID) + " result " + std::to_string(ret) +
       " star " + std::to_string(star) + " boxes " + std::to_string(boxes) + " boss " + std::to_string(speBossDead) +
       " units " + std::to_string(info.HeroIf.size()) + "/" + std::to_string(info.MonsterIf.size()));
  // Cleared before any branch, so a fight of another kind does not leave the previous instance's
  // record behind for onInsAck to fill.
  currentSpeInsSettlement().reset();
  // The evidence is sent as text inside the message, not as a nested record; without a battle
  // manager it is an empty object.
  const std::string bmData = BattleM ? battle::toJson(BattleM->session().evidence()).dump() : std::string("{}");
  const int id = ins.ID;
  if (id == MSHOP_MONSTER_ID) {
    // The star count is not part of the request below, so it is handed to the shop model here.
    if (priShopM) priShopM->setBattleOverData(star);
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_MSHOPBO_REQ, MsgData{{"BRet", ret}});
    return;
  }
  // Both ends of the id range belong to the tower.
  if (id >= TOWER_INS_ID && id <= TOWER_PLAYER_INS_ID) {
    MsgData hpmp = battle::toJson(info);
    const auto lineUp = fightLineUp();
    const int64_t me = Player ? Player->getID() : 0;
    if (hpmp.contains("HeroIf") && hpmp["HeroIf"].is_array())
      for (auto& entry : hpmp["HeroIf"]) {
        // The report needs the owner of each hired hero, which the health records lack. It is
        // looked up by hero id in the line-up by the same rule as in towerHeroRecords, with 0 for
        // the player's own.
        int64_t hire = 0;
        const int idx = static_cast<int>(settleWhole(entry, "Idx"));
        for (int k = 1; k <= kLineUpSlots; ++k)
          if (const SlotRecord* rec = lineUp->slot(k).record(); rec && rec->HeroID == idx)
            hire = rec->PlayerID != me ? rec->PlayerID : 0;
        entry["HirePID"] = hire;
      }
    if (ret == battle::BLOSE_TIMEOUT) {
      // A fight out of time is not reported: only the result screen's own
      // health list is kept, the run stays as it was.
      if (ClimbTowerM)
        ClimbTowerM->setBattleOverData(TowerBattleOver{ret, std::nullopt, towerHeroRecords(info.HeroIf, lineUp.get())});
      // With no server answer to show, the screen gets a small record holding just the result and
      // the settlement type.
      nlohmann::json data{{"BRet", ret}, {"settlementType", "climb"}};
      SettleScreenRequest req = settleRequest("UIClimbTowerSettlementController", "uiBattleSettlement", data, lineUp);
      req.dps = dpsData_;
      req.passed = true;  // the tower family always leaves with BATTLE_SUCCESS
      open(std::move(req));
      if (ObjNotificationM) ObjNotificationM->postEvent(TOWER_BATTLE_RESULT, data);
      return;
    }
    // Kept until the server confirms the fight: onTowerAck reads both back to update the run, so a
    // refused report changes nothing in it.
    climbBattleData_ = nlohmann::json{{"ret", ret}, {"star", star}};
    climbHpMpInfo_ = info;
    if (NetworkM)
      NetworkM->sendMsg(MsgID::msgid_P_TOWERBO_REQ, MsgData{{"BRet", ret}, {"HpMpIf", hpmp}, {"BMData", bmData}});
    return;
  }
  // A boss fight is reported with BWIN whatever ret says; the health list carries how it went.
  if (id == luaDefine::WORLDBOSS_INS_ID) {
    const std::string heroInfo = WorldBossM ? WorldBossM->getFmtHeroLst().toJson().dump() : std::string("{}");
    if (NetworkM)
      NetworkM->sendMsg(
          MsgID::msgid_P_WORLDBOSSBO_REQ,
          MsgData{
              {"BRet", battle::BWIN}, {"HpMpIf", battle::toJson(info)}, {"BMData", bmData}, {"HeroInfo", heroInfo}});
    return;
  }
  // A friend's challenge is not reported: the screen opens at once, with no line-up.
  if (id == luaDefine::FRIEND_CHLG_INS_ID) {
    SettleScreenRequest req =
        settleRequest("UIFriendPKSettlementController", "Ladder", {{"BRet", ret}, {"star", star}}, nullptr);
    req.dps = dpsData_;
    req.passed = battle::isWin(ret);
    open(std::move(req));
    return;
  }
  // The first tutorial battle counts as won whatever happened.
  if (BattleM && BattleM->BattleGuide_HaveGuide && id == 1) ret = battle::BWIN;
  // Filled after the tutorial rule above, so the stored record and the request carry the same ret.
  SpeInsSettlementData::BattleOver over;
  over.insID = ins;
  over.ret = ret;
  over.star = star;
  over.myHeorNum = static_cast<int64_t>(info.HeroIf.size());
  over.myHeroHPMPInfo = info.HeroIf;
  over.enemyHeorNum = static_cast<int64_t>(info.MonsterIf.size());
  over.enemyHeroHPMPInfo = info.MonsterIf;
  over.battlePassTime = info.BtTime;
  over.boxNum = boxes;
  over.bossD = speBossDead;
  // Creates the record that onInsAck later completes with the answer; over is moved away and must
  // not be used after this.
  currentSpeInsSettlement().emplace().setDataByBattleOver(std::move(over));
  if (NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_INSTBO_REQ, MsgData{{"ItemID", 1},
                                                         {"BRet", ret},
                                                         {"Star", star},
                                                         {"BoxNum", boxes},
                                                         {"BossD", speBossDead},
                                                         {"BMData", bmData}});
}

// Nothing is opened or sent here: the result screen waits for the bound answer.
void UIBattleSettleController::onHalfPvpReported(int ret, int star) {
  note("kind " + std::to_string(pvpFlag_) + " reported, result " + std::to_string(ret) + " star " +
       std::to_string(star) + "; waiting for the answer");
}

// Handles a world boss fight that ends without this player's own result, and ignores other
// instances.
void UIBattleSettleController::onBattleTerminalExtern(battle::InsKey ins, int pvpType) {
  if (ins.ID != luaDefine::WORLDBOSS_INS_ID) return;
  note("instance " + std::to_string(ins.ID) + "-" + std::to_string(ins.SID) + " of kind " + std::to_string(pvpType) +
       " ended from outside");
  if (ObjNotificationM) ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
  // No answer exists for such an end, so a fixed record stands in for it to let the usual screen
  // open.
  SettleScreenRequest req = settleRequest("UIWBSettlementController", "uiBattleSettlement",
                                          {{"ErrCode", 0}, {"BRet", 1}, {"Dmg", 1}, {"BarValue", 0}}, fightLineUp());
  req.passed = true;
  // Status 3 gives dialog kind 3, and other statuses or a missing model give 4. With kind 3, the
  // player whose nickname is the killer's sees only the result screen.
  const int kind = WorldBossM && WorldBossM->getWorldBossStatus() == 3 ? 3 : 4;
  const bool killer = kind == 3 && WorldBossM && Player && WorldBossM->getKillerNickname() == Player->getNickname();
  open(std::move(req));
  if (killer) return;
  std::weak_ptr<UIControl> screen = uiC_;
  // Runs when the dialog closes: the boss views are refreshed first, then the battle screen goes.
  auto onClose = [screen] {
    if (ObjNotificationM) ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
    auto c = screen.lock();
    if (c && ScenesM && ScenesM->screenOf(c->getRealName()) == c) ScenesM->destroyCCSUI(c->getRealName());
  };
  // A set hook takes over the dialog entirely and becomes responsible for calling onClose.
  if (settleWorldBossDialog()) {
    settleWorldBossDialog()(kind, onClose);
    return;
  }
  auto dialog = worldBossDialog::create(nullptr, nullptr, uiC_, kind, onClose);
  if (auto c = uiC_.lock(); c && c->getLayer()) c->getLayer()->addChild(dialog, kSettleDialogDepth);
}

// A replay has no server answer; the record is built from the arguments and the screen opens at
// once.
void UIBattleSettleController::onPveBattleOver4Replay(int ret, int star, const std::string& nickname1,
                                                      const std::string& nickname2) {
  // The names need a record to live in even when no statistics came. setDpsData must run earlier,
  // as it replaces the whole record and would drop the names.
  if (!dpsData_) dpsData_ = SettleDps{};
  dpsData_->nickname1 = nickname1;
  dpsData_->nickname2 = nickname2;
  note("replay " + nickname1 + " vs " + nickname2 + ": result " + std::to_string(ret) + " star " +
       std::to_string(star));
  SettleScreenRequest req =
      settleRequest("UIReplaySettlementController", "Ladder",
                    {{"BRet", ret}, {"star", star}, {"nickname1", nickname1}, {"nickname2", nickname2}}, nullptr);
  req.dps = dpsData_;
  req.passed = battle::isWin(ret);
  open(std::move(req));
}

// Ends one fight of a watched or live series. The next step waits a while, so the mid-series panel
// can be seen; the names are stored for the replay screen that seriesStep may open.
void UIBattleSettleController::onPveBattleOver4BLogView(int64_t bsid, int pvpType, int64_t battleIdx, int ret, int star,
                                                        const std::string& nickname1, const std::string& nickname2,
                                                        int64_t maxBattleNum) {
  if (!dpsData_) dpsData_ = SettleDps{};
  dpsData_->nickname1 = nickname1;
  dpsData_->nickname2 = nickname2;
  note("live battle " + std::to_string(bsid) + " kind " + std::to_string(pvpType) + " fight " +
       std::to_string(battleIdx) + "/" + std::to_string(maxBattleNum) + " " + nickname1 + " vs " + nickname2 +
       ": result " + std::to_string(ret) + " star " + std::to_string(star));
  // Both series models are used through their common base; for any other kind the model is null
  // and nothing is scheduled.
  SeriesArenaModel* model = pvpType == EPVP_AreanOnly
                                ? (wushuangM ? static_cast<SeriesArenaModel*>(&*wushuangM) : nullptr)
                            : pvpType == EPVP_Sky ? (skyM ? static_cast<SeriesArenaModel*>(&*skyM) : nullptr)
                                                  : nullptr;
  if (!model) return;
  // If fight 2 does not decide the series, next is 3; if it does, next stays 2 and is not used.
  const bool over = seriesOver(battleIdx, maxBattleNum);
  const int64_t next = over ? battleIdx : battleIdx + 1;
  // The final result is asked for now so that it can arrive during the wait. It is skipped for a
  // mere spectator, who needs no result record, and when the stored result already belongs to this
  // series. The fallback -1 marks a result without a BSID.
  if (over && !model->getIsWatchBattle()) {
    const auto& result = model->getResultData();
    if (!result || settleWhole(*result, "BSID", -1) != bsid) model->battleResultReq();
  }
  // The mid-series panel waits hidden on the battle layer for a second.
  if (auto uiC = uiC_.lock(); uiC && uiC->getLayer()) {
    auto panel = UIWushuangMidSellementController::create(ret, battleIdx, maxBattleNum);
    panel->setVisible(false);
    uiC->getLayer()->addChild(panel, kSettleDialogDepth);
    midPanel_ = panel;
  }
  // Without a scheduler the series stops here, since both later steps depend on it.
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // The layer owns the panel and midPanel_ is locked before use, so a panel removed early is
  // skipped.
  s->scheduleOnce(guarded(token_,
                          [this](float) {
                            if (auto panel = midPanel_.lock()) panel->setVisible(true);
                          }),
                  kSeriesShowDelay);
  // Everything the step needs is copied in, because the arguments are gone when the timer fires.
  s->scheduleOnce(guarded(token_, [this, bsid, pvpType, battleIdx, ret, star, over,
                                   next](float) { seriesStep(bsid, pvpType, battleIdx, ret, star, over, next); }),
                  kSeriesWait);
}

// Continues the series after the wait in one of three ways: start the next fight, show a spectator
// the replay screen, or show a participant the final result.
void UIBattleSettleController::seriesStep(int64_t bsid, int pvpType, int64_t battleIdx, int ret, int star, bool over,
                                          int64_t next) {
  (void)battleIdx;
  const bool peerless = pvpType == EPVP_AreanOnly;
  // The model is looked up again rather than carried through the timer, as it may have gone during
  // the wait.
  SeriesArenaModel* model = peerless ? (wushuangM ? static_cast<SeriesArenaModel*>(&*wushuangM) : nullptr)
                                     : (skyM ? static_cast<SeriesArenaModel*>(&*skyM) : nullptr);
  if (!model) return;
  // Collects the statistics setDpsData stored over the whole series; entries of another type are
  // skipped.
  auto seriesDps = [model] {
    std::vector<SettleDps> out;
    for (const auto& any : model->getDpsData())
      if (const auto* d = std::any_cast<SettleDps>(&any)) out.push_back(*d);
    return out;
  };
  if (!over) {
    note("series " + std::to_string(bsid) + " goes on with fight " + std::to_string(next));
    // The next fight is requested before this battle screen closes. The instance id depends on the
    // kind, so the right series setting is used.
    battle::BattleParams p;
    p.PvpType = pvpType;
    p.insID = battle::InsKey{peerless ? WUSHUANG_SERIES_INS_ID : SKY_SERIES_INS_ID, 0};
    if (BattleM) BattleM->VieBLog(bsid, next, model->getBeChlgerID(), p);
    closeBattle();
    return;
  }
  if (auto panel = midPanel_.lock()) panel->removeFromParent();
  if (model->getIsWatchBattle()) {
    // The flag is cleared here, so it does not carry over into the next series.
    model->setIsWatchBattle(false);
    const std::string n1 = dpsData_ ? dpsData_->nickname1 : std::string();
    const std::string n2 = dpsData_ ? dpsData_->nickname2 : std::string();
    SettleScreenRequest req =
        settleRequest("UIReplaySettlementController", peerless ? "Ladder" : "sky",
                      {{"BRet", ret}, {"star", star}, {"nickname1", n1}, {"nickname2", n2}}, nullptr);
    req.moreDps = seriesDps();
    SettleReplayInfo replay;
    // A series has no single log index of its own here, so the replay takes the current time from
    // TimeEventM, or 0 without it.
    replay.BLIdx = TimeEventM ? TimeEventM->getTimes() : 0;
    replay.pvpType = pvpType;
    replay.opponentName = n2;
    // The replay names the series by BSID and starts at fight 1, whichever fight has just ended.
    replay.extra = {
        {"BattleIdx", 1}, {"type", peerless ? "wushuang" : "sky"}, {"BSID", bsid}, {"EnemyID", model->getBeChlgerID()}};
    req.replay = replay;
    req.passed = battle::isWin(ret);
    open(std::move(req));
    return;
  }
  model->setIsLiving(false);
  const auto& result = model->getResultData();
  // The stored result may be missing or from an earlier series; it is used only when its BSID
  // equals this one.
  if (result && settleWhole(*result, "BSID", -1) == bsid) {
    SettleScreenRequest req = settleRequest(peerless ? "UIWushuangSellementController" : "UISkySellementController",
                                            peerless ? "wushuang" : "sky", *result, nullptr);
    req.moreDps = seriesDps();
    req.passed = battle::isWin(static_cast<int>(settleWhole(*result, "BTRlt")));
    open(std::move(req));
    return;
  }
  // The result did not arrive in time: the screen closes instead of waiting on, so the player is
  // not held in a finished battle.
  note("series " + std::to_string(bsid) + " over without its result; the battle screen closes");
  closeBattle();
}

// ---- the answers ----

void UIBattleSettleController::onInsAck(const nlohmann::json& answer) {
  // Completes the record that onPveBattleOver began, then opens the chapter screen.
  if (failed(answer)) return;
  // The answer goes into the record before open(), so a screen that reads it while being made
  // finds it complete.
  if (auto& spe = currentSpeInsSettlement()) spe->setDataByBOverAck(answer);
  SettleScreenRequest req = settleRequest("UIChapterSettlementController", "uiBattleSettlement", answer, fightLineUp());
  req.dps = dpsData_;
  req.passed = settleWhole(answer, "PassFlag") == 1;
  open(std::move(req));
  // The guide is told last, when the result screen is already up.
  if (BattleM && BattleM->BattleGuide_HaveGuide) battleGuideHooks().battleOver(BattleGuideEvent_BSettleMent, nullptr);
}

void UIBattleSettleController::onTowerAck(const nlohmann::json& answer) {
  // On an error the run keeps its old health and stars, as the code below is what writes them.
  if (failed(answer)) return;
  // The run takes the fight's own records, kept when it was reported.
  if (ClimbTowerM && climbHpMpInfo_) {
    const battle::HpMpInfo& info = *climbHpMpInfo_;
    const std::vector<UnitHpMp> heroes = towerHeroRecords(info.HeroIf, fightLineUp().get());
    // Hired heroes are passed on one by one; a record with owner 0 is the player's own and is left
    // out.
    for (const UnitHpMp& h : heroes)
      if (h.HirePID.value_or(0) != 0) ClimbTowerM->setMcryLastHM(h);
    if (climbBattleData_) {
      // Star is read within 0 to 100; when it is missing or outside, the model gets no star value
      // instead of a made-up 0.
      ServerFieldReader r("tower fight result");
      const int ret = static_cast<int>(r.whole(*climbBattleData_, "ret", INT32_MIN, INT32_MAX).valueOr(0));
      auto star = r.whole(*climbBattleData_, "star", 0, 100);
      r.logFaults();
      ClimbTowerM->setBattleOverData(
          TowerBattleOver{ret, star.value ? std::optional<int>(static_cast<int>(*star.value)) : std::nullopt, {}});
    }
    // The enemies' health is carried over, so that it can be set in the model; they have no hiring
    // player, hence the 0.
    std::vector<UnitHpMp> enemies;
    enemies.reserve(info.MonsterIf.size());
    for (const battle::EndHpMp& e : info.MonsterIf) enemies.push_back(UnitHpMp{e.Idx, e.CurHP, e.MP, e.MaxHP, 0});
    // The adventurer team keeps only its defenders' health: its fights
    // carry no time.
    if (ClimbTowerM->getSecretType() != TOWER_SECRET_TYPE_AVG) {
      ClimbTowerM->setBtTime(static_cast<double>(info.BtTime));
      ClimbTowerM->setMonsterNum(static_cast<int>(info.MonsterIf.size()));
    }
    ClimbTowerM->setMonsterIf(std::move(enemies));
    ClimbTowerM->setBtHeroNum(static_cast<int>(heroes.size()));
    ClimbTowerM->setHeroInfoByChange(heroes);
  }
  // A copy, since the answer is const; both the screen and the event below receive the added
  // settlementType.
  nlohmann::json data = answer;
  data["settlementType"] = "climb";
  SettleScreenRequest req =
      settleRequest("UIClimbTowerSettlementController", "uiBattleSettlement", data, fightLineUp());
  req.dps = dpsData_;
  req.passed = true;
  open(std::move(req));
  // Posted after open(), as in the branch for a fight out of time, so listeners meet the result
  // screen already opened.
  if (ObjNotificationM) ObjNotificationM->postEvent(TOWER_BATTLE_RESULT, data);
}

void UIBattleSettleController::onWorldBossAck(const nlohmann::json& answer) {
  if (failed(answer)) return;
  const nlohmann::json& info = settleChild(answer, "Info");
  if (WorldBossM) {
    const nlohmann::json& pub = settleChild(info, "WBPubData");
    // The boss is a single unit with index 1. Its health comes from the public data in the answer,
    // and a missing value is read as 0.
    battle::UnitHpMp boss;
    boss.Idx = 1;
    boss.CurHP = static_cast<double>(settleWhole(pub, "CurHP"));
    boss.MaxHP = static_cast<double>(settleWhole(pub, "MaxHP"));
    boss.MP = 0;
    boss.HirePID = 0;
    WorldBossM->setBossIf(boss);
    if (info.is_object()) WorldBossM->setData(info);
  }
  // Both events follow the model's update, so views that redraw on them show the new health.
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
    ObjNotificationM->postEvent(WORLD_BOSS_CDTIME);
  }
  SettleScreenRequest req = settleRequest("UIWBSettlementController", "uiBattleSettlement", answer, fightLineUp());
  req.dps = dpsData_;
  req.passed = true;
  open(std::move(req));
}

void UIBattleSettleController::onLadderOver(const nlohmann::json& answer) {
  // This result is checked before the error code: refused battle data ends in the fatal box,
  // whatever ErrCode says.
  int64_t rlt = settleWhole(answer, "BTRlt");
  if (rlt == BLOSE_PLUG) {
    doBattleOverAckErrCode(std::nullopt);
    return;
  }
  if (failed(answer)) return;
  const nlohmann::json& chall = settleChild(answer, "ChallIf");
  // The fallback -1 keeps an answer without a challenger id from matching a player whose id is 0.
  const int64_t challId = settleWhole(settleChild(settleChild(chall, "PlayerIf"), "BaseIf"), "PlayerID", -1);
  const bool isChall = Player && Player->getID() == challId;
  // The answer states the result as the challenger sees it. For the challenged player BWIN becomes
  // BLOSE and the reverse, while other values stay unchanged.
  if (!isChall) rlt = rlt == battle::BWIN ? battle::BLOSE : rlt == battle::BLOSE ? battle::BWIN : rlt;
  nlohmann::json data = answer;
  // Both names get the turned result, so whichever one a reader uses, it sees the player's own
  // outcome.
  data["BTRlt"] = rlt;
  data["BRet"] = rlt;
  logInfo("free duel over: %s, the result screen opens", battle::isWin(static_cast<int>(rlt)) ? "won" : "lost");
  if (ObjNotificationM) ObjNotificationM->postEvent(FREEPK_BATTLE, EventData{{"isChall", isChall}, {"data", data}});
  // The screen shows the player's own heroes, so they are taken from the side this player fought
  // on.
  const nlohmann::json& side = isChall ? chall : settleChild(answer, "BeChallIf");
  const nlohmann::json& fmt = settleChild(settleChild(side, "PlayerIf"), "HeroFmt");
  const nlohmann::json& list = settleChild(fmt, "HeroLst");
  std::vector<int> ids;
  // The count is limited by the list's real length: Num 5 with 3 entries reads 3. A list that is
  // no array reads none, and the loop also stops at the number of line-up slots.
  const int64_t num = std::min<int64_t>(settleWhole(fmt, "Num"), list.is_array() ? list.size() : 0);
  for (int64_t i = 0; i < num && i < kLineUpSlots; ++i)
    ids.push_back(static_cast<int>(settleWhole(list[static_cast<size_t>(i)], "HeroID")));
  SettleScreenRequest req = settleRequest("UILadderSettlementController", "Ladder", data, nullptr);
  req.heroIds = std::move(ids);
  req.dps = dpsData_;
  req.passed = battle::isWin(static_cast<int>(rlt));
  open(std::move(req));
}

void UIBattleSettleController::onArenaOver(const nlohmann::json& answer) {
  // Done before the checks, so the log index and the next cost are taken even from an answer that
  // then ends in an error.
  saveBLog(answer);
  if (arenaM) arenaM->setNxNeedGold(answer);
  if (settleWhole(answer, "BTRlt") == BLOSE_PLUG) {
    doBattleOverAckErrCode(std::nullopt);
    return;
  }
  if (failed(answer)) return;
  // The arena has a formation of its own, so its attack line-up is shown and not the one of the
  // last instance fight.
  SettleScreenRequest req = settleRequest("UIArenaSettlementController", "Arena", answer,
                                          std::make_shared<const LineUp>(FmtM ? FmtM->getArenaAttack() : LineUp{}));
  req.dps = dpsData_;
  req.replay = SettleReplayInfo{settleWhole(answer, "BLIdx"), EPVP_Arean, settleText(answer, "BeCName"), nullptr};
  req.passed = battle::isWin(static_cast<int>(settleWhole(answer, "BTRlt")));
  // The screen reads the arena's rank as it opens, before the model takes the answer.
  open(std::move(req));
  if (arenaM) {
    // The win flag and the remaining challenges are set after the screen has read the old rank;
    // the settle event then follows with the model up to date.
    arenaM->setIsWin(answer);
    arenaM->setChlgRest(answer);
    // An absent or unusable cool-down keeps the stored one.
    ServerFieldReader r("arena battle over");
    if (auto cd = r.whole(answer, "FailCD", 0, std::numeric_limits<int32_t>::max()); cd.present())
      arenaM->setFailCD(*cd.value);
    r.logFaults();
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(ARENA_BATTLE_SETTLE);
}

// There is no failed() call here because this answer was bound with takesErrors off.
void UIBattleSettleController::onEscortOver(const nlohmann::json& answer) {
  saveBLog(answer);
  SettleScreenRequest req = settleRequest("UIEscortSettlementController", "uiBattleSettlement", answer, fightLineUp());
  req.dps = dpsData_;
  req.replay = SettleReplayInfo{settleWhole(answer, "BLIdx"), EPVP_Escort, settleText(answer, "BeCName"), nullptr};
  req.passed = battle::isWin(static_cast<int>(settleWhole(answer, "BRet")));
  open(std::move(req));
  if (ObjNotificationM) ObjNotificationM->postEvent(ESCORT_BATTLE_RESULT, answer);
}

void UIBattleSettleController::onEvilOver(const nlohmann::json& answer) {
  if (settleWhole(answer, "BRet") == BLOSE_PLUG) {
    doBattleOverAckErrCode(std::nullopt);
    return;
  }
  if (failed(answer)) return;
  // Sent before the screen opens, and only for an answer that passed both checks above.
  if (ObjNotificationM) ObjNotificationM->postEvent(EVIL_BATTLE_SUCCESS, EventData{{"data", answer}});
  SettleScreenRequest req = settleRequest("UIEvilSettlementController", "uiBattleSettlement", answer, fightLineUp());
  req.dps = dpsData_;
  req.passed = true;
  open(std::move(req));
}

void UIBattleSettleController::onUnionOver(const nlohmann::json& answer) {
  // The records are taken before any check, so they are updated even when the fight itself is
  // refused. An answer without the list leaves the model as it is.
  if (const nlohmann::json& records = settleChild(answer, "RecordLst"); !records.is_null() && UnionM)
    UnionM->setUnionRecord(records);
  if (settleWhole(answer, "BRet") == BLOSE_PLUG) {
    doBattleOverAckErrCode(std::nullopt);
    return;
  }
  if (failed(answer)) return;
  // BExt 1 tells the player of the removal from the union and closes the battle on confirming; 2
  // is treated as refused battle data; other values, including a missing one, go on to the result
  // screen.
  const int64_t ext = settleWhole(answer, "BExt");
  if (ext == 1) {
    note("removed from the union during the fight");
    // The box may be confirmed after the screen has gone, so the button holds it weakly.
    std::weak_ptr<UIControl> screen = uiC_;
    std::vector<MsgButton> buttons{{getLangTxt("确定"),
                                    [screen] {
                                      auto c = screen.lock();
                                      if (c && ScenesM && ScenesM->screenOf(c->getRealName()) == c)
                                        ScenesM->destroyCCSUI(c->getRealName());
                                    },
                                    {}}};
    auto box = UIMsg::create(this, buttons);
    box->setString(getLangTxt("您在战斗过程中被踢出公会了"));
    if (auto c = uiC_.lock(); c && c->getLayer()) c->getLayer()->addChild(box, kSettleMsgDepth);
    return;
  }
  if (ext == 2) {
    doBattleOverAckErrCode(std::nullopt);
    return;
  }
  SettleScreenRequest req = settleRequest("UIUnionSettlementController", "uiBattleSettlement", answer, fightLineUp());
  req.dps = dpsData_;
  req.passed = true;
  open(std::move(req));
}

void UIBattleSettleController::onMineOver(const nlohmann::json& answer) {
  // The mine notice is used without an ErrCode check; its fields go straight into the model.
  saveBLog(answer);
  if (mineM) {
    // A field the notice lacks leaves the model's value.
    auto given = [&answer](std::string_view key) -> std::optional<int64_t> {
      if (!answer.is_object() || !answer.contains(key)) return std::nullopt;
      return settleWhole(answer, key);
    };
    mineM->setEnergyState(given("Energy"), given("LstRefreT"), given("NERCD"));
  }
  // The formation views are told to close before the result screen opens on top, and after the
  // energy is stored.
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(MINE_ENERGY_UPDATE);
    ObjNotificationM->postEvent(MINE_CLOSE_FMT);
    ObjNotificationM->postEvent(MINE_CLOSE_LINEUP);
  }
  const nlohmann::json& hpmp = settleChild(answer, "HpMp");
  const nlohmann::json& heroes = settleChild(hpmp, "HeroIf");
  const int64_t ret = settleWhole(answer, "BRet");
  if (mineM) {
    // A missing or malformed health list becomes an empty array, so the model is given an array in
    // either case.
    mineM->setMyHPMP(heroes.is_array() ? heroes : nlohmann::json::array());
    // Each hero's record is written whenever the robbery was won or lost.
    if (ret == 0 || ret == 1) {
      if (heroes.is_array())
        for (const auto& h : heroes)
          if (h.is_object()) mineM->setHeroIfByID(settleWhole(h, "Idx"), h);
      const nlohmann::json& monsters = settleChild(hpmp, "MonsterIf");
      mineM->setEnergyHeroHm(monsters.is_array() ? monsters : nlohmann::json::array());
    }
  }
  // The climb-family screen expects tower fields that a mine notice does not bring, so fixed
  // values are set on a copy; the ErrCode of 0 also replaces any that came.
  nlohmann::json data = answer;
  data["settlementType"] = "climb";
  data["LstChlgLyr"] = 1;
  data["ErrCode"] = 0;
  data["LstLyrStat"] = 4;
  SettleScreenRequest req = settleRequest("UIClimbMineSettlementController", "uiBattleSettlement", data,
                                          std::make_shared<const LineUp>(FmtM ? FmtM->getRobMine() : LineUp{}));
  req.dps = dpsData_;
  req.passed = true;
  open(std::move(req));
  // Result 1 is sent as 1 and everything else as 0.
  if (ObjNotificationM) ObjNotificationM->postEvent(MINE_OPEN_REWARD, EventData{{"value", ret == 1 ? 1 : 0}});
}

void UIBattleSettleController::onMshopAck(const nlohmann::json& answer) {
  if (failed(answer)) return;
  shopStep(answer);
}

// Reached through the notification manager and not through a bound message. It first brings the
// model's shop index or challenge terms up to date, then joins the same path as onMshopAck.
void UIBattleSettleController::onMshopPlayerOver(const nlohmann::json& data) {
  if (failed(data)) return;
  const int64_t ret = settleWhole(data, "BRet");
  if (ret == 5) return;  // nothing changed
  const nlohmann::json& boIf = settleChild(data, "BOIf");
  if (priShopM) {
    // After result 1 the current shop index is taken from the first guard; on other results the
    // challenge terms are set for the shop index known so far.
    if (ret == 1) {
      const nlohmann::json& guards = settleChild(boIf, "GdPlayerIf");
      if (guards.is_array() && !guards.empty())
        priShopM->curMShopIdx = settleWhole(settleChild(guards[0], "PublicIf"), "MShopIdx");
    } else {
      priShopM->setChallengeTerms(priShopM->curMShopIdx, settleWhole(boIf, "MShopIdx"));
      if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_SHOP_CLGGOLD_CHANGE);
    }
  }
  shopStep(data);
}

// The shared end of both shop answers. The fight's outcome lies in BOIf, while the log index and
// the opponent's name are read from the answer around it.
void UIBattleSettleController::shopStep(const nlohmann::json& answer) {
  const nlohmann::json& boIf = settleChild(answer, "BOIf");
  SettleScreenRequest req = settleRequest("UIPrivateShopSettlementController", "uiBattleSettlement",
                                          boIf.is_object() ? boIf : nlohmann::json::object(), fightLineUp());
  req.dps = dpsData_;
  req.replay = SettleReplayInfo{settleWhole(answer, "BLIdx"), EPVP_Mshop, settleText(answer, "BeCName"), nullptr};
  req.passed = battle::isWin(static_cast<int>(settleWhole(boIf, "BRet")));
  open(std::move(req));
  // Checked after open(), so the notice is added once the result screen has been asked for.
  if (priShopM && priShopM->getLastStayTimes() == 0) {
    // The merchant left the city meanwhile: confirming closes the result screen.
    auto notice = showWatchChange::create(nullptr, nullptr, uiC_, 4, std::string());
    if (auto c = uiC_.lock(); c && c->getLayer()) c->getLayer()->addChild(notice, kSettleDialogDepth);
  }
  if (priShopM) {
    priShopM->setGdFlag(settleWhole(boIf, "GdFlag"));
    priShopM->setRVGNum(settleWhole(boIf, "RVGNum"));
    priShopM->setRVGState(settleWhole(boIf, "RVGState"));
    // Only after result 1 is the first guard's record passed on, and only if the list holds an
    // object there.
    if (settleWhole(boIf, "BRet") == 1) {
      const nlohmann::json& guards = settleChild(boIf, "GdPlayerIf");
      if (guards.is_array() && !guards.empty() && guards[0].is_object())
        priShopM->watchChange(readGdPlayerIf(guards[0]), false);
    }
    // Cleared last, once the fight is fully settled, so the next shop fight starts without a kind.
    priShopM->CurPvpType.reset();
  }
}

}  // namespace orv::app
