#pragma once
// The pop-up in which the player picks one of the floor's secret areas.
// The floor flow makes it, adds it to the tower screen's layer and starts
// it with its callback; the panel shows the model's offer (SelSA) as cards
// and reports back:
// - {type "onItemClick", SAType}: a card tapped while the floor's step is 2;
//   the flow sends the choice and routes the reply to onSecretSelBack;
// - {type "close", closeType}: 0 backed out, 7/8/9 an area that acted at
//   once; or {type "close", battleResult} when the flow removes the panel on
//   the fight's result.
// A fight reply (kinds 1-5), or any tap once an area is chosen, opens the
// enemy team panel over this one; a portal re-deals one card in the middle.
//
// The panel registers nothing itself. Replies reach it through the flow,
// which holds it weakly; once it has reported "close" nothing changes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIControl;
class PanelBackButton;
class TowerSecretSelItem;
class climbTowerPlayerInfo;

// What the panel reports to the floor flow.
struct TowerSecretEvent {
  static constexpr const char* kItemClick = "onItemClick";
  static constexpr const char* kClose = "close";

  std::string type;
  std::optional<int> SAType;     // onItemClick: the tapped card's code
  std::optional<int> closeType;  // close: 0 backed out, else the kind that acted at once
  // close after a fight: the result record as the result event carried it.
  std::optional<nlohmann::json> battleResult;
  std::weak_ptr<TowerSecretSelItem> item;  // the card tapped last

  bool isItemClick() const { return type == kItemClick; }
  bool isClose() const { return type == kClose; }
  // A close on the fight's result that was won (BRet 1).
  bool battleWon() const;
};

class TowerSecretSelPanel : public engine::ui::Layout {
 public:
  using Callback = std::function<void(const TowerSecretEvent&)>;

  static constexpr int kBgAlpha = 180;
  static constexpr float kOneItemWidth = 270, kShowWidth = 810, kShowHeight = 450;
  static constexpr float kItemWidth = 250, kItemHeight = 400, kItemTop = 390;
  static constexpr float kTitleSize = 22, kTitleInset = 20, kTitleTop = 430;
  static constexpr double kGrowSecs = 0.2, kSettleSecs = 0.1, kShrinkSecs = 0.2, kFadeSecs = 0.2;
  static constexpr float kGrowScale = 1.2f;
  static constexpr int kEnemyPanelZ = 100;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";

  // `uiC` the tower screen (its layer receives the enemy panel).
  explicit TowerSecretSelPanel(std::weak_ptr<UIControl> uiC);
  ~TowerSecretSelPanel() override;
  static std::shared_ptr<TowerSecretSelPanel> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "TowerSecretSelPanel"; }

  // Builds and shows the panel once it stands on the screen's layer.
  void doInit(Callback callBack);

  // A card's tap: at step 2 the choice goes to the flow, else the enemy panel.
  void onItemClick(TowerSecretSelItem& card);
  // The selection reply (ErrCode 0 already checked by the session).
  void onSecretSelBack(const nlohmann::json& reply);
  void showEnemyInfo();
  // The chosen card moves to the middle, the others fade; none: all fade.
  void dispearSecretItems(TowerSecretSelItem* chosen);
  // false: the header says an area was chosen; true changes nothing.
  void setPanelTitleVisible(bool flag);
  void setItemsTouchenabled(bool flag);
  // The enemy panel closed: cards back, this panel shown again.
  void clearPlayerInfo();
  // Scales out, then doRemove.
  void doClose(int closeType);
  // Reports close and leaves the layer (no scale-out). Later calls do nothing.
  void doRemove(int closeType);
  void doRemove(const nlohmann::json& battleResult);
  // The tower screen resumed: the open enemy panel refreshes its line-up.
  void onResume();

  // ---- read by the flow and tests ----
  bool isClosed() const { return closed_; }
  const std::vector<std::shared_ptr<TowerSecretSelItem>>& itemArr() const { return itemArr_; }
  TowerSecretSelItem* selItem() const { return selItem_.lock().get(); }
  climbTowerPlayerInfo* playerInfo() const { return playerInfo_.get(); }
  engine::ui::Layout* bgImg() const { return bgImg_.get(); }
  engine::ui::Text* titleLabel() const { return titleLabel_.get(); }
  engine::ui::Text* titleLabel2() const { return titleLabel2_.get(); }
  engine::ui::Text* panelTitle() const { return panelTitle_.get(); }
  PanelBackButton* backButton() const { return backBtn_.get(); }

 private:
  void createLayoutBgcolor();
  void createUI();
  void createSecretItem();
  void doEnter();
  void report(TowerSecretEvent ev);
  void finish(TowerSecretEvent ev);
  std::weak_ptr<TowerSecretSelPanel> weakSelf();

  std::weak_ptr<UIControl> uiC_;
  Callback callBack_;
  bool closed_ = false;
  bool closing_ = false;
  std::shared_ptr<engine::ui::Layout> bgImg_;
  std::shared_ptr<engine::ui::Text> titleLabel_, titleLabel2_, panelTitle_;
  std::shared_ptr<PanelBackButton> backBtn_;
  std::vector<std::shared_ptr<TowerSecretSelItem>> itemArr_;
  std::weak_ptr<TowerSecretSelItem> selItem_;
  std::shared_ptr<climbTowerPlayerInfo> playerInfo_;
};

}  // namespace orv::app
