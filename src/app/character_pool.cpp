/*
 * Both functions read the shuffle source box through the job's scope and cut it into the shared
 * charList. Only the shuffle variant returns a size, taken from source after segmenting.
 */
#include "app/character_pool.h"

#include "text/characters.h"

namespace nalvic {

std::size_t segmentShuffleSource(Job& job, std::stop_token stop) {
    Text source = job.readText(编辑框_打乱原文本);
    segmentCharacters(source, job.state().charList, stop);
    return source.size();
}

void segmentWordPool(Job& job, std::stop_token stop) {
    Text source = job.readText(编辑框_打乱原文本);
    segmentWordPool(source, job.state().charList, stop);
}

}  // namespace nalvic
