/*
 * Turns a C++ member type into a set of static functions, chosen at compile time by template
 * specialization, that convert between JSON and the value. The registration code calls read and
 * write for a field, and stores a remap function only where isReference is true. Readers report
 * bad input through ReadContext::fail and rely on it not to return. Codecs build on one another: a
 * list hands its elements to the element's codec, a component pointer goes through the Ref codec,
 * and a layer number through the int codec.
 */
#pragma once
// How each C++ field type reads from and writes to a template's JSON, and whether it holds a
// reference that instancing must re-point. One codec per type; ComponentType picks it from the
// member's type, so a class lists its fields once and loading, copying and the describe dump
// all follow from that list.
//
//   bool            true / false                 int types    integers, range-checked
//   float, double   numbers                      std::string  strings
//   glm::vec2/3/4   [x, y(, z(, w))]             glm::quat    Euler degrees [x, y, z]
//   std::vector<E>  an array of E
//   Ref<SceneObject>       path of an object of the same tree ("." for the root)
//   Ref<C>, C* (a component)   path of an object of the same tree that has a C
//   LayerMask       [layer names or numbers], or "Everything"
//   shared_ptr<Sprite>     "Atlas:frame" (atlas under SpriteAtlas/) or a picture path
//   shared_ptr<Material|AudioClip|Texture|TextAsset|SpriteAtlas|Mesh>   a resource path
// Enums, colours and templates have their own registration calls (see ComponentType.h).

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/resources/JsonValues.h"
#include "engine/resources/Resources.h"
#include "engine/template/FieldContext.h"

