/*
 * Shows the invitations a player can still accept, as pages of AssistItem rows over the mine
 * screen. create builds the layout, filters the given list and cuts it into pages, and then
 * subscribes to events. A new list, an expired row and a page button all end in showPage, which
 * drops the rows and makes them anew from pages_; pages_ is thus the state to change, and the rows
 * only mirror it. A press on a row comes back through assist, which refuses at the mine limit or
 * opens UIAssistMineController. close removes the listeners and takes the panel off its parent.
 */
#include "app/uitab/mine/assist/uiAssist.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/assist/AssistItem.h"
#include "app/uitab/mine/assist/UIAssistMineController.h"
#include "app/uitab/mine/mineCountMax.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kAssistPageSound = "res/common/sounds/effect/button/bag_push_panel.mp3";

int64_t assistListWhole(const nlohmann::json& rec, const char* key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

}  // namespace

// Returns the panel even when build fails; it then has no rows and no listeners. setList reaches
// shared_from_this through showPage, so it has to run after make and cannot move into a
// constructor.
std::shared_ptr<uiAssist> uiAssist::create(std::weak_ptr<UIControl> uiC, const nlohmann::json& list) {
  auto me = make<uiAssist>();
  me->uiC_ = std::move(uiC);
  if (!me->build()) return me;
  const nlohmann::json empty = nlohmann::json::array();
  me->setList(list.is_object() && list.contains("MineLst") ? list["MineLst"] : empty);
  me->listen();
  return me;
}

// Keeps a mine only if its end is known and still ahead and the player is not already among its
// members. The input order is kept.
nlohmann::json uiAssist::validMines(const nlohmann::json& mineLst) {
  nlohmann::json out = nlohmann::json::array();
  if (!mineLst.is_array()) return out;
  const int64_t me = Player ? Player->getID() : 0;
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  for (const nlohmann::json& m : mineLst) {
    const std::optional<int64_t> end = AssistItem::endOf(m);
    // An end equal to now is dropped too: with end 1000 and time 1000 the mine is left out. An end
    // exists only for a record that is an object, so the contains call below it gets no other
    // type.
    if (!end || (TimeEventM ? TimeEventM->getServTZTimes(*end) : *end) <= now) continue;
    bool mine = false;
    if (m.contains("MinePLst") && m["MinePLst"].is_array())
      for (const nlohmann::json& p : m["MinePLst"])
        if (p.is_object() && assistListWhole(p.value("PlayerIf", nlohmann::json::object()), "PlayerID", -1) == me)
          mine = true;
    if (!mine) out.push_back(m);
  }
  return out;
}

