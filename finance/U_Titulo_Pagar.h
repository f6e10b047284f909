#pragma once
// TF_Titulo_Pagar: the list of titles to pay. Other screens create it (the
// ERP's menu, the purchase invoices' payables, the returns wizard), keep it
// in F_Titulo_Pagar and drive its title query Q_TituloPagar, shown or not;
// the detail it owns (TF_Titulo_Pagar_Detalhe) edits the query's current
// row. The query carries the record rules of a title: defaults on insert,
// the checks before a title is written, the work after it and the guards of
// a deletion; its search panel switches the query's criterion blocks before
// each open.
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

// The purchase-invoice header form while it is shown: its header record, the
// operation it is doing on the invoice's titles ("Adiciona",
// "AdicionaImpostoRetido", "Modifica"), whether it supplied the due date
// ("S") and whether the invoice is closed (its titles then locked).
struct TNotaEntradaTitulos {
  db::DataSet* cabecalho = nullptr;
  std::string flag{};
  std::string InsereDataVencimentoTitulo{};
  bool v_nota_entrada_fechado = false;
};
// Filled by the plug-in with the purchase-invoice screens; empty (or giving
// nothing) while no invoice header is shown. A function's own object, so that
// the plug-in may fill it while its libraries are still being loaded.
std::function<std::optional<TNotaEntradaTitulos>()>& NotaEntradaDetalheAtual();
std::optional<TNotaEntradaTitulos> NotaEntradaAberta();

class TF_Titulo_Pagar : public TF_EntryGrid2 {
public:
  explicit TF_Titulo_Pagar(ui::Component* owner);
  ~TF_Titulo_Pagar() override;

  db::Query Q_TituloPagar;
  db::UpdateSQL UpdateSQL1;
  db::DataSource DS_TituloPagar{&Q_TituloPagar};
  db::Query Q_Empresa;
  db::Query Q_BloqueiaAlteracaoTitulo;

  ui::Panel* pnlPesquisa;
  ui::DBLookupComboBox* Combo_Empresa;  // 0 "<Todas>"
  ui::CheckBox* CheckBox1;  // "Abertos"
  ui::CheckBox* CheckBox2;  // "Liquidados"
  ui::CheckBox* CheckBox3;  // "Vencidos"
  ui::CheckBox* CheckBox4;  // "PagFor"
  ui::ComboBox* ComboBox1;  // search field
  ui::ComboBox* ComboBox2;  // operator
  ui::Edit* Word_Search;
  ui::RadioButton* RadioMaiuscula;
  ui::RadioButton* RadioMinuscula;
  ui::RadioButton* RadioIdentico;
  ui::Button* B_Pesquisa;
  ui::SpeedButton* B_Recibo;  // "&Recibo"
  ui::DBGrid* DBGrid1;
  // The PagFor column's markers: a title without, and with, an electronic payment the bank has
  // not answered yet.
  QImage Image1, Image2;

  // Public state read by the detail and set by the screens that create the list.
  std::string v_origem = "O";  // "O" until the list is shown, then "T"
  std::string sql_titulo_pagar;
  bool titulo = false;
  int utiliza_devolucao = 0;
  double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;
  bool v_CadastroContrato = false;
  bool vCapitalGiro = false;
  bool v_atualiza_modalidade = false;
  double v_ValorContrato = 0, v_valor_titulo = 0;
  TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;
  // The payment receipts (created and released with the list).
  TF_Titulo_Pagar_DataPagamento* DataPagamento = nullptr;

  // The day the grid's colours compare due dates with (the workstation's today).
  std::function<double()> DataCores;

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void Combo_EmpresaCloseUp(ui::Component* sender);
  void ComboBox1Change(ui::Component* sender);
  void CheckBox4Click(ui::Component* sender);
  void CheckBox2Click(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  // "&Recibo": the payment receipt of the marked titles in the configured layout.
  void B_ReciboClick(ui::Component* sender);
  // "&Imprime": the A4 listing of the titles on screen, with their totals.
  void B_PrintClick(ui::Component* sender);
  report::Modelo ModeloListagem() const;
  report::Relatorio ppRelatorio;
  void DBGrid1DrawColumnCell(ui::GridView* grid, ui::CellDrawInfo& cell);

  // The company of the company box (0: every company).
  double EmpresaSelecionada() const;
  void SelecionaEmpresa(double codigo);

  // True when the dataset inserts a title whose origin begins with "D" while
  // the issue-date window of typed titles is in force.
  bool habilitarDataEmissao(db::DataSet& dataset);
  // The days back a typed title may be issued ("p$dias_emissao_titulo_avulso"; 0: no window).
  int DiasEmissaoTituloAvulso();
  // Writes Log (then emptied) into TALVO.LOG_TALVO when auditing is on; an
  // error while writing is swallowed and leaves the caller's work alone.
  void Registra_Log_Talvo(std::string& Log, const std::string& Action, const std::string& Form);
  // After a save: the current row read again with its derived columns (updated, paid and open
  // values, situation), as a new search would show it.
  void ReleLinhaAtual();

  // The record rules, run by the query's events.
  void Q_TituloPagarNewRecord(db::DataSet& ds);
  void Q_TituloPagarBeforePost(db::DataSet& ds);
  void Q_TituloPagarAfterPost(db::DataSet& ds);
  void Q_TituloPagarAfterEdit(db::DataSet& ds);
  void Q_TituloPagarBeforeDelete(db::DataSet& ds);
  void Q_TituloPagarBeforeOpen(db::DataSet& ds);
  // Turns the list's blocks on and binds the search for the query's parameters.
  void MontaSql(db::Query& q);
  void Q_TituloPagarAfterOpen(db::DataSet& ds);

private:
  void AbreComParametros(bool restauraTexto);
  void DefineEspecie(db::DataSet& ds, const db::Value& sequencial);
  bool gravou_ = false;
  bool logoRelatorio_ = false;
  std::optional<QImage> logoListagem_;
  bool pesquisando_ = false;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

// The opening routine of the screens that work on titles to pay: a list (with
// its detail) owned by the caller, kept in F_Titulo_Pagar.
TF_Titulo_Pagar* CriaTitulosPagar(ui::Component* owner);
// Opens the list's query on one title, open or settled, of any company.
void AbreTituloPagar(TF_Titulo_Pagar& lista, double chave);
// The audit text of a title ("Chave: …; Emissao: …; … Local de cobrança: …")
// written when it is opened for a change or an occurrence is recorded on it.
std::string TextoAuditoriaTitulo(db::DataSet& q);
