/*
 * Fills the VIP screen's two pages from the property tables, Player and vipM, and switches between
 * them. Entering runs build, which finds the layout's widgets and adds the buttons, then refresh,
 * which fills progress, privileges and offers, then showPage. The fill methods first work out
 * their texts into members and then write them to the widgets that were found. The level being
 * looked at is kept apart from the player's own: the arrows move it through showLevel, and a
 * recharge notice refills the screen without changing it.
 */
#include "app/uitab/vip/UIVipController.h"

#include <algorithm>
#include <initializer_list>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/Player.h"
#include "app/models/vip/VipM.h"
#include "app/props/vipbuyprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"


namespace orv::app {

using namespace engine;

namespace {

// The upper bound of the level clamps below; at this level the progress shows as complete and the
// next arrow is hidden.
constexpr int kTopLvl = props::VipOpenFuncProp::kHighestVipLvl;
constexpr const char* kButton = "res/common/texture/button/btn_1.png";
constexpr const char* kButtonPressed = "res/common/texture/button/btn_2.png";
constexpr const char* kClose = "res/common/texture/button/close_btn.png";
constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
const Color3B kBody{172, 176, 206};
const Color3B kNew{0, 255, 0};
const Color3B kGold{255, 214, 90};
const Color3B kDiamond{16, 158, 255};

std::string vipText(int64_t lvl) { return getLangTxt("VIP") + " " + std::to_string(lvl); }

// The words one space apart, whatever spaces their texts bring.
std::string spaced(std::initializer_list<std::string> words) {
  std::string out;
  // Each word is copied because the elements of an initializer_list are const and the trimming
  // changes the string.
  for (std::string w : words) {
    while (!w.empty() && w.front() == ' ') w.erase(w.begin());
    while (!w.empty() && w.back() == ' ') w.pop_back();
    // A word with nothing left is dropped with its separator, so " add ", "" and "5 " give "add
    // 5".
    if (w.empty()) continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

ui::WidgetPtr lineRow(const std::string& text, Color3B color, float width, float size = 20) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = color;
  // Leaves 10 free on either side, as the label starts at x 10: a row 400 wide gives its text 380.
  p.fix = width - 20;
  auto label = MyLabel::newCustom(p);
  auto row = ui::Layout::create();
  // The row grows with its text: a label 52 high makes a row of 60, while one of 20 gets the
  // minimum of 30.
  const float h = std::max(30.0f, label->getHeight() + 8);
  row->setContentSize({width, h});
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(10, h / 2);
  row->addChild(label);
  return row;
}

}  // namespace

void UIVipController::onEnter() {
  // build must come first: refresh and showPage write through the pointers it stores and skip
  // those still null, and refresh lists the level it sets.
  build();
  refresh();
  showPage(page_);
  if (ObjNotificationM && uiWidget()) {
    std::weak_ptr<UIController> self = weak_from_this();
    ObjNotificationM->addEventListener(
        VIP_RECHARGE_SUCCESS,
        [self](EventData*) {
          if (auto me = self.lock()) static_cast<UIVipController&>(*me).refresh();
        },
        ListenerKey(kListenerKey), uiWidget());
    listening_ = true;
  }
}

void UIVipController::onExit() {
  // Removes the listener only if onEnter added one, under the same key. With the flag cleared, a
  // second exit does nothing.
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(VIP_RECHARGE_SUCCESS, ListenerKey(kListenerKey));
  listening_ = false;
}

void UIVipController::build() {
  auto* root = uiWidget();
  if (!root) return;
  auto* panel = root->seekByName("Panel");
  vipLabel_ = root->seekByNameAs<ui::Text>("Label_vip");
  progressLabel_ = root->seekByNameAs<ui::Text>("Label_progress");
  bar_ = root->seekByNameAs<ui::LoadingBar>("LoadingBar_exp");
  levelLabel_ = root->seekByNameAs<ui::Text>("Label_level");
  noteLabel_ = root->seekByNameAs<ui::Text>("Label_note");
  privilegeList_ = root->seekByNameAs<ui::ListView>("ListView_privilege");
  offerList_ = root->seekByNameAs<ui::ListView>("ListView_recharge");
  privilegePage_ = root->seekByName("Panel_privilege");
  offerPage_ = root->seekByName("Panel_recharge");
  // Labels, bar and lists may be missing and are skipped where they are used, but these three
  // nodes carry the buttons. Without them the build stops here: tabs and arrows stay null and the
  // shown level keeps its value.
  if (!panel || !privilegePage_ || !offerPage_) {
    logError("UIVipController: the VIP layout lacks its panels");
    return;
  }
  std::weak_ptr<UIController> self = weak_from_this();
  // The click handlers copy this function and the weak pointer in it, so a click after the
  // controller is gone gets null and does nothing.
  auto me = [self]() -> UIVipController* {
    auto p = self.lock();
    return p ? static_cast<UIVipController*>(p.get()) : nullptr;
  };
  // Makes a stretched button with its title centred and hands it to the parent. The raw pointer
  // returned does not own the button, so it is good only while the parent keeps its child.
  auto button = [&](const std::string& title, float w, float h, float x, float y, engine::Node* parent) {
    auto b = ui::Button::create(kButton, kButtonPressed);
    b->setScale9Enabled(true);
    b->setContentSize({w, h});
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(x, y);
    LabelParams lp;
    lp.text = title;
    lp.size = 22;
    auto label = MyLabel::newOutline(lp);
    label->setPosition(w / 2, h / 2);
    b->addChild(label);
    parent->addChild(b, 5);
    return b.get();
  };
  const char* tabTitles[2] = {"特权", "充值"};
  // The two tabs stand one above the other at the top bar's right end.
  auto* top = panel->seekByName("Panel_Top");
  for (int t = 0; t < 2; ++t) {
    // The centres lie at y 66 and 24, which leaves a gap of 6 between tabs 36 high. Without a top
    // bar in the layout the panel itself takes the tabs.
    tabs_[t] = button(getLangTxt(tabTitles[t]), 140, 36, 760, 66 - t * 42.0f, top ? top : panel);
    // Pages count from 1 and the array from 0, so tabs_[1] opens page 2. The handler copies the
    // number because t changes with the loop.
    const int page = t + 1;
    tabs_[t]->addClickEventListener([me, page](ui::Widget&) {
      if (auto* s = me()) s->showPage(page);
    });
  }
  prev_ = button("<", 60, 46, 40, 410, privilegePage_);
  next_ = button(">", 60, 46, 780, 410, privilegePage_);
  // The arrows may ask for a level past either end; showLevel brings it back, so -1 becomes 0.
  prev_->addClickEventListener([me](ui::Widget&) {
    if (auto* s = me()) s->showLevel(s->shownLevel() - 1);
  });
  next_->addClickEventListener([me](ui::Widget&) {
    if (auto* s = me()) s->showLevel(s->shownLevel() + 1);
  });
  auto close = ui::Button::create(kClose, kClosePressed);
  close->setAnchorPoint({0.5f, 0.5f});  // centred on the panel's corner
  close->setPosition(panel->getContentSize().width, panel->getContentSize().height);
  close->addClickEventListener([me](ui::Widget&) {
    if (auto* s = me()) s->close();
  });
  panel->addChild(close, 10);
  if (noteLabel_) noteLabel_->setString(getLangTxt("本版本暂不支持充值"));
  // Set here and not in refresh, so that a later recharge notice leaves the player on the level
  // being looked at. Without a Player the list starts at 0.
  shownLvl_ = std::clamp<int64_t>(Player ? Player->getVipLvl() : 0, 0, kTopLvl);
}

void UIVipController::refresh() {
  ++refreshes_;
  fillProgress();
  fillPrivileges();
  fillOffers();
}

void UIVipController::fillProgress() {
  // The clamp also keeps lvl + 1 below within the top level when the table is asked for the next
  // requirement.
  const int64_t lvl = std::clamp<int64_t>(Player ? Player->getVipLvl() : 0, 0, kTopLvl);
  const int64_t exp = std::max<int64_t>(0, Player ? Player->getVipExp() : 0);
  if (lvl >= kTopLvl) {
    progressText_ = getLangTxt("您的VIP等级已升至最高等级");
    percent_ = 100;
  } else {
    const int64_t need = props::viplevelprop().getVipLvlNeedRcGold(lvl + 1);
    // With 300 of 500 the line asks for 200 more and the bar stands at 60. Experience beyond the
    // requirement asks for 0, not for a negative amount.
    const int64_t missing = std::max<int64_t>(0, need - exp);
    // The recharge line's words stand a space apart, as every recharge line
    // of the game sets them; the English words would run together otherwise.
    progressText_ = getLangTxt("VIP经验") + " " + std::to_string(exp) + "/" + std::to_string(need) + "  " +
                    spaced({getLangTxt("再充值"), std::to_string(missing), getLangTxt("钻石"), getLangTxt("即可成为"),
                            vipText(lvl + 1)});
    // Experience is capped at the requirement so the bar ends at 100. A requirement of 0 counts as
    // reached, which also avoids dividing by it.
    percent_ = need > 0 ? static_cast<float>(std::min<int64_t>(exp, need) * 100.0 / static_cast<double>(need)) : 100;
  }
  if (vipLabel_) vipLabel_->setString(vipText(lvl));
  if (progressLabel_) progressLabel_->setString(progressText_);
  if (bar_) bar_->setPercent(percent_);
}

void UIVipController::showLevel(int64_t vipLvl) {
  const int64_t lvl = std::clamp<int64_t>(vipLvl, 0, kTopLvl);
  // Compares the clamped level, so asking for one above the top while the top is shown stays
  // silent, though the list is still refilled.
  if (lvl != shownLvl_ && Audio) Audio->playSound(std::string(kSoundDir) + "panel_2_open.mp3", this);
  shownLvl_ = lvl;
  fillPrivileges();
}

void UIVipController::fillPrivileges() {
  const int lvl = static_cast<int>(shownLvl_);
  const auto& funcs = props::vipopenfuncprop();
  privilegeLines_.clear();
  newFuncs_ = funcs.getCurVipLvlOpenFuncSet(lvl);
  const int64_t need = props::viplevelprop().getVipLvlNeedRcGold(lvl);
  privilegeLines_.push_back(getLangTxt("VIP经验") + " " + std::to_string(need));
  for (int f : funcs.getVipLvlOpenAllFuncSet(lvl)) {
    const auto* row = funcs.getProp(f);
    if (!row) continue;
    std::string line = getLangTxt(row->VipFuncDesc);
    // A function whose value changes with the level shows this level's.
    if (row->IsFixedVal == 0)
      if (const auto* v = props::vipnumprop().getProp(f, lvl)) line += ": " + std::to_string(v->Num);
    privilegeLines_.push_back(line);
  }
  if (levelLabel_) levelLabel_->setString(vipText(lvl) + " " + getLangTxt("特权"));
  if (prev_) prev_->setVisible(lvl > 0);
  if (next_) next_->setVisible(lvl < kTopLvl);
  if (!privilegeList_) return;
  // This runs again on every level change and refresh, so the old rows must go first or the new
  // ones would be added below them.
  privilegeList_->removeAllItems();
  const float w = privilegeList_->getContentSize().width;
  privilegeList_->pushBackCustomItem(lineRow(privilegeLines_.front(), kDiamond, w));
  // Entry 0 is the requirement, placed above, so the functions start at 1. This loop must skip the
  // same ids as the one that filled privilegeLines_; otherwise a text would get another function's
  // colour or the index would run off the end.
  size_t i = 1;
  for (int f : funcs.getVipLvlOpenAllFuncSet(lvl)) {
    if (!funcs.getProp(f)) continue;
    const bool fresh = std::find(newFuncs_.begin(), newFuncs_.end(), f) != newFuncs_.end();
    privilegeList_->pushBackCustomItem(lineRow(privilegeLines_[i++], fresh ? kNew : kBody, w));
  }
  privilegeList_->refreshView();
  privilegeList_->jumpToTop();
}

void UIVipController::fillOffers() {
  std::vector<const props::VipBuyRow*> offers;
  for (const auto& row : props::vipbuyprop().rows()) offers.push_back(&row);
  // Sorts pointers, so the table's own rows stay where they are. Offers with an equal OrderIdx
  // keep their table order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const auto* a, const auto* b) { return a->OrderIdx < b->OrderIdx; });
  offerLines_.clear();
  const int64_t cardDays = vipM ? vipM->getMonthCardLastDays() : 0;
  for (const auto* o : offers) {
    const bool bought = vipM && !vipM->checkRcHasBuy(o->PID);
    std::string line = o->RcSubject.pick() + "  " + o->RMB + "  " + o->RcDesc.pick();
    // The first-purchase bonus shows until the item was bought once.
    const std::string& bonus = !bought && o->FirstEncExtGold > 0 ? o->FirstEncExtDesc.pick() : o->EncDesc.pick();
    // A bonus text that is empty or only repeats the description is left out.
    if (!bonus.empty() && bonus != o->RcDesc.pick()) line += "  " + bonus;
    if ((bought ? o->Recommend : o->FirstRecommend) > 0) line += "  [" + getLangTxt("推荐") + "]";
    if (o->RcType == props::VipBuyProp::kMonthCard && cardDays > 0)
      line += "  " + getLangTxt("月卡剩余") + " " + std::to_string(cardDays) + " " + getLangTxt("天");
    offerLines_.push_back(std::move(line));
  }
  if (!offerList_) return;
  offerList_->removeAllItems();
  const float w = offerList_->getContentSize().width;
  for (const auto& line : offerLines_) offerList_->pushBackCustomItem(lineRow(line, kGold, w, 21));
  offerList_->refreshView();
  offerList_->jumpToTop();
}

void UIVipController::showPage(int page) {
  // Any number other than kRecharge becomes the privileges page, so page_ is one of the two and
  // only that page is set visible.
  page_ = page == kRecharge ? kRecharge : kPrivileges;
  if (privilegePage_) privilegePage_->setVisible(page_ == kPrivileges);
  if (offerPage_) offerPage_->setVisible(page_ == kRecharge);
  for (int t = 0; t < 2; ++t)
    if (tabs_[t]) {
      // The open page's tab is lit and takes no touch, so it cannot be pressed again; the other
      // tab gets the opposite of both.
      tabs_[t]->setHighlighted(t + 1 == page_);
      tabs_[t]->setTouchEnabled(t + 1 != page_);
    }
}

void UIVipController::close() {
  if (Audio) Audio->playSound(std::string(kSoundDir) + "panel_close.mp3", this);
  // ScenesM takes the screen down by the wrapper's real name. Without a wrapper or ScenesM only
  // the sound plays.
  if (auto* wrapper = uiC(); wrapper && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName());
}

}  // namespace orv::app
