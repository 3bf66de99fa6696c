/*
 * Connects the line-up check to what the editing screen does next: warn, ask, save, close or
 * fight. The constructor fills the event map, and its entries lead to the save, to editNotFull or
 * editZero, or to fightAfterSave once a save is through. These methods steer by two shared values,
 * the mode and btnTyp; an unset btnTyp counts as OK, since only BTN_TYP_BACK is tested for. Fights
 * go through the base's fightStart, except the arena attack, which is handed on as an event, and
 * the friend fight, which is built here.
 */
#include "app/uitab/lineup/fmt/inSideLineup.h"

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/models/FmtM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/uitab/lineup/fmt/lineupWarings.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<inSideLineup> inSideLineup::create(OutSideLineupParams params) {
  return std::make_shared<inSideLineup>(std::move(params));
}

inSideLineup::inSideLineup(OutSideLineupParams params) : inSideBaseLineup(std::move(params)) {
  // The table is the model's own and only the model runs it.
  eventMap.next = [this] { sendSaveFmtMsg_(); };
  // These replace the launch reactions the base constructor put in the table, so the same check
  // warns about saving or fighting here instead of launching.
  eventMap.notFull = [this] { editNotFull(); };
  eventMap.zero = [this] { editZero(); };
  eventMap.netCallBackEvent = [this] { fightAfterSave(); };
  if (ObjNotificationM) {
    auto owner = screen();
    ObjNotificationM->addEventListener(
        MINE_ASSIST_CLOSE, guarded(alive_, [this](EventData*) { closeScreen(); }), ListenerKey::object(this), owner.get());
  }
}

inSideLineup::~inSideLineup() {
  if (!ObjNotificationM) return;
  // The last two events are listened to only after a robbery fight starts or while a shop
  // challenge waits; all three are removed whatever state the model ended in.
  for (auto name : {MINE_ASSIST_CLOSE, MINE_CLOSE_LINEUP, std::string_view(kShopChallengerCountEvent)})
    ObjNotificationM->removeEventListener(name, ListenerKey::object(this));
}

bool inSideLineup::okFights() const {
  // A kind set by the screen overrides the mode's default, so the same mode can save in one
  // opening and fight in another.
  if (lineupOkBtnType) return *lineupOkBtnType == OK_BTN_TYP_FIGHT;
  switch (m_fmtType) {
    case LINEUP_TYPE_WAR:
    case LINEUP_TYPE_WALF:
    case LINEUP_TYPE_SHOPD:
    case LINEUP_TYPE_CLIMBTOWER:
    case LINEUP_TYPE_ESCORT:
    case LINEUP_TYPE_MINE:
    case FMT_WORLDBOSS_CHLG_INS: return false;
    default: return true;
  }
}

void inSideLineup::editNotFull() {
  // Leaving by back accepts free places without a question; only OK asks first.
  if (btnTyp == BTN_TYP_BACK) {
    runEvent();
    return;
  }
  auto self = std::static_pointer_cast<inSideLineup>(shared_from_this());
  // The dialog's callback holds the model, so it is still there when the player answers. A mode
  // whose OK only saves gets the saving question.
  dalingBox_(nullptr, [self] { self->runEvent(); }, lineupWaring::editNotFull(m_nMaxNum, !okFights()), true);
}

