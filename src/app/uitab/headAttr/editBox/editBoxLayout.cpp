/*
 * Lays out a text field on a plate with return, confirm and random buttons, and checks a new
 * nickname before passing it on. Confirm runs the owner's sure_ if one is set, otherwise
 * defaultSure, which posts PLAYER_SET_NICKNAME with the cost worked out in the constructor. Typing
 * goes through the virtual limitImputLen, so a derived box can bring its own limit.
 */
#include "app/uitab/headAttr/editBox/editBoxLayout.h"

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/props/commonprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr const char* kPlate = "res/common/texture/background/bg_name_3.png";
// Bytes up to the space, control characters included, count as blank, and so does an empty string.
// The unsigned type matters: as signed chars the bytes of Chinese text could be negative and pass
// for blanks.
bool blank(const std::string& s) {
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}
}  // namespace

editBoxLayout::editBoxLayout(Edit edit, Plate plate, Titles titles) : CenterLayout(true) {
  // A rename's price is the table's value past the first naming; a name
  // holding "#" (given by the server, not chosen) renames for free. The
  // server decides what is really taken.
  const auto price = props::commonprop().getProp().ChgNameCostGold.at(1);
  // A missing, non-finite, zero or negative table value falls back to kRenamePrice; otherwise it
  // is rounded, so 99.6 becomes 100.
  cost_ = price && std::isfinite(*price) && *price > 0 ? static_cast<int64_t>(std::llround(*price)) : kRenamePrice;
  if (Player && Player->getData() && Player->getNickname().find('#') != std::string::npos) cost_ = 0;
  initName_ = edit.text;
  init(edit, plate, titles);
}

std::shared_ptr<editBoxLayout> editBoxLayout::create(Edit edit, Plate plate, Titles titles) {
  auto d = make<editBoxLayout>(std::move(edit), plate, std::move(titles));
  d->showActionByKey("bg");
  return d;
}

