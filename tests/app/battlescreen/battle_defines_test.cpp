// The battle screen's definitions against the shipped content (texts, skill
// rows of the table and of the battle fixtures, status armatures), and the
// lookups the views make of them.
#include <gtest/gtest.h>


#include <nlohmann/json.hpp>

#include "app/battle/BDefine.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleDefinesCheck.h"
#include "battle/SkillRows.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::bdef {
namespace {

// Reads a file by its path under the source root. An ASSERT cannot be used in a function that
// returns a value, so a failed read is recorded with the path and the caller goes on with an empty
// string.
std::string sourceFile(const std::string& rel) {
  auto text = fs::readFile(fs::joinPath(orv::test::sourceRoot(), rel));
  EXPECT_TRUE(text) << rel;
  return text.value_or("");
}

bool shippedResource(const std::string& rel) { return fs::isFile(fs::joinPath(orv::test::sourceRoot(), rel)); }

LangTable shippedTexts() {
  LangTable t;
  for (const std::string& path : fs::listFiles(fs::joinPath(orv::test::sourceRoot(), "res/lang"), ".json"))
    t.addFile(*fs::readFile(path), path);
  return t;
}

// Comparing the joined text with "" makes a failing test print every fault, not just their number.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(BattleDefines, EveryTextHasBothLanguages) {
  EXPECT_EQ(joined(checkDefinitionTexts(shippedTexts())), "");

  // A table without the battle texts names each refusal and prompt it lacks.
  LangTable partial;
  // The one entry exists but has empty English, while the text of prompt 6 is absent altogether.
  // The two cases must give different messages.
  partial.addFile(R"({"技能冷却中": {"en": ""}})", "partial.json");
  const auto faults = checkDefinitionTexts(partial);
  EXPECT_NE(joined(faults).find("refusal code 107: \"技能冷却中\" has no English text"), std::string::npos);
  EXPECT_NE(joined(faults).find("hit prompt 6: \"无敌\" has no text-table entry"), std::string::npos);
}

// A refusal code the engine gains later must not show a blank prompt.
TEST(BattleDefines, EveryEngineRefusalCodeHasItsText) {
  // Constants cannot be listed at run time, so the header is read as text. The search depends on
  // the exact spacing of the declarations; one written differently is not found.
  const std::string header = sourceFile("src/app/battle/BDefine.h");
  // Lines "inline constexpr int BERR_<name> = <code>;".
  constexpr std::string_view lead = "inline constexpr int BERR_";
  int found = 0;
  for (std::size_t at = header.find(lead); at != std::string::npos; at = header.find(lead, at + 1)) {
    const std::size_t eq = header.find(" = ", at);
    const std::size_t end = header.find(';', at);
    ASSERT_TRUE(eq != std::string::npos && end != std::string::npos && eq < end);
    // Stepping back 5 characters keeps "BERR_" in the name: the lead is 26 long, so the name
    // starts 21 characters after the match and ends before " = ".
    const std::string name = header.substr(at + lead.size() - 5, eq - (at + lead.size() - 5));
    ++found;
    // The number starts 3 characters after the found position, past " = ", and ends before the
    // semicolon.
    EXPECT_TRUE(EBEE_MSG_LST(std::stoi(header.substr(eq + 3, end - eq - 3)))) << name;
  }
  // Without this floor, a change in the header's layout would let the loop find nothing and the
  // test pass.
  EXPECT_GT(found, 10);
  // Equal counts tie the list of codes to the header, so a code added to one of them alone fails
  // here.
  EXPECT_EQ(static_cast<int>(battleRefusalCodes().size()), found);
}

