#pragma once
// The friends' confirmations: give a collected gift back, give one friend a
// gift, delete a friend, refuse every pending request, and the one-key gift
// to many friends. Cancelling or closing any of them sends nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/models/friend/FriendM.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

namespace friendDB {
inline constexpr float kLineGap = 40;
inline constexpr int kZOrder = 10;
// The one-key dialog stands above the screen's other dialogs.
inline constexpr int kOneKeyZOrder = 10001;
// Whether the friends' bodies are written in Chinese (an unset language too).
bool chineseBodies();
}  // namespace friendDB

// After a collected gift: the amount received and the offer to give back.
// OK sends msgid_P_GVIE_VIT_REQ {Num 1, PIDLst [giver]}.
class friendBackSendVitDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<friendBackSendVitDB> create(std::weak_ptr<UIControl> uiC, int64_t giverId, int64_t amount);
  const char* typeName() const override { return "friendBackSendVitDB"; }
  int64_t giverId() const { return id_; }

 private:
  int64_t id_ = 0;
};

// One gift to one friend: msgid_P_GVIE_VIT_REQ {Num 1, PIDLst [id]}.
class friendSendVitDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<friendSendVitDB> create(std::weak_ptr<UIControl> uiC, int64_t friendId);
  const char* typeName() const override { return "friendSendVitDB"; }
};

// Deleting a friend: msgid_P_ADDORDEL_FRIEND_REQ {Flag DEL_FRIEND_FLAG, PlayerID}.
class friendDelDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<friendDelDB> create(std::weak_ptr<UIControl> uiC, int64_t friendId);
  const char* typeName() const override { return "friendDelDB"; }
};

// Refusing every pending request: OK runs the action the requests tab set
// (nothing without one).
class friendClearReqByOneDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<friendClearReqByOneDB> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "friendClearReqByOneDB"; }
  void setSureEvent(std::function<void()> fn) { setEvent(std::move(fn)); }
};

// The one-key gift: how many friends get a gift now and how many gifts stay
// possible today. The close action runs whichever button ends the dialog;
// the confirm action after it, on OK.
class friendOneKeyVitDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<friendOneKeyVitDB> create(const FriendOneKeyPlan& plan, std::weak_ptr<UIControl> uiC,
                                                   std::function<void()> closeAction, std::function<void()> confirmAction);
  const char* typeName() const override { return "friendOneKeyVitDB"; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  std::function<void()> closeAction_;
  std::function<void()> confirmAction_;
};

}  // namespace orv::app
