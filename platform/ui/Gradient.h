#pragma once
// A colour gradient: colour keys at positions 0..1, blended linearly between neighbours.
// Scene files write it as [{"position": 0, "color": "#ff0000"}, {"position": 1, "color": [0, 1, 0]}].
#include "platform/core/Color.h"
#include "platform/scene/FieldTraits.h"

#include <vector>

namespace vt {

struct GradientKey {
    float position = 0;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys) { setKeys(std::move(keys)); }

    // Keys are kept in position order (keys at one position keep the order given), each
    // position clamped to 0..1.
    void setKeys(std::vector<GradientKey> keys);
    void addKey(float position, Color color);
    const std::vector<GradientKey>& keys() const { return keys_; }

    // The colour at a position, clamped to 0..1: the first key's colour before it, the last
    // key's after it, a blend between. Without keys: white.
    Color evaluate(float position) const;

private:
    std::vector<GradientKey> keys_;
};

template <>
struct FieldTraits<Gradient> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "Gradient"; }
    static bool read(const nlohmann::json& j, Gradient& v, FieldContext& ctx, std::string& err);
    static nlohmann::json write(const Gradient& v);
};

}  // namespace vt
