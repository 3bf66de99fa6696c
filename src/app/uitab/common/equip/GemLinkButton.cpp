/*
 * Draws gem holes in two forms: a 60 by 60 button for a single hole and a compact row for a whole
 * item. The button keeps its hole and gem pictures in a clip layout and puts the name and upgrade
 * arrow on itself, outside the clip. Taps and the guide's click event both end in onRelease.
 * Buttons must be made through create, which runs the guide registration once a shared pointer
 * owns the button. The row fixes its holes when built, and setGem then only changes the gem
 * pictures.
 */
#include "app/uitab/common/equip/GemLinkButton.h"

#include <algorithm>

#include "app/uitab/common/text/MyLabel.h"
#include "app/guide/GuideM.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/equip/SuccessEffect.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr int kMaxHoles = 16;  // no item has more; a bigger count is clamped
}

GemLinkButton::GemLinkButton(int holeId, ClickCB onClick) : id_(holeId), clickCB_(std::move(onClick)) {
  setAnchorPoint({0, 0});
  setContentSize({kSide, kSide});
  ui_ = ClipLayout::create();
  ui_->setAnchorPoint({0, 0});
  ui_->setContentSize({kSide, kSide});
  addChild(ui_);
  auto hole = ui::ImageView::create("res/common/texture/background/bg_icon_1.png");
  hole->setAnchorPoint({0.5f, 0.5f});
  hole->setPosition(30, 30);
  ui_->addChild(hole);
  setTouchEnabled(true);
  // The handler belongs to this button and dies with it.
  addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) onRelease();
  });
}

std::shared_ptr<GemLinkButton> GemLinkButton::create(int holeId, ClickCB onClick) {
  auto b = make<GemLinkButton>(holeId, std::move(onClick));
  b->init();
  return b;
}

// Registers just the hole that the guide condition currently names; without the guide objects or a
// matching target the button works as usual. It cannot run in the constructor, where
// shared_from_this has no owner yet.
void GemLinkButton::init() {
  if (!GuideM || !GuidCondIDM) return;
  auto target = GuidCondIDM->getCanInlayObj();
  if (!target || target->holeID != id_) return;
  // A weak handle, so the registered handler neither keeps the button alive nor reaches it after
  // its end.
  std::weak_ptr<Node> self = weak_from_this();
  GuideM->regGuidNodeClickEvent(shared_from_this(), "GemSlot_canInlay", [self](Node&, TouchEventType t, int) {
    if (auto b = std::static_pointer_cast<GemLinkButton>(self.lock()); b && t == TouchEventType::Ended)
      b->onRelease();
    return true;  // a step bound to the hole advances even without a callback
  });
}

void GemLinkButton::onRelease() {
  if (clickCB_) clickCB_(*this);
}

void GemLinkButton::setInlayIconVisible(bool visible) {
  // Hiding a sign that was never shown creates nothing.
  if (!inlayIcon_) {
    if (!visible) return;
    inlayIcon_ = ui::ImageView::create("res/common/texture/button/add_2.png");
    inlayIcon_->setAnchorPoint({0.5f, 0.5f});
    inlayIcon_->setPosition(42, 42);
    ui_->addChild(inlayIcon_, 2);
  }
  inlayIcon_->setVisible(visible);
}

// A gem id loads its pictures even when visible is false, so a hole can be prepared while hidden.
// Without an id, a hole that never had a gem has nothing to show and the call does nothing.
void GemLinkButton::setIconVisible(bool visible, std::optional<int64_t> gemId) {
  if (gemId) {
    if (!icon_) {
      icon_ = ui::ImageView::create();
      frame_ = ui::ImageView::create();
      for (auto* v : {&icon_, &frame_}) {
        (*v)->setAnchorPoint({0.5f, 0.5f});
        (*v)->setPosition(30, 30);
        ui_->addChild(*v, 1);
      }
    }
    icon_->loadTexture("res/common/texture/head/goods/" + std::to_string(*gemId) + ".png");
    frame_->loadTexture("res/common/texture/color/goods/" +
                        std::to_string(props::goodsprop().colorOf(*gemId).value_or(0)) + ".png");
    const float w = icon_->getContentSize().width;
    // Fits the picture to the hole's width, and the frame takes the same factor: a picture 80 wide
    // gives 60 / 80 = 0.75. A width of 0 leaves the scale at 1.
    const float s = w > 0 ? kSide / w : 1;
    icon_->setScale(s);
    frame_->setScale(s);
    ui_->setCoreRectClipp(8);
  }
  if (icon_) icon_->setVisible(visible);
  if (frame_) frame_->setVisible(visible);
}

