/*
 * Builds the whole result panel in one pass from the constructor, from the quality change at the
 * top to the unlocked skill at the bottom. The constructor first makes a copy of the hero with the
 * previous colour code, and showData then reads that copy for the old quality text. From there a
 * running cursor moves down over the attribute rows and fixes where the card, the skill heading
 * and the skill go. Without a skill the build ends early, with the upper parts moved down a
 * little.
 */
#include "app/uitab/common/EvolveUpgradePanel.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/models/Hero.h"
#include "app/props/herocolorprop.h"
#include "app/uitab/common/HeroImg.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

struct Tier {
  const char* text;
  Color3B colour;
};
constexpr Tier kTiers[] = {{"白色", {255, 255, 255}}, {"绿色", {99, 239, 61}},  {"蓝色", {0, 255, 255}},
                           {"紫色", {233, 80, 227}},  {"橙色", {244, 161, 71}}, {"红色", {255, 10, 10}}};

// The unlocked skill's heading strip, inset from the plate's edges; the
// dividers beside its words are at most 240 long and never under 60.
constexpr float kHeadingMargin = 30, kDividerGap = 15, kDividerWidth = 240, kMinDivider = 60;

// The tens digit picks the tier and the units digit is the grade within it: 41 gives tier 4, so
// kTiers[3], and grade 1. Codes below 10 or from 70 on have no tier; they give an empty text and
// white.
const Tier* tierOf(int code) {
  const int tier = code / 10;
  return tier >= 1 && tier <= 6 ? &kTiers[tier - 1] : nullptr;
}

}  // namespace

std::string qualityText(int code) {
  const Tier* t = tierOf(code);
  if (!t) return "";
  const int grade = code % 10;
  // Grade 0 is written without a plus, so 40 shows the tier's name alone.
  return getLangTxt(t->text) + (grade > 0 ? "+" + std::to_string(grade) : "");
}

Color3B qualityColour(int code) {
  const Tier* t = tierOf(code);
  return t ? t->colour : Color3B{255, 255, 255};
}

EvolveUpgradePanel::EvolveUpgradePanel(const Hero& hero, std::vector<UpgradeRow> rows, float width)
    : UpgradePanel2(width, "res/common/texture/decorate/evolve_upgradeTitle.png",
                    "res/common/texture/decorate/evolve_upgradeEffect.png") {
  const HeroData& d = hero.getData();
  // When the table has no earlier code for this hero and colour, the current one stands in, and
  // both sides of the arrow then show the same quality.
  const int previous = props::herocolorprop().getUponHeroColorVal(d.id, d.color).value_or(d.color);
  // Of the fields copied here only Color can differ from the given hero's.
  before_ = Hero::create(nlohmann::json{{"ID", d.id},
                                        {"Color", previous},
                                        {"Star", d.star},
                                        {"Lvl", d.lvl},
                                        {"Exp", d.exp},
                                        {"WForza", d.WForza.toDouble()},
                                        {"WAgility", d.WAgility.toDouble()},
                                        {"WWit", d.WWit.toDouble()}},
                         HeroOptions{false, false});
  // showData reads before_, so it can only run once the copy above exists.
  showData(hero, rows);
}

// Defined here, where Hero.h is included, because destroying the unique_ptr to Hero needs the
// complete type.
EvolveUpgradePanel::~EvolveUpgradePanel() = default;

