#pragma once
// The friends screen "uiFriend": the friends with the day's gifts and the
// one-key gift, the requests with the search and the refuse-all, and the
// recommendations, in three tabs. The data is the friends model's; the
// screen registers with its protocol from entry to exit, so that the
// server's changes reach it, and follows the model's events while it lives.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/friend/friendList/FriendRows.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace orv::app {

class PanelBackButton;

// The friends screen's wrapper while it is the screen entered last; rows,
// panels and dialogs put their toasts and dialogs on it.
std::weak_ptr<UIControl>& FRIEND_UIC();

class uiFriendController;

// The requests and recommendations panel, made on the first visit to
// either tab, then shown or hidden.
class uiFriendMore {
 public:
  static constexpr size_t kSearchMaxChars = 40;
  static constexpr float kSearchInset = 12;  // the search line from its plate's sides
  uiFriendMore(uiFriendController& screen, engine::Node* holder);
  ~uiFriendMore();
  // 1: requests; any other value: recommendations.
  void btnState(int tab);
  void openSelf();
  void closeSelf();
  void setFriNum();
  // The requests part.
  void initWaitList();
  void noLabVisible();
  void setAccOrRefFriendNickname(std::string nickname) { accOrRefFriendNickName_ = std::move(nickname); }
  void find();
  void rejectAll();
  void onAnswer(const nlohmann::json& ack);
  void onSearch(const nlohmann::json& ack);
  void onNewWait();
  // The recommendations part.
  void initreferrerList();
  void reqToSend();
  void onRecommend(const nlohmann::json& ack);

  engine::Node* waitPanel() const { return waitPanel_; }
  engine::Node* referPanel() const { return referPanel_; }
  engine::ui::TextField* searchField() const { return field_.get(); }
  engine::ui::Text* emptyLabel() const { return emptyLab_.get(); }
  engine::Node* clearButton() const { return clearBtn_; }
  engine::Node* findButton() const { return findBtn_; }
  engine::Node* reReferButton() const { return reReferBtn_; }
  waitList* requests() const { return waitList_.get(); }
  referrerList* recommendations() const { return referList_.get(); }
  bool shown() const;
  // The players found by the last search (one result card each).
  const std::vector<nlohmann::json>& searchResults() const { return results_; }

 private:
  uiFriendController& screen_;
  std::shared_ptr<engine::Node> root_;
  engine::Node* waitPanel_ = nullptr;
  engine::Node* referPanel_ = nullptr;
  engine::Node* clearBtn_ = nullptr;
  engine::Node* findBtn_ = nullptr;
  engine::Node* reReferBtn_ = nullptr;
  std::shared_ptr<engine::ui::TextField> field_;
  std::shared_ptr<engine::ui::Text> emptyLab_, counter_;
  std::shared_ptr<waitList> waitList_;
  std::shared_ptr<referrerList> referList_;
  std::string accOrRefFriendNickName_;
  std::vector<nlohmann::json> results_;
  bool referAsked_ = false;
  LifeToken alive_;
};

class uiFriendController : public UIController {
 public:
  static constexpr const char* kListenerKey = "uiFriendController";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  enum Tab { kFriends = 1, kRequests = 2, kRecommendations = 3 };

  explicit uiFriendController(nlohmann::json startParams = nullptr);
  ~uiFriendController() override;
  const char* className() const override { return "uiFriendController"; }
  void onEnter() override;
  void onExit() override;
  void onResume() override;
  void onUpdate(double) override {}

  // ---- what the friends model calls ----
  void friendChange(int flag);
  void setMarkerShow();
  void onSendVitSuccess(const nlohmann::json& info);
  void setSendNum();
  void setAcceptNum();
  void passToday();

  // ---- the widgets' steps ----
  void chooseTab(int tab);
  void oneKeyCheck();
  void oneKeyTap();
  void toast(const std::string& text);
  void playSound(const std::string& name);
  FriendRowHost rowHost();

  // ---- what the screen shows ----
  int tab() const { return tab_; }
  friendList* friends() const { return friendList_.get(); }
  uiFriendMore* morePanel() const { return more_.get(); }
  const FriendOneKeyPlan& oneKeyInfo() const { return oneKeyInfo_; }
  engine::Node* oneKeyButton() const { return oneKeyBtn_; }
  engine::ui::Widget* tabButton(int tab) const;
  std::string counterText() const { return counter_ ? counter_->getString() : std::string(); }
  std::string sendLeftText() const { return sendLeft_ ? sendLeft_->getString() : std::string(); }
  std::string acceptLeftText() const { return acceptLeft_ ? acceptLeft_->getString() : std::string(); }
  bool noFriendShown() const { return noFriend_ && noFriend_->isVisible(); }
  bool markerShown() const { return marker_ && marker_->isVisible(); }
  std::string friendCounterText() const;

 private:
  friend class uiFriendMore;
  std::weak_ptr<uiFriendController> self();
  void buildWidgets();
  void refreshCounter();
  void closeScreen();

  nlohmann::json startParams_;
  int tab_ = 0;
  std::shared_ptr<friendList> friendList_;
  std::unique_ptr<uiFriendMore> more_;
  FriendOneKeyPlan oneKeyInfo_;
  engine::Node* basePanel_ = nullptr;
  engine::Node* morePanelHolder_ = nullptr;
  engine::Node* oneKeyBtn_ = nullptr;
  engine::Node* marker_ = nullptr;
  engine::Node* tabBtns_[3] = {nullptr, nullptr, nullptr};
  std::shared_ptr<engine::ui::Text> tabTitles_[3];
  std::shared_ptr<engine::ui::Text> counter_, sendLeft_, acceptLeft_, noFriend_;
  std::shared_ptr<PanelBackButton> back_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool listening_ = false;
};

}  // namespace orv::app
