#include "app/uitab/common/actorIcon/fmtIcon.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/models/union/UnionM.h"

namespace orv::app {

fmtIcon::fmtIcon(int fmtType) : fmtType_(fmtType) {
  setContentSize({kSlots * kSide + (kSlots - 1) * kGap, kSide});
  for (int i = 0; i < kSlots; ++i) {
    auto frame = engine::ui::ImageView::create(kFrame);
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({kSide, kSide});
    frame->setAnchorPoint({0, 0});
    frame->setPosition(static_cast<float>(i) * (kSide + kGap), 0);
    frame->setVisible(false);
    addChild(frame);
    frames_.push_back(std::move(frame));
  }
}

std::shared_ptr<fmtIcon> fmtIcon::create(int fmtType) { return engine::make<fmtIcon>(fmtType); }

std::optional<HeroIconParams> fmtIcon::paramsOf(const SlotRecord& slot, int mode) {
  HeroIconParams p;
  p.id = slot.HeroID;
  p.bgType = 1;
  const int64_t me = Player ? Player->getID() : 0;
  if (slot.PlayerID == me || me == 0) {
    const Hero* hero = HeroM ? HeroM->getHeroById(slot.HeroID) : nullptr;
    if (!hero) return std::nullopt;
    p.star = hero->getData().star;
    p.color = hero->getData().color;
    p.lvl = HeroIconParams::levelText(hero->getData().lvl);
    return p;
  }
  const nlohmann::json* block = nullptr;
  if (mode == LINEUP_TYPE_CLIMBTOWER && ClimbTowerM && ClimbTowerM->checkUseMcryIsOK(slot.PlayerID, slot.HeroID))
    block = ClimbTowerM->getMcryIfHeroInfo();
  if (!block && UnionM) block = UnionM->getOneMcryMoreInfo(slot.PlayerID, slot.HeroID);
  if (!block && UnionM) block = UnionM->getAllMcryIfByPHID(slot.PlayerID, slot.HeroID);
  if (!block || !block->is_object()) return std::nullopt;
  HeroIconParams read = HeroIconParams::fromRecord(*block);
  p.star = read.star;
  p.color = read.color;
  p.lvl = read.lvl;
  p.isMecry = true;
  return p;
}

void fmtIcon::setFmt(const std::vector<SlotRecord>& heroes, std::optional<int> places) {
  for (auto& icon : icons_) icon->removeFromParent();
  icons_.clear();
  const int level = Player ? Player->getLvl() : 1;
  if (!places)
    places =
        heroLineupMaxNumProp ? heroLineupMaxNumProp->getMaxNum(level, fmtType_) : HeroLineupMaxNum::kBelowEveryStep;
  showNum_ = std::clamp(*places, 0, kSlots);
  for (int i = 0; i < kSlots; ++i) frames_[static_cast<size_t>(i)]->setVisible(i < showNum_);
  int placed = 0;
  for (const SlotRecord& slot : heroes) {
    if (placed >= kSlots) break;
    auto params = paramsOf(slot, fmtType_);
    if (!params) continue;
    auto icon = engine::make<myActorIcon>(*params);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(static_cast<float>(placed) * (kSide + kGap), 0);
    addChild(icon, 1);
    icons_.push_back(std::move(icon));
    // A line-up larger than the frames shown (a level that went down) still shows its heroes.
    if (++placed > showNum_) frames_[static_cast<size_t>(placed - 1)]->setVisible(true);
  }
}

float fmtIcon::usedWidth() const {
  const int shown = std::max(showNum_, static_cast<int>(icons_.size()));
  return shown <= 0 ? 0 : static_cast<float>(shown) * kSide + static_cast<float>(shown - 1) * kGap;
}

}  // namespace orv::app
