#include "app/uitab/common/BackKeyTakers.h"

#include <utility>
#include <vector>

namespace orv::app {
namespace {

struct Taker {
  std::weak_ptr<engine::Node> node;
  std::function<void()> onBack;
};

std::vector<Taker>& takers() {
  static std::vector<Taker> list;
  return list;
}

}  // namespace

void takeBackKey(const std::shared_ptr<engine::Node>& node, std::function<void()> onBack) {
  if (!node || !onBack) return;
  std::erase_if(takers(), [](const Taker& t) { return t.node.expired(); });
  takers().push_back({node, std::move(onBack)});
}

bool offerBackKey() {
  auto& list = takers();
  while (!list.empty()) {
    auto node = list.back().node.lock();
    // A node out of the scene no longer shows its dialog.
    if (node && node->getParent()) {
      // The handler may take or drop takers; it runs on a copy.
      auto onBack = list.back().onBack;
      onBack();
      return true;
    }
    list.pop_back();
  }
  return false;
}

void clearBackKeyTakers() { takers().clear(); }

}  // namespace orv::app
