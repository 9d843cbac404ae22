/*
 * Reads the active scene's sheet, finds the block for a label and turns its rows into two parallel
 * queues: the text and the sheet row it came from. Both are emptied first, and MakeCompleteHandler
 * is raised even when the sheet or label is missing.
 */
#include "scenario/Serif.h"

#include <string_view>

#include "engine/assets/AssetPack.h"
#include "engine/scene/World.h"
#include "scenario/SerifController.h"

namespace soramine {

void Serif::Describe(eng::ClassBuilder<Serif>& b) {
    b.Op("Make", &Serif::Make);
}

// Labels and markers match by prefix. An end row stays outside the block, while a clear or bad-end
// row is included: a label at 4 with a clear row at 9 gives {4, 10}. A label repeated before the
// end moves start to the later row.
std::array<int, 2> Serif::BlockOf(const CSVReader::Table& rows, const std::string& str) {
    int start = 0;
    int end = 0;
    bool found = false;
    for (std::size_t e = 0; e < rows.size(); ++e) {
        const std::string_view col0 = CSVReader::Field(rows[e], 0);
        if (col0.starts_with(str)) {
            start = static_cast<int>(e);
            found = true;
        }
        if (!found) continue;
        if (col0.starts_with("終了")) {
            end = static_cast<int>(e);
            break;
        }
        if (col0.starts_with("ステージクリア") || col0.starts_with("バッドエンド")) {
            end = static_cast<int>(e) + 1;
            break;
        }
    }
    return {start, end};
}

void Serif::Make(const std::string& str) {
    const std::string sheet = "CSV/" + world().activeSceneName();
    CSVReader::Table rows;
    if (eng::AssetPack* pack = world().assets(); !pack) {
        log().Line("Serif: no asset pack; sheet \"", sheet, "\" read as empty");
    } else if (auto text = pack->ReadText(sheet); !text) {
        log().Line("Serif: sheet \"", sheet, "\" read as empty: ", text.error());
    } else {
        rows = CSVReader::ParseCSV(text.value());
    }

    dialogueLines.clear();
    nowposLines.clear();
    const auto [start, end] = BlockOf(rows, str);
    if (start == 0 && end == 0) log().Line("CSVに", str, "が見つかりません");
    for (int i = start; i < end && i < static_cast<int>(rows.size()); ++i) {
        const CSVReader::Row& row = rows[static_cast<std::size_t>(i)];
        const std::string_view col0 = CSVReader::Field(row, 0);
        if (col0.starts_with("wait")) {
            dialogueLines.emplace_back(col0);
        } else if (col0.starts_with("ステージクリア")) {
            dialogueLines.emplace_back("ステージクリア");
        } else {
            // An empty cell keeps the previous value, even one from an earlier Make, because both
            // are members.
            if (std::string_view c = CSVReader::Field(row, 7); !c.empty()) color = c;
            if (std::string_view s = CSVReader::Field(row, 9); !s.empty()) size = s;
            dialogueLines.push_back(SerifController::MarkUp(size, color, CSVReader::Field(row, 6)));
        }
        nowposLines.push_back(i);
    }
    MakeCompleteHandler.Raise();
}

}  // namespace soramine
