/*
 * Compiles the JSON files of a content folder into blueprints and animator controllers, and hands
 * blueprints to a world to build. Load compiles each scene listed in scenes/index.json with the
 * templates and controllers it names; otherwise those two are compiled on first request. A
 * short-lived ContentCompiler does the work and stores results in the library's maps, which serve
 * later requests. A blueprint takes two passes: CompileNode builds the tree and numbers its id
 * scopes, then Finish indexes the ids and checks the fields, as a reference may point at any
 * object. Faults are collected, but a breached limit is thrown and ends the load.
 */
#include "engine/content/content_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "engine/content/blueprint_builder.h"
#include "engine/content/content_file.h"
#include "engine/content/suggestion.h"
#include "engine/core/world.h"

namespace twinhand {

namespace {

// Carries one finished message, file and place included. The depth and object limits throw it, and
// so does every fault on the controller path; CheckController turns the latter back into an
// ordinary fault.
struct CompileError {
    std::string line;
};

// A load reports every fault it finds, up to this many (the rest are counted), so that a designer
// fixes a batch at once; past it the faults are mostly echoes of the first ones.
constexpr size_t kMaxFaults = 20;

// A file may name its JSON Schema (for editors) at its top; the loader ignores it.
constexpr const char* kSchemaKey = "$schema";

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Names quoted from a file may hold control characters ("a\nb" as a key): escaped, so that an
// error stays one line.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        // Unsigned, because where char is signed the bytes of UTF-8 letters would be negative and
        // fall under 0x20. They pass through unchanged, while byte 0x1b comes out as \x1b.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\t')
            out += "\\t";
        else if (ch == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7f) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Where the first number outside a string that overflows a double starts (npos when none).
size_t FirstHugeNumber(const std::string& text) {
    // The scan runs only after the parser has refused a number, so it needs no full grammar.
    // Strings are skipped, so that digits in a name do not count, and each run of number
    // characters is taken whole. For 1e400 strtod answers infinity, which isfinite turns down.
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-') {
            size_t end = i;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end])) ++end;
            if (!std::isfinite(std::strtod(text.substr(i, end - i).c_str(), nullptr))) return i;
            // The loop's own ++i then lands on the first character after the number.
            i = end - 1;
        }
    }
    return std::string::npos;
}

// Where a key appears a second time in one object of a JSON text (npos when none). The parser
// would keep the last silently, hiding an authoring slip.
size_t FirstDuplicateKey(const std::string& text, std::string& key) {
    // One entry for each object or array still open, the innermost last. expectKey tells a key
    // from a string value: '{' and a ',' in an object set it, and the key itself clears it, so in
    // {"a": "a"} the second "a" is not a key. The text has already parsed when this runs, so the
    // syntax is not checked again.
    struct Open {
        bool object;
        bool expectKey;
        std::set<std::string> keys;
    };
    std::vector<Open> open;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (!open.empty() && open.back().object && open.back().expectKey) {
                open.back().expectKey = false;
                // Overwritten by each key met, so key means something to the caller only when a
                // place is returned.
                key = text.substr(start + 1, i - start - 1);
                if (!open.back().keys.insert(key).second) return start;
            }
        } else if (ch == '{' || ch == '[') {
            // Arrays get an entry too, so that commas and strings inside one are not taken for
            // those of the object around it.
            open.push_back({ch == '{', ch == '{', {}});
        } else if (ch == '}' || ch == ']') {
            if (!open.empty()) open.pop_back();
        } else if (ch == ',' && !open.empty() && open.back().object) {
            open.back().expectKey = true;
        }
    }
    return std::string::npos;
}

// Enters the ids of a tree in the blueprint's maps, one map per scope. The maps point at the
// nodes, so the tree must already stand in its final place in bp.roots. Two instances of one
// template do not clash, since each has scopes of its own; within one scope the first node keeps
// the id and the second is a fault. The root of an instance can be entered twice: under the
// template's id inside, and under outerId in the scope around it.
void AddScopeIds(Blueprint& bp, const BlueprintNode& node, const std::string& file, std::vector<std::string>& faults) {
    auto add = [&](const std::string& id, int scope) {
        if (id.empty()) return;
        if (!bp.scopes[static_cast<size_t>(scope)].emplace(id, &node).second)
            faults.push_back(file + ": id '" + id + "' is used twice");
    };
    add(node.id, node.scope);
    if (node.outerScope >= 0) add(node.outerId, node.outerScope);
    for (const BlueprintNode& c : node.children) AddScopeIds(bp, c, file, faults);
}

// Used only to suggest a near name when an override's path does not match.
std::vector<std::string> ChildNames(const BlueprintNode& node) {
    std::vector<std::string> names;
    for (const BlueprintNode& c : node.children) names.push_back(c.name);
    return names;
}

