#pragma once

// The GLSL 3.30 programs of the desktop renderer. Vertex attributes are
// shared by every program: 0 position, 1 normal, 2 texture coordinates,
// 3 colour (normalised bytes); the particle program adds per-instance
// attributes 4 (centre and size), 5 (colour) and 6 (rotation).

namespace backend::desktop::glsl {

// Fog by mode (0 none, 1 linear, 2 exponential, 3 exponential squared) over
// the distance along the view, as RenderSettings describes it; mode 4 is a
// camera's own fog (engine::CameraFog): distance from the camera plus the
// part of the ray below a level, through the curve of uFogCurveMode.x.
inline constexpr const char* kFog = R"(
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uFogCamera;
uniform vec4 uFogHeight;
uniform vec4 uFogDistance;  // x: -start; y, z: 1 when the distance, the height fog is on
uniform vec4 uFogCurve;
uniform vec4 uFogCurveMode;
float CameraFogFactor(float viewDepth, vec3 worldPosition) {
  vec3 toPoint = worldPosition - uFogCamera;
  float g = 0.0;
  if (uFogDistance.y > 0.5) {
    float dist = uFogCurveMode.y > 0.5 ? length(toPoint) : viewDepth;
    g += max(dist + uFogDistance.x, 0.0);
  }
  if (uFogDistance.z > 0.5) {
    float k = uFogHeight.z;
    float fDotP = worldPosition.y - uFogHeight.x;
    float c1 = k * (fDotP + uFogHeight.y);
    float c2 = (1.0 - 2.0 * k) * fDotP;
    float m = min(c2, 0.0);
    g += -length(uFogHeight.w * toPoint) * (c1 - m * m / abs(toPoint.y + 1.0e-5));
  }
  g = max(g, 0.0);
  float f;
  if (uFogCurveMode.x < 1.5) {
    f = g * uFogCurve.z + uFogCurve.w;
  } else if (uFogCurveMode.x < 2.5) {
    f = exp2(-uFogCurve.y * g);
  } else {
    float d = uFogCurve.x * g;
    f = exp2(-d * d);
  }
  return f;
}
vec3 ApplyFog(vec3 color, float distance, vec3 worldPosition) {
  float f = 1.0;
  if (uFogMode == 1) {
    f = (uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.0001);
  } else if (uFogMode == 2) {
    f = exp(-uFogParams.x * distance);
  } else if (uFogMode == 3) {
    float d = uFogParams.x * distance;
    f = exp(-d * d);
  } else if (uFogMode == 4) {
    f = CameraFogFactor(distance, worldPosition);
  }
  return mix(uFogColor.rgb, color, clamp(f, 0.0, 1.0));
}
)";

// The soft edge of a see-through surface where it meets what lies behind it:
// alpha falls to nothing as the scene's depth (a copy of the camera's depth
// taken after the opaque pass) comes within uEdgeParams.x units of the
// fragment. Compiled in only by programs built with WATER_EDGEBLEND_ON.
inline constexpr const char* kEdgeBlend = R"(
#ifdef WATER_EDGEBLEND_ON
uniform sampler2D uSceneDepth;
uniform vec4 uEdgeParams;  // softness, near, far, 1 when orthographic
uniform vec2 uEdgeTexel;   // one over the depth copy's size
float EdgeBlend(float viewDepth) {
  float d = texture(uSceneDepth, gl_FragCoord.xy * uEdgeTexel).r;
  float n = uEdgeParams.y;
  float f = uEdgeParams.z;
  float scene = uEdgeParams.w > 0.5 ? n + d * (f - n) : 2.0 * n * f / (f + n - (d * 2.0 - 1.0) * (f - n));
  return clamp((scene - viewDepth) / max(uEdgeParams.x, 0.0001), 0.0, 1.0);
}
#else
float EdgeBlend(float viewDepth) { return 1.0; }
#endif
)";

