/*
 * Copies mesh vertices and triangle indices into OpenGL buffers and hands back the vertex array to
 * draw them with. Get finds or makes the entry for a mesh and runs Upload when the entry is new or
 * its version differs; Upload fills the buffers and records the attribute layout in the vertex
 * array. A vertex array name of 0 marks an entry that holds nothing on the GPU, which is the state
 * Release leaves behind. The GL calls, those of the destructor included, need the context to be
 * current.
 */
#include "backend/desktop/GpuMeshCache.h"

#include <cstddef>

#include "engine/render/Mesh.h"

namespace backend::desktop {
namespace {

// owner_before compares control blocks, not mesh addresses, and also works on an expired pointer.
// The weak pointer keeps its control block allocated, so a later mesh can't share it even at the
// same address.
bool SameOwner(const std::weak_ptr<engine::Mesh>& a, const std::shared_ptr<engine::Mesh>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, entry] : entries_) Release(entry);
}

void GpuMeshCache::Release(Entry& entry) {
  if (entry.gpu.vertexArray != 0) glDeleteVertexArrays(1, &entry.gpu.vertexArray);
  if (entry.vertexBuffer != 0) glDeleteBuffers(1, &entry.vertexBuffer);
  if (entry.indexBuffer != 0) glDeleteBuffers(1, &entry.indexBuffer);
  // The byte sizes go back to 0 too, so buffers made later for this entry get storage before
  // anything is written into them.
  entry = Entry{};
}

// The reference points into the map and survives rehashing, but not the Sweep that erases the
// entry.
const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
  static const GpuMesh kEmpty;
  if (!mesh) return kEmpty;
  Entry& entry = entries_[mesh.get()];
  // A mesh freed and another made at the same address is a different owner.
  if (entry.gpu.vertexArray != 0 && !SameOwner(entry.owner, mesh)) Release(entry);
  if (entry.gpu.vertexArray == 0) {
    entry.owner = mesh;
    glGenVertexArrays(1, &entry.gpu.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    Upload(entry, *mesh);
  } else if (entry.version != mesh->Version()) {
    Upload(entry, *mesh);
  }
  return entry.gpu;
}

void GpuMeshCache::Upload(Entry& entry, const engine::Mesh& mesh) {
  ++uploads_;
  entry.version = mesh.Version();
  const std::size_t count = mesh.Vertices().size();
  // One buffer in four runs: positions, normals, texture coordinates, colours.
  // Attributes the mesh lacks (or has the wrong number of) are left out and
  // read as constants: normal up, uv 0, colour white.
  const bool hasNormals = mesh.Normals().size() == count;
  const bool hasUv = mesh.Uv().size() == count;
  const bool hasColors = mesh.Colors32().size() == count;
  // For example, 24 vertices with normals and uv but no colours take 288 + 288 + 192 = 768 bytes,
  // with the uv run starting at 576.
  const auto positionBytes = static_cast<GLsizeiptr>(count * sizeof(float) * 3);
  const GLsizeiptr normalBytes = hasNormals ? positionBytes : 0;
  const auto uvBytes = static_cast<GLsizeiptr>(hasUv ? count * sizeof(float) * 2 : 0);
  const auto colorBytes = static_cast<GLsizeiptr>(hasColors ? count * 4 : 0);
  const GLsizeiptr total = positionBytes + normalBytes + uvBytes + colorBytes;

  glBindVertexArray(entry.gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  // An equal total doesn't mean an equal layout: 6 bare positions and 3 positions with normals
  // both take 72 bytes. That is why the attribute pointers below are set on every upload.
  if (total != entry.vertexBytes) {
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    entry.vertexBytes = total;
  }
  GLintptr offset = 0;
  if (positionBytes > 0) glBufferSubData(GL_ARRAY_BUFFER, offset, positionBytes, mesh.Vertices().data());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
  offset += positionBytes;
  if (hasNormals) {
    glBufferSubData(GL_ARRAY_BUFFER, offset, normalBytes, mesh.Normals().data());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += normalBytes;
  } else {
    // The enabled flag lives in the vertex array, so a mesh that has lost its normals must switch
    // it off or the old offset would still be read.
    glDisableVertexAttribArray(1);
  }
  if (hasUv) {
    glBufferSubData(GL_ARRAY_BUFFER, offset, uvBytes, mesh.Uv().data());
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += uvBytes;
  } else {
    glDisableVertexAttribArray(2);
  }
  if (hasColors) {
    glBufferSubData(GL_ARRAY_BUFFER, offset, colorBytes, mesh.Colors32().data());
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, reinterpret_cast<const void*>(offset));
  } else {
    glDisableVertexAttribArray(3);
  }

  const auto indexBytes = static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(std::int32_t));
  // The index buffer binding is stored in the bound vertex array, so this must come before the
  // array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  if (indexBytes != entry.indexBytes) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STATIC_DRAW);
    entry.indexBytes = indexBytes;
  }
  if (indexBytes > 0) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.Triangles().data());
  entry.gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
  glBindVertexArray(0);
}

void GpuMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      // An Entry doesn't free its GL names when destroyed, so they are released before the erase.
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace backend::desktop

