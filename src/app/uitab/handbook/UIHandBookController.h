#pragma once
// The catalogue screen: every equipment item, gem and hero of the game by
// classification. Three columns of choices (the main menus, the tabs of the
// chosen menu, the keys of the chosen tab) and the grid of the chosen key.
// Choices cascade: a menu clears tab and key and chooses tab 1, a tab
// clears the key and chooses key 1, a key fills the grid. Tapping an item
// shows its card over a dimmed screen, with either the way to compose it
// (card and compose panel side by side) or its ways to obtain; tapping a
// hero opens the hero detail popup.
//
// The screen answers the compose panels as their host; panels and popups go
// on its layer and their replies are owned by its wrapper.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class BaseList;
class MainMenuList;
class KeyList;
class MainSubList;
class GoodList;
class GoodListCell;
class PanelBackButton;
class CustomButton;
class EquipInfoPanel;
class EquipCompPanel;
class GemCompPanel;
class HeroDetailController;
struct HandBookKey;

// The generation number of the live catalogue screen (0 when none): a load
// that started under another number drops its result.
int64_t& UIHandBookController_objID();

class UIHandBookController : public UIController, public EquipCultivateOwner {
 public:
  static constexpr const char* Name = "UIHandBookController";
  static constexpr const char* kLayout = screen_layout::HandBook;
  static constexpr const char* kListenerKey = "handbook";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr const char* kCloseBtn = "res/common/texture/button/close_btn.png";
  static constexpr const char* kCloseBtnPressed = "res/common/texture/button/close_btn_2.png";
  static constexpr uint8_t kDimOpacity = 125;
  static constexpr double kPopSecs = 0.2, kSlideSecs = 0.5;
  static constexpr int kBarZ = 10;
  enum Menu { kEquip = 1, kGem = 2, kHero = 3 };

  UIHandBookController();
  ~UIHandBookController() override;
  const char* className() const override { return Name; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- the cascade (the lists' callbacks) ----
  void changeClassify(int menu);
  void onSubMenuSel(int tab);
  void setClassifyList(const std::vector<HandBookKey>* keys);
  void changeGoods(int key);
  void selectGood(GoodListCell& cell);
  void doReturn();

  // ---- the item card ----
  void showInfoPanel();
  void hideInfoPanel();
  void movePanel();
  // The close button's action at the moment.
  void runCloseFunc();
  static bool checkIsFromComp(int64_t id);
  void do_gemComp(bool useInlayGem, int64_t destId, int64_t compDestGem, bool isOneKey);
  void setHaveNum();
  void bagChange();
  void closeHeroDetail();

  // ---- the host services ----
  std::weak_ptr<UIControl> ownerUiC() const override { return uiCPtr(); }
  void playSound(const std::string& name) override;
  void showGoodSource(int64_t goodsId) override;
  void showLackCoin(const std::string& text) override;

  // ---- what the screen shows ----
  int64_t objID() const { return objID_; }
  std::optional<int> menuSelectedID() const { return menuSelectedID_; }
  std::optional<int> subSelectedID() const { return subSelectedID_; }
  std::optional<int> keySelectedID() const { return keySelectedID_; }
  int64_t goodSelectedID() const { return goodSelectedID_; }
  MainMenuList* mainMenu() const { return mainMenu_.get(); }
  MainSubList* subList() const { return subList_.get(); }
  // The line that tells what the catalogue is for, and the frame it sits in.
  engine::ui::Text* hint() const { return hint_.get(); }
  engine::ui::Widget* frame() const { return frame_; }
  KeyList* keyList() const { return keyList_.get(); }
  engine::ui::Layout* keyListLayout() const { return keyListLayout_.get(); }
  GoodList* goodList() const { return goodList_.get(); }
  engine::ui::ListView* lv1() const { return lv1_.get(); }
  engine::ui::ListView* lv2() const { return lv2_.get(); }
  // What the grid says while a key lists nothing.
  const EmptyListNote& emptyNote() const { return empty_; }
  static constexpr const char* kEmptyText = "图鉴里还没有这一类的道具";
  PanelBackButton* backButton() const { return back_.get(); }
  engine::ui::Layout* infoPanel() const { return infoPanel_.get(); }
  EquipInfoPanel* card(int menu) const;
  engine::ui::Layout* composePanel(int menu) const;
  EquipCompPanel* equipCompPanel() const { return equipComp_.get(); }
  GemCompPanel* gemCompPanel() const { return gemComp_.get(); }
  engine::ui::Button* closeBtn() const { return closeBtn_.get(); }
  HeroDetailController* heroDetail() const { return heroDetail_.get(); }
  // Whether the overlay shows the card and the compose panel side by side.
  bool composeViewOpen() const { return composeView_; }

 private:
  void initWidget();
  void addReturnBtn();
  void buildInfoPanel();
  void setGoodLstData(int menu, int tab, int key);
  void onBarsShown(UIController& screen);
  std::weak_ptr<UIHandBookController> self() const;

  int64_t objID_;
  std::optional<int> menuSelectedID_, subSelectedID_, keySelectedID_;
  int64_t goodSelectedID_ = 0;
  std::shared_ptr<engine::ui::ListView> lv1_, lv2_;
  EmptyListNote empty_;
  engine::ui::Widget* panel4_ = nullptr;
  engine::ui::Widget* frame_ = nullptr;
  std::shared_ptr<engine::ui::Layout> keyListLayout_;
  std::shared_ptr<KeyList> keyList_;
  std::shared_ptr<MainMenuList> mainMenu_;
  std::shared_ptr<MainSubList> subList_;
  std::shared_ptr<engine::ui::Text> hint_;
  std::shared_ptr<GoodList> goodList_;
  std::shared_ptr<PanelBackButton> back_;
  std::shared_ptr<engine::ui::Layout> infoPanel_;
  std::array<std::shared_ptr<EquipInfoPanel>, 2> leftPanels_;
  std::shared_ptr<EquipCompPanel> equipComp_;
  std::shared_ptr<GemCompPanel> gemComp_;
  EquipInfoPanel* left_ = nullptr;
  engine::ui::Layout* right_ = nullptr;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::function<void()> closeFunc_;
  bool composeView_ = false;
  std::shared_ptr<HeroDetailController> heroDetail_, retiredHeroDetail_;
  bool listening_ = false;
};

}  // namespace orv::app
