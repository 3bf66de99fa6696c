#pragma once
// Another player's line-up as a row of up to five slot frames, the first
// hero at the right end: as many frames as the arena defence line-up holds
// at the player's level, each frame's hero shown from the record as the
// server sent it (never from the viewer's own roster or the union's
// mercenaries); an icon shows the hero's information while pressed. The row
// is 100 per frame shown by 100.
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/uitab/common/ActorIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class partnerFmtIcon : public engine::ui::Layout {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kStep = 100, kFirstX = 45, kY = 52;
  static constexpr float kIconScale = 10.0f / 11.0f;
  // The slot frame of the kit's line-up rows.
  static constexpr const char* kFrame = "res/common/texture/color/actor/0.png";

  partnerFmtIcon();
  static std::shared_ptr<partnerFmtIcon> create();
  const char* typeName() const override { return "partnerFmtIcon"; }

  // The frames the arena defence line-up holds at `level` (at most five).
  void setBgHide(int level);
  // The server's HeroFmt.HeroLst: {HeroID, Star, Color, Lvl} in line-up order.
  void setFmt(const nlohmann::json& heroes);

  int showNum() const { return showNum_; }
  engine::ui::ImageView& bg(int k) { return *bg_.at(static_cast<size_t>(k - 1)); }
  ActorIcon& icon(int k) { return *icon_.at(static_cast<size_t>(k - 1)); }
  engine::Vec2 pos(int k) const { return pos_.at(static_cast<size_t>(k - 1)); }
  // Whether hero k can be seen: its icon is shown in a shown frame.
  bool heroShown(int k) const;

 private:
  int showNum_ = kSlots;
  std::vector<std::shared_ptr<engine::ui::ImageView>> bg_;
  std::vector<std::shared_ptr<ActorIcon>> icon_;
  std::vector<engine::Vec2> pos_;
};

}  // namespace orv::app
