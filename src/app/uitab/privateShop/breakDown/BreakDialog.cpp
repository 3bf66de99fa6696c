/*
 * Builds the break-down's confirmation text, shows the box on the screen's layer and sees that its
 * callbacks run at most once. The box's events reach the dialog through weak pointers: OK goes to
 * sure, the other way out to closeOnce. Both are guarded by closed_, which is set once and never
 * cleared.
 */
#include "app/uitab/privateShop/breakDown/BreakDialog.h"

#include "app/Audio.h"
#include "app/common/LangM.h"

namespace orv::app::priShop {

BreakDialog::BreakDialog(std::optional<ScreenRef> screen, std::weak_ptr<UIControl> uiC)
    : uiCDialogBox(std::move(screen)), owner_(std::move(uiC)) {}

std::shared_ptr<BreakDialog> BreakDialog::create(int64_t value, std::weak_ptr<UIControl> uiC,
                                                 std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::function<void()> sureFn) {
  auto owner = uiC.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  // Without a layer no callback has run, openFn included, so the caller has to undo its own
  // preparations.
  if (!layer) return nullptr;
  auto d = engine::make<BreakDialog>(screenRefOf(owner.get()), uiC);
  d->closeFn_ = std::move(closeFn);
  d->sureFn_ = std::move(sureFn);
  if (openFn) openFn();
  d->build(value);
  layer->addChild(d, kZOrder);
  d->playSound("panel_1_open");
  return d;
}

void BreakDialog::build(int64_t value) {
  auto body = CustomListLabel::create(kBodyWidth);
  auto run = [&](const std::string& s, engine::Color3B color) {
    RunAttr a;
    a.color = color;
    a.fontSize = kFontSize;
    body->addHorizontalItem(a, std::nullopt, s);
    bodyText_ += s;
  };
  run(getLangTxt("本次分解可获得") + " ", kBody);
  run(std::to_string(value), kValue);
  run(" " + getLangTxt("英灵碎片 "), kBody);
  RunAttr line;
  line.color = kBody;
  line.fontSize = kFontSize;
  const std::string more = getLangTxt("是否继续？");
  body->addVerticalItem(line, 40.0f, more);
  bodyText_ += "\n" + more;

  std::weak_ptr<engine::Node> weak = weak_from_this();
  DialogParams p;
  p.ui = body;
  p.w = kBodyWidth;
  p.sEvent = [weak](engine::ui::Widget&, engine::ui::TouchEventType) {
    if (auto me = std::static_pointer_cast<BreakDialog>(weak.lock())) me->sure();
  };
  p.cEvent = [weak] {
    if (auto me = std::static_pointer_cast<BreakDialog>(weak.lock())) me->closeOnce();
  };
  init(std::move(p));
}

void BreakDialog::sure() {
  if (closed_) return;
  // closeOnce empties sureFn_, so it is copied out first; closeFn thus runs before sureFn.
  auto fn = sureFn_;
  closeOnce();
  if (fn) fn();
}

void BreakDialog::cancel() { closeOnce(); }

void BreakDialog::closeOnce() {
  if (closed_) return;
  // Set before the callback runs, so a callback that closes the dialog again returns at once.
  closed_ = true;
  playSound("stone_open");
  // Moved to a local, so the callback outlives the member it came from while it runs.
  auto fn = std::move(closeFn_);
  closeFn_ = nullptr;
  sureFn_ = nullptr;
  if (fn) fn();
}

void BreakDialog::playSound(const char* key) const {
  if (Audio) Audio->playEffByKey(key, soundOwnerOf(uiC()));
}

}  // namespace orv::app::priShop
