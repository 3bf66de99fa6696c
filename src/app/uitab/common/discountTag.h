#pragma once
// The discount tag of the shops' goods cells and the activities' sale rows:
// the tag picture with the discount written on it, "8折" in Chinese and
// "-20%" in English for a price factor of 0.8. Only a factor strictly
// between 0 and 1 is a discount; any other hides the tag.
#include <memory>
#include <optional>
#include <string>

#include "app/models/Decimal.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class discountTag : public engine::ui::ImageView {
 public:
  static constexpr const char* kPicture = "res/uitab/uiShop/texture/disTag.png";
  static constexpr float kFontSize = 18;

  discountTag(float fontSize, engine::Color3B colour);
  explicit discountTag(std::shared_ptr<engine::ui::Text> lab);
  static std::shared_ptr<discountTag> create(Decimal factor, float fontSize = kFontSize,
                                             engine::Color3B colour = engine::Color3B::white());
  // With a label of the caller's own (its size and outline) as `lab`.
  static std::shared_ptr<discountTag> create(Decimal factor, std::shared_ptr<engine::ui::Text> lab);
  const char* typeName() const override { return "discountTag"; }

  // The text of a factor ("8折", "7.5折"; "-20%", "-25%"); empty when the
  // factor is no discount.
  static std::string textOf(Decimal factor);
  // Shows that discount, or hides the tag when the factor is none.
  void setDcnt(Decimal factor);
  // The discount shown; none while hidden.
  std::optional<Decimal> discount() const { return discount_; }
  engine::ui::Text* label() const { return label_.get(); }
  engine::ui::Text* lab() const { return label_.get(); }
  // Another tag picture; the label stays centred on it.
  void loadTexture(const std::string& path);

 private:
  std::optional<Decimal> discount_;
  std::shared_ptr<engine::ui::Text> label_;
};

}  // namespace orv::app
