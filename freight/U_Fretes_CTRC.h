#pragma once
// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas"): the road freight
// bills of one company by state and issue period, coloured by state, with the actions
// their state allows: new, change and delete (pending bills), cancel, return to pending,
// release for emission or for alteration. Every post through the list query is checked
// here before it is written (Q_FretesBeforePost).
#include <functional>
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Fretes_CTRC_Detalhe;

class TF_Fretes_CTRC : public TF_EntryGrid2 {
public:
  explicit TF_Fretes_CTRC(ui::Component* owner);

  void FormShow(ui::Component* sender);
  // Reopens the list from the company box, the period and the state boxes.
  void FiltrarTipo();
  // The record dialog: "Novo", "Altera" (also a double click) and "Exclui".
  void B_NovoClick(ui::Component* sender);
  void ExcluirFretes();
  void B_CancelaClick(ui::Component* sender);         // "&Cancelar"
  void B_LiberaClick(ui::Component* sender);          // "&Liberar": back to pending
  void b_liberar_emissaoClick(ui::Component* sender);  // "Libera&r p/ Emissão" / "Libera&r p/ Alteração"
  // "&Manifesto": a new cargo manifest of the bill under the cursor.
  void B_ManifestoClick(ui::Component* sender);
  // "&Imprime Manifesto": the conference report of the bill's manifests, then marked printed.
  void B_ImprimeManifestoClick(ui::Component* sender);
  // "&Imprime" and "&Visualiza": the built-in freight-bill page of the marked bills.
  void B_PrintClick(ui::Component* sender);
  // The pages of the marked bills, one each, in selection order.
  void ImprimeFretes(print::ImpressoraMatricial& rd, const std::vector<db::Bookmark>& marcadas);
  // The title facts of the bill under the cursor, which every marked bill must share, and,
  // when they call for titles, the title dialog ("Informações para o Título").
  void DadosTitulo();
  // The facts DadosTitulo found: the payer and the freight supplier are companies; the
  // payer is an outside party whose freight is received; titles are configured.
  bool Relacionada() const { return relacionada_; }
  bool Terceiro() const { return terceiro_; }
  bool TitulosConfigurados() const { return titulos_; }
  bool DialogoTituloDevido() const { return relacionada_ || titulos_ || terceiro_; }
  // The freight invoice of every marked bill; on the print path the bill is marked printed.
  void GeraNotaFrete(bool imprimir, const std::vector<db::Bookmark>& marcadas);
  // Runs the work in one transaction: a failure rolls it back (and runs `desfaz`), refreshes the
  // list and tells the clerk the failure with `nadaFeito`, the bills left untouched.
  void EmUmaTransacao(const std::function<void()>& trabalho, const std::string& nadaFeito,
                      const std::function<void()>& desfaz = {});
  void Q_FretesAfterInsert();
  void Q_FretesBeforePost();
  // The last step of the post: a new bill's number drawn, a number held by another bill refused.
  void NumeraFrete();
  void Q_FretesAfterScroll();
  void LeParametros();
  // The company in the company box (0 when none).
  double Empresa() const;
  // The cell colour of a bill's state.
  static QColor CorSituacao(const std::string& situacao);

  db::Query Q_Fretes;
  db::DataSource DS_Fretes{&Q_Fretes};
  db::UpdateSQL Upd_Fretes;
  db::Query Q_Parametros;
  db::Query Q_Empresa;
  db::Query Q_PropriedadeRural;

  ui::Label* lbEmpresa;
  ui::ComboBox* cbEmpresa;
  ui::Label* lbPeriodo;
  ui::DateEdit* edtDataInicial;
  ui::DateEdit* edtDataFinal;
  ui::CheckBox* cbPendentes;
  ui::CheckBox* cbImpressos;
  ui::CheckBox* cbCancelados;
  ui::DBGrid* DBGrid1;
  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Libera;
  ui::SpeedButton* b_liberar_emissao;
  ui::SpeedButton* B_Manifesto;
  ui::SpeedButton* B_ImprimeManifesto;

  TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;
  // The freight-bill page: 48 lines of 100 columns, 6 lines an inch, 10 characters an inch.
  print::ImpressoraMatricial RDprint1;
  // The manifests' conference report: 51 lines of 170 columns.
  print::ImpressoraMatricial RDprintManifesto;

  // Set by a caller before showing the list to keep its company, dates and boxes.
  bool editar_frete = false;
  bool Imprimir = false;
  // The title data the title dialog fills and the freight invoice's generation reads.
  std::string objeto_custo, observacao, empenho_pagar;
  db::TDateTime vencimento_pagar = 0;
  std::string objeto_custo_receber, especie_cobranca_receber, empenho_receber, observacao_receber;
  db::TDateTime vencimento_receber = 0;

private:
  bool relacionada_ = false, terceiro_ = false, titulos_ = false;
  // The company parameter as an integer; empty (or no parameter row) is 0.
  int Parametro(const char* coluna) const;
  // Runs one package routine on the bill in an anonymous block that commits.
  void ExecutaPacote(const std::string& rotina, const db::Value& id);
  std::vector<db::Bookmark> Selecionadas() const;
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;

// A text with its carriage returns and line feeds as blanks.
std::string RemoveChar(const std::string& texto);
// The notes a bill prints: its observation, insurer, policy, endorsement and who insures.
std::string ObservacaoImpressaFrete(const db::DataSet& q);
