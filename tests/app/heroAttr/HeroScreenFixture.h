/*
 * Drives the hero screen in a fixed order: own() puts heroes into the model, ownList() names them
 * for the screen, open() builds it with the panels from loggedMakers(), and take() hands over what
 * those panels wrote and empties the log. The panels share one vector through a raw pointer, so
 * entries from different panels stand in the order the calls came. close() takes the screen down
 * and may be repeated, which lets one test open several screens in turn. Suites that want the
 * default panels fill `ui` themselves and still use S(), toasts() and close().
 */
#pragma once
// The hero detail screen over a loopback game server and a fresh set of
// models, with panels that record what the screen hands them: "attr 3"
// means the attribute tab was given hero 3.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"

namespace orv::app::hero_screen_test {

using Json = nlohmann::json;

// The record in the form HeroM->addHero() takes; callers add further keys, such as the artifact's,
// before handing it over.
inline Json heroRecord(int id, int colour, int star, int lvl) {
  return Json{{"ID", id}, {"Color", colour}, {"Star", star}, {"Lvl", lvl}, {"Exp", 0}, {"SkillLvl", {1, 1, 0, 0}}};
}

// A hosted panel that writes each call into the shared log.
template <class Base>
class LoggedPart : public Base {
 public:
  LoggedPart(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void setHero(Hero& hero) override { log_->push_back(name_ + " " + std::to_string(hero.getData().id)); }
  void onScreenExit() override { log_->push_back(name_ + " exit"); }

 protected:
  std::string name_;
  // Not owned: it points into the fixture, so a panel must not be called once the fixture's log is
  // gone.
  std::vector<std::string>* log_;
};

class LoggedEquipTab : public LoggedPart<HeroEquipTabPart> {
 public:
  using LoggedPart::LoggedPart;
  void resetData(const EquipSlotSelection& s) override { log_->push_back(name_ + " slot " + std::to_string(s.slot)); }
};

class LoggedInlay : public LoggedPart<HeroInlayPart> {
 public:
  using LoggedPart::LoggedPart;
  void resetData(std::optional<int> slot) override {
    // An empty slot is logged as "none", so slot 0 and no slot stay distinct: "inlay open 0"
    // against "inlay open none".
    log_->push_back(name_ + " open " + (slot ? std::to_string(*slot) : std::string("none")));
  }
};

class LoggedArtifact : public LoggedPart<HeroArtifactTabPart> {
 public:
  using LoggedPart::LoggedPart;
  void closeResonatePanel() override { log_->push_back(name_ + " resonance closed"); }
};

class LoggedStrip : public LoggedPart<HeroEquipStripPart> {
 public:
  using LoggedPart::LoggedPart;
  void changeAttr(int itemId) override { log_->push_back(name_ + " gains " + std::to_string(itemId)); }
};

class LoggedHeader : public LoggedPart<HeroHeaderPart> {
 public:
  using LoggedPart::LoggedPart;
  void setHeroData() override { log_->push_back(name_ + " data"); }
  void onLevelUp() override { log_->push_back(name_ + " level-up"); }
};

class HeroScreenFixture : public models_test::ScreenFixture {
 protected:
  explicit HeroScreenFixture(engine::HeadlessOptions options = {}) : ScreenFixture(options) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "en";
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
    connect();
    Player->setLvl(40);
  }
  // Members die in reverse order, so log_ goes before ui. Closing here takes the screen down while
  // its panels can still write their exit lines.
  ~HeroScreenFixture() override { close(); }

  // Panels that log; the artifact tab notes whether break-down is allowed.
  HeroAttrPartMakers loggedMakers() {
    HeroAttrPartMakers m;
    // The makers capture the address of the log and not the fixture; it stays valid because log_
    // is a member that take() empties in place.
    auto* log = &log_;
    m.equipStrip = [log](UIHeroAttrController&) { return std::make_shared<LoggedStrip>("strip", log); };
    m.attrTab = [log](UIHeroAttrController&) { return std::make_shared<LoggedPart<HeroAttrPart>>("attr", log); };
    m.header = [log](UIHeroAttrController&) { return std::make_shared<LoggedHeader>("header", log); };
    m.skillTab = [log](UIHeroAttrController&) { return std::make_shared<LoggedPart<HeroSkillTabPart>>("skill", log); };
    m.artifactTab = [log](UIHeroAttrController&, bool breakDown) {
      // Logged when the maker runs, so this line also shows at which point the screen built the
      // tab.
      log->push_back(std::string("artifact made, break-down ") + (breakDown ? "on" : "off"));
      return std::make_shared<LoggedArtifact>("artifact", log);
    };
    m.equipTab = [log](UIHeroAttrController&) { return std::make_shared<LoggedEquipTab>("equip", log); };
    m.inlay = [log](UIHeroAttrController&) { return std::make_shared<LoggedInlay>("inlay", log); };
    return m;
  }

  void own(std::initializer_list<Json> heroes) {
    for (const Json& h : heroes) HeroM->addHero(h);
  }
  static std::vector<HeroListEntry> ownList(std::initializer_list<int> ids) {
    std::vector<HeroListEntry> out;
    for (int id : ids) out.push_back(HeroListEntry::own(id));
    return out;
  }

  UIHeroAttrController& open(std::vector<HeroListEntry> list, int key, std::optional<bool> readOnly = std::nullopt,
                             std::optional<bool> breakDown = std::nullopt) {
    ui = UIHeroAttrController::open(std::move(list), key, readOnly, breakDown, loggedMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    return S();
  }
  // Needs an open screen: `ui` is null before open() and after close().
  UIHeroAttrController& S() { return *dynamic_cast<UIHeroAttrController*>(ui->getControler()); }
  // Resetting `ui` makes a second call do nothing, so a test may close the screen itself and leave
  // the destructor to call this again.
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  // The log since the last look.
  std::vector<std::string> take() { return std::exchange(log_, {}); }

  // How many nodes of type T stand on the screen's layer (dialogs, panels).
  template <class T>
  int onLayer() {
    int n = 0;
    // Looks at direct children alone; a T nested inside a panel is not counted.
    for (const auto& c : ui->getLayer()->getChildren())
      if (dynamic_cast<T*>(c.get())) ++n;
    return n;
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    collectToasts(*ui->getLayer(), out);
    return out;
  }

  UIControlPtr ui;

 private:
  // Walks the whole tree, parents before children, so a toast is found at whatever depth it hangs.
  static void collectToasts(engine::Node& n, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<InfoPanel*>(&n)) out.push_back(t->label().getString());
    for (const auto& c : n.getChildren()) collectToasts(*c, out);
  }
  std::vector<std::string> log_;
  std::unique_ptr<ScopedBuildConfig> cfg_;
};

}  // namespace orv::app::hero_screen_test
