/*
 * Reads layouts as text entries of an asset pack and turns the pack's results into plain
 * optionals. Read drops the reason for a failure; Damage reads the entry again to recover it. A
 * null pack acts as an empty one.
 */
#include "engine/scene/PackLayoutSource.h"

#include "engine/assets/AssetPack.h"

namespace eng {

std::string PackLayoutSource::EntryName(Kind kind, std::string_view name) {
    return std::string(kind == Kind::Scene ? "scenes/" : "templates/") + std::string(name);
}

std::optional<std::string> PackLayoutSource::Read(Kind kind, std::string_view name) const {
    if (!pack_ || !IsPlainLayoutName(name)) return std::nullopt;
    auto text = pack_->ReadText(EntryName(kind, name));
    if (!text) return std::nullopt;
    return std::move(text).value();
}

std::optional<std::string> PackLayoutSource::Damage(Kind kind, std::string_view name) const {
    // An entry the pack does not have is missing, not damaged, so it gives no reason here.
    if (!pack_ || !IsPlainLayoutName(name) || !pack_->Has(EntryName(kind, name))) return std::nullopt;
    auto text = pack_->ReadText(EntryName(kind, name));
    if (text) return std::nullopt;
    return text.error();
}

std::string PackLayoutSource::Describe(Kind kind, std::string_view name) const {
    return (pack_ ? pack_->path().filename().string() : std::string("(no pack)")) + ":" +
           EntryName(kind, name);
}

}  // namespace eng
