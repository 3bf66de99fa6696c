#pragma once
// The arena screen's sub-panel overlay and the two places where the arena's
// later screens plug in.
//
// The overlay: a dimmed full-screen layer (black at 180) with a centred
// frame, a close button, a title between two flower ornaments and three
// 750 x 480 panels, one per sub-screen (leaderboard, records, rules). It and
// its panels start inactive: hidden and untouchable.
//
// Extension points (arenaScreenHooks): the record, leaderboard and rules
// sub-screens build themselves into their panel when the screen first opens
// one; until they are installed the overlay opens with its title over an
// empty panel. The rank-up pop-up after a won fight goes on the screen's
// layer; until it is installed the screen only logs.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIArena;

enum class ArenaSubKind { Record = 0, Rank = 1, Rules = 2 };
inline constexpr int kArenaSubKinds = 3;

// What the arena screen calls of a sub-screen it made.
class ArenaSubScreen {
 public:
  virtual ~ArenaSubScreen() = default;
  // The request of each opening (records and leaderboard ask the server).
  virtual void sendMsg() {}
  // The leaderboard empties its list until its next reply.
  virtual void onExit() {}
  // The rules redraw their figures after a fight.
  virtual void setLab() {}
};

struct ArenaScreenHooks {
  // Builds the sub-screen of `kind` into the owner's panel for it; none
  // leaves the panel empty.
  std::function<std::unique_ptr<ArenaSubScreen>(ArenaSubKind kind, UIArena& owner)> makeSubScreen;
  // Lays the rank-up pop-up over the owner's layer; none logs.
  std::function<void(UIArena& owner)> showWinPopup;
};
// The hooks of the process (tests and the later screens set them).
ArenaScreenHooks& arenaScreenHooks();

class ArenaSubOverlay : public engine::ui::Layout {
 public:
  static constexpr float kPanelW = 750, kPanelH = 480;
  static constexpr float kFrameW = 800, kFrameH = 580;
  static constexpr int kDimOpacity = 180;
  static constexpr const char* kFlower = "res/common/texture/flower.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
  // The owner's names of the three panels.
  static constexpr const char* kPanelNames[kArenaSubKinds] = {"recordPanel", "historyPanel", "rulesPanel"};

  // A full-screen overlay of `size`; `onClose` runs when its close button is released.
  static std::shared_ptr<ArenaSubOverlay> create(engine::Size size, std::function<void()> onClose);
  const char* typeName() const override { return "ArenaSubOverlay"; }

  // Activates the overlay with one panel and its title.
  void open(ArenaSubKind kind, const std::string& title);
  // Deactivates the overlay and every panel.
  void close();
  bool isOpen() const { return open_; }
  engine::ui::Layout* panel(ArenaSubKind kind) const { return panels_[static_cast<size_t>(kind)].get(); }
  std::shared_ptr<engine::ui::Layout> panelPtr(ArenaSubKind kind) const { return panels_[static_cast<size_t>(kind)]; }
  engine::ui::Button* closeButton() const { return close_.get(); }
  std::string title() const { return title_ ? title_->getString() : std::string(); }

 private:
  void build(engine::Size size, std::function<void()> onClose);
  static void setActive(engine::ui::Widget& w, bool on);

  bool open_ = false;
  std::shared_ptr<engine::ui::Layout> frame_;
  std::array<std::shared_ptr<engine::ui::Layout>, kArenaSubKinds> panels_{};
  std::shared_ptr<engine::ui::Button> close_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::Widget> leftFlower_, rightFlower_;
};

}  // namespace orv::app
