/*
 * Draws the parts of the hero popup from a HeroModel, the prop tables and the bag. The create
 * functions lay out the fixed widgets with empty texts and pictures; setData and setHeroID then
 * refill those same widgets for each hero, so every state set for one hero has to be set or undone
 * for the next. Skill plates and the tooltip are made on first use and kept. The chip count can be
 * re-read alone through refresh. Touch callbacks hold weak pointers, as the widgets that store
 * them are children of the part they call.
 */
#include "app/uitab/handbook/heroDetail/HeroDetailParts.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/models/BagM.h"
#include "app/props/heroprop.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kPanelPlate = "res/common/texture/background/bg_19.png";
constexpr const char* kSkillPlate = "res/common/texture/background/bg_black_2.png";
constexpr const char* kTooltipSound = "res/common/sounds/effect/button/panel_3_open.mp3";
constexpr const char* kSourceSound = "res/common/sounds/effect/button/panel_2_open.mp3";
// For the plain words of the unlock line; the name of a colour is drawn in that colour.
constexpr Color3B kGrey{150, 150, 150};

std::shared_ptr<ui::Text> label(const std::string& text, float size, Color3B color, bool outline = false) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = color;
  return outline ? MyLabel::newOutline(p) : MyLabel::create(p);
}

void playButtonSound(const char* path, const void* owner) {
  // Without an Audio object the press is simply silent.
  if (Audio) Audio->playSound(path, owner, false);
}

}  // namespace

// ---- HeroIcon ----

std::shared_ptr<HeroIcon> HeroIcon::create() {
  // The stacking order is picture 0, frame 1, then badge, name and stars at 2. The name sits 18
  // above the top edge, outside the content size, so the parent needs free room there.
  auto v = make<HeroIcon>();
  v->setContentSize({imgHero::kWidth, imgHero::kHeight});
  v->setAnchorPoint({0.5f, 0.5f});
  v->img_ = imgHero::create();
  v->img_->setPosition(imgHero::kWidth / 2, imgHero::kHeight / 2);
  v->addChild(v->img_, 0);
  v->frame_ = ui::ImageView::create();
  v->frame_->setScale9Enabled(true);
  v->frame_->setContentSize({222, 247});
  v->frame_->setAnchorPoint({0.5f, 0.5f});
  v->frame_->setPosition(imgHero::kWidth / 2 - 3, imgHero::kHeight / 2 - 3);
  v->addChild(v->frame_, 1);
  v->badge_ = ui::ImageView::create();
  v->badge_->setPosition(40, imgHero::kHeight - 30);
  v->addChild(v->badge_, 2);
  v->name_ = label("", 22, Color3B::white(), true);
  v->name_->setPosition(imgHero::kWidth / 2, imgHero::kHeight + 18);
  v->addChild(v->name_, 2);
  v->stars_ = imgStar::create();
  v->stars_->setPosition(8, 40);  // the column at the left, above the bottom edge
  v->addChild(v->stars_, 2);
  return v;
}

// Folds the star number into the four values that have a badge and a background: 0 to 3 give 3, 4
// gives 4, 5 and 6 give 5, and 7 or more gives 6.
int HeroIcon::realStarBucket(int realStar) {
  if (realStar <= 3) return 3;
  if (realStar == 4) return 4;
  if (realStar <= 6) return 5;
  return 6;
}

void HeroIcon::setHeroRealStar(int realStar) {
  const int bucket = realStarBucket(realStar);
  badge_->loadTexture("res/common/texture/color/hero/" + std::to_string(bucket) + ".png");
  img_->setHeroRealStarBg(bucket);
}

// Two separate gradings meet here: the name and the frame follow the model's color, while the
// badge and the background follow RealStar from the hero table. A hero without a table row counts
// as 0 and so gets bucket 3.
void HeroIcon::setData(const HeroModel& model) {
  const HeroNameM::FullName full = HeroNameM::getHeroFullName(model.name, model.color);
  name_->setString(full.fullName);
  name_->setTextColor({full.color.r, full.color.g, full.color.b, 255});
  img_->setHeroView(model.id);
  const props::HeroRow* row = props::heroprop().getProp(model.id);
  setHeroRealStar(row ? row->RealStar : 0);
  // A hero not owned has the picture, badge and background greyed, while frame, name and stars
  // keep their colours. The reset branch matters because the nodes are reused: paging from a
  // missing hero to an owned one would otherwise stay grey.
  grey_ = !model.have;
  if (MyShaderM) {
    for (Node* n : {static_cast<Node*>(&img_->hero()), static_cast<Node*>(badge_.get()),
                    static_cast<Node*>(&img_->realStarBg())}) {
      if (grey_) MyShaderM->setEffect(n, SHADERE_GRAY);
      else MyShaderM->resetDefault(n);
    }
  }
  frame_->loadTexture("res/common/texture/color/hero/" + std::to_string(model.color) + ".png");
  stars_->setStar(model.star);
}

