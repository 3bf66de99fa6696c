/*
 * Lays out the growth result panels from shared pieces: valueRow() and skillFrameOf() serve both
 * panel families. UpgradePanel works bottom up: setData() stacks the rows, derives the height from
 * them and only then calls build() for the plate and title. UpgradePanel2 starts from a plate of
 * fixed size whose centre is the panel's origin, and its subclasses hang their content downward
 * from the top of contentLayout(). The subclasses do their work in their constructors, so the
 * title paths, the rows and the privilege view hook must be ready by then.
 */
#include "app/uitab/common/UpgradePanel.h"

#include <charconv>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/ClipLayout.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr float kFontSize2 = 25;
constexpr Color3B kNameColour{104, 184, 125}, kTitleColour{248, 212, 10};

std::shared_ptr<ui::Text> label(const std::string& text, float size, Color3B colour, bool outline = false) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = colour;
  if (outline) p.outlineColor = LabelColor(Color3B{0, 0, 0});
  return outline ? MyLabel::newOutline(p) : MyLabel::create(p);
}

std::shared_ptr<ui::ImageView> picture(const std::string& path, Vec2 anchor) {
  auto v = ui::ImageView::create(path);
  v->setAnchorPoint(anchor);
  return v;
}

// The key's unit id and skill index; nothing for a key of another form.
std::optional<std::pair<int, int>> splitSkillKey(const std::string& key) {
  const size_t bar = key.find('_');
  if (bar == std::string::npos) return std::nullopt;
  int unit = 0, idx = 0;
  auto a = std::from_chars(key.data(), key.data() + bar, unit);
  auto b = std::from_chars(key.data() + bar + 1, key.data() + key.size(), idx);
  // Both numbers must parse and use up their whole side of the bar. "12_3" gives 12 and 3, while
  // "12_", "12_3x" and "1_2_3" give nothing, as does a number too large for an int.
  if (a.ec != std::errc() || a.ptr != key.data() + bar || b.ec != std::errc() || b.ptr != key.data() + key.size())
    return std::nullopt;
  return std::pair{unit, idx};
}

engine::NodePtr titleOf(const std::string& titlePath, const std::string& lightPath) {
  auto title = make<EffectUI>();
  title->createImageWithRotateBG(titlePath, lightPath);
  return title;
}

}  // namespace

namespace upgrade {

std::string skillFrameOf(const std::string& skillKey) {
  const auto key = splitSkillKey(skillKey);
  const props::SkillRow* row = key ? props::skillprop().getProp(key->first, key->second) : nullptr;
  if (!row) logInfo("result panel: skill %s has no row; the other frame", skillKey.c_str());
  // A malformed key and a key without a row end the same way, in the other frame, so a caller gets
  // a usable path for any string.
  return row && row->IsPassive == 0 ? kActiveFrame : kOtherFrame;
}

// The strip sets the row's height even when it is hidden, so rows with and without it stack
// evenly. Label and info are passed through getLangTxt, while the two values are shown as they
// come.
engine::NodePtr valueRow(float width, float shift, const UpgradeRow& r, bool withStrip) {
  auto row = ui::Layout::create();
  row->setAnchorPoint({0, 0});
  auto strip = ui::ImageView::create(kStrip);
  strip->ignoreContentAdaptWithSize(false);
  const float h = strip->getContentSize().height;
  strip->setContentSize({width, h});
  strip->setAnchorPoint({0, 0.5f});
  strip->setPosition(0, h / 2);
  strip->setVisible(withStrip);
  row->addChild(strip);
  row->setContentSize({width, h});
  const float y = h / 2;
  auto name = label(getLangTxt(r.label), kFontSize2, kNameColour);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(10, y);
  row->addChild(name, 1);
  const bool info = r.info.has_value();
  // An info text moves the value columns left to make room. At width 350 and shift 0 the old value
  // ends at 227.5, the arrow is centred at 255.5 and the new value starts at 280; with info these
  // become 140, 157.5 and 175, and the info is centred at 280.
  auto before = label(r.orign.text, kFontSize2, {255, 255, 255}, true);
  before->setAnchorPoint({1, 0.5f});
  before->setPosition((info ? 0.4f : 0.65f) * width + shift, y);
  row->addChild(before, 1);
  auto arrow = picture(kArrow, {0.5f, 0.5f});
  arrow->setScale(0.6f);
  arrow->setPosition((info ? 0.45f : 0.73f) * width + shift, y);
  row->addChild(arrow, 1);
  auto after = label(r.curr.text, kFontSize2, {255, 255, 255}, true);
  after->setAnchorPoint({0, 0.5f});
  after->setPosition((info ? 0.5f : 0.8f) * width + shift, y);
  row->addChild(after, 1);
  if (info) {
    auto extra = label(getLangTxt(*r.info), kFontSize2, {0, 255, 0});
    extra->setAnchorPoint({0.5f, 0.5f});
    extra->setPosition(0.8f * width + shift, y);
    row->addChild(extra, 1);
  }
  row->setName("valueRow");
  return row;
}

}  // namespace upgrade

