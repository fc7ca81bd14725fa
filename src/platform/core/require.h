#pragma once
// Faults of content met inside a callback: gameplay code states what it needs, and a missing
// reference or an index out of range abandons the rest of that callback (or routine step) with one
// warning naming the object, the component and the fault. The frame goes on.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace twinhand {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseFault(const std::string& what);

template <class T>
T& Require(const Weak<T>& handle, const char* what) {
    T* t = handle.Get();
    if (!t) RaiseFault(std::string("missing reference '") + what + "'");
    return *t;
}

template <class T>
T& Require(T* pointer, const char* what) {
    if (!pointer) RaiseFault(std::string("missing reference '") + what + "'");
    return *pointer;
}

template <class T>
T& RequireAt(std::vector<T>& list, long long index, const char* what) {
    if (index < 0 || index >= static_cast<long long>(list.size()))
        RaiseFault(std::string("index ") + std::to_string(index) + " out of range of '" + what + "' (size " +
                   std::to_string(list.size()) + ")");
    return list[static_cast<size_t>(index)];
}

}  // namespace twinhand
