/*
 * Gathers the authored game data and sounds into three pack files. Each section of the source
 * folders is listed, filtered by extension, checked file by file and added to the writer of its
 * pack, with problems collected in one report so that a single run names as many as it can.
 * Nothing is written while the report holds a problem. Otherwise each pack goes to a ".part" file,
 * is opened again and verified, and the finished set is then renamed over the old files.
 */
#include "tools/packer/Packer.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>

#include "engine/assets/AssetPack.h"
#include "tools/packer/SourceChecks.h"
#include "tools/packer/SqlarWriter.h"

namespace packer {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Check = std::function<std::optional<std::string>(const std::string& name, Bytes& bytes)>;

// Describes one source folder and how its files become entries. The extension is dropped from an
// entry's name, so the prefix is what keeps files of equal name in different sections of one pack
// apart.
struct Section {
    fs::path folder;                      // relative to its root
    std::vector<std::string> extensions;  // the first one names the section's kind in warnings
    std::string prefix;                   // of the entry names
    bool recursive;
    // Returns the problem, or nothing when the file is fine. It gets the bytes by mutable
    // reference because a check may also tidy them, and what it leaves is what gets packed.
    Check check;
};

// Gives nothing when the file cannot be opened or a read fails. An empty file is no failure and
// gives an empty vector.
std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses round the first iterator keep this from being read as the declaration
    // of a function.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Looks at each part of the path, so a file inside a hidden folder, such as ".cache/a.svg", is
// hidden as well.
bool Hidden(const fs::path& relative) {
    for (const auto& part : relative) {
        const std::string text = part.string();
        if (!text.empty() && text.front() == '.') return true;
    }
    return false;
}

// Adds one section's files to writer; problems go to report, naming "data/..." paths.
void PackSection(const fs::path& root, const Section& section, SqlarWriter& writer, Packer::Report& report) {
    const fs::path folder = root / section.folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;  // a section not authored yet packs as empty

    std::set<fs::path> files;  // sorted: the same data gives the same pack
    auto consider = [&](const fs::directory_entry& entry) {
        const fs::path relative = fs::relative(entry.path(), folder, ec);
        // Hidden files and folders are passed over without a warning, unlike files of the wrong
        // kind.
        if (Hidden(relative) || !entry.is_regular_file()) return;
        const std::string extension = entry.path().extension().string();
        // The comparison is exact, including case: "a.SVG" does not match ".svg" and ends up as a
        // warning.
        if (std::find(section.extensions.begin(), section.extensions.end(), extension) !=
            section.extensions.end()) {
            files.insert(relative);
        } else {
            // Joins the accepted extensions for the message, for example ".ogg or .wav".
            std::string kinds;
            for (const std::string& known : section.extensions)
                kinds += (kinds.empty() ? "" : " or ") + known;
            report.warnings.push_back((root.filename() / section.folder / relative).generic_string() +
                                      ": skipped (not " + kinds + ")");
        }
    };
    if (section.recursive) {
        // The error_code forms report a failed listing through ec instead of throwing, and the
        // loop stops as soon as it is set.
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            consider(*it);
        }
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::end(it); it.increment(ec)) {
            consider(*it);
        }
    }
    // A listing that broke off could leave files out unnoticed, so none of this section's files
    // are added.
    if (ec) {
        report.errors.push_back(folder.string() + ": cannot list (" + ec.message() + ")");
        return;
    }

    for (const fs::path& relative : files) {
        const std::string label = (root.filename() / section.folder / relative).generic_string();
        // For the art section "ui/btn.svg" becomes "sprites/ui/btn". Only the last extension goes,
        // so "a.b.csv" keeps "a.b", and generic_string gives forward slashes on any platform.
        fs::path stem = relative;
        stem.replace_extension();
        const std::string name = section.prefix + stem.generic_string();
        if (auto refused = eng::AssetPack::CheckEntryName(name)) {
            report.errors.push_back(label + ": '" + name + "' cannot be an entry name (" + *refused + ")");
            // Goes on with the next file, as do the failures below, so one bad file does not hide
            // the problems of the others.
            continue;
        }
        auto bytes = ReadFile(folder / relative);
        if (!bytes) {
            report.errors.push_back(label + ": cannot read");
            continue;
        }
        // The check sees just the last part of the name, without prefix or folders. It has to run
        // before Add, as it may change the bytes and they are moved away there.
        if (auto problem = section.check(stem.filename().string(), *bytes)) {
            report.errors.push_back(label + ": " + *problem);
            continue;
        }
        // Names can collide because the extension is dropped: "calm.ogg" and "calm.wav" both
        // become "calm". The set's order puts the .ogg first, so the .wav is the one refused.
        if (!writer.Add(name, std::move(*bytes))) {
            report.errors.push_back(label + ": a second entry named '" + name + "'");
        }
    }
}

}  // namespace

