/*
 * Drives the pre-battle screen of one invasion stage, with TriPID naming the invasion and ID with
 * SID the stage. The static open checks the router and the invasion, then lets MenuM build the
 * controller; onEnter fills the layout, adds the countdown and looks for a challenger. Afterwards
 * onUpdate repaints the time, while notifications lead either to checkHasChlgPlayer or to doClose.
 * Before handing over, goLineup and doFight both write the shared EvilPvpData, so the next step
 * finds this stage's data there.
 */
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/models/instance/InsM.h"
#include "app/props/evilencprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/privateShop/shopTime.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

// Tests type and presence before reading, so a null, non-object or incomplete payload counts as
// another invasion instead of throwing.
bool evilPayloadIs(EventData* p, int64_t triPID) {
  if (!p || !p->is_object()) return false;
  auto it = p->find("TriPID");
  return it != p->end() && it->is_number_integer() && it->get<int64_t>() == triPID;
}

}  // namespace

// The argument is moved into evilsData first, so the body must read the member and not `data`. The
// nickname starts as the word for "you" and is replaced when a stage's PlayerIf has TriPID as its
// player; with several matches the last one stays.
UIEvilBattleReadyController::UIEvilBattleReadyController(int id, int sid, EvilInIf data)
    : evilsData(std::move(data)) {
  ID = id;
  SID = sid;
  TriPID = evilsData.TriPID;
  fmtType = fmtTypeOf(ID);
  if (InsM) InsM->setInstp(ID, SID);
  ins = insObjOf(ID, SID);
  nickName_ = getLangTxt("您");
  for (const EvilStage& s : evilsData.InsLst)
    if (s.PlayerIf && s.PlayerIf->PlayerID == TriPID) nickName_ = s.PlayerIf->Nickname;
}

// The invasion is looked up only to refuse an unknown one; the controller is built from the three
// numbers, in the order id, sid, triPID. A null result also comes back when the router cannot make
// the controller.
UIControlPtr UIEvilBattleReadyController::open(int id, int sid, int64_t triPID) {
  if (!MenuM || !ScenesM || !MenuM->hasController(menu_entry::EvilBattleReady)) {
    logError("UIEvilBattleReadyController: no screen for the invasion's stages");
    return nullptr;
  }
  const EvilInIf* inv = EvilM ? EvilM->getEvilsByID(triPID) : nullptr;
  if (!inv) {
    logError("UIEvilBattleReadyController: no invasion of player %lld", static_cast<long long>(triPID));
    return nullptr;
  }
  auto controller = MenuM->makeController(menu_entry::EvilBattleReady, nlohmann::json::array({id, sid, triPID}));
  if (!controller) return nullptr;
  return ScenesM->addCCSUI(controller, kBattleReadyLayout, kName);
}

int UIEvilBattleReadyController::fmtTypeOf(int stageId) {
  switch (stageId) {
    case luaDefine::EVIL_WUGONG_INS_ID: return luaDefine::FMT_EVIL_WUGONG_INS;
    case luaDefine::EVIL_WUFANG_INS_ID: return luaDefine::FMT_EVIL_WUFANG_INS;
    case luaDefine::EVIL_FAGONG_INS_ID: return luaDefine::FMT_EVIL_FAGONG_INS;
    case luaDefine::EVIL_FAFANG_INS_ID: return luaDefine::FMT_EVIL_FAFANG_INS;
    default: return LINEUP_TYPE_INS;
  }
}

std::vector<int> UIEvilBattleReadyController::getInsEncs(int playerLevel) {
  return props::evilencprop().getInsEncs(playerLevel, rng());
}

// Switches over the same four stage ids as fmtTypeOf, and the two must stay in step: a stage added
// to one alone would show one line-up and fight under another type. An unknown id takes the normal
// line-up, matching LINEUP_TYPE_INS.
LineUp UIEvilBattleReadyController::getFmtLst() const {
  if (!FmtM) return LineUp();
  switch (ID) {
    case luaDefine::EVIL_WUGONG_INS_ID: return FmtM->getEvilWugong();
    case luaDefine::EVIL_WUFANG_INS_ID: return FmtM->getEvilWuFang();
    case luaDefine::EVIL_FAGONG_INS_ID: return FmtM->getEvilFaGong();
    case luaDefine::EVIL_FAFANG_INS_ID: return FmtM->getEvilFaFang();
    default: return FmtM->getNormal();
  }
}

