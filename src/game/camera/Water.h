#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

// Turns its object's mesh into a faceted low-poly sea surface and moves every
// vertex in rings of sine waves spreading from one point.
//
// Drawn with one of the water shaders, the mesh stays still: the surface's
// own material carries the clock and the wave's shape, and the back end's
// program raises each corner and takes each face's normal from the raised
// face. With any other material the vertices and face normals are moved
// here, every frame.
class Water : public engine::ComponentClone<Water> {
 public:
  static constexpr const char* kEdgeBlendKeyword = "WATER_EDGEBLEND_ON";
  // See-through shaders of the surface seen from above (lit) and from below
  // (unlit). Both declare "_EdgeSoftness": while the keyword is on, the
  // surface fades out within that many units of what it meets.
  static constexpr const char* kSurfaceShader = "Water/Standard";
  static constexpr const char* kUndersideShader = "Water/Unlit";
  static constexpr const char* kEdgeSoftnessProperty = "_EdgeSoftness";
  // Declared by both water shaders and set on the surface's own material
  // every frame: x the sine and y the cosine of the clock's part of the wave
  // angle, z the wave height, w 1 (a mesh drawn with a water shader that no
  // surface feeds keeps its own shape). A program that raises the corners
  // itself adds each corner's ring phase, as WaveHeightAt does.
  static constexpr const char* kWaveClockProperty = "_WaveClock";
  // The rings' origin (xyz, in the mesh's coordinates) and w the wave
  // length; a length of 0 or less leaves the surface flat.
  static constexpr const char* kWaveOriginProperty = "_WaveOrigin";

  // Adds the two water shaders to the shader registry.
  static void RegisterShaders();

  engine::Vector3 waveOrigin{2.0f, 0.0f, 2.0f};
  float waveFrequency = 0.53f;
  float waveHeight = 0.48f;
  float waveLength = 0.71f;
  bool edgeBlend = true;
  // Scene data only: the mesh is always flattened.
  bool forceFlatShading = true;
  std::shared_ptr<engine::Mesh> waterMesh;
  std::vector<engine::Vector3> baseVertices;

  // The height of a vertex at local (x, z) at game time t seconds. A wave
  // length of 0 or less leaves the surface flat instead of dividing by it.
  // The sine of the angle sum is taken as sin a cos b + cos a sin b, as the
  // surface takes it: the ring's part stays the same from frame to frame.
  static float WaveHeightAt(float x, float z, float t, const engine::Vector3& origin, float frequency,
                            float height, float length);
  // The part of a vertex's wave angle that does not change with time: its
  // place in the ring it sits on, in radians.
  static float RingPhaseAt(float x, float z, const engine::Vector3& origin, float length);

  // Gives the object a flattened copy of its mesh of its own: objects that
  // shared the mesh asset keep theirs, and two surfaces never move one mesh.
  void FlattenMesh();
  // Feeds the wave program through the material, or moves the vertices.
  void AnimateWaves();
  // Whether the surface's material raises the corners itself (its shader
  // declares the wave properties); false without a renderer or material.
  bool WavesOnGpu();
  void UpdateEdgeBlend();

  void Start() override;
  void Update() override;

 private:
  void RequestCameraDepth() const;
  // The surface's own material when its shader raises the corners, else null.
  engine::Material* WaveMaterial();
  // The mesh's box as the flattened x and z and every height a wave reaches,
  // so culling sees the crests wherever they are drawn.
  void CoverWaves();
  // Moves every vertex and face normal of the mesh (any other material).
  void MoveVertices();
  // Groups the vertices by grid point and works out each point's ring phase;
  // redone when the vertices, the origin or the wave length change.
  void PreparePhases();

  // Writes each face's normal into the mesh's own normals (three corners
  // each), from the heights of its three grid points.
  void WriteFaceNormals();

  // The corners of the faces meeting at one grid point share it; a point's
  // height is worked out once a frame for all of them, from the sine and
  // cosine of its ring phase.
  std::vector<std::uint32_t> pointOfVertex_;
  std::vector<float> pointSin_;
  std::vector<float> pointCos_;
  std::vector<float> pointHeight_;
  // Every face has corners of its own, in order (as flattening leaves them).
  bool faceted_ = false;
  // A face's edges from its first corner to the other two keep their x and z,
  // and so the y part of their cross product; only the heights move. Kept
  // one list per part, and the per-frame parts too, so the loop over the
  // faces runs several faces at once.
  struct FaceParts {
    std::vector<float> e1x, e1z, e2x, e2z, crossY;
    std::vector<float> dy1, dy2, nx, ny, nz;
  };
  FaceParts faces_;
  engine::Vector3 phaseOrigin_;
  float phaseLength_ = 0.0f;
  // What the mesh's box was last made to cover.
  float coveredHeight_ = 0.0f;
  bool covered_ = false;
};
