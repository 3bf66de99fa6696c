// Data tables from any text, through the same load as the shipped files:
// the outer form, the column declarations, every cell reader, formula
// compilation, keys and references. The first line names the table (one of
// the shipped ones; an unknown name picks one by its first byte) and the rest
// is the file. A load gives a table or faults, and every fault describes
// itself in a line of bounded length.
#include <string>

#include "FuzzSupport.h"
#include "app/props/TableRegistry.h"

namespace {
constexpr size_t kMaxInput = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  using orv::app::props::shippedTables;
  orv::fuzz::ByteReader in(data, size);
  const std::string_view name = in.line();
  const auto& tables = shippedTables();
  const orv::app::props::ShippedTableEntry* table = nullptr;
  for (const auto& t : tables)
    if (t.name == name) table = &t;
  if (!table) table = &tables[(name.empty() ? 0 : static_cast<uint8_t>(name[0])) % tables.size()];

  const std::string file = "res/props/" + std::string(table->name) + ".json";
  for (const auto& e : table->checkText(in.rest(), file)) {
    FUZZ_CHECK(!e.message.empty());
    FUZZ_CHECK(e.describe().size() <= orv::fuzz::maxLogLine());
  }
  return 0;
}
