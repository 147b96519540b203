#pragma once
// Runtime state of a component (library handles, caches) that a copy must not share: copying
// gives a value-initialised slot, so that a spawned copy starts without its prototype's state.
namespace vt {

template <class T>
struct ResetOnCopy {
    T value{};

    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) {}
    ResetOnCopy& operator=(const ResetOnCopy&) {
        value = T{};
        return *this;
    }
};

}  // namespace vt