namespace engine {

// The fallback for types without a specialization. Enable is the slot where partial
// specializations put their enable_if or void_t test; a type that fails those tests lands here.
template <class V, class Enable = void>
struct FieldCodec {
    // The condition depends on V, so it fires only when a field of an unsupported type is
    // registered, not when this header is parsed.
    static_assert(sizeof(V) == 0, "this member type has no template field kind");
};

// Codecs without references inherit this.
struct ValueCodec {
    // The builder tests this with if constexpr, so a plain value gets no remap function and
    // ComponentType::hasReferences passes over it.
    static constexpr bool isReference = false;
    template <class V>
    static void remap(V&, const ObjectRemap&) {}
    static nlohmann::json detail() { return nlohmann::json::object(); }
};

template <>
struct FieldCodec<bool> : ValueCodec {
    static constexpr const char* kind = "bool";
    static bool read(const nlohmann::json& j, const ReadContext& c) {
        // Numbers are refused too: 1 does not count as true.
        if (!j.is_boolean()) c.fail("expected true or false");
        return j.get<bool>();
    }
    static nlohmann::json write(bool v, const WriteContext&) { return v; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : ValueCodec {
    static constexpr const char* kind = "int";
    static I read(const nlohmann::json& j, const ReadContext& c) {
        // The JSON parser stores non-negative integers as unsigned. Testing that first keeps
        // values above the int64_t maximum intact. For a 32-bit int field 3000000000 exceeds
        // 2147483647 and fails, while a uint32_t field takes it.
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) c.fail("integer out of range");
            return static_cast<I>(v);
        }
        // 2.0 is stored as a floating-point number, so it is refused even though it is whole.
        if (!j.is_number_integer()) c.fail("expected an integer");
        // What is left is stored as signed: a negative from a file, or an integer that code put in
        // as signed. The latter can be positive, so the upper limit is checked again below.
        auto v = j.get<std::int64_t>();
        // The split keeps both sides of a comparison in a type that can hold them: the maximum of
        // a uint64_t does not fit in int64_t.
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                c.fail("integer out of range");
        } else {
            // The sign is tested before the cast, since -1 as uint64_t would be
            // 18446744073709551615.
            if (v < 0 ||
                static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                c.fail("integer out of range");
        }
        return static_cast<I>(v);
    }
    static nlohmann::json write(I v, const WriteContext&) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : ValueCodec {
    static constexpr const char* kind = "float";
    static F read(const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_number()) c.fail("expected a number");
        double d = j.get<double>();
        // The check runs on the double, before narrowing: 1e39 is finite as a double but beyond a
        // float's maximum of about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
            c.fail("number out of range");
        return static_cast<F>(d);
    }
    static nlohmann::json write(F v, const WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : ValueCodec {
    static constexpr const char* kind = "string";
    static std::string read(const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_string()) c.fail("expected a string");
        return j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v, const WriteContext&) { return v; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : ValueCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kind = N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4";
    static V read(const nlohmann::json& j, const ReadContext& c) {
        V v;
        std::string why;
        if (!JsonValues::readVec(j, v, why)) c.fail(why);
        return v;
    }
    static nlohmann::json write(const V& v, const WriteContext&) { return JsonValues::write(v); }
};

template <>
struct FieldCodec<glm::quat> : ValueCodec {
    static constexpr const char* kind = "rotation";
    static glm::quat read(const nlohmann::json& j, const ReadContext& c) {
        glm::vec3 euler;
        std::string why;
        // The angles are read as a plain three-part vector and converted afterwards; write goes
        // the opposite way, so the file holds angles in both directions.
        if (!JsonValues::readVec(j, euler, why)) c.fail("expected Euler angles in degrees: " + why);
        return Transform::eulerToQuat(euler);
    }
    static nlohmann::json write(const glm::quat& q, const WriteContext&) {
        return JsonValues::write(Transform::quatToEuler(q));
    }
};

// This does not inherit ValueCodec, because whether a list holds references depends on its element
// type: a list of Ref<C> is re-pointed, a list of floats is not.
template <class E>
struct FieldCodec<std::vector<E>> {
    using Element = FieldCodec<E>;
    static constexpr const char* kind = "list";
    static constexpr bool isReference = Element::isReference;
    static nlohmann::json detail() { return {{"element", Element::kind}}; }
    static std::vector<E> read(const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_array()) c.fail("expected an array");
        std::vector<E> out;
        out.reserve(j.size());
        // c.at(i) gives the element its own context, so a failure is raised for that entry and not
        // for the list as a whole. One bad element fails the read; no partial list is returned.
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Element::read(j[i], c.at(i)));
        return out;
    }
    static nlohmann::json write(const std::vector<E>& v, const WriteContext& w) {
        nlohmann::json out = nlohmann::json::array();
        for (const E& e : v) out.push_back(Element::write(e, w));
        return out;
    }
    static void remap(std::vector<E>& v, const ObjectRemap& m) {
        for (E& e : v) Element::remap(e, m);
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static constexpr const char* kind = "object";
    static constexpr bool isReference = true;
    static nlohmann::json detail() { return nlohmann::json::object(); }
    static Ref<SceneObject> read(const nlohmann::json& j, const ReadContext& c) {
        // null stands for no reference and skips the path lookup.
        if (j.is_null()) return {};
        return Ref<SceneObject>(c.object(j));
    }
    static nlohmann::json write(const Ref<SceneObject>& v, const WriteContext& w) {
        return w.pathOf(v.get());
    }
    static void remap(Ref<SceneObject>& v, const ObjectRemap& m) { v = m.remap(v); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component";
    static constexpr bool isReference = true;
    static nlohmann::json detail() { return {{"component", typeName<C>()}}; }
    static Ref<C> read(const nlohmann::json& j, const ReadContext& c) {
        if (j.is_null()) return {};
        SceneObject* o = c.object(j);
        // The path only leads to an object; the component is then looked up on it by type. The
        // target's components must therefore exist before this runs, and an object without a C
        // fails instead of leaving the reference empty.
        C* found = o->getComponent<C>();
        if (!found) c.fail("bad reference: \"" + j.get<std::string>() + "\" has no " + typeName<C>());
        return Ref<C>(found);
    }
    static nlohmann::json write(const Ref<C>& v, const WriteContext& w) {
        // Only the owning object's path is written, which is the form read expects; an empty
        // reference becomes null.
        return v ? w.pathOf(v->gameObject()) : nlohmann::json();
    }
    static void remap(Ref<C>& v, const ObjectRemap& m) { v = m.remap(v); }
};

// For classes that hand out their references as plain pointers (through accessors).
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component";
    static constexpr bool isReference = true;
    static nlohmann::json detail() { return {{"component", typeName<C>()}}; }
    static C* read(const nlohmann::json& j, const ReadContext& c) {
        // Shares the Ref codec's null handling, lookup and error text, then unwraps the pointer.
        return FieldCodec<Ref<C>>::read(j, c).get();
    }
    static nlohmann::json write(C* v, const WriteContext& w) {
        return v ? w.pathOf(v->gameObject()) : nlohmann::json();
    }
    // For a property, v is a local copy: the builder gets the pointer, remaps it here and passes
    // the result to the setter.
    static void remap(C*& v, const ObjectRemap& m) { v = m.remap(v); }
};

template <>
struct FieldCodec<LayerMask> : ValueCodec {
    static constexpr const char* kind = "layers";
    static LayerMask read(const nlohmann::json& j, const ReadContext& c) {
        // This is the one string accepted; a single layer name still has to be put in an array.
        if (j.is_string() && j.get_ref<const std::string&>() == "Everything") return LayerMask::all();
        if (!j.is_array()) c.fail("expected an array of layer names, or \"Everything\"");
        LayerMask mask;
        for (size_t i = 0; i < j.size(); ++i) {
            int layer = -1;
            if (j[i].is_string()) {
                layer = Layers::nameToLayer(j[i].get<std::string>());
                if (layer < 0) c.at(i).fail("unknown layer \"" + j[i].get<std::string>() + "\"");
            } else {
                // The int codec refuses fractions and oversized numbers before the layer limits
                // are checked.
                layer = FieldCodec<int>::read(j[i], c.at(i));
                if (layer < 0 || layer >= Layers::kCount) c.at(i).fail("layer out of range 0..31");
            }
            // A layer sets its own bit, so layer 3 adds 8 and a repeat changes nothing. The checks
            // above must come first to keep the shift in range, and the unsigned 1 lets bit 31 be
            // used.
            mask.value |= 1u << layer;
        }
        return mask;
    }
    static nlohmann::json write(const LayerMask& m, const WriteContext&) {
        // Tested before the loop so that a full mask is written in the short form that read takes
        // back, not as a long list.
        if (m == LayerMask::all()) return "Everything";
        nlohmann::json out = nlohmann::json::array();
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            if (!m.contains(layer)) continue;
            std::string name = Layers::layerToName(layer);
            // A layer without a name is written as its number, which read also accepts.
            out.push_back(name.empty() ? nlohmann::json(layer) : nlohmann::json(name));
        }
        return out;
    }
};

// Resources by path; a missing or broken one fails the template.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTypeOf<A>::value)>> : ValueCodec {
    // An asset type that matches none of these tests is described as "text".
    static constexpr const char* kind = AssetTypeOf<A>::value == AssetType::Sprite        ? "sprite"
                                        : AssetTypeOf<A>::value == AssetType::Material    ? "material"
                                        : AssetTypeOf<A>::value == AssetType::AudioClip   ? "audio"
                                        : AssetTypeOf<A>::value == AssetType::Texture     ? "texture"
                                        : AssetTypeOf<A>::value == AssetType::SpriteAtlas ? "atlas"
                                        : AssetTypeOf<A>::value == AssetType::Mesh        ? "mesh"
                                                                                          : "text";
    static std::shared_ptr<A> read(const nlohmann::json& j, const ReadContext& c) {
        // null is a valid value meaning no resource, whereas an empty result from tryLoad below is
        // a failure.
        if (j.is_null()) return nullptr;
        if (!j.is_string()) c.fail(std::string("expected the path of a ") + kind);
        std::string error;
        auto asset = Resources::tryLoad<A>(j.get<std::string>(), error);
        if (!asset) c.fail("bad resource reference \"" + j.get<std::string>() + "\": " + error);
        return asset;
    }
    // The cache knows where a shared asset came from; an atlas frame or a private copy (a
    // material changed by its component) is named by what it calls itself.
    static nlohmann::json write(const std::shared_ptr<A>& v, const WriteContext&) {
        if (!v) return nullptr;
        if (std::string path = Resources::pathOf(v.get()); !path.empty()) return path;
        // if constexpr is needed because name is a data member in Sprite but a method in the types
        // of the last branch; only the branch chosen for A is compiled.
        if constexpr (std::is_same_v<A, Material>)
            return v->shader();
        else if constexpr (std::is_same_v<A, Sprite>)
            return v->name;
        else
            return v->name();
    }
};

}  // namespace engine
