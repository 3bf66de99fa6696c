#pragma once
// A ground effect: the armature "buff_<id>" lying on the battlefield, under
// the units, for as long as the engine keeps the effect there. It plays its
// intro once and loops until the removal, then plays its end once and
// removes itself.
#include <memory>
#include <string>

#include "app/battle/BPos.h"
#include "app/uitab/uiBattle/UIBArmM.h"

namespace orv::app {

class UIBSceneBuff {
 public:
  static constexpr const char* kFolder = "res/uitab/uiBattle/animations/buff/";
  // Status ids a ground effect may carry; others draw nothing.
  static constexpr int kMinStatus = 1, kMaxStatus = 119;
  // This ground effect always lies at the field's middle.
  static constexpr int kMidFieldStatus = 73;
  static constexpr battle::BPos kMidField{568, 150};

  // False (and nothing shown) for a status id out of range or no layer.
  bool init(const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<engine::Node>& moveLayer, int status,
            int idx, battle::BPos pos);
  void clr();

  int buffID() const { return buffID_; }
  int idx() const { return idx_; }
  battle::BPos pos() const { return pos_; }
  const UIBSingleArmPtr& buffArm() const { return buffArm_; }

 private:
  std::string movement(int part) const;

  int buffID_ = 0;
  int idx_ = 0;
  battle::BPos pos_;
  UIBSingleArmPtr buffArm_;
};

}  // namespace orv::app
