/*
 * Builds and refreshes a unit's square portrait. Each constructor in the chain adds its own
 * pictures as children and then applies its share of the HeroIconParams record. Refreshing goes
 * through init, which runs the same init* steps again, so those steps have to work on a new icon
 * and on a used one alike. The pictures sit in the shared uiMap_, where a null pointer means that
 * a part is not made yet or has been taken away. Death is a one-way state: once m_isDead is set,
 * the bar setters return at once.
 */
#include "app/uitab/common/actorIcon/superActorIcon.h"

#include <algorithm>
#include <cmath>

#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/actorIcon/ColorFrame.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/effects/MyShaderM.h"
#include "app/props/callerprop.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using iconPart::progressBar;

namespace {

// The uniform scale that fits a picture's `measure` into `target`.
float fit(float target, float measure) { return measure > 0 ? target / measure : 1; }

// The middle anchor keeps `at` the picture's centre whatever scale the caller sets afterwards.
std::shared_ptr<ui::ImageView> centredPicture(const std::string& path, Vec2 at) {
  auto p = ui::ImageView::create(path);
  p->setAnchorPoint({0.5f, 0.5f});
  p->setPosition(at);
  return p;
}

// A row's index is the star count minus 5, so 7 stars read row 2. initAwakenInfo caps the count at
// kMaxStar before indexing; raising that cap needs more rows here.
struct AwakenLook {
  const char* text;
  Color3B color;
};
// The rank label by star count, 5 to 10.
constexpr AwakenLook kAwakenLooks[] = {
    {"零阶", {120, 120, 120}}, {"一阶", {255, 255, 255}}, {"二阶", {0, 255, 0}},
    {"三阶", {0, 255, 255}},   {"四阶", {255, 0, 255}},   {"五阶", {250, 150, 0}},
};

}  // namespace

// ---- baseIcon ----

baseIcon::baseIcon(float side) : defWidth_(side > 0 ? side : HeroIconParams::kDefaultWidth) {
  // With the anchor in the lower left corner, every layer's position counts from that corner of a
  // defWidth_ square. A side of 0 or less has already become the default width, so sideRatio()
  // cannot be 0.
  setAnchorPoint({0, 0});
  setContentSize({defWidth_, defWidth_});
}

// ---- bgIcon ----

bgIcon::bgIcon(const HeroIconParams& params) : baseIcon(params.side()) {
  // Base constructors run first, so the plate is added before the colour plate, the portrait and
  // the stars. They are all added without a z order, and this sequence of construction is what
  // stacks them.
  uiMap_.bg = ui::ImageView::create();
  uiMap_.bg->setAnchorPoint({0, 0});
  uiMap_.bg->setPosition(0, 0);
  addChild(uiMap_.bg);
  initBg(params.bgType);
}

void bgIcon::initBg(std::optional<int> bgType) {
  // No kind given means the plain plate. An odd value still draws something: 0 becomes 1 and 7
  // becomes 2.
  int kind = bgType.value_or(1);
  if (kind != 1 && kind != 2) {
    logInfo("bgIcon: background kind %d is not 1 or 2; clamped", kind);
    kind = std::clamp(kind, 1, 2);
  }
  uiMap_.bg->loadTexture(kind == 2 ? kDarkPlate : kPlate);
  const Size s = uiMap_.bg->getContentSize();
  // The longer edge sets the scale, so a plate that is not square still stays within the icon: 200
  // by 160 on a side of 100 is drawn at 0.5. An unmeasured picture of size 0 keeps scale 1 instead
  // of dividing by zero.
  uiMap_.bg->setScale(fit(defWidth_, std::max(s.width, s.height)));
}

// ---- colorIcon ----

colorIcon::colorIcon(const HeroIconParams& params) : bgIcon(params) {
  uiMap_.color = ui::ImageView::create();
  uiMap_.color->setAnchorPoint({0.5f, 0.5f});
  uiMap_.color->setPosition(defWidth_ / 2, defWidth_ / 2);
  addChild(uiMap_.color);
  initColor(params.color);
}

