/*
 * Turns recipe files into sound files on disk and reports what was made and what failed. Run first
 * collects the inputs into a map from output to recipe, then has several threads read and render
 * them through RenderText, and finally encodes and writes the results on the calling thread in map
 * order. A failing recipe adds an error and the others carry on. Pruning comes last, because it
 * relies on the complete set of outputs and on there being no errors.
 */
#include "tools/synth/SynthJob.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundPicture.h"
#include "tools/synth/VorbisFile.h"
#include "tools/synth/WavFile.h"

namespace synth {

namespace fs = std::filesystem;

namespace {

// Returns false both when the file cannot be opened and when reading breaks off, so text counts
// just on true.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes through a temporary file so a crash never leaves half a WAV; an unchanged file
// is left alone.
std::string WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string existing;
    // The sizes are compared first because std::equal walks existing for as many bytes as the new
    // content has.
    if (ReadFile(path, existing) && existing.size() == bytes.size() &&
        std::equal(bytes.begin(), bytes.end(), existing.begin(),
                   [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        return {};
    }
    std::error_code ec;
    // The result is not checked here: if the folder is missing, opening the temporary file fails
    // and is reported below.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".part";
    {
        // The inner block closes the stream before the rename. The flush brings write errors such
        // as a full disk to light while the old file is still in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return "cannot write " + temp.string();
    }
    // The temporary file sits in the same folder, so the rename replaces the target without
    // copying between disks.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot replace " + path.string();
    }
    return {};
}

}  // namespace

SynthJob::Rendered SynthJob::RenderText(std::string_view text, const std::string& file,
                                        const std::string& name) {
    Rendered rendered;
    auto parsed = RecipeParser::Parse(text, file, name);
    if (!parsed.recipe) {
        rendered.error = parsed.error;
        return rendered;
    }
    const Recipe& recipe = *parsed.recipe;
    auto result = Renderer::Render(recipe);
    if (!result.error.empty()) {
        // The renderer is not given the file name, so it is put in front here; the parser gets it
        // as an argument.
        rendered.error = file + ": " + result.error;
        return rendered;
    }
    rendered.stats = SoundStats::Measure(result.samples, recipe.sampleRate);
    rendered.wav = WavFile::Encode(result.samples, recipe.sampleRate);
    // Moved out last, since the statistics and the WAV bytes are both made from these samples.
    rendered.samples = std::move(result.samples);
    rendered.sampleRate = recipe.sampleRate;
    rendered.music = recipe.loopBeats > 0;
    return rendered;
}

SynthJob::Report SynthJob::Run(const Options& options) {
    Report report;
    std::map<fs::path, fs::path> jobs;  // output without extension -> recipe, sorted so runs are repeatable
    bool anyFolder = false;
    auto add = [&](const fs::path& recipe, const fs::path& output) {
        // emplace keeps the first entry, so the earlier recipe wins. The inputs a/kami.recipe and
        // b/kami.recipe both lead to OUT/kami, and the second becomes an error.
        const auto [it, added] = jobs.emplace(output, recipe);
        if (!added) {
            report.errors.push_back(recipe.string() + ": same output as " + it->second.string());
        }
    };
    for (const fs::path& input : options.inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            anyFolder = true;
            for (auto it = fs::recursive_directory_iterator(input, ec); !ec && it != fs::end(it);
                 it.increment(ec)) {
                const fs::path& path = it->path();
                // Names starting with a dot are passed over, even with the right extension.
                if (it->is_regular_file() && path.extension() == kExtension &&
                    path.filename().string().front() != '.') {
                    // The path relative to the input folder carries the sub-folders over to the
                    // output.
                    add(path, options.outDir / fs::relative(path, input).replace_extension());
                }
            }
            // A listing that breaks off counts as an error, which also stops pruning from working
            // with a partial set of recipes.
            if (ec) report.errors.push_back(input.string() + ": cannot list (" + ec.message() + ")");
        } else if (fs::is_regular_file(input, ec)) {
            add(input, options.outDir / input.filename().replace_extension());
        } else {
            report.errors.push_back(input.string() + ": no such file or folder");
        }
    }

