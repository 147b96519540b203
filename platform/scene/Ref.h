#pragma once
// Weak handles to scene objects and their components. A handle that was never set, or whose
// object has been removed from its scene, is gone and reads as gone everywhere.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace vt {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}
    // From a live object or component (one that the scene owns).
    Ref(T* raw) {
        if (raw) ptr_ = std::static_pointer_cast<T>(raw->sharedFromThis());
    }
    Ref(T& raw) : Ref(&raw) {}

    T* get() const { return ptr_.lock().get(); }
    bool gone() const { return ptr_.expired(); }
    explicit operator bool() const { return !gone(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ptr_.reset(); }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator!=(const Ref& o) const { return !(*this == o); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace vt
