#pragma once
// The 80-point icon of a goods id (item, equipment, gem, shard): its picture
// in its colour frame, clipped with rounded corners. A hero shard shows its
// hero's portrait standing out of the shard frame; another shard shows the
// item it composes into in the shard frame. The icon holds the bag's goods
// object of its id, or a new one when the player has none.
#include <functional>
#include <memory>
#include <optional>

#include "app/models/goods/Goods.h"
#include "app/uitab/common/ClipLayout.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

class uiBaseGoodsIcon : public ClipLayout {
 public:
  static constexpr float kSide = 80;
  static constexpr float kClipRadius = 8, kShardCorner = 25;
  static constexpr const char* kNodeName = "fadeChilds";  // the bag's nested fades reach its children

  explicit uiBaseGoodsIcon(int64_t goodsId);
  static std::shared_ptr<uiBaseGoodsIcon> create(int64_t goodsId);
  const char* typeName() const override { return "uiBaseGoodsIcon"; }

  // The press squeeze: the bag's selection sound and `cb`, then the icon
  // shrinks by 0.1 about its centre and comes back (0.05 s each). With
  // `lockTouch` the icon takes no touch until the sound step.
  void selectAction(std::function<void()> cb, bool lockTouch = false);
  int64_t getGoodsID() const { return id_; }
  const std::shared_ptr<Goods>& getGoodsObj() const { return obj_; }
  void setLen(float len) { setScale(len / kSide); }
  float getLen() const { return kSide * getScale(); }

  // The picture and frame of a goods id, and the frame number.
  static std::string picturePathOf(int64_t goodsId);
  static int frameNumberOf(int64_t goodsId, std::optional<int> color);
  bool isHeroShard() const;

  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::ImageView& frame() { return *frame_; }
  std::optional<int> color() const { return color_; }

 private:
  int64_t id_;
  std::shared_ptr<Goods> obj_;
  std::optional<int> color_;
  std::shared_ptr<engine::ui::ImageView> icon_, frame_;
  std::optional<float> iconScale_;
  engine::Vec2 nowPos_;
};

using uiBaseGoodsIconPtr = std::shared_ptr<uiBaseGoodsIcon>;

}  // namespace orv::app
