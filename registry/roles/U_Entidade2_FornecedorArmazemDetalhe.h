#pragma once
// TF_Entidade2_FornecedorArmazemDetalhe ("Armazém Detalhe"): one storage place
// of the supplier, a row of the supplier screen's qryArmazem: address from the
// postal-code registry, capacity in a unit of measure.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_FornecedorArmazemDetalhe : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_FornecedorArmazemDetalhe(ui::Component* owner);
  db::DataSource DS_Armazem;
  ui::DBEdit* dbeFornecedor;  // "Código Fornecedor", locked
  ui::SpeedButton* sbPesquisaFornecedor;
  ui::Label* lbRazaoSocial;
  ui::DBEdit* dbeNome;
  ui::DBEdit* dbeCep;
  ui::SpeedButton* sbPesquisaCep;
  ui::SpeedButton* sbCadastrarCep;  // "Cadastrar Cep"
  ui::DBEdit* dbeEndereco;
  ui::DBEdit* dbeBairro;
  ui::DBEdit* dbeCidade;
  ui::DBEdit* dbeEstado;
  ui::DBEdit* dbeFone;
  ui::DBEdit* dbeCapacidade;
  ui::DBEdit* dbeUnidade;
  ui::SpeedButton* sbPesquisaUnidade;
  ui::SpeedButton* sbCadastraUnidade;  // opens the units of measure
  ui::DBMemo* dbmObservacao;

  void FormShow(ui::Component* sender);
  void sbPesquisaCepClick(ui::Component* sender);
  void dbeCepExit(ui::Component* sender);
  void sbCadastrarCepClick(ui::Component* sender);
  void sbPesquisaUnidadeClick(ui::Component* sender);
  void dbeUnidadeExit(ui::Component* sender);
  void sbCadastraUnidadeClick(ui::Component* sender);

private:
  db::Field& C(const char* campo);
  bool Editando() const;
};
