#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Where scene layouts and templates come from: a folder while authoring, the asset pack when played.
class LayoutSource {
public:
    enum class Kind { Scene, Template };
    virtual ~LayoutSource() = default;
    // The JSON text of a layout, or nullopt if there is none of that name.
    virtual std::optional<std::string> Read(Kind kind, std::string_view name) const = 0;
    // A name for error messages ("data/scenes/Stage1.json", "myresources:scenes/Stage1").
    virtual std::string Describe(Kind kind, std::string_view name) const = 0;
    // Why a layout of that name exists but cannot be read (a damaged pack entry), or nothing. Only
    // asked after Read found nothing, so a damaged layout is not reported as a missing one.
    virtual std::optional<std::string> Damage(Kind, std::string_view) const { return std::nullopt; }
};

// Reads <root>/scenes/<name>.json and <root>/templates/<name>.json.
class FolderLayoutSource : public LayoutSource {
public:
    explicit FolderLayoutSource(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> Read(Kind kind, std::string_view name) const override;
    std::string Describe(Kind kind, std::string_view name) const override;
    std::optional<std::string> Damage(Kind kind, std::string_view name) const override;

private:
    std::filesystem::path PathOf(Kind kind, std::string_view name) const;
    std::filesystem::path root_;
};

// True when a layout or template name is a plain name (no path steps), so it cannot leave its folder.
bool IsPlainLayoutName(std::string_view name);

}  // namespace eng
