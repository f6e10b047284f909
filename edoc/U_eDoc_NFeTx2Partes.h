#pragma once
// The part writers of the NF-e document text. Each opens its tag query with
// the note's or the item's identifier, appends its lines and closes the query
// again whatever happens.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

struct OpcoesTx2NFe;

// What every writer of one note's text shares.
struct ContextoTx2NFe {
  int id_nota = 0;
  int empresa = 0;
  int tipoDocumento = 1;     // 0 entry, 1 outgoing
  std::string modelo = "55";
  std::string ambienteTexto;  // the screen's environment label
  std::string ambiente = "P"; // its first letter
  bool layout310 = false;     // the company's versao_xml begins with "3"
  bool layout200 = false;     // ... with "2" (references only)
  bool servico = false;
  const OpcoesTx2NFe* opcoes = nullptr;
};

// The date from which a technical note's version applies for the company,
// model and environment letter (TALVO_PDV.DATAVIGENCIANOTATECNICA); none when
// the note is not listed.
std::optional<db::TDateTime> DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                                     const std::string& ambiente, double versao, int empresa);
// In force: the date is after the base date 01/01/2021 and not after the
// server's date and time.
bool NotaTecnicaVigente(const std::optional<db::TDateTime>& vigencia);
// Today (the server's) is on or after the date.
bool NotaTecnicaAplicavel(const std::optional<db::TDateTime>& vigencia);

// Note-level groups.
void MontaReferenciasNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx);
void MontaCobrancaNFe(std::vector<std::string>& lista, int id_nota, int identificacaoAmbiente);
void MontaExportacaoNFe(std::vector<std::string>& lista, int id_nota);
void MontaObsContribuinteNFe(std::vector<std::string>& lista, int id_nota);

// Items and their parts.
void MontaItensNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx);
// The import declaration's additions, one "ADI" part each (inside the DI part).
void MontaAdicoesImportacao(std::vector<std::string>& lista, int id_item);
void MontaImportacaoItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx);
void MontaCreditoPresumidoItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx);
void MontaExportacaoItem(std::vector<std::string>& lista, int id_item);
void MontaOrigemCombustivelItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx);

// Payment parts YA and YB; may remove the header's intermediary line.
void MontaPagamentosNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx);

// The card brand's code of the NF-e layout (tBand) for a brand name; "99"
// for any name not in the table.
std::string CodigoBandeiraCartao(const std::string& bandeira);
// The same table as an SQL expression over `coluna` (upper-cased there).
std::string SqlCodigoBandeiraCartao(const std::string& coluna);

// "1" when DANFEs are to print the taxed unit: an item of the notes listed in
// TALVO.CLAUSULA_IN under key 1 whose unit differs from its taxed unit, or the
// installation's database named "KXTBEEF"; else "0". The service screen sends
// it as "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=" + value.
std::string ValorImprimirUnidadeTributada();
