#pragma once
// The sprite of one view unit on the battlefield: a unit layer (its
// position is the unit's foot) carrying the skeletal body and what belongs
// to the unit (halo, selection ring, wind-up glow, HP and timer bars, hit
// effects, floating numbers and messages). It plays the body's animations
// with their follow-ups under an animation budget, moves between the
// positions the engine reports, runs the death, revival and transformation
// sequences and takes the touches on the unit. It decides nothing.
#include <memory>
#include <optional>
#include <string>

#include "app/battle/BPos.h"
#include "app/common/AwakenLight.h"
#include "app/common/GlobalDefine.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace orv::app {

class UIBHero;

class UIBHView : public UIBArmView, public std::enable_shared_from_this<UIBHView> {
 public:
  static constexpr const char* kHeroFolder = "res/common/animations/hero/";
  static constexpr const char* kFontDir = "res/common/fonts/";
  static constexpr const char* kTimeBarBG = "bar_time_bg.png";
  static constexpr const char* kTimeBar = "bar_callertime.png";
  static constexpr float kBaseRate = 0.9f, kBossBaseRate = 1.215f;
  static constexpr float kMinHeight = 130, kMaxHeight = 280, kMaxWidth = 280;
  static constexpr double kTimerInterval = 0.1;
  // Unit 10023 walks off the field as it dies.
  static constexpr int kWalkOffUnit = 10023;
  static constexpr double kWalkOffSpeed = 250;

  // The shared offsets of floating numbers (one each for the whole program).
  static int& hpTipOffset();
  static int& mpTipOffset();
  // The depth factor of a field height: lower units are drawn larger.
  static float ratePosOf(double y);

  void init(const std::shared_ptr<UIBHero>& hero, const std::shared_ptr<engine::Node>& moveLayer);

  // ---- animations ----
  // Cycles 0 play once; n repeat and start the follow-up after the n-th.
  bool play2(const std::optional<std::string>& name, int cycles = 0, std::optional<std::string> next = std::nullopt,
             int nextCycles = 0, bool glow = false, int skillIdx = 0, bool force = false);
  bool play(const std::optional<std::string>& name, std::optional<std::string> next = std::nullopt, bool glow = false,
            int skillIdx = 0) {
    return play2(name, 0, std::move(next), 0, glow, skillIdx);
  }
  void setSpeed(float factor);
  std::string getCurrentMovementID() const;
  int canPlayNum() const { return canPlayNum_; }

  // ---- place and facing ----
  void setPos(battle::BPos p);
  void setDir(int dir, std::optional<battle::BPos> p = std::nullopt);
  void scaleArm(float factor);
  // skillMove: 0 a walk, 1 moved by a skill, 2 placed at once.
  void moveTo(battle::BPos start, battle::BPos end, double time, int dir, int skillMove);
  void moveNtf();
  float ratePos() const { return ratePos_; }
  // Drawing order of the layer: 300 - y unless lifted above the mask.
  void orderAt(double y);

  // ---- numbers, bars, effects ----
  void hpChangeTip(double value, bool crit, bool effect);
  void mpChangeTip(double value, std::optional<int> cause);
  void showMsg(std::string_view text);
  void hpChangeBar(double max, double cur, double change);
  void changeHPLimit(double max, double cur, double change);
  void hitEffect(int kind);
  void beKillEffect(int effect, UIBHero* attacker, int reviveCount);

  // ---- death, revival, selection, glow ----
  void dead();
  void alive();
  void selectHeroEffect();
  void unSelectHeroEffect();
  engine::ActionHandle selectHeroActionEffect();
  bool selectActionFlag() const { return selectActionFlag_; }
  void addPreSkillHola(int skillIdx);
  void hidePreSkillHola();
  void onUpdate(double dt);
  void playBirth();
  void setBossB();
  // A unit of six stars or more stands in its awakening light (its aura
  // behind the body and sparks in front); this starts the light of every
  // body the unit has had over again, shown. The view unit calls it at each
  // recovery phase, the sprite after a revival and at the end of a
  // transformation.
  void playAwakenEffect();
  static constexpr int kFirstAwakenedStar = AwakenLight::kFirstStar;
  // The light plays at the rate it was made for at the battle's frame rate.
  static constexpr float kAwakenSpeed = 24.0f / AniFPS_BATTLE;

