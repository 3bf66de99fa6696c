#pragma once
// The player's profile ("uiHeadAtrr"): the avatar and its picker, the
// nickname and its rename for diamonds, the level, experience, hero level
// cap, id and ten currencies, gift codes with their reward popup, the
// account switch and quit, and the settings section with the blacklist.
// Its figures are read on entry; only the name plate follows a rename.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/NetworkM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

class PlayerDataCtrl;
class IconLstCtrl;
class PlayerSystemCtrl;
class switchsCreateController;
class BlackLstController;
class ExchangeEditBox;
class ExchangeVO;
class MyArm;

class UIHeadAttrController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::HeadAttr;
  static constexpr const char* kName = "uiHeadAtrr";
  static constexpr int kExchangeModule = 4;
  static constexpr double kToastSeconds = 0.5;

  UIHeadAttrController();
  ~UIHeadAttrController() override;
  const char* className() const override { return "UIHeadAttrController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void setIcon(int64_t modelId, bool silent);
  void nickNameGoldTest(int64_t price, const std::string& name);
  void showExchangeBox();
  // Sends the gift code typed in the open box (its confirm).
  void sendExchangeCode();
  void showExchangeEncLst(ExchangeVO& vo);
  void showIconLst();
  void openBlackLst();
  void close();

  // What the screen holds, for the channel plug-ins and tests.
  engine::Node* top_data() const { return topData_; }
  engine::ui::Button* btnSetName() const { return btnSetName_; }
  engine::ui::Button* button(const std::string& name) const;
  PlayerDataCtrl* playerDataCtrl() const { return playerDataCtrl_.get(); }
  IconLstCtrl* iconLst() const { return iconLst_.get(); }
  switchsCreateController* switches() const { return switches_.get(); }
  PlayerSystemCtrl* systemCtrl() const { return system_.get(); }
  BlackLstController* blackLst() const { return blackLst_.get(); }
  ExchangeEditBox* exchangeEdit() const { return exchangeEdit_.lock().get(); }
  int64_t shownIcon() const { return shownIcon_; }
  int iconChanges() const { return iconChanges_; }
  bool exchangePending() const { return exchangePending_; }
  // Applies the records the reward popup hands back (each once).
  static void onBoxBack(const nlohmann::json& records);

 private:
  void build();
  void bindReturn(engine::ui::Button* btn, bool isReturn);
  void registerReplies();
  void listen();
  void onSoundEff(int eff);
  void onAvatarChanged(MsgData& reply);
  void onRandomName(MsgData& reply);
  void onRenamed(MsgData& reply);
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }
  void addDialog(const engine::NodePtr& dialog);
  template <class F>
  auto guard(F fn);

  engine::Node* topData_ = nullptr;
  engine::ui::Button* btnSetName_ = nullptr;
  engine::ui::ImageView *iconColor_ = nullptr, *icon_ = nullptr;
  std::shared_ptr<MyArm> eff_;
  std::unique_ptr<PlayerDataCtrl> playerDataCtrl_;
  std::shared_ptr<IconLstCtrl> iconLst_;
  std::unique_ptr<PlayerSystemCtrl> system_;
  std::unique_ptr<switchsCreateController> switches_;
  std::shared_ptr<BlackLstController> blackLst_;
  std::weak_ptr<ExchangeEditBox> exchangeEdit_;
  std::shared_ptr<ExchangeVO> exchange_;
  int64_t shownIcon_ = 0;
  int iconChanges_ = 0;
  bool listening_ = false;
  bool exchangePending_ = false;
  bool closing_ = false;
};

}  // namespace orv::app
