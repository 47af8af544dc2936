// Writes the benchmark corpus (see make_corpus.h) as the files nalvic-text
// and its peers read: GBK as the corpus is made ("\r\n" line ends), and
// UTF-8 with "\n" line ends, each of the size its name gives.
//
//   make_cli_corpus FOLDER [--large]    # --large adds a 1 GiB UTF-8 file
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "codec/gbk_conversion.h"
#include "make_corpus.h"

namespace {

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", file.c_str(), bytes.size());
}

// The corpus in UTF-8, cut to `size` bytes at a character's end.
std::string utf8Corpus(std::size_t size) {
    // GBK takes at most as many bytes as UTF-8 for the same text.
    const std::string gbk = nalvic::bench::makeCorpus(size);
    nalvic::SpareCodes spare;
    std::string utf8 = nalvic::gbkToUtf8(gbk, spare, nalvic::LineBreaks::CrLfToLf);
    utf8.resize(size);
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80)
        utf8.pop_back();
    if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.pop_back();
    return utf8;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "bench/corpus";
    const bool large = argc > 2 && std::string_view(argv[2]) == "--large";
    std::filesystem::create_directories(folder);
    write(folder / "corpus-100m.gbk.txt", nalvic::bench::makeCorpus(nalvic::bench::corpus100MB));
    write(folder / "corpus-100m.utf8.txt", utf8Corpus(nalvic::bench::corpus100MB));
    write(folder / "corpus-10m.utf8.txt", utf8Corpus(nalvic::bench::corpus10MB));
    write(folder / "corpus-1m.utf8.txt", utf8Corpus(std::size_t{1} << 20));
    if (large) write(folder / "corpus-1g.utf8.txt", utf8Corpus(std::size_t{1} << 30));
}
