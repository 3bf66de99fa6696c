#pragma once
// The screen's mirror of one unit of the battle engine: a hero, monster,
// summon or boss on either side. It keeps what the engine last reported
// (state, position, HP, energy, target, transformation) and turns each
// notification into animation, numbers, effects and sounds through its
// sprite (UIBHView), its skill views, its wind-up warnings, its status and
// one-shot views; on the player's side it turns selection and drags into
// battle-band requests. A dead unit stays: it may come back to life.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBHeroBuffView.h"
#include "app/uitab/uiBattle/UIBSOnceEffect.h"
#include "app/uitab/uiBattle/UIBViewPorts.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/UiTypes.h"

namespace orv::app::props {
struct SkillRow;
struct SkillDataRow;
}  // namespace orv::app::props

namespace orv::app {

class BSkillView;
class UIBHHeadView;
class UIBHView;
class UIBPlayer;
class UIBPreAView;

class UIBHero : public UIBUnitView,
                public UIBOnceEffectUnit,
                public UIBHpOwner,
                public std::enable_shared_from_this<UIBHero> {
 public:
  static constexpr double kStartARang = 300, kDefaultARang = 200;
  // A keep time at or above this is permanent.
  static constexpr double kPermanentKeep = 999;
  // Two move orders this near within the same second are one.
  static constexpr double kRepeatMove = 30, kPreAttackRepeatMove = 100;
  static constexpr const char* kUseMSkillSound = "res/uitab/uiBattle/sounds/effect/prompt/usemskill.mp3";
  static constexpr const char* kHitSoundDir = "res/uitab/uiBattle/sounds/effect/hit/";
  static constexpr const char* kHeroSoundDir = "res/common/sounds/effect/hero/";

  UIBHero();
  ~UIBHero() override;
  // The record, its side and the other side; a head card on the player's
  // side, the keep time of a summon.
  void init(battle::UnitBattleData data, const std::shared_ptr<UIBPlayer>& player,
            const std::shared_ptr<UIBPlayer>& enemy, std::shared_ptr<engine::Node> panelHead = nullptr,
            double keepTime = 0);

  // ---- kind tests and queries ----
  bool myFlag() const;
  bool challFlag() const;
  bool isMonsterPlayer() const;
  bool isHero() const { return data_.ID < 1000; }
  bool isCallerID() const { return !isMonster() && data_.ID > 1000; }
  bool isMonster() const { return data_.ID > 10000; }
  bool isCaller() const { return !owner_.expired() || keepTime_ > 0; }
  bool bossFlag() const;
  bool isDead() const override { return state_ == battle::STATE_die; }
  int getHID() const { return data_.ID; }
  int getFIdx() const { return data_.FmtIdx; }
  int64_t getPID() const;
  int getBIdx() const { return data_.BIdx.value_or(0); }
  int getMonsterID() const { return data_.MonsterID.value_or(0); }
  int getStar() const { return data_.Star > 0 ? data_.Star : 1; }
  int getLvl() const { return data_.Lvl > 0 ? data_.Lvl : 1; }
  int getColor() const { return data_.Color > 0 ? data_.Color : 10; }
  int64_t getCurHP() const;
  int64_t getMaxHP() const;
  int64_t getCurMP() const;
  double hp() const { return hp_; }
  double maxHp() const { return max_; }
  double mp() const { return mp_; }
  battle::BPos getPos() const { return pos_; }
  int getDir() const;
  int getTargetDir() const;
  battle::BPos getLayerPos() const;
  battle::BPos getCenterShowPos() const;
  std::string_view state() const { return state_; }
  std::shared_ptr<UIBHero> target() const { return target_.lock(); }
  std::string getCurrentAniName() const;
  BSkillView* getSkillV(int idx) const;
  BSkillView* getOPSkillV() const { return opSkillV_; }
  int opSkillID() const { return opSkillID_; }
  int getKillEffectType(int idx) const;
  bool isInAttack() const;
  bool isInMove() const;
  bool isInPreAttack() const;
  bool isInMidAttack() const;
  bool isMidACanMove() const;
  bool isUseSkillID() const { return useSkilID_ == opSkillID_; }
  int useSkilID() const { return useSkilID_; }
  double aRang() const { return ARang_; }
  double keepTime() const { return keepTime_; }
  double startTime() const { return startTime_; }
  int transbHeroID() const { return transbHeroID_; }
  double transbKeepTime() const { return transbKeepTime_; }
  double transbStartTime() const { return transbStartTime_; }
  bool everTransformed() const { return everTransformed_; }
  bool noRunArm() const { return noRunArm_; }
  bool bossBFlag() const { return bossBFlag_; }
  // The model whose rows and sounds the unit uses now.
  int modelId() const { return transbHeroID_ ? transbHeroID_ : data_.ID; }
  const battle::UnitBattleData& data() const { return data_; }
  std::shared_ptr<UIBPlayer> player() const { return player_.lock(); }
  std::shared_ptr<UIBPlayer> enemy() const { return enemy_.lock(); }
  std::shared_ptr<UIBHero> owner() const { return owner_.lock(); }
  const std::shared_ptr<UIBHView>& heroV() const { return heroV_; }
  UIBHeroBuffView& buffV() { return buffV_; }
  const std::map<int, std::unique_ptr<BSkillView>>& skillVLst() const { return skillVLst_; }
  const std::map<int, std::vector<std::unique_ptr<UIBPreAView>>>& skillPreAViewLst() const { return preAViews_; }
  std::vector<UIBSingleArmPtr>& skillPreMidExtEffectArmLst() { return extArms_; }
  const props::SkillRow* skillTextRow(int modelId, int idx) const;
  const props::SkillDataRow* skillDataRow(int modelId, int idx) const;
  // What the screen's damage statistics know of the unit.
  DpsUnit dpsUnit() const;
  double atkSpeedRate() const { return atkSpeedRate_; }
  double mvSpeedRate() const { return mvSpeedRate_; }

  // ---- UIBUnitView ----
  void changeState(const battle::NChangeState& n, UIBUnitView* target) override;
  void changePos(const battle::NChangePos& n) override;
  void moveNtf(const battle::BPos& pos) override;
  void preAttack(const battle::NPreAttack& n) override;
  void midAttack(const battle::NMidAttack& n) override;
  void midAttackDelay(const battle::NMidAttackDelay& n) override;
  void lastAttack(const battle::NLastAttack& n) override;
  void beHurt(const battle::NBeHurt& n, UIBUnitView* attacker) override;
  void changeMP(const battle::NChangeMP& n) override;
  void changeHP(const battle::NChangeHP& n) override;
  void changeHPLimit(const battle::NChangeHPLimit& n) override;
  void hpmpRef(const battle::NHpMpRef& n) override;
  void changeStatus(const battle::NChangeStatus& n, UIBUnitView* caster) override;
  void changeStatusParam(const battle::NChangeStatusParam& n) override;
  void attrBuffEffect(const battle::NAttrBuffEffect& n) override;
  void buffHPEffect(const battle::NBuffHPEffect& n, UIBUnitView* caster) override;
  void skillOnceEffect(const battle::NSkillOnceEffect& n, UIBUnitView* caster) override;
  void useSkillOK() override;
  void releaseSkillSpotlight() override;
  void stopRunACK() override;
  void transb(const battle::NTransb& n) override;
  void transbRestore(const battle::NTransbRestore& n) override;
  void transbReset(const battle::NTransbReset& n) override;
  void miss() override;
  void bemiss() override;
  void changeSpeedRate(const battle::NChangeSpeedRate& n) override;

  // ---- UIBOnceEffectUnit ----
  void oeHPEffect(UIBOnceEffectUnit* doer, double maxHP, double curHP, double value, bool crit) override;
  float unitWidth() const override;
  float cfgHeight() const override;

  // ---- commands ----
  void onSelectHero(bool rally = false);
  void unSelectHero();
  void onSelectTargetPos(double x, double y, UIBHero* enemy);
  void setOwner(const std::shared_ptr<UIBHero>& owner);
  void setPos(battle::BPos p);
  void setDir(int dir);
  void playBirth();
  void setBossB();
  void onUpdate(double dt);
  void killMyself();
  void onDead();
  void onAlive();
  void onWin();
  void playInt(int kind, UIBHero* attacker);
  void playIntPrompt();
  void removePreMidExtArm();
  void setArmMoveSpeed();
  void setArmAttackSpeed();
  void setAtkMovSpeed();
  // The sprite's transformation ended: the unit's own form again.
  void clearTransb() { transbHeroID_ = 0; }
  void setTransb(int thid, double keepTime, double startTime);
  void restartTransbClock(double startTime) { transbStartTime_ = startTime; }
  // Marks the state without a notification (the win of the view).
  void setStateQuietly(std::string_view s) { state_ = s; }
  // The battle clock the unit's timers read (the player's side's).
  double battleClock() const;
  // Whether the unit layer takes touches in this battle.
  bool touchable() const;
  // A touch phase on the unit layer; false leaves the touch to others.
  // `fromGuide`: the tutorial forwards it (an enemy's layer then keeps
  // taking touches).
  bool onLayerTouch(engine::ui::TouchEventType type, bool fromGuide = false);
  // The tutorial's name of the unit layer in a guided battle, or empty
  // (my side's summons have none).
  const std::string& guideNodeName() const { return guideNodeName_; }
  // A sound of the unit, kept as its last of that kind.
  void playSkillSound(int idx, int phase);

  // ---- the portrait card (my side's units given a card panel) ----
  const std::shared_ptr<UIBHHeadView>& headV() const { return headV_; }
  // Whether the unit is in reach to cast its energy skill: attacking,
  // tracing or force-attacking, and its target within the skill's UseAng.
  bool ckUseAng() const;

 private:
  void initSkillV(int unitId);
  void addSkillV(int idx, int unitId);
  void hpEffect(double max, double cur, double value, UIBHero* doer, bool crit);
  std::optional<engine::SoundHandle> playSound(const std::string& file);
  std::string heroSound(const std::string& suffix) const;

  battle::UnitBattleData data_;
  std::weak_ptr<UIBPlayer> player_, enemy_;
  std::weak_ptr<UIBHero> owner_, target_;
  std::string_view state_ = battle::STATE_birth;
  double hp_ = 0, max_ = 0, mp_ = 0;
  battle::BPos pos_;
  int moveDir_ = 1;
  double keepTime_ = 0, startTime_ = 0;
  std::shared_ptr<UIBHView> heroV_;
  std::weak_ptr<engine::Node> panelHead_;
  UIBHeroBuffView buffV_;
  UIBSOnceEffect onceE_;
  std::map<int, std::unique_ptr<BSkillView>> skillVLst_;
  BSkillView* opSkillV_ = nullptr;
  std::unique_ptr<BSkillView> keptOpSkillV_;
  int opSkillID_ = 1;
  std::map<int, std::vector<std::unique_ptr<UIBPreAView>>> preAViews_;
  int useSkilID_ = 0;
  double ARang_ = kStartARang;
  std::vector<UIBSingleArmPtr> extArms_;
  int transbHeroID_ = 0;
  double transbKeepTime_ = 0, transbStartTime_ = 0;
  bool everTransformed_ = false;
  double mvSpeedRate_ = 1, atkSpeedRate_ = 1;
  double reqX_ = 0, reqY_ = 0;
  int64_t reqPosTime_ = 0;
  bool noRunArm_ = false;
  bool bossBFlag_ = false;
  std::string guideNodeName_;
  // In a guided battle the unit layer is a node the tutorial may point at.
  void regGuideNode();
  std::optional<engine::SoundHandle> skillESoundID_, mSkillESoundID_, hitESoundID_, dieESoundID_;
  std::shared_ptr<UIBHHeadView> headV_;
};

}  // namespace orv::app
