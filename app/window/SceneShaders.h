#pragma once
// The renderer's shader sources (the version line is added by GlProgram).
namespace vt::shaders {

// Mesh instances: per-vertex position and normal, per-instance model matrix (locations 2-5),
// normal matrix (6-8), colour (9) and glow (10). Light is worked out per vertex: the shapes are
// lit by the sun and the ambient light alone (no highlights), so across a flat face it is the
// same as per pixel, and software GL shades far fewer vertices than pixels. What is left per
// pixel is the sun's shadow and the fog, which do not vary linearly across a face.
// Built twice: with SUN_SHADOW defined for the instances that reach into the shadow map, and
// without for the rest. Software GL runs both sides of a branch for every pixel, so a shadow
// look-up skipped inside the shader still costs; only a program without one is cheaper.
inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iExtra;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;       // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec3 vUnshadowed;  // ambient light and glow: what no shadow takes away
out vec3 vSunlit;      // what the sun adds where it reaches
out vec3 vFromCamera;
#ifdef SUN_SHADOW
out vec3 vLightSpace;  // position in the shadow map, 0..1
#endif
out vec2 vAlphaFog;    // colour alpha, and 1 where fog applies
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vec3 albedo = iColor.rgb;
    float glow = iExtra.x;
    // Glow blends from the lit colour to the plain colour, and past 1 adds to it.
    float shaded = 1.0 - clamp(glow, 0.0, 1.0);
    float sky = 0.8 + 0.2 * n.y;  // a little more ambient from above than from below
    vUnshadowed = albedo * (uAmbient * sky * shaded + clamp(glow, 0.0, 1.0) + max(glow - 1.0, 0.0));
    vSunlit = albedo * uSunColor * (max(dot(n, -uSunDirection), 0.0) * shaded);
    vFromCamera = world.xyz - uCameraPosition;
#ifdef SUN_SHADOW
    vec4 light = uLightViewProjection * world;
    vLightSpace = light.xyz / light.w * 0.5 + 0.5;
    // Surfaces that the sun grazes need more depth bias against shadowing themselves.
    vLightSpace.z -= 0.0015 + 0.004 * (1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0));
#endif
    vAlphaFog = vec2(iColor.a, glow <= 0.0 ? 1.0 : 0.0);
    gl_Position = uViewProjection * world;
}
)";

inline const char* kMeshFragment = R"(
in vec3 vUnshadowed;
in vec3 vSunlit;
in vec3 vFromCamera;
in vec2 vAlphaFog;
uniform vec3 uFogColor;
uniform vec2 uFog;            // start, end; end <= start turns fog off
out vec4 fragColor;

#ifdef SUN_SHADOW
in vec3 vLightSpace;
uniform sampler2DShadow uShadowMap;

// One filtered look-up: the map's linear filter compares the four nearest texels and blends
// the results, which softens the shadow's edge by a texel.
float sunVisibility() {
    vec3 p = vLightSpace;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, p);
}
#endif

void main() {
    vec3 color = vUnshadowed;
#ifdef SUN_SHADOW
    // Faces turned from the sun get nothing from it, shadowed or not.
    if ((vSunlit.r + vSunlit.g + vSunlit.b) > 0.0) color += vSunlit * sunVisibility();
    else color += vSunlit;
#else
    color += vSunlit;
#endif
    if (uFog.y > uFog.x && vAlphaFog.y > 0.0) {
        float f = clamp((length(vFromCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, vAlphaFog.x);
}
)";

inline const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth only: the map has no colour to write.
inline const char* kShadowFragment = R"(
void main() {}
)";

// A full-screen triangle on the far plane, drawn after the opaque meshes so that only the pixels
// they left empty are shaded; the colour comes from the view direction's height.
inline const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    float h = normalize(vDirection).y;
    vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(h)) : mix(uSkyHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Particles: camera-facing quads, one instance per particle (position + size, colour).
inline const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vColor = iColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.25, 0.5, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Trails and tracer lines: per-vertex position and colour.
inline const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace vt::shaders
