// The touch cards of goods and resources: shown and placed on request,
// hidden with their contents kept, refilled with the amount held now, and
// laid out so that every part sits inside the card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/maincity/ResourceCard.h"
#include "engine/ui/Button.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"
#include "app/uitab/common/touchInfo/itemInfo.h"

namespace orv::app {
namespace {

// The test's own bag and player stand behind the global BagM and Player. Both are members, so they
// exist before the constructor body installs them, and the destructor body uninstalls them before
// they are destroyed.
class TouchCards : public test::Kit3Fixture {
 protected:
  TouchCards() {
    BagM.install(&bag);
    Player.install(&player);
    player.init({{"ID", 10001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 0}});
  }
  ~TouchCards() override {
    Player.uninstall(&player);
    BagM.uninstall(&bag);
  }
  // Looking the label up with at() makes a missing name fail the test instead of passing as empty
  // text.
  static std::string lab(const touchInfoBase& card, const char* name) { return card.labs().at(name)->getString(); }
  // Every label and the icon lie inside the card.
  static void expectInside(touchInfoBase& card) {
    // Boxes are compared directly with the card's own size, so every part is taken to be placed in
    // the card's coordinates, from 0 to its width and height.
    const engine::Size size = card.getContentSize();
    std::vector<engine::Node*> parts;
    // Labels without text draw nothing, so where they lie does not matter and they are left out.
    for (const auto& [name, t] : card.labs())
      if (!t->getString().empty()) parts.push_back(t.get());
    if (card.icon()) parts.push_back(card.icon());
    for (engine::Node* n : parts) {
      const engine::Rect box = n->getBoundingBox();
      EXPECT_GE(box.origin.x, 0) << n->typeName();
      EXPECT_GE(box.origin.y, 0) << n->typeName();
      // The far edges allow 0.01 for float rounding in the sums; the near edges are held to zero
      // exactly.
      EXPECT_LE(box.origin.x + box.size.width, size.width + 0.01f) << n->typeName();
      EXPECT_LE(box.origin.y + box.size.height, size.height + 0.01f) << n->typeName();
    }
  }
  Bag bag;
  PlayerRecord player;
};

TEST_F(TouchCards, AGoodsCardShowsAndPlacesOnlyWhenAskedAndKeepsItsContentsWhenHidden) {
  auto parent = engine::ui::Layout::create();
  auto card = itemInfo::create();
  parent->addChild(card);
  EXPECT_FALSE(card->isVisible());
  EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_FALSE(card->hideArrow());
  ASSERT_NE(card->arrow(), nullptr);

  // The request gives the id, whether to show, and a point. The card's lower left corner lands 35
  // right of that point and 58 above it: 100 + 35 = 135 and 200 + 58 = 258. The later request at
  // -10, 0 is shifted the same way, to 25, 58.
  card->setData({1, true, 100, 200});
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->getPosition(), engine::Vec2(135, 258));
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), Bag::newObj(1)->getName());
  EXPECT_EQ(lab(*card, touchInfoBase::kLvlDesLab), getLangTxt("使用等级") + getLangTxt("："));
  EXPECT_EQ(lab(*card, touchInfoBase::kLvlLab), std::to_string(Bag::newObj(1)->getUseLvl()));
  EXPECT_EQ(lab(*card, touchInfoBase::kDescLab), Bag::newObj(1)->getDesc());
  auto* icon = dynamic_cast<uiBaseGoodsIcon*>(card->icon());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getGoodsID(), 1);
  EXPECT_FLOAT_EQ(icon->getLen(), touchInfoBase::kIconSide);
  expectInside(*card);

  // Hidden: nothing else changes, whatever the request names.
  card->setData({28001, false, 0, 0});
  EXPECT_FALSE(card->isVisible());
  EXPECT_EQ(card->getPosition(), engine::Vec2(135, 258));
  // The hiding request named 28001, yet the id shown stays 1, which proves that hiding returns
  // before any refill.
  EXPECT_EQ(card->shownId(), 1);
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), Bag::newObj(1)->getName());

  card->setData({28001, true, -10, 0});
  EXPECT_EQ(card->getPosition(), engine::Vec2(25, 58));
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), Bag::newObj(28001)->getName());

  // An id the catalogue lacks shows its number, never a blank card.
  card->setData({9876, true, 0, 0});
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), "9876");
  expectInside(*card);

  // The reward icon's setting leaves the arrow out.
  EXPECT_EQ(itemInfo::create(true)->arrow(), nullptr);
}

