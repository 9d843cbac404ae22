/*
 * Turns layout JSON into trees of GameObjects, expanding and patching templates as JSON before
 * building objects from them. References by path may point at objects not built yet, so they wait
 * in deferred_ until Resolve runs over the finished roots. A scene takes two calls: BuildScene
 * returns roots the world does not hold yet, and Commit places and activates them. Instantiate
 * does the whole job for one template at run time. Problems in a layout surface as LayoutError
 * with the file and the JSON location.
 */
#include "engine/scene/LayoutBuilder.h"

#include "engine/object/ClassInfo.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutJson.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Limits template uses inside template uses. A template whose root uses the same template again
// adds to depth but not to level, so the object nesting limit alone would not stop it.
constexpr int kMaxTemplateDepth = 16;

std::string Escape(std::string_view key) {
    return LayoutJson::Escape(key);
}

// Reads of the loader's own keys that never throw: documents are checked first (LayoutJson), but
// patched nodes are assembled from pieces, so a wrong kind reads as absent rather than aborting.
bool IsTrue(const nlohmann::json& node, const char* key) {
    if (!node.is_object()) return false;
    auto it = node.find(key);
    // Only a JSON true counts: 1 or "true" reads as false.
    return it != node.end() && it->is_boolean() && it->get<bool>();
}

// Absent, of another kind and empty all read as "", so callers cannot tell them apart.
std::string StringOf(const nlohmann::json& node, const char* key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

// Field setters report errors through this; it knows the file and JSON location.
class LayoutBuilder::Context : public FieldContext {
public:
    Context(LayoutBuilder& builder, std::string file, std::string location, GameObject* templateRoot)
        : builder_(builder),
          file_(std::move(file)),
          location_(std::move(location)),
          templateRoot_(templateRoot) {}

    void DeferReference(std::string path, std::function<void(GameObject&)> assign) override {
        // Location() is taken now, as text, because the steps will have been popped by the time
        // Resolve needs it for an error.
        builder_.deferred_.push_back(
            Deferred{std::move(path), templateRoot_, std::move(assign), file_, Location()});
    }
    std::string Location() const override {
        // The object's own location followed by the keys being read: "/objects/0" with steps
        // "components", "2", "color" gives "/objects/0/components/2/color".
        std::string loc = location_;
        for (auto& step : steps_)
            loc += "/" + Escape(step);
        return loc;
    }
    void Push(std::string key) override { steps_.push_back(std::move(key)); }
    // Needs a matching Push before it; popping an empty steps_ is undefined behaviour.
    void Pop() override { steps_.pop_back(); }
    [[noreturn]] void Fail(std::string_view message) const override {
        throw LayoutError(file_, Location(), std::string(message));
    }

private:
    LayoutBuilder& builder_;
    std::string file_;
    std::string location_;
    std::vector<std::string> steps_;
    GameObject* templateRoot_;
};

std::vector<std::unique_ptr<GameObject>> LayoutBuilder::BuildScene(const nlohmann::json& layout,
                                                                   const std::string& file) {
    LayoutJson::CheckScene(layout, file);
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!layout.contains("objects")) return roots;
    const auto& objects = layout["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string location = "/objects/" + std::to_string(i);
        // A group may add several roots or none, so it appends to the list itself. Other nodes
        // become exactly one root, with no scope: outside a template, "./" paths have nothing to
        // start from.
        if (!BuildGroup(objects[i], file, location, roots))
            roots.push_back(BuildObject(objects[i], file, location, nullptr, false, 0, 1));
    }
    // Runs once, after the last root, so an object can refer to one that comes later in the list.
    Resolve(roots);
    return roots;
}

