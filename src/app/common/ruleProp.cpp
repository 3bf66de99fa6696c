/*
 * Turns the flat rows of the rules table into titled sections per key, with the texts already
 * looked up. The first call of ruleProp() builds the book and later calls return the same one,
 * until dropRuleProp() discards it. References handed out by ruleProp() and ruleSectionsOfType()
 * point into that book, so they must not be kept across a drop.
 */
#include "app/common/ruleProp.h"

#include <memory>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/props/ruleprop.h"

namespace orv::app {

namespace {

struct RuleBookCache {
  std::unique_ptr<RuleBook> book;
  // Kept outside the book, so the count survives a drop: build, drop, build gives 2.
  int builds = 0;
};

RuleBookCache& ruleBookCache() {
  static RuleBookCache c;
  return c;
}

RuleBook buildRuleBook() {
  RuleBook book;
  for (const auto& row : props::ruleprop().rows()) {
    auto& sections = book[row.Key];
    if (row.Line == 0) {
      RuleSection s;
      // An empty title stays empty: it is no text to look up.
      if (!row.Text.empty()) s.title = getLangTxt(row.Text) + (row.Colon ? langColon() : std::string());
      sections.push_back(std::move(s));
    } else if (!sections.empty()) {
      sections.back().textVector.push_back(getLangTxt(row.Text));
    }
  }
  return book;
}

}  // namespace

const RuleBook& ruleProp() {
  auto& c = ruleBookCache();
  if (!c.book) {
    c.book = std::make_unique<RuleBook>(buildRuleBook());
    ++c.builds;
  }
  return *c.book;
}

const std::vector<RuleSection>& ruleSectionsOfType(int type) {
  // Static, so the returned reference stays valid when there is nothing to show.
  static const std::vector<RuleSection> kNone;
  auto key = props::ruleKeyOfType(type);
  if (!key) return kNone;
  const RuleBook& book = ruleProp();
  auto it = book.find(*key);
  return it == book.end() ? kNone : it->second;
}

void dropRuleProp() { ruleBookCache().book.reset(); }

int rulePropBuilds() { return ruleBookCache().builds; }

std::vector<std::string> emptyRuleTexts(const LangTable& lang) {
  std::vector<std::string> out;
  for (const auto& row : props::ruleprop().rows()) {
    // The one title the table leaves empty on purpose is no text.
    if (row.Line == 0 && row.Text.empty()) continue;
    // A lookup that gives back the key itself in English counts as a missing text.
    if (row.Text.empty() || lang.lookup(row.Text, "cn").empty() || lang.lookup(row.Text, "en").empty() ||
        lang.lookup(row.Text, "en") == row.Text)
      out.push_back(row.Key + " section " + std::to_string(row.Section) + " line " + std::to_string(row.Line));
  }
  return out;
}

}  // namespace orv::app