bool uiAssist::build() {
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);  // the mine screen beneath takes no touches
  auto layout = ui::loadLayout(kLayout);
  if (!layout) {
    logError("uiAssist: %s does not load; the list is empty", kLayout);
    return false;
  }
  addChild(layout);
  for (const char* gone : {"Button_rule", "Button_close", "Image_star_bg_1", "Image_marker"})
    if (auto* n = layout->seekByName(gone)) n->removeFromParent();
  if (auto* word = layout->seekByName("Image_word")) word->setVisible(false);
  list_ = layout->seekByNameAs<ui::ListView>(kList);
  template_ = layout->seekByNameAs<ui::Widget>(kTemplate);
  if (!list_ || !template_) {
    logError("uiAssist: %s lacks its list or item template", kLayout);
    // showPage returns at once without a list, so a panel that failed here draws no rows.
    list_ = nullptr;
    return false;
  }
  list_->setPosition({list_->getPosition().x, list_->getPosition().y - 30});
  // The template stays in the layout only as a pattern; each AssistItem copies it and makes its
  // own copy visible.
  template_->setVisible(false);

  if (auto* title = layout->seekByName("Image_title")) {
    auto t = MyLabel::newOutline(getLangTxt("协助邀请"), 26, Color3B{255, 223, 77});
    t->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(t, 2);
    auto sub =
        MyLabel::create(getLangTxt("来自于地下矿穴的邀请，和小伙伴一起防御和挖掘宝藏吧") + "!", 18, Color3B::white());
    sub->setOpacity(125);
    sub->setPosition(title->getPosition().x, title->getPosition().y - 40);
    title->getParent()->addChild(sub, 2);
  }

  // Bottom bar: the mine count, then the pager.
  mineCount_ = MyLabel::create("", 20, Color3B::white());
  mineCount_->setAnchorPoint({0, 0.5f});
  mineCount_->setPosition(screen.width / 2 - 330, 40);
  addChild(mineCount_, 3);
  if (mineM)
    mineCount_->setString(getLangTxt("当前矿穴") + ": " + std::to_string(mineM->getMnum()) + "/" +
                          std::to_string(mineM->getPlayerMineCount()));
  counter_ = MyLabel::create("1/1", 22, Color3B::white());
  counter_->setPosition(screen.width / 2 + 200, 40);
  addChild(counter_, 3);
  // Both arrows share this builder: dx is the distance from the counter and next picks the
  // direction. The listener acts on the end of a touch only, so one press turns one page.
  auto pager = [&](const char* name, const char* pic, float dx, bool next) {
    auto b = ui::Button::create(pic);
    b->setName(name);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition({screen.width / 2 + 200 + dx, 40});
    b->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this, next](ui::Widget&, ui::TouchEventType t) {
          if (t != ui::TouchEventType::Ended) return;
          if (next) nextPage();
          else prevPage();
        })));
    addChild(b, 3);
    return b;
  };
  prev_ = pager("Button_prev_page", "res/uitab/uiMine/textures/arrow_left.png", -70, false);
  next_ = pager("Button_next_page", "res/uitab/uiMine/textures/arrow_right.png", 70, true);
  showPagers();
  // The callback holds a plain this, so it first asks the watch on alive_ whether the panel still
  // exists.
  PanelBackButton::create(this, [w = alive_.watch(), this](ui::Widget&, ui::TouchEventType) {
    if (!w.expired()) close();
  });
  return true;
}

void uiAssist::listen() {
  if (!ObjNotificationM) return;
  // All listeners are filed under this object's key, which close uses to remove them; an event
  // added here must be added to the list there.
  auto on = [&](std::string_view name, std::function<void(EventData*)> fn) {
    ObjNotificationM->addEventListener(name, guarded(alive_, std::move(fn)), ListenerKey::object(this), this);
  };
  // A fresh list replaces the whole content while the panel is open and returns it to page 1. A
  // body without MineLst changes nothing.
  on(MINE_OPEN_ASSIST, [this](EventData* p) {
    if (p && p->is_object() && p->contains("MineLst")) setList((*p)["MineLst"]);
  });
  on(MINE_DEL_ASSIST_ITEM, [this](EventData* p) {
    if (p) removeInvitation(*p);
  });
  on(MINE_ASSIST_CLOSE, [this](EventData*) { close(); });
}

// A new page starts at each multiple of kPerPage: if that were 4, nine valid mines would give
// pages of 4, 4 and 1. No valid mine leaves pages_ empty, which showPage draws as an empty list.
void uiAssist::setList(const nlohmann::json& mineLst) {
  pages_.clear();
  const nlohmann::json valid = validMines(mineLst);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    if (i % kPerPage == 0) pages_.emplace_back();
    pages_.back().push_back(valid[i]);
  }
  showPage(1);
}

std::size_t uiAssist::invitationCount() const {
  std::size_t n = 0;
  for (const auto& p : pages_) n += p.size();
  return n;
}

std::string uiAssist::counterText() const { return counter_ ? counter_->getString() : std::string(); }
std::string uiAssist::mineCountText() const { return mineCount_ ? mineCount_->getString() : std::string(); }

