#pragma once
// One of a hero's six equipment slots on a node of a screen's layout: the
// worn item's picture and colour frame, its use and strengthening levels,
// the corner markers of what can be done with the slot, the blinking
// selection, the success animations and the tutorial hooks. The button is
// owned by its screen (a shared handle); the slot's touch reaches it only
// while it exists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/MyArm.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/ClipLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EquipLinkButton : public std::enable_shared_from_this<EquipLinkButton> {
 public:
  static constexpr float kSide = 80;
  static constexpr const char* kAdd1 = "res/common/texture/button/add_1.png";
  static constexpr const char* kAdd2 = "res/common/texture/button/add_2.png";
  static constexpr const char* kStrenMark = "res/common/texture/decorate/superscript_2.png";
  // An empty slot shows the grey shape of what goes there, by sub kind
  // (1 a ring, 2 a weapon, 3 armour), as every empty equipment icon does.
  static constexpr const char* kEmptySlotDir = "res/common/icons/item_subKind/";
  static constexpr const char* kGlowDir = "res/common/animations/effect/goods_select/";

  using ClickCB = std::function<void(EquipLinkButton&)>;

  EquipLinkButton(int slotId, engine::NodePtr host, ClickCB onClick, bool readOnly);
  static std::shared_ptr<EquipLinkButton> create(int slotId, engine::NodePtr host, ClickCB onClick = nullptr,
                                                 bool readOnly = false);

  // States 1 to 7 (the equipment view's numbers); `item` is the worn item or none.
  void setState(int state, const Goods* item);
  void setStrenLvl(int level);
  void setDefaultSubKind(std::optional<int> kind);
  int getSubkind() const { return subKind_; }
  int getID() const { return id_; }
  std::optional<int> getState() const { return state_; }
  void setPower(std::optional<int64_t>) {}
  void setGem(const std::vector<int>&) {}
  // The dressing animation, or the strengthening one for "stren".
  void playSuccessEffect(const std::string& kind = "");
  void addInlayGuide();
  void runBlink();
  void hiddenEff();

  // Font size of the use level.
  static float useLvlFontSize(int level) { return level < 10 ? 19.0f : 18.0f; }

  engine::Node& uiBtn() { return *host_; }
  ClipLayout& ui() { return *ui_; }
  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::ImageView& frame() { return *frame_; }
  engine::ui::ImageView& lvlBg() { return *lvlBg_; }
  engine::ui::ImageView& greenMarker() { return *greenMarker_; }
  engine::ui::ImageView& strenMarker() { return *strenMarker_; }
  engine::ui::Text& strenLab() { return *strenLab_; }
  engine::ui::ImageView& equipLvlBg() { return *equipLvlBg_; }
  engine::ui::Text& equipLvlLab() { return *equipLvlLab_; }
  engine::ui::ImageView& marker() { return *marker_; }
  engine::ui::ImageView* unDressBg() const { return unDressBg_.get(); }
  MyArm& eff() { return *eff_; }

 private:
  void init();
  void registerGuide(const std::string& name);

  int id_;
  bool readOnly_;
  engine::NodePtr host_;
  ClickCB clickCB_;
  std::optional<int> state_;
  int subKind_ = 1;
  std::shared_ptr<ClipLayout> ui_;
  std::shared_ptr<engine::ui::ImageView> icon_, frame_, lvlBg_, greenMarker_, strenMarker_, equipLvlBg_, marker_,
      unDressBg_;
  std::shared_ptr<engine::ui::Text> strenLab_, equipLvlLab_;
  std::shared_ptr<MyArm> eff_;
};

}  // namespace orv::app
