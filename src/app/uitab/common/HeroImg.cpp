/*
 * Builds the card's child nodes once, the press overlay on first use, and then only refills them
 * as heroes change. A hero record goes through setData and a bare table row through setNoData;
 * both also switch off parts that the other switches on, because a reused card may arrive in
 * either state. owned_ and fromRoster_ record which kind of hero is shown. They decide whether the
 * flag getters and onResonate look the hero up again in the roster or use shownDot_, the values
 * read when the card was last filled.
 */
#include "app/uitab/common/HeroImg.h"

#include <array>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/common/events/EquipEvents.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/heroData.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kCardLevelColour{255, 255, 0};
constexpr float kCardNameRightInset = 10;
constexpr float kCardNamePlateHeight = 40;
constexpr float kCardCareerScale = 0.8f;
constexpr float kCardMarkerScale = 0.7f;

// Frames and real-star marks lie in the same folder. Frames are named by quality code, with 10 for
// a hero not owned, and marks by the tiers 3 to 6 from realStarMark.
std::string cardFrameOf(int colour) { return "res/common/texture/color/hero/" + std::to_string(colour) + ".png"; }

// The position is that of the anchor point, so an anchor of {0.5, 0} at {kWidth / 2, 0} centres a
// picture on the card's bottom edge.
std::shared_ptr<ui::ImageView> cardImage(const std::string& path, Vec2 anchor, Vec2 at) {
  auto v = ui::ImageView::create(path);
  v->setAnchorPoint(anchor);
  v->setPosition(at);
  return v;
}

}  // namespace

// Depth decides what covers what: the picture at 0, plates, frame, stars and equipment at 1,
// career and level at 2, the red dot and summon label at 5, the real-star mark at 9. The press
// overlay comes later at 10, above them all.
HeroImg::HeroImg() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  setTouchEnabled(true);

  imgHero_ = imgHero::create();
  imgHero_->setPosition(kWidth / 2, kHeight / 2);
  addChild(imgHero_, 0);

  namePlate_ = cardImage(kNamePlate, {0.5f, 0}, {kWidth / 2, 0});
  namePlate_->setContentSize({kWidth, kCardNamePlateHeight});
  namePlate_->setColor({0, 0, 0});
  addChild(namePlate_, 1);
  LabelParams np;
  np.size = 25;
  np.color = Color3B::white();
  name_ = MyLabel::newShadow(np);
  // Anchored at its right edge, so a longer name or an added quality suffix grows to the left and
  // keeps its 10-unit inset.
  name_->setAnchorPoint({1, 0.5f});
  name_->setPosition(kWidth - kCardNameRightInset, kCardNamePlateHeight / 2);
  addChild(name_, 1);

  lvlBg_ = cardImage(kLvlPlate, {0, 1}, {40, kHeight});
  addChild(lvlBg_, 1);

  colorFrame_ = ui::ImageView::create(cardFrameOf(kNotOwnedColour));
  colorFrame_->setScale9Enabled(true);
  colorFrame_->setCapInsets(Rect(100, 100, 64, 84));
  colorFrame_->setAnchorPoint({0, 0});
  // The frame overlaps the card's edge on each side: from -3 it reaches 219 across and 244 up, 4
  // beyond the 215 by 240 card.
  colorFrame_->setContentSize({222, 247});
  colorFrame_->setPosition(-3, -3);
  addChild(colorFrame_, 1);

  LabelParams cp;
  cp.size = 22;
  cp.color = Color3B::white();
  chipNum_ = MyLabel::create(cp);
  chipNum_->setAnchorPoint({1, 1});
  chipNum_->setPosition(kWidth - 10, kHeight - 8);
  chipNum_->setVisible(false);
  addChild(chipNum_, 1);

  star_ = imgStar::create();
  star_->setPosition(6, kCardNamePlateHeight + 4);
  addChild(star_, 1);

  equip_ = imgEquip::create();
  addChild(equip_, 1);

  careerBg_ = cardImage(kCareerBg, {0.5f, 0.5f}, {26, kHeight - 26});
  addChild(careerBg_, 2);
  careerImg_ = cardImage(kCareerIcon, {0.5f, 0.5f}, {26, kHeight - 26});
  addChild(careerImg_, 2);

  LabelParams lp;
  lp.size = 25;
  lp.color = kCardLevelColour;
  lvLab_ = MyLabel::newShadow(lp);
  lvLab_->setAnchorPoint({0, 0.5f});
  lvLab_->setPosition(54, kHeight - 20);
  addChild(lvLab_, 2);

  notice_ = cardImage(kMarker, {0.5f, 0.5f}, {kWidth, kHeight});
  notice_->setScale(kCardMarkerScale);
  notice_->setVisible(false);
  addChild(notice_, 5);

  canImg_ = cardImage(kCanSummon, {0.5f, 0.5f}, {kWidth / 4, kHeight * 3 / 4 - 20});
  canImg_->setEnabled(false);
  addChild(canImg_, 5);

  const MarkPlace mark = realStarMark(0);
  realStarImg_ = cardImage("res/common/texture/color/hero/" + std::to_string(mark.tier) + ".png", {0.5f, 0.5f},
                       {mark.x, mark.y});
  addChild(realStarImg_, 9);
}

