#pragma once
// The underground mines screen ("uiMine"): a horizontal page view with one
// page per own mine, the main page (open a new mine, search a mine to rob)
// and, while a rob runs or its reward waits, the rob page; a status dot per
// page under it; the rob energy with its purchase, the defence-record panel
// with its claim-all, the assistance invitations, the rules and the page
// arrows; and the search overlay shown while a mine search runs.
//
// The screen's parts take the screen's wrapper (`std::weak_ptr<UIControl>`)
// and reach this controller through `mineScreenOf`; every deferred call
// they make holds a LifeToken or a weak handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/ScreenListeners.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class MyArm;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::mineUi {

class minePage;
class mineMain;
class mineStatusItem;
class selectMine;
class selectMineHero;
class mineRecordScreen;

class UIMineController : public UIController {
 public:
  static constexpr const char* kName = "uiMine";
  static constexpr const char* kLayout = screen_layout::Mine;
  // Node names of the screen's layout.
  static constexpr const char* kPageView = "main_page_view";
  static constexpr const char* kRecordButton = "Button_defense_record";
  static constexpr const char* kHelpButton = "Button_get_help";
  static constexpr const char* kEnergyPoint = "energy_point";
  static constexpr const char* kTitleImage = "title_label_img";
  static constexpr const char* kNextButton = "Button_next";
  static constexpr const char* kPrevButton = "Button_upon";
  static constexpr const char* kDotBar = "icon_frame";
  static constexpr const char* kAddEnergyButton = "Button_add_energy";
  static constexpr const char* kRuleButton = "Button_rule";
  // Panels of the layout the parts copy.
  static constexpr const char* kMainLayer = "main_layer";
  static constexpr const char* kDetailsLayer = "mine_details_layer";
  static constexpr const char* kAwardLayer = "award_layer";
  static constexpr const char* kSelectMineLayer = "select_mine_layer";
  static constexpr const char* kSelectHeroLayer = "select_hero_layer";
  static constexpr const char* kPlunderLayer = "plunder_layer";
  // Pop-ups on the screen's layer.
  static constexpr int kDialogZ = 999;
  static constexpr int kLoadingZ = 999999;
  // addMineInfo kinds.
  static constexpr int kOwnMinePage = 1;
  static constexpr int kRobPage = 2;
  // The search overlay counts down from this many seconds.
  static constexpr int kSearchSeconds = 10;

