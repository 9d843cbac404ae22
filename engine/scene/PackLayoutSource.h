/*
 * Declares a layout source backed by an asset pack, which may be null.
 */
#pragma once

#include <memory>

#include "engine/scene/LayoutSource.h"

namespace eng {

// A forward declaration is enough, since this header only holds a pointer to the pack.
class AssetPack;

// Layouts from the asset pack: entries "scenes/<name>" and "templates/<name>".
class PackLayoutSource : public LayoutSource {
public:
    explicit PackLayoutSource(std::shared_ptr<const AssetPack> pack) : pack_(std::move(pack)) {}
    std::optional<std::string> Read(Kind kind, std::string_view name) const override;
    std::string Describe(Kind kind, std::string_view name) const override;
    std::optional<std::string> Damage(Kind kind, std::string_view name) const override;

private:
    static std::string EntryName(Kind kind, std::string_view name);
    // Shared ownership keeps the pack alive for as long as this source exists.
    std::shared_ptr<const AssetPack> pack_;
};

}  // namespace eng
