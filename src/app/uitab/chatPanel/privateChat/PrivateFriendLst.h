#pragma once
// The partner list of the private chat panel: one row per player of the chat
// service's private list, newest conversation first, a marker on partners
// with unread messages, which rise to the top. Every build selects the top
// partner; a jump to a partner selects it and moves it to the top. The list
// keeps no chat data: rows name their partner by id and read the service.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/common/EmptyListNote.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

namespace recordPanel {
class headIcon;
}

class PrivateFriendLstItem : public engine::ui::Layout {
 public:
  static constexpr const char* kBgNormal = "res/common/texture/background/bg_41.png";
  static constexpr const char* kBgSelected = "res/common/texture/background/bg_40_1.png";
  static constexpr const char* kIconFriend = "res/common/texture/decorate/icon_friend.png";
  static constexpr const char* kIconStranger = "res/common/texture/decorate/icon_stranger.png";
  static constexpr float kExtraHeight = 5;
  static constexpr float kHeadScale = 0.86f;

  PrivateFriendLstItem(engine::NodePtr panel);
  static std::shared_ptr<PrivateFriendLstItem> create(engine::NodePtr panel);
  const char* typeName() const override { return "PrivateFriendLstItem"; }

  void setData(int64_t playerId, bool isFirst);
  // 1 the normal look (taps taken), anything else the selected one.
  void showBg(int kind);
  // Shows the marker while the partner has unread messages; true when it has.
  bool checkHasNewPrivateChat();
  int64_t getID() const { return id_; }
  bool getCanClick() const { return canClick_; }
  bool markerShown() const;
  const std::string& bgPath() const { return bgPath_; }
  const std::string& typePath() const { return typePath_; }
  std::string nameShown() const;

 private:
  engine::NodePtr panel_;
  int64_t id_ = 0;
  bool canClick_ = true;
  std::string bgPath_, typePath_;
  std::shared_ptr<recordPanel::headIcon> head_;
};

class PrivateFriendLst {
 public:
  // What the list says while no one has chatted with the player yet.
  static constexpr const char* kEmptyText = "还没有私聊对象，点加号添加好友";

  // `onSelected` hears every selection (the panel shows that partner).
  PrivateFriendLst(std::shared_ptr<engine::ui::ListView> listView, engine::NodePtr rowTemplate,
                   std::function<void(int64_t)> onSelected);

  void createFriendLst();
  void doPriFriRefrush() { createFriendLst(); }
  // byUser: a tap (the row stays where it is); else it moves to the top.
  void onItemClick(PrivateFriendLstItem& row, bool byUser);
  // Selects that partner when it has a row that is not selected yet.
  bool checkExistJumpPlayer(int64_t playerId);
  void checkHasNewPrivateChat();
  size_t getItemsNum() const { return itemArr_.size(); }
  // The partner ids in list order (top first).
  std::vector<int64_t> order() const;
  PrivateFriendLstItem* row(int64_t playerId) const;
  engine::ui::ListView* listView() const { return lv_.get(); }
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  void moveToTop(PrivateFriendLstItem& row);

  std::shared_ptr<engine::ui::ListView> lv_;
  engine::NodePtr template_;
  std::function<void(int64_t)> onSelected_;
  std::vector<std::shared_ptr<PrivateFriendLstItem>> itemArr_;
  EmptyListNote empty_;
  LifeToken alive_;
};

// The private list's order: newest message first, unread before read, the
// larger friend flag, the higher level.
std::vector<int64_t> sortedPrivatePartners();

}  // namespace orv::app
