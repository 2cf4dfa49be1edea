// The animator for templates. A state is {"name", "clip": {"length", "loop", "tracks": [{"path",
// "property": "position" | "rotation" | "scale", "keys": [[time, x, y, z], ...]}]}}; a transition
// is {"from", "to", "parameter", "value", "duration"}.

#include "engine/anim/Animator.h"
#include "engine/registry/EngineComponents.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

// Stands ahead of the state codec because that one reads and writes vectors of tracks, and C++
// wants a specialization declared before its first use. The checks in read rely on fail() not
// returning, since the lines after them index the JSON without testing again.
template <>
struct FieldCodec<AnimationTrack> : ValueCodec {
    static constexpr const char* kind = "animationTrack";
    static AnimationTrack read(const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_object()) c.fail("expected a track object");
        AnimationTrack t;
        // The contains test comes first because indexing a const json object with a missing key is
        // undefined in nlohmann. A track without a path gets an empty one.
        t.path = j.contains("path") ? FieldCodec<std::string>::read(j["path"], c.at("path")) : "";
        std::string property = j.value("property", "position");
        if (property == "position") {
            t.property = AnimatedProperty::Position;
        } else if (property == "rotation") {
            t.property = AnimatedProperty::Rotation;
        } else if (property == "scale") {
            t.property = AnimatedProperty::Scale;
        } else {
            c.at("property").fail("expected position, rotation or scale");
        }
        if (!j.contains("keys") || !j["keys"].is_array()) c.at("keys").fail("expected an array of keys");
        // Starts so low that the first key passes even with a negative time. Only a smaller time
        // is refused, so times 0, 0.5, 0.5 are accepted while 0, 0.5, 0.4 fail at index 2.
        float last = -1e30f;
        for (size_t i = 0; i < j["keys"].size(); ++i) {
            const nlohmann::json& k = j["keys"][i];
            // The size is tested before the elements, so a short array never gets indexed past its
            // end. Rotation keys also carry exactly three numbers after the time.
            if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number() ||
                !k[2].is_number() || !k[3].is_number())
                c.at("keys").at(i).fail("expected [time, x, y, z]");
            AnimationKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
            if (key.time < last) c.at("keys").at(i).fail("keys must be in time order");
            last = key.time;
            t.keys.push_back(key);
        }
        return t;
    }
    static nlohmann::json write(const AnimationTrack& t, const WriteContext&) {
        // Indexed by the enum's numeric value, so the order must match AnimatedProperty; a new
        // property needs a name here and a branch in read.
        static const char* names[] = {"position", "rotation", "scale"};
        // Made an array explicitly so that a track without keys writes [] and not null, which read
        // would refuse.
        nlohmann::json keys = nlohmann::json::array();
        for (const AnimationKey& k : t.keys) keys.push_back({k.time, k.value.x, k.value.y, k.value.z});
        return {{"path", t.path}, {"property", names[static_cast<int>(t.property)]}, {"keys", keys}};
    }
};

template <>
struct FieldCodec<AnimatorState> : ValueCodec {
    static constexpr const char* kind = "animatorState";
    static AnimatorState read(const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_object() || !j.contains("name")) c.fail("expected a state with a name");
        AnimatorState s;
        s.name = FieldCodec<std::string>::read(j["name"], c.at("name"));
        // The clip's name is not a JSON field of its own: it follows the state's name, and write
        // leaves it out.
        s.clip.name = s.name;
        if (!j.contains("clip")) return s;
        const nlohmann::json& clip = j["clip"];
        ReadContext cc = c.at("clip");
        if (!clip.is_object()) cc.fail("expected a clip object");
        if (clip.contains("length")) s.clip.length = FieldCodec<float>::read(clip["length"], cc.at("length"));
        // Tested even when "length" is absent, so the default length must also be above 0 for such
        // a clip to load.
        if (s.clip.length <= 0) cc.at("length").fail("expected a length above 0");
        if (clip.contains("loop")) s.clip.loop = FieldCodec<bool>::read(clip["loop"], cc.at("loop"));
        if (clip.contains("tracks"))
            s.clip.tracks = FieldCodec<std::vector<AnimationTrack>>::read(clip["tracks"], cc.at("tracks"));
        return s;
    }
    // Always writes a clip, so a state read without one comes out with its default clip values
    // spelled out.
    static nlohmann::json write(const AnimatorState& s, const WriteContext& w) {
        return {{"name", s.name},
                {"clip",
                 {{"length", s.clip.length},
                  {"loop", s.clip.loop},
                  {"tracks", FieldCodec<std::vector<AnimationTrack>>::write(s.clip.tracks, w)}}}};
    }
};

template <>
struct FieldCodec<AnimatorTransition> : ValueCodec {
    static constexpr const char* kind = "animatorTransition";
    static AnimatorTransition read(const nlohmann::json& j, const ReadContext& c) {
        // Only these two keys are required; "from", "value" and "duration" keep the defaults of
        // AnimatorTransition when absent.
        if (!j.is_object() || !j.contains("to") || !j.contains("parameter"))
            c.fail("expected a transition with \"to\" and \"parameter\"");
        AnimatorTransition t;
        if (j.contains("from")) t.from = FieldCodec<std::string>::read(j["from"], c.at("from"));
        t.to = FieldCodec<std::string>::read(j["to"], c.at("to"));
        t.parameter = FieldCodec<std::string>::read(j["parameter"], c.at("parameter"));
        if (j.contains("value")) t.value = FieldCodec<bool>::read(j["value"], c.at("value"));
        if (j.contains("duration")) t.duration = FieldCodec<float>::read(j["duration"], c.at("duration"));
        // Zero is allowed here, unlike for a clip's length.
        if (t.duration < 0) c.at("duration").fail("expected a duration of at least 0");
        return t;
    }
    static nlohmann::json write(const AnimatorTransition& t, const WriteContext&) {
        return {{"from", t.from},
                {"to", t.to},
                {"parameter", t.parameter},
                {"value", t.value},
                {"duration", t.duration}};
    }
};

namespace registry_detail {

// The strings are the keys used in templates, so renaming one breaks existing data even if the
// member stays the same.
void registerAnimComponents() {
    ComponentRegistry::define<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions);
}

}  // namespace registry_detail
}  // namespace engine
