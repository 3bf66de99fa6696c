/*
 * Shows what an opened box gave and passes the same records on to the player record. showOrApply
 * is the way in: with a layer it creates the popup, adds it and gives doInit a callback that
 * applies the records; without one it applies them directly. showContent compares a record's new
 * total with what is held, so the records must still be unapplied when it runs, or the gains would
 * come out as zero.
 */
#include "app/uitab/bag/goodsInfo/BoxOpenDialog.h"

#include "app/common/ClientConstants.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// An absent key and a value that intValue cannot read both give 0.
int64_t intOf(const nlohmann::json& rec, const char* key) {
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

}  // namespace

std::shared_ptr<BoxOpenDialog> BoxOpenDialog::create(nlohmann::json encInfo, std::weak_ptr<UIControl> uiC) {
  auto p = engine::make<BoxOpenDialog>(nlohmann::json{{"EncInfo", std::move(encInfo)}}, std::move(uiC));
  p->playEff("bd_box_open");
  return p;
}

void BoxOpenDialog::applyRecords(const nlohmann::json& records) {
  PlayerRecord* player = Player.tryGet();
  if (!player || !records.is_array()) return;
  for (const auto& rec : records) player->setEncourage(rec, true);
}

std::shared_ptr<BoxOpenDialog> BoxOpenDialog::showOrApply(const nlohmann::json& encInfo, std::weak_ptr<UIControl> uiC) {
  auto owner = uiC.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) {
    logInfo("BoxOpenDialog: the screen is gone; the box's %zu records apply without the popup",
            encInfo.is_array() ? encInfo.size() : size_t{0});
    applyRecords(encInfo);
    return nullptr;
  }
  auto popup = create(encInfo, uiC);
  layer->addChild(popup, kZ);
  popup->doInit([](const nlohmann::json& records) { applyRecords(records); });
  return popup;
}

void BoxOpenDialog::showContent() {
  const nlohmann::json& d = data();
  auto it = d.find("EncInfo");
  if (it == d.end() || !it->is_array()) return;
  for (const auto& rec : *it) {
    if (!rec.is_object()) continue;
    const int kind = static_cast<int>(intOf(rec, "ID"));
    const int64_t cur = intOf(rec, "CurValue");
    if (kind == ERK_Item) {
      const int64_t id = intOf(rec, "Param2");
      // getNumById takes an int, so an id outside 1 to INT32_MAX is not looked up and counts as
      // none held; the whole total then shows as the gain.
      const int64_t held = BagM && id > 0 && id <= INT32_MAX ? BagM->getNumById(static_cast<int>(id)) : 0;
      // A CurValue of 120 with 100 held is shown as a gain of 20.
      gains_.push_back(cur - held);
      lvContent()->pushBackCustomItem(createContentItemByID(id, kind, cur - held));
      upataResData_.push_back({{"ID", ERK_Item}, {"Param2", id}, {"CurValue", cur}});
    } else {
      const int64_t had = Player ? Player->getEncNumByID(kind) : 0;
      gains_.push_back(cur - had);
      lvContent()->pushBackCustomItem(createContentItemByID(0, kind, cur - had));
      upataResData_.push_back(rec);
    }
  }
}

}  // namespace orv::app
