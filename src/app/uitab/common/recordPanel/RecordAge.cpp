/*
 * Turns the gap between two times into one short phrase, and flags records too old for share and
 * replay.
 */
#include "app/uitab/common/recordPanel/RecordAge.h"

#include "app/common/LangM.h"
#include "native/QzDateTime.h"

namespace orv::app {

RecordAge recordAgeBetween(int64_t now, int64_t then) {
  const CQzDateTime a(now), b(then);
  const int64_t Y = a.DiffYear(b), M = a.DiffMonth(b), D = a.DiffDay(b), H = a.DiffHour(b), Mi = a.DiffMinute(b),
                S = a.DiffSecond(b);
  auto say = [](int64_t n, const char* unit) { return std::to_string(n) + getLangTxt(unit); };
  RecordAge out;
  // The largest non-zero unit wins, except that days up to 30 beat months: M = 1 with D = 12 gives
  // "12天前", with D = 45 "1个月前".
  if (Y != 0) out.text = say(Y, "年前");
  else if (M != 0) out.text = D != 0 && D <= 30 ? say(D, "天前") : say(M, "个月前");
  else if (D != 0) out.text = say(D, "天前");
  else if (H != 0) out.text = say(H, "小时前");
  else if (Mi != 0) out.text = say(Mi, "分钟前");
  else if (S != 0) out.text = say(S, "秒前");
  out.tooOld = D >= 3 || M != 0 || Y != 0;
  return out;
}

}  // namespace orv::app
