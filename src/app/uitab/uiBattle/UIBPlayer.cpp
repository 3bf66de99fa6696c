/*
 * Runs one side of the battle view: it builds the side's units and, for the player's own side,
 * also the head cards, touch, rally and pause controls. init stores the set-up first, because
 * myFlag reads it to decide whether this is the own side. A touch is turned into a field point,
 * drawn as a line and circle towards a target, and on release becomes an order, through the
 * selected unit or as one rally request. The selected unit and the battle-over flag live in
 * uibGlobals, shared with the net handler. Pausing goes out as a request and takes effect in
 * applyPauseAck, which a replay calls directly.
 */
#include "app/uitab/uiBattle/UIBPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/LangM.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "engine/ui/Text.h"
#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/uiBattle/BattleControlRules.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBFace.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace battle;
namespace {

constexpr const char* kCircle = "bui_30";
constexpr const char* kMarker = "bui_34";
constexpr const char* kLine = "bui_33";
constexpr const char* kJihuoEffect = "bui_6";
constexpr const char* kSideTextureDir = "res/uitab/uiBattle/textures/";

bool guideBattle() { return BattleM && BattleM->BattleGuide_HaveGuide; }

bool inBoneRange(int ins) {
  // Both ends belong to the range: with a start of 100 and a maximum of 5, ids 100 to 105 count.
  return ins >= luaDefine::BONE_START_INS_ID && ins <= luaDefine::BONE_START_INS_ID + luaDefine::MAX_SPE_INS_DIFFICULTY;
}

std::shared_ptr<engine::ui::Widget> widgetOf(engine::Node* n) {
  // Gives null for a missing node and for one that is not a widget, so callers need a single
  // check. The result shares ownership and keeps the node alive while it is used.
  return n ? std::dynamic_pointer_cast<engine::ui::Widget>(n->shared_from_this()) : nullptr;
}

double distance(BPos a, BPos b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void UIBPlayer::init(const Setup& setup, SideBattleData data, const std::shared_ptr<UIBPlayer>& enemy, bool challFlag) {
  screen_ = setup.screen;
  root_ = setup.root;
  moveLayer_ = setup.moveLayer;
  moveLayerRoot_ = setup.moveLayerRoot;
  armM_ = setup.armM ? setup.armM : UIBArmM::create();
  func_ = setup.func ? setup.func : std::make_shared<UIBFunc>();
  data_ = std::move(data);
  enemy_ = enemy;
  challFlag_ = challFlag;
  // Both counters are global, so the set-up of either side clears them for the whole battle.
  uibGlobals().MYHitMoveTime = 0;
  uibGlobals().EncExtCoinNum = 0;
  // Must come after screen_, data_ and challFlag_ are stored, since myFlag reads all three.
  const bool mine = myFlag();
  if (mine) {
    initTopCtrlEvent();
    if (auto burst = uibGlobals().UIBBURSTB.lock(); burst && setup.screen)
      burst->init(shared_from_this(), moveLayer_.lock(), armM_, setup.screen->insID(), setup.screen->encItemData(),
                  setup.screen->viewSeed());
    initJihuo();
    initPuaseCtrlEvent();
    initTouch();
    skillV_ = std::make_shared<UIBHSkillView>();
    skillV_->init(weak_from_this());
    uibGlobals().SKILLV = skillV_;
  }
  // Units and head cards.
  std::vector<std::shared_ptr<engine::Node>> heads;
  if (mine) {
    auto root = root_.lock();
    for (int i = 1; i <= kHeadCards; ++i) {
      std::shared_ptr<engine::Node> panel;
      if (root)
        if (auto* n = root->seekByName("Panel_Head_" + std::to_string(i))) panel = n->shared_from_this();
      if (panel) panel->setVisible(false);
      // A missing panel is filed as null, so that heads[0] stays Panel_Head_1, heads[1]
      // Panel_Head_2 and so on.
      heads.push_back(panel);
    }
  }
  initBTime();
  // Creation numbers start at 1, and addHero counts on from here, also for units born during the
  // battle.
  initHeadIdx_ = 1;
  std::size_t nextCard = 0;
  for (const UnitBattleData& rec : data_.HeroIf) {
    std::shared_ptr<engine::Node> card;
    if (mine) {
      // The unit with the special formation index takes the last card wherever it stands in the
      // list. The others take cards in record order, and a unit for which none is left gets null.
      if (rec.FmtIdx == SpeFmtIdx) card = heads.size() >= kHeadCards ? heads[kHeadCards - 1] : nullptr;
      else if (nextCard < heads.size()) card = heads[nextCard++];
    }
    addHero(rec, card, 0);
  }
  if (mine) {
    // Has to follow the loop above, because it counts the living units to enable the rally button.
    ckJihuo();
    startOpView();
    speInsPrompt();
    hideGuideButtons();
    // The saved settings come back 1 s after set-up, on a plain node of
    // the layout that goes once they have.
    if (auto root = root_.lock()) {
      auto restorer = engine::Node::create();
      root->addChild(restorer);
      // The node belongs to the layout and may outlive this side, so its callback holds only a
      // weak pointer.
      std::weak_ptr<UIBPlayer> self = weak_from_this();
      restorer->runAction(engine::Sequence::create(engine::DelayTime::create(kRestoreDelay), engine::CallFunc::create([self] {
                                                     if (auto s = self.lock()) s->restoreSettings();
                                                   }),
                                                   engine::RemoveSelf::create()));
    }
  }
}

bool UIBPlayer::myFlag() const {
  auto screen = screen_.lock();
  const bool replay = BattleM && BattleM->playLogFlag != PlayLogFlag::Live;
  const int64_t me = Player ? Player->getID() : 0;
  // The player ids decide only in a live battle that the signed-in player takes part in. With own
  // id 7 and sides 7 and 9, the side with 7 is the own one; with sides 3 and 4 the challenger flag
  // decides.
  if (!replay && me != 0 && screen && (screen->myData().PlayerID == me || screen->enemyData().PlayerID == me))
    return data_.PlayerID == me;
  // A replay, or a battle neither side of which is the signed-in player's
  // (a tester's fixture): the challenger's, as the engine's hooks take it.
  return challFlag_;
}

UIBUnitView* UIBPlayer::getHero(int id) { return hero(id).get(); }

// Looks up by formation index, the id used in the battle messages. heroByIdx uses the creation
// number instead, so the two keys must not be mixed.
std::shared_ptr<UIBHero> UIBPlayer::hero(int fmtIdx) const {
  auto it = heroLst_.find(fmtIdx);
  return it == heroLst_.end() ? nullptr : it->second;
}

std::shared_ptr<UIBHero> UIBPlayer::heroByIdx(int idx) const {
  auto it = heroIdxLst_.find(idx);
  return it == heroIdxLst_.end() ? nullptr : it->second;
}

std::shared_ptr<UIBHero> UIBPlayer::addHero(const UnitBattleData& rec, std::shared_ptr<engine::Node> panelHead,
                                            double keepTime) {
  auto unit = std::make_shared<UIBHero>();
  unit->init(rec, shared_from_this(), enemy_.lock(), std::move(panelHead), keepTime);
  // A later unit with the same formation index takes over this entry, while heroIdxLst_ below
  // keeps both under their own numbers. Loops over the whole side therefore use heroIdxLst_.
  heroLst_[rec.FmtIdx] = unit;
  heroIdxLst_[initHeadIdx_++] = unit;
  // The size is tested after the insert, so 1 means that this is the side's first unit: in this
  // battle the other side's first unit is the boss. The own side must already be linked as enemy_,
  // or it gets no boss bars and no portrait.
  if (!myFlag() && BattleM && BattleM->BattleInsID.ID == luaDefine::WORLDBOSS_INS_ID && heroIdxLst_.size() == 1) {
    uibGlobals().BBossBHero = unit;
    unit->setBossB();
    if (auto mine = enemy_.lock()) {
      mine->initWorldBossView();
      if (mine->myFlag()) {
        mine->initBossBars(unit->maxHp(), unit->hp(), unit->mp());
        mine->initBossPortrait(*unit);
      }
    }
  }
  return unit;
}

void UIBPlayer::monsterBirth(const NMonsterBirth& n) {
  // A keep time that is negative, infinite or NaN becomes 0, the value init passes for the
  // starting units.
  const double keep = std::isfinite(n.KP) && n.KP > 0 ? n.KP : 0;
  auto unit = addHero(n.HData, nullptr, keep);
  // The position is set before the birth effect starts.
  unit->setPos(n.Pos);
  // The effect plays only strictly between the two limits; a unit born on a limit or beyond it
  // appears without one.
  if (n.Pos.x > kBirthMinX && n.Pos.x < kBirthMaxX) unit->playBirth();
  // The owner is searched on this same side by its formation index, and 0 means that there is
  // none.
  unit->setOwner(n.OFID != 0 ? hero(n.OFID) : nullptr);
  if (auto dps = uibGlobals().UIBDPS.lock()) dps->onAddHero(unit->dpsUnit());
}

void UIBPlayer::onUpdate(double dt) {
  for (auto& [idx, unit] : heroIdxLst_) unit->onUpdate(dt);
  if (skillV_) skillV_->onUpdate();
  // Only the own side runs the battle clock display.
  if (myFlag()) onUpdateBTime();
}

std::vector<std::shared_ptr<UIBHero>> UIBPlayer::getLiveHeroLst() const {
  // Units come out in the order they were created, because the map is keyed by creation number.
  std::vector<std::shared_ptr<UIBHero>> out;
  for (const auto& [idx, unit] : heroIdxLst_)
    if (!unit->isDead()) out.push_back(unit);
  return out;
}

std::vector<std::shared_ptr<UIBHero>> UIBPlayer::getCanJihuoHero() const {
  std::vector<std::shared_ptr<UIBHero>> out;
  // Stricter than getLiveHeroLst: a living unit must also count as a hero to join a rally.
  for (const auto& [idx, unit] : heroIdxLst_)
    if (!unit->isDead() && unit->isHero()) out.push_back(unit);
  return out;
}

// ---- the end of the battle ----

void UIBPlayer::battleOverNoTouch(bool release) {
  // The flag is tested by the touch handlers themselves, so the field stays closed even when the
  // layout has no mask panel.
  noTouch_ = !release;
  auto root = root_.lock();
  auto* mask = root ? root->seekByName("Panel_MaskStart") : nullptr;
  if (auto w = widgetOf(mask)) {
    w->setVisible(!release);
    w->setTouchEnabled(!release);
    w->setSwallowTouches(!release);
    w->setLocalZOrder(MAXPRIORITY);
  }
  // Closing the field drops a drag in progress without giving its order.
  if (!release) {
    startMove_ = false;
    undrawSelectLine();
    onUnDrawJiHuoLine();
  }
}

void UIBPlayer::hideButtons() {
  auto root = root_.lock();
  if (!root) return;
  for (const char* name : {"Panel_TopCtrl", "Panel_ButCtrl", "Panel_Prompt", "Panel_Left"})
    if (auto* panel = root->seekByName(name)) panel->setVisible(false);
  if (auto mask = armM_ ? armM_->getMask() : nullptr) mask->setVisible(false);
}

// ---- selection ----

void UIBPlayer::onSelectHero(const std::shared_ptr<UIBHero>& unit) { uibGlobals().SelectMyUIBHero = unit; }

void UIBPlayer::onUnSelectHero() {
  undrawSelectLine();
  onUnDrawJiHuoLine();
  uibGlobals().SelectMyUIBHero.reset();
}

void UIBPlayer::onHeroDead(UIBHero& unit) {
  // Only the drawings go. The dead unit stays selected in the globals, and controlAllowed refuses
  // it later.
  if (uibGlobals().SelectMyUIBHero.lock().get() == &unit) {
    undrawSelectLine();
    onUnDrawJiHuoLine();
  }
  // One unit fewer is alive, so the rally button is judged anew.
  if (myFlag()) ckJihuo();
}

// ---- drawings ----

UIBSingleArmPtr UIBPlayer::makeDrawing(const char* name, int z) {
  // Makes a hidden drawing centred on its position. The callers keep the result and make it only
  // once; without a field layer it is created but has no parent.
  auto layer = moveLayer_.lock();
  auto arm = armM_->createArm(bdef::kBuiFolder, name);
  arm->setAnchorPoint({0.5f, 0.5f});
  arm->setVisible(false);
  if (layer) layer->addChild(arm, z);
  return arm;
}

void UIBPlayer::playDrawing(const UIBSingleArmPtr& arm, const char* name, bool start) {
  if (!arm) return;
  arm->setVisible(true);
  const std::string base = name;
  // A drawing has three movements, named by suffix: _1 opens, _2 loops and _3 closes, so bui_30
  // opens with bui_30_1. A start plays the opening once and then the loop. A later move starts the
  // loop only if it is not already playing, so dragging does not restart it each time.
  if (start) arm->playNext(base + "_1", 0, base + "_2", MaxLoopNum);
  else if (arm->getCurrentMovementID() != base + "_2") arm->play(base + "_2", MaxLoopNum);
}

void UIBPlayer::endDrawing(const UIBSingleArmPtr& arm, const char* name) {
  // A hidden drawing is left alone, or its closing movement would be started with nothing open.
  if (!arm || !arm->isVisible()) return;
  arm->play(std::string(name) + "_3", 0, false, true);
}

std::shared_ptr<UIBHero> UIBPlayer::getSelectEnemy(BPos p) const {
  // A tutorial step's forced target; a forced point alone picks nobody.
  if (auto forced = guideEnemy_.lock()) return forced;
  // The finger must not pick an enemy while the tutorial holds the aim at a fixed point.
  if (guideHitStartPos_) return nullptr;
  auto enemy = enemy_.lock();
  if (!enemy) return nullptr;
  std::shared_ptr<UIBHero> best;
  // The search starts from the pick range itself, so an enemy must be strictly nearer than that.
  // Among equally near ones the first in the map's order stays.
  double bestD = kPickRange;
  for (const auto& [idx, unit] : enemy->heroLst()) {
    if (unit->isDead()) continue;
    const double d = distance(unit->getCenterShowPos(), p);
    if (d < bestD) {
      bestD = d;
      best = unit;
    }
  }
  return best;
}

// Picks the enemy at p, moves the highlight to it, draws the marker or the circle and writes into
// target where the line should end. Single drag and rally share it and pass their own circle,
// marker and remembered enemy; rally also raises the rallying units.
std::shared_ptr<UIBHero> UIBPlayer::drawHitHeroCicle(UIBHero& from, BPos p, BPos& target, bool start,
                                                     UIBSingleArmPtr& circle, UIBSingleArmPtr& marker,
                                                     std::weak_ptr<UIBHero>& picked, bool rally) {
  auto pick = getSelectEnemy(p);
  auto prev = picked.lock();
  // There is one action handle for the highlight, so the old enemy's highlight must be stopped
  // before the handle is given to the next one.
  if (prev && prev != pick && selectEnemyAction_) {
    if (prev->heroV() && prev->heroV()->heroArm()) prev->heroV()->heroArm()->stopAction(selectEnemyAction_);
    selectEnemyAction_ = {};
    picked.reset();
  }
  // The line ends at the finger unless an enemy is picked; then target is moved to that enemy's
  // position below.
  target = p;
  if (pick) {
    // The highlight starts only for a new enemy or when none is running, so holding the finger on
    // one enemy does not restart it.
    if (pick != prev || !selectEnemyAction_) selectEnemyAction_ = pick->heroV()->selectHeroActionEffect();
    picked = pick;
    if (!marker) marker = makeDrawing(kMarker, MAXPRIORITY + 1);
    const BPos at = pick->getLayerPos();
    // Lifted by half the body's height above the unit's position: y 200 with a height of 120 gives
    // 260.
    marker->setPosition(static_cast<float>(at.x), static_cast<float>(at.y + pick->heroV()->size().height / 2));
    playDrawing(marker, kMarker, start);
    marker->setVisible(false);
    endDrawing(circle, kCircle);
    std::vector<std::shared_ptr<UIBArmView>> raised{pick->heroV(), from.heroV()};
    if (rally)
      for (auto& w : jihuoHeroLst_)
        if (auto u = w.lock(); u && !u->isDead()) raised.push_back(u->heroV());
    armM_->toTop(raised);
    target = at;
  } else {
    armM_->notToTop();
    if (!circle) circle = makeDrawing(kCircle, -1);
    circle->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    playDrawing(circle, kCircle, start);
    if (marker) {
      marker->setVisible(false);
      marker->stop();
    }
  }
  return pick;
}

void UIBPlayer::drawToLine(UIBHero& from, BPos target, UIBSingleArmPtr& line, bool start) {
  if (line && line->isVisible()) line->play(std::string(kLine) + "_3", 0, false, true);
  const BPos a = from.getLayerPos();
  const double d = distance(a, target);
  // No line is drawn to a point within half the unit's own width: with a width of 80, a distance
  // of 40 is too short. Written as a negation so that a NaN distance is refused as well.
  if (!(d > from.heroV()->size().width / 2)) {
    if (line) line->setVisible(false);
    return;
  }
  if (!line) line = makeDrawing(kLine, -2);
  playDrawing(line, kLine, start);
  const float w = line->getBonesBoundingBox().size.width;
  // Stretches the picture to the distance: 50 wide over a distance of 200 gives a scale of 4. A
  // width of 0 must not be divided by, so the scale is then 1.
  line->setScaleX(w > 0 ? static_cast<float>(d / w) : 1.0f);
  // The drawing is anchored at its centre, so it sits halfway between the two ends.
  line->setPosition(static_cast<float>((a.x + target.x) / 2), static_cast<float>((a.y + target.y) / 2));
  const double dx = target.x - a.x, dy = target.y - a.y;
  double angle = (dx == 0 || dy == 0) ? 0 : std::atan(dy / dx) * 180 / M_PI;
  // atan covers only half a turn and cannot tell left from right, hence the extra 180 for a target
  // on the right. From (0,0) to (100,100) the angle is 45, so rot goes from 135 to 315, the same
  // as -45.
  double rot = 180 - angle;
  if (a.x < target.x) rot += 180;
  line->setRotation(static_cast<float>(rot));
}

void UIBPlayer::undrawSelectLine() {
  endDrawing(selectLine_, kLine);
  endDrawing(selectPosCircle_, kCircle);
  if (selectEnemyEffect_) {
    selectEnemyEffect_->setVisible(false);
    selectEnemyEffect_->stop();
  }
  armM_->notToTop();
  // Forgets the picked enemy, so a caller that still needs it must read it first, as
  // releaseSingleDrag does.
  selectEnemyHero_.reset();
}

UIBSingleArmPtr UIBPlayer::jihuoLine(int fmtIdx) const {
  auto it = jihuoLines_.find(fmtIdx);
  return it == jihuoLines_.end() ? nullptr : it->second;
}

void UIBPlayer::drawJihuoSelectLine(BPos p, bool start) {
  // The first living unit of the rally picks the enemy and draws the one shared circle; the others
  // reuse its target, so the lines meet in one point.
  BPos target = p;
  bool first = true;
  for (auto& w : jihuoHeroLst_) {
    auto u = w.lock();
    if (!u || u->isDead()) continue;
    if (first) {
      drawHitHeroCicle(*u, p, target, start, jihuoPosCircle_, jihuoEnemyEffect_, jihuoEnemy_, true);
      first = false;
    }
    // The index creates an empty slot for a unit without a line, and drawToLine fills it through
    // the reference.
    drawToLine(*u, target, jihuoLines_[u->getFIdx()], start);
  }
}

void UIBPlayer::onUnDrawJiHuoLine() {
  // Hides the lines at once, where undrawSelectLine lets its line and circle play their closing
  // movement.
  for (auto& [idx, line] : jihuoLines_)
    if (line) line->setVisible(false);
  if (jihuoEnemyEffect_) {
    jihuoEnemyEffect_->setVisible(false);
    jihuoEnemyEffect_->stop();
  }
  if (jihuoPosCircle_) jihuoPosCircle_->setVisible(false);
  armM_->notToTop();
}

void UIBPlayer::flashRed(UIBHero& enemy) {
  auto body = enemy.heroV() ? enemy.heroV()->heroArm() : nullptr;
  if (!body) return;
  const engine::Color3B red{255, 0, 0}, white{255, 255, 255};
  // Runs for 1.2 s: 0.2 to red, 0.2 held, three blinks of 0.15, 0.3 held and 0.05 back. It must
  // end on white, or the body would stay tinted.
  body->runAction(engine::Sequence::create(
      engine::TintTo::create(0.2, red), engine::DelayTime::create(0.2),
      engine::Repeat::create(engine::Sequence::create(engine::TintTo::create(0.05, white), engine::TintTo::create(0.1, red)), 3),
      engine::DelayTime::create(0.3), engine::TintTo::create(0.05, white)));
}

// ---- touch ----

bool UIBPlayer::controlAllowed() const {
  // The selection is a global weak pointer, so the unit may be gone or dead by now; both count as
  // nothing selected.
  auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock());
  if (!sel || sel->isDead()) {
    logInfo("not select hero");
    return false;
  }
  if (kXdz <= 0) {
    logInfo("xdz not enough");
    return false;
  }
  return true;
}

BPos UIBPlayer::toField(engine::Vec2 world) const {
  auto layer = moveLayer_.lock();
  if (!layer) return {world.x, world.y};
  const engine::Vec2 p = layer->convertToNodeSpace(world);
  const engine::Size s = layer->getContentSize();
  // A finger outside the field aims at its edge: on a layer 1000 wide, x 1040 becomes 1000 and x
  // -15 becomes 0.
  return {std::clamp<double>(p.x, 0, s.width), std::clamp<double>(p.y, 0, s.height)};
}

void UIBPlayer::initTouch() {
  // The field layer takes none itself: its parent hears every touch, after
  // the unit sprite under the finger.
  if (auto move = widgetOf(moveLayer_.lock().get())) move->setTouchEnabled(false);
  auto rootPanel = widgetOf(moveLayerRoot_.lock().get());
  if (!rootPanel) return;
  rootPanel->setVisible(true);
  const bool arena = BattleM && BattleM->pvpType == EPVP_Arean;
  // In the arena the field takes no orders, so the panel is switched off and no listener is added.
  rootPanel->setTouchEnabled(!arena);
  // Touches are passed on, so this panel does not keep them from other listeners.
  rootPanel->setSwallowTouches(false);
  if (arena) return;
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  rootPanel->addTouchEventListener([self](engine::ui::Widget& w, engine::ui::TouchEventType type) {
    auto s = self.lock();
    if (!s) return;
    switch (type) {
      case engine::ui::TouchEventType::Began: s->onTouchBegan(w.getTouchBeganPosition()); break;
      case engine::ui::TouchEventType::Moved: s->onTouchMoved(w.getTouchMovePosition()); break;
      // Every type other than began and moved counts as the release, so a cancelled touch also
      // ends the drag here.
      default: s->onTouchEnded(w.getTouchEndPosition()); break;
    }
  });
}

namespace {
// Refuses a touch when the battle is over, when there is neither a rally nor a selected unit to
// take the order, and while the animations are paused.
bool touchIgnored(const UIBPlayer& side, const UIBArmM& armM) {
  if (uibGlobals().BATTLEOVERFLAG) return true;
  if (!side.jihuoFlag() && !uibGlobals().SelectMyUIBHero.lock()) return true;
  return armM.pauseRef() > 0;
}
}  // namespace

void UIBPlayer::takeGuideTouch() {
  // Asked again at each stage of a touch, so a tutorial step that changes during a drag is taken
  // up. Outside a tutorial it changes nothing.
  if (!guideBattle() || !GuideM) return;
  if (const auto& at = GuideM->hitStartPos()) guideHitStartPos_ = toField(*at);
  const auto& node = GuideM->cbNodeProp();
  if (node && node->name.starts_with("BattleEnemyArm_"))
    guideEnemy_ = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectEnemyUIBHero.lock());
}