UpgradePanel::UpgradePanel(std::optional<float> width) : width_(width.value_or(kDefaultWidth)) {
  setAnchorPoint({0, 0});
}

NodePtr UpgradePanel::createItem(const UpgradeRow& row, bool withStrip) const {
  return upgrade::valueRow(width_, 0, row, withStrip);
}

// Puts the two heroes' icons at a quarter and three quarters of the width, on a strip stretched to
// double height. A null hero still gets an icon, made from default parameters, so the arrow keeps
// something on both sides.
NodePtr UpgradePanel::createHeroInfoItem(const Hero* orign, const Hero* curr) const {
  auto row = ui::Layout::create();
  row->setAnchorPoint({0, 0});
  auto strip = ui::ImageView::create(upgrade::kStrip);
  strip->ignoreContentAdaptWithSize(false);
  const float h = 2 * strip->getContentSize().height;
  strip->setContentSize({width_, h});
  strip->setAnchorPoint({0, 0});
  row->addChild(strip);
  row->setContentSize({width_, h});
  int side = 0;
  for (const Hero* hero : {orign, curr}) {
    HeroIconParams p;
    if (hero) {
      p.id = hero->getData().id;
      p.star = hero->getData().star;
      p.color = hero->getData().color;
    }
    auto icon = ActorIcon::create(p);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(width_ * (side == 0 ? 0.25f : 0.75f), h / 2);
    row->addChild(icon, 1);
    ++side;
  }
  auto arrow = picture(upgrade::kArrow, {0.5f, 0.5f});
  arrow->setPosition(width_ / 2, h / 2);
  row->addChild(arrow, 1);
  return row;
}

NodePtr UpgradePanel::createSkillItem(const std::string& skillKey, const std::string& title, const std::string& info,
                                      bool withStrip) const {
  auto row = ui::Layout::create();
  row->setAnchorPoint({0, 0});
  auto pic = picture("res/common/icons/skill/" + skillKey + ".png", {0.5f, 0.5f});
  const Size ps = pic->getContentSize();
  auto box = ClipLayout::create();
  box->setAnchorPoint({0, 0});
  box->setContentSize({0.8f * ps.width, 0.8f * ps.height});
  box->setCoreRectClipp(5);
  pic->setScale(0.7f);
  pic->setPosition(0.4f * ps.width, 0.4f * ps.height);
  box->addChild(pic);
  auto frame = picture(upgrade::skillFrameOf(skillKey), {0.5f, 0.5f});
  frame->setScale(0.8f);
  frame->setPosition(0.4f * ps.width, 0.4f * ps.height);
  box->addChild(frame, 1);
  auto name = label(getLangTxt(title), 22, kTitleColour);
  name->setAnchorPoint({0, 1});
  LabelParams dp;
  dp.text = getLangTxt(info);
  dp.size = 18;
  dp.fix = 310;
  auto desc = MyLabel::newCustom(dp);
  desc->setAnchorPoint({0, 1});
  // The taller of the texts and the picture box decides the height. With a picture 100 high, a
  // name of 26 and a description of 60, h is max(106, 80) = 106 and the row is 126 high.
  const float h = std::max(name->getContentSize().height + desc->getContentSize().height + 20, 0.8f * ps.height);
  auto strip = ui::ImageView::create(upgrade::kStrip);
  strip->ignoreContentAdaptWithSize(false);
  // The row takes the strip texture's own width, not the panel's width_.
  const float sw = strip->getContentSize().width;
  strip->setContentSize({sw, h + 20});
  strip->setAnchorPoint({0, 0});
  strip->setVisible(withStrip);
  row->addChild(strip);
  row->setContentSize({sw, h + 20});
  box->setPosition(10, 0);
  row->addChild(box, 1);
  const float boxRight = 10 + box->getContentSize().width, boxTop = box->getContentSize().height;
  name->setPosition(boxRight + 10, boxTop + 10);
  row->addChild(name, 1);
  desc->setPosition(boxRight + 10, boxTop + 10 - name->getContentSize().height);
  row->addChild(desc, 1);
  row->setName("skillRow");
  return row;
}

