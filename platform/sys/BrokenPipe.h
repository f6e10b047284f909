#pragma once
// A peer that closes its socket while we write to it raises SIGPIPE, whose default
// ends the whole program. Ignored, the write fails with EPIPE and the call that made
// it reports a communication failure like any other.
namespace sys {

// Sets SIGPIPE to ignored for the process, unless a handler of the program's own is
// installed (a handler someone chose is kept). Safe to call more than once.
void IgnoreBrokenPipe();

}  // namespace sys
