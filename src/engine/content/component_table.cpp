/*
 * Builds the Markdown table in one pass over the registry, a row per type; a field's kind and
 * default come from calls that take the registry too.
 */
#include "engine/content/component_table.h"

namespace twinhand {

std::string ComponentTable(const TypeRegistry& registry) {
    std::string out = "| type | fields: content value (default) | operations |\n|---|---|---|\n";
    for (const auto& type : registry.Types()) {
        std::string fields;
        for (const FieldInfo& f : type->fields) {
            if (!fields.empty()) fields += "; ";
            fields += "`" + f.name + "` " + f.kind(registry);
            const std::string shown = f.shownDefault(registry);
            // Fields without a default to show get no empty brackets.
            if (!shown.empty()) fields += " (" + shown + ")";
        }
        std::string operations;
        for (const OperationInfo& o : type->operations) {
            if (!operations.empty()) operations += ", ";
            operations += o.name;
        }
        // A type without a create function is marked as a record.
        out += "| `" + type->name + "`" + (type->create ? "" : " (record)") + " | " +
               (fields.empty() ? "none" : fields) + " | " + operations + " |\n";
    }
    return out;
}

}  // namespace twinhand
