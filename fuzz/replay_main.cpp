// Runs a fuzz target without libFuzzer: each file named on the command line,
// and each file inside a folder named there, is handed to
// LLVMFuzzerTestOneInput once, in name order. A failing input ends the run
// the way it ends the fuzzer (an abort or a sanitizer report), after its
// name was printed. Options that start with '-' are libFuzzer's and are
// ignored, so the same command line works for both builds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

// Adds the file an argument names, or the files of the folder it names, to
// `inputs`; false when it names neither.
bool addInputs(const fs::path& argument, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    if (!fs::is_directory(argument, error)) return false;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argument))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return true;
}

// The file's bytes in a buffer of exactly their size, so that a sanitizer
// catches a read past the end as it would under the fuzzer.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size(path)));
    // Reading bytes through a char view of them is allowed for any object.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with('-')) continue;
        if (!addInputs(argument, inputs)) {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... (found no input)\n", argv[0]);
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::fprintf(stderr, "Running: %s\n", input.c_str());
        const std::vector<uint8_t> bytes = readBytes(input);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "Executed %zu inputs\n", inputs.size());
    return 0;
}
