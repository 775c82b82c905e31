/*
 * Draws the scene's meshes for one camera by two routes. On a screen camera the opaque meshes go
 * through MeshBatches; blended ones, and whatever a render texture's camera sees, are drawn singly
 * from buffers that UploadOf keeps per mesh revision. Init has to succeed before Draw, since both
 * routes choose from the programs it builds. EndFrame belongs after the frame's last Draw, because
 * it frees the single uploads that no Draw has marked. Draw and Describe both refill `renderers_`,
 * so its contents do not carry over between them.
 */
#include "platform/sdl/render/MeshPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"

namespace sdlplatform {
namespace {

// One program per kind of material, so the software rasteriser runs only what a fragment needs: the
// texture is sampled only for textured materials, and the light (one value per face, as every mesh
// here has flat faces) is worked out per vertex. Pictures stored top row first get v flipped here.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform vec4 u_color;
uniform mat3 u_normalMatrix;
uniform vec3 u_towardLight;
uniform float u_flipV;
out float v_light;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_color = u_color * a_color;
#ifdef LIT
    v_light = 0.45 + 0.55 * max(dot(normalize(u_normalMatrix * a_normal), u_towardLight), 0.0);
#else
    v_light = 1.0;
#endif
    v_uv = vec2(a_uv.x, u_flipV > 0.5 ? 1.0 - a_uv.y : a_uv.y);
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The light comes from above, from the camera's side and a little from the left.
const char* kFragment = R"(
in float v_light;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
#ifdef LIT
    o_color = vec4(base.rgb * v_light, base.a);
#else
    o_color = base;
#endif
}
)";

}  // namespace