PvpLoadingData UIEvilBattleReadyController::getBattleLoadingData() const {
  return coopLoadingData(fmtType, ID, SID, TriPID);
}

// initLastTimeView has to run before showEvilTime, which does nothing until the time label exists.
// The challenger check comes last because it may close the screen when the stage is already
// sealed.
void UIEvilBattleReadyController::onEnter() {
  UIBattleReadyControllerNewBase::onEnter();
  addBackButton();
  setIntroduceTxt(nickName_, ins->description());
  setTitle(1, getLangTxt("恶魔入侵") + " " + ins->name());
  setPassStars(0);
  const ShowMonsterTable enemies = ins->getShowMonster();
  if (auto n = UIBattleReadyControllerNew::bgNumberOf(enemies))
    setBgFrame(UIBattleReadyControllerNew::kBgDir + std::to_string(*n) + ".png");
  setEnemyTeam(enemies);
  setSelfTeam(getFmtLst());
  setSuggest(getLangTxt("至少击败10个以上对手"));
  setGetItems(getInsEncs(Player ? Player->getLvl() : 1), kEvil);
  setSweepCarNumVisible(false);
  initLastTimeView();
  showEvilTime();
  checkHasChlgPlayer();
}

// Can be called again: the previous label leaves the panel before a new one is made. The anchor at
// half height together with half the panel's height centres the text vertically, so a panel 120
// high puts it at y 60.
void UIEvilBattleReadyController::setIntroduceTxt(const std::string& nickname, const std::string& description) {
  auto* panel = widget("Panel_content_content");
  if (!panel) return;
  if (descLabel()) descLabel()->setVisible(false);
  if (intro_) intro_->removeFromParent();
  intro_ = CustomListLabel::create(kIntroWidth);
  RunAttr name;
  name.color = kTitleGreen;
  name.fontSize = normalFontSize;
  intro_->addHorizontalItem(name, std::nullopt, nickname);
  RunAttr desc;
  desc.color = kIntroGrey;
  desc.fontSize = normalFontSize;
  intro_->addHorizontalItem(desc, std::nullopt, description);
  intro_->setAnchorPoint({0, 0.5f});
  intro_->setContentSize({kIntroWidth, intro_->getHeight()});
  intro_->setPosition(0, panel->getContentSize().height / 2);
  panel->addChild(intro_);
}

// Turns the row of tries into a countdown. The title is built first because its width is the x
// position of the value label. Without the row timeLabel_ stays null, which showEvilTime accepts.
// Call it once per screen, as each call adds a new pair of labels.
void UIEvilBattleReadyController::initLastTimeView() {
  if (auto* icon = widget("Image_vit_icon")) icon->setVisible(false);
  if (auto* t = vitTitleLabel()) t->setVisible(false);
  if (auto* n = vitLabel()) n->setVisible(false);
  if (auto* t = timesTitleLabel()) t->setVisible(false);
  if (auto* v = timesLabel()) v->setVisible(false);
  auto* row = widget("Panel_battle_times");
  if (!row) return;
  timeTitle_ = rowLabel(getLangTxt("倒计时") + langMarks("："), kTitleGrey);
  timeTitle_->setAnchorPoint({0, 0.5f});
  timeTitle_->setPosition(0, row->getContentSize().height / 2);
  row->addChild(timeTitle_);
  timeLabel_ = rowLabel("", kValueWhite);
  timeLabel_->setAnchorPoint({0, 0.5f});
  timeLabel_->setPosition(timeTitle_->getContentSize().width, row->getContentSize().height / 2);
  row->addChild(timeLabel_);
}

void UIEvilBattleReadyController::showEvilTime() {
  if (!EvilM || !timeLabel_) return;
  // Without a time the label keeps what it showed last.
  if (auto left = EvilM->getLastTimes(TriPID)) timeLabel_->setString(shopTime::getStringTime(*left));
}

