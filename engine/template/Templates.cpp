/*
 * Loads templates by path, keeps one dormant tree for each in a cache, and can write a tree back
 * as JSON. load(), validate() and template fields all end in loadInternal(), which reads the file
 * and runs a TemplateBuilder; nodes that name another template come back through loadNested() to
 * loadInternal(). Failures travel as TemplateError until load() logs them or validate() returns
 * their text. The holder, the cache and the chain of builds in progress are shared in one static
 * state.
 */
#include "engine/template/Templates.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceFileSystem.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateBuilder.h"
#include "engine/template/TemplateError.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 1> kSuffixes{Templates::kSuffix};

// A cache entry does not keep its tree alive: the Ref may be dead, so users of the cache must
// check it. `loading` is a stack with the outermost template first.
struct TemplateState {
    Ref<SceneObject> holder;
    std::unordered_map<std::string, Ref<SceneObject>> cache;
    std::vector<std::string> loading;  // the chain of templates being built, for include loops
};

TemplateState& state() {
    static TemplateState s;
    return s;
}

// Makes the holder on first use, and again if the old one has been destroyed.
Transform* holder() {
    TemplateState& s = state();
    if (!s.holder) {
        Engine& e = Engine::instance();
        SceneObject* h = e.createObject("[Templates]", nullptr, e.persistentScene());
        h->setActive(false);
        h->setAssetHolder(true);
        s.holder = h;
    }
    return s.holder->transform();
}

std::string fileOf(const std::string& path) {
    return path + std::string(Templates::kSuffix);
}

SceneObject* loadInternal(const std::string& path);

// A template named inside another one: loaded (or taken from the cache) as a dormant tree.
SceneObject* loadNested(const std::string& raw, const ReadContext& where) {
    auto normalized = ResourcePath::normalize(raw);
    if (!normalized.ok()) where.fail(normalized.error);
    const std::string& path = normalized.path;
    auto& chain = state().loading;
    // A template enters the cache only when finished, so without this check a loop would recurse
    // without end. If A includes B and B includes A, the chain is [A, B] and the message shows "A
    // -> B -> A".
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
        std::string loop;
        for (auto& p : chain) loop += p + " -> ";
        where.fail("the template includes itself: " + loop + path);
    }
    // The inner error is wrapped so that the outer file and pointer show where the template was
    // named, with the inner file and pointer kept in the message.
    try {
        return loadInternal(path);
    } catch (const TemplateError& e) {
        where.fail("template \"" + path + "\": " + e.what());
    }
}

// Returns the cached tree or builds it, and throws TemplateError on failure. Nothing is cached for
// a failed path, so the next call reads the file again.
SceneObject* loadInternal(const std::string& path) {
    TemplateState& s = state();
    if (auto it = s.cache.find(path); it != s.cache.end()) {
        // A dead entry means the tree was destroyed without unload(); it is dropped and the
        // template built anew.
        if (SceneObject* cached = it->second.get()) return cached;
        s.cache.erase(it);
    }
    if (path.empty()) throw TemplateError("", "", "empty template path");
    std::string file = Resources::findFile(path, kSuffixes);
    if (file.empty()) throw TemplateError(fileOf(path), "", "not found");
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!Resources::readFile(file, bytes, error)) throw TemplateError(file, "", error);
    json doc;
    try {
        doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {  // parse_error, and out_of_range for numbers past a double
        throw TemplateError(file, "", std::string("malformed JSON: ") + e.what());
    }

    Engine& engine = Engine::instance();
    // The push and beginBuild() must be undone on both ways out. A pop left out would make a later
    // use of this path inside another template look like a loop. Nested templates run this whole
    // sequence inside the outer build, so the begin and end calls nest.
    s.loading.push_back(path);
    engine.beginBuild();
    SceneObject* root = nullptr;
    try {
        TemplateBuilder builder(file, loadNested);
        root = builder.build(doc, holder(), std::string(ResourcePath::fileName(path)));
    } catch (...) {
        engine.endBuild();
        s.loading.pop_back();
        throw;
    }
    engine.endBuild();
    s.loading.pop_back();
    s.cache[path] = root;
    return root;
}

