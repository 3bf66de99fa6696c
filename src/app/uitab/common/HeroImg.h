#pragma once
// A hero card: the 215 by 240 tile by which a grid of heroes shows one hero.
// An owned hero shows its name in its quality colour with the quality step,
// its frame, level, career, picture, stars, real-star mark and a red dot when
// something can be done for it now. A hero not yet owned shows its name in
// white on the lowest frame, its base stars and its shard progress: the
// picture greyed and dimmed, filled back in colour from the bottom up to the
// share of shards held, with the count held and needed; once enough are
// held, the "can summon" label and its looping effect.
//
// Cards are pooled by the pre-warm cache and shown again for other heroes,
// so every populate call sets every part anew. A card hears RESONATE_UPDATE
// (and recomputes its red dot) from its creation until it first leaves the
// scene; a pooled card taken away is refreshed by its next populate call.
#include <memory>
#include <optional>
#include <string>

#include "app/props/heroprop.h"
#include "app/uitab/common/heroImages.h"
#include "app/uitab/common/imgEquip.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Hero;

class HeroImg : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215;
  static constexpr float kHeight = 240;
  static constexpr const char* kNamePlate = "res/uitab/uiHeroPanel/textures/name_bg_img.png";
  static constexpr const char* kLvlPlate = "res/uitab/uiHeroPanel/textures/lv_bg_img.png";
  static constexpr const char* kCanSummon = "res/uitab/uiHeroPanel/textures/can_summon_lab.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kPressed = "res/common/texture/background/bg_black.png";
  static constexpr const char* kCareerBg = "res/common/texture/career_1_bg.png";
  static constexpr const char* kCareerIcon = "res/common/texture/career_1.png";
  static constexpr const char* kTextureDir = "res/common/texture/";
  static constexpr int kNotOwnedColour = 10;
  static constexpr uint8_t kPressedOpacity = 125;

  struct MarkPlace {
    int tier = 3;
    float x = 0, y = 0;
  };

  // The parts with placeholder content; no hero shown. create() also
  // subscribes the card to RESONATE_UPDATE.
  HeroImg();
  static std::shared_ptr<HeroImg> create();
  const char* typeName() const override { return "HeroImg"; }

  // The roster's hero of that id (owned display), else the hero table's row
  // (not-owned display); an id neither knows leaves the card as it was.
  void setHeroID(int heroId);
  // The owned display for a hero record, which need not be the roster's (the
  // star-up result shows the hero as it was before).
  void setHeroData(const Hero& hero);
  void setHeroRealStar(int realStar);
  // How many things can be done for the shown hero now.
  int haveHeroTodo() const { return equip_->getNotice(); }
  // True shows the pressed overlay, false hides it, nothing leaves it.
  void setTouched(std::optional<bool> flag);
  // Hides the red dot until the next owned display or RESONATE_UPDATE.
  void setMarkerUndisable();
  bool getResonateFlag() const;
  bool getNextAwakenEnable() const;

  // The real-star tier of a hero table RealStar and where its mark sits.
  static MarkPlace realStarMark(int realStar);
  // The name suffix of a quality colour code ("+3" for 43), and the name
  // colour of its tier (the code divided by 10).
  static std::string qualitySuffix(int colour);
  static engine::Color3B tierColour(int colour);

  // ---- state ----
  int id() const { return id_; }
  bool isGray() const { return isGray_; }
  // Whether the card shows an owned hero (a hero record) now.
  bool showsOwned() const { return owned_; }
  int shownStars() const { return star_->shown(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* lvlLab() const { return lvLab_.get(); }
  engine::ui::Text* chipNum() const { return chipNum_.get(); }
  imgHero* picture() const { return imgHero_.get(); }
  imgStar* stars() const { return star_.get(); }
  imgEquip* equip() const { return equip_.get(); }
  engine::ui::ImageView* marker() const { return notice_.get(); }
  engine::ui::ImageView* colorFrame() const { return colorFrame_.get(); }
  engine::ui::ImageView* realStarImg() const { return realStarImg_.get(); }
  engine::ui::ImageView* canImg() const { return canImg_.get(); }
  engine::ui::ImageView* careerImg() const { return careerImg_.get(); }
  engine::ui::ImageView* careerBg() const { return careerBg_.get(); }
  engine::ui::ImageView* lvlBg() const { return lvlBg_.get(); }
  engine::ui::ImageView* touchImg() const { return touchImg_.get(); }

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<HeroImg>(); }

 private:
  void setData(const Hero& hero);
  void setNoData(const props::HeroRow& row);
  void setCareer(int heroId);
  void normalColours();
  // The record the dot is read from: the roster's, while the card shows it.
  const Hero* liveHero() const;
  struct DotInputs {
    int todo = 0;
    bool resonate = false;
    bool awaken = false;
  };
  void showDot(const DotInputs& in);
  void onResonate();

  int id_ = 0;
  bool owned_ = false, fromRoster_ = false, isGray_ = false;
  DotInputs shownDot_;  // what the last owned display read, for an outside record
  std::optional<props::HeroRow> prop_;
  std::shared_ptr<imgHero> imgHero_;
  std::shared_ptr<imgStar> star_;
  std::shared_ptr<imgEquip> equip_;
  std::shared_ptr<engine::ui::ImageView> namePlate_, lvlBg_, colorFrame_, careerBg_, careerImg_, notice_, canImg_,
      realStarImg_, touchImg_;
  std::shared_ptr<engine::ui::Text> name_, lvLab_, chipNum_;
};

}  // namespace orv::app
