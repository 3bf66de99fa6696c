#pragma once
// The stand-alone equipment screen's logic for one slot of one hero: a card
// on the left, a list or work panel on the right, and a screen state that
// decides what both show. 0 the worn item; 1 an empty slot with nothing
// usable; 3 an empty slot with a usable item; 4 a replacement chosen; 5 the
// compose tree; 6 and 7 become 0 at once; 8 strengthening; 9 the gem holes;
// 10 the gem list of a hole; 11 a gem composition.
//
// Its bus listeners are keyed by the controller itself, so the hero screen
// underneath (whose equipment tab hears the same events) keeps its own, and
// every deferred step holds the controller weakly or runs on its widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ObjNotificationM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/uitab/common/equip/MaterialMasker.h"
#include "app/uitab/heroEquip/EquipListOwner.h"
#include "app/uitab/heroEquip/EquipScreenRecord.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"
#include "app/uitab/heroEquip/GemListPanel.h"
#include "app/uitab/heroEquip/WornItemRef.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Button;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class EquipCompPanel;
class GemCompPanel;
class GemSelectorVO;
class Gemstone;
class EquipInfoPanel;
class EquipLinkButton;
class EquipListPanel;
class EquipMaterialMsg;
class Hero;
class UIControl;

class EquipDressController : public EquipListOwner,
                             public EquipStrenController,
                             public GemHoleHost,
                             public std::enable_shared_from_this<EquipDressController> {
 public:
  static constexpr float kLeftW = 328, kRightW = 438, kAreaH = 530, kBottom = 30;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr int kMaskZ = 1000, kPopupZ = 1100;
  static constexpr uint8_t kMaskOpacity = 125;  // the screen's dialog backdrop, lighter than the tab's
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr const char* kDressWarn = "只有装备后才能强化镶嵌";
  static constexpr const char* kReplaceWarn = "替换后所有强化资源全部返还";
  static constexpr const char* kRemoveWarn = "卸下后所有强化资源全部返还";

  enum State : int {
    kWorn = 0,
    kEmptyNothing = 1,
    kEmptyUsable = 3,
    kReplace = 4,
    kCompose = 5,
    kStren = 8,
    kHoles = 9,
    kGemList = 10,
    kGemCompose = 11
  };

  // Builds the screen into `uiWidget` (the screen's layout) and enters the
  // first state; `close` ends the screen.
  static std::shared_ptr<EquipDressController> create(engine::ui::Widget& uiWidget, EquipScreenRecord data,
                                                      std::weak_ptr<UIControl> uiC, std::function<void()> close);
  ~EquipDressController() override;
  EquipDressController(const EquipDressController&) = delete;
  EquipDressController& operator=(const EquipDressController&) = delete;

  // ---- the state machine ----
  void changeState();
  void returnFunc1();
  void removeSelf();
  void refreshLstData();
  void bagChange();
  void movePanel(std::function<void()> callback);
  // The screen leaves: this controller's listeners go, nobody else's.
  void onExit();
  // The return button's press (after its squeeze).
  void pressReturn();
  void pressClose();

  // ---- card filling ----
  void setInfo_base(const EquipListChoice& choice);
  void setInfo_dress(const EquipListChoice& choice);
  void setInfo_replace(const EquipListChoice& choice);
  void setInfo_rmv(const EquipListChoice& choice);
  void setInfo_comp(int64_t target);
  void dressControl();
  void replaceControl(bool now = false);
  void rmvControl();

  // ---- actions ----
  void do_Dress();
  void do_replace();
  void do_rmv(bool effect, bool close, std::function<void()> next);
  void netWorkReturn(bool effect, bool close);
  // "强化" and "镶嵌" of the worn view: the state changes only once the
  // feature's unlock level is reached.
  void pressFeature(int state);

  // ---- what the list panel asks (EquipListOwner) ----
  void recommendControl(const EquipRecommendPick& pick, bool dressNow) override;
  void compControl(std::optional<int64_t> itemId) override;
  void showGoodSource(int64_t itemId) override;
  void showRecommendDetails(int64_t itemId) override;
  const HeroEquip* equip() const override { return wornItem(); }
  int getState() const override { return state_; }
  void setState(int state) override { state_ = state; }

  // ---- what the work panels ask (EquipCultivateOwner, EquipStrenController) ----
  std::weak_ptr<UIControl> ownerUiC() const override { return uiC_; }
  void playSound(const std::string& name) override;
  void showLackCoin(const std::string& text) override;
  void showMaskerWith(EquipMaterialMsg& sheet) override;
  void hideMaskerWith(EquipMaterialMsg& sheet) override;
  void reloadFromBag() override;
  void refreshState() override;
  const HeroEquip* getCurEquip() const override { return wornItem(); }
  void rmvRuturnGoods(std::function<void()> next) override;
  void do_rmv(std::function<void()> next) override { do_rmv(false, false, std::move(next)); }
  std::string getEquipSubKindName() const override;
  std::string do_stren(int isOneKey, EquipStrenPanel& panel, bool checkOnly) override;

  // ---- gems ----
  void setInfo_inlay(const GemRowRecord& gemChoice);
  void gemCompControl(const GemRowRecord& choice);
  void returnFunc2();
  void do_Inlay(bool stay = false);
  void do_unInlay();
  void do_repInlay();
  void gemCompListChange();
  void do_gemComp(bool useInlayGem, int64_t destId, bool isOneKey);
  // A hole picked on the hole panel.
  void pickHole(GemLinkButton& hole);

  // ---- what the hole panel asks (GemHoleHost) ----
  std::weak_ptr<UIControl> getUiC() const override { return uiC_; }
  int getPosID() const override { return posID_; }
  void doOneKeyInlay() override;
  void doOneKeyOffload() override;
  std::optional<int64_t> gemPosID() const override;

  // ---- state ----
  int orignState() const { return orign_state_; }
  int posID() const { return posID_; }
  int subKind() const { return subKind_; }
  int heroID() const { return heroID_; }
  std::optional<int> markerID() const { return markerID_; }
  int64_t selectID() const { return selectID_; }
  int show() const { return show_; }
  HeroEquip* wornItem() const { return equip_.get(); }
  const std::string& returnLabel() const;
  EquipLinkButton* selector() const { return selector_.lock().get(); }
  EquipSelectorVO& vo() const { return *vo_; }

  // ---- what it shows ----
  engine::ui::Layout* left() const { return left_.get(); }
  engine::ui::Layout* right() const { return right_.get(); }
  EquipInfoPanel* infoPanel() const { return infoPanel_.get(); }
  EquipListPanel* listPanel() const { return listPanel_.get(); }
  EquipCompPanel* compPanel() const { return compPanel_.get(); }
  EquipInfoPanel* strenInfo() const { return strenInfo_.get(); }
  EquipStrenPanel* strenPanel() const { return strenPanel_.get(); }
  engine::ui::Widget* returnButton() const { return returnBtn_.get(); }
  engine::ui::Widget* closeButton() const { return closeBtn_.get(); }
  EquipMaterialMsg* msg() const { return msg_.get(); }
  GemSelectorVO& gemVO() const { return *gemVO_; }
  GemInlaySelectPanel* gsp() const { return gsp_.get(); }
  EquipInfoPanel* gemInfoPanel() const { return gemInfoPanel_.get(); }
  GemListPanel* gemListPanel() const { return gemListPanel_.get(); }
  GemCompPanel* gemCompPanel() const { return gemCompPanel_.get(); }
  int gemPos() const { return gemPos_; }
  int gemState() const { return gemState_; }
  bool replacing() const { return replace_; }
  bool usingInlayGem() const { return useInlayGem_; }
  const std::shared_ptr<const Gemstone>& selectGem() const { return selectGem_; }
  engine::ui::Layout* masker() const { return masker_.layer(); }

  struct Token {};
  EquipDressController(Token, engine::ui::Widget& uiWidget, EquipScreenRecord data, std::weak_ptr<UIControl> uiC,
                       std::function<void()> close);

 private:
  void build();
  void buildAreas();
  void buildButtons();
  void firstState();
  void listen();
  std::weak_ptr<EquipDressController> weak() { return weak_from_this(); }
  std::shared_ptr<EquipDressController> self() { return shared_from_this(); }
  std::string key(const char* purpose) const;
  void setReturn(const std::string& label, std::function<void()> fn = nullptr);
  void setReturnLabel(const std::string& label);
  void areasHome();
  void closeDialog();
  void armNetworkReturn(std::function<void()> onReturn);
  void dressWith(const char* done, const std::function<void(Hero&)>& send);
  void dropNetworkReturn();
  void onCompFinished(int64_t target);
  void removeCompPanel();
  void strenControl();
  void strenBack();
  void removeStren();
  void dropStrenListeners();
  void inLaySelectControl();
  void inLayControl();
  void gemHoleBack();
  void removeGemPages();
  void removeGemCompPanel();
  void endHolePanel();
  // Replaces this screen's waiting listener of `event` by `fn`.
  void armDress(std::string_view event, std::function<void(EventData*)> fn);
  void dropDress(std::string_view event);
  // False, with the coin dialog, when the player cannot pay the fitting.
  bool canPayInlay(const Gemstone& gem);
  std::shared_ptr<const Gemstone> wornGemObj(int64_t id) const;
  void refreshSlotGems();
  void sendGemComp(int64_t destId, bool isOneKey);
  void onGemCompReply(const nlohmann::json& reply);
  static bool strenTableHas(int itemId);
  void restoreListCallBack();
  void refreshWorkPanels();
  void refreshGemPages();
  void toast(const std::string& text);
  void addPopup(const std::shared_ptr<engine::Node>& popup);
  Hero* hero() const;
  UIControl* uiCtl() const { return uiC_.lock().get(); }

  std::weak_ptr<engine::ui::Widget> root_;
  EquipScreenRecord data_;
  std::weak_ptr<UIControl> uiC_;
  std::function<void()> close_;
  std::shared_ptr<EquipSelectorVO> vo_;
  std::weak_ptr<EquipLinkButton> selector_;
  std::shared_ptr<EquipLinkButton> ownSelector_;  // when no hero screen shows the hero
  int subKind_ = 1, orign_state_ = 1, state_ = 0, posID_ = 1, heroID_ = 0;
  std::optional<int> markerID_;
  WornItemRef equip_;
  int64_t selectID_ = 0;
  int show_ = 0;
  std::string warnWord_;
  std::string returnLabel_;
  std::function<void()> returnFunc_;
  bool listening_ = false, exited_ = false, closing_ = false;
  int64_t takenOffID_ = 0;

  std::shared_ptr<engine::ui::Layout> left_, right_;
  engine::Vec2 leftHome_, rightHome_;
  std::shared_ptr<EquipInfoPanel> infoPanel_, strenInfo_;
  std::shared_ptr<EquipStrenPanel> strenPanel_;
  std::shared_ptr<GemSelectorVO> gemVO_;
  std::shared_ptr<GemInlaySelectPanel> gsp_;
  std::weak_ptr<GemLinkButton> gemSelector_;
  std::shared_ptr<EquipInfoPanel> gemInfoPanel_;
  std::shared_ptr<GemListPanel> gemListPanel_;
  std::shared_ptr<GemCompPanel> gemCompPanel_;
  int gemPos_ = 0, gemPosID_ = 0, gemState_ = 0;
  std::shared_ptr<const Gemstone> selectGem_;
  std::optional<GemRowRecord> gemPosData_;
  bool replace_ = false, useInlayGem_ = false;
  std::shared_ptr<EquipListPanel> listPanel_;
  std::shared_ptr<EquipCompPanel> compPanel_;
  std::shared_ptr<engine::ui::Widget> returnBtn_, closeBtn_, holder_;
  std::shared_ptr<engine::ui::Text> returnLab_;
  std::shared_ptr<EquipMaterialMsg> msg_;
  MaterialMasker masker_{kMaskOpacity};
};

}  // namespace orv::app
