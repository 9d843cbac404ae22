#pragma once

#include <string_view>

#include "engine/db/DbValue.h"

namespace eng {

// One column of a record type: its name, its SQL declaration ("integer", "integer primary key
// not null") and how a record's field is read from and written to a value.
template <class R>
struct DbColumn {
    std::string_view name;
    std::string_view declaration;
    void (*load)(R&, const DbValue&) = nullptr;
    DbValue (*store)(const R&) = nullptr;
};

template <class M>
struct DbMemberTraits;

template <class R, class F>
struct DbMemberTraits<F R::*> {
    using Record = R;
    using Field = F;
};

// DbField<&Record::member>("name", "integer") describes one column of a record.
template <auto Member>
constexpr auto DbField(std::string_view name, std::string_view declaration) {
    using Record = typename DbMemberTraits<decltype(Member)>::Record;
    using Field = typename DbMemberTraits<decltype(Member)>::Field;
    return DbColumn<Record>{name, declaration,
                            [](Record& record, const DbValue& value) { record.*Member = value.As<Field>(); },
                            [](const Record& record) { return DbValue(record.*Member); }};
}

}  // namespace eng
