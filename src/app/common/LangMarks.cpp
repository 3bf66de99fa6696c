#include "app/common/LangMarks.h"

#include <array>
#include <utility>

#include "app/config/BuildConfig.h"

namespace orv::app {
namespace {

// English puts a blank after a separating mark and before an opening
// bracket, where the full-width Chinese mark carries its own space.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kEnglish{{
    {"：", ": "},
    {"，", ", "},
    {"、", ", "},
    {"；", "; "},
    {"。", "."},
    {"？", "?"},
    {"！", "!"},
    {"（", " ("},
    {"）", ")"},
    {"【", "["},
    {"】", "]"},
    {"《", "\""},
    {"》", "\""},
    {"　", " "},
}};

}  // namespace

std::string langMarksIn(std::string_view marks, std::string_view language) {
  if (language != "en") return std::string(marks);
  std::string out;
  out.reserve(marks.size());
  auto blank = [](char c) { return c == ' ' || c == '\n'; };
  for (size_t i = 0; i < marks.size();) {
    bool mapped = false;
    for (const auto& [cn, en] : kEnglish) {
      if (marks.compare(i, cn.size(), cn) != 0) continue;
      std::string_view form = en;
      i += cn.size();
      // The blank the English mark brings is not doubled where the text
      // beside it already has one (" （" written by the caller).
      if (form.size() > 1 && form.front() == ' ' && !out.empty() && blank(out.back())) form.remove_prefix(1);
      if (form.size() > 1 && form.back() == ' ' && i < marks.size() && blank(marks[i])) form.remove_suffix(1);
      out += form;
      mapped = true;
      break;
    }
    if (!mapped) out += marks[i++];
  }
  return out;
}

std::string langMarks(std::string_view marks) { return langMarksIn(marks, config().ORVANE_LANGUAGE); }

std::string langColon() { return langMarks("："); }

std::string withColon(std::string caption) { return caption += langColon(); }

}  // namespace orv::app
