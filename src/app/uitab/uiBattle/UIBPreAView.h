#pragma once
// The wind-up warning of one skill of an enemy unit: while the unit winds
// the skill up, its area lies on the ground (on the caster or at its
// target, by area kind) with a fill that grows over four fifths of the
// wind-up, so that the player sees where and when the blow lands. The fill
// stands still while the battle is paused.
#include <memory>
#include <optional>

#include "app/battle/BPos.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace orv::app::props {
struct SkillDataRow;
}

namespace orv::app {

class UIBHero;
class BSkillView;

class UIBPreAView {
 public:
  // The area kind of several areas, one warning each.
  static constexpr int kManyAreas = 24;
  static constexpr float kFillStart = 0.01f;

  // The fill's length for a wind-up of `preTimeFrames` frames.
  static double preTimeOf(int preTimeFrames, int skillIdx, bool monsterSide);

  ~UIBPreAView();
  void init(const std::shared_ptr<UIBHero>& hero, const BSkillView& skillV, bool viewFlag = false);
  void openView(std::optional<battle::BPos> pos = std::nullopt);
  void closeView();

  bool openFlag() const { return openFalg_; }
  bool viewFlag() const { return viewFlag_; }
  double preTime() const { return preTime_; }
  int atype() const { return atype_; }
  double arang() const { return arang_; }
  std::shared_ptr<engine::Node> areaSprite() const { return lastShowV_.lock(); }
  std::shared_ptr<engine::Node> fillSprite() const { return timeActionV_.lock(); }

 private:
  void removeShown();
  void listen(const std::shared_ptr<engine::Node>& fill);
  void unlisten();

  std::weak_ptr<UIBHero> hero_;
  int skillIdx_ = 0;
  int flyHurtType_ = 0;
  int atype_ = 0;
  double arang_ = 0;
  double preTime_ = 0;
  const bdef::AlarmEntry* aProp_ = nullptr;
  std::weak_ptr<engine::Node> lastShowV_, timeActionV_, clipLay_;
  bool openFalg_ = false;
  bool viewFlag_ = false;
  bool listening_ = false;
  LifeToken token_;
};

}  // namespace orv::app