std::vector<std::string> ComponentNames(const BlueprintNode& node) {
    std::vector<std::string> names;
    for (const BlueprintComponent& c : node.components) names.push_back(c.type->name);
    return names;
}

// Renumbers the scopes of a copied template tree to follow those of the blueprint it joins.
void OffsetScopes(BlueprintNode& node, int offset) {
    // With an offset of 3, scopes 0 and 1 become 3 and 4. The outer scope and the scopes noted for
    // single fields must move by the same amount, or references in a nested instance would be
    // looked up among the wrong ids. A negative outerScope means there is none and stays as it is.
    node.scope += offset;
    if (node.outerScope >= 0) node.outerScope += offset;
    for (BlueprintComponent& c : node.components)
        for (auto& [field, scope] : c.fieldScopes) scope += offset;
    for (BlueprintNode& c : node.children) OffsetScopes(c, offset);
}

// Components copied from a template keep naming its file in messages.
void NameFile(BlueprintNode& node, const std::string& file) {
    // Only empty names are filled, so a component that came through a nested template, or one
    // changed by an override there, keeps the file that was named first.
    for (BlueprintComponent& c : node.components)
        if (c.file.empty()) c.file = file;
    for (BlueprintNode& child : node.children) NameFile(child, file);
}

// Returns the highest scope number in the tree, not how many there are; Finish adds one to size
// its list.
int CountScopes(const BlueprintNode& node) {
    int top = node.scope;
    for (const BlueprintNode& c : node.children) top = std::max(top, CountScopes(c));
    return top;
}

// The faults one per line (each made one line), the first kMaxFaults of them.
std::string JoinFaults(const std::vector<std::string>& faults) {
    std::string out;
    for (size_t i = 0; i < faults.size() && i < kMaxFaults; ++i) out += (i ? "\n" : "") + OneLine(faults[i]);
    // With 23 faults, 20 lines are followed by "... and 3 more faults".
    if (faults.size() > kMaxFaults)
        out += "\n... and " + std::to_string(faults.size() - kMaxFaults) + " more faults (fix these first)";
    return out;
}

}  // namespace