// A group template ({"objects": [...]}) used in a scene's object list adds each of its objects as
// a root of the scene. Its overrides name objects by paths that start with a root's name; each
// root is a template root of its own for "./" paths. False when `node` is not such a use.
bool LayoutBuilder::BuildGroup(const nlohmann::json& node, const std::string& file,
                               const std::string& location, std::vector<std::unique_ptr<GameObject>>& roots) {
    if (!node.is_object() || !node.contains("template") || !node["template"].is_string()) return false;
    std::string templateFile;
    // The template has to be loaded to learn whether it is a group. When it is not, this copy is
    // dropped and BuildObject loads the template again.
    nlohmann::json expanded =
        LoadTemplate(node["template"].get<std::string>(), file, location + "/template", templateFile);
    if (!IsGroup(expanded)) return false;
    for (auto it = node.begin(); it != node.end(); ++it) {
        // Keys such as "name" or "position" would be laid over a single root, which a group does
        // not have.
        if (it.key() != "template" && it.key() != "overrides" && it.key() != "comment")
            throw LayoutError(file, location + "/" + Escape(it.key()),
                              "a group template takes only \"overrides\", not \"" + it.key() + "\"");
    }
    // The roots become the children of a nameless holder, so override paths walk them by name.
    nlohmann::json holder = {{"children", expanded["objects"]}};
    if (node.contains("overrides")) {
        const auto& overrides = node["overrides"];
        // The path "" would select the holder itself rather than one of the roots.
        if (overrides.is_object() && overrides.contains(""))
            throw LayoutError(file, location + "/overrides/", "a group template has no single root to patch");
        ApplyPatch(holder, overrides, file, location + "/overrides");
    }
    const auto& members = holder["children"];
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (IsTrue(members[k], "__removed")) continue;
        // Location is counted in the template's file, and k also counts removed members, so the
        // index fits the patched list. Depth starts at 1 because using the group is already one
        // template use.
        roots.push_back(
            BuildObject(members[k], templateFile, "/objects/" + std::to_string(k), nullptr, true, 1, 1));
    }
    return true;
}

bool LayoutBuilder::IsGroup(const nlohmann::json& node) {
    // A "name" decides against a group: a node with both keys is handled as an ordinary object.
    return node.is_object() && node.contains("objects") && !node.contains("name");
}

void LayoutBuilder::Commit(std::vector<std::unique_ptr<GameObject>> roots) {
    // Place everything inactive-first so that references and names exist before the first Awake.
    std::vector<GameObject*> placed;
    // Holds the active flags from the layout while the roots are forced inactive; entry i belongs
    // to placed[i].
    std::vector<bool> wasActive;
    for (auto& root : roots) {
        // The raw pointer is taken before the move, since root need not hold the object
        // afterwards.
        GameObject* raw = root.get();
        wasActive.push_back(raw->active_);
        raw->active_ = false;
        world_.Place(std::move(root), nullptr);
        placed.push_back(raw);
    }
    // Every flag is restored before Activate, so a root the layout marks inactive goes in as
    // inactive, and no root is activated while a later one is still waiting for its flag.
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i]->active_ = wasActive[i];
    world_.Activate(placed);
}

// Loads, patches, builds and resolves one template, and only then places it under parent. The
// reference returned is to an object handed over to the world, not owned by the caller.
GameObject& LayoutBuilder::Instantiate(std::string_view templateName, GameObject* parent,
                                       const nlohmann::json* overrides) {
    std::string file;
    nlohmann::json node = LoadTemplate(templateName, "(run time)", "", file);
    if (IsGroup(node))
        throw LayoutError(file, "",
                          "a group template goes only in a scene's object list, not under an object");
    if (overrides) {
        // These overrides come from code, not from a checked document, so they are checked here
        // before ApplyPatch relies on their shape. "(run time)" stands where a file name would be
        // in errors.
        LayoutJson::CheckOverrides(*overrides, "(run time)", "");
        ApplyPatch(node, *overrides, "(run time)", "");
    }
    std::unique_ptr<GameObject> object = BuildObject(node, file, "", nullptr, true, 1, 1);
    std::vector<std::unique_ptr<GameObject>> pending;
    pending.push_back(std::move(object));
    // References are settled before Place, so the object enters the world with them set. Resolve
    // takes a list of roots, hence the vector of one.
    Resolve(pending);
    GameObject& ref = *pending.front();
    world_.Place(std::move(pending.front()), parent);
    return ref;
}

// Returns a fresh copy for each use, which the caller may patch freely, and sets templateFile for
// errors inside the template. A missing source, bad name or unknown template is reported where it
// was used; damage is reported against the template itself.
nlohmann::json LayoutBuilder::LoadTemplate(std::string_view name, const std::string& file,
                                           const std::string& location, std::string& templateFile) {
    const LayoutSource* source = world_.layoutSource();
    if (!source)
        throw LayoutError(file, location, "no layout source for template \"" + std::string(name) + "\"");
    // The name is checked before it is handed to the source.
    if (!IsPlainLayoutName(name))
        throw LayoutError(file, location, "not a template name: \"" + std::string(name) + "\"");
    templateFile = source->Describe(LayoutSource::Kind::Template, name);
    auto text = source->Read(LayoutSource::Kind::Template, name);
    if (!text) {
        // A failed read has two meanings: a template that is there but damaged, or no such
        // template. Damage is asked first so the more exact message wins.
        if (auto damage = source->Damage(LayoutSource::Kind::Template, name))
            throw LayoutError(templateFile, "",
                              "the template \"" + std::string(name) + "\" is damaged: " + *damage);
        throw LayoutError(file, location, "no template named \"" + std::string(name) + "\"");
    }
    nlohmann::json node = LayoutJson::Parse(*text, templateFile);
    LayoutJson::CheckTemplate(node, templateFile);
    return node;
}

