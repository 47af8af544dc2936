// shuffle: the window's shuffle job, its three stages one after the other.
// Like the window's block stage, it does not seed unless given a seed: the
// generator starts from its first state, so a text is always shuffled the
// same way.
#include "cli/commands.h"
#include "text/characters.h"
#include "text/random.h"
#include "text/shuffle.h"

namespace nalvic::cli {

void runShuffle(const ShuffleRequest& request, Run& run) {
    if (request.seed) seedRandom(*request.seed);
    TextArray shuffled;
    {
        Text text = run.inputText();
        TextArray characters;
        segmentCharacters(text, characters);
        Text().swap(text);
        shuffleAllBlocks(characters, shuffled);
    }
    const Text joined = joinElements(shuffled);
    shuffled = TextArray();
    run.result.write(joined);
}

}  // namespace nalvic::cli
