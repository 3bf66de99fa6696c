#pragma once
// The main city's load of the mailbox: on each entry of the city and each
// return of the application to the foreground it asks the server for the
// mailbox (msgid_P_OPEN_MAIL_REQ {Ext 0}, without the spinner). The reply
// replaces the mailbox (clear, then init with MailIf.MailLst), hands the
// pushed mails to it under the city's wrapper and posts MAIL_UNREAD_CHANGE
// once for the markers. An error reply leaves the mailbox as it was.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"

namespace orv::app {

class MainCityMailLoad {
 public:
  // `city` (the main city's wrapper) owns the reply's registration.
  explicit MainCityMailLoad(std::weak_ptr<UIControl> city);
  ~MainCityMailLoad();
  MainCityMailLoad(const MainCityMailLoad&) = delete;
  MainCityMailLoad& operator=(const MainCityMailLoad&) = delete;

  // Asks now and, unless the caller asks on the foreground's return itself,
  // after every return to the foreground.
  void start(bool onForeground = true);
  // One request (registers the reply under the city first).
  void request();
  int repliesTaken() const { return replies_; }

 private:
  void onReply(const nlohmann::json& reply);

  std::weak_ptr<UIControl> city_;
  std::optional<std::string> foregroundHandle_;
  int replies_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
