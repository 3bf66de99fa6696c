#pragma once
// Captures log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "base/Log.h"

namespace orv::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool contains(const std::string& fragment) const;
  void clear() {
    lines_.clear();
    errors_.clear();
  }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  LogSink previous_;
};

}  // namespace orv::test
