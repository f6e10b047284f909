#pragma once
// The document text of one cargo manifest (MDF-e, model 58, layout 3.00):
// the header block and the groups in the order the MDF-e engine and the
// document-manager service read them. Both manager screens build the same
// text from the same tag queries and store it with the manifest.
#include <functional>
#include <string>
#include <vector>

// One manifest travelling through a send.
struct TMDFe {
  int id_mdfe = 0;
  std::vector<std::string> MDFe;  // the text, one line each
  std::string chave_acesso;       // the 44-digit key of the text's header
  std::string descricaoFormaEmissao;
  std::string situacao;
  std::string descricao_situacao;
  std::string retorno_completo;
};

// What the calling screen knows and the text depends on.
struct OpcoesTx2MDFe {
  // The screen's environment label ("Produção", "Homologação"): its first
  // letter is the environment of the technical-note dates; empty: the
  // manifest's own environment (TIPO_AMBIENTE 1 "P", otherwise "H").
  std::string ambiente;
  // Writes one red line in the screen's processing log.
  std::function<void(const std::string&)> logVermelho;
};

// The company and model ("58" when not set) of a manifest, and whether its row exists.
struct EmpresaModeloDoMDFe {
  bool existe = false;
  int empresa = 0;
  std::string modelo = "58";
};
EmpresaModeloDoMDFe EmpresaModeloMDFe(int id_mdfe);

// The technical notes that switch later layout fields on, each in force for
// the manifest's company, model, environment and version: 2021.001 (1.01),
// 2021.002 (1.02), 2022.001 (1). All off when the manifest does not exist.
struct NotasTecnicasMDFe {
  bool nt2021001 = false;
  bool nt2021002 = false;
  bool nt2022001 = false;
};
NotasTecnicasMDFe NotasTecnicasDoMDFe(int id_mdfe, const OpcoesTx2MDFe& opcoes = {});

// The next lot number (TALVO_FIS.SQ_MDFE_NUMERO_LOTE): drawn once per send
// action, so every manifest of the action carries the same idLote.
long long ProximoLoteMDFe();

// Fills mdfe.MDFe with a new text and mdfe.chave_acesso, and stores the text
// (GravaTx2MDFe). Raises "Atenção! A Chave de acesso não foi gerada
// corretamente!" when the manifest has no key (nothing is built), and passes
// on any database error of the tag queries (each query is closed again).
void MontaTx2MDFe(TMDFe& mdfe, long long lote, const OpcoesTx2MDFe& opcoes = {});

// Stores the record's text (lines joined by CR LF) as ARQUIVO_TX2 of the
// manifest. A database failure does not stop the send: it is written in red
// through `opcoes.logVermelho` and reported as false.
bool GravaTx2MDFe(const TMDFe& mdfe, const OpcoesTx2MDFe& opcoes = {});

// The text of a lot handed on: "Formato=tx2", then each manifest's text.
std::vector<std::string> TextoLoteMDFe(const std::vector<TMDFe>& lote);
