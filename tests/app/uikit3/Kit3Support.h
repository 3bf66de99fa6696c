#pragma once
// Helpers of the third set of kit tests: the kit's services on a headless
// director and the virtual clock (Kit2Fixture), an event bus that records
// what is posted, the game models where a widget reads them, and lookups of
// the parts a widget shows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/uikit2/Kit2Support.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace orv::app::test {

// A bus installed for one test that keeps every post of the names asked for.
class RecordingBus {
 public:
  RecordingBus() { ObjNotificationM.install(&bus_); }
  ~RecordingBus() { ObjNotificationM.uninstall(&bus_); }
  void record(std::string_view name) {
    bus_.addEventListener(
        name,
        [this, n = std::string(name)](EventData* p) {
          posts.push_back({n, p ? *p : EventData()});
        },
        "kit3_test");
  }
  struct Post {
    std::string name;
    EventData payload;
  };
  std::vector<Post> posts;
  ObjNotification& bus() { return bus_; }

 private:
  ObjNotification bus_;
};

// Whether a widget shows on screen: it and every ancestor visible.
inline bool shown(const engine::Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

// The picture an image view shows ("" for none).
inline std::string picture(const engine::ui::ImageView* v) { return v ? v->getTexture().name : ""; }

// Every image view under a node whose picture is `path`.
inline std::vector<engine::ui::ImageView*> picturesNamed(engine::Node& root, const std::string& path) {
  std::vector<engine::Node*> all;
  collectNodes(root, all);
  std::vector<engine::ui::ImageView*> out;
  for (auto* n : all)
    if (auto* v = dynamic_cast<engine::ui::ImageView*>(n); v && v->getTexture().name == path) out.push_back(v);
  return out;
}

// A release in the middle of a widget (a real touch through the director).
template <class Fixture>
void tapOn(Fixture& f, engine::Node& w) {
  const engine::Size s = w.getContentSize();
  engine::Vec2 c = w.convertToWorldSpace({s.width / 2, s.height / 2});
  f.tapAt(c.x, c.y);
}

class Kit3Fixture : public Kit2Fixture {
 protected:
  using Kit2Fixture::Kit2Fixture;
  void tapAt(float x, float y) { tap(x, y); }
  void touchAt(engine::TouchPhase phase, float x, float y) { touch(phase, x, y); }
  // The middle of a node in world space.
  static engine::Vec2 middleOf(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }
};

}  // namespace orv::app::test
