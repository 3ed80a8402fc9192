#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace backend::desktop {

// The GPU copies of the engine's meshes: a vertex array per mesh, uploaded
// on first draw and again only when the mesh's version changes (storage is
// reused when the sizes stay). Entries of meshes that no longer exist are
// freed by Sweep.
class GpuMeshCache {
 public:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The uploaded mesh, brought up to date; an empty one (no triangles) draws nothing.
  const GpuMesh& Get(const std::shared_ptr<engine::Mesh>& mesh);
  // Frees the copies of meshes that are gone.
  void Sweep();
  int Count() const { return static_cast<int>(entries_.size()); }
  // Uploads since creation, for tests of the version tracking.
  std::uint64_t UploadCount() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<engine::Mesh> owner;
    std::uint64_t version = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizeiptr vertexBytes = 0;
    GLsizeiptr indexBytes = 0;
    GpuMesh gpu;
  };

  void Upload(Entry& entry, const engine::Mesh& mesh);
  static void Release(Entry& entry);

  std::unordered_map<const engine::Mesh*, Entry> entries_;
  std::uint64_t uploads_ = 0;
};

}  // namespace backend::desktop
