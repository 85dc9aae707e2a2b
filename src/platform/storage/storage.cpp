#include "platform/storage/storage.hpp"

#include <fcntl.h>
#include <stdlib.h>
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
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/os/app_identity.hpp"
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/file_fault.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/write_failures.hpp"
#include "platform/storage/write_fault.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The empty folder the game plays on when it finds none to save in; it goes
// when the program ends.
class StandInFolder {
  public:
    StandInFolder() = default;
    StandInFolder(const StandInFolder&) = delete;
    StandInFolder& operator=(const StandInFolder&) = delete;
    ~StandInFolder() { remove(); }

    const std::string& path() const { return path_; }
    bool made() const { return !path_.empty(); }
    // Makes it once; false when even that fails.
    bool make() {
        if (made()) {
            return true;
        }
        std::error_code ec;
        std::string pattern =
            (fs::temp_directory_path(ec) / (AppIdentity::name() + "-unsaved-XXXXXX")).string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        path_ = pattern;
        return true;
    }
    void remove() {
        if (!made()) {
            return;
        }
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        path_.clear();
    }

  private:
    std::string path_;
};

struct StorageState {
    std::mutex mutex;
    std::string overrideDirectory;
    // Files to keep aside before they are next written.
    std::set<std::string> damaged;
    StandInFolder standIn;
    std::string missingReason;
    // The data directory that could not be made, once said.
    std::string uncreatable;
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

// A variable the XDG rule takes: set, not empty, an absolute path.
std::optional<std::string> absolutePathIn(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

// When no folder can be found, an empty one of the game's own that no write
// may go into, said once.
std::string standInDirectory() {
    StorageState& s = state();
    std::string reason;
    {
        std::lock_guard lock(s.mutex);
        if (s.standIn.made()) {
            return s.standIn.path();
        }
        if (!s.standIn.make()) {
            // Nowhere at all to stand: the working directory, still refused.
            s.missingReason = "no data folder";
            DataFolderLock::refuse(absoluteOrAsGiven("."), s.missingReason);
            return absoluteOrAsGiven(".");
        }
        s.missingReason = "no data folder";
        reason = s.missingReason;
        DataFolderLock::refuse(s.standIn.path(), reason);
    }
    Log::error(
        "no data folder: neither XDG_DATA_HOME nor HOME names one as an absolute path "
        "(nor " +
        Storage::dataDirectoryVariable() + "); the game runs without saving");
    return s.standIn.path();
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
    if (std::optional<std::string> user = Storage::userDataDirectory()) {
        return *user;
    }
    return standInDirectory();
}

// The injected fault of a write, if any, at one of its stages: stops or
// kills the process there, or makes the next step fail as on a full disk.
void faultPoint(int write, WriteFault::Stage stage, const std::string& path) {
    if (WriteFault::at(write, stage)) {
        throw FileFault::of("cannot write", path, ENOSPC);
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
            throw FileFault::of("cannot write", path, errno);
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
    std::string name = "." + AppIdentity::name() + ".";
    name += target.filename().string();
    name += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    return (target.parent_path() / name).string();
}

// Makes a new temporary file for `path`, under a name nobody has taken:
// something left under one (a folder, a link) only moves it on to the next.
// Errors name `path`, the file the text is for.
FileDescriptor newTemporaryFor(const std::string& path, std::string& temporary) {
    constexpr int kNamesTried = 16;
    for (int tries = 1;; ++tries) {
        temporary = newTemporaryPathFor(path);
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (file.valid()) {
            return file;
        }
        if (errno != EEXIST || tries == kNamesTried) {
            const int error = errno;
            temporary.clear();
            throw FileFault::of("cannot write", path, error);
        }
    }
}

// Writes the whole text to a new temporary file beside `path` with
// permissions `mode`, flushed to the disk and closed; `temporary` names it.
// Errors name `path`, the file the text is for.
void writeTemporary(std::string& temporary, const std::string& path, std::string_view text,
                    int write, mode_t mode) {
    FileDescriptor file = newTemporaryFor(path, temporary);
    faultPoint(write, WriteFault::Stage::Created, path);
    if (mode != 0 && ::fchmod(file.get(), mode) != 0) {
        throw FileFault::of("cannot write", path, errno);
    }
    writeFully(file.get(), text, path);
    faultPoint(write, WriteFault::Stage::Written, path);
    if (::fsync(file.get()) != 0) {
        throw FileFault::of("cannot flush", path, errno);
    }
    if (file.close() != 0) {
        throw FileFault::of("cannot close", path, errno);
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

// Copies the bytes of `from` into `out`, the new file `to`, flushed and closed.
void copyBytes(const std::string& from, FileDescriptor& out, const std::string& to) {
    FileDescriptor in = FileDescriptor::openToRead(from);
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw FileFault::of("cannot read", from, errno);
        }
        if (got == 0) {
            break;
        }
        writeFully(out.get(), std::string_view(buffer, static_cast<std::size_t>(got)), to);
    }
    if (::fsync(out.get()) != 0 || out.close() != 0) {
        throw FileFault::of("cannot flush", to, errno);
    }
}

// A name a damaged file's bytes may go under: free, or an older copy.
bool mayHoldDamagedBytes(const std::string& aside) {
    struct stat info {};
    if (::lstat(aside.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode);
}

// Puts the file's present bytes under `aside`, whole or not at all. A second
// name for the same bytes costs nothing and needs no permission to read them;
// a copy does where the file system has no such names. False when the file
// is gone, so there is nothing to keep.
bool keepUnder(const std::string& path, const std::string& aside) {
    constexpr int kNamesTried = 16;
    std::string temporary;
    try {
        for (int tries = 1;; ++tries) {
            temporary = newTemporaryPathFor(aside);
            if (::link(path.c_str(), temporary.c_str()) == 0) {
                break;
            }
            const int error = errno;
            if (error == ENOENT) {
                temporary.clear();
                return false;
            }
            if (error == EEXIST && tries < kNamesTried) {
                continue;  // something stands under that name: the next one
            }
            if (error == EEXIST) {
                temporary.clear();
                throw FileFault::of("cannot write", aside, error);
            }
            // No second names on this file system: a copy under a name of its own.
            FileDescriptor out = newTemporaryFor(aside, temporary);
            copyBytes(path, out, temporary);
            break;
        }
        if (::rename(temporary.c_str(), aside.c_str()) != 0) {
            throw FileFault::of("cannot replace", aside, errno);
        }
    } catch (...) {
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
        throw;
    }
    return true;
}

// Keeps the file's present bytes beside it, under the first of its damaged
// names that can take them. Throws when none can.
void keepAside(const std::string& path) {
    std::optional<FileFault> lastFault;
    for (int n = 1; n <= Storage::kDamagedNames; ++n) {
        const std::string aside = Storage::damagedPathFor(path, n);
        if (!mayHoldDamagedBytes(aside)) {
            continue;
        }
        try {
            if (keepUnder(path, aside)) {
                Log::info("kept the damaged " + path + " as " +
                          fs::path(aside).filename().string());
            }
            return;
        } catch (const FileFault& fault) {
            lastFault = fault;
        }
    }
    if (lastFault) {
        throw *lastFault;
    }
    throw FileFault("cannot keep the damaged " + path + " aside: " +
                        fs::path(Storage::damagedPathFor(path)).filename().string() + " and " +
                        std::to_string(Storage::kDamagedNames - 1) + " further names are taken",
                    EEXIST);
}

// `path` as the file was noted, `file` where its bytes are (the same, or the
// regular file a link names).
void keepAsideIfDamaged(const std::string& path, const std::string& file) {
    if (!Storage::markedDamaged(path)) {
        return;
    }
    keepAside(file);
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    s.damaged.erase(path);
}

// Writes `text` under a temporary name beside `path` and renames it over
// `path`. `mode` gives the new file's permissions (0: the usual 0644).
void replace(const std::string& path, std::string_view text, int write, mode_t mode = 0) {
    std::string temporary;
    try {
        writeTemporary(temporary, path, text, write, mode);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileFault::of("cannot replace", path, errno);
        }
    } catch (...) {
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
        throw;
    }
    WriteFault::at(write, WriteFault::Stage::Renamed);
    syncDirectory(directoryOf(path));
    keepInBrowser();
}

// Where a named file's bytes go: the path itself, or the regular file its
// symbolic link names; with the permissions the new file keeps.
struct NamedTarget {
    std::string path;
    mode_t mode = 0;
};

NamedTarget namedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return {path, 0};
        }
        throw FileFault::of("cannot write", path, errno);
    }
    if (S_ISREG(info.st_mode)) {
        return {path, info.st_mode & 07777};
    }
    if (!S_ISLNK(info.st_mode)) {
        throw FileFault("cannot write " + path + ": " + FileDescriptor::kindOf(info.st_mode) +
                            ", not a regular file",
                        S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    struct stat linked {};
    if (::stat(path.c_str(), &linked) != 0 || !S_ISREG(linked.st_mode)) {
        const std::string named = ::stat(path.c_str(), &linked) != 0
                                      ? std::string("nothing")
                                      : std::string(FileDescriptor::kindOf(linked.st_mode));
        throw FileFault(
            "cannot write " + path + ": a symbolic link to " + named + ", not to a regular file",
            EINVAL);
    }
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        throw FileFault("cannot write " + path + ": " + ec.message(), ec.value());
    }
    return {resolved.string(), linked.st_mode & 07777};
}

}  // namespace

