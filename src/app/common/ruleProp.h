#pragma once
// The rules-help texts as the rules popup shows them: per feature key its
// sections in order, each a title and its lines, every text already passed
// through the text lookup. Built from the rules table at the first use and
// kept, so the texts stay in the language that was in force then; a content
// reload (applyStagedContent) drops it, and the next use builds it again
// from the texts in force.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

class LangTable;

struct RuleSection {
  std::string title;  // looked up, with its colon; empty for none
  std::vector<std::string> textVector;
};

using RuleBook = std::map<std::string, std::vector<RuleSection>, std::less<>>;

const RuleBook& ruleProp();
// The sections of the key a popup type selects; empty for a type without one.
const std::vector<RuleSection>& ruleSectionsOfType(int type);
// Forgets the built texts (the content reload).
void dropRuleProp();
// How many times the texts have been built (a check that they are kept).
int rulePropBuilds();

// Every text of the rules table that shows empty in Chinese or in English
// with `lang`, as "key section n line m" (line 0 is the title).
std::vector<std::string> emptyRuleTexts(const LangTable& lang);

}  // namespace orv::app
