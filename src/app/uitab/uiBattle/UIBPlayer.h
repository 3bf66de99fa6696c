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
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleRecords.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBViewPorts.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::engine {
class ProgressTimer;
namespace ui {
class ImageView;
class TextBMFont;
}  // namespace ui
}  // namespace orv::engine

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
  // Corrects the clock from the engine's battle time, when it is more
  // than 10 s off.
  void changBTime(double engineTime) override;
  void monsterBirth(const battle::NMonsterBirth& n) override;
  void pauseAck(const battle::NPauseAck& n) override;
  void speedUpAck(double rate) override;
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
  engine::Node* rootWidget() const;
  const std::shared_ptr<UIBFunc>& func() const { return func_; }
  const std::shared_ptr<engine::Node> moveLayer() const { return moveLayer_.lock(); }
  void onUpdate(double dt);

  // ---- selection and commands ----
  void onSelectHero(const std::shared_ptr<UIBHero>& hero);
  void onUnSelectHero();
  void onHeroDead(UIBHero& hero);
  void onHeroMove(UIBHero&, battle::BPos) {}
  // A monster of the other side died or revived (not the summoned).
  void onMonsterDead(UIBHero& unit);
  void onMonsterAlive(UIBHero& unit);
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

  // Damage this side dealt (refreshing the damage panel when one shows)
  // and took.
  void hurt(double v);
  // ---- automatic play, speed-up and bullet time (my side) ----
  // Automatic play: locked (a touch shows the lock text), free, or forced
  // on (the bone instances, the arena, a watched live battle).
  enum class AutoState { Locked, Free, Forced };
  AutoState autoState() const { return autoState_; }
  bool autoPlay() const { return auto_; }
  void onSelectAuto();
  // Steps the speed-up level (after the maximum back to 0) and asks the
  // engine for its rate; a replay applies it at once.
  void onSpeedUp();
  int speedUpLvl() const { return speedUpLvl_; }
  int speedUpMaxLvl() const { return speedUpMaxLvl_; }
  double speedUpRate() const { return speedUpRate_; }
  // Starts a slow motion around a drag (or a boss's slow fall), or with
  // `end` ends the running one; nothing while the setting is off or in the
  // PvP kinds.
  void doBulletTime(bool end = false);
  bool inBulletTime() const { return inBulletTime_; }
  // The pause panel's two settings, on at every start.
  void onBulletTime();
  bool bulletTimeSetting() const { return bulletTime_; }
  void onSkillRang();
  // The picture that animates the pause panel's buttons in and out.
  const std::shared_ptr<engine::Node> pauseEffectSprite() const { return pauseEffectSprite_.lock(); }
  // The delayed restores of the saved settings ran.
  static constexpr double kRestoreDelay = 1.0;

  // ---- the top bar: the clock, the time-out and the counters ----
  static constexpr int kTopBarZOrder = 100;
  static constexpr double kTimeWarning = 20;     // seconds left when the clock blinks
  static constexpr double kTimeCorrection = 10;  // seconds off the engine before a correction
  void initBTime();
  // One clock step (my side, every update).
  void onUpdateBTime();
  double limitBTime() const { return limit_; }
  // The time spent: the limit minus the seconds left.
  double getCostBTime() const { return limit_ - bTime_; }
  bool timeArmFlag() const { return timeArmFlag_; }
  // "mm:ss" of whole minutes and seconds (fractions dropped).
  static std::string formatBTime(double seconds);
  struct TimeOutRet {
    int ret1 = 0, star1 = 0, ret2 = 0, star2 = 0;
    bool operator==(const TimeOutRet&) const = default;
  };
  // The results of both sides when the clock runs out.
  TimeOutRet getTimeOutBRet() const;
  // The clock ran out: the time-out image stays and, outside a replay and
  // the duel, the battle ends by the rules above.
  void myTimeOut();
  // Sets the monster counter up (with the instance) or steps it.
  void changMonsterNum(std::optional<battle::InsKey> ins, bool revived = false);
  int curMonsterNum() const { return curMonsterNum_; }
  int maxMonsterNum() const { return maxMonsterNum_; }
  void changeBoxNum(int n);
  int boxNum() const { return boxNum_; }
  // The start animation over the touch blocker, then the special-instance prompt.
  void startOpView();
  void speInsPrompt();
  static constexpr std::string_view kTrialPromptMsg = "击败圣骑士奖励翻倍";
  static constexpr std::string_view kBonePromptMsg = "骨头阵亡战斗结束，存活奖励翻倍";

  // ---- the mode panels ----
  // Kills at which the invasion's star bar is full.
  static constexpr double kStarBarKills = 50;
  // The demon invasion's stars of a kill count (the table's rule, 0 when
  // it gives none).
  static int evilScore(int kills);
  int unlimitScoreNum(int score) const {
    return score == 1 ? unlimitScore1Num_ : score == 2 ? unlimitScore2Num_ : unlimitScore3Num_;
  }
  double extCoinNumKillOneMonster() const { return extCoinNumKillOneMonster_; }
  // Coins of a damage total: the table's value, or the damage / 10 without one.
  static double coinsOfHurt(const std::optional<double>& byTable, double hurt);
  double unionHistoryHurt() const { return unionHistoryHurt_; }
  // The world boss's HP in five bars: the bar shown (1 full .. 5 last) and
  // its percentage.
  static constexpr int kBossBars = 5;
  struct BossBar {
    int bar = 1;
    double perc = 0;
  };
  static BossBar getBossHpBarIdx(double maxHp, double curHp);
  // The world boss joined the other side: its damage and coin counters show
  // and the counters and speed-up that do not apply hide.
  void initWorldBossView();
  // The boss's HP and energy on the portrait's five bars (the sprite's own
  // bar stays hidden): the bar runs, the trailing bar follows, and a bar
  // that empties hands over to the next once the trail has caught up.
  void initBossBars(double maxHp, double curHp, double mp);
  // The boss's portrait on the bars' background: a copy of the first head
  // card with the boss's head, colour frame and stars, and its name beside it.
  void initBossPortrait(const UIBHero& boss);
  static constexpr float kBossCardScale = 0.6f;
  void onBosshpChangeBar(double maxHp, double before, double change);
  void onBossmpChangeBar(double before, double change);
  int bossShownBar() const { return boss_.shown; }
  static constexpr float kBossBarX = 90, kBossBarY = 20;
  // The bar's width (its pictures'), the line its texts stand on and the
  // gap between the hit points and the percentage.
  static constexpr float kBossBarWidth = 300, kBossTextY = kBossBarY + 30, kBossTextGap = 8;
  static constexpr const char* kBossFont = "res/common/fonts/WhiteNum_1.fnt";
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
  // The automatic-play and speed-up controls: the held ones, or the
  // layout's before the controls are set up.
  std::shared_ptr<engine::Node> autoPanel() const;
  std::shared_ptr<engine::Node> speedUpPanel() const;
  // The battle's pause control, and the pause panel's way back to the
  // battle (shown only while paused).
  std::shared_ptr<engine::Node> pauseButton() const;
  std::shared_ptr<engine::Node> resumeButton() const;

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
  void pausePanelEffect(bool open);
  void initAutoEvent();
  void initSpeedUpLvl();
  void initSpeedUpEvent();
  void restoreSettings();
  void initTopCtrlEvent();
  void upBTimeV();
  void timeArm();
  int insMonsterCount(battle::InsKey ins) const;
  void popNumber(engine::Node* label, int value, bool rightAnchored);
  void changeUnlimitView();
  void EncExtCoin();
  void lightStar(int n);
  void initUnimitMonsterView();
  void initUnionInsView();
  void initWorldBossHurtView();
  double hurtCoins() const;
  void changeBossBar(double target);
  void onBossTrailDone();
  void refreshBossTexts();
  void layoutBossTexts();
  // The drop boxes a dead monster bursts into fly from where it fell.
  void burstItem(UIBHero& unit);
  void showAuto();
  void showSpeedUp();
  void showSwitch(const char* button, const char* image, const char* label, bool on, const char* openPic,
                  const char* closePic);
  void applySpeedUp(double rate);
  void setTimeScale(double scale) const;
  void sendBulletTime(int flag);
  void saveSetting(const char* key, nlohmann::json value) const;
  std::optional<nlohmann::json> loadSetting(const char* key) const;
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
  bool pause_ = false;
  AutoState autoState_ = AutoState::Locked;
  bool auto_ = false;
  int speedUpLvl_ = 0, speedUpMaxLvl_ = 0;
  double speedUpRate_ = 1;
  bool bulletTime_ = true;
  bool inBulletTime_ = false;
  engine::ActionHandle bulletAction_;
  std::weak_ptr<engine::Node> pauseEffectSprite_;
  double limit_ = 0;
  std::optional<double> lastUpTime_;  // monotonic seconds
  bool timeArmFlag_ = false;
  bool timedOut_ = false;
  int maxMonsterNum_ = 0, curMonsterNum_ = 0;
  int boxNum_ = 0;
  std::weak_ptr<engine::ProgressTimer> starBar_;
  // The automatic-play and speed-up controls, held: a guided battle renames
  // them for the tutorial ("BAuto", "BSpeedUp").
  std::weak_ptr<engine::Node> autoPanel_, speedUpPanel_;
  int unlimitScore1Num_ = 0, unlimitScore2Num_ = 0, unlimitScore3Num_ = 0;
  double extCoinNumKillOneMonster_ = 0;
  double unionHistoryHurt_ = 0;
  enum class CoinTable { None, Union, WorldBoss };
  CoinTable coinTable_ = CoinTable::None;
  bool hurtView_ = false;
  struct BossView {
    double maxHp = 0, curHp = 0;
    int shown = 1;
    std::optional<BossBar> waiting;
    std::weak_ptr<engine::ui::ImageView> next;
    std::weak_ptr<engine::ProgressTimer> bar, trail, energy;
    std::weak_ptr<engine::ui::TextBMFont> hpText, percText;
  };
  BossView boss_;
};

}  // namespace orv::app
