#pragma once
// What the free-duel screen's ranking and record panels share: the board
// loaded from its layout (a panel holding the board and its list), its own
// back button on the screen's layer above the panel and the screen's back
// button, the open and close animations, and the request that each opening
// sends. The panel stays built while the screen lives; closing only hides it.
//
// A missing layout is logged and the same named parts are built plain, so
// the panel still works.
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class PanelBackButton;

class freePKBoard : public engine::ui::Layout {
 public:
  static constexpr float kGrowScale = 1.1f;
  static constexpr float kGrowSecs = 0.2f, kSettleSecs = 0.1f, kShrinkSecs = 0.2f;
  // The board's size when the layout gives none.
  static constexpr float kPlainW = 760, kPlainH = 500;

  ~freePKBoard() override;

  // Open: the panel and its back button show and the board grows to 1.1,
  // then settles to 1. Closed: the back button hides, the board shrinks to
  // nothing, then the panel hides.
  void panelAction(bool open);
  bool isOpen() const { return open_; }
  // The panel's request, sent on every opening.
  virtual void sendMsg() = 0;

  PanelBackButton* backBtn() const { return backBtn_.get(); }
  engine::ui::Widget* basePanel() const { return basePanel_; }
  engine::ui::ListView* lst() const { return lst_; }

 protected:
  explicit freePKBoard(std::weak_ptr<UIControl> uiC);
  // Loads `layout` and finds the board `imgName` inside `panelName` and the
  // list `listName`; adds the panel and the back button to the screen's
  // layer at the panel depths.
  void buildBoard(const char* layout, const char* panelName, const char* imgName, const char* listName);
  // The screen's wrapper, while it lives.
  std::shared_ptr<UIControl> owner() const { return uiC_.lock(); }

  std::weak_ptr<UIControl> uiC_;
  LifeToken alive_;

 private:
  void buildPlain(const char* panelName, const char* imgName, const char* listName);

  engine::ui::WidgetPtr root_;
  engine::ui::Widget* basePanel_ = nullptr;
  engine::ui::ListView* lst_ = nullptr;
  std::shared_ptr<PanelBackButton> backBtn_;
  bool open_ = false;
};

}  // namespace orv::app
