#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace soramine {

// The install-attribution service: obtained for the app's API key, then connected once per run.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The key is a secret: implementations never log or store it.
    virtual void Connect(const std::string& apiKey) = 0;
    virtual bool connected() const = 0;

    // A 32-character key of upper-case letters and digits.
    static bool IsApiKey(std::string_view key);

    // The world's service: the one installed, else a LocalAttributionService made on first use.
    static AttributionService& Of(eng::World& world);
    static void Install(eng::World& world, std::unique_ptr<AttributionService> service);
};

// This build reports installs to nobody: connecting only marks the run as connected.
class LocalAttributionService final : public AttributionService {
public:
    void Connect(const std::string& apiKey) override;
    bool connected() const override { return connected_; }

private:
    bool connected_ = false;
};

}  // namespace soramine
