// The real program with a 5 ms dealing timer, so that hundreds of real rounds take a minute
// instead of hours.

#include <utility>

#include "view/program.h"

int main(int argc, char** argv) {
    view::Form1Hooks hooks;
    hooks.dealingInterval = 5;
    return view::RunProgram(argc, argv, std::move(hooks));
}
