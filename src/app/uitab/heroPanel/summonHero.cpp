#include "app/uitab/heroPanel/summonHero.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/props/core/LangPair.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyle.h"
#include "base/Log.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kSummonChipFont = 24, kSummonNameFont = 30, kSummonButtonTitle = 25;
constexpr Color4B kSummonNameColour{255, 207, 63, 255};
constexpr ButtonStyle kSummonSureStyle = ButtonStyle{}
                                             .withPictures(kit::kBtn1, kit::kBtn2, kit::kBtn2)
                                             .withInsets({25, 5, 37, 41})
                                             .withSize({156, 47})
                                             .withAnchor({0.5f, 0.5f})
                                             .withTitleSize(kSummonButtonTitle);

std::shared_ptr<ui::Text> summonOutlined(const std::string& text, float size, Color4B colour = {255, 255, 255, 255}) {
  auto t = ui::Text::create(text, config().FONT_NAME, size);
  t->setTextColor(colour);
  t->enableOutline({0, 0, 0, 255}, 2);
  t->setAnchorPoint({0.5f, 0.5f});
  return t;
}

}  // namespace

summonHero::summonHero(int heroId, bool isChip) : heroID_(heroId), isChip_(isChip) {
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);
  setSwallowTouches(true);
  auto backdrop = ui::ImageView::create(kBackdrop);
  backdrop->setAnchorPoint({0.5f, 0.5f});
  backdrop->setPosition(screen.width / 2, screen.height / 2);
  addChild(backdrop, 0);

  if (const props::HeroRow* row = props::heroprop().getProp(heroId)) {
    name_ = row->Name.pick();
    star_ = row->Star;
  } else {
    logError("summonHero: hero %d has no row in the hero table; one star and no name are shown", heroId);
  }
  if (const props::HeroToHeroChipRow* shards = props::herotoherochipprop().getProp(star_)) chip_ = shards->HeroChipNum;

  buildMark(screen.width / 2);
  buildNamePlate(screen.width / 2);
  sure_ = makeButton(kSummonSureStyle, getLangTxt("确   定"));
  sure_->setPosition(screen.width / 2 + kButtonDx, kButtonY);
  // The handler reaches the display through its parent, never a stored pointer.
  sure_->addTouchEventListener([](ui::Widget& button, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto* display = dynamic_cast<summonHero*>(button.getParent())) display->close();
  });
  addChild(sure_, 100);
  logInfo("summonHero: hero %d (%s) shown in its plain form, without the summon effects", heroId,
          isChip ? "as shards" : "new");
}

void summonHero::buildMark(float centreX) {
  if (!isChip_) {
    auto mark = ui::ImageView::create(kNewHeroMark);
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(centreX, kMarkY);
    addChild(mark, 100);
    return;
  }
  const bool english = props::languageIsEnglish();
  if (english) {
    chipLine1_ = "You have already owned this hero," + std::to_string(star_) + "-Star Hero  was converted into " +
                 std::to_string(chip_) + " Hero Shards";
    chipLine2_ = "Use Hero Shards to star the hero up";
  } else {
    chipLine1_ = "已拥有此英雄," + std::to_string(star_) + "星英雄转换为英灵碎片" + std::to_string(chip_) + "个";
    chipLine2_ = "英灵碎片可用于英雄升星";
  }
  auto panel = ui::Layout::create();
  panel->setContentSize({540, 80});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(centreX, kMarkY);
  const float drop = english ? 35 : 0;
  auto first = summonOutlined(chipLine1_, kSummonChipFont);
  first->setPosition(270, 40 + 35 - drop);
  auto second = summonOutlined(chipLine2_, kSummonChipFont);
  second->setPosition(270, 40 - drop);
  panel->addChild(first);
  panel->addChild(second);
  addChild(panel, 100);
}

void summonHero::buildNamePlate(float centreX) {
  auto plate = ui::ImageView::create(kNamePlate);
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(centreX, kPlateY);
  addChild(plate, 100);
  const Size plateSize = plate->getContentSize();
  auto name = summonOutlined(name_.empty() ? " " : name_, kSummonNameFont, kSummonNameColour);
  name->setPosition(plateSize.width / 2 - 5, plateSize.height / 2);
  plate->addChild(name);
  // The base stars in a row on the plate's top edge.
  auto stars = ui::Layout::create();
  float x = 0, h = 0;
  for (int i = 0; i < star_; ++i) {
    auto s = ui::ImageView::create(kStar);
    s->setScale(0.5f);
    s->setAnchorPoint({0, 0});
    s->setPosition(x, 0);
    const Size one = s->getContentSize();
    x += one.width * 0.5f + 2;
    h = one.height * 0.5f;
    stars->addChild(s);
  }
  stars->setContentSize({x > 2 ? x - 2 : 0, h});
  stars->setAnchorPoint({0.5f, 0});
  stars->setPosition(centreX, kPlateY + plateSize.height / 2);
  addChild(stars, 100);
}

void summonHero::close() {
  auto keep = ptr();
  removeFromParent();
}

}  // namespace orv::app