void UIBPlayer::clearGuideTouch() {
  guideHitStartPos_.reset();
  guideEnemy_.reset();
}

bool UIBPlayer::onTouchBegan(engine::Vec2 world) {
  if (noTouch_ || touchIgnored(*this, *armM_)) return false;
  // Must come before the drawing, because getSelectEnemy answers with the forced target stored
  // here.
  takeGuideTouch();
  uibGlobals().MYHitMoveTime = static_cast<int64_t>(std::floor(orv::clock().deviceSeconds()));
  const BPos p = toField(world);
  // Marks that a touch was accepted; without it, moves draw nothing and the release gives no
  // order.
  startMove_ = true;
  if (jihuoFlag_) {
    doBulletTime();
    drawJihuoSelectLine(p, true);
  } else {
    startSingleDrag(p);
  }
  return true;
}

void UIBPlayer::startSingleDrag(BPos p) {
  if (!controlAllowed()) return;
  doBulletTime();
  auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock());
  BPos target = p;
  // Has to run before drawToLine, since it moves target from the finger to the picked enemy.
  drawHitHeroCicle(*sel, p, target, true, selectPosCircle_, selectEnemyEffect_, selectEnemyHero_, false);
  drawToLine(*sel, target, selectLine_, true);
}

void UIBPlayer::onTouchMoved(engine::Vec2 world) {
  if (noTouch_ || touchIgnored(*this, *armM_)) return;
  takeGuideTouch();
  // A tutorial's forced point holds the drawing where the step put it.
  if (!startMove_ || guideHitStartPos_) return;
  uibGlobals().MYHitMoveTime = static_cast<int64_t>(std::floor(orv::clock().deviceSeconds()));
  const BPos p = toField(world);
  if (jihuoFlag_) {
    drawJihuoSelectLine(p, false);
    return;
  }
  auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock());
  // Checked on every move, because the unit can die while the finger is down.
  if (!sel || sel->isDead()) return;
  BPos target = p;
  drawHitHeroCicle(*sel, p, target, false, selectPosCircle_, selectEnemyEffect_, selectEnemyHero_, false);
  drawToLine(*sel, target, selectLine_, false);
}

