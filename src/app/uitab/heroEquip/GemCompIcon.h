#pragma once
// A gem icon of the compose rows with the two compose effects: the small one
// on the material, the big one on the product. Each effect is a child of the
// icon, plays once and removes itself, so it ends with the icon.
#include <cstdint>
#include <memory>

#include "app/uitab/bag/goodsCompose/compose.h"

namespace orv::app {

class GemCompIcon : public baseGoodsIcon {
 public:
  static constexpr const char* kBigDir = "res/common/animations/effect/compose_big/";
  static constexpr const char* kBigArm = "tab_14";
  static constexpr const char* kBigMove = "tab_14_1";
  static constexpr const char* kSmallDir = "res/common/animations/effect/compose_small/";
  static constexpr const char* kSmallArm = "tab_13";
  static constexpr const char* kSmallMove = "tab_13";
  static constexpr int kEffectZ = 5;

  // `type` 1: the 80-point icon; 2: the 60-point one.
  GemCompIcon(int64_t id, int type) : baseGoodsIcon(id, type) {}
  static std::shared_ptr<GemCompIcon> create(int64_t id, int type = 1);
  const char* typeName() const override { return "GemCompIcon"; }

  void playEffect1();
  void playEffect2();

 private:
  void playOnce(const char* arm, const char* dir, const char* move);
};

}  // namespace orv::app
