#pragma once
// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento"): settles the work
// rows of one client by replacing them with new titles of the same total,
// promissory notes ("NPR") as a rule. New titles are written as the user
// saves them and removed origin rows leave the work table, all inside the
// conversion's transaction: OK records the conversion and commits, Cancel
// rolls everything back.
//
// TF_Recebimento_Titulo_Conversao_Detalhe: the dialog of one new title.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
public:
  explicit TF_Recebimento_Titulo_Conversao(ui::Component* owner);
  ~TF_Recebimento_Titulo_Conversao() override;

  void Prepara(TF_Recebimento_Titulo& principal);

  db::Query Q_Titulo_Destino;
  db::UpdateSQL Upd_Titulo_Destino;
  db::DataSource DS_Titulo_Destino{&Q_Titulo_Destino};

  ui::Label* lbCliente;
  ui::DBGrid* DBGrid1;  // origin
  ui::SpeedButton* b_exclui_origem;
  ui::Label* DBText1;   // origin total
  ui::DBGrid* DBGrid2;  // new titles
  ui::SpeedButton* b_adiciona;
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::SpeedButton* B_Imprime;
  ui::Label* lbTotalTitulo;

  TF_Recebimento_Titulo_Conversao_Detalhe* Detalhe = nullptr;
  // The value proposed for the next new title.
  double valor_novo_titulo = 0;
  // Prints the promissory notes of these titles (none: not in this version).
  std::function<void(const std::vector<double>& titulos)> ImprimeNotas;

  double TotalOrigem();
  double TotalDestino();

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void b_exclui_origemClick(ui::Component* sender);
  void b_adicionaClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);
  TF_Recebimento_Titulo* principal() const { return principal_; }

private:
  void Totais();
  void NovoTitulo(db::DataSet& ds);
  void AntesDeGravar(db::DataSet& ds);
  TF_Recebimento_Titulo* principal_ = nullptr;
  bool transacaoPropria_ = false;
};

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Recebimento_Titulo_Conversao_Detalhe(ui::Component* owner);
  void Grava() override;
  void FormShow(ui::Component* sender);

  db::DataSource DS;
  ui::DBEdit* DBEdit11;  // CODIGO_EMPRESA_LOCAL
  ui::DBEdit* DBEdit30;  // CODIGO_EMPRESA
  ui::DBText* DBTextChave;
  ui::DBEdit* DBEdit1;   // NUMERO_TITULO
  ui::DBEdit* DBEdit12;  // CODIGO_ESPECIE
  ui::DBText* DBTextEspecie;
  ui::DBEdit* DBEdit2;   // CODIGO_CLIENTE
  ui::Label* Label30;
  ui::Label* Label4;     // "Empenho" / "Conta Contábil"
  ui::DBEdit* DBEdit3;   // CODIGO_EMPENHO
  ui::DBText* DBTextEmpenho;
  ui::DBEdit* DBEdit16;  // CODIGO_REPRESENTANTE
  ui::DBEdit* DBEdit8;   // ID_ESPECIE_COBRANCA
  ui::DBDateEdit* DezeziDBDateTimeEdit1;  // DATA_EMISSAO
  ui::DBDateEdit* DezeziDBDateTimeEdit2;  // DATA_VENCIMENTO_ORIGINAL
  ui::DBDateEdit* DezeziDBDateTimeEdit3;  // DATA_VENCIMENTO
  ui::DBEdit* DBEdit4;   // VALOR
  ui::DBEdit* DBEdit5;   // MULTA
  ui::DBEdit* DBEdit6;   // MORA_DIARIA
  ui::DBEdit* DBEdit7;   // DESCONTO
  ui::DBEdit* DBEdit13;  // CODIGO_INDICE
  ui::DBMemo* DBMemo1;   // OBSERVACAO
  ui::DBEdit* DBEdit27;  // CODIGO_BANCO
  ui::Label* Label36;    // bank name
  ui::Label* Label42;    // company name
  ui::DBText* DBTextLocal;
  ui::DBText* DBTextAgente;
  ui::DBText* DBTextEspecieCobranca;
  ui::DBText* DBTextIndice;
  // Look-ups: a choice is stored in the field and the edit's exit runs.
  ui::SpeedButton* b_Local;
  ui::SpeedButton* b_empresa;
  ui::SpeedButton* B_Especie;
  ui::SpeedButton* b_representante;
  ui::SpeedButton* b_empenho;
  ui::SpeedButton* b_Especie_Cobranca;
  ui::SpeedButton* b_banco;
  ui::SpeedButton* b_indice;
  int plano_contas_unificado = 0;
  std::string SqlPesquisaEmpenho() const;
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;
void AbreRecebimentoConversao(TF_Recebimento_Titulo& principal);
