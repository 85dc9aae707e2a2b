#include "platform/storage/file_descriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/storage/file_fault.hpp"

namespace engine {

namespace {

bool acceptable(mode_t mode, FileDescriptor::Accept accept) {
    return S_ISREG(mode) || (accept == FileDescriptor::Accept::RegularFileOrPipe && S_ISFIFO(mode));
}

FileFault refused(std::string_view what, const std::string& path, mode_t mode,
                  FileDescriptor::Accept accept) {
    const char* wanted =
        accept == FileDescriptor::Accept::RegularFile ? "a regular file" : "a file or a pipe";
    return FileFault(
        std::string(what) + " " + path + ": " + FileDescriptor::kindOf(mode) + ", not " + wanted,
        S_ISDIR(mode) ? EISDIR : EINVAL);
}

// Looks first, opens without waiting, and looks again at what was opened:
// the path may have been changed in between.
FileDescriptor openChecked(const std::string& path, int flags, std::string_view what,
                           FileDescriptor::Accept accept, bool mayCreate) {
    struct stat info {};
    // A pipe asked for is opened as any reader of a pipe opens it: a named
    // one waits there for its writer (a quit signal still ends the program).
    bool waitForWriter = false;
    bool creating = false;
    if (::stat(path.c_str(), &info) == 0) {
        if (!acceptable(info.st_mode, accept)) {
            throw refused(what, path, info.st_mode, accept);
        }
        waitForWriter = S_ISFIFO(info.st_mode);
    } else if (errno != ENOENT || !mayCreate) {
        throw FileFault::of("cannot open", path, errno);
    } else if (::lstat(path.c_str(), &info) == 0) {
        // A link to nothing: creating the file would make one wherever it points.
        throw FileFault(
            std::string(what) + " " + path + ": a symbolic link to nothing, not a regular file",
            EINVAL);
    } else {
        creating = true;
    }
    const int wait = waitForWriter ? 0 : O_NONBLOCK;
    const int follow = creating ? O_NOFOLLOW : 0;
    FileDescriptor file(::open(path.c_str(), flags | wait | follow | O_NOCTTY | O_CLOEXEC, 0644));
    if (!file.valid()) {
        throw FileFault::of("cannot open", path, errno);
    }
    if (::fstat(file.get(), &info) != 0) {
        throw FileFault::of("cannot open", path, errno);
    }
    if (!acceptable(info.st_mode, accept)) {
        throw refused(what, path, info.st_mode, accept);
    }
    // A pipe that turned up in place of a file is read as a stream: from here
    // on a read waits for its writer. (A regular file never waits anyway.)
    if (S_ISFIFO(info.st_mode) && !waitForWriter) {
        const int status = ::fcntl(file.get(), F_GETFL);
        if (status == -1 || ::fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) == -1) {
            throw FileFault::of("cannot open", path, errno);
        }
    }
    return file;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int FileDescriptor::close() {
    return ::close(release());
}

int FileDescriptor::release() {
    return std::exchange(fd_, -1);
}

FileDescriptor FileDescriptor::openToRead(const std::string& path, Accept accept) {
    return openChecked(path, O_RDONLY, "cannot read", accept, false);
}

FileDescriptor FileDescriptor::openToAppend(const std::string& path) {
    return openChecked(path, O_WRONLY | O_APPEND | O_CREAT, "cannot write", Accept::RegularFile,
                       true);
}

FileDescriptor FileDescriptor::openToUpdate(const std::string& path) {
    return openChecked(path, O_RDWR | O_CREAT, "cannot use", Accept::RegularFile, true);
}

const char* FileDescriptor::kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return "a regular file";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return "not a regular file";
}

}  // namespace engine
