/*
 * Turns JSON values into typed component fields, with one FieldTraits specialisation per supported
 * type. Each Set checks the JSON type first and reports a mismatch through FieldContext::Fail,
 * which does not return, so the code after a check can rely on it. Lists and described structs
 * call the traits of their parts, pushing an index or member name so that errors carry a location.
 * Object and component references are only noted here and filled in later, once the whole tree
 * exists.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/FieldContext.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace eng {

// Declared ahead because the DescribedStruct concept names it, while its own Field needs
// FieldTraits. The primary FieldTraits is declared without a body, so a field of an unsupported
// type fails to compile.
template <class S>
class StructBuilder;

// How a layout value becomes a field value. Specialise for new field types.
template <class T, class Enable = void>
struct FieldTraits;

namespace field_detail {
inline float Number(const nlohmann::json& v, FieldContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number, got " + std::string(v.type_name()));
    // A double beyond float's range has no float value (the conversion is undefined).
    const double d = v.get<double>();
    // Written as a negated <= so that NaN, which compares false with everything, is rejected too.
    // A value such as 1e39 fails because float ends near 3.4e38.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
    return static_cast<float>(d);
}

inline int Integer(const nlohmann::json& v, FieldContext& ctx) {
    // A number written with a fraction, such as 3.0, is stored as floating point and is refused
    // here, not rounded.
    if (!v.is_number_integer()) ctx.Fail("expected an integer, got " + std::string(v.type_name()));
    // Unsigned values are compared as unsigned: one above the int64 range would turn negative if
    // read as int64 and could slip past the upper limit. 2147483647 passes and 2147483648 fails.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<int>::max()}
                               : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<std::int64_t>() > std::numeric_limits<int>::max()))
        ctx.Fail("integer out of range");
    return static_cast<int>(v.get<std::int64_t>());
}
}  // namespace field_detail

template <>
struct FieldTraits<bool> {
    static void Set(bool& out, const nlohmann::json& v, FieldContext& ctx) {
        if (!v.is_boolean()) ctx.Fail("expected true or false, got " + std::string(v.type_name()));
        out = v.get<bool>();
    }
};

template <>
struct FieldTraits<int> {
    static void Set(int& out, const nlohmann::json& v, FieldContext& ctx) {
        out = field_detail::Integer(v, ctx);
    }
};

template <>
struct FieldTraits<float> {
    static void Set(float& out, const nlohmann::json& v, FieldContext& ctx) {
        out = field_detail::Number(v, ctx);
    }
};

template <>
struct FieldTraits<std::string> {
    static void Set(std::string& out, const nlohmann::json& v, FieldContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a string, got " + std::string(v.type_name()));
        out = v.get<std::string>();
    }
};

template <>
struct FieldTraits<Vec2> {
    static void Set(Vec2& out, const nlohmann::json& v, FieldContext& ctx) {
        if (!v.is_array() || v.size() != 2) ctx.Fail("expected [x, y]");
        out = {field_detail::Number(v[0], ctx), field_detail::Number(v[1], ctx)};
    }
};

template <>
struct FieldTraits<Vec3> {
    static void Set(Vec3& out, const nlohmann::json& v, FieldContext& ctx) {
        // Two numbers are enough for flat positions: [3, 4] becomes (3, 4, 0).
        if (!v.is_array() || (v.size() != 2 && v.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z]");
        out = {field_detail::Number(v[0], ctx), field_detail::Number(v[1], ctx),
               v.size() == 3 ? field_detail::Number(v[2], ctx) : 0.0f};
    }
};

template <>
struct FieldTraits<Color> {
    static void Set(Color& out, const nlohmann::json& v, FieldContext& ctx) {
        // Strings go through Color::Parse, which takes hex digits or a known name. Arrays give the
        // channels directly, with alpha 1 when it is left out, so [1, 0, 0] is opaque red.
        if (v.is_string()) {
            auto parsed = Color::Parse(v.get<std::string>());
            if (!parsed) ctx.Fail("not a colour: " + v.get<std::string>());
            out = *parsed;
            return;
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            out = {field_detail::Number(v[0], ctx), field_detail::Number(v[1], ctx),
                   field_detail::Number(v[2], ctx), v.size() == 4 ? field_detail::Number(v[3], ctx) : 1.0f};
            return;
        }
        ctx.Fail("expected a colour \"#rrggbb[aa]\" or [r, g, b, a]");
    }
};

// An object reference is a path; null or "" leaves it empty.
template <>
struct FieldTraits<Ref<GameObject>> {
    static void Set(Ref<GameObject>& out, const nlohmann::json& v, FieldContext& ctx) {
        // An empty reference is cleared at once and nothing is deferred, so it cannot become a
        // layout error.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            out.reset();
            return;
        }
        if (!v.is_string()) ctx.Fail("expected an object path");
        // The lambda keeps the address of the field, not a copy. The field must therefore stay
        // alive and in place until the loader resolves the path; until then it keeps its earlier
        // value.
        ctx.DeferReference(v.get<std::string>(),
                           [&out](GameObject& target) { out = Ref<GameObject>(&target); });
    }
};

// A component reference: the path of an object that carries a component of that class.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Set(Ref<C>& out, const nlohmann::json& v, FieldContext& ctx) {
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            out.reset();
            return;
        }
        if (!v.is_string()) ctx.Fail("expected an object path");
        std::string path = v.get<std::string>();
        // The path is copied into the lambda because it is needed again for the error message,
        // long after v has been read. The class check has to wait as well, since the target's
        // components are known only when the path resolves. A target without a matching component
        // throws ReferenceProblem and leaves the field unchanged.
        ctx.DeferReference(path, [&out, path](GameObject& target) {
            C* component = target.GetComponent<C>();
            if (!component)
                throw ReferenceProblem("object \"" + path + "\" has no " + std::string(C::kClassName));
            out = Ref<C>(component);
        });
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Set(std::vector<T>& out, const nlohmann::json& v, FieldContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a list");
        // Clearing first makes resize build every element anew, so members that the JSON leaves
        // out get their defaults and not values from an earlier list.
        out.clear();
        out.resize(v.size());  // sized first: deferred references keep pointing at stable elements
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldContext::Step step(ctx, std::to_string(i));
            FieldTraits<T>::Set(out[i], v[i], ctx);
        }
    }
};

template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Set(std::array<T, N>& out, const nlohmann::json& v, FieldContext& ctx) {
        // A shorter list is accepted. With N = 4 and two values, elements 0 and 1 are set and
        // elements 2 and 3 keep what they held.
        if (!v.is_array() || v.size() > N) ctx.Fail("expected a list of at most " + std::to_string(N));
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldContext::Step step(ctx, std::to_string(i));
            FieldTraits<T>::Set(out[i], v[i], ctx);
        }
    }
};

// Plain records that describe their members: static void Describe(StructBuilder<S>&).
template <class S>
concept DescribedStruct = requires(StructBuilder<S>& b) {
    S::Describe(b);
};

// Collects named setters from S::Describe and then applies a JSON object through them. Field wraps
// a member pointer in a Setter, so members of different types fit in one list.
template <class S>
class StructBuilder {
public:
    using Setter = std::function<void(S&, const nlohmann::json&, FieldContext&)>;

    template <class V>
    StructBuilder& Field(std::string name, V S::*member) {
        members_.emplace_back(std::move(name), [member](S& s, const nlohmann::json& v, FieldContext& ctx) {
            FieldTraits<V>::Set(s.*member, v, ctx);
        });
        return *this;
    }

    void Apply(S& out, const nlohmann::json& v, FieldContext& ctx) const {
        if (!v.is_object()) ctx.Fail("expected an object");
        // The loop runs over the JSON members, not the declared ones, so a declared member that is
        // missing from the layout keeps its current value and a misspelt one is reported.
        for (auto it = v.begin(); it != v.end(); ++it) {
            FieldContext::Step step(ctx, it.key());
            const Setter* setter = nullptr;
            // There is no early exit, so if a name was declared twice the later declaration is
            // used.
            for (auto& [name, s] : members_) {
                if (name == it.key()) setter = &s;
            }
            if (!setter) ctx.Fail("unknown member \"" + it.key() + "\"");
            (*setter)(out, it.value(), ctx);
        }
    }

private:
    std::vector<std::pair<std::string, Setter>> members_;
};

template <DescribedStruct S>
struct FieldTraits<S> {
    // The member list is rebuilt on each call, so a list of 100 records runs Describe 100 times.
    static void Set(S& out, const nlohmann::json& v, FieldContext& ctx) {
        StructBuilder<S> builder;
        S::Describe(builder);
        builder.Apply(out, v, ctx);
    }
};

}  // namespace eng