    // Recipes are independent, so they render side by side; results are used in name order.
    struct Outcome {
        bool read = false;
        Rendered rendered;
        double seconds = 0;
    };
    const std::vector<std::pair<fs::path, fs::path>> list(jobs.begin(), jobs.end());
    // Sized before the threads start, so elements do not move while workers fill them.
    std::vector<Outcome> outcomes(list.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one worker, and a worker writes just outcomes[i],
        // so no lock is needed.
        for (std::size_t i = next++; i < list.size(); i = next++) {
            const fs::path& recipe = list[i].second;
            std::string text;
            outcomes[i].read = ReadFile(recipe, text);
            if (!outcomes[i].read) continue;
            const auto started = std::chrono::steady_clock::now();
            outcomes[i].rendered = RenderText(text, recipe.string(), recipe.stem().string());
            outcomes[i].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
    };
    {
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into
        // 1.
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::jthread> threads;
        // Counts from 1 because the calling thread works too: 8 workers are 7 threads and this
        // one. The jthreads join at the end of the block, so the outcomes are complete before the
        // loop below reads them.
        for (unsigned w = 1; w < workers; ++w)
            threads.emplace_back(work);
        work();
    }

    std::set<fs::path> written;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& [stem, recipe] = list[i];
        Outcome& outcome = outcomes[i];
        Rendered& rendered = outcome.rendered;
        if (!outcome.read) {
            report.errors.push_back(recipe.string() + ": cannot read");
            continue;
        }
        if (!rendered.error.empty()) {
            report.errors.push_back(rendered.error);
            continue;
        }
        fs::path output = stem;
        const bool ogg = rendered.music || options.effectsAsOgg;
        // Appending keeps dots inside a name: kami.v2 becomes kami.v2.wav, where replace_extension
        // would give kami.wav.
        output += ogg ? kMusicExtension : kEffectExtension;
        std::vector<std::uint8_t> file;
        if (ogg) {
            std::string failed;
            file = VorbisFile::Encode(rendered.samples, rendered.sampleRate, failed);
            if (file.empty()) {
                report.errors.push_back(recipe.string() + ": " + failed);
                continue;
            }
        } else {
            file = rendered.wav;
        }
        written.insert(output);
        if (auto failed = WriteFile(output, file); !failed.empty()) {
            report.errors.push_back(failed);
            continue;
        }
        if (!options.pictureDir.empty()) {
            // Pictures mirror the output's sub-folders: OUT/se/kami.wav gets se/kami.png under
            // pictureDir. A picture that fails adds an error, but the sound is still listed.
            const fs::path picture = options.pictureDir / output.lexically_relative(options.outDir);
            if (auto failed = WriteFile(fs::path(picture).replace_extension(".png"),
                                        SoundPicture::Png(rendered.samples, rendered.sampleRate));
                !failed.empty()) {
                report.errors.push_back(failed);
            }
        }
        report.sounds.push_back(
            {recipe.stem().string(), output, rendered.stats, outcome.seconds, file.size()});
    }

    // A recipe that was deleted (or became music) must not live on as a stale file in the next pack.
    if (options.prune && anyFolder && report.ok()) {
        std::error_code ec;
        // Collected first and removed afterwards, so the folder does not change under the
        // iterator.
        std::vector<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(options.outDir, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const fs::path extension = it->path().extension();
            // Other file types are left alone. An effect that became music loses its old .wav,
            // since just the .ogg is in written.
            if (it->is_regular_file() && (extension == kEffectExtension || extension == kMusicExtension) &&
                !written.count(it->path())) {
                stale.push_back(it->path());
            }
        }
        for (const fs::path& path : stale)
            fs::remove(path, ec);
    }
    return report;
}

}  // namespace synth
