#pragma once
// The screens that local platform services show over the game (sign-in, leaderboard,
// achievements, share sheet, review prompt) and their short notifications. Services open screens
// here; the window draws the topmost one and passes the player's choices back; tests choose
// through the same calls. Back, Escape and a game-pad's B dismiss the topmost screen.
#include <memory>
#include <string>
#include <vector>

namespace vt {

class ServiceScreen {
public:
    virtual ~ServiceScreen() = default;
    // What the screen is, for the window's drawing and for logs: "sign-in", "leaderboard"...
    virtual const char* kind() const = 0;
    // Back, Escape or B: the same as the screen's own cancel or close.
    virtual void dismiss() = 0;
    bool closed() const { return closed_; }

protected:
    void close() { closed_ = true; }

private:
    bool closed_ = false;
};

struct ServiceNotification {
    std::string text;
    float secondsLeft = 0;
};

class ServiceScreens {
public:
    static constexpr float kNotificationSeconds = 3.0f;

    void open(std::shared_ptr<ServiceScreen> screen);
    // The topmost open screen, or null.
    ServiceScreen* top() const;
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(top());
    }
    bool anyOpen() const { return top() != nullptr; }
    // Dismisses the topmost screen; false when none was open.
    bool dismissTop();

    void notify(const std::string& text);
    const std::vector<ServiceNotification>& notifications() const { return notifications_; }

    // Drops closed screens and ages notifications; called once per frame.
    void advance(float dt);

private:
    void dropClosed();
    std::vector<std::shared_ptr<ServiceScreen>> screens_;
    std::vector<ServiceNotification> notifications_;
};

}  // namespace vt
