#pragma once
// The platform's in-app review: a client requests the review flow (an asynchronous operation
// that ends with an error code and, on success, a ticket), then launches the flow with the ticket
// (another operation, done when the prompt is). Whether a prompt really shows is the platform's
// choice; the game is not told what the player did.
#include "platform/scene/Routine.h"

#include <cstdint>
#include <memory>

namespace vt {

struct ReviewFlowTicket {
    std::uint64_t id = 0;
    bool showsPrompt = true;  // false once the platform has decided not to ask again
};

class ReviewFlowRequest : public AsyncOperation {
public:
    int error = 0;  // 0: no error
    std::shared_ptr<ReviewFlowTicket> ticket;
};

class ReviewFlowLaunch : public AsyncOperation {
public:
    int error = 0;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewFlowRequest> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewFlowLaunch> launchReviewFlow(const ReviewFlowTicket& ticket) = 0;
};

// Makes review clients; the engine provides one.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewClient> createClient() = 0;
};

}  // namespace vt
