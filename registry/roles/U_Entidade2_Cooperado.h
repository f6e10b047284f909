#pragma once
// TF_Entidade2_Cooperado ("Detalhes Cooperado"): the cooperative-member role of
// one entity, its TALVO_COOP.COOPERADO row, opened by the entity detail's role
// button. The row is created by the first change the clerk makes; its payment
// form shows or hides (and clears) the bank data; the ledger account must be of
// the last level. The save writes the row and the role row inside the entity
// detail's transaction and commits nothing.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cooperado : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cooperado(ui::Component* owner);
  ~TF_Entidade2_Cooperado() override;

  db::Query Q_Cooperado;
  db::UpdateSQL Upd_Cooperado;
  db::DataSource DS_Cooperado{&Q_Cooperado};

  ui::Edit* edNome;
  ui::Edit* edCodigo;
  ui::Edit* edCPF;
  ui::Edit* edIE;
  ui::DBDateEdit* dbeDataAdmissao;
  ui::DBDateEdit* dbeDataDesligamento;
  ui::DBEdit* dbeCodigoAntigo;
  ui::DBCheckBox* cbFornecedorNaoCooperado;
  ui::DBRadioGroup* rgFormaPagamento;
  ui::Label* lbBanco;
  ui::DBEdit* dbeBanco;
  ui::DBEdit* dbeNomeBanco;
  ui::SpeedButton* sbBanco;
  ui::Label* lbCodigoAgencia;
  ui::DBEdit* dbeCodigoAgencia;
  ui::Label* lbAgencia;
  ui::DBEdit* dbeAgencia;
  ui::Label* lbConta;
  ui::DBEdit* dbeConta;
  ui::DBEdit* dbeNumeroConta;
  ui::DBEdit* dbeDescricaoConta;
  ui::SpeedButton* sbConta;
  ui::DBEdit* dbeFavorecido;
  ui::DBEdit* dbeMatricula;
  ui::DBEdit* dbeLivro;
  ui::DBEdit* dbeFolha;
  ui::DBEdit* dbeCotaCapital;
  ui::DBMemo* mmObservacao;
  ui::DBRadioGroup* rgTipoPessoa;

  bool Editando() const;
  // Writes the member row and the role row (no transaction of its own); true when written.
  bool GravaDados();
  void B_GravaClick(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  // The bank data shown for a bank deposit or NPR; hidden (and cleared while editing) otherwise.
  void RegraFormaPagamento();
  void sbBancoClick(ui::Component* sender);
  void dbeBancoExit(ui::Component* sender);
  void sbContaClick(ui::Component* sender);
  void dbeNumeroContaExit(ui::Component* sender);
  db::Field& C(const char* campo) { return Q_Cooperado.FieldByName(campo); }

private:
  void CriaTela();
  void Edita();
};

extern TF_Entidade2_Cooperado* F_Entidade2_Cooperado;
