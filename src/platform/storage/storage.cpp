#include "platform/storage/storage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/os/app_identity.hpp"
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/write_failures.hpp"
#include "platform/storage/write_fault.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct StorageState {
    std::mutex mutex;
    std::string overrideDirectory;
    // Files to keep aside before they are next written.
    std::set<std::string> damaged;
};

StorageState& state() {
    static StorageState s;
    return s;
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string absoluteOrAsGiven(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// SDL's per-user folder for an empty organisation: $XDG_DATA_HOME/<name>/, or
// ~/.local/share/<name>/ when that is unset. SDL creates it.
std::string platformDataDirectory() {
    char* pref = SDL_GetPrefPath("", AppIdentity::name().c_str());
    if (pref == nullptr) {
        Log::error(std::string("no per-user data folder (") + SDL_GetError() +
                   "); using the working directory");
        return absoluteOrAsGiven(".");
    }
    std::string path = pref;
    SDL_free(pref);
    return path;
}

std::string chosenDataDirectory() {
    {
        StorageState& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.overrideDirectory.empty()) {
            return s.overrideDirectory;
        }
    }
    const char* fromEnvironment = std::getenv(Storage::dataDirectoryVariable().c_str());
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return absoluteOrAsGiven(fromEnvironment);
    }
    return platformDataDirectory();
}

// A file operation that failed, with the errno it failed with.
class FileFault : public std::runtime_error {
  public:
    FileFault(const std::string& message, int errorNumber)
        : std::runtime_error(message), error(errorNumber) {}
    int error;
};

FileFault fileError(std::string_view what, const std::string& path, int error) {
    return FileFault(std::string(what) + " " + path + ": " + std::strerror(error), error);
}

// A file descriptor that closes itself; close errors are the caller's to check via close().
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result (0 or -1 with errno).
    int close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

  private:
    int fd_;
};

// The injected fault of a write, if any, at one of its stages: stops or
// kills the process there, or makes the next step fail as on a full disk.
void faultPoint(int write, WriteFault::Stage stage, const std::string& path) {
    if (WriteFault::at(write, stage)) {
        throw fileError("cannot write", path, ENOSPC);
    }
}

void writeFully(int fd, std::string_view text, const std::string& path) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fileError("cannot write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// A name no other write uses, in the same folder as `path`: the process id
// keeps two copies of the program apart, the counter two writes of one.
std::string newTemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    fs::path target(path);
    std::string name = ".";
    name += target.filename().string();
    name += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    return (target.parent_path() / name).string();
}

// Writes the whole text to the new file `temporary`, flushed to the disk and
// closed. Errors name `path`, the file the text is for.
void writeTemporary(const std::string& temporary, const std::string& path, std::string_view text,
                    int write) {
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.valid()) {
        throw fileError("cannot write", path, errno);
    }
    faultPoint(write, WriteFault::Stage::Created, path);
    writeFully(file.get(), text, path);
    faultPoint(write, WriteFault::Stage::Written, path);
    if (::fsync(file.get()) != 0) {
        throw fileError("cannot flush", path, errno);
    }
    if (file.close() != 0) {
        throw fileError("cannot close", path, errno);
    }
    faultPoint(write, WriteFault::Stage::Flushed, path);
}

// Makes the rename itself durable. The new content is already in place, so a
// failure here is only worth a warning.
void syncDirectory(const std::string& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        Log::warning("cannot flush the directory " + directory + ": " + std::strerror(errno));
    }
}

// In a browser the data folder is a copy in memory of what IndexedDB keeps;
// the page writes it back after every save (web/data_folder.js).
void keepInBrowser() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistDataFolder) {
            Module.persistDataFolder();
        }
    });
#endif
}

std::string directoryOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

void copyBytes(const std::string& from, const std::string& to) {
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        throw fileError("cannot read", from, errno);
    }
    FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) {
        throw fileError("cannot write", to, errno);
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw fileError("cannot read", from, errno);
        }
        if (got == 0) {
            break;
        }
        writeFully(out.get(), std::string_view(buffer, static_cast<std::size_t>(got)), to);
    }
    if (::fsync(out.get()) != 0 || out.close() != 0) {
        throw fileError("cannot flush", to, errno);
    }
}

