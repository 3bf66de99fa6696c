// The titles a player reads on the buttons that had none (or only a stand-in
// square): each key is in the text table with an English text and a Chinese
// one, and the two differ, so that neither build shows an empty or a
// foreign face. The login fields' ink stands out from the light field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/common/LangM.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/evil/uiEvilController.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/login/editBox.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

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

// The mean colour of a picture's opaque middle half, where the text runs.
engine::Color4B fieldColour(const std::string& path) {
  auto bytes = fs::readFile(std::string(orv::test::sourceRoot()) + "/" + path);
  auto img = bytes ? engine::decodeImage(*bytes) : std::nullopt;
  EXPECT_TRUE(img) << path;
  if (!img) return {};
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = img->height / 4; y < img->height * 3 / 4; ++y)
    for (int x = img->width / 4; x < img->width * 3 / 4; ++x)
      if (auto p = img->pixel(x, y); p && p->a > 200) {
        sum[0] += p->r, sum[1] += p->g, sum[2] += p->b;
        ++n;
      }
  EXPECT_GT(n, 0) << path;
  if (n == 0) return {};
  return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n), 255};
}

TEST(ButtonTitles, TheLoginFieldsInkStandsOutOfTheirPictures) {
  for (const char* picture : {edit_box::kFieldPicture, edit_box::kMainFieldPicture}) {
    SCOPED_TRACE(picture);
    const double field = luminance(fieldColour(picture));
    const double text = std::abs(luminance(edit_box::kTextColor) - field);
    const double hint = std::abs(luminance(edit_box::kPlaceholderColor) - field);
    EXPECT_GT(text, 150);
    EXPECT_GT(hint, 80);
    // The hint stays softer than what is typed.
    EXPECT_LT(hint, text);
  }
}

}  // namespace
}  // namespace orv::app
