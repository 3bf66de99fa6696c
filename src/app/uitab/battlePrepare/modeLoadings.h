#pragma once
// The versus-loading layers that a launch from a saved line-up puts on the
// caller's screen, one per kind of server-run fight: a demon invasion's
// stage and a union instance. Each is the common layer with its kind, and
// each sends its start request as it is made. The mystery shop's guard
// fight, the mine rob and the escort robbery have layers of their own in
// their families (priShop::priShopLoading, MineRobPvpLoading,
// escortUi::escortLoading).
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

// The invasion's stage as the pre-battle screen stored it (EvilPvpData);
// `fallback` when none is stored.
class EvilPvpLoading : public myLoadingLayout {
 public:
  EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<EvilPvpLoading> create(const std::shared_ptr<UIControl>& uiC,
                                                const PvpLoadingData& fallback);
  const char* typeName() const override { return "EvilPvpLoading"; }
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
