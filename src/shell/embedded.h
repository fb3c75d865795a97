// The images, sounds and icon compiled into the program. The build turns
// assets/manifest.tsv and the files it names into these tables.
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const unsigned char* data = nullptr;  // nullptr when there is none
    std::size_t size = 0;
};

// The PNG of a sprite id that has data of its own.
EmbeddedFile embedded_sprite(int id);
// The id a sprite is registered as a copy of, or 0.
int embedded_sprite_copy_of(int id);
// The WAV or Ogg Vorbis data of a sound id.
EmbeddedFile embedded_sound(int id);
// The application icon (PNG).
EmbeddedFile embedded_icon();
// The PNG of a sprite id in a language (its code, "de", "pt_BR"), where that
// language has an image of its own for it (an image with words); none
// otherwise, and none in the browser, whose page fetches its language's.
EmbeddedFile embedded_sprite_in(const char* language, int id);
// The codes of the languages with images of their own, "en" first; ends
// with nullptr.
const char* const* embedded_languages();
