#pragma once
// What the two offer cards of the offers panel share (180 x 300): a title,
// the recommended hero's portrait with its ribbon, the output bonus, the
// "can mine for" line and the button "开采" that opens the mine line-up.
#include <cstdint>
#include <memory>
#include <string>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class mineOfferItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 180, kHeight = 300;

  // The button "开采".
  virtual void btnClickOn() = 0;

  int heroId() const { return mid_; }
  int addValue() const { return addValue_; }
  std::string titleText() const;
  engine::Color3B titleColor() const;
  std::string bonusText() const;
  // The duration or the time left, as shown after "可开采：".
  std::string timeText() const;
  engine::ui::Button* button() const { return button_.get(); }

 protected:
  // Builds the card; `title` already looked up.
  void buildCard(const std::string& title, engine::Color3B titleColor);
  void setTimeText(const std::string& text);
  // The line-up of the mines with an empty edited formation, the offer's
  // hero recommended.
  void openLineup();

  int mid_ = 0;
  int addValue_ = 0;
  std::shared_ptr<engine::ui::Text> title_, bonus_, timeLead_, time_;
  std::shared_ptr<engine::ui::Button> button_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