void editBoxLayout::init(const Edit& edit, const Plate& plate, const Titles& titles) {
  NineSliceParams pp;
  pp.path = kPlate;
  pp.x = 20;
  pp.y = 15;
  pp.width = plate.width;
  pp.height = plate.height;
  auto bg = NineEnabledImageView::create(pp);
  bg->setOpacity(210);
  plate_ = bg;
  const Size screen = screenSize();
  // The key "bg" given here is the one that create's opening action and close's closing action
  // refer to.
  addChildByParams({bg, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  edit_ = ui::EditBox::create({edit.width + 10, edit.height + 10}, kPlate);
  edit_->setFontName(config().FONT_NAME);
  edit_->setFontSize(25);
  edit_->setText(edit.text);
  edit_->setAnchorPoint({0.5f, 0.5f});
  edit_->setPosition(plate.width / 2, plate.height / 2 + 20);
  bg->addChild(edit_, 1);
  // The handlers belong to this dialog and die with it.
  edit_->addEventListener([this](ui::TextField&, ui::TextField::EventType t) {
    if (t == ui::TextField::EventType::Changed) limitImputLen("changed");
    else if (t == ui::TextField::EventType::Ended) limitImputLen("ended");
  });

  randomBtn_ = ui::Button::create("res/common/texture/button/random_btn.png");
  // Stands 30 past the field's right edge: with a plate 400 wide and an edit width of 300, x is
  // 200 + 150 + 30 = 380.
  randomBtn_->setPosition(plate.width / 2 + edit.width / 2 + 30, plate.height / 2 + 20);
  bg->addChild(randomBtn_, 1);

  returnBtn_ = NineEnabledButton::create(kit::kEditBoxButton, getLangTxt(titles.cancle));
  // Its name says it goes back, so that the back key closes this dialog
  // and not the screen under it.
  returnBtn_->setName("Button_return");
  returnBtn_->setEvent({nullptr, nullptr, [this](ui::Widget&, TouchEventType) { close(true); }});
  returnBtn_->setPosition(plate.width / 2 - 80, 40);
  bg->addChild(returnBtn_, 1);
  sureBtn_ = NineEnabledButton::create(kit::kEditBoxButton, getLangTxt(titles.sure));
  // sure_ is looked up at the click, so an owner may set it after the dialog was built.
  sureBtn_->setEvent({nullptr, nullptr, [this](ui::Widget&, TouchEventType) {
                        if (sure_) sure_();
                        else defaultSure();
                      }});
  sureBtn_->setPosition(plate.width / 2 + 80, 40);
  bg->addChild(sureBtn_, 1);
}

// True for any byte above 127, so any non-ASCII character counts, not just Chinese.
bool editBoxLayout::checkHasChinese(const std::string& text) {
  for (unsigned char c : text)
    if (c > 127) return true;
  return false;
}

// The limit is looser while typing (15 or 24) than at the end (7 or 12). One wide character puts
// the whole text under the smaller figure: "Ab王" is held to 7 at the end, "Abc" to 12.
void editBoxLayout::limitImputLen(const std::string& eventName) {
  const std::string& text = edit_->getText();
  const bool wide = checkHasChinese(text);
  const int limit = eventName == "ended" ? (wide ? 7 : 12) : (wide ? 15 : 24);
  const std::string cut = limitStrLen(text, limit);
  if (cut != text) edit_->setText(cut);
}

void editBoxLayout::setEditBoxPosition(float x, float y) { edit_->setPosition(x, y); }

// 1 is return, 2 confirm, 3 random; other numbers are ignored. setBtnSize takes only 1 and 2.
void editBoxLayout::setBtnPosition(float x, float y, int which) {
  if (which == 1) returnBtn_->setPosition(x, y);
  else if (which == 2) sureBtn_->setPosition(x, y);
  else if (which == 3) randomBtn_->setPosition(x, y);
}

void editBoxLayout::setBtnSize(float width, float height, int which) {
  if (which == 1) returnBtn_->setContentSize({width, height});
  else if (which == 2) sureBtn_->setContentSize({width, height});
}

void editBoxLayout::setRamdomEvent(std::function<void()> fn) {
  randomBtn_->addTouchEventListener([fn = std::move(fn)](ui::Widget& w, TouchEventType t) {
    if (t == TouchEventType::Began) {
      w.setScale(0.8f);
    } else if (t == TouchEventType::Ended || t == TouchEventType::Canceled) {
      w.setScale(1.0f);
      if (t == TouchEventType::Ended && fn) fn();
    }
  });
}

void editBoxLayout::close(bool withSound) {
  if (closed_) return;
  // Set before the hook runs, so an onExit that calls close again returns at once. The hook runs
  // from a copy and may therefore replace onExit itself.
  closed_ = true;
  if (auto fn = onExit) fn();
  closeActionEventByKey("bg", [] {});
  if (withSound && ObjNotificationM)
    ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 302}, {"name", "headAttr"}});
}

void editBoxLayout::toast(const std::string& text) {
  auto owner = owner_.lock();
  showToast(text, owner.get());
}

void editBoxLayout::defaultSure() {
  std::string name = edit_->getText();
  // An unchanged name closes the box without posting anything, so it costs nothing.
  if (name == initName_) {
    close(false);
    return;
  }
  // What the server would refuse anyway is refused here, with a reason.
  if (blank(name)) {
    toast(getLangTxt("昵称不能为空"));
    return;
  }
  // The filter alters a text that holds a listed word, so any difference means a refusal.
  if (filterSensitiveWords(name) != name) {
    toast(getLangTxt("昵称含有敏感字，请重新输入"));
    return;
  }
  // A name set by the random button is not cut until edited; the rule holds
  // for what is sent.
  limitImputLen("ended");
  name = edit_->getText();
  // The box stays open after posting; closing it is left to whoever handles the rename. cost is 0
  // for a name holding "#".
  if (ObjNotificationM) ObjNotificationM->postEvent(PLAYER_SET_NICKNAME, EventData{{"cost", cost_}, {"name", name}});
}

}  // namespace orv::app
