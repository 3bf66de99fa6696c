#pragma once
// The artifact tab of the hero detail screen in its least form, until the
// artifact screens bring the full one: the hero's artifact with its name,
// level and star, and its four attributes with their amounts. It redraws
// when an artifact levels up or a resonance changes.
#include <array>
#include <memory>
#include <string>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class Text;
}

namespace orv::app {

class artifactPanel : public HeroArtifactTabPart {
 public:
  static constexpr const char* kListenerKey = "artifactPanel";

  static std::shared_ptr<artifactPanel> create(UIHeroAttrController& controller, bool canUseBreakDown);
  const char* typeName() const override { return "artifactPanel"; }

  void setHero(Hero& hero) override { setAfData(hero); }
  void onScreenExit() override;
  void setAfData(Hero& hero);
  bool canUseBreakDown() const { return canUseBreakDown_; }

  // What it shows: the title line and the four attribute lines.
  const std::string& titleText() const;
  std::string attrText(int i) const;

 private:
  void build(UIHeroAttrController& controller);
  int heroId_ = 0;
  bool canUseBreakDown_ = true;
  bool listening_ = false;
  std::weak_ptr<UIHeroAttrController> controller_;
  std::shared_ptr<engine::ui::Text> title_;
  std::array<std::shared_ptr<engine::ui::Text>, 4> attrs_;
};

}  // namespace orv::app
