/*
 * Creates the reminder switches of the settings and lays them out beside their words. A tap runs
 * flip, which moves the thumb and then the switch's event; the event inverts the stored value and
 * passes the new one to the push service through playerSettings. The controller keeps plain
 * pointers to the switches, while the layout panels own them as children.
 */
#include "app/uitab/headAttr/System/switchsCreateController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/headAttr/System/PlayerSettings.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr const char* kSwitchDir = "res/uitab/uiHeadAttr/textures/";
constexpr float kSwitchSlot1X = 180, kSwitchSlot2X = 400, kSwitchY = 20, kSwitchScale = 0.85f;
// A row reads as words and then their switch, twice: the words stand apart
// by a space, the switch a little further, and the second reminder starts
// after the first has ended, at its column at the earliest.
constexpr float kWordGap = 6, kSwitchGap = 10, kReminderGap = 30, kSecondReminderX = 220, kRowIn = 10;

// A word of a row, its left end at x; returns where it ends.
float switchLabel(ui::Widget& container, const std::string& text, float x) {
  LabelParams lp;
  lp.text = getLangTxt(text);
  lp.size = 18;
  auto l = MyLabel::newOutline(lp);
  // With the anchor at the lower left, x is where the word begins, and x plus the label's width is
  // exactly where it ends.
  l->setAnchorPoint({0, 0});
  l->setPosition(x, 10);
  container.addChild(l, 1);
  return x + l->getContentSize().width;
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
  // A starting place only: layRow moves each switch once the widths of its words are known.
  setPosition(p.idx == 1 ? kSwitchSlot1X : kSwitchSlot2X, kSwitchY);
  setScale(kSwitchScale);
}

std::shared_ptr<Switchs> Switchs::create(Params p, bool on) {
  auto s = make<Switchs>(std::move(p));
  // Both states start equal, so the first tap makes them differ and runs the event. Creating the
  // switch does not run it.
  s->isOpen_ = on;
  s->setOn(on);
  // The switch stores this handler itself, so a strong pointer here would be a cycle that never
  // frees it.
  std::weak_ptr<Node> weak = s;
  s->addClickEventListener([weak](ui::Widget&) {
    if (auto me = weak.lock()) static_cast<Switchs*>(me.get())->flip();
  });
  return s;
}

void Switchs::setOn(bool on) {
  on_ = on;
  onTrack_->setVisible(on);
  offTrack_->setVisible(!on);
  // The thumb is as wide as the track is high, so half that height keeps it flush with an end: on
  // a 90 by 36 track its middle stands at 72 for on and 18 for off.
  thumb_->setPosition(on ? kWidth - kHeight / 2 : kHeight / 2, kHeight / 2);
}

// on_ is what the control shows and isOpen_ what was last acted on. If setOn(false) was called
// while isOpen_ is true, the next flip brings on_ back to true, the two agree, and neither event
// nor sound runs.
void Switchs::flip() {
  setOn(!on_);
  if (on_ == isOpen_) return;
  isOpen_ = !isOpen_;
  if (auto fn = event_) fn();
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 303}, {"name", "headAttr"}});
}

switchsCreateController::switchsCreateController(ui::Widget& scrollView) {
  auto* am = scrollView.seekByNameAs<ui::Widget>("Panel_am");
  auto* pm = scrollView.seekByNameAs<ui::Widget>("Panel_pm");
  auto* full = scrollView.seekByNameAs<ui::Widget>("Panel_vit_and_skill_Full");
  // The panels are needed together: if one is missing, no switch is created.
  if (!am || !pm || !full) {
    logError("switchsCreateController: the settings lack their reminder panels");
    return;
  }
  layRow(*am, {{"12:00", "领取体力"}, "VIT_AM"}, {{"18:00", "领取体力"}, "VIT_PM"});
  layRow(*pm, {{"21:00", "领取体力"}, "SHOP_AM"}, {{"商店刷新通知"}, "SHOP_PM"});
  layRow(*full, {{"体力恢复满"}, "VIT_FULL"}, {{"技能恢复满"}, "SKILL_FULL"});
}

Switchs* switchsCreateController::create(ui::Widget& container, int slot, const std::string& key) {
  const bool on = playerSettings::read(key);
  setMesOn(key, on);
  // The event inverts the value read back from the store at the time of the tap, not the one read
  // here. The key is captured by copy because the event runs long after this call.
  auto s = Switchs::create({key,
                            [key] {
                              const bool next = !playerSettings::read(key);
                              playerSettings::write(key, next);
                              setMesOn(key, next);
                            },
                            slot},
                           on);
  container.addChild(s, 2);
  // The container's child list holds the switch, so this pointer is good only while that panel
  // keeps it.
  switches_.push_back(s.get());
  return s.get();
}

void switchsCreateController::setMesOn(const std::string& key, bool on) { playerSettings::setMesOn(key, on); }

Switchs* switchsCreateController::byKey(const std::string& key) const {
  for (auto* s : switches_)
    if (s->key() == key) return s;
  return nullptr;
}

// With words 50 and 80 wide, the first spans 10 to 60, the second 66 to 146, and the switch stands
// at 156. Its scaled width of 76.5 ends at 232.5, so the second reminder starts at 262.5. A single
// word 40 wide would end the first reminder at 136.5, and the second would then start at its
// column, 220.
void switchsCreateController::layRow(ui::Widget& row, const Reminder& first, const Reminder& second) {
  float x = kRowIn;
  int slot = 1;
  for (const Reminder* r : {&first, &second}) {
    if (slot == 2) x = std::max(x + kReminderGap, kSecondReminderX);
    for (size_t i = 0; i < r->words.size(); ++i) x = switchLabel(row, r->words[i], i ? x + kWordGap : x);
    x += kSwitchGap;
    Switchs* s = create(row, slot++, r->key);
    s->setPosition(x, kSwitchY);
    x += Switchs::kWidth * kSwitchScale;
  }
}

}  // namespace orv::app
