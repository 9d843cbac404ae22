#pragma once

#include <filesystem>

namespace eng::test {

// Makes a file or folder unwritable for this process until destroyed: by its mode, and where the
// mode does not bind (running as root) by the file system's immutable flag, which binds root too.
// works() is false where neither can be had; a test then has nothing real to try.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(std::filesystem::path path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool works() const { return works_; }

private:
    bool Writable() const;
    void SetImmutable(bool on);

    std::filesystem::path path_;
    std::filesystem::perms mode_{};
    bool folder_ = false;
    bool immutable_ = false;
    bool works_ = false;
};

}  // namespace eng::test
