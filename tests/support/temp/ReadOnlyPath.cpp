/*
 * Takes write permission off a path, tests by really opening or creating a file whether that
 * holds, and turns to the immutable flag if it does not. The destructor undoes both steps.
 */
#include "tests/support/temp/ReadOnlyPath.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace eng::test {

namespace fs = std::filesystem;

ReadOnlyPath::ReadOnlyPath(fs::path path) : path_(std::move(path)) {
    std::error_code ec;
    folder_ = fs::is_directory(path_, ec);
    mode_ = fs::status(path_, ec).permissions();
    // A folder keeps its execute bit so that the files in it can still be reached.
    fs::permissions(path_, folder_ ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read,
                    ec);
    if (Writable()) SetImmutable(true);
    works_ = !Writable();
}

ReadOnlyPath::~ReadOnlyPath() {
    // The flag must go first, because the mode of an immutable file cannot be changed.
    if (immutable_) SetImmutable(false);
    std::error_code ec;
    fs::permissions(path_, mode_, ec);
}

bool ReadOnlyPath::Writable() const {
    if (!folder_) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    if (::access(path_.c_str(), W_OK) != 0) return false;
    // For root, access can report a folder as writable whatever its mode, so creating a file
    // decides.
    const fs::path probe = path_ / ".probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void ReadOnlyPath::SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | (folder_ ? O_DIRECTORY : 0));
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
    }
    ::close(fd);
}

}  // namespace eng::test
