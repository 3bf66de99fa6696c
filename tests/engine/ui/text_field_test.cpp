/*
 * Drives text fields as a player would, with taps and with text and edit keys injected through the
 * director, which passes them to the field that holds its text input focus. Listeners write each
 * event with the field's text into one shared log, so a single comparison checks which events
 * came, in what order and what the text was at that moment. Other tests look at the shown line:
 * password dots, the placeholder and its fitted size.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "support/EngineFixture.h"

namespace orv::engine::ui {
namespace {

using FE = TextField::EventType;

const char* eventName(FE e) {
  switch (e) {
    case FE::Began: return "began";
    case FE::Changed: return "changed";
    case FE::Ended: return "ended";
    case FE::Return: return "return";
  }
  return "?";
}

class TextFieldTest : public test::EngineFixture {
 protected:
  EditBoxPtr box(const std::string& name, float y) {
    auto b = EditBox::create({256, 46});
    b->setName(name);
    b->setPosition(0, y);
    b->setPlaceHolder("输入账号...");
    b->setMaxLength(40);
    // The entry takes the text at the time of the event, so an empty field leaves a trailing
    // blank, as in "account began ". The name is captured by value because the listener outlives
    // this call.
    b->addEventListener([this, name](TextField& f, FE e) { log.push_back(name + " " + eventName(e) + " " + f.getText()); });
    scene->addChild(b);
    return b;
  }
  std::vector<std::string> log;
};

TEST_F(TextFieldTest, ATapStartsEditingAndTheKeyboardEditsByCharacters) {
  auto account = box("account", 0);
  account->setMaxLength(3);
  director->injectText("x");  // not editing yet: ignored
  tap(10, 10);
  EXPECT_TRUE(account->isEditing());
  EXPECT_EQ(director->getTextInputFocus(), account.get());
  director->injectText("你好ab");  // four characters, three fit
  director->injectText("c");       // full: no change reported
  director->injectEditKey(EditKey::Backspace);  // removes one character, not one byte
  // The "z" also ends the first escape: a hex escape takes in every hex digit that follows, so a
  // letter from a to f here would become part of it.
  director->injectText("\x01z\x7f");           // control characters are dropped
  director->injectEditKey(EditKey::Return);
  // Each injected string gives at most one change, however many characters it holds, and the end
  // of editing is reported before the return.
  EXPECT_EQ(log, (std::vector<std::string>{"account began ", "account changed 你好a", "account changed 你好",
                                           "account changed 你好z", "account ended 你好z", "account return 你好z"}));
  EXPECT_FALSE(account->isEditing());
  EXPECT_EQ(director->getTextInputFocus(), nullptr);
  account->setText("一二三四五");  // set by code: cut to the limit, no event
  EXPECT_EQ(account->getText(), "一二三");
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(TextFieldTest, ATypedLineFeedFinishesLikeReturn) {
  auto account = box("account", 0);
  account->attachWithIME();
  // The line feed ends editing at once: "ab" is kept and the "cd" behind it never reaches the
  // field.
  director->injectText("ab\ncd");
  EXPECT_EQ(log, (std::vector<std::string>{"account began ", "account changed ab", "account ended ab",
                                           "account return ab"}));
}

TEST_F(TextFieldTest, PasswordsShowOneDotPerCharacterAndEmptyFieldsThePlaceholder) {
  auto password = box("password", 0);
  EXPECT_EQ(password->getDisplayedText(), "输入账号...");
  password->setPasswordEnabled(true);
  password->setText("密码1");
  // "密码1" is seven bytes but three characters, hence three dots.
  EXPECT_EQ(password->getDisplayedText(), std::string(TextField::kPasswordDot) + TextField::kPasswordDot +
                                             TextField::kPasswordDot);
  EXPECT_EQ(password->getText(), "密码1");
}

TEST_F(TextFieldTest, APlaceholderLongerThanTheFieldIsDrawnSmallerAndWholeButTypedTextKeepsItsSize) {
  auto b = EditBox::create({120, 31});
  b->setFontSize(20);
  scene->addChild(b);
  const float room = 120 - 2 * EditBox::kTextInset;
  struct Case {
    const char* placeholder;
    bool shrinks;
  };
  for (const Case& c : {Case{"Name", false}, Case{"Tap to enter a player name...", true}}) {
    SCOPED_TRACE(c.placeholder);
    b->setPlaceHolder(c.placeholder);
    EXPECT_LE(b->shownLine().getContentSize().width, room + 0.5f);
    EXPECT_EQ(b->shownLine().getFontSize() < 20, c.shrinks);
    EXPECT_GE(b->shownLine().getPositionX(), EditBox::kTextInset - 0.5f);
  }
  // With the shipped font, whose glyphs do not scale exactly with the size.
  director->setTextService(std::make_unique<TtfTextService>());
  // The loop left this same placeholder in place; passing through an empty one makes the next call
  // a real change of text under the new service.
  b->setPlaceHolder("");
  b->setPlaceHolder("Tap to enter a player name...");
  EXPECT_LE(b->shownLine().getContentSize().width, room + 0.5f);
  EXPECT_GE(b->shownLine().getPositionX(), EditBox::kTextInset - 0.5f);
  b->setText("a name longer than the field holds");
  EXPECT_FLOAT_EQ(b->shownLine().getFontSize(), 20);
  // Typed text may run past the room, unlike a placeholder.
  EXPECT_GT(b->shownLine().getContentSize().width, room);
}

TEST_F(TextFieldTest, HandlersMaySetOtherFieldsTexts) {
  auto account = box("account", 100);
  auto password = box("password", 0);
  password->setPasswordEnabled(true);
  // This listener takes the place of the one box() added; otherwise the account's own events would
  // be in the log that is expected to be empty below.
  account->addEventListener([&](TextField&, FE e) {
    if (e == FE::Changed) password->setText("123456");
  });
  password->addEventListener([&](TextField&, FE e) { log.push_back(std::string("password ") + eventName(e)); });
  tap(10, 110);
  director->injectText("me@example.com");
  EXPECT_EQ(password->getText(), "123456");
  EXPECT_TRUE(log.empty());  // setting a text by code reports nothing
  EXPECT_TRUE(account->isEditing());
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndIsDroppedSafely) {
  auto account = box("account", 100);
  auto password = box("password", 0);
  tap(10, 110);
  tap(10, 10);  // the second field takes the focus from the first
  EXPECT_EQ(log, (std::vector<std::string>{"account began ", "account ended ", "password began "}));
  EXPECT_EQ(director->getTextInputFocus(), password.get());
  log.clear();
  // Disabling the focused field ends its editing and gives up the focus, but reports no return.
  password->setEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"password ended "}));
  EXPECT_EQ(director->getTextInputFocus(), nullptr);
  // A field that goes away while it has the focus leaves no dangling focus.
  account->attachWithIME();
  // Both the scene and the local pointer hold the field, so both must let go before it can be
  // destroyed.
  account->removeFromParent();
  account.reset();
  EXPECT_EQ(director->getTextInputFocus(), nullptr);
  director->injectText("lost");
  director->injectEditKey(EditKey::Return);
}

TEST_F(TextFieldTest, ATouchOffTheFieldEndsEditingBeforeItReachesItsTarget) {
  auto account = box("account", 100);
  auto button = Button::create();
  button->setContentSize({100, 40});
  button->setPosition(300, 0);
  std::string seenAtClick;
  button->addTouchEventListener([&](Widget&, TouchEventType type) {
    if (type == TouchEventType::Began) seenAtClick = account->isEditing() ? "editing" : account->getText();
  });
  scene->addChild(button);
  struct Case {
    const char* label;
    Vec2 at;
    bool stillEditing;
  };
  // The field covers x 0 to 256 and y 100 to 146, so (255.5, 145.5) is still inside and x = 256.5
  // is outside.
  for (const Case& c : {Case{"on the button", {310, 10}, false}, Case{"on empty ground", {600, 400}, false},
                        Case{"on the field itself", {10, 110}, true},
                        Case{"on the field's last point", {255.5f, 145.5f}, true},
                        Case{"just past the field's right edge", {256.5f, 120}, false}}) {
    SCOPED_TRACE(c.label);
    account->setText("");
    account->attachWithIME();
    director->injectText("ab");
    // Drops the events of the set-up, so that the first entry afterwards is caused by the tap.
    log.clear();
    seenAtClick.clear();
    tap(c.at.x, c.at.y);
    director->injectText("x");  // lands only while the field still edits
    EXPECT_EQ(account->isEditing(), c.stillEditing);
    EXPECT_EQ(account->getText(), c.stillEditing ? "abx" : "ab");
    if (!c.stillEditing) {
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log.front(), "account ended ab");
    }
    // Made a std::string because == on two char pointers would compare addresses, not letters.
    if (std::string(c.label) == "on the button") {
      EXPECT_EQ(seenAtClick, "ab");  // ended before the button saw the touch begin
    }
    // Taps on the field leave it editing; detaching lets each case start from the same state.
    account->detachWithIME();
  }
}

TEST_F(TextFieldTest, EscapeEndsEditingWithoutReturn) {
  auto account = box("account", 0);
  account->attachWithIME();
  director->injectEditKey(EditKey::Escape);
  // Return would add a third entry, "account return ", after these two.
  EXPECT_EQ(log, (std::vector<std::string>{"account began ", "account ended "}));
}

}  // namespace
}  // namespace orv::engine::ui
