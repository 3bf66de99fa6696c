#pragma once
// The reward icon of the whole client: one reward record drawn as a hero's
// portrait, an item's goods icon or a resource's icon, with its count under
// it on request, an information bubble while it is pressed (on request) and a
// source overlay that, once switched on, invites a tap to see where the item
// comes from and opens the item's information panel.
//
// Reward records come from the server, so any kind or id is accepted: a
// record without a kind draws nothing and has no size; a resource kind
// without a picture shows its frame alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/actorIcon/HeroIconParams.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct EncRecord {
  int ID = 0;           // the reward kind, an ERK_ constant; 0 for none
  int64_t Param1 = 0;   // the count
  int64_t Param2 = 0;   // the item or hero id
  std::optional<int> UseIconType;  // 2: the bare resource picture
};

// The options of an icon. hideInfoArrow goes to the item bubble.
struct EncImgOptions {
  std::optional<bool> hideInfoArrow;
};

class EncImg : public engine::ui::Layout {
 public:
  static constexpr int kBareIcon = 2;
  static constexpr float kHeroBorder = 15;
  static constexpr int kHeroFrameColor = 10;
  static constexpr int64_t kHeroShardBase = 30000;  // a hero's shard item is this + the hero id
  static constexpr const char* kCountPlate = "res/common/texture/background/bg_25.png";
  static constexpr float kCountPlateScaleX = 0.3f, kCountPlateScaleY = 0.4f;
  // What a screen presses on the picture (a stamp) goes at this depth: over
  // the picture, under the count's plate and the count.
  static constexpr int kUnderCount = 8;
  static constexpr float kCountDrop = -1;  // the count's foot, just under the icon's bottom edge
  static constexpr const char* kSourcePlus = "res/common/texture/button/add_2.png";
  static constexpr const char* kPressSound = "res/common/sounds/effect/button/panel_3_open.mp3";
  static constexpr int kCardDepth = 100000;  // the cards and the item panel stand above every screen
  static constexpr engine::Color3B kSourceTint{100, 100, 100};

  // `heroObj`: a hero record drawn instead of the reward (its id is the
  // hero's model). `showInfo`: pressing shows the item's or the resource's
  // bubble. `ignoreHeroBorder`: a portrait is trimmed by its 15-wide border.
  EncImg(const EncRecord& enc, bool showNum, const HeroIconParams* heroObj = nullptr, bool showInfo = false,
         bool ignoreHeroBorder = false, EncImgOptions otherParams = {});
  static std::shared_ptr<EncImg> create(const EncRecord& enc, bool showNum = false,
                                        const HeroIconParams* heroObj = nullptr, bool showInfo = false,
                                        bool ignoreHeroBorder = false, EncImgOptions otherParams = {});
  const char* typeName() const override { return "EncImg"; }

  // Shows or updates the count: from 1,000,000 on the whole thousands and "K"
  // in English, else the whole ten-thousands and "万"; below that grouped by
  // threes with commas. A text is shown as it is.
  void showEncNum(int64_t count);
  void showEncNum(const std::string& text);
  // The count as the icon writes it.
  static std::string countText(int64_t count);
  // The overlay on (the picture greyed) or off (the picture white again).
  void setShowSource(bool on);
  // The overlay's touches: a release opens the item's information panel.
  void sourceCallback(engine::ui::TouchEventType phase);

  // The inner picture's file, or nothing when nothing is drawn.
  std::optional<std::string> picturePath() const;
  bool hasPicture() const { return icon_ != nullptr; }
  // The inner picture (the portrait's head, the item's or the resource's
  // picture), tinted by setShowSource.
  engine::ui::ImageView* picture() const { return icon_; }
  engine::ui::Text* countLabel() const { return labEncNum_.get(); }
  engine::ui::ImageView* countPlate() const { return bgForNum_.get(); }
  engine::ui::Layout* sourceLayer() const { return sourceLayer_.get(); }
  ActorIcon* heroIcon() const { return curIcon_.get(); }
  engine::Node* drawn() const { return drawn_.get(); }
  // The card of this icon's kind while or since it was pressed: the goods
  // card for items, the resource card otherwise; none before the first press.
  touchInfoBase* bubble() const;
  itemInfo* info() const { return info_.get(); }
  resItemInfo* resInfo() const { return resInfo_.get(); }
  const std::optional<int64_t>& goodsID() const { return goodsID_; }
  const std::optional<int64_t>& itemId() const { return itemId_; }
  std::optional<int> kind() const { return kind_; }

  // The hero's head and the goods picture.
  static std::string heroHeadPath(int64_t heroId);
  static std::string goodsPicturePath(int64_t goodsId);

  void onExit() override;

 private:
  void drawHero(int64_t heroId, std::optional<int> star, bool ignoreBorder);
  void drawItem(int64_t itemId);
  void drawResource(int kind, std::optional<int> useIconType);
  void buildSourceLayer();
  void onPress(engine::ui::TouchEventType phase);
  void placeBubble(touchInfoBase& card);

  std::optional<int> kind_;
  bool showInfo_ = false;
  EncImgOptions options_;
  std::optional<int64_t> goodsID_, itemId_;
  std::optional<int64_t> count_;
  engine::NodePtr drawn_;
  std::shared_ptr<ActorIcon> curIcon_;
  engine::ui::ImageView* icon_ = nullptr;
  std::shared_ptr<engine::ui::ImageView> bgForNum_;
  std::shared_ptr<engine::ui::Text> labEncNum_;
  std::shared_ptr<engine::ui::Layout> sourceLayer_;
  std::shared_ptr<itemInfo> info_;
  std::shared_ptr<resItemInfo> resInfo_;
};

using EncImgPtr = std::shared_ptr<EncImg>;

}  // namespace orv::app
