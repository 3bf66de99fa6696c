#pragma once
// A player's head portrait (not a hero's) on a square frame, with an
// optional level badge in the top-left corner: the rank rows, the opponent
// cards, the mine and shop strips place it. baseIcon holds the square and
// scales parts into it; playerIcon adds frame, head and badge;
// playerTouchIcon takes touches so that its owner can react to them.
//
// Parts are laid out in the icon's own 110 square; setLen scales the whole
// icon to show it n pixels wide, whatever the order of the calls.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

// Its own namespace: the hero portraits of the kit have a base of the same
// name.
namespace orv::app::arenaIcon {

class baseIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = 110;

  baseIcon();
  static std::shared_ptr<baseIcon> create();
  const char* typeName() const override { return "arenaBaseIcon"; }

  // Scales `node` (already a child) uniformly to `width` (the square's side
  // when not given), centres it in the square and keeps it under `key`.
  void setUiScale(engine::Node& node, const std::string& key, std::optional<float> width = std::nullopt);
  // The side the icon is shown at.
  float getLen() const { return len_; }
  // Shows the icon `n` wide (n above 0; others are ignored, logged).
  void setLen(float n);
  // A part by key, or null.
  engine::Node* part(const std::string& key) const;

 protected:
  float len_ = kSide;
  std::map<std::string, engine::Node*> uiMap_;
};

class playerIcon : public baseIcon {
 public:
  static constexpr const char* kFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr float kBadgeX = 22, kBadgeY = 88, kFontSize = 18;

  // With a model id the head shows at once; without, nothing until init.
  explicit playerIcon(std::optional<int64_t> mid = std::nullopt);
  static std::shared_ptr<playerIcon> create(std::optional<int64_t> mid = std::nullopt);
  const char* typeName() const override { return "playerIcon"; }

  // The head of model `mid`, and the level on the badge (hidden without).
  void init(int64_t mid, std::optional<int64_t> lvl = std::nullopt);
  static std::string headPath(int64_t mid);

  bool isInit() const { return isInit_; }
  engine::ui::ImageView* bg() const { return bg_.get(); }
  engine::ui::ImageView* head() const { return head_.get(); }
  engine::ui::ImageView* lvlbg() const { return lvlbg_.get(); }
  engine::ui::Text* lvlLab() const { return lvlLab_.get(); }

 private:
  void build();
  bool isInit_ = false;
  std::shared_ptr<engine::ui::ImageView> bg_, head_, lvlbg_;
  std::shared_ptr<engine::ui::Text> lvlLab_;
};

class playerTouchIcon : public playerIcon {
 public:
  // The head of the record's model id (none: empty until init), taking
  // touches; a tap does nothing itself. The owner sets whether touches
  // pass on to the widgets behind (setSwallowTouches).
  explicit playerTouchIcon(std::optional<int64_t> mid);
  static std::shared_ptr<playerTouchIcon> create(std::optional<int64_t> mid);
  const char* typeName() const override { return "playerTouchIcon"; }
};

}  // namespace orv::app::arenaIcon
