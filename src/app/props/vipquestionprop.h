#pragma once
// The daily VIP quiz's question bank: each question in both languages with
// four answers, one of them right and one "don't know". The quiz shuffles
// the bank, so its rows come in no order the players see.
#include <array>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipQuestionRow {
  static constexpr int kAnswers = 4;
  int ID = 0;
  TextPair QueContent;  // QueContent and QueContent_EN
  int RightAnswer = 0;  // the right answer's index, 1 to 4
  int UnKnow = 0;       // the index of the "don't know" answer
  TextPair answer1, answer2, answer3, answer4;  // answerk and answerk_EN

  std::array<const TextPair*, kAnswers> answers() const { return {&answer1, &answer2, &answer3, &answer4}; }
};

class VipQuestionProp : public KeyedTable<VipQuestionRow, 1> {
 public:
  static constexpr std::string_view kName = "vipquestionprop";
  // Enough for three days without a repeat.
  static constexpr size_t kMinQuestions = 30;
  static LoadResult<VipQuestionProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const VipQuestionProp& vipquestionprop();

}  // namespace orv::app::props