void colorIcon::initColor(std::optional<int> color) {
  if (!color) {
    uiMap_.color->setVisible(false);
    return;
  }
  uiMap_.color->setVisible(true);
  uiMap_.color->loadTexture(colorFramePath(*color));
  // Measured after loading, because each colour may bring a picture of another size. The plate
  // ends 5 units lower than the side: a side of 105 and a picture 200 high give 0.5.
  uiMap_.color->setScale(fit(defWidth_ - 5, uiMap_.color->getContentSize().height));
}

// ---- headIcon ----

headIcon::headIcon(const HeroIconParams& params) : colorIcon(params) {
  uiMap_.head = ui::ImageView::create();
  uiMap_.head->setAnchorPoint({0, 0});
  uiMap_.head->setPosition(-0.5f, -3.5f);
  addChild(uiMap_.head);
  initHead(params.id);
}

// Follows at most two steps: a summon to its ModelID and, if that is a monster id, on to the
// monster's ModelID. The monster branch never calls back, so the recursion ends there. Ids outside
// both ranges, heroes among them, come back unchanged.
int64_t headIcon::pictureIdOf(int64_t unitId) {
  if (idInRange(unitId, MONSTER_MIN_ID, MONSTER_MAX_ID)) {
    if (const auto* row = props::monsterprop().getProp(static_cast<int>(unitId))) return row->ModelID;
    logInfo("headIcon: monster %lld has no row; its own picture is asked for", static_cast<long long>(unitId));
  } else if (idInRange(unitId, CALLER_MIN_ID, CALLER_MAX_ID)) {
    if (const auto* row = props::callerprop().getProp(static_cast<int>(unitId))) {
      // A summon drawn as a monster shows that monster's model.
      return idInRange(row->ModelID, MONSTER_MIN_ID, MONSTER_MAX_ID) ? pictureIdOf(row->ModelID) : row->ModelID;
    }
    logInfo("headIcon: summon %lld has no row; its own picture is asked for", static_cast<long long>(unitId));
  }
  return unitId;
}

void headIcon::initHead(std::optional<int64_t> id) {
  if (!id) {
    uiMap_.head->setVisible(false);
    return;
  }
  uiMap_.head->setVisible(true);
  const int64_t picture = pictureIdOf(*id);
  uiMap_.head->loadTexture("res/common/texture/head/actor/" + std::to_string(picture) + ".png");
  // Dressed by the picture id, not the unit id, so a summon drawn as a monster is treated like
  // that monster's picture.
  dressPortrait(*uiMap_.head, picture);
  uiMap_.head->setScale(fit(defWidth_, uiMap_.head->getContentSize().width));
}

int headIcon::realStarGrade(int realStar) {
  if (realStar <= 3) return 3;
  if (realStar == 4) return 4;
  if (realStar <= 6) return 5;
  return 6;
}

void headIcon::showHeroRealStar(int64_t heroId) {
  // The range test comes before the cast to int, so an id that is no hero's is never narrowed and
  // looked up.
  const props::HeroRow* row =
      idInRange(heroId, HERO_MIN_ID, HERO_MAX_ID) ? props::heroprop().getProp(static_cast<int>(heroId)) : nullptr;
  if (!row) {
    if (realStarBg_) realStarBg_->setVisible(false);
    return;
  }
  const std::string grade = std::to_string(realStarGrade(row->RealStar));
  // Made on the first hero that has a row; an icon that never asks for the badge carries no extra
  // nodes. Only the outer picture is scaled, and the inner one shrinks with it as its child.
  if (!realStarBg_) {
    realStarBg_ = centredPicture("", onSide({85, 85}));
    realStarBg_->setScale(0.5f * sideRatio());
    addChild(realStarBg_);
    realStarImg_ = ui::ImageView::create();
    realStarImg_->setAnchorPoint({0.5f, 0.5f});
    realStarBg_->addChild(realStarImg_);
  }
  realStarBg_->loadTexture("res/common/texture/color/hero/" + grade + "_1.png");
  realStarImg_->loadTexture("res/common/texture/color/hero/" + grade + ".png");
  // Read after the load, since the centre for the inner picture depends on the size of this
  // grade's background.
  const Size s = realStarBg_->getContentSize();
  realStarImg_->setPosition(s.width / 2, s.height / 2);
  realStarBg_->setVisible(true);
}

