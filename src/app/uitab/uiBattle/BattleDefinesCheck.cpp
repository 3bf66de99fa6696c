/*
 * Gathers faults as lines of text instead of stopping at the first, so one run lists all it finds.
 * The text check runs each id list through its own lookup and then looks the text up in the
 * language table; the row check tests the area, projectile and status ids of the skill rows
 * against the definitions and the resources. Nothing is kept between calls, and an empty result
 * means no fault was found.
 */
#include "app/uitab/uiBattle/BattleDefinesCheck.h"

#include <set>

#include "app/uitab/uiBattle/BattleDefines.h"

namespace orv::app::bdef {
namespace {

void checkText(const LangTable& lang, std::string_view text, const std::string& what,
               std::vector<std::string>& faults) {
  // The Chinese text itself is the key. Without an entry there is no translation to look at, so
  // the check ends here with one fault.
  const LangEntry* e = lang.find(text);
  if (!e) {
    faults.push_back(what + ": \"" + std::string(text) + "\" has no text-table entry");
    return;
  }
  if (!e->en || e->en->empty()) faults.push_back(what + ": \"" + std::string(text) + "\" has no English text");
  // An absent Chinese text passes, as the key already is that text; only one that is present but
  // empty is a fault.
  if (e->cn && e->cn->empty()) faults.push_back(what + ": \"" + std::string(text) + "\" has an empty Chinese text");
}

std::string rowName(const std::string& source, const props::SkillDataRow& row) {
  return source + " row (" + std::to_string(row.HeroID) + ", " + std::to_string(row.SkillIdx) + ")";
}

}  // namespace

std::vector<std::string> checkDefinitionTexts(const LangTable& lang) {
  std::vector<std::string> faults;
  for (int code : battleRefusalCodes()) {
    auto text = EBEE_MSG_LST(code);
    if (!text) faults.push_back("refusal code " + std::to_string(code) + " has no text");
    else checkText(lang, *text, "refusal code " + std::to_string(code), faults);
  }
  for (int id : showPromptIds()) {
    auto text = ShowPromptMsg(id);
    if (!text) faults.push_back("hit prompt " + std::to_string(id) + " has no text");
    else checkText(lang, *text, "hit prompt " + std::to_string(id), faults);
  }
  for (const SpeSkillPrompt& p : speSkillAPrompts())
    checkText(lang, p.Msg, "skill prompt of unit " + std::to_string(p.unitId) + " skill " + std::to_string(p.skillIdx),
              faults);
  for (std::string_view text : fixedTexts()) checkText(lang, text, "battle text", faults);
  return faults;
}

std::vector<int> appliedStatusIds(const props::SkillDataRow& row) {
  std::vector<int> ids;
  for (const props::BuffParamRecord* r : {&row.BuffParam1, &row.BuffParam2, &row.BuffParam3, &row.MyBuffParam1,
                                          &row.MyBuffParam2, &row.AppearBuffParam, &row.midEndMyBuff}) {
    // An absent id and 0 are treated alike, so the dereference runs only on a present id. Repeats
    // are kept: records with 12, none, 0 and 12 give {12, 12}.
    if (r->buffID.value_or(0) != 0) ids.push_back(*r->buffID);
  }
  return ids;
}

std::vector<std::string> checkSkillRows(const props::SkillDataProp& rows, const std::string& source,
                                        const ResourceExists& exists) {
  std::vector<std::string> faults;
  // Shared by all rows: if two rows apply status 12, its file is looked for once and a fault names
  // only the first row.
  std::set<int> armChecked;
  for (const props::SkillDataRow& row : rows.rows()) {
    if (!areaKind(row.ARangType))
      faults.push_back(rowName(source, row) + ": area kind " + std::to_string(row.ARangType) + " has no entry");
    // Kind 0 needs no entry and is let through.
    if (row.FlyType != 0 && !flyKind(row.FlyType))
      faults.push_back(rowName(source, row) + ": projectile kind " + std::to_string(row.FlyType) + " has no entry");
    for (int id : appliedStatusIds(row)) {
      if (!needsBuffArm(id) || !armChecked.insert(id).second) continue;
      const std::string path = std::string(kBuffFolder) + "buff_" + std::to_string(id) + ".xml";
      if (!exists(path))
        faults.push_back(rowName(source, row) + ": status " + std::to_string(id) + " has no armature " + path +
                         " and is not listed as drawn without one");
    }
  }
  return faults;
}

}  // namespace orv::app::bdef
