#pragma once

#include <array>
#include <cstdint>

#include "engine/db/DbColumn.h"
#include "engine/db/DbTable.h"

namespace soramine {

// One row of the progress table, one row per stage in stage order. 9 is the not-yet mark
// throughout; the game only ever writes 1. Field and column names are the table's own.
struct SaveDataSource {
    std::int32_t id = 0;  // assigned by SQLite in insertion order
    std::int32_t stage = 0;
    std::int32_t stageclear_flg = 0;
    std::int32_t hint1_flg = 0;
    std::int32_t hint2_flg = 0;
    std::int32_t hint3_flg = 0;  // the answer tab's offer; unlocking it writes answer1_flg
    std::int32_t answer1_flg = 0;
    std::int32_t answer2_flg = 0;
    std::int32_t shortstory_flg = 0;  // 9: the after story is on offer
    std::int32_t minigame1_flg = 0;
    std::int32_t minigame2_flg = 0;
    std::int32_t minigame3_flg = 0;
    std::int32_t minigame4_flg = 0;
    std::int32_t minigame5_flg = 0;  // never imported: NULL in the table, reads as 0

    static constexpr std::int32_t kNotYet = 9;
    static constexpr std::int32_t kDone = 1;

    static eng::DbTable<SaveDataSource> Describe() {
        using eng::DbField;
        static constexpr std::array<eng::DbColumn<SaveDataSource>, 14> kColumns = {
            DbField<&SaveDataSource::id>("id", "integer primary key not null"),
            DbField<&SaveDataSource::stage>("stage", "integer"),
            DbField<&SaveDataSource::stageclear_flg>("stageclear_flg", "integer"),
            DbField<&SaveDataSource::hint1_flg>("hint1_flg", "integer"),
            DbField<&SaveDataSource::hint2_flg>("hint2_flg", "integer"),
            DbField<&SaveDataSource::hint3_flg>("hint3_flg", "integer"),
            DbField<&SaveDataSource::answer1_flg>("answer1_flg", "integer"),
            DbField<&SaveDataSource::answer2_flg>("answer2_flg", "integer"),
            DbField<&SaveDataSource::shortstory_flg>("shortstory_flg", "integer"),
            DbField<&SaveDataSource::minigame1_flg>("minigame1_flg", "integer"),
            DbField<&SaveDataSource::minigame2_flg>("minigame2_flg", "integer"),
            DbField<&SaveDataSource::minigame3_flg>("minigame3_flg", "integer"),
            DbField<&SaveDataSource::minigame4_flg>("minigame4_flg", "integer"),
            DbField<&SaveDataSource::minigame5_flg>("minigame5_flg", "integer"),
        };
        return {"SaveDataSource", kColumns};
    }
};

}  // namespace soramine
