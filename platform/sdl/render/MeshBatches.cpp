/*
 * Merges meshes into shared vertex and index buffers and keeps them from frame to frame. A frame
 * runs Begin, then Add for each mesh, then Upload, after which Batches lists what to draw. Add
 * collects into an entry's `incoming` list, and Upload compares that with `members`, the list the
 * buffers were built from, to choose between a rebuild, a colour rewrite and no work. A copy of
 * the vertices stays in memory so that colours can be rewritten without reading the meshes again.
 */
#include "platform/sdl/render/MeshBatches.h"

#include <algorithm>
#include <cstddef>

#include <glm/mat3x3.hpp>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace sdlplatform {
namespace {

// The object's place in its root's space: its own and its ancestors' local matrices, the root's left
// out, so that the result stays the same while the root turns.
glm::mat4 UnderRoot(const engine::Transform& transform) {
    // A root object itself gives the identity. For root > A > B the loop forms B, then A * B, so a
    // vertex goes through the innermost matrix first.
    glm::mat4 local(1.0f);
    for (const engine::Transform* t = &transform; t->Parent() != nullptr; t = t->Parent())
        local = t->LocalMatrix() * local;
    return local;
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

MeshBatches::~MeshBatches() {
    for (const auto& entry : entries_) {
        glDeleteBuffers(1, &entry->batch.vbo);
        glDeleteBuffers(1, &entry->batch.ibo);
        glDeleteVertexArrays(1, &entry->batch.vao);
    }
}

// An object without a parent is its own root, so it shares a batch with its descendants but not
// with other parentless objects.
const engine::Transform& MeshBatches::RootOf(const engine::MeshRenderer& renderer) {
    const engine::Transform* t = &renderer.Object().transform;
    while (t->Parent() != nullptr) t = t->Parent();
    return *t;
}

// Leaves `members` and the buffers alone, since Upload needs them to see what changed since the
// last frame.
void MeshBatches::Begin() {
    for (const auto& entry : entries_) {
        entry->incoming.clear();
        entry->used = false;
    }
}

void MeshBatches::Add(const engine::MeshRenderer& renderer, std::size_t kind, GLuint texture, bool flipV,
                      bool cull, const engine::Color& colour) {
    const Key key{&RootOf(renderer), kind, texture, flipV, cull};
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& entry) { return entry->batch.key == key; });
    if (found == entries_.end()) {
        // Each entry is allocated on its own, so its address holds while `entries_` grows;
        // `drawn_` keeps pointers into it.
        auto entry = std::make_unique<Entry>();
        entry->batch.key = key;
        glGenVertexArrays(1, &entry->batch.vao);
        glGenBuffers(1, &entry->batch.vbo);
        glGenBuffers(1, &entry->batch.ibo);
        // The vertex array records the attribute layout, the vertex buffer each attribute reads
        // and the index buffer. Rebuild refills the same buffer names, so this setup is needed
        // once per entry.
        glBindVertexArray(entry->batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry->batch.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->batch.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        // Normalised bytes: the shader reads 255 as 1.0.
        glEnableVertexAttribArray(kMeshColourAttribute);
        glVertexAttribPointer(kMeshColourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, colour)));
        // Unbound so that a later index buffer binding cannot change this array.
        glBindVertexArray(0);
        entries_.push_back(std::move(entry));
        found = entries_.end() - 1;
    }
    Entry& entry = **found;
    entry.used = true;
    // The vertex range stays 0, 0 until Rebuild fills it in. When the batch is kept, `members`
    // holds the valid ranges and this record serves for comparison and its colour.
    entry.incoming.push_back(
        Member{&renderer, renderer.MeshRevision(), UnderRoot(renderer.Object().transform), colour, 0, 0});
}

void MeshBatches::Colour(Vertex& vertex, const engine::Color& colour) {
    vertex.colour[0] = Byte(colour.r);
    vertex.colour[1] = Byte(colour.g);
    vertex.colour[2] = Byte(colour.b);
    vertex.colour[3] = Byte(colour.a);
}

