#pragma once
// One stage's node on a chapter page: a main stage's picture with its light
// and up to three stars on a bar, or a sub-stage's small marker. setState
// draws it by the normal campaign's progress and setHeroState by the elite
// campaign's: a stage ahead is brown and takes no touch, the stage to play
// next is lit, a won main stage shows its stars and can be replayed, a won
// sub-stage is closed. The node has no size of its own: its picture stands on
// the node's origin (bottom centre).
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class chapterInstView : public engine::ui::Layout {
 public:
  static constexpr const char* kTextures = "res/uitab/uiChptSelect/textures/";
  static constexpr const char* kStar = "res/common/texture/star.png";
  static constexpr float kBigScale = 1.4f;
  static constexpr float kStarScale = 0.65f;
  static constexpr double kLightFade = 1.0;
  static constexpr double kPressTime = 0.1;
  static constexpr float kPressScale = 0.95f;

  // How the last state operation drew the node.
  enum class Look { None, Ahead, Next, Won };

  chapterInstView(std::optional<int> id, int sid);
  // A main-stage node (sid 0) or a sub-stage marker; no state is set yet.
  static std::shared_ptr<chapterInstView> create(int id, int sid = 0);
  // A node without a stage (nothing drawn).
  static std::shared_ptr<chapterInstView> createEmpty();
  const char* typeName() const override { return "chapterInstView"; }

  int id() const { return id_.value_or(0); }
  int insId() const { return id(); }
  int sid() const { return sid_; }
  bool isMainStage() const { return id_ && sid_ == 0; }

  // Makes the picture touchable: a press shrinks the node, a release restores
  // it and then calls fn. Returns the handler installed (the tutorial keeps
  // it under the node's name). A later state may switch touch off again.
  engine::ui::Widget::TouchEventListener addTouchCallBack(std::function<void()> fn);

  void setState();
  void setHeroState();
  // Shows `count` stars (1 to 3); without a count, the stage's score now.
  void setStar(std::optional<int> count = std::nullopt);
  // Fades the target out and in again, for ever.
  static void fadeOutIn(engine::Node* target, double outs = 0.5, double ins = 0.5);

  // The picture's size as drawn; the height adds the star bar when shown.
  float getWidth() const;
  float getHeight() const;

  Look look() const { return look_; }
  bool touchOn() const { return inst_ && inst_->isTouchEnabled(); }
  engine::ui::ImageView* inst() const { return inst_; }
  engine::ui::ImageView* big() const { return big_.get(); }
  engine::ui::ImageView* small() const { return small_.get(); }
  engine::ui::ImageView* light() const { return light_.get(); }
  engine::ui::ImageView* starBg() const { return starBg_.get(); }
  engine::ui::ImageView* star(int i) const { return i >= 1 && i <= 3 ? stars_[static_cast<size_t>(i - 1)].get() : nullptr; }

 protected:
  void build();

 private:
  // The picture number of a main stage: its id, elite ids less the band.
  int pictureNumber() const;
  // Draws the node against the stage to play next (nid, nsid).
  void drawAgainst(int nid, int nsid, bool elite);
  void drawMain(int nid, int nsid);
  void drawSmall(const char* file, bool touch, Look look);
  int scoreNow() const;

  std::optional<int> id_;
  int sid_ = 0;
  Look look_ = Look::None;
  std::shared_ptr<engine::ui::ImageView> big_, small_, light_, starBg_;
  engine::ui::ImageView* inst_ = nullptr;
  std::array<std::shared_ptr<engine::ui::ImageView>, 3> stars_;
};

}  // namespace orv::app
