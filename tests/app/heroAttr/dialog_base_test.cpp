// The dialog base, the one-button prompt, the currency icons and the
// not-enough dialog: what each button runs and in which order, the sounds,
// the prompt's one-line limit, and the not-enough texts in both builds.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/heroAttr/HeroDialogFixture.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/uiBaseSuper/baseDB.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::hero_test {
namespace {

// Each kind of shortage has a tint of its own in the texts below: green for coins, cyan for
// diamonds, magenta for shards, with grey for the neutral words. Runs are compared together with
// their colour, so a changed tint fails these tests even when the words match.
constexpr engine::Color3B kNeGrey{172, 176, 206}, kNeGreen{0, 255, 0}, kNeCyan{0, 217, 255}, kNeOrange{255, 168, 1},
    kNeMagenta{254, 2, 223};

// A dialog of the base that overrides nothing.
class BareDB : public baseDB {
 public:
  using baseDB::baseDB;
  // The open callback and the opening sound both come about inside this call, before the dialog
  // stands on a layer. That is why the first test can check them straight after create.
  static std::shared_ptr<BareDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                        std::optional<ScreenRef> uiC) {
    auto d = engine::make<BareDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
    d->addRun("Hello", {1, 2, 3});
    d->virtualInit();
    return d;
  }
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class DialogBase : public HeroDialogFixture {};

TEST_F(DialogBase, ABareDialogRunsItsOpenFirstClosesOnOkWithItsSoundAndItsCloseCallbackOnce) {
  std::vector<std::string> order;
  int closes = 0;
  auto d = BareDB::create(
      [&] {
        order.push_back("open");
        // Reading sounds() also empties it, so each read tells only what was played since the last
        // one. Empty here means the callback ran ahead of the opening sound.
        order.push_back(sounds().empty() ? "no sound yet" : "sound already");
      },
      [&] { ++closes; }, screenRefOf(owner.get()));
  EXPECT_EQ(order, (std::vector<std::string>{"open", "no sound yet"}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"panel_1_open.mp3"}));
  EXPECT_FLOAT_EQ(d->len(), 380);
  EXPECT_FLOAT_EQ(d->text().getRectWidth(), 380);
  shown(d);
  tapNode(*d->sBtn());
  tapNode(*d->sBtn());  // closing: no second run
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"stone_close.mp3"}));
  // The node leaves its parent only after a closing time, which 0.4 s covers. The close count is
  // read again afterwards to show that the end of the closing does not run the callback a second
  // time.
  runFor(0.4);
  EXPECT_EQ(d->getParent(), nullptr);
  EXPECT_EQ(closes, 1);
}

TEST_F(DialogBase, CancelAndCloseRunTheCloseStepAlone) {
  for (bool viaClose : {false, true}) {
    int closes = 0;
    // A new dialog for each pass, since pressing either button takes the old one off its layer.
    auto d = shown(BareDB::create(nullptr, [&] { ++closes; }, screenRefOf(owner.get())));
    // Drops the opening sound, so that the check after the press sees the closing one alone.
    sounds();
    // The cast makes both branches of the conditional a plain node reference, whichever button is
    // chosen.
    pressAndClose(viaClose ? static_cast<engine::Node&>(*d->closeBtn()) : *d->cBtn());
    EXPECT_EQ(closes, 1) << viaClose;
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stone_close.mp3"})) << viaClose;
    EXPECT_EQ(d->getParent(), nullptr) << viaClose;
  }
}

TEST_F(DialogBase, ThePromptIsOneCentredLineUpTo380WideAndWrapsInTheBodyBeyond) {
  // At size 20 an ASCII letter is 10 wide.
  auto fits = PromptDB::create(nullptr, nullptr, screenRefOf(owner.get()), std::string(38, 'a'));
  // 38 letters of 10 make 380, exactly the limit: the limit itself still counts as fitting on one
  // line.
  EXPECT_FALSE(fits->wrapped());
  EXPECT_EQ(fits->text().getTextHorizontalAlignment(), engine::ui::TextHAlignment::Center);
  EXPECT_TRUE(fits->text().getParent());
  EXPECT_EQ(fits->text().getString(), std::string(38, 'a'));
  // One letter more makes 390, which is past 380, so the same text now goes to the wrapped body.
  auto wide = PromptDB::create(nullptr, nullptr, screenRefOf(owner.get()), std::string(38, 'a') + "b");
  EXPECT_TRUE(wide->wrapped());
  EXPECT_EQ(joined(wide->body()), std::string(38, 'a') + "b");
  EXPECT_GE(wide->body().lineGroups().size(), 2u);
  // The one-line label keeps the whole string even when the body shows it, so text() can be asked
  // for the message in both forms.
  EXPECT_EQ(wide->text().getString(), std::string(38, 'a') + "b");
  // Both forms share the one-button layout: cancel and close exist but are hidden, and OK stands
  // in the middle of the plate.
  for (auto* p : {fits.get(), wide.get()}) {
    EXPECT_FALSE(p->cBtn()->isVisible());
    EXPECT_FALSE(p->closeBtn()->isVisible());
    EXPECT_FLOAT_EQ(p->sBtn()->getPositionX(), dialogBoxNew::kPlateWidth / 2);
  }
}