// Hands the reason back and leaves logging to the caller, since validate() must not log.
bool normalizeQuiet(std::string_view raw, std::string& out, std::string& error) {
    auto normalized = ResourcePath::normalize(raw);
    if (!normalized.ok()) {
        error = normalized.error;
        return false;
    }
    out = std::move(normalized.path);
    return true;
}

// Leaves out a tag, layer or active flag that has its default value, but always writes the
// placement. The same `w` goes down to the children, so references are written relative to the top
// object, not to the node at hand.
json describeObject(const SceneObject& object, const WriteContext& w) {
    json node = json::object();
    node["name"] = object.name();
    if (object.tag() != "Untagged") node["tag"] = object.tag();
    if (object.layer() != 0) {
        // A layer without a name is written as its number; the builder reads either form.
        std::string layerName = Layers::layerToName(object.layer());
        node["layer"] = layerName.empty() ? json(object.layer()) : json(layerName);
    }
    if (!object.activeSelf()) node["active"] = false;
    Transform* t = object.transform();
    json components = json::array();
    // A registered transform kind is written first, and before the placement: reading its values
    // brings the local position up to date.
    for (auto& c : object.components()) {
        if (c->isDestroying()) continue;
        const Component& component = *c;
        const ComponentType* type = ComponentRegistry::find(typeid(component));
        // A plain transform needs no entry, as the placement keys below cover it.
        if (c.get() == t && !type) continue;
        json entry = json::object();
        // Without a registered type there is no field list, so only the type name and a mark are
        // written.
        if (!type) {
            entry["type"] = typeName(typeid(component));
            entry["registered"] = false;
            components.push_back(std::move(entry));
            continue;
        }
        entry["type"] = type->name();
        if (!c->enabled()) entry["enabled"] = false;
        for (const FieldInfo& f : type->fields()) entry[f.name] = f.write(*c, w);
        components.push_back(std::move(entry));
    }
    node["position"] = JsonValues::write(t->localPosition());
    node["rotation"] = JsonValues::write(Transform::quatToEuler(t->localRotation()));
    node["scale"] = JsonValues::write(t->localScale());
    if (!components.empty()) node["components"] = std::move(components);
    json children = json::array();
    for (size_t i = 0; i < object.childCount(); ++i)
        children.push_back(describeObject(*object.childObject(i), w));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

namespace detail {

// Goes through loadNested(), so a field counts as an inclusion: fields are set while the template
// is still in the chain, and one naming its own template fails as a loop.
Ref<SceneObject> readTemplateField(const json& value, const ReadContext& context) {
    if (value.is_null()) return {};
    if (!value.is_string()) context.fail("expected the path of a template");
    return Ref<SceneObject>(loadNested(value.get<std::string>(), context));
}

json writeTemplateField(const Ref<SceneObject>& value) {
    if (!value) return nullptr;
    // An object that is not a cached template has no path, so its name is written instead.
    std::string path = Templates::pathOf(value.get());
    return path.empty() ? json(value->name()) : json(path);
}

}  // namespace detail

// Only TemplateError is turned into null; other exceptions pass through to the caller.
SceneObject* Templates::load(std::string_view raw) {
    std::string path, error;
    if (!normalizeQuiet(raw, path, error)) {
        log::error("[Templates] " + error);
        return nullptr;
    }
    try {
        return loadInternal(path);
    } catch (const TemplateError& e) {
        // Only the requested template being absent gives the milder warning. If a template inside
        // it is absent, loadNested() has wrapped the message, so it no longer equals "not found"
        // and is logged as an error.
        if (e.message() == "not found" && e.pointer().empty())
            log::warning("[Templates] cannot load template \"" + path + "\": not found");
        else
            log::error("[Templates] " + std::string(e.what()));
    }
    return nullptr;
}

// The path is copied into the request because the caller's view may be gone when it runs.
std::shared_ptr<ResourceRequest<Ref<SceneObject>>> Templates::loadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<Ref<SceneObject>>>(
        [p = std::string(path)] { return Ref<SceneObject>(load(p)); });
    AsyncOperation::track(request);
    return request;
}

