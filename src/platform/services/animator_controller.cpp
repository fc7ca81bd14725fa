/*
 * Turns an animator's JSON description into an AnimatorController, checking it on the way, and
 * caches the result by path. LoadAnimatorController reads a file once and hands it to
 * ParseAnimatorController, which runs Parse over the document. Names become indices as they are
 * read: parameters first, then states with their pose channels and events, then the transitions
 * that refer to both. The first mistake throws a ParseError carrying its place in the document,
 * which ParseAnimatorController turns into a message and a false result.
 */
#include "platform/services/animator_controller.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/content/content_library.h"

namespace twinhand {
namespace {

// Thrown by Fail and caught in ParseAnimatorController, so it does not leave this file. path is a
// place in the document such as states[2].pose[0].kind, and is empty for the root.
struct ParseError {
    std::string path;
    std::string reason;
};

[[noreturn]] void Fail(const std::string& path, const std::string& reason) { throw ParseError{path, reason}; }

// The fallback covers a missing key alone: a key that is present with null or a string is an
// error.
float Number(const Json& obj, const char* key, float fallback, const std::string& path) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_number()) Fail(path + "." + key, "expected a number");
    return obj[key].get<float>();
}

Vec3 Axis(const Json& obj, Vec3 fallback, const std::string& path) {
    if (!obj.contains("axis")) return fallback;
    const Json& a = obj["axis"];
    if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number())
        Fail(path + ".axis", "expected [x, y, z]");
    const Vec3 v{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    // Normalising divides by the length, so a zero or nearly zero axis is refused first. [0, 3, 4]
    // has length 5 and becomes (0, 0.6, 0.8).
    if (glm::length(v) < 1e-6f) Fail(path + ".axis", "must not be zero");
    return glm::normalize(v);
}

// A missing optional key and an empty string look the same to the caller; a value of another type
// fails even when the key is optional.
std::string String(const Json& obj, const char* key, const std::string& path, bool required) {
    if (!obj.contains(key)) {
        if (required) Fail(path + "." + key, "missing");
        return "";
    }
    if (!obj[key].is_string()) Fail(path + "." + key, "expected a string");
    return obj[key].get<std::string>();
}

// Gives each distinct target name one index, adding it on first use. Channels naming the same
// target share the index, and indices stay valid because the list only grows while parsing. The
// empty name, from a channel without a target, gets an entry like the others.
int TargetIndex(AnimatorController& c, const std::string& target) {
    for (size_t i = 0; i < c.targets.size(); ++i)
        if (c.targets[i] == target) return static_cast<int>(i);
    c.targets.push_back(target);
    return static_cast<int>(c.targets.size() - 1);
}

PoseChannel ParseChannel(AnimatorController& c, const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    static const std::map<std::string, PoseKind> kinds = {{"bob", PoseKind::Bob},
                                                           {"sway", PoseKind::Sway},
                                                           {"spin", PoseKind::Spin},
                                                           {"squash", PoseKind::Squash},
                                                           {"fade", PoseKind::Fade}};
    const std::string kind = String(j, "kind", path, true);
    auto it = kinds.find(kind);
    if (it == kinds.end()) Fail(path + ".kind", "expected one of bob, sway, spin, squash, fade");
    // Runs after the kind is known to be valid, as TargetIndex may add to the controller's
    // targets.
    PoseChannel ch{it->second, TargetIndex(c, String(j, "target", path, false))};
    // Sway turns about z unless told otherwise; the other kinds default to y.
    const Vec3 defaultAxis = ch.kind == PoseKind::Sway ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // The fields are read and type-checked whatever the kind, so a badly typed speed fails even on
    // a kind that has no use for it.
    ch.axis = Axis(j, defaultAxis, path);
    ch.amplitude = Number(j, "amplitude", 0, path);
    ch.frequency = Number(j, "frequency", 1, path);
    ch.speed = Number(j, "speed", 0, path);
    ch.from = Number(j, "from", 0, path);
    ch.to = Number(j, "to", 1, path);
    return ch;
}

AnimatorEvent ParseEvent(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    AnimatorEvent e{String(j, "operation", path, true), String(j, "component", path, false), {}};
    if (j.contains("argument")) {
        const Json& a = j["argument"];
        // The order matters: is_number also accepts integers, so the integer test has to come
        // before it. 2 is stored as an int, 2.0 as a float. Without the key the argument keeps its
        // default.
        if (a.is_boolean())
            e.argument = a.get<bool>();
        else if (a.is_number_integer())
            e.argument = a.get<int>();
        else if (a.is_number())
            e.argument = a.get<float>();
        else if (a.is_string())
            e.argument = a.get<std::string>();
        else
            Fail(path + ".argument", "expected a bool, number or string");
    }
    return e;
}

