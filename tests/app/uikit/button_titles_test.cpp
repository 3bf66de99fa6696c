// The titles a player reads on the buttons that had none (or only a stand-in
// square): each key is in the text table with an English text and a Chinese
// one, and the two differ, so that neither build shows an empty or a
// foreign face. The login fields' ink stands out from the light field.
#include <gtest/gtest.h>

#include <string>

#include "app/common/LangM.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/evil/uiEvilController.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/login/editBox.h"

namespace orv::app {
namespace {

struct Titled {
  const char* button;
  const char* key;
  const char* english;
};

constexpr Titled kTitled[] = {
    {"the stage screen's fight button", UIBattleReadyControllerNewBase::kFightTitle, "Fight"},
    {"the hero's level-up button", attrPanel::kLevelUpTitle, "Level up"},
    {"the seal screen's rule button", evilUi::uiEvilController::kRuleTitle, "Rules"},
    {"the new hero's catalogue button", "图   鉴", "Catalogue"},
    {"the online gift's draw button", "抽奖", "Draw"},
};

bool hasCjk(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xE9) return true;  // lead bytes of the CJK blocks in UTF-8
  return false;
}

TEST(ButtonTitles, EveryNamedButtonHasItsTitleInBothLanguages) {
  for (const Titled& t : kTitled) {
    SCOPED_TRACE(t.button);
    const LangEntry* e = LangM().find(t.key);
    ASSERT_NE(e, nullptr) << "no text table entry for \"" << t.key << "\"";
    ASSERT_TRUE(e->en.has_value());
    EXPECT_EQ(*e->en, t.english);
    const std::string cn = LangM().lookup(t.key, "cn");
    EXPECT_TRUE(hasCjk(cn)) << cn;
    EXPECT_NE(cn, LangM().lookup(t.key, "en"));
  }
}

// Relative luminance by the usual weights, 0..255.
double luminance(engine::Color4B c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

TEST(ButtonTitles, TheLoginFieldsWriteDarkInkOnTheirLightField) {
  // The field is drawn light (the stand-in is cream): white ink vanished on it.
  const engine::Color4B field{246, 243, 232, 255};
  EXPECT_GT(luminance(field) - luminance(edit_box::kTextColor), 150);
  EXPECT_GT(luminance(field) - luminance(edit_box::kPlaceholderColor), 80);
  // The hint stays softer than what is typed.
  EXPECT_GT(luminance(edit_box::kPlaceholderColor), luminance(edit_box::kTextColor));
}

}  // namespace
}  // namespace orv::app
