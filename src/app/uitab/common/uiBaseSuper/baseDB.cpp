/*
 * Runs the shared life of a dialog around a rich-text body: the constructor makes the body, the
 * add helpers fill it and virtualInit() hands it to init(). Both button callbacks end in
 * closeStep(), which closed_ limits to one pass; the inherited code closes the plate after the
 * callback returns. The callbacks reach the dialog through a weak pointer, so virtualInit() has to
 * wait until a shared pointer owns the dialog.
 */
#include "app/uitab/common/uiBaseSuper/baseDB.h"

#include "app/Audio.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

baseDB::baseDB(std::function<void()> openFn, std::function<void()> closeFn, std::optional<ScreenRef> uiC,
               std::optional<float> len)
    : uiCDialogBox(std::move(uiC)), len_(len.value_or(kLen)) {
  // Runs before closeEvent_ and the body are set, so openFn must not rely on either.
  if (openFn) openFn();
  closeEvent_ = std::move(closeFn);
  text_ = CustomListLabel::create(len_);
  playSound("bd_box_open");
}

void baseDB::playSound(const char* key) const {
  if (Audio) Audio->playEffByKey(key, soundOwnerOf(uiC()));
}

void baseDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {}

void baseDB::closeStep() {
  if (closed_) return;
  closed_ = true;
  playSound("bd_box_close");
  // The hook is taken out before it runs, so hasCloseEvent() is already false inside it; a hook
  // that reaches closeStep() again stops at closed_.
  auto hook = std::move(closeEvent_);
  closeEvent_ = nullptr;
  if (hook) hook();
}

void baseDB::virtualInit() { initWithBody(text_); }

void baseDB::initWithBody(engine::NodePtr body) {
  DialogParams params;
  params.ui = std::move(body);
  params.w = len_;
  std::weak_ptr<engine::Node> self = weak_from_this();
  params.sEvent = [self](engine::ui::Widget& sender, engine::ui::TouchEventType eventType) {
    auto d = std::static_pointer_cast<baseDB>(self.lock());
    if (!d) return;
    // Comes before closeStep() so that a subclass can still call clearCloseEvent() here; the
    // closing sound plays all the same.
    d->virtualSureEvent(sender, eventType);
    d->closeStep();
  };
  params.cEvent = [self] {
    if (auto d = std::static_pointer_cast<baseDB>(self.lock())) d->closeStep();
  };
  init(std::move(params));
}

void baseDB::addRun(const std::string& s, engine::Color3B color, bool outline, std::optional<float> fontSize) {
  RunAttr a;
  a.color = color;
  a.outline = outline;
  a.fontSize = fontSize;
  text_->addHorizontalItem(a, std::nullopt, s);
}

void baseDB::addLine(const std::string& s, engine::Color3B color, std::optional<float> spacing, bool outline,
                     std::optional<float> fontSize) {
  RunAttr a;
  a.color = color;
  a.outline = outline;
  a.fontSize = fontSize;
  text_->addVerticalItem(a, spacing, s);
}

void baseDB::addPrice(const textureEntry& currency, const std::string& amount, bool outline,
                      std::optional<float> scale, std::optional<float> fontSize) {
  ImageAttr icon;
  icon.path = currency.path;
  icon.scale = scale.value_or(currency.scale);
  text_->addHorizontalImageItem(icon, std::nullopt);
  addRun(amount, currency.color, outline, fontSize);
}

}  // namespace orv::app
