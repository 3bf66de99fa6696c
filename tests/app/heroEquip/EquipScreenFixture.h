#pragma once
// The stand-alone equipment screen opened through the router over a
// scripted loopback game server: hero 1 wearing what a test gives, the bag
// holding what it gives, the hero screen underneath unless a test asks for
// the screen alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/equip/EquipTabFixture.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "app/uitab/heroEquip/UIHeroEquipController.h"

namespace orv::app::equip_screen_test {

using equip_tab_test::Held;
using equip_tab_test::worn;
using hero_screen_test::Json;

inline constexpr const char* kDressReq = "msgid_P_HERO_DRESS_REQ";
inline constexpr const char* kDressAck = "msgid_P_HERO_DRESS_ACK";
inline constexpr const char* kUndressReq = "msgid_P_HERO_UNDRESS_REQ";
inline constexpr const char* kUndressAck = "msgid_P_HERO_UNDRESS_ACK";
inline constexpr const char* kReplaceReq = "msgid_P_REPLACE_EQP_REQ";
inline constexpr const char* kReplaceAck = "msgid_P_REPLACE_EQP_ACK";

class EquipScreenFixture : public equip_tab_test::EquipTabFixture {
 protected:
  explicit EquipScreenFixture(engine::HeadlessOptions options = {}) : EquipTabFixture(options) {}
  ~EquipScreenFixture() override { closeScreen(); }

  // Hero `heroId` at `heroLvl` wearing `wornItems`, the bag holding `held`;
  // the equipment screen opens on `slot`, over the hero screen unless `alone`.
  EquipDressController& openScreen(int heroLvl, Json wornItems, const Held& held, int slot, bool alone = false,
                                   int heroId = 1) {
    if (alone) {
      Json h = hero_screen_test::heroRecord(heroId, 21, 3, heroLvl);
      h["EquipIf"] = std::move(wornItems);
      BagM->clear();
      BagM->init({{"Num", 0}, {"GoodsLst", Json::array()}});
      for (auto [id, n] : held) BagM->setGoodsNumByID(id, n, false);
      own({h});
    } else {
      openOn(heroLvl, std::move(wornItems), held, false, heroId);
    }
    sounds();
    screen = MenuM->heroEquip(Json{{"HeroID", heroId}, {"Pos", slot}});
    EXPECT_TRUE(screen);
    if (screen) screenName = screen->getRealName();
    runFor(0.1);
    return C();
  }
  EquipDressController& C() {
    auto* s = screen ? dynamic_cast<UIHeroEquipController*>(screen->getControler()) : nullptr;
    EXPECT_NE(s, nullptr);
    EXPECT_NE(s ? s->controller() : nullptr, nullptr);
    return *s->controller();
  }
  bool screenOpen() const { return ScenesM && !screenName.empty() && ScenesM->screenOf(screenName) != nullptr; }
  void closeScreen() {
    if (screenOpen()) ScenesM->destroyCCSUI(screenName);
    screen.reset();
  }
  // The sounds played since the last look, by key ("panel_back").
  std::vector<std::string> soundKeys() {
    std::vector<std::string> out;
    const std::string dir = EquipDressController::kSoundDir;
    for (const std::string& s : sounds())
      if (s.rfind(dir, 0) == 0 && s.size() > dir.size() + 4)
        out.push_back(s.substr(dir.size(), s.size() - dir.size() - 4));
    return out;
  }
  // The card's buttons' titles: the single button, or the row then the fitting button.
  static std::vector<std::string> titles(const EquipInfoPanel& card) {
    std::vector<std::string> out;
    if (card.btnLst().empty() && card.button()) out.push_back(card.button()->getOutlineTitle().getString());
    for (const auto& b : card.btnLst()) out.push_back(b->getOutlineTitle().getString());
    return out;
  }
  // Button `i` of the row, or the single button for 0.
  static engine::ui::Widget* cardButton(const EquipInfoPanel& card, size_t i) {
    if (card.btnLst().empty()) return i == 0 ? card.button() : nullptr;
    return i < card.btnLst().size() ? card.btnLst()[i].get() : nullptr;
  }

  UIControlPtr screen;
  std::string screenName;
};

}  // namespace orv::app::equip_screen_test
