// The challenge notes as the post-battle board's presets: a winner's list
// and a loser's, each of our own content in both languages and within the
// board's cut, and the refusal of a table that breaks either.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/sysnotemsg.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// A failed read is recorded by the non-fatal EXPECT_TRUE and comes back as a null document,
// because ASSERT_TRUE cannot be used in a function that returns a value.
json shippedNoteDoc() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("sysnotemsg"));
  EXPECT_TRUE(read.text);
  return read.text ? json::parse(*read.text) : json{};
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx, so a character counts
// once: "战" is E6 88 98 and gives 1, where size() gives 3.
size_t noteChars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(SysNotePresets, BothListsHoldEightPresetsAtLeastWithinTheCut) {
  const auto& t = sysnotemsg();
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    const auto list = t.presets(win);
    EXPECT_GE(list.size(), 8u);
    for (const SysNoteMsgRow* row : list) {
      EXPECT_EQ(row->Flag == 1, win);
      EXPECT_FALSE(row->Msg.cn.empty());
      EXPECT_LE(noteChars(row->Msg.cn), static_cast<size_t>(SysNoteMsg::kPresetCut)) << row->ID;
      EXPECT_FALSE(row->Msg.en.empty());
      EXPECT_LE(row->Msg.en.size(), static_cast<size_t>(SysNoteMsg::kPresetCut)) << row->ID;
    }
  }
  // The Flag check above keeps the two lists apart, so equal counts mean that no row was left out
  // of both.
  EXPECT_EQ(t.presets(true).size() + t.presets(false).size(), t.rowCount());
}

TEST(SysNotePresets, ATooLongNoteOrAnEmptyListIsRefused) {
  std::string longCn;
  // 25 characters are one over the cut of 24; the English text below has 26 bytes.
  for (int i = 0; i < 25; ++i) longCn += "战";
  struct Case {
    const char* what;
    int row;
    int column;
    std::string value;
  };
  for (const Case& c :
       {Case{"Chinese beyond 24 characters", 0, 2, longCn},
        Case{"English beyond 24 bytes", 0, 3, "This note is far too long!"}, Case{"English missing", 1, 3, ""}}) {
    SCOPED_TRACE(c.what);
    json doc = shippedNoteDoc();
    doc["rows"][c.row][c.column] = c.value;
    EXPECT_FALSE(SysNoteMsg::load(doc.dump(), "sysnotemsg.json").ok());
  }
  json doc = shippedNoteDoc();
  // Setting the second cell of each row to 1 moves all notes to the winner's list, so the fault is
  // the empty list and not a single note.
  for (auto& row : doc["rows"]) row[1] = 1;
  auto loaded = SysNoteMsg::load(doc.dump(), "sysnotemsg.json");
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.errors.back().message.find("loser"), std::string::npos);
}

}  // namespace
}  // namespace orv::app::props
