/*
 * Reads the quiz's question table and then applies rules that span columns and rows. Errors from
 * loadTable end the load at once; after that, the row checks collect their faults over the whole
 * table, so one run reports them together. A single fault turns the result into a failure.
 */
#include "app/props/vipquestionprop.h"

#include <set>
#include <string>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipQuestionProp> VipQuestionProp::load(std::string_view text, const std::string& file) {
  using R = VipQuestionRow;
  Schema<R> s("vipquestionprop", {"ID"});
  s.keyRange("ID", 1, 9999, "a question id from 1");
  s.col("ID", &R::ID).pair("QueContent", &R::QueContent, PairNaming::BareChinese);
  s.col("RightAnswer", &R::RightAnswer).col("UnKnow", &R::UnKnow);
  s.pair("answer1", &R::answer1, PairNaming::BareChinese).pair("answer2", &R::answer2, PairNaming::BareChinese);
  s.pair("answer3", &R::answer3, PairNaming::BareChinese).pair("answer4", &R::answer4, PairNaming::BareChinese);
  auto result = loadTable<VipQuestionProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    // Collects instead of returning, so one row can report several faults; rowNo counts the
    // table's rows from 1.
    auto fault = [&](const char* column, std::string why) {
      faults.push_back(LoadError{file, rowNo, where, column, std::move(why)});
    };
    if (row.QueContent.cn.empty() || row.QueContent.en.empty()) fault("QueContent", "expected the question in both languages");
    if (row.RightAnswer < 1 || row.RightAnswer > R::kAnswers) fault("RightAnswer", "expected an answer from 1 to 4");
    if (row.UnKnow < 1 || row.UnKnow > R::kAnswers || row.UnKnow == row.RightAnswer)
      fault("UnKnow", "expected an answer from 1 to 4 other than the right one");
    // The range is tested again because the fault above does not stop the row, and UnKnow - 1
    // indexes an array of four: an UnKnow of 0 would wrap to a huge size_t.
    if (row.UnKnow >= 1 && row.UnKnow <= R::kAnswers && row.answers()[static_cast<size_t>(row.UnKnow - 1)]->cn != "不知道")
      fault("UnKnow", "expected the answer it names to read \"不知道\"");
    // Answers are told apart by their Chinese text alone, and two empty ones also count as a
    // repeat.
    std::set<std::string> seen;
    for (const TextPair* a : row.answers()) {
      if (a->cn.empty() || a->en.empty()) fault("answer", "expected every answer in both languages");
      if (!seen.insert(a->cn).second) fault("answer", "expected four different answers");
    }
  }
  if (result.table->rows().size() < kMinQuestions)
    faults.push_back(LoadError{file, 0, "", "ID", "expected at least " + std::to_string(kMinQuestions) + " questions"});
  if (!faults.empty()) return LoadResult<VipQuestionProp>::failure(std::move(faults));
  return result;
}

const VipQuestionProp& vipquestionprop() { return shippedTable<VipQuestionProp>(); }

}  // namespace orv::app::props
