#pragma once
// One field object on the battlefield: a barrier with hit points, a ground
// zone, a spike trap or an arrow tower. It draws the object's armature on a
// layer of its own, plays the attack cycle the engine reports, shows hits
// (hit effect, floating number, HP bar with its trailing bar), lets the
// player send the selected unit (or, in rally mode, the whole side) against
// a barrier by tapping it, draws a tower's range circle and plays the
// destruction. It decides nothing.
#include <memory>
#include <optional>
#include <string>

#include "app/battle/BNotice.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BScene.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine {
class Node;
}
namespace orv::engine::ui {
class ImageView;
}

namespace orv::app {

class UIBArmM;
class UIBUnitView;

class UIBFieldObj : public UIBHpOwner, public std::enable_shared_from_this<UIBFieldObj> {
 public:
  static constexpr const char* kFieldFolder = "res/uitab/uiBattle/animations/field/";
  static constexpr const char* kHitFolder = "res/uitab/uiBattle/animations/hit/";
  static constexpr const char* kRangeCircle = "res/uitab/uiBattle/textures/skillr/Rang_circle.png";
  static constexpr const char* kFontDir = "res/common/fonts/";
  // The HP bar shows this long after the start, then only while touched or hit.
  static constexpr double kHpBarStartShow = 5;
  static constexpr float kHpBarRise = 50;

  // The shared vertical offset of the objects' floating numbers (one for the
  // whole program: 10, 20, 30, 10, ...).
  static int& hpTipOffset();

  // Builds the object of slot `idx` (1 to 4) from the layout's slot on the
  // battlefield layer; false for an empty slot.
  bool init(int idx, const battle::FieldSlot& slot, const std::shared_ptr<engine::Node>& moveLayer,
            const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<UIBFunc>& func, int pvpType);

  // ---- the engine's notifications ----
  void preAttack(int skillId);
  void midAttack(int skillId);
  void midAttackDelay(int) {}
  void lastAttack(int skillId);
  void beHurt(const battle::NHurtBar& n, UIBUnitView* attacker);
  // The object is destroyed (once): "die", then the armature goes; the
  // layer stays and takes no more touches.
  void onDead();
  bool isDead() const override { return hp_ <= 0; }
  bool destroyed() const { return destroyed_; }

  // ---- movements ----
  // Plays prefix + name `loops` times (0 once), then the follow-up once
  // with its own count; a follow-up "stand" loops for good.
  void play(const std::string& name, int loops = 0, const std::string& next = "stand", int nextLoops = 0);
  // The armature's movement now ("" once it is gone).
  std::string currentMovement() const;
  const std::string& aniTabPreName() const { return aniTabPreName_; }

  // ---- touch ----
  // Whether the object takes touches now (a barrier with hit points that
  // still stands).
  bool touchable() const;
  // A touch phase on the object; false leaves the touch to the field.
  bool onTouch(engine::ui::TouchEventType type);

  int idx() const { return idx_; }
  int fieldKind() const { return slot_.FieldKind; }
  double hp() const { return hp_; }
  const battle::FieldSlot& slot() const { return slot_; }
  engine::Vec2 pos() const { return pos_; }
  engine::Size size() const { return size_; }
  const std::shared_ptr<engine::Node>& heroLayer() const { return heroLayer_; }
  const UIBSingleArmPtr& arm() const { return arm_; }
  const UIBFunc::HPBar& hpBar() const { return hpBar_; }
  // A tower's range circle on the battlefield layer (none for other kinds).
  std::shared_ptr<engine::ui::ImageView> rangeCircle() const { return arangViewSprite_.lock(); }

 private:
  void onMovementDone(const std::string& movement);
  void showHpBar(bool on);
  void hitEffect(int het);
  void hpChangeTip(double value, bool crit);
  void makeTouch();

  int idx_ = 0;
  battle::FieldSlot slot_;
  int pvpType_ = 0;
  double hp_ = 0;
  bool destroyed_ = false;
  engine::Vec2 pos_;
  engine::Size size_;
  std::string aniTabPreName_;
  std::weak_ptr<engine::Node> moveLayer_;
  std::shared_ptr<UIBArmM> armM_;
  std::shared_ptr<UIBFunc> func_;
  std::shared_ptr<engine::Node> heroLayer_;
  UIBSingleArmPtr arm_;
  UIBFunc::HPBar hpBar_;
  engine::ActionHandle hpBarHide_;
  std::weak_ptr<engine::ui::ImageView> arangViewSprite_;
  // Movement bookkeeping: completions left of the current movement, and the
  // follow-up with its own count.
  int loopNum_ = 0;
  std::optional<std::string> nextAniName_;
  int nextLoopNum_ = 0;
  // After "hurt1_2": "hurt1_3", then "stand".
  bool hurtChain_ = false;
  LifeToken token_;
};

}  // namespace orv::app