void UIBPlayer::onTouchEnded(engine::Vec2 world) {
  if (noTouch_ || touchIgnored(*this, *armM_)) {
    // A refused release still ends the drag and forgets the tutorial's target, so the next touch
    // does not inherit them.
    startMove_ = false;
    clearGuideTouch();
    return;
  }
  takeGuideTouch();
  uibGlobals().MYHitMoveTime = static_cast<int64_t>(std::floor(orv::clock().deviceSeconds()));
  // The tutorial's point wins over the place where the finger was lifted.
  const BPos p = guideHitStartPos_ ? *guideHitStartPos_ : toField(world);
  if (startMove_) {
    if (jihuoFlag_) onJihuoTargetPos(p);
    else releaseSingleDrag(p);
  }
  startMove_ = false;
  armM_->notToTop();
  haveSelectHero.reset();
  clearGuideTouch();
}

void UIBPlayer::releaseSingleDrag(BPos p) {
  auto enemy = selectEnemyHero_.lock();
  // An enemy that died after the last move is dropped, and the order then goes to the point alone.
  if (enemy && enemy->isDead()) enemy.reset();
  if (controlAllowed()) {
    auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock());
    // controlAllowed has just made the same lookup and cast, so sel is not null here.
    sel->onSelectTargetPos(p.x, p.y, enemy.get());
  }
  // Slow motion ends even when the order was not allowed.
  doBulletTime(true);
  if (enemy) flashRed(*enemy);
  undrawSelectLine();
}