TEST(BattleDefines, ShippedSkillRowsHaveTheirEntries) {
  auto shipped = props::SkillDataProp::load(sourceFile("res/props/skilldataprop.json"), "res/props/skilldataprop.json");
  ASSERT_TRUE(shipped.ok());
  EXPECT_EQ(joined(checkSkillRows(*shipped.table, "res/props/skilldataprop.json", shippedResource)), "");

  int tables = 0;
  for (const std::string& path : fs::listFiles(fs::joinPath(orv::test::sourceRoot(), "tests/battle/fixtures"), ".json")) {
    // With exceptions off, unreadable JSON gives a discarded value, which is no object and is
    // skipped below like a fixture without skills.
    nlohmann::json j = nlohmann::json::parse(*fs::readFile(path), nullptr, false);
    if (!j.is_object() || !j.contains("skills")) continue;
    // The loader takes text, so the nested table is written out again before loading.
    auto rows = props::SkillDataProp::load(j["skills"]["skilldataprop"].dump(), path);
    ASSERT_TRUE(rows.ok()) << path;
    ++tables;
    EXPECT_EQ(joined(checkSkillRows(*rows.table, path, shippedResource)), "");
  }
  // Files are skipped silently above; this minimum keeps the test from passing with no table
  // checked.
  EXPECT_GE(tables, 3);
}

TEST(BattleDefines, SkillRowFaultsNameTheRowAndWhatIsMissing) {
  battle::test::SkillRows rows;
  // Row (7, 1) lies one past the last area kind and the last projectile kind, while row (7, 2)
  // uses those last valid kinds, 26 and 74, and must raise no fault.
  rows.add(7, 1, {{"ARangType", 27}, {"FlyType", 75}, {"BuffParam1", {{"buffID", 3}}}})
      .add(7, 2, {{"ARangType", 26}, {"FlyType", 74}, {"MyBuffParam2", {{"buffID", 25}}},
                  {"AppearBuffParam", {{"buffID", 108}}}})
      .add(8, 0, {{"ARangType", 0}, {"midEndMyBuff", {{"buffID", 3}}}});
  auto loaded = props::SkillDataProp::load(rows.json()["skilldataprop"].dump(), "rows");
  ASSERT_TRUE(loaded.ok());
  std::vector<std::string> asked;
  // The callback answers that no file exists and records each path, so the test sees both what was
  // looked for and what was reported.
  const auto faults = checkSkillRows(*loaded.table, "rows", [&](const std::string& p) {
    asked.push_back(p);
    return false;
  });
  // Status 25 is drawn without an armature, 108 lies beyond the armature
  // range, and status 3 is looked for once.
  EXPECT_EQ(asked, std::vector<std::string>{"res/uitab/uiBattle/animations/buff/buff_3.xml"});
  // Status 3 also stands in row (8, 0), but its fault is reported for the first row that names it.
  EXPECT_EQ(joined(faults),
            "rows row (7, 1): area kind 27 has no entry\n"
            "rows row (7, 1): projectile kind 75 has no entry\n"
            "rows row (7, 1): status 3 has no armature res/uitab/uiBattle/animations/buff/buff_3.xml and is not "
            "listed as drawn without one\n"
            "rows row (8, 0): area kind 0 has no entry\n");
}

TEST(BattleDefines, RefusalTextOfATransformedUnit) {
  struct Case {
    int code, unit;
    std::string_view text;
  };
  // Code and unit decide together. Units 14 and 10023 change the text of a missing skill, unit 15
  // gets the ordinary one, and a cooldown reads the same for unit 14 as its own text.
  for (const Case& c : {Case{battle::BERR_skill_not_exist, 10023, "此变身无法释放其他技能"},
                        Case{battle::BERR_skill_not_exist, 14, "此变身无法释放其他技能"},
                        Case{battle::BERR_skill_not_exist, 15, "技能不存在"},
                        Case{battle::BERR_in_cd, 14, "技能冷却中"},
                        Case{battle::BERR_not_enough_mp, 1, "能量不足"}}) {
    EXPECT_EQ(useSkillRefusalText(c.code, c.unit), c.text) << c.code << " " << c.unit;
  }
  EXPECT_FALSE(useSkillRefusalText(0, 14));
  EXPECT_FALSE(ShowPromptMsg(0));
  EXPECT_EQ(ShowPromptMsg(battle::ShowPromptID_Dodge), "躲闪");
  // The prompt is found by both numbers: (4, 2) has one and (4, 1) has none. The assertion guards
  // the access that follows.
  ASSERT_TRUE(SpeSkillAPrompt(4, 2));
  EXPECT_TRUE(SpeSkillAPrompt(4, 2)->NeedKill);
  EXPECT_FALSE(SpeSkillAPrompt(4, 1));
}

