#pragma once
// The six equipment slot buttons of a screen bound to a hero's slot ratings:
// each button shows its slot's record, a tap highlights the slot and reports
// it. Every rating of any view-model ("EquipSelectorUpdate") makes the
// selector show its own view-model's records again; a selector hears the
// event under its own key, so closing one screen leaves another's alone.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"

namespace orv::app {

class EquipLinkButton;
class EquipSelectorVO;
class Hero;

// What a slot pick hands on.
struct EquipSlotPick {
  EquipLinkButton* selector = nullptr;  // the picked button; its id is the slot
  std::optional<int> state;             // the button's state
  int subKind = 1;
  std::shared_ptr<EquipSelectorVO> vo;
  std::optional<int> marker;            // the slot's proposed item
};

class EquipSelector : public std::enable_shared_from_this<EquipSelector> {
 public:
  using SelEvent = std::function<void(const EquipSlotPick&)>;

  // Finds "Image_equip_btn1" to "Image_equip_btn6" in `basePanel` and makes
  // a slot button on each (a missing one is logged and has no button), then
  // rates `hero` (or the roster's hero with that id).
  static std::shared_ptr<EquipSelector> create(int heroId, engine::Node& basePanel, bool readOnly,
                                               const Hero* hero = nullptr);
  ~EquipSelector();
  EquipSelector(const EquipSelector&) = delete;
  EquipSelector& operator=(const EquipSelector&) = delete;

  void select(EquipLinkButton& button);
  void setSelEvent(SelEvent callback) { selEvent_ = std::move(callback); }
  // Stops the highlighted button's blinking and forgets it.
  void unSelectPrevBtn();
  // Pushes each slot's record into its button.
  void update();
  // Rates the roster's hero with that id as an editable view; a read-only
  // selector rates the hero it was built with. A given hero replaces the
  // one rated, in either mode.
  void reset(int heroId, const Hero* hero = nullptr);
  // Stops hearing the ratings (its own listener only).
  void onExit();

  // The slot's button (1 to 6); null for a slot without its image.
  EquipLinkButton* btn(int slot) const;
  const std::shared_ptr<EquipSelectorVO>& vo() const { return vo_; }
  bool isReadOnly() const { return readOnly_; }
  EquipLinkButton* prevSelectBtn() const { return prevSelectBtn_; }

  struct Token {};
  EquipSelector(Token, bool readOnly);

 private:
  void build(int heroId, engine::Node& basePanel, const Hero* hero);

  bool readOnly_;
  const Hero* hero_ = nullptr;
  std::array<std::shared_ptr<EquipLinkButton>, 6> btns_;
  std::shared_ptr<EquipSelectorVO> vo_;
  EquipLinkButton* prevSelectBtn_ = nullptr;
  SelEvent selEvent_;
  bool listening_ = false;
};

}  // namespace orv::app