void MeshBatches::Rebuild(Entry& entry) {
    entry.vertices.clear();
    entry.indices.clear();
    for (Member& member : entry.incoming) {
        const engine::Mesh& mesh = member.renderer->GetMesh();
        // Indices count from the mesh's own first vertex, so they are moved by the vertices
        // already placed: after a mesh of 24 vertices, index 0 of the next one becomes 24.
        const auto base = static_cast<std::uint32_t>(entry.vertices.size());
        // The inverse transpose keeps normals at right angles to their faces under uneven scaling,
        // where the plain matrix would tilt them. It can change their length, hence the normalize
        // below.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(member.local)));
        for (const engine::MeshVertex& v : mesh.vertices) {
            const glm::vec3 p = glm::vec3(member.local * glm::vec4(v.position, 1.0f));
            const glm::vec3 n = glm::normalize(normals * v.normal);
            Vertex out{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.uv.x, v.uv.y}, {}};
            Colour(out, member.colour);
            entry.vertices.push_back(out);
        }
        for (const std::uint32_t index : mesh.indices) entry.indices.push_back(base + index);
        member.firstVertex = base;
        member.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    }
    glBindBuffer(GL_ARRAY_BUFFER, entry.batch.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.vertices.size() * sizeof(Vertex)),
                 entry.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the bound vertex array: with another mesh's array bound,
    // this line would attach the buffer to that one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.batch.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(entry.indices.size() * sizeof(std::uint32_t)), entry.indices.data(),
                 GL_STATIC_DRAW);
    entry.batch.count = static_cast<GLsizei>(entry.indices.size());
    // The new list, its ranges now filled, becomes the one the buffers match; the old list is
    // cleared by the next Begin.
    entry.members.swap(entry.incoming);
}

void MeshBatches::Upload() {
    // Entry does not release its GL objects, so they are deleted here before the erase drops their
    // names.
    std::erase_if(entries_, [](const auto& entry) {
        if (entry->used) return false;
        glDeleteBuffers(1, &entry->batch.vbo);
        glDeleteBuffers(1, &entry->batch.ibo);
        glDeleteVertexArrays(1, &entry->batch.vao);
        return true;
    });
    // Refilled on each call, as the erase above may have left pointers to freed entries.
    drawn_.clear();
    for (const auto& owned : entries_) {
        Entry& entry = *owned;
        // Order counts too, because it decides where each member's vertices lie. Colour is left
        // out, so a new colour alone takes the cheaper path below.
        const bool same =
            entry.members.size() == entry.incoming.size() &&
            std::equal(entry.members.begin(), entry.members.end(), entry.incoming.begin(),
                       [](const Member& a, const Member& b) {
                           return a.renderer == b.renderer && a.revision == b.revision && a.local == b.local;
                       });
        if (!same) {
            Rebuild(entry);
        } else {
            glBindBuffer(GL_ARRAY_BUFFER, entry.batch.vbo);
            for (std::size_t i = 0; i < entry.members.size(); ++i) {
                Member& member = entry.members[i];
                const engine::Color& colour = entry.incoming[i].colour;
                if (member.colour == colour) continue;
                member.colour = colour;
                for (std::uint32_t v = 0; v < member.vertexCount; ++v)
                    Colour(entry.vertices[member.firstVertex + v], colour);
                // Sends this member's bytes alone. A vertex takes 36 bytes, so a member of 8
                // vertices starting at vertex 24 writes 288 bytes from offset 864.
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(member.firstVertex * sizeof(Vertex)),
                                static_cast<GLsizeiptr>(member.vertexCount * sizeof(Vertex)),
                                entry.vertices.data() + member.firstVertex);
            }
        }
        drawn_.push_back(&entry.batch);
    }
}

}  // namespace sdlplatform
