#pragma once
// The tooltip of an artifact row: where the row's value comes from, in three
// sections (the artifact's own level, the resonance partner's star, the
// partner's artifact level), each a caption, a value beside it and a detail
// line under it. The figures are the tooltip's own reckoning; the row itself
// shows the record's value.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Artifact;

class artifactAttrIntroduce : public engine::ui::ImageView {
 public:
  static constexpr const char* kPlate = "res/uitab/uiHeroAttr/textures/compare_bg.png";
  static constexpr const char* kPointer = "res/uitab/uiHeroAttr/textures/compare_pointer.png";
  static constexpr float kWidth = 320, kHeight = 225;

  static std::shared_ptr<artifactAttrIntroduce> create();
  const char* typeName() const override { return "artifactAttrIntroduce"; }

  // Fills the sections for row `grid` (1 to 4) of the artifact shown; the
  // tab hands the artifact at each press, so nothing is held between.
  void setData(const Artifact& artifact, int grid);
  void hide() { setVisible(false); }

  struct Section {
    std::shared_ptr<engine::ui::Text> caption, value, detail;
  };
  const Section& section(int i) const { return sections_[static_cast<size_t>(i < 0 ? 0 : i > 2 ? 2 : i)]; }

 private:
  void build();
  std::array<Section, 3> sections_;
};

}  // namespace orv::app