// The frame time is ignored, since EvilM keeps the count. closing_ is read a second time because
// it may change during countLastStayTimes, and a closing screen must not be repainted.
void UIEvilBattleReadyController::onUpdate(double) {
  if (closing_ || !EvilM) return;
  EvilM->countLastStayTimes();
  if (!closing_) showEvilTime();
}

// Sealing is tested before the player, so a sealed stage closes the screen even if its record
// still names someone. No record, or a record without a player, takes the badge away.
void UIEvilBattleReadyController::checkHasChlgPlayer() {
  const auto fight = EvilM ? EvilM->getSelInsFightPlayInfo(TriPID, ID, SID) : std::nullopt;
  if (!fight) {
    clearChlgPlayer();
    return;
  }
  if (fight->SealF == 1) {
    doClose();
    return;
  }
  if (fight->PlayerIf)
    createChlgPlayer(*fight->PlayerIf);
  else
    clearChlgPlayer();
}

// Clearing first keeps at most one badge on the screen, however many updates arrive. A root with
// no width yet falls back to 1136.
void UIEvilBattleReadyController::createChlgPlayer(const EvilStagePlayer& who) {
  clearChlgPlayer();
  auto* root = uiWidget();
  if (!root) return;
  const float w = root->getContentSize().width > 0 ? root->getContentSize().width : 1136;
  badge_ = challengerBadge::create({who.MID, who.Lvl, who.Nickname}, w);
  root->addChild(badge_, challengerBadge::kZ);
}

void UIEvilBattleReadyController::clearChlgPlayer() {
  if (badge_) badge_->removeFromParent();
  badge_.reset();
}

// The handlers hold a weak pointer, so a registered listener does not keep the screen alive, and
// an event after its end does nothing. INSTANCE_DISTORY_UI closes the screen without looking at a
// payload; the other three events must carry this screen's TriPID.
void UIEvilBattleReadyController::addListen() {
  if (!ObjNotificationM) return;
  auto* owner = uiC();
  const auto key = ListenerKey::object(this);
  std::weak_ptr<UIController> self = weak_from_this();
  auto me = [self] { return std::static_pointer_cast<UIEvilBattleReadyController>(self.lock()); };
  ObjNotificationM->addEventListener(
      INSTANCE_DISTORY_UI,
      [me] {
        if (auto s = me()) s->doClose();
      },
      key, owner);
  for (auto ev : {EVIL_TIME_OUT, EVIL_REMOVE})
    ObjNotificationM->addEventListener(
        ev,
        [me](EventData* p) {
          auto s = me();
          if (s && evilPayloadIs(p, s->triPID())) s->doClose();
        },
        key, owner);
  ObjNotificationM->addEventListener(
      EVIL_INSTANCE_UPDATA,
      [me](EventData* p) {
        auto s = me();
        if (s && evilPayloadIs(p, s->triPID())) s->checkHasChlgPlayer();
      },
      key, owner);
}

void UIEvilBattleReadyController::goLineup() {
  EvilPvpData() = getBattleLoadingData();
  if (MenuM) MenuM->lineup(fmtType);
}

// The data is copied into EvilPvpData before it is moved into the launcher's parameters; the other
// order would store a moved-from value.
void UIEvilBattleReadyController::doFight() {
  if (FmtM) FmtM->setFight(getFmtLst());
  PvpLoadingData data = getBattleLoadingData();
  EvilPvpData() = data;
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = fmtType;
  p.loadingData = std::move(data);
  outSideLineup::create(std::move(p))->numWaring();
}


// The line-up may have been changed on the screen that covered this one, so it is read from FmtM
// again.
void UIEvilBattleReadyController::onResume() {
  UIBattleReadyControllerNewBase::onResume();
  setSelfTeam(getFmtLst());
}

// The event list must name what addListen registers, under the same key made from this object. A
// new listener needs its event added here too.
void UIEvilBattleReadyController::onExit() {
  UIBattleReadyControllerNewBase::onExit();
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto ev : {INSTANCE_DISTORY_UI, EVIL_TIME_OUT, EVIL_REMOVE, EVIL_INSTANCE_UPDATA})
    ObjNotificationM->removeEventListener(ev, key);
}

}  // namespace orv::app