TEST_F(DialogBase, ThePromptRunsItsCallbackThenTheSoundThenTheCloseCallback) {
  std::vector<std::string> order;
  // The number in each entry is how many sounds had been played since the last read, which places
  // the sound between the two callbacks: 0 at the event, 1 at the close.
  auto p = PromptDB::create(nullptr, [&] { order.push_back("close " + std::to_string(sounds().size())); },
                            screenRefOf(owner.get()), "Fine");
  p->setEvent([&] { order.push_back("event " + std::to_string(sounds().size())); });
  shown(p);
  // Without this the opening sound would still be listed and the first entry would read "event 1".
  sounds();
  pressAndClose(*p->sBtn());
  EXPECT_EQ(order, (std::vector<std::string>{"event 0", "close 1"}));
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(DialogBase, TheCurrencyIconsGiveTheirFieldsByKeyAndNothingElse) {
  // The getters give an optional variant. std::get checks the type held as well as the value,
  // because it throws when the variant holds another alternative.
  EXPECT_EQ(std::get<std::string>(*textureProp::getGoldByKey("path")), "res/common/texture/gold.png");
  EXPECT_FLOAT_EQ(std::get<float>(*textureProp::getVitByKey("scale")), 0.6f);
  EXPECT_EQ(std::get<engine::Color3B>(*textureProp::getCoinByKey("color")), (engine::Color3B{255, 223, 77}));
  EXPECT_EQ(std::get<engine::Color3B>(*textureProp::getVitByKey("color")), (engine::Color3B{246, 100, 66}));
  EXPECT_EQ(std::get<engine::Color3B>(*textureProp::getGoldByKey("color")), (engine::Color3B{16, 158, 255}));
  // An unknown key and an empty one both give an empty optional, so a caller has to test the
  // result before reading it.
  EXPECT_FALSE(textureProp::getCoinByKey("size"));
  EXPECT_FALSE(textureProp::getGoldByKey(""));
}

// ---- the not-enough dialog ----

TEST_F(DialogBase, TheEnglishCoinDialogStillAsksThroughTheLookupWhileTheDiamondOneAsksRechargeNow) {
  auto coins = costNotEnough::create(costNotEnough::kCoins, owner);
  ASSERT_TRUE(coins);
  EXPECT_EQ(runsOf(coins->text()),
            (std::vector<ShownRun>{{"Not enough gold!", kNeGreen, 1},
                                   {"Failed to continue.", kNeGrey, 2},
                                   {getLangTxt("是否使用"), kNeGrey, 3},
                                   {getLangTxt("点金之手"), kNeOrange, 3},
                                   {"?", kNeGrey, 3}}));
  auto diamonds = costNotEnough::create(costNotEnough::kDiamonds, owner);
  EXPECT_EQ(runsOf(diamonds->text()),
            (std::vector<ShownRun>{{"Not enough diamonds!", kNeCyan, 1},
                                   {"Failed to continue.", kNeGrey, 2},
                                   {"Recharge now?", kNeCyan, 3}}));
  auto shards = costNotEnough::create(costNotEnough::kShards, owner);
  EXPECT_EQ(runsOf(shards->text()).front(), (ShownRun{"Not enough hero shards!", kNeMagenta, 1}));
  EXPECT_EQ(runsOf(shards->text())[3], (ShownRun{getLangTxt("前往灵魂石分解"), kNeMagenta, 3}));
  EXPECT_EQ(coins->getLocalZOrder(), costNotEnough::kZ);
  EXPECT_EQ(coins->shownText(), costNotEnough::textOf(costNotEnough::kCoins));
  // 3 is none of the kinds: create gives null and textOf an empty string, so a caller that passes
  // a computed kind must check what it gets.
  EXPECT_EQ(costNotEnough::create(3, owner), nullptr);
  EXPECT_EQ(costNotEnough::textOf(3), "");
}

TEST_F(DialogBase, TheChineseDiamondDialogAsksWhetherToGoAndRecharge) {
  // The text is put together inside create, so the language has to be in place before it.
  useLanguage("cn");
  auto d = costNotEnough::create(costNotEnough::kDiamonds, owner);
  EXPECT_EQ(runsOf(d->text()),
            (std::vector<ShownRun>{{getLangTxt("当前"), kNeGrey, 1},
                                   {getLangTxt("钻石不足"), kNeCyan, 1},
                                   {getLangTxt("，无法继续。"), kNeGrey, 1},
                                   {" ", kNeGrey, 2},
                                   {getLangTxt("是否"), kNeGrey, 3},
                                   {getLangTxt("前往充值"), kNeCyan, 3},
                                   {"？", kNeGrey, 3}}));
}

TEST_F(DialogBase, OkOpensTheKindsScreenThenClosesThenRunsTheAfterOkCallback) {
  struct Case {
    int kind;
    std::vector<std::string> opened;
  };
  for (const Case& c : {Case{costNotEnough::kCoins, {menu_entry::TouchGold}},
                        Case{costNotEnough::kDiamonds, {std::string(menu_entry::Vip) + " [2]"}},
                        Case{costNotEnough::kShards, {}}}) {
    // The list of opened screens belongs to the fixture and would otherwise carry the last pass's
    // entry into this one.
    opened.clear();
    std::vector<std::string> order;
    // The close entry notes how many screens had been opened by then, and the after entry how many
    // sounds had been played. Together they fix the order: action, sound, close callback, after-OK
    // callback.
    auto d = costNotEnough::create(
        c.kind, owner, [&] { order.push_back("open"); },
        [&] { order.push_back("close, opened " + std::to_string(opened.size())); },
        [&] { order.push_back("after " + std::to_string(sounds().size())); });
    ASSERT_TRUE(d);
    // This read also empties the list, so the count in the after entry covers the closing sound
    // alone.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"panel_1_open.mp3"})) << c.kind;
    shown(d);
    pressAndClose(*d->sBtn());
    EXPECT_EQ(opened, c.opened) << c.kind;
    // Stops the test here when a callback is missing, since the next lines index into the list.
    ASSERT_EQ(order.size(), 3u) << c.kind;
    // Coins and diamonds give "opened 1". Shards give "opened 0", as their OK records no screen,
    // yet the dialog closes in the same way.
    EXPECT_EQ(order[1], "close, opened " + std::to_string(c.opened.size())) << c.kind;
    EXPECT_EQ(order[2], "after 1") << c.kind;  // the closing sound came before it
    EXPECT_EQ(d->getParent(), nullptr) << c.kind;
  }
}

TEST_F(DialogBase, CancelOfTheNotEnoughDialogClosesWithoutItsActionOrTheAfterOkCallback) {
  int closes = 0, after = 0;
  auto d = shown(costNotEnough::create(costNotEnough::kDiamonds, owner, nullptr, [&] { ++closes; }, [&] { ++after; }));
  sounds();
  pressAndClose(*d->cBtn());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(opened.empty());
  // Cancel plays stone_open.mp3 in this dialog, whereas cancel in the bare dialog plays
  // stone_close.mp3.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"stone_open.mp3"}));
}

TEST_F(DialogBase, TheNotEnoughDialogRunsItsOpenCallbackOnceItIsComplete) {
  // The opening sound (played while the dialog is built) came before it;
  // the base runs its open callback before anything (see above).
  std::vector<std::string> heard;
  // The list is read inside the callback, so it holds what had been played at that moment. Read
  // after create, it could not tell which of the two came first.
  auto d = costNotEnough::create(costNotEnough::kCoins, owner, [&] { heard = sounds(); });
  EXPECT_EQ(heard, (std::vector<std::string>{"panel_1_open.mp3"}));
  EXPECT_NE(d->sBtn(), nullptr);
}

}  // namespace
}  // namespace orv::app::hero_test
