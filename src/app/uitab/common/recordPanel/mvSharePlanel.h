#pragma once
// The replay share dialog: posts a stored replay with a comment to the world
// channel, the union channel or a friend's private chat. It covers the
// screen and swallows every touch while open; one share at most per opening.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class mvSharePlanel : public engine::ui::Layout {
 public:
  static constexpr int kWorld = 1, kUnion = 2, kFriend = 3;
  static constexpr int kNameLimit = 24, kCommentLimit = 33, kCommentLimitEn = 200;
  // The comment's lines: on its 640-wide plate, 10 in from the left, with as
  // much room on the right. A comment is the player's own text, in any
  // script in either build, so both wrap at this width.
  static constexpr float kCommentLineWidth = 615;
  // The height the comment has on its plate, under its top line, and the
  // smallest it is drawn at to stand there.
  static constexpr float kCommentRoom = 65, kCommentSmallest = 0.3f;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_2_close.mp3";
  static constexpr const char* kChoiceSound = "res/common/sounds/effect/button/bag_sel_item.mp3";

  mvSharePlanel(std::optional<ScreenRef> uiC, ReplayInfo replayInfo);
  static std::shared_ptr<mvSharePlanel> create(std::optional<ScreenRef> uiC, ReplayInfo replayInfo);
  const char* typeName() const override { return "mvSharePlanel"; }

  void setSelcetBox(int id);
  // A channel share; false when refused (a union share outside a union).
  bool sendChatMsg();
  // A private share; false when no friend has the typed name.
  bool sendPrivateChatMsg();
  // The send button's work: the share, its toast, and the dialog closes.
  void sendEvent();
  void closeEvent();
  // The box's text cut to `limit` characters (bytes in English) and filtered.
  static void limitImputLen(engine::ui::TextField& box, int limit);

  std::optional<int> ChnlID() const { return chnlID_; }
  int selected() const { return selected_; }
  const ReplayInfo& replayInfo() const { return replayInfo_; }
  engine::ui::Layout& choice(int id) { return *checkBoxLst_.at(id); }
  engine::ui::ImageView& tick(int id) { return *ticks_.at(id); }
  engine::ui::EditBox& NameEditBox() { return *nameBox_; }
  engine::ui::EditBox& MsgEditBox() { return *msgBox_; }
  specialLabel& MsgLab() { return *msgLab_; }
  NineEnabledButton& sendBtn() { return *sendBtn_; }
  engine::ui::Button& closeBtn() { return *closeBtn_; }
  engine::ui::ImageView& bg() { return *bg_; }

 private:
  void initUI();
  void initButton();
  void initLabel();
  void addChoice(int id, const std::string& text, engine::Vec2 at);
  void onMsgTyped();
  void showComment(const std::string& text);
  void playSound(const char* file) const;
  void toastOn(const std::optional<ScreenRef>& screen, const std::string& text) const;
  void closeSelf();

  std::optional<ScreenRef> uiC_;
  ReplayInfo replayInfo_;
  std::optional<int> chnlID_;
  int selected_ = 0;
  bool done_ = false;
  std::map<int, std::shared_ptr<engine::ui::Layout>> checkBoxLst_;
  std::map<int, std::shared_ptr<engine::ui::ImageView>> ticks_;
  std::shared_ptr<engine::ui::ImageView> bg_, bg1_, bg2_;
  std::shared_ptr<engine::ui::EditBox> nameBox_, msgBox_;
  std::shared_ptr<specialLabel> msgLab_;
  std::shared_ptr<NineEnabledButton> sendBtn_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
};

}  // namespace orv::app
