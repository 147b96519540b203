#pragma once
// The rate-us button: each press asks a new review client for the review flow and, when the
// platform grants one, launches it. A refused request ends quietly.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <memory>

namespace vt {

class ReviewClient;
struct ReviewFlowTicket;

class RManager : public Behaviour {
public:
    void ClickRequestReview();

    // The client of the last press and the ticket held between request and launch, for tests.
    ReviewClient* reviewClient() const { return live_.reviewManager.get(); }
    bool holdsTicket() const { return live_.playReviewInfo != nullptr; }

    static void describe(TypeBuilder<RManager>& t);

private:
    RoutineBody reviewRoutine();

    // Runtime state of the running object; a copy starts without it.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        // Copies nothing, so assigning it to itself is harmless.
        Live& operator=(const Live&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
        std::shared_ptr<ReviewClient> reviewManager;
        std::shared_ptr<ReviewFlowTicket> playReviewInfo;
    };
    Live live_;
    MissingReferenceWarning missing_;
};

}  // namespace vt
