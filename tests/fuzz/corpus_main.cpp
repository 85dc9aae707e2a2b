// The fuzz targets without libFuzzer: every file named on the command line,
// or found in a folder named there, is fed once to the target, so that the
// inputs kept in the corpora (crashers among them) are checked on every test
// run, with any compiler.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void collect(const fs::path& given, std::set<fs::path>& files) {
    if (fs::is_directory(given)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(given)) {
            if (entry.is_regular_file()) {
                files.insert(entry.path());
            }
        }
    } else if (fs::is_regular_file(given)) {
        files.insert(given);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::set<fs::path> files;  // sorted, so every run feeds them in one order
    for (int i = 1; i < argc; ++i) {
        collect(argv[i], files);
    }
    if (files.empty()) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", file.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("fed %zu inputs\n", files.size());
    return 0;
}
