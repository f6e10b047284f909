#pragma once
// PDF files as whole documents: merging several into one and counting pages,
// through qpdf.
#include <stdexcept>
#include <string>
#include <vector>

namespace office {

// A file the office layer could not read or write. The message names the
// file and the library's own reason.
class ErroArquivo : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Writes into `saida` the pages of `entradas`, file after file in list
// order. An empty list gives a document without pages. The result is written
// beside `saida` and moved over it at the end, so a failed merge leaves no
// half-written file and an input may also be the output.
void JuntaPdfs(const std::vector<std::string>& entradas, const std::string& saida);

int QtePaginasPdf(const std::string& caminho);

}  // namespace office
