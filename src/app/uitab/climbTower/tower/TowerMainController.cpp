/*
 * Drives the hero through the current floor: to the secret area, on to the box, then up the
 * stairs. A tap starts a walk, the walk's end sends a request or opens a panel, and the reply or
 * the panel's close starts the next walk. Floor and step live in ClimbTowerM and are updated from
 * replies and events, while curFloor_ is the floor the hero is on and changes only in build,
 * onGetUpStairs and doReset. heroIsMoveing_ blocks taps while such a chain runs. Callbacks hold
 * the flow weakly, so a late one can find it gone.
 */
#include "app/uitab/climbTower/tower/TowerMainController.h"

#include <cmath>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangFill.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "app/props/towerlayerprop.h"
#include "app/uitab/climbTower/ClimbTowerNetwork.h"
#include "app/uitab/climbTower/TowerBoxNoOpenInfo.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/climbTower/UIClimbTowerController.h"
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "app/uitab/climbTower/tower/TowerMapMain.h"
#include "app/uitab/climbTower/tower/TowerMapOneFloor.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/heroCard/heroArm.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int kTowerFlowTopFloor = 15;
// Steps as the flow treats them: at 1 the offer is still to be asked from the server, up to 4 the
// area is still to be passed, at 5 the box is due, and at 6 nothing is left to do on the floor.
constexpr int kTowerFlowMaxStep = 6;
constexpr int kTowerFlowBoxStep = 5;
constexpr int kTowerFlowMaxCode = 99;
constexpr size_t kTowerFlowMaxOffer = 3;
constexpr const char* kTowerFlowRun = "run";
constexpr const char* kTowerFlowStand = "stand";
// The box walk's wait on the content layout, so a reset can stop it.
constexpr int kTowerFlowBoxWaitTag = 0x7a11;

// A reply without a readable ErrCode counts as failed, like one with a code other than 0.
bool towerFlowSucceeded(const nlohmann::json& reply) {
  ServerFieldReader r("tower reply");
  auto code = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  return code.present() && *code.value == 0;
}

// Floor and step of a reply or event, each only when it is there and sound.
void towerFlowStoreFloorAndStep(const nlohmann::json& record, const char* what) {
  if (!ClimbTowerM) return;
  ServerFieldReader r(what);
  // Each field is judged alone: floor 16 with step 2 leaves the stored floor as it is and stores
  // the step.
  auto floor = r.whole(record, "LstChlgLyr", 1, kTowerFlowTopFloor);
  auto step = r.whole(record, "LstLyrStat", 1, kTowerFlowMaxStep);
  r.logFaults();
  if (floor.present()) ClimbTowerM->setLstChlgLyr(static_cast<int>(*floor.value));
  if (step.present()) ClimbTowerM->setLstLyrStat(static_cast<int>(*step.value));
}

void towerFlowPlay(heroArm* hero, const char* movement) {
  if (hero) hero->play(std::string(movement), -1);
}

}  // namespace

TowerMainController::TowerMainController(std::weak_ptr<UIClimbTowerController> fromClass, engine::ui::Layout* panelMain)
    : fromClass_(std::move(fromClass)), panelMain_(panelMain) {
  // A number per flow gives each its own listener key, so one flow's onExit does not remove the
  // listeners of another.
  static uint64_t flows = 0;
  listenerKey_ = "TowerMainController#" + std::to_string(++flows);
}

TowerMainController::~TowerMainController() { onExit(); }

std::shared_ptr<TowerMainController> TowerMainController::create(std::weak_ptr<UIClimbTowerController> fromClass,
                                                                 engine::ui::Layout* panelMain) {
  std::shared_ptr<TowerMainController> c(new TowerMainController(std::move(fromClass), panelMain));
  // build and listen take weak or shared pointers to the flow, which need a shared_ptr that
  // already owns it, so they cannot run in the constructor. build goes first because the listeners
  // are tied to the layout it makes.
  c->build();
  c->listen();
  return c;
}

// The returned pointer keeps nothing alive and is null once the screen is gone; use it within the
// current call and do not store it.
UIClimbTowerController* TowerMainController::fromClass() const { return fromClass_.lock().get(); }

engine::Node* TowerMainController::heroNode() const { return hero_.get(); }

// Without ClimbTowerM the flow behaves as on floor 1, step 1.
int TowerMainController::towerFloorReached() const { return ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1; }

