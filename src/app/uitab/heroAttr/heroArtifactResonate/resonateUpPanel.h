#pragma once
// The resonance star ceiling box of the panel. It says that no partner has
// awakened yet, that the ceiling is at its top, or what the current ceiling
// is and which rank a partner must reach to raise it; or, when a partner is
// above the ceiling, offers the next step for unlock stones (a press
// raises it, after a confirmation).
#include <memory>

#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class EncImg;
class MyArm;
class resonatePanel;

class resonateUpPanel : public engine::ui::Layout {
 public:
  enum class Case { NoAwakened, AtTop, Limit, Offer };
  static constexpr float kPressScale = 0.95f;

  explicit resonateUpPanel(std::weak_ptr<resonatePanel> panel) : panel_(std::move(panel)) {}
  static std::shared_ptr<resonateUpPanel> create(std::weak_ptr<resonatePanel> panel, engine::ui::Widget& node);
  const char* typeName() const override { return "resonateUpPanel"; }

  void setData();
  void doArtifactStar();
  // The raise's animation, hidden when it ends.
  void playRaised();

  Case shownCase() const { return case_; }
  engine::ui::Widget* infoLayer() const { return info_.get(); }
  engine::ui::Widget* offerLayer() const { return offer_.get(); }
  engine::ui::Widget* plusBadge() const;
  const engine::ui::Text& line1() const { return *line1a_; }
  const engine::ui::Text& line1Rank() const { return *line1b_; }
  const engine::ui::Text& line2() const { return *line2_; }
  const engine::ui::Text& offerTitle() const { return *title_; }
  const engine::ui::Text& offerCurrent() const { return *current_; }
  const engine::ui::Text& offerRank() const { return *rank_; }
  const engine::ui::Text& offerCount() const { return *count_; }

 private:
  void build(engine::ui::Widget& node);
  void onTouch(engine::ui::TouchEventType phase);

  std::weak_ptr<resonatePanel> panel_;
  Case case_ = Case::NoAwakened;
  std::shared_ptr<engine::ui::Layout> info_, offer_;
  std::shared_ptr<engine::ui::Text> line1a_, line1b_, line2_, title_, current_, rank_, count_;
  std::shared_ptr<engine::ui::ImageView> badge_;
  std::shared_ptr<EncImg> stone_;
  std::shared_ptr<MyArm> raised_;
};

}  // namespace orv::app
