#pragma once
// The cameras, renderers and lights that are currently switched on (enabled on an
// active object), in the order they were switched on. Components add themselves when enabled and
// leave when disabled or destroyed, so a frame walks only what is visible.

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;

class RenderRegistry {
  public:
    static RenderRegistry& get();

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }

    void add(Camera* c) { addTo(cameras_, c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void add(Renderer* r) { addTo(renderers_, r); }
    void remove(Renderer* r) { std::erase(renderers_, r); }
    void add(Light* l) { addTo(lights_, l); }
    void remove(Light* l) { std::erase(lights_, l); }

  private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
};

}  // namespace engine