int TowerMainController::towerFloorStep() const { return ClimbTowerM ? ClimbTowerM->getLstLyrStat() : 1; }

int TowerMainController::towerBoxType(int floor) const {
  const auto* row = props::towerlayerprop().getProp(floor);
  return row ? row->BoxType : 0;
}

// Gives out true once: the first call sets the flag in the model, so later calls get false, even
// from another flow, for as long as the flag stays set.
bool TowerMainController::takeGuideNodeReg() {
  if (!ClimbTowerM || ClimbTowerM->guideNodeRegFlag()) return false;
  ClimbTowerM->setGuideNodeRegFlag(true);
  return true;
}

// ---- building ----

void TowerMainController::build() {
  if (!panelMain_) return;
  layoutContent_ = ui::Layout::create();
  layoutContent_->setContentSize(panelMain_->getContentSize());
  layoutContent_->setAnchorPoint(Vec2(0, 0));
  layoutContent_->setPosition(0, 0);
  layoutContent_->setClippingEnabled(true);
  panelMain_->addChild(layoutContent_);

  std::vector<TowerFloorArt> arts;
  // Floor ids run from 1; an id without a row is left out of the map.
  for (int i = 1; i <= TowerFloorCon::getAllFloors(); ++i)
    if (const TowerFloorRow* row = TowerFloorCon::getFloorDataById(i)) arts.push_back(*row);
  mapMain_ = TowerMapMain::create(std::static_pointer_cast<TowerMapOwner>(shared_from_this()), std::move(arts));
  curFloor_ = mapMain_ ? mapMain_->getCurFloor(towerFloorReached()) : nullptr;

  int mid = 0;
  if (Player && Player->getData() && Player->getData()->mid) mid = static_cast<int>(*Player->getData()->mid);
  int star = 0;
  if (HeroM)
    if (const Hero* own = HeroM->getHeroById(mid)) star = own->getData().star;
  hero_ = heroArm::create(mid, star);
  if (curFloor_ && curFloor_->towerPlayerLayout()) {
    // The hero is a child of the floor's own layout, so his positions and the floor's points share
    // one coordinate system. A change of floor therefore needs putHeroToCurFloor.
    curFloor_->towerPlayerLayout()->addChild(hero_);
    placeHero(curFloor_->standPoint);
  }
  towerFlowPlay(hero_.get(), kTowerFlowStand);

  hintImg_ = ui::ImageView::create(kHintImage);
  hintImg_->setAnchorPoint(Vec2(0.5f, 0));
  hintImg_->setVisible(false);
  hintImg_->setTouchEnabled(true);
  // The flow owns the image and the image owns this listener; a strong pointer here would keep
  // both alive forever.
  std::weak_ptr<TowerMainController> self = weakSelf();
  hintImg_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    auto me = self.lock();
    if (!me || !me->curFloor_) return;
    // A tap on the hint counts as a tap on what it points at.
    if (me->hintAt_ == TowerHintAt::Secret) me->onSecretClick(me->curFloor_->index());
    else if (me->hintAt_ == TowerHintAt::Box) me->onBoxClick(me->curFloor_->index());
  });
  if (mapMain_ && mapMain_->layoutHint()) mapMain_->layoutHint()->addChild(hintImg_);
  hintImg_->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kHintBobSeconds, Vec2(0, -kHintBob)),
                                                             MoveBy::create(kHintBobSeconds, Vec2(0, kHintBob)))));

  const int step = towerFloorStep();
  // A player who comes back with the box due finds the hero at the area, and the walk to the box
  // starts without a tap.
  if (step == kTowerFlowBoxStep) {
    showHint(TowerHintAt::Box);
    placeHero(approachPoint());
    doRunToDownStairsByOpenBox();
  } else {
    showHint(TowerHintAt::Secret);
  }
  // On the finished top floor nothing is left to point at, so the hint shown just above is hidden
  // again.
  if (curFloor_ && curFloor_->data().floorStatus == "top" && step == kTowerFlowMaxStep) hideHint();

  if (mapMain_) {
    if (TowerMapOneFloor* first = mapMain_->getCurFloor(1); first && first->towerPlayerLayout())
      baseHeroPoint_ = first->towerPlayerLayout()->convertToWorldSpace(first->standPoint);
    mapMain_->setInitTowerPosition();
  }
}

