#pragma once
// The description of one component class for templates: its type name, how to make one, and
// its fields, each with a kind, a reader, a writer and (for references) a re-pointer. Written
// once per class through ComponentRegistry::define<T>(name):
//
//   ComponentRegistry::define<Spinner>("Spinner")
//       .field("speed", &Spinner::speed)              // kind from the member's type (FieldCodec.h)
//       .field("target", &Spinner::target)            // Ref<...>: a path in the same tree
//       .enumField("mode", &Spinner::mode, {{"Loop", Mode::Loop}, {"Once", Mode::Once}})
//       .colorField("tint", &Spinner::tint)
//       .templateField("spark", &Spinner::spark)      // Ref<SceneObject> naming another template
//       .property("size", &Box::size, &Box::setSize)  // through accessors, kind from the getter
//       .enumProperty("type", &Light::type, &Light::setType, {{"Point", LightType::Point}})
//       .colorProperty("color", &Image::color, &Image::setColor);
//
// Fields are set in the order they are listed here, whatever the order of the file's keys, so a
// class lists a range before the value that is limited to it. Loading, instancing
// (the engine re-points references from this list) and the describe dump all read the same
// description. Transform subclasses (a rectangle transform) are described through
// ComponentRegistry::defineTransform: a node that lists one swaps its transform for it.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string kind;  // "bool", "int", "float", "string", "enum", "vector3", "color", "list", ...
    nlohmann::json detail = nlohmann::json::object();  // enum values, list element, component type
    std::function<void(Component&, const nlohmann::json&, const ReadContext&)> read;
    std::function<nlohmann::json(const Component&, const WriteContext&)> write;
    std::function<void(Component&, const ObjectRemap&)> remap;  // empty for plain values
};

class ComponentType {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // For a transform kind: makes the object's transform one of this type and returns it.
    using TransformSwap = std::function<Transform*(SceneObject&)>;

    ComponentType(std::string name, const std::type_info& type, Factory factory, TransformSwap swap = {})
        : name_(std::move(name)), type_(&type), factory_(std::move(factory)), swap_(std::move(swap)) {}

    const std::string& name() const { return name_; }
    const std::type_info& typeInfo() const { return *type_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    bool isTransform() const { return static_cast<bool>(swap_); }
    // The object's transform as this type, swapped in (placement and children kept) if needed.
    Transform* installTransform(SceneObject& object) const { return swap_(object); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* findField(std::string_view name) const;
    bool hasReferences() const;
    // Re-points every reference field of `component` (of this type) to the copied tree.
    void remapReferences(Component& component, const ObjectRemap& remap) const;
    nlohmann::json describe() const;

    // Fails (std::logic_error, a programmer's mistake) on a repeated or reserved name.
    void addField(FieldInfo field);
    // The field added last, for builder calls that refine it; std::logic_error when there is none.
    FieldInfo& lastField();

  private:
    std::string name_;
    const std::type_info* type_;
    Factory factory_;
    TransformSwap swap_;
    std::vector<FieldInfo> fields_;
};

namespace detail {
// Template fields go through the template loader (Templates.cpp).
Ref<SceneObject> readTemplateField(const nlohmann::json& value, const ReadContext& context);
nlohmann::json writeTemplateField(const Ref<SceneObject>& value);
// ComponentRegistry::find, for the builder (which the registry's header includes).
const ComponentType* registeredType(const std::type_info& type);
// "2", "0.5": a limit as a message shows it.
std::string numberText(double value);
}  // namespace detail

template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V, class C>
    ComponentTypeBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        return add<V>(std::move(name), FieldCodec<V>{}, FieldCodec<V>::kind, FieldCodec<V>::detail(), member);
    }

    // A value reached through accessors, for classes that must react to changes.
    template <class V>
    ComponentTypeBuilder& property(std::string name, std::function<V(const T&)> get,
                                   std::function<void(T&, V)> set) {
        return addAccessor<V>(std::move(name), FieldCodec<V>{}, FieldCodec<V>::kind, FieldCodec<V>::detail(),
                              std::move(get), std::move(set));
    }
    // The same from a getter and a setter of the class (or of a base): the kind follows the
    // getter's type, so `.property("size", &Box::size, &Box::setSize)` needs no type argument.
    template <class R, class G, class S, class A, class SC>
    ComponentTypeBuilder& property(std::string name, R (G::*get)() const, S (SC::*set)(A)) {
        using V = std::decay_t<R>;
        return property<V>(std::move(name), getter<V>(get), setter<V>(set));
    }