void UpgradePanel::setData(const std::vector<UpgradeRow>& rows) {
  auto layer = Node::create();
  layer->setAnchorPoint({0, 0});
  float running = 0;
  // Stripes alternate upward from the last row: of four value rows, the fourth and second carry
  // the strip. A skill row forces the flag off, so the flip after it gives a value row above it a
  // strip.
  bool strip = true;
  // Sized up front because the loop fills them from the last index down, while readers expect the
  // first row at index 0.
  rowNodes_.assign(rows.size(), nullptr);
  rowStrips_.assign(rows.size(), false);
  // From the last row up, so that the first ends on top.
  for (size_t k = rows.size(); k-- > 0;) {
    const UpgradeRow& r = rows[k];
    NodePtr node;
    if (r.custom == UpgradeRow::SKILL_INFO) {
      strip = false;
      node = createSkillItem(r.skill, r.title, r.info.value_or(""), false);
    } else if (r.custom == UpgradeRow::HERO_STAR || r.custom == UpgradeRow::HERO_EVOLVE) {
      node = createHeroInfoItem(r.orignHero, r.currHero);
    } else {
      node = createItem(r, strip);
    }
    // Hero rows count as striped whatever the flag says, because createHeroInfoItem() leaves its
    // strip visible.
    rowStrips_[k] = r.custom == UpgradeRow::SKILL_INFO ? false : (r.custom.empty() ? strip : true);
    node->setPosition(0, running);
    layer->addChild(node);
    rowNodes_[k] = node;
    strip = !strip;
    running += node->getContentSize().height;
  }
  layer->setPosition(0, 20);
  // The height must be known before build(), which sizes the plate and places the title by it. The
  // 80 is 20 below the rows, where the layer starts, and 60 above them: rows of 200 give a panel
  // of 280.
  height_ = running + 80;
  build();
  setContentSize({width_, height_});
  addChild(layer, 4);
}

void UpgradePanel::build() {
  NineSliceParams p;
  p.path = "res/common/texture/background/bg_9.png";
  p.width = width_;
  p.height = height_;
  auto plate = NineEnabledImageView::create(p);
  plate->setAnchorPoint({0, 0});
  addChild(plate, 1);
  // Reads the two effect paths, so a subclass has to set them before it calls setData().
  title_ = titleOf(effect_title_path, effect_bg_path);
  title_->setPosition(width_ / 2, height_);
  addChild(title_, 3);
}

UpgradePanel2::UpgradePanel2(float width, std::string titlePath, std::string lightPath) : width_(width) {
  setAnchorPoint({0, 0});
  createUI(titlePath, lightPath);
}

void UpgradePanel2::createUI(const std::string& titlePath, const std::string& lightPath) {
  // The plate is stretched to the panels' size: the quality-up panel's five
  // rows, the card beside them and the unlocked skill under them stand on
  // it, above the confirm button.
  plate_ = picture(kPlate, {0.5f, 0.5f});
  plate_->setScale9Enabled(true);
  plate_->ignoreContentAdaptWithSize(false);
  plate_->setContentSize(kPlateSize);
  const Size ps = plate_->getContentSize();
  auto dim = ui::Layout::create();
  dim->setBackGroundColor({0, 0, 0});
  dim->setBackGroundColorOpacity(180);
  dim->setContentSize(ps);
  dim->setAnchorPoint({0.5f, 0.5f});
  addChild(dim);
  addChild(plate_, 1);
  auto title = titleOf(titlePath, lightPath);
  // Positions here count from the plate's centre. With a height of 540 the top edge is at 270 and
  // the title at 280; the content area runs from -195 up to 240, and the button sits at -232.5.
  title->setPosition(0, ps.height / 2 + 10);
  addChild(title, 3);
  contentLayout_ = ui::Layout::create();
  contentLayout_->setAnchorPoint({0, 0});
  contentLayout_->setContentSize({10, ps.height - 105});
  // The area starts on the centre line, so its children use negative x for the left half; its
  // width of 10 does not bound them.
  contentLayout_->setPosition(0, -ps.height / 2 + 75);
  addChild(contentLayout_, 2);
  NineEnabledButton::Events ev;
  // The event is looked up at the moment of the click, so setConfirmEvent() may come after
  // construction. The handler holds a plain pointer to the panel, so the button must not be used
  // beyond the panel's life.
  ev.ended = [this](ui::Widget&, TouchEventType) { runConfirm(); };
  confirmBtn_ = NineEnabledButton::create(kit::kConfirmButton, getLangTxt("确 定"), ev);
  confirmBtn_->setPosition(0, -ps.height / 2 + 37.5f);
  addChild(confirmBtn_, 3);
}

