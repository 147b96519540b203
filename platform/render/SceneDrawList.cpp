/*
 * Turns a scene's components into flat lists that can be drawn without touching the scene again. A
 * gather empties the lists, then walks meshes, particles, trails, shot lines and the light in
 * turn. Each mesh gets its matrix from its draw pose, size and animator, and its colour from tint,
 * hit flash and opacity; the final alpha then picks its place within its shape's batch. The counts
 * kept beside each batch mark where those groups end, so they hold only while the batch keeps its
 * order.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/fx/Animator.h"
#include "platform/fx/HitFlash.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ShotLines.h"
#include "platform/fx/TrailEffect.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/Mesh.h"
#include "platform/render/PoseMotion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace vt {

// Clearing the vectors keeps their capacity, so a list reused each frame seldom allocates. The sun
// direction is left as it was; gather() settles it.
void SceneDrawList::clear() {
    for (auto& b : batches) b.clear();
    casters.fill(0);
    opaque.fill(0);
    fadedCasters.fill(0);
    particles.clear();
    lines.clear();
    hasSun = false;
    sun_.reset();
}

// Built once on the first call and shared by every list, so the reference that sun() hands out
// stays valid.
const Light& SceneDrawList::defaultSun() {
    static const Light light;
    return light;
}

// Counts mesh instances only, not particles or lines.
std::size_t SceneDrawList::instanceCount() const {
    std::size_t n = 0;
    for (const auto& b : batches) n += b.size();
    return n;
}

DrawInstance SceneDrawList::instance(const float model[16], const float color[4], float glow) {
    DrawInstance d{};
    std::memcpy(d.model, model, sizeof d.model);
    const glm::mat4 m = glm::make_mat4(model);
    // Normals follow the inverse transpose, so a stretched shape keeps its normals upright.
    glm::mat3 n = glm::mat3(m);
    // A shape flattened to zero on an axis has no inverse, so it gets identity normals instead of
    // infinities.
    const float det = glm::determinant(n);
    n = det != 0 ? glm::transpose(glm::inverse(n)) : glm::mat3(1.0f);
    // Columns sit four floats apart; the fourth of each stays zero from the initialiser.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) d.normal[c * 4 + r] = n[c][r];
    std::memcpy(d.color, color, sizeof d.color);
    d.glow = glow;
    return d;
}

void SceneDrawList::gather(const Scene& scene) {
    clear();
    // Shadow casters go straight into the batches; these three groups wait here until they can be
    // appended in order.
    std::array<std::vector<DrawInstance>, kMeshShapeCount> shadowless, fadedCasting, seeThrough;
    const DrawPoses* poses = DrawPoses::of(scene);
    const auto drawn = [poses](const GameObject& o) {
        return poses ? poses->pose(o) : DrawPose{o.transform().position(), o.transform().rotation()};
    };
    for (const Mesh* mesh : scene.findAllOfType<Mesh>()) {
        if (!mesh->visible) continue;
        const Transform& t = mesh->transform();
        const DrawPose pose = drawn(mesh->object());
        const Animator* animator = mesh->object().getInParent<Animator>();
        // Read from right to left: size, centre, object scale, rotation, position. With size 2,
        // centre 1 and scale 3 along y, a vertex at 0.5 goes to 1, then 2, then 6.
        // SightLine::crosses undoes the same order, so the two must change together.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), pose.position.toGlm()) * glm::mat4_cast(pose.rotation.toGlm()) *
                      glm::scale(glm::mat4(1.0f), t.lossyScale().toGlm()) *
                      glm::translate(glm::mat4(1.0f), mesh->center.toGlm()) *
                      glm::scale(glm::mat4(1.0f), mesh->size.toGlm());
        // An animator on the object or above it moves what it shows in its pose, and tints it.
        Color tint = Color::white();
        if (animator) {
            tint = animator->tint();
            const DrawPose a = drawn(animator->object());
            const glm::mat4 frame =
                glm::translate(glm::mat4(1.0f), a.position.toGlm()) * glm::mat4_cast(a.rotation.toGlm());
            // Carries the mesh into the animator's axes, applies the motion there and carries it
            // back, so that parts turn about the animator's origin rather than their own. The
            // frame leaves out scale, so lifts stay in world units.
            m = frame * PoseMotion::at(animator->pose(), animator->stateTime()) * glm::inverse(frame) * m;
        }
        float color[4] = {mesh->color.r * tint.r, mesh->color.g * tint.g, mesh->color.b * tint.b,
                          mesh->color.a * tint.a};
        // A fresh hit lights the meshes of what was hit.
        if (const HitFlash* hit = mesh->object().getInParent<HitFlash>()) {
            // Level 0 keeps the colour and level 1 replaces it; alpha is untouched, so a flash
            // never changes the mesh's group.
            const float f = hit->level();
            color[0] += (hit->color.r - color[0]) * f;
            color[1] += (hit->color.g - color[1]) * f;
            color[2] += (hit->color.b - color[2]) * f;
        }
        const int s = static_cast<int>(mesh->shape);
        // A solid mesh faded for the view still stands in the sun: it keeps its shadow.
        const bool faded = color[3] >= 1 && mesh->opacity < 1;
        // Must follow the test for fading, which needs the alpha before opacity. Alpha 1 with
        // opacity 0.4 becomes a faded caster at 0.4, while a colour alpha of 0.5 is see-through
        // and casts nothing.
        color[3] *= std::clamp(mesh->opacity, 0.0f, 1.0f);
        auto& into = color[3] >= 1                ? (mesh->castShadows ? batches[s] : shadowless[s])
                     : faded && mesh->castShadows ? fadedCasting[s]
                                                  : seeThrough[s];
        into.push_back(instance(glm::value_ptr(m), color, mesh->glow));
    }
    // Each count is taken between appends. With 3 casters, 2 shadowless, 1 faded and 4
    // see-through, casters is 3, opaque 5 and fadedCasters 1, and the faded one sits at index 5.
    for (int s = 0; s < kMeshShapeCount; ++s) {
        casters[s] = batches[s].size();
        batches[s].insert(batches[s].end(), shadowless[s].begin(), shadowless[s].end());
        opaque[s] = batches[s].size();
        fadedCasters[s] = fadedCasting[s].size();
        batches[s].insert(batches[s].end(), fadedCasting[s].begin(), fadedCasting[s].end());
        batches[s].insert(batches[s].end(), seeThrough[s].begin(), seeThrough[s].end());
    }

    for (const ParticleEffect* effect : scene.findAllOfType<ParticleEffect>()) {
        for (const Particle& p : effect->particles()) {
            // Particles fade out over the last part of their life.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // Full until 60% of the life, then linear to nothing: at 0.8 the fade is 0.5. A
            // lifetime of zero counts as over and gives 0.
            const float fade = life < 0.6f ? 1.0f : std::max(0.0f, (1.0f - life) / 0.4f);
            particles.push_back({p.position, p.size, {p.color.r, p.color.g, p.color.b, p.color.a * fade}});
        }
    }

    for (const TrailEffect* trail : scene.findAllOfType<TrailEffect>()) {
        // A single point makes no segment to draw.
        if (trail->points().size() < 2) continue;
        DrawLine line;
        for (const TrailPoint& p : trail->points()) {
            line.points.push_back(p.position);
            // The effect's own fade already holds the colour's alpha.
            line.alphas.push_back(trail->color.a > 0 ? trail->alphaOf(p) / trail->color.a : 0.0f);
        }
        line.color[0] = trail->color.r;
        line.color[1] = trail->color.g;
        line.color[2] = trail->color.b;
        line.color[3] = trail->color.a;
        lines.push_back(std::move(line));
    }

    for (const ShotLines* shots : scene.findAllOfType<ShotLines>()) {
        for (const ShotLines::Line& l : shots->lines()) {
            DrawLine line;
            const float a = shots->alphaOf(l);
            line.points = {l.from, l.to};
            line.alphas = {a, a * 0.6f};  // brighter at the muzzle
            line.color[0] = shots->color.r;
            line.color[1] = shots->color.g;
            line.color[2] = shots->color.b;
            line.color[3] = shots->color.a;
            lines.push_back(std::move(line));
        }
    }

    if (const Light* light = scene.findOfType<Light>()) {
        // Copies the light, so sun() does not depend on the component outliving the gather.
        sun_.emplace(*light);
        hasSun = true;
        const Vec3 d = light->transform().forward().normalized();
        // A zero direction cannot be normalised into a unit vector, so the previous one stays.
        if (d != Vec3::zero()) sunDirection = d;
    } else {
        // Set again here because a list used earlier for a lit scene would still hold that sun's
        // direction.
        sunDirection = Vec3{0.3f, -0.8f, 0.5f}.normalized();
    }
}

}  // namespace vt
