#pragma once
// The inlay page of one worn item, in its least form until the gem screens
// bring fitting: the item's sub-kind caption, its card as the inlay view
// shows it (no growth line) and its gem holes, each showing its gem or
// standing empty, read-only. Its back button closes the page and the gem
// tab; a go-back rebuilds it. The page asks its owner, the gem tab, for the
// item, the slot and the captions.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Button;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class EquipInfoPanel;
class EquipLinkButton;
class HeroEquip;

// What the inlay page reads of and asks of its owner.
class EquipInlayOwner {
 public:
  virtual ~EquipInlayOwner() = default;
  virtual EquipLinkButton* getSelector() const = 0;
  virtual int getPosID() const = 0;
  virtual int getSubKind() const = 0;
  virtual std::string getEquipSubKindName() const = 0;
  // Shows the equipment tab again, when the screen has one.
  virtual void reset() = 0;
  virtual void playSound(const std::string& name) = 0;
  virtual void showGoodSource(int itemId) = 0;
};

class EquipInlayMain : public engine::ui::Layout {
 public:
  static constexpr const char* kEmptyHole = "res/common/texture/groove.png";
  static constexpr float kHoleStep = 110;

  // `onBack` closes the page and the tab; `onGoBack` rebuilds the page.
  static std::shared_ptr<EquipInlayMain> create(std::weak_ptr<EquipInlayOwner> owner, engine::Size area,
                                                std::function<void()> onBack, std::function<void()> onGoBack);
  const char* typeName() const override { return "EquipInlayMain"; }

  void setData(const HeroEquip& item);
  void goBack();

  // The gem of each hole shown (0 for an empty one).
  const std::vector<int>& holes() const { return holes_; }
  const std::string& typeCaption() const;
  engine::ui::Button* backButton() const { return back_.get(); }
  EquipInfoPanel* card() const { return card_.get(); }

 private:
  void build(engine::Size area);
  std::weak_ptr<EquipInlayOwner> owner_;
  std::function<void()> onBack_, onGoBack_;
  std::vector<int> holes_;
  std::vector<std::shared_ptr<engine::ui::Widget>> holeNodes_;
  std::shared_ptr<engine::ui::Text> type_;
  std::shared_ptr<engine::ui::Button> back_;
  std::shared_ptr<EquipInfoPanel> card_;
};

}  // namespace orv::app