NodePtr UpgradePanel2::createItem(const UpgradeRow& row, bool withStrip) const {
  return upgrade::valueRow(width_, config().isEnglish() ? 30 : 0, row, withStrip);
}

NodePtr UpgradePanel2::createSkillItem(const std::string& skillKey, const std::string& title,
                                       const std::string& info) const {
  auto node = Node::create();
  node->setAnchorPoint({0, 1});
  // The node declares no height and its children hang below y = 0, so a caller cannot stack
  // further content by its content size.
  node->setContentSize({520, 0});
  auto frame = picture(upgrade::skillFrameOf(skillKey), {0, 1});
  node->addChild(frame);
  const Size fs = frame->getContentSize();
  auto pic = picture("res/common/icons/skill/" + skillKey + ".png", {0.5f, 0.5f});
  pic->setScale(0.9f);
  pic->setPosition(fs.width / 2, -fs.height / 2);
  // Drawn behind the frame, unlike in UpgradePanel's skill row, where the frame is added over the
  // picture.
  node->addChild(pic, -1);
  const float x = fs.width + 20;
  auto name = label(getLangTxt(title), 25, kTitleColour);
  name->setAnchorPoint({0, 1});
  name->setPosition(x, 0);
  node->addChild(name);
  // The description gets what the frame leaves of the 520: a frame 100 wide puts the text at x =
  // 120 with 400 to fill.
  auto desc = CustomListLabel::create(520 - x);
  RunAttr run;
  run.color = Color3B{255, 255, 255};
  run.fontSize = 20;
  desc->addHorizontalItem(run, std::nullopt, getLangTxt(info));
  desc->setAnchorPoint({0, 1});
  desc->setPosition(x, -name->getContentSize().height - 5);
  node->addChild(desc);
  node->setName("skillRow");
  return node;
}

TeamUpgradePanel::TeamUpgradePanel(std::vector<UpgradeRow> rows, std::optional<float> width,
                                   std::optional<int> teamLevel)
    : UpgradePanel(width), rows_(std::move(rows)) {
  // Up to team level 10 the hero level cap does not move.
  const int level = teamLevel.value_or(Player && Player->getData() ? Player->getData()->lvl : 1);
  // Row index 3 is the hero level cap, and both its sides become 10, so rows() returns the
  // adjusted values too. At level 10 it shows 10 to 10; at 11 the caller's values stay. Without a
  // level or a player record the level counts as 1, and a list of fewer than four rows is left
  // alone.
  if (level <= 10 && rows_.size() >= 4) rows_[3].orign = rows_[3].curr = 10;
  setName("TeamUpgradePanel");
  // Set ahead of setData(), which builds the title from these paths.
  effect_title_path = "res/common/texture/decorate/team_upgradeTitle.png";
  effect_bg_path = "res/common/texture/decorate/team_upgradeEffect.png";
  setData(rows_);
}