void TowerMainController::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<TowerMainController> self = weakSelf();
  ObjNotificationM->addEventListener(
      TOWER_STARTBATTLE,
      [self](EventData* p) {
        // An event without data is passed on as an empty object: the readers find no field and the
        // stored floor and step stay.
        if (auto me = self.lock()) me->onTowerStartBattle(p ? *p : nlohmann::json::object());
      },
      ListenerKey(listenerKey_), layoutContent_.get());
  ObjNotificationM->addEventListener(
      TOWER_BATTLE_RESULT,
      [self](EventData* p) {
        if (auto me = self.lock()) me->onTowerBattleResult(p ? *p : nlohmann::json::object());
      },
      ListenerKey(listenerKey_), layoutContent_.get());
  listening_ = true;
}

void TowerMainController::onExit() {
  // Cleared on the first pass, so an explicit exit followed by the destructor removes the
  // listeners once.
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(TOWER_STARTBATTLE, ListenerKey(listenerKey_));
  ObjNotificationM->removeEventListener(TOWER_BATTLE_RESULT, ListenerKey(listenerKey_));
}

void TowerMainController::onUpdate(double) {
  if (mapMain_) mapMain_->onUpdate();
}

void TowerMainController::onResume() {
  // A won fight leaves the box walk waiting for the screen's return. The flag drops before the
  // walk starts, so the next resume does not start it again.
  if (readyOpenBoxAfterBattle_) {
    readyOpenBoxAfterBattle_ = false;
    doRunToDownStairsByOpenBox();
  }
  if (auto* panel = secretPanel()) panel->onResume();
}

void TowerMainController::showInfoPanel(const std::string& text, std::function<void()> closeCallback) {
  if (auto* screen = fromClass()) screen->showInfoPanel(text, std::move(closeCallback));
  else if (closeCallback) closeCallback();
}

// ---- the hint ----

void TowerMainController::showHint(TowerHintAt at) {
  // Stored even if the image cannot be placed, because onFloorClick decides by it what a tap on
  // the current floor means.
  hintAt_ = at;
  if (!hintImg_ || !curFloor_ || !curFloor_->towerPlayerLayout() || !mapMain_ || !mapMain_->layoutHint()) return;
  const Vec2 p = at == TowerHintAt::Box ? curFloor_->boxPoint : curFloor_->secretPoint;
  // The point belongs to the floor's layout and the image to the hint layer, so it goes through
  // world coordinates.
  const Vec2 world = curFloor_->towerPlayerLayout()->convertToWorldSpace(Vec2(p.x, p.y + kHintLift));
  // The old bob must stop before the image is placed: it may be halfway down, and a second bob on
  // top of it would add to its movement. Down and up cancel out, so the image does not drift.
  hintImg_->stopAllActions();
  hintImg_->setPosition(mapMain_->layoutHint()->convertToNodeSpace(world));
  hintImg_->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kHintBobSeconds, Vec2(0, -kHintBob)),
                                                             MoveBy::create(kHintBobSeconds, Vec2(0, kHintBob)))));
  hintImg_->setVisible(true);
}

void TowerMainController::hideHint() {
  if (hintImg_) hintImg_->setVisible(false);
}

// ---- walking ----

engine::Vec2 TowerMainController::approachPoint() const {
  if (!curFloor_) return Vec2();
  // Short of the area as seen along the floor's direction: left of it by kApproach when
  // moveDirection is 1, right of it when it is -1.
  return Vec2(curFloor_->secretPoint.x - kApproach * static_cast<float>(curFloor_->moveDirection()),
              curFloor_->secretPoint.y);
}

void TowerMainController::placeHero(engine::Vec2 at) {
  if (!hero_) return;
  const float dir = curFloor_ ? static_cast<float>(curFloor_->moveDirection()) : 1.0f;
  // The sign of the x scale mirrors the hero, so he faces along the floor's direction; y keeps the
  // plain scale.
  hero_->setScaleX(kHeroScale * dir);
  hero_->setScaleY(kHeroScale);
  hero_->setPosition(at);
}

double TowerMainController::getHeroMoveTiem(engine::Vec2 from, engine::Vec2 to) const {
  // Straight distance over speed, so the hero runs equally fast on each leg: a leg of 30 across
  // and 40 up counts as 50.
  return std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)) / kHeroSpeed;
}