// ---- rally ----

void UIBPlayer::initJihuo() {
  auto root = root_.lock();
  if (!root) return;
  auto button = widgetOf(root->seekByName("Button_JiHuo"));
  auto dsc = widgetOf(root->seekByName("Image_JiHuoDsc"));
  jihuoButton_ = button;
  jihuoDsc_ = dsc;
  if (!button) return;
  const bool replay = BattleM && BattleM->playLogFlag != PlayLogFlag::Live;
  // A replay takes no orders, so the button is hidden and gets no listener.
  if (replay) {
    button->setVisible(false);
    if (dsc) dsc->setVisible(false);
    return;
  }
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  // Returns true only when a release really switched the rally, which the tutorial's hook passes
  // on as its own result.
  auto toggle = [self](engine::ui::TouchEventType type) {
    auto s = self.lock();
    if (!s || type != engine::ui::TouchEventType::Ended) return false;
    if (s->jihuoFlag_) s->onUnJiHuo();
    else s->onJiHuo();
    return true;
  };
  button->addTouchEventListener([toggle](engine::ui::Widget&, engine::ui::TouchEventType type) { toggle(type); });
  if (guideBattle() && GuideM)
    GuideM->regGuidNodeClickEvent(button, "BJihuo", [toggle](engine::Node&, engine::ui::TouchEventType type, int) {
      return toggle(type);
    });
  if (BattleM && (inBoneRange(BattleM->BattleInsID.ID) || BattleM->pvpType == EPVP_Arean)) button->setVisible(false);
}

