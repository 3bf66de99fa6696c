#pragma once
// The friends screen's rows and their containers. A row is positional: row
// i shows the i-th entry of its source list and is bound again after every
// change. The friend row collects waiting gifts; the recommendation row asks
// a player; the request row refuses or accepts. Rows hear the friends
// model's events under their own key, and drop their listeners when they
// are removed or the screen closes (FRIEND_CLOSE_CONTROLLER).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/models/friend/FriendM.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

// What the rows ask of their screen.
struct FriendRowHost {
  std::function<void(const std::string& text)> toast;
  // A friend row's tap: the friend's details; `deselect` ends the row's selected look.
  std::function<void(int64_t friendId, std::function<void()> deselect)> openFriend;
  // A request or recommendation row's tap: the player's card.
  std::function<void(int64_t playerId, const char* showType, std::function<void()> deselect)> openPlayer;
  // A request row's answer names the requester to the requests tab first.
  std::function<void(const std::string& nickname)> answering;
};

class friendBase : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 325, kHeight = 125;
  static constexpr const char* kOnlineBg = "res/common/texture/background/bg_40.png";
  static constexpr const char* kOfflineBg = "res/common/texture/background/bg_41.png";
  static constexpr const char* kSelectedBg = "res/common/texture/background/bg_6_1.png";
  static constexpr const char* kVitButton = "res/common/texture/button/vit_btn.png";
  static constexpr const char* kVipImage = "res/common/texture/decorate/vip.png";

  explicit friendBase(FriendRowHost host);
  ~friendBase() override;
  const char* typeName() const override { return "friendBase"; }
  // Builds the row (the steps below, in order).
  void build();

  // The friend row's entry.
  void setData(const friendObj& f);
  void setIsOnline(bool online);
  void setSelBg(bool selected);
  void setBtnState(bool enabled);
  void checkAcceptGetMax();
  void acceptEvent();
  // Drops the row's bus listeners.
  virtual void exitBaseToRemove();

  int64_t id() const { return id_; }
  const std::string& nickname() const { return nickname_; }
  bool selected() const { return selected_; }
  const std::string& backgroundPath() const { return bgPath_; }
  engine::ui::Button* button() const { return btn_.get(); }
  engine::ui::Layout* touchArea() const { return touchArea_.get(); }
  engine::ui::Text* onlineLabel() const { return onlineLab_.get(); }
  engine::ui::ImageView* vipBadge() const { return vipBg_.get(); }
  bool listening() const { return listening_; }

 protected:
  virtual void _init();
  virtual void _initBtn();
  virtual void resEvent();
  virtual void onTapped();
  // Head, nickname and VIP badge of a base player block or a friend.
  void showPlayer(int64_t mid, int lvl, const std::string& nickname, int vipLvl);
  void setBackground(const std::string& path);
  std::weak_ptr<friendBase> weakRow();
  std::string key() const;

  FriendRowHost host_;
  int64_t id_ = 0;
  std::string nickname_;
  std::string noSelBgPath_ = kOnlineBg;
  std::string bgPath_;
  bool selected_ = false;
  bool listening_ = false;
  std::shared_ptr<engine::ui::ImageView> bg_, vipBg_;
  std::shared_ptr<engine::ui::Text> vipLab_, name_, onlineLab_;
  std::shared_ptr<recordPanel::headIcon> head_;
  std::shared_ptr<engine::ui::Button> btn_;
  std::shared_ptr<engine::ui::Layout> touchArea_;
};

// A recommended player: "添加", or "已添加" once asked.
class friendBaseRefer : public friendBase {
 public:
  using friendBase::friendBase;
  const char* typeName() const override { return "friendBaseRefer"; }
  void setData(const nlohmann::json& entry);
  void setBtnView(bool canAdd);
  void exitBaseToRemove() override;
  bool canAdd() const { return canAdd_; }
  engine::ui::Text* label() const { return lab_.get(); }

 protected:
  void _initBtn() override;
  void resEvent() override;
  void onTapped() override;

 private:
  std::shared_ptr<engine::ui::Text> lab_;
  bool canAdd_ = true;
};

// A requester: refuse or accept.
class friendBaseWait : public friendBase {
 public:
  using friendBase::friendBase;
  const char* typeName() const override { return "friendBaseWait"; }
  void setData(const nlohmann::json& entry);
  engine::ui::Button* refuseButton() const { return refuse_.get(); }
  engine::ui::Button* acceptButton() const { return accept_.get(); }

 protected:
  void _initBtn() override;
  void resEvent() override {}
  void onTapped() override;

 private:
  std::shared_ptr<engine::ui::Button> refuse_, accept_;
};

// The rows of one tab, two to a line with the first line at the top (655
// wide, 130 a line), inside the tab's list view.
class friendRowGrid : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 655, kLine = 130, kSecondX = 330;
  friendRowGrid(engine::ui::ListView* lv, FriendRowHost host);
  const char* typeName() const override { return "friendRowGrid"; }
  const std::vector<std::shared_ptr<friendBase>>& rows() const { return rows_; }
  // Every row drops its listeners (the screen closes).
  void exitAll();

 protected:
  // A new row of that kind, built and placed under the grid (not yet listed).
  template <class Row>
  std::shared_ptr<Row> makeRow() {
    auto row = engine::make<Row>(host_);
    row->build();
    addChild(row);
    return row;
  }
  // Drops the last row (listeners and node); nothing without rows.
  void dropLastRow();
  void dropAllRows();
  // Places the rows and refreshes the list view around them.
  void layoutRows();

  engine::ui::ListView* LV_;
  FriendRowHost host_;
  std::vector<std::shared_ptr<friendBase>> rows_;
};

// The friends tab's content.
class friendList : public friendRowGrid {
 public:
  using friendRowGrid::friendRowGrid;
  const char* typeName() const override { return "friendList"; }
  void build();
  void addFriend();
  void removeFriend();
  void setAllData();
};

// The requests tab's content.
class waitList : public friendRowGrid {
 public:
  using friendRowGrid::friendRowGrid;
  const char* typeName() const override { return "waitList"; }
  void build();
  void addWait();
  void removeWait();
  void removeAllWaits();
  void setAllData();
};

// The recommendations tab's content: no rows before the first reply.
class referrerList : public friendRowGrid {
 public:
  using friendRowGrid::friendRowGrid;
  const char* typeName() const override { return "referrerList"; }
  // Rebuilds every row from the model's last recommendations.
  void setAllData();
  bool hasRows() const { return made_; }

 private:
  bool made_ = false;
};

}  // namespace orv::app
