#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/goods/Equip.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kEquipCompareArrows[][2] = {{"com", "res/common/texture/up_yellow.png"},
                                                  {"replace_down", "res/common/texture/up_red.png"},
                                                  {"replace_up", "res/common/texture/up_green.png"},
                                                  {"stren", "res/common/texture/up_blue.png"}};

std::shared_ptr<ui::Text> equipCompareLabel(float size) {
  LabelParams p;
  p.size = size;
  auto t = MyLabel::create(p);
  t->setAnchorPoint({0, 1});
  return t;
}

std::string equipCompareGoodsName(int64_t id) {
  const props::GoodsRow* row = props::goodsprop().rowOf(id);
  return row ? row->Name.pick() : std::to_string(id);
}

}  // namespace

EquipCompare::EquipCompare(std::optional<ScreenRef> uiC) : uiC_(std::move(uiC)) {}

std::shared_ptr<EquipCompare> EquipCompare::create(std::optional<ScreenRef> uiC) {
  auto c = make<EquipCompare>(std::move(uiC));
  c->build();
  return c;
}

void EquipCompare::build() {
  setContentSize({kWidth, kHeight});
  setVisible(false);
  auto bg = ui::ImageView::create(kBackground);
  bg->setScale9Enabled(true);
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({kWidth, kHeight});
  bg->setAnchorPoint({0, 0});
  addChild(bg);
  left_ = equipCompareLabel(20);
  left_->setPosition(15, kHeight - 15);
  addChild(left_, 1);
  right_ = equipCompareLabel(20);
  right_->setPosition(kWidth / 2 + 25, kHeight - 15);
  addChild(right_, 1);
  arrow_ = ui::ImageView::create();
  arrow_->setPosition(kWidth / 2, kHeight - 40);
  arrow_->setVisible(false);
  addChild(arrow_, 1);
  cost_ = equipCompareLabel(18);
  cost_->setPosition(15, 75);
  addChild(cost_, 1);
  returned_ = equipCompareLabel(18);
  returned_->setPosition(kWidth / 2 + 25, 75);
  addChild(returned_, 1);
  pointer_ = ui::ImageView::create("res/common/texture/background/bg_29_trangle.png");
  pointer_->setVisible(false);
  addChild(pointer_, 2);
}

std::string EquipCompare::describe(const Equip* item) const {
  if (!item) return "";
  return item->getName() + "\n" + getLangTxt("战力") + ": " + std::to_string(item->getPower());
}

void EquipCompare::setData(const Equip* current, const Equip* other, int, const Hero*, Node* anchor, bool) {
  leftText_ = describe(current);
  rightText_ = describe(other);
  left_->setString(leftText_);
  right_->setString(rightText_);
  setEquipCompareCost(std::nullopt, {});
  // Beside the anchor: to its right while the screen has room, else to its left.
  const Size screen = screenSize();
  Vec2 at{screen.width / 2 - kWidth / 2, screen.height / 2 - kHeight / 2};
  if (anchor && getParent()) {
    const Size a = anchor->getContentSize();
    Vec2 world = anchor->convertToWorldSpace({a.width, a.height / 2});
    if (world.x + kWidth > screen.width) world = anchor->convertToWorldSpace({0, a.height / 2}) - Vec2{kWidth, 0};
    world.y = std::clamp(world.y - kHeight / 2, 0.0f, std::max(0.0f, screen.height - kHeight));
    at = getParent()->convertToNodeSpace(world);
  }
  setPosition(at);
  if (Audio) Audio->playSound(kOpenSound, soundOwnerOf(uiC_), false);
  setVisible(true);
}

void EquipCompare::setArrowPositionTarget(Node* node) {
  if (!node || !getParent()) {
    pointer_->setVisible(false);
    return;
  }
  const Size s = node->getContentSize();
  pointer_->setPosition(convertToNodeSpace(node->convertToWorldSpace({s.width / 2, s.height / 2})));
  pointer_->setVisible(true);
}

void EquipCompare::setEquipCompareCost(const std::optional<EquipCompareCost>& cost,
                                       const std::map<int64_t, int64_t>& returnedGems) {
  costText_.clear();
  if (cost && !cost->empty()) {
    costText_ = cost->title + ": " + std::to_string(cost->coin);
    for (const auto& [id, n] : cost->goods) costText_ += "\n" + equipCompareGoodsName(id) + " x" + std::to_string(n);
  }
  returnedText_.clear();
  if (!returnedGems.empty()) {
    returnedText_ = getLangTxt("替换返还宝石");
    for (const auto& [id, n] : returnedGems) returnedText_ += "\n" + equipCompareGoodsName(id) + " x" + std::to_string(n);
  }
  cost_->setString(costText_);
  returned_->setString(returnedText_);
}

void EquipCompare::setEquipCompareState(const std::string& kind) {
  state_ = kind;
  for (const auto& [name, file] : kEquipCompareArrows)
    if (kind == name) {
      arrow_->loadTexture(file);
      arrow_->setVisible(true);
      return;
    }
  arrow_->setVisible(false);
}

void EquipCompare::hideCompare() { setVisible(false); }

void installEquipCompare() {
  setEquipCompareMaker([](std::optional<ScreenRef> uiC) -> std::shared_ptr<EquipComparePopup> {
    return EquipCompare::create(std::move(uiC));
  });
}

}  // namespace orv::app
