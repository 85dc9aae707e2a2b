/*
 * Guards a data folder with an flock on a lock file, so that one process at a time writes there.
 * Taking a folder leaves at most one of two things in a single state shared under a mutex: the
 * descriptor that holds the lock, or the normalised name of a folder held elsewhere. Storage asks
 * about that name before each write, so a folder has to be taken before the first write into it.
 */
#include "platform/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/os/app_identity.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct LockState {
    std::mutex mutex;
    int fd = -1;
    // The folder another process holds; empty when there is none.
    std::string refused;
};

LockState& state() {
    static LockState s;
    return s;
}

// Folders are compared as text, so spellings must agree: from /home/p, "saves/../data/" becomes
// "/home/p/data". Symbolic links are not resolved, and the root keeps its slash.
std::string normalised(const std::string& directory) {
    std::error_code ec;
    fs::path absolute = fs::absolute(directory, ec);
    std::string text = (ec ? fs::path(directory) : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

void closeHeld(LockState& s) {
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
    }
}

// Nobody else writes here while we hold the folder, so a temporary file is
// what an interrupted write of an earlier run left.
void removeLeftoverTemporaries(const std::string& directory) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (Storage::isTemporaryName(name) && entry.is_regular_file(ignored)) {
            fs::remove(entry.path(), ignored);
            Log::info("removed " + name + ", left by an interrupted save");
        }
    }
}

}  // namespace

std::string DataFolderLock::lockFileName() {
    return AppIdentity::name() + ".lock";
}

DataFolderLock::Result DataFolderLock::take(const std::string& directory) {
    const std::string folder = normalised(directory);
    const std::string lockPath = folder + "/" + lockFileName();
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    // An flock belongs to the opened file, so taking the same folder twice without closing first
    // would make this process refuse itself.
    closeHeld(s);
    s.refused.clear();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warning("cannot make the lock file " + lockPath + ": " + std::strerror(errno) +
                     "; another copy of the program could write here at the same time");
        return Result::Unavailable;
    }
    // LOCK_NB returns at once instead of waiting for the holder. The kernel drops the lock when
    // its process ends, even in a crash, so a lock file left on disk blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            s.refused = folder;
            return Result::HeldElsewhere;
        }
        Log::warning("cannot lock " + lockPath + ": " + std::strerror(error) +
                     "; another copy of the program could write here at the same time");
        return Result::Unavailable;
    }
    s.fd = fd;
    removeLeftoverTemporaries(folder);
    return Result::Owned;
}

bool DataFolderLock::refuses(const std::string& path) {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.refused.empty()) {
        return false;
    }
    // Only the direct parent counts: with "/data" refused, "/data/a" is refused and "/data/sub/a"
    // is not.
    return normalised(fs::path(path).parent_path().string()) == s.refused;
}

void DataFolderLock::release() {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    closeHeld(s);
    s.refused.clear();
}

}  // namespace engine
