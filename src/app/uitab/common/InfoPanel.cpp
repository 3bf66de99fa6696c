/*
 * Shows short notices on a plate that is sized from its text, pops in, holds and fades. For
 * InfoPanel, fill in the text first and then call fadeInOut, which attaches the panel, connects
 * touch and starts separate timelines for plate, labels and panel. The panel's own timeline ends
 * the toast, unless a touch stops it and the release takes over; both ways meet in runClose, where
 * closed_ lets the callback through once. BaseInfoPanel has neither callback nor freezing and
 * always runs its full time.
 */
#include "app/uitab/common/InfoPanel.h"

#include "app/Audio.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

InfoPanel::InfoPanel() : CenterLayout(false) {
  Size screen = screenSize();
  // The panel covers the whole screen while the plate is only as big as its text, so once
  // fadeInOut enables touch, the touch area is much larger than the visible plate.
  setContentSize(screen);
  NineSliceParams p;
  p.path = kit::kBg18;
  p.x = 20;
  p.y = 20;
  bg_ = NineEnabledImageView::create(p);
  bg_->setTouchEnabled(false);
  // The name "bg" given here is the key that showAction passes on later.
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});
  label_ = MyLabel::create();
  label_->setTouchEnabled(false);
  bg_->addChild(label_);
}

std::shared_ptr<InfoPanel> InfoPanel::create() { return make<InfoPanel>(); }

// A text of 200 by 30 gives w_ 220 and h_ 50. The plate is drawn 10 wider, at 230, while getWidth
// reports 220.
void InfoPanel::fitPlate(Size content) {
  w_ = content.width + 2 * kMargin;
  h_ = content.height + 2 * kMargin;
  bg_->setContentSize({w_ + 10, h_});
}

void InfoPanel::setText(const std::string& text) {
  label_->setString(text);
  fitPlate(label_->getContentSize());
  label_->setPosition(w_ / 2, h_ / 2);
}

void InfoPanel::setTextColor(Color3B c) { label_->setTextColor({c.r, c.g, c.b, 255}); }

// The plate isn't fitted again here, so set the size before setText, which measures the label.
void InfoPanel::setFontSize(float size) { label_->setFontSize(size); }

// Call it before fadeInOut, which gives this label a fade only if it already exists. Further calls
// keep the first label.
void InfoPanel::centerLab() {
  if (ctLabel_) return;
  LabelParams p;
  p.color = Color3B{0, 255, 0};
  ctLabel_ = MyLabel::create(p);
  ctLabel_->setPosition(136, 25);
  bg_->addChild(ctLabel_);
}

void InfoPanel::setCenterText(const std::string& text) {
  if (!ctLabel_) {
    logError("InfoPanel.setCenterText before centerLab: no label to fill");
    return;
  }
  ctLabel_->setString(text);
}

// A new call replaces the previous row. Parts are set side by side from the left: widths of 40 and
// 60 put the second at x 40 and make the row 100 wide. An empty list gives a row of no size and a
// plate of 30 by 20.
void InfoPanel::setMoreColorText(const std::vector<ColorText>& parts) {
  if (row_) row_->removeFromParent();
  row_ = ui::Layout::create();
  float x = 0, lastH = 0;
  for (const auto& part : parts) {
    LabelParams p;
    p.text = part.str;
    p.color = part.color;
    auto l = MyLabel::create(p);
    l->setAnchorPoint({0, 0});
    l->setPosition(x, 0);
    row_->addChild(l);
    x += l->getContentSize().width;
    lastH = l->getContentSize().height;
  }
  row_->setContentSize({x, lastH});
  row_->setAnchorPoint({0.5f, 0.5f});
  bg_->addChild(row_);
  fitPlate(row_->getContentSize());
  row_->setPosition(w_ / 2, h_ / 2);
}

void InfoPanel::runClose() {
  if (closed_) return;
  // Set before the callback runs, so a callback that leads back here returns at once. The callback
  // is copied first, so it may replace callBack_ while it is running.
  closed_ = true;
  auto fn = callBack_;
  if (fn) fn();
}

void InfoPanel::onTouch(TouchEventType type) {
  if (closed_) return;
  if (type == TouchEventType::Began) {
    if (frozen_) return;
    frozen_ = true;  // the toast freezes where it stands; a centre-text fade goes on
    // Stopping the panel's actions also stops its timed close and removal, so from here only the
    // release or cancel ends the toast.
    bg_->stopAllActions();
    label_->stopAllActions();
    stopAllActions();
    return;
  }
  // A release counts only if the touch began on this toast. The shared pointer taken below keeps
  // the panel alive if the callback or the removal drops its last other owner.
  if (!frozen_ || type == TouchEventType::Moved) return;
  // A release, or a cancelled touch, ends the toast at once.
  auto keep = shared_from_this();
  runClose();
  removeFromParent();
}