// Walks the points in order, then turns the hero to his resting side, lets him stand and calls
// then. moveDirect is 1 along the floor's direction and -1 against it. Without a hero then runs at
// once, so the chain does not stall. A new walk stops the one before it, whose then is dropped.
void TowerMainController::doMoveHero(int moveDirect, std::vector<engine::Vec2> points, std::function<void()> then) {
  if (!hero_) {
    if (then) then();
    return;
  }
  std::vector<ActionPtr> seq;
  Vec2 from = hero_->getPosition();
  for (const Vec2& p : points) {
    seq.push_back(MoveTo::create(getHeroMoveTiem(from, p), p));
    // The next leg starts where this one ends, so its time is measured from there and not from the
    // hero's present position.
    from = p;
  }
  hero_->stopAllActions();
  const float dir = curFloor_ ? static_cast<float>(curFloor_->moveDirection()) : 1.0f;
  hero_->setScaleX(kHeroScale * dir * static_cast<float>(moveDirect));
  towerFlowPlay(hero_.get(), kTowerFlowRun);
  std::weak_ptr<TowerMainController> self = weakSelf();
  seq.push_back(CallFunc::create([self, moveDirect] {
    auto me = self.lock();
    if (!me || !me->hero_) return;
    // The second multiplication undoes the turn. On a floor of direction 1 a walk back runs with a
    // negative x scale, and -1 times -1 makes it positive again; with moveDirect 1 nothing
    // changes.
    me->hero_->setScaleX(me->hero_->getScaleX() * static_cast<float>(moveDirect));
    towerFlowPlay(me->hero_.get(), kTowerFlowStand);
    if (ClimbTowerM) ClimbTowerM->setSweepFlag(false);
  }));
  // then comes after the stand movement because it may start the next walk, whose run movement
  // would otherwise be replaced.
  seq.push_back(CallFunc::create([self, then = std::move(then)] {
    if (self.lock() && then) then();
  }));
  hero_->runAction(std::make_unique<Sequence>(std::move(seq)));
}

void TowerMainController::doHeroBackToStand() {
  if (!curFloor_) return;
  heroIsMoveing_ = true;
  std::weak_ptr<TowerMainController> self = weakSelf();
  // Back against the floor's direction to the resting point. Taps count again only on arrival.
  doMoveHero(-1, {curFloor_->standPoint}, [self] {
    if (auto me = self.lock()) me->heroIsMoveing_ = false;
  });
}

// ---- the area ----

void TowerMainController::onSecretClick(int floor) {
  if (heroIsMoveing_ || !curFloor_) return;
  const int current = curFloor_->index();
  if (floor > current) {
    showInfoPanel(getLangTxt("请先打开上一层内容") + getLangTxt("！"));
    return;
  }
  if (floor < current) return;
  // Stays set beyond the walk, until onGetSecret or the handler of the server's reply settles what
  // comes next, so taps during the request start nothing.
  heroIsMoveing_ = true;
  std::weak_ptr<TowerMainController> self = weakSelf();
  doMoveHero(1, {approachPoint()}, [self] {
    if (auto me = self.lock()) me->onGetSecret();
  });
}

void TowerMainController::onGetSecret() {
  const int step = towerFloorStep();
  if (step == kTowerFlowMaxStep) {
    heroIsMoveing_ = false;
    return;
  }
  // Only step 1 asks the server for the offer; the later steps below 6 open the panel straight
  // away.
  if (step == 1) {
    auto* screen = fromClass();
    if (!screen || !screen->network()) {
      doHeroBackToStand();
      return;
    }
    std::weak_ptr<TowerMainController> self = weakSelf();
    screen->network()->sendMsg({MsgID::msgid_P_SECRETAREA_REQ,
                                {{"Ext", 0}},
                                [self](const nlohmann::json& reply) {
                                  if (auto me = self.lock()) me->onSecretCheckBack(reply);
                                },
                                true});
    return;
  }
  heroIsMoveing_ = false;
  enterSecretSelPanel();
}