// A patch names objects of the template by relative path ("" is the template root) and merges
// object keys into them; component entries merge into the first component of the same type.
void LayoutBuilder::ApplyPatch(nlohmann::json& node, const nlohmann::json& patch, const std::string& file,
                               const std::string& location) {
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        std::string loc = location + "/" + Escape(it.key());
        nlohmann::json* target = &node;
        std::string_view path = it.key();
        // Walks one name per round: "Panel/Icon" takes step "Panel" and leaves "Icon", then takes
        // "Icon" and leaves "", which ends the loop. An empty path never enters it and patches the
        // root. Among children of the same name the first is taken.
        while (!path.empty()) {
            std::size_t slash = path.find('/');
            std::string step(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            nlohmann::json* next = nullptr;
            if (target->contains("children") && (*target)["children"].is_array()) {
                for (auto& child : (*target)["children"]) {
                    if (StringOf(child, "name") == step) {
                        next = &child;
                        break;
                    }
                }
            }
            if (!next) throw LayoutError(file, loc, "the template has no object \"" + it.key() + "\"");
            target = next;
        }
        // The overrides were checked as a whole (LayoutJson::CheckOverrides) before any was applied.
        const auto& changes = it.value();
        for (auto ch = changes.begin(); ch != changes.end(); ++ch) {
            // The object is marked, not erased: its siblings keep their indexes, and a later path
            // through it, such as "Panel/Icon" after "Panel" was removed, still finds its target.
            // The builders skip marked nodes.
            if (ch.key() == "remove") {
                (*target)["__removed"] = true;
            } else if (ch.key() == "components") {
                auto& list = (*target)["components"];
                if (!list.is_array()) list = nlohmann::json::array();
                for (const auto& comp : ch.value()) {
                    nlohmann::json* existing = nullptr;
                    for (auto& own : list) {
                        if (own.is_object() && StringOf(own, "type") == StringOf(comp, "type")) {
                            existing = &own;
                            break;
                        }
                    }
                    // The merge is shallow: {"type": "T", "a": 1, "b": 2} updated with {"type":
                    // "T", "b": 3} keeps a = 1 and gets b = 3, while a nested object or list is
                    // replaced whole. A type not yet in the list is appended.
                    if (existing)
                        existing->update(comp);
                    else
                        list.push_back(comp);
                }
            } else if (ch.key() == "children") {
                auto& list = (*target)["children"];
                if (!list.is_array()) list = nlohmann::json::array();
                // Added children go before the template's "keepLast" ones (a close button
                // that must stay drawn over whatever a scene puts beside it).
                std::size_t at = 0;
                while (at < list.size() && !IsTrue(list[at], "keepLast"))
                    ++at;
                // Since at moves on after each insert, added children keep their order: X and Y
                // put into [A, B, Close], with Close marked keepLast, give [A, B, X, Y, Close].
                for (const auto& child : ch.value())
                    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), child);
            } else {
                (*target)[ch.key()] = ch.value();
            }
        }
    }
}

