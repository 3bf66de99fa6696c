#pragma once
// The mailbox: rewards and notices on two tabs, each with its unread mails
// first and its read ones after them, newest first. A tap opens a mail's
// pop-up (claim on the rewards tab, read on the notices); collect-all claims
// every attachment. The screen owns no mail: it keeps, per built tab, its
// rows in display order, each row naming its mail by id, and follows the
// mailbox's add and delete events while open.
//
// Rows are matched by mail id, so a reload of the mailbox while the screen is
// open (every mail announced again as new) re-binds each listed row to its
// new record instead of listing a mail twice.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/mail/MailItemUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class encBase;

class UIMailController : public UIController {
 public:
  static constexpr const char* kListenerKey = "UIMailController";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kEmptyPicture = "res/common/texture/decorate/remind_2.png";
  // What an empty tab says, each of its own kind of mail.
  static constexpr const char* kNoRewardsText = "还没有奖励邮件";
  static constexpr const char* kNoNoticesText = "还没有公告";
  static constexpr const char* kArrow = "res/common/texture/button/chex_box_arrow.png";
  static constexpr int kTabs = 2;
  // Above the city's own pieces on its layer (all at 0), under the pop-ups
  // the city raises over everything (the online gifts' and the first name's).
  static constexpr int kOverCityZ = 1000;

  const char* className() const override { return "UIMailController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- steps (the widgets' and the bus's) ----
  void changeMailType(int tab);
  void refreshCollectAllSummary();
  void recieveNewMail(int64_t mailId);
  void delMail(int64_t mailId);
  void oneKeyControl();
  void closeScreen();
  // A row's tap.
  void openMail(const std::shared_ptr<Mail>& mail, MailItemUI& row, std::function<void()> undarken);

  // ---- what the screen shows ----
  int selectedTab() const { return keySelectedID_; }
  bool tabBuilt(int tab) const { return tabOk(tab) && tabs_[tab - 1].built; }
  // The mail ids of a tab's part (1 unread, 2 read), in display order.
  std::vector<int64_t> partIds(int tab, int part) const;
  // The mail ids of a tab's list view, top to bottom.
  std::vector<int64_t> listIds(int tab) const;
  MailItemUI* row(int tab, int64_t mailId) const;
  bool markerShown(int tab) const;
  bool oneKeyShown() const { return oneKeyBtn_ && oneKeyBtn_->isVisible(); }
  bool emptyShown() const { return empty_.shown(); }
  engine::ui::ImageView* emptyPicture() const { return empty_.picture(); }
  const EmptyListNote& emptyNote() const { return empty_; }
  engine::ui::Button* tabButton(int tab) const { return tabOk(tab) ? tabBtns_[tab - 1].get() : nullptr; }
  engine::ui::Button* oneKeyButton() const { return oneKeyBtn_.get(); }
  engine::ui::Button* closeButton() const { return closeBtn_.get(); }
  // The pop-up opened last, while it lives.
  encBase* popup() const { return popup_.lock().get(); }

 private:
  struct Tab {
    bool built = false;
    std::array<std::vector<MailItemUIPtr>, 2> parts;  // unread, read
    engine::ui::ListView* list = nullptr;
  };
  struct Found {
    int part = 0;      // 1 or 2
    size_t index = 0;  // in the part
    size_t position = 0;  // in the list view
  };
  static bool tabOk(int tab) { return tab >= 1 && tab <= kTabs; }
  Tab& tab(int t) { return tabs_[t - 1]; }
  const Tab& tab(int t) const { return tabs_[t - 1]; }

  void initWidget();
  void showGroupMails(int tab);
  void mailStateChange();
  void bgChange();
  void showOneKeyButton(bool show);
  void openAcc();
  void callToServer(const std::shared_ptr<Mail>& mail, int fromTab);
  void readControl(int64_t mailId, int fromTab, bool collectAll);
  void afterCollectAll();
  std::optional<Found> getMailGroupIndex(int64_t mailId, int tab, bool unreadOnly = false) const;
  size_t getMailSendTimeGroupIndex(int64_t sendTime, const std::vector<MailItemUIPtr>& part) const;
  MailItemUIPtr makeRow(const std::shared_ptr<Mail>& mail);
  void insertRow(int tab, int part, const MailItemUIPtr& row, bool atTop);
  void playSound(const std::string& name);
  void showPopup(const std::shared_ptr<encBase>& popup);
  std::weak_ptr<UIMailController> weakSelf();

  int keySelectedID_ = 0;
  std::array<Tab, 2> tabs_;
  std::array<std::shared_ptr<engine::ui::Button>, 2> tabBtns_;
  std::array<std::shared_ptr<engine::ui::ImageView>, 2> markers_;
  std::shared_ptr<engine::ui::ImageView> arrow_;
  EmptyListNote empty_{"", kEmptyPicture};
  std::shared_ptr<engine::ui::Button> oneKeyBtn_, closeBtn_;
  std::weak_ptr<Mail> mail_model_;
  std::weak_ptr<encBase> popup_;
  bool listening_ = false;
};

}  // namespace orv::app
