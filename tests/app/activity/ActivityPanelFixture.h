#pragma once
// What the activity panels' tests share: a screen that records what its
// panels ask of it (warnings, not-enough dialogs), a copy of the screen's
// "Panel_content" template, table stamps relative to the server clock, the
// language switch, and a panel built and shown the way the screen does it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenLayer.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/base/ActivityContentBase.h"
#include "app/uitab/activity/content/base/ActivityPanelHost.h"
#include "app/uitab/common/KitScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::activity_test {

// The screen's side of the panel contract, recorded. A named warning is kept
// by its name, a plain one by its text.
class PanelTestScreen : public UIController, public activityUi::ActivityPanelHost {
 public:
  const char* className() const override { return "PanelTestScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
  void showWarningMsg(const activityUi::ActivityWarning& w) override {
    warnings.push_back(w.text.value_or(w.msgType));
    if (w.vipLvl) vipLevels.push_back(*w.vipLvl);
  }
  void showNotEnoughDB(int kind) override { notEnough.push_back(kind); }
  void showNotEnoughVipLvl(int64_t vipLvl) override { vipLevels.push_back(vipLvl); }
  int64_t getCurTime() const override { return curTime; }

  std::vector<std::string> warnings;
  std::vector<int> notEnough;      // kinds of showNotEnoughDB
  std::vector<int64_t> vipLevels;  // levels of showNotEnoughVipLvl and of warnings
  int64_t curTime = 0;

  // The types a panel asked to jump to; each answers `jumpAnswer`.
  bool jumpToActivityByActType(int64_t actType) override {
    jumps.push_back(actType);
    return jumpAnswer;
  }
  std::vector<int64_t> jumps;
  bool jumpAnswer = false;
};

class ActivityPanelFixture : public models_test::ModelsFixture {
 protected:
  explicit ActivityPanelFixture(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    useLanguage("cn");
    layer = ScreenLayer::create("activityPanelTest");
    scene->addChild(layer);
    root = engine::ui::Layout::create();
    root->setContentSize(screenSize());
    layer->addChild(root);
    screen = std::make_shared<PanelTestScreen>();
    uiC = UIControl::create(root, screen, "activityPanelTest", "activityPanelTest", layer, true);
  }

  // The server's time as the screen pushes it, and a table stamp `secs` from it.
  static int64_t pushed() { return TimeEventM->getTimes(); }
  static int64_t stamp(int64_t secs) { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + secs; }

  // A copy of the screen's panel template, at the screen's sizes.
  static engine::ui::WidgetPtr templateCopy() {
    auto content = engine::ui::Layout::create();
    content->setName("Panel_content");
    content->setContentSize({700, 520});
    auto part = [&](const char* name, engine::Size size, engine::Vec2 at) {
      auto w = engine::ui::Layout::create();
      w->setName(name);
      w->setContentSize(size);
      w->setPosition(at);
      content->addChild(w);
      return w;
    };
    auto title = part("Panel_content_title", {700, 50}, {0, 470});
    for (const char* name : {"Image_content_title_fl", "Image_content_title_fr"}) {
      auto flower = engine::ui::ImageView::create("res/uitab/uiActivity/texture/title_flower.png");
      flower->setName(name);
      flower->setPosition({350, 25});
      title->addChild(flower);
    }
    part("Panel_content_body", {700, 400}, {0, 70});
    part("Panel_content_bottom", {700, 60}, {0, 0});
    return content;
  }

  // A panel of class P shown as the screen shows it: built on a template
  // copy, added, given its data object and the pushed time.
  template <typename P>
  std::shared_ptr<P> panelOn(ActivityObjBase* obj) {
    auto p = engine::make<P>(uiC, templateCopy());
    p->init();
    root->addChild(p);
    p->setData(obj);
    p->doSetCurSeconds(pushed());
    return p;
  }

  void useLanguage(const std::string& language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    lang.reset();
    lang = std::make_unique<ScopedBuildConfig>(c);
  }

  std::unique_ptr<ScopedBuildConfig> lang;
  ScreenLayerPtr layer;
  engine::ui::LayoutPtr root;
  std::shared_ptr<PanelTestScreen> screen;
  std::shared_ptr<UIControl> uiC;
};

}  // namespace orv::app::activity_test