void TowerMainController::onSecretCheckBack(const nlohmann::json& reply) {
  if (!towerFlowSucceeded(reply)) {
    doHeroBackToStand();
    return;
  }
  heroIsMoveing_ = false;
  // Floor, step and offer go into the model before the panel is made, so the panel opens on the
  // new state.
  towerFlowStoreFloorAndStep(reply, "area offer reply");
  ServerFieldReader r("area offer reply");
  auto num = r.whole(reply, "SANum", 0, static_cast<int64_t>(kTowerFlowMaxOffer));
  std::vector<int> codes;
  if (const nlohmann::json* list = r.list(reply, "SAIf", kTowerFlowMaxOffer))
    for (const nlohmann::json& c : *list) {
      auto code = r.wholeValue(c, "SAIf code", 1, kTowerFlowMaxCode);
      if (code.present()) codes.push_back(static_cast<int>(*code.value));
    }
  r.logFaults();
  if (ClimbTowerM) {
    // Without a readable SANum the number of readable codes is used: a list of 3, 120 and 7 keeps
    // 3 and 7, as 120 is above 99, and the number becomes 2.
    ClimbTowerM->setSelSANum(num.present() ? static_cast<int>(*num.value) : static_cast<int>(codes.size()));
    ClimbTowerM->setSelSA(codes);
  }
  enterSecretSelPanel();
  if (curFloor_) curFloor_->setFloorStatus(TowerFloorLook::SelSecret);
}

void TowerMainController::enterSecretSelPanel() {
  // One panel at a time. secretPanel_ only watches the panel, so the check passes again once it is
  // closed or gone.
  if (secretPanel()) return;
  auto* screen = fromClass();
  if (!screen || !screen->uiC()) return;
  auto panel = TowerSecretSelPanel::create(screen->uiCPtr());
  secretPanel_ = panel;
  if (auto layer = screen->uiC()->getLayer()) layer->addChild(panel);
  std::weak_ptr<TowerMainController> self = weakSelf();
  panel->doInit([self](const TowerSecretEvent& e) {
    if (auto me = self.lock()) me->onSecretBack(e);
  });
}

void TowerMainController::onSecretBack(const TowerSecretEvent& event) {
  if (event.isItemClick()) {
    auto* screen = fromClass();
    if (!event.SAType || !screen || !screen->network()) return;
    std::weak_ptr<TowerSecretSelPanel> panel = secretPanel_;
    screen->network()->sendMsg(
        {MsgID::msgid_P_SELSECRETAREA_REQ, {{"SAType", *event.SAType}}, [panel](const nlohmann::json& reply) {
           // The reply to a choice goes to the panel and not to the flow; the flow hears of the
           // outcome when the panel closes.
           if (auto p = panel.lock()) p->onSecretSelBack(reply);
         }});
    return;
  }
  if (!event.isClose()) return;
  // Forgotten before the next step, so a new panel may open and a resume no longer reaches the
  // closing one.
  secretPanel_.reset();
  // A fight decides before the close type does: won leads to the box, lost sends the hero back.
  // Without a fight, close type 0 also sends him back, and another value names the kind of area
  // that was settled.
  if (event.battleResult) {
    if (event.battleWon()) readyToOpenBox(true);
    else doHeroBackToStand();
    return;
  }
  const int closeType = event.closeType.value_or(0);
  if (closeType == 0) doHeroBackToStand();
  else onSecretResult(closeType);
}

void TowerMainController::onSecretResult(int kind) {
  switch (kind) {
    case kTowerKindMerchant:
      if (MenuM) MenuM->clickPrivateShop();
      readyToOpenBox(false);
      break;
    case kTowerKindDwarves: readyToOpenBox(false); break;
    case kTowerKindCamp:
      playFlash();
      readyToOpenBox(false);
      break;
    // Other kinds start no walk and leave the floor's look and the hint as they are.
    default: break;
  }
}

void TowerMainController::playFlash() {
  if (!hero_) return;
  // A flash still on the hero is taken off first, so two never overlap.
  if (auto old = flash_.lock()) old->removeFromParent();
  auto arm = MyArm::newArm();
  hero_->addChild(arm, kFlashZ);
  flash_ = arm;
  // The arm owns the action that holds this callback, so the callback keeps only a weak pointer to
  // avoid a cycle.
  std::weak_ptr<MyArm> weakArm = arm;
  arm->runAction(Sequence::create(DelayTime::create(kFlashLoadDelay), CallFunc::create([weakArm] {
                                    auto a = weakArm.lock();
                                    if (!a) return;
                                    a->create(kFlash, kAnimDir);
                                    a->playAndHide(std::string(kFlash), 1);
                                  })));
}

