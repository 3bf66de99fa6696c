#pragma once
// A unit's status-effect view: it mirrors the status effects the battle
// engine reports for the unit and turns each into something visible: a
// looping armature at the head, body or feet, a tint, a shader, a changed
// body scale, a frozen pose, a jump, the sheep model in place of the body,
// orbiting healing sprites or a beam from the caster. It counts the shown
// effects that forbid casting (the head card reads it) and tells the unit
// sprite when the body must stay frozen. It decides nothing: a lost or late
// notification only changes what is drawn.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/battle/BNotice.h"
#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"

namespace orv::app {

class UIBHero;

// What the view asks of the screen's other views; each may be unset.
struct UIBBuffViewHooks {
  // The emotion faces: the face of an effect landing on the unit.
  std::function<void(UIBHero& unit, int face)> showFace;
  // The unit's head card: hide its energy effects (casting is forbidden),
  // and replay its energy-full burst (casting is free again at full energy).
  std::function<void(UIBHero& unit)> hideAllFullArm;
  std::function<void(UIBHero& unit)> playGetMpFull;
};

class UIBHeroBuffView {
 public:
  static constexpr const char* kSheepFolder = "res/common/animations/hero/";
  static constexpr const char* kSheepArm = "act_1001";
  static constexpr const char* kBoltFolder = "res/uitab/uiBattle/animations/fly/";
  static constexpr const char* kBoltArm = "fly_45";
  // Orbit radius of the healing sprites.
  static constexpr float circleLen = 60;
  // Delay of the end movement of an effect removed because its bearer died.
  static constexpr double kDeathEndDelay = 0.3;

  // Stores the unit, its layer and its body; `skillRef` starts at 0.
  void init(const std::shared_ptr<UIBHero>& unit, const std::shared_ptr<engine::Node>& unitLayer,
            UIBSingleArmPtr bodyArm);
  void setHooks(UIBBuffViewHooks hooks) { hooks_ = std::move(hooks); }

  // A status change notification: `caster` looked up from its DPID/DID.
  // Ignored for a dead unit and for ids outside 1 to 100.
  void changeStatus(int statusId, UIBHero* caster, int opType, std::optional<int> intType = std::nullopt,
                    std::optional<int> haloFlag = std::nullopt);
  // Only the sprite spring (51) reacts: one more healing sprite.
  void changeStatusParam(const battle::NChangeStatusParam& n);
  void attrBuffEffect(const battle::NAttrBuffEffect&) {}
  // On the caster's view: its effect `statusId` changed the HP of `target`.
  void hpEffect(UIBHero* target, int statusId);
  void showPrompt(int statusId, std::optional<int> haloFlag);
  // Removes every shown effect as a plain removal (death, the win).
  void clrAll();

  bool canUseSkill() const { return skillRef_ == 0; }
  bool sheep() const { return isShown(26); }
  bool threaten() const { return isShown(63); }
  bool transbing() const;
  bool haveDeadActionBuff() const { return isShown(35); }
  // The pausing check: true while the body must stay frozen (it is put in
  // its paused pose); the first check that finds no pausing effect resumes
  // the body in "stand".
  bool ckNeedPauseResume();

  // ---- what is shown ----
  bool isShown(int statusId) const { return statusActionLst_.count(statusId) > 0; }
  std::vector<int> shownIds() const;
  // The armatures shown for an effect (none for one drawn without any).
  std::vector<UIBSingleArmPtr> armsOf(int statusId) const;
  int castForbiddingCount() const { return skillRef_; }
  bool stopFlag() const { return stopFlag_; }
  std::size_t headSlotCount() const { return headPosLst_.size(); }
  const std::vector<std::shared_ptr<engine::Node>>& spriteCureLayers() const { return spriteCureLayerLst_; }
  // The sheep model while the unit is one; the unit sprite mirrors the
  // body's direction, scale and movements onto it.
  const UIBSingleArmPtr& sheepArm() const { return sheepArm_; }

 private:
  struct Shown {
    std::vector<UIBSingleArmPtr> arms;  // none: drawn without an armature
  };

  void addStatus(int id, UIBHero* caster, std::optional<int> haloFlag);
  void clrBuff(int id, std::optional<int> opType);
  UIBSingleArmPtr makeEffectArm(const std::string& folder, const std::string& name, bool owned);
  void setStatusPos(int id, const UIBSingleArmPtr& arm);
  void noArmAdd(int id, UIBHero* caster);
  void noArmRestore(int id);
  void extraAdd(int id, const UIBSingleArmPtr& arm);
  void extraRestore(int id);
  bool addLock(int id, UIBHero* caster);
  void addBind(int id);
  void spriteCure(int id);
  void clearCureSprites(int id);
  void orbit(const std::shared_ptr<engine::Node>& carrier, const UIBSingleArmPtr& sprite);
  void spriteCureEffect(UIBHero* target, int id);
  void bounceHurt(UIBHero* target);
  void soulFlight(UIBHero* target, int id);
  void setGray(bool on);
  void petrifyDrop(int id);
  void hitFly(UIBHero* caster);
  void intoSheep();
  void clrSheep();
  void castFreeAgain();

  std::shared_ptr<UIBHero> unit() const { return uiBHero_.lock(); }
  UIBSingleArmPtr body() const;
  std::shared_ptr<engine::Node> moveLayer() const;

  std::weak_ptr<UIBHero> uiBHero_;
  std::weak_ptr<engine::Node> heroLayer_;
  std::weak_ptr<UIBSingleArm> heroArm_;
  std::map<int, Shown> statusActionLst_;
  // Status ids whose armature sits in a head slot.
  std::set<int> headPosLst_;
  int skillRef_ = 0;
  bool stopFlag_ = false;
  std::vector<std::shared_ptr<engine::Node>> spriteCureLayerLst_;
  UIBSingleArmPtr sheepArm_;
  UIBBuffViewHooks hooks_;
  LifeToken token_;
};

}  // namespace orv::app