// Puts the file's present bytes in its ".damaged" file, whole or not at all.
// A second name for the same bytes costs nothing and needs no permission to
// read them; a copy does where the file system has no such names.
void keepAside(const std::string& path) {
    const std::string aside = Storage::damagedPathFor(path);
    const std::string temporary = newTemporaryPathFor(aside);
    try {
        if (::link(path.c_str(), temporary.c_str()) != 0) {
            if (errno == ENOENT) {
                return;  // gone already: nothing left to keep
            }
            copyBytes(path, temporary);
        }
        if (::rename(temporary.c_str(), aside.c_str()) != 0) {
            throw fileError("cannot replace", aside, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    Log::info("kept the damaged " + path + " as " + fs::path(aside).filename().string());
}

}  // namespace

std::string Storage::dataDirectoryVariable() {
    return AppIdentity::environmentVariable("DATA_DIR");
}

std::string Storage::logFileName() {
    return AppIdentity::name() + ".log";
}

std::string Storage::dataDirectory() {
    std::string directory = withoutTrailingSeparators(chosenDataDirectory());
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        Log::error("cannot create the data directory " + directory + ": " + ec.message());
    }
    return directory;
}

void Storage::setDataDirectory(const std::string& path) {
    std::string chosen =
        path.empty() ? std::string() : withoutTrailingSeparators(absoluteOrAsGiven(path));
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    s.overrideDirectory = std::move(chosen);
}

bool Storage::exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string Storage::readAllText(const std::string& path) {
    return *readAllText(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> Storage::readAllText(const std::string& path, std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        throw fileError("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            throw fileError("cannot read", path, EISDIR);
        }
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            return std::nullopt;
        }
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fileError("cannot read", path, errno);
        }
        if (got == 0) {
            return text;
        }
        // A file that grows while it is read is held to the limit too.
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool Storage::isTemporaryName(std::string_view fileName) {
    constexpr std::string_view kSuffix = ".tmp";
    return fileName.size() > kSuffix.size() + 1 && fileName.front() == '.' &&
           fileName.substr(fileName.size() - kSuffix.size()) == kSuffix;
}

void Storage::markDamaged(const std::string& path) {
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    s.damaged.insert(path);
}

bool Storage::markedDamaged(const std::string& path) {
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    return s.damaged.count(path) != 0;
}

std::string Storage::damagedPathFor(const std::string& path) {
    return path + ".damaged";
}

namespace {

void keepAsideIfDamaged(const std::string& path) {
    if (!Storage::markedDamaged(path)) {
        return;
    }
    keepAside(path);
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    s.damaged.erase(path);
}

void replace(const std::string& path, std::string_view text, int write) {
    const std::string temporary = newTemporaryPathFor(path);
    try {
        writeTemporary(temporary, path, text, write);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw fileError("cannot replace", path, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    WriteFault::at(write, WriteFault::Stage::Renamed);
    syncDirectory(directoryOf(path));
    keepInBrowser();
}

}  // namespace

void Storage::writeAllText(const std::string& path, std::string_view text) {
    const int write = WriteFault::beginWrite();
    if (DataFolderLock::refuses(path)) {
        const std::string message = "cannot write " + path + ": " + WriteFailures::refusedReason();
        WriteFailures::recordRefused(path, message);
        throw std::runtime_error(message);
    }
    try {
        keepAsideIfDamaged(path);
        replace(path, text, write);
    } catch (const FileFault& fault) {
        WriteFailures::record(path, fault.error, fault.what());
        throw;
    }
}

std::string Storage::startLogFile() {
    std::string path = dataDirectory() + "/" + logFileName();
    Log::setFile(path);
    return path;
}

void Storage::reset() {
    setDataDirectory("");
    {
        StorageState& s = state();
        std::lock_guard lock(s.mutex);
        s.damaged.clear();
    }
    WriteFailures::reset();
    WriteFault::reset();
    DataFolderLock::release();
}

}  // namespace engine
