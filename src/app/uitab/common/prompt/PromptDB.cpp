#include "app/uitab/common/prompt/PromptDB.h"

#include "app/Audio.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/DownwardContent.h"

namespace orv::app {
namespace {

void playKey(const char* key, const std::optional<ScreenRef>& owner) {
  if (Audio) Audio->playEffByKey(key, soundOwnerOf(owner));
}

// The prompt's text as dialog content: it hangs downward from the origin.
class PromptText : public engine::ui::Layout, public DownwardContent {
 public:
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
    : closeFn_(std::move(closeFn)), owner_(std::move(ownerScreen)) {
  if (openFn) openFn();
  playKey("bd_box_open", owner_);
}

std::shared_ptr<PromptDB> PromptDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                           std::optional<ScreenRef> ownerScreen, const std::string& text) {
  auto d = engine::make<PromptDB>(std::move(openFn), std::move(closeFn), std::move(ownerScreen));
  d->build(text);
  return d;
}

void PromptDB::build(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = static_cast<float>(config().FONT_SIZE_2);
  p.color = kTextColor;
  text_ = MyLabel::create(p);
  if (text_->getContentSize().width > kTextWidth) {
    text_->setMaxLineWidth(kTextWidth);  // wrapped lines start at the area's left
  } else {
    text_->setTextHorizontalAlignment(engine::ui::TextHAlignment::Center);
  }
  DialogParams params;
  params.ui = engine::make<PromptText>(text_);
  params.w = kTextWidth;
  std::weak_ptr<engine::Node> self = weak_from_this();
  params.sEvent = [self](engine::ui::Widget&, engine::ui::TouchEventType) {
    auto d = std::static_pointer_cast<PromptDB>(self.lock());
    if (!d) return;
    auto fn = d->event_;
    if (fn) fn();
    playKey("bd_box_close", d->owner_);
    auto closeFn = d->closeFn_;
    if (closeFn) closeFn();
  };
  init(std::move(params));
  cBtn()->setVisible(false);
  cBtn()->setTouchEnabled(false);
  closeBtn()->setVisible(false);
  closeBtn()->setTouchEnabled(false);
  setPosX(*sBtn(), kPlateWidth / 2);
}

void PromptDB::setEvent(std::function<void()> fn) { event_ = std::move(fn); }

}  // namespace orv::app
