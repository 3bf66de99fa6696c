#pragma once
// The zone list: the zone chosen last, pages of ten list positions each (the
// highest block at the top) with a grid of ten zones, and a page of the
// account's own teams, which shows first. A full-screen veil takes every
// touch; a touch that ends on it, or the back arrow, closes the list.
// Page labels and titles count list positions, not zone ids.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/ZoneM.h"
#include "app/network/UserCenterRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class severGame;
class severIntro;
class severRmd;
class UILoginController;

class severPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/severPanel.json";
  static constexpr size_t kZonesPerPage = 10;
  static constexpr engine::Color3B kPageColor{255, 222, 0};

  // A page: the list positions it shows (1-based, both ends included), or
  // none for the own-teams page.
  struct Page {
    std::optional<size_t> floor, ceil;
    std::shared_ptr<engine::ui::Widget> button;
    std::shared_ptr<engine::ui::ImageView> press;
    std::shared_ptr<engine::ui::Text> label;
  };

  explicit severPanel(severGame& entryPanel);
  static std::shared_ptr<severPanel> create(severGame& entryPanel);
  const char* typeName() const override { return "severPanel"; }

  void initNumLv();
  void initSeverView();
  void initBestView();
  bool checkZoneVisible(int64_t zoneId) const;
  // Selects a page by its index in creation order.
  void listBtnEvent(size_t page);
  void setSever();
  void setSelcet() { selectDesc_->setString(""); }
  void setEnterEvent(std::function<void()> fn) { event_ = std::move(fn); }

  // Pages in creation order (the block 1-10 first, the own-teams page last).
  const std::vector<Page>& numList() const { return numList_; }
  // The page buttons as the list shows them, from the top.
  std::vector<engine::ui::Widget*> pageButtonsFromTop() const;
  const std::vector<std::shared_ptr<severIntro>>& severView() const { return severView_; }
  const std::vector<std::shared_ptr<engine::ui::ImageView>>& severDiv() const { return severDiv_; }
  const std::vector<std::shared_ptr<severRmd>>& bestView() const { return bestView_; }
  // What the account's teams page says while it has none.
  static constexpr const char* kNoTeamText = "还没有战队，选一个服务器开始冒险吧";
  engine::ui::Text* emptyTeamsLine() const { return emptyTeams_.get(); }
  engine::ui::Text& selectDesc() { return *selectDesc_; }
  engine::ui::Text& lastName() { return *severName_; }
  engine::ui::Text& lastState() { return *severState_; }
  engine::ui::Widget& severBg() { return *severBg_; }
  engine::ui::Widget& playerBg() { return *playerBg_; }
  // The page label's text for a page (looked up).
  static std::string pageLabel(std::optional<size_t> floor, std::optional<size_t> ceil);
  static std::string pageTitle(std::optional<size_t> floor, std::optional<size_t> ceil);

 private:
  void build();
  void initZoneBtn(std::optional<size_t> floor, std::optional<size_t> ceil);
  UILoginController* grand() const;

  std::weak_ptr<engine::Node> super_;
  std::weak_ptr<UIController> grand_;
  std::vector<ZoneRecord> allZone_;
  std::vector<PlayerEntry> playerLst_;
  engine::ui::WidgetPtr bg_;
  std::shared_ptr<engine::ui::Text> severName_, severState_, severNum_, selectDesc_;
  std::shared_ptr<engine::ui::ListView> numListview_, playerLv_;
  std::shared_ptr<engine::ui::Text> emptyTeams_;
  std::shared_ptr<engine::ui::Widget> severBg_, playerBg_;
  std::vector<Page> numList_;
  std::vector<std::shared_ptr<severIntro>> severView_;
  std::vector<std::shared_ptr<engine::ui::ImageView>> severDiv_;
  std::vector<std::shared_ptr<severRmd>> bestView_;
  std::function<void()> event_;
};

}  // namespace orv::app
