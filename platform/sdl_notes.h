// Notes on the window: a line of text in a dark translucent box over the
// presented picture ("Paused", "Volume 70 %", where a seek is), drawn by
// the renderer after the picture and never into screen memory, so that
// screenshots and the tools' pictures stay the show's own. A note shows
// for a while and fades; a held one stays until it is let go.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// Opens the font (DejaVu Sans, looked for at run time); without it, or with
// the notes setting off, every note is dropped and nothing is drawn.
void NotesOpen(SDL_Renderer* renderer);
void NotesClose();

// `text` for a second and a half, then fading. `bar` from 0 to 1 draws a
// thin progress bar under it; below 0, none.
void NoteShow(const std::string& text, double bar = -1);
// `text` until NoteLetGo or another note: while paused, while seeking.
void NoteHold(const std::string& text, double bar = -1);
// A held note starts its second and a half now.
void NoteLetGo();
// Whether the note on screen is `text` and held.
bool NoteHeld(const std::string& text);

// A note on screen that is not held: it is about to fade or fading.
bool NotesFading();
// Changes whenever what the notes draw changes (a new note, a fading step,
// the end of one): the window presents again only then.
uint64_t NotesLook();
// Draws the note over the picture at `picture` (the scaled picture's place
// in the output), sized to it.
void NotesDraw(const SDL_Rect& picture);
