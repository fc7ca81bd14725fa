/*
 * Compiles a controller's JSON document into the indexed AnimatorController.
 * CompileAnimatorController checks the document against the registered records, copies it into a
 * ControllerRecord and hands both to Link, which turns names into indices. The order matters: the
 * codecs' Apply reads values without testing their types, so Check has to come first. Link
 * likewise takes parameters, then states, then transitions, since each condition looks up a
 * parameter and each transition looks up states. A linking problem is thrown as a LinkError and
 * comes back to the caller as an error string.
 */
#include "engine/content/animator_controller.h"

#include <algorithm>
#include <utility>

namespace twinhand {
namespace {

// The records of a controller file, as authored. CompileAnimatorController turns them into the
// indexed AnimatorController the animators run.
struct PoseRecord {
    PoseKind kind = PoseKind::Bob;
    std::string target;
    Vec3 axis{0};  // zero: the kind's own axis (z for sway, y otherwise)
    float amplitude = 0;
    float frequency = 1;
    float speed = 0;
    float from = 0;
    float to = 1;
};

struct EventRecord {
    std::string operation;
    std::string component;
    OperationArg argument;
};

// One comparison of a condition ("equals", "greater" or "less"): true/false or a number.
struct Comparison {
    // Tells an absent comparison from one authored as false or 0, which leave the same value.
    bool given = false;
    bool isBool = false;
    // Kept because value is a float: once converted, an authored 2 and 2.0 look the same.
    bool isInteger = false;
    float value = 0;
};

struct ConditionRecord {
    std::string parameter;
    Comparison equals, greater, less;
};

struct StateRecord {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<PoseRecord> pose;
    std::vector<EventRecord> events;
};

struct TransitionRecord {
    std::string from;
    std::string to;
    bool exitTime = false;
    std::vector<ConditionRecord> conditions;
};

// "parameters": {"<name>": "bool" | "int" | "float" | "trigger", ...}
struct ParameterList {
    // The position of an entry becomes the parameter's index in AnimatorCondition::parameter.
    std::vector<std::pair<std::string, ParameterType>> entries;
};

struct ControllerRecord {
    ParameterList parameters;
    std::string initial;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> transitions;
};

// The order must match ParameterType, because Apply casts the position to the enum: "float" at 2
// becomes ParameterType::Float.
const char* const kParameterTypes[] = {"bool", "int", "float", "trigger"};

}  // namespace

template <>
struct Codec<ParameterList> {
    // Stops at the first bad entry and names it by its key, as in "Speed: expected ...". An empty
    // string means the value is accepted.
    static std::string Check(const Json& v, CheckContext&) {
        if (!v.is_object()) return "expected an object of name: type";
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!it.value().is_string() ||
                std::none_of(std::begin(kParameterTypes), std::end(kParameterTypes),
                             [&](const char* type) { return it.value().get<std::string>() == type; }))
                return it.key() + ": expected \"bool\", \"int\", \"float\" or \"trigger\"";
        return "";
    }
    // Needs a value that passed Check: get<std::string>() throws on a value that is not a string.
    // Clearing first keeps a second Apply from appending to the old entries.
    static void Apply(ParameterList& out, const Json& v, ApplyContext&) {
        out.entries.clear();
        for (auto it = v.begin(); it != v.end(); ++it)
            for (size_t i = 0; i < std::size(kParameterTypes); ++i)
                if (it.value().get<std::string>() == kParameterTypes[i])
                    out.entries.emplace_back(it.key(), static_cast<ParameterType>(i));
    }
};

template <>
struct Codec<Comparison> {
    // Tests only the JSON type. Whether the value suits its parameter is decided in LinkCondition,
    // where the parameter's type is known.
    static std::string Check(const Json& v, CheckContext&) {
        return v.is_boolean() || v.is_number() ? "" : "expected true/false or a number";
    }
    // Stores true as 1 and false as 0, so one float serves all parameter types. The two flags keep
    // the authored type for LinkCondition to test.
    static void Apply(Comparison& out, const Json& v, ApplyContext&) {
        out.given = true;
        out.isBool = v.is_boolean();
        out.isInteger = v.is_number_integer();
        out.value = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
    }
};

