/*
 * Runs the review prompt as a routine resumed step by step: request a flow, wait, launch it with
 * the granted ticket, wait, then drop the ticket. The step number and the pending request and
 * launch belong to one press, while the client and the ticket sit in live_, which all presses on
 * this object share.
 */
#include "meta/RManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ReviewClient.h"

namespace vt {

void RManager::ClickRequestReview() {
    startRoutine(reviewRoutine());
    // Logged at each press, even when the routine finds no review service.
    Log::info("Review requested");
}

RoutineBody RManager::reviewRoutine() {
    struct State {
        int step = 0;
        std::shared_ptr<ReviewFlowRequest> request;
        std::shared_ptr<ReviewFlowLaunch> launch;
    };
    // Held by shared pointer so that copies of the returned closure advance the same step counter.
    auto state = std::make_shared<State>();
    return [this, state]() -> Wait {
        switch (state->step++) {
            case 0: {
                ReviewService* service = engine().service<ReviewService>();
                if (!service) {
                    missing_.warnOnce(*this, "the review service", "is not available");
                    return Wait::done();
                }
                live_.reviewManager = service->createClient();
                state->request = live_.reviewManager->requestReviewFlow();
                return Wait::until(state->request);
            }
            case 1:
                if (state->request->error != 0 || !state->request->ticket || !live_.reviewManager) return Wait::done();
                live_.playReviewInfo = state->request->ticket;
                state->launch = live_.reviewManager->launchReviewFlow(*live_.playReviewInfo);
                return Wait::until(state->launch);
            // Reached only after a launch, since the earlier exits end the routine.
            default:
                // How the prompt ended is not the game's business.
                live_.playReviewInfo.reset();
                return Wait::done();
        }
    };
}

void RManager::describe(TypeBuilder<RManager>& t) { t.op("ClickRequestReview", &RManager::ClickRequestReview); }

}  // namespace vt
