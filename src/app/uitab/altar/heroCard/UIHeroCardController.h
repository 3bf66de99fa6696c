#pragma once
// The card-flip hero draw's screen ("uiHeroCard"), opened by the router with
// the activity's record {"ActivityType", "ActivityID"}: the card area lifted
// onto the screen's layer with the grid of cards over it, the hero panel,
// the games-left strip (a tap buys a game) and the activity's time left,
// which closes the screen when it runs out. The data object is looked up in
// ActivityM on each use, so a table reload never leaves it dangling.
//
// The hero panel and the result panel have files of their own; the screen
// builds them unless a panel hook (panelHooks) stands in, as tests do.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjHeroCard;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::cardFlip {
class cardHeroInfo;
class heroCardResult;
}  // namespace orv::app::cardFlip

namespace orv::app::altar {

class cardInfo;
class heroCardDialog;

class UIHeroCardController : public UIController {
 public:
  static constexpr const char* kName = "uiHeroCard";
  static constexpr const char* kLayout = screen_layout::HeroCard;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kMainPanel = "Panel_main";
  static constexpr const char* kHeroPanel = "Panel_Hero";
  static constexpr const char* kAddPanel = "Panel_add";
  static constexpr const char* kListenerKey = "uiHeroCard";
  static constexpr int kCardAreaZ = 99, kPanelZ = 999;
  static constexpr engine::Color3B kTimeCaptionColour{175, 175, 175};
  static constexpr engine::Color3B kTimeColour{0, 255, 255};
  static constexpr engine::Color3B kBlinkRed{255, 0, 0};
  static constexpr int64_t kBlinkFrom = 60;

  // Stand-ins for the hero and result panels; an unset hook builds the real one.
  struct PanelHooks {
    // Build the hero panel in Hero_Panel / the hidden result panel on the layer.
    std::function<void(UIHeroCardController&)> initHeroInfo;
    std::function<void(UIHeroCardController&)> initCardResult;
    // Show the result panel of a finished game.
    std::function<void(UIHeroCardController&)> showCardResult;
  };
  // The hooks every new screen starts with.
  static PanelHooks& panelHooks();

  UIHeroCardController(int64_t activityType, std::optional<int64_t> activityId);
  ~UIHeroCardController() override;
  // The router's argument [{"ActivityType", "ActivityID"}]: a screen, or
  // nothing (logged) when it names no running card-flip draw.
  static std::shared_ptr<UIHeroCardController> fromRouterArgs(const nlohmann::json& args);

  const char* className() const override { return "UIHeroCardController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void setFreeOpenNum();
  void setLeftTime();
  void showCardResult();
  void buyOCHNumAck(const nlohmann::json& reply);
  void onBackClick();
  // The buy dialog, or the day's limit toast.
  void openBuyDialog();

  // The activity's data object now; null (logged by the caller) when gone.
  ActivityObjHeroCard* actObj() const;
  int64_t activityType() const { return type_; }
  // Adds a dialog or panel to the screen's layer.
  void addToLayer(const std::shared_ptr<engine::Node>& node, int z);
  void toast(const std::string& text);
  void notEnoughDiamonds();

  PanelHooks panels;
  engine::ui::Widget* Main_Panel() const { return main_.get(); }
  engine::ui::Widget* Hero_Panel() const { return hero_.get(); }
  engine::ui::Widget* add_Panel() const { return add_.get(); }
  engine::ui::Text* leftCountLab() const { return leftCount_.get(); }
  engine::ui::Text* timeLab() const { return time_.get(); }
  cardInfo* CardInfo() const { return cards_.get(); }
  cardFlip::cardHeroInfo* heroInfo() const { return heroInfo_.get(); }
  cardFlip::heroCardResult* cardResult() const { return result_.get(); }
  // The time text of `left` seconds: "%02d:%02d:%02d", hours not wrapped.
  static std::string timeText(int64_t left);
  int64_t timeLeft() const;
  bool closing() const { return closing_; }

 private:
  std::weak_ptr<UIHeroCardController> weakSelf();
  void createBackButton();
  void initCCS();
  void initUI();
  void initHeroInfo();
  void initCardInfo();
  void initCardResult();
  // A collected game puts the grid back to the start: start button shown,
  // cards reset and untouchable.
  void onResultCollected();
  void initBtnOnClickEvent();
  void tick();
  void close();

  int64_t type_;
  std::optional<int64_t> id_;
  std::shared_ptr<engine::ui::Widget> main_, hero_, add_;
  std::shared_ptr<engine::ui::Text> leftCaption_, leftCount_, timeCaption_, time_;
  std::shared_ptr<cardInfo> cards_;
  std::shared_ptr<cardFlip::cardHeroInfo> heroInfo_;
  std::shared_ptr<cardFlip::heroCardResult> result_;
  std::shared_ptr<PanelBackButton> back_;
  bool listening_ = false;
  bool closing_ = false;
};

// The card-flip controller of a screen wrapper, or null.
std::shared_ptr<UIHeroCardController> heroCardScreenOf(UIControl* screen);

}  // namespace orv::app::altar
