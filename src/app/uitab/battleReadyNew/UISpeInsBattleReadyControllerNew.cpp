/*
 * Drives the pre-battle screen of one level on a special line. The constructor turns line and
 * level into an instance ID, the line's settings in con_ and a hero limit; SID stays 0. getFmtLst
 * does more than read: it strips hired heroes, paints the team and, when something was stripped,
 * passes the result to setFmtLst, which saves it through the server with saving_ as the guard
 * against repeats. Notifications refresh the stars and the plays left, and doFight checks plays
 * and heroes before it calls the launcher.
 */
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BattleFiles.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/campaignLineUp.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

// The server's line-up type of a line-up mode (the campaign's mode is saved as its own type).
int speInsSaveType(int fmtType) { return fmtType == LINEUP_TYPE_INS ? FMT_NORMAL_INS : fmtType; }

// Writes to the slot that getFmtLst reads for the same type, so both switches must list the same
// cases. Any other type goes to the normal line-up.
void speInsStore(int fmtType, const LineUp& l) {
  if (!FmtM) return;
  switch (fmtType) {
    case FMT_MID_SPE_MAN_INS: FmtM->setMidSpeMan(l); break;
    case FMT_MID_SPE_KNIFE_INS: FmtM->setMidSpeKnife(l); break;
    case FMT_MID_SPE_WOMAN_INS: FmtM->setMidSpeWoman(l); break;
    case FMT_MID_SPE_MAGIC_INS: FmtM->setMidSpeMagic(l); break;
    default: FmtM->setNormal(l); break;
  }
}

}  // namespace

// A pair without a row leaves ID at 0, and a line without settings falls back to LINEUP_TYPE_INS.
// A table limit of 0 becomes 1 and so admits any hero, 1 becomes 2; a line without a limit leaves
// sex unset.
UISpeInsBattleReadyControllerNew::UISpeInsBattleReadyControllerNew(int line, int level)
    : m_selType(line), m_selLvl(level), con_(SPEINSPROP().getCurTypeConByType(line)) {
  const props::SpeInsRow* row = SPEINSPROP().getSptinsProp(line, level);
  ID = row ? row->InsID : 0;
  SID = 0;
  fmtType = con_ ? con_->lineupType : LINEUP_TYPE_INS;
  // The line's hero sex travels as the limit's sex + 1 (1 being any hero).
  if (auto sex = SPEINSPROP().getSpeInsLineupLimit(line)) lineUpLimitData.sex = *sex + 1;
  if (InsM) InsM->setInstp(ID, SID);
  ins = insObjOf(ID, SID);
}

// The row is checked before the controller is made, so an unknown level is refused here instead of
// opening a screen on instance 0.
UIControlPtr UISpeInsBattleReadyControllerNew::open(int line, int level) {
  if (!MenuM || !ScenesM || !MenuM->hasController(menu_entry::SpeInsBattleReady)) {
    logError("UISpeInsBattleReadyControllerNew: no screen for the special instances");
    return nullptr;
  }
  if (!SPEINSPROP().getSptinsProp(line, level)) {
    logError("UISpeInsBattleReadyControllerNew: no level %d on special line %d", level, line);
    return nullptr;
  }
  auto controller = MenuM->makeController(menu_entry::SpeInsBattleReady, nlohmann::json::array({line, level}));
  if (!controller) return nullptr;
  return ScenesM->addCCSUI(controller, kBattleReadyLayout, kName);
}

// The trial line asks the player to last to the end, the bone line to keep the bone mage alive,
// and other lines to beat all opponents.
std::string UISpeInsBattleReadyControllerNew::suggestionOf(int line) {
  if (line == SPEINS_SELT_YPE_TRIAL) return getLangTxt("尽可能的击败对手坚持到最后");
  if (line == SPEINS_SELT_YPE_BONE) return getLangTxt("保护骨头法师存活到最后");
  return getLangTxt("击败所有对手");
}

void UISpeInsBattleReadyControllerNew::onEnter() {
  UIBattleReadyControllerNewBase::onEnter();
  auto ui = uiCPtr();
  if (Audio) Audio->playSound(kOpenSound, ui.get(), false);
  addBackButton();
  setIntroduceTxt(ins->description());
  // Levels count from 1 and the list from 0, so level 3 reads index 2. Level 0 or one past the end
  // gives null, and the title picture and background are then left as they are.
  const SpeInsLevelItem* item =
      con_ && m_selLvl >= 1 && static_cast<size_t>(m_selLvl) <= con_->lstItemIf.size() ? &con_->lstItemIf[m_selLvl - 1]
                                                                                        : nullptr;
  if (item) setTitle(2, kTexDir + item->fontpath);
  setPassStars(ins->getData().score);
  if (item) setBgFrame(kTexDir + item->battlebgpath);
  setEnemyTeam(ins->getShowMonster());
  // Called for its effect: it paints the player's team and may start a save, so the returned
  // line-up is not needed here.
  getFmtLst();
  setSuggest(suggestionOf(m_selType));
  setGetItems(ins->getInsItem());
  if (auto* icon = widget("Image_vit_icon")) icon->setVisible(false);
  if (auto* t = vitTitleLabel()) t->setVisible(false);
  if (auto* n = vitLabel()) n->setVisible(false);
  refreshTimes();
  addSpeInsImg();
  setSweepCarNumVisible(false);
  if (ins->getData().score >= INS_MAX_SCORE && SID == 0) initSweepControl();
}

