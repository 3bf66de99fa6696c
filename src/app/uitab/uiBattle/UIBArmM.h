#pragma once
// The registry of every skeletal animation the battle views make. It pauses
// and resumes them all, runs the spotlight of a skill that stops the rest of
// the battle (caster and target lifted above a half-transparent mask while
// every other animation stands still; spotlights nest by count) and the
// lighter highlight used while the player picks targets (nothing paused).
// One per battle screen.
//
// Animations, layers and views are held weakly: a view or layer that went
// away is skipped, never reached.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {

// A unit's sprite view as the registry sees it.
class UIBArmView {
 public:
  virtual ~UIBArmView() = default;
  // The unit layer node the view's animations are made for.
  virtual std::shared_ptr<engine::Node> heroLayer() const = 0;
  // Lifted above the mask.
  virtual void setTopFlag(bool on) = 0;
  virtual bool topFlag() const = 0;
  // The extra effect animations of the skill the unit is casting.
  virtual std::vector<UIBSingleArmPtr> skillExtEffectArms() const { return {}; }
};

class UIBArmM : public std::enable_shared_from_this<UIBArmM> {
 public:
  static constexpr uint8_t kMaskOpacity = 200;
  // The armature every animation folder offers for a file set it lacks.
  static constexpr const char* kPlaceholderName = "placeholder";

  static std::shared_ptr<UIBArmM> create() { return std::make_shared<UIBArmM>(); }

  // Registers folder + name (.png, .plist, .xml) and makes the animation at
  // default speed with the next id; filed under `heroLayer` when one is
  // given. A missing file set falls back to the folder's placeholder (logged
  // once per name). The caller adds the animation to a node.
  UIBSingleArmPtr createArm(const std::string& folder, const std::string& name,
                            const std::shared_ptr<engine::Node>& heroLayer = nullptr);
  void removeSelf(int id);
  UIBSingleArmPtr arm(int id) const;
  size_t size() const { return armLst_.size(); }

  void pause();
  // With `force` everything resumes and every spotlight pause is cleared;
  // without it only what no spotlight holds.
  void resume(bool force = false);

  void setUIB(const std::shared_ptr<engine::ui::Widget>& mask) { maskPanel_ = mask; }
  std::shared_ptr<engine::ui::Widget> getMask() const { return maskPanel_.lock(); }
  // Animations made for this layer get z-order MAXPRIORITY.
  void setTopArmLayer(const std::shared_ptr<engine::Node>& layer) { topArmLayer_ = layer; }

  // The target defaults to the caster.
  void toTopPauseOther(const std::shared_ptr<UIBArmView>& caster, std::shared_ptr<UIBArmView> target = nullptr);
  void resumeRef(const std::shared_ptr<UIBArmView>& view);
  int pauseRef() const { return pauseRef_; }

  void toTop(const std::vector<std::shared_ptr<UIBArmView>>& views);
  void notToTop();

  // Removes every animation from its parent and forgets them.
  void clrAll();

 private:
  using LayerKey = std::weak_ptr<engine::Node>;
  struct Target {
    std::weak_ptr<UIBArmView> view;
    std::weak_ptr<engine::Node> layer;
    int order = 0;
  };
  struct Spotlight {
    std::weak_ptr<UIBArmView> caster;
    int order = 0;
    Target target;
    std::vector<std::pair<std::weak_ptr<UIBSingleArm>, int>> extArms;
  };
  struct Highlight {
    std::weak_ptr<UIBArmView> view;
    std::weak_ptr<engine::Node> layer;
    int order = 0;
  };
  bool hasArmsFor(const std::shared_ptr<engine::Node>& layer) const;
  void hideMask();

  int singleID_ = 0;
  std::map<int, UIBSingleArmPtr> armLst_;
  std::map<LayerKey, std::map<int, std::weak_ptr<UIBSingleArm>>, std::owner_less<LayerKey>> heroLayerArm_;
  int pauseRef_ = 0;
  std::map<LayerKey, Spotlight, std::owner_less<LayerKey>> topLst_;
  std::vector<Highlight> topNoPauseLst_;
  std::weak_ptr<engine::ui::Widget> maskPanel_;
  std::weak_ptr<engine::Node> topArmLayer_;
  std::set<std::string> missingLogged_;
};

}  // namespace orv::app
