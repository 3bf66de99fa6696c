#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/models/HeroLineupMaxNum.h"
#include "base/Log.h"

namespace orv::app {

partnerFmtIcon::partnerFmtIcon() {
  for (int k = 1; k <= kSlots; ++k) {
    const engine::Vec2 at{kFirstX + kStep * static_cast<float>(kSlots - k), kY};
    auto frame = engine::ui::ImageView::create(kFrame);
    frame->setPosition(at);
    addChild(frame);
    auto icon = ActorIcon::create(nullptr, true);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(kIconScale);
    icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    icon->setVisible(false);
    frame->addChild(icon);
    bg_.push_back(std::move(frame));
    icon_.push_back(std::move(icon));
    pos_.push_back(at);
  }
  setContentSize({kStep * kSlots, kStep});
}

std::shared_ptr<partnerFmtIcon> partnerFmtIcon::create() { return engine::make<partnerFmtIcon>(); }

void partnerFmtIcon::setBgHide(int level) {
  const int n = heroLineupMaxNumProp ? heroLineupMaxNumProp->getMaxNum(level, LINEUP_TYPE_WAR)
                                     : HeroLineupMaxNum::kBelowEveryStep;
  // The row has five frames; a larger group shows its first five.
  showNum_ = std::clamp(n, 0, kSlots);
  for (int k = 1; k <= kSlots; ++k) {
    auto& frame = *bg_[static_cast<size_t>(k - 1)];
    frame.setVisible(k <= showNum_);
    if (k <= showNum_) {
      pos_[static_cast<size_t>(k - 1)] = {kFirstX + kStep * static_cast<float>(showNum_ - k), kY};
      frame.setPosition(pos_[static_cast<size_t>(k - 1)]);
    }
  }
  setContentSize({kStep * static_cast<float>(showNum_), kStep});
}

void partnerFmtIcon::setFmt(const nlohmann::json& heroes) {
  const size_t count = heroes.is_array() ? std::min(heroes.size(), static_cast<size_t>(kSlots)) : 0;
  if (heroes.is_array() && heroes.size() > count)
    logInfo("partnerFmtIcon: a line-up of %zu heroes shows its first %d", heroes.size(), kSlots);
  for (size_t k = 0; k < static_cast<size_t>(kSlots); ++k) {
    ActorIcon& icon = *icon_[k];
    if (k >= count) {
      icon.setVisible(false);
      continue;
    }
    const nlohmann::json& entry = heroes[k];
    if (entry.is_object()) {
      const nlohmann::json rec{{"id", entry.value("HeroID", nlohmann::json())},
                               {"star", entry.value("Star", nlohmann::json())},
                               {"color", entry.value("Color", nlohmann::json())},
                               {"lvl", entry.value("Lvl", nlohmann::json())}};
      icon.init(HeroIconParams::fromRecord(rec));
    }
    icon.setVisible(true);
  }
}

bool partnerFmtIcon::heroShown(int k) const {
  if (k < 1 || k > kSlots) return false;
  return bg_[static_cast<size_t>(k - 1)]->isVisible() && icon_[static_cast<size_t>(k - 1)]->isVisible();
}

}  // namespace orv::app