// ---- HeroChipPanel ----

std::shared_ptr<HeroChipPanel> HeroChipPanel::create(std::function<void(std::optional<int>)> callback) {
  auto v = make<HeroChipPanel>();
  v->callback_ = std::move(callback);
  v->setContentSize({kWidth, 100});
  v->setAnchorPoint({0.5f, 0.5f});
  auto bg = ui::ImageView::create(kPanelPlate);
  bg->setScale9Enabled(true);
  bg->setContentSize({kWidth, 100});
  // Under the whole panel: placed by its middle with the corner anchor, the
  // plate stood half a panel up and right of the texts it backs.
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(kWidth / 2, 50);
  bg->setName("chipPlate");
  v->addChild(bg);
  v->name_ = label("", 24, {0, 255, 255});
  v->name_->setAnchorPoint({0, 0.5f});
  v->name_->setPosition(kTextX, 75);
  // A long name with its "(Soul stone)" is drawn smaller within the panel.
  v->name_->setFitWidth(kWidth - kTextX - 10);
  v->addChild(v->name_);
  // Caption, count and need get no position here. Each one's x depends on the widths before it, so
  // refresh places all three.
  v->caption_ = label(getLangTxt("拥有") + ": ", 20, {172, 176, 206});
  v->caption_->setAnchorPoint({0, 0.5f});
  v->addChild(v->caption_);
  v->chipNum_ = label("", 20, Color3B::white());
  v->chipNum_->setName("chipNum");
  v->chipNum_->setAnchorPoint({0, 0.5f});
  v->addChild(v->chipNum_);
  v->total_ = label("", 20, Color3B::white());
  v->total_->setName("totalNum");
  v->total_->setAnchorPoint({0, 0.5f});
  v->addChild(v->total_);
  // The button is a child of the panel and stores this callback; a strong pointer in it would form
  // a cycle and the panel would never be freed.
  std::weak_ptr<Node> weak = v;
  v->btn_ = CustomButton::create(getLangTxt("出 处"), 1, [weak](int) {
    if (auto self = std::static_pointer_cast<HeroChipPanel>(weak.lock())) self->onButton();
  });
  v->btn_->getTarget()->setScale9Enabled(true);
  v->btn_->getTarget()->setContentSize({kButtonW, 50});
  v->btn_->createTitleLab(22);
  v->btn_->setOutlineTitle(getLangTxt("出 处"));
  v->btn_->setPosition(kWidth - kEdge - kButtonW / 2, 30);
  v->addChild(v->btn_);
  return v;
}

void HeroChipPanel::setData(const HeroModel& model) {
  // Stays empty for a hero not owned, and onButton passes it on like that.
  heroID_ = model.have ? std::optional<int>(model.id) : std::nullopt;
  clipItemID_ = model.clipItemID;
  name_->setString(model.name + "(" + getLangTxt("灵魂石") + ")");
  // The icon is created for one item id, so each hero gets a new one. The old one must leave the
  // panel first or it would stay beneath.
  if (icon_) icon_->removeFromParent();
  icon_ = uiBaseGoodsIcon::create(clipItemID_);
  icon_->setLen(70);
  icon_->setPosition(15, 15);
  addChild(icon_);
  // When the hero can be called the count stands alone in white. Otherwise it takes the kShort
  // colour and the need follows, so 7 stones of 10 read "7/10".
  if (model.canCall) {
    chipNum_->setTextColor({255, 255, 255, 255});
    total_->setVisible(false);
  } else {
    chipNum_->setTextColor({kShort.r, kShort.g, kShort.b, 255});
    total_->setString("/" + std::to_string(model.needChipNum));
    total_->setVisible(true);
  }
  // Comes last because refresh looks up clipItemID_ and measures total_, whose text and visibility
  // are settled above.
  refresh();
}

