// Kobanto: the whole blackjack table in a 32 x 32-pixel window.

#include "view/program.h"

int main(int argc, char** argv) {
    return view::RunProgram(argc, argv);
}
