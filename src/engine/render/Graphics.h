#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Material;
class RenderTexture;

// Drawing that game code asks for outside the renderers: the full-screen
// passes of image effects (Blit), and the programs of the shaders those
// passes draw with. The back end that draws installs the blit handler;
// without one (headless runs) a blit draws nothing but is still counted.
//
// A full-screen shader is registered under its shader's name with the body
// of a GLSL 3.30 fragment program. The back end puts in front of it
// "#version 330 core", "#define PASS n" (the pass asked for) and:
//   in vec2 uv;                       // 0..1 over the destination
//   out vec4 fragColor;
//   uniform sampler2D _MainTex;       // the source
//   uniform vec4 _MainTex_TexelSize;  // 1/width, 1/height, width, height
//   uniform sampler2D _CameraDepthTexture;  // the camera's depth, 0..1
//   uniform vec4 _ProjectionParams;   // 1, near, far, 1/far
//   uniform vec3 _WorldSpaceCameraPos;
//   float LinearEyeDepth(float depth);  // depth-texture value to distance along the view
// The material's properties that its shader declares reach uniforms of the
// same name (floats as float, colours and vectors as vec4, matrices as mat4,
// textures as sampler2D); the source declares the ones it uses.
class Graphics {
 public:
  Graphics() = delete;

  using BlitHandler =
      std::function<void(RenderTexture* source, RenderTexture* destination, const Material* material, int pass)>;

  // Draws source over the whole of destination through the pass of the
  // material's shader, or copies it without a material. A null destination
  // is the screen area of the camera being drawn.
  static void Blit(RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                   int pass = 0);
  static void SetBlitHandler(BlitHandler handler);

  // Replaces a program registered under the same name.
  static void RegisterFullScreenShader(std::string_view shaderName, std::string fragmentSource);
  // Null when none is registered under the name.
  static const std::string* FullScreenShaderSource(std::string_view shaderName);

  static void ResetForTests();
};

}  // namespace engine
