/*
 * Turns a FrameData into OpenGL calls: render chooses the framebuffer, draws the camera passes,
 * lays the 2D canvas on top, copies the result to the display when the sizes differ, and then
 * sweeps dead GPU copies. Programs are cached by shader name, meshes and textures by object id;
 * program, upload and textureName fill those caches from inside the draw calls, just before the
 * result is bound. Those three can change the current program or bindings as they work, so callers
 * bind after calling them. The size and target kept from the last render are what readPixels later
 * reads.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "engine/core/Log.h"

namespace engine {

// A cache entry under one shader name. With a non-zero id it owns a linked program; with id 0 it
// owns nothing and aliasOf names the entry to draw with, or is empty when the fallback itself
// failed.
struct GlBackend::Program {
    GLuint id = 0;
    ShaderKind kind = ShaderKind::Mesh;
    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
    };
    // Filled once after linking from what the driver reports as active. std::less<> lets loc
    // search by string_view without building a string.
    std::map<std::string, Uniform, std::less<>> uniforms;
    std::string aliasOf;           // a shader that failed, or one with the same source: the one drawn instead
    std::string vertex, fragment;  // the source it was linked from
    // Gives -1 for a uniform the shader lacks or the driver optimised away; callers test for that
    // and skip the work of preparing the value.
    GLint loc(std::string_view name) const {
        auto it = uniforms.find(name);
        return it == uniforms.end() ? -1 : it->second.location;
    }
    // Alias entries have id 0 and delete nothing, so a program shared by several names is deleted
    // once, by the entry that linked it.
    ~Program() {
        if (id) glDeleteProgram(id);
    }
};

// The GPU copy of one mesh. The owner is held weakly so the cache does not keep the mesh alive;
// sweep frees the copy once the owner has expired.
struct GlBackend::GpuMesh {
    std::weak_ptr<const Mesh> owner;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    ~GpuMesh() {
        if (ebo) glDeleteBuffers(1, &ebo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

struct GlBackend::GpuTexture {
    std::weak_ptr<const Texture> owner;
    // version follows any change to the texture, pixelsVersion only its pixels, so textureName can
    // tell a new filter from a new picture.
    std::uint64_t version = 0, pixelsVersion = 0;
    GLuint id = 0;
    ~GpuTexture() {
        if (id) glDeleteTextures(1, &id);
    }
};

namespace {

constexpr int kMeshFloats = 12;  // position 3, normal 3, uv 2, colour 4

// Returns a shader the caller must delete, or 0 with error filled in and nothing left behind.
GLuint compileStage(GLenum stage, const std::string& text, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminator and may be 0, so the buffer has at least one byte;
    // reading it through c_str() below drops the padding zeros.
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
    glDeleteShader(s);
    return 0;
}

// Both stages get the same prelude, chosen by es. Returns a program the caller owns, or 0 with the
// first failing step described in error.
GLuint link(const ShaderSource& source, bool es, std::string& error) {
    std::string prelude = ShaderLibrary::prelude(es);
    GLuint vs = compileStage(GL_VERTEX_SHADER, prelude + source.vertex, error);
    if (!vs) return 0;
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, prelude + source.fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with the program, so
    // neither outcome of the link has to free the stages again.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.c_str();
    glDeleteProgram(p);
    return 0;
}

// Array uniforms are reported as "name[0]"; they are stored under the bare name.
std::string uniformKey(const char* raw) {
    std::string name(raw);
    // "uPointColor[0]" has 14 characters and is cut to the 11 of "uPointColor", the name drawItem
    // asks for.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
    return name;
}

// Sends as many components as the shader declares, because a glUniform call of the wrong size is a
// GL error and leaves the uniform unchanged. Types not listed are skipped.
void setVector(GLint loc, GLenum type, const glm::vec4& v) {
    switch (type) {
        case GL_FLOAT:
            glUniform1f(loc, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(loc, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(loc, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(loc, v.x, v.y, v.z, v.w);
            break;
        default:
            break;
    }
}

}  // namespace

// The canvas keeps one vertex array and two buffers for its whole life; drawOverlay refills the
// buffers for each batch. Locations 0, 2 and 3 follow the mesh layout in upload, with 1, the
// normal, left disabled.
GlBackend::GlBackend(bool es) : es_(es) {
    glGenVertexArrays(1, &canvasVao_);
    glGenBuffers(1, &canvasVbo_);
    glGenBuffers(1, &canvasEbo_);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    // The element buffer binding is stored in the vertex array, so it must be made while
    // canvasVao_ is bound; drawOverlay relies on it and binds only the array buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasEbo_);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    // Unbound so that a later element buffer binding cannot change this vertex array.
    glBindVertexArray(0);
}

GlBackend::~GlBackend() {
    programs_.clear();
    meshes_.clear();
    textures_.clear();
    glDeleteBuffers(1, &canvasEbo_);
    glDeleteBuffers(1, &canvasVbo_);
    glDeleteVertexArrays(1, &canvasVao_);
    dropTarget();
}

std::string GlBackend::describeContext() {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString gives null on an error, such as having no current context, and a std::string
        // must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

// A trial run through the same link step that drawing uses; the program is deleted at once and the
// cache is not touched.
bool GlBackend::compile(const ShaderSource& source, std::string& error) {
    GLuint id = link(source, es_, error);
    if (!id) return false;
    glDeleteProgram(id);
    return true;
}

// Finds or builds the program to draw with. The pointer belongs to programs_ and dies when a new
// library revision clears the table; null means there is nothing to draw with, and callers skip
// the item.
GlBackend::Program* GlBackend::program(const std::string& shader, ShaderKind kind) {
    // A changed library drops failed and aliased entries too, so a shader that did not compile
    // gets another try with its new source.
    if (shaderRevision_ != ShaderLibrary::revision()) {
        programs_.clear();
        shaderRevision_ = ShaderLibrary::revision();
    }
    if (auto it = programs_.find(shader); it != programs_.end()) {
        Program* found = it->second.get();
        if (found->id) return found;
        return found->aliasOf.empty() ? nullptr : program(found->aliasOf, kind);
    }

    auto p = std::make_unique<Program>();
    p->kind = kind;
    std::optional<ShaderSource> source = ShaderLibrary::find(shader);
    std::string error;
    if (!source) {
        error = "no such shader";
    } else if (source->kind != kind) {
        error = kind == ShaderKind::Mesh ? "is a 2D shader, used on a mesh"
                                         : "is a mesh shader, used in the 2D pass";
    } else if (Program* twin = linkedFrom(*source)) {
        // Shaders with the same source (a transparent one drawn like the unlit) share a program:
        // one link, and the driver prepares one set of variants.
        p->aliasOf = nameOf(twin);
        // This entry keeps id 0 and only the twin's name, so the GL program still has a single
        // owner.
        programs_[shader] = std::move(p);
        return twin;
    } else {
        p->id = link(*source, es_, error);
        // Kept so that linkedFrom can match later shaders against this text.
        p->vertex = source->vertex;
        p->fragment = source->fragment;
    }
    // Reached with id 0 for an unknown name, a shader of the wrong kind or a failed link; error
    // says which.
    if (!p->id) {
        // Reported once: the failed name stays in the table, pointing at the fallback.
        log::error("Shader '" + shader + "': " + error + "; drawing with the default shader");
        const char* fallback = kind == ShaderKind::Mesh ? "Unlit" : "UI";
        // The fallback cannot stand in for itself: if it fails, its alias stays empty and null is
        // returned.
        p->aliasOf = shader == fallback ? "" : fallback;
        Program* raw = p.get();
        programs_[shader] = std::move(p);
        return raw->aliasOf.empty() ? nullptr : program(raw->aliasOf, kind);
    }
    GLint count = 0;
    glGetProgramiv(p->id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p->id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        // The location is asked for under the reported name and stored under the bare one,
        // together with the type that setMaterialUniforms and setVector check.
        p->uniforms[uniformKey(name)] = {glGetUniformLocation(p->id, name), type};
    }
    // A sampler's unit is stored in the program, so setting it once is enough as long as textures
    // are bound to unit 0. This changes the current program; the draw loops select theirs again
    // when the returned pointer differs from the bound one.
    glUseProgram(p->id);
    if (GLint t = p->loc("_MainTex"); t >= 0) glUniform1i(t, 0);
    Program* raw = p.get();
    programs_[shader] = std::move(p);
    return raw;
}

// Only entries with an id count, since aliases and failures have no source text to compare. The
// scan runs just when a name is first used.
GlBackend::Program* GlBackend::linkedFrom(const ShaderSource& source) const {
    for (const auto& [name, p] : programs_)
        if (p->id && p->kind == source.kind && p->vertex == source.vertex && p->fragment == source.fragment)
            return p.get();
    return nullptr;
}

// Aliases and failures have id 0 and are left out, so two names sharing one program count as one.
size_t GlBackend::programsLinked() const {
    return static_cast<size_t>(
        std::count_if(programs_.begin(), programs_.end(), [](const auto& e) { return e.second->id != 0; }));
}

// A reverse search by address, used to turn the twin found by linkedFrom into a name an alias can
// store.
std::string GlBackend::nameOf(const Program* program) const {
    for (const auto& [name, p] : programs_)
        if (p.get() == program) return name;
    return {};
}

GlBackend::GpuMesh* GlBackend::upload(Mesh& mesh) {
    // For an id not seen before, the lookup itself inserts a null entry, which is why slot is
    // tested before its version.
    auto& slot = meshes_[mesh.id()];
    if (slot && slot->version == mesh.version()) return slot.get();
    // Buffers and attribute layout are made once per mesh; a later version only refills the same
    // buffers, so the vertex array stays valid.
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        const GLsizei stride = kMeshFloats * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        // Attributes sit one after another: sizes 3, 3, 2, 4 give byte offsets 0, 12, 24 and 32 in
        // a stride of 48.
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
    }
    slot->owner = mesh.shared_from_this();
    // Recorded before the arrays are checked, so a mesh without arrays is reported once per
    // version and not at every draw.
    slot->version = mesh.version();
    if (!mesh.hasArrays()) {
        // An unreadable mesh already sent to another renderer, which dropped its arrays.
        log::error("Mesh '" + mesh.name() + "': its arrays were dropped after an earlier upload; not drawn");
        // With no indices, the draw call in drawItem draws nothing, even if an older version is
        // still in the buffers.
        slot->indexCount = 0;
        return slot.get();
    }
    // The separate arrays are woven into one: 24 vertices make 288 floats, or 1152 bytes.
    std::vector<float> data(mesh.vertexCount() * kMeshFloats);
    const auto& colours = mesh.colors();
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        float* v = &data[i * kMeshFloats];
        const glm::vec3& p = mesh.positions()[i];
        const glm::vec3& n = mesh.normals()[i];
        const glm::vec2& t = mesh.uvs()[i];
        // A mesh without colours gets white, so every vertex still fills all 12 floats.
        glm::vec4 c = colours.empty() ? glm::vec4(1.0f) : colours[i];
        const float values[kMeshFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::memcpy(v, values, sizeof values);
    }
    // Binding the vertex array also brings back its element buffer, which the second glBufferData
    // below fills without binding it by name.
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    slot->indexCount = static_cast<GLsizei>(mesh.indices().size());
    // Must come after the last read of the arrays, since an unreadable mesh gives them up here.
    mesh.uploaded();
    return slot.get();
}

// An unchanged texture returns at once without being bound, while an upload leaves it bound to
// unit 0; callers therefore bind the returned name themselves.
unsigned GlBackend::textureName(Texture& texture) {
    auto& slot = textures_[texture.id()];
    if (slot && slot->version == texture.version()) return slot->id;
    const bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    slot->owner = texture.shared_from_this();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // A new filter or wrap alone does not send the pixels again: they may be gone by now.
    if (fresh || slot->pixelsVersion != texture.pixelsVersion()) {
        uploadPixels(texture);
        slot->pixelsVersion = texture.pixelsVersion();
        texture.uploaded();
    }
    slot->version = texture.version();
    // Neither filter uses mipmaps. GL's default minifying filter does, and with only level 0 sent
    // the texture would count as incomplete.
    GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.wrap() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return slot->id;
}

// Writes to whatever texture is bound to GL_TEXTURE_2D, so textureName binds the slot first.
void GlBackend::uploadPixels(const Texture& texture) {
    const Texture* source = &texture;
    if (!texture.hasPixels()) {
        // An unreadable texture already sent to another renderer, which dropped its pixels.
        log::error("Texture '" + texture.name() +
                   "': its pixels were dropped after an earlier upload; drawing the placeholder");
        source = Texture::placeholder().get();
    }
    const bool alpha = source->format() == TextureFormat::Alpha8;
    // Rows go up bottom first, so texture coordinate (0, 0) is the picture's bottom-left corner.
    const int w = source->width(), h = source->height();
    const size_t row = static_cast<size_t>(w) * static_cast<size_t>(source->bytesPerPixel());
    std::vector<std::uint8_t> flipped(source->pixels().size());
    // In a picture 4 rows high, upload row 0 takes source row 3 and upload row 3 takes source row
    // 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &source->pixels()[static_cast<size_t>(h - 1 - y) * row], row);
    // Rows are packed without padding. With the default alignment of 4, a one-byte format 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, w, h, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    // One channel of coverage reads as white with that alpha, like an RGBA glyph page did.
    // (One parameter at a time: GLES has no four-way swizzle call.)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alpha ? GL_ONE : GL_RED);
    // Swizzles stay with the texture object, so the RGBA case is written out too; otherwise a name
    // once filled with one channel would keep the old mapping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alpha ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alpha ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha ? GL_RED : GL_ALPHA);
}

// Zeroing the names and sizes makes a second call harmless and tells bindTarget to build a new
// target.
void GlBackend::dropTarget() {
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    targetFbo_ = targetColor_ = targetDepth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

void GlBackend::bindTarget(const FrameData& frame) {
    // Decided anew for each frame; showTarget and readPixels follow this flag to know where the
    // picture is.
    drawnOffscreen_ = frame.width != frame.displayWidth || frame.height != frame.displayHeight;
    if (!drawnOffscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Renderbuffer storage has a fixed size, so a new frame size needs a new target; at the same
    // size the old one is reused.
    if (targetFbo_ && (targetWidth_ != frame.width || targetHeight_ != frame.height)) dropTarget();
    if (!targetFbo_) {
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frame.width, frame.height);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frame.width, frame.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
        targetWidth_ = frame.width, targetHeight_ = frame.height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Too large for this driver: draw straight to the display instead (stretched).
            log::error("Renderer: no " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                       " picture on this driver; drawing to the window directly");
            // With the names back at 0 the next frame tries again, and with the flag cleared
            // showTarget does nothing and readPixels reads the window's framebuffer.
            dropTarget();
            drawnOffscreen_ = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
}

// Copies the finished offscreen picture into the shown rectangle of the display, leaving black
// around it.
void GlBackend::showTarget(const FrameData& frame) {
    if (!drawnOffscreen_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.displayWidth, frame.displayHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Edges are rounded, not the width: a rectangle from 10.4 to 100.6 covers pixels 10 to 101.
    // Linear filtering below is allowed because only colour is copied.
    auto x0 = static_cast<GLint>(std::lround(frame.shown.x)),
         y0 = static_cast<GLint>(std::lround(frame.shown.y));
    auto x1 = static_cast<GLint>(std::lround(frame.shown.xMax())),
         y1 = static_cast<GLint>(std::lround(frame.shown.yMax()));
    glBlitFramebuffer(0, 0, frame.width, frame.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::render(const FrameData& frame) {
    // Kept for readPixels, which is called without a frame.
    width_ = frame.width, height_ = frame.height;
    bindTarget(frame);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    // Without a camera pass nothing else would clear, and the overlay would be drawn over old
    // contents.
    if (frame.passes.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) drawPass(pass, frame);
    if (frame.overlay) drawOverlay(*frame.overlay, frame);
    glBindVertexArray(0);
    // After the overlay, so the canvas is scaled together with the scene.
    showTarget(frame);
    sweep();
}

void GlBackend::drawPass(const CameraPass& pass, const FrameData& frame) {
    // glClear obeys the depth mask, so writing must be on or the depth buffer would keep its old
    // values.
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // Starts empty for each pass: drawItem sends the camera matrix only when the program changes,
    // so a program carried over from the last pass would still hold that camera.
    Program* bound = nullptr;
    glDisable(GL_BLEND);
    for (const DrawItem& item : pass.opaque) drawItem(item, pass, frame, bound);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth but do not write their own, so
    // they cannot hide one another. They are drawn in the order the pass lists them.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : pass.transparent) drawItem(item, pass, frame, bound);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// glUniform writes to the current program, so p must already be in use. Values whose names the
// shader does not have are passed over.
void GlBackend::setMaterialUniforms(Program& p, const Material* material) {
    for (const auto& [name, value] : material->floats())
        if (auto it = p.uniforms.find(name); it != p.uniforms.end() && it->second.type == GL_FLOAT)
            glUniform1f(it->second.location, value);
    for (const auto& [name, value] : material->vectors())
        if (auto it = p.uniforms.find(name); it != p.uniforms.end())
            setVector(it->second.location, it->second.type, value);
    // The two every shader relies on, with their defaults when the material never set them.
    if (GLint l = p.loc("_Color"); l >= 0) setVector(l, GL_FLOAT_VEC4, material->color());
    if (GLint l = p.loc("_MainTex_ST"); l >= 0)
        setVector(l, GL_FLOAT_VEC4, material->getVector("_MainTex_ST"));
    glActiveTexture(GL_TEXTURE0);
    const auto& tex = material->mainTexture() ? material->mainTexture() : Texture::white();
    // textureName runs before the bind and may itself bind on unit 0; binding its result here
    // covers the case where nothing was uploaded.
    glBindTexture(GL_TEXTURE_2D, textureName(*tex));
}

void GlBackend::drawItem(const DrawItem& item, const CameraPass& pass, const FrameData& frame,
                         Program*& bound) {
    if (!item.mesh || !item.material || item.mesh->triangleCount() == 0) return;
    Program* p = program(item.material->shader(), ShaderKind::Mesh);
    if (!p) return;
    // Camera, time and lights are the same for the whole pass and stay in the program, so runs of
    // items with one program send them once.
    if (p != bound) {
        glUseProgram(p->id);
        bound = p;
        if (GLint l = p->loc("uViewProj"); l >= 0)
            glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(pass.projection * pass.view));
        if (GLint l = p->loc("uScreenSize"); l >= 0)
            glUniform2f(l, static_cast<float>(frame.width), static_cast<float>(frame.height));
        if (GLint l = p->loc("uTime"); l >= 0) glUniform1f(l, static_cast<float>(frame.time));
        const LightingData& light = frame.lighting;
        if (GLint l = p->loc("uAmbient"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(light.ambient));
        if (GLint l = p->loc("uDirLightDir"); l >= 0)
            glUniform3fv(l, 1, glm::value_ptr(light.directionalDirection));
        if (GLint l = p->loc("uDirLightColor"); l >= 0) {
            // Sent as black when there is no directional light, since skipping the write would
            // leave an earlier frame's colour in place.
            glm::vec3 c = light.hasDirectional ? light.directionalColor : glm::vec3(0.0f);
            glUniform3fv(l, 1, glm::value_ptr(c));
        }
        // Lights past the limit are dropped in list order, and the shader is told the reduced
        // count.
        auto count = static_cast<GLsizei>(std::min<size_t>(light.points.size(), Light::kMaxPointLights));
        if (GLint l = p->loc("uPointCount"); l >= 0) glUniform1i(l, count);
        std::vector<glm::vec4> posRange;
        std::vector<glm::vec3> colours;
        for (GLsizei i = 0; i < count; ++i) {
            const PointLightData& pl = light.points[static_cast<size_t>(i)];
            posRange.emplace_back(pl.position, pl.range);
            colours.push_back(pl.color);
        }
        // With no lights the vectors are empty and element 0 must not be touched; the count of 0
        // has already been sent.
        if (GLint l = p->loc("uPointPosRange"); l >= 0 && count > 0)
            glUniform4fv(l, count, glm::value_ptr(posRange[0]));
        if (GLint l = p->loc("uPointColor"); l >= 0 && count > 0)
            glUniform3fv(l, count, glm::value_ptr(colours[0]));
    }
    if (GLint l = p->loc("uModel"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(item.model));
    if (GLint l = p->loc("uNormalMatrix"); l >= 0) {
        // Keeps normals at right angles to a surface stretched unevenly: a scale of (2, 1, 1)
        // gives normals a factor of (0.5, 1, 1).
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(normal));
    }
    setMaterialUniforms(*p, item.material.get());
    // Clockwise front faces (see Mesh.h on winding in this left-handed world); a mirrored model
    // (an odd number of negative scales) turns its faces inside out.
    bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (item.material->doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // May bind and refill buffers, so it comes before the vertex array is bound for drawing.
    GpuMesh* m = upload(*item.mesh);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlBackend::drawOverlay(const Canvas2D& canvas, const FrameData& frame) {
    if (canvas.batches().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Canvas units are frame pixels with y going up from the bottom: in a frame 800 wide, x = 400
    // lands at clip x 0.
    glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(frame.width), 0.0f, static_cast<float>(frame.height));
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    Program* bound = nullptr;
    // With the depth test off, list order decides what covers what: later batches go on top.
    for (const Batch2D& b : canvas.batches()) {
        Program* p = program(b.material ? b.material->shader() : std::string("UI"), ShaderKind::Canvas);
        if (!p) continue;
        if (p != bound) {
            glUseProgram(p->id);
            bound = p;
            if (GLint l = p->loc("uProjection"); l >= 0)
                glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(projection));
            if (GLint l = p->loc("uScreenSize"); l >= 0)
                glUniform2f(l, static_cast<float>(frame.width), static_cast<float>(frame.height));
            if (GLint l = p->loc("uTime"); l >= 0) glUniform1f(l, static_cast<float>(frame.time));
        }
        if (b.material) setMaterialUniforms(*p, b.material.get());
        glActiveTexture(GL_TEXTURE0);
        // Comes after setMaterialUniforms, which binds the material's own texture to the same
        // unit; the batch's texture must win.
        glBindTexture(GL_TEXTURE_2D, textureName(*b.texture));
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Edges are rounded outward so partly covered pixels are kept: 10.3 to 20.2 becomes 10
            // to 21, 11 pixels wide.
            GLint x0 = static_cast<GLint>(std::floor(b.clip->x)),
                  y0 = static_cast<GLint>(std::floor(b.clip->y));
            GLint x1 = static_cast<GLint>(std::ceil(b.clip->xMax())),
                  y1 = static_cast<GLint>(std::ceil(b.clip->yMax()));
            // A negative size is a GL error that would leave the previous batch's rectangle in
            // force; a size of 0 hides the batch.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Fresh storage for each batch lets the driver finish earlier draws from the old data
        // while this one is filled.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex2D)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)), b.indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Put back because a leftover scissor or depth mask would limit the clears that follow.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Drops copies whose owner is gone; one that is still held stays, even if this frame did not draw
// it. Erasing an entry deletes its GL objects.
void GlBackend::sweep() {
    std::erase_if(meshes_, [](const auto& e) { return e.second->owner.expired(); });
    std::erase_if(textures_, [](const auto& e) { return e.second->owner.expired(); });
}

// Gives the last rendered picture as RGBA, top row first; false, with the outputs untouched, when
// no frame of a positive size has been rendered.
bool GlBackend::readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_, height = height_;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The screen's own picture, not the display's scaled copy of it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawnOffscreen_ ? targetFbo_ : 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so with a height of 3 output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row],
                    row);
    return true;
}

}  // namespace engine
