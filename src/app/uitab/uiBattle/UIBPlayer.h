#pragma once
// One side of the battle as the screen shows it: its view units by
// formation index and by order of addition, the units born during the
// battle, and, on the side the player controls, the battlefield touch:
// selecting a unit, dragging from it to a point or onto an enemy (the
// ground circle, the enemy marker and the line drawn meanwhile), the
// command sent on release, and the rally of all heroes with its button.
// Every command is a battle-band request through the notification handler.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBViewPorts.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class UIBattleController;
class UIBHero;
class UIBFunc;
class UIBHSkillView;

class UIBPlayer : public UIBSideView, public std::enable_shared_from_this<UIBPlayer> {
 public:
  // The action points; the screen never spends them.
  static constexpr int kXdz = 30;
  // An enemy is picked when its centre lies strictly nearer to the finger.
  static constexpr double kPickRange = 100;
  static constexpr int kHeadCards = 6;
  // Units born this far inside the field play their birth effect.
  static constexpr double kBirthMinX = 0, kBirthMaxX = 1140;

  struct Setup {
    std::shared_ptr<UIBattleController> screen;
    std::shared_ptr<engine::ui::Widget> root;
    std::shared_ptr<engine::Node> moveLayer;
    std::shared_ptr<engine::Node> moveLayerRoot;
    std::shared_ptr<UIBArmM> armM;
    std::shared_ptr<UIBFunc> func;
  };
  // Sets the side up with its units (my side also its touch and rally).
  void init(const Setup& setup, battle::SideBattleData data, const std::shared_ptr<UIBPlayer>& enemy,
            bool challFlag);
  // The other side, once it exists (the challenger is set up first).
  void setEnemy(const std::shared_ptr<UIBPlayer>& enemy) { enemy_ = enemy; }

  // ---- UIBSideView ----
  int64_t playerId() const override { return data_.PlayerID; }
  UIBUnitView* getHero(int id) override;
  void changBTime(double bTime) override { bTime_ = bTime; }
  void monsterBirth(const battle::NMonsterBirth& n) override;
  void pauseAck(const battle::NPauseAck& n) override;
  void speedUpAck(double) override {}
  void battleOverNoTouch(bool release = false) override;
  void hideButtons() override;
  double hurtValue() const override { return hurt_; }

  // The player controls this side: in a replay the screen's first side,
  // otherwise the side of the signed-in player (the first side when
  // neither is).
  bool myFlag() const;
  bool challFlag() const { return challFlag_; }
  int64_t getPID() const { return data_.PlayerID; }
  double bTime() const { return bTime_; }
  std::shared_ptr<UIBHero> hero(int fmtIdx) const;
  // By order of addition, from 1.
  std::shared_ptr<UIBHero> heroByIdx(int idx) const;
  const std::map<int, std::shared_ptr<UIBHero>>& heroLst() const { return heroLst_; }
  std::vector<std::shared_ptr<UIBHero>> getLiveHeroLst() const;
  std::vector<std::shared_ptr<UIBHero>> getCanJihuoHero() const;
  std::shared_ptr<UIBHero> addHero(const battle::UnitBattleData& rec, std::shared_ptr<engine::Node> panelHead,
                                   double keepTime);
  std::shared_ptr<UIBPlayer> enemy() const { return enemy_.lock(); }
  const std::shared_ptr<UIBattleController> screen() const { return screen_.lock(); }
  const std::shared_ptr<UIBArmM>& armM() const { return armM_; }
  const std::shared_ptr<UIBFunc>& func() const { return func_; }
  const std::shared_ptr<engine::Node> moveLayer() const { return moveLayer_.lock(); }
  void onUpdate(double dt);

  // ---- selection and commands ----
  void onSelectHero(const std::shared_ptr<UIBHero>& hero);
  void onUnSelectHero();
  void onHeroDead(UIBHero& hero);
  void onHeroMove(UIBHero&, battle::BPos) {}
  void onMonsterDead(UIBHero&) {}
  void onMonsterAlive(UIBHero&) {}
  void onJiHuo();
  void onUnJiHuo();
  void ckJihuo();
  bool jihuoFlag() const { return jihuoFlag_; }
  const std::vector<std::weak_ptr<UIBHero>>& jihuoHeroLst() const { return jihuoHeroLst_; }

  // ---- the pause panel (my side) ----
  // Opens or closes it and asks the engine to pause or go on (in a replay
  // the side confirms itself). The engine ignores the request in the
  // half-PvP kinds: there the battle runs on behind the open panel.
  void onPause();
  void onResume();
  bool pause() const { return pause_; }
  // A confirmed pause (0) or resume (1): every battle animation stands
  // still or goes on, and the bus hears of it.
  void applyPauseAck(int onOff, std::optional<double> bTime = std::nullopt);
  // Leaving from the pause panel: at once in a replay or a PvE battle; a
  // half-PvP battle asks first (leaving loses it), the duel never lets go.
  void onExit();
  static constexpr std::string_view kExitConfirmMsg = "退出将会战斗失败，是否退出战斗？";
  static constexpr std::string_view kCannotExitMsg = "当前不可退出";