void UIBPlayer::onJiHuo() {
  auto list = getCanJihuoHero();
  if (list.empty()) return;
  // Each rallied hero needs one point: with 3 points, 4 heroes are refused. Nothing has been
  // changed yet at this stage.
  if (static_cast<int>(list.size()) > kXdz) {
    logInfo("行动值不足");
    return;
  }
  auto button = jihuoButton_.lock();
  if (button) {
    // The effect is made at the first rally and then reused; onUnJiHuo only hides and stops it.
    if (!jihuoArm_) {
      jihuoArm_ = armM_->createArm(bdef::kBuiFolder, kJihuoEffect);
      const engine::Size s = button->getContentSize();
      jihuoArm_->setPosition(s.width * button->getAnchorPoint().x, s.height * button->getAnchorPoint().y);
      button->addChild(jihuoArm_, 1);
    }
    jihuoArm_->setVisible(true);
    jihuoArm_->play(kJihuoEffect, MaxLoopNum);
  }
  // The single selection is ended before the rally units are selected. Done afterwards, it could
  // unselect a unit that was just rallied.
  if (auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock())) sel->unSelectHero();
  jihuoHeroLst_.clear();
  for (auto& u : list) {
    jihuoHeroLst_.push_back(u);
    u->onSelectHero(true);
  }
  jihuoFlag_ = true;
  if (auto dsc = std::dynamic_pointer_cast<engine::ui::ImageView>(jihuoDsc_.lock()))
    dsc->loadTexture(std::string(kSideTextureDir) + "jihuoChar2.png");
}