// Must have run on a registry before CompileAnimatorController uses it, since that function
// dereferences the ControllerRecord lookup directly. The pose names are listed in the order of
// PoseKind's enumerators. A field added to a record above can be authored only once it is named
// here too.
void RegisterControllerRecords(TypeRegistry& records) {
    records.Enum<PoseKind>({"bob", "sway", "spin", "squash", "fade"});
    records.Record<PoseRecord>("Pose")
        .Field("kind", &PoseRecord::kind)
        .Field("target", &PoseRecord::target)
        .Field("axis", &PoseRecord::axis)
        .Field("amplitude", &PoseRecord::amplitude)
        .Field("frequency", &PoseRecord::frequency)
        .Field("speed", &PoseRecord::speed)
        .Field("from", &PoseRecord::from)
        .Field("to", &PoseRecord::to);
    records.Record<EventRecord>("AnimatorEvent")
        .Field("operation", &EventRecord::operation)
        .Field("component", &EventRecord::component)
        .Field("argument", &EventRecord::argument);
    records.Record<ConditionRecord>("AnimatorCondition")
        .Field("parameter", &ConditionRecord::parameter)
        .Field("equals", &ConditionRecord::equals)
        .Field("greater", &ConditionRecord::greater)
        .Field("less", &ConditionRecord::less);
    records.Record<StateRecord>("AnimatorState")
        .Field("name", &StateRecord::name)
        .Field("duration", &StateRecord::duration)
        .Field("loop", &StateRecord::loop)
        .Field("pose", &StateRecord::pose)
        .Field("events", &StateRecord::events);
    records.Record<TransitionRecord>("AnimatorTransition")
        .Field("from", &TransitionRecord::from)
        .Field("to", &TransitionRecord::to)
        .Field("exitTime", &TransitionRecord::exitTime)
        .Field("conditions", &TransitionRecord::conditions);
    records.Record<ControllerRecord>("AnimatorController")
        .Field("parameters", &ControllerRecord::parameters)
        .Field("initial", &ControllerRecord::initial)
        .Field("states", &ControllerRecord::states)
        .Field("transitions", &ControllerRecord::transitions);
}

