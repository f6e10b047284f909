#pragma once
// The files the program writes for itself (a document to show, print or attach, a
// download): in a folder only the user can enter, created new (never through a link
// someone planted, never over a file the program did not make), readable by the user
// alone, and removed when the program ends.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// A new folder in the temporary folder, named prefix and six random characters, mode 0700:
// made where nothing was (a name someone planted, a link, is never taken). The caller removes
// it. Inline: the stand-in services, which link none of the layers, make theirs so too.
inline std::string NewPrivateFolder(const std::string& prefix) {
  std::string modelo = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!::mkdtemp(modelo.data()))
    throw PrivateFileError("Não foi possível criar a pasta temporária " + modelo + ": " + std::strerror(errno) + ".");
  return modelo;
}

}  // namespace sys