void UIBPlayer::onUnJiHuo() {
  if (auto button = std::dynamic_pointer_cast<engine::ui::Button>(jihuoButton_.lock()))
    button->loadTextureNormal(std::string(kSideTextureDir) + "JiHuo.png");
  if (jihuoArm_) {
    jihuoArm_->setVisible(false);
    jihuoArm_->stop();
  }
  // The member list is emptied before the units are told, so code that they call in turn already
  // finds no rally units. The clear is needed because a moved-from vector has no promised content.
  auto list = std::move(jihuoHeroLst_);
  jihuoHeroLst_.clear();
  for (auto& w : list)
    if (auto u = w.lock()) u->unSelectHero();
  onUnDrawJiHuoLine();
  jihuoFlag_ = false;
  if (auto dsc = std::dynamic_pointer_cast<engine::ui::ImageView>(jihuoDsc_.lock()))
    dsc->loadTexture(std::string(kSideTextureDir) + "jihuoChar1.png");
}

void UIBPlayer::onJihuoTargetPos(BPos p) {
  auto enemy = jihuoEnemy_.lock();
  if (enemy && enemy->isDead()) enemy.reset();
  if (auto net = uibGlobals().UIBNET.lock())
    net->sendBattleDataMsg(MSGID_jihuo_REQ,
                           {{"PID", getPID()}, {"TID", enemy ? enemy->getFIdx() : 0}, {"Pos", {{"x", p.x}, {"y", p.y}}}});
  doBulletTime(true);
  if (enemy) flashRed(*enemy);
  if (auto face = uibGlobals().UIBFACE.lock()) face->onJiHuo(enemy.get());
  onUnDrawJiHuoLine();
}

