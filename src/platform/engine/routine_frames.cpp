#include "platform/engine/routine_frames.hpp"

#include <new>
#include <vector>

namespace engine {

namespace {

std::size_t classOf(std::size_t size) {
    return (size + RoutineFrames::kStep - 1) / RoutineFrames::kStep;
}

// Blocks are made this many at a time: a routine started when every block of
// its size is taken makes room for the next few as well.
constexpr std::size_t kBlocksMadeAtOnce = 16;

// The pieces of memory the blocks were cut from, kept so that they stay
// reachable (they are never handed back).
std::vector<void*>& pieces() {
    thread_local std::vector<void*> made;
    return made;
}

}  // namespace

std::array<RoutineFrames::Free*, RoutineFrames::kLargest / RoutineFrames::kStep + 1>&
RoutineFrames::lists() {
    thread_local std::array<Free*, kLargest / kStep + 1> heads{};
    return heads;
}

void* RoutineFrames::take(std::size_t size) {
    if (size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t c = classOf(size);
    Free*& head = lists()[c];
    if (head == nullptr) {
        const std::size_t blockSize = c * kStep;
        auto* piece = static_cast<unsigned char*>(::operator new(blockSize* kBlocksMadeAtOnce));
        pieces().push_back(piece);
        for (std::size_t i = kBlocksMadeAtOnce; i-- > 0;) {
            head = ::new (piece + i * blockSize) Free{head};
        }
    }
    Free* block = head;
    head = block->next;
    return block;
}

void RoutineFrames::give(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Free*& head = lists()[classOf(size)];
    head = ::new (block) Free{head};
}

}  // namespace engine
