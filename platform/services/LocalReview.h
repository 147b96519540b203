#pragma once
// The desktop's review prompt: a dialog over the game asking for one to five stars, with
// "Submit" and "Not now". The request and the launch each complete on a later frame. A submitted
// rating is kept; from then on the flow completes without asking again, as platform prompts do,
// with a short "Thanks for rating!" so that the button is not seen to do nothing.
#include "platform/services/ReviewClient.h"
#include "platform/services/ServiceScreens.h"

#include <functional>
#include <memory>

namespace vt {

class MainThreadQueue;
class ServiceStoreWorker;

class ReviewScreen : public ServiceScreen {
public:
    static constexpr int kMaxStars = 5;
    ReviewScreen(std::function<void(int stars)> submit, std::function<void()> notNow)
        : submit_(std::move(submit)), notNow_(std::move(notNow)) {}

    const char* kind() const override { return "review"; }
    void dismiss() override { notNow(); }

    // The stars picked so far (0: none yet), for the dialog.
    int stars() const { return stars_; }
    void pick(int stars) {
        if (stars >= 1 && stars <= kMaxStars) stars_ = stars;
    }
    // Submits the picked stars; false (still open) when none are picked.
    bool submit();
    void notNow();

private:
    std::function<void(int)> submit_;
    std::function<void()> notNow_;
    int stars_ = 0;
};

class LocalReviewService : public ReviewService {
public:
    LocalReviewService(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                       std::shared_ptr<ServiceStoreWorker> store);
    std::shared_ptr<ReviewClient> createClient() override;

    // Every request from now on fails with this error code (0: requests work again).
    void setRequestError(int code) { shared_->requestError = code; }
    int clientsCreated() const { return shared_->clients; }

    struct Shared {
        std::shared_ptr<MainThreadQueue> queue;
        std::shared_ptr<ServiceScreens> screens;
        std::shared_ptr<ServiceStoreWorker> store;
        int requestError = 0;
        int clients = 0;
        std::uint64_t tickets = 0;
    };

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace vt
