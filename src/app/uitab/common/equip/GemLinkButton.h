#pragma once
// One gem hole of an item on the gem-fitting panel: the fitted gem's picture
// and name, the sign that a gem can be fitted, the upgrade arrow and the
// fitting animation.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ClipLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class GemLinkButton : public engine::ui::Layout {
 public:
  static constexpr float kSide = 60;
  using ClickCB = std::function<void(GemLinkButton&)>;

  GemLinkButton(int holeId, ClickCB onClick);
  static std::shared_ptr<GemLinkButton> create(int holeId, ClickCB onClick = nullptr);
  const char* typeName() const override { return "GemLinkButton"; }

  void setInlayIconVisible(bool visible);
  // With a gem id: its picture and frame; without: only their visibility.
  void setIconVisible(bool visible, std::optional<int64_t> gemId = std::nullopt);
  void setLabel(const std::string& text);
  void playSuccessEffect();
  void setUpArrowVisible(bool visible);
  float getWidth() const { return kSide; }
  float getHeight() const { return kSide; }

  int id() const { return id_; }
  // The hole's state as the gem panel keeps it: none, 1 (a gem fits) or 2 (fitted).
  std::optional<int> state;

  ClipLayout& ui() { return *ui_; }
  engine::ui::ImageView* inlayIcon() const { return inlayIcon_.get(); }
  engine::ui::ImageView* icon() const { return icon_.get(); }
  engine::ui::ImageView* frame() const { return frame_.get(); }
  engine::ui::Text* nameLab() const { return nameLab_.get(); }
  engine::ui::ImageView* upArrow() const { return upArrow_.get(); }

 private:
  void init();
  void onRelease();

  int id_;
  ClickCB clickCB_;
  std::shared_ptr<ClipLayout> ui_;
  std::shared_ptr<engine::ui::ImageView> inlayIcon_, icon_, frame_, upArrow_;
  std::shared_ptr<engine::ui::Text> nameLab_;
};

// A compact row of gem holes with the colours of the gems fitted in an item.
class Mosaicker : public engine::ui::Layout {
 public:
  static constexpr float kStep = 28, kFirstX = 10, kY = 12;
  Mosaicker(std::optional<int> holeCount, bool withBg);
  static std::shared_ptr<Mosaicker> create(std::optional<int> holeCount, bool withBg = false) {
    return engine::make<Mosaicker>(holeCount, withBg);
  }
  const char* typeName() const override { return "Mosaicker"; }
  // The SkinColor of each fitted gem, in hole order.
  void setGem(const std::optional<std::vector<int>>& skins);
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }
  const std::vector<std::shared_ptr<engine::ui::ImageView>>& holes() const { return holes_; }
  const std::vector<std::shared_ptr<engine::ui::ImageView>>& grooves() const { return grooves_; }
  engine::ui::ImageView* backing() const { return backing_.get(); }

 private:
  float w_ = 0, h_ = 0;
  std::vector<std::shared_ptr<engine::ui::ImageView>> holes_, grooves_;
  std::shared_ptr<engine::ui::ImageView> backing_;
};

}  // namespace orv::app
