#include "text/linear_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "linear_replace.h"
#include "scan_reference.h"

namespace nalvic {
namespace {

TEST(LinearScanner, AgreesWithTheByteByByteScanOnRandomTexts) {
    std::mt19937 engine(5);
    for (int round = 0; round < 20000; ++round) {
        const std::string source = reference::randomText(engine, 40);
        std::string find = reference::randomText(engine, 5);
        if (find.empty()) find = "a";
        const bool foldCase = round % 2 == 0;
        ASSERT_EQ(replaceByLinearScan(source, find, "<>", foldCase),
                  reference::replace(source, find, "<>", foldCase))
            << "source " << testing::PrintToString(source) << " find "
            << testing::PrintToString(find) << " foldCase " << foldCase;
    }
}

// Texts that repeat a short unit, now and then broken, and find texts cut
// from them, some with a byte changed: the needle's repetitions decide how
// far the scan falls back, and runs of the text that repeat are passed over.
TEST(LinearScanner, AgreesWithTheByteByByteScanOnRepetitiveTexts) {
    std::mt19937 engine(11);
    std::uniform_int_distribution<std::size_t> small(1, 6);
    for (int round = 0; round < 3000; ++round) {
        const std::string unit = reference::randomText(engine, 6) + "a";
        std::string source;
        while (source.size() < 400) {
            for (std::size_t i = small(engine) * 3; i > 0; --i) source += unit;
            if (engine() % 2 == 0) source += reference::randomText(engine, 2);
        }
        std::uniform_int_distribution<std::size_t> place(0, source.size() - 1);
        std::string find = source.substr(place(engine), 2 + engine() % 60);
        if (engine() % 2 == 0) find[engine() % find.size()] = unit[0];
        const bool foldCase = round % 2 == 0;
        ASSERT_EQ(replaceByLinearScan(source, find, "<>", foldCase),
                  reference::replace(source, find, "<>", foldCase))
            << "source " << testing::PrintToString(source) << " find "
            << testing::PrintToString(find) << " foldCase " << foldCase;
    }
}

}  // namespace
}  // namespace nalvic