    template <class R, class G, class S, class A, class SC>
    ComponentTypeBuilder& enumProperty(std::string name, R (G::*get)() const, S (SC::*set)(A),
                                       std::vector<std::pair<std::string, std::decay_t<R>>> values) {
        using E = std::decay_t<R>;
        nlohmann::json names = enumNames(values);
        return addAccessor<E>(std::move(name), EnumCodec<E>{{}, std::move(values)}, "enum",
                              {{"values", names}}, getter<E>(get), setter<E>(set));
    }

    template <class G, class S, class A, class SC>
    ComponentTypeBuilder& colorProperty(std::string name, glm::vec4 (G::*get)() const, S (SC::*set)(A)) {
        return addAccessor<glm::vec4>(std::move(name), ColorCodec{}, "color", nlohmann::json::object(),
                                      getter<glm::vec4>(get), setter<glm::vec4>(set));
    }

    // A value of a type that has no codec of its own in FieldCodec.h, read and written by `codec`
    // (an object with read, write, isReference and, for references, remap).
    template <class V, class Codec, class R, class G, class S, class A, class SC>
    ComponentTypeBuilder& customProperty(std::string name, Codec codec, std::string kind, R (G::*get)() const,
                                         S (SC::*set)(A)) {
        return addAccessor<V>(std::move(name), std::move(codec), std::move(kind), nlohmann::json::object(),
                              getter<V>(get), setter<V>(set));
    }

