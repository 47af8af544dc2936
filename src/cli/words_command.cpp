// words: the window's random-word generation. The pool is the input's
// characters, folded to half width, without its line breaks; each word's
// length (fixed, or drawn between the bounds) comes before its characters;
// with de-duplication a word already made is refused, and the generation
// gives up after as many refusals in a row as the window allows. Without a
// seed, the generator is seeded from the system's random source rather than
// from the clock.
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/words_shortfall.h"
#include "cli/commands.h"
#include "cli/tool_error.h"
#include "text/characters.h"
#include "text/random.h"
#include "text/word_list.h"
#include "text/words.h"

namespace nalvic::cli {
namespace {

// A seed from the system's random source: runs started together (in
// parallel, in a loop) each get their own, as the window's clock seeding
// would not give them. The clock is the fallback should the source fail.
uint32_t systemSeed() {
    uint32_t seed = 0;
    if (::getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) return seed;
    return tickCount() ^ static_cast<uint32_t>(::getpid());
}

class Generation {
public:
    Generation(const WordsRequest& request, Run& run)
        : request_(request), run_(run), poolSize_(0), words_(request.dedupe) {
        Text text = run.inputText();
        segmentWordPool(text, pool_);
        poolSize_ = arrayCount(pool_);
    }

    void makeWords() {
        seedRandom(request_.seed ? *request_.seed : systemSeed());
        int32_t made = 0;
        for (int fruitless = 0; made < request_.count && fruitless < kMaxFruitlessDraws;) {
            const int32_t length = request_.length ? *request_.length
                                                   : randomInRange(request_.min, request_.max);
            if (length > 0 && poolSize_ == 0) throw InputError("原文本为空，无法随机组词。");
            const Text word = composeWord(pool_, length, poolSize_);
            if (!request_.dedupe) {
                run_.result.write(word);
                run_.result.write("\r\n");
                ++made;
            } else if (words_.add(word)) {
                ++made;
                fruitless = 0;
            } else {
                ++fruitless;
            }
        }
        if (request_.dedupe) run_.result.write(words_.text());
        if (made < request_.count) tellShortfall(made);
    }

private:
    // De-duplication gave up before the count: the words made stand, and
    // standard error says how many of how many, as the window does.
    void tellShortfall(int32_t made) const {
        const std::u8string message = shortfallMessage(made, request_.count);
        std::fprintf(stderr, "nalvic-text: %.*s\n", static_cast<int>(message.size()),
                     reinterpret_cast<const char*>(message.data()));
    }

    const WordsRequest& request_;
    Run& run_;
    TextArray pool_;
    int32_t poolSize_;
    WordList words_;
};

}  // namespace

void runWords(const WordsRequest& request, Run& run) { Generation(request, run).makeWords(); }

}  // namespace nalvic::cli