Packer::Report Packer::Build(const Options& options) {
    Report report;
    std::error_code ec;
    if (!fs::is_directory(options.dataDir, ec)) {
        report.errors.push_back(options.dataDir.string() + ": no such data folder");
        return report;
    }

    // Removes a leading byte order mark before checking, so the packed sheet does not contain it
    // either.
    const Check csv = [](const std::string&, Bytes& bytes) {
        SourceChecks::StripByteOrderMark(bytes);
        return SourceChecks::Csv(bytes);
    };
    const Check json = [](const std::string&, Bytes& bytes) { return SourceChecks::Json(bytes); };
    const Check scene = [](const std::string&, Bytes& bytes) { return SourceChecks::Scene(bytes); };
    const Check layoutTemplate = [](const std::string&, Bytes& bytes) {
        return SourceChecks::Template(bytes);
    };
    const Check svg = [](const std::string&, Bytes& bytes) { return SourceChecks::Svg(bytes); };
    const Check sound = [](const std::string& name, Bytes& bytes) {
        return SourceChecks::Sound(name, bytes);
    };

    // Five sections share the resources writer, so their entry names must differ across sections
    // too. Without a sound folder the other two stay empty but are still written as packs.
    SqlarWriter resources, music, effects;
    PackSection(options.dataDir, {"sheets", {".csv"}, "", false, csv}, resources, report);
    PackSection(options.dataDir, {"scenes", {".json"}, "scenes/", false, scene}, resources, report);
    PackSection(options.dataDir, {"templates", {".json"}, "templates/", false, layoutTemplate}, resources,
                report);
    PackSection(options.dataDir, {"config", {".json"}, "config/", false, json}, resources, report);
    PackSection(options.dataDir, {"art", {".svg"}, "sprites/", true, svg}, resources, report);
    if (!options.soundDir.empty()) {
        // Music is written as Ogg Vorbis and effects as WAV; either pack takes both.
        PackSection(options.soundDir, {"bgm", {".ogg", ".wav"}, "", false, sound}, music, report);
        PackSection(options.soundDir, {"se", {".wav", ".ogg"}, "", false, sound}, effects, report);
    }
    // Comes before the output folder is touched, so bad source data leaves the previous packs as
    // they were.
    if (!report.ok()) return report;

    fs::create_directories(options.outDir, ec);
    if (ec) {
        report.errors.push_back(options.outDir.string() + ": cannot create (" + ec.message() + ")");
        return report;
    }
    const std::pair<const char*, const SqlarWriter*> packs[] = {
        {kResources, &resources}, {kMusic, &music}, {kEffects, &effects}};
    // Also meant for parts that were not written yet, since removing a missing file is no error.
    // It overwrites ec, so a message that uses ec has to be built before the call.
    auto removeParts = [&] {
        for (const auto& [file, writer] : packs)
            fs::remove(options.outDir / (std::string(file) + ".part"), ec);
    };
    // All three are written and re-read before any is replaced, so a failure leaves the old set.
    for (const auto& [file, writer] : packs) {
        // The part lies in the same folder as its target, which keeps the later rename within one
        // file system.
        const fs::path part = options.outDir / (std::string(file) + ".part");
        std::optional<std::string> failed = writer->WriteTo(part);
        if (!failed) {
            // Reads the part back from disk through the engine's own pack reader. The count is
            // compared as well, because a pack could verify and still hold fewer entries than were
            // added.
            auto reopened = eng::AssetPack::Open(part);
            failed = reopened ? reopened.value().Verify() : reopened.error();
            if (!failed && reopened.value().List().size() != writer->size())
                failed = part.string() + ": entries lost";
        }
        if (failed) {
            report.errors.push_back(*failed);
            removeParts();
            return report;
        }
    }
    for (const auto& [file, writer] : packs) {
        const fs::path target = options.outDir / file;
        fs::rename(options.outDir / (std::string(file) + ".part"), target, ec);
        if (ec) {
            report.errors.push_back(target.string() + ": cannot replace (" + ec.message() + ")");
            removeParts();
            return report;
        }
        // The size is taken after the rename, when the target is the new pack.
        report.packs.push_back({file, writer->size(), fs::file_size(target, ec)});
    }
    return report;
}

}  // namespace packer