bool UIBPlayer::hidesGuideButtons() {
  // guideBattle is false without a manager, so the later parts of the condition may use BattleM.
  return guideBattle() && BattleM->BattleInsID.ID == 1 && (BattleM->BattleInsID.SID == 0 || BattleM->BattleInsID.SID == 1);
}

void UIBPlayer::hideGuideButtons() {
  auto root = root_.lock();
  if (!root || !hidesGuideButtons()) return;
  // The rally button and the two controls are named for the tutorial by
  // now: held, not looked up.
  if (auto* n = root->seekByName("Button_Pause")) n->setVisible(false);
  for (const auto& n : {autoPanel(), speedUpPanel()})
    if (n) n->setVisible(false);
  for (const auto& w : {jihuoButton_, jihuoDsc_})
    if (auto n = w.lock()) n->setVisible(false);
}

void UIBPlayer::ckJihuo() {
  auto button = jihuoButton_.lock();
  if (!button) return;
  const int n = static_cast<int>(getLiveHeroLst().size());
  // The button works while there are points for every living unit, heroes or not: with 5 points, 5
  // units enable it and 6 grey it out. With none alive it is off too.
  const bool can = n > 0 && kXdz >= n;
  button->setColor(can ? engine::Color3B{255, 255, 255} : engine::Color3B{50, 50, 50});
  button->setTouchEnabled(can);
}

// ---- the pause panel ----

void UIBPlayer::initPuaseCtrlEvent() {
  uibGlobals().OPENSKILLVFLAG = true;
  auto root = root_.lock();
  if (!root) return;
  if (auto panel = widgetOf(root->seekByName("Panel_Puase"))) {
    panel->setVisible(false);
    panel->setTouchEnabled(false);
  }
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  // Builds a button listener from a method of this class. It acts on the release only, and does
  // nothing once the side is gone.
  auto onRelease = [self](void (UIBPlayer::*fn)()) {
    return [self, fn](engine::ui::Widget&, engine::ui::TouchEventType type) {
      auto s = self.lock();
      if (s && type == engine::ui::TouchEventType::Ended) ((*s).*fn)();
    };
  };
  if (auto b = widgetOf(root->seekByName("Button_Pause"))) b->addTouchEventListener(onRelease(&UIBPlayer::onPause));
  if (auto b = widgetOf(root->seekByName("Button_Resume"))) b->addTouchEventListener(onRelease(&UIBPlayer::onResume));
  if (auto b = widgetOf(root->seekByName("Button_Exit"))) b->addTouchEventListener(onRelease(&UIBPlayer::onExit));
  if (auto b = widgetOf(root->seekByName("Button_BulletTime")))
    b->addTouchEventListener(onRelease(&UIBPlayer::onBulletTime));
  if (auto b = widgetOf(root->seekByName("Button_SRang"))) b->addTouchEventListener(onRelease(&UIBPlayer::onSkillRang));
  for (const auto& [name, text] :
       {std::pair{"Label_ResumeDsc", bctl::kResumeMsg}, std::pair{"Label_ExitDsc", bctl::kExitMsg},
        std::pair{"Label_BulletDsc", bctl::kBulletTimeMsg}, std::pair{"Label_SRangDsc", bctl::kSkillRangeMsg},
        std::pair{"Label_BulleOpenClose", bctl::kOnMsg}, std::pair{"Label_SRangOpenClose", bctl::kOnMsg}})
    if (auto* label = dynamic_cast<engine::ui::Text*>(root->seekByName(name))) {
      label->setFontName(config().FONT_NAME);
      label->setString(getLangTxt(text));
    }
}

