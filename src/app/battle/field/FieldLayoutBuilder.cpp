/*
 * Joins the stage's slot rows with the object type table into one layout. First cell, hit points
 * and parameters come from the stage row; kind, size and attack times come from the type.
 */
#include "app/battle/field/FieldLayoutBuilder.h"

#include "app/props/fieldprop.h"
#include "app/props/fieldscenesprop.h"
#include "base/Log.h"

namespace orv::app::battle {

// Plain ASCII ranges keep dots, slashes and spaces out whatever the locale: "arrow_01" passes,
// "a/b" and "a.b" do not.
bool isFieldAniName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFieldAniName) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

FieldSceneLayout buildFieldLayout(const props::FieldScenesRow* row, const props::FieldProp& types) {
  FieldSceneLayout layout;
  if (!row) return layout;
  for (int n = 1; n <= props::FieldScenesRow::kSlots; ++n) {
    const props::FieldSceneSlot s = row->slot(n);
    if (s.FieldID == 0) continue;
    const props::FieldRow* type = types.getProp(s.FieldID);
    if (!type) {
      logError("fieldscenesprop InsID %d InsSID %d slot %d: field type %d not cfg", row->InsID, row->InsSID, n,
               s.FieldID);
      continue;
    }
    // Slot n always goes to index n - 1, so a skipped slot leaves a gap and later ones do not move
    // up.
    FieldSlot& f = layout.slots[static_cast<std::size_t>(n - 1)];
    f.FieldID = s.FieldID;
    f.FieldKind = type->FieldKind;
    f.StartRowID = s.StartRowID;
    f.StartColumnID = s.StartColumnID;
    f.HeightRowNum = type->HeightRowNum;
    f.WidthColNum = type->WidthColNum;
    f.HP = s.HP;
    if (s.Params) f.Params = *s.Params;
    f.Width = type->Width;
    f.Hight = type->Hight;
    f.PreTime = type->PreTime;
    f.MidTime = type->MidTime;
    f.LastTime = type->LastTime;
    // A refused name leaves only AniName at its default; the object still takes part in the
    // battle.
    if (isFieldAniName(type->AniName)) f.AniName = type->AniName;
    else logError("fieldprop FiledID %d: the animation name is not a file name, the view draws a stand-in", s.FieldID);
  }
  return layout;
}

FieldSceneLayout buildFieldLayout(const InsKey& insID) {
  // A stage without a row passes null here and gets an empty layout.
  return buildFieldLayout(props::fieldscenesprop().getProp(insID.ID, insID.SID), props::fieldprop());
}

}  // namespace orv::app::battle
