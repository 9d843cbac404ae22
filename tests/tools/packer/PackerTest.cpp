/*
 * Tests the packer end to end on real folders: Prepare copies the fixture data and renders its
 * sounds, Build writes the packs, and the tests read them back or compare their bytes. The cases
 * cover contents, repeatable output, refusal of broken sources, absent sections and stray files.
 * Each test works in its own scratch folder, so the fixture itself is not changed.
 */
#include "tools/packer/Packer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetPack.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/temp/ScratchDir.h"
#include "tools/synth/SynthJob.h"

namespace {

namespace fs = std::filesystem;
using assets_test::ScratchDir;

const fs::path kFixture = fs::path(SORAMINE_SOURCE_DIR) / "tests/fixtures/packdata";

// The fixture's data folder copied into dir (so cases can add broken files) and its
// recipes rendered, as the build does.
packer::Packer::Options Prepare(const ScratchDir& dir) {
    fs::copy(kFixture / "data", dir / "data", fs::copy_options::recursive);
    // The sounds must be rendered before Build, which takes them from the folder given as the
    // second option. A failure here is recorded but does not stop the calling test.
    const auto rendered = synth::SynthJob::Run({{kFixture / "sounds"}, dir / "sounds", false});
    EXPECT_TRUE(rendered.ok()) << (rendered.errors.empty() ? "" : rendered.errors.front());
    return {dir / "data", dir / "sounds", dir / "out"};
}

// One string serves both as the message of a failed check and as the text searched for expected
// fragments.
std::string AllErrors(const packer::Packer::Report& report) {
    std::string all;
    for (const auto& e : report.errors)
        all += e + "\n";
    return all;
}

TEST(Packer, BuildsTheThreePacksFromTheDataFolder) {
    ScratchDir dir;
    const auto options = Prepare(dir);
    const auto report = packer::Packer::Build(options);
    ASSERT_TRUE(report.ok()) << AllErrors(report);

    auto resources = eng::AssetPack::Open(options.outDir / "myresources");
    ASSERT_TRUE(resources) << resources.error();
    // Names lose their extension, and sheets lose their folder too, so sheets/STAGE1.csv is listed
    // as "STAGE1". Art moves under "sprites": art/stage1/table.svg becomes "sprites/stage1/table".
    EXPECT_EQ(resources.value().List(),
              (std::vector<std::string>{"HINT", "STAGE1", "config/app", "scenes/TitleScene", "sprites/icon",
                                        "sprites/stage1/table", "templates/StageSelectBtn"}));
    // The sheet's byte-order mark is dropped so its first label reads "ノベル1".
    const std::string stage1 = resources.value().ReadText("STAGE1").value();
    EXPECT_TRUE(stage1.starts_with("ノベル1,")) << stage1;
    // The picture is stored byte for byte.
    EXPECT_EQ(resources.value().Read("sprites/stage1/table").value(),
              ScratchDir::Read(options.dataDir / "art/stage1/table.svg"));

    const struct {
        const char* pack;
        const char* clip;
        double seconds;
        eng::AudioClip::Format format;
    } sounds[] = {{"bgm", "hum", 4.0, eng::AudioClip::Format::OggVorbis},
                  {"se", "ping", 0.24, eng::AudioClip::Format::Wav}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.pack);
        auto pack = eng::AssetPack::Open(options.outDir / s.pack);
        ASSERT_TRUE(pack) << pack.error();
        EXPECT_EQ(pack.value().List(), std::vector<std::string>{s.clip});
        auto clip = eng::AudioClip::FromBytes(s.clip, pack.value().Read(s.clip).value());
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ(clip.value().format(), s.format);
        // The tolerance lets the 4.0 s clip measure between 3.98 and 4.02 s.
        EXPECT_NEAR(clip.value().duration(), s.seconds, 0.02);
    }
    // The count is asserted first because the next line indexes the list. The 7 entries are the
    // names listed above.
    ASSERT_EQ(report.packs.size(), 3u);
    EXPECT_EQ(report.packs[0].entries, 7u);
}

TEST(Packer, SameInputGivesTheSameBytes) {
    ScratchDir dir;
    auto options = Prepare(dir);
    ASSERT_TRUE(packer::Packer::Build(options).ok());
    // The bytes are kept in memory because the first rebuild below overwrites the files they came
    // from.
    std::vector<std::vector<std::uint8_t>> first;
    for (const char* pack : {"myresources", "bgm", "se"})
        first.push_back(ScratchDir::Read(options.outDir / pack));

    for (const fs::path& out : {dir / "out", dir / "elsewhere"}) {  // rebuilt in place and from scratch
        SCOPED_TRACE(out.string());
        options.outDir = out;
        ASSERT_TRUE(packer::Packer::Build(options).ok());
        // Starts again for each output folder, and relies on the pack names coming in the same
        // order as when the first bytes were read.
        int i = 0;
        for (const char* pack : {"myresources", "bgm", "se"}) {
            EXPECT_EQ(ScratchDir::Read(out / pack), first[i++]) << pack;
        }
    }
}

