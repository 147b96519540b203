#pragma once
// Tracers: short straight lines that code adds for each shot (from the muzzle to where the shot
// ended) and that fade out over `lifetime` seconds of frames. Drawing shows them as lines in the
// effect's colour. One effect serves every gun of a weapon.
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <vector>

namespace vt {

class ShotLines : public Component {
public:
    static constexpr std::size_t kMaxLines = 256;

    Color color{1.0f, 0.85f, 0.4f, 1.0f};
    float lifetime = 0.08f;  // seconds a line takes to fade out
    float maxLength = 40;    // a longer shot draws only this much of its line, from the muzzle

    struct Line {
        Vec3 from, to;
        float age = 0;
    };

    void add(Vec3 from, Vec3 to);
    const std::vector<Line>& lines() const { return live_.lines; }
    // 1 for a new line, falling to 0 at the end of its lifetime.
    float alphaOf(const Line& line) const;
    void advance(float dt);

    static void describe(TypeBuilder<ShotLines>& t);

protected:
    void onAdded() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        std::vector<Line> lines;
        bool registered = false;
    };
    Live live_;
};

}  // namespace vt
