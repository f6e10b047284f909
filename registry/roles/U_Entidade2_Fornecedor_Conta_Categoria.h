#pragma once
// TF_Entidade2_Fornecedor_Conta_Categoria ("Conta Categoria"): the account and
// accounting history a supplier's purchase invoices of one entry category post
// to (TALVO_MAT.CONTA_CATEGORIA), for a company and its branches or, without a
// company, for the current one; opened from the supplier form's "Contabilidade"
// tab, whose grid follows the save. A category and account the supplier has
// already is refused by the database and named so.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

// A supplier account as the category dialog and the "Contabilidade" tab look it up.
struct ContaFornecedor {
  bool achou = false;
  db::Value codigo, descricao;
  bool ativa = false, filhos = false;
};
// The first row of q (key, description, active flag, has-children flag); none: not found.
ContaFornecedor LeContaFornecedor(db::Statement& q);

class TF_Entidade2_Fornecedor_Conta_Categoria : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Fornecedor_Conta_Categoria(ui::Component* owner);
  ~TF_Entidade2_Fornecedor_Conta_Categoria() override;

  db::Query qryContaCategoria;
  db::UpdateSQL updContaCategoria;
  db::DataSource dsContaCategoria{&qryContaCategoria};
  ui::DBEdit* dbeEmpresa;
  ui::SpeedButton* sbEmpresa;
  ui::DBEdit* dbeCategoria;
  ui::SpeedButton* sbCategoria;
  ui::Label* lbCategoria;
  ui::DBEdit* dbeConta;
  ui::SpeedButton* sbConta;
  ui::Label* lbConta;
  ui::DBEdit* dbeHistorico;
  ui::SpeedButton* sbHistorico;

  // Opens the supplier's row of that sequence; Insere: a new row of that supplier.
  void PreparaDetalhe(const db::Value& CFornec, const db::Value& CSequencial, bool Insere);
  // Shows the dialog as prepared; returns when it closes.
  void Executa();
  // Writes the row (true); a refusal is shown and the save stops silently, the row kept in edit.
  bool GravaContaCategoria();
  void Grava() override;

  void sbEmpresaClick(ui::Component* sender);
  void sbCategoriaClick(ui::Component* sender);
  void sbContaClick(ui::Component* sender);
  void sbHistoricoClick(ui::Component* sender);
  void dbeEmpresaExit(ui::Component* sender);
  void dbeCategoriaExit(ui::Component* sender);
  void dbeContaExit(ui::Component* sender);
  void dbeHistoricoExit(ui::Component* sender);
  // The checks before the row is written, in order; each stops with its message on its edit.
  void qryContaCategoriaBeforePost(db::DataSet& ds);
  // "Atenção: Por favor, parametrizar ..." when there is no active last-level supplier account
  // (of the company typed, or of any).
  void VerificaContasParametrizadas();

protected:
  std::string TextoDadosAlterados() const override { return "Deseja gravar os dados?"; }

private:
  bool Editando() const;
  db::Value EmpresaDaLinha() const;
  // The labels of the category and the account as the row holds them (no warning).
  void AtualizaDescricoes();
  db::Value fornecedor_;
  bool insere_ = false;
};

extern TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria;
