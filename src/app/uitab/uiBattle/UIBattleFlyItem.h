#pragma once
// One projectile of the battle on the battlefield. The engine decides where
// it flies, what it hits and when it ends; the view shows the armature of
// its kind ("fly_<kind>"), moved one logic frame per step, turned to its
// line, stretched as a beam or thrown in one arc, drawn above the units at
// the same height (380 - y). How a kind is drawn is in the definitions.
#include <memory>
#include <optional>

#include "app/battle/BPos.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"

namespace orv::app {

class UIBattleFlyItem {
 public:
  static constexpr const char* kFolder = bdef::kFlyFolder;
  // Logic frames a flight may last (the engine sends at least 2).
  static constexpr int kMaxReachFrames = 100000;

  // The height of an arc over a distance `d` from start to end.
  static double arcHeight(double d);

  UIBattleFlyItem() = default;
  // Its tweens call back into it: it stays where it was made.
  UIBattleFlyItem(const UIBattleFlyItem&) = delete;
  UIBattleFlyItem& operator=(const UIBattleFlyItem&) = delete;

  // Nothing is shown (false, a log line) for a kind outside the known ones,
  // a point that is not finite or no layer. The notified next position is
  // not used: a straight projectile stands at its start for its first frame.
  bool init(const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<engine::Node>& moveLayer, int id,
            int flyType, battle::BPos sPos, battle::BPos ePos, battle::BPos nPos, int reachNeedCNum);
  // One logic frame of the engine; `time` is not used. A direction of 1 or
  // -1 sets the facing, 0 keeps it.
  void changePos(battle::BPos sPos, battle::BPos ePos, battle::BPos nPos, double time, int dir);
  // Two-stage kinds play their end at the last next position and then go;
  // every other kind goes at once.
  void clr();

  int id() const { return id_; }
  int flyType() const { return flyType_; }
  const UIBSingleArmPtr& flyItem() const { return flyItem_; }
  float rad() const { return rad_; }
  double hight() const { return hight_; }
  bool noMovePro() const { return noMovePro_; }
  battle::BPos lastPos() const { return lastPos_; }
  battle::BPos nPos() const { return nPos_; }

 private:
  void place(bool creating);
  void startArc();
  std::string movement(const char* suffix) const;

  int id_ = 0;
  int flyType_ = 0;
  bdef::FlyKind kind_;
  battle::BPos sPos_, ePos_, nPos_, lastPos_, initStartPos_, initEndPos_;
  int reachNeedCNum_ = 2;
  UIBSingleArmPtr flyItem_;
  float rad_ = 0;
  engine::ActionHandle action_;
  bool noMovePro_ = false;
  double hight_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
