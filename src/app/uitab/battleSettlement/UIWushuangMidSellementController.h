#pragma once
// The panel between the fights of a sky or peerless series: a dark layer
// over the battle screen with the fight's number, its win or loss mark and,
// while more fights follow, the line that the next one is about to begin.
#include <cstdint>
#include <memory>

#include "app/uitab/battleSettlement/pieces/SeriesFightMark.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIWushuangMidSellementController : public engine::LayerColor {
 public:
  static constexpr uint8_t kDim = 180;
  // `fightCount` is 0 while the server has not said how many fights follow.
  UIWushuangMidSellementController(int result, int64_t fightNo, int64_t fightCount);
  static std::shared_ptr<UIWushuangMidSellementController> create(int result, int64_t fightNo, int64_t fightCount);
  const char* typeName() const override { return "UIWushuangMidSellementController"; }

  // "第 N 场" in the build's language.
  static std::string fightTitle(int64_t n);
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Text* nextLine() const { return next_.get(); }
  SeriesFightMark* mark() const { return mark_.get(); }

 private:
  std::shared_ptr<engine::ui::Text> title_, next_;
  std::shared_ptr<SeriesFightMark> mark_;
};

}  // namespace orv::app
