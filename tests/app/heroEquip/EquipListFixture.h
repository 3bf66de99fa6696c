/*
 * Puts an equipment list panel on a bare 1136 by 640 root and collects what comes out of it. A
 * test fills the bag, opens the panel and then drives it; requests to the owner gather in the
 * owner's vectors, picks in the choices list. The owner's state is a plain field, so a test can
 * set it before a step and read what the panel made of it.
 */
#pragma once
// The equipment list panel of the stand-alone equipment screen on a screen
// of its own: the game models, a bag the test fills, and an owner that
// records what the panel asks of it and holds the screen state.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/common/events/EquipEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "engine/ui/Layout.h"

namespace orv::app::equip_screen_test {

class RecordingListOwner : public EquipListOwner {
 public:
  void recommendControl(const EquipRecommendPick& pick, bool dressNow) override {
    recommended.emplace_back(pick.ID, dressNow);
    if (worn) state = 4;  // as the screen does: the recommended item replaces the worn one
    // Runs last, so the hook finds the call recorded and the state set; it may redraw the panel
    // and so enter this method again.
    if (onRecommend) onRecommend(pick);
  }
  // A call without an item is recorded as -1.
  void compControl(std::optional<int64_t> itemId) override { composed.push_back(itemId.value_or(-1)); }
  void showGoodSource(int64_t itemId) override { sources.push_back(itemId); }
  void showRecommendDetails(int64_t itemId) override { details.push_back(itemId); }
  const HeroEquip* equip() const override { return worn.get(); }
  int getState() const override { return state; }
  void setState(int s) override { state = s; }

  int state = 0;
  std::unique_ptr<HeroEquip> worn;
  std::vector<std::pair<int64_t, bool>> recommended;
  std::vector<int64_t> composed, sources, details;
  std::function<void(const EquipRecommendPick&)> onRecommend;
};

class EquipListFixture : public models_test::ModelsFixture {
 protected:
  explicit EquipListFixture(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    root = engine::ui::Layout::create();
    root->setContentSize({1136, 640});
    scene->addChild(root);
    record({EQUIP_UI_TOUCH_END});
  }

  // Hero 1 at `heroLvl` looking at weapons; nothing worn unless `wornId`.
  EquipListPanel& open(int heroLvl, std::optional<int> wornId = std::nullopt, int64_t heroId = 1) {
    // Without wornId an item from an earlier open stays worn, so a test that loops has to reset
    // it.
    if (wornId) owner->worn = HeroEquip::create(EquipEntry{*wornId, 4, 0, {}});
    panel = EquipListPanel::create(root.get(), EquipListData{heroId, heroLvl, 2, "Weapon"}, owner);
    panel->setPosition(600, 60);
    panel->setCallBack([this](const EquipListChoice& c) { choices.push_back(c); });
    return *panel;
  }
  void bag(std::vector<std::pair<int, int64_t>> items) {
    BagM->clear();
    BagM->init({{"Num", 0}, {"GoodsLst", nlohmann::json::array()}});
    for (auto [id, n] : items) BagM->setGoodsNumByID(id, n, false);
  }
  static EquipSelectorVO::ItemList items(std::initializer_list<int> ids) {
    EquipSelectorVO::ItemList out;
    // Each call makes new Equip objects, so two pages listing the same id do not share one.
    for (int id : ids) out.push_back(std::make_shared<Equip>(id));
    return out;
  }
  static std::vector<int64_t> ids(const std::vector<std::shared_ptr<EquipUI>>& icons) {
    std::vector<int64_t> out;
    for (const auto& i : icons) out.push_back(i->ID());
    return out;
  }
  static void release(engine::ui::Widget* w) {
    // A null widget ends only this helper; the calling test records the failure and runs on.
    ASSERT_NE(w, nullptr);
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  size_t touchEnds() const {
    size_t n = 0;
    // The comparison adds 1 or 0; posted holds the events named to record in the constructor.
    for (const auto& p : posted) n += p.name == EQUIP_UI_TOUCH_END;
    return n;
  }

  engine::ui::LayoutPtr root;
  // Members go in reverse order, so the panel pointer is released before the owner and the root. A
  // test may reset the owner earlier to try the panel without one.
  std::shared_ptr<RecordingListOwner> owner = std::make_shared<RecordingListOwner>();
  std::shared_ptr<EquipListPanel> panel;
  std::vector<EquipListChoice> choices;
};

}  // namespace orv::app::equip_screen_test
