#pragma once
// The first-recharge gift screen, as far as the city's icon strip needs it:
// over a darkened screen, the gift's title, what the first purchase brings,
// a claim button while the gift waits to be claimed, and a close button. It
// adds itself to the running scene's top when created.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiFirstRecharge : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr int kZOrder = 9000;

  uiFirstRecharge();
  // Builds the screen and shows it on the running scene.
  static std::shared_ptr<uiFirstRecharge> create();
  const char* typeName() const override { return "uiFirstRecharge"; }
  void close();
  engine::ui::Text* title() const { return title_.get(); }

 private:
  void build();
  std::shared_ptr<engine::ui::Text> title_;
};

}  // namespace orv::app
