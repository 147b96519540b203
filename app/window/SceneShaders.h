#pragma once
// The renderer's shader sources (the version line is added by GlProgram).
namespace vt::shaders {

// Mesh instances: per-vertex position and normal, per-instance model matrix (locations 2-5),
// normal matrix (6-8), colour (9) and glow (10).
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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vGlow;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColor = iColor;
    vGlow = iExtra.x;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

inline const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vGlow;
in vec4 vLightSpace;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;       // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;            // start, end; end <= start turns fog off
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float sunVisibility(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0);
    float bias = 0.0015 + 0.004 * slope;
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * 0.5 * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vColor.rgb;
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;  // a little more ambient from above than from below
    vec3 lit = albedo * (uAmbient * sky + uSunColor * diffuse * sunVisibility(n));
    vec3 color = mix(lit, albedo, clamp(vGlow, 0.0, 1.0)) + albedo * max(vGlow - 1.0, 0.0);
    if (uFog.y > uFog.x && vGlow <= 0.0) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, vColor.a);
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

inline const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle; the colour comes from the view direction's height.
inline const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 0.999, 1.0);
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
