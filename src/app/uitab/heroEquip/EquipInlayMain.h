#pragma once
// The gem page of one worn item. Hole view: the item's card and its holes;
// a hole picked opens the gem view: a gem card over the item card and the
// gem list (all, fitting, composable) over the holes; a compose opens a
// compose panel over the left side. Fitting, replacing and taking out go
// through the gem view-model to the worn item; the page waits for their
// events under keys of its own ("dress" with the page's identity), so
// another page's or screen's waiting is never taken or dropped. Only the
// one-step compose of the upgrade entry is sent by the page itself, its
// reply handler registered just before the request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/models/GemSelectorVO.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipCultivateBase.h"
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"
#include "app/uitab/heroEquip/GemListPanel.h"
#include "app/uitab/heroEquip/WornItemRef.h"

namespace orv::engine::ui {
class Button;
}  // namespace orv::engine::ui

namespace orv::app {

class EquipInfoPanel;
class EquipLinkButton;
class GemCompPanel;
class GemCompPanelNew;
class GemLinkButton;
class Gemstone;
class HeroEquip;

// What the gem page reads of and asks of its owner, beyond a cultivate
// page's services.
class EquipInlayOwner : public virtual EquipCultivateOwner {
 public:
  virtual EquipLinkButton* getSelector() const = 0;
  virtual int getPosID() const = 0;
  virtual int getSubKind() const = 0;
  // Redraws the owner after a change.
  virtual void reset() = 0;
};

class EquipInlayMain : public EquipCultivateBase, public GemHoleHost {
 public:
  static constexpr const char* kDressKey = "dress";
  // The gem card's action.
  static constexpr int kFit = 1, kReplace = 2, kTakeOff = 3;

  EquipInlayMain(engine::ui::Widget* uiWidget, std::weak_ptr<EquipInlayOwner> owner, engine::ui::Widget* targetPanel);
  ~EquipInlayMain() override;
  // Embedded in `targetPanel` when given, else a full-screen overlay.
  static std::shared_ptr<EquipInlayMain> create(engine::ui::Widget* uiWidget, std::weak_ptr<EquipInlayOwner> owner,
                                                engine::ui::Widget* targetPanel);
  const char* typeName() const override { return "EquipInlayMain"; }

  void setData(const HeroEquip& wornItem);
  // What the gem card's back button runs.
  void setGoBackEvent(std::function<void()> fn) { goBackEvent_ = std::move(fn); }
  void runGoBackEvent();
  void onExit() override;

  // ---- the views ----
  void onHolePicked(GemLinkButton& hole);
  void setInfo_inlay(const GemRowRecord& gem);
  // The gem card's action, as its button runs it.
  void doAction();
  void gemCompListChange();
  void gemCompControl(int64_t gemId, int mode);
  void do_gemComp(bool useInlayGem, int64_t destId, int64_t compDestGem, bool isOneKey);

  // ---- asked by the hole panel and the compose panel ----
  std::weak_ptr<UIControl> getUiC() const override { return ownerUiC(); }
  int getPosID() const override { return posID_; }
  void doOneKeyInlay() override;
  void doOneKeyOffload() override;
  std::optional<int64_t> gemPosID() const override;
  std::string getEquipSubKindName() const override;

  // ---- state ----
  // The key of the page's operation listeners.
  std::string dressKey() const;
  GemSelectorVO* gemVO() const { return gemVO_.get(); }
  GemInlaySelectPanel* holePanel() const { return holePanel_.get(); }
  EquipInfoPanel* gemCard() const { return gemInfoPanel_.get(); }
  GemListPanel* gemList() const { return gemListPanel_.get(); }
  GemCompPanel* compPanel1() const { return gemCompPanel1_.get(); }
  GemCompPanelNew* compPanel2() const { return gemCompPanel2_.get(); }
  // The compose panel on show, if any.
  engine::ui::Widget* compPanel() const { return gemCompPanel_.lock().get(); }
  int gemPos() const { return gemPos_; }
  int gemState() const { return gemState_; }
  int64_t currentHoleGem() const { return gemPosID_; }
  const Gemstone* selectGem() const { return selectGem_.get(); }
  const Gemstone* gemPosObj() const { return gemPosObj_.get(); }
  bool replacing() const { return replace_; }
  bool usesInlayGem() const { return useInlayGem_; }
  // The gem of each hole of the item as last drawn (0 for an empty one).
  std::vector<int> holes() const;
  // The item card's kind line.
  std::string typeCaption() const;
  // The button that closes the page (and the gem tab).
  engine::ui::Button* backButton() const { return closeButton(); }

 private:
  HeroEquip* item() const { return equip_.get(); }
  std::shared_ptr<EquipInlayOwner> inlayOwner() const { return inlayOwner_.lock(); }
  void onGemPicked(const GemRowRecord& gem);
  GemRowRecord holeGemRecord(int64_t gemId) const;
  std::optional<int> holeState() const;
  // Refuses with the coin dialog (or a toast for full holes) before anything is armed.
  bool canFit(const Gemstone& gem);
  void do_Inlay();
  void do_repInlay();
  void do_unInlay();
  void sendComp(int64_t destId, bool isOneKey);
  void onCompReply(bool ok, int64_t destId, int64_t heldBefore);
  void onBagComposed();
  void rebuildGemList();
  void updateSelector();
  void removeGemView();
  void removeCompPanel();
  void reShowInlayPanel();
  std::string gainText(int gemId) const;
  // Waits for `event` under the page's key, replacing only its own wait.
  void arm(std::string_view event, std::function<void(EventData*)> fn);
  void disarm(std::string_view event);
  void dropListeners();

  std::weak_ptr<EquipInlayOwner> inlayOwner_;
  EquipLinkButton* selector_ = nullptr;
  int posID_ = 0;
  WornItemRef equip_;
  int subKind_ = 0;
  int EpCareerID_ = 0;
  std::shared_ptr<GemSelectorVO> gemVO_;
  std::shared_ptr<GemInlaySelectPanel> holePanel_;
  int gemPos_ = 0;
  int64_t gemPosID_ = 0;
  std::shared_ptr<EquipInfoPanel> gemInfoPanel_;
  std::shared_ptr<GemListPanel> gemListPanel_;
  int gemState_ = 0;
  bool actionAllowed_ = false;
  std::shared_ptr<const Gemstone> selectGem_;
  std::weak_ptr<engine::ui::Widget> gemCompPanel_;
  std::shared_ptr<GemCompPanel> gemCompPanel1_;
  std::shared_ptr<GemCompPanelNew> gemCompPanel2_;
  std::shared_ptr<const Gemstone> gemPosObj_;  // the hole's gem, when it can be composed
  bool replace_ = false;
  bool useInlayGem_ = false;
  bool listeningBag_ = false;
  std::function<void()> goBackEvent_;
};

}  // namespace orv::app
