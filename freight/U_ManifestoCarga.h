#pragma once
// Cargo manifests: the invoices carried under one road freight bill, grouped for the
// conference report. TF_ManifestoCarga ("Emissão de Manifesto Carga ") is the list of a
// company's manifests by state; the freight-bill list's "&Manifesto" uses it without showing
// it, to open a new manifest in TF_ManifestoCargaDetalhe ("Manifesto Carga Detalhe").
// ImprimeConferenciaManifesto lays out the conference report (51 lines of 170 columns,
// 33 rows a page).
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Fretes_CTRC;

class TF_ManifestoCarga : public TF_EntryGrid2 {
public:
  explicit TF_ManifestoCarga(ui::Component* owner);

  void FormShow(ui::Component* sender);
  // Reopens the list from the company box and the state boxes.
  void Atualizar();
  // "&Novo", "&Altera" (also a double click) and "&Exclui".
  void B_NovoClick(ui::Component* sender);
  void B_CancelarClick(ui::Component* sender);  // "Cancelar"
  void B_LiberarClick(ui::Component* sender);   // "Liberar"
  // "&Imprime": the conference report of the current manifest's freight bill.
  void B_PrintClick(ui::Component* sender);
  void Q_ManifestoAfterScroll();
  // The company in the company box (0 when none).
  double Empresa() const;
  // The last step of the post: a new manifest's number drawn, a number held by another refused.
  void NumeraManifesto();

  db::Query Q_Manifesto;
  db::DataSource DS_Manifesto{&Q_Manifesto};
  db::UpdateSQL Upd_Manifesto;
  db::Query Q_Empresa;

  ui::ComboBox* cbEmpresa;
  ui::CheckBox* cbGeradas;
  ui::CheckBox* cbImpressos;
  ui::CheckBox* cbCancelados;
  ui::DBGrid* DBGrid1;
  ui::SpeedButton* B_Cancelar;
  ui::SpeedButton* B_Liberar;
  // The conference report: 51 lines of 170 columns, 6 lines an inch, 20 characters an inch.
  print::ImpressoraMatricial RDprint1;

  // Set when the freight-bill list's "&Manifesto" made the list: a new manifest takes the
  // number of that list's current bill.
  bool frete = false;
  TF_Fretes_CTRC* fretes = nullptr;
  // The number a new manifest showed when its dialog opened: saved untouched, it is stored
  // under the number drawn at the save, inside its transaction.
  double numeroProposto = 0;
};

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
public:
  TF_ManifestoCargaDetalhe(ui::Component* owner, TF_ManifestoCarga* lista);

  void FormShow(ui::Component* sender);
  // Leaving "Frete CTRC": the bill of that number (of the manifest's company) and its invoices.
  void FreteExit();
  void b_freteClick(ui::Component* sender);
  // F8 or the button: the bill's invoices not yet in the manifest become its items.
  void b_notasClick(ui::Component* sender);
  void B_ExcluiItemClick(ui::Component* sender);
  void CarregaItens();
  // The save; the clerk is told when a new manifest was stored under another number than shown.
  void Grava() override;

  db::DataSource DS_Manifesto;
  db::Query Q_Itens;
  db::DataSource DS_Itens{&Q_Itens};
  db::Query Q_Notas;

  ui::DBEdit* edtNumero;
  ui::DBEdit* edtData;
  ui::DBEdit* edtObservacao;
  ui::DBEdit* edtFrete;
  ui::SpeedButton* b_frete;
  ui::SpeedButton* b_notas;
  ui::SpeedButton* B_ExcluiItem;
  ui::DBGrid* grdItens;

  // The chosen bill's NOTAS_MANIFESTO: the numbers of the invoices it carries.
  std::string notas;

private:
  TF_ManifestoCarga* lista_;
  db::Query& Manifesto() const;
};

// The report rows of every manifest of a freight bill, each invoice once.
void AbreConferenciaManifesto(db::Query& q, const db::Value& idFrete);
// Lays the rows out on an open job (bold from the freight-bill list); the manifests whose
// rows were laid out, in order of appearance.
std::vector<db::Value> ImprimeConferenciaManifesto(print::ImpressoraMatricial& rd, db::Query& linhas,
                                                   const std::string& cidadeEmpresa, db::TDateTime hoje,
                                                   bool negrito);
// The report's page: 51 lines of 170 columns at 20 characters an inch.
void ConfiguraConferenciaManifesto(print::ImpressoraMatricial& rd);