// ---- starIcon ----

starIcon::starIcon(const HeroIconParams& params) : headIcon(params) {
  // All five stars are made up front, in slot order; initStar and the queries below index them
  // without a null check.
  for (size_t i = 0; i < kSlots.size(); ++i) {
    auto s = starImg::create(kStar);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setScale(0.9f * sideRatio());
    s->setPosition(onSide(kSlots[i]));
    addChild(s);
    uiMap_.star[i] = s;
  }
  initStar(params.star);
}

void starIcon::initStar(std::optional<int> star) {
  // Clearing everything first lets a lower count follow a higher one: going from 8 to 3 would
  // otherwise leave slots 4 and 5 lit and some stars awakened.
  for (auto& s : uiMap_.star) {
    s->setVisible(false);
    s->showEffect(false);
  }
  if (!star) return;
  int count = std::clamp(*star, 0, HeroIconParams::kMaxStar);
  if (count != *star) logInfo("starIcon: star count %d clamped to %d", *star, count);
  if (count <= 5) {
    // An even count skips the middle slot to stay symmetric: 2 lights slots 2 and 3, 4 lights 2 to
    // 5, while 3 lights 1 to 3. A count of 0 starts at slot 2 with an end of 1, so nothing is lit.
    const int offset = count % 2 == 0 ? 1 : 0;
    for (int slot = 1 + offset; slot <= count + offset; ++slot) uiMap_.star[slot - 1]->setVisible(true);
    return;
  }
  for (auto& s : uiMap_.star) s->setVisible(true);
  // Each star above 5 awakens one slot of the full row. A count of 8 awakens the first three
  // entries of kAwakenOrder, slots 4, 2 and 1, which are the leftmost on the arc.
  for (int i = 0; i < count - 5; ++i) uiMap_.star[kAwakenOrder[i] - 1]->showEffect(true);
}

bool starIcon::starShown(int slot) const {
  return slot >= 1 && slot <= 5 && uiMap_.star[slot - 1]->isVisibleFlagSet();
}

bool starIcon::starAwakened(int slot) const {
  if (slot < 1 || slot > 5) return false;
  // The awakened look is read back from the loaded texture's name; no separate flag is kept, so
  // the answer depends on showEffect swapping pictures.
  const auto& s = *uiMap_.star[slot - 1];
  return s.getTexture().name == s.awakenPath();
}

// ---- myActorIcon ----

myActorIcon::myActorIcon(const HeroIconParams& params) : starIcon(params) {
  // These steps are called directly, not through the virtual init, which would not reach a derived
  // class from here. A boss flag of false still makes the marker here, hidden.
  if (params.boss) initBoss(*params.boss);
  if (params.lvl) initLvl(params.lvl);
  initMcryMarker(params);
  if (params.star && *params.star >= 5 && params.isAwaken.value_or(false)) initAwakenInfo(params.star);
}

void myActorIcon::init(const HeroIconParams& params) {
  if (params.bgType) initBg(params.bgType);
  if (params.color) initColor(params.color);
  if (params.id) initHead(params.id);
  if (params.star) {
    initStar(params.star);
    // The rank label needs both 5 or more stars and an isAwaken of true; an absent flag counts as
    // false.
    if (*params.star >= 5 && params.isAwaken.value_or(false)) initAwakenInfo(params.star);
  }
  if (params.lvl) initLvl(params.lvl);
  if (params.boss.value_or(false)) initBoss(true);
  initMcryMarker(params);
}

void myActorIcon::initMcryMarker(const HeroIconParams& params) {
  // Taken down and rebuilt on every record, so a refresh cannot stack a second marker. An absent
  // isMecry and a false one both end with none.
  if (imgForMcry_) imgForMcry_->removeFromParent();
  if (labForMcry_) labForMcry_->removeFromParent();
  imgForMcry_.reset();
  labForMcry_.reset();
  if (params.isMecry != true) return;
  // Centred on the top edge, so half of the plate stands above the portrait. The text shares its z
  // order and is added after it.
  imgForMcry_ = centredPicture(kMcryPlate, {defWidth_ / 2, defWidth_});
  imgForMcry_->setScale(0.4f);
  addChild(imgForMcry_, kMcryZ);
  LabelParams p;
  p.text = "佣";
  p.size = 23;
  p.color = Color3B{255, 0, 0};
  labForMcry_ = MyLabel::create(p);
  labForMcry_->setAnchorPoint({0.5f, 0.5f});
  labForMcry_->setPosition(defWidth_ / 2, defWidth_ + 3);
  addChild(labForMcry_, kMcryZ);
}

