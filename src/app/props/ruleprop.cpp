/*
 * The fixed arrays here describe the keys, sections, titles and line counts the rules table must
 * hold, and a file loads only when its rows match them in order. The load first builds the table
 * from its columns, then walks it with one cursor that moves through the rows while the shapes are
 * stepped through beside it. A difference found on that walk fails the whole load. The popup-type
 * lookup reads the same shapes, so a new key needs its shape and its rows changed together.
 */
#include "app/props/ruleprop.h"

#include <array>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

constexpr std::array kRuleWarehouse{RuleSectionShape{"公会仓库", true, 7}};
constexpr std::array kRuleEvil{RuleSectionShape{"恶魔来袭", true, 6}};
// Each section takes one title row plus its lines, so this key covers 1 + 4 + 1 + 7 = 13
// consecutive rows.
constexpr std::array kRulePirShop{RuleSectionShape{"神秘商人", true, 4}, RuleSectionShape{"神秘商店看守规则", true, 7}};
constexpr std::array kRuleTower{RuleSectionShape{"遗迹秘境规则", true, 8}};
constexpr std::array kRuleEscort{RuleSectionShape{"护送神石护送规则", false, 6}, RuleSectionShape{"护送神石战斗规则", false, 4}};
constexpr std::array kRuleDonate{RuleSectionShape{"天赋研究院规则介绍", false, 5}, RuleSectionShape{"主城声望称号提升的福利", false, 5}};
constexpr std::array kRuleUndress{RuleSectionShape{"", false, 5}};
constexpr std::array kRuleHeroShop{RuleSectionShape{"灵魂石分店", true, 6}};
constexpr std::array kRuleMercenary{RuleSectionShape{"佣兵兵营", true, 3}};
constexpr std::array kRuleFmt{RuleSectionShape{"上阵英雄规则", true, 11}};
constexpr std::array kRuleMine{RuleSectionShape{"地下矿穴规则", true, 14}};
constexpr std::array kRuleVote{RuleSectionShape{"竞选规则", true, 7}};
constexpr std::array kRuleReborn{RuleSectionShape{"英雄重生规则", true, 6}};
constexpr std::array kRuleHeroCard{RuleSectionShape{"英雄翻牌规则", true, 4}};
constexpr std::array kRuleWorldBoss{RuleSectionShape{"世界领主规则", true, 10}};
constexpr std::array kRuleResonate{RuleSectionShape{"神器共鸣规则说明", true, 8}};
constexpr std::array kRuleRecastEquip{RuleSectionShape{"装备重铸规则", true, 5}};
constexpr std::array kRuleRecastGem{RuleSectionShape{"宝石重铸规则", true, 5}};
constexpr std::array kRuleMoneyTree{RuleSectionShape{"摇一摇规则", true, 4}};
constexpr std::array kRuleAwaken{RuleSectionShape{"英雄觉醒规则", true, 4}, RuleSectionShape{"英雄洗练规则", true, 4}};
constexpr std::array kRuleWushuang{RuleSectionShape{"无双战场战斗规则", false, 13}, RuleSectionShape{"连胜超神规则", false, 3}};
constexpr std::array kRuleSky{RuleSectionShape{"天空跨服战战斗规则", false, 10}, RuleSectionShape{"天空跨服战奖励规则", false, 3}};
constexpr std::array kRuleAutoRefine{RuleSectionShape{"自动洗练规则", true, 0}};

// The order here is the order the rows must have in the file; it does not follow the popup types.
// The entries hold spans over the arrays above, which stay valid because those arrays live as long
// as the program.
const std::array<RuleKeyShape, 23> kRuleShapes{{
    {"warehouseProp", 9, kRuleWarehouse},
    {"evilProp", 7, kRuleEvil},
    {"pirShopProp", 2, kRulePirShop},
    {"climbTower", 1, kRuleTower},
    {"escort", 3, kRuleEscort},
    {"donate", 4, kRuleDonate},
    {"undress", 5, kRuleUndress},
    {"heroShopProp", 6, kRuleHeroShop},
    {"mercenaryProp", 8, kRuleMercenary},
    {"fmtProp", 10, kRuleFmt},
    {"mine", 11, kRuleMine},
    {"unionVote", 12, kRuleVote},
    {"reborn", 13, kRuleReborn},
    {"herocard", 14, kRuleHeroCard},
    {"worldboss", 15, kRuleWorldBoss},
    {"resonate", 16, kRuleResonate},
    {"recastEquip", 17, kRuleRecastEquip},
    {"recastGem", 18, kRuleRecastGem},
    {"moneytree", 19, kRuleMoneyTree},
    {"awaken", 20, kRuleAwaken},
    {"wushuang", std::nullopt, kRuleWushuang},
    {"sky", std::nullopt, kRuleSky},
    {"autoRefine", 21, kRuleAutoRefine},
}};

