/*
 * Declares a helper that is not a widget itself: it keeps references into a main panel built
 * elsewhere and redraws them for the current hero. Instances come from create(), which also
 * builds, fills and subscribes; the callbacks set up there reach the panel through weak
 * references, so the owner has to keep the returned pointer.
 */
#pragma once
// The hero area of the awakening screen: name, figure (a tap opens the
// chooser), rank, five stars, shard progress, the rules button and the
// button that opens the details panel, with its red dot when the next
// awakening is affordable.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine::ui {
class Widget;
class Text;
class ImageView;
}  // namespace orv::engine::ui

namespace orv::app {

class UIAwakenController;
class heroArm;
class EncImg;
class MyArm;
class starImg;

class AwakenHeroPanel : public std::enable_shared_from_this<AwakenHeroPanel> {
 public:
  static constexpr const char* kCircleDir = "res/uitab/uiAwaken/animations/";
  static constexpr const char* kCircle = "juexingtx";
  static constexpr const char* kStarPic = "res/common/texture/star_ins.png";
  static constexpr const char* kDot = "res/common/texture/decorate/marker_2.png";
  static constexpr float kStarScale = 0.6f, kShardScale = 0.7f, kStarGap = 36;

  static std::shared_ptr<AwakenHeroPanel> create(std::weak_ptr<UIAwakenController> controller,
                                                 engine::ui::Widget& mainPanel, int heroId);
  // Public because std::make_shared needs it; on its own it stores the arguments and makes the
  // listener key, but builds no widgets.
  AwakenHeroPanel(std::weak_ptr<UIAwakenController> controller, int heroId);
  ~AwakenHeroPanel();

  void setData(std::optional<int> heroId = std::nullopt);
  void playEffect();
  void openDetails();
  void openChooser();
  void openRules();

  // Public because the chooser also goes through it to tell the controller which hero was picked.
  std::weak_ptr<UIAwakenController> fromClass;

  // ---- state ----
  int heroId() const { return heroId_; }
  const std::string& nameText() const;
  const std::string& rankText() const;
  engine::Color3B rankOutline() const { return rankOutline_; }
  const std::string& shardText() const;
  float fillScale() const;
  int litStars() const { return lit_; }
  bool dotShown() const;
  bool detailsGrey() const { return detailsGrey_; }
  heroArm* figure() const { return figure_.get(); }
  EncImg* shardIcon() const { return shardIcon_.get(); }
  MyArm* circle() const { return circle_.get(); }
  engine::ui::Widget* detailsButton() const;

 private:
  void build(engine::ui::Widget& mainPanel);
  void listen(engine::ui::Widget& mainPanel);

  int heroId_ = 0;
  // Weak, since these belong to the widget tree; lock them before each use.
  std::weak_ptr<engine::ui::Widget> panel_, bar_, detailsBtn_, figureSlot_, shardSlot_;
  std::shared_ptr<engine::ui::Text> name_, rank_, hint_, shards_;
  std::shared_ptr<engine::ui::ImageView> dot_;
  std::array<std::shared_ptr<starImg>, 5> stars_;
  std::shared_ptr<heroArm> figure_;
  std::shared_ptr<EncImg> shardIcon_;
  std::shared_ptr<MyArm> circle_;
  engine::Color3B rankOutline_{255, 0, 0};
  // Whether setData() last greyed the details button, so that the effect is undone only when
  // needed.
  bool detailsGrey_ = false;
  // Lit stars, from 0 to 5.
  int lit_ = 0;
  std::string listenerKey_;
};

}  // namespace orv::app
