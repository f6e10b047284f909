#pragma once
// TF_Entidade2_Pecuarista ("Entidade Pecuarista"): the rancher role of one
// entity, its TALVO_PEC.PECUARISTA row, opened by the entity detail's role
// button (which also creates it hidden to carry a document change: Abre,
// Q_Pecuarista, B_GravaClick). Pages: "Dados" (identification for the
// counter-invoice, Funrural, reserved slaughter batches), "Cartão Assinatura"
// (signature cards, the newest in force), "Documentos" (documents of the
// socio-environmental service, edited in TF_EntidadePecuaristaDocumentos) and
// "Processos de Suspensão Contribuição". Cards, documents and processes are
// stored as soon as they change; the rancher row waits for "Grava".
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_EntidadePecuaristaDocumentos;

class TF_Entidade2_Pecuarista : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Pecuarista(ui::Component* owner);
  ~TF_Entidade2_Pecuarista() override;

  db::Query Q_Pecuarista;
  db::UpdateSQL Upd_Pecuarista;
  db::DataSource DS_Pecuarista{&Q_Pecuarista};
  db::Query Q_Assinatura;
  db::UpdateSQL Upd_Assinatura;
  db::DataSource DS_Assinatura{&Q_Assinatura};
  db::Query Q_Documentos;
  db::UpdateSQL Upd_Documentos;
  db::DataSource DS_Documentos{&Q_Documentos};
  db::Query Q_Processos;
  db::UpdateSQL Upd_Processos;
  db::DataSource DS_Processos{&Q_Processos};

  ui::PageControl* PageControl1;
  ui::TabSheet* tsDados;
  ui::TabSheet* tsCartao;
  ui::TabSheet* tsDocumentos;
  ui::TabSheet* tsProcessos;
  ui::DBEdit* dbeCodigo;
  ui::Label* lbCPF_CNPJ;
  ui::DBEdit* dbeCPF_CNPJ;
  ui::GroupBox* gbCNPJ;
  ui::DBEdit* dbeCNPJ;
  ui::DBCheckBox* cbPossuiCNPJ;
  ui::DBCheckBox* cbUtilizaCNPJSefaz;
  ui::DBRadioGroup* rgTipoPessoa;
  ui::DBLookupComboBox* cbPrevidencia;
  ui::DBCheckBox* cbDestacaFunrural;
  ui::DBRadioGroup* rgIncidenciaFunrural;
  ui::DBEdit* dbeAliquotaFunrural;
  ui::GroupBox* gbLotes;
  ui::DBEdit* dbeLoteInicial;
  ui::DBEdit* dbeLoteFinal;
  ui::GridTableView* grdCartoes;
  ui::SpeedButton* sbIncluiCartao;
  ui::SpeedButton* sbVisualizaCartao;
  ui::SpeedButton* sbExcluiCartao;
  ui::GridTableView* grdDocumentos;
  ui::SpeedButton* sbIncluiDocumento;
  ui::SpeedButton* sbAlteraDocumento;
  ui::SpeedButton* sbExcluiDocumento;
  ui::SpeedButton* sbArquivoRetorno;  // the return file of the current document
  ui::GridTableView* grdProcessos;
  ui::SpeedButton* sbIncluiProcesso;
  ui::SpeedButton* sbExcluiProcesso;
  TF_EntidadePecuaristaDocumentos* F_Documentos = nullptr;

  // Opens the rancher row of the entity.
  void Abre(double idEntidade);
  // Writes the rancher row and its role row (inside the caller's transaction); true when written.
  bool GravaDados();
  // "Grava": the save, then the dialog closes with OK.
  void B_GravaClick(ui::Component* sender);
  bool Editando() const;
  db::Field& P(const char* campo) { return Q_Pecuarista.FieldByName(campo); }

  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void RegraFunrural(bool destaca);
  void Q_PecuaristaBeforePost(db::DataSet& ds);
  void Q_DocumentosBeforePost(db::DataSet& ds);
  void sbIncluiCartaoClick(ui::Component* sender);
  void sbVisualizaCartaoClick(ui::Component* sender);
  void sbExcluiCartaoClick(ui::Component* sender);
  void sbIncluiDocumentoClick(ui::Component* sender);
  void sbAlteraDocumentoClick(ui::Component* sender);
  void sbExcluiDocumentoClick(ui::Component* sender);
  void sbArquivoRetornoClick(ui::Component* sender);
  void sbIncluiProcessoClick(ui::Component* sender);
  void sbExcluiProcessoClick(ui::Component* sender);
  // Stores a pending change of the rancher row so that child rows can refer to it.
  void GravaPendente();
  void AbreFilhos();

private:
  void CriaTela();
  void PreparaCampos();
  std::string Config(const char* coluna) const;
};

extern TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista;
