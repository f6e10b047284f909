#pragma once
// The document text of a point-of-sale coupon (a row of TALVO_PDV.CUPOM) sent
// through the document-manager service as a consumer invoice (NFC-e, model
// 65) or as an NF-e: header and totals, items, payment parts and e-mail
// lines, by the same TX2 rules as every other document text. Both manager
// screens build it the same way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

namespace db {
class Database;
}

// How a coupon goes: as NFC-e, as NF-e, or to the SAT as CF-e.
enum TTipoEnvioNFCe { teNFCE = 0, TeNFE = 1, TeCFE = 2 };

// One coupon being sent.
struct TNFCe {
  double id_NFCe = 0;               // TALVO_PDV.CUPOM.ID_CUPOM
  std::vector<std::string> NFCe;    // the document text
  std::string chave_acesso;
  std::string situacao;
  std::string descricao_situacao;
  TTipoEnvioNFCe TipoEnvio = teNFCE;
};

// What the calling screen knows and the text depends on.
struct OpcoesTx2NFCe {
  // The point-of-sale connection every coupon statement runs on; the shared
  // database (DataModule_Library->Database1) when null. The intermediary part
  // (YB) and the order-category look-ups always read the shared database.
  db::Database* pdv = nullptr;
  // The environment text: the screen's environment label, or the environment
  // the service's NFC-e status reports when the label is empty. Its first
  // letter is the environment of the technical-note dates ("P" when empty).
  std::string ambiente;
  // Writes one red line in the screen's processing log.
  std::function<void(const std::string&)> logVermelho;
};

// Builds the whole text of the coupon into cupom.NFCe (a new list), as NFC-e
// for teNFCE and as NF-e otherwise: "INCLUIR", header and totals, the items,
// the payment parts (NFC-e always, NF-e only with layout "4.00", CF-e never),
// the printer line, the e-mail lines, "SALVAR" and, with the NF-e layout
// "3.10", the change line "ValorTroco". A first payment of code 16 to 19
// before technical note 2020.006 applies writes the red line and ends with
// the silent abort (ui::EAbort), the coupon untouched. Database errors pass
// up unchanged.
void MontaTx2NFCe(TNFCe& cupom, const OpcoesTx2NFCe& opcoes);

// The parts MontaTx2NFCe writes, each on the text built so far.
void MontaItensNFCe(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes);
void MontaPagamentosNFCe(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes);
void MontaEmailNFCe(std::vector<std::string>& lista, double idCupom, TTipoEnvioNFCe tipoEnvio,
                    const OpcoesTx2NFCe& opcoes);

// The coupon's fiscal model: the CODIGO of TALVO_PDV.MODELO_DOCUMENTO_EFD the
// coupon's ID_MODELO_DOCUMENTO_EFD names, "55" when there is none.
std::string ModeloDocumentoCupom(double idCupom, db::Database* pdv = nullptr);

// TALVO_PDV.DATAVIGENCIANOTATECNICA read on the point-of-sale connection.
std::optional<db::TDateTime> DataVigenciaNotaTecnicaPDV(const std::string& codigo, int empresa,
                                                        const std::string& modelo, double versao,
                                                        const std::string& ambiente, db::Database* pdv = nullptr);

// The card brand (tBand) of a coupon payment as an SQL expression over the
// upper-cased `coluna`: the first of the brand patterns, in code order, that
// the text matches ("HIPERCARD" 07 before "HIPER" 17), "99" for any other.
std::string SqlBandeiraCartaoCupom(const std::string& coluna);

// True when a coupon's text must end with "ignorarmodo=true": its access key
// carries the emission type 9 (offline contingency) at position 35 and the
// coupon is now sent with another emission type. A key too short to read
// counts as type "0".
bool IgnorarModoCupom(const std::string& chaveAcesso, int tipoEmissao);
