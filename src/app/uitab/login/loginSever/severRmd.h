#pragma once
// One of the account's teams on the zone list's own page (340 by 95): the
// team's name, level and zone. A tap chooses that zone (LOGIN_SEL_ZONE).
#include <memory>
#include <optional>
#include <vector>

#include "app/ZoneM.h"
#include "app/network/UserCenterRequests.h"
#include "app/uitab/common/text/ListLabel.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class severRmd : public engine::ui::Layout {
 public:
  static constexpr engine::Color3B kValueColor{255, 222, 0};
  static constexpr engine::Color3B kNicknameColor{0, 255, 12};
  static constexpr engine::Color3B kPressedColor{0, 255, 48};

  severRmd();
  static std::shared_ptr<severRmd> create();
  const char* typeName() const override { return "severRmd"; }

  // Keeps and shows the entry when its zone is in the list; otherwise the
  // row stays empty.
  void setDetail(const PlayerEntry& entry, const std::vector<ZoneRecord>& zones);
  const std::optional<ZoneRecord>& zone() const { return zone_; }
  BaseLabel* name() const;
  BaseLabel* lvl() const;
  BaseLabel* severName() const;

 private:
  void colour(engine::Color3B c);
  std::optional<ZoneRecord> zone_;
  std::shared_ptr<ListLabel> nameLine_, lvlLine_, zoneLine_;
};

}  // namespace orv::app
