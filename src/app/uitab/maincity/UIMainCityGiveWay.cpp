// The city's give-way pass (UIMainCityController::giveWay): which floating
// label of the panorama stands aside this frame, read from where everything
// stands on the screen now.
#include <functional>

#include "app/uitab/common/KitScene.h"
#include "app/uitab/maincity/DialogBox.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "app/uitab/maincity/view/GiveWay.h"
#include "app/uitab/maincity/view/MainCityScroll.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {
namespace {

// A node's content box on the screen.
engine::Rect screenBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  return n.nodeToWorldTransform().applyRect(engine::Rect(0, 0, s.width, s.height));
}

// A plate with the lines on it: a line wider than its plate still counts whole.
engine::Rect plateBox(const engine::Node& plate) {
  engine::Rect box = screenBox(plate);
  for (const auto& k : plate.getChildren())
    if (auto* t = dynamic_cast<const engine::ui::Text*>(k.get()); t && t->isVisible() && !t->getString().empty())
      box = box.unionWith(screenBox(*t));
  return box;
}

bool shownInTree(const engine::Node& n) {
  for (const engine::Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

bool isPicture(const engine::Node& n) {
  return dynamic_cast<const engine::ui::ImageView*>(&n) || dynamic_cast<const engine::Sprite*>(&n) ||
         dynamic_cast<const engine::ui::Button*>(&n);
}

// Ranks: a figure's bubble first, then the near layer's captions, the far
// layer's last, then the figures' names. A bubble is the figure's answer to
// the player's tap (the own figure's hint): hidden behind a caption, the tap
// would show the player nothing, so the captions it meets stand aside while
// it speaks.
int captionRank(int layer) { return 1 + MainCityScroll::kLayers - layer; }
constexpr int kBubbleRank = 0, kNameRank = MainCityScroll::kLayers + 1;

}  // namespace

std::vector<engine::Rect> UIMainCityController::fixedBoxes() const {
  std::vector<engine::Rect> out;
  auto city = uiCPtr();
  auto layer = city ? city->getLayer() : nullptr;
  const engine::Node* own = uiWidget();
  if (!layer) return out;
  const engine::Size screen = screenSize();
  const float screenArea = screen.width * screen.height;
  // A picture as large as half the screen is a veil or a backdrop over the
  // whole city (a dialog's), under which no caption is meant to be read.
  std::function<void(const engine::Node&, int)> walk = [&](const engine::Node& n, int depth) {
    if (&n == own || !n.isVisible() || depth > 16) return;
    if (isPicture(n)) {
      const engine::Rect box = screenBox(n);
      if (box.size.width > 0 && box.size.height > 0 && box.size.width * box.size.height < screenArea / 2)
        out.push_back(box);
    }
    for (const auto& k : n.getChildren()) walk(*k, depth + 1);
  };
  for (const auto& k : layer->getChildren()) walk(*k, 0);
  return out;
}

void UIMainCityController::giveWay() {
  struct Owner {
    mainCityBuild* build = nullptr;
    PartnerView* figure = nullptr;
    bool second = false;  // the clock of a building, the name of a figure
  };
  std::vector<GiveWayLabel> labels;
  std::vector<Owner> owners;
  for (const auto& [id, build] : buildArm_) {
    if (!build || !build->labBg) continue;
    int layer = MainCityScroll::kLayers;
    for (int n = 1; n <= MainCityScroll::kLayers; ++n)
      if (auto holder = captionHolders_[n - 1].lock(); holder && build->labBg->getParent() == holder.get()) layer = n;
    const bool shown = shownInTree(*build) && build->labBg->getParent() && shownInTree(*build->labBg->getParent());
    labels.push_back({captionRank(layer), plateBox(*build->labBg),
                      shown && build->lab && !build->lab->getString().empty(), build->nameAway()});
    owners.push_back({build.get(), nullptr, false});
    if (build->timeImg) {
      labels.push_back(
          {captionRank(layer), plateBox(*build->timeImg), shown && build->timeWanted(), build->timeAway()});
      owners.push_back({build.get(), nullptr, true});
    }
  }
  if (WallController* w = wall())
    for (const WallController::Figure& f : w->figures()) {
      PartnerView* view = f.view.get();
      if (!view || !shownInTree(*view)) continue;
      auto* box = dynamic_cast<DialogBox*>(view->bubbleNode());
      labels.push_back({kBubbleRank, box ? plateBox(box->plate()).unionWith(screenBox(box->text())) : engine::Rect(),
                        box && box->showing(), view->bubbleAway()});
      owners.push_back({nullptr, view, false});
      const engine::ui::Text* name = view->nameLabel();
      labels.push_back(
          {kNameRank, name ? screenBox(*name) : engine::Rect(), name && !name->getString().empty(), view->nameAway()});
      owners.push_back({nullptr, view, true});
    }
  GiveWay::settle(labels, fixedBoxes());
  for (size_t i = 0; i < labels.size(); ++i) {
    const Owner& o = owners[i];
    if (o.build) {
      o.build->giveWay(o.second ? o.build->nameAway() : labels[i].away,
                       o.second ? labels[i].away : o.build->timeAway());
    } else if (o.figure) {
      o.figure->giveWay(o.second ? labels[i].away : o.figure->nameAway(),
                        o.second ? o.figure->bubbleAway() : labels[i].away);
    }
  }
}

void UIMainCityController::startGiveWay() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<UIMainCityController> self = weakSelf();
  root->schedule(
      [self](float) {
        if (auto c = self.lock()) c->giveWay();
      },
      0, kGiveWayKey);
  giveWay();
}

}  // namespace orv::app
