#pragma once
// Small screens of a test's own for the crawler to play: a "main city" (a
// screen registered as the client's main city) and screens it opens, each
// built by a function of the test's, with coloured panels so that a
// screen that is right is not taken for a blank one.
#include <functional>
#include <memory>
#include <string>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "crawl/CrawlClient.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/FileSystem.h"

namespace orv::crawl::test {

class PlantedScreen : public app::UIController {
 public:
  using Build = std::function<void(engine::ui::Widget& root, PlantedScreen& self)>;
  explicit PlantedScreen(Build build) : build_(std::move(build)) {}
  const char* className() const override { return "PlantedScreen"; }
  void onEnter() override {
    if (auto* w = uiWidget()) build_(*w, *this);
  }
  void onExit() override {}
  void onUpdate(double) override {}
  // Closes this screen alone.
  void close() {
    if (auto* c = uiC(); c && app::ScenesM) app::ScenesM->destroyCCSUI(c->getRealName());
  }

 private:
  Build build_;
};

inline constexpr const char* kLayout = "res/uitab/crawltest/screen.json";

// The layout every planted screen loads: an empty full-screen root.
inline void writeLayout(const std::string& writableDir) {
  fs::makeDirectories(writableDir + "/res/uitab/crawltest");
  fs::writeFileAtomic(writableDir + "/" + kLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root",
      "anchor": [0, 0], "size": [1136, 640], "children": []}})");
}

inline app::UIControlPtr openScreen(const std::string& name, PlantedScreen::Build build) {
  return app::ScenesM->addCCSUI(std::make_shared<PlantedScreen>(std::move(build)), kLayout, name);
}

// Panels that cover most of the screen in colours of their own.
inline void paint(engine::ui::Widget& root) {
  const engine::Color3B colours[] = {{40, 60, 90}, {90, 60, 40}, {50, 90, 50}};
  for (int i = 0; i < 3; ++i) {
    auto p = engine::ui::Layout::create();
    p->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
    p->setBackGroundColor(colours[i]);
    p->setContentSize({1136, 210});
    p->setPosition(0, 10 + 210.f * i);
    root.addChild(p, -1);
  }
}

inline std::shared_ptr<engine::ui::Button> button(engine::ui::Widget& root, const std::string& name,
                                                  const std::string& title, engine::Vec2 at,
                                                  std::function<void()> onTap) {
  auto b = engine::ui::Button::create();
  b->setName(name);
  b->setTitleText(title);
  b->setTitleFontSize(22);
  b->setContentSize({180, 56});
  b->setPosition(at);
  b->addClickEventListener([fn = std::move(onTap)](engine::ui::Widget&) {
    if (fn) fn();
  });
  root.addChild(b);
  return b;
}

// The screen's own way out, at the bottom right: a tap closes `self`.
inline std::shared_ptr<engine::ui::Button> closeButton(engine::ui::Widget& root, PlantedScreen& self) {
  std::weak_ptr<app::UIController> me = self.shared_from_this();
  return button(root, "closeBtn", "Close", {900, 560}, [me] {
    if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
  });
}

inline std::shared_ptr<engine::ui::Text> label(engine::ui::Widget& root, const std::string& text, engine::Vec2 at) {
  auto t = engine::ui::Text::create(text, "", 24);
  t->setPosition(at);
  root.addChild(t);
  return t;
}

}  // namespace orv::crawl::test