std::unique_ptr<GameObject> LayoutBuilder::BuildObject(const nlohmann::json& input, const std::string& file,
                                                       const std::string& location, GameObject* scope,
                                                       bool startsScope, int depth, int level) {
    // Keys and their kinds were checked per document (LayoutJson); templates can still nest objects
    // deeper than any one document does.
    if (!input.is_object()) throw LayoutError(file, location, "an object is a JSON object");
    // level counts objects below one another and depth counts template uses. A child raises only
    // level; a template use raises only depth, because the template's root takes the place of the
    // node that uses it.
    if (level > LayoutJson::kMaxObjectDepth)
        throw LayoutError(file, location,
                          "objects nest more than " + std::to_string(LayoutJson::kMaxObjectDepth) + " deep");

    // A template use: build the template's tree with this node's keys laid over its root. Its
    // objects' "./" paths start from the template's root.
    if (input.contains("template")) {
        // A scene object starts at depth 0, so uses at depths 0 to 15 pass and one at 16 fails.
        // Instantiate and groups start at 1, having loaded one template already.
        if (depth >= kMaxTemplateDepth)
            throw LayoutError(file, location + "/template", "templates nest too deeply (a cycle?)");
        if (!input["template"].is_string())
            throw LayoutError(file, location + "/template", "expected a template name");
        std::string templateFile;
        nlohmann::json expanded =
            LoadTemplate(input["template"].get<std::string>(), file, location + "/template", templateFile);
        if (IsGroup(expanded))
            throw LayoutError(file, location + "/template",
                              "\"" + input["template"].get<std::string>() +
                                  "\" is a group template: it goes only in a scene's object list");
        // Overrides go first and the node's own keys second. If both set the same key of the root,
        // the node's own wins, and the paths in overrides cannot reach children that the node
        // itself adds.
        if (input.contains("overrides"))
            ApplyPatch(expanded, input["overrides"], file, location + "/overrides");
        nlohmann::json rootPatch = nlohmann::json::object();
        for (auto it = input.begin(); it != input.end(); ++it) {
            if (it.key() != "template" && it.key() != "overrides" && it.key() != "comment")
                rootPatch[it.key()] = it.value();
        }
        // Going through ApplyPatch under the path "" gives these keys the usual rules: components
        // merge by type, children are added, and other keys replace the template's value.
        if (!rootPatch.empty()) ApplyPatch(expanded, nlohmann::json{{"", rootPatch}}, file, location);
        // From here on locations count from the root of the template's file, and the new object
        // becomes the scope for "./" paths.
        return BuildObject(expanded, templateFile, "", scope, true, depth + 1, level);
    }
    if (input.contains("overrides"))
        throw LayoutError(file, location + "/overrides", "\"overrides\" needs a \"template\"");

    const nlohmann::json* node = &input;
    // Checked after template expansion, so a node that uses a template may leave its name out and
    // take the template's.
    if (!node->contains("name") || !(*node)["name"].is_string() || (*node)["name"].get<std::string>().empty())
        throw LayoutError(file, location + "/name", "every object needs a name");
    auto object = std::make_unique<GameObject>(world_, (*node)["name"].get<std::string>());
    // The template root that "./" paths in this object start from; null for scene objects outside
    // any template.
    GameObject* myScope = startsScope ? object.get() : scope;
    Context ctx(*this, file, location, myScope);

    // Each Step lives in its own block, so its key is gone from the location before the next key
    // is read.
    if (node->contains("active")) {
        FieldContext::Step step(ctx, "active");
        FieldTraits<bool>::Set(object->active_, (*node)["active"], ctx);
    }
    Transform& t = object->transform();
    if (node->contains("position")) {
        FieldContext::Step step(ctx, "position");
        FieldTraits<Vec3>::Set(t.localPosition, (*node)["position"], ctx);
    }
    if (node->contains("rotation")) {
        FieldContext::Step step(ctx, "rotation");
        FieldTraits<float>::Set(t.localRotation, (*node)["rotation"], ctx);
    }
    if (node->contains("scale")) {
        FieldContext::Step step(ctx, "scale");
        const auto& s = (*node)["scale"];
        if (s.is_number()) {
            float k = 1;
            FieldTraits<float>::Set(k, s, ctx);
            // A single number scales x and y only: 2 gives {2, 2, 1}.
            t.localScale = {k, k, 1};
        } else {
            FieldTraits<Vec3>::Set(t.localScale, s, ctx);
            // A scale of two numbers leaves z at 1, whatever the setter put there.
            if (s.size() == 2) t.localScale.z = 1;
        }
    }
    // "size" and "pivot" are shorthands for the object's RectTransform.
    if (node->contains("size") || node->contains("pivot")) {
        nlohmann::json rect = {{"type", "RectTransform"}};
        if (node->contains("size")) rect["size"] = (*node)["size"];
        if (node->contains("pivot")) rect["pivot"] = (*node)["pivot"];
        nlohmann::json list = nlohmann::json::array({rect});
        if (node->contains("components")) {
            for (const auto& c : (*node)["components"]) {
                // This looks at the node after patching, so laying "size" over a template whose
                // root lists a RectTransform component fails here too.
                if (StringOf(c, "type") == "RectTransform")
                    ctx.Fail("give \"size\"/\"pivot\" or a RectTransform component, not both");
            }
        }
        FieldContext::Step step(ctx, node->contains("size") ? "size" : "pivot");
        // Attached ahead of the "components" list, so the RectTransform is already on the object
        // when the others are created.
        ApplyComponents(*object, list, ctx);
    }
    if (node->contains("components")) {
        FieldContext::Step step(ctx, "components");
        ApplyComponents(*object, (*node)["components"], ctx);
    }
    if (node->contains("children")) {
        const auto& children = (*node)["children"];
        if (!children.is_array())
            throw LayoutError(file, location + "/children", "expected a list of objects");
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (IsTrue(children[i], "__removed")) continue;
            // Children share this object's scope; one that uses a template gets a scope of its own
            // in the branch above. The index i also counts removed children, so the location
            // matches the list.
            auto child = BuildObject(children[i], file, location + "/children/" + std::to_string(i), myScope,
                                     false, depth, level + 1);
            child->parent_ = object.get();
            object->children_.push_back(std::move(child));
        }
    }
    return object;
}