// ---- the box ----

void TowerMainController::readyToOpenBox(bool afterBattle) {
  if (curFloor_) curFloor_->setFloorStatus(TowerFloorLook::PassSecret);
  showHint(TowerHintAt::Box);
  // After a fight the walk is left to onResume, so it starts when the screen is back; otherwise it
  // starts now.
  if (afterBattle) readyOpenBoxAfterBattle_ = true;
  else doRunToDownStairsByOpenBox();
}

void TowerMainController::doRunToDownStairsByOpenBox() {
  if (!curFloor_) return;
  // Not cleared at the walk's end: it holds through the wait and the request. The reply clears it
  // on the top floor, and elsewhere the climb or the walk back does so on arrival.
  heroIsMoveing_ = true;
  std::weak_ptr<TowerMainController> self = weakSelf();
  doMoveHero(1, {curFloor_->stairsBottomPoint}, [self] {
    auto me = self.lock();
    if (!me || !me->layoutContent_) return;
    auto wait = Sequence::create(DelayTime::create(kBoxWait), CallFunc::create([self] {
                                   if (auto m = self.lock()) m->doBoxREQ(0);
                                 }));
    wait->setTag(kTowerFlowBoxWaitTag);
    me->layoutContent_->runAction(std::move(wait));
  });
}

void TowerMainController::doBoxREQ(int type) {
  auto* screen = fromClass();
  if (!screen || !screen->network()) return;
  std::weak_ptr<TowerMainController> self = weakSelf();
  screen->network()->sendMsg({MsgID::msgid_P_TOWEROPBOX_REQ,
                              {{"Type", type}},
                              [self](const nlohmann::json& reply) {
                                if (auto me = self.lock()) me->onBoxREQBack(reply);
                              },
                              true});
}

void TowerMainController::onBoxREQBack(const nlohmann::json& reply) {
  if (!towerFlowSucceeded(reply)) {
    std::weak_ptr<TowerMainController> self = weakSelf();
    // The hero walks back only once the message is closed, which also ends the block on taps.
    showInfoPanel(getLangTxt("网络异常连接，无法开启宝箱"), [self] {
      if (auto me = self.lock()) me->doHeroBackToStand();
    });
    return;
  }
  if (curFloor_) curFloor_->setFloorStatus(TowerFloorLook::Pass);
  const bool top = curFloor_ && curFloor_->data().floorStatus == "top";
  ServerFieldReader r("box reply");
  auto floor = r.whole(reply, "LstChlgLyr", 1, kTowerFlowTopFloor);
  auto boxes = r.whole(reply, "GetHBoxNum", 0, INT32_MAX);
  r.logFaults();
  // The new floor must be stored before the climb starts, because onGetUpStairs looks up the next
  // floor by it. A reply of floor 4 on floor 3 makes floor 4 the current one at the top of the
  // stairs.
  towerFlowStoreFloorAndStep(reply, "box reply");
  if (!top) doHeroGoUpStairs();
  else heroIsMoveing_ = false;
  // The button changes only when the reached floor passes the stored maximum: 8 against 7 does it,
  // 7 against 7 does not.
  if (floor.present() && ClimbTowerM && *floor.value > ClimbTowerM->getMaxHookLayer())
    if (auto* screen = fromClass(); screen && screen->towerBtns()) screen->towerBtns()->setSweepBtnTexture(0);
  if (boxes.present() && ClimbTowerM) ClimbTowerM->setGetHBoxNum(*boxes.value);
  // The whole reply is kept because showBoxOpenContent takes the reward block from it.
  openedBoxInfo_ = reply;
  showBoxOpenContent();
  // Raised after the climb has been started; the end of a walk in doMoveHero lowers it.
  if (ClimbTowerM) ClimbTowerM->setSweepFlag(true);
}

