// Tests share a process when they are run together, as a developer does with a filter. Each test starts from what a
// process that runs it alone would have: after every test the engine's lasting state is put back as it was at start.
#pragma once

namespace quenzo {

// Installs the listener that does it after each test; main() calls it once.
void ResetStateBetweenTests();

// What the listener does, for a test that must start over within itself.
void ForgetWhatTheTestLeft();

}  // namespace quenzo