int UISpeInsBattleReadyControllerNew::getMaxTimes() const { return con_ ? con_->ineMaxCount : 0; }
// With 5 plays a day and 2 used this gives 3. Without the line's settings it gives 0, which makes
// doFight refuse.
int UISpeInsBattleReadyControllerNew::getLastTimes() const {
  return con_ ? con_->ineMaxCount - con_->useIneNum() : 0;
}

void UISpeInsBattleReadyControllerNew::refreshTimes() { setLastTimes(true, getLastTimes(), getMaxTimes()); }

// Anchoring the picture's lower right corner to the panel's keeps it flush right: one 400 wide in
// a panel 300 wide reaches 100 past the left edge.
void UISpeInsBattleReadyControllerNew::addSpeInsImg() {
  if (m_selType != SPEINS_SELT_YPE_TRIAL && m_selType != SPEINS_SELT_YPE_BONE) return;
  auto* panel = widget("Panel_big_icon");
  if (!panel || !con_ || con_->battlebigheropath.empty()) return;
  auto img = ui::ImageView::create(std::string(kBigHeroDir) + con_->battlebigheropath);
  img->setName("bigHero");
  img->setAnchorPoint({1, 0});
  img->setPosition(panel->getContentSize().width, 0);
  panel->addChild(img);
}

// Only one of the two buttons is used, so it moves midway between them: heights 80 and 40 put it
// at 60. The handle is made even when the button is missing; it then simply has no button set.
void UISpeInsBattleReadyControllerNew::initSweepControl() {
  auto* btns = widget("Panel_sweep_btns");
  if (btns) btns->setVisible(true);
  auto* one = dynamic_cast<ui::Button*>(widget("Button_sweep_one"));
  auto* more = widget("Button_sweep_more");
  if (more) more->setVisible(false);
  if (one && more) one->setPosition(one->getPositionX(), (one->getPositionY() + more->getPositionY()) / 2);
  sweep_ = std::make_unique<SweepHandle>(ID, 0, uiCPtr());
  if (!one) return;
  SweepHandle::Btn b;
  b.btn = std::static_pointer_cast<ui::Widget>(one->ptr());
  if (auto* title = one->getTitleRenderer()) b.title = std::static_pointer_cast<ui::Text>(title->ptr());
  sweep_->setBtn(b);
}

int UISpeInsBattleReadyControllerNew::checkCanLineupHeroNum() const {
  return sortHeroLst::countAllCanLineupHeroes(lineUpLimitData);
}

// The cleaned line-up is what gets shown and returned, even while its save is still out. `emptied`
// is filled by withoutHiredHeroes; at 0 nothing is stored or sent, so a line-up without hired
// heroes costs no request.
LineUp UISpeInsBattleReadyControllerNew::getFmtLst() {
  if (!FmtM) return LineUp();
  LineUp saved;
  switch (fmtType) {
    case FMT_MID_SPE_MAN_INS: saved = FmtM->getMidSpeMan(); break;
    case FMT_MID_SPE_KNIFE_INS: saved = FmtM->getMidSpeKnife(); break;
    case FMT_MID_SPE_WOMAN_INS: saved = FmtM->getMidSpeWoman(); break;
    case FMT_MID_SPE_MAGIC_INS: saved = FmtM->getMidSpeMagic(); break;
    default: saved = FmtM->getNormal(); break;
  }
  int emptied = 0;
  const LineUp cleaned = withoutHiredHeroes(saved, Player ? Player->getID() : 0, emptied);
  if (emptied > 0) setFmtLst(cleaned);
  setSelfTeam(cleaned);
  return cleaned;
}

