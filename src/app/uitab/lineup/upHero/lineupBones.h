#pragma once
// A figure as the line-up grid places it: its slot, the portrait its drag
// icon shows, and the touch that takes the hero off or moves it.
//
// Touch: a press hides the figure and puts a drag icon under the finger; a
// release within 5 px of the press on both axes is a tap and takes the hero
// off; a release farther away ends a drag on the formation
// (LINE_UP_MOVE_ICON_END), and one with the finger off the play area
// (60 <= x <= 645, 25 <= y <= 615 on the screen) throws the hero off. While
// an icon flies or the first figures load, releases only put the figure
// back, wherever the finger is let go.
//
// The figure takes a press on its body as drawn (its pose's box, or its
// placeholder's plate), not on the whole square it stands in: the squares of
// neighbouring slots cover the figures behind and beside, so a press on a
// hero's legs would pick the hero standing in front. Where a nearer figure
// stands over this one, the press is the nearer one's, as the player sees it.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/lineup/selectHero/lineupMovIcon.h"
#include "app/uitab/lineup/upHero/heroBonseProBar.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class lineupBones : public heroBonseProBar {
 public:
  static constexpr float kTapSlack = 5;
  static constexpr int kMoveIconZ = 99;
  static constexpr float kReturnShift = 250;  // a taken-off icon flies back toward the list
  static constexpr float kAreaLeft = 60, kAreaRight = 645, kAreaBottom = 25, kAreaTop = 615;

  lineupBones(std::weak_ptr<engine::Node> grid, int idx, std::optional<LineupIconData> iconData);
  static std::shared_ptr<lineupBones> create(std::weak_ptr<engine::Node> grid, int idx,
                                             std::optional<LineupIconData> iconData);
  const char* typeName() const override { return "lineupBones"; }

  void down() override;
  // Runs once the figure is built and touchable.
  void setInitComBackEvent(std::function<void(lineupBones&)> fn) { initBack_ = std::move(fn); }
  void setIdx(int idx) { idx_ = idx; }
  int idx() const { return idx_; }
  int id() const { return heroID_; }
  const FmtSlot& fmtValue() const { return params_.fmtValue; }
  const std::optional<LineupIconData>& iconData() const { return iconData_; }

  void addMoveIcon(engine::Vec2 gridPoint);
  void moveMoveIcon(engine::Vec2 gridPoint);
  void removeMoveIcon();
  lineupMovIcon* moveIcon() const { return moveIcon_.get(); }

  // Whether a screen point lies on the play area a drag may end on.
  static bool onPlayArea(engine::Vec2 screen);

  bool hitTest(engine::Vec2 world) const override;
  // The figure's body on the screen; none before it is built or without a pose.
  std::optional<engine::Rect> bodyOnScreen() const;

 protected:
  void initTouch() override;

 private:
  void onTouch(engine::ui::TouchEventType type);
  // The grid's space (the figure's parent); the point itself without one.
  engine::Vec2 toGrid(engine::Vec2 world) const;
  void takeOff();
  void postMoveEnd(engine::Vec2 gridPoint);

  std::weak_ptr<engine::Node> fromClass_;
  int idx_;
  std::optional<LineupIconData> iconData_;
  std::shared_ptr<lineupMovIcon> moveIcon_;
  std::function<void(lineupBones&)> initBack_;
  engine::Vec2 pressPoint_;
  std::optional<engine::Vec2> touchEndPoint_;  // grid space
  engine::Vec2 lastWorld_;
  bool dragged_ = false;
};

}  // namespace orv::app
