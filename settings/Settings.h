#pragma once
// The one active audio profile, through which the sliders reach it. Empty until an options
// screen with a profile is created; it then keeps the last one made active for the rest of the run.
#include <memory>

namespace vt {

class Profiles;

struct Settings {
    static std::shared_ptr<Profiles> profile;
};

}  // namespace vt
