#include "platform/sdl/render/MeshPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"

namespace sdlplatform {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The light comes from above, from the camera's side and a little from the left; a material's
// texture is sampled with v from the bottom (flipped for pictures stored top row first).
const char* kFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform int u_textured;
uniform int u_lit;
uniform vec3 u_towardLight;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 base = u_color;
    if (u_textured == 1) base *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
    if (u_textured == 2) base *= texture(u_texture, v_uv);
    float light = 1.0;
    if (u_lit == 1) light = 0.45 + 0.55 * max(dot(normalize(v_normal), u_towardLight), 0.0);
    o_color = vec4(base.rgb * light, base.a);
}
)";

}  // namespace

MeshPass::~MeshPass() {
    for (auto& [revision, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

bool MeshPass::Init(bool es, std::string& error) {
    if (!program_.Build(kVertex, kFragment, es, error)) return false;
    mvp_ = program_.Uniform("u_mvp");
    normalMatrix_ = program_.Uniform("u_normalMatrix");
    colour_ = program_.Uniform("u_color");
    textured_ = program_.Uniform("u_textured");
    lit_ = program_.Uniform("u_lit");
    light_ = program_.Uniform("u_towardLight");
    return true;
}

void MeshPass::Describe(engine::Engine& engine, const engine::Camera& camera, std::vector<double>& out) {
    const auto matrix = [&](const glm::mat4& m) {
        const float* values = glm::value_ptr(m);
        out.insert(out.end(), values, values + 16);
    };
    out.push_back(static_cast<double>(camera.targetTexture.id));
    out.push_back(camera.targetTexture.width);
    out.push_back(camera.targetTexture.height);
    matrix(camera.ViewMatrix());
    matrix(camera.ProjectionMatrix());
    for (engine::MeshRenderer* renderer : engine.FindComponentsOfType<engine::MeshRenderer>()) {
        out.push_back(renderer->IsEnabled() ? 1.0 : 0.0);
        out.push_back(static_cast<double>(renderer->MeshRevision()));
        matrix(renderer->Object().transform.LocalToWorldMatrix());
        const engine::Material& material = renderer->material;
        out.insert(out.end(), {material.color.r, material.color.g, material.color.b, material.color.a,
                               material.lit ? 1.0 : 0.0});
        const ResolvedTexture texture = material.texture.IsEmpty()
                                            ? ResolvedTexture{}
                                            : textures_.Resolve(material.texture.id, material.texture.name);
        out.push_back(texture.texture);
    }
}

void MeshPass::Draw(engine::Engine& engine, const engine::Camera& camera) {
    const std::vector<engine::MeshRenderer*> renderers = engine.FindComponentsOfType<engine::MeshRenderer>();
    if (renderers.empty()) return;
    glUseProgram(program_.Id());
    glUniform1i(program_.Uniform("u_texture"), 0);
    glUniform3fv(light_, 1, glm::value_ptr(glm::normalize(glm::vec3(-0.3f, 0.6f, -0.75f))));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (engine::MeshRenderer* renderer : renderers) {
        if (!renderer->IsEnabled() || renderer->GetMesh().indices.empty() || !renderer->GetMesh().IsValid())
            continue;
        auto found = meshes_.find(renderer->MeshRevision());
        if (found == meshes_.end()) {
            const engine::Mesh& mesh = renderer->GetMesh();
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
            found = meshes_.emplace(renderer->MeshRevision(), uploaded).first;
        }
        found->second.used = true;
        const glm::mat4 model = renderer->Object().transform.LocalToWorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::mat4 mvp = viewProjection * model;
        glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const engine::Material& material = renderer->material;
        glUniform4f(colour_, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1i(lit_, material.lit ? 1 : 0);
        const ResolvedTexture texture = material.texture.IsEmpty()
                                            ? ResolvedTexture{}
                                            : textures_.Resolve(material.texture.id, material.texture.name);
        glUniform1i(textured_, texture.texture == 0 ? 0 : (texture.flipV ? 1 : 2));
        glBindTexture(GL_TEXTURE_2D, texture.texture != 0 ? texture.texture : textures_.White());
        glBindVertexArray(found->second.vao);
        glDrawElements(GL_TRIANGLES, found->second.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void MeshPass::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.used) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace sdlplatform
