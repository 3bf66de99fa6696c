#pragma once
// The versus-loading layers that a launch from a saved line-up puts on the
// caller's screen for a union instance: the common layer with its kind,
// sending its start request as it is made. The mystery shop's guard fight,
// the mine rob, the escort robbery and the demon invasion's stage have
// layers of their own in their families (priShop::priShopLoading,
// MineRobPvpLoading, escortUi::escortLoading, evilUi::EvilPvpLoading).
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

// The chapter, stage and player of the parameters; the kind is set before
// the layer is built, so it hides the versus art.
class UnionPvpLoading : public myLoadingLayout {
 public:
  UnionPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<UnionPvpLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "UnionPvpLoading"; }

 private:
  static PvpLoadingData asUnion(PvpLoadingData data);
};

}  // namespace orv::app
