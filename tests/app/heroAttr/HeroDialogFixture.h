#pragma once
// The dialog base and its families over the core services and a fresh set of
// models: an owner screen whose layer takes the dialogs, text metrics with
// round numbers at the standard size 20, the router's screens and pop-ups
// recorded instead of opened, and the effects played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app::hero_test {

using Json = nlohmann::json;

class HeroOwnerScreen : public UIController {
 public:
  const char* className() const override { return "HeroOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// One shown run: its text and colour, and the line it stands on.
struct ShownRun {
  std::string text;
  engine::Color3B color;
  int line = 0;
  bool operator==(const ShownRun&) const = default;
};

inline void PrintTo(const ShownRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\" (" << int(r.color.r) << "," << int(r.color.g) << "," << int(r.color.b) << ") line "
      << r.line << "}";
}

class HeroDialogFixture : public models_test::ModelsFixture {
 protected:
  static constexpr const char* kOwnerLayout = "res/uitab/test/heroOwner.json";

  explicit HeroDialogFixture(std::string language = "en") {
    useLanguage(std::move(language));
    director->setTextService(std::make_unique<app::test::KitTextService>());
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, 0);
    GameDataM->save("EFF", true);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 50}});
    MenuM->hooks().player = [] {
      PlayerView v;
      v.level = 30;
      return std::optional<PlayerView>(v);
    };
    for (const char* entry : {menu_entry::Vip, menu_entry::Escort})
      MenuM->setController(entry, [this, e = std::string(entry)](const Menu::ScreenArgs& a) {
        opened.push_back(e + " " + a.dump());
        return UIControllerPtr();
      });
    MenuM->setPopup(menu_entry::TouchGold, [this](UIControl*, const Menu::ScreenArgs&) {
      opened.push_back(std::string(menu_entry::TouchGold));
      return engine::NodePtr();
    });
    files.write(kOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                  "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<HeroOwnerScreen>(), kOwnerLayout, "heroOwner");
    EXPECT_TRUE(owner);
    sounds();
  }
  ~HeroDialogFixture() override {
    CenterLayoutBackgroundColorCtrl::reset();
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }

  void useLanguage(std::string language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = std::move(language);
    c.FONT_SIZE_2 = 20;
    cfg_.reset();
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
  }

  // The effects played since the last look (file names without folders).
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) {
        std::string path = c.substr(10, c.find(' ', 10) - 10);
        out.push_back(path.substr(path.rfind('/') + 1));
      }
    return out;
  }

  // The body's runs in order, the pieces of one colour on one line joined.
  static std::vector<ShownRun> runsOf(const CustomListLabel& text) {
    std::vector<ShownRun> out;
    for (const auto& placed : text.childs()) {
      auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get());
      if (!piece) continue;
      if (!out.empty() && out.back().color == piece->getColor() && out.back().line == placed.lineID) {
        out.back().text += piece->getString();
      } else {
        out.push_back({piece->getString(), piece->getColor(), placed.lineID});
      }
    }
    return out;
  }
  static std::string joined(const CustomListLabel& text) {
    std::string s;
    for (const auto& r : runsOf(text)) s += r.text;
    return s;
  }
  static int pictures(const CustomListLabel& text) {
    int n = 0;
    for (const auto& placed : text.childs()) n += placed.isImage;
    return n;
  }

  // Adds a dialog to the owner's layer and lets it finish opening.
  template <class D>
  std::shared_ptr<D> shown(std::shared_ptr<D> d, int z = 100) {
    EXPECT_TRUE(d);
    if (d) owner->getLayer()->addChild(d, z);
    runFor(0.4);
    return d;
  }
  // Presses a button of the dialog and lets it close.
  void pressAndClose(const engine::Node& button) {
    tapNode(button);
    runFor(0.4);
  }
  template <class T>
  std::vector<T*> onLayer() {
    std::vector<T*> out;
    collect(*owner->getLayer(), out);
    return out;
  }

  std::vector<std::string> opened;
  UIControlPtr owner;

 private:
  template <class T>
  static void collect(engine::Node& n, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    for (const auto& c : n.getChildren()) collect(*c, out);
  }
  std::unique_ptr<ScopedBuildConfig> cfg_;
};

}  // namespace orv::app::hero_test
