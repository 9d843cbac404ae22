#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/FieldContext.h"
#include "engine/object/GameObject.h"

namespace eng {

class World;

// Turns layout JSON into objects. Everything is built and every reference resolved before any
// object enters the world, so a content error never leaves a half-built scene behind.
class LayoutBuilder {
public:
    explicit LayoutBuilder(World& world) : world_(world) {}

    // Builds the roots of a scene layout {"objects": [...]}; Commit places them and wakes them.
    std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& layout,
                                                        const std::string& file);
    void Commit(std::vector<std::unique_ptr<GameObject>> roots);

    GameObject& Instantiate(std::string_view templateName, GameObject* parent,
                            const nlohmann::json* overrides);

private:
    struct Deferred {
        std::string path;
        GameObject* base;  // the template root "./" paths start from (null: the scene)
        std::function<void(GameObject&)> assign;
        std::string file;
        std::string location;
    };
    class Context;

    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node, const std::string& file,
                                            const std::string& location, GameObject* scope, bool startsScope,
                                            int depth, int level);
    bool BuildGroup(const nlohmann::json& node, const std::string& file, const std::string& location,
                    std::vector<std::unique_ptr<GameObject>>& roots);
    static bool IsGroup(const nlohmann::json& node);
    nlohmann::json LoadTemplate(std::string_view name, const std::string& file, const std::string& location,
                                std::string& templateFile);
    void ApplyPatch(nlohmann::json& node, const nlohmann::json& patch, const std::string& file,
                    const std::string& location);
    void ApplyComponents(GameObject& object, const nlohmann::json& list, Context& ctx);
    void Resolve(const std::vector<std::unique_ptr<GameObject>>& pending);

    World& world_;
    std::vector<Deferred> deferred_;
};

}  // namespace eng
