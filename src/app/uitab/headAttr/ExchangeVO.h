#pragma once
// One gift-code attempt: sends the code and reads the answer into `status`
// (the error text, or empty) and `data` (the granted list on success). The
// code itself never reaches a log.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orv::app {

class MsgOwner;

class ExchangeVO : public std::enable_shared_from_this<ExchangeVO> {
 public:
  using Callback = std::function<void(ExchangeVO&)>;
  static std::shared_ptr<ExchangeVO> create() { return std::shared_ptr<ExchangeVO>(new ExchangeVO()); }

  // Registers the answer's handler under `owner` (replacing an earlier one)
  // and sends {Key}. The callback runs once the answer was read; `shown` is
  // false when the answer names an error without a text or brings no list
  // of rewards, which shows nothing.
  void callToServer(const std::string& code, Callback callback, MsgOwner* owner);
  // Reads an answer (the handler's work; tests feed it directly). False
  // when nothing is to be shown.
  bool read(const nlohmann::json& reply);

  std::string status;
  // {EncIf: the granted list {EncNum, EncInfo}} after a success.
  nlohmann::json data = nlohmann::json::object();
  // Whether an answer came, and whether it has something to show.
  bool answered = false;
  bool shown = false;

 private:
  ExchangeVO() = default;
};

}  // namespace orv::app
