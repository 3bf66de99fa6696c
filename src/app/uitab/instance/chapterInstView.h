#pragma once
// The campaign map's node of one instance: the chapter's picture, a light
// behind it and the star plate with up to three stars. setState draws it by
// the normal campaign's progress and setHeroState by the elite campaign's:
// an instance the player may not fight yet is drawn brown, and the stars
// light by the instance's score. The chapter map builds its nodes on this.
#include <array>
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class chapterInstView : public engine::ui::Layout {
 public:
  static constexpr float kSide = 110;
  static constexpr engine::Color3B kLocked{150, 105, 60};
  static constexpr const char* kStarOn = "res/common/texture/decorate/star_1.png";
  static constexpr const char* kStarOff = "res/common/texture/decorate/star_2.png";
  static constexpr const char* kStarPlate = "res/uitab/uiInstance/star_bg.png";
  static constexpr const char* kLight = "res/uitab/uiInstance/ins_light.png";

  chapterInstView(int insId, int subStage);
  static std::shared_ptr<chapterInstView> create(int insId, int subStage = 0);
  const char* typeName() const override { return "chapterInstView"; }

  void setState();
  void setHeroState();

  int insId() const { return insId_; }
  engine::ui::ImageView& inst() { return *inst_; }
  engine::ui::ImageView& starBg() { return *starBg_; }
  engine::ui::ImageView& light() { return *light_; }
  // Stars lit now.
  int litStars() const { return lit_; }
  bool drawnOpen() const { return drawnOpen_; }

 protected:
  void build();

 private:
  void showState(bool open, int score);
  int insId_, subStage_;
  std::shared_ptr<engine::ui::ImageView> inst_, light_, starBg_;
  std::array<std::shared_ptr<engine::ui::ImageView>, 3> stars_;
  int lit_ = 0;
  bool drawnOpen_ = false;
};

}  // namespace orv::app