// These are the meshes drawn singly; `batches_` deletes its own buffers in its destructor.
MeshPass::~MeshPass() {
    for (auto& [revision, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

// Stops at the first program that does not build and returns false with `error` as Build left it;
// the programs after it are then not built.
bool MeshPass::Init(bool es, std::string& error) {
    for (const bool textured : {false, true}) {
        for (const bool lit : {false, true}) {
            const std::string defines =
                std::string(textured ? "#define TEXTURED\n" : "") + (lit ? "#define LIT\n" : "");
            Program& p = programs_[KindOf(textured, lit)];
            // Both stages get the same defines, so they agree on whether light and texture are
            // used. Textured and lit, for example, is kind 3 with both defines set.
            if (!p.program.Build((defines + kVertex).c_str(), (defines + kFragment).c_str(), es, error))
                return false;
            p.mvp = p.program.Uniform("u_mvp");
            p.normalMatrix = p.program.Uniform("u_normalMatrix");
            p.colour = p.program.Uniform("u_color");
            p.flipV = p.program.Uniform("u_flipV");
            p.light = p.program.Uniform("u_towardLight");
            p.texture = p.program.Uniform("u_texture");
        }
    }
    return true;
}

// Appends without clearing, so the records of several cameras can follow one another and the
// caller empties `out` first. A camera takes 38 numbers and a renderer 25, so two renderers give
// 88, and adding or removing one changes the length.
void MeshPass::Describe(engine::Engine& engine, const engine::Camera& camera, std::vector<double>& out) {
    const auto matrix = [&](const glm::mat4& m) {
        const float* values = glm::value_ptr(m);
        out.insert(out.end(), values, values + 16);
    };
    out.push_back(static_cast<double>(camera.targetTexture.id));
    out.push_back(camera.targetTexture.width);
    out.push_back(camera.targetTexture.height);
    out.insert(out.end(), {camera.background.r, camera.background.g, camera.background.b});
    matrix(camera.ViewMatrix());
    matrix(camera.ProjectionMatrix());
    engine.FindComponentsOfType(renderers_);
    for (engine::MeshRenderer* renderer : renderers_) {
        out.push_back(renderer->IsEnabled() ? 1.0 : 0.0);
        out.push_back(renderer->backFacesHidden ? 1.0 : 0.0);
        // A double holds whole numbers exactly up to 2^53, so revisions below that stay distinct.
        out.push_back(static_cast<double>(renderer->MeshRevision()));
        matrix(renderer->Object().transform.LocalToWorldMatrix());
        const engine::Material& material = renderer->material;
        out.insert(out.end(), {material.color.r, material.color.g, material.color.b, material.color.a,
                               material.lit ? 1.0 : 0.0});
        // The resolved GL name is recorded, not the material's id, so a material whose texture
        // resolves to a different GL texture changes the record. Zero stands for no texture.
        const ResolvedTexture texture = material.texture.IsEmpty()
                                            ? ResolvedTexture{}
                                            : textures_.Resolve(material.texture.id, material.texture.name);
        out.push_back(texture.texture);
    }
}

// Keyed by revision, so a changed mesh gets a new upload while the old one waits for EndFrame, and
// renderers that report the same revision share one.
const MeshPass::Uploaded& MeshPass::UploadOf(const engine::MeshRenderer& renderer) {
    auto found = meshes_.find(renderer.MeshRevision());
    if (found == meshes_.end()) {
        const engine::Mesh& mesh = renderer.GetMesh();
        Uploaded uploaded;
        glGenVertexArrays(1, &uploaded.vao);
        glGenBuffers(1, &uploaded.vbo);
        glGenBuffers(1, &uploaded.ibo);
        glBindVertexArray(uploaded.vao);
        glBindBuffer(GL_ARRAY_BUFFER, uploaded.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
        // Locations 0 to 2 are enabled here. The colour attribute stays off, so the shader takes
        // the constant white that Draw sets for single meshes.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(engine::MeshVertex, uv)));
        glBindVertexArray(0);
        uploaded.count = static_cast<GLsizei>(mesh.indices.size());
        found = meshes_.emplace(renderer.MeshRevision(), uploaded).first;
    }
    found->second.used = true;
    // The reference survives later insertions, as unordered_map does not move its elements; it
    // ends when EndFrame erases the entry.
    return found->second;
}

void MeshPass::Draw(engine::Engine& engine, const engine::Camera& camera, float shade) {
    engine.FindComponentsOfType(renderers_);
    // Reset before the early return, so an empty scene reports 0 draws. That return also comes
    // before any GL state is touched, so there is nothing to put back.
    draws_ = 0;
    if (renderers_.empty()) return;
    // Normalised so that the shader's dot product is a cosine. A face looking straight up gets
    // 0.45 + 0.55 * 0.596, about 0.78 of its colour; one turned away from the light keeps 0.45.
    const glm::vec3 towardLight = glm::normalize(glm::vec3(-0.3f, 0.6f, -0.75f));
    // Uniform values belong to a program, so each one must be current while its own are set. GL
    // ignores a set to location -1, which a uniform unused by that variant can have.
    for (Program& p : programs_) {
        glUseProgram(p.program.Id());
        glUniform1i(p.texture, 0);
        glUniform3fv(p.light, 1, glm::value_ptr(towardLight));
    }
    glEnable(GL_DEPTH_TEST);
    // At equal depth the later draw wins, so coplanar faces show in draw order.
    glDepthFunc(GL_LEQUAL);
    // Back faces are culled for the renderers that allow it, on screen cameras (a render texture's
    // few meshes are drawn whole). Meshes are wound clockwise as seen from the front (the world is
    // left-handed), GL counts counter-clockwise as front by default.
    const bool screen = camera.targetTexture.IsEmpty();
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Alpha has its own factors so that it adds up as coverage: alpha 0.5 over a transparent
    // target leaves 0.5, where the colour factors would leave 0.25. This matters for render
    // textures that are blended again later.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Starts with nothing known, so the first Use sets the program, blending and culling whatever
    // ran before.
    State state;

    // What each renderer needs; on screen cameras the opaque ones go into batches, drawn first.
    plans_.clear();
    // A render texture's camera skips both Begin and Upload. Running them without any Add would
    // free the batches that the screen camera keeps between frames.
    if (screen) batches_.Begin();
    for (engine::MeshRenderer* renderer : renderers_) {
        Plan plan;
        plan.renderer = renderer;
        const engine::Mesh& mesh = renderer->GetMesh();
        // A renderer skipped here does not mark its upload as used, so a mesh hidden for a whole
        // frame loses it in EndFrame and is uploaded again when next drawn singly.
        if (!renderer->IsEnabled() || mesh.indices.empty() || !mesh.IsValid()) continue;
        const engine::Material& material = renderer->material;
        plan.texture = material.texture.IsEmpty()
                           ? ResolvedTexture{}
                           : textures_.Resolve(material.texture.id, material.texture.name);
        // The kind follows the texture that was resolved, so a material whose texture resolves to
        // 0 is drawn in its plain colour.
        plan.kind = KindOf(plan.texture.texture != 0, material.lit);
        // Either a colour alpha below 1 or a texture not marked opaque is enough: alpha 1 with an
        // opaque texture can be batched, alpha 0.9 cannot.
        plan.blend = material.color.a < 1.0f || (plan.texture.texture != 0 && !plan.texture.opaque);
        plan.cull = screen && renderer->backFacesHidden;
        // Opaque meshes can be regrouped freely because the depth test sorts them out. Blended
        // ones mix with what is already drawn, so they keep scene order and come after the
        // batches.
        if (screen && !plan.blend) {
            batches_.Add(*renderer, plan.kind, plan.texture.texture, plan.texture.flipV, plan.cull,
                         material.color);
            continue;
        }
        plans_.push_back(plan);
    }
    if (screen) {
        // Must follow the last Add, since it compares complete member lists and fills the list
        // read below.
        batches_.Upload();
        for (const MeshBatches::Batch* batch : batches_.Batches()) {
            const Program& program = programs_[batch->key.kind];
            Use(program, false, batch->key.cull, state);
            // Read at draw time because the batch's vertices are in the root's space: a moving
            // root costs a new matrix, not a rebuild.
            const glm::mat4 root = batch->key.root->LocalToWorldMatrix();
            // The low bit of a kind is its lit flag, set for kinds 1 and 3.
            SetPlace(program, viewProjection, root, (batch->key.kind & 1u) != 0);
            // The material colours are already in the vertices, so the uniform carries the shade
            // alone. Passing a material colour here as well would multiply it in twice.
            glUniform4f(program.colour, shade, shade, shade, 1.0f);
            if (batch->key.texture != 0) {
                glUniform1f(program.flipV, batch->key.flipV ? 1.0f : 0.0f);
                glBindTexture(GL_TEXTURE_2D, batch->key.texture);
            }
            glBindVertexArray(batch->vao);
            glDrawElements(GL_TRIANGLES, batch->count, GL_UNSIGNED_INT, nullptr);
            ++draws_;
        }
    }

    // The rest one by one, in scene order; their vertices have no colour of their own.
    glVertexAttrib4f(kMeshColourAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const Plan& plan : plans_) {
        const engine::MeshRenderer& renderer = *plan.renderer;
        const Uploaded& uploaded = UploadOf(renderer);
        const Program& program = programs_[plan.kind];
        Use(program, plan.blend, plan.cull, state);
        const engine::Material& material = renderer.material;
        SetPlace(program, viewProjection, renderer.Object().transform.LocalToWorldMatrix(), material.lit);
        // The shade darkens the colour but not alpha, so a darkened mesh covers as much as before.
        glUniform4f(program.colour, material.color.r * shade, material.color.g * shade,
                    material.color.b * shade, material.color.a);
        if (plan.texture.texture != 0) {
            glUniform1f(program.flipV, plan.texture.flipV ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, plan.texture.texture);
        }
        glBindVertexArray(uploaded.vao);
        glDrawElements(GL_TRIANGLES, uploaded.count, GL_UNSIGNED_INT, nullptr);
        ++draws_;
    }
    // Unbinding keeps later index buffer bindings away from the last mesh's array. The lines after
    // it turn off what this pass enabled and restore GL's default winding, so later drawing is not
    // depth tested or culled by leftovers.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Skips GL calls that would repeat the current state. This holds while nothing else in the pass
// changes the program, blending or culling after the first Use.
void MeshPass::Use(const Program& program, bool blend, bool cull, State& state) {
    if (&program != state.program) {
        glUseProgram(program.program.Id());
        state.program = &program;
    }
    // Without the `known` test, a first draw that wants no blending would match the default false
    // and inherit blending left on by earlier code.
    if (blend != state.blending || !state.known) {
        if (blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (cull != state.culling || !state.known) {
        if (cull) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    state.blending = blend;
    state.culling = cull;
    state.known = true;
}

// Sets uniforms on the current program, so Use has to run first with the same `program`.
void MeshPass::SetPlace(const Program& program, const glm::mat4& viewProjection, const glm::mat4& model,
                        bool lit) {
    const glm::mat4 mvp = viewProjection * model;
    glUniformMatrix4fv(program.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    // The unlit shaders do not read the normal matrix, so the inverse is skipped for them. For lit
    // ones it keeps normals at right angles to faces under uneven scaling.
    if (lit) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
}

// Clears each mark as it goes, so an upload has to be drawn again before the next call to survive
// it. A mesh drawn in frame 1 but not in frame 2 is freed by the call that ends frame 2.
void MeshPass::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.used) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            // erase returns the next element, so the loop advances here without touching the
            // removed one.
            it = meshes_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace sdlplatform
