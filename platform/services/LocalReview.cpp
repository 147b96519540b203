/*
 * Runs the rating flow in two steps: a request yields a ticket that records whether a rating is
 * already stored, and a launch uses that ticket to open the star dialog or just show thanks.
 * Clients share one state object with the service, so its error setting and counters reach each of
 * them. Callbacks that need that state later hold it weakly, and completions arrive through the
 * queue or the store worker.
 */
#include "platform/services/LocalReview.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceStoreWorker.h"
#include "platform/services/ServiceTexts.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

// Closing comes before the callback, so a callback that leads back to submit or notNow finds the
// screen closed and the flow ends once.
bool ReviewScreen::submit() {
    if (closed() || stars_ < 1) return false;
    close();
    if (submit_) submit_(stars_);
    return true;
}

void ReviewScreen::notNow() {
    if (closed()) return;
    close();
    if (notNow_) notNow_();
}

namespace {

class LocalReviewClient : public ReviewClient {
public:
    explicit LocalReviewClient(std::shared_ptr<LocalReviewService::Shared> shared) : shared_(std::move(shared)) {}

    std::shared_ptr<ReviewFlowRequest> requestReviewFlow() override {
        auto op = std::make_shared<ReviewFlowRequest>();
        auto shared = shared_;
        if (shared->requestError != 0) {
            // The code is copied now, so a later setRequestError does not alter a failure already
            // on its way.
            shared->queue->post([op, error = shared->requestError] {
                op->error = error;
                op->complete(false);
            });
            return op;
        }
        // Whether a rating was given is the store's to say, on its own thread; the answer comes a
        // frame later.
        std::weak_ptr<LocalReviewService::Shared> weak = shared_;
        shared->store->run<bool>([](LocalServicesStore& store) { return store.rating().has_value(); },
                                 [op, weak](bool rated) {
                                     // If the service and its clients are gone by now, the request
                                     // stays uncompleted.
                                     auto s = weak.lock();
                                     if (!s) return;
                                     op->ticket = std::make_shared<ReviewFlowTicket>();
                                     op->ticket->id = ++s->tickets;
                                     op->ticket->showsPrompt = !rated;
                                     op->complete(true);
                                 });
        return op;
    }

    std::shared_ptr<ReviewFlowLaunch> launchReviewFlow(const ReviewFlowTicket& ticket) override {
        auto op = std::make_shared<ReviewFlowLaunch>();
        auto shared = shared_;
        // The dialog lives among the screens the shared state holds: it keeps only a weak hold back.
        std::weak_ptr<LocalReviewService::Shared> weak = shared_;
        // Both ways out of the dialog end here, and so does the thanks path: declining completes
        // with true just as rating does.
        auto completeLater = [op, weak] {
            if (auto s = weak.lock()) s->queue->post([op] { op->complete(true); });
        };
        // The ticket decides, not the store: one requested before a rating was saved still opens
        // the dialog.
        if (!ticket.showsPrompt) {
            shared->screens->notify(service_text::kThanksForRating);
            completeLater();
            return op;
        }
        auto submit = [weak, completeLater](int stars) {
            auto s = weak.lock();
            if (!s) return;
            // The time is read here, so the rating carries the moment of submission however late
            // the store job runs.
            const LocalDateTime now = Clock::current()->now();
            s->store->run([stars, now](LocalServicesStore& store) { store.setRating(stars, now); });
            Log::info("Rated " + std::to_string(stars) + " of " + std::to_string(ReviewScreen::kMaxStars) + " stars");
            completeLater();
        };
        shared->screens->open(std::make_shared<ReviewScreen>(submit, completeLater));
        return op;
    }

private:
    std::shared_ptr<LocalReviewService::Shared> shared_;
};

}  // namespace

LocalReviewService::LocalReviewService(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                                       std::shared_ptr<ServiceStoreWorker> store)
    : shared_(std::make_shared<Shared>()) {
    shared_->queue = std::move(queue);
    shared_->screens = std::move(screens);
    shared_->store = std::move(store);
}

std::shared_ptr<ReviewClient> LocalReviewService::createClient() {
    ++shared_->clients;
    return std::make_shared<LocalReviewClient>(shared_);
}

}  // namespace vt
