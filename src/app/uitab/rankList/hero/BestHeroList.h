#pragma once
// The best-hero board: every player's strongest hero by its power, on rows
// that open the hero's read-only detail. The own row is the player's first
// row; its hero goes to RankM with the rank and power.
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class BestHeroList : public HpTopList {
 public:
  // The hero of the own row; none when the player is not listed.
  const std::optional<int>& heroId() const { return heroId_; }

 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  void dataAnalysis() override;
  void writeModel() override;

  std::optional<int> heroId_;
};

}  // namespace orv::app
