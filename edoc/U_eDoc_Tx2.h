#pragma once
// The document text ("TX2") every electronic document of the managers is
// written as before the NF-e component or the document-manager service turns
// it into XML: marker lines that open and close blocks, and field lines
// "KEY=value" taken from the current row of a tag query. NF-e, CT-e, MDF-e,
// NFS-e and NFC-e texts all follow these rules.
#include <string>
#include <vector>

namespace db {
class DataSet;
class Query;
}  // namespace db

// The marker lines, written exactly so.
inline constexpr const char* kTx2Incluir = "INCLUIR";
inline constexpr const char* kTx2Salvar = "SALVAR";
inline constexpr const char* kTx2IncluirItem = "INCLUIRITEM";
inline constexpr const char* kTx2SalvarItem = "SALVARITEM";
inline constexpr const char* kTx2IncluirCobranca = "INCLUIRCOBRANCA";
inline constexpr const char* kTx2SalvarCobranca = "SALVARCOBRANCA";

// Appends the field lines of the current row of `query` to `lista`: one line
// per column in column order, except the last column (the row's key); a null
// or empty value gives no line; a value of blanks gives "KEY=" (an element
// present and empty). The key is the column name as the database reports it;
// the value has its line breaks folded away (JuntaLinhas) and is trimmed.
void EscreveCamposTx2(std::vector<std::string>& lista, db::DataSet& query);
// The same, where column i with casas[i] >= 0 holds a number read bare: its line has
// it rounded to casas[i] decimals, half away from zero in decimal, with a point and
// no "-0" (db::DecimalRoundText, as the embedded FORMAT_VALOR_NFCE writes it).
void EscreveCamposTx2(std::vector<std::string>& lista, db::DataSet& query, const std::vector<int>& casas);

// "INCLUIRPARTE=<parte>" ... "SALVARPARTE=<parte>" around the field lines of
// every row of the open `query`, in row order; nothing when it has no rows.
void EscrevePartesTx2(std::vector<std::string>& lista, db::DataSet& query, const std::string& parte);

// The field lines of the first row of the open `query` only, without markers
// (groups that stand as plain lines of the enclosing block); nothing when it has no rows.
void EscrevePrimeiraLinhaTx2(std::vector<std::string>& lista, db::DataSet& query);

// Keeps a tag query closed once its writer is done, whatever happens.
class FechaConsultaTx2 {
public:
  explicit FechaConsultaTx2(db::DataSet& query) : query_(query) {}
  ~FechaConsultaTx2();
  FechaConsultaTx2(const FechaConsultaTx2&) = delete;
  FechaConsultaTx2& operator=(const FechaConsultaTx2&) = delete;

private:
  db::DataSet& query_;
};

// The whole text handed on: the lines joined by CR LF.
std::string TextoTx2(const std::vector<std::string>& lista);

// The value of the first line of `lista` whose key is `chave` (letter case
// ignored), and whether there is one; for reading a text back.
bool ValorTx2(const std::vector<std::string>& lista, const std::string& chave, std::string& valor);

// The e-mail lines of a document: the addresses to which the converter mails
// the authorised document. `destinatarios` and `transportadora` are the
// recipient's and the carrier's addresses already joined.
void MontaEmailTx2NFe(std::vector<std::string>& lista, const std::string& destinatarios,
                      const std::string& transportadora, const std::string& numeroNota);
// The same for an NFS-e: addresses separated by ";", its own subject and
// text, no PDF line.
void MontaEmailTx2NFSe(std::vector<std::string>& lista, const std::string& destinatarios,
                       const std::string& transportadora, const std::string& numeroNota);
