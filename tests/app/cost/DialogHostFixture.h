#pragma once
// Dialogs over a screen of their own and a scripted game server: an empty
// screen on the stack that the dialogs open on, and a look at its layer.
#include <memory>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "support/ScreenFixture.h"
#include "engine/ui/Widget.h"

namespace orv::app::models_test {

class DialogHostFixture : public ScreenFixture {
 protected:
  // `name` names the host's screen and its layout file.
  explicit DialogHostFixture(const std::string& name) {
    const std::string layout = "res/uitab/test/" + name + ".json";
    files.write(layout, R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<Host>(), layout, name);
  }
  ~DialogHostFixture() override {
    if (host) ScenesM->destroyCCSUI(host->getRealName());
  }
  engine::Node* layer() { return host->getLayer().get(); }
  // The nodes of type T directly on the host's layer.
  template <class T>
  std::vector<T*> onLayer() {
    std::vector<T*> out;
    for (auto& c : layer()->getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) out.push_back(d);
    return out;
  }
  // A tap on the middle of a button, then a second for its effects.
  void press(engine::ui::Widget& button) {
    tapNode(button);
    runFor(1.0);
  }
  int64_t now() const { return TimeEventM->getTimes(); }

  UIControlPtr host;

 private:
  class Host : public UIController {
   public:
    const char* className() const override { return "DialogHost"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
};

}  // namespace orv::app::models_test
