// shuffle: the window's shuffle job, its three stages one after the other.
// Like the window's block stage, it never seeds: the generator starts from
// its first state, so a text is always shuffled the same way.
#include "cli/commands.h"
#include "text/characters.h"
#include "text/shuffle.h"

namespace nalvic::cli {

void runShuffle(const ShuffleRequest&, Run& run) {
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
