/*
 * Reads a binding from layout JSON and fires it later. Set checks the shape and stores the
 * operation name and plain arguments directly, while object paths go to ctx.DeferReference with
 * callbacks that fill in the objects and check the operation against the target's components.
 * Those callbacks hold a reference to the Binding, so it must stay at the same address until they
 * have run.
 */
#include "engine/object/Binding.h"

#include "engine/object/ClassInfo.h"
#include "engine/scene/World.h"

namespace eng {

void Binding::Invoke() const {
    if (GameObject* object = target.get()) object->world().Deliver(*object, op, arg);
}

void FieldTraits<Binding>::Set(Binding& out, const nlohmann::json& v, FieldContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a binding {\"target\": path, \"op\": name}");
    // Rejects misspelt members such as "args", which would otherwise be ignored unnoticed.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
            FieldContext::Step step(ctx, it.key());
            ctx.Fail("unknown member \"" + it.key() + "\" of a binding");
        }
    }
    if (!v.contains("target") || !v["target"].is_string()) ctx.Fail("a binding needs a \"target\" path");
    if (!v.contains("op") || !v["op"].is_string()) ctx.Fail("a binding needs an \"op\" name");
    out.op = v["op"].get<std::string>();
    out.arg = std::monostate{};
    if (v.contains("arg")) {
        FieldContext::Step step(ctx, "arg");
        const auto& a = v["arg"];
        // Tested before is_number, which is true for integers too: 3 is kept as an int, 3.0 as a
        // float.
        if (a.is_number_integer())
            out.arg = field_detail::Integer(a, ctx);
        else if (a.is_number())
            out.arg = field_detail::Number(a, ctx);
        else if (a.is_string())
            out.arg = a.get<std::string>();
        else if (a.is_object() && a.contains("ref") && a["ref"].is_string()) {
            ctx.DeferReference(a["ref"].get<std::string>(),
                               [&out](GameObject& object) { out.arg = Ref<GameObject>(&object); });
            // An empty reference already counts as ArgKind::Object, so the target's check sees the
            // right kind even while this object is unresolved.
            out.arg = Ref<GameObject>{};
        } else
            ctx.Fail("an argument is a number, a string or {\"ref\": path}");
    }
    std::string path = v["target"].get<std::string>();
    ctx.DeferReference(path, [&out, path](GameObject& object) {
        out.target = Ref<GameObject>(&object);
        bool found = false;
        for (auto& component : object.components()) {
            if (const Operation* op = component->classInfo().FindOperation(out.op)) {
                found = true;
                // Each component that has the operation must accept the argument, not just the
                // first found. An int parameter takes 2.5, but not "2" or a missing argument.
                if (!Accepts(op->param, out.arg)) {
                    throw ReferenceProblem("operation " + out.op + " of " + component->className() +
                                           " takes " + ArgKindName(op->param) + ", the binding gives " +
                                           ArgKindName(KindOf(out.arg)));
                }
            }
        }
        if (!found) throw ReferenceProblem("no component of \"" + path + "\" has an operation " + out.op);
    });
}

}  // namespace eng
