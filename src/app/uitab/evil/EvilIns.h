#pragma once
// The stage panel of one invasion over the invasion screen: the stages with
// their state and takers, the invasion's countdown, the rewards of a perfect
// seal and, on the player's own invasion, the three ways of calling in help
// (name a player, ask the union, ask every friend; the last two cool down
// for the request interval after each request). A free stage leads to its
// pre-battle screen.
//
// The panel follows the invasion events of its invasion only, through
// listeners tied to itself, and closes when the invasion runs out or goes.
// The two help replies are handled under the screen's wrapper and reach the
// panel only while it lives.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/evil/EvilM.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::evilUi {

class EvilInsItem;
class AppointEditBox;

// What the invasion row hands the panel.
struct EvilInsArgs {
  int64_t triPID = 0;
  bool hasWar = false;  // the player holds a stage of the invasion
  int64_t hbType = 0;   // 0 the player's own invasion
};

class EvilIns : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiEvil/uiEvilIns.json";
  // Scenes exist for three stages; later ones are left out.
  static constexpr int kMaxStages = 3;
  static constexpr float kStageGap = 320;
  static constexpr int kBoxZ = 999;
  enum Help { Point = 0, Union = 1, Friend = 2 };

  // Sets the invasion as the model's selection and builds the panel; the
  // caller adds it to the screen's layer. `onClose` runs once when it closes.
  static std::shared_ptr<EvilIns> create(std::weak_ptr<UIControl> uiC, EvilInsArgs args,
                                         std::function<void()> onClose = {});
  static std::shared_ptr<EvilIns> create(std::weak_ptr<UIControl> uiC, int64_t triPID) {
    return create(std::move(uiC), EvilInsArgs{triPID, false, 0});
  }
  const char* typeName() const override { return "EvilIns"; }
  ~EvilIns() override;

  // The countdown: the time left and the help buttons' cooldowns.
  void updateTime();
  // Rebuilds the stages from the held invasion.
  void refreshStages();
  // Closes the panel: its listeners go, the close callback runs once, the
  // panel leaves the screen. An open name box stays until it is closed.
  void doExit();
  void removeSelf() { doExit(); }

  // The bottom buttons' actions.
  void pressPoint();
  void pressUnion();
  void pressFriend();
  // The name box's confirm.
  void confirmAppoint();
  // The two replies.
  void onAppointAck(const nlohmann::json& body);
  void onSeekHelpAck(const nlohmann::json& body);

  int64_t triPID() const { return args_.triPID; }
  bool hasWar() const { return args_.hasWar; }
  bool isOwn() const { return args_.hbType == 0; }
  bool closed() const { return closed_; }
  const std::vector<std::shared_ptr<EvilInsItem>>& items() const { return items_; }
  std::string timeText() const;
  std::string introText() const;
  engine::ui::Button* button(Help which) const { return help_[which].btn; }
  bool cooling(Help which) const { return help_[which].colding; }
  std::string coldText(Help which) const;
  bool buttonGrey(Help which) const { return help_[which].grey; }
  AppointEditBox* nameBox() const { return edit_.lock().get(); }
  std::size_t rewardCount() const { return rewardCount_; }
  std::optional<EvilStagePlayer> discoverer() const { return triP_info_; }

 private:
  struct HelpButton {
    engine::ui::Button* btn = nullptr;
    std::shared_ptr<engine::ui::Text> titleLab, coldLab;
    bool colding = false;
    bool grey = false;
  };

  bool build();
  void initBottom();
  void initIntro();
  void initRewards();
  void listen();
  void listenReplies();
  void refreshLook();
  void enterCooldown(Help which, int64_t left);
  void endCooldown(Help which);
  void coolStep();
  int64_t coolLeft(Help which) const;

  EvilInsArgs args_;
  std::weak_ptr<UIControl> uiC_;
  std::function<void()> onClose_;
  std::optional<EvilStagePlayer> triP_info_;
  std::array<HelpButton, 3> help_;
  std::weak_ptr<AppointEditBox> edit_;
  std::string appointName_;
  int reqID_ = 0;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* strip_ = nullptr;
  engine::ui::Widget* template_ = nullptr;
  std::shared_ptr<engine::ui::Text> time_;
  std::shared_ptr<engine::Node> intro_;
  std::vector<std::shared_ptr<EvilInsItem>> items_;
  std::size_t rewardCount_ = 0;
  bool closed_ = false;
  bool loggedExtraStages_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::evilUi
