#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/db/DbColumn.h"

namespace eng {

// SQL names compare without regard to ASCII case.
constexpr bool DbSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A record type's table: its name and its columns in declaration order. A record describes
// itself with `static DbTable<R> Describe()`.
template <class R>
struct DbTable {
    std::string_view name;
    std::span<const DbColumn<R>> columns;

    // The column of that name, or nullptr. Use it to check a column name built at run time
    // before it goes into SQL text.
    const DbColumn<R>* Find(std::string_view column) const {
        for (const auto& c : columns) {
            if (DbSameName(c.name, column)) return &c;
        }
        return nullptr;
    }
};

}  // namespace eng
