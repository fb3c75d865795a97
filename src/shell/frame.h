// The frame: every pass clears the screen and draws the whole picture again
// from sprites, in one fixed order; each effect moves on once per pass,
// just before it is drawn.
#pragma once

// Advances every effect once and draws the whole frame.
void compose_frame();
