#pragma once
// TF_Instrucao_Titulo: one collection instruction given to many open titles
// of a returned order at once. The returns wizard creates it, hands it what
// the return is (AbreDevolucao) and shows it modally: the clerk adds titles to
// a work list with the instruction's complement and observation, and
// confirms; each row becomes an instruction of the title related to the
// return. TF_Instrucao_Titulo_Detalhe asks the complement and observation of
// the rows being added.
#include <string>
#include <vector>

#include "finance/InstrucaoCobranca.h"
#include "foundation/C_Filter.h"
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

// What the returns wizard supplies: the statement of the returned order's
// titles (parameter SEQUENCIAL_PEDIDO) and the return itself.
struct TDevolucaoInstrucao {
  std::string sql_titulos;
  double sequencial_pedido = 0;
  int tipo = 0;                 // the return kind
  int abrangencia = 0;          // 0 partial, 1 integral
  bool classificacao = false;   // the classification box of the returns screen
  int indicador = 0;
  double id_devolucao = 0;
  std::string composicao;       // "O": over-price discount
  double total_desconto = 0;
  double total_desconto_2 = 0;
  double total_valor_icms_st = 0;
  double total_geral = 0;
  double desconto_sobrepreco = 0;
};

// The bank account a species change sends the titles to.
class TContaCorrente {
public:
  double sequencialContaCorrente = 0;
  double numeroConta = 0;
  double codigoBanco = 0;
  std::string descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
  // Loads the account, its agency and bank; clears everything when the key is unknown.
  void carregaDados(double sequencial);
  void limpaDados();
  double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

class TF_Instrucao_Titulo_Detalhe;

class TF_Instrucao_Titulo : public TF_Single_Form {
public:
  explicit TF_Instrucao_Titulo(ui::Component* owner);
  ~TF_Instrucao_Titulo() override;

  // What the wizard does before showing the screen: the titles of the
  // returned order, the search controls off, the instruction preset.
  void AbreDevolucao(const TDevolucaoInstrucao& devolucao, const db::Value& instrucaoInicial = db::Value());

  bool devolucao = false;
  double valor_total = 0;
  TContaCorrente contaCorrenteSelecionada;
  TDevolucaoInstrucao Devolucao;

  db::Query Q_Titulo;
  db::DataSource DS_Titulo{&Q_Titulo};
  db::Query Q_Instrucao;  // the work list, in memory only
  db::UpdateSQL Upd_Instrucao;  // never applied: the confirmation writes the rows
  db::DataSource DS_Instrucao{&Q_Instrucao};
  db::Query Q_Parametro;
  db::Query Q_Parametros_Financeiro;
  db::Query Q_VerificaInstrucao;

  ui::Edit* Edit_Instrucao;
  ui::SpeedButton* b_instrucao;
  ui::Label* Lb_Instrucao;
  ui::Edit* Edit_Especie;
  ui::SpeedButton* b_especie;
  ui::Label* lblEspecie;
  ui::Panel* pnlContaCorrente;
  ui::Edit* EdtEmpresaLocal;
  ui::SpeedButton* b_empresa_local;
  ui::Label* lblEmpresaLocal;
  ui::Edit* EdtContaCorrente;
  ui::SpeedButton* b_conta_corrente;
  ui::Label* lblConta;
  ui::Label* lblBanco;
  ui::Label* lblAgencia;
  ui::Button* b_seleciona;
  ui::DBGrid* DBGrid1;
  ui::Button* b_adiciona;
  ui::Button* b_remove;
  ui::Button* b_confirmar;
  ui::DBGrid* DBGrid2;
  ui::Label* lblTotal;
  ui::PopupMenu* PopupTitulos;
  ui::MenuItem* Adiciona1;  // Ins
  ui::PopupMenu* PopupInstrucoes;
  ui::MenuItem* Remove1;  // Ctrl+Del

  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void Edit_InstrucaoExit(ui::Component* sender);
  void Edit_EspecieExit(ui::Component* sender);
  void EdtEmpresaLocalExit(ui::Component* sender);
  // Whether an account is selected (from the edit, or from the lookup).
  bool EdtContaCorrenteExit(ui::Component* sender);
  void b_instrucaoClick(ui::Component* sender);
  void b_especieClick(ui::Component* sender);
  void b_empresa_localClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::GridColumn* column);
  void b_selecionaClick(ui::Component* sender);
  void b_adicionaClick(ui::Component* sender);
  void b_removeClick(ui::Component* sender);
  void b_confirmarClick(ui::Component* sender);

private:
  TInstrucaoCobranca LeInstrucao();
  void AtualizaTotal();
  void PreparaLinha(const TInstrucaoCobranca& instrucao);
  void PreencheLinha(const TInstrucaoCobranca& instrucao, double data, const db::Value& complemento,
                     const db::Value& observacao);
  std::string ComplementoDevolucao() const;
  void PresetInstrucao();
  bool Troca() const;
  TF_Instrucao_Titulo_Detalhe* detalhe_ = nullptr;
  bool mudouEspecie_ = false;
  // The instructions this screen wrote (the integral-return check undoes only these).
  std::vector<double> confirmadas_;
  std::string ordem_;  // the title grid's sort field (empty: the statement's own order)
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
public:
  explicit TF_Instrucao_Titulo_Detalhe(ui::Component* owner);
  ~TF_Instrucao_Titulo_Detalhe() override;
  void LigaDados(db::DataSource* fonte);

  // The instruction being added (its complement kind), and how many titles
  // are marked (two or more: the complement typed is the rows').
  TInstrucaoCobranca Instrucao;
  int Marcados = 0;
  db::DataSet* Linhas = nullptr;  // the work list

  ui::DBEdit* DBEdit1;                    // "Complemento"
  ui::DBMemo* DBMemo1;                    // "Observação"
  ui::DBDateEdit* DezeziDBDateTimeEdit1;  // "Data"
  ui::PopupMenu* PopupMenu1;              // Ins "OK", Esc "Cancela"
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
};

extern TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;