std::string Storage::dataDirectoryVariable() {
    return AppIdentity::environmentVariable("DATA_DIR");
}

std::string Storage::logFileName() {
    return AppIdentity::name() + ".log";
}

std::optional<std::string> Storage::userDataDirectory() {
    if (std::optional<std::string> xdg = absolutePathIn("XDG_DATA_HOME")) {
        return withoutTrailingSeparators(*xdg) + "/" + AppIdentity::name();
    }
    if (std::optional<std::string> home = absolutePathIn("HOME")) {
        return withoutTrailingSeparators(*home) + "/.local/share/" + AppIdentity::name();
    }
    return std::nullopt;
}

std::string Storage::missingFolderReason() {
    StorageState& s = state();
    std::lock_guard lock(s.mutex);
    return s.missingReason;
}

std::string Storage::dataDirectory() {
    std::string directory = withoutTrailingSeparators(chosenDataDirectory());
    std::error_code ec;
    fs::create_directories(directory, ec);
    StorageState& s = state();
    bool firstTime = false;
    {
        std::lock_guard lock(s.mutex);
        // Said once, however often the folder is asked for.
        firstTime = ec && s.uncreatable != directory;
        s.uncreatable = ec ? directory : std::string();
    }
    if (firstTime) {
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
    std::optional<std::string> text = readAllText(path, kMaxReadBytes);
    if (!text) {
        throw FileFault(
            "cannot read " + path + ": larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB",
            EFBIG);
    }
    return std::move(*text);
}

std::optional<std::string> Storage::readAllText(const std::string& path, std::size_t maxBytes,
                                                FileDescriptor::Accept accept) {
    FileDescriptor file = FileDescriptor::openToRead(path, accept);
    struct stat info {};
    std::string text;
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        const auto size = static_cast<std::uintmax_t>(info.st_size);
        if (size > maxBytes) {
            return std::nullopt;
        }
        // Room for the whole file at once: a large one is not held twice
        // over while its text grows.
        text.reserve(static_cast<std::size_t>(size));
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileFault::of("cannot read", path, errno);
        }
        if (got == 0) {
            return text;
        }
        // What the file said of its size does not count: the bytes read do
        // (a pipe, a file that grows while it is read, a file that reports 0).
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool Storage::isTemporaryName(std::string_view fileName) {
    const std::string prefix = "." + AppIdentity::name() + ".";
    constexpr std::string_view kSuffix = ".tmp";
    if (fileName.size() <= prefix.size() + kSuffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(kSuffix)) {
        return false;
    }
    // "<name>.<pid>-<n>"
    std::string_view middle =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - kSuffix.size());
    const std::size_t dot = middle.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    const std::string_view counters = middle.substr(dot + 1);
    const std::size_t dash = counters.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(counters.substr(0, dash)) &&
           digits(counters.substr(dash + 1));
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

std::string Storage::damagedPathFor(const std::string& path, int n) {
    return n <= 1 ? path + ".damaged" : path + ".damaged." + std::to_string(n);
}

void Storage::writeAllText(const std::string& path, std::string_view text) {
    const int write = WriteFault::beginWrite();
    if (std::optional<std::string> refusal = DataFolderLock::refusalFor(path)) {
        const std::string message = "cannot write " + path + ": " + *refusal;
        WriteFailures::recordRefused(path, *refusal, message);
        throw std::runtime_error(message);
    }
    try {
        // A save is written over a regular file only, as a named file is: a
        // link to one is followed, and what else stands there is left alone.
        const NamedTarget target = namedTarget(path);
        keepAsideIfDamaged(path, target.path);
        replace(target.path, text, write, target.mode);
    } catch (const FileFault& fault) {
        WriteFailures::record(path, fault.error, fault.what());
        throw;
    }
}

void Storage::writeNamedFile(const std::string& path, std::string_view bytes) {
    const int write = WriteFault::beginWrite();
    const NamedTarget target = namedTarget(path);
    replace(target.path, bytes, write, target.mode);
}

std::string Storage::namedFileProblem(const std::string& path) {
    try {
        namedTarget(path);
    } catch (const FileFault& fault) {
        return fault.what();
    }
    return {};
}

std::string Storage::startLogFile() {
    std::string directory = dataDirectory();
    if (!missingFolderReason().empty()) {
        return {};
    }
    std::string path = directory + "/" + logFileName();
    Log::setFile(path);
    return path;
}

void Storage::reset() {
    setDataDirectory("");
    {
        StorageState& s = state();
        std::lock_guard lock(s.mutex);
        s.damaged.clear();
        s.standIn.remove();
        s.missingReason.clear();
        s.uncreatable.clear();
    }
    WriteFailures::reset();
    WriteFault::reset();
    DataFolderLock::release();
}

}  // namespace engine