void UIBPlayer::onPause() {
  // A repeated press is ignored, so one opening sends one request.
  if (!pause_) enablePausePanel(true);
}

void UIBPlayer::onResume() {
  if (pause_) enablePausePanel(false);
}

void UIBPlayer::enablePausePanel(bool open) {
  // The panel state changes at once, without waiting for the answer; in a live battle the
  // animations stop only when pauseAck comes.
  pause_ = open;
  if (auto screen = screen_.lock()) screen->pause = open;
  lastUpTime_ = orv::clock().monotonicSeconds();
  if (BattleM && BattleM->playLogFlag != PlayLogFlag::Live) {
    // A replay sends no requests, so the answer is applied here directly. Mind the opposite codes:
    // in the answer 0 means paused, while the request below sends 1 to pause.
    applyPauseAck(open ? 0 : 1);
  } else if (auto net = uibGlobals().UIBNET.lock()) {
    net->sendBattleDataMsg(MSGID_pause_REQ, {{"Flag", open ? 1 : 0}, {"PID", getPID()}});
  }
  auto root = root_.lock();
  if (!root) return;
  // The closing picture is taken while the buttons still show.
  if (!open) pausePanelEffect(false);
  if (auto panel = widgetOf(root->seekByName("Panel_Puase"))) {
    panel->setVisible(open);
    if (open) {
      panel->setTouchEnabled(true);
      panel->setSwallowTouches(true);
    }
  }
  for (const char* name : {"Button_Resume", "Button_BulletTime", "Button_Exit"}) {
    if (auto b = widgetOf(root->seekByName(name))) {
      b->setVisible(open);
      b->setTouchEnabled(open);
    }
  }
  // The opening effect runs only after the buttons have been shown.
  if (open) pausePanelEffect(true);
}

void UIBPlayer::pauseAck(const NPauseAck& n) { applyPauseAck(n.OnOFF, n.BTime); }

void UIBPlayer::applyPauseAck(int onOff, std::optional<double> bTime) {
  const bool paused = onOff == 0;
  if (auto screen = screen_.lock()) screen->pause = paused;
  if (paused) armM_->pause();
  else armM_->resume();
  if (ObjNotificationM) ObjNotificationM->postEvent(paused ? Battle_Pause_Event : Battle_Resume_Event);
  lastUpTime_ = orv::clock().monotonicSeconds();
  // The clock follows the answer only when it brings a finite time. The direct call for a replay
  // brings none and leaves the clock as it is.
  if (bTime && std::isfinite(*bTime)) changBTime(*bTime);
}

void UIBPlayer::closeScreen() {
  auto screen = screen_.lock();
  // The screen is destroyed by the registered name of its wrapper; if the screen or its wrapper is
  // gone, nothing happens.
  if (screen && ScenesM && screen->uiC()) ScenesM->destroyCCSUI(screen->uiC()->getRealName());
}

void UIBPlayer::onExit() {
  // Posted as soon as the button is pressed, so listeners hear it even when the exit is then
  // refused or the player cancels the dialog.
  if (ObjNotificationM) ObjNotificationM->postEvent(Battle_ManulExit_Event);
  // Without a live battle there is nothing to lose, so the screen closes without asking.
  if (!BattleM || BattleM->playLogFlag != PlayLogFlag::Live) {
    closeScreen();
    return;
  }
  if (BattleM->wholePvpType()) {
    if (auto screen = screen_.lock()) screen->errPrompt(kCannotExitMsg);
    return;
  }
  if (!BattleM->halfPvpType()) {
    closeScreen();
    return;
  }
  auto root = root_.lock();
  if (!root) return;
  auto text = engine::ui::Text::create();
  text->setString(getLangTxt(kExitConfirmMsg));
  text->setTextColor({172, 176, 206, 255});
  text->setMaxLineWidth(260);
  auto dialog = dialogBox::create();
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  root->addChild(dialog, MAXPRIORITY + 2);
  // Runs on confirmation. The event is posted even if this side is already gone; only closing the
  // screen needs it.
  dialog->init(text, 280, [self] {
    if (ObjNotificationM) ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, nlohmann::json::object());
    if (auto s = self.lock()) s->closeScreen();
  }, nullptr);
}

}  // namespace orv::app
