#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Instrucao: the record dialog of one
// collection instruction of a title, driven by the title detail with
// NovoRegistro / AlteraRegistro / ExcluiRegistro over its Q_Instrucao, whose
// data source the controls follow (LigaDados). The rules of posting and
// deleting are the detail's. TF_Titulo_Receber_Novo_Observacao_Instrucao
// shows an instruction's observation, read-only.
#include "finance/InstrucaoCobranca.h"
#include "foundation/C_DetailGrid2.h"
#include "foundation/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* owner);
  ~TF_Titulo_Receber_Novo_Detalhe_Instrucao() override;

  // Binds the controls to the instruction rows (DATA, CODIGO_INSTRUCAO_COBRANCA,
  // DESCRICAO, COMPLEMENTO, OBSERVACAO).
  void LigaDados(db::DataSource* fonte);
  // True while the title the instruction belongs to is being inserted or
  // edited (the date is then today's, fixed). Set by the detail.
  std::function<bool()> TituloInserindo;
  std::function<bool()> TituloEditando;

  ui::Label* Label1;
  ui::DBDateEdit* DezeziDBDateTimeEdit1;  // "Data"
  ui::Label* Label2;
  ui::DBEdit* DBEdit1;                    // "Instrução"
  ui::SpeedButton* b_instrucao;
  ui::DBText* DBText3;                    // description
  ui::Label* Label3;
  ui::DBEdit* DBEdit2;                    // "Complemento"
  ui::Label* Label4;
  ui::DBMemo* DBMemo1;                    // "Observação"

  // The instruction of the code typed, as the exit check last read it.
  TInstrucaoCobranca Instrucao;

  void Novo() override;
  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void b_instrucaoClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit1KeyDown(ui::Component* sender, int& key, int shift);

private:
  db::Query& Linhas() const;
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
public:
  explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* owner);
  ~TF_Titulo_Receber_Novo_Observacao_Instrucao() override;
  void LigaDados(db::DataSource* fonte);
  ui::DBMemo* DBMemo1;
  void FormShow(ui::Component* sender);
};

extern TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao;