StarUpgradePanel::StarUpgradePanel(const Hero& hero, std::vector<UpgradeRow> rows, float width, bool isAwaken)
    : UpgradePanel2(width,
                    isAwaken ? "res/common/texture/decorate/awaken_upgradeTitle.png"
                             : "res/common/texture/decorate/star_upgradeTitle.png",
                    "res/common/texture/decorate/star_upgradeEffect.png") {
  const HeroData& d = hero.getData();
  // The state before the step: one star lower (an awakening adds one too).
  before_ = Hero::create(nlohmann::json{{"ID", d.id},
                                        {"Color", d.color},
                                        {"Star", std::max(0, d.star - 1)},
                                        {"Lvl", d.lvl},
                                        {"Exp", d.exp},
                                        {"WForza", d.WForza.toDouble()},
                                        {"WAgility", d.WAgility.toDouble()},
                                        {"WWit", d.WWit.toDouble()}},
                         HeroOptions{false, false});
  // The layout runs down from here. With a top of 435 the cards stand on 225, the arrow is centred
  // at 330 and the first row hangs from 215.
  const float top = contentLayout().getContentSize().height;
  const Hero* pair[2] = {before_.get(), &hero};
  for (int i = 0; i < 2; ++i) {
    auto card = HeroImg::create();
    if (pair[i]) card->setHeroData(*pair[i]);
    card->setMarkerUndisable();
    // Scales the card to a height of 210, the figure the arrow and the rows below are placed by.
    card->setScale(210 / HeroImg::kHeight);
    // The old card is held by its right edge at -40 and the new one by its left edge at 40, which
    // leaves 80 for the arrow whatever the cards' width.
    card->setAnchorPoint({i == 0 ? 1.0f : 0.0f, 0});
    card->setPosition(i == 0 ? -40 : 40, top - 210);
    contentLayout().addChild(card);
    cards_[i] = card;
  }
  auto arrow = picture(upgrade::kArrow, {0.5f, 0.5f});
  arrow->setPosition(0, top - 105);
  contentLayout().addChild(arrow);
  float y = top - 210 - 10;
  // The first row of the list is not shown. Each shown row is re-anchored to its top left corner,
  // so y is its upper edge and drops by the row's height.
  for (size_t i = 1; i < rows.size(); ++i) {
    auto node = createItem(rows[i], i % 2 == 1);  // rows 2, 4 ... counted from 1
    node->setAnchorPoint({0, 1});
    node->setPosition(-0.45f * this->width(), y);
    contentLayout().addChild(node);
    y -= node->getContentSize().height;
  }
}

// Defined here because the header only declares Hero, and the unique_ptr to it needs the full type
// to delete it.
StarUpgradePanel::~StarUpgradePanel() = default;

// One hook shared by all VIP panels, empty until someone assigns to the returned reference. The
// constructor reads it, so a view assigned later shows only in panels made after that.
std::function<NodePtr(int, const std::string&)>& VipUpgradePanel::privilegeView() {
  static std::function<NodePtr(int, const std::string&)> view;
  return view;
}

VipUpgradePanel::VipUpgradePanel(int vipLvl, float width)
    : UpgradePanel2(width, "res/common/texture/decorate/vip_upgradeTitle.png",
                    "res/common/texture/decorate/evolve_upgradeEffect.png"),
      vipLvl_(vipLvl) {
  setName("VipUpgradePanel");
  const float top = contentLayout().getContentSize().height;
  auto holder = Node::create();
  holder->setPosition(0, top);
  contentLayout().addChild(holder, 10);
  auto plate = picture("res/common/texture/background/bg_name_8.png", {0.5f, 1});
  holder->addChild(plate);
  const float ph = plate->getContentSize().height;
  auto vip = picture("res/common/texture/VIP.png", {0, 0.5f});
  vip->setScale(1.2f);
  auto level = label(" " + std::to_string(vipLvl_) + " ", 30, {255, 255, 255});
  level->setAnchorPoint({0, 0.5f});
  auto esp = picture("res/uitab/uiVip/textures/vip_esp.png", {0, 0.5f});
  esp->setScale(0.9f);
  // Content sizes do not include the scale, so it is multiplied in by hand and must match the
  // setScale calls above. Drawn widths of 60, 30 and 54 add up to 144 and start at -72, -12 and
  // 18, which centres the group.
  const float w1 = vip->getContentSize().width * 1.2f, w2 = level->getContentSize().width,
              w3 = esp->getContentSize().width * 0.9f;
  float x = -(w1 + w2 + w3) / 2;
  for (auto [node, w] : {std::pair<NodePtr, float>{vip, w1}, {level, w2}, {esp, w3}}) {
    node->setPosition(x, -ph / 2);
    holder->addChild(node, 1);
    x += w;
  }
  NodePtr view = privilegeView() ? privilegeView()(vipLvl_, "up_panel") : nullptr;
  // An unset hook and a hook that returns null both end in an empty node, so the placing below
  // needs no check.
  if (!view) view = Node::create();
  const float vh = view->getContentSize().height;
  view->setAnchorPoint({0.5f, 0});
  // Anchored at its bottom, the view is lowered by its own height so that its top lies 5 under the
  // plate: a plate of 40 and a view of 100 give y = -145 and a top at -45.
  view->setPosition(0, -ph - vh - 5);
  holder->addChild(view);
}

// Takes the same path as the button's release, so it does nothing while no event is set.
void VipUpgradePanel::confirm() { runConfirm(); }

}  // namespace orv::app
