#pragma once
// TF_Titulo_Receber_Novo: the list of titles to receive. Every screen that
// opens, adds or changes a title creates one (CriaTitulosReceber), sets the
// parameters of its title query Q_Titulo_Receber, opens it and presses
// "&Novo" or "&Altera", which show the title detail it owns. The query
// carries the record rules of a title: defaults on insert, the checks before
// a title is written and the work after it; its search panel switches the
// query's criterion blocks before each open.
#include <functional>
#include <optional>
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Titulo_Receber_Novo_Detalhe;

// Billing's invoice screens are not in this version. While one is open it
// says so here: the invoice editor (a title of origin "F" may be added and a
// billed title's value stays editable), and the issued-invoice form with its
// current invoice (a saved title is related to that invoice and order).
struct TNotaFaturadaAtual {
  double sequencial_pedido = 0;
  double sequencial_nota_saida = 0;
};
extern std::function<bool()> FaturamentoNotaSaidaAberta;
extern std::function<std::optional<TNotaFaturadaAtual>()> NotaFaturadaAtual;
bool ExisteFaturamentoNotaSaida();
bool ExisteNotaFaturada();

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
public:
  explicit TF_Titulo_Receber_Novo(ui::Component* owner);
  ~TF_Titulo_Receber_Novo() override;

  db::Query Q_Titulo_Receber;
  db::UpdateSQL Upd_Titulo_Receber;
  db::DataSource DS_Titulo_Receber{&Q_Titulo_Receber};
  db::Query Q_Empresa;
  db::Query Q_RelatorioTituloReceber;

  ui::Panel* pnlPesquisa;
  ui::DBLookupComboBox* DBLookupComboBox1;  // company of the search, 0 "<Todas>"
  ui::CheckBox* CheckBox1;  // "Abertos"
  ui::CheckBox* CheckBox2;  // "Liquidados"
  ui::CheckBox* CheckBox3;  // "Vencidos"
  ui::ComboBox* ComboBox1;  // search field
  ui::ComboBox* ComboBox2;  // operator
  ui::RadioButton* RadioMaiuscula;
  ui::RadioButton* RadioMinuscula;
  ui::RadioButton* RadioIdentico;
  ui::Edit* Word_Search;
  ui::Panel* pnlPeriodo;
  ui::DateEdit* edtDataInicial;
  ui::DateEdit* edtDataFinal;
  ui::Button* B_Pesquisa;
  ui::GridTableView* cxGridTitulos;

  // The query's statement as designed; a search starts again from it.
  std::string sql_anterior;
  // A sort clause for the title query (empty: none).
  std::string OrdenacaoCxGrid;
  // The supplier advance the title being saved reimburses.
  double id_adiantamento_fornecedor = 0;
  // 0: the title belongs to the issued-invoice form's current invoice.
  int avulsa = 0;
  TF_Titulo_Receber_Novo_Detalhe* Detalhe = nullptr;

  void FormCreate(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void CheckBoxClick(ui::Component* sender);
  // The search panel's company, situations and text into the title query's
  // parameters, the query closed on its designed statement; the next open runs
  // the search (B_Pesquisa opens it at once, a screen's show when it opens).
  void PreparaPesquisa();

  // True when the dataset inserts a title of origin "D" while the issue-date
  // window of manual titles is in force.
  bool habilitarDataEmissao(db::DataSet& dataset);
  // The approval report of a title: printed to PDF and kept in
  // TALVO_FIN.TITULO_RECEBER_ANEXO when GeraArquivo.
  void GeraRelatorio(bool GeraArquivo, double Data, double Chave);
  // The company of the search box (0: every company).
  double EmpresaSelecionada() const;
  void SelecionaEmpresa(double codigo);

  // The record rules, run by the query's events.
  void Q_Titulo_ReceberNewRecord(db::DataSet& ds);
  void Q_Titulo_ReceberBeforePost(db::DataSet& ds);
  void Q_Titulo_ReceberAfterPost(db::DataSet& ds);
  void Q_Titulo_ReceberAfterEdit(db::DataSet& ds);
  void Q_Titulo_ReceberBeforeOpen(db::DataSet& ds);
  void Q_Titulo_ReceberAfterOpen(db::DataSet& ds);

  // The days back a manual title may be issued ("p$dias_emissao_titulo_avulso").
  int DiasEmissaoTituloAvulso();

private:
  void LimiteAdiantamento(db::DataSet& ds);
  void JanelaEmissao(db::DataSet& ds);
  void RelacionaNotaFaturada(db::DataSet& ds);
  void ProrrogaVencimento(db::DataSet& ds);
  bool reaplicando_ = false;
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

// The opening routine of the screens that work on titles: a list (with its
// detail) owned by the caller, kept in F_Titulo_Receber_Novo.
TF_Titulo_Receber_Novo* CriaTitulosReceber(ui::Component* owner);
// Opens the list's query on one title, open or settled, of any company.
void AbreTituloReceber(TF_Titulo_Receber_Novo& lista, double chave);
