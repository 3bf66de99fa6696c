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

const Formula* compiled(const std::string& text, const ColumnType& type) {
  LevelFormula f;
  EXPECT_EQ(readCell(nlohmann::json(text), f, type), "") << text;
  return f.formula();
}

TEST(FormulaShare, EqualTextsOfOneSignatureShareOneCompiledFormulaWithinAScope) {
  const ColumnType byL = levelColumn("L"), byLevel = levelColumn("level");
  const std::string curve = "if L < 60 then return 2 * L else return 120 + 3 * (L - 60) end";
  // Without a scope every cell compiles its own.
  EXPECT_NE(compiled(curve, byL), compiled(curve, byL));
  {
    FormulaShareScope outer;
    const Formula* first = compiled(curve, byL);
    EXPECT_EQ(compiled(curve, byL), first);
    EXPECT_NE(compiled("return 2 * L", byL), first);
    // The same text under another argument name is another formula.
    EXPECT_NE(compiled("return 7", byLevel), compiled("return 7", byL));
    EXPECT_EQ(compiled("return 7", byLevel), compiled("return 7", byLevel));
    {
      FormulaShareScope inner;
      EXPECT_NE(compiled(curve, byL), first);
    }
    EXPECT_EQ(compiled(curve, byL), first);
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
