// The game kept on the device between visits: brought back at start-up,
// kept again whenever the game settles after a change, forgotten when the
// player ends it with the close button. What the bytes say, and which are
// valid, is the rules' (puzzle/kept_game.h); where they go, the layer's.
#pragma once

// Every game variable to its zero state: nothing known kept yet.
void reset_keeping();
// Start-up, after the start values: the kept game, where there is a valid
// one, in place of the new one (a game that is not valid is dropped, the
// layer told why, and the new game stays).
void restore_kept_game();
// End of every pass: the game as it will come to rest (a running move's
// tiles arrived, a celebration over), kept when it differs from what was
// kept last.
void keep_step();
// The close button: the player's own end; nothing stays kept.
void forget_kept_game();