TEST_F(TouchCards, ALongerDescriptionMakesATallerCardWithEveryPartInside) {
  auto card = itemInfo::create();
  card->setData({1, true, 0, 0});
  const float shortHeight = card->getContentSize().height;
  // Three words of 40 letters with spaces between them give the text places to wrap, so the card
  // has to grow in height while its width stays fixed.
  card->setDesc_(std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w'));
  EXPECT_GT(card->getContentSize().height, shortHeight);
  EXPECT_FLOAT_EQ(card->getContentSize().width, touchInfoBase::kWidth);
  expectInside(*card);
  card->setDesc_("");
  // An empty description may give the first height again or a smaller one; the 0.01 lets an equal
  // height pass.
  EXPECT_LT(card->getContentSize().height, shortHeight + 0.01f);
}

TEST_F(TouchCards, TheBackKeyClosesTheResourceCardAsATapAnywhereDoes) {
  auto button = engine::ui::Button::create();
  button->setPosition({300, 500});
  scene->addChild(button);
  // A weak pointer keeps the test from holding the card alive, so expiry can serve as a sign that
  // it closed.
  std::weak_ptr<ResourceCard> card = ResourceCard::open(ERK_Coin, *button);
  ASSERT_FALSE(card.expired());
  stepFor(0.5);
  javaCallLua4BackKey();
  // Closed means either freed or taken off its parent. Expiry is tested first, so lock() is not
  // dereferenced when it is null.
  EXPECT_TRUE(card.expired() || !card.lock()->getParent());
  EXPECT_EQ(scene->getChildByName(ResourceCard::kName), nullptr);
}

TEST_F(TouchCards, AResourceCardShowsTheAmountHeldAtEachFill) {
  auto card = resItemInfo::create();
  EXPECT_FALSE(card->isVisible());
  EXPECT_EQ(card->arrow(), nullptr);
  EXPECT_EQ(lab(*card, touchInfoBase::kLvlDesLab), getLangTxt("使用等级") + getLangTxt("："));
  EXPECT_EQ(card->ownCaption().getString(), getLangTxt("拥有") + getLangTxt("："));
  EXPECT_EQ(card->ownCaption().getFontSize(), card->m_nNameFontSize);
  const engine::Color4B title = card->ownCaption().getTextColor();
  const engine::Color3B want = card->colorProp().getTilteColor();
  // The label's colour carries an alpha that the property's colour lacks, so the three colour
  // channels alone are compared.
  EXPECT_EQ((engine::Color3B{title.r, title.g, title.b}), want);
  // The addresses are compared because the amount label must be the very object listed in labs();
  // otherwise expectInside would not check it.
  EXPECT_EQ(&card->ownLab(), card->labs().at(resItemInfo::kOwnLab).get());

  struct Case {
    int64_t coin;
    const char* cn;
    const char* en;
  };
  // The last two rows sit on either side of the point where shortening starts. 999,999 is still
  // written out, while 1,000,000 becomes 100 units of ten thousand in Chinese and 1,000 units of a
  // thousand in English.
  const Case cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {12345, "12,345", "12,345"},
      {999999, "999,999", "999,999"},
      {1000000, "100万", "1,000K"},
  };
  for (const char* lang : {"cn", "en"}) {
    useLanguage(lang);
    for (const Case& c : cases) {
      // The coin changes before each fill of the same card, so an amount kept from the previous
      // fill would fail the next check.
      player.setCoin(c.coin, false);
      card->setData({ERK_Coin});
      EXPECT_EQ(card->ownLab().getString(), std::string(lang) == "cn" ? c.cn : c.en) << lang << " " << c.coin;
    }
  }
  useLanguage("cn");
  player.setCoin(5, false);
  card->setData({ERK_Coin});
  EXPECT_FALSE(card->isVisible());  // filling never shows it
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), getLangTxt("金币"));
  EXPECT_EQ(lab(*card, touchInfoBase::kLvlLab), "1");
  EXPECT_FALSE(lab(*card, touchInfoBase::kDescLab).empty());
  auto* icon = dynamic_cast<uiBaseResIcon*>(card->icon());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->ERK_ID(), ERK_Coin);
  // The content size leaves out the node's scale, so the drawn width is the product of the two.
  EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), resItemInfo::kIconWidth);
  expectInside(*card);
}

TEST_F(TouchCards, ResourceNamesFollowTheBuildLanguageAndKindsWithoutTextsShowTheirNumber) {
  auto card = resItemInfo::create();
  useLanguage("en");
  card->setData({ERK_Gold});
  EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), getLangTxt("钻石"));
  // The check above would also pass if the lookup fell back to its Chinese key; this one proves
  // that a translation was found.
  EXPECT_NE(lab(*card, touchInfoBase::kNameLab), "钻石");
  useLanguage("cn");
  for (int kind : {ERK_SkillP, ERK_Item, ERK_Hero}) {
    card->setData({kind});
    EXPECT_EQ(lab(*card, touchInfoBase::kNameLab), std::to_string(kind));
    EXPECT_EQ(lab(*card, touchInfoBase::kDescLab), "");
    expectInside(*card);
  }
}

}  // namespace
}  // namespace orv::app
