#pragma once
// A door's animator controller for the animator and controller tests: every parameter kind, a
// looping posed state, a fade with an end event, and transitions for each kind of condition.
namespace twinhand::testing {

inline constexpr const char* kDoor = R"({
  "parameters": {"Open": "trigger", "Speed": "int", "Flag": "bool", "Heat": "float"},
  "initial": "Closed",
  "states": [
    {"name": "Closed", "duration": 1, "loop": true,
     "pose": [{"kind": "bob", "target": "Mesh", "amplitude": 0.5, "frequency": 1}]},
    {"name": "Opening", "duration": 0.5,
     "pose": [{"kind": "fade", "from": 0, "to": 1}],
     "events": [{"operation": "Finished", "argument": 3}]},
    {"name": "Opened"},
    {"name": "Fast"}, {"name": "Back"}, {"name": "Both"}, {"name": "Hot"}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}]},
    {"from": "Opening", "to": "Opened", "exitTime": true},
    {"from": "Closed", "to": "Fast", "conditions": [{"parameter": "Speed", "greater": 5}]},
    {"from": "Closed", "to": "Back", "conditions": [{"parameter": "Speed", "less": -5}]},
    {"from": "Closed", "to": "Both",
     "conditions": [{"parameter": "Speed", "equals": 2}, {"parameter": "Flag", "equals": true}]},
    {"from": "Closed", "to": "Hot", "conditions": [{"parameter": "Heat", "greater": 0.5}]}
  ]
})";

}  // namespace twinhand::testing
