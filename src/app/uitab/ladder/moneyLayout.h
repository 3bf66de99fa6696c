#pragma once
// A row of three reward amounts: coins, diamonds and a medal currency, each
// an icon on a small number plate. Amounts show exactly as passed, fractions
// included and without float noise (12.5 reads "12.5"); callers that want
// whole numbers round first. An absent or non-finite amount reads "—".
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// The shortest text that reads back as `v`, in plain decimals ("25000",
// "12.5", "0.1"); "—" for a non-finite value. Negative zero reads "0".
std::string moneyAmountText(double v);

class moneyLayout : public engine::ui::Layout {
 public:
  static constexpr float kW = 665, kH = 35;
  static constexpr float kPlateH = 24;
  static constexpr float kPlateW[3] = {104, 84, 84};
  static constexpr float kIconScale[3] = {0.6f, 0.6f, 0.5f};
  static constexpr float kValueSize = 20;
  static constexpr const char* kPlate = "res/common/texture/background/bg_number.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kGold = "res/common/texture/gold.png";
  static constexpr const char* kMedal = "res/common/texture/FWMedal.png";
  static constexpr const char* kAbsent = "—";

  moneyLayout();
  static std::shared_ptr<moneyLayout> create();
  const char* typeName() const override { return "moneyLayout"; }

  void setAward(std::optional<double> coin, std::optional<double> gold, std::optional<double> medal);
  // Replaces the third icon's picture.
  void setMoneyIcon(const std::string& path);

  // The three amounts as shown: coin, gold, medal.
  std::array<std::string, 3> values() const;
  engine::ui::ImageView* bg(int i) const { return bg_.at(i).get(); }
  engine::ui::ImageView* icon(int i) const { return icon_.at(i).get(); }
  engine::ui::Text* coin() const { return value_[0].get(); }
  engine::ui::Text* gold() const { return value_[1].get(); }
  engine::ui::Text* ladMoney() const { return value_[2].get(); }

 private:
  void initView();

  std::array<std::shared_ptr<engine::ui::ImageView>, 3> bg_{};
  std::array<std::shared_ptr<engine::ui::ImageView>, 3> icon_{};
  std::array<std::shared_ptr<engine::ui::Text>, 3> value_{};
};

}  // namespace orv::app
