#pragma once
// Files of tests/data: the text as stored, or the JSON it holds.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orv::test {

// The text of tests/data/<name>; the test fails (and the text is empty) when
// the file cannot be read.
std::string testDataText(const std::string& name);
// The JSON of tests/data/<name>; the test fails (null) when it does not parse.
nlohmann::json testDataJson(const std::string& name);

}  // namespace orv::test
