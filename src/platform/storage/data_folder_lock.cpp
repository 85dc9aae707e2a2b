#include "platform/storage/data_folder_lock.hpp"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/os/app_identity.hpp"
#include "platform/storage/file_descriptor.hpp"
#include "platform/storage/file_fault.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/write_failures.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct LockState {
    std::mutex mutex;
    FileDescriptor held;
    // The folder this process may not write into, and why; empty when there is none.
    std::string refused;
    std::string reason;
    std::string problem;
    // A folder refused for good (refuse()), whatever take() finds.
    std::string standIn;
    std::string standInReason;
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

// Nobody else writes here while we hold the folder, so a temporary file of
// ours is what an interrupted write of an earlier run left. Only a regular
// file of our own naming goes; a link of that name is not followed.
void removeLeftoverTemporaries(const std::string& directory) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (Storage::isTemporaryName(name) && entry.is_regular_file(ignored) &&
            !entry.is_symlink(ignored)) {
            fs::remove(entry.path(), ignored);
            Log::info("removed " + name + ", left by an interrupted save");
        }
    }
}

// The reason a player reads for a lock that could not be had: the folder's
// own trouble where it has one.
std::string reasonFor(int error) {
    switch (error) {
        case ENOTDIR:
        case ENOENT:
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOSPC:
            return WriteFailures::reasonFor(error);
        default:
            return "the data folder cannot be locked";
    }
}

DataFolderLock::Result unavailable(LockState& s, const std::string& folder,
                                   const std::string& problem, int error) {
    s.refused = folder;
    s.reason = reasonFor(error);
    s.problem = problem;
    return DataFolderLock::Result::Unavailable;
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
    s.held = FileDescriptor();
    s.refused.clear();
    s.reason.clear();
    s.problem.clear();
    FileDescriptor file;
    try {
        file = FileDescriptor::openToUpdate(lockPath);
    } catch (const FileFault& fault) {
        return unavailable(s, folder, fault.what(), fault.error);
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            s.refused = folder;
            s.reason = WriteFailures::refusedReason();
            s.problem = "another copy of the program holds " + lockPath;
            return Result::HeldElsewhere;
        }
        return unavailable(s, folder, "cannot lock " + lockPath + ": " + std::strerror(error),
                           error);
    }
    s.held = std::move(file);
    removeLeftoverTemporaries(folder);
    return Result::Owned;
}

std::string DataFolderLock::problem() {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    return s.problem;
}

std::optional<std::string> DataFolderLock::refusalFor(const std::string& path) {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    const std::string folder = normalised(fs::path(path).parent_path().string());
    if (!s.standIn.empty() && folder == s.standIn) {
        return s.standInReason;
    }
    if (s.refused.empty() || folder != s.refused) {
        return std::nullopt;
    }
    return s.reason;
}

void DataFolderLock::refuse(const std::string& directory, const std::string& reason) {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    s.standIn = normalised(directory);
    s.standInReason = reason;
}

void DataFolderLock::release() {
    LockState& s = state();
    std::lock_guard lock(s.mutex);
    s.held = FileDescriptor();
    s.refused.clear();
    s.reason.clear();
    s.problem.clear();
    s.standIn.clear();
    s.standInReason.clear();
}

}  // namespace engine
