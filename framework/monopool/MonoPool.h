#pragma once
// Named pools of scene objects made from templates, one registry per component class T:
//   PoolHelper::InitPool<BombGo>("BombGo", "PoolPrototype/Bomb");
//   BombGo* bomb = PoolHelper::Pop<BombGo>("BombGo");   // place it, then activate it
//   bomb->ReturnToPool();                                 // parked, inactive, under MonoPoolRoot
// Each named pool (MPool) copies one template. A returned object rests for its freeze time
// before it is handed out again; only the head of the cache is looked at, so a pop costs the
// same however many objects wait. The object's scene-object name selects its pool on return.
//
// The pools hold handles, not raw pointers: an object destroyed while it was out (its level was
// unloaded with it) or while cached simply drops out of the bookkeeping. Registries and
// MonoPoolRoot live for the whole process. Main thread only.
//
// Errors: a missing template throws std::invalid_argument; Pop and Push on a pool that was never
// set up log "[MonoPool] [Pop], <type>, <name>, this pool UnInit" and throw NullReferenceError;
// Prepare and GetShowingItems on one only log.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Log.h"
#include "framework/monopool/IMonoRecycleable.h"
#include "framework/monopool/MonoPoolRoot.h"
#include "framework/monopool/MonoPoolTemplates.h"
#include "framework/monopool/NullReferenceError.h"
#include "framework/pool/IPool.h"
#include "framework/pool/RingQueue.h"
#include "framework/pool/TypeNames.h"

namespace BaseFramework {

template <class T>
class MonoPool : public IPool<T> {
  public:
    // The pool of one template.
    class MPool : public IPool<T> {
      public:
        MPool(std::string name, engine::SceneObject* templateObject, std::string templatePath)
            : _name(std::move(name)), _template(templateObject), _templatePath(std::move(templatePath)) {}

        const std::string& Name() const { return _name; }
        // The template copies are made from; reloaded from its path when it was destroyed.
        engine::SceneObject* Template() {
            if (!_template && !_templatePath.empty()) _template = MonoPoolTemplates::Load(_templatePath);
            return _template.get();
        }

        // A rested cached object, or a new copy; null (logged) when no copy can be made.
        T* Pop() override {
            static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IMonoRecycleable, T>,
                          "scene pools hold components that implement IMonoRecycleable");
            T* item = PopFromCache();
            if (!item) item = Create();
            if (!item) return nullptr;
            item->OnShow();
            item->setRecycled(false);
            AddShowing(item);
            return item;
        }

        bool Push(T* item) override {
            if (!IsUsable(item) || item->isRecycled()) return false;
            if (item->gameObject() == _template.get()) return false;  // the original is never pooled
            item->setRecycled(true);
            item->OnRecycle();
            OnItemRecycle(item);
            _cache.Push(engine::Ref<T>(item));
            if (auto node = _showing.extract(item)) _spare.push_back(std::move(node));
            return true;
        }

        // Makes sure `count` objects wait in the cache; each goes out and back once, through
        // its own ReturnToPool.
        MPool& Prepare(int count) {
            if (count <= 0) return *this;
            std::vector<engine::Ref<T>> taken;
            for (int i = 0; i < count; ++i)
                if (T* item = Pop()) taken.emplace_back(item);
            for (auto& item : taken)
                if (item) item->ReturnToPool();
            return *this;
        }

        // A new list of the live objects handed out, in no defined order.
        std::vector<T*> GetShowingItems() const {
            std::vector<T*> out;
            for (auto& [raw, ref] : _showing)
                if (IsUsable(ref.get())) out.push_back(ref.get());
            return out;
        }

        std::size_t CachedCount() const { return _cache.Size(); }

        // Destroys every cached and handed-out object; the next Pop makes a new copy.
        void DestoryAllObject() override {
            std::vector<T*> doomed;
            while (!_cache.Empty())
                if (T* item = _cache.Pop().get()) doomed.push_back(item);
            for (auto& [raw, ref] : _showing)
                if (T* item = ref.get()) doomed.push_back(item);
            _showing.clear();
            _spare.clear();
            for (T* item : doomed) item->Destroy();
        }

      protected:
        // The head of the cache when it has rested its freeze time; destroyed heads are dropped
        // with a warning. A head still resting means "none": the caller gets a new copy and the
        // younger entries behind the head are not considered.
        T* PopFromCache() {
            while (!_cache.Empty()) {
                T* head = _cache.Front().get();
                if (!IsUsable(head)) {
                    _cache.Pop();
                    Log::W("Pool<" + FullTypeName<T>() + ">", "{0} pool have unusefulness data!",
                           ShortTypeName<T>());
                    continue;
                }
                if (engine::Time::time() < head->recycleTime() + head->freezeTime()) return nullptr;
                _cache.Pop();
                return head;
            }
            return nullptr;
        }

        // Parks a returned object: return time, under the root keeping its local values, inactive.
        void OnItemRecycle(T* item) {
            item->setRecycleTime(engine::Time::time());
            if (MonoPoolRoot* root = MonoPoolRoot::instance())
                item->transform()->setParent(root->transform(), false);
            item->gameObject()->setActive(false);
        }

      private:
        using ShowingMap = std::unordered_map<const T*, engine::Ref<T>>;