void HeroChipPanel::refresh() {
  // Without a bag the count shows 0.
  chipNum_->setString(std::to_string(BagM ? BagM->getNumById(clipItemID_) : 0));
  // The caption, the count and the need read as one line that ends before
  // the sources button: a long count is drawn smaller as a whole rather
  // than run under the button's face.
  const float room = kWidth - kEdge - kButtonW - kGap - kTextX;
  // A hidden need still holds the text of an earlier hero, so its width must not count.
  const float totalW = total_->isVisible() ? total_->getContentSize().width : 0;
  const float lineW = caption_->getContentSize().width + chipNum_->getContentSize().width + totalW;
  const float scale = lineW > room ? room / lineW : 1;
  float x = kTextX;
  for (auto* t : {caption_.get(), chipNum_.get(), total_.get()}) {
    t->setScale(scale);
    t->setPosition(x, 35);
    x += t->getContentSize().width * scale;
  }
}

void HeroChipPanel::onButton() {
  playButtonSound(kSourceSound, this);
  if (callback_) callback_(heroID_);
}

// ---- HeroSkillItem ----

std::shared_ptr<HeroSkillItem> HeroSkillItem::create() {
  // The plate lies at the bottom, then icon 1, frame 2 and type mark 3, with icon and frame
  // sharing one centre. Touch is enabled on the item itself because the skill list puts its
  // listener there.
  auto v = make<HeroSkillItem>();
  v->setContentSize({kWidth, kHeight});
  v->setAnchorPoint({0.5f, 0.5f});
  auto bg = ui::ImageView::create(kSkillPlate);
  bg->setScale9Enabled(true);
  bg->setContentSize({kWidth, kHeight});
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(kWidth / 2, kHeight / 2);
  v->addChild(bg);
  v->icon_ = ui::ImageView::create();
  v->icon_->setContentSize({78, 78});
  v->icon_->setAnchorPoint({0.5f, 0.5f});
  v->icon_->setPosition(60, kHeight / 2);
  v->addChild(v->icon_, 1);
  v->frame_ = ui::ImageView::create();
  v->frame_->setAnchorPoint({0.5f, 0.5f});
  v->frame_->setPosition(60, kHeight / 2);
  v->addChild(v->frame_, 2);
  v->type_ = ui::ImageView::create();
  v->type_->setAnchorPoint({0, 0.5f});
  v->type_->setPosition(0, kHeight / 2);
  v->addChild(v->type_, 3);
  v->name_ = label("", 24, Color3B::white(), true);
  v->name_->setAnchorPoint({0, 0.5f});
  v->name_->setPosition(110, 60);
  // A name longer than the plate's room right of the icon (English ones
  // run to three words) is drawn smaller; the unlock line below leaves no
  // height for a second line.
  v->name_->setFitWidth(kWidth - 110 - kTextRight);
  v->addChild(v->name_, 1);
  v->setTouchEnabled(true);
  return v;
}

// IsPassive 0 means an active skill, which gets its own frame, type mark and name colour. The icon
// file is named by hero and slot, so hero 12 with slot 3 loads 12_3.png.
void HeroSkillItem::setData(const props::SkillRow& row) {
  slot_ = row.SkillIdx;
  name_->setString(row.Name.pick());
  const bool active = row.IsPassive == 0;
  frame_->loadTexture(active ? "res/common/texture/color/goods/4.png" : "res/common/texture/color/goods/0.png");
  type_->loadTexture(active ? "res/common/texture/decorate/skill_type_1.png"
                            : "res/common/texture/decorate/skill_type_2.png");
  const Color3B c = active ? Color3B{214, 184, 3} : Color3B{230, 235, 255};
  name_->setTextColor({c.r, c.g, c.b, 255});
  icon_->loadTexture("res/common/icons/skill/" + std::to_string(row.HeroID) + "_" + std::to_string(row.SkillIdx) +
                     ".png");
  // The unlock row is looked up by slot alone, so a slot has the same condition for every hero.
  // Without a row, 0 is passed and the line stays empty.
  const props::SkillUpRow* up = props::skillupprop().getProp(row.SkillIdx);
  setInfo(up ? up->OpenNeedHeroColor : 0);
}

