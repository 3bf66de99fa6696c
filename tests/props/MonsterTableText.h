#pragma once
// Monster tables written as text for the loader's refusal tests: the shipped
// columns around the rows a test gives, and the check that a second row is
// refused with its row, column and reason named.
#include <gtest/gtest.h>

#include <string>

#include "app/props/monsterprop.h"

namespace orv::app::props::monster_test_support {

inline std::string tableWith(const std::string& rows) {
  std::string cols;
  for (const char* c :
       {"AtkSpeed", "CareerID", "Desc_CN", "Desc_EN", "ID", "MPType", "ModelID", "MvSpeed", "Name_CN", "Name_EN"}) {
    const std::string name = c;
    const bool text = name.starts_with("Desc") || name.starts_with("Name");
    cols += std::string(cols.empty() ? "" : ", ") + "{\"name\": \"" + name + "\", \"type\": \"" +
            (text ? "text" : "int") + "\"}";
  }
  for (const char* s : MonsterProp::kStatisticNames)
    cols += ", {\"name\": \"" + std::string(s) + "\", \"type\": \"level\", \"arg\": \"L\"}";
  return R"({"table": "monsterprop", "keys": ["ID"], "columns": [)" + cols + R"(], "rows": [)" + rows + "]}";
}

// The table of `good` and then `bad` loads with its first fault on row 2,
// in `column`, saying `says` and naming the file.
inline void expectSecondRowRefused(const std::string& good, const std::string& bad, const char* column,
                                   const char* says) {
  auto r = MonsterProp::load(tableWith(good + ", " + bad), "res/props/monsterprop.json");
  ASSERT_FALSE(r.ok()) << bad;
  const std::string line = r.errors.front().describe();
  EXPECT_EQ(r.errors.front().row, 2) << line;
  EXPECT_EQ(r.errors.front().column, column) << line;
  EXPECT_NE(line.find(says), std::string::npos) << line;
  EXPECT_NE(line.find("res/props/monsterprop.json"), std::string::npos) << line;
}

}  // namespace orv::app::props::monster_test_support