void TowerMainController::showBoxOpenContent() {
  hideHint();
  auto* screen = fromClass();
  if (!screen || !screen->uiC() || !openedBoxInfo_) return;
  // A reply without a usable EncIf still opens the panel, with an empty block.
  nlohmann::json block = nlohmann::json::object();
  if (openedBoxInfo_->contains("EncIf") && (*openedBoxInfo_)["EncIf"].is_object()) block = (*openedBoxInfo_)["EncIf"];
  auto panel = TowerBoxOpenInfo::create(block, screen->uiCPtr());
  boxOpen_ = panel;
  if (auto layer = screen->uiC()->getLayer()) layer->addChild(panel);
  std::weak_ptr<TowerMainController> self = weakSelf();
  panel->doInit([self](const nlohmann::json& records) {
    // If the flow is gone when the panel hands the records back, they are still applied to the
    // player, only without the sound. That is why applyBoxRecords must not depend on a flow.
    if (auto me = self.lock()) me->onBoxBack(records);
    else TowerMainController::applyBoxRecords(records);
  });
}

void TowerMainController::onBoxBack(const nlohmann::json& records) {
  if (records.is_array() && !records.empty() && Audio) Audio->playSound(kGatherSound, soundOwnerOf(maincityOwner()));
  applyBoxRecords(records);
}

void TowerMainController::applyBoxRecords(const nlohmann::json& records) {
  if (!records.is_array()) {
    // Null means there is nothing to hand over and passes silently; other data that is no list is
    // logged and dropped.
    if (!records.is_null()) logError("tower box: the handed-back records are no list, nothing applied");
    return;
  }
  if (!Player) return;
  for (const nlohmann::json& rec : records) {
    ServerFieldReader r("tower box record");
    auto kind = r.whole(rec, "ID", 0, INT32_MAX);
    r.logFaults();
    // Records are judged one by one: with the kinds 0 and 5 the first is skipped and the second
    // still reaches the player.
    if (!kind.present() || *kind.value == 0) continue;
    Player->setEncourage(rec);
  }
}

// ---- climbing ----

void TowerMainController::doHeroGoUpStairs() {
  if (!curFloor_) return;
  heroIsMoveing_ = true;
  std::weak_ptr<TowerMainController> self = weakSelf();
  // Both points belong to the floor being left, so the hero changes to the next floor's layout
  // only at the top of the stairs.
  doMoveHero(1, {curFloor_->stairsBottomPoint, curFloor_->stairsTopPoint}, [self] {
    if (auto me = self.lock()) me->onGetUpStairs();
  });
  if (ClimbTowerM) {
    // The fight and opponent data belong to the floor just finished and are cleared as the climb
    // starts, not when it ends.
    ClimbTowerM->clearFloorFight();
    ClimbTowerM->clearPvpData();
  }
}

void TowerMainController::putHeroToCurFloor() {
  if (!hero_ || !curFloor_ || !curFloor_->towerPlayerLayout()) return;
  ui::Layout* target = curFloor_->towerPlayerLayout();
  Node* parent = hero_->getParent();
  // The world position is read before the hero leaves his old layout and turned into the new one's
  // coordinates afterwards, so he changes floors without a visible jump. hero_ keeps him alive
  // while he has no parent.
  const Vec2 world = parent ? parent->convertToWorldSpace(hero_->getPosition()) : hero_->getPosition();
  if (parent == target) return;
  if (parent) hero_->removeFromParent(false);
  target->addChild(hero_);
  hero_->setPosition(target->convertToNodeSpace(world));
}

void TowerMainController::onGetUpStairs() {
  if (mapMain_)
    if (TowerMapOneFloor* next = mapMain_->getCurFloor(towerFloorReached())) curFloor_ = next;
  // Has to come before the walk: doMoveHero measures from the hero's position, and standPoint is
  // in the new floor's coordinates.
  putHeroToCurFloor();
  if (!curFloor_) return;
  curFloor_->showBlackWall(false);
  curFloor_->setFloorStatus(TowerFloorLook::Get);
  heroIsMoveing_ = true;
  std::weak_ptr<TowerMainController> self = weakSelf();
  doMoveHero(1, {curFloor_->standPoint}, [self] {
    if (auto me = self.lock()) me->heroIsMoveing_ = false;
  });
  // Placed after curFloor_ has changed, as showHint reads the point from the current floor.
  showHint(TowerHintAt::Secret);
}

// ---- taps on a box, the unopened-box panel ----

void TowerMainController::onBoxClick(int floor) {
  if (heroIsMoveing_ || !curFloor_) return;
  const int current = curFloor_->index();
  if (floor > current) {
    showBoxNoOpenContent(floor);
    return;
  }
  if (floor < current) return;
  const int step = towerFloorStep();
  // On the current floor step 5 walks to the box, an earlier step shows the panel of an unopened
  // box, and step 6 does nothing.
  if (step == kTowerFlowBoxStep) doRunToDownStairsByOpenBox();
  else if (step < kTowerFlowBoxStep) showBoxNoOpenContent(floor);
}