// Subscribing happens here and not in the constructor because the weak pointer needs a card that
// already has a shared owner. Being weak, it doesn't keep the card alive, and the callback does
// nothing once the card is gone. A card made with make alone, as makeEmptyCopy does, hears no
// event.
std::shared_ptr<HeroImg> HeroImg::create() {
  auto card = make<HeroImg>();
  if (ObjNotificationM) {
    std::weak_ptr<HeroImg> weak = card;
    // Tied to the card's node: the subscription ends when the card first
    // leaves the scene, so a card kept in the pool hears nothing after.
    ObjNotificationM->addEventListener(
        RESONATE_UPDATE,
        [weak]() {
          if (auto c = weak.lock()) c->onResonate();
        },
        ListenerKey::object(card.get()), card.get());
  }
  return card;
}

// The steps are uneven: 0 to 3 give tier 3, 4 gives tier 4, 5 and 6 share tier 5, and 7 or more
// give tier 6. The position changes with the tier, so picture and place must be set together.
HeroImg::MarkPlace HeroImg::realStarMark(int realStar) {
  if (realStar <= 3) return {3, 195, 57};
  if (realStar == 4) return {4, 193, 55};
  if (realStar <= 6) return {5, 193, 55};
  return {6, 175, 52};
}

std::string HeroImg::qualitySuffix(int colour) {
  switch (colour) {
    case 21: case 31: case 41: return "+1";
    case 32: case 42: return "+2";
    case 43: return "+3";
    case 44: return "+4";
    default: return "";
  }
}

Color3B HeroImg::tierColour(int colour) {
  static constexpr std::array<Color3B, 6> kTiers{{
      {255, 255, 255}, {99, 239, 61}, {0, 255, 255}, {233, 80, 227}, {244, 161, 71}, {255, 10, 10}}};
  // Integer division drops the step: 43 gives tier 4 and so the fourth entry, {233, 80, 227}.
  // Codes below 10 or from 70 up fall outside the table and get white.
  const int tier = colour / 10;
  if (tier < 1 || tier > 6) return kTiers[0];
  return kTiers[static_cast<size_t>(tier - 1)];
}

// The roster is asked first, so an owned hero never gets the shard display. When both lookups fail
// nothing is touched, and id() still returns the previous hero.
void HeroImg::setHeroID(int heroId) {
  if (const Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr) {
    setHeroData(*hero);
    return;
  }
  if (const props::HeroRow* row = props::heroprop().getProp(heroId)) {
    setNoData(*row);
    return;
  }
  logError("HeroImg: hero %d is neither in the roster nor in the hero table; the card is left as it was", heroId);
}

void HeroImg::setHeroData(const Hero& hero) {
  // Compares addresses, not ids: a copy of an owned hero has the same id but is treated as an
  // outside record, so later queries don't replace its values with the roster's current ones.
  fromRoster_ = HeroM && HeroM->getHeroById(hero.getId()) == &hero;
  setData(hero);
}

void HeroImg::setData(const Hero& hero) {
  const HeroData& d = hero.getData();
  id_ = d.id;
  owned_ = true;
  const props::HeroRow* row = props::heroprop().getProp(id_);
  if (row) prop_ = *row;
  else prop_.reset();

  const Color3B colour = tierColour(d.color);
  name_->setTextColor({colour.r, colour.g, colour.b, 255});
  // Without a table row the record's own name is used, the picture gets no camp and the real star
  // counts as 0, which gives the tier 3 mark.
  name_->setString((row ? row->Name.pick() : hero.getName()) + qualitySuffix(d.color));
  colorFrame_->loadTexture(cardFrameOf(d.color));
  lvLab_->setString(std::to_string(d.lvl));
  setCareer(id_);
  imgHero_->setHeroView(id_, row ? std::optional<int>(row->CampKind) : std::nullopt);
  star_->setStar(d.star);
  equip_->setEquip(&hero);
  const Artifact* artifact = hero.getArtifactObj();
  // Read after setEquip so that the to-do count belongs to this hero. The values are copied
  // because the card keeps no pointer to the record.
  shownDot_ = DotInputs{equip_->getNotice(), artifact && artifact->getResonateFlag(), hero.getNextAwakenEnable()};
  showDot(shownDot_);

  // From here the leftovers of setNoData are cleared: progress fill, shard count, summon label and
  // grey shader. isGray_ limits the shader reset to cards that were really greyed.
  imgHero_->removeProGress();
  chipNum_->setVisible(false);
  canImg_->setEnabled(false);
  if (isGray_) {
    normalColours();
    isGray_ = false;
  }
  lvLab_->setVisible(true);
  setHeroRealStar(row ? row->RealStar : 0);
}

