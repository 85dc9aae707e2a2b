/*
 * Builds a song from notes given in seconds. The caller's function adds instruments first, then
 * notes that refer to them by number; each note is turned into whole samples and wrapped into the
 * loop as it is added. Sorting comes last, so a reader can walk the notes once from front to back.
 */
#include "platform/audio/song.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::int64_t samplesOf(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * Synth::kSampleRate));
}

}  // namespace

// At least one sample long, so that the remainder taken in addNote never divides by zero.
Song::Song(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(std::max<std::int64_t>(samplesOf(lengthSeconds), 1)) {}

SongRef Song::compose(std::string name, double lengthSeconds,
                      const std::function<void(Song&)>& write) {
    std::shared_ptr<Song> song(new Song(std::move(name), lengthSeconds));
    write(*song);
    // Notes that start together keep the order they were written in, so the
    // same score always sounds the same.
    std::stable_sort(song->notes_.begin(), song->notes_.end(),
                     [](const SongNote& a, const SongNote& b) { return a.start < b.start; });
    return song;
}

int Song::addInstrument(const Instrument& instrument) {
    if (instruments_.size() >= kMaxInstruments) {
        // When full, the new instrument is dropped and the last one's number returned, which is
        // still valid for addNote.
        return static_cast<int>(instruments_.size()) - 1;
    }
    instruments_.push_back(instrument);
    return static_cast<int>(instruments_.size()) - 1;
}

void Song::addNote(int instrument, double startSeconds, double heldSeconds, float frequency,
                   float volume) {
    // The negated comparisons turn away NaN as well as zero and negative values.
    if (instrument < 0 || static_cast<std::size_t>(instrument) >= instruments_.size() ||
        !(frequency > 0.0f) || !std::isfinite(frequency) || !std::isfinite(startSeconds) ||
        !(heldSeconds > 0.0) || !std::isfinite(volume)) {
        return;
    }
    std::int64_t start = samplesOf(startSeconds) % length_;
    // The remainder keeps its sign: in a loop of 1000 samples, a start of -250 stays -250 and
    // becomes 750 here.
    if (start < 0) {
        start += length_;
    }
    SongNote note;
    note.start = start;
    note.held = std::max<std::int64_t>(samplesOf(heldSeconds), 1);
    note.frequency = frequency;
    note.volume = volume;
    note.instrument = static_cast<std::uint32_t>(instrument);
    // Seeded by the order of writing, so composing the same song again gives the same noise.
    note.seed = static_cast<std::uint32_t>(notes_.size()) * 2654435761u + 1u;
    notes_.push_back(note);
}

}  // namespace engine
