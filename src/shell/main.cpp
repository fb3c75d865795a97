#include "game.h"

int main() { init_game(); }