  // Damage this side dealt and took.
  void hurt(double v) { hurt_ += v; }
  // Bullet time around a drag, in its least form: nothing slows down.
  void doBulletTime(bool on) { bulletTime_ = on; }
  bool bulletTime() const { return bulletTime_; }
  void beHurt(double v) { beHurt_ += v; }
  double beHurtValue() const { return beHurt_; }

  // The touch on the battlefield, in screen coordinates (my side only).
  bool onTouchBegan(engine::Vec2 world);
  void onTouchMoved(engine::Vec2 world);
  void onTouchEnded(engine::Vec2 world);
  // The drag's pick among the other side's live units, or none.
  std::shared_ptr<UIBHero> getSelectEnemy(battle::BPos p) const;
  bool startMove() const { return startMove_; }
  // The running index of the unit being added (from 1, on through the
  // units born in battle); the tutorial names unit nodes by it.
  int curInitHeadIdx() const { return initHeadIdx_; }
  // A guided battle's forced release point and target of the current
  // touch, as the tutorial step gave them.
  const std::optional<battle::BPos>& guideHitStartPos() const { return guideHitStartPos_; }
  std::shared_ptr<UIBHero> guideEnemy() const { return guideEnemy_.lock(); }
  // The first guided battles hide the top controls and the rally button.
  static bool hidesGuideButtons();
  // Set by a unit sprite during the current touch.
  std::weak_ptr<UIBHero> haveSelectHero;
  bool haveSelectEnemy = false;
  // The other side's units have been made to die after this side won.
  bool doLossDie = false;
  // The drawings of a drag (made once, then reused).
  const UIBSingleArmPtr& selectLine() const { return selectLine_; }
  const UIBSingleArmPtr& selectPosCircle() const { return selectPosCircle_; }
  const UIBSingleArmPtr& selectEnemyEffect() const { return selectEnemyEffect_; }
  std::shared_ptr<UIBHero> selectEnemyHero() const { return selectEnemyHero_.lock(); }
  // The rally drag's line of a unit (by formation index), if made.
  UIBSingleArmPtr jihuoLine(int fmtIdx) const;

 private:
  bool controlAllowed() const;
  battle::BPos toField(engine::Vec2 world) const;
  void startSingleDrag(battle::BPos p);
  void releaseSingleDrag(battle::BPos p);
  // The pick and its drawing for `from`; the target point moves onto a
  // picked enemy.
  std::shared_ptr<UIBHero> drawHitHeroCicle(UIBHero& from, battle::BPos p, battle::BPos& target, bool start,
                                            UIBSingleArmPtr& circle, UIBSingleArmPtr& marker,
                                            std::weak_ptr<UIBHero>& picked, bool rally);
  void drawToLine(UIBHero& from, battle::BPos target, UIBSingleArmPtr& line, bool start);
  void undrawSelectLine();
  void drawJihuoSelectLine(battle::BPos p, bool start);
  void onJihuoTargetPos(battle::BPos p);
  void onUnDrawJiHuoLine();
  void flashRed(UIBHero& enemy);
  UIBSingleArmPtr makeDrawing(const char* name, int z);
  void playDrawing(const UIBSingleArmPtr& arm, const char* name, bool start);
  void endDrawing(const UIBSingleArmPtr& arm, const char* name);
  void initJihuo();
  void initTouch();
  void takeGuideTouch();
  void clearGuideTouch();
  void hideGuideButtons();
  void initPuaseCtrlEvent();
  void enablePausePanel(bool open);
  void closeScreen();

  std::weak_ptr<UIBattleController> screen_;
  std::weak_ptr<engine::ui::Widget> root_;
  std::weak_ptr<engine::Node> moveLayer_, moveLayerRoot_;
  std::shared_ptr<UIBArmM> armM_;
  std::shared_ptr<UIBFunc> func_;
  battle::SideBattleData data_;
  std::weak_ptr<UIBPlayer> enemy_;
  bool challFlag_ = false;
  std::map<int, std::shared_ptr<UIBHero>> heroLst_;
  std::map<int, std::shared_ptr<UIBHero>> heroIdxLst_;
  int initHeadIdx_ = 1;
  double bTime_ = 0;
  double hurt_ = 0, beHurt_ = 0;
  bool startMove_ = false;
  std::weak_ptr<UIBHero> selectEnemyHero_;
  engine::ActionHandle selectEnemyAction_;
  UIBSingleArmPtr selectPosCircle_, selectEnemyEffect_, selectLine_;
  bool jihuoFlag_ = false;
  std::vector<std::weak_ptr<UIBHero>> jihuoHeroLst_;
  std::map<int, UIBSingleArmPtr> jihuoLines_;
  std::weak_ptr<UIBHero> jihuoEnemy_;
  UIBSingleArmPtr jihuoEnemyEffect_, jihuoPosCircle_, jihuoArm_;
  std::weak_ptr<engine::ui::Widget> jihuoButton_, jihuoDsc_;
  bool noTouch_ = false;
  std::shared_ptr<UIBHSkillView> skillV_;
  std::optional<battle::BPos> guideHitStartPos_;
  std::weak_ptr<UIBHero> guideEnemy_;
  bool bulletTime_ = false;
  bool pause_ = false;
};

}  // namespace orv::app