void myActorIcon::initAwakenInfo(std::optional<int> star) {
  // The old label goes before the star test, so calling this with nothing or with fewer than 5
  // stars simply removes it.
  if (awakenLab_) awakenLab_->removeFromParent();
  awakenLab_.reset();
  if (!star || *star < 5) return;
  // 5 stars read index 0, and 12 are capped to 10 and read index 5, the last row.
  const AwakenLook& look = kAwakenLooks[std::min(*star, HeroIconParams::kMaxStar) - 5];
  LabelParams p;
  p.text = getLangTxt(look.text);
  p.size = 24;
  p.color = look.color;
  awakenLab_ = MyLabel::create(p);
  awakenLab_->setAnchorPoint({0.5f, 0.5f});
  // A negative height puts the text below the portrait's lower edge.
  awakenLab_->setPosition(defWidth_ / 2, -15);
  addChild(awakenLab_, kAwakenZ);
}

void myActorIcon::initBoss(bool flag) {
  if (!uiMap_.boss) {
    uiMap_.boss = centredPicture(kBoss, onSide({40, 85}));
    uiMap_.boss->setScale(sideRatio());
    addChild(uiMap_.boss);
  }
  uiMap_.boss->setVisible(flag);
}

void myActorIcon::initLvl(std::optional<std::string> lvl) {
  if (!uiMap_.lvlBg) {
    uiMap_.lvlBg = centredPicture(kLvlBadge, onSide({28, 82}));
    uiMap_.lvlBg->setScale(sideRatio());
    addChild(uiMap_.lvlBg);
    // The number is a child of the badge: it moves, scales and hides with it, and its place is in
    // the badge's unscaled units. Half the width serves for both axes, which suits a badge as high
    // as it is wide.
    const float w = uiMap_.lvlBg->getContentSize().width;
    LabelParams p;
    p.size = 18;
    uiMap_.lvl = MyLabel::newShadow(p);
    uiMap_.lvl->setAnchorPoint({0.5f, 0.5f});
    uiMap_.lvl->setPosition(w / 2, w / 2 - 1);
    uiMap_.lvlBg->addChild(uiMap_.lvl);
  }
  if (!lvl) {
    uiMap_.lvlBg->setVisible(false);
    return;
  }
  uiMap_.lvlBg->setVisible(true);
  uiMap_.lvl->setString(*lvl);
}

// ---- myActorIconPlus ----

myActorIconPlus::myActorIconPlus(const HeroIconParams& params) : myActorIcon(params), m_id(params.id) {
  // The base constructor has applied the other fields by now; only the HP part is left, as init is
  // not run during construction.
  initPer(params);
}

std::shared_ptr<myActorIconPlus> myActorIconPlus::create(const HeroIconParams& params) {
  return make<myActorIconPlus>(params);
}

void myActorIconPlus::init(const HeroIconParams& params) {
  myActorIcon::init(params);
  initPer(params);
}

void myActorIconPlus::initPer(const HeroIconParams& params) {
  // Both HP values are needed. Without them the bars and the death state stay as they were.
  if (!params.hp || !params.maxHp) return;
  const double hp = *params.hp;
  setHP_(hp, *params.maxHp);
  if (!params.mp || MAX_MP <= 0) {
    if (hp == 0) setDead_();
    return;
  }
  // Energy is measured against the shared MAX_MP, not a value from the record, and a unit with no
  // HP shows none.
  setMP_(hp == 0 ? 0 : *params.mp, MAX_MP);
  if (hp == 0) setDead_();
}

