/*
 * Sets up the two tab buttons found in the shop's key panel and keeps track of the chosen one. The
 * constructor labels each button and ties its release to the callback with the tab's id. A release
 * does not change the selection by itself: the look changes when select() is called. The panel
 * owns the buttons, and this list holds them weakly.
 */
#include "app/uitab/privateShop/KeyList.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/ShopKinds.h"
#include "base/Log.h"

namespace orv::app::priShop {

using engine::ui::TouchEventType;

namespace {
constexpr const char* kKeyListLabelName = "Label_key";
}

KeyList::KeyList(engine::ui::Widget* panel, std::function<void(int)> callback) : callback_(std::move(callback)) {
  if (!panel) {
    logError("KeyList: no key panel; the shop shows no tabs");
    return;
  }
  const std::pair<const char*, int> names[] = {{kFirstButton, SHOP_MYSTERY}, {kSecondButton, SHOP_HEROCHIP}};
  for (const auto& [name, id] : names) {
    // The buttons are handled one by one, so if one is missing the other still becomes a working
    // tab.
    auto* btn = panel->seekByNameAs<engine::ui::Button>(name);
    if (!btn) {
      logError("KeyList: the key panel lacks %s; that tab is left out", name);
      continue;
    }
    auto shared = std::static_pointer_cast<engine::ui::Button>(btn->ptr());
    auto label = MyLabel::newOutline(labelOf(id), kFontSize, engine::Color3B::white());
    label->setName(kKeyListLabelName);
    const engine::Size s = btn->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    btn->addChild(label, 2);
    btn->setTag(id);
    // A plain copy, because before C++20 a lambda cannot capture a structured binding such as id.
    const int tabId = id;
    // The listener holds a bare `this` and is stored in a button that may outlive the list, hence
    // the guard on alive_.
    btn->addTouchEventListener(
        engine::ui::Widget::TouchEventListener(guarded(alive_, [this, tabId](engine::ui::Widget&, TouchEventType t) {
          if (t == TouchEventType::Ended && callback_) callback_(tabId);
        })));
    tabs_.push_back({id, shared});
  }
}

KeyList::~KeyList() = default;

std::string KeyList::labelOf(int type) { return getLangTxt(type == SHOP_HEROCHIP ? "分 店" : "商 人"); }

engine::ui::Button* KeyList::button(int type) const {
  const int id = type == SHOP_MYSTERY ? SHOP_MYSTERY : SHOP_HEROCHIP;
  for (const Tab& t : tabs_)
    if (t.id == id) return t.button.lock().get();
  return nullptr;
}

void KeyList::select(int type) {
  const int id = type == SHOP_MYSTERY ? SHOP_MYSTERY : SHOP_HEROCHIP;
  if (selected_)
    if (auto* old = button(*selected_)) {
      old->setHighlighted(false);
      old->setTouchEnabled(true);
    }
  // Stored even if the tab's button is missing, so selected() reports the requested tab and not
  // what is on the panel.
  selected_ = id;
  if (auto* now = button(id)) {
    // Touches off first: turning them off drops the pressed look.
    now->setTouchEnabled(false);
    now->setHighlighted(true);
  }
}

}  // namespace orv::app::priShop
