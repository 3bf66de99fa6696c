/*
 * Turns a goods id into a picture in a frame, with the id's range deciding the picture folder, the
 * frame number and the layout. The constructor fetches the goods object first, because its colour
 * picks the frame. Both images are scaled to the fixed side, except a hero shard's portrait, which
 * has its own scale and offset. selectAction later animates the finished icon as a whole.
 */
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/events/AppEvents.h"
#include "app/data/GetNormalGoodsShowID.h"
#include "app/models/BagM.h"
#include "app/props/chipcompprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/PortraitSkin.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

bool heroShard(int64_t id) { return idInRange(id, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID); }
bool otherShard(int64_t id) { return idInRange(id, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID); }

// The bag's own object is preferred, so the icon shares it with the bag; a new one is made when
// there is no bag or the bag has none.
std::shared_ptr<Goods> goodsObjectOf(int64_t id) {
  if (BagM)
    if (auto held = BagM->getObjById(id)) return held;
  return Bag::newObj(id);
}

}  // namespace

std::string uiBaseGoodsIcon::picturePathOf(int64_t id) {
  if (heroShard(id))
    return "res/common/texture/head/actor/" + std::to_string(props::heroprop().getHeroIDByHChipID(static_cast<int>(id))) +
           ".png";
  if (otherShard(id)) {
    // A shard is drawn as the item its row composes into; a missing row is logged and falls back
    // to picture 0.
    const auto* row = props::chipcompprop().rowOf(id);
    if (!row) logInfo("uiBaseGoodsIcon: shard %lld has no compose row; picture 0", static_cast<long long>(id));
    return "res/common/texture/head/goods/" + std::to_string(row ? row->DestID : 0) + ".png";
  }
  return "res/common/texture/head/goods/" + std::to_string(getNorGoodsSID(id)) + ".png";
}

// The offset selects the frame set: colour 3 gives 3 for a plain item, 13 for a hero shard and 103
// for another shard. No colour counts as 0.
int uiBaseGoodsIcon::frameNumberOf(int64_t id, std::optional<int> color) {
  const int c = color.value_or(0);
  if (heroShard(id)) return c + 10;
  if (otherShard(id)) return c + 100;
  return c;
}

bool uiBaseGoodsIcon::isHeroShard() const { return heroShard(id_); }

uiBaseGoodsIcon::uiBaseGoodsIcon(int64_t goodsId) : id_(goodsId), obj_(goodsObjectOf(goodsId)) {
  setName(kNodeName);
  setAnchorPoint({0, 0});
  color_ = obj_->getColor();

  icon_ = ui::ImageView::create(picturePathOf(id_));
  icon_->setAnchorPoint({0, 0});
  const float w = icon_->getContentSize().width;
  // A picture reporting no width keeps scale 1, which avoids a division by zero.
  icon_->setScale(w > 0 ? kSide / w : 1);
  addChild(icon_);

  frame_ = ui::ImageView::create("res/common/texture/color/goods/" + std::to_string(frameNumberOf(id_, color_)) + ".png");
  frame_->setAnchorPoint({0, 0});
  addChild(frame_);
  if (isHeroShard()) {
    // The portrait stands above and beyond the shard frame.
    frame_->setLocalZOrder(1);
    icon_->setLocalZOrder(2);
    // This replaces the fitted scale set above.
    icon_->setScale(0.7f);
    icon_->setPosition(-12, -13);
    dressPortrait(*icon_, props::heroprop().getHeroIDByHChipID(static_cast<int>(id_)));
  }
  const float fw = frame_->getContentSize().width;
  frame_->setScale(fw > 0 ? kSide / fw : 1);

  setContentSize({kSide, kSide});
  // A hero shard stays unclipped, since clipping would cut off the portrait that starts at -12,
  // -13.
  if (!isHeroShard()) setCoreRectClipp(kClipRadius, otherShard(id_) ? std::optional<float>(kShardCorner) : std::nullopt);
}

std::shared_ptr<uiBaseGoodsIcon> uiBaseGoodsIcon::create(int64_t goodsId) { return make<uiBaseGoodsIcon>(goodsId); }

void uiBaseGoodsIcon::selectAction(std::function<void()> cb, bool lockTouch) {
  if (lockTouch) setTouchEnabled(false);
  // The resting scale and position are taken once, so a second press during a squeeze still
  // returns to the true rest and not to a half-shrunk state.
  if (!iconScale_) {
    iconScale_ = getScale();
    nowPos_ = getPosition();
  }
  const float scale = *iconScale_;
  // The anchor is the lower left corner, so shrinking needs a shift. At scale 1 the side goes from
  // 80 to 72, and moving by 4 keeps the centre.
  const float shift = 0.1f * getLen() / 2;
  // The steps run on this icon, which owns them.
  auto sound = CallFunc::create([this, cb = std::move(cb), lockTouch] {
    if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 1}, {"name", "bag"}});
    // Touch comes back before the callback runs, so a callback that turns it off has the last
    // word.
    if (lockTouch) setTouchEnabled(true);
    if (cb) cb();
  });
  runAction(Sequence::create(std::move(sound),
                             Spawn::create(ScaleTo::create(0.05, scale - 0.1f), MoveBy::create(0.05, {shift, shift})),
                             Spawn::create(ScaleTo::create(0.05, scale), MoveTo::create(0.05, nowPos_))));
}

}  // namespace orv::app