  // ---- transformation ----
  void transb(int sid, int thid, double keepTime);
  void transbRestore(int sid);
  void transbReset(int sid, double keepTime);

  // ---- UIBArmView ----
  std::shared_ptr<engine::Node> heroLayer() const override { return heroLayer_; }
  void setTopFlag(bool on) override { topFlag_ = on; }
  bool topFlag() const override { return topFlag_; }
  std::vector<UIBSingleArmPtr> skillExtEffectArms() const override;

  const UIBSingleArmPtr& heroArm() const { return heroArm_; }
  const UIBSingleArmPtr& transbArm() const { return transbArm_; }
  const UIBSingleArmPtr& heroArmBeforeTransb() const { return heroArmBeforeTransb_; }
  float scaleBaseRate() const { return scaleBaseRate_; }
  // A transformation's movements play through whatever holds the body.
  bool inTransformation() const { return transbPhase_ != 0; }
  engine::Size size() const { return size_; }
  float cfgWidth() const { return cfgWidth_; }
  float cfgHeight() const { return cfgHeight_; }
  const UIBFunc::HPBar& hpBar() const { return hpBar_; }
  engine::Vec2 getHPBGPos() const;
  const UIBSingleArmPtr& haloArm() const { return haloArm_; }
  const UIBSingleArmPtr& selectHaloArm() const { return selectHaloArm_; }
  const std::shared_ptr<engine::ProgressTimer>& callerTimeBar() const { return callerTimeProBlue_; }
  const std::shared_ptr<engine::ProgressTimer>& transbTimeBar() const { return transbTimeProBlue_; }

 private:
  void onBodyCycle(const std::string& movement);
  void applyScale();
  void mirrorSheep();
  void placeHPBar();
  UIBSingleArmPtr makeBody(int unitId);
  UIBSingleArmPtr makeBui(const char* name, engine::Vec2 at, int z);
  void floatText(const std::string& text, const std::string& font, int offset, bool crit, double wait, float rise,
                 double riseTime);
  std::pair<engine::SpritePtr, std::shared_ptr<engine::ProgressTimer>> makeTimeBar();
  void updateTimers();
  void transbStep(const std::string& movement);
  bool isMine() const;

  std::weak_ptr<UIBHero> hero_;
  std::shared_ptr<UIBArmM> armM_;
  std::shared_ptr<UIBFunc> func_;
  std::weak_ptr<engine::Node> moveLayer_;
  std::shared_ptr<engine::Node> heroLayer_;
  UIBSingleArmPtr heroArm_, heroArmBeforeTransb_, transbArm_;
  engine::Size size_;
  float bodyHeight_ = 0;
  float cfgWidth_ = 0, cfgHeight_ = 0;
  float scaleBaseRate_ = kBaseRate;
  float ratePos_ = 1, scaleChangeRate_ = 1;
  bool selectActionFlag_ = false;
  bool topFlag_ = false;
  int loopNum_ = 0, nextLoopNum_ = 0;
  std::optional<std::string> nextAniName_;
  int canPlayNum_ = 0;
  bool aliving_ = false;
  UIBSingleArmPtr haloArm_, haloArm2_, bossRingFront_;
  UIBSingleArmPtr selectHaloArm_;
  std::string selectHaloHideAniName_;
  UIBSingleArmPtr preSkillHola_[3];
  UIBFunc::HPBar hpBar_;
  engine::SpritePtr timeBG_, callerTimeBG_, transbTimeBG_;
  std::shared_ptr<engine::ProgressTimer> callerTimeProBlue_, transbTimeProBlue_;
  std::optional<double> lastUpCallerTime_;
  engine::ActionHandle moveAction_;
  int changeSpeedNum_ = 0, lastMoveCurDir_ = 0;
  bool bossBFlag_ = false;
  // The lights of the own body and of the transformation body.
  AwakenLight awaken_;
  // Transformation sequence: 0 none; 1 leaving the own body; 2 entering the
  // new one; 3 leaving it; 4 entering the own one again.
  int transbPhase_ = 0;
  int transbSid_ = 0;
  LifeToken token_;
};

}  // namespace orv::app
