/*
 * Draws a portrait from parts laid out in a fixed square and resizes it by scaling the whole node,
 * so part positions need no change with size. playerIcon puts its widgets together on the first
 * init and reuses them afterwards, changing only the picture, the level and the head's fit. The
 * key map is shared by base and subclass for looking parts up.
 */
#include "app/uitab/arena/icon/playerIcon.h"

#include <cmath>

#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::arenaIcon {

using namespace engine;

// ---- baseIcon ------------------------------------------------------------------------------

baseIcon::baseIcon() {
  setAnchorPoint({0, 0});
  setContentSize({kSide, kSide});
}

std::shared_ptr<baseIcon> baseIcon::create() { return make<baseIcon>(); }

// The scale is target width over content width: a node 220 wide fitted to 110 gets 0.5, and its
// height follows by the same factor. A node of zero width keeps its scale, which avoids a division
// by zero.
void baseIcon::setUiScale(Node& node, const std::string& key, std::optional<float> width) {
  const float w = node.getContentSize().width;
  const float target = width.value_or(kSide);
  if (w > 0) node.setScale(target / w);
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPosition(kSide / 2, kSide / 2);
  // A bare pointer that does not keep the node alive, so an entry is good only as long as its
  // node. Using a key again replaces the entry.
  uiMap_[key] = &node;
}

void baseIcon::setLen(float n) {
  // NaN compares false with everything, so n <= 0 alone would let it through to the scale.
  if (!std::isfinite(n) || n <= 0) {
    logError("playerIcon: a side of %g is no size; the icon stays %g wide", static_cast<double>(n),
             static_cast<double>(len_));
    return;
  }
  // Against the square the parts are laid out in, so every call shows the
  // icon n wide.
  setScale(n / kSide);
  len_ = n;
}

Node* baseIcon::part(const std::string& key) const {
  auto it = uiMap_.find(key);
  return it == uiMap_.end() ? nullptr : it->second;
}

// ---- playerIcon ----------------------------------------------------------------------------

playerIcon::playerIcon(std::optional<int64_t> mid) {
  if (mid) init(*mid);
}

std::shared_ptr<playerIcon> playerIcon::create(std::optional<int64_t> mid) { return make<playerIcon>(mid); }

std::string playerIcon::headPath(int64_t mid) { return std::string(kHeadDir) + std::to_string(mid) + ".png"; }

void playerIcon::build() {
  bg_ = ui::ImageView::create(kFrame);
  addChild(bg_, 0);
  head_ = ui::ImageView::create(headPath(1));
  addChild(head_, 1);  // above the frame
  setUiScale(*bg_, "bg", len_);
  lvlbg_ = ui::ImageView::create(kBadge);
  lvlbg_->setAnchorPoint({0.5f, 0.5f});
  lvlbg_->setPosition(kBadgeX, kBadgeY);
  addChild(lvlbg_, 2);
  LabelParams p;
  p.size = kFontSize;
  lvlLab_ = MyLabel::newShadow(p);
  lvlLab_->setAnchorPoint({0.5f, 0.5f});
  const Size b = lvlbg_->getContentSize();
  lvlLab_->setPosition(b.width / 2, b.height / 2 - 1);
  // As a child of the badge the label is placed in the badge's coordinates and disappears with it,
  // so init only has to hide the badge.
  lvlbg_->addChild(lvlLab_);
  isInit_ = true;
}

// build has to come first, since the widgets used below are null until then. Without a level the
// label keeps its old text, unseen under the hidden badge.
void playerIcon::init(int64_t mid, std::optional<int64_t> lvl) {
  if (!isInit_) build();
  if (lvl) lvlLab_->setString(std::to_string(*lvl));
  lvlbg_->setVisible(lvl.has_value());
  head_->loadTexture(headPath(mid));
  // A head without a picture still says whose it is.
  dressPortrait(*head_, mid);
  // The fit depends on the head's content width, so it is worked out after the picture is set, not
  // before.
  setUiScale(*head_, "head", kSide);
}

// ---- playerTouchIcon -----------------------------------------------------------------------

playerTouchIcon::playerTouchIcon(std::optional<int64_t> mid) : playerIcon(mid) { setTouchEnabled(true); }

std::shared_ptr<playerTouchIcon> playerTouchIcon::create(std::optional<int64_t> mid) {
  return make<playerTouchIcon>(mid);
}

}  // namespace orv::app::arenaIcon