// Returns the parsed document, or nullopt with error set to a message that starts with the file's
// name. Duplicate keys are searched for in the text after a successful parse, because the document
// no longer shows them.
std::optional<Json> ReadJsonFile(const std::string& contentDir, const std::string& relative, std::string& error) {
    const std::string& shownName = relative;
    std::string text;
    if (!ReadContentFile(contentDir, relative, content_limits::kJsonBytes, text, error)) return std::nullopt;
    try {
        Json doc = Json::parse(text);
        std::string key;
        if (const size_t place = FirstDuplicateKey(text, key); place != std::string::npos) {
            error =
                shownName + ": " + LineColumn(text, place) + ": \"" + key + "\" appears twice in one object; keep one";
            return std::nullopt;
        }
        return doc;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Keeps only what follows the last ": ", dropping the parser's own prefix with its
        // position, which LineColumn gives here.
        const size_t colon = what.rfind(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        // The parser counts bytes from 1 and LineColumn from 0. A byte of 0 is passed as it is,
        // since subtracting from an unsigned 0 would wrap.
        error = shownName + ": " + LineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": malformed JSON: " + what;
        return std::nullopt;
    } catch (const Json::out_of_range&) {
        // A number too large for a double ("1e400"); the parser does not say where.
        const size_t place = FirstHugeNumber(text);
        error = shownName + ": " + (place == std::string::npos ? "" : LineColumn(text, place) + ": ") +
                "number too large (expected a number within about 1e308)";
        return std::nullopt;
    }
}

// Turns content files into blueprints, checking every name, value and reference. Every fault
// found is kept (Faults()) and the check goes on past it where the rest can still be read: a
// faulty key, component or field is left out, a template that cannot be read leaves its instances
// empty. A library with faults is not used.
class ContentCompiler final : public CheckContext {
public:
    ContentCompiler(const ContentLibrary& library) : library_(library) {}

    [[nodiscard]] const std::vector<std::string>& Faults() const { return faults_; }

    // A fault already reported is not repeated (a template's own faults are met again in each of
    // its instances).
    void Fault(std::string line) {
        if (std::find(faults_.begin(), faults_.end(), line) == faults_.end()) faults_.push_back(std::move(line));
    }

    // Returns a blueprint even when the file cannot be read or has the wrong form, only an empty
    // one. The caller can then go on to the next scene and collect its faults as well.
    std::unique_ptr<Blueprint> CompileScene(const std::string& relative) {
        auto bp = std::make_unique<Blueprint>();
        bp->file = relative;
        std::string error;
        const auto doc = ReadJsonFile(library_.dir_, relative, error);
        if (!doc) {
            Fault(error);
            return bp;
        }
        if (!doc->is_object()) {
            Fault(relative + ": expected an object with \"objects\"");
            return bp;
        }
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "objects" && it.key() != kSchemaKey)
                Fault(relative + ": " + it.key() + ": unknown key (expected \"objects\")" +
                      DidYouMean(it.key(), {"objects"}));
        // A scene without "objects" is an empty scene, not a fault.
        const Json& objects = doc->contains("objects") ? (*doc)["objects"] : Json::array();
        if (!objects.is_array()) {
            Fault(relative + ": objects: expected a list of objects");
            return bp;
        }
        // Scope 0 is the scene's own. The counter holds the next free number, is shared by all the
        // roots, and moves on at each instance by the number of scopes in its template.
        int scopes = 1;
        for (size_t i = 0; i < objects.size(); ++i) {
            BlueprintNode node;
            CompileNode(*bp, objects[i], "objects[" + std::to_string(i) + "]", 0, scopes, node, 1);
            bp->roots.push_back(std::move(node));
        }
        // Must wait until the last root is in: growing the vector moves the nodes, and Finish
        // stores pointers to them.
        Finish(*bp, scopes);
        return bp;
    }

    // Compiles (or finds) a template; the pointer is stable for the library's life. A template
    // with faults (each reported once) is kept aside so that its instances still have their
    // shape, which spares echoes of the same fault; nullptr when it cannot be read at all.
    const Blueprint* CompileTemplate(const std::string& name, const std::string& usedAt) {
        if (!IsPlainRelativePath(name)) {
            Fault(usedAt + ": template name '" + name + "' must be a plain path inside content/templates");
            return nullptr;
        }
        // Asked before compiling_ on purpose. During its Finish a template is in both, and its
        // tree is already built and can be copied. While the tree is still being built the name is
        // only in compiling_, and an instance of it there would have to contain itself without
        // end, which is the fault reported below.
        auto found = library_.templates_.find(name);
        if (found != library_.templates_.end()) return found->second.get();
        if (auto faulty = faulty_.find(name); faulty != faulty_.end()) return faulty->second.get();
        if (unreadable_.count(name)) return nullptr;
        if (compiling_.count(name)) {
            Fault(usedAt + ": template '" + name + "' includes itself");
            return nullptr;
        }
        // Limits that guard memory and the stack end the load at once (CompileError).
        if (compiling_.size() >= static_cast<size_t>(content_limits::kNestingDepth))
            throw CompileError{usedAt + ": template '" + name + "' is reached through more than " +
                               std::to_string(content_limits::kNestingDepth) +
                               " templates inside each other; flatten the chain"};
        auto bp = std::make_unique<Blueprint>();
        bp->file = "templates/" + name + ".json";
        std::string error;
        const auto doc = ReadJsonFile(library_.dir_, bp->file, error);
        if (!doc) {
            Fault(error + "; used by " + usedAt);  // which file asked for it
            // Later instances then get nullptr at once, without another read of the file and
            // without a further fault for each place that uses it.
            unreadable_.insert(name);
            return nullptr;
        }
        compiling_.insert(name);
        // Faults of nested templates that are first met during this compile count too, so this
        // template is set aside together with them.
        const size_t faultsBefore = faults_.size();
        int scopes = 1;
        BlueprintNode root;
        CompileNode(*bp, *doc, "(root)", 0, scopes, root, 1);
        bp->roots.push_back(std::move(root));
        Blueprint* raw = bp.get();
        // Listed while it is checked: a template may copy itself at run time (a field naming it).
        library_.templates_[name] = std::move(bp);
        Finish(*raw, scopes);
        compiling_.erase(name);
        if (faults_.size() > faultsBefore) {
            // Only the ownership moves. The blueprint stays at the address in raw, so instances
            // can still copy its tree, but the library no longer offers it.
            faulty_[name] = std::move(library_.templates_[name]);
            library_.templates_.erase(name);
        }
        return raw;
    }

    std::string CheckObjectRef(const std::string& ref, bool (*fits)(const Component&)) override {
        // The lookup starts from current_ and scope_, which CheckNode has set for the field at
        // hand. An empty answer means the reference is good. When fits is null any object will do;
        // otherwise one of the object's components must pass it, and a prototype is asked because
        // no component of the blueprint has been built at this point.
        const BlueprintNode* node = current_->FindNode(scope_, ref, nullptr);
        if (ThroughHollow(ref)) return "";  // the template that would hold it is reported
        if (!node) return "reference " + ref + " names no object";
        if (!fits) return "";
        for (const BlueprintComponent& c : node->components)
            if (fits(Prototype(*c.type))) return "";
        return "reference " + ref + " names an object without a component of the type this field needs";
    }
    // A template or controller that cannot be loaded has its own faults reported, naming the file
    // that asked for it; the field that names it adds none.
    std::string CheckTemplate(const std::string& name) override {
        if (compiling_.count(name)) return "";  // a template may copy itself at run time
        // Compiling another template moves current_ and scope_ to that template. Both are put back
        // because CheckNode still has fields of the present blueprint to check. A CompileError is
        // not caught here, so a breached limit passes through and ends the load.
        Blueprint* saved = current_;
        const int savedScope = scope_;
        CompileTemplate(name, current_->file);
        current_ = saved;
        scope_ = savedScope;
        return "";
    }
    std::string CheckController(const std::string& name) override {
        // CompileController throws even for an ordinary fault in the controller's file. Caught
        // here, it becomes one entry in the list and the check of the other fields goes on.
        try {
            CompileController(name, current_->file);
        } catch (const CompileError& e) {
            Fault(e.line);
        }
        return "";
    }
    const TypeRegistry& Registry() const override { return *library_.types_; }

    // Whether a reference leads through an instance of a template that could not be read.
    [[nodiscard]] bool ThroughHollow(const std::string& ref) const {
        // For "Arm/Hand/Tip" this tries "Arm", then "Arm/Hand", then the whole reference, where
        // end is npos and substr takes everything. It stops at the first prefix that names
        // nothing, so a missing object is excused only when a hollow instance lies on the way to
        // it.
        for (size_t end = ref.find('/');; end = ref.find('/', end + 1)) {
            const BlueprintNode* node = current_->FindNode(scope_, ref.substr(0, end), nullptr);
            if (node && node->hollow) return true;
            if (!node || end == std::string::npos) return false;
        }
    }

    // Compiles (or finds) a controller; the pointer is stable for the library's life.
    const AnimatorController* CompileController(const std::string& name, const std::string& usedBy) {
        if (!IsPlainRelativePath(name))
            throw CompileError{usedBy + ": controller name '" + name +
                               "' must be a plain path inside content/animators"};
        auto found = library_.controllers_.find(name);
        if (found != library_.controllers_.end()) return found->second.get();
        const std::string file = "animators/" + name + ".json";
        Json doc;
        try {
            doc = Read(file);
        } catch (const CompileError& e) {
            throw CompileError{e.line + "; used by " + usedBy};
        }
        // Erasing by key works on objects only; a document of another kind goes on unchanged to
        // CompileAnimatorController.
        if (doc.is_object()) doc.erase(kSchemaKey);
        auto controller = std::make_unique<AnimatorController>();
        std::string error;
        if (!CompileAnimatorController(doc, file, library_.controllerRecords_, *controller, error))
            throw CompileError{error};
        // Stored only once it has compiled, so a controller with a fault is read again at the next
        // request. The map owns it through a pointer, which keeps its address the same as more are
        // added.
        return (library_.controllers_[name] = std::move(controller)).get();
    }

private:
    // ReadJsonFile for code that works with exceptions: a missing document becomes a CompileError
    // with the same message.
    Json Read(const std::string& relative) {
        std::string error;
        auto doc = ReadJsonFile(library_.dir_, relative, error);
        if (!doc) throw CompileError{error};
        return std::move(*doc);
    }

    // Reads [x, y, z] (or one number, when allowUniform) into out; a fault when it is not.
    void ReadVec3(const Json& v, const std::string& where, bool allowUniform, Vec3& out) {
        if (allowUniform && v.is_number()) {
            out = Vec3(v.get<float>());
        } else if (!CheckNumbers(v, 3).empty()) {
            // A faulty value leaves out untouched, so the node keeps its default or, on an
            // instance, the template's value.
            Fault(where + ": expected [x, y, z]" + (allowUniform ? " or one number" : ""));
        } else {
            out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        }
    }

    // Appends one component to node, or nothing when the entry is faulty. The values are only
    // stored here, as the whole JSON object with its "type"; CheckNode looks at them once the ids
    // are indexed.
    void CompileComponent(const Json& c, const std::string& where, BlueprintNode& node) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fault(file() + ": " + where + ": expected an object with a \"type\"");
            return;
        }
        const std::string type = c["type"].get<std::string>();
        const ReflectedType* info = library_.types_->Find(type);
        // A record type has no create function and cannot stand on an object by itself, so it
        // counts as unknown here and is left out of the suggestions.
        if (!info || !info->create) {
            std::vector<std::string> names;
            for (const auto& t : library_.types_->Types())
                if (t->create) names.push_back(t->name);
            Fault(file() + ": " + where + ".type: unknown component type '" + type + "'" + DidYouMean(type, names));
            return;
        }
        node.components.push_back({info, c, where});
    }

    // depth: of this object in its scene or template, a root being 1.
    void CompileNode(Blueprint& bp, const Json& j, const std::string& where, int scope, int& scopes,
                     BlueprintNode& node, int depth) {
        // Fills node from one JSON object: first the copy of the template, if it is an instance,
        // then the object's own keys over it, then its children. The scope is that of the place
        // where the object is written, and scopes is the next free number for the whole blueprint.
        // A faulty key leaves the earlier value in place and the walk goes on.
        current_ = &bp;
        node.scope = scope;
        if (!j.is_object()) {
            Fault(bp.file + ": " + where + ": expected an object");
            return;
        }
        // Level 64 still passes and level 65 ends the load.
        if (depth > content_limits::kNestingDepth)
            throw CompileError{bp.file + ": " + where + ": objects nest more than " +
                               std::to_string(content_limits::kNestingDepth) +
                               " deep (children and templates inside each other)"};
        static const std::vector<std::string> kKeys = {"id",         "name",     "tag",      "layer",
                                                       "active",     "position", "rotation", "scale",
                                                       "components", "children", "instance", "set"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end() &&
                !(it.key() == kSchemaKey && where == "(root)"))
                Fault(bp.file + ": " + where + "." + it.key() + ": unknown key" + DidYouMean(it.key(), kKeys));

        const bool instance = j.contains("instance");
        const Blueprint* t = nullptr;
        if (instance) {
            if (!j["instance"].is_string())
                Fault(bp.file + ": " + where + ".instance: expected a template name");
            else
                t = CompileTemplate(j["instance"].get<std::string>(), bp.file + ": " + where + ".instance");
            // CompileTemplate may leave current_ on the template it compiled, and file() would
            // then name the wrong file in the messages below.
            current_ = &bp;
        }
        if (t) {
            const std::string name = j["instance"].get<std::string>();
            // Checked before the copy: the expansion itself is what would exhaust memory.
            if (depth - 1 + t->depth > content_limits::kNestingDepth)
                throw CompileError{bp.file + ": " + where + ".instance: template '" + name + "' is " +
                                   std::to_string(t->depth) + " objects deep, so objects here nest more than " +
                                   std::to_string(content_limits::kNestingDepth) + " deep"};
            // Counts the whole copy, nested templates included. Children written at the instance
            // are not in this number; each is counted by its own CompileNode call.
            AddObjects(bp, t->objects, where + ".instance: template '" + name + "'");
            // The template's root takes the place of the instance itself, hence the minus one: a
            // template 4 deep, used at depth 3, reaches depth 6.
            bp.depth = std::max(bp.depth, depth - 1 + t->depth);
            // Replaces the whole node, scope and ids included, so the keys of the instance can
            // only be applied after this.
            node = t->roots.front();
            NameFile(node, t->file);
            // With the counter at 1 and a template of 2 scopes, the copy's scopes 0 and 1 become 1
            // and 2, and the counter then moves to 3.
            OffsetScopes(node, scopes);
            scopes += static_cast<int>(t->scopes.size());
        } else {
            AddObjects(bp, 1, where);
            bp.depth = std::max(bp.depth, depth);
            // Set when an instance has no template to copy. ThroughHollow looks for this mark, so
            // that references into the missing part are not reported as well.
            node.hollow = instance;
            // An instance without a "name" keeps the name of its template's root instead.
            if (!j.contains("name")) node.name = "Object";
        }
        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty() ||
                j["id"].get<std::string>().find('/') != std::string::npos) {
                Fault(bp.file + ": " + where + ".id: expected a name without '/'");
            } else if (instance) {
                // An instance keeps its template's ids inside and answers to this one outside.
                node.outerId = j["id"].get<std::string>();
                node.outerScope = scope;
            } else {
                node.id = j["id"].get<std::string>();
            }
        }
        // Children written at an instance belong to the file that writes them, so their ids and
        // references live in the scope around the instance and not in the template's.
        const int ownScope = instance ? scope : node.scope;
        if (j.contains("name")) {
            if (!j["name"].is_string())
                Fault(bp.file + ": " + where + ".name: expected a string");
            else
                node.name = j["name"].get<std::string>();
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string())
                Fault(bp.file + ": " + where + ".tag: expected a string");
            else
                node.tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            // Compared as long long before it is narrowed to int, so that 4294967296 is refused
            // and cannot wrap round to layer 0.
            if (!j["layer"].is_number_integer() || j["layer"].get<long long>() < 0 || j["layer"].get<long long>() > 31)
                Fault(bp.file + ": " + where + ".layer: expected a layer 0..31");
            else
                node.layer = j["layer"].get<int>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                Fault(bp.file + ": " + where + ".active: expected true or false");
            else
                node.active = j["active"].get<bool>();
        }
        if (j.contains("position")) ReadVec3(j["position"], bp.file + ": " + where + ".position", false, node.position);
        if (j.contains("rotation")) ReadVec3(j["rotation"], bp.file + ": " + where + ".rotation", false, node.rotation);
        if (j.contains("scale")) ReadVec3(j["scale"], bp.file + ": " + where + ".scale", true, node.scale);
        if (j.contains("components")) {
            const Json& cs = j["components"];
            if (!cs.is_array()) Fault(bp.file + ": " + where + ".components: expected a list");
            for (size_t i = 0; cs.is_array() && i < cs.size(); ++i) {
                // A faulty entry adds nothing. Without this comparison back() could be a component
                // of the template, and its fields would be given the wrong scope.
                const size_t before = node.components.size();
                CompileComponent(cs[i], where + ".components[" + std::to_string(i) + "]", node);
                // Components added to an instance belong to the place of the instance.
                if (instance && node.components.size() > before)
                    for (auto f = cs[i].begin(); f != cs[i].end(); ++f)
                        node.components.back().fieldScopes[f.key()] = scope;
            }
        }
        // Runs after "components" and before "children". A path can therefore reach the template's
        // objects and the components just added to the instance, but not the children written
        // beside it.
        if (j.contains("set")) {
            if (!instance)
                Fault(bp.file + ": " + where + ".set: only an instance can set values");
            else if (t)  // a template that cannot be read has nothing to set
                ApplyOverrides(j["set"], where + ".set", node, scope);
        }
        if (j.contains("children")) {
            const Json& cs = j["children"];
            if (!cs.is_array()) {
                Fault(bp.file + ": " + where + ".children: expected a list");
                return;
            }
            for (size_t i = 0; i < cs.size(); ++i) {
                BlueprintNode child;
                CompileNode(bp, cs[i], where + ".children[" + std::to_string(i) + "]", ownScope, scopes, child,
                            depth + 1);
                current_ = &bp;
                // On an instance the template's own children are already in the list, and these
                // follow them. A path that meets two children of one name therefore finds the
                // template's.
                node.children.push_back(std::move(child));
            }
        }
    }

    // Counts objects into the blueprint; what names where they come from.
    static void AddObjects(Blueprint& bp, long long count, const std::string& what) {
        // Added before the test: with 49995 objects so far, an instance of 10 makes 50005 and ends
        // the load before anything is copied.
        bp.objects += count;
        if (bp.objects > content_limits::kObjectsPerBlueprint)
            throw CompileError{bp.file + ": " + what + " brings the objects of " + bp.file + " to " +
                               std::to_string(bp.objects) + ", more than the limit of " +
                               std::to_string(content_limits::kObjectsPerBlueprint) + " in one scene or template"};
    }

    // "set": {"Child/Path/Type.field": value} changes fields of the copied template.
    void ApplyOverrides(const Json& set, const std::string& where, BlueprintNode& root, int outerScope) {
        if (!set.is_object()) {
            Fault(file() + ": " + where + ": expected an object");
            return;
        }
        for (auto it = set.begin(); it != set.end(); ++it) ApplyOverride(it.key(), it.value(), where, root, outerScope);
    }

    void ApplyOverride(const std::string& key, const Json& value, const std::string& where, BlueprintNode& root,
                       int outerScope) {
        {
            const std::string at = file() + ": " + where + "." + key;
            // The last dot splits off the field, and the last slash before it splits the child
            // path from the component type: "Arm/Hand/Light.color" gives the path "Arm/Hand", the
            // type "Light" and the field "color". A child's name may thus hold a dot, while a
            // field's name cannot.
            const size_t dot = key.rfind('.');
            if (dot == std::string::npos) {
                Fault(at + ": expected \"[Child/Path/]Component.field\"");
                return;
            }
            std::string target = key.substr(0, dot);
            const std::string field = key.substr(dot + 1);
            // Without a slash the key means a component of the template's root itself.
            BlueprintNode* node = &root;
            const size_t slash = target.rfind('/');
            if (slash != std::string::npos) {
                const std::string path = target.substr(0, slash);
                target = target.substr(slash + 1);
                size_t start = 0;
                while (start < path.size()) {
                    size_t end = path.find('/', start);
                    if (end == std::string::npos) end = path.size();
                    const std::string name = path.substr(start, end - start);
                    BlueprintNode* next = nullptr;
                    for (BlueprintNode& c : node->children)
                        if (c.name == name) {
                            next = &c;  // the first with that name, as references find it
                            break;
                        }
                    // One unknown step gives up this override only; ApplyOverrides goes on with
                    // the next key.
                    if (!next) {
                        Fault(at + ": the template has no child '" + name + "'" + DidYouMean(name, ChildNames(*node)));
                        return;
                    }
                    node = next;
                    start = end + 1;
                }
            }
            // Takes the first component of that type, so a second one of the same type on the
            // object cannot be reached by a key.
            BlueprintComponent* comp = nullptr;
            for (BlueprintComponent& c : node->components)
                if (c.type->name == target) {
                    comp = &c;
                    break;
                }
            if (!comp) {
                Fault(at + ": the object has no component " + target + DidYouMean(target, ComponentNames(*node)));
                return;
            }
            // Only stored here. Whether the component has such a field, and whether the value fits
            // it, comes out when CheckNode runs on the finished tree.
            comp->fields[field] = value;
            // A reference in the value was written outside the template, so its names are looked
            // up in the outer scope, while the component's other fields keep the scopes they had.
            comp->fieldScopes[field] = outerScope;
            comp->path = where + "." + key.substr(0, dot);  // the field's own name follows in messages
            comp->file = file();
        }
    }

    // Every field of every component is checked (each fault reported); the conditions between a
    // component's fields only when its fields are sound.
    void CheckNode(const BlueprintNode& node) {
        for (const BlueprintComponent& c : node.components) {
            // A component copied from a template names the template's file and its path there. Its
            // fault thus has the same text in each instance, which is what lets Fault keep just
            // one.
            const std::string at = (c.file.empty() ? current_->file : c.file) + ": " + c.path + ".";
            bool sound = true;
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
                // CompileComponent stored the entry whole, and "type" is not a field of the
                // component.
                if (it.key() == "type") continue;
                // Set anew for each field, because an override can give a single field another
                // scope than its object has, and CheckField comes back to this class to look up
                // references.
                scope_ = c.ScopeOf(it.key(), node.scope);
                const std::string e = CheckField(*c.type, it.key(), it.value(), *this);
                if (!e.empty()) {
                    Fault(at + e);
                    sound = false;
                }
            }
            if (sound && c.type->check)
                if (const std::string e = c.type->check(c.fields); !e.empty()) Fault(at + e);
        }
        for (const BlueprintNode& child : node.children) CheckNode(child);
    }

    // The second pass, run when the tree stands complete in bp.roots. The ids of all the roots are
    // entered before the first field is checked, since a field of the first root may refer to the
    // last one. Complete comes after the checks.
    void Finish(Blueprint& bp, int scopes) {
        current_ = &bp;
        int top = 0;
        for (const BlueprintNode& r : bp.roots) top = std::max(top, CountScopes(r));
        // AddScopeIds uses scope numbers as indexes here, so the list must reach past the highest
        // number in the tree. Its size is also what an instance of this blueprint adds to the
        // counter, so scopes without ids still need their empty map.
        bp.scopes.assign(static_cast<size_t>(std::max(scopes, top + 1)), {});
        for (const BlueprintNode& r : bp.roots) AddScopeIds(bp, r, bp.file, faults_);
        for (const BlueprintNode& r : bp.roots) CheckNode(r);
        bp.Complete();
    }

    [[nodiscard]] const std::string& file() const { return current_->file; }

    // One unattached copy per component type, to ask what a referenced component is.
    const Component& Prototype(const TypeInfo& type) {
        std::unique_ptr<Component>& p = prototypes_[&type];
        // Made when first asked for and then kept, so the reference returned stays good while the
        // compiler lives.
        if (!p) p = type.create();
        return *p;
    }

    // Const, yet compiling adds to its templates_ and controllers_. They serve as a cache, which
    // lets the const methods Template and Controller fill them on demand.
    const ContentLibrary& library_;
    // With scope_, the place the present check belongs to: messages take their file from it and
    // reference lookups start there. A nested compile changes both, so code that goes on
    // afterwards must put them back.
    Blueprint* current_ = nullptr;
    int scope_ = 0;
    std::vector<std::string> faults_;
    // The templates being compiled right now, each reached from the one before. The size is
    // therefore the length of that chain, which the nesting limit is compared with.
    std::set<std::string> compiling_;
    std::set<std::string> unreadable_;
    // Owns the templates set aside for their faults. They last only as long as the compiler, so no
    // pointer to one may outlive it.
    std::map<std::string, std::unique_ptr<Blueprint>> faulty_;
    std::map<const TypeInfo*, std::unique_ptr<Component>> prototypes_;
};

