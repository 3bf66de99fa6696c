#pragma once
// A line-up as a row of five slot frames: as many frames show as the mode
// allows heroes at the player's team level (at most five), and the heroes
// given fill them from the left, own heroes from the roster and heroes
// hired from other players from the union's copy of their record, marked
// as hired. A hero the client knows nothing of keeps its frame empty.
#include <memory>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class fmtIcon : public engine::ui::Layout {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kSide = HeroIconParams::kDefaultWidth, kGap = 8;
  static constexpr const char* kFrame = "res/common/texture/color/actor/0.png";

  explicit fmtIcon(int fmtType);
  static std::shared_ptr<fmtIcon> create(int fmtType);
  const char* typeName() const override { return "fmtIcon"; }

  // The filled slots of a line-up, in slot order; the frames shown are
  // `places`, or when not given counted again from the player's level.
  void setFmt(const std::vector<SlotRecord>& heroes, std::optional<int> places = std::nullopt);
  // The frames shown now, and the icons in them (left to right).
  int showNum() const { return showNum_; }
  const std::vector<std::shared_ptr<myActorIcon>>& icons() const { return icons_; }
  // The right end of the last frame shown, in the row's own space.
  float usedWidth() const;
  // The icon record of a slot's hero, or none when the hero is unknown. A
  // hired hero is read from the union's full record, else its posted one;
  // in the climb tower from the run's mercenary when it is that hero.
  static std::optional<HeroIconParams> paramsOf(const SlotRecord& slot, int mode = 0);

 private:
  int fmtType_;
  int showNum_ = 0;
  std::vector<std::shared_ptr<engine::ui::ImageView>> frames_;
  std::vector<std::shared_ptr<myActorIcon>> icons_;
};

using fmtIconPtr = std::shared_ptr<fmtIcon>;

}  // namespace orv::app