void GemLinkButton::setLabel(const std::string& text) {
  if (!nameLab_) {
    LabelParams p;
    p.size = 16;
    nameLab_ = MyLabel::create(p);
    nameLab_->setAnchorPoint({0.5f, 0.5f});
    // Below the button's lower edge, which is why the label is a child of the button and not of
    // the clip layout.
    nameLab_->setPosition(30, -16);
    addChild(nameLab_, 1);
  }
  nameLab_->setString(text);
}

void GemLinkButton::playSuccessEffect() {
  // One copy goes to z -1 and the other to 1, centred on the hole; the upgrade arrow at 3 stays
  // above both.
  playSuccessCopies(*this, {30, 30}, "tab_15", "res/common/animations/effect/gemInlay/", {"tab_15_1", -1},
                    SuccessCopy{"tab_15_2", 1});
}

void GemLinkButton::setUpArrowVisible(bool visible) {
  if (!upArrow_) {
    if (!visible) return;
    upArrow_ = ui::ImageView::create("res/common/texture/decorate/superscript_1.png");
    upArrow_->setAnchorPoint({0.5f, 0.5f});
    upArrow_->setPosition(65, 50);
    addChild(upArrow_, 3);
  }
  upArrow_->setVisible(visible);
}

Mosaicker::Mosaicker(std::optional<int> holeCount, bool withBg) {
  setAnchorPoint({0, 0});
  // A missing or negative count gives an empty row of size 0, and 20 gives 16 holes.
  const int count = std::clamp(holeCount.value_or(0), 0, kMaxHoles);
  for (int i = 1; i <= count; ++i) {
    // Centres are 28 apart from 10 on, so the third hole lies at 66.
    const float x = (i - 1) * kStep + kFirstX;
    auto groove = ui::ImageView::create("res/common/texture/groove.png");
    groove->setAnchorPoint({0.5f, 0.5f});
    groove->setPosition(x, kY);
    addChild(groove);
    auto gem = ui::ImageView::create();
    gem->setAnchorPoint({0.5f, 0.5f});
    gem->setPosition(x, kY);
    gem->setScale(12.0f / 13.0f);
    gem->setVisible(false);
    addChild(gem, 1);
    h_ = groove->getContentSize().height;
    // The last pass leaves the row's width: three holes with grooves 20 wide give 66 + 20 = 86.
    w_ = x + groove->getContentSize().width;
    grooves_.push_back(groove);
    holes_.push_back(gem);
  }
  // An empty row gets no backing, as its width would be 0. The plate is 10 higher than the grooves
  // and centred on them.
  if (withBg && count > 0) {
    NineSliceParams p;
    p.path = "res/common/texture/background/bg_30.png";
    p.width = w_;
    p.height = h_ + 10;
    backing_ = NineEnabledImageView::create(p);
    backing_->setAnchorPoint({0, 0.5f});
    backing_->setPosition(-7, h_ / 2);
    addChild(backing_, -1);
  }
  setContentSize({w_, h_});
}

// No list leaves the row as it is, whereas an empty list hides every gem. With three holes, {4, 2}
// shows gem4 and gem2 and hides the third; entries beyond the last hole are ignored.
void Mosaicker::setGem(const std::optional<std::vector<int>>& skins) {
  if (holes_.empty() || !skins) return;
  for (size_t i = 0; i < holes_.size(); ++i) {
    if (i < skins->size()) {
      holes_[i]->loadTexture("res/common/texture/decorate/gem" + std::to_string((*skins)[i]) + ".png");
      holes_[i]->setVisible(true);
    } else {
      holes_[i]->setVisible(false);
    }
  }
}

}  // namespace orv::app