// Code 10 gives one grey text; 20, 30 and 40 give three, with the colour's name in the middle, so
// 30 puts a blue word between two grey ones. Other codes give none. The number of parts varies, so
// the old labels are removed and new ones made rather than refilled.
void HeroSkillItem::setInfo(int colourCode) {
  for (auto& t : info_) t->removeFromParent();
  info_.clear();
  std::vector<std::pair<std::string, Color3B>> parts;
  if (colourCode == 10) {
    parts.push_back({getLangTxt("招募自带手动大招"), kGrey});
  } else if (colourCode == 20 || colourCode == 30 || colourCode == 40) {
    parts.push_back({getLangTxt("英雄晋阶"), kGrey});
    if (colourCode == 20) parts.push_back({getLangTxt("绿色"), {0, 255, 0}});
    if (colourCode == 30) parts.push_back({getLangTxt("蓝色"), {0, 210, 255}});
    if (colourCode == 40) parts.push_back({getLangTxt("紫色"), {255, 0, 255}});
    parts.push_back({getLangTxt("解锁"), kGrey});
  }
  constexpr float kInfoX = 110;
  // All labels are made before any is placed, since the common scale needs the sum of their
  // widths.
  for (const auto& [text, color] : parts) {
    auto t = label(text, 18, color);
    t->setAnchorPoint({0, 0.5f});
    addChild(t, 1);
    info_.push_back(t);
  }
  // The parts read as one line on the plate: a line longer than the room
  // right of the icon (the English ones) is drawn smaller as a whole.
  float total = 0;
  for (const auto& t : info_) total += t->getContentSize().width;
  const float room = kWidth - kInfoX - kTextRight;
  // With no parts the total is 0 and the scale stays 1, so there is no division by zero.
  const float scale = total > room ? room / total : 1.0f;
  float x = kInfoX;
  for (const auto& t : info_) {
    t->setScale(scale);
    t->setPosition(x, 25);
    x += t->getContentSize().width * scale;
  }
}

// The texts come in drawing order, from left to right.
std::vector<std::string> HeroSkillItem::infoTexts() const {
  std::vector<std::string> out;
  for (const auto& t : info_) out.push_back(t->getString());
  return out;
}

// ---- HeroSkillList ----

std::shared_ptr<HeroSkillList> HeroSkillList::create() {
  auto v = make<HeroSkillList>();
  v->setContentSize({HeroSkillItem::kWidth, 4 * kStep});
  v->setAnchorPoint({0.5f, 0.5f});
  return v;
}

// Can be called again for another hero: the four plates are created on the first call and only
// refilled later.
void HeroSkillList::setHeroID(int heroId) {
  heroID_ = heroId;
  std::weak_ptr<Node> weak = weak_from_this();
  for (int s = 1; s <= 4; ++s) {
    auto& item = lst_[static_cast<size_t>(s - 1)];
    if (!item) {
      item = HeroSkillItem::create();
      // Slot 1 is at the top: its centre is at 3.5 steps and that of slot 4 at 0.5.
      item->setPosition(HeroSkillItem::kWidth / 2, 4 * kStep - kStep / 2 - kStep * static_cast<float>(s - 1));
      addChild(item);
      // The listener captures the slot but not the hero. showIntroduce reads heroID_ at the press,
      // so one listener serves every hero shown in that plate.
      item->addTouchEventListener([weak, s](ui::Widget& w, ui::TouchEventType t) {
        auto self = std::static_pointer_cast<HeroSkillList>(weak.lock());
        if (!self) return;
        if (t == ui::TouchEventType::Began) self->showIntroduce(s, static_cast<HeroSkillItem&>(w));
        else if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled) self->hideIntroduce();
      });
    }
    const props::SkillRow* row = props::skillprop().getProp(heroId, s);
    // A slot without a skill is hidden but keeps its place, so the others do not move up.
    item->setVisible(row != nullptr);
    if (row) item->setData(*row);
  }
}

// Null for a slot outside 1 to 4, and also before the first setHeroID has made the plates.
HeroSkillItem* HeroSkillList::item(int slot) const {
  if (slot < 1 || slot > 4) return nullptr;
  return lst_[static_cast<size_t>(slot - 1)].get();
}

void HeroSkillList::showIntroduce(int slot, HeroSkillItem& item) {
  playButtonSound(kTooltipSound, this);
  if (!introduce_) {
    introduce_ = introduceimg::create();
    introduce_->setPosition(-350, 0);
    addChild(introduce_, 10);
  }
  const props::SkillRow* row = props::skillprop().getProp(heroID_, slot);
  // The text goes in first and the size is set next, because getSelfSize is read below to place
  // the tooltip.
  introduce_->setImgText(row ? row->Dsc.pick() : std::string());
  introduce_->setSizeAndPos(slot, false);
  introduce_->setVisible(true);
  // Places the tooltip relative to the pressed plate and never below 0. A plate at y 45 with a
  // size of 120 gives 45 + 60 + 50 = 155. This position comes after setSizeAndPos, so it is the
  // one that holds.
  const float y = std::max(0.0f, item.getPosition().y + introduce_->getSelfSize() / 2 + 50);
  introduce_->setPosition(-350, y);
}

void HeroSkillList::hideIntroduce() {
  // There is no tooltip before the first press. Afterwards it is only hidden, ready for the next
  // one.
  if (introduce_) introduce_->setVisible(false);
}

}  // namespace orv::app
