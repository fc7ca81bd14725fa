#pragma once
// Animation controllers authored in content/animators/<name>.json: parameters, states with a
// duration, looping, a procedural pose and end events, and transitions between states. The
// content library loads and checks each controller an Animator names when the game starts.
//
//   {
//     "parameters": {"Start": "trigger", "Running": "bool", "DeadIndex": "int", "Speed": "float"},
//     "initial": "Idle",                                    (default: the first state)
//     "states": [
//       {"name": "Idle", "duration": 1, "loop": true,
//        "pose": [{"kind": "bob", "target": "Mesh", "axis": [0, 1, 0], "amplitude": 0.05, "frequency": 1}]},
//       {"name": "FadeOut", "duration": 0.5,
//        "pose": [{"kind": "fade", "target": "Panel", "from": 0, "to": 1}],
//        "events": [{"operation": "LoadSceneFade", "component": "FunctionalScript"}]}
//     ],
//     "transitions": [
//       {"from": "any", "to": "FadeOut", "conditions": [{"parameter": "Start"}]},
//       {"from": "FadeOut", "to": "Idle", "exitTime": true,
//        "conditions": [{"parameter": "DeadIndex", "greater": 1}]}
//     ]
//   }
//
// Poses: bob (axis, amplitude in units, frequency in Hz), sway (axis, amplitude in degrees,
// frequency), spin (axis, speed in degrees per second), squash (amplitude as a fraction,
// frequency), fade (opacity from, to over the state's duration, through AnimatorPoseTarget).
// A target is a path of child names below the animator's object ("" or absent: the object).
// Conditions: trigger (set), bool "equals", int "equals"/"greater"/"less", float
// "greater"/"less". "exitTime": the state has reached its end at least once.
// Events run when the state reaches its end (each cycle for a looping state) and call a
// bindable operation, with an optional "argument", on the first component of the object that
// has it (or on the named "component").
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"

namespace twinhand {

enum class ParameterType { Bool, Int, Float, Trigger };
enum class ConditionOp { IsSet, Equals, Greater, Less };
enum class PoseKind { Bob, Sway, Spin, Squash, Fade };

struct AnimatorCondition {
    int parameter;
    ConditionOp op;
    float value;  // bools as 0/1
};

struct AnimatorTransition {
    int from;  // -1: any state (never into the state already playing)
    int to;
    bool exitTime = false;
    std::vector<AnimatorCondition> conditions;
};

struct PoseChannel {
    PoseKind kind;
    int target;  // index into AnimatorController::targets
    Vec3 axis{0, 1, 0};
    float amplitude = 0;
    float frequency = 1;
    float speed = 0;
    float from = 0, to = 1;
};

struct AnimatorEvent {
    std::string operation;
    std::string component;  // "" for the first component that has the operation
    OperationArg argument;
};

struct AnimatorState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<PoseChannel> pose;
    std::vector<int> moved;  // targets whose transform the pose drives
    std::vector<AnimatorEvent> events;
};

struct AnimatorController {
    std::string file;  // as shown in messages, e.g. animators/fade.json
    std::vector<std::pair<std::string, ParameterType>> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> targets;
    int initial = 0;

    [[nodiscard]] int FindParameter(std::string_view name) const;
    [[nodiscard]] int FindState(std::string_view name) const;
};

// The controller file's records (states, poses, transitions, events...) and enums, registered
// into the registry the content library checks controller files with.
void RegisterControllerRecords(TypeRegistry& records);

// Compiles one controller document, checked with the records of RegisterControllerRecords: each
// value against its field, then the names that link its parts (states, parameters). On failure
// returns false and sets error to "file: path: reason".
bool CompileAnimatorController(const Json& doc, const std::string& file, const TypeRegistry& records,
                               AnimatorController& out, std::string& error);

}  // namespace twinhand
