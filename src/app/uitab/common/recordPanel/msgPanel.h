#pragma once
// The speech bubble of a record row: the challenge message, its tail
// pointing at the side that wrote it (left and white for the player's own,
// right and green for the opponent's). An empty message hides the bubble.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/common/text/FittedLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class msgPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kBubble = "res/common/texture/background/bg_25.png";
  static constexpr const char* kTail = "res/common/texture/background/bg_29_trangle.png";
  static constexpr float kWidth = 320, kHeight = 70, kWrap = 260, kTailY = 43;

  msgPanel();
  static std::shared_ptr<msgPanel> create() { return engine::make<msgPanel>(); }
  const char* typeName() const override { return "msgPanel"; }

  // chlgID is who wrote the message (compared with the player's id).
  void setMsg(const std::string& msg, int64_t chlgID);

  engine::ui::ImageView& msgBg() { return *msgBg_; }
  engine::ui::ImageView& trangle() { return *trangle_; }
  specialLabel& msg() { return *msg_; }

 private:
  std::shared_ptr<engine::ui::ImageView> msgBg_, trangle_;
  std::shared_ptr<specialLabel> msg_;
};

}  // namespace orv::app