// The type registry is kept by address and must outlive the library. The controller records go
// into a registry of the library's own, filled here because compiling a controller needs it.
ContentLibrary::ContentLibrary(std::string dir, const TypeRegistry& types) : dir_(std::move(dir)), types_(&types) {
    RegisterControllerRecords(controllerRecords_);
}

// Reads no file, so a faulty folder shows only when Template or Controller is asked for something.
// The scene list stays empty: Scene answers null for every index and BuildScene builds nothing.
std::unique_ptr<ContentLibrary> ContentLibrary::Open(const std::string& contentDir, const TypeRegistry& types) {
    return std::unique_ptr<ContentLibrary>(new ContentLibrary(contentDir, types));
}

// Returns the library with error untouched, or null with the faults in error. A bad entry in the
// index is passed over so that the other scenes are still checked in the same run. That cannot
// shift the build indexes of a library in use, as a single fault is enough for the whole library
// to be dropped.
std::unique_ptr<ContentLibrary> ContentLibrary::Load(const std::string& contentDir, const TypeRegistry& types,
                                                     std::string& error) {
    std::unique_ptr<ContentLibrary> lib(new ContentLibrary(contentDir, types));
    ContentCompiler compiler(*lib);
    // A limit that guards memory or the stack ends the load at once (CompileError).
    try {
        std::string readError;
        auto index = ReadJsonFile(contentDir, "scenes/index.json", readError);
        if (!index) {
            compiler.Fault(readError);
        } else if (!index->is_object() || !index->contains("scenes") || !(*index)["scenes"].is_array()) {
            compiler.Fault("scenes/index.json: scenes: expected a list of scene names");
        } else {
            const Json& scenes = (*index)["scenes"];
            for (size_t i = 0; i < scenes.size(); ++i) {
                const std::string where = "scenes/index.json: scenes[" + std::to_string(i) + "]";
                if (!scenes[i].is_string()) {
                    compiler.Fault(where + ": expected a scene name");
                    continue;
                }
                const std::string name = scenes[i].get<std::string>();
                if (!IsPlainRelativePath(name)) {
                    compiler.Fault(where + ": scene name '" + name + "' must be a plain path inside content/scenes");
                    continue;
                }
                // The position in this list is the build index that Scene takes.
                lib->scenes_.push_back(compiler.CompileScene("scenes/" + name + ".json"));
            }
        }
    } catch (const CompileError& e) {
        // Joins the faults collected before the limit was hit, so those are reported along with
        // it.
        compiler.Fault(e.line);
    }
    if (compiler.Faults().empty()) return lib;
    error = JoinFaults(compiler.Faults());
    return nullptr;
}

