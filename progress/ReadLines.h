#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {
class World;
}

namespace soramine {

// Which story lines the player has read, in any play: by sheet, block label and row within the
// block, so a line keeps its mark when rows are added to other blocks. Kept in "readlines.tsv" of
// the save folder, one line a row, only ever appended to and flushed at once: a crash loses at most
// the line being written, and a torn or damaged line is skipped when the file is read back. Without
// a save folder the marks live only in memory. One per world (World::Extension).
class ReadLines {
public:
    explicit ReadLines(eng::World& world);

    static constexpr const char* kFileName = "readlines.tsv";

    bool IsRead(std::string_view sheet, std::string_view block, int row);
    // Marks the line read; a line marked already writes nothing.
    void MarkRead(std::string_view sheet, std::string_view block, int row);
    std::size_t size();

private:
    using Key = std::tuple<std::string, std::string, int>;
    void LoadOnce();

    eng::World& world_;
    std::filesystem::path file_;
    std::set<Key, std::less<>> read_;
    bool loaded_ = false;
    // The file ends in a torn line: the next mark starts on a line of its own.
    bool endTorn_ = false;
};

}  // namespace soramine
