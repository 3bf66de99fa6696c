#pragma once
// The chat screen: the channels in tabs (all, world, union, private,
// system), an input with a send button, and the private chat panel on the
// private tab. It owns no chat data: the chat service holds the lines, the
// partners, the poll and the send path, and keeps the six channel lists and
// the shown tab between the screen's visits (until the next login). While
// the screen is the active one it is registered with the service, which
// calls it back after every poll or send reply.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/ChatScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PrivateChatMain;
class PanelBackButton;
class ChatListView;

class UIChatController : public UIController, public ChatConsumer {
 public:
  static constexpr const char* kClassName = "UIChatController";
  static constexpr const char* kLayout = screen_layout::Chat;
  static constexpr const char* kName = "uiChat";
  static constexpr const char* kListenerKey = "UIChatController";
  static constexpr int privateChatId = kChatChannelPrivate;
  // Characters (bytes in an English build) a channel line may hold.
  static constexpr int kMaxChannelChars = 200;
  static constexpr const char* kBackground = "res/common/texture/background/bg_maincity.png";
  static constexpr const char* kTabSelected = "res/common/texture/button/btn_chex_2.png";
  static constexpr const char* kTabNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kInputBg = "res/common/texture/background/bg_name_3.png";
  static constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kSendSound = "res/common/sounds/effect/button/panel_3_open.mp3";
  static constexpr float kTabW = 115, kTabH = 45, kTabSelectedH = 58;
  static constexpr double kBackTouchDelay = 0.2;

  // chatType "private" opens on the private tab; the poll turns to 3 s.
  explicit UIChatController(const nlohmann::json& params = nullptr);
  ~UIChatController() override;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onPause() override;
  void onResume() override;

  // ---- the chat service's calls ----
  std::string_view consumerName() const override { return ChatConsumer::kChatScreenName; }
  void onRefresh(std::optional<int> channelIdx) override { resetItems(channelIdx); }
  void checkHasNewPrivateChat() override;
  void doPriFriRefrush() override;
  void jumpToPrivateChat(int64_t playerId) override;
  void showPlayerInfo(int64_t playerId, const std::string& text, bool skyFlag) override;

  // ---- steps ----
  void selectChannel(int index = kChatChannelAll);
  void onSendBtnClick();
  void resetItems(std::optional<int> channelIdx = std::nullopt);
  void doPriChatRefrush();
  void limitImputLen();
  void onEditBoxEventHandle(engine::ui::TextField::EventType event);
  void onBackBtnClick();

  // ---- what tests read ----
  int shownIndex() const;
  engine::ui::Button* tab(int index) const { return validTab(index) ? tabs_[index - 1].get() : nullptr; }
  std::string tabLabel(int index) const;
  std::string channelIndicator() const { return indicator_ ? indicator_->getString() : std::string(); }
  bool privateMarkerShown() const { return markers_[0] && markers_[0]->isVisible(); }
  bool unionMarkerShown() const { return markers_[1] && markers_[1]->isVisible(); }
  bool inputShown() const;
  engine::ui::EditBox* editBox() const { return edit_.get(); }
  engine::ui::Button* sendButton() const { return send_; }
  PrivateChatMain* privatePanel() const { return private_.get(); }
  ChatListView* list(int index) const;
  PanelBackButton* backButton() const { return back_.get(); }

 private:
  static bool validTab(int index) { return index >= 1 && index <= kChatChannelCount; }
  void initWidget();
  void createChatListView();
  void retainListView();
  void setPrivateChatBtnMarker(bool visible);
  void setUnionChatBtnMarker(bool visible);
  void setBtnShowChannelLabel(int index);
  void enableBackButtonTouch(bool enabled);
  void doRestoreWidgetPos();
  void toast(const std::string& text);
  std::shared_ptr<ChatConsumer> asConsumer();
  std::weak_ptr<UIChatController> weakSelf();

  std::array<std::shared_ptr<engine::ui::Button>, kChatChannelCount> tabs_;
  std::array<std::shared_ptr<engine::ui::Text>, kChatChannelCount> tabLabels_;
  // The look each tab has now: selected, normal, or none yet.
  std::array<std::optional<bool>, kChatChannelCount> tabLook_;
  // Private, union.
  std::array<std::shared_ptr<engine::ui::ImageView>, 2> markers_;
  std::shared_ptr<engine::ui::Text> indicator_;
  std::shared_ptr<engine::ui::EditBox> edit_;
  engine::ui::Button* send_ = nullptr;
  engine::Node* inputBg_ = nullptr;
  std::shared_ptr<PanelBackButton> back_;
  std::unique_ptr<PrivateChatMain> private_;
  bool listening_ = false;
  uint64_t backGen_ = 0;
};

}  // namespace orv::app
