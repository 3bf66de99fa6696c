/*
 * Shows a spinner, sends one request and sorts its outcome into a retry notice, an error prompt or
 * the caller's success step.
 */
#include "app/uitab/login/loginUserCenter.h"

#include "app/common/GlobalDefine.h"
#include "app/network/UserCenter.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/login/noticePanel/noticePanel.h"

namespace orv::app::login {

platform::HttpHandle callUserCenter(std::weak_ptr<void> owner, UserCenterCall call) {
  const MumPanel::Ticket spinner = MumPanel::show(std::nullopt, kSpinnerSeconds);
  // Copied first because call is moved into the callback within the same argument list, where the
  // evaluation order is not fixed.
  const std::string path = call.path;
  const nlohmann::json body = call.body;
  const auto timeout = call.timeoutSeconds;
  auto handle = sendUserCenter(
      path, body,
      [owner, spinner, call = std::move(call)](const UserCenterResult& result) {
        // Closed before the owner check, so a caller that has gone leaves no spinner behind.
        MumPanel::hideOwn(spinner);
        if (owner.expired()) return;
        switch (result.outcome) {
          case UserCenterOutcome::Failed: {
            auto notice = noticePanel::create<noticeConnectFail>();
            // The default retry sends the same call again with a new spinner, unless the owner has
            // gone by then.
            auto retry = call.retry ? call.retry : [owner, call] {
              if (!owner.expired()) callUserCenter(owner, call);
            };
            notice->setCallBack(std::move(retry));
            notice->show(MAXPRIORITY);
            return;
          }
          case UserCenterOutcome::Unreadable:
          case UserCenterOutcome::Reply: {
            if (result.outcome == UserCenterOutcome::Reply && call.onReply && !call.onReply(result.reply)) return;
            // A result without a code counts as unreadable, so it cannot pass for success.
            const int64_t code = result.errCode.value_or(kUnreadableReplyCode);
            if (code != 0) {
              PromptPanel::open(code);
              if (call.onError) call.onError(code);
              return;
            }
            if (call.onSuccess) call.onSuccess(result.reply);
            return;
          }
        }
      },
      timeout);
  // The spinner was shown before sending, so a request that did not start has to close it here.
  if (handle == platform::kNoHttpRequest) MumPanel::hideOwn(spinner);
  return handle;
}

}  // namespace orv::app::login