void TowerMainController::onFloorClick(int floor) {
  if (heroIsMoveing_ || !curFloor_) return;
  const int current = curFloor_->index();
  // True only on the top floor at step 6, when the whole tower is done. Elsewhere the current
  // floor still has something to do.
  const bool cleared = curFloor_->data().floorStatus == "top" && towerFloorStep() == kTowerFlowMaxStep;
  if (floor < current || (floor == current && cleared)) {
    showInfoPanel(getLangTxt("本层已挑战成功") + getLangTxt("！"));
    return;
  }
  if (cleared) {
    showInfoPanel(getLangTxt("遗迹秘境已全部通关"));
    return;
  }
  if (floor > current) {
    // The text names the current floor, not the tapped one: a tap on 6 while on 4 says that 4 is
    // next.
    showInfoPanel(getLangTxtFilled("下一个要挑战的是第%d层", std::to_string(current)));
    return;
  }
  // The current floor: what the hint points at.
  if (hintAt_ == TowerHintAt::Box) onBoxClick(current);
  else onSecretClick(current);
}

void TowerMainController::showBoxNoOpenContent(int floor) {
  if (!panelMain_) return;
  auto panel = TowerBoxNoOpenInfo::create(floor);
  if (!panel) return;
  // Set for as long as the panel is open; its close callback clears it.
  hasOpenNoOpenBox_ = true;
  if (auto* screen = fromClass(); screen && screen->panelMain()) screen->panelMain()->addChild(panel);
  std::weak_ptr<TowerMainController> self = weakSelf();
  panel->doInit([self] {
    if (auto me = self.lock()) me->hasOpenNoOpenBox_ = false;
  });
}

// ---- the fight's events ----

void TowerMainController::onTowerStartBattle(const nlohmann::json& payload) {
  towerFlowStoreFloorAndStep(payload, "fight start");
  if (auto* panel = secretPanel()) {
    panel->setPanelTitleVisible(false);
    panel->dispearSecretItems(panel->selItem());
  }
  ServerFieldReader r("fight start");
  auto code = r.whole(payload, "SelSAType", 1, kTowerFlowMaxCode);
  r.logFaults();
  if (ClimbTowerM && code.present()) {
    // The chosen area replaces the whole offer: with SelSAType 7 the model holds one area, code 7,
    // whatever was offered before.
    ClimbTowerM->setSelSANum(1);
    ClimbTowerM->setSelSA({static_cast<int>(*code.value)});
  }
}

void TowerMainController::onTowerBattleResult(const nlohmann::json& payload) {
  towerFlowStoreFloorAndStep(payload, "fight result");
  // The locked pointer keeps the panel alive during doRemove, even if the call takes it out of its
  // layer. Floor and step are stored first, so what follows the close reads the new values.
  if (auto panel = secretPanel_.lock()) panel->doRemove(payload);
}

// ---- reset ----

void TowerMainController::doReset() {
  // The walk stopped below never reaches its callback, so the flag is cleared by hand; otherwise
  // taps would stay blocked.
  heroIsMoveing_ = false;
  readyOpenBoxAfterBattle_ = false;
  // The wait before the box request runs on the content layout, so stopping the hero's actions
  // does not end it, and the request would still go out after the reset.
  if (layoutContent_) layoutContent_->stopAllActionsByTag(kTowerFlowBoxWaitTag);
  if (mapMain_)
    if (TowerMapOneFloor* f = mapMain_->getCurFloor(towerFloorReached())) curFloor_ = f;
  // The hero has to be in the floor's layout before placeHero, whose point is in that floor's
  // coordinates.
  putHeroToCurFloor();
  if (hero_) {
    hero_->stopAllActions();
    towerFlowPlay(hero_.get(), kTowerFlowStand);
    if (curFloor_) placeHero(curFloor_->standPoint);
  }
  if (ClimbTowerM) ClimbTowerM->clearPvpData();
  showHint(TowerHintAt::Secret);
  if (mapMain_) mapMain_->doReset();
  if (curFloor_) curFloor_->setFloorStatus(TowerFloorLook::Get);
}

}  // namespace orv::app
