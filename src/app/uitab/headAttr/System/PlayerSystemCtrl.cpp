/*
 * Wires the settings buttons found in the scroll view to BtnCtrl objects, which hold the on/off
 * state and draw it. The music and effects buttons share one path: the constructor reads the
 * stored state, and each release runs toggle, which flips it, stores it, acts on it and redraws
 * the title. The blacklist button has no state, and its release runs the callback given to
 * PlayerSystemCtrl.
 */
#include "app/uitab/headAttr/System/PlayerSystemCtrl.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/headAttr/System/PlayerSettings.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
// The blacklist has no settings key; the constructor skips the read for it, and create does not
// bind it to toggle.
const char* keyOf(int type) { return type == BtnCtrl::kMusic ? "MUSIC" : type == BtnCtrl::kEff ? "EFF" : ""; }
void settingsSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "headAttr"}});
}
}  // namespace

BtnCtrl::BtnCtrl(Record record, std::weak_ptr<UIControl> wrapper) : rec_(record), wrapper_(std::move(wrapper)) {
  if (!rec_.btn) return;
  if (rec_.type != kBlackLst) isOpen_ = playerSettings::read(keyOf(rec_.type));
  rec_.btn->loadTexturePressed("res/common/texture/button/btn_2.png");
  LabelParams lp;
  lp.size = 20;
  title_ = MyLabel::newOutline(lp);
  title_->setName("title");
  const Size s = rec_.btn->getContentSize();
  title_->setPosition(s.width / 2, s.height / 2);
  rec_.btn->addChild(title_, 10);
  // Comes last, because it needs both the stored state and the title label.
  setBtnText();
}

std::shared_ptr<BtnCtrl> BtnCtrl::create(Record record, std::weak_ptr<UIControl> wrapper) {
  auto c = std::make_shared<BtnCtrl>(record, std::move(wrapper));
  if (record.btn && record.type != kBlackLst) {
    // The button stores this handler, so a strong pointer in it would keep the control alive for
    // as long as the button.
    std::weak_ptr<BtnCtrl> weak = c;
    record.btn->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->toggle();
    });
  }
  return c;
}

void BtnCtrl::setBtnText() {
  std::string text;
  if (rec_.type == kMusic) text = isOpen_ ? "音乐:开" : "音乐:关";
  else if (rec_.type == kEff) text = isOpen_ ? "音效:开" : "音效:关";
  else text = "黑名单";
  if (title_) title_->setString(getLangTxt(text));
  // The overlay marks a switch that is off; the blacklist button never shows it.
  if (rec_.black) rec_.black->setVisible(rec_.type != kBlackLst && !isOpen_);
}

void BtnCtrl::showMsgInfoPanel(const std::string& text) {
  auto w = wrapper_.lock();
  showToast(text, w.get());
}

void BtnCtrl::toggle() {
  isOpen_ = !isOpen_;
  playerSettings::write(keyOf(rec_.type), isOpen_);
  if (rec_.type == kEff) {
    // The "on" sound plays only once the switch is stored as on.
    if (isOpen_) settingsSound(2);
    showMsgInfoPanel(getLangTxt(isOpen_ ? "您开启了游戏音效" : "您关闭了游戏音效"));
  } else {
    if (Audio) {
      if (isOpen_) Audio->onOpenMusic();
      else Audio->pauseMusic();
    }
    showMsgInfoPanel(getLangTxt(isOpen_ ? "您开启了背景音乐" : "您关闭了背景音乐"));
    // Music plays a panel sound both ways, 2 for on and 3 for off, while switching the effects off
    // plays none.
    settingsSound(isOpen_ ? 2 : 3);
  }
  setBtnText();
}

PlayerSystemCtrl::PlayerSystemCtrl(ui::Widget& scrollView, std::weak_ptr<UIControl> wrapper,
                                   std::function<void()> openBlackLst) {
  // A missing button is logged and leaves its control null, while the other buttons are still
  // bound. The lambda captures by reference, which holds because it is used only inside this
  // constructor.
  auto bind = [&](const char* name, int type) -> std::shared_ptr<BtnCtrl> {
    auto* btn = scrollView.seekByNameAs<ui::Button>(name);
    if (!btn) {
      logError("PlayerSystemCtrl: the settings lack %s", name);
      return nullptr;
    }
    auto* black = btn->seekByNameAs<ui::Widget>("Image_black");
    return BtnCtrl::create(BtnCtrl::Record{btn, black, type}, wrapper);
  };
  music_ = bind("Button_music", BtnCtrl::kMusic);
  blackLst_ = bind("Button_battle", BtnCtrl::kBlackLst);
  eff_ = bind("Button_eff", BtnCtrl::kEff);
  // Attached here because BtnCtrl::create leaves the blacklist button without a handler.
  if (blackLst_ && blackLst_->button())
    blackLst_->button()->addClickEventListener([open = std::move(openBlackLst)](ui::Widget&) {
      if (open) open();
    });
  if (auto* title = scrollView.seekByName("Image_title")) {
    LabelParams lp;
    lp.text = getLangTxt("消息提醒");
    lp.size = 18;
    auto label = MyLabel::newOutline(lp);
    const Size s = title->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    title->addChild(label, 1);
  }
  scrollView.setTouchEnabled(true);
}

// Types other than music and effects give the blacklist control. The result is null when the
// layout lacked that button.
BtnCtrl* PlayerSystemCtrl::button(int type) const {
  return type == BtnCtrl::kMusic ? music_.get() : type == BtnCtrl::kEff ? eff_.get() : blackLst_.get();
}

}  // namespace orv::app
