/*
 * Builds one ClassInfo per component type and hands it out again by class name or by C++ type.
 * Register chooses at compile time which parts apply to the type (factory, update flag, described
 * fields), then files the finished record. Both maps hold plain pointers to records that owned_
 * keeps alive, so they are valid as long as the registry.
 */
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/object/ClassBuilder.h"
#include "engine/object/ClassInfo.h"

namespace eng {

// Every component class a world can create by name.
class ClassRegistry {
public:
    template <class T>
    const ClassInfo& Register() {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        // A repeated registration returns the first record, so pointers handed out earlier stay
        // valid.
        if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
        auto info = std::make_unique<ClassInfo>(std::string(T::kClassName), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->SetFactory([] { return std::make_unique<T>(); });
        }
        // &T::Update still names Component's member when no class on the way down overrides it.
        if constexpr (requires { &T::Update; })
            info->SetUpdates(!std::is_same_v<decltype(&T::Update), void (Component::*)(float)>);
        if constexpr (DescribedComponent<T>) {
            ClassBuilder<T> builder(*info);
            T::Describe(builder);
        }
        ClassInfo& ref = *info;
        byName_[ref.name()] = &ref;
        byType_[typeid(T)] = &ref;
        // Moving the unique_ptr leaves the ClassInfo where it is, so ref and both map entries
        // still point at it.
        owned_.push_back(std::move(info));
        return ref;
    }

    const ClassInfo* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    template <class T>
    const ClassInfo* Find() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }

private:
    std::vector<std::unique_ptr<ClassInfo>> owned_;
    StringMap<const ClassInfo*> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace eng
