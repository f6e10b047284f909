#pragma once
// Word-processor templates (ODT and DOCX) filled with data: one document per
// data row, each "<<FIELD>>" of the text replaced by the row's value of that
// field. A placeholder is found also when the editor split it over several
// runs of formatting; the letter case of the field name does not matter; a
// placeholder of no field of the row stays as typed. The replacement takes
// the formatting of the run the placeholder starts in.
//
// Only the text parts of the package change (body, headers and footers,
// styles); every other entry is copied as it is, the ODT "mimetype" first
// and uncompressed as the format requires.
#include <string>
#include <utility>
#include <vector>

namespace office {

enum class FormatoDocumento { ODT, DOCX };

// By the file's extension (".odt", ".docx"; any case); throws ErroArquivo otherwise.
FormatoDocumento FormatoPorExtensao(const std::string& caminho);

// One data row: field names and their values as text.
using RegistroMescla = std::vector<std::pair<std::string, std::string>>;

// Fills `modelo` once per row into `pastaSaida`, as <name>_<n>.<ext> (n from
// 1); no row gives no document. Returns the files written. A file that cannot
// be read as its format raises ErroArquivo; the documents of that call
// already written are removed again.
std::vector<std::string> MesclaDocumentos(const std::string& modelo, const std::vector<RegistroMescla>& registros,
                                          const std::string& pastaSaida);

// Writes a plain document of the given paragraphs (placeholders typed as
// "<<FIELD>>" stay text): a template made by the system itself, as the demo's.
void EscreveDocumento(const std::string& caminho, const std::vector<std::string>& paragrafos);

// The text of a document's body (paragraphs one a line), for checks.
std::string TextoDocumento(const std::string& caminho);

// Replaces the placeholders of one XML part's paragraphs (exposed for tests
// and the benchmark): the part's new text.
std::string MesclaXml(const std::string& xml, FormatoDocumento formato, const RegistroMescla& registro);

}  // namespace office
