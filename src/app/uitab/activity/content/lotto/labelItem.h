#pragma once
// One line of the lotto's win list: "恭喜" <nickname> "人品爆表，抽奖获得"
// <amount> <unit>, the pieces side by side on a line of 480 by 28.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

// The colours of the lotto's text lines, the panel's and the win list's.
inline constexpr engine::Color3B kLottoLineWhite{255, 255, 255};
inline constexpr engine::Color3B kLottoLineGold{255, 225, 0};

struct labelItemParams {
  std::string Nickname;
  int64_t gold = 0;
};

class labelItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 480, kHeight = 28;
  static constexpr float kFontSize = 20;

  explicit labelItem(labelItemParams params);
  static std::shared_ptr<labelItem> create(labelItemParams params);
  const char* typeName() const override { return "labelItem"; }

  // The pieces joined, as the line reads.
  std::string text() const;
  const std::vector<engine::ui::TextPtr>& pieces() const { return pieces_; }
  const labelItemParams& params() const { return params_; }

  // "<amount> 钻石" in a Chinese build, "<amount> diamonds in lottery" otherwise.
  static std::string amountText(int64_t gold);

 private:
  labelItemParams params_;
  std::vector<engine::ui::TextPtr> pieces_;
};

}  // namespace orv::app::activityUi
