// The player's languages as the desktop tells them. On Linux and the other
// POSIX desktops, the environment as gettext reads it (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG: SDL's own reading takes LANG before LANGUAGE); elsewhere
// (Windows: the user's display languages) SDL's preferred locales.
#include <SDL.h>

#include <cstdlib>

#include "../language.h"

std::vector<std::string> system_language_wishes() {
#if defined(__unix__) && !defined(__APPLE__)
    return wishes_from_environment([](const char* name) -> const char* { return std::getenv(name); });
#else
    std::vector<std::string> wishes;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l)
            wishes.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(locales);
    }
    return wishes;
#endif
}
