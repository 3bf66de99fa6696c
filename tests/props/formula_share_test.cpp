// Formula sharing during a table load: equal texts of one signature compile
// once and share the compiled formula; another signature, or no scope,
// compiles its own; a text that does not compile is still refused per cell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/props/core/CellReaders.h"
#include "app/props/monsterprop.h"

namespace orv::app::props {
namespace {

ColumnType levelColumn(const char* arg) {
  std::string err;
  auto t = parseColumnType(nlohmann::json{{"name", "X"}, {"type", "level"}, {"arg", arg}}, err);
  EXPECT_TRUE(t) << err;
  return t.value_or(ColumnType{});
}

// The cell read as a level formula. The cell is returned, not its formula's
// address: the cell keeps its formula alive, so that two cells compare the
// formulas they hold, never the address of one already freed.
LevelFormula compiled(const std::string& text, const ColumnType& type) {
  LevelFormula f;
  EXPECT_EQ(readCell(nlohmann::json(text), f, type), "") << text;
  EXPECT_NE(f.formula(), nullptr) << text;
  return f;
}

TEST(FormulaShare, EqualTextsOfOneSignatureShareOneCompiledFormulaWithinAScope) {
  const ColumnType byL = levelColumn("L"), byLevel = levelColumn("level");
  const std::string curve = "if L < 60 then return 2 * L else return 120 + 3 * (L - 60) end";
  // Without a scope every cell compiles its own.
  const LevelFormula alone1 = compiled(curve, byL), alone2 = compiled(curve, byL);
  EXPECT_NE(alone1.formula(), alone2.formula());
  {
    FormulaShareScope outer;
    const LevelFormula first = compiled(curve, byL);
    EXPECT_EQ(compiled(curve, byL).formula(), first.formula());
    EXPECT_NE(compiled("return 2 * L", byL).formula(), first.formula());
    // The same text under another argument name is another formula.
    const LevelFormula sevenByLevel = compiled("return 7", byLevel), sevenByL = compiled("return 7", byL);
    EXPECT_NE(sevenByLevel.formula(), sevenByL.formula());
    EXPECT_EQ(compiled("return 7", byLevel).formula(), sevenByLevel.formula());
    {
      FormulaShareScope inner;
      EXPECT_NE(compiled(curve, byL).formula(), first.formula());
    }
    EXPECT_EQ(compiled(curve, byL).formula(), first.formula());
    // A broken text is refused every time, never remembered.
    LevelFormula f;
    EXPECT_NE(readCell(nlohmann::json("return L +"), f, byL), "");
    EXPECT_NE(readCell(nlohmann::json("return L +"), f, byL), "");
  }
  // The shipped monster table shares its curves between rows.
  const MonsterRow* a = monsterprop().getProp(10001);
  const MonsterRow* b = monsterprop().getProp(10002);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Hit.formula(), b->Hit.formula());
  EXPECT_EQ(a->Hit.at(59), 118);
}

}  // namespace
}  // namespace orv::app::props