        // Reuses the nodes of returned objects, so a steady cycle of pops and returns stops
        // allocating once the pool has seen its largest number of objects out.
        void AddShowing(T* item) {
            if (_spare.empty()) {
                _showing[item] = engine::Ref<T>(item);
                return;
            }
            auto node = std::move(_spare.back());
            _spare.pop_back();
            node.key() = item;
            node.mapped() = engine::Ref<T>(item);
            auto result = _showing.insert(std::move(node));
            if (result.inserted) return;
            result.position->second = engine::Ref<T>(item);
            _spare.push_back(std::move(result.node));
        }

        T* Create() {
            // New copies are rare; forget the objects that were destroyed while out.
            std::erase_if(_showing, [](const auto& entry) { return !entry.second.alive(); });
            engine::SceneObject* original = Template();
            if (!original) {
                engine::log::error("[MonoPool] [Create], " + FullTypeName<T>() + ", " + _name +
                                   ", template is gone");
                return nullptr;
            }
            engine::SceneObject* copy = engine::instantiate(*original);
            if (!copy) return nullptr;
            copy->setName(original->name());
            T* item = copy->getComponent<T>();
            if (!item) {
                engine::log::error("[MonoPool] [Create], " + FullTypeName<T>() + ", " + _name +
                                   ", template has no " + ShortTypeName<T>());
                engine::destroy(copy);
            }
            return item;
        }

        std::string _name;
        engine::Ref<engine::SceneObject> _template;
        std::string _templatePath;
        RingQueue<engine::Ref<T>> _cache;
        ShowingMap _showing;
        std::vector<typename ShowingMap::node_type> _spare;
    };

    static MonoPool& instance() {
        static MonoPool* const registry = new MonoPool();
        return *registry;
    }

    // The name every call without a name uses: T's full name ("BombGo", "BaseFramework.X").
    static std::string TypeName() { return FullTypeName<T>(); }

    // setup
    bool IsInited() const { return IsInited(TypeName()); }
    bool IsInited(std::string_view name) const { return pools.find(name) != pools.end(); }

    MonoPool& Init(std::string_view path) { return Init(TypeName(), path); }
    // Loads the template at path + "/" + name once; a second Init of the name changes nothing.
    MonoPool& Init(std::string_view name, std::string_view path) {
        if (IsInited(name)) return *this;
        std::string key = MonoPoolTemplates::Join(std::string(path), std::string(name));
        engine::SceneObject* original = MonoPoolTemplates::Load(key);
        if (!original)
            throw std::invalid_argument("[" + TypeName() + "] " + std::string(path) + "/" +
                                        std::string(name) + " prefab is null");
        Register(std::string(name), original, std::move(key));
        return *this;
    }
    // A pool under the template object's own name, copying that object.
    MonoPool& Init(engine::SceneObject* templateObject) {
        if (!engine::isAlive(templateObject))
            throw std::invalid_argument("[" + TypeName() + "] template object is null");
        if (!IsInited(templateObject->name())) Register(templateObject->name(), templateObject, "");
        return *this;
    }
    MonoPool& Init(T* templateItem) {
        return Init(engine::isAlive(templateItem) ? templateItem->gameObject() : nullptr);
    }

    MonoPool& Prepare(int count) { return Prepare(TypeName(), count); }
    MonoPool& Prepare(std::string_view name, int count) {
        if (MPool* pool = Find(name))
            pool->Prepare(count);
        else
            LogUnInit("Prepare", name);
        return *this;
    }

    // handing out and taking back
    T* Pop() override { return Pop(TypeName()); }
    T* Pop(std::string_view name) {
        MPool* pool = Find(name);
        if (!pool) throw NullReferenceError(LogUnInit("Pop", name));
        return pool->Pop();
    }

    // False for null, destroyed or already returned objects; the object's name picks the pool.
    bool Push(T* item) override {
        if (!IsUsable(item) || item->isRecycled()) return false;
        const std::string& name = item->gameObject()->name();
        MPool* pool = Find(name);
        if (!pool) throw NullReferenceError(LogUnInit("Push", name));
        return pool->Push(item);
    }

    std::vector<T*> GetShowingItems() const { return GetShowingItems(TypeName()); }
    std::vector<T*> GetShowingItems(std::string_view name) const {
        auto it = pools.find(name);
        if (it != pools.end()) return it->second->GetShowingItems();
        LogUnInit("GetShowingItems", name);
        return {};
    }

    // Destroys every object of every pool; the pools stay and make new copies on the next Pop.
    void DestoryAllObject() override {
        for (auto& [name, pool] : pools) pool->DestoryAllObject();
    }

    // The named pool, or null.
    MPool* Find(std::string_view name) {
        auto it = pools.find(name);
        return it == pools.end() ? nullptr : it->second.get();
    }

    // Forgets every pool without touching their objects. The game never does this; tests start
    // from an empty registry with it.
    void Clear() { pools.clear(); }

    std::map<std::string, std::unique_ptr<MPool>, std::less<>> pools;

  private:
    MonoPool() { MonoPoolRoot::instance(); }

    void Register(std::string name, engine::SceneObject* original, std::string path) {
        auto pool = std::make_unique<MPool>(name, original, std::move(path));
        pools.emplace(std::move(name), std::move(pool));
    }

    // Writes the error line to the engine's log and returns its text.
    static std::string LogUnInit(std::string_view operation, std::string_view name) {
        std::string text = "[MonoPool] [" + std::string(operation) + "], " + TypeName() + ", " +
                           std::string(name) + ", this pool UnInit";
        engine::log::error(text);
        return text;
    }

    static bool IsUsable(const T* item) {
        return item && item->alive() && !item->isDestroying() && item->gameObject() &&
               !item->gameObject()->isDestroying();
    }
};

}  // namespace BaseFramework
