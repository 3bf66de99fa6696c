#pragma once
// A tile that leads elsewhere: a plate with an icon, a title and an info
// text hanging below it, which calls back with its id when tapped. The plate
// takes the touches; a press shrinks the whole tile.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/effect/AppearBases.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class JumpButtonUI : public BaseButtonUI_CCS {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_9.png";
  static constexpr float kWidth = 95, kHeight = 120;
  static constexpr float kIconY = 10, kTitleInset = 10;
  static constexpr float kInfoWidth = 100, kInfoHeight = 100;
  static constexpr engine::Color3B kTitleColor{251, 193, 60};
  static constexpr float kPressScale = 0.9f;
  using Callback = std::function<void(int id)>;

  JumpButtonUI(Callback callback, int id);
  static std::shared_ptr<JumpButtonUI> create(Callback callback, int id);
  const char* typeName() const override { return "JumpButtonUI"; }

  void setIconPath(const std::string& path);
  void setTitle(const std::string& text);
  // The info text stays inside its area and wraps there.
  void setInfo(const std::string& text);
  void setTextSize(float width, float height);
  // Places the icon and the title again.
  void redraw();
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  NineEnabledImageView& plate() { return *bg_; }
  engine::ui::ImageView& icon() { return *icon_; }
  BaseLabel& titleLabel() { return *title_; }
  engine::ui::Text& infoLabel() { return *label_; }
  int id() const { return id_; }

 private:
  void onPlateTouch(engine::ui::TouchEventType type);

  Callback callback_;
  int id_;
  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<engine::ui::ImageView> icon_;
  std::shared_ptr<BaseLabel> title_;
  std::shared_ptr<engine::ui::Text> label_;
};

}  // namespace orv::app
