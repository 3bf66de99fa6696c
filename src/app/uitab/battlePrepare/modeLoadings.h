#pragma once
// The versus-loading layers that a launch from a saved line-up puts on the
// caller's screen, one per kind of server-run fight: an escort robbery and a
// union instance. Each is the common layer with its kind, and each sends its
// start request as it is made. The demon invasion's layer lives with its
// screens (evilUi::EvilPvpLoading). The
// mystery shop's guard fight and the mine rob have layers of their own in
// their families (priShop::priShopLoading, MineRobPvpLoading).
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

// Plays the fight sound as it opens.
class escortLoading : public myLoadingLayout {
 public:
  static constexpr const char* kSound = "fight";
  escortLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<escortLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "escortLoading"; }
};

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
