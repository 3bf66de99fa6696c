/*
 * Turns one new-mine offer into a card whose title, colour and duration all follow from its time
 * type. init settles the type first, so the look, the table lookup and the value a tap hands to
 * the mine model agree.
 */
#include "app/uitab/mine/selectHeroPanel/mineHeroItem.h"

#include "app/common/LangM.h"
#include "app/models/mine/MineM.h"
#include "app/props/minetimetypeprop.h"
#include "base/Log.h"
#include "engine/core/Node.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

mineHeroItem::Size mineHeroItem::sizeOf(int timeType) {
  switch (timeType) {
    case 2: return {"中型", engine::Color3B{0, 185, 255}};
    case 3: return {"大型", engine::Color3B{255, 0, 255}};
    default: return {"小型", engine::Color3B{0, 255, 0}};
  }
}

std::string mineHeroItem::durationOf(int timeType) {
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(timeType);
  return row ? row->Desc.pick() : std::string();
}

std::shared_ptr<mineHeroItem> mineHeroItem::create(const nlohmann::json& data) {
  auto item = engine::make<mineHeroItem>();
  item->init(data);
  return item;
}

void mineHeroItem::init(const nlohmann::json& data) {
  auto whole = [&](const char* key) -> int {
    auto v = platform::readInt(data, key, 0, INT32_MAX, "mine offer");
    return static_cast<int>(v.valueOr(0));
  };
  timeType_ = whole("timeType");
  // A type beyond either end of the range becomes the first one, not the nearest, so a too large
  // value also shows as the small mine.
  if (timeType_ < props::MineTimeTypeProp::kFirstTimeType || timeType_ > props::MineTimeTypeProp::kLastTimeType) {
    logError("mineHeroItem: time type %d is no mine size; the small one shows", timeType_);
    timeType_ = props::MineTimeTypeProp::kFirstTimeType;
  }
  mid_ = whole("mid");
  addValue_ = whole("AddValue");
  const Size s = sizeOf(timeType_);
  buildCard(getLangTxt(s.title), s.color);
  setTimeText(durationOf(timeType_));
}

void mineHeroItem::btnClickOn() {
  // Stored before the line-up opens, so the model already holds the chosen duration by then.
  if (mineM) mineM->setMineTimeType(timeType_);
  openLineup();
}

}  // namespace orv::app::mineUi
