#pragma once
// The monthly sign-in view: the month's rewards in order, those signed
// stamped, the next one claimable while today is unsigned, the VIP multiple
// on the rewards whose VIP level the player reaches; under them the days
// signed, a make-up button with its price and the days left to make up, and
// a top-up button while a reward collected below its VIP level can be
// topped up. The day's share row stays hidden (no share service).
//
// The view is built inside a host group (the sign panel's body) and may use
// the panel's bottom bar; the screen's wrapper owns its replies. It changes
// nothing itself: it asks signM and redraws when the reply has moved the
// record, and at SIGN_IN_ON_PASSTODAY (a new day or month).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class EncImg;

class uiSignInController : public std::enable_shared_from_this<uiSignInController> {
 public:
  static constexpr const char* kListenerKey = "uiSignInController";
  static constexpr const char* kPassTodayEvent = "SIGN_IN_ON_PASSTODAY";
  static constexpr const char* kStamp = "res/common/texture/decorate/sign_stamp.png";
  static constexpr const char* kGlow = "res/common/texture/decorate/sign_glow.png";
  static constexpr const char* kCellBack = "res/common/texture/background/bg_25.png";
  // The fewest columns of the month's grid; a wider host takes more.
  static constexpr int kColumns = 7;

  // One reward of the month as the view shows it.
  struct Cell {
    int n = 0;             // the sign-in number
    bool stamped = false;  // signed
    bool claimable = false;
    int vipLvl = 0;        // multiplied from this VIP level; 0 never
    int multiple = 1;      // shown when above 1
    bool topUp = false;    // collected below its VIP level, which the player now has
    int64_t count = 0;     // the amount shown
  };

  static std::shared_ptr<uiSignInController> create(const engine::ui::WidgetPtr& host, const UIControlPtr& wrapper,
                                                    const engine::ui::WidgetPtr& bottom);
  ~uiSignInController();
  // Releases the view: its widgets leave the host and the bottom bar, its
  // listener goes; a reply still on its way redraws nothing.
  void onExit();

  // ---- steps (the buttons' and the cells') ----
  bool sign();
  // A tap on the n-th reward: the claimable one signs (true when sent); any
  // other tells the player why it cannot be signed now.
  bool tapCell(int n);
  bool repair();
  bool topUp();
  // Re-reads the record (a new day or month first) and redraws.
  void refresh();

  // ---- what the view shows ----
  const std::vector<Cell>& cells() const { return cells_; }
  std::string title() const { return title_ ? title_->getString() : std::string(); }
  std::string signedText() const { return signedLabel_ ? signedLabel_->getString() : std::string(); }
  bool repairShown() const { return repairBtn_ && repairBtn_->isVisible(); }
  std::string repairText() const { return repairLabel_ ? repairLabel_->getString() : std::string(); }
  bool topUpShown() const { return topUpBtn_ && topUpBtn_->isVisible(); }
  bool shareShown() const { return shareRow_ && shareRow_->isVisible(); }
  engine::ui::Widget* cellWidget(int n) const;
  bool exited() const { return exited_; }

 private:
  uiSignInController() = default;
  void build(const engine::ui::WidgetPtr& host, const UIControlPtr& wrapper, const engine::ui::WidgetPtr& bottom);
  void buildCells();
  void redraw();
  void listen();
  std::weak_ptr<uiSignInController> weakSelf() { return weak_from_this(); }

  std::weak_ptr<engine::ui::Widget> host_, bottom_;
  std::weak_ptr<UIControl> wrapper_;
  std::shared_ptr<engine::ui::Layout> root_, grid_, bar_, shareRow_;
  std::shared_ptr<engine::ui::Text> title_, signedLabel_, repairLabel_;
  std::shared_ptr<engine::ui::Button> repairBtn_, topUpBtn_;
  std::vector<std::shared_ptr<engine::ui::Layout>> cellWidgets_;
  std::vector<Cell> cells_;
  std::string builtMonth_;
  int columns_ = kColumns;
  bool listening_ = false;
  bool exited_ = false;
};

}  // namespace orv::app
