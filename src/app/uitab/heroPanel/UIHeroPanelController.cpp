#include "app/uitab/heroPanel/UIHeroPanelController.h"

#include <string>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/EventNames.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/props/heroprop.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr const char* kHeroRosterListenerKey = "UIHeroPanelController";
constexpr const char* kHeroRosterRowPicture = "res/common/texture/button/btn_1.png";
}  // namespace

void UIHeroPanelController::onEnter() {
  if (Audio) Audio->playSound(kOpenSound, uiC(), false);
  if (auto uic = uiCPtr(); uic && uic->getLayer()) {
    std::weak_ptr<UIControl> weak = uic;
    PanelBackButton::create(uic->getLayer().get(), [weak](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto u = weak.lock(); u && ScenesM) ScenesM->destroyCCSUI(u->getRealName());
    });
  }
  auto* root = uiWidget();
  auto* cen = root ? root->seekByName("Panel_cen") : nullptr;
  if (!cen) {
    logError("UIHeroPanelController: the roster layout lacks Panel_cen");
    return;
  }
  if (auto* top = cen->seekByName("Panel_Top")) {
    LabelParams lp;
    lp.text = getLangTxt("英雄");
    lp.size = kTitleSize;
    auto title = MyLabel::newOutline(lp);
    const Size s = top->getContentSize();
    title->setPosition(s.width / 2, s.height / 2);
    top->addChild(title, 2);
  }
  if (auto* list = dynamic_cast<ui::ListView*>(cen->seekByName("ListView_hero")))
    list_ = std::static_pointer_cast<ui::ListView>(list->shared_from_this());
  fill();
  // Growth on the detail screen changes levels and names: the list is
  // redrawn when it closes.
  if (ObjNotificationM && uiWidget()) {
    std::weak_ptr<UIHeroPanelController> self = std::static_pointer_cast<UIHeroPanelController>(shared_from_this());
    ObjNotificationM->addEventListener(
        HERO_ATTR_CLOSE,
        [self](EventData*) {
          if (auto me = self.lock()) me->fill();
        },
        ListenerKey(kHeroRosterListenerKey), uiWidget());
    listening_ = true;
  }
}

void UIHeroPanelController::onExit() {
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(HERO_ATTR_CLOSE, ListenerKey(kHeroRosterListenerKey));
  listening_ = false;
}

void UIHeroPanelController::fill() {
  auto list = list_.lock();
  if (!list) return;
  list->removeAllItems();
  ids_.clear();
  std::weak_ptr<UIHeroPanelController> self = std::static_pointer_cast<UIHeroPanelController>(shared_from_this());
  for (Hero* h : heroLst::getLineupHeroLst()) {
    if (!h) continue;
    const size_t index = ids_.size();
    ids_.push_back(h->getData().id);
    auto row = ui::Button::create(kHeroRosterRowPicture);
    row->setScale9Enabled(true);
    row->ignoreContentAdaptWithSize(false);
    row->setContentSize({kRowWidth, kRowHeight});
    const HeroNameM::FullName name = HeroNameM::getHeroFullName(h->getProp().Name.pick(), h->getData().color);
    LabelParams lp;
    lp.text = name.fullName + "  Lv." + std::to_string(h->getData().lvl);
    lp.size = kRowTextSize;
    lp.color = name.color;
    auto label = MyLabel::newOutline(lp);
    label->setPosition(kRowWidth / 2, kRowHeight / 2);
    row->addChild(label, 1);
    row->addTouchEventListener(ui::Widget::TouchEventListener([self, index](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openDetail(index);
    }));
    list->pushBackCustomItem(row);
  }
  if (ids_.empty()) {
    LabelParams lp;
    lp.text = getLangTxt("没有英雄");
    lp.size = kRowTextSize;
    list->pushBackCustomItem(MyLabel::create(lp));
  }
}

ui::Button* UIHeroPanelController::row(size_t index) const {
  auto list = list_.lock();
  if (!list || index >= list->getItems().size()) return nullptr;
  return dynamic_cast<ui::Button*>(list->getItems()[index].get());
}

void UIHeroPanelController::openDetail(size_t index) {
  if (index >= ids_.size()) return;
  std::vector<HeroListEntry> entries;
  entries.reserve(ids_.size());
  for (int id : ids_) entries.push_back(HeroListEntry::own(id));
  UIHeroAttrController::open(std::move(entries), static_cast<int>(index) + 1);
}

}  // namespace orv::app
