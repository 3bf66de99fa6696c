/*
 * Drives the awakening UI end to end, from a tap or call on a panel, through a request to the
 * scripted peer, to a reply that changes models and widgets. The constructor fixes language,
 * player and an empty bag; a test then adds heroes and goods, and only after that opens the
 * screen. The panel accessors look everything up from `ui` at each call, so they need an open
 * screen and follow a reopened one. Replies are written by hand, and time moves only as a test
 * runs or pumps it.
 */
#pragma once
// The awakening screen opened through the router over a scripted loopback
// game server and a fresh set of models: heroes given by a test, the bag
// holding their shards and runes.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/uitab/awaken/AwakenHeroList.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/AwakenPanel.h"
#include "app/uitab/awaken/AwakenRefinePanel.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/InfoPanel.h"

namespace orv::app::awaken_test {

using Json = nlohmann::json;

inline constexpr int kRune = 38011;

// Hero `id` at a colour, star and level, refining values kept and rolled.
inline Json heroBlock(int id, int colour, int star, int lvl, std::array<int, 3> kept = {0, 0, 0},
                      std::optional<std::array<int, 3>> rolled = std::nullopt) {
  // With no roll given, the rolled fields repeat the kept ones, which the client reads as nothing
  // pending.
  const auto r = rolled.value_or(kept);
  return Json{{"ID", id},          {"Color", colour},     {"Star", star},        {"Lvl", lvl},
              {"Exp", 0},          {"SkillLvl", {1, 1, 0, 0}}, {"WForza", kept[0]}, {"WAgility", kept[1]},
              {"WWit", kept[2]},   {"LWForza", r[0]},     {"LWAgility", r[1]},   {"LWWit", r[2]}};
}

class AwakenFixture : public models_test::ScreenFixture {
 protected:
  // The language override goes in before connect() and stays until cfg_ is destroyed, after the
  // destructor's body has closed the screen.
  explicit AwakenFixture(const std::string& language = "cn") {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
    connect();
    Player->setLvl(60);
    // The balance that tests count from: a roll costing 50 is answered with 450, a refused one
    // leaves 500.
    Player->setBSoul(500);
    BagM->clear();
    BagM->init({{"Num", 0}, {"GoodsLst", Json::array()}});
  }
  ~AwakenFixture() override { close(); }

  void own(const Json& block) { HeroM->addHero(block); }
  Hero& hero(int id) { return *HeroM->getHeroById(id); }
  // Sets the total and does not add to it, so a looping test can restock between cases.
  void held(int goods, int64_t n) { BagM->setGoodsNumByID(goods, n, false); }

  // A null id leaves the choice of hero to the screen. The checks are EXPECT because ASSERT cannot
  // be used in a function that returns a value.
  UIAwakenController& open(const Json& heroId = nullptr) {
    ui = MenuM->clickAwaken(heroId);
    EXPECT_TRUE(ui);
    runFor(0.1);
    auto* c = ui ? dynamic_cast<UIAwakenController*>(ui->getControler()) : nullptr;
    EXPECT_NE(c, nullptr);
    return *c;
  }
  UIAwakenController& S() { return *dynamic_cast<UIAwakenController*>(ui->getControler()); }
  AwakenHeroPanel& area() { return *S().heroPanel(); }
  AwakenRefinePanel& refine() { return *S().refinePanel(); }
  // Opens the panel at each call, so tests keep the reference and call again only after exit().
  AwakenPanel& details() {
    area().openDetails();
    runFor(0.1);
    EXPECT_NE(S().details(), nullptr);
    return *S().details();
  }
  void close() {
    // The guard and the reset let a test close early and the destructor call this again without
    // effect.
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  static void release(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // A reply sent by hand once the client has sent `requests` of `name`.
  void replyAfter(const std::string& name, size_t requests, const std::string& ack, const Json& body) {
    // Waits for the request first, so a reply never overtakes it. `requests` is a running total:
    // the answer to a second roll waits for 2.
    ASSERT_TRUE(until([&] { return peer.framesNamed(name).size() >= requests; })) << name;
    peer.sendFrame(orv::test::ScriptedTcpPeer::idOf(ack), 1, body.dump());
    for (int i = 0; i < 5; ++i) pump();
  }
  size_t sentCount(const std::string& name) {
    // Pumping first gives a request just sent, or a wrongly repeated one, time to arrive before
    // the count.
    for (int i = 0; i < 5; ++i) pump();
    return peer.framesNamed(name).size();
  }
  template <class T>
  std::vector<T*> onLayer() const {
    std::vector<T*> out;
    collect<T>(*ui->getLayer(), out);
    return out;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    // A toast pads its text with a blank each side.
    for (auto* t : onLayer<InfoPanel>()) {
      std::string text = t->label().getString();
      const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
      // For " ab " a is 1 and b is 2, giving "ab"; a text of blanks alone gives an empty string.
      out.push_back(a == std::string::npos ? std::string() : text.substr(a, b - a + 1));
    }
    return out;
  }

  UIControlPtr ui;

 private:
  template <class T>
  static void collect(engine::Node& n, std::vector<T*>& out) {
    // Subclasses match too, and the walk goes on below a match, parents before children.
    if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    for (const auto& c : n.getChildren()) collect<T>(*c, out);
  }
  std::unique_ptr<ScopedBuildConfig> cfg_;
};

}  // namespace orv::app::awaken_test
