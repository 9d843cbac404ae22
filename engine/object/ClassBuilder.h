/*
 * Turns the member pointers a component class lists in its static Describe into the name-keyed,
 * type-erased entries of a ClassInfo. Each registration wraps its pointer in a lambda that casts
 * the Component to the declaring class, converts the incoming JSON or Arg and then sets the field
 * or calls the method. KindFor fixes the advertised ArgKind at compile time, and Convert does the
 * matching conversion on each call. The builder only refers to the ClassInfo, which must outlive
 * it.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/object/ClassInfo.h"
#include "engine/object/Component.h"
#include "engine/object/FieldTraits.h"
#include "engine/time/Routine.h"

namespace eng {

namespace op_detail {

// Strips const and reference, so a method taking const std::string& counts as taking std::string
// and its argument can be held in a local.
template <class A>
using Plain = std::remove_cvref_t<A>;

// Must list the same types as Convert. The assertion depends on A, so it fires only when an
// operation with an unsupported parameter type is registered.
template <class A>
constexpr ArgKind KindFor() {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<P, GameObject*> || std::is_same_v<P, Ref<GameObject>>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0, "operations take int, float, string or an object");
}

// Converts the message argument for an operation taking A. Returns false when it cannot.
template <class A>
bool Convert(const Arg& arg, Plain<A>& out) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, int>) {
        // The comma operator assigns first and then returns true.
        if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
        // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2. Accepts treats int and float
        // as interchangeable, so both directions are converted.
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<int>(*f), true;
        return false;
    } else if constexpr (std::is_same_v<P, float>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        // For a string_view parameter, out points into the string held by arg and is good only
        // while that Arg lives.
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
        return false;
    } else if constexpr (std::is_same_v<P, GameObject*>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return out = r->get(), true;
        // A missing argument becomes a null object, in line with Accepts, which lets None through
        // for Object.
        if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
        return false;
    } else if constexpr (std::is_same_v<P, Ref<GameObject>>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return out = *r, true;
        if (std::holds_alternative<std::monostate>(arg)) return out = {}, true;
        return false;
    }
}

}  // namespace op_detail

// Fills a ClassInfo from a component class's static Describe(ClassBuilder<T>&).
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    ClassInfo& info() { return info_; }

    ClassBuilder& Order(int order) {
        info_.SetExecutionOrder(order);
        return *this;
    }

    // A field a layout may set.
    template <class C, class V>
    requires std::is_base_of_v<C, T> ClassBuilder& Field(std::string name, V C::*member) {
        // C is the class that declares the member, which may be a base of T. The cast is
        // unchecked, so the setter must only be given components of that class. The field's type V
        // selects the FieldTraits that parses the JSON.
        info_.AddField(std::move(name), [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
            FieldTraits<V>::Set(static_cast<C&>(c).*member, v, ctx);
        });
        return *this;
    }

    // An operation messages and bindings may call; it takes nothing or one argument.
    template <class C, class R>
    requires std::is_base_of_v<C, T> ClassBuilder& Op(std::string name, R (C::*fn)()) {
        // Any argument sent along is ignored and the method's return value is dropped.
        info_.AddOperation(std::move(name), Operation{ArgKind::None, [fn](Component& c, const Arg&) {
                                                          (static_cast<C&>(c).*fn)();
                                                      }});
        return *this;
    }
    template <class C, class R, class A>
    requires std::is_base_of_v<C, T> ClassBuilder& Op(std::string name, R (C::*fn)(A)) {
        std::string opName = name;
        info_.AddOperation(std::move(name),
                           Operation{op_detail::KindFor<A>(), [fn](Component& c, const Arg& arg) {
                                         op_detail::Plain<A> value{};
                                         // An argument that cannot be converted, such as a string
                                         // for an int, means the method is not called, and no
                                         // error is raised.
                                         if (!op_detail::Convert<A>(arg, value)) return;
                                         (static_cast<C&>(c).*fn)(value);
                                     }});
        return *this;
    }

    // A routine that may be started by name (StartRoutine("ChapterStart", arg)).
    template <class C>
    requires std::is_base_of_v<C, T> ClassBuilder& RoutineOp(std::string name, Routine (C::*fn)()) {
        // Unlike an Op, the result matters here: the Routine goes back to whoever called make.
        info_.AddRoutine(std::move(name), RoutineOperation{ArgKind::None, [fn](Component& c, const Arg&) {
                                                               return (static_cast<C&>(c).*fn)();
                                                           }});
        return *this;
    }
    template <class C, class A>
    requires std::is_base_of_v<C, T> ClassBuilder& RoutineOp(std::string name, Routine (C::*fn)(A)) {
        info_.AddRoutine(std::move(name), RoutineOperation{op_detail::KindFor<A>(),
                                                           [fn](Component& c, const Arg& arg) -> Routine {
                                                               op_detail::Plain<A> value{};
                                                               // On a mismatch the caller gets a
                                                               // default-constructed Routine and the method is
                                                               // never entered.
                                                               if (!op_detail::Convert<A>(arg, value))
                                                                   return Routine{};
                                                               return (static_cast<C&>(c).*fn)(value);
                                                           }});
        return *this;
    }

    // Includes everything a base class describes.
    template <class Base>
    requires std::is_base_of_v<Base, T> ClassBuilder& Inherit() {
        // The base writes into the same ClassInfo, where a later entry replaces an earlier one of
        // the same name. Call Inherit before the class's own entries and order if those are to
        // win.
        ClassBuilder<Base> base(info_);
        Base::Describe(base);
        return *this;
    }

private:
    ClassInfo& info_;
};

// Holds when T::Describe accepts a ClassBuilder<T>. An inherited Describe that takes
// ClassBuilder<Base>& does not qualify, since the two builders are unrelated types.
template <class T>
concept DescribedComponent = requires(ClassBuilder<T>& b) {
    T::Describe(b);
};

}  // namespace eng
