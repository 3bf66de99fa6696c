/*
 * Builds a prompt whose body depends on the measured width of its text. build first makes a
 * one-line label, then either leaves the text to the base's wrapping body or puts that label in
 * the body's place, and finally reduces the buttons to OK. Releasing OK runs the function last
 * given to setEvent, if there is one.
 */
#include "app/uitab/common/prompt/PromptDB.h"

#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {
namespace {

// A one-line prompt as dialog content: the label hangs centred below the
// origin.
class PromptText : public engine::ui::Layout, public DownwardContent {
 public:
  // The label's top centre goes to (190, 0), the middle of the 380 text width, so its whole height
  // lies below the origin.
  explicit PromptText(std::shared_ptr<engine::ui::Text> label) : label_(std::move(label)) {
    engine::Size s = label_->getContentSize();
    label_->setAnchorPoint({0.5f, 1.0f});
    label_->setPosition(PromptDB::kTextWidth / 2, 0);
    addChild(label_);
    height_ = s.height;
  }
  float getHeight() const override { return height_; }

 private:
  std::shared_ptr<engine::ui::Text> label_;
  float height_ = 0;
};

}  // namespace

PromptDB::PromptDB(std::function<void()> openFn, std::function<void()> closeFn, std::optional<ScreenRef> ownerScreen)
    : baseDB(std::move(openFn), std::move(closeFn), std::move(ownerScreen), kTextWidth) {}

std::shared_ptr<PromptDB> PromptDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                           std::optional<ScreenRef> ownerScreen, const std::string& text) {
  auto d = engine::make<PromptDB>(std::move(openFn), std::move(closeFn), std::move(ownerScreen));
  d->build(text);
  return d;
}

void PromptDB::build(const std::string& message) {
  const auto fontSize = static_cast<float>(config().FONT_SIZE_2);
  LabelParams p;
  p.text = message;
  p.size = fontSize;
  p.color = kTextColor;
  label_ = MyLabel::create(p);
  // The test is strict: a label exactly 380 wide stays on one line. When the text wraps, the label
  // isn't added to the dialog here but is kept, because text() dereferences it.
  wrapped_ = label_->getContentSize().width > kTextWidth;
  if (wrapped_) {
    addLine(message, kTextColor, std::nullopt, false, fontSize);
    virtualInit();
  } else {
    label_->setTextHorizontalAlignment(engine::ui::TextHAlignment::Center);
    initWithBody(engine::make<PromptText>(label_));  // the single label takes the body's place
  }
  cBtn()->setVisible(false);
  cBtn()->setTouchEnabled(false);
  closeBtn()->setVisible(false);
  closeBtn()->setTouchEnabled(false);
  setPosX(*sBtn(), kPlateWidth / 2);
}

void PromptDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  // A copy is run because the function may itself call setEvent, which would replace event_ during
  // the call.
  auto fn = event_;
  if (fn) fn();
}

void PromptDB::setEvent(std::function<void()> fn) { event_ = std::move(fn); }

}  // namespace orv::app
