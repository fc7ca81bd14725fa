// Calls by name (buttons, animator events, Invoke), delayed calls and fault reporting.
#include "engine/core/world.h"

#include <algorithm>
#include <climits>
#include <string>

namespace twinhand {

// The full warning text is the key, so a fault is counted per object path, type, hook and message.
// A message whose text changes each time counts as new each time.
void World::ReportFault(const Component* c, const char* what, const char* fault) {
    std::string line =
        c ? c->object_->Path() + ": " + c->TypeName() + "." + what + ": " + fault : std::string(what) + ": " + fault;
    const long long seen = ++faultRepeats_[line];
    // Finds the smallest power of ten not below seen: the 10th repeat gives 10 and is logged, the
    // 11th gives 100 and stays silent. The division keeps the multiplication from overflowing.
    long long power = 1;
    while (power < seen && power <= LLONG_MAX / 10) power *= 10;
    if (seen == 1)
        log_->Warning(line);
    else if (seen == power)
        log_->Warning(line + " (seen " + std::to_string(seen) + " times)");
}

bool World::Invoke(Component& target, std::string_view operation, const OperationArg& arg) {
    const OperationInfo* op = target.type_ ? target.type_->FindOperation(operation) : nullptr;
    if (!op) {
        log_->Warning(target.object_->Path() + ": " + target.TypeName() + " has no operation '" +
                      std::string(operation) + "'");
        return false;
    }
    OperationArg value = arg;
    // Bindings authored with a number call int and float operations alike.
    if (op->argKind == ArgKind::Float && std::holds_alternative<int>(arg))
        value = static_cast<float>(std::get<int>(arg));
    // The cast drops the fraction, so 2.7 calls an int operation with 2.
    if (op->argKind == ArgKind::Int && std::holds_alternative<float>(arg))
        value = static_cast<int>(std::get<float>(arg));
    // Relies on ArgKind listing its kinds in the same order as the alternatives of OperationArg.
    if (static_cast<ArgKind>(value.index()) != op->argKind) {
        log_->Warning(target.object_->Path() + ": " + target.TypeName() + "." + op->name +
                      " called with the wrong kind of argument");
        return false;
    }
    // A fault inside the operation is logged by Guard, and the call still returns true: false
    // means only that nothing was invoked.
    Guard(&target, op->name.c_str(), [&] { op->call(target, value); });
    return true;
}

void World::InvokeLater(Component& target, std::string_view operation, float delay) {
    calls_.push_back({Weak<Component>(&target), std::string(operation), time.time + delay});
}

void World::RunDelayedCalls() {
    // The count is taken once, so a call queued by a running operation waits for the next frame,
    // even with no delay.
    const size_t m = calls_.size();
    for (size_t i = 0; i < m && i < calls_.size(); ++i) {
        if (time.time + Time::kTolerance < calls_[i].due) continue;
        // Moved out before it runs, since the operation may call InvokeLater and make calls_
        // reallocate.
        DelayedCall call = std::move(calls_[i]);
        calls_[i].target.Reset();
        // A due of -1 marks the entry as spent. Erasing waits until after the loop, so indexes do
        // not shift under it.
        calls_[i].due = -1;
        if (Component* c = call.target.Get()) Invoke(*c, call.operation);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c.due < 0; }), calls_.end());
}

}  // namespace twinhand
