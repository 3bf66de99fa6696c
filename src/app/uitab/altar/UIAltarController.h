#pragma once
// The summoning altar's screen ("uiAltar"): the coin and diamond summon
// panels side by side in a horizontal list, and the soul summon after them
// when the server names a soul hero for the player. It frames the panels
// (back button, the shared bars with top-up, sign-in and tasks switched
// off), asks for the soul hero without the spinner, passes the altar's day
// change to the panels and opens the summon results on its layer.
// Closing posts ALTAR_CLOSE, which stops every countdown and free label.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/ListView.h"

namespace orv::app {
class PanelBackButton;
}

namespace orv::app::altar {

class altarEpic;
class altarMystical;
class altarSouls;
class callArmPanel;

class UIAltarController : public UIController {
 public:
  static constexpr const char* kName = "uiAltar";
  static constexpr const char* kLayout = screen_layout::Altar;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kList = "ListView_lv";
  static constexpr const char* kSoulTemplate = "souls_bg_img";
  static constexpr const char* kListenerKey = "uiAltar_passtoday";
  static constexpr const char* kExitGuideName = "AltarExitBtn";
  static constexpr const char* kBuyOnceGuideName = "callingboard_buyOnce";
  static constexpr float kTwinHolderW = 440, kTwinHolderH = 480;
  static constexpr float kSoulHolderW = 400, kSoulHolderH = 480;
  static constexpr int kResultZ = 100;
  static constexpr float scale = 0.85f;

  // What the last summon reply opened.
  struct Result {
    int kind = 0;
    bool ten = false;
    std::weak_ptr<callArmPanel> panel;
  };

  UIAltarController();
  ~UIAltarController() override;
  const char* className() const override { return "UIAltarController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // The soul-hero query, without the spinner.
  void sendMsg();
  // Registers the soul-hero reply.
  void resMsg();
  // Appends the soul panel for `heroID`; nothing (logged) without a hero row.
  void addSouls(int64_t heroID);
  // Listens for the altar's day change.
  void addEvent();
  void close();

  // Opens the result panel of a summon reply on the layer, with `again` as
  // its again action.
  void openResult(int kind, bool ten, const nlohmann::json& reply, std::function<void()> again);
  // Adds a dialog to the screen's layer at its drawing order.
  void addToLayer(const std::shared_ptr<engine::Node>& node, int z);

  engine::ui::ListView* lv() const { return lv_.get(); }
  altarMystical* mystical() const { return mystical_.get(); }
  altarEpic* epic() const { return epic_.get(); }
  altarSouls* souls() const { return souls_.get(); }
  PanelBackButton* backButton() const { return back_.get(); }
  const std::optional<Result>& lastResult() const { return lastResult_; }
  int resultsOpened() const { return resultsOpened_; }
  std::weak_ptr<UIAltarController> weakSelf();

 private:
  void onBarsShown(UIController& screen);
  void addBackButton();
  void addTwins();
  void appendPanel(const engine::ui::WidgetPtr& panel, float w, float h);
  void passToday();

  std::shared_ptr<engine::ui::ListView> lv_;
  std::shared_ptr<altarMystical> mystical_;
  std::shared_ptr<altarEpic> epic_;
  std::shared_ptr<altarSouls> souls_;
  std::shared_ptr<PanelBackButton> back_;
  std::optional<Result> lastResult_;
  int resultsOpened_ = 0;
  bool listening_ = false;
  bool closing_ = false;
};

// The altar controller of a screen wrapper, or null.
std::shared_ptr<UIAltarController> altarScreenOf(UIControl* screen);

}  // namespace orv::app::altar
