#pragma once
// Helpers of the second set of kit tests: the shader and tutorial services
// installed for one test, frames stepped until something happens, and
// lookups of the texts a node shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/effects/MyEffectM.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "engine/ui/Text.h"

namespace orv::app::test {

// The services the kit reaches by name, fresh for one test.
class KitServices {
 public:
  KitServices() {
    shader_.init();
    MyShaderM.install(&shader_);
    MyEffectM.install(&effect_);
    GuideM.install(&guide_);
  }
  ~KitServices() {
    GuideM.uninstall(&guide_);
    MyEffectM.uninstall(&effect_);
    MyShaderM.uninstall(&shader_);
  }
  Guide& guide() { return guide_; }

 private:
  MyShader shader_;
  MyEffect effect_;
  Guide guide_;
};

class Kit2Fixture : public KitFixture {
 protected:
  using KitFixture::KitFixture;
  static constexpr double kStep = 0.01;

  // Frames of 10 ms until `done` holds (checked before each frame), at most
  // `limit` seconds; the virtual time at which it held, or -1.
  double stepUntil(const std::function<bool()>& done, double limit = 5) {
    double start = now();
    while (now() - start <= limit + 1e-9) {
      if (done()) return now();
      frame(kStep);
    }
    return -1;
  }
  // Frames of 10 ms for `seconds`.
  void stepFor(double seconds) { runFor(seconds, kStep); }

  KitServices services;
};

// Every text of the labels under a node, depth first.
inline void collectTexts(const engine::Node& n, std::vector<std::string>& out) {
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) {
    // A self-drawn label's copies repeat its text; only the label itself counts.
    if (!dynamic_cast<const BaseLabel*>(n.getParent()) || t == &static_cast<const BaseLabel*>(n.getParent())->label())
      out.push_back(t->getString());
  }
  for (auto& c : n.getChildren()) collectTexts(*c, out);
}
inline std::vector<std::string> textsOf(const engine::Node& n) {
  std::vector<std::string> out;
  collectTexts(n, out);
  return out;
}
inline std::string joinedText(const engine::Node& n) {
  std::string s;
  for (auto& t : textsOf(n)) s += t;
  return s;
}

// The nodes of a subtree (the root included) in depth-first order.
inline void collectNodes(engine::Node& n, std::vector<engine::Node*>& out) {
  out.push_back(&n);
  for (auto& c : n.getChildren()) collectNodes(*c, out);
}

}  // namespace orv::app::test
