#pragma once
// The base of the own-mine and assist pages: a clipping page holding a copy
// of the screen layout's "mine_details_layer" (background "mine_bg", the
// slot bases "player_base_1" to "player_base_3" for slots 0 to 2, the income
// block), the slot widget of each position and the page's reward chest.
//
// The page lives in the screen's page view; it reaches the screen only
// through the wrapper it was made with, and every deferred call it makes
// holds its LifeToken.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/uitab/mine/minePage.h"
#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::mineUi {

class mineAward;

class mineInfoBase : public minePage {
 public:
  static constexpr int kSlots = 3;
  // What a slot shows: a player view, or a board of kind 1 (invitation
  // buttons), 3 (join this slot) or 4 (waiting for a helper).
  static constexpr int kPlayerView = 0;
  static constexpr int kInviteBoard = 1;
  static constexpr int kBeatenBoard = 2;
  static constexpr int kJoinBoard = 3;
  static constexpr int kWaitBoard = 4;

  explicit mineInfoBase(std::weak_ptr<UIControl> uiC);
  ~mineInfoBase() override;
  const char* typeName() const override { return "mineInfoBase"; }

  // Replaces the widget of slot `pos` (0 to 2) by a player view and shows
  // the slot's base.
  void addPlayerInfo(minePage* page, int pos, const nlohmann::json& playerIf);
  // The same with a slot board of that kind.
  void addBoardInfo(minePage* page, int pos, const nlohmann::json& playerIf, int kind);
  // The background of that mine type.
  void setBg(int type);
  // {Idx, type, income, isPlunder}: a new reward chest at the page centre
  // in place of the old one.
  void showAward(const nlohmann::json& data) override;
  // Drops the listeners, clocks and animations and tells the slot widgets;
  // also run when the page leaves the scene. Safe to run twice.
  void onExit() override;

  // ---- read by the other parts and by tests ----
  // What slot `pos` shows (kPlayerView or a board kind); none when empty.
  std::optional<int> slotKind(int pos) const;
  engine::ui::Widget* slotWidget(int pos) const;
  bool slotBaseShown(int pos) const;
  mineAward* award() const { return award_.get(); }
  // The copied panel (null when the screen's layout lacks it).
  engine::ui::Widget* panel() const { return panel_.get(); }
  std::string bgPicture() const { return bgPicture_; }
  // The invitation time last handed to the board of slot `pos` for that
  // button (1 union, 2 friends), server seconds.
  std::optional<int64_t> boardColdTime(int pos, int type) const;
  // Seconds of cooldown that button of slot `pos` shows (0: ready).
  int64_t boardColdSeconds(int pos, int type) const;

 protected:
  // Copies the panel, finds its nodes; the subclasses' create runs it once.
  void buildBase();
  // Hides every slot widget and slot base.
  void hideSlots();
  // A named node of the copied panel, or null.
  engine::Node* part(const std::string& name) const;
  // Hands the last invitation time of that button to the board of `pos`.
  void setBoardCold(int pos, int type, int64_t lastInviteTime);
  const std::weak_ptr<UIControl>& uiC() const { return uiC_; }
  // The page's mine record (MineInfo) the slot widgets read; without one
  // (empty) they read the model's shown mine.
  virtual const nlohmann::json& slotRecord() const;
  // Runs when the page ends (exit): the subclass's own listeners and clocks.
  virtual void endPage() {}
  bool ended() const { return ended_; }

  LifeToken life_;

 private:
  struct Slot {
    engine::ui::WidgetPtr widget;
    std::optional<int> kind;
    std::optional<int64_t> coldUnion, coldFriend;
  };
  void placeSlot(int pos, engine::ui::WidgetPtr widget, int kind);
  void removeSlot(int pos);

  std::weak_ptr<UIControl> uiC_;
  engine::ui::WidgetPtr panel_;
  std::array<Slot, kSlots> slots_;
  std::array<engine::ui::Widget*, kSlots> bases_{};
  std::shared_ptr<mineAward> award_;
  std::string bgPicture_;
  bool ended_ = false;
};

}  // namespace orv::app::mineUi
