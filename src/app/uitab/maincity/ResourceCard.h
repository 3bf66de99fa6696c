#pragma once
// What a tap on one of the resource bar's currency buttons opens: the
// resource's card (icon, name, the amount the player holds now and what the
// resource is for) just under the button, over a transparent catcher that
// covers the screen. The next tap anywhere closes it; a second card replaces
// the first.
#include <memory>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class resItemInfo;

class ResourceCard : public engine::ui::Layout {
 public:
  static constexpr const char* kName = "resourceCard";
  static constexpr float kGapBelow = 6;

  // Opens the card of resource `kind` (an ERK_ kind) under `button` on the
  // running scene; none without a scene.
  static std::shared_ptr<ResourceCard> open(int kind, engine::ui::Widget& button);
  const char* typeName() const override { return "ResourceCard"; }

  resItemInfo& card() { return *card_; }
  int kind() const { return kind_; }

 private:
  void build(int kind, engine::ui::Widget& button);

  std::shared_ptr<resItemInfo> card_;
  int kind_ = 0;
};

}  // namespace orv::app