void EvolveUpgradePanel::showData(const Hero& hero, const std::vector<UpgradeRow>& rows) {
  const float top = contentLayout().getContentSize().height - 5;
  block_ = Node::create();
  block_->setPosition(-140, top);
  contentLayout().addChild(block_, 1);

  const int oldCode = before_ ? before_->getData().color : hero.getData().color;
  const int newCode = hero.getData().color;
  auto quality = [](int code, Vec2 anchor, float x) {
    LabelParams p;
    p.text = qualityText(code);
    p.size = 26;
    p.color = qualityColour(code);
    auto t = MyLabel::create(p);
    t->setAnchorPoint(anchor);
    t->setPosition(x, 0);
    return t;
  };
  // Both texts hang from the block's origin: the old one ends 40 left of it, the new one starts 40
  // right of it, which leaves the arrow's place free whatever the lengths of the texts.
  oldText_ = quality(oldCode, {1, 1}, -40);
  newText_ = quality(newCode, {0, 1}, 40);
  block_->addChild(oldText_);
  block_->addChild(newText_);
  const float th = oldText_->getContentSize().height;
  auto arrow = ui::ImageView::create(upgrade::kArrow);
  arrow->setScale(0.6f);
  arrow->setPosition(0, -th / 2);
  block_->addChild(arrow);
  // Counts down from the block's origin, so it is negative. Anything added to contentLayout()
  // instead of the block needs top + cursor to land at the same height.
  float cursor = -(th + 10);

  // The last row counts as the skill only when it isn't also row 0. With four rows and a skill in
  // the last, the loop lays out rows 1 and 2; with none or one it lays out nothing.
  const bool hasSkill = rows.size() > 1 && !rows.back().skill.empty();
  const size_t end = hasSkill ? rows.size() - 1 : rows.size();
  for (size_t i = 1; i < end; ++i) {
    auto row = createItem(rows[i], i % 2 == 1);  // even row numbers counted from 1
    row->setAnchorPoint({0, 1});
    row->setScale(0.73f);
    row->setPosition(-this->width() * 0.45f * 0.73f, cursor);
    block_->addChild(row);
    // The row is drawn at 0.73, so its content height is scaled by the same factor here; a row 40
    // high moves the cursor by 29.2.
    cursor -= 0.73f * row->getContentSize().height;
  }

  auto card = HeroImg::create();
  card->setHeroData(hero);
  card->setMarkerUndisable();
  card->setScale(0.85f);
  card->setPosition(80, top + cursor);
  contentLayout().addChild(card, 1);
  card_ = card;
  cursor -= 10;

  // With no skill to show, the block and the card go down by the same 60, which keeps them aligned
  // with each other. heading_ stays null on this path, so skillHeading() returns nullptr.
  if (!hasSkill) {
    block_->setPosition(block_->getPosition().x, block_->getPosition().y - 60);
    card_->setPosition(card_->getPosition().x, card_->getPosition().y - 60);
    return;
  }
  const float y = top + cursor;
  // The heading has a strip of its own across the plate, centred on the
  // panel's axis: a longer translation is drawn smaller rather than past the
  // strip, and the dividers take what is left on either side of it.
  const float stripW = kPlateSize.width - 2 * kHeadingMargin;
  LabelParams hp;
  hp.text = getLangTxt("解锁新技能");
  hp.size = 22;
  hp.color = Color3B{0, 255, 255};
  heading_ = MyLabel::create(hp);
  // Keeps room for a gap of 15 and a divider of at least 60 on both sides, 150 in all. It has to
  // come before the heading is measured, since the dividers are sized from that width.
  heading_->setFitWidth(stripW - 2 * (kDividerGap + kMinDivider));
  const float hw = heading_->getContentSize().width, hh = heading_->getContentSize().height;
  auto strip = ui::Layout::create();
  strip->setName("skillHeading");
  strip->setAnchorPoint({0.5f, 1});
  strip->setContentSize({stripW, hh});
  strip->setPosition(0, y);
  contentLayout().addChild(strip, 1);
  heading_->setAnchorPoint({0.5f, 0.5f});
  heading_->setPosition(stripW / 2, hh / 2);
  strip->addChild(heading_, 1);
  // In a strip 500 wide, a heading 350 wide leaves (500 - 350) / 2 - 15 = 60 for each divider, and
  // one 100 wide leaves 185.
  const float dividerW = std::min(kDividerWidth, (stripW - hw) / 2 - kDividerGap);
  for (int side = 0; side < 2; ++side) {
    auto divider = ui::ImageView::create("res/common/texture/division_blue.png");
    // Each divider is anchored at its inner end, so scaling it stretches it away from the words
    // and the gap stays 15.
    divider->setAnchorPoint({side == 0 ? 1.0f : 0.0f, 0.5f});
    const float w = divider->getContentSize().width;
    if (w > 0) divider->setScaleX(dividerW / w);
    divider->setPosition(stripW / 2 + (side == 0 ? -1 : 1) * (hw / 2 + kDividerGap), hh / 2);
    strip->addChild(divider, 1);
  }
  const UpgradeRow& s = rows.back();
  auto skill = createSkillItem(s.skill, s.title, s.info.value_or(""));
  skill->setPosition(-skill->getContentSize().width / 2, y - hh - 5);
  contentLayout().addChild(skill, 1);
}

}  // namespace orv::app
