#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetPack.h"
#include "tests/support/temp/TempDir.h"

namespace eng::test {

// A small asset pack for a test: entries written as a standard sqlar archive (stored, not
// compressed) into a temporary file that is removed with the fixture.
//
//   PackFixture pack;
//   pack.Add("STAGE1", "ノベル1,,,,,,最初の行,,\n終了,,,,,,,,\n");
//   world.SetAssets(pack.Open());
class PackFixture {
public:
    PackFixture();
    ~PackFixture();
    PackFixture(const PackFixture&) = delete;
    PackFixture& operator=(const PackFixture&) = delete;

    // Adds or replaces an entry; takes effect at the next Open().
    PackFixture& Add(std::string name, std::string_view text);

    // Writes the archive and opens it; the pack is owned here. Null (with a test failure) when the
    // file cannot be written or opened.
    AssetPack* Open();
    AssetPack* pack() { return pack_ ? &*pack_ : nullptr; }
    std::filesystem::path file() const { return folder_.path() / "myresources"; }

private:
    TempDir folder_;
    std::map<std::string, std::string> entries_;
    std::optional<AssetPack> pack_;
};

}  // namespace eng::test