namespace {

// Carries a linking problem from any depth of Link to CompileAnimatorController, which puts the
// file name in front. The path is relative to the document, such as "states[2].name".
struct LinkError {
    std::string path;
    std::string reason;
};
// Never returns, so code after a failed test can rely on what was tested: LinkCondition indexes
// the parameters with p right after ruling out a negative p.
[[noreturn]] void Fail(std::string path, std::string reason) { throw LinkError{std::move(path), std::move(reason)}; }

// Controller files name no objects or templates: checking and applying their records needs only
// the records' registry.
class RecordContext final : public CheckContext, public ApplyContext {
public:
    explicit RecordContext(const TypeRegistry& records) : records_(records) {}
    std::string CheckObjectRef(const std::string&, bool (*)(const Component&)) override {
        return "a controller cannot reference objects";
    }
    std::string CheckTemplate(const std::string&) override { return "a controller cannot name templates"; }
    std::string CheckController(const std::string&) override { return "a controller cannot name controllers"; }
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    const Blueprint* ResolveTemplate(const std::string&) override { return nullptr; }
    void Fail(const std::string&) override {}
    const TypeRegistry& Registry() const override { return records_; }

private:
    const TypeRegistry& records_;
};

// Finds the target or appends it, so that all states share one list and a path used twice keeps
// one index. With targets {"Mesh"}, "Panel" returns 1 and a later "Mesh" returns 0. Entries are
// only appended, so indices already handed out stay valid.
int TargetIndex(AnimatorController& c, const std::string& target) {
    for (size_t i = 0; i < c.targets.size(); ++i)
        if (c.targets[i] == target) return static_cast<int>(i);
    c.targets.push_back(target);
    return static_cast<int>(c.targets.size() - 1);
}

PoseChannel LinkPose(AnimatorController& c, const PoseRecord& r) {
    PoseChannel ch{r.kind, TargetIndex(c, r.target)};
    ch.axis = r.kind == PoseKind::Sway ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // A zero axis means none was authored and keeps the kind's default; normalising it would
    // divide by zero. Any other axis is reduced to unit length, so [0, 0, 2] acts as [0, 0, 1].
    if (r.axis != Vec3(0)) ch.axis = glm::normalize(r.axis);
    ch.amplitude = r.amplitude;
    ch.frequency = r.frequency;
    ch.speed = r.speed;
    ch.from = r.from;
    ch.to = r.to;
    return ch;
}

// Resolves the parameter first, because its type decides which comparisons are allowed. The path
// is only for messages and grows by the field at fault.
AnimatorCondition LinkCondition(const AnimatorController& c, const ConditionRecord& r, const std::string& path) {
    if (r.parameter.empty()) Fail(path + ".parameter", "missing");
    const int p = c.FindParameter(r.parameter);
    if (p < 0) Fail(path + ".parameter", "'" + r.parameter + "' is not among the controller's parameters");
    const ParameterType type = c.parameters[static_cast<size_t>(p)].second;
    // The name op, the value v and the operator cop are chosen in the same order, so that all
    // three describe one comparison. Change them together.
    const char* op = r.equals.given ? "equals" : r.greater.given ? "greater" : r.less.given ? "less" : nullptr;
    if (type == ParameterType::Trigger) {
        if (op) Fail(path + "." + op, "a trigger condition takes no comparison");
        // IsSet compares with nothing, so the value is just a filler.
        return {p, ConditionOp::IsSet, 0};
    }
    if (!op) Fail(path, "expected \"equals\", \"greater\" or \"less\"");
    const Comparison& v = r.equals.given ? r.equals : r.greater.given ? r.greater : r.less;
    const ConditionOp cop = r.equals.given    ? ConditionOp::Equals
                            : r.greater.given ? ConditionOp::Greater
                                              : ConditionOp::Less;
    const std::string at = path + "." + op;
    switch (type) {
        case ParameterType::Bool:
            if (cop != ConditionOp::Equals || !v.isBool) Fail(at, "a bool condition is \"equals\": true or false");
            break;
        case ParameterType::Int:
            // This refuses true and false as well as 1.5, since a JSON boolean is not an integer
            // number.
            if (!v.isInteger) Fail(at, "expected an integer");
            break;
        // Only Float arrives here, as triggers returned above. A whole number is accepted:
        // "greater": 1 gives the value 1.0.
        default:
            if (cop == ConditionOp::Equals) Fail(at, "a float condition is \"greater\" or \"less\"");
            if (v.isBool) Fail(at, "expected a number");
            break;
    }
    return {p, cop, v.value};
}

// Throws at the first problem, which leaves c partly filled. The raw document is needed beside the
// record because a record cannot tell an omitted field from one authored with the default value.
void Link(const ControllerRecord& r, const Json& doc, AnimatorController& c) {
    c.parameters = r.parameters.entries;
    if (r.states.empty()) Fail("states", "expected a list of at least one state");
    for (size_t i = 0; i < r.states.size(); ++i) {
        const StateRecord& s = r.states[i];
        const std::string path = "states[" + std::to_string(i) + "]";
        if (s.name.empty()) Fail(path + ".name", "missing");
        // c.states holds only the states linked so far, so a repeated name is reported at its
        // second use.
        if (c.FindState(s.name) >= 0) Fail(path + ".name", "'" + s.name + "' is used twice");
        if (s.duration < 0) Fail(path + ".duration", "must not be negative");
        AnimatorState state;
        state.name = s.name;
        state.duration = s.duration;
        state.loop = s.loop;
        for (size_t k = 0; k < s.pose.size(); ++k) {
            const std::string at = path + ".pose[" + std::to_string(k) + "]";
            const Json& authored = doc["states"][i]["pose"][k];
            // Asked of the document, because an omitted kind would look like the record's default,
            // Bob.
            if (!authored.contains("kind")) Fail(at + ".kind", "missing");
            // In the record zero stands for "not authored", so an authored [0, 0, 0] has to be
            // caught here or it would silently become the default axis.
            if (authored.contains("axis") && s.pose[k].axis == Vec3(0)) Fail(at + ".axis", "must not be zero");
            PoseChannel ch = LinkPose(c, s.pose[k]);
            // Fade does not drive a transform, so it is left out of moved. Other targets are
            // listed once: a bob and a sway on "Mesh" with a fade on "Panel" leave just the index
            // of "Mesh".
            if (ch.kind != PoseKind::Fade &&
                std::find(state.moved.begin(), state.moved.end(), ch.target) == state.moved.end())
                state.moved.push_back(ch.target);
            state.pose.push_back(ch);
        }
        for (size_t k = 0; k < s.events.size(); ++k) {
            const EventRecord& e = s.events[k];
            if (e.operation.empty()) Fail(path + ".events[" + std::to_string(k) + "].operation", "missing");
            state.events.push_back({e.operation, e.component, e.argument});
        }
        // Each pass adds one state or throws, so a state's index equals its position in the
        // document.
        c.states.push_back(std::move(state));
    }
    // Without "initial" the index stays 0, which is valid because an empty state list was refused
    // above.
    if (doc.contains("initial")) {
        c.initial = c.FindState(r.initial);
        if (c.initial < 0) Fail("initial", "no state named '" + r.initial + "'");
    }
    // Transitions wait until all states are linked, so they can name a state in any position of
    // the list.
    for (size_t i = 0; i < r.transitions.size(); ++i) {
        const TransitionRecord& t = r.transitions[i];
        const std::string path = "transitions[" + std::to_string(i) + "]";
        if (t.from.empty()) Fail(path + ".from", "missing");
        if (t.to.empty()) Fail(path + ".to", "missing");
        AnimatorTransition tr;
        tr.from = t.from == "any" ? -1 : c.FindState(t.from);
        // -1 means both "any" and "not found", so the authored text is tested again to tell them
        // apart.
        if (tr.from < 0 && t.from != "any") Fail(path + ".from", "no state named '" + t.from + "' (or \"any\")");
        tr.to = c.FindState(t.to);
        if (tr.to < 0) Fail(path + ".to", "no state named '" + t.to + "'");
        tr.exitTime = t.exitTime;
        for (size_t k = 0; k < t.conditions.size(); ++k)
            tr.conditions.push_back(LinkCondition(c, t.conditions[k], path + ".conditions[" + std::to_string(k) + "]"));
        // Refuses a transition that has nothing to wait for. Conditions and exitTime may also be
        // given together.
        if (!tr.exitTime && tr.conditions.empty()) Fail(path, "needs conditions or \"exitTime\": true");
        c.transitions.push_back(std::move(tr));
    }
}

}  // namespace

// Returns the index of the first match, or -1. The search is linear and compares names exactly,
// including case.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == name) return static_cast<int>(i);
    return -1;
}

// Link also calls this while states is still growing, so it sees only what has been added by then.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Use out only when the result is true: it is reset at the start, and a failure during linking
// leaves it incomplete. error is written only on failure.
bool CompileAnimatorController(const Json& doc, const std::string& file, const TypeRegistry& records,
                               AnimatorController& out, std::string& error) {
    out = AnimatorController{};
    out.file = file;
    if (!doc.is_object()) {
        error = file + ": expected an object";
        return false;
    }
    const ReflectedType& type = *records.Find(typeid(ControllerRecord));
    RecordContext context(records);
    const std::string typeError = CheckFields(type, doc, context);
    if (!typeError.empty()) {
        error = file + ": " + typeError;
        return false;
    }
    // Starts from the records' default values, which remain for the fields that the document
    // omits.
    ControllerRecord record;
    ApplyFields(type, &record, doc, context);
    try {
        Link(record, doc, out);
        return true;
    } catch (const LinkError& e) {
        error = file + ": " + e.path + ": " + e.reason;
        return false;
    }
}

}  // namespace twinhand
