/*
 * Carries a position in a JSON document through a read, and turns object references into paths and
 * back. Each at() returns a new context with a longer pointer and the same file and root, so the
 * parent context stays usable for the next sibling. fail() throws with that pointer, while
 * object() and pathOf() both measure paths from the root they were given.
 */
#include "engine/template/FieldContext.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/template/TemplateError.h"

namespace engine {
namespace {

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
std::string escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace

// The key is escaped so that a slash in it does not read as another level: "a/b" below "/x" gives
// "/x/a~1b".
ReadContext ReadContext::at(std::string_view key) const {
    return {file_, pointer_ + "/" + escape(key), root_};
}

ReadContext ReadContext::at(size_t index) const {
    return {file_, pointer_ + "/" + std::to_string(index), root_};
}

void ReadContext::fail(const std::string& message) const {
    throw TemplateError(file_, pointer_, message);
}

SceneObject* ReadContext::object(const nlohmann::json& value) const {
    if (!value.is_string()) fail("expected the path of an object in this template (\".\" for its root)");
    std::string path = value.get<std::string>();
    if (!root_) fail("a reference has no tree to point into");
    if (path.empty() || path == ".") return root_;
    Transform* t = root_->transform()->find(path);
    if (!t) fail("bad reference: no object \"" + path + "\" under the template's root");
    return t->gameObject();
}

nlohmann::json WriteContext::pathOf(const SceneObject* object) const {
    if (!object) return nullptr;
    if (object == root_) return ".";
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = object; o && o != root_; o = o->parentObject()) chain.push_back(o);
    // The walk also ends at the top of a scene, and then the last object's parent is not root_.
    if (chain.empty() || chain.back()->parentObject() != root_) return nullptr;
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

}  // namespace engine
