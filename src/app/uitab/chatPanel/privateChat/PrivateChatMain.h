#pragma once
// The private tab of the chat screen: the partner list on the left, the
// title line and the conversation with the chosen partner on the right. The
// chosen partner receives the screen's send button. The view button opens
// the partner's card, the add button the friends screen's search. The panel
// keeps no chat data: it reads the chat service's private list.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/LifeToken.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PrivateFriendLst;
class PrivateChatLst;
class PlayerInfoCard;
class UIControl;

class PrivateChatMain {
 public:
  static constexpr float kTitleSize = 20;

  // `panel` is the layout's Panel_private_chat; `screen` the chat screen's
  // wrapper (the card's and the friends screen's opener).
  PrivateChatMain(engine::Node& panel, std::weak_ptr<UIControl> screen);
  ~PrivateChatMain();

  // The first show makes the partner list and the conversation.
  void setVisible(bool visible);
  bool isVisible() const;
  // At each refresh while the private tab shows: a pending jump selects its
  // partner, else the conversation is drawn again.
  void setIsActivity();
  void onSelectedFriend(int64_t playerId);
  std::optional<int64_t> getSelectedFriendID() const { return selectedFriendID_; }
  void checkHasNewPrivateChat();
  void doPriChatRefrush();
  void doPriFriRefrush();
  // The view button: the chosen partner's card.
  void showPlayerInfo();
  // The add button: the friends screen on its search tab.
  void onAddBtn();
  // After the server put the player on the blacklist.
  void moveToBlack(PlayerInfoCard* card, const nlohmann::json& playerRecord, bool closeCard);

  PrivateFriendLst* friendLst() const { return friendLst_.get(); }
  PrivateChatLst* chatLst() const { return chatLst_.get(); }
  // The title line's three texts, empty without a partner.
  std::vector<std::string> titleTexts() const;
  engine::Node* panel() const { return panel_.lock().get(); }

 private:
  void build();

  std::weak_ptr<engine::Node> panel_;
  std::weak_ptr<UIControl> screen_;
  std::optional<int64_t> selectedFriendID_;
  std::unique_ptr<PrivateFriendLst> friendLst_;
  std::unique_ptr<PrivateChatLst> chatLst_;
  engine::NodePtr rowTemplate_;
  std::vector<std::shared_ptr<engine::ui::Text>> titleLabels_;
  LifeToken alive_;
};

}  // namespace orv::app
