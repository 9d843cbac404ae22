#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Thrown by a deferred reference's assign step; the loader reports it at the reference's location.
class ReferenceProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field setter may ask of the layout loader while it reads one value.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // Object references are paths; they resolve after the whole tree exists. `assign` receives the
    // object (never null: an unresolved path is a layout error). `assign` may throw ReferenceProblem.
    virtual void DeferReference(std::string path, std::function<void(GameObject&)> assign) = 0;
    // Current JSON location, e.g. "/objects/2/components/0/StageNo".
    virtual std::string Location() const = 0;
    virtual void Push(std::string key) = 0;
    virtual void Pop() = 0;
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;

    // RAII step into a member or element for error locations.
    class Step {
    public:
        Step(FieldContext& ctx, std::string key) : ctx_(ctx) { ctx_.Push(std::move(key)); }
        ~Step() { ctx_.Pop(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        FieldContext& ctx_;
    };
};

}  // namespace eng