// An all-empty line-up, or a missing network, is stored locally at once. Otherwise the local slot
// changes only when the answer comes, so until then getFmtLst reads the old line-up and cleans it
// again; saving_ recognises the repeat by content, while a different result is still sent.
void UISpeInsBattleReadyControllerNew::setFmtLst(const LineUp& cleaned) {
  const int type = fmtType;
  if (cleaned.allEmpty() || !NetworkM || !FmtM) {
    speInsStore(type, cleaned);
    return;
  }
  // One save per cleaned line-up: a resume before the answer sends nothing again.
  if (saving_ && *saving_ == cleaned) return;
  saving_ = cleaned;
  std::weak_ptr<UIController> self = weak_from_this();
  // The handler is registered before the request goes out. It holds its own copies of type and
  // line-up, so storing them does not need the screen; only resetting saving_ does.
  NetworkM->registerMsg(
      MsgID::msgid_P_FMT_ACK,
      [type, cleaned, self](int32_t, uint32_t, int32_t, MsgData&) {
        speInsStore(type, cleaned);
        if (auto me = std::static_pointer_cast<UISpeInsBattleReadyControllerNew>(self.lock())) me->saving_.reset();
      },
      uiC());
  // The message carries the server's type, while changeFmtForSaveReq gets the local one, so the
  // two must not be swapped.
  NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ,
                    MsgData{{"FmtType", speInsSaveType(type)},
                            {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(cleaned, type, BTN_TYP_BACK))},
                            {"Power", FmtM->getFmtPower(cleaned)}});
}

// Refuses before leaving the screen when no hero meets the limit. The limit travels as JSON, for
// example sex 2, and stays null when the line sets none.
void UISpeInsBattleReadyControllerNew::goLineup() {
  if (checkCanLineupHeroNum() <= 0) {
    showToast(getLangTxt("没有可上阵英雄"), uiCPtr().get());
    return;
  }
  nlohmann::json limit = nullptr;
  if (lineUpLimitData.sex) limit = {{"sex", *lineUpLimitData.sex}};
  if (MenuM) MenuM->lineup(fmtType, limit);
}

// Plays are checked before heroes, so when both are lacking the player reads about the plays. The
// hero limit goes along to the launcher.
void UISpeInsBattleReadyControllerNew::doFight() {
  if (getLastTimes() <= 0) {
    showToast(getLangTxt("挑战次数已用完"), uiCPtr().get());
    return;
  }
  if (checkCanLineupHeroNum() <= 0) {
    showToast(getLangTxt("没有可上阵英雄"), uiCPtr().get());
    return;
  }
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = fmtType;
  p.limitData = lineUpLimitData;
  outSideLineup::create(std::move(p))->numWaring();
}


// An INSTANCE_UPDATA without a readable id counts as 0: the stars are read again for any id, the
// plays only for the two start instances. A sweep refreshes the plays only if it was of this
// screen's instance. The weak pointer keeps listeners from holding the screen.
void UISpeInsBattleReadyControllerNew::addListen() {
  if (!ObjNotificationM) return;
  auto* owner = uiC();
  const auto key = ListenerKey::object(this);
  std::weak_ptr<UIController> self = weak_from_this();
  auto me = [self] { return std::static_pointer_cast<UISpeInsBattleReadyControllerNew>(self.lock()); };
  ObjNotificationM->addEventListener(
      INSTANCE_UPDATA,
      [me](EventData* p) {
        auto s = me();
        if (!s) return;
        const int64_t id = p && p->is_object() && p->contains("id") && (*p)["id"].is_number_integer()
                               ? (*p)["id"].get<int64_t>()
                               : 0;
        if (id == TRIAL_START_INS_ID || id == MAN_START_INS_ID) s->refreshTimes();
        s->setPassStars(insObjOf(s->getID(), 0).getData().score);
      },
      key, owner);
  ObjNotificationM->addEventListener(
      SWEEP_SUCCESS,
      [me](EventData* p) {
        auto s = me();
        if (s && p && p->is_object() && p->contains("insID") && (*p)["insID"].is_number_integer() &&
            (*p)["insID"].get<int64_t>() == s->getID())
          s->refreshTimes();
      },
      key, owner);
  ObjNotificationM->addEventListener(
      PASS_TODAY_EVENT,
      [me] {
        if (auto s = me()) s->refreshTimes();
      },
      key, owner);
  ObjNotificationM->addEventListener(
      INSTANCE_DISTORY_UI,
      [me] {
        if (auto s = me()) s->doClose();
      },
      key, owner);
}

// Cleans and repaints the line-up again, since it may have been edited meanwhile. saving_ keeps
// this from sending the same save twice.
void UISpeInsBattleReadyControllerNew::onResume() {
  UIBattleReadyControllerNewBase::onResume();
  getFmtLst();
}

// The sweep handle is dropped before the early return, so it goes even without a notification
// manager. The event list must match addListen.
void UISpeInsBattleReadyControllerNew::onExit() {
  UIBattleReadyControllerNewBase::onExit();
  sweep_.reset();
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto ev : {INSTANCE_UPDATA, SWEEP_SUCCESS, PASS_TODAY_EVENT, INSTANCE_DISTORY_UI})
    ObjNotificationM->removeEventListener(ev, key);
}

}  // namespace orv::app
