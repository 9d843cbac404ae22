#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace soramine {

// The platform's share sheet: a text with a subject and a picture file.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& text, const std::string& subject,
                       const std::filesystem::path& picture) = 0;

    // The world's share sheet: the one installed, else a ClipboardShareSheet made on first use.
    static ShareSheet& Of(eng::World& world);
    static void Install(eng::World& world, std::unique_ptr<ShareSheet> sheet);
};

// The desktop's share: the text goes to the clipboard through the platform hook and a short note
// says so on screen.
class ClipboardShareSheet final : public ShareSheet {
public:
    explicit ClipboardShareSheet(eng::World& world) : world_(world) {}
    void Share(const std::string& text, const std::string& subject,
               const std::filesystem::path& picture) override;

    static constexpr const char* kNoticeText = "シェア用の文章をコピーしました";

private:
    eng::World& world_;
};

}  // namespace soramine
