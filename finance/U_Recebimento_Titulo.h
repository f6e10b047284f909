#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): settles open titles to
// receive and lists, cancels and amends settlements already made. The
// returns of goods open it for one client (PreparaDevolucao) and end the
// transaction its cancellations leave open.
//
// A settlement run writes one work row per title into TALVO_FIN.WORK_RECEBIMENTO (a
// table private to the database session) with the amounts it proposes, then
// either confirms the single row in the title dialog and writes the
// settlement row itself (cash "D", payroll "F", cancellation "N"), or hands
// the work rows to the bank ("B"), cheque ("C") or conversion ("V") screens,
// which write theirs. The database settles a title once its settlement rows
// cover its value; the open list reads TALVO_FIN.V_TITULO_RECEBER_ABERTO.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Recebimento_Titulo : public TF_Single_Form {
public:
  explicit TF_Recebimento_Titulo(ui::Component* owner);
  ~TF_Recebimento_Titulo() override;

  // What the returns wizard does before it shows the screen: every company,
  // today as base date, its client fixed, the criteria locked.
  void PreparaDevolucao(double cliente, bool integral);

  // --- datasets of the open titles and of a run
  db::Query Q_Titulo_Aberto;
  db::DataSource DS_Titulo_Aberto{&Q_Titulo_Aberto};
  db::Query Q_Recebimento_Titulo;
  db::UpdateSQL Upd_Recebimento_Titulo;
  db::DataSource DS_Recebimento_Titulo{&Q_Recebimento_Titulo};
  db::Query Q_Movimento;
  db::UpdateSQL Upd_Movimento;
  db::Query Q_Cheque_Pre;
  db::UpdateSQL UpdateSQL3;
  db::DataSource DS_Cheque_Pre{&Q_Cheque_Pre};
  db::Query Q_Local;
  db::Query Q_Empresa;
  // --- datasets of the settled tab
  db::Query Q_Tipo_Baixa;
  db::Query Q_Baixa;
  db::DataSource DSQ_Baixa{&Q_Baixa};
  db::Query Q_Recebimento_Fatura;
  db::Query Q_Recebimento;
  db::Query Q_Recebimento_Titulo_Cheque;
  db::Query Q_Recebimento_Conversao;
  db::DataSource DS_Detalhe;
  db::Query Q_Soma_Liquido;
  db::UpdateSQL Upd_Recebimento_Titulo2;  // TALVO_FIN.RECEBIMENTO_TITULO
  db::UpdateSQL Upd_Recebimento_Titulo3;  // TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE
  db::UpdateSQL Upd_Recebimento_Titulo4;  // TALVO_FIN.RECEBIMENTO_FATURA

  // --- criteria panel
  ui::Panel* Panel1;
  ui::DBLookupComboBox* DBLookupComboBox3;  // company, 0 every company
  ui::DBLookupComboBox* DBLookupComboBox1;  // local company
  ui::DateEdit* DataBase;
  ui::ComboBox* ComboBox1;  // criterion
  ui::Label* Label1;
  ui::Edit* Edit2;          // client
  ui::SpeedButton* b_cliente;
  ui::Label* Label2;        // client name
  ui::Label* Label6;
  ui::NumberEdit* Edit_Mes;
  // Criterion "Período": due dates from / to (both empty: every due date).
  ui::Label* lbVencimento;
  ui::DateEdit* edtVencimentoInicial;
  ui::DateEdit* edtVencimentoFinal;
  // Criterion "Agente": the agent's code, its look-up and name.
  ui::Label* lbAgente;
  ui::Edit* edtAgente;
  ui::SpeedButton* b_representante;
  ui::Label* lbNomeAgente;
  ui::SpeedButton* b_executa;
  ui::PageControl* PageControl1;
  // --- "Títulos Pendentes"
  ui::TabSheet* TabSheet1;
  ui::DBGrid* DBGrid3;
  ui::Label* Label3;
  ui::Edit* Edit3;          // settlement type
  ui::SpeedButton* b_tipobaixa;
  ui::Label* Label4;        // its description
  ui::SpeedButton* b_baixar;
  ui::SpeedButton* b_detalhes;
  // --- "Títulos Liquidados"
  ui::TabSheet* TabSheet2;
  ui::DateEdit* DezeziDateTimeEdit1;
  ui::DateEdit* DezeziDateTimeEdit2;
  ui::DBLookupComboBox* DBLookupComboBox2;  // settlement type, 0 "<Todos>"
  ui::SpeedButton* SpeedButton1;
  ui::DBGrid* DBGrid1;
  ui::Label* lbValorTotal;
  ui::Label* lbQuantidade;
  ui::SpeedButton* b_cancelar;
  ui::SpeedButton* B_Imprime;
  ui::DBGrid* DBGrid2;
  ui::SpeedButton* SpeedButton2;
  ui::SpeedButton* b_modifica;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* ExecutaConsulta1;

  // --- state
  std::string sql_anterior, sql_anterior_titulo, sql_anterior_cheque;
  double v_data_base = 0;
  std::string v_tipo_baixa;
  double v_total_cheques_inserido = 0;
  int permite_cancelar = 0;
  bool devolucao = false;
  bool devolucao_integral = false;

  // --- handlers
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void b_executaClick(ui::Component* sender);
  // Shows the inputs of the chosen criterion (0 "Período", 1 "Agente", 2 "Cliente").
  void ComboBox1Change(ui::Component* sender);
  void b_clienteClick(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void b_representanteClick(ui::Component* sender);
  void edtAgenteExit(ui::Component* sender);
  void Edit3Exit(ui::Component* sender);
  void b_tipobaixaClick(ui::Component* sender);
  void b_baixarClick(ui::Component* sender);
  void b_detalhesClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void b_cancelarClick(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);

  // Closes and opens the open-title list (after a run or a cancellation).
  void Reativa_Sql();
  // The company chosen (0: every company) and the local company box's key.
  double EmpresaSelecionada() const;
  double LocalSelecionado() const;
  // CODIGO_EMPRESA_LOCAL of the current open title.
  double LocalTituloAtual();
  // The settlement type code typed (0 when empty or not a number).
  double TipoBaixa() const;
  // The kind of the current settled row: 'T' title, 'B' bank movement,
  // 'C' cheque, 'V' conversion, 0 none.
  char TipoLiquidacao();

  // Prints the promissory notes of these titles (the keys are also under
  // key 0 of the scratch list); unset: the report's preview.
  std::function<void(const std::vector<double>& titulos)> ImprimeNotas;

private:
  void AbreEmpresas();
  void CarregaTiposBaixa();
  void PropoeLinha(bool zerada);
  void ContasParaCodigos(db::DataSet& ds);
  void NovoCheque(db::DataSet& ds);
  void GravaLinha();
  void AbreTrabalho(const std::string& filtro);
  void AbreDetalheLiquidado();
  void HabilitaLiquidados();
  void MarcaSelecionados(std::vector<double>& chaves);

  struct Parametros {
    db::Value ca1, ca2, cd1, cd2;
    bool a1Multa = false, a1Mora = false, a2Multa = false, a2Mora = false;
    bool d1Ate = false, d1Abat = false, d2Ate = false, d2Abat = false;
  } parametros_;
  double localRun_ = 0;
  bool tiposCarregados_ = false;
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;

// Inside the transaction that writes a run's settlement rows: locks the titles of the work rows
// (TALVO_FIN.WORK_RECEBIMENTO) and returns the number of the first one another workstation
// settled, or settled in part beyond what this run leaves, since the list was read; empty when
// every title still has the open value its row settles.
std::string TituloLiquidadoEmOutraEstacao(db::Connection& c);