  UIMineController();
  ~UIMineController() override;
  const char* className() const override { return "UIMineController"; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Kind 1: an own-mine page for `record` (a PerMineIf; none for the
  // placeholder of a mine being opened) at the insert index; kind 2: the rob
  // page for `record` ({MineInfo, StartBtT}), replacing an existing one.
  // `mineType` names the dot and background without a record.
  void addMineInfo(int kind, const nlohmann::json* record, std::optional<int> mineType, std::optional<bool> finished);
  // 1 gold treasure, 2 reputation warehouse, 3 main page.
  void setMineTitle(int type);
  void showSearch();
  void hideSearch();
  // Highlights the current page's dot; ticks the dots of finished pages.
  void setStatusItem();
  void setStatusItemFinish();
  // Removes that page's dot and lays out the rest.
  void removeStatusItem(const minePage* page);
  // Takes a page off the view with its dot (its onExit runs).
  void removePage(const minePage* page);
  // Re-reads the page count and the current index and sets the arrows.
  void updatePageView();
  // The main page's mine-count hint.
  void setRemindText();
  // The hint's text at the player's VIP level: "免费", "VIPX" + L + "解锁"
  // or "已上限" (the last also when no higher level raises the limit).
  static std::string remindText();

  // The kit's fading toast on this screen.
  void showInfoPanel(const std::string& text);
  // Scrolls to a page and refreshes it as a swipe does (an unfinished own
  // mine asks for its details, a finished one shows its chest).
  void gotoPage(std::size_t index);

  // ---- what the parts read ----
  engine::ui::PageView* pageView() const;
  std::size_t pageCount() const;
  std::size_t currentIndex() const;
  minePage* pageAt(std::size_t index) const;
  minePage* currentPage() const;
  mineMain* mainPage() const;
  // The rob page, while it is placed.
  minePage* robPage() const;
  const std::vector<std::shared_ptr<mineStatusItem>>& statusItems() const { return statusItems_; }
  // Where the next own-mine page goes (the new-mine choice lowers it when
  // it removes its placeholder page).
  int insertIndex() const { return insertIndex_; }
  void setInsertIndex(int index) { insertIndex_ = index; }
  selectMine* selectMinePanel() const { return selectMine_.get(); }
  selectMineHero* selectHeroPanel() const { return selectHero_.get(); }
  // The records panel's title and the flowers beside it.
  static constexpr const char* kRecordTitle = "mine_records_title";
  static constexpr const char* kRecordFlower = "mine_records_flower";
  // The records panel's 750 x 480 list area.
  engine::ui::Widget* recordArea() const;
  // The screen's layout (the parts copy their panels from it).
  engine::ui::Widget* layoutRoot() const { return uiWidget(); }
  ScreenLayerPtr layer() const;
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }
  std::weak_ptr<UIMineController> weakSelf();

  // ---- read by tests ----
  bool searchShown() const;
  // The count the overlay shows now (none when hidden).
  std::optional<int> searchCount() const;
  bool recordsShown() const;
  bool helpMarkerShown() const;
  bool recordMarkerShown() const;
  bool claimMarkerShown() const;
  std::string energyText() const;
  std::string claimableText() const;
  std::string titlePicture() const { return titlePicture_; }
  bool prevArrowShown() const;
  bool nextArrowShown() const;
  mineRecordScreen* records() const { return records_.get(); }
  // The layer the assistance list opens on.
  engine::ui::Widget* assistLayer() const { return assistLayer_.get(); }
  // The search overlay (tests tap it and read its animation).
  engine::ui::Widget* searchLayer() const { return searchLayer_.get(); }

 private:
  // Entry steps.
  void buildButtons();
  void buildArrows();
  void buildEnergy();
  void buildRecordsPanel();
  void buildSearchOverlay();
  void placeMinePages();
  void addListeners();
  void startFinishChecker();
  // Pages and dots.
  void insertPage(const std::shared_ptr<minePage>& page, std::size_t index, int dotKind, bool finished);
  void layoutDots();
  void setArrows();
  std::optional<std::size_t> indexOf(const minePage* page) const;
  // An own mine's page as a swipe refreshes it: the chest of a finished
  // mine, else one details request.
  void refreshOwnPage(minePage* page);
  void onPageTurn();
  void moveBy(int step);
  void checkFinished();
  void tickSearch();
  void setHelpMarker(bool shown);
  void setRecordMarkers(bool shown);
  void refreshEnergy();
  void refreshClaimable();
  void showRecords();
  void claimAll();
  void openAssistInvites();
  void openBuyEnergy();
  void openRules();
  void close();
  void postListUpdate();
  // bus events
  void onPlunderPlayer(const nlohmann::json* p);
  void onMineInfo(const nlohmann::json* p);
  void onEncAck(const nlohmann::json* p);
  void onMineFinish(const nlohmann::json* p);
  void onAssistNtf(const nlohmann::json* p);
  void onOpenAssist(const nlohmann::json* p);
  void onEnergyUpdate(const nlohmann::json* p);
  void onRemovePlunder(const nlohmann::json* p);
  void onDefRecord(const nlohmann::json* p);
  void onBattleExit(const nlohmann::json* p);

  std::vector<std::shared_ptr<mineStatusItem>> statusItems_;
  std::vector<std::shared_ptr<minePage>> pages_;
  std::shared_ptr<mineMain> main_;
  std::shared_ptr<minePage> rob_;
  std::shared_ptr<selectMine> selectMine_;
  std::shared_ptr<selectMineHero> selectHero_;
  std::shared_ptr<mineRecordScreen> records_;
  engine::ui::PageView* view_ = nullptr;
  engine::ui::Widget* dotBar_ = nullptr;
  engine::ui::Widget* prevArrow_ = nullptr;
  engine::ui::Widget* nextArrow_ = nullptr;
  engine::ui::Widget* titleImage_ = nullptr;
  std::shared_ptr<engine::ui::ImageView> helpMarker_, recordMarker_, claimMarker_;
  std::shared_ptr<engine::ui::Text> energyLabel_;
  engine::ui::WidgetPtr recordsPanel_;
  engine::ui::Widget* recordArea_ = nullptr;
  std::shared_ptr<engine::ui::Text> claimableLabel_;
  std::shared_ptr<engine::ui::Layout> searchLayer_;
  std::shared_ptr<engine::ui::TextBMFont> searchLabel_;
  std::shared_ptr<MyArm> searchArm_;
  std::shared_ptr<engine::ui::Layout> assistLayer_;
  std::shared_ptr<PanelBackButton> back_;
  engine::ActionHandle searchTimer_;
  int searchCount_ = 0;
  std::optional<int> searchShownCount_;
  // The touch position of the swipe last handled: one refresh per swipe.
  std::optional<engine::Vec2> lastMove_;
  ScreenListeners listeners_;
  bool entered_ = false;
  bool closing_ = false;
  int insertIndex_ = 0;
  std::string titlePicture_;
  LifeToken alive_;
};

// The mine screen behind a wrapper; none when the wrapper is gone or holds
// another screen.
std::shared_ptr<UIMineController> mineScreenOf(const std::weak_ptr<UIControl>& uiC);
std::shared_ptr<UIMineController> mineScreenOf(const UIControl* uiC);

}  // namespace orv::app::mineUi
