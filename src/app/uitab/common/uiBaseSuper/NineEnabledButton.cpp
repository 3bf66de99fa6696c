/*
 * Makes stretched buttons from either parameter form, with optional touch handlers and an outlined
 * title, and adds a glow in EffBtn. Slice parameters are first turned into a ButtonStyle, so both
 * forms are applied in one constructor. A single touch listener reads event_ at the time of the
 * touch, which lets setEvent change handlers later without registering again. The title and the
 * glow are placed from the button's size when they are made, so the style has to be applied first.
 */
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"

#include "app/common/MyArm.h"

namespace orv::app {

namespace {

// Borders and sizes left out become 5, so a caller that gives no width gets a button only 5 wide.
ButtonStyle styleOf(const NineSliceParams& p) {
  return ButtonStyle{}
      .withPictures(p.normal, p.pressed, p.disabled)
      .withBorders({p.x.value_or(5), p.y.value_or(5)})
      .withSize({p.width.value_or(5), p.height.value_or(5)});
}

}  // namespace

NineEnabledButton::NineEnabledButton(const NineSliceParams& p, std::optional<Events> events)
    : NineEnabledButton(styleOf(p), std::move(events)) {}

NineEnabledButton::NineEnabledButton(const ButtonStyle& style, std::optional<Events> events) {
  setAnchorPoint({0.5f, 0.5f});
  applyButtonStyle(*this, style);
  // Without events no listener is registered; a later setEvent does it then.
  if (events) {
    initTouchEvnet();
    event_ = std::move(*events);
  }
}

std::shared_ptr<NineEnabledButton> NineEnabledButton::create(const NineSliceParams& params,
                                                             std::optional<Events> events) {
  return engine::make<NineEnabledButton>(params, std::move(events));
}

std::shared_ptr<NineEnabledButton> NineEnabledButton::create(const ButtonStyle& style,
                                                             const std::optional<std::string>& title,
                                                             std::optional<Events> events) {
  auto b = engine::make<NineEnabledButton>(style, std::move(events));
  if (title) {
    b->setOutlineTitle({*title, buttonTitleSize(style), style.titleColor, std::nullopt});
    // title_ exists here because setOutlineTitle has just made it.
    if (style.titleZ != 0) b->title_->setLocalZOrder(style.titleZ);
  }
  return b;
}

void NineEnabledButton::initTouchEvnet() {
  // Both the constructor and setEvent come through here; the flag keeps the listener from being
  // registered twice.
  if (isInitToucEvent_) return;
  isInitToucEvent_ = true;
  // The handler belongs to this button and runs only while it is touched.
  addTouchEventListener([this](engine::ui::Widget& sender, engine::ui::TouchEventType type) {
    // The handler is copied before the call, so it may replace itself through setEvent while it
    // runs. A touch type other than these three leaves it empty and calls nothing.
    PhaseHandler h;
    if (type == engine::ui::TouchEventType::Began) h = event_.began;
    else if (type == engine::ui::TouchEventType::Canceled) h = event_.cancle;
    else if (type == engine::ui::TouchEventType::Ended) h = event_.ended;
    if (h) h(sender, type);
  });
}

void NineEnabledButton::setEvent(const Events& events) {
  initTouchEvnet();
  // Merges instead of replacing: an empty handler in `events` keeps the one set before, so a
  // caller can change `ended` alone but cannot clear a handler this way.
  if (events.began) event_.began = events.began;
  if (events.cancle) event_.cancle = events.cancle;
  if (events.ended) event_.ended = events.ended;
}

void NineEnabledButton::setOutlineTitle(const TitleParams& params) {
  // Once the title exists only its text changes; the size and colours in later params are ignored.
  if (title_) {
    title_->setString(params.text);
    return;
  }
  LabelParams p;
  p.text = params.text;
  p.size = params.size;
  p.color = params.color.value_or(engine::Color3B::white());
  p.outlineColor = params.outlineColor;
  title_ = MyLabel::newOutline(p);
  engine::Size s = getContentSize();
  title_->setPosition(s.width / 2, s.height / 2);
  // A button no wider than its two margins would give a zero or negative width, so its title is
  // left unfitted.
  if (s.width > 2 * kTitleMargin) title_->setFitWidth(s.width - 2 * kTitleMargin);
  addChild(title_);
}

engine::ui::Text& NineEnabledButton::getOutlineTitle() {
  // Makes a title from default params, so the reference is valid even for a button created without
  // one.
  if (!title_) setOutlineTitle({});
  return *title_;
}

std::shared_ptr<EffBtn> EffBtn::create(const NineSliceParams& params, std::optional<Events> events) {
  return engine::make<EffBtn>(params, std::move(events));
}

std::pair<std::optional<std::string>, std::optional<std::string>> EffBtn::glowNames(float width) {
  std::string base = kGlowFile;
  // The bounds are inclusive and tested from narrow to wide: 110 takes the first pair, 120 the
  // `_3` pair, 170 the `_2` pair, and 171 gets no names.
  if (width <= 110) return {base + "_1", base + "_2"};
  if (width <= 130) return {base + "_3_1", base + "_3_2"};
  if (width <= 170) return {base + "_2_1", base + "_2_2"};
  return {std::nullopt, std::nullopt};
}

void EffBtn::initEff() {
  engine::Size s = getContentSize();
  auto [front, back] = glowNames(s.width);
  eff1_ = MyArm::newArm(kGlowFile, kGlowDir);
  eff2_ = MyArm::newArm(kGlowFile, kGlowDir);
  eff1_->setPosition(s.width / 2, s.height / 2);
  eff2_->setPosition(s.width / 2, s.height / 2);
  // The two halves enclose the button's own picture: one is drawn in front at depth 2, the other
  // behind it at -1.
  addChild(eff1_, 2);
  addChild(eff2_, -1);
  // Looping; a button too wide for any glow plays nothing (logged by the player).
  eff1_->play(front, 1);
  eff2_->play(back, 1);
}

void EffBtn::hiddenEff() {
  // Both halves are made together, so checking one is enough; hiding a glow that was never made
  // does not create it.
  if (!eff1_) return;
  for (auto* e : {eff1_.get(), eff2_.get()}) {
    e->pause();
    e->setVisible(false);
  }
}

void EffBtn::showEff() {
  // The glow is built on the first show if it does not exist yet; later shows resume the same two
  // players.
  if (!eff1_) initEff();
  for (auto* e : {eff1_.get(), eff2_.get()}) {
    e->resume();
    e->setVisible(true);
  }
}

}  // namespace orv::app
