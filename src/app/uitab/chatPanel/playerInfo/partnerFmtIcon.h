#pragma once
// Another player's line-up as the line-up icon row shows it, the first hero
// at the right end: as many frames as the arena defence line-up holds at
// that player's level, each frame's hero shown from the record as the
// server sent it (never from the viewer's own roster or the union's
// mercenaries); an icon shows the hero's information while pressed. The row
// is 100 per frame shown by 100.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"

namespace orv::app {

class partnerFmtIcon : public fmtIcon {
 public:
  partnerFmtIcon();
  static std::shared_ptr<partnerFmtIcon> create();
  const char* typeName() const override { return "partnerFmtIcon"; }

  // The frames the arena defence line-up holds at `level` (at most five).
  void setBgHide(int level);
  // The server's HeroFmt.HeroLst: {HeroID, Star, Color, Lvl} in line-up order.
  void setFmt(const nlohmann::json& heroes);

  ActorIcon& icon(int k) { return static_cast<ActorIcon&>(fmtIcon::icon(k)); }
};

}  // namespace orv::app