void LayoutBuilder::ApplyComponents(GameObject& object, const nlohmann::json& list, Context& ctx) {
    if (!list.is_array()) ctx.Fail("expected a list of components");
    // Components are attached in list order, and each has its fields set before the next one is
    // created, so a setter can find earlier components of the object but not later ones.
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldContext::Step step(ctx, std::to_string(i));
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            ctx.Fail("a component needs a \"type\"");
        std::string type = entry["type"].get<std::string>();
        const ClassInfo* info = world_.classes().Find(type);
        // A class that is registered but cannot be created gets the same error as an unknown one,
        // located at the entry's "type".
        if (!info || !info->creatable()) {
            FieldContext::Step typeStep(ctx, "type");
            ctx.Fail("unknown component type \"" + type + "\"");
        }
        Component* component = object.Attach(info->Create(), *info);
        // The JSON library keeps object keys sorted, so setters run in key order and not in the
        // order written: "alpha" is set before "beta". A setter must not count on the file's
        // order.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type" || it.key() == "comment") continue;
            FieldContext::Step fieldStep(ctx, it.key());
            // Handled before the class's own fields are looked up, so a field that a class
            // registers as "enabled" would never be reached from a layout.
            if (it.key() == "enabled") {
                FieldTraits<bool>::Set(component->enabled_, it.value(), ctx);
                continue;
            }
            const FieldSetter* setter = info->FindField(it.key());
            if (!setter) ctx.Fail("unknown field \"" + it.key() + "\" of " + type);
            (*setter)(*component, it.value(), ctx);
        }
    }
}

// Settles the queued references in the order they were deferred. "." and "./" paths start from the
// template root saved with the entry; other paths start with a root's name.
void LayoutBuilder::Resolve(const std::vector<std::unique_ptr<GameObject>>& pending) {
    // Absolute paths look first among the objects being built, then in the world.
    auto findNew = [&](std::string_view path) -> GameObject* {
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Several roots may share a name, so a root without the rest of the path does not end the
        // search. For "Menu/Play", a second "Menu" is tried if the first has no "Play".
        for (auto& root : pending) {
            if (root->name() != rootName) continue;
            if (GameObject* found = root->Find(rest)) return found;
        }
        return nullptr;
    };
    // Resolving may defer more (a reference inside a resolved binding); loop until done.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // A copy, not a reference: assign may defer more, and growing deferred_ could move the
        // entry while it is in use.
        Deferred d = deferred_[i];
        GameObject* target = nullptr;
        if (d.path == ".") {
            target = d.base;
        } else if (d.path.starts_with("./")) {
            if (d.base) target = d.base->Find(std::string_view(d.path).substr(2));
        } else {
            target = findNew(d.path);
            // The new objects come first, so a path that fits both a new object and one already in
            // the world picks the new one.
            if (!target) target = world_.FindPath(d.path);
        }
        if (!target) {
            if ((d.path == "." || d.path.starts_with("./")) && !d.base)
                throw LayoutError(d.file, d.location,
                                  "\"" + d.path + "\" is relative, but this object is not in a template");
            throw LayoutError(d.file, d.location, "no object at path \"" + d.path + "\"");
        }
        try {
            d.assign(*target);
        } catch (const ReferenceProblem& problem) {
            // The Context that queued this entry was local to BuildObject and is gone, so the file
            // and location saved with the entry are added to the problem here.
            throw LayoutError(d.file, d.location, problem.what());
        }
    }
    deferred_.clear();
}

}  // namespace eng
