#pragma once
// One line of the money tree's notice area: who shook, what fell and, for a
// lucky shake, its multiplier: "Aster 摇到 金币x500 (好运x2)".
#include <memory>
#include <string>

#include "app/uitab/altar/moneytree/moneytreeShake.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class specialLabel;
}

namespace orv::app::moneytree {

class moneytreeNoticeLab : public engine::ui::Layout {
 public:
  static constexpr float kW = 440, kH = 30, kLeft = 10, kFont = 20, kLuckGap = 10;
  // How far an item label with a kind picture steps back after relabelling.

  explicit moneytreeNoticeLab(ShakeRecord rec);
  static std::shared_ptr<moneytreeNoticeLab> create(const ShakeRecord& rec);
  const char* typeName() const override { return "moneytreeNoticeLab"; }

  const ShakeRecord& record() const { return rec_; }
  // The line's pieces joined, as a player reads it.
  std::string text() const;
  std::string rewardText() const { return reward_; }
  engine::Color3B rewardColor() const { return rewardColour_; }
  bool lucky() const { return luck_ != nullptr; }
  // An item's name label (with its kind picture, if any); null for other kinds.
  specialLabel* itemLabel() const { return itemLab_; }

 private:
  engine::ui::Text* piece(const std::string& s, engine::Color3B colour, float& x);

  ShakeRecord rec_;
  std::string nick_, said_, reward_, luckText_;
  engine::Color3B rewardColour_{};
  engine::ui::Text* luck_ = nullptr;
  specialLabel* itemLab_ = nullptr;
};

}  // namespace orv::app::moneytree