    // Every field registered for a base class (registered first), for a subclass that adds its
    // own: `define<BetterSlider>("BetterSlider").fieldsOf<ui::Slider>().field("minThreshold", ...)`.
    template <class Base>
    ComponentTypeBuilder& fieldsOf() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "not a base of the class");
        const ComponentType* base = detail::registeredType(typeid(Base));
        if (!base)
            throw std::logic_error("component type \"" + type_.name() + "\": its base " + typeName<Base>() +
                                   " is not registered yet");
        for (const FieldInfo& f : base->fields()) type_.addField(f);
        return *this;
    }

    // Limits the number the field listed last takes: a value outside [min, max] fails the
    // template instead of being quietly clamped by the class.
    ComponentTypeBuilder& within(double min, double max) {
        FieldInfo& f = type_.lastField();
        f.read = [read = std::move(f.read), min, max](Component& c, const nlohmann::json& j,
                                                      const ReadContext& ctx) {
            if (j.is_number() && !(j.get<double>() >= min && j.get<double>() <= max))
                ctx.fail(std::isinf(max) ? "expected a number of at least " + detail::numberText(min)
                                         : "expected a number from " + detail::numberText(min) + " to " +
                                               detail::numberText(max));
            read(c, j, ctx);
        };
        f.detail["min"] = min;
        if (!std::isinf(max)) f.detail["max"] = max;
        return *this;
    }
    ComponentTypeBuilder& atLeast(double min) { return within(min, std::numeric_limits<double>::infinity()); }
    // The display name an editor shows for the field listed last ("label" in its description);
    // loading and saving still use the field's own name.
    ComponentTypeBuilder& label(std::string displayName) {
        type_.lastField().detail["label"] = std::move(displayName);
        return *this;
    }

    template <class E, class C>
    ComponentTypeBuilder& enumField(std::string name, E C::*member,
                                    std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        nlohmann::json names = enumNames(values);
        return add<E>(std::move(name), EnumCodec<E>{{}, std::move(values)}, "enum", {{"values", names}},
                      member);
    }

    template <class C>
    ComponentTypeBuilder& colorField(std::string name, glm::vec4 C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        return add<glm::vec4>(std::move(name), ColorCodec{}, "color", nlohmann::json::object(), member);
    }

    template <class C>
    ComponentTypeBuilder& templateField(std::string name, Ref<SceneObject> C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        return add<Ref<SceneObject>>(std::move(name), TemplateCodec{}, "template", nlohmann::json::object(),
                                     member);
    }

  private:
    template <class E>
    static nlohmann::json enumNames(const std::vector<std::pair<std::string, E>>& values) {
        nlohmann::json names = nlohmann::json::array();
        for (auto& [n, v] : values) names.push_back(n);
        return names;
    }
    template <class V, class R, class G>
    static std::function<V(const T&)> getter(R (G::*get)() const) {
        static_assert(std::is_base_of_v<G, T>, "the getter belongs to another class");
        return [get](const T& t) -> V { return (t.*get)(); };
    }
    template <class V, class S, class A, class SC>
    static std::function<void(T&, V)> setter(S (SC::*set)(A)) {
        static_assert(std::is_base_of_v<SC, T>, "the setter belongs to another class");
        return [set](T& t, V v) { (t.*set)(std::move(v)); };
    }

    template <class E>
    struct EnumCodec : ValueCodec {
        std::vector<std::pair<std::string, E>> values;
        E read(const nlohmann::json& j, const ReadContext& c) const {
            if (j.is_string())
                for (auto& [n, v] : values)
                    if (n == j.get_ref<const std::string&>()) return v;
            std::string names;
            for (auto& [n, v] : values) names += (names.empty() ? "" : ", ") + n;
            c.fail("expected one of: " + names);
        }
        nlohmann::json write(const E& e, const WriteContext&) const {
            for (auto& [n, v] : values)
                if (v == e) return n;
            return static_cast<std::int64_t>(e);
        }
    };
    struct ColorCodec : ValueCodec {
        glm::vec4 read(const nlohmann::json& j, const ReadContext& c) const {
            glm::vec4 v;
            std::string why;
            if (!JsonValues::readColor(j, v, why)) c.fail(why);
            return v;
        }
        nlohmann::json write(const glm::vec4& v, const WriteContext&) const { return JsonValues::write(v); }
    };
    // Another template is outside the copied tree, so instancing leaves it as it is.
    struct TemplateCodec : ValueCodec {
        Ref<SceneObject> read(const nlohmann::json& j, const ReadContext& c) const {
            return detail::readTemplateField(j, c);
        }
        nlohmann::json write(const Ref<SceneObject>& v, const WriteContext&) const {
            return detail::writeTemplateField(v);
        }
    };

    template <class V, class Codec>
    ComponentTypeBuilder& addAccessor(std::string name, Codec codec, std::string kind, nlohmann::json detail,
                                      std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        FieldInfo f{std::move(name), std::move(kind), std::move(detail), {}, {}, {}};
        f.read = [codec, set](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
            set(static_cast<T&>(c), codec.read(j, ctx));
        };
        f.write = [codec, get](const Component& c, const WriteContext& w) {
            return codec.write(get(static_cast<const T&>(c)), w);
        };
        if constexpr (Codec::isReference)
            f.remap = [get, set](Component& c, const ObjectRemap& m) {
                V v = get(static_cast<const T&>(c));
                Codec::remap(v, m);
                set(static_cast<T&>(c), std::move(v));
            };
        type_.addField(std::move(f));
        return *this;
    }

    template <class V, class Codec, class C>
    ComponentTypeBuilder& add(std::string name, Codec codec, std::string kind, nlohmann::json detail,
                              V C::*member) {
        FieldInfo f{std::move(name), std::move(kind), std::move(detail), {}, {}, {}};
        f.read = [codec, member](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
            static_cast<T&>(c).*member = codec.read(j, ctx);
        };
        f.write = [codec, member](const Component& c, const WriteContext& w) {
            return codec.write(static_cast<const T&>(c).*member, w);
        };
        if constexpr (Codec::isReference)
            f.remap = [member](Component& c, const ObjectRemap& m) {
                Codec::remap(static_cast<T&>(c).*member, m);
            };
        type_.addField(std::move(f));
        return *this;
    }

    ComponentType& type_;
};

}  // namespace engine
