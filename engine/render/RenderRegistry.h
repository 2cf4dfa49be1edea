#pragma once
// The cameras, renderers and lights that are currently switched on (enabled on an
// active object), in the order they were switched on. Components add themselves when enabled and
// leave when disabled or destroyed, so a frame walks only what is visible.
//
// Renderers come and go by the hundred in a busy frame (pieces, blinking bulbs) among thousands
// that stay: each keeps its slot in the list, so switching one on or off costs the same however
// many there are. A renderer that leaves empties its slot; the list closes its gaps once they
// make up a quarter of it, and never while it is being walked.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;

class RenderRegistry {
  public:
    static RenderRegistry& get();

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // How many renderers are switched on.
    size_t rendererCount() const { return renderers_.size() - gaps_; }
    // Calls `f` with each renderer switched on, in the order they were switched on. One that `f`
    // switches off before its turn is left out; one it switches on is visited at the end.
    template <class F>
    void forEachRenderer(F&& f) {
        Walk walk(*this);
        for (size_t i = 0; i < renderers_.size(); ++i) {
            // What the check of a renderer reads comes from memory ahead of its turn: the renderer
            // itself far ahead, then its object once the renderer is in.
            if (i + 2 * kPrefetchAhead < renderers_.size())
                prefetchRenderer(renderers_[i + 2 * kPrefetchAhead]);
            if (i + kPrefetchAhead < renderers_.size()) prefetchObject(renderers_[i + kPrefetchAhead]);
            if (Renderer* r = renderers_[i]) f(r);
        }
    }

    void add(Camera* c) { addTo(cameras_, c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void add(Renderer* r);
    void remove(Renderer* r);
    void add(Light* l) { addTo(lights_, l); }
    void remove(Light* l) { std::erase(lights_, l); }

  private:
    static constexpr size_t kPrefetchAhead = 8;

    template <class T>
    static void addTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // Gaps are closed only once no walk is under way.
    struct Walk {
        explicit Walk(RenderRegistry& registry) : registry(registry) { ++registry.walking_; }
        ~Walk() {
            --registry.walking_;
            registry.compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        RenderRegistry& registry;
    };
    static void prefetchRenderer(const Renderer* r) {
        if (r) __builtin_prefetch(r);
    }
    static void prefetchObject(const Renderer* r);
    void compact();

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;  // empty slots are null
    size_t gaps_ = 0;
    int walking_ = 0;
    std::vector<Light*> lights_;
};

}  // namespace engine