void HeroImg::setNoData(const props::HeroRow& row) {
  id_ = row.ID;
  prop_ = row;
  owned_ = false;
  fromRoster_ = false;
  // Drops the dot values of an owned hero shown earlier, so they can't outlive the change to a
  // table row.
  shownDot_ = {};

  star_->setStar(row.Star);
  name_->setTextColor({255, 255, 255, 255});
  name_->setString(row.Name.pick());
  setCareer(id_);
  colorFrame_->loadTexture(cardFrameOf(kNotOwnedColour));

  const Bag* bag = BagM.tryGet();
  // With no bag available the count is 0, and the card simply shows no progress.
  const int64_t held = bag ? bag->getNumById(row.ClipItemID) : 0;
  const int64_t needed = heroData::summonCost(row);
  chipNum_->setString(std::to_string(held) + "/" + std::to_string(needed));
  chipNum_->setVisible(true);
  lvLab_->setVisible(false);

  // Holding 15 of 60 gives 0.25. A cost of 0 would divide by zero, so it counts as a full share,
  // and the test below then offers the summon as well.
  const double share = needed > 0 ? static_cast<double>(held) / static_cast<double>(needed) : 1.0;
  imgHero_->setHeroView(id_, row.CampKind, share);
  nodeGray::setGray(&imgHero_->hero(), SHADERE_GRAY);
  isGray_ = true;

  notice_->setVisible(false);
  canImg_->setEnabled(false);
  // Compares the whole counts, not the rounded share, so the label appears exactly when the last
  // shard is held.
  if (held >= needed) {
    imgHero_->setCanCall(*this);
    canImg_->setEnabled(true);
  }
  // Comes after setGray so that the shader reset inside it has the last word on the mark and its
  // background.
  setHeroRealStar(row.RealStar);
}

// Falls back to the default career pictures when there is no hero manager or it has no icons for
// the id, so a reused card doesn't keep the last hero's career.
void HeroImg::setCareer(int heroId) {
  std::optional<CareerIcons> icons = HeroM ? HeroM->getHeroTypeIconAndBgID(heroId) : std::nullopt;
  careerImg_->loadTexture(icons ? kTextureDir + icons->icon : std::string(kCareerIcon));
  careerBg_->loadTexture(icons ? kTextureDir + icons->background : std::string(kCareerBg));
  careerBg_->setScale(kCardCareerScale);
}

void HeroImg::setHeroRealStar(int realStar) {
  const MarkPlace mark = realStarMark(realStar);
  realStarImg_->loadTexture("res/common/texture/color/hero/" + std::to_string(mark.tier) + ".png");
  realStarImg_->setPosition(mark.x, mark.y);
  imgHero_->setHeroRealStarBg(mark.tier);
  // The mark keeps its colours on a greyed card.
  if (MyShaderM) {
    MyShaderM->resetDefault(realStarImg_.get());
    MyShaderM->resetDefault(&imgHero_->realStarBg());
  }
}

void HeroImg::normalColours() {
  if (MyShaderM) MyShaderM->resetDefault(&imgHero_->hero());
}

// The first call builds the overlay hidden, even when no flag is given; later calls only switch
// its visibility.
void HeroImg::setTouched(std::optional<bool> flag) {
  if (!touchImg_) {
    touchImg_ = ui::ImageView::create(kPressed);
    touchImg_->setScale9Enabled(true);
    touchImg_->setCapInsets(Rect(20, 20, 32, 30));
    touchImg_->setAnchorPoint({0, 0});
    touchImg_->setContentSize({kWidth, kHeight});
    touchImg_->setOpacity(kPressedOpacity);
    touchImg_->setVisible(false);
    addChild(touchImg_, 10);
  }
  if (flag) touchImg_->setVisible(*flag);
}

// shownDot_ is left as it is, which is why a later onResonate can bring the dot back.
void HeroImg::setMarkerUndisable() { notice_->setVisible(false); }

// Looks the hero up by id on each call and stores no pointer, so a hero that has left the roster
// gives null, not a dangling address. Callers then use shownDot_.
const Hero* HeroImg::liveHero() const {
  if (!owned_ || !fromRoster_ || !HeroM) return nullptr;
  return HeroM->getHeroById(id_);
}

bool HeroImg::getResonateFlag() const {
  if (!owned_) return false;
  if (const Hero* hero = liveHero()) return hero->getArtifactObj() && hero->getArtifactObj()->getResonateFlag();
  return shownDot_.resonate;
}

bool HeroImg::getNextAwakenEnable() const {
  if (!owned_) return false;
  if (const Hero* hero = liveHero()) return hero->getNextAwakenEnable();
  return shownDot_.awaken;
}

// One reason is enough: no to-dos but a resonance flag still shows the dot.
void HeroImg::showDot(const DotInputs& in) { notice_->setVisible(in.todo > 0 || in.resonate || in.awaken); }

void HeroImg::onResonate() {
  if (!owned_) return;
  // A roster hero is read again; an outside record (a before-and-after
  // picture) is not kept, so its dot is shown from what it had.
  if (const Hero* hero = liveHero()) {
    // The equipment part is refilled before getNotice is read, or the dot would use the count from
    // before the event.
    equip_->setEquip(hero);
    const Artifact* artifact = hero->getArtifactObj();
    shownDot_ = DotInputs{equip_->getNotice(), artifact && artifact->getResonateFlag(), hero->getNextAwakenEnable()};
  }
  showDot(shownDot_);
}

}  // namespace orv::app
