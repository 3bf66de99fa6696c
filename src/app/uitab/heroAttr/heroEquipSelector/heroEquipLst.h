#pragma once
// The equipment lists of the equipment tab, shown for an empty slot or to
// replace the worn item: two pages behind two tab buttons, every bag item of
// the slot's sub-kind as a grid, and the hero's recommended items of every
// level band. The container picks the page; the tab carries out what the
// rows ask for.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace orv::app {

class EquipSelectorVO;
class Hero;
class HeroEquip;
class heroEquipLstAll;
class heroEquipLstRecomm;
class heroEquipSelector;
struct EquipSlotPick;
struct EquipSlotState;

class heroEquipLst {
 public:
  static constexpr const char* kTabSound = "panel_2_open";
  static constexpr const char* kButtonOn = "res/common/texture/button/btn_4_1.png";
  static constexpr const char* kButtonOff = "res/common/texture/button/btn_6.png";
  static constexpr float kTabTitleSize = 22;

  explicit heroEquipLst(std::weak_ptr<heroEquipSelector> owner);
  ~heroEquipLst();
  heroEquipLst(const heroEquipLst&) = delete;
  heroEquipLst& operator=(const heroEquipLst&) = delete;

  // 1 the all-items page; anything else the recommended page, given resetType.
  void selMode(int mode, const std::string& resetType = std::string());
  void showAll();
  void showRecomm(const std::string& resetType = std::string());
  // Picks the page for the slot; resetType is empty or "afterCom".
  void reset(const std::string& resetType = std::string());
  // Refills the pages that exist (the recommended one without a reset type).
  void resetData();
  void setPanelVisible(bool visible);
  bool isVisible() const;
  void onExit() {}

  // ---- what the pages read ----
  const std::weak_ptr<heroEquipSelector>& owner() const { return owner_; }
  engine::ui::Widget* getLstGoods() const { return lstGoods_; }
  engine::ui::Widget* getLstRecomm() const { return lstRecomm_; }
  engine::ui::Widget* getLstAllHolder() const { return allPanel_; }
  // A fresh copy of the row template; none when the layout has none.
  std::shared_ptr<engine::ui::Widget> getRecommItemUI() const;
  const EquipSlotState* getCurPosState() const;
  std::optional<int> getCurPosMarker() const;
  const HeroEquip* getCurEquip() const;
  const Hero* getCurHero() const;
  int getCurHeroLvl() const;
  int getSubKind() const;
  std::shared_ptr<EquipSelectorVO> getVO() const;
  heroEquipLstAll* getLstAllPanel() const { return all_.get(); }
  heroEquipLstRecomm* getLstRecommPanel() const { return recomm_.get(); }
  // 1 or 2: the page shown last.
  int mode() const { return mode_; }
  engine::ui::Widget* allButton() const { return btnAll_; }
  engine::ui::Widget* recommButton() const { return btnRecomm_; }

 private:
  void bindTab(engine::ui::Widget* button, const std::string& title, int mode);
  std::weak_ptr<heroEquipSelector> owner_;
  engine::ui::Widget *panel_ = nullptr, *allPanel_ = nullptr, *lstGoods_ = nullptr, *recommPanel_ = nullptr,
                     *lstRecomm_ = nullptr, *template_ = nullptr, *btnAll_ = nullptr, *btnRecomm_ = nullptr;
  std::unique_ptr<heroEquipLstAll> all_;
  std::unique_ptr<heroEquipLstRecomm> recomm_;
  int mode_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv::app