// Looks the parameter up in the controller, so the parameters have to be parsed before the
// transitions. The parameter's type then decides which comparisons and values are allowed.
AnimatorCondition ParseCondition(const AnimatorController& c, const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    const std::string name = String(j, "parameter", path, true);
    const int p = c.FindParameter(name);
    if (p < 0) Fail(path + ".parameter", "'" + name + "' is not among the controller's parameters");
    const ParameterType type = c.parameters[static_cast<size_t>(p)].second;
    // One comparison is taken; if several are present, equals goes before greater and greater
    // before less.
    const char* op = j.contains("equals") ? "equals" : j.contains("greater") ? "greater" : j.contains("less") ? "less" : nullptr;
    // A trigger is either set or not, so its condition is just the parameter's name and the stored
    // value is an unused 0.
    if (type == ParameterType::Trigger) {
        if (op) Fail(path + "." + op, "a trigger condition takes no comparison");
        return {p, ConditionOp::IsSet, 0};
    }
    if (!op) Fail(path, "expected \"equals\", \"greater\" or \"less\"");
    const Json& v = j[op];
    const std::string at = path + "." + op;
    const std::string_view o = op;
    switch (type) {
        case ParameterType::Bool:
            if (o != "equals" || !v.is_boolean()) Fail(at, "a bool condition is \"equals\": true or false");
            // Bools are stored as 1 or 0, so the same float field serves all parameter types.
            return {p, ConditionOp::Equals, v.get<bool>() ? 1.0f : 0.0f};
        case ParameterType::Int:
            // Ints take all three comparisons, but the value has to be written as an integer: 3
            // passes, 3.0 does not.
            if (!v.is_number_integer()) Fail(at, "expected an integer");
            break;
        default:
            // Floats can be compared by greater or less but not for equality; a whole number such
            // as 3 is accepted as the value.
            if (o == "equals") Fail(at, "a float condition is \"greater\" or \"less\"");
            if (!v.is_number()) Fail(at, "expected a number");
            break;
    }
    const ConditionOp cop = o == "equals" ? ConditionOp::Equals : o == "greater" ? ConditionOp::Greater : ConditionOp::Less;
    return {p, cop, v.get<float>()};
}