TEST(Packer, RefusesBrokenSourcesAndReplacesNoPack) {
    const struct {
        const char* file;  // under the scratch folder
        std::string content;
        std::vector<std::string> expected;
    } cases[] = {
        {"data/sheets/STAGE2.csv",
         "ノベル1,,,,ok\n,,,,bad \xE3\x81 here\n",
         {"data/sheets/STAGE2.csv", "line 2", "UTF-8"}},
        {"data/sheets/STAGE3.csv", "\xC0\x80,overlong\n", {"data/sheets/STAGE3.csv", "line 1"}},
        {"data/scenes/Broken.json", "{\n  \"name\": 1,\n}\n", {"data/scenes/Broken.json", "line 3"}},
        {"data/templates/Empty.json", "", {"data/templates/Empty.json", "parse error"}},
        {"data/config/bytes.json", "{\"a\": \"\xFF\"}", {"data/config/bytes.json", "UTF-8"}},
        // Layouts the game's loader would refuse are refused here, naming the place.
        {"data/scenes/Typed.json",
         R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})",
         {"data/scenes/Typed.json", "/objects/0/children/0/name: expected a string"}},
        {"data/templates/Keep.json",
         R"({"name": "T", "children": [{"name": "B", "keepLast": "s"}]})",
         {"data/templates/Keep.json", "/children/0/keepLast: expected true or false"}},
        {"data/templates/Over.json",
         R"({"name": "T", "template": "U", "overrides": {"A": {"name": 5}}})",
         {"data/templates/Over.json", "/overrides/A/name"}},
        {"data/scenes/Huge.json",
         "{\"objects\": [{\"name\": \"A\", \"position\": [1e999, 0]}]}",
         {"data/scenes/Huge.json", "number out of range at line 1, column 41: 1e999"}},
        {"data/scenes/Deep.json",
         "{\"objects\": [" + std::string(30000, '[') + "]}",
         {"data/scenes/Deep.json", "nested more than 128 deep"}},
        {"data/art/broken.svg", "this is not a picture", {"data/art/broken.svg", "not an SVG"}},
        {"data/art/stage2/empty.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>",
         {"data/art/stage2/empty.svg", "has no size"}},
        {"data/art/nosize.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>",
         {"data/art/nosize.svg", "has no size"}},
        {"data/art/a\\b.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>",
         {"data/art/a\\b.svg", "backslash"}},
        {"sounds/se/bad.wav", "RIFF....WAVEjunk", {"sounds/se/bad.wav", "sound 'bad'"}},
        {"sounds/bgm/bad.ogg",
         "OggS and then nothing of a page",
         {"sounds/bgm/bad.ogg", "sound 'bad'", "unknown version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh folder for each case keeps one broken file from causing the next case's errors.
        ScratchDir dir;
        const auto options = Prepare(dir);
        // This good build provides the packs that must survive. Without it, missing files would
        // read as empty before and after, and the comparison would prove nothing.
        ASSERT_TRUE(packer::Packer::Build(options).ok());
        std::vector<std::vector<std::uint8_t>> before;
        for (const char* pack : {"myresources", "bgm", "se"})
            before.push_back(ScratchDir::Read(options.outDir / pack));

        ScratchDir::Write(dir / c.file, c.content);
        const auto report = packer::Packer::Build(options);
        // A build that wrongly succeeds ends the whole test here, while the checks below go on to
        // the next case.
        ASSERT_FALSE(report.ok());
        const std::string errors = AllErrors(report);
        for (const auto& text : c.expected)
            EXPECT_NE(errors.find(text), std::string::npos) << errors;
        int i = 0;
        for (const char* pack : {"myresources", "bgm", "se"}) {
            EXPECT_EQ(ScratchDir::Read(options.outDir / pack), before[i++]) << pack;
        }
        // A refused build must also leave no file with the .part extension beside the packs.
        for (const auto& entry : fs::directory_iterator(options.outDir)) {
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
        }
    }
}

TEST(Packer, MissingSectionsPackAsEmpty) {
    ScratchDir dir;
    // This one sheet is the whole input: there are no scenes, templates, config or art, and no
    // sounds folder is given.
    ScratchDir::Write(dir / "data/sheets/HINT.csv", "1,ヒント\n");
    const auto report = packer::Packer::Build({dir / "data", {}, dir / "out"});
    ASSERT_TRUE(report.ok()) << AllErrors(report);
    EXPECT_EQ(eng::AssetPack::Open(dir / "out/myresources").value().List(), std::vector<std::string>{"HINT"});
    // Both sound packs must still be written and open normally, just with no entries.
    for (const char* pack : {"bgm", "se"}) {
        auto opened = eng::AssetPack::Open(dir / "out" / pack);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_TRUE(opened.value().List().empty());
    }
}

TEST(Packer, MissingDataFolderIsAnError) {
    ScratchDir dir;
    const auto report = packer::Packer::Build({dir / "nothing", {}, dir / "out"});
    ASSERT_FALSE(report.ok());
    // The error has to name the folder that was not found.
    EXPECT_NE(AllErrors(report).find("nothing"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out/myresources"));
}

TEST(Packer, SkipsStrayFilesWithAWarningAndHiddenFilesSilently) {
    ScratchDir dir;
    const auto options = Prepare(dir);
    ScratchDir::Write(options.dataDir / "sheets/notes.txt", "for the writers");
    // The leading dot makes this file hidden. Its real extension is .swp, although the name
    // contains .svg.
    ScratchDir::Write(options.dataDir / "art/.table.svg.swp", "editor junk");
    const auto report = packer::Packer::Build(options);
    ASSERT_TRUE(report.ok()) << AllErrors(report);
    // Exactly one warning, for notes.txt, shows that the hidden file was passed over without one.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("data/sheets/notes.txt"), std::string::npos);
    EXPECT_FALSE(eng::AssetPack::Open(options.outDir / "myresources").value().Has("notes"));
}

}  // namespace
