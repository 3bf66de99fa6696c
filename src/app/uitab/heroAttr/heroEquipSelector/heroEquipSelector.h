#pragma once
// The equipment tab of the hero detail screen: for the slot picked on the
// strip it shows the equipment lists (an empty slot, or to replace) or the
// current-equipment panel, and carries out what they offer: dress, replace
// (gems the new item cannot hold come back), take off with a refund of
// what the item cost, the compose and strengthening pages, the
// press-and-hold comparison, the coin-lack and ways-to-obtain popups and
// toasts. After each change it re-rates the hero's slots and shows the
// panel the new rating calls for.
//
// Its listeners are keyed by the tab itself, so another screen's listeners
// of the same events are left alone, and a reply is taken only when it is
// for the hero and slot of the request that armed the listener.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/models/goods/HeroOneKeyDress.h"
#include "app/uitab/common/equip/MaterialMasker.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstItemBase.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "app/uitab/heroEquip/EquipSelector.h"

namespace orv::engine::ui {
class Layout;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class EquipComMain;
class EquipStrenMain;
class EquipComparePopup;
class Equip;
class EquipMaterialMsg;
class Hero;
class HeroEquip;
class heroCurEquip;
class heroEquipLst;
struct EquipSlotState;

// A toast of the tab: coloured runs, or a plain text.
struct EquipToast {
  std::optional<std::string> str;
  std::vector<ColorText> strTab;
};

class heroEquipSelector : public HeroEquipTabPart, public EquipCultivateOwner {
 public:
  static constexpr const char* kLayoutName = "uiEquip";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiEquip.json";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr int kMaskZ = 1000, kPageZ = 900, kSourceZ = 1100;

  static std::shared_ptr<heroEquipSelector> create(UIHeroAttrController& controller);
  ~heroEquipSelector() override;
  const char* typeName() const override { return "heroEquipSelector"; }

  // ---- the hero screen ----
  void setHero(Hero& hero) override;
  void resetData(const EquipSlotSelection& selection) override;
  // The screen is closing: drops this tab's own listeners (also tied to the
  // tab's node, so a tab that leaves the scene hears nothing more).
  void onScreenExit() override;

  // ---- panels ----
  void reset(const std::string& mode = std::string());
  void resetEquipData();
  void reShowEquipPanel(const std::string& mode);
  void showCurEquipPanel();
  void showEquipLstPanel(const std::string& mode = std::string());
  void bagChange();

  // ---- actions ----
  void doDressEquip(int itemId);
  void doReplaceEquip(int itemId);
  void doRemvoeEquip(int itemId);
  void rmvRuturnGoods(std::function<void()> callback) override;
  void do_rmv(std::function<void()> callback = nullptr) override;
  // The lists' press comparison; the compose page's form stays the owner's
  // (the tab offers no comparison there).
  void doCompairEquip(const EquipListTouch& touch, int itemId);
  using EquipCultivateOwner::doCompairEquip;
  void doStren();
  void onStrenSuccess() override;
  void doEquipCom(int itemId);
  void onEquipComSus() override;
  void showLackCoin(const std::string& text) override;
  void showGoodSource(int64_t itemId) override;
  void showInfoPanel(const EquipToast& info);
  void showMaskerWith(EquipMaterialMsg& dialog) override;
  void hideMaskerWith(EquipMaterialMsg& dialog) override;
  void playSound(const std::string& name) override;
  std::weak_ptr<UIControl> ownerUiC() const override;
  void reloadFromBag() override { bagChange(); }
  void refreshState() override;

  // ---- what the panels read ----
  engine::ui::Widget* getPanelCurInfo() const { return curInfo_; }
  engine::ui::Widget* getPanelGoods() const { return goods_; }
  const EquipSlotPick& getData() const { return dataObj_; }
  std::optional<int> getCurEquipState() const;
  const EquipSlotState* getCurPosState() const;
  const HeroEquip* getCurEquip() const override;
  std::string getEquipSubKindName() const override;
  int getPosID() const { return posID_; }
  int getSubKind() const { return subKind_; }
  EquipLinkButton* getSelector() const { return dataObj_.selector; }
  const Hero* getCurHero() const;
  bool isReadOnly() const { return readOnly_; }
  UIHeroAttrController* parentNode() const;
  heroEquipLst* lists() const { return heroEquipLst_.get(); }
  heroCurEquip* curEquip() const { return heroCurEquip_.get(); }

  // ---- state ----
  int selectID() const { return selectID_; }
  int undressEquipID() const { return undressEquipID_; }
  EquipMaterialMsg* msg() const { return msg_.get(); }
  engine::ui::Layout* masker() const { return masker_.layer(); }
  EquipComparePopup* compare() const { return compare_.get(); }
  EquipComMain* comPage() const { return comPage_.get(); }
  EquipStrenMain* strenPage() const { return strenPage_.get(); }
  // The request a "dress" reply is awaited for: {hero, slot}; none when nothing is awaited.
  std::optional<std::pair<int, int>> awaited() const { return awaited_; }
  // The preview record of the last replacement dialog.
  const HeroOneKeyDress::PositionPlan& replacePlan() const { return replacePlan_; }

  struct Token {};
  explicit heroEquipSelector(Token);

 private:
  void build(UIHeroAttrController& controller);
  Hero* mutableHero() const;
  void armDressReturn(int slot, int itemId);
  void armReturn(int slot, std::function<void()> onReturn);
  void dropReturn();
  void doReplace(int itemId);
  void rmvRuturnGoodsReplace(std::function<void()> callback, const std::map<int64_t, int64_t>& surplus,
                             const std::vector<int>& carried);
  void closePage(std::shared_ptr<engine::Node>& page);
  void closeDialog();
  // A refund sheet's cancel (closes it, with the closing sound) and confirm
  // (closes it, then runs `callback`); both hold the tab weakly.
  std::pair<std::function<void()>, std::function<void()>> dialogActions(std::function<void()> callback);
  std::shared_ptr<EquipCultivateOwner> asOwner();

  std::weak_ptr<UIHeroAttrController> parent_;
  std::weak_ptr<UIControl> uiC_;
  bool readOnly_ = false;
  EquipSlotSelection selection_;
  EquipSlotPick dataObj_;
  int posID_ = 0, subKind_ = 1, heroId_ = 0;
  int selectID_ = 0, undressEquipID_ = 0;
  engine::ui::WidgetPtr root_;
  engine::ui::Widget *curInfo_ = nullptr, *goods_ = nullptr;
  std::unique_ptr<heroEquipLst> heroEquipLst_;
  std::unique_ptr<heroCurEquip> heroCurEquip_;
  std::shared_ptr<EquipComMain> comPage_;
  std::shared_ptr<EquipStrenMain> strenPage_;
  std::shared_ptr<EquipComparePopup> compare_;
  std::shared_ptr<Equip> compareItem_;  // the pressed item, kept while the popup shows it
  std::shared_ptr<EquipMaterialMsg> msg_;
  MaterialMasker masker_;
  std::optional<std::pair<int, int>> awaited_;
  HeroOneKeyDress::PositionPlan replacePlan_;
  bool listening_ = false;
};

}  // namespace orv::app
