#pragma once
// The discount world shop ("uiShop"): a tab for each running discount sale,
// the selected sale's goods six cards to a page in a page view with its dots
// and two blinking arrows, and the time left until the sale ends. A page is
// filled when first shown, one card every 0.05 s, as actions of the page.
//
// The shop refreshes the card whose buy dialog is open when the activity
// model posts its marker event, under a key of its own so that it listens
// while the activity screen lies below it. Opened with no running sale, it
// says the sale is over and closes on its next frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjDiscountSale;
class CustomRadioButton;
class CustomRadioButtonGroup;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::discountShop {

class discountShopItem;
class pageIndexPoint;

class UIDiscountShopController : public UIController {
 public:
  static constexpr const char* kName = "uiShop";
  static constexpr const char* kLayout = screen_layout::Shop;
  static constexpr const char* kMarkerKey = "discount_shop_marker_update";
  static constexpr const char* kArrow = "res/common/texture/button/next_2.png";
  static constexpr const char* kTab = "res/common/texture/button/chex_box_1.png";
  static constexpr const char* kTabSelected = "res/common/texture/button/chex_box_2.png";
  static constexpr const char* kTurnSound = "res/common/sounds/effect/button/bag_push_panel.mp3";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr float kPageW = 825, kPageH = 405;
  static constexpr int kPerPage = 6, kPerRow = 3;
  static constexpr float kCardGap = 5, kCardStep = 0.05f;
  static constexpr float kTimeStep = 0.1f;
  static constexpr int kBarsZ = 10, kDialogZ = 999;
  // The sale types in tab order.
  static constexpr int64_t kSaleTypes[] = {59, 50, 51, 52};

  UIDiscountShopController();
  ~UIDiscountShopController() override;
  const char* className() const override { return "UIDiscountShopController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void initWidget();
  void initArrow();
  // The running sales that are not fully claimed, in tab order.
  static std::vector<int64_t> runningSales();
  // Takes the running sales; the first becomes the selected one. False when none runs.
  bool initActLst();
  void createItems();
  void createActSelectController();
  void loadItemsByPage(int pageIndex);
  void createPageIndexPoints(int count);
  void arrowEvent(const std::string& name);
  void selectActEvent(int index);
  void setArrowVisble();
  void setTitle();
  void changeAct();
  // Writes the time left of the selected sale; a time past the end leaves
  // the label as it is.
  void timeUpdate();
  // The selected sale's end in server seconds; 0 without one.
  int64_t getActEndTimeSeconds() const;
  void showMsg(const std::string& text);
  void close();

  // The card whose buy dialog is open (set by the card, cleared by its close).
  void setSelItem(const std::shared_ptr<discountShopItem>& item) { selItem_ = item; }
  void clearSelItem() { selItem_.reset(); }
  discountShopItem* selItem() const { return selItem_.lock().get(); }
  // Adds a dialog to the screen's layer.
  void addToLayer(const std::shared_ptr<engine::Node>& node, int z);

  const std::vector<int64_t>& actLst() const { return actLst_; }
  int actNum() const { return static_cast<int>(actLst_.size()); }
  std::optional<int64_t> actType() const { return actType_; }
  const ActivityObjDiscountSale* actObjData() const;
  int curPageIndex() const { return curPageIndex_; }
  int pageCount() const { return pageCount_; }
  engine::ui::PageView* pagev() const { return pagev_.get(); }
  pageIndexPoint* pagePoints() const { return pageIndexPoint_.get(); }
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Text* timeLab() const { return timeLab_.get(); }
  engine::ui::ImageView* leftArrow() const { return leftArrow_.get(); }
  engine::ui::ImageView* rightArrow() const { return rightArrow_.get(); }
  engine::ui::Layout* arrowArea(const std::string& name) const;
  CustomRadioButtonGroup* actSelectController() const { return actSelectController_.get(); }
  PanelBackButton* backButton() const { return back_.get(); }
  // The cards made on a page so far.
  std::vector<discountShopItem*> cardsOn(int pageIndex) const;
  bool listening() const { return listening_; }

 private:
  std::weak_ptr<UIDiscountShopController> weakSelf();
  void onBarsShown(UIController& screen);
  void addBackButton();
  void onPageTurned(int page);
  void makeCard(int64_t actType, int pageIndex, int slot, int64_t idx);
  void onMarkerUpdate();

  std::vector<int64_t> actLst_;
  std::optional<int64_t> actType_;
  std::weak_ptr<discountShopItem> selItem_;
  int curPageIndex_ = 0;
  int pageCount_ = 0;
  std::vector<int> pageFill_;  // per page: 0 empty, 1 filling, 2 filled
  engine::ui::PageViewPtr pagev_;
  std::shared_ptr<pageIndexPoint> pageIndexPoint_;
  std::shared_ptr<engine::ui::Text> title_, timeTitle_, timeLab_;
  std::shared_ptr<engine::ui::ImageView> leftArrow_, rightArrow_;
  std::shared_ptr<engine::ui::Layout> leftArea_, rightArea_;
  std::shared_ptr<CustomRadioButtonGroup> actSelectController_;
  std::shared_ptr<PanelBackButton> back_;
  engine::ui::Widget* basePanel_ = nullptr;
  engine::ui::Widget* bg_ = nullptr;
  engine::ui::Widget* top_ = nullptr;
  bool listening_ = false;
  bool closing_ = false;
};

}  // namespace orv::app::discountShop