// Walks the rows against the fixed shape; every difference is a fault.
std::vector<LoadError> checkRuleShape(const RuleTextProp& table, const std::string& file) {
  // Faults that leave the cursor in step with the shape are collected, so one load can report
  // several. Those that lose the position return at once, since the rows after them could no
  // longer be matched to a section.
  std::vector<LoadError> faults;
  auto rows = table.rows();
  size_t at = 0;  // the next row to read
  int prevId = 0;
  // Row numbers in faults count from 1. An index past the last row has no row to name, so it is
  // reported as row 0 with an empty key.
  auto fault = [&](size_t index, std::string column, std::string message) {
    const int rowNo = static_cast<int>(index) + 1;
    std::string key = index < rows.size() ? "ID " + std::to_string(rows[index].ID) : "";
    faults.push_back(LoadError{file, index < rows.size() ? rowNo : 0, std::move(key), std::move(column),
                               std::move(message)});
  };
  for (const auto& row : rows) {
    // Starting from 0 makes the first ID at least 1, and equal IDs fail as well as falling ones:
    // 1, 2, 2 stops at the third row.
    if (row.ID <= prevId) {
      // The index comes from the row's address within the span, so the loop has to bind by
      // reference; a copy would give a meaningless difference.
      fault(static_cast<size_t>(&row - rows.data()), "ID", "expected the IDs rising in file order");
      return faults;
    }
    prevId = row.ID;
  }
  for (const RuleKeyShape& key : kRuleShapes) {
    // Section numbers restart at 1 for each key and follow the order of its shape array.
    int sectionNo = 0;
    for (const RuleSectionShape& section : key.sections) {
      ++sectionNo;
      const std::string where = std::string(key.key) + " section " + std::to_string(sectionNo);
      if (at >= rows.size()) {
        fault(at, "", "the table ends before " + where);
        return faults;
      }
      const RuleTextRow& title = rows[at];
      if (title.Key != key.key || title.Section != sectionNo || title.Line != 0) {
        fault(at, "Key", "expected the title of " + where);
        return faults;
      }
      if (title.Text != section.title) fault(at, "Text", "expected the title \"" + std::string(section.title) + "\"");
      if ((title.Colon != 0) != section.colon)
        fault(at, "Colon", section.colon ? "expected 1 (this title takes a colon)" : "expected 0 (no colon)");
      ++at;
      int line = 0;
      while (at < rows.size() && rows[at].Key == key.key && rows[at].Section == sectionNo && rows[at].Line != 0) {
        ++line;
        if (rows[at].Line != line) fault(at, "Line", "expected line " + std::to_string(line));
        if (rows[at].Text.empty()) fault(at, "Text", "expected a rule, not an empty text");
        if (rows[at].Colon != 0) fault(at, "Colon", "expected 0 on a rule line");
        ++at;
      }
      // A shape with 0 lines accepts one or more; otherwise the count must be exact, so 6 or 8
      // lines fail where 7 are fixed. The fault goes to `at - 1`, the last row read, which exists
      // because the title has already been passed; with no lines it is the title itself.
      if (section.lines > 0 ? line != section.lines : line == 0)
        fault(at - 1, "Line",
              where + " has " + std::to_string(line) + " lines, expected " +
                  (section.lines > 0 ? std::to_string(section.lines) : std::string("at least one")));
    }
  }
  // Rows left over after the last shape belong to no known section; the first of them is reported.
  if (at < rows.size()) fault(at, "Key", "expected the end of the table (an unknown key or section)");
  return faults;
}

}  // namespace

std::span<const RuleKeyShape> ruleKeyShapes() { return kRuleShapes; }

// The two shapes without a type hold an empty optional, which compares unequal to every int, so no
// number selects them. Type 1 gives "climbTower" and type 22 gives nothing.
std::optional<std::string_view> ruleKeyOfType(int type) {
  for (const RuleKeyShape& k : kRuleShapes)
    if (k.type == type) return k.key;
  return std::nullopt;
}

LoadResult<RuleTextProp> RuleTextProp::load(std::string_view text, const std::string& file) {
  using R = RuleTextRow;
  Schema<R> s("ruleprop", {"ID"});
  s.col("ID", &R::ID)
      .col("Key", &R::Key)
      .col("Section", &R::Section)
      .col("Line", &R::Line)
      .col("Text", &R::Text)
      .col("Colon", &R::Colon);
  auto result = loadTable<RuleTextProp>(s, text, file);
  if (!result.ok()) return result;
  // The shape check needs the parsed rows, so it runs only after a load without errors;
  // `result.table` is not read before that.
  auto faults = checkRuleShape(*result.table, file);
  if (!faults.empty()) return LoadResult<RuleTextProp>::failure(std::move(faults));
  return result;
}

const RuleTextProp& ruleprop() { return shippedTable<RuleTextProp>(); }

}  // namespace orv::app::props