// Null for an index outside the list, negative ones included. The library keeps ownership of the
// blueprint.
const Blueprint* ContentLibrary::Scene(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return nullptr;
    return scenes_[static_cast<size_t>(buildIndex)].get();
}

const Blueprint* ContentLibrary::Template(const std::string& name, std::string* error) const {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    // The compiler is local, and the templates it set aside go with it. After a fault, compiled
    // may point at one of those, so null is returned instead. The caller may pass no error string
    // when the reason does not matter.
    ContentCompiler compiler(*this);
    const Blueprint* compiled = nullptr;
    try {
        compiled = compiler.CompileTemplate(name, "template request");
    } catch (const CompileError& e) {
        compiler.Fault(e.line);
    }
    if (compiler.Faults().empty()) return compiled;
    if (error) *error = JoinFaults(compiler.Faults());
    return nullptr;
}

// Answers from the cache or compiles now. The first fault ends the compile, so error holds that
// one alone, still passed through JoinFaults to keep it on one line.
const AnimatorController* ContentLibrary::Controller(const std::string& name, std::string* error) const {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second.get();
    ContentCompiler compiler(*this);
    try {
        return compiler.CompileController(name, "controller request");
    } catch (const CompileError& e) {
        if (error) *error = JoinFaults({e.line});
        return nullptr;
    }
}

void ContentLibrary::BuildScene(World& world, int buildIndex, std::vector<std::string>& errors) const {
    // An index without a scene builds nothing and adds no error. The nulls stand for no parent and
    // no placement, so the objects become roots of the current scene at the positions the content
    // gives them.
    if (const Blueprint* scene = Scene(buildIndex))
        BuildBlueprint(world, *scene, *this, nullptr, nullptr, nullptr, &errors);
}

GameObject* ContentLibrary::BuildCopy(World& world, const TemplateRef& source, Transform* parent, const Vec3* position,
                                      const Quat* rotation) const {
    // An empty reference gives null instead of a copy. CompileTemplate puts exactly one root in a
    // blueprint, so front() below stands for the whole copy. No error list is passed, which sends
    // values that cannot be applied to the world's log.
    if (!source.blueprint || source.blueprint->roots.empty()) return nullptr;
    return BuildBlueprint(world, *source.blueprint, *this, parent, position, rotation, nullptr).front();
}

// Null when the world has no scene source, or one that is not a ContentLibrary, so callers must
// test the result.
const ContentLibrary* ContentOf(const World& world) { return dynamic_cast<const ContentLibrary*>(world.Scenes()); }

}  // namespace twinhand
