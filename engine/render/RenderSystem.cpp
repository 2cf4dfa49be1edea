/*
 * Turns the switched-on cameras, lights and renderers into one FrameData and passes it to the
 * backend. onRender sets the order: billboards turn, overlay drawers fill the canvas, buildFrame
 * gathers the lights and builds a sorted pass per camera, the backend draws, and waiting
 * screenshots are saved. The canvas is emptied only after drawing, because the frame merely points
 * at it. The passes share the item and key lists, so they must be built one after another.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

// Held in a function so that it exists on first use, even from another static's constructor, and
// returned by reference so that setDefaultBackend can replace it.
std::shared_ptr<RenderBackend>& defaultBackend() {
    static std::shared_ptr<RenderBackend> backend;
    return backend;
}

// Lights count in the order they were switched on: the first directional one wins, and point
// lights beyond kMaxPointLights are left out whatever their distance. Negative intensity and range
// are taken as 0.
LightingData gatherLights() {
    LightingData d;
    Color ambient = RenderSettings::ambientLight();
    d.ambient = glm::vec3(ambient);
    for (Light* l : RenderRegistry::get().lights()) {
        glm::vec3 colour = glm::vec3(l->color) * std::max(l->intensity, 0.0f);
        if (l->type == LightType::Directional) {
            if (d.hasDirectional) continue;
            d.hasDirectional = true;
            d.directionalDirection = glm::normalize(l->transform()->forward());
            d.directionalColor = colour;
        } else if (d.points.size() < static_cast<size_t>(Light::kMaxPointLights)) {
            d.points.push_back({l->transform()->position(), std::max(l->range, 0.0f), colour});
        }
    }
    return d;
}

// Collects items from the renderers whose layer the camera shows, splits them by material into
// opaque and transparent keys, sorts the keys and then moves the items out in that order. An item
// gets exactly one key, so none is moved twice.
CameraPass buildPass(Camera& camera, std::vector<DrawItem>& items,
                     std::vector<render_detail::DrawOrderKey>& opaque,
                     std::vector<render_detail::DrawOrderKey>& transparent) {
    CameraPass pass;
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix();
    pass.eye = camera.transform()->position();
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    const Frustum frustum = Frustum::fromViewProjection(pass.projection * pass.view);
    items.clear();
    opaque.clear();
    transparent.clear();
    RenderRegistry& registry = RenderRegistry::get();
    items.reserve(registry.rendererCount());
    registry.forEachRenderer([&](Renderer* r) {
        if (!r->gameObject() || !camera.cullingMask.contains(r->gameObject()->layer())) return;
        r->collect(camera, frustum, items);
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const Material& m = *items[i].material;
        render_detail::DrawOrderKey key{m.renderQueue(), &m.shader(), items[i].viewDepth,
                                        static_cast<std::uint32_t>(i)};
        (m.transparent() ? transparent : opaque).push_back(key);
    }
    // Stable: equal keys keep the order the renderers gave.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const render_detail::DrawOrderKey& a, const render_detail::DrawOrderKey& b) {
                         if (a.queue != b.queue) return a.queue < b.queue;
                         // Inside a queue, items are grouped by shader name. Comparing the
                         // addresses first saves the string comparison when both keys point at the
                         // same string.
                         return a.shader != b.shader && *a.shader < *b.shader;
                     });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const render_detail::DrawOrderKey& a, const render_detail::DrawOrderKey& b) {
                         if (a.queue != b.queue) return a.queue < b.queue;
                         // Blending needs what lies behind to be there already, so within a queue
                         // the depths 2, 9 and 5 are drawn as 9, 5, 2.
                         return a.depth > b.depth;
                     });
    pass.opaque.reserve(opaque.size());
    for (const render_detail::DrawOrderKey& k : opaque) pass.opaque.push_back(std::move(items[k.item]));
    pass.transparent.reserve(transparent.size());
    for (const render_detail::DrawOrderKey& k : transparent)
        pass.transparent.push_back(std::move(items[k.item]));
    return pass;
}

}  // namespace

RenderSystem& RenderSystem::get() {
    return *Engine::instance().ensureSystem<RenderSystem>();
}

void RenderSystem::setDefaultBackend(std::shared_ptr<RenderBackend> backend) {
    defaultBackend() = std::move(backend);
}

// Headless runs never draw, whatever backend a window may have left behind.
RenderSystem::RenderSystem() {
    setBackend(Application::isHeadless() ? nullptr : defaultBackend());
}

// Null becomes a NullBackend, so backend_ is never null and calls through it need no check.
void RenderSystem::setBackend(std::shared_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<NullBackend>();
}

// Ids count up from 1 and are not handed out again, so removing an old id cannot hit a later
// drawer.
std::uint64_t RenderSystem::addOverlayDrawer(OverlayDrawer drawer) {
    drawers_.emplace_back(nextDrawer_, std::move(drawer));
    return nextDrawer_++;
}

void RenderSystem::removeOverlayDrawer(std::uint64_t id) {
    std::erase_if(drawers_, [id](const auto& d) { return d.first == id; });
}

void RenderSystem::requestScreenshot(std::string path, std::function<void(bool, const std::string&)> done) {
    screenshots_.push_back({std::move(path), std::move(done)});
}

// When the backend has no picture, as with NullBackend, no file is written and error names the
// backend.
bool RenderSystem::saveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!backend_->readPixels(w, h, rgba)) {
        error = "the " + backend_->name() + " renderer keeps no picture";
        return false;
    }
    return writePng(path, w, h, rgba, error);
}

FrameData RenderSystem::buildFrame() {
    FrameData frame;
    frame.width = Screen::width();
    frame.height = Screen::height();
    frame.displayWidth = Screen::displaySize().x;
    frame.displayHeight = Screen::displaySize().y;
    frame.shown = Screen::displayRect();
    frame.time = Time::time();
    frame.lighting = gatherLights();
    // A copy, so that sorting leaves the registry's own order alone; cameras of equal depth stay
    // in the order they were switched on.
    std::vector<Camera*> cameras = RenderRegistry::get().cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) {
        // A camera kept only for its projections (the interface's) can change nothing on screen.
        if (c->cullingMask == LayerMask() && c->clearFlags == CameraClear::Nothing) continue;
        frame.passes.push_back(buildPass(*c, items_, opaqueKeys_, transparentKeys_));
    }
    // Not a copy: a frame built directly shows later changes to the canvas and must not outlive
    // this system.
    frame.overlay = &canvas_;
    return frame;
}

void RenderSystem::onRender() {
    // After every update, so billboards never lag the camera.
    FaceCamera::turnAll();
    // Drawers may add or remove drawers; walk a copy.
    auto drawers = drawers_;
    for (auto& [id, draw] : drawers) {
        // A drawer that throws is logged and the others still run; whatever it had already drawn
        // stays on the canvas.
        try {
            draw(canvas_);
        } catch (const std::exception& e) {
            log::exception(e);
        }
    }
    FrameData frame = buildFrame();
    stats_ = {};
    stats_.passes = static_cast<int>(frame.passes.size());
    for (const CameraPass& p : frame.passes) {
        stats_.opaqueItems += static_cast<int>(p.opaque.size());
        stats_.transparentItems += static_cast<int>(p.transparent.size());
    }
    // Must be read before the canvas is cleared below.
    stats_.overlayBatches = static_cast<int>(canvas_.batches().size());
    stats_.pointLights = static_cast<int>(frame.lighting.points.size());
    stats_.directionalLight = frame.lighting.hasDirectional;
    backend_->render(frame);
    canvas_.clear();

    std::vector<Pending> pending;
    // Taken out first, so a screenshot requested from a done callback waits for the next frame
    // instead of growing the list being walked.
    pending.swap(screenshots_);
    for (Pending& p : pending) {
        std::string error;
        bool ok = saveScreenshot(p.path, error);
        if (ok)
            log::info("Screenshot saved to " + p.path);
        else
            log::error("Screenshot " + p.path + ": " + error);
        if (p.done) p.done(ok, error);
    }
}

// Clearing the lists also releases whatever the stored callbacks captured; the backend stays in
// place.
void RenderSystem::onShutdown() {
    canvas_.clear();
    drawers_.clear();
    screenshots_.clear();
}

}  // namespace engine
