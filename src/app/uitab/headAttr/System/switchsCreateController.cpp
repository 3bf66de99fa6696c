#include "app/uitab/headAttr/System/switchsCreateController.h"

#include <algorithm>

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
constexpr float kSwitchSlot1X = 180, kSwitchSlot2X = 400, kSwitchY = 20, kSwitchScale = 0.85f;

constexpr float kLabelSize = 18, kLabelGap = 8;

// A switch's label stands in the span from the end of the switch before it
// (or the row's start) to a gap before the switch itself, centred on its
// height: the switch is drawn over whatever reaches under it. A label wider
// than its span (English names run longer) is drawn smaller, down to the
// kit's floor, rather than under the switch.
std::shared_ptr<ui::Text> switchLabel(ui::Widget& container, const std::string& text, const Switchs& sw,
                                      const Switchs* before) {
  LabelParams lp;
  lp.text = text;
  lp.size = kLabelSize;
  auto l = MyLabel::newOutline(lp);
  const Rect box = sw.getBoundingBox();
  const float from = before ? before->getBoundingBox().maxX() + kLabelGap : 0;
  l->setAnchorPoint({0, 0.5f});
  l->setPosition(from, box.minY() + box.size.height / 2);
  l->setFitWidth(std::max(1.0f, box.minX() - kLabelGap - from));
  container.addChild(l, 1);
  return l;
}

// The time a reminder rings at and what it reminds of, as one line.
std::string timedText(const std::string& time, const std::string& what) { return time + " " + getLangTxt(what); }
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
  on_ = on;
  onTrack_->setVisible(on);
  offTrack_->setVisible(!on);
  thumb_->setPosition(on ? kWidth - kHeight / 2 : kHeight / 2, kHeight / 2);
}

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
  if (!am || !pm || !full) {
    logError("switchsCreateController: the settings lack their reminder panels");
    return;
  }
  create(*am, 1, "VIT_AM");
  create(*am, 2, "VIT_PM");
  create(*pm, 1, "SHOP_AM");
  create(*pm, 2, "SHOP_PM");
  create(*full, 1, "VIT_FULL");
  create(*full, 2, "SKILL_FULL");
  createTimeLabel(*am, *pm);
  createFullLabel(*full);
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
  labelRow(am, timedText("12:00", "领取体力"), timedText("18:00", "领取体力"));
  labelRow(pm, timedText("21:00", "领取体力"), getLangTxt("商店刷新通知"));
}

void switchsCreateController::createFullLabel(ui::Widget& container) {
  labelRow(container, getLangTxt("体力恢复满"), getLangTxt("技能恢复满"));
}

void switchsCreateController::labelRow(ui::Widget& row, const std::string& first, const std::string& second) {
  std::vector<const Switchs*> mine;
  for (auto* s : switches_)
    if (s->getParent() == &row) mine.push_back(s);
  if (mine.size() != 2) {
    logError("switchsCreateController: a reminder row lacks its two switches; its labels are left out");
    return;
  }
  auto a = switchLabel(row, first, *mine[0], nullptr);
  auto b = switchLabel(row, second, *mine[1], mine[0]);
  // The row's two labels are drawn at one size, the smaller of the two.
  const float size = std::min(a->getDrawnFontSize(), b->getDrawnFontSize());
  a->setFontSize(size);
  b->setFontSize(size);
}

}  // namespace orv::app
