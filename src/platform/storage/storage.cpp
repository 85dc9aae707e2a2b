#include "platform/storage/storage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/os/app_identity.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct StorageState {
    std::mutex mutex;
    std::string overrideDirectory;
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

std::runtime_error fileError(std::string_view what, const std::string& path, int error) {
    return std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(error));
}

// A file descriptor that closes itself; close errors are the caller's to check via release().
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

// Writes the whole text to `temporary`, flushed to the disk and closed.
void writeTemporary(const std::string& temporary, std::string_view text) {
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        throw fileError("cannot create", temporary, errno);
    }
    writeFully(file.get(), text, temporary);
    if (::fsync(file.get()) != 0) {
        throw fileError("cannot flush", temporary, errno);
    }
    if (file.close() != 0) {
        throw fileError("cannot close", temporary, errno);
    }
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
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        throw fileError("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw fileError("cannot read", path, EISDIR);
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
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string Storage::temporaryPathFor(const std::string& path) {
    fs::path target(path);
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp";
    return (target.parent_path() / name).string();
}

void Storage::writeAllText(const std::string& path, std::string_view text) {
    const std::string temporary = temporaryPathFor(path);
    try {
        writeTemporary(temporary, text);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw fileError("cannot replace", path, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncDirectory(directoryOf(path));
    keepInBrowser();
}

std::string Storage::startLogFile() {
    std::string path = dataDirectory() + "/" + logFileName();
    Log::setFile(path);
    return path;
}

}  // namespace engine