void inSideLineup::editZero() {
  // Without a tower model the count is 0, so an empty tower line-up goes to sendSaveFmtMsg_, which
  // closes the screen under the same condition.
  const bool towerDone = m_fmtType == LINEUP_TYPE_CLIMBTOWER && (ClimbTowerM ? ClimbTowerM->getLiveHeroNum() : 0) == 0;
  if (btnTyp == BTN_TYP_BACK) {
    // The arena attack and the mine defence may be saved empty on back. A mine robbery closes
    // unsaved, and any other mode warns and keeps the screen open.
    if (m_fmtType == FMT_ARENA_CHLG_INS || m_fmtType == LINEUP_TYPE_MINE || towerDone) {
      sendSaveFmtMsg_();
    } else if (m_fmtType == FMT_ROB_MINE_INS) {
      closeScreen();
    } else {
      lineupWaring::post(lineupWaring::emptyOnBack());
    }
    return;
  }
  if (m_fmtType == LINEUP_TYPE_SHOPD) lineupWaring::post(lineupWaring::emptyShopGuard());
  else if (towerDone) sendSaveFmtMsg_();
  else if (m_fmtType == LINEUP_TYPE_WAR) lineupWaring::post(lineupWaring::emptyArenaDefence());
  else lineupWaring::post(lineupWaring::emptyFight());
}

void inSideLineup::fightAfterSave() {
  if (isStageMode()) {
    // The event goes out before the launch, in the same order as for the invasion and union modes
    // below.
    if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_DISTORY_UI);
    fightStart();
    return;
  }
  switch (m_fmtType) {
    case luaDefine::FMT_EVIL_WUGONG_INS:
    case luaDefine::FMT_EVIL_WUFANG_INS:
    case luaDefine::FMT_EVIL_FAGONG_INS:
    case luaDefine::FMT_EVIL_FAFANG_INS:
    case luaDefine::FMT_UNION_INS:
      if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_DISTORY_UI);
      fightStart();
      return;
    case FMT_ARENA_CHLG_INS: {
      // Read before the screen closes, so the event after it no longer depends on the model's
      // state.
      const int kind = btnTyp.value_or(BTN_TYP_NEXT);
      closeScreen();
      if (ObjNotificationM) ObjNotificationM->postEvent(kArenaAttackFight, EventData{{"btnTyp", kind}});
      return;
    }
    // escortContinuation has closed this screen by now; fightStart puts the loading on the control
    // given in limitData instead.
    case luaDefine::FMT_ESCORT_CHLG_INS: fightStart(); return;
    case FMT_ROB_MINE_INS: {
      fightStart();
      if (!ObjNotificationM) return;
      auto owner = screen();
      // One close per fight: the listener goes with its first call.
      ObjNotificationM->addEventListener(
          MINE_CLOSE_LINEUP, guarded(alive_, [this](EventData*) {
            if (ObjNotificationM) ObjNotificationM->removeEventListener(MINE_CLOSE_LINEUP, ListenerKey::object(this));
            closeScreen();
          }),
          ListenerKey::object(this), owner.get());
      return;
    }
    case LINEUP_TYPE_FRIENDPK: friendFight(); return;
    default: logInfo("inSideLineup: mode %d starts no fight from the line-up screen", m_fmtType); return;
  }
}

void inSideLineup::friendFight() {
  // friendContinuation comes here after a save by back as well, so this test is what keeps back
  // from starting a fight.
  if (btnTyp == BTN_TYP_BACK) return;
  const battle::SideBattleData* theirs = friendM ? friendM->getPvpData() : nullptr;
  std::optional<battle::SideBattleData> mine = FmtM ? FmtM->getBattleData(m_fmtType) : std::nullopt;
  if (!theirs || !mine || !BattleM) {
    logError("inSideLineup: the friend's or the player's side cannot be built; nothing is fought");
    return;
  }
  battle::BattleParams params;
  params.encItemData = "";
  params.PvpType = EPVP_Study;
  params.insID = {FRIEND_CHLG_INS_ID, 0};
  // The player's side was built for this call and is moved; the friend's belongs to the friend
  // model and is copied.
  BattleM->battle(std::move(*mine), *theirs, std::move(params));
}

void inSideLineup::closeScreen() {
  // A screen already gone makes this a no-op, so several paths may ask for the close.
  auto owner = screen();
  if (!owner || !ScenesM) return;
  ScenesM->destroyCCSUI(owner->getRealName());
}

}  // namespace orv::app
