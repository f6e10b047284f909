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
//    transport document with its parties, route, values and observations, and
//    its vehicles (`Q_DacteTransportador`): the tractors first, then the
//    trailers (wheel type 00), each by plate, state and owner's RNTRC.
// The documents come from the scratch list: key 5, and key 25 for `ppRCT`,
// unless the caller names its own list (the NF-e text hand-over's key 2).
#include <QImage>
#include <map>
#include <memory>
#include <string>

#include "platform/report/FonteConsulta.h"
#include "platform/report/Relatorio.h"

namespace edocimpressao {

// NFeTexto: the conference print of the NF-e text hand-over, a page per note in the DANFE's
// mixed-case blocks, its items with their ICMS and IPI, its duplicates and the fiscal reserve.
enum class Conferencia { NFe, NFSe, CTe, CTeManual, NFeTexto };

// The design of each report (JSON of platform/report); the NF-e and NFS-e
// designs carry the three title labels given.
std::string ModeloConferencia(Conferencia tipo, const std::string& titulo1 = "Documento",
                              const std::string& titulo2 = "para", const std::string& titulo3 = "Conferência");
// The statements: the documents of the list, and for notes their items and duplicates.
const char* SqlConferenciaNotas();  // :CHAVE the scratch list
const char* SqlConferenciaItens();  // :CHAVE
const char* SqlConferenciaFaturas();  // :CHAVE
const char* SqlConferenciaNotasTexto();  // :CHAVE, the hand-over's notes
const char* SqlConferenciaItensTexto();  // :CHAVE
const char* SqlConferenciaCTe();  // :CHAVE 5 or 25
const char* SqlConferenciaVeiculos();  // :CHAVE 5 or 25
const char* SqlConferenciaDocumentosCTe();  // :CHAVE 5 or 25
const char* SqlConferenciaServicosCTe();  // :CHAVE 5 or 25

// The company logo of a screen's conference reports, one image per report
// image as the screen's reports hold them (the NF-e and the CT-e conference
// share one): loaded from the company the first time a report of that image
// prints and kept for the screen's life, so a report printed again does not
// read it again. A logo that cannot be read leaves the image empty, once.
class LogosConferencia {
public:
  const QImage* Logo(Conferencia tipo);
  // The same for the screen's other reports, by their image: 3 the pending receipt stubs, 7 the voucher.
  const QImage* LogoDaImagem(int imagem);
  // How many times the company's logo was read (for the tests).
  int Leituras() const { return leituras_; }

private:
  struct EntradaLogo {
    bool carregada = false;  // the image's "already loaded" mark
    std::unique_ptr<QImage> imagem;
  };
  std::map<int, EntradaLogo> imagens_;
  int leituras_ = 0;
};

// The report over the documents of its scratch list, with the current
// company's logo when there is one (a logo that cannot be read is left out).
class RelatorioConferencia {
public:
  // With `logos` the screen's images serve (loaded once); without, the logo is read for this report.
  // `chave` the scratch list of the documents, 0 for the report's own.
  explicit RelatorioConferencia(Conferencia tipo, bool cancelado = false, LogosConferencia* logos = nullptr,
                                int chave = 0);
  // Whether the list holds any document for the report.
  bool TemDocumentos() const;
  report::Relatorio Relatorio;

private:
  Conferencia tipo_;
  int chave_;
  std::unique_ptr<report::FonteConsulta> principal_, itens_, faturas_, veiculos_, documentos_, servicos_;
};

}  // namespace edocimpressao
