// go2 is the engine's search entry; its body lives with the fast search it runs.
#include "core/checkers.h"
#include "search/fast_search.h"

void Checkers::go2() {
    // One search, with its table, for all the engines a thread plays with.
    thread_local FastSearch search;
    search.play(*this);
}
