#pragma once

// The program's end, survived: while a test runs, ending the program throws instead of ending
// the test process.

#include <functional>
#include <utility>

#include "platform/application.h"

namespace testsupport {

// Thrown where the program would have ended.
struct ProgramEnded {
    int exitCode = 0;
};

// For as long as it lives, the program's end throws ProgramEnded, after `onEnd` has seen the
// exit code.
class ProgramEndThrows {
  public:
    explicit ProgramEndThrows(std::function<void(int)> onEnd = {}) {
        platform::SetEndProgramHandler([onEnd = std::move(onEnd)](int code) {
            if (onEnd) {
                onEnd(code);
            }
            throw ProgramEnded{code};
        });
    }
    ~ProgramEndThrows() { platform::SetEndProgramHandler(nullptr); }
    ProgramEndThrows(const ProgramEndThrows&) = delete;
    ProgramEndThrows& operator=(const ProgramEndThrows&) = delete;
};

}  // namespace testsupport
