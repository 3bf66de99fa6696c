#pragma once
// The escort as the battle results read it: its enter-game section and the
// caravan chosen as the robbery target before a fight (the escort screens
// set it; a clear forgets it).
#include <cstdint>
#include <optional>
#include <string>

#include "app/models/SectionModel.h"

namespace orv::app {

// A caravan on the road, as the escort list gives it.
struct EscortRobTarget {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t EscortKind = 0;  // its team grade, 1 to 5
  int64_t StartEsctT = 0, EscortT = 0;
};

class EscortModel : public SectionModel {
 public:
  EscortModel() : SectionModel("EscortM") {}
  const std::optional<EscortRobTarget>& getRobPlayerData() const { return robTarget_; }
  void setRobPlayerData(std::optional<EscortRobTarget> target) { robTarget_ = std::move(target); }

 protected:
  void onClear() override { robTarget_.reset(); }

 private:
  std::optional<EscortRobTarget> robTarget_;
};

}  // namespace orv::app