// The sea's waves, for programs built with SEA_WAVES: rings of sine waves
// spreading from uWaveOrigin.xyz (the mesh's own coordinates), uWaveOrigin.w
// apart; uWaveClock holds the sine and cosine of the clock's part of the
// angle and the height. A corner's height is its ring's phase added to the
// clock's, as the game's own WaveHeightAt works it out; the corner's own y
// is replaced, and a length of 0 or less leaves the surface flat.
inline constexpr const char* kWaves = R"(
#ifdef SEA_WAVES
uniform vec4 uWaveClock;
uniform vec4 uWaveOrigin;
float WaveHeight(vec2 xz) {
  if (!(uWaveOrigin.w > 0.0)) return 0.0;
  vec3 d = vec3(xz.x - uWaveOrigin.x, uWaveOrigin.y, xz.y - uWaveOrigin.z);
  float ring = mod(length(d), uWaveOrigin.w) / uWaveOrigin.w * 6.28318530718;
  return uWaveClock.z * (uWaveClock.x * cos(ring) + uWaveClock.y * sin(ring));
}
#endif
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
void main() {
  vec3 position = aPosition;
#ifdef SEA_WAVES
  position.y = WaveHeight(aPosition.xz);
#endif
  vec4 world = uModel * vec4(position, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  vViewDepth = -(uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// "Standard": albedo from colour, texture and vertex colour; Blinn-Phong
// highlights whose size follows _Glossiness and whose tint follows
// _Metallic (metals reflect in their own colour and diffuse less); ambient
// light, up to four lights (w 0: directional, xyz towards the light; w 1:
// point, xyz its position, range in uLightRange), emission, then fog. With
// SEA_WAVES the normal is the raised face's own (the plane through its
// corners, so the facets stay flat), on the side the mesh's normal gives.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPosition[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
void main() {
  vec4 albedo = uColor * texture(uMainTex, vUv) * vColor;
  vec3 n = normalize(vNormal);
#ifdef SEA_WAVES
  vec3 face = normalize(cross(dFdx(vWorldPosition), dFdy(vWorldPosition)));
  n = dot(face, n) < 0.0 ? -face : face;
#endif
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPosition - vWorldPosition);
  float metallic = clamp(uMetallic, 0.0, 1.0);
  float gloss = clamp(uGlossiness, 0.0, 1.0);
  vec3 diffuse = albedo.rgb * (1.0 - 0.96 * metallic);
  vec3 specular = mix(vec3(0.04), albedo.rgb, metallic);
  float shininess = exp2(10.0 * gloss + 1.0);
  float energy = (shininess + 8.0) / 8.0;
  vec3 color = uAmbient * (diffuse + specular * gloss * 0.5);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float attenuation = 1.0;
    if (uLightPosition[i].w == 0.0) {
      l = normalize(uLightPosition[i].xyz);
    } else {
      vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
      float distance = length(toLight);
      l = toLight / max(distance, 0.0001);
      float x = clamp(distance / uLightRange[i], 0.0, 1.0);
      attenuation = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 25.0 * x * x);
    }
    float ndotl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * energy;
    color += (diffuse + specular * highlight) * ndotl * uLightColor[i] * attenuation;
  }
  color += uEmission;
  fragColor = vec4(ApplyFog(color, vViewDepth, vWorldPosition), albedo.a * EdgeBlend(vViewDepth));
}
)";

// Unlit colour × texture × vertex colour, then fog: "Unlit/Color",
// "Unlit/Texture", the transparent and additive shaders, trails, 3D text,
// flares and the UI (with fog off).
inline constexpr const char* kUnlitFragment = R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
void main() {
  vec4 color = uColor * texture(uMainTex, vUv) * vColor;
  fragColor = vec4(ApplyFog(color.rgb, vViewDepth, vWorldPosition), color.a * EdgeBlend(vViewDepth));
}
)";

// Particles as camera-facing quads, one instance per particle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aCentreSize;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aRotation;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
void main() {
  float c = cos(aRotation);
  float s = sin(aRotation);
  vec2 corner = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y) * aCentreSize.w;
  vec4 world = vec4(aCentreSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y, 1.0);
  vWorldPosition = world.xyz;
  vUv = aPosition.xy + 0.5;
  vColor = aColor;
  vViewDepth = -(uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// One triangle over the whole target; uv runs 0..1 across it.
inline constexpr const char* kFullScreenVertex = R"(
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// What every full-screen fragment program can use (see engine::Graphics).
inline constexpr const char* kFullScreenPreamble = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ProjectionParams;
uniform vec3 _WorldSpaceCameraPos;
float LinearEyeDepth(float depth) {
  float n = _ProjectionParams.y;
  float f = _ProjectionParams.z;
  float z = depth * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}
)";

inline constexpr const char* kCopyFragment = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

}  // namespace backend::desktop::glsl
