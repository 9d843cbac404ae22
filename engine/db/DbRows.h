#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/DbTable.h"
#include "engine/db/DbValue.h"

namespace eng {

// The rows a select returned, with the result's column names.
struct DbRows {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;

    std::size_t ColumnIndex(std::string_view name) const {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (DbSameName(columns[i], name)) return i;
        }
        return npos;
    }

    // The value at (row, column); null outside the result.
    DbValue At(std::size_t row, std::size_t column) const {
        if (row >= rows.size() || column >= rows[row].size()) return {};
        return rows[row][column];
    }
};

}  // namespace eng
