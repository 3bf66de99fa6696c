/*
 * Builds the mailbox screen into its loaded layout and keeps its rows in step with the mailbox.
 * Each tab's rows are held twice, in the tab's unread and read vectors and in its list view, so a
 * change to one has to be made to the other at the matching position. A tap opens a pop-up, whose
 * button or closing sends a request; rows move when the reply comes back through readControl or
 * afterCollectAll. Add and delete events enter at recieveNewMail and delMail. mailStateChange then
 * works out markers, the collect-all button and the empty note from the rows, so it has to run
 * after they have moved.
 */
#include "app/uitab/mail/UIMailController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/MailEvents.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/encourage/encBase.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// The tabs and collect-all stand in a column inside the window, left of the
// list: outside it they would stand on the city behind.
constexpr float kColumnX = 20, kTabW = 115, kTabH = 46, kTabGap = 25, kCollectW = 120, kCollectH = 50;
constexpr const char* kTabNormal = "res/common/texture/button/tab_btn_1.png";
constexpr const char* kTabPressed = "res/common/texture/button/tab_btn_2.png";

// The mail id of a mailbox event's payload.
std::optional<int64_t> eventMailId(const EventData* payload) {
  // A missing payload, a payload that is no object, or an id that is absent or not an integer
  // gives nullopt, and the handlers then do nothing.
  if (!payload || !payload->is_object()) return std::nullopt;
  auto it = payload->find("mail");
  if (it == payload->end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, because shared_from_this fails without
// one.
std::weak_ptr<UIMailController> UIMailController::weakSelf() {
  return std::static_pointer_cast<UIMailController>(shared_from_this());
}

void UIMailController::onEnter() {
  if (!MailM) return;
  if (!MailM->loaded()) MailM->init(nlohmann::json::array());
  // Rows, built flags and raw list pointers of an earlier showing are dropped here. The selection
  // has to be 0 before initWidget, or its closing changeMailType(1) could find tab 1 already
  // selected and return without building it.
  tabs_ = {};
  keySelectedID_ = 0;
  playSound("panel_1_open");
  initWidget();
  mailStateChange();
  if (ObjNotificationM && uiWidget()) {
    auto self = weakSelf();
    ObjNotificationM->addEventListener(
        MAIL_ADD_NEW_LETTER,
        [self](EventData* p) {
          auto me = self.lock();
          if (auto id = eventMailId(p); me && id) me->recieveNewMail(*id);
        },
        ListenerKey(kListenerKey), uiWidget());
    ObjNotificationM->addEventListener(
        MAIL_DEL_LETTER,
        [self](EventData* p) {
          auto me = self.lock();
          if (auto id = eventMailId(p); me && id) me->delMail(*id);
        },
        ListenerKey(kListenerKey), uiWidget());
    // Remembers that both listeners were added, so onExit takes them off by the same event and
    // key.
    listening_ = true;
  }
}

void UIMailController::onExit() {
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(MAIL_ADD_NEW_LETTER, ListenerKey(kListenerKey));
    ObjNotificationM->removeEventListener(MAIL_DEL_LETTER, ListenerKey(kListenerKey));
  }
  listening_ = false;
}

void UIMailController::initWidget() {
  auto* root = uiWidget();
  if (!root) return;
  // The mailbox opens on the city's own layer, over its buildings and menus:
  // its root veils the city and takes the touches meant for what lies under.
  // The city mounts its bars and entries one a frame and on events, so the
  // mailbox stands above them by its order, not by when it came.
  if (auto* veil = dynamic_cast<ui::Layout*>(root)) veilScreen(*veil);
  root->setLocalZOrder(kOverCityZ);
  auto* panel = root->seekByName("Panel");
  auto* center = root->seekByName("Panel_Center");
  auto* top = root->seekByName("Panel_Top");
  // These are raw pointers into the layout and may be null, so the code checks a tab's list before
  // touching it; the vectors keep working without one.
  tab(1).list = root->seekByNameAs<ui::ListView>("ListView_1");
  tab(2).list = root->seekByNameAs<ui::ListView>("ListView_2");
  // Hidden until showPopup mounts something in it.
  if (auto* body = root->seekByName("MailBody")) body->setVisible(false);
  if (!panel || !center) {
    logError("UIMailController: the mailbox layout lacks its panels");
    return;
  }
  const float centerTop = center->getPositionY() + center->getContentSize().height;
  auto self = weakSelf();
  const char* names[kTabs] = {"奖励", "公告"};
  for (int t = 1; t <= kTabs; ++t) {
    auto btn = ui::Button::create(kTabNormal, kTabPressed);
    btn->setScale9Enabled(true);
    btn->setContentSize({kTabW, kTabH});
    btn->setAnchorPoint({0.5f, 0.5f});  // the column's top at the list's
    // With these sizes the first tab's centre lies 23 below centerTop and the second's 94 below it
    // (23 + 46 + 25), both at x 77.5.
    btn->setPosition(kColumnX + kTabW / 2, centerTop - kTabH / 2 - (t - 1) * (kTabH + kTabGap));
    LabelParams lp;
    lp.text = getLangTxt(names[t - 1]);
    lp.size = 25;
    auto title = MyLabel::newOutline(lp);
    title->setPosition(kTabW / 2, kTabH / 2);
    btn->addChild(title);
    // The screen holds the button and the button holds this function, so a strong pointer to the
    // screen here would keep both alive for good.
    btn->addClickEventListener([self, t](ui::Widget&) {
      if (auto me = self.lock()) me->changeMailType(t);
    });
    panel->addChild(btn, 5);
    auto marker = ui::ImageView::create(kMarker);
    marker->setScale(0.7f);
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition(kTabW - 6, kTabH - 6);
    marker->setVisible(false);
    btn->addChild(marker, 2);
    tabBtns_[t - 1] = btn;
    markers_[t - 1] = marker;
  }
  // The arrow stands at the chosen tab's right end, inside the panel, so it
  // never covers the tab's title.
  arrow_ = ui::ImageView::create(kArrow);
  arrow_->setAnchorPoint({0, 0.5f});
  panel->addChild(arrow_, 6);

  if (top) {
    LabelParams lp;
    lp.text = getLangTxt("邮箱");
    lp.size = 30;
    lp.color = Color3B{192, 196, 243};
    auto title = MyLabel::newOutline(lp);
    title->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(title);
  }
  closeBtn_ = ui::Button::create("res/common/texture/button/close_btn.png", "res/common/texture/button/close_btn_2.png");
  closeBtn_->setAnchorPoint({0.5f, 0.5f});  // centred on the panel's corner
  closeBtn_->setPosition(panel->getContentSize().width, panel->getContentSize().height);
  closeBtn_->addClickEventListener([self](ui::Widget&) {
    if (auto me = self.lock()) me->closeScreen();
  });
  panel->addChild(closeBtn_, 10);
  // Has to come last: it highlights the buttons, moves the arrow and fills the first list, so
  // these must exist by now.
  changeMailType(1);
}

// A tab's rows are built on its first visit; later visits just switch which list is visible.
// Choosing the tab already shown, or a number outside 1 to 2, does nothing.
void UIMailController::changeMailType(int t) {
  if (!tabOk(t) || t == keySelectedID_) return;
  // The selection is still 0 while the screen opens, so the opening sound is not doubled by a tab
  // sound.
  if (keySelectedID_ != 0) playSound("panel_2_open");
  keySelectedID_ = t;
  if (!tab(t).built) showGroupMails(t);
  for (int i = 1; i <= kTabs; ++i) {
    if (auto& b = tabBtns_[i - 1]) {
      b->setHighlighted(i == t);
      b->setTouchEnabled(i != t);
    }
  }
  if (arrow_ && tabBtns_[t - 1]) {
    const auto& b = *tabBtns_[t - 1];
    // The button is anchored at its centre, so adding half its width gives its right edge: 77.5 +
    // 57.5 = 135, where the left-anchored arrow begins.
    arrow_->setPosition(b.getPositionX() + kTabW / 2, b.getPositionY());
  }
  if (t == 2) showOneKeyButton(false);
  if (tab(1).list) tab(1).list->setVisible(t == 1);
  if (tab(2).list) tab(2).list->setVisible(t == 2);
  // Reads both the new selection and the rows just built, so it can't move further up.
  mailStateChange();
}

MailItemUIPtr UIMailController::makeRow(const std::shared_ptr<Mail>& mail) {
  auto self = weakSelf();
  return MailItemUI::create(mail, [self](const std::shared_ptr<Mail>& m, MailItemUI& row, std::function<void()> close) {
    if (auto me = self.lock()) me->openMail(m, row, std::move(close));
  });
}

// Rebuilds a tab from the mailbox, discarding the rows it had. Within each part the rows keep the
// order getSortLstByGroupID returns; the unread part goes into the list first, and the position
// sums elsewhere rely on that.
void UIMailController::showGroupMails(int t) {
  Tab& tb = tab(t);
  tb.built = true;
  tb.parts = {};
  if (tb.list) tb.list->removeAllItems();
  for (const auto& mail : MailM->getSortLstByGroupID(t)) tb.parts[mail->getReadState() == 1 ? 1 : 0].push_back(makeRow(mail));
  for (const auto& part : tb.parts)
    for (const auto& row : part)
      if (tb.list) tb.list->pushBackCustomItem(row);
}

// The rewards count comes from the rows, and whatever else is unread is credited to the notices,
// so the second marker is right even before that tab is built. With 5 unread in the mailbox and 3
// unread reward rows, 2 remain and the notices' marker shows.
void UIMailController::mailStateChange() {
  const size_t unread1 = tab(1).parts[0].size();
  if (markers_[0]) markers_[0]->setVisible(unread1 > 0);
  showOneKeyButton(unread1 > 0 && keySelectedID_ == 1);
  // Signed on purpose: if the mailbox counts 2 while 3 rows are still listed, the result is -1 and
  // the marker hides, where an unsigned difference would wrap to a huge number.
  const int64_t rest = static_cast<int64_t>(MailM ? MailM->getUnreadNum() : 0) - static_cast<int64_t>(unread1);
  if (markers_[1]) markers_[1]->setVisible(rest > 0);
  bgChange();
}

void UIMailController::bgChange() {
  const bool empty = !tabOk(keySelectedID_) || (tab(keySelectedID_).parts[0].empty() && tab(keySelectedID_).parts[1].empty());
  // The note stands on the shown tab's list, saying which kind of mail it
  // has none of; the other tab's list keeps no stale line.
  auto* list = tabOk(keySelectedID_) ? tab(keySelectedID_).list : nullptr;
  if (!list) return;
  empty_.setText(getLangTxt(keySelectedID_ == 1 ? kNoRewardsText : kNoNoticesText));
  empty_.show(*list, empty);
}

// The button is created the first time it has to show; a call to hide it before then does nothing.
// Afterwards just its visibility changes.
void UIMailController::showOneKeyButton(bool show) {
  if (!oneKeyBtn_) {
    if (!show) return;
    auto* panel = uiWidget() ? uiWidget()->seekByName("Panel") : nullptr;
    if (!panel) return;
    oneKeyBtn_ = ui::Button::create("res/common/texture/button/btn_1.png", "res/common/texture/button/btn_2.png");
    oneKeyBtn_->setScale9Enabled(true);
    oneKeyBtn_->setContentSize({kCollectW, kCollectH});
    oneKeyBtn_->setAnchorPoint({0.5f, 0.5f});
    // At the column's foot, under the tabs and off the list's rows.
    oneKeyBtn_->setPosition(kColumnX + kCollectW / 2, 20 + kCollectH / 2);
    LabelParams lp;
    lp.text = getLangTxt("一键领取");
    lp.size = 22;
    auto title = MyLabel::newOutline(lp);
    title->setPosition(kCollectW / 2, kCollectH / 2);
    oneKeyBtn_->addChild(title);
    auto self = weakSelf();
    oneKeyBtn_->addClickEventListener([self](ui::Widget&) {
      if (auto me = self.lock()) me->oneKeyControl();
    });
    panel->addChild(oneKeyBtn_, 30);
  }
  oneKeyBtn_->setVisible(show);
}

void UIMailController::showPopup(const std::shared_ptr<encBase>& popup) {
  auto* root = uiWidget();
  auto* body = root ? root->seekByName("MailBody") : nullptr;
  if (!body) return;
  // The body becomes the pop-up's owner here. popup_ is weak and would not keep it alive once the
  // caller's pointer goes.
  body->addChild(popup);
  body->setVisible(true);
  popup->setVisible(true);
  popup_ = popup;
}

// The tab decides what the pop-up does: a reward is claimed by its button and closing it sends
// nothing, while a notice is reported as read by being closed. The row stays dark until undarken
// runs.
void UIMailController::openMail(const std::shared_ptr<Mail>& mail, MailItemUI&, std::function<void()> undarken) {
  if (!mail) return;
  playSound("panel_2_open");
  mail_model_ = mail;
  const int fromTab = keySelectedID_;
  auto self = weakSelf();
  // The mailbox may drop the record while the pop-up is open. The callbacks then skip the request
  // but still undarken the row.
  std::weak_ptr<Mail> weakMail = mail;
  std::shared_ptr<encEmail> popup;
  if (fromTab == 1) {
    popup = encEmail::create(false);
    popup->setEncourage(MailM->getSortEncLst(mail.get()));
    popup->setBtnEvent([self, weakMail, undarken] {
      auto me = self.lock();
      if (!me) return;
      me->playSound("panel_close");
      if (auto m = weakMail.lock()) me->callToServer(m, 1);
      if (undarken) undarken();
    });
    popup->setExitEvent([self, undarken] {
      if (auto me = self.lock()) me->playSound("panel_close");
      if (undarken) undarken();
    });
  } else {
    popup = encEmail::create(true);
    popup->setExitEvent([self, weakMail, undarken] {
      auto me = self.lock();
      if (!me) return;
      me->playSound("panel_close");
      if (auto m = weakMail.lock()) me->callToServer(m, 2);
      if (undarken) undarken();
    });
  }
  popup->setTitle(mail->getTitle());
  popup->setStr(mail->getContent());
  popup->setSender(mail->getSender(), false);
  if (TimeEventM) {
    const int64_t at = mail->getSendTime();
    // atoi turns text without a leading number into 0.
    popup->setTime(std::atoi(TimeEventM->getYearByTimes(at).c_str()), std::atoi(TimeEventM->getMonthByTimes(at).c_str()),
                   std::atoi(TimeEventM->getDayByTimes(at).c_str()));
  }
  showPopup(popup);
}

void UIMailController::oneKeyControl() { openAcc(); }

void UIMailController::openAcc() {
  playSound("panel_2_open");
  auto popup = encAll::create();
  // The null mail asks for the attachments of the whole mailbox rather than of one mail.
  popup->setEncourage(MailM->getSortEncLst(nullptr));
  auto self = weakSelf();
  popup->setBtnEvent([self] {
    auto me = self.lock();
    if (!me) return;
    me->playSound("panel_close");
    me->callToServer(nullptr, 1);
  });
  popup->setExitEvent([self] {
    if (auto me = self.lock()) me->playSound("panel_close");
  });
  showPopup(popup);
}

// A null mail means collect-all. No row moves here: that waits for the reply, so a request that is
// never answered leaves the lists as they are.
void UIMailController::callToServer(const std::shared_ptr<Mail>& mail, int fromTab) {
  auto self = weakSelf();
  if (!mail) {
    MailM->callToServer(std::nullopt, 1, [self] {
      if (auto me = self.lock()) me->afterCollectAll();
    }, uiC());
    return;
  }
  // Closing a notice that was read before sends no second request.
  if (mail->getReadState() != 0) return;
  // The reply carries the id, not the record, because a reload may have replaced the record by
  // then.
  const int64_t id = mail->getMailID();
  MailM->callToServer(id, 0, [self, id, fromTab] {
    auto me = self.lock();
    if (!me) return;
    me->readControl(id, fromTab, false);
    me->mailStateChange();
  }, uiC());
}

// Expects the part newest first and returns the place before the first strictly older row, so a
// mail of equal time goes behind its equals. With times 900, 700, 700, 500, a 700 gets index 3 and
// a 400 gets 4, the end.
size_t UIMailController::getMailSendTimeGroupIndex(int64_t sendTime, const std::vector<MailItemUIPtr>& part) const {
  for (size_t i = 0; i < part.size(); ++i)
    if (part[i]->getSendTime() < sendTime) return i;
  return part.size();
}

// Position counts the unread rows that stand above the read ones: with 3 unread, the read row at
// index 1 is at position 4. An unbuilt tab gives nullopt, which doesn't mean the mailbox lacks the
// mail.
std::optional<UIMailController::Found> UIMailController::getMailGroupIndex(int64_t mailId, int t, bool unreadOnly) const {
  if (!tabOk(t) || !tab(t).built) return std::nullopt;
  const Tab& tb = tab(t);
  for (int p = 0; p < (unreadOnly ? 1 : 2); ++p)
    for (size_t i = 0; i < tb.parts[p].size(); ++i)
      if (tb.parts[p][i]->mailId() == mailId)
        return Found{p + 1, i, (p == 0 ? 0 : tb.parts[0].size()) + i};
  return std::nullopt;
}

// The row must not be in the tab already. With 2 unread rows and read times 900 and 500, a read
// row of 700 gets index 1 and list position 3. atTop skips the time search.
void UIMailController::insertRow(int t, int part, const MailItemUIPtr& row, bool atTop) {
  Tab& tb = tab(t);
  auto& lst = tb.parts[part - 1];
  const size_t index = atTop ? 0 : getMailSendTimeGroupIndex(row->getSendTime(), lst);
  lst.insert(lst.begin() + static_cast<std::ptrdiff_t>(index), row);
  const size_t position = (part == 1 ? 0 : tb.parts[0].size()) + index;
  if (tb.list) tb.list->insertCustomItem(row, position);
}

// Moves one row after the server has answered: a notice from unread to read, a reward over to the
// notices or out of the screen.
void UIMailController::readControl(int64_t mailId, int fromTab, bool collectAll) {
  if (!tabOk(fromTab)) return;
  // For a notice just the unread part is searched, so a repeated reply finds nothing and the row
  // is not moved twice.
  auto found = getMailGroupIndex(mailId, fromTab, fromTab == 2);
  if (!found) return;
  Tab& from = tab(fromTab);
  // This copy keeps the row alive once the vector and the list have both let go of it.
  MailItemUIPtr row = from.parts[found->part - 1][found->index];
  from.parts[found->part - 1].erase(from.parts[found->part - 1].begin() + static_cast<std::ptrdiff_t>(found->index));
  if (from.list) from.list->removeItem(found->position);
  // Taking the row out of the list ends its listening, so a row that stays needs setCallBack after
  // the removal, not before.
  auto rebind = [this, &row] {
    auto self = weakSelf();
    row->setCallBack([self](const std::shared_ptr<Mail>& m, MailItemUI& r, std::function<void()> close) {
      if (auto me = self.lock()) me->openMail(m, r, std::move(close));
    });
  };
  if (fromTab == 2) {
    rebind();
    insertRow(2, 2, row, false);
    return;
  }
  auto mail = MailM->getMail(mailId);
  // A claimed reward stays as a notice if its record still exists, its type is marked to be kept
  // and its end time is still ahead. Without TimeEventM the end time is not checked.
  const bool keep = mail && Mailbox::readGroupChange(mail->getTypeID()).TO == Mailbox::kKeepAsNotice &&
                    (!TimeEventM || TimeEventM->getServTZTimes(mail->getEndTime()) > TimeEventM->getTimes());
  if (!keep) {
    row->removeListen();
    return;
  }
  rebind();
  if (!tab(2).built) {
    // showGroupMails makes its own rows from the mailbox, so this one is given up instead of being
    // listed beside its double.
    row->removeListen();
    showGroupMails(2);
    return;
  }
  // The notices may already list this mail; a second row would break the matching by id.
  if (getMailGroupIndex(mailId, 2)) return;
  // After collect-all the mail arrives among the unread notices, after a single claim among the
  // read ones.
  insertRow(2, collectAll ? 1 : 2, row, false);
}

void UIMailController::afterCollectAll() {
  // Every mail left unread on the rewards tab moves to the notices.
  while (!tab(1).parts[0].empty()) {
    const int64_t id = tab(1).parts[0].front()->mailId();
    readControl(id, 1, true);
    if (!tab(1).parts[0].empty() && tab(1).parts[0].front()->mailId() == id) {
      // Not regrouped (cannot happen while listed): drop it so the loop ends.
      auto row = tab(1).parts[0].front();
      tab(1).parts[0].erase(tab(1).parts[0].begin());
      if (tab(1).list) tab(1).list->removeItem(0);
    }
  }
  showOneKeyButton(false);
  mailStateChange();
}

// The collect-all claims what the server holds when it gets the request, so
// a mail that came while the summary was open is in the summary too.
void UIMailController::refreshCollectAllSummary() {
  // A single mail's pop-up fails the cast, and a summary that is closing is left as it is.
  if (auto all = std::dynamic_pointer_cast<encAll>(popup_.lock()); all && !all->isClosing() && MailM)
    all->setEncourage(MailM->getSortEncLst(nullptr));
}

void UIMailController::recieveNewMail(int64_t mailId) {
  auto mail = MailM ? MailM->getMail(mailId) : nullptr;
  if (!mail) return;
  refreshCollectAllSummary();
  // Listed already (a reload announces every mail again): follow the new record.
  bool listed = false;
  for (int t = 1; t <= kTabs; ++t)
    if (auto f = getMailGroupIndex(mailId, t)) {
      tab(t).parts[f->part - 1][f->index]->rebind(mail);
      listed = true;
    }
  // Listed mails stop here, as inserting them again would show them twice.
  if (listed) return;
  const int t = Mailbox::readGroupChange(mail->getTypeID()).FROM;
  if (!tabOk(t)) return;
  // An unbuilt tab needs no row, since its first visit reads the mailbox; the markers are
  // refreshed either way.
  if (tab(t).built) insertRow(t, 1, makeRow(mail), true);
  mailStateChange();
}

void UIMailController::delMail(int64_t mailId) {
  for (int t = 1; t <= kTabs; ++t) {
    if (auto f = getMailGroupIndex(mailId, t)) {
      Tab& tb = tab(t);
      // The position was worked out before the erase and the list is still unchanged, so it stays
      // right for removeItem below.
      auto row = tb.parts[f->part - 1][f->index];
      row->removeListen();
      tb.parts[f->part - 1].erase(tb.parts[f->part - 1].begin() + static_cast<std::ptrdiff_t>(f->index));
      if (tb.list) tb.list->removeItem(f->position);
    }
  }
  mailStateChange();
}

void UIMailController::closeScreen() {
  FloatInfoBar::hideInstance();
  playSound("panel_close");
  // The mailbox lives on the main city's own layer: it goes alone, the
  // city stays.
  if (auto* wrapper = uiC(); wrapper && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName(), !wrapper->isRoot());
}

// Takes the bare name: "panel_close" becomes res/common/sounds/effect/button/panel_close.mp3.
void UIMailController::playSound(const std::string& name) {
  if (Audio) Audio->playSound(kSoundDir + name + ".mp3", this);
}

// ---- queries ----

std::vector<int64_t> UIMailController::partIds(int t, int part) const {
  std::vector<int64_t> out;
  if (!tabOk(t) || part < 1 || part > 2) return out;
  for (const auto& row : tab(t).parts[part - 1]) out.push_back(row->mailId());
  return out;
}

// Reads the list view itself, not the vectors, so it can be compared with partIds of part 1
// followed by part 2.
std::vector<int64_t> UIMailController::listIds(int t) const {
  std::vector<int64_t> out;
  if (!tabOk(t) || !tab(t).list) return out;
  for (const auto& item : tab(t).list->getItems())
    if (auto* row = dynamic_cast<MailItemUI*>(item.get())) out.push_back(row->mailId());
  return out;
}

// The tab's vector owns the row, so the pointer should not be kept across a delete or a rebuild.
MailItemUI* UIMailController::row(int t, int64_t mailId) const {
  auto f = getMailGroupIndex(mailId, t);
  return f ? tab(t).parts[f->part - 1][f->index].get() : nullptr;
}

bool UIMailController::markerShown(int t) const { return tabOk(t) && markers_[t - 1] && markers_[t - 1]->isVisible(); }

}  // namespace orv::app
