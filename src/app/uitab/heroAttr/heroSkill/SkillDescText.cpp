/*
 * Turns a skill description into coloured text runs and the runs into a label. composeDescription
 * walks the segments, cuts texts into plain and placeholder pieces, and evaluates the placeholders
 * against the names A, V and V2. SkillDescText holds the parameter values and the current label;
 * setParamValues has to come before setUsefulText, because storing values does not recompose text
 * already shown.
 */
#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"

#include <cmath>
#include <set>

#include "app/uitab/common/text/CustomListLabel.h"
#include "base/Log.h"

namespace orv::app {
namespace {

std::set<std::string>& rowsLogged() {
  static std::set<std::string> rows;
  return rows;
}

// The set insertion is the gate: only the first fault of a row is logged, and later ones with
// another text or reason stay silent. All callers with an empty row share one entry, printed as
// "?". The text is printed with an explicit length because a string_view need not end in a null.
void logBroken(const std::string& row, std::string_view text, const std::string& why) {
  if (!rowsLogged().insert(row).second) return;
  logError("skill %s: a placeholder of its description cannot be filled (\"%.*s\": %s); its text is shown",
           row.empty() ? "?" : row.c_str(), static_cast<int>(text.size()), text.data(), why.c_str());
}

std::string withoutBraces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '{' && c != '}') out += c;
  return out;
}

}  // namespace

// Only the mean is rounded: for type 3, attacks of 101 and 50 give 75.5 and so 76.
double attackForDamageType(int type, double physical, double magic) {
  switch (type) {
    case 1: return physical;
    case 2: return magic;
    case 3: return std::ceil((physical + magic) * 0.5);
    default: return 0;
  }
}

void forgetPlaceholderFaultLog() { rowsLogged().clear(); }

std::vector<DescriptionRun> composeDescription(const std::vector<props::Segment>* list,
                                               const props::PlaceholderNames& names, const DescriptionColours& colours,
                                               const std::string& row) {
  // A null list and an empty one differ: null gives one run with a blank, while a list without
  // segments gives no runs at all.
  std::vector<DescriptionRun> runs;
  if (!list) {
    runs.push_back({" ", colours.plain});
    return runs;
  }
  using Kind = props::DescriptionPiece::Kind;
  for (const props::Segment& seg : *list) {
    for (const props::SegmentItem& item : seg) {
      if (const auto* number = std::get_if<double>(&item)) {
        // A value stands after the pieces of its text, unrounded.
        runs.push_back({props::formatDescriptionNumber(*number), colours.number});
        continue;
      }
      for (props::DescriptionPiece& piece : props::splitPlaceholders(std::get<std::string>(item))) {
        switch (piece.kind) {
          case Kind::Plain:
            runs.push_back({std::move(piece.text), colours.plain});
            break;
          case Kind::Broken:
            logBroken(row, piece.text, "a brace without its pair");
            runs.push_back({std::move(piece.text), colours.plain});
            break;
          case Kind::Placeholder: {
            props::PlaceholderResult r = props::evaluatePlaceholder(piece.text, names);
            if (r.value) {
              runs.push_back({std::move(*r.value), colours.number});
            } else {
              // A well-formed placeholder that fails to evaluate loses its braces and takes the
              // plain colour, so it reads as ordinary text. The unpaired-brace case above shows
              // its piece unchanged.
              logBroken(row, piece.text, r.fault);
              runs.push_back({withoutBraces(piece.text), colours.plain});
            }
            break;
          }
        }
      }
    }
  }
  return runs;
}

std::shared_ptr<CustomListLabel> descriptionLabel(const std::vector<DescriptionRun>& runs) {
  auto label = CustomListLabel::create(SkillDescText::kWidth);
  for (const DescriptionRun& r : runs) {
    RunAttr attr;
    attr.color = r.color;
    attr.fontSize = SkillDescText::kFontSize;
    // Runs follow each other with no gap: blanks come from the texts.
    label->addHorizontalItem(attr, 0.0f, r.text);
  }
  return label;
}

// Starts with an empty label so that label() is not null and can be placed on a parent before the
// first text arrives.
SkillDescText::SkillDescText(DescriptionColours colours) : colours_(colours) { label_ = descriptionLabel({}); }

SkillDescText::~SkillDescText() = default;

void SkillDescText::setParamValues(const SkillParamValues& values) { values_ = values; }

// Only the first two entries of valueName reach the formulas; R, L and S are carried in the record
// but cannot be named by a placeholder here.
props::PlaceholderNames SkillDescText::names() const {
  return {attackForDamageType(values_.tmpPMType, values_.tmp_Attr_PAttack, values_.tmp_Attr_MAttack),
          values_.valueName[0], values_.valueName[1]};
}

// Text is changed by swapping in a new label, so a pointer taken from label() earlier no longer
// refers to what is shown. The new label inherits position, anchor and z order only if the old one
// has a parent; label_ keeps the old one alive while these are read.
void SkillDescText::setUsefulText(const std::vector<props::Segment>* list) {
  runs_ = composeDescription(list, names(), colours_, values_.row);
  auto fresh = descriptionLabel(runs_);
  if (label_ && label_->getParent()) {
    engine::Node* parent = label_->getParent();
    fresh->setPosition(label_->getPosition());
    fresh->setAnchorPoint(label_->getAnchorPoint());
    parent->addChild(fresh, label_->getLocalZOrder());
    label_->removeFromParent();
  }
  label_ = std::move(fresh);
}

std::optional<std::string> SkillDescText::countFormulaValue(std::string_view placeholder) const {
  return props::evaluatePlaceholder(placeholder, names()).value;
}

}  // namespace orv::app