void uiAssist::showPage(std::size_t page) {
  if (!list_ || !template_) return;
  // std::clamp needs pageCount() to be at least 1, also with no pages; page_ is then 1.
  page_ = std::clamp<std::size_t>(page, 1, pageCount());
  template_->setVisible(false);
  list_->setContentSize({kListW, kListH});
  // The old rows go from the list and from items_ together, so both hold the same rows again after
  // the loop. A row's own tick can lead here through removeInvitation.
  list_->removeAllItems();
  items_.clear();
  // False only when there are no pages: page_ is 1 while pages_.size() is 0, and indexing would
  // run past the end.
  if (page_ <= pages_.size()) {
    // The rows get a weak reference, because the panel owns them and a strong one in their
    // callbacks would keep both alive in a circle.
    std::weak_ptr<uiAssist> self = std::static_pointer_cast<uiAssist>(shared_from_this());
    for (const nlohmann::json& inv : pages_[page_ - 1]) {
      auto item = AssistItem::create();
      item->init(*template_, inv, uiC_, [self](const nlohmann::json& invitation) {
        if (auto me = self.lock()) me->assist(invitation);
      });
      list_->pushBackCustomItem(item);
      items_.push_back(item);
    }
  }
  if (counter_) counter_->setString(std::to_string(page_) + "/" + std::to_string(pageCount()));
  showPagers();
}

// This changes only the look of the arrows; the presses are stopped by the range checks in
// nextPage and prevPage. On page 1 of 3 the left arrow is grey and the right one bright.
void uiAssist::showPagers() {
  // An arrow with no page on its side is drawn greyed: there is nowhere to go.
  if (prev_) prev_->setBright(page_ > 1);
  if (next_) next_->setBright(page_ < pageCount());
}

void uiAssist::playPageSound() {
  if (Audio) Audio->playSound(kAssistPageSound, this);
}

void uiAssist::nextPage() {
  // Checked before the sound, so a press on a greyed arrow is silent and does not rebuild the
  // rows.
  if (page_ >= pageCount()) return;
  playPageSound();
  showPage(page_ + 1);
}

void uiAssist::prevPage() {
  if (page_ <= 1) return;
  playPageSound();
  showPage(page_ - 1);
}

// Takes at most one matching mine from each page and does not refill a page from the next: pages
// of 4 and 4 become 3 and 4. It ends on page 1 whichever page was shown.
void uiAssist::removeInvitation(const nlohmann::json& key) {
  if (!key.is_object()) return;
  // Every field names the invitation: two mines of one second stay apart by
  // their discoverer and index.
  for (auto& page : pages_) {
    auto it = std::find_if(page.begin(), page.end(),
                           [&](const nlohmann::json& m) { return AssistItem::sameInvitation(m, key); });
    if (it != page.end()) page.erase(it);
  }
  // Empty pages must go, or the pager would lead to a page without rows.
  std::erase_if(pages_, [](const auto& p) { return p.empty(); });
  showPage(1);
}

// At the mine limit there are two refusals: the VIP notice when mineNextVipLevel reports a further
// level, else a short toast. lastRefusal_ records which one was given, and in both cases the
// assist screen stays closed.
void uiAssist::assist(const nlohmann::json& invitation) {
  if (mineM && mineM->IsMaxMine()) {
    if (mineNextVipLevel()) {
      openMineCountNotice();
      return;
    }
    auto toast = InfoPanel::create();
    toast->setName(kToastName);
    toast->setText(getLangTxt("您的开采矿穴已达上限"));
    auto c = uiC_.lock();
    toast->fadeInOut(screenRefOf(c.get()));
    lastRefusal_ = "您的开采矿穴已达上限";
    return;
  }
  UIAssistMineController::open(invitation);
}

void uiAssist::openMineCountNotice() {
  // Set before the box is made, so the refusal is on record even if no box can be shown.
  lastRefusal_ = "vip";
  auto box = mineCountMax::create(nullptr, nullptr, uiC_);
  if (!box) return;
  // The box goes on the owning screen's layer, not on this panel; if that screen is gone, the box
  // is dropped when this method returns.
  if (auto c = uiC_.lock(); c && c->getLayer()) c->getLayer()->addChild(box, kNoticeZ);
}

void uiAssist::close() {
  // The back button and MINE_ASSIST_CLOSE both lead here, so a second call must find nothing left
  // to do.
  if (closed_) return;
  closed_ = true;
  auto keep = shared_from_this();  // the parent may hold the last reference
  if (ObjNotificationM)
    for (std::string_view name : {MINE_OPEN_ASSIST, MINE_DEL_ASSIST_ITEM, MINE_ASSIST_CLOSE})
      ObjNotificationM->removeEventListener(name, ListenerKey::object(this));
  removeFromParent();
}

}  // namespace orv::app::mineUi
