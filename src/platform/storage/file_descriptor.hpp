// A file descriptor that closes itself, and the ways the game opens files.
// Nothing at a path may stall the game or be taken for a file of its own: a
// named pipe with nobody at its other end, a device or a socket would block
// an open() or a read() for good, or feed it without end. So every file is
// looked at before it is opened and again once it is open, and opened
// without waiting; anything but a regular file (or a pipe, where a pipe is
// asked for) is refused with a FileFault naming the file and what it is.
#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

class FileDescriptor {
  public:
    // What a read takes besides a regular file.
    enum class Accept {
        RegularFile,
        // Also a pipe or a named pipe: a stream the player hands over on
        // purpose (a replay from another program). Read with a limit; a
        // named pipe is waited on until its writer opens it, as any reader
        // of a pipe waits.
        RegularFileOrPipe,
    };

    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result (0, or -1 with errno): a close can
    // be the first to say that the bytes did not reach the disk.
    int close();
    // Hands the descriptor over; this one no longer closes it.
    int release();

    // For reading. Throws FileFault ("cannot open ..." when it is not there
    // or may not be read, "cannot read ...: a named pipe, not a regular
    // file" for what is refused).
    static FileDescriptor openToRead(const std::string& path, Accept accept = Accept::RegularFile);
    // For appending to a regular file, created (0644) when missing.
    static FileDescriptor openToAppend(const std::string& path);
    // For reading and writing a regular file, created (0644) when missing:
    // a lock file.
    static FileDescriptor openToUpdate(const std::string& path);

    // What a file of this mode is, in a few words: "a folder", "a named
    // pipe", "a socket", "a device", "a symbolic link"; "a regular file".
    static const char* kindOf(mode_t mode);

  private:
    int fd_;
};

}  // namespace engine
