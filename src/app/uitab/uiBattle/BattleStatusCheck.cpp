/*
 * Tests the status tables against the language table, the engine's registry of kinds and the
 * resources, and returns the faults in the order of the tests. The tables are walked entry by
 * entry, while the armature test counts through the ids themselves, so it also covers a kind that
 * no table mentions.
 */
#include "app/uitab/uiBattle/BattleStatusCheck.h"

#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "app/uitab/uiBattle/UIBHeroBuffView.h"

namespace orv::app::bdef {
namespace {

// Reports at most one fault for a text, as a missing entry leaves no English to test. The table
// name goes into the line because one status id can have a text in both prompt tables.
void checkStatusText(const LangTable& lang, int id, std::string_view text, const char* table,
                     std::vector<std::string>& faults) {
  const std::string what = std::string(table) + " of status " + std::to_string(id) + ": \"" + std::string(text) + "\"";
  const LangEntry* e = lang.find(text);
  if (!e) faults.push_back(what + " has no text-table entry");
  else if (!e->en || e->en->empty()) faults.push_back(what + " has no English text");
}

bool viewedId(int id) { return id >= 1 && id <= kMaxViewStatusId; }

// The files of one armature: picture, frames and description.
bool armatureFiles(const ResourceExists& exists, const std::string& base) {
  // Stops at the first file that is absent, so a fault can name only the base path and not which
  // of the three is missing.
  return exists(base + ".png") && exists(base + ".plist") && exists(base + ".xml");
}

}  // namespace

std::vector<std::string> checkStatusDefinitions(const LangTable& lang, const battle::BBuffRegistry& kinds,
                                                const ResourceExists& exists) {
  std::vector<std::string> faults;
  for (const StatusPos& p : buffPosEntries()) {
    // The two tests are independent: an entry with id 120 and position 4 gives two faults.
    if (!viewedId(p.id)) faults.push_back("BUFF_POS: status " + std::to_string(p.id) + " never reaches the view");
    if (p.pos != BUFF_POS_head_pos && p.pos != BUFF_POS_body_pos && p.pos != BUFF_POS_foot_pos)
      faults.push_back("BUFF_POS: status " + std::to_string(p.id) + " has no position kind " + std::to_string(p.pos));
  }
  for (const StatusText& t : speBuffPrompts()) checkStatusText(lang, t.id, t.text, "SpeBuffPrompt", faults);
  for (const StatusText& t : bossBuffPrompts()) checkStatusText(lang, t.id, t.text, "BossBuffPrompt", faults);
  for (const StatusFace& f : faceAddBuffEntries()) {
    // Both ends are allowed: faces 1 and 16 pass, 0 and 17 are faults.
    if (f.face < 1 || f.face > kMaxFaceNumber)
      faults.push_back("FACE_ADDBUFF: status " + std::to_string(f.id) + " offers face " + std::to_string(f.face) +
                       ", outside 1 to " + std::to_string(kMaxFaceNumber));
  }
  for (int id : DNSkillBuff())
    if (!kinds.has(id)) faults.push_back("DNSkillBuff: status " + std::to_string(id) + " is no kind of the engine");
  for (int id : BUFF_INT())
    if (!kinds.has(id)) faults.push_back("BUFF_INT: status " + std::to_string(id) + " is no kind of the engine");
  // The pausing set has to stay inside the cast-forbidding one, or a unit held still could be
  // allowed to cast.
  for (int id : pauseBuffLst())
    if (!inDNSkillBuff(id))
      faults.push_back("pausing status " + std::to_string(id) + " freezes the body but is not in DNSkillBuff");
  // Id 100 is included. An id the engine lacks, or one listed as drawn without an armature, needs
  // no files.
  for (int id = 1; id <= kMaxViewStatusId; ++id) {
    if (!kinds.has(id) || !needsBuffArm(id)) continue;
    const std::string base = std::string(kBuffFolder) + "buff_" + std::to_string(id);
    if (!armatureFiles(exists, base)) faults.push_back("status " + std::to_string(id) + " has no armature " + base);
  }
  // The sheep and the bolt take their folders and names from the view, so they are tested whatever
  // the registry holds.
  const std::string sheep = std::string(UIBHeroBuffView::kSheepFolder) + UIBHeroBuffView::kSheepArm;
  if (!armatureFiles(exists, sheep)) faults.push_back("the sheep has no armature " + sheep);
  const std::string bolt = std::string(UIBHeroBuffView::kBoltFolder) + UIBHeroBuffView::kBoltArm;
  if (!armatureFiles(exists, bolt)) faults.push_back("the reflected bolt has no armature " + bolt);
  return faults;
}

}  // namespace orv::app::bdef
