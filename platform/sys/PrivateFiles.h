#pragma once
// The files the program writes for itself (a document to show, print or attach, a
// download): in a folder only the user can enter, created new (never through a link
// someone planted, never over a file the program did not make), readable by the user
// alone, and removed when the program ends.
#include <stdexcept>
#include <string>
#include <string_view>

namespace sys {

// The folder could not be made or trusted, or a file could not be written. The message
// is the clerk's, in Portuguese.
class PrivateFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The user's own folder, <temporary folder>/talvo-<uid>, without a closing slash: made
// 0700 by the program when missing; refused when it is a link, another user's, or open to
// others (group or world bits). What lasts from one run to the next (an office profile).
std::string PrivateUserFolder();

// This run's folder inside it (made 0700, a name of its own per process), removed with all
// it holds when the program ends; the folders of runs that ended without removing theirs
// go when the next one starts. Every file the program writes for itself goes here.
std::string PrivateFolder();

// Puts bytes at path: written to a file created new beside it (O_CREAT|O_EXCL, mode 0600)
// and renamed over path, so a link at path is replaced, never followed, a file of another
// user in a shared folder is refused, and nothing at path changes when writing fails.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace sys