TEST(BattleDefines, AreaAndProjectileKinds) {
  // Every area rule of the engine has an entry; the rectangle heights match
  // the engine's rectangles (6: 1.5, 20: 2, 21: 3 grid heights).
  for (int t = kMinAreaType; t <= kMaxAreaType; ++t) {
    ASSERT_TRUE(areaKind(t)) << t;
    // An entry must carry the number it is found by, which catches a table whose entries have
    // shifted.
    EXPECT_EQ(areaKind(t)->type, t);
  }
  EXPECT_FALSE(areaKind(0));
  EXPECT_FALSE(areaKind(27));
  for (int t : {SkillR_rect10, SkillR_rect15, SkillR_rect20, SkillR_rect30}) EXPECT_TRUE(isRectAType(t)) << t;
  EXPECT_FALSE(isRectAType(SkillR_abflyrect));
  EXPECT_TRUE(isHCicleAType(7));
  EXPECT_FALSE(SkillAngType2FileAlarm(9));  // the caster's own side
  ASSERT_TRUE(SkillAngType2FileAlarm(24));
  EXPECT_TRUE(SkillAngType2FileAlarm(24)->targetViewFlag);
  // An area with an alarm needs two shipped pictures: the named one and the one whose name gains
  // "_action" before the extension.
  for (const AreaKind& k : areaKinds()) {
    if (!k.alarm) continue;
    EXPECT_TRUE(shippedResource(std::string(k.alarm->png))) << k.alarm->png;
    EXPECT_TRUE(shippedResource(alarmActionPng(k.alarm->png))) << k.alarm->png;
  }
  EXPECT_EQ(alarmActionPng("a/Rang_circle_red.png"), "a/Rang_circle_red_action.png");

  EXPECT_FALSE(flyKind(0));
  EXPECT_FALSE(flyKind(75));
  ASSERT_TRUE(flyKind(74));
  EXPECT_TRUE(inFlyCurveLst("fly_2"));
  EXPECT_TRUE(inFlyStretchLst("fly_33"));
  EXPECT_TRUE(inFlyStretchLst2("fly_33"));
  EXPECT_FALSE(inFlyStretchLst2("fly_30"));
  // Names are matched strictly: a leading zero, no digits, a trailing letter, another prefix or
  // four digits are all refused.
  for (std::string_view bad : {"fly_02", "fly_", "fly_2x", "buff_2", "fly_1234"}) EXPECT_FALSE(inFlyCurveLst(bad)) << bad;
  // A beam to the end given at creation is a beam.
  for (int k = kMinFlyType; k <= kMaxFlyType; ++k) {
    const FlyKind f = *flyKind(k);
    if (f.stretchToEnd) {
      EXPECT_TRUE(f.stretch) << k;
    }
    // A projectile is drawn either as a beam or as an arc; no kind may ask for both.
    EXPECT_FALSE(f.stretch && f.curve) << k;
  }
}

TEST(BattleDefines, StatusArmatures) {
  for (int id : NoArmBuffLst()) {
    EXPECT_FALSE(needsBuffArm(id));
    // The check runs against the shipped files as well: once art is added for a listed status, its
    // id must leave the list.
    EXPECT_FALSE(shippedResource(std::string(kBuffFolder) + "buff_" + std::to_string(id) + ".xml")) << id;
  }
  // Armatures are wanted for ids below 100, with 0 meaning no status to draw.
  EXPECT_FALSE(needsBuffArm(0));
  EXPECT_FALSE(needsBuffArm(100));
  EXPECT_TRUE(needsBuffArm(99));
  EXPECT_TRUE(isCurAniNotReP("stand"));
  EXPECT_FALSE(isCurAniNotReP("skill1_1"));
}

}  // namespace
}  // namespace orv::app::bdef
