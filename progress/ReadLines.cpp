/*
 * Keeps a set of read-line keys in memory, backed by a tab-separated file. The first call to any
 * of the three public methods runs LoadOnce, which parses the file into read_; later lookups are
 * answered from the set. MarkRead puts a new key in the set before it appends the record, so a
 * failed write still leaves the line marked for this run.
 */
#include "progress/ReadLines.h"

#include <charconv>
#include <fstream>
#include <vector>

#include "engine/scene/World.h"

namespace soramine {

namespace {

// Tabs and line ends would break the file's lines; labels never hold them, but a sheet could.
bool Storable(std::string_view text) {
    return text.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

ReadLines::ReadLines(eng::World& world) : world_(world) {
    if (!world.saveFolder().empty()) file_ = world.saveFolder() / kFileName;
}

void ReadLines::LoadOnce() {
    if (loaded_) return;
    // Set before the file is opened, so a missing file, as on a first start, is not tried again at
    // every query.
    loaded_ = true;
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t skipped = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        // A last line without its line end was cut short by a crash.
        if (end == std::string::npos) {
            ++skipped;
            endTorn_ = true;
            break;
        }
        const std::string_view line(text.data() + from, end - from);
        from = end + 1;
        const std::size_t a = line.find('\t');
        // Without a first tab, b becomes npos as well; searching from a + 1 would wrap round to 0.
        const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        int row = -1;
        if (b != std::string_view::npos) {
            const std::string_view number = line.substr(b + 1);
            const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), row);
            // The whole field must be a number: "12x", an empty field and an overflow all end as
            // -1 and are dropped below.
            if (ec != std::errc() || ptr != number.data() + number.size()) row = -1;
        }
        if (row < 0) {
            ++skipped;
            continue;
        }
        // "s1<tab>b2<tab>7" has a = 2 and b = 5, which gives the key ("s1", "b2", 7).
        read_.emplace(std::string(line.substr(0, a)), std::string(line.substr(a + 1, b - a - 1)), row);
    }
    if (skipped > 0) world_.log().Line("ReadLines: skipped ", skipped, " damaged line(s) of ", kFileName);
}

bool ReadLines::IsRead(std::string_view sheet, std::string_view block, int row) {
    LoadOnce();
    return read_.contains(std::make_tuple(std::string(sheet), std::string(block), row));
}

std::size_t ReadLines::size() {
    LoadOnce();
    return read_.size();
}

void ReadLines::MarkRead(std::string_view sheet, std::string_view block, int row) {
    LoadOnce();
    if (row < 0 || !Storable(sheet) || !Storable(block)) return;
    if (!read_.emplace(std::string(sheet), std::string(block), row).second || file_.empty()) return;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    // Ends the torn piece first; otherwise the new record would run on from it and both would be
    // parsed as one line.
    if (endTorn_) out << '\n';
    endTorn_ = false;
    out << sheet << '\t' << block << '\t' << row << '\n';
    out.flush();
    if (!out) world_.log().Line("ReadLines: could not write ", kFileName);
}

}  // namespace soramine
