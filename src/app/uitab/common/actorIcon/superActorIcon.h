#pragma once
// The square portrait of a unit (hero, summon or monster), built as a chain
// in which each class adds one layer: background plate, colour plate,
// portrait (with the hero's real-star badge), the five stars, then the boss
// marker, level badge, mercenary marker and awakening rank, and last the HP
// and energy bars with the selection, recommended and keep overlays.
//
// An icon is built once from a HeroIconParams record and can be given
// another record (init) to show another unit without being rebuilt. Parts
// are made on first use and afterwards only shown, hidden or re-loaded.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/actorIcon/HeroIconParams.h"
#include "app/uitab/common/actorIcon/iconPart.h"
#include "app/uitab/common/starImg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// The parts of a portrait by their keys.
struct ActorIconParts {
  std::shared_ptr<engine::ui::ImageView> bg, color, head, boss, lvlBg;
  std::shared_ptr<engine::ui::Text> lvl;
  std::array<std::shared_ptr<starImg>, 5> star;  // slot 1 to 5
  std::shared_ptr<iconPart::progressBar> hp, mp;
  std::shared_ptr<iconPart::selState> selState;
  std::shared_ptr<iconPart::commended> commended;
  std::shared_ptr<iconPart::keep> keep;
};

class baseIcon : public engine::ui::Layout {
 public:
  explicit baseIcon(float side = HeroIconParams::kDefaultWidth);
  const char* typeName() const override { return "baseIcon"; }
  float defWidth() const { return defWidth_; }
  const ActorIconParts& uiMap() const { return uiMap_; }

 protected:
  // The badges and stars are laid out on the full-size portrait; a smaller
  // one shrinks their places and sizes with it, so that they stay on it.
  float sideRatio() const { return defWidth_ / HeroIconParams::kDefaultWidth; }
  engine::Vec2 onSide(engine::Vec2 onFullSize) const {
    return {onFullSize.x * sideRatio(), onFullSize.y * sideRatio()};
  }

  float defWidth_;
  ActorIconParts uiMap_;
};

class bgIcon : public baseIcon {
 public:
  static constexpr const char* kPlate = "res/common/texture/color/actor/0.png";
  static constexpr const char* kDarkPlate = "res/common/texture/color/actor/0b.png";
  explicit bgIcon(const HeroIconParams& params);
  const char* typeName() const override { return "bgIcon"; }
  // 1 the plain plate, 2 the dark one; other kinds are clamped to those.
  void initBg(std::optional<int> bgType);
};

class colorIcon : public bgIcon {
 public:
  explicit colorIcon(const HeroIconParams& params);
  const char* typeName() const override { return "colorIcon"; }
  // Absent: the plate is hidden.
  void initColor(std::optional<int> color);
};

class headIcon : public colorIcon {
 public:
  explicit headIcon(const HeroIconParams& params);
  const char* typeName() const override { return "headIcon"; }
  // Absent: the portrait is hidden. Monsters and summons are drawn by their
  // model's picture; one without a row shows its own id's picture (a
  // placeholder when there is none).
  void initHead(std::optional<int64_t> id);
  // The picture id of a unit id.
  static int64_t pictureIdOf(int64_t unitId);
  // The hero's real-star badge; hidden for an id without a hero row.
  void showHeroRealStar(int64_t heroId);
  // The badge's grade for a real-star rank: 3 or less 3, 4, 5 or 6 give 5, 7 and more 6.
  static int realStarGrade(int realStar);
  engine::ui::ImageView* realStarBg() const { return realStarBg_.get(); }
  engine::ui::ImageView* realStarImg() const { return realStarImg_.get(); }

 private:
  std::shared_ptr<engine::ui::ImageView> realStarBg_, realStarImg_;
};

class starIcon : public headIcon {
 public:
  static constexpr const char* kStar = "res/common/texture/head/hero_star.png";
  // Slots 1 to 5 along the bottom arc, slot 1 in the middle.
  static constexpr std::array<engine::Vec2, 5> kSlots{
      engine::Vec2{55, 13}, engine::Vec2{38, 18}, engine::Vec2{72, 18}, engine::Vec2{22, 24}, engine::Vec2{89, 24}};
  // The order in which extra stars awaken, left to right along the arc.
  static constexpr std::array<int, 5> kAwakenOrder{4, 2, 1, 3, 5};

  explicit starIcon(const HeroIconParams& params);
  const char* typeName() const override { return "starIcon"; }
  // Nothing hides every star. A count above 10 counts as 10; stars lit by an
  // earlier count lose their awakened look.
  void initStar(std::optional<int> star);
  // Slots shown and slots awakened (1 to 5), for a count.
  bool starShown(int slot) const;
  bool starAwakened(int slot) const;
};

class myActorIcon : public starIcon {
 public:
  static constexpr const char* kBoss = "res/common/texture/head/boss.png";
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kMcryPlate = "res/common/texture/background/bg_17.png";
  static constexpr int kMcryZ = 100, kAwakenZ = 999;

  explicit myActorIcon(const HeroIconParams& params);
  const char* typeName() const override { return "myActorIcon"; }
  // Applies a record again, only its fields that are set (a false boss flag
  // leaves the marker as it is); the mercenary marker follows every record.
  virtual void init(const HeroIconParams& params);
  void initMcryMarker(const HeroIconParams& params);
  // The rank label of an awakened hero (5 to 10 stars); replaces an earlier one.
  void initAwakenInfo(std::optional<int> star);
  void initBoss(bool flag);
  void initLvl(std::optional<std::string> lvl);

  engine::ui::ImageView* imgForMcry() const { return imgForMcry_.get(); }
  engine::ui::Text* labForMcry() const { return labForMcry_.get(); }
  engine::ui::Text* awakenLabel() const { return awakenLab_.get(); }

 private:
  std::shared_ptr<engine::ui::ImageView> imgForMcry_;
  std::shared_ptr<engine::ui::Text> labForMcry_, awakenLab_;
};

class myActorIconPlus : public myActorIcon {
 public:
  // The bars' lower left corners and their height on the full-size
  // portrait: both above the level badge's number, the health on top.
  static constexpr engine::Vec2 kHpAt{14, 104}, kMpAt{14, 97};
  static constexpr float kBarH = 6;
  static constexpr int kTopTag = 1000, kTopZ = 1000;

  explicit myActorIconPlus(const HeroIconParams& params);
  static std::shared_ptr<myActorIconPlus> create(const HeroIconParams& params);
  const char* typeName() const override { return "myActorIconPlus"; }

  void init(const HeroIconParams& params) override;
  // The bars and the death of a record with HP.
  void initPer(const HeroIconParams& params);
  void setHP_(double hp, double maxHp);
  void setMP_(double mp, double maxMp);
  // Grey for good, all but the level text, with "阵 亡" over it.
  void setDead_();
  bool isDead() const { return m_isDead; }
  bool isSelect() const { return m_isSel; }
  void setSelState(bool selected, std::optional<int> lineupIdx = std::nullopt);
  void setCommended();
  void setKeep(int kind);
  std::optional<int64_t> getID() const { return m_id; }
  int getFmtIdx() const { return fmtIdx_; }
  engine::ui::Text* deadLabel() const { return deadLab_.get(); }

 private:
  bool m_isSel = false;
  bool m_isDead = false;
  std::optional<int64_t> m_id;
  int fmtIdx_ = 0;
  std::shared_ptr<engine::ui::Text> deadLab_;
};

using myActorIconPtr = std::shared_ptr<myActorIcon>;
using myActorIconPlusPtr = std::shared_ptr<myActorIconPlus>;

}  // namespace orv::app
