#pragma once
// The hole and gem list panels on a screen of their own: hero 3 wearing an
// armour piece in slot 5 (the hero recommends 11, 14 and 15 on armour: gem
// lines 1002, 1003, 1004), a rated gem view-model of it, the scripted
// loopback game server of the equipment pages, and a host that records when
// it was asked to wait for a one-key reply.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/equip/EquipPageFixture.h"
#include "app/models/BagM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"

namespace orv::app::gem_panel_test {

using json = nlohmann::json;

inline constexpr int kHero = 3, kSlot = 5;
// Armour (sub-kind 3, any career): 501 white (no hole), 504 three holes.
inline constexpr int kWhiteArmour = 501, kArmour3 = 504;

// Records each call with the number of the request frames the server had
// seen by then, so a test tells "before the request" from "after".
class RecordingGemHost : public GemHoleHost {
 public:
  std::weak_ptr<UIControl> getUiC() const override { return uiC; }
  int getPosID() const override { return kSlot; }
  void doOneKeyInlay() override { calls.push_back({"inlay", framesSeen ? framesSeen() : 0}); }
  void doOneKeyOffload() override { calls.push_back({"offload", framesSeen ? framesSeen() : 0}); }

  struct Call {
    std::string what;
    size_t frames = 0;
    bool operator==(const Call&) const = default;
  };
  std::weak_ptr<UIControl> uiC;
  std::function<size_t()> framesSeen;
  std::vector<Call> calls;
};

class GemPanelFixture : public equip_page_test::EquipPageFixture {
 protected:
  GemPanelFixture() { gemHost->uiC = uiC; }

  // Hero 3 wearing `item` in slot 5 with `gems`; the bag holds `bag` only.
  HeroEquip& wearArmour(int item, std::vector<int> gems, const std::map<int, int>& bagGems) {
    HeroM->clear();
    json block = roster_test::heroBlock(kHero, 10, 1, 40);
    gems.resize(4, 0);
    block["EquipIf"] = json::array({{{"ID", item}, {"Pos", kSlot}, {"Lvl", 0}, {"InlayGem", gems}}});
    Hero& hero = own(block);
    std::vector<std::pair<int, int64_t>> goods;
    for (const auto& [id, n] : bagGems) goods.emplace_back(id, n);
    bag(goods);
    return *hero.getEquipObjAt(kSlot);
  }
  std::shared_ptr<GemSelectorVO> ratedVO(const HeroEquip& item) {
    auto vo = std::make_shared<GemSelectorVO>();
    vo->reset(kSlot, item, 3);
    vo->refreshData();
    return vo;
  }
  // The texts of the toasts on the screen's layer.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& c : layer->getChildren())
      if (auto* t = dynamic_cast<InfoPanel*>(c.get())) out.push_back(t->label().getString());
    return out;
  }
  void clearToasts() {
    std::vector<engine::NodePtr> shown;
    for (const auto& c : layer->getChildren())
      if (dynamic_cast<InfoPanel*>(c.get())) shown.push_back(c);
    for (auto& c : shown) c->removeFromParent();
  }
  size_t requests(const std::string& name) {
    for (int i = 0; i < 5; ++i) pump();
    return peer.framesNamed(name).size();
  }

  std::shared_ptr<RecordingGemHost> gemHost = std::make_shared<RecordingGemHost>();
};

}  // namespace orv::app::gem_panel_test
