#pragma once
// A line-drawing effect: a line through the points appended to it and through the positions its
// object takes. Once per frame (after the frame hooks) the points age by the frame time, those
// older than `time` seconds are dropped, and the object's position is added when it has moved
// `minVertexDistance` or more from the newest point. A point's opacity fades from the colour's
// alpha to 0 over its life. When the last point is gone and the object no longer moves, the trail
// has expired; with `autodestruct` its object is then destroyed. The line is drawn by the
// renderer.
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <cstddef>
#include <vector>

namespace vt {

struct TrailPoint {
    Vec3 position;
    float age = 0;  // seconds
};

class TrailEffect : public Component {
public:
    // Long-lived moving trails keep only the newest points beyond this.
    static constexpr std::size_t kMaxPoints = 4096;

    float time = 0.5f;  // seconds a point lives
    float width = 0.05f;
    float minVertexDistance = 0.1f;
    Color color = Color::white();
    bool autodestruct = false;
    bool emitting = true;  // off: the object's moves add no points

    void addPosition(Vec3 position);
    void clear();
    const std::vector<TrailPoint>& points() const { return live_.points; }
    // The opacity of a point, fading with its age.
    float alphaOf(const TrailPoint& p) const;
    // Every point has died since the trail last had one.
    bool expired() const { return live_.expired; }

    // One frame: ageing, expiry, the object's new position; the scene's trail system calls it.
    void advance(float dt);

    static void describe(TypeBuilder<TrailEffect>& t);

protected:
    void onAdded() override;
    void onRemoved() override;

private:
    void push(Vec3 position);

    // Runtime state of the running object; a copy starts with no points.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        std::vector<TrailPoint> points;
        bool seenObject = false;  // the object's first position was taken
        Vec3 lastTaken;           // where the object was when it last added a point
        bool expired = false;
        bool registered = false;
    };
    Live live_;
};

}  // namespace vt
