#pragma once
// A row of the best-hero board: the hero's icon (quality frame, stars,
// level, real-star badge) where a player row has its head, no VIP badge;
// the hero's name in the tint of its colour with "战力" and its power; "所属"
// with the owner's nickname and the union line below. A tap opens the
// hero's read-only detail. A hero the hero table does not hold leaves the
// name empty.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class BestHeroItem : public HpTopItem {
 public:
  explicit BestHeroItem(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "BestHeroItem"; }
  void setRankData(const nlohmann::json& row) override;
  // Asks for the hero's full record and opens its read-only detail on the reply.
  void showHeroInfo();

  const std::optional<int64_t>& ownerID() const { return ownerID_; }
  const std::optional<int64_t>& heroID() const { return heroID_; }
  ActorIcon* heroIcon() const { return heroIcon_.get(); }
  engine::ui::Text* ownerTitleLab() const { return ownerTitleLab_.get(); }
  engine::ui::Text* ownerLab() const { return ownerLab_.get(); }

 protected:
  void _initIcon() override;
  void _initRankLab() override;
  void addEvent() override;

  std::shared_ptr<ActorIcon> heroIcon_;
  std::shared_ptr<engine::ui::Text> ownerTitleLab_, ownerLab_;
  std::optional<int64_t> ownerID_, heroID_;
};

}  // namespace orv::app
