/*
 * Waits until the player is far enough in the training, posts one form and turns an update reply
 * into a flag on `StorePagePrompt`. Each run makes a single attempt.
 */
#include "game/online/web/store_check_in.h"

#include "game/core/definitions/store_page_prompt.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/startup/training_state.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/request_frame.h"

namespace quenzo {

Routine StoreCheckIn::Run(int storeKind) {
  co_await WaitUntil([] {
    return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() >= TrainingStep::FirstMatches;
  });
  WWWForm form = WebRequests::ClientIdentityForm(storeKind);
  form.AddField(protocol::kActionField, protocol::kCheckInAction);
  // Uses the built-in address, so an assignment to `MainServerUrl` does not redirect the check-in.
  const WWW request = WebRequests::Post(ServerUrls::BuiltInMainServerUrl(), form);
  // Inside a match room `Post` starts nothing, and this run ends without a check-in.
  if (!request) co_return;
  co_await request;

  const std::string reply = WwwHelpers::GetResponseText(request);
  if (reply.empty()) {
    Log::Warning("The store check-in failed: {}", WwwHelpers::DescribeFailure(request));
  } else if (reply == protocol::kUpdateReadyReply) {
    Log::Info("The store has a newer version");
    StorePagePrompt::set_OffReplySeen(true);
  }
}

}  // namespace quenzo