void InfoPanel::fadeInOut(std::optional<ScreenRef> uiC, std::optional<double> seconds, Node* parent) {
  double total = seconds.value_or(kDefaultSeconds);
  // The 0.3 seconds of popping in count towards the total, the fade-out doesn't: the default 1.5
  // holds for 1.2 and is faded out at 1.8. Totals under 0.3 would give a negative hold and are
  // raised to 0.
  double hold = total - 0.3;
  if (hold < 0) hold = 0;
  if (Audio) Audio->playEffByKey("err_info", soundOwnerOf(uiC));
  setSwallowTouches(false);
  bg_->setScale(0.1f);
  bg_->setOpacity(0);
  // The given parent wins, then the screen's layer if it still exists, then the running scene.
  // shared_from_this requires a panel owned by a shared pointer, as create makes it.
  if (parent) {
    parent->addChild(shared_from_this(), kDepthInParent);
  } else if (auto layer = uiC ? uiC->uiLayer.lock() : nullptr) {
    layer->addChild(shared_from_this(), MAXPRIORITY + 1);
  } else if (auto* scene = runningScene()) {
    logError("InfoPanel.fadeInOut: no screen layer given, the toast goes on the running scene");
    scene->addChild(shared_from_this(), MAXPRIORITY + 1);
  } else {
    logError("InfoPanel.fadeInOut: nowhere to show the toast");
    return;
  }
  // The handlers belong to this toast and its side panels.
  auto handler = [this](ui::Widget&, TouchEventType type) { onTouch(type); };
  for (ui::Widget* w : {static_cast<ui::Widget*>(this), static_cast<ui::Widget*>(lefPan()),
                        static_cast<ui::Widget*>(rigPan())}) {
    w->setTouchEnabled(true);
    w->setSwallowTouches(false);
    w->addTouchEventListener(handler);
  }
  bg_->runAction(Sequence::create(
      Spawn::create(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)), FadeIn::create(0.3)),
      DelayTime::create(hold), FadeOut::create(0.3)));
  // The labels wait through pop-in and hold, then fade together with the plate.
  label_->runAction(Sequence::create(DelayTime::create(0.3 + hold), FadeOut::create(0.3)));
  if (ctLabel_) ctLabel_->runAction(Sequence::create(DelayTime::create(0.3 + hold), FadeOut::create(0.3)));
  // Closes when the fade ends and removes the panel a second later. Touches in between find
  // closed_ set and do nothing.
  runAction(Sequence::create(DelayTime::create(0.2 + 0.1 + hold + 0.3), CallFunc::create([this] {
                               stopTouches();
                               runClose();
                             }),
                             DelayTime::create(1), RemoveSelf::create()));
}

void InfoPanel::fadeInOutAtPositon(std::optional<ScreenRef> uiC, std::optional<double> seconds, float x, float y) {
  Size screen = screenSize();
  // On a screen wider or narrower than the design width, x is moved by half the difference: 100
  // units wider turns 500 into 450.
  float px = screen.width != kDesignWidth ? x - (screen.width - kDesignWidth) / 2 : x;
  bg_->setPosition(px, y);
  fadeInOut(std::move(uiC), seconds);
}

void InfoPanel::showAction() { showActionByKey("bg"); }

BaseInfoPanel::BaseInfoPanel(std::optional<std::string> bgPath, std::optional<ui::CapInsets> capInsets) {
  bg_ = ui::ImageView::create(bgPath.value_or(kit::kBg29));
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setScale9Enabled(true);
  if (capInsets) bg_->setCapInsets(*capInsets);
  bg_->setContentSize({w_, h_});
  addChild(bg_);
  LabelParams p;
  p.size = static_cast<float>(config().FONT_SIZE_1);
  label_ = specialLabel::create(p);
  label_->setMaxLineWidth(kWrapWidth);
  bg_->addChild(label_);
  // Goes through the normal fitting at once, so plate, label and panel agree before any text is
  // given.
  setString("");
}

std::shared_ptr<BaseInfoPanel> BaseInfoPanel::create(std::optional<std::string> bgPath,
                                                     std::optional<ui::CapInsets> capInsets) {
  return make<BaseInfoPanel>(std::move(bgPath), capInsets);
}

// A text measured at 200 by 40 gives a plate of 236 by 76 with the label centred at (118, 38). The
// label must get its text first, since both sizes come from it.
void BaseInfoPanel::setString(const std::string& text) {
  label_->setString(text);
  w_ = label_->getWidth() + 2 * kMargin;
  h_ = label_->getHeight() + 2 * kMargin;
  bg_->setContentSize({w_, h_});
  label_->setPosition(w_ / 2, h_ / 2);
  // The panel covers its plate: placed by its bottom-left corner like any layout.
  setContentSize({w_, h_});
  bg_->setPosition(w_ / 2, h_ / 2);
}

void BaseInfoPanel::setFontSize(float size) { label_->lab().setFontSize(size); }

void BaseInfoPanel::fadeInOut(Node& parent) {
  setLocalZOrder(100);
  bg_->setScale(0.1f);
  bg_->setOpacity(0);
  parent.addChild(shared_from_this(), 100);
  setTouchEnabled(true);
  // Any touch phase only switches the panel's touch off.
  addTouchEventListener([this](ui::Widget&, TouchEventType) { setTouchEnabled(false); });
  // Pop-in 0.3, hold 0.5 and fade 0.4 add up to 1.2 seconds, the moment the panel's own timeline
  // switches touch off. Change these times together with the label's 0.8 and the panel's 1.2.
  bg_->runAction(Sequence::create(
      Spawn::create(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)), FadeIn::create(0.3)),
      DelayTime::create(0.5), FadeOut::create(0.4)));
  label_->runAction(Sequence::create(DelayTime::create(0.8), FadeOut::create(0.4)));
  runAction(Sequence::create(DelayTime::create(1.2), CallFunc::create([this] { setTouchEnabled(false); }),
                             DelayTime::create(1), RemoveSelf::create()));
}

// Only the pop, with a smaller overshoot of 1.1: it neither attaches the panel nor fades or
// removes it.
void BaseInfoPanel::showAction() {
  bg_->setScale(0.1f);
  bg_->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.1, 1.0f)));
}

}  // namespace orv::app
