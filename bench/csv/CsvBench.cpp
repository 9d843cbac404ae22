// Parsing a stage-sized sheet: 2,000 rows of nine fields, Japanese lines of story, a share of
// them quoted (commas, line breaks, doubled quotes inside).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "scenario/CSVReader.h"

namespace {

// The fixed seed and lists give the same bytes on each run, so timings compare.
std::string MakeStageSheet(int rows) {
    const char* const names[] = {"美月", "蒼", "管理人", "？？？", ""};
    const char* const phrases[] = {"扉の向こうから、かすかに風の音が聞こえる。",
                                   "この部屋のどこかに鍵があるはずだ。",
                                   "机の引き出しには古い写真が一枚。",
                                   "時計の針は三時を指したまま止まっている。",
                                   "……誰かが、ここにいた気がする。",
                                   "窓の外には、見覚えのない星空が広がっていた。"};
    // Half the entries are blank, so about half the rows carry no event.
    const char* const events[] = {"", "", "", "event:LockNo1", "item_on", "item_off"};
    std::mt19937 random(7);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };

    std::string sheet = "ラベル,話者,表情,位置,効果音,イベント,台詞,色,サイズ\n";
    for (int r = 0; r < rows; ++r) {
        std::string line;
        // Blocks of 40 rows: row 0 is labelled ノベル1, row 39 終了, row 40 ノベル2. The 2,000 rows make
        // 50 full blocks.
        if (r % 40 == 0) {
            line += "ノベル" + std::to_string(r / 40 + 1);
        } else if (r % 40 == 39) {
            line += "終了";
        }
        line += ",";
        line += pick(names);
        line += ",normal,center,,";
        line += pick(events);
        line += ",";
        std::string text;
        for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k)
            text += pick(phrases);
        // Two of the five cases are quoted, about 40 % of the rows.
        switch (random() % 5) {
            case 0:  // a line with a comma and a break
                line += "\"「待って、」\n" + text + "\"";
                break;
            case 1:  // quoted speech inside a quoted field
                line += "\"彼は\"\"" + text + "\"\"と言った。\"";
                break;
            default:
                line += text;
        }
        // Both endings add two fields, so each row has nine like the header, whether or not colour
        // and size are filled.
        line += r % 10 == 0 ? ",ff0000,24" : ",,";
        // Rows end in CRLF, while the header and the breaks inside quotes use a bare LF, so the
        // parser meets both.
        line += "\r\n";
        sheet += line;
    }
    return sheet;
}

void BM_ParseStageSheet(benchmark::State& state) {
    // Built outside the timed loop, which then measures parsing alone.
    const std::string sheet = MakeStageSheet(2000);
    for (auto _ : state) {
        auto table = soramine::CSVReader::ParseCSV(sheet);
        benchmark::DoNotOptimize(table.data());
    }
    // Total bytes over all iterations, from which the library reports throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sheet.size()));
    state.counters["sheet_bytes"] = static_cast<double>(sheet.size());
}
BENCHMARK(BM_ParseStageSheet);

}  // namespace

BENCHMARK_MAIN();
