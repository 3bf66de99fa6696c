#include "app/uitab/headAttr/System/switchsCreateController.h"

#include <initializer_list>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/headAttr/System/PlayerSettings.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr const char* kSwitchDir = "res/uitab/uiHeadAttr/textures/";
// Each switch stands after its caption on the reminder's row: the second
// pair starts well clear of the first switch, and the row's 600 points
// hold the longest caption of either language ("18:00 Collect stamina")
// before each switch.
constexpr float kSwitchSlot1X = 200, kSwitchSlot2X = 505, kSwitchY = 20, kSwitchScale = 0.85f;
// A caption ends this far before its switch; a reminder's time stands this
// far before its words.
constexpr float kCaptionGap = 8, kTimeGap = 6;

// The caption of the switch in `slot` (1 or 2): `texts` on one line that
// ends kCaptionGap before the switch, so that each caption stands beside
// its own switch in either language, whatever its length.
void switchCaption(ui::Widget& container, int slot, std::initializer_list<const char*> texts) {
  float right = (slot == 1 ? kSwitchSlot1X : kSwitchSlot2X) - kCaptionGap;
  for (auto it = std::rbegin(texts); it != std::rend(texts); ++it) {
    LabelParams lp;
    lp.text = getLangTxt(*it);
    lp.size = 18;
    auto l = MyLabel::newOutline(lp);
    l->setAnchorPoint({1, 0});
    l->setPosition(right, 10);
    container.addChild(l, 1);
    right -= l->getContentSize().width + kTimeGap;
  }
}
}  // namespace

Switchs::Switchs(Params p) : key_(std::move(p.key)), event_(std::move(p.event)) {
  setContentSize({kWidth, kHeight});
  onTrack_ = ui::ImageView::create(std::string(kSwitchDir) + "switch-on.png");
  offTrack_ = ui::ImageView::create(std::string(kSwitchDir) + "switch-off.png");
  thumb_ = ui::ImageView::create(std::string(kSwitchDir) + "switch-thumb.png");
  // Each picture is placed by its middle: the track fills the spot the
  // switch's touch takes, and the thumb sits at one end of it.
  for (auto* img : {onTrack_.get(), offTrack_.get()}) {
    img->ignoreContentAdaptWithSize(false);
    img->setContentSize({kWidth, kHeight});
    img->setAnchorPoint({0.5f, 0.5f});
    img->setPosition(kWidth / 2, kHeight / 2);
  }
  thumb_->ignoreContentAdaptWithSize(false);
  thumb_->setContentSize({kHeight, kHeight});
  thumb_->setAnchorPoint({0.5f, 0.5f});
  addChild(onTrack_);
  addChild(offTrack_);
  addChild(thumb_, 1);
  setTouchEnabled(true);
  setPosition(p.idx == 1 ? kSwitchSlot1X : kSwitchSlot2X, kSwitchY);
  setScale(kSwitchScale);
}

std::shared_ptr<Switchs> Switchs::create(Params p, bool on) {
  auto s = make<Switchs>(std::move(p));
  s->isOpen_ = on;
  s->setOn(on);
  std::weak_ptr<Node> weak = s;
  s->addClickEventListener([weak](ui::Widget&) {
    if (auto me = weak.lock()) static_cast<Switchs*>(me.get())->flip();
  });
  return s;
}

void Switchs::setOn(bool on) {
  setSelected(on);
  onTrack_->setVisible(on);
  offTrack_->setVisible(!on);
  thumb_->setPosition(on ? kWidth - kHeight / 2 : kHeight / 2, kHeight / 2);
}

void Switchs::flip() {
  setOn(!isOn());
  if (isOn() == isOpen_) return;
  isOpen_ = !isOpen_;
  if (auto fn = event_) fn();
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 303}, {"name", "headAttr"}});
}

switchsCreateController::switchsCreateController(ui::Widget& scrollView) {
  auto* am = scrollView.seekByNameAs<ui::Widget>("Panel_am");
  auto* pm = scrollView.seekByNameAs<ui::Widget>("Panel_pm");
  auto* full = scrollView.seekByNameAs<ui::Widget>("Panel_vit_and_skill_Full");
  if (!am || !pm || !full) {
    logError("switchsCreateController: the settings lack their reminder panels");
    return;
  }
  createTimeLabel(*am, *pm);
  createFullLabel(*full);
  create(*am, 1, "VIT_AM");
  create(*am, 2, "VIT_PM");
  create(*pm, 1, "SHOP_AM");
  create(*pm, 2, "SHOP_PM");
  create(*full, 1, "VIT_FULL");
  create(*full, 2, "SKILL_FULL");
}

Switchs* switchsCreateController::create(ui::Widget& container, int slot, const std::string& key) {
  const bool on = playerSettings::read(key);
  setMesOn(key, on);
  auto s = Switchs::create({key,
                            [key] {
                              const bool next = !playerSettings::read(key);
                              playerSettings::write(key, next);
                              setMesOn(key, next);
                            },
                            slot},
                           on);
  container.addChild(s, 2);
  switches_.push_back(s.get());
  return s.get();
}

void switchsCreateController::setMesOn(const std::string& key, bool on) { playerSettings::setMesOn(key, on); }

Switchs* switchsCreateController::byKey(const std::string& key) const {
  for (auto* s : switches_)
    if (s->key() == key) return s;
  return nullptr;
}

void switchsCreateController::createTimeLabel(ui::Widget& am, ui::Widget& pm) {
  switchCaption(am, 1, {"12:00", "领取体力"});
  switchCaption(am, 2, {"18:00", "领取体力"});
  switchCaption(pm, 1, {"21:00", "领取体力"});
  switchCaption(pm, 2, {"商店刷新通知"});
}

void switchsCreateController::createFullLabel(ui::Widget& container) {
  switchCaption(container, 1, {"体力恢复满"});
  switchCaption(container, 2, {"技能恢复满"});
}

}  // namespace orv::app
