/*
 * Builds the free-slot offer card from JSON and keeps its time line current. init reads the
 * fields, lets the base class lay out the card and starts a repeating one-second action that calls
 * tick until no time is left. Each tick works the rest out again from the stored end, so a late
 * tick does not make the display drift.
 */
#include "app/uitab/mine/selectHeroPanel/mineHelpHeroItem.h"

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/models/mine/MineM.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

std::shared_ptr<mineHelpHeroItem> mineHelpHeroItem::create(const nlohmann::json& data) {
  auto item = make<mineHelpHeroItem>();
  item->init(data);
  return item;
}

void mineHelpHeroItem::init(const nlohmann::json& data) {
  mid_ = static_cast<int>(platform::readInt(data, "mid", 0, INT32_MAX, "mine slot offer").valueOr(0));
  addValue_ = static_cast<int>(platform::readInt(data, "AddValue", 0, INT32_MAX, "mine slot offer").valueOr(0));
  auto end = platform::readInt(data, "time", 0, int64_t{1} << 40, "mine slot offer");
  // Without a usable time end_ stays empty; secondsLeft then gives 0 and no countdown starts.
  if (end.present()) end_ = TimeEventM ? TimeEventM->getServTZTimes(*end.value) : *end.value;
  // Needs mid_ and addValue_ already read, and must run before setTimeText, which does nothing
  // until the labels exist.
  buildCard(getLangTxt("协助开采"), Color3B{0, 255, 0});
  counting_ = secondsLeft() > 0;
  setTimeText(MineModel::getStringTime().getPlunderLeftTime(secondsLeft()));
  if (counting_)
    runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0), CallFunc::create(guarded(alive_, [this] { tick(); })))));
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(MINE_ASSIST_CLOSE, guarded(alive_, [this](EventData*) { removeFromParent(); }),
                                       ListenerKey::object(this), this);
}

int64_t mineHelpHeroItem::secondsLeft() const {
  if (!end_ || !TimeEventM) return 0;
  // An end of 1000 at clock 940 leaves 60; at clock 1010 the difference of -10 becomes 0.
  return std::max<int64_t>(0, *end_ - TimeEventM->getTimes());
}

void mineHelpHeroItem::tick() {
  if (!counting_) return;
  const int64_t left = secondsLeft();
  setTimeText(MineModel::getStringTime().getPlunderLeftTime(left));
  if (left <= 0) {
    counting_ = false;
    stopAllActions();
  }
}

void mineHelpHeroItem::btnClickOn() { openLineup(); }

void mineHelpHeroItem::onExit() {
  counting_ = false;
  stopAllActions();
  mineOfferItem::onExit();
}

}  // namespace orv::app::mineUi
