#pragma once
// The mines' reward box: what an own mine produced, or what a won rob gave,
// one row per reward record with its icon and amount. Confirming posts
// MINE_FINISH {Idx} for an own mine (MINE_PLUNDER_ENC for a rob), sets every
// total of the player and the bag to the record's CurValue, and closes.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app::mineUi {

class mineAwardBox : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 450;
  static constexpr float kHeight = 350;
  static constexpr float kListHeight = 200;
  static constexpr float kCellWidth = 65;
  static constexpr float kCellHeight = 85;
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr const char* kTitle = "获得统计";

  // `payload` is MINE_ENC_ACK's: {data: EncLst, Idx (own mines only)}.
  // Nothing is built until doInit().
  static std::shared_ptr<mineAwardBox> create(nlohmann::json payload, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mineAwardBox"; }

  // Builds and shows the box.
  void doInit();
  // The confirm button's release: posts, applies, closes; once.
  void confirm();

  std::optional<int64_t> ownIdx() const { return idx_; }
  // The row labels in list order.
  std::vector<std::string> rowTexts() const;
  engine::ui::Button* confirmButton() const { return confirm_.get(); }
  engine::ui::Layout* panel() const { return panel_.get(); }
  bool confirmed() const { return confirmed_; }

 private:
  struct Reward {
    int kind = 0;
    int64_t gained = 0;
    std::optional<int64_t> goodsId;
    std::optional<int64_t> total;
    nlohmann::json record;  // applied as it came
  };
  void readRewards(const nlohmann::json& payload);
  void applyRewards() const;
  void doClose();

  std::weak_ptr<UIControl> uiC_;
  std::optional<int64_t> idx_;
  std::vector<Reward> rewards_;
  std::shared_ptr<engine::ui::Layout> panel_;
  std::shared_ptr<engine::ui::Button> confirm_;
  std::vector<std::string> rowTexts_;
  bool confirmed_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
