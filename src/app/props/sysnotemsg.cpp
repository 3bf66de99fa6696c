#include "app/props/sysnotemsg.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SysNoteMsg> SysNoteMsg::load(std::string_view text, const std::string& file) {
  using R = SysNoteMsgRow;
  Schema<R> s("sysnotemsg", {"ID"});
  s.col("ID", &R::ID).pair("Msg", &R::Msg, PairNaming::BareChinese);
  s.keyRange("ID", kFirstType, kLastType, "a challenge-note type");
  return loadTable<SysNoteMsg>(s, text, file);
}

std::optional<std::string> SysNoteMsg::noteText(int64_t noteType) const {
  if (noteType < kFirstType || noteType > kLastType) return std::nullopt;
  const SysNoteMsgRow* row = getProp(static_cast<int>(noteType));
  if (!row) return std::nullopt;
  return row->Msg.pick();
}

const SysNoteMsg& sysnotemsg() { return shippedTable<SysNoteMsg>(); }

}  // namespace orv::app::props