// Fills c section by section in the order later sections need: conditions look up parameters,
// while initial and transitions look up states. It throws at the first error, leaving c partly
// filled.
void Parse(const Json& doc, AnimatorController& c) {
    if (!doc.is_object()) Fail("", "expected an object");
    if (doc.contains("parameters")) {
        const Json& ps = doc["parameters"];
        if (!ps.is_object()) Fail("parameters", "expected an object of name: type");
        static const std::map<std::string, ParameterType> types = {{"bool", ParameterType::Bool},
                                                                    {"int", ParameterType::Int},
                                                                    {"float", ParameterType::Float},
                                                                    {"trigger", ParameterType::Trigger}};
        for (auto it = ps.begin(); it != ps.end(); ++it) {
            // A type that is not a string is treated as an unknown type name, so both give the
            // same message.
            auto t = it.value().is_string() ? types.find(it.value().get<std::string>()) : types.end();
            if (t == types.end()) Fail("parameters." + it.key(), "expected \"bool\", \"int\", \"float\" or \"trigger\"");
            c.parameters.emplace_back(it.key(), t->second);
        }
    }
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        Fail("states", "expected a list of at least one state");
    const Json& states = doc["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) Fail(path, "expected an object");
        AnimatorState state;
        state.name = String(s, "name", path, true);
        // Searches the states added so far, this one not among them yet. Unique names let
        // FindState stand for exactly one state.
        if (c.FindState(state.name) >= 0) Fail(path + ".name", "'" + state.name + "' is used twice");
        state.duration = Number(s, "duration", 0, path);
        // Zero is allowed, and is also what a missing duration gives.
        if (state.duration < 0) Fail(path + ".duration", "must not be negative");
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) Fail(path + ".loop", "expected true or false");
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("pose")) {
            if (!s["pose"].is_array()) Fail(path + ".pose", "expected a list");
            for (size_t k = 0; k < s["pose"].size(); ++k) {
                PoseChannel ch = ParseChannel(c, s["pose"][k], path + ".pose[" + std::to_string(k) + "]");
                // moved lists each target once, for channels other than fade. A bob and a spin on
                // one target give a single entry, and a fade alone gives none.
                if (ch.kind != PoseKind::Fade && std::find(state.moved.begin(), state.moved.end(), ch.target) == state.moved.end())
                    state.moved.push_back(ch.target);
                state.pose.push_back(ch);
            }
        }
        if (s.contains("events")) {
            if (!s["events"].is_array()) Fail(path + ".events", "expected a list");
            for (size_t k = 0; k < s["events"].size(); ++k)
                state.events.push_back(ParseEvent(s["events"][k], path + ".events[" + std::to_string(k) + "]"));
        }
        c.states.push_back(std::move(state));
    }
    if (doc.contains("initial")) {
        const std::string name = String(doc, "initial", "", true);
        // Without the key, initial keeps the value the struct starts with.
        c.initial = c.FindState(name);
        if (c.initial < 0) Fail("initial", "no state named '" + name + "'");
    }
    if (doc.contains("transitions")) {
        const Json& ts = doc["transitions"];
        if (!ts.is_array()) Fail("transitions", "expected a list");
        for (size_t i = 0; i < ts.size(); ++i) {
            const std::string path = "transitions[" + std::to_string(i) + "]";
            const Json& t = ts[i];
            if (!t.is_object()) Fail(path, "expected an object");
            AnimatorTransition tr;
            const std::string from = String(t, "from", path, true);
            const std::string to = String(t, "to", path, true);
            // -1 stands for any source state, but FindState also returns -1 for an unknown name,
            // so the next line checks the text again. The word any is taken before the lookup, so
            // a state with that name cannot be picked as a source.
            tr.from = from == "any" ? -1 : c.FindState(from);
            if (tr.from < 0 && from != "any") Fail(path + ".from", "no state named '" + from + "' (or \"any\")");
            tr.to = c.FindState(to);
            // There is no special word here: the target has to be a real state.
            if (tr.to < 0) Fail(path + ".to", "no state named '" + to + "'");
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_boolean()) Fail(path + ".exitTime", "expected true or false");
                tr.exitTime = t["exitTime"].get<bool>();
            }
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) Fail(path + ".conditions", "expected a list");
                for (size_t k = 0; k < t["conditions"].size(); ++k)
                    tr.conditions.push_back(
                        ParseCondition(c, t["conditions"][k], path + ".conditions[" + std::to_string(k) + "]"));
            }
            // Each transition kept therefore has at least one condition or waits for the exit
            // time.
            if (!tr.exitTime && tr.conditions.empty()) Fail(path, "needs conditions or \"exitTime\": true");
            c.transitions.push_back(std::move(tr));
        }
    }
}

}  // namespace

// Returns the index, which conditions store in place of the name, or -1 when there is no such
// parameter.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Starts from a fresh controller, so nothing of an earlier parse remains in out. After a false
// result out may hold the part read before the error and should not be used. error is written on
// failure only.
bool ParseAnimatorController(const Json& doc, const std::string& file, AnimatorController& out, std::string& error) {
    out = AnimatorController{};
    out.file = file;
    try {
        Parse(doc, out);
        return true;
    } catch (const ParseError& e) {
        // With a path the message reads like animators/door.json: states[0].name: missing; an
        // error at the root leaves the middle part out.
        error = file + ": " + (e.path.empty() ? "" : e.path + ": ") + e.reason;
        return false;
    }
}

// The cache owns the controller: entries are never erased and each sits behind its own pointer, so
// the result stays valid as more are loaded. Null means failure, with the reason in error.
const AnimatorController* LoadAnimatorController(const std::string& contentDir, const std::string& name,
                                                 std::string& error) {
    struct Entry {
        std::unique_ptr<AnimatorController> controller;
        std::string error;
    };
    static std::map<std::string, Entry> cache;  // keyed by the file's full path

    const std::string shown = "animators/" + name + ".json";
    const std::string path = contentDir + "/" + shown;
    auto it = cache.find(path);
    // Failures are cached too, so a bad or missing file is not read again, and an edit to a file
    // already asked for is not seen until the program restarts.
    if (it == cache.end()) {
        Entry entry;
        if (auto doc = ReadJsonFile(contentDir, shown, entry.error)) {
            auto c = std::make_unique<AnimatorController>();
            if (ParseAnimatorController(*doc, shown, *c, entry.error)) entry.controller = std::move(c);
        }
        it = cache.emplace(path, std::move(entry)).first;
    }
    // Copied on each failing call, so later callers get the reason as well; on success error is
    // left alone.
    if (!it->second.controller) error = it->second.error;
    return it->second.controller.get();
}

}  // namespace twinhand
