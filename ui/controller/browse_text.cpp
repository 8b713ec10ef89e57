/*
 * Words the note for a browsed position; ply zero, the start, has a text of its own.
 */
#include "controller/browse_text.h"

#include "i18n/translate.h"

std::string browse_note(int shownPlies, int playedPlies) {
    if (shownPlies == 0) {
        return _("Viewing the start. Play from here to continue.");
    }
    return format_text(_("Viewing move %d of %d. Play from here to continue."), shownPlies,
                       playedPlies);
}
