#pragma once
// Global routines about the workstation's files: folders and names, opening
// and printing files through the desktop, merging PDFs, exporting a table to
// a spreadsheet, pictures for blob fields, and the reversible text scrambler
// used for values kept in the database.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/report/FonteDeLinhas.h"

// --- folders and names ----------------------------------------------------------

// The folder of the system's programs.
std::string DiretorioSistema();
// The run's private temporary folder (sys::PrivateFolder), ending with a separator.
std::string DiretorioTemporario();
// Whether a file of that name may be opened with the desktop's program: the document and
// picture types. Anything else (a program, a script, a desktop entry) is only saved.
bool AbreComPrograma(const std::string& nome);
// The file part of a stored file name: no folder (of either kind of slash), never "." or "..";
// empty when nothing usable is left.
std::string NomeArquivoSeguro(const std::string& nome);
// A special folder by its Windows shell number (CSIDL): desktop 0, documents 5,
// application data 26, local application data 28, common application data
// 35, system 37; empty for any other number.
std::string PastaEspecial(int csidl);
// The folder for data shared by every user of the workstation (CSIDL 35).
std::string PastaDadosComuns();
// Full file name of the library (or program) this code is linked into.
std::string CaminhoModulo();
// The workstation name in upper case: the remote session's client name
// ("ClientName") when it is usable, else the computer name.
std::string NomeEstacao();

// --- libraries --------------------------------------------------------------------

// True when the library can be loaded. The Windows PDF merge server and its
// companion ("PDFSplitMerge.DLL", "pdfkit.dll") are linked in here: true.
bool DllCarregavel(const std::string& biblioteca);
// There is no registration program on this system: always empty.
std::string CaminhoRegsvr32();
// Runs the program with its parameters and waits for it (the desktop goes
// on meanwhile). False when it did not start.
bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros);
// Libraries need no registration here: loads the library to check it and
// reports the loader's own reason when it fails; with `mostraMensagem` 1 a
// library that loads gives "DLL %s registrada com sucesso!".
void RegistraDll(const std::string& regsvr32, const std::string& biblioteca, bool registrar, int mostraMensagem);
// The PDF merge is a library linked in: nothing to copy or register. Checks
// that it works and raises its failure when it does not.
void InstalaBibliotecasPdf(int mostraMensagem);

// --- files ------------------------------------------------------------------------

// Merges the PDFs, in list order, into the temporary folder under `nome` and
// returns the merged file's full name. Raises the merge's failure.
std::string JuntaPdfs(const std::vector<std::string>& arquivos, const std::string& nome);
// True when the file exists and was handed to the desktop to open / print.
bool AbreArquivo(const std::string& arquivo);
// Writes bytes kept in the database to a file for the desktop to open: under
// the name part of `nome` only, in a folder of its own made for this call in
// the temporary folder (the user's alone), readable and writable, never
// executable. Returns the file's full name; empty when the name has no usable
// part or the file could not be written.
std::string GravaArquivoTemporario(const std::string& nome, const db::Blob& bytes);
bool ImprimeArquivo(const std::string& arquivo);

// The save dialog of a grid export: the chosen file name, or empty when the
// user cancelled or would not replace an existing file.
std::string EscolheArquivoExportacao();
// Exports a grid's rows (through its table of display names and values) to
// the spreadsheet file the user chooses. ".xls" files get XLSX content: no
// maintained writer of the old format exists. Another extension raises
// "Extensão de arquivo não suportada!".
void ExportaGridExcel(report::FonteDeLinhas& grade);

// The bytes a picture file gives a blob field: a bitmap (".BMP", any case)
// converted to JPEG, any other file as it is once it reads as a JPEG
// picture. Raises when the file is not such a picture.
db::Blob ImagemJpegDoArquivo(const std::string& arquivo);

// --- text scrambler -------------------------------------------------------------

// Mode "E" scrambles, "D" restores, any other mode gives "". The full key is
// `chave` followed by the deployment's key (setting "chaveCodificaTexto",
// TALVO_CHAVE_CODIFICA_TEXTO; its default is the key stored values were
// written with). Texts and keys are UTF-8; the stored form holds one byte a
// character, so characters outside U+0001..U+00FE (U+0001..U+00FF for the
// key) are refused with std::invalid_argument instead of being stored wrong.
// "D" of fewer than four hexadecimal digits or of a non-hexadecimal digit
// raises db::ConversionError.
std::string CodificaTexto(const std::string& modo, const std::string& texto, const std::string& chave);

// --- what the user sees -------------------------------------------------------

// How these routines talk to the user and the desktop. The host's dialog
// runner (and the tests) replace it; an empty member keeps the built-in one.
struct InterfaceArquivos {
  enum class Tipo { Informacao, Erro };
  std::function<void(Tipo, const std::string& texto)> mensagem{};
  std::function<std::string()> escolheArquivo{};              // the save dialog; "" when cancelled
  std::function<bool(const std::string& pergunta)> confirma{};  // Yes / No
  std::function<bool(const std::string& verbo, const std::string& arquivo)> desktop{};  // "open", "print"
};
// Returns the interface it replaces.
InterfaceArquivos DefineInterfaceArquivos(InterfaceArquivos i);
