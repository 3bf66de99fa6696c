#pragma once
// The awakening screen ("uiAwaken"): one eligible hero at a time with arrows
// through all of them, the hero area with its details panel and chooser,
// and the refining area. The list is the screen's own ordered copy of the
// eligible heroes and changes only on HERO_UP_STAR_COLOR.
//
// An awakening is one request at a time for the whole screen: a second
// press while one is out does nothing, a refused one frees the button, and
// the reply is applied to the hero that was asked for. A reply that does not
// come within kReplyWaitSeconds (a lost connection, a reply the server never
// sent) frees the button too; should it come after all, it still applies.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/RequestWait.h"

namespace orv::engine::ui {
class Widget;
}

namespace orv::app {

class AwakenHeroPanel;
class AwakenRefinePanel;
class AwakenPanel;
class Hero;

class UIAwakenController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::Awaken;
  static constexpr const char* kName = "uiAwaken";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kArrowSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr double kBlinkSeconds = 1.0;
  static constexpr double kCloseAtTopSeconds = 0.1;
  static constexpr int kRulesType = 20, kRulesZ = 999, kPopupZ = 100;
  static constexpr double kReplyWaitSeconds = RequestWait::kSeconds;

  explicit UIAwakenController(std::optional<int> heroId);
  ~UIAwakenController() override;
  const char* className() const override { return "UIAwakenController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void setSelectHero(std::optional<int> heroId = std::nullopt);
  void setArrowBtnVisible(bool visible);
  // An arrow's release: -1 left, +1 right.
  void step(int delta);

  // ---- the awakening request ----
  // Sends the request for the hero unless one is already out.
  bool sendAwaken(int heroId);
  bool awakening() const { return awakening_.out(); }
  // The details panel open over the screen, when one is.
  void setDetails(const std::shared_ptr<AwakenPanel>& panel);
  AwakenPanel* details() const;

  // ---- state ----
  AwakenHeroPanel* heroPanel() const { return heroPanel_.get(); }
  AwakenRefinePanel* refinePanel() const { return refinePanel_.get(); }
  const std::vector<int>& awakenHero() const { return awakenHero_; }
  int awakenHeroNum() const { return static_cast<int>(awakenHero_.size()); }
  int index() const { return index_; }
  std::optional<int> selectedHero() const;
  engine::ui::Widget* arrow(bool right) const;
  // Adds a popup to the screen's layer; false when the screen has none.
  bool addPopup(const std::shared_ptr<engine::Node>& popup, int z = kPopupZ);
  void toast(const std::string& text);
  void playSound(const char* file);

 private:
  void rebuildList();
  void onStarColour(const nlohmann::json* payload);
  void onAwakenReply(int heroId, nlohmann::json& reply);

  std::vector<int> awakenHero_;
  int index_ = 1;
  std::optional<int> startHero_;
  std::shared_ptr<AwakenHeroPanel> heroPanel_;
  std::shared_ptr<AwakenRefinePanel> refinePanel_;
  std::weak_ptr<AwakenPanel> details_;
  std::weak_ptr<engine::ui::Widget> arrows_[2];
  RequestWait awakening_{"UIAwakenController: the awakening of hero"};
  std::string listenerKey_;
};

}  // namespace orv::app
