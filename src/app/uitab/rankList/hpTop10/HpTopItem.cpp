#include "app/uitab/rankList/hpTop10/HpTopItem.h"

#include "app/uitab/common/ActorIcon.h"

namespace orv::app {

HpTopItem::HpTopItem(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
HpTopItem::~HpTopItem() = default;
void HpTopItem::init() {}
void HpTopItem::setRankData(const nlohmann::json&) {}
void HpTopItem::bgShow(int64_t rank) { bgTexture_ = bgOfRank(rank); }
const char* HpTopItem::bgOfRank(int64_t rank) {
  switch (rank) {
    case 1: return "res/common/texture/background/bg_32.png";
    case 2: return "res/common/texture/background/bg_33.png";
    case 3: return "res/common/texture/background/bg_34.png";
    default: return "res/common/texture/background/bg_35.png";
  }
}
std::optional<nlohmann::json> HpTopItem::sourceRecord() const { return std::nullopt; }
void HpTopItem::setBg() {}
void HpTopItem::_initIcon() {}
void HpTopItem::_initFontLab() {}
void HpTopItem::_initRankLab() {}
void HpTopItem::setRankKeyLab(const nlohmann::json&) {}
void HpTopItem::addEvent() {}
void HpTopItem::openPlayerInfo() const {}
void HpTopItem::layCaption(engine::ui::Text&, engine::ui::Text&) {}

}  // namespace orv::app