std::vector<SceneObject*> Templates::loadAll(std::string_view folder) {
    std::vector<SceneObject*> out;
    for (const std::string& path : list(folder))
        if (SceneObject* t = load(path)) out.push_back(t);
    return out;
}

SceneObject* Templates::instantiate(std::string_view path, Transform* parent) {
    SceneObject* original = load(path);
    return original ? engine::instantiate(*original, parent, false) : nullptr;
}

// Only looks; a dead entry counts as not loaded and is left for loadInternal() to drop.
bool Templates::isLoaded(std::string_view raw) {
    auto normalized = ResourcePath::normalize(raw);
    if (!normalized.ok()) return false;
    auto& cache = state().cache;
    auto it = cache.find(normalized.path);
    return it != cache.end() && it->second.alive();
}

bool Templates::unload(const SceneObject* root) {
    if (!root) return false;
    auto& cache = state().cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.get() != root) continue;
        // The pointer is taken out first because erasing the entry destroys the Ref that holds it.
        SceneObject* object = it->second.get();
        cache.erase(it);
        destroyImmediate(object);
        return true;
    }
    return false;
}

bool Templates::unload(std::string_view raw) {
    auto normalized = ResourcePath::normalize(raw);
    if (!normalized.ok()) return false;
    auto& cache = state().cache;
    auto it = cache.find(normalized.path);
    if (it == cache.end()) return false;
    // For a dead entry get() gives null, and the result is false.
    return unload(it->second.get());
}

// Searches the whole cache, so the cost grows with the number of loaded templates.
std::string Templates::pathOf(const SceneObject* root) {
    if (!root) return {};
    for (auto& [path, ref] : state().cache)
        if (ref.get() == root) return path;
    return {};
}

std::vector<std::string> Templates::list(std::string_view folder) {
    std::string base, error;
    if (!normalizeQuiet(folder, base, error)) {
        log::error("[Templates] " + error);
        return {};
    }
    std::vector<std::string> out;
    // Other files in the folder are skipped. "Dialog/Main.prefab.json" has 23 characters and the
    // suffix 12, so the first 11 remain: "Dialog/Main".
    for (const std::string& file : ResourceFileSystem::listFiles(base, true))
        if (ResourcePath::endsWith(file, kSuffix))
            out.push_back(file.substr(0, file.size() - kSuffix.size()));
    return out;
}

// A template that builds stays in the cache as after load(), and one already cached gives ""
// without its file being read again.
std::string Templates::validate(std::string_view raw) {
    std::string path, error;
    if (!normalizeQuiet(raw, path, error)) return error;
    try {
        loadInternal(path);
    } catch (const TemplateError& e) {
        return e.what();
    }
    return {};
}

json Templates::describe(const SceneObject& root) {
    return describeObject(root, WriteContext(&root));
}

// An empty builder tells the scene manager that no template matches the name. Only the file's
// presence is tested here; a file with mistakes is still accepted, and its error is logged when
// the builder runs.
void Templates::installSceneResolver() {
    SceneManager::setSceneResolver([](const std::string& name) -> SceneBuilder {
        auto normalized = ResourcePath::normalize(name);
        if (!normalized.ok() || normalized.path.empty()) return {};
        if (Resources::findFile(normalized.path, kSuffixes).empty()) return {};
        return [path = normalized.path](Scene&) { Templates::instantiate(path); };
    });
}

// The trees are destroyed before the holder they hang under, skipping those already gone. The next
// load then makes a new holder.
void Templates::reset() {
    TemplateState& s = state();
    for (auto& [path, ref] : s.cache)
        if (SceneObject* o = ref.get()) destroyImmediate(o);
    s.cache.clear();
    if (SceneObject* h = s.holder.get()) destroyImmediate(h);
    s.holder.reset();
    s.loading.clear();
}

}  // namespace engine
