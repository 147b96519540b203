#pragma once
// A scene system that advances every registered component of one type once per frame, after the
// frame hooks, while the component's object is active. Components add themselves when they join
// a live scene and leave when their object goes.
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneSystem.h"

#include <algorithm>
#include <vector>

namespace vt {

class Scene;

template <class T>
class FrameTickSystem : public SceneSystem {
public:
    explicit FrameTickSystem(Scene& /*scene*/) {}

    void add(T& c) {
        if (std::find(items_.begin(), items_.end(), &c) == items_.end()) items_.push_back(&c);
    }
    void remove(T& c) { items_.erase(std::remove(items_.begin(), items_.end(), &c), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

    void afterFrameHooks(float dt) override {
        for (T* c : items_)
            if (c->object().activeInScene()) c->advance(dt);
    }

private:
    std::vector<T*> items_;
};

}  // namespace vt
