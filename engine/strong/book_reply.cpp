#include "book/opening_book.h"
#include "strong/search.h"

namespace strong {

bool bookReply(const SearchRequest& request, SearchResult& out) {
    book::BookChoice choice;
    // A search with root moves left out asks for another line than the best.
    if (request.book == nullptr || !request.excludedRootMoves.empty() ||
        !request.book->choose(request.position, request.rules, request.seed, request.varietyMargin,
                              choice)) {
        return false;
    }
    out = SearchResult{};
    out.hasMove = true;
    out.move = choice.move;
    out.value = choice.value;
    out.pv.assign(1, choice.move);
    out.fromBook = true;
    return true;
}

}  // namespace strong
