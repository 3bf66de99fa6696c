/*
 * Builds server mail envelopes and turns the recorded events into plain strings, so that tests can
 * compare both as values. Recording starts in the constructor, before a test body runs, and
 * mailEvents() renders what has gathered by the time it is called.
 */
#pragma once
// The mailbox on the screen fixture, with a record of the mail events.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/common/events/MailEvents.h"
#include "app/models/mail/MailM.h"
#include "support/ScreenFixture.h"

namespace orv::app::models_test {

class MailFixture : public ScreenFixture {
 protected:
  explicit MailFixture(engine::HeadlessOptions options = {}) : ScreenFixture(options) {
    record({MAIL_ADD_NEW_LETTER, MAIL_DEL_LETTER, MAIL_UNREAD_CHANGE});
  }

  std::vector<std::string> mailEvents() const {
    std::vector<std::string> out;
    for (const auto& p : posted) {
      std::string line = ObjNotification::upper(p.name);
      // A payload without a "mail" key leaves the bare name; one of {"mail": 2} adds a space and
      // 2.
      if (p.payload.is_object() && p.payload.contains("mail")) line += " " + p.payload["mail"].dump();
      out.push_back(line);
    }
    return out;
  }
};

// One envelope of kind 2 (base record and attachments inside MailIf).
inline nlohmann::json rewardEnvelope(int64_t id, int type, int64_t sendTime, int readState,
                                     nlohmann::json encInfo = nlohmann::json::array(), int kind = 2) {
  // EncNum comes from the array itself, so the two agree. A send time of 100 gives an end of
  // 604900, seven days later.
  return {{"MailType", kind},
          {"MailIf",
           {{"BaseIf",
             {{"MailID", id},
              {"TypeID", type},
              {"ReadState", readState},
              {"SendTime", sendTime},
              {"EndTime", sendTime + 86400 * 7},
              {"Title", "t"},
              {"Sender", "s"},
              {"Content", "c"}}},
            {"EncIf", {{"EncNum", encInfo.size()}, {"EncInfo", encInfo}}}}}};
}

}  // namespace orv::app::models_test