void myActorIconPlus::setHP_(double hp, double maxHp) {
  if (m_isDead) return;  // a dead portrait has no bars for good
  if (!uiMap_.hp) {
    uiMap_.hp = progressBar::create(0.8f * defWidth_, kBarH * sideRatio(), 1);
    uiMap_.hp->setPosition(onSide(kHpAt));
    addChild(uiMap_.hp, progressBar::kZOrder);
  }
  // 30 of 120 fills a quarter. A maximum of 0 or less gives an empty bar instead of a division by
  // zero.
  uiMap_.hp->serPer(maxHp > 0 ? hp / maxHp : 0);
}

void myActorIconPlus::setMP_(double mp, double maxMp) {
  if (m_isDead) return;
  if (!uiMap_.mp) {
    uiMap_.mp = progressBar::create(0.8f * defWidth_, kBarH * sideRatio(), 2);
    uiMap_.mp->setPosition(onSide(kMpAt));
    addChild(uiMap_.mp, progressBar::kZOrder);
  }
  uiMap_.mp->serPer(maxMp > 0 ? mp / maxMp : 0);
}

void myActorIconPlus::setDead_() {
  if (m_isDead) return;
  // The level text stays in its own colours: it is out of the tree while
  // everything else turns grey.
  std::shared_ptr<ui::Text> lvl = uiMap_.lvl;
  // Must come before the grey effect, which is set on the whole icon. The local shared_ptr keeps
  // the text alive while it has no parent.
  if (lvl && uiMap_.lvlBg) uiMap_.lvlBg->removeChild(lvl.get(), false);
  // The bars are removed and their pointers cleared, so setSelState finds no bars to show again.
  for (auto* bar : {&uiMap_.hp, &uiMap_.mp}) {
    if (*bar) (*bar)->removeFromParent();
    bar->reset();
  }
  if (MyShaderM) MyShaderM->setEffect(this, SHADERE_GRAY);
  else logError("myActorIconPlus: no shader service; the dead portrait stays in colour");
  if (lvl && uiMap_.lvlBg) uiMap_.lvlBg->addChild(lvl);
  LabelParams p;
  p.text = getLangTxt("阵 亡");
  p.size = 25;
  p.color = Color3B{200, 0, 0};
  // Made after the effect is set, so the red text is not among the nodes present when the icon
  // turns grey.
  deadLab_ = MyLabel::newShadow(p);
  deadLab_->setAnchorPoint({0.5f, 0.5f});
  deadLab_->setPosition(defWidth_ / 2, defWidth_ / 2 - 15);
  addChild(deadLab_);
  m_isDead = true;
}

void myActorIconPlus::setSelState(bool selected, std::optional<int> lineupIdx) {
  if (!uiMap_.selState) {
    uiMap_.selState = iconPart::selState::create(defWidth_);
    uiMap_.selState->setPosition(defWidth_ / 2, defWidth_ / 2);
    addChild(uiMap_.selState, iconPart::selState::kZOrder);
  }
  uiMap_.selState->setVisible(selected);
  m_isSel = selected;
  if (selected) {
    fmtIdx_ = lineupIdx.value_or(0);
    // Passes the width as drawn, own scale included: a side of 100 at scale 0.5 gives 50.
    uiMap_.selState->setLineupIdx(lineupIdx, getContentSize().width * getScaleX());
  } else {
    // 0 stands for no line-up place, both when unselected and when selected without a number.
    fmtIdx_ = 0;
  }
  // The bars have the higher z order and would show over the veil, so they are hidden while it is
  // up. The list copies the pointers, not the bars.
  for (auto& bar : {uiMap_.hp, uiMap_.mp})
    if (bar) bar->setVisible(!selected);
}

void myActorIconPlus::setCommended() {
  if (uiMap_.commended) return;
  uiMap_.commended = iconPart::commended::create(defWidth_);
  addChild(uiMap_.commended, kTopZ, kTopTag);
}

void myActorIconPlus::setKeep(int kind) {
  // The first kind stays: a later call, even with another kind, changes nothing.
  if (uiMap_.keep) return;
  uiMap_.keep = iconPart::keep::create(defWidth_, kind);
  uiMap_.keep->setPosition(0, 0);
  addChild(uiMap_.keep, kTopZ, kTopTag);
}

}  // namespace orv::app
