#pragma once
// The conference reports of the document manager: the documents whose
// official print is not allowed (not authorised, or cancelled with the
// company's stripe) printed from the database with the company logo.
//  - `Relatorio` (NF-e) and `RelatorioNFSe` (NFS-e): per note a page with
//    issuer, recipient, dates, totals, carrier, volumes and weights, its items,
//    its duplicates of a value above 0 and the additional information; the
//    titles "Documento", "para", "Conferência" or, for cancelled documents,
//    "Documento", " ", "Cancelado".
//  - `DacteConferencia` (CT-e) and `ppRCT` (CT-e issued by hand): a page per
//    transport document with its parties, route, values and observations.
// The documents come from the scratch list: key 5, and key 25 for `ppRCT`.
#include <memory>
#include <string>

#include "platform/report/FonteConsulta.h"
#include "platform/report/Relatorio.h"

namespace edocimpressao {

enum class Conferencia { NFe, NFSe, CTe, CTeManual };

// The design of each report (JSON of platform/report); the NF-e and NFS-e
// designs carry the three title labels given.
std::string ModeloConferencia(Conferencia tipo, const std::string& titulo1 = "Documento",
                              const std::string& titulo2 = "para", const std::string& titulo3 = "Conferência");
// The statements: the documents of the list, and for notes their items and duplicates.
const char* SqlConferenciaNotas();
const char* SqlConferenciaItens();
const char* SqlConferenciaFaturas();
const char* SqlConferenciaCTe();  // :CHAVE 5 or 25

// The report over the documents of its scratch list, with the current
// company's logo when there is one (a logo that cannot be read is left out).
class RelatorioConferencia {
public:
  explicit RelatorioConferencia(Conferencia tipo, bool cancelado = false);
  // Whether the list holds any document for the report.
  bool TemDocumentos() const;
  report::Relatorio Relatorio;

private:
  Conferencia tipo_;
  std::unique_ptr<report::FonteConsulta> principal_, itens_, faturas_;
};

}  // namespace edocimpressao
