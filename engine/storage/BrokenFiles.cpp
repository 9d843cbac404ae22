/*
 * Renames an unusable file to the next free numbered name and deletes the oldest such sets.
 * MoveAside scans the folder for numbers already used, renames the file and then its companions,
 * and prunes last. Only the main rename decides the result; trouble with companions or pruning
 * goes unreported.
 */
#include "engine/storage/BrokenFiles.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

// N of "<base>.broken-N" or "<base>.broken-N<companion>"; nothing for any other name.
std::optional<int> NumberOf(std::string_view name, std::string_view prefix,
                            std::span<const std::string_view> companions) {
    // With the prefix "a.json.broken-", "a.json.broken-12" gives 12. "012" is refused because
    // names are rebuilt from the number later, and 12 would name a different file.
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end == name.data() || number <= 0 || name.front() == '0') return std::nullopt;
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (rest.empty() || std::find(companions.begin(), companions.end(), rest) != companions.end())
        return number;
    return std::nullopt;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

}  // namespace

std::optional<fs::path> BrokenFiles::MoveAside(const fs::path& file,
                                               std::span<const std::string_view> companions,
                                               std::error_code& error) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + ".broken-";

    std::vector<int> numbers;
    std::error_code scan;
    for (fs::directory_iterator it(folder, scan), end; !scan && it != end; it.increment(scan)) {
        if (auto n = NumberOf(it->path().filename().string(), prefix, companions)) numbers.push_back(*n);
    }
    // A file and its companions yield the same number, so duplicates must go or one set would
    // count several times towards kKept. std::unique needs the sort first.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    int next = numbers.empty() ? 1 : numbers.front() + 1;
    fs::path aside = WithSuffix(file, ".broken-" + std::to_string(next));
    std::error_code probe;
    // A scan that failed may have missed names, and a rename could replace an existing file, so
    // the name is probed too. symlink_status also counts a dangling link as taken.
    while (fs::exists(fs::symlink_status(aside, probe))) {
        aside = WithSuffix(file, ".broken-" + std::to_string(++next));
    }
    error.clear();
    // The main file goes first, so a failure returns before any companion has moved.
    fs::rename(file, aside, error);
    if (error) return std::nullopt;
    for (std::string_view suffix : companions) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(companion, ignored)))
            fs::rename(companion, WithSuffix(aside, suffix), ignored);
    }

    // The one just made is the newest; keep it and kKept - 1 of the earlier ones.
    for (std::size_t i = kKept - 1; i < numbers.size(); ++i) {
        // With kKept at 3, earlier numbers 5, 4, 3, 2 and a new 6, the loop starts at index 2 and
        // removes 3 and 2.
        const fs::path old = WithSuffix(file, ".broken-" + std::to_string(numbers[i]));
        std::error_code ignored;
        fs::remove_all(old, ignored);
        for (std::string_view suffix : companions)
            fs::remove_all(WithSuffix(old, suffix), ignored);
    }
    return aside;
}

}  // namespace eng
