#pragma once
// TF_Entidade2_Funcionario_Dependente ("Detalhes do Dependente"): adds or changes one dependent
// of a staff record (TALVO_RH.DEPENDENTE), saves it by itself and refreshes the dependents list
// of the screen that opened it, named in Entidade ("Funcionario" for the employee form). A
// dependent without nationality, civil state or state still opens (their texts are outer-joined).
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Funcionario_Dependente : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Funcionario_Dependente(ui::Component* owner);
  ~TF_Entidade2_Funcionario_Dependente() override;

  db::Query qryFuncDependente;
  db::UpdateSQL updtFuncDependente;
  db::DataSource dsFuncDependente{&qryFuncDependente};
  std::string Entidade;

  ui::DBEdit* edtCodigo;
  ui::DBEdit* edtNome;
  ui::DBEdit* edtCpf;
  ui::DBDateEdit* edtNascimento;
  ui::DBEdit* edtLocalNascimento;
  ui::DBDateEdit* edtEntregaCertidao;
  ui::DBEdit* DBEdit35;  // nationality code
  ui::SpeedButton* btnNacionalidade;
  ui::DBEdit* DBEdit5;  // civil-state code
  ui::SpeedButton* btnEstadoCivil;
  ui::DBEdit* DBEdit7;  // state of registration
  ui::SpeedButton* b_estado;
  ui::DBRadioGroup* rgGrauParentesco;
  ui::DBRadioGroup* rgSexo;
  ui::DBCheckBox* ckbSalarioFamilia;
  ui::DBCheckBox* ckbImpostoRenda;
  ui::DBCheckBox* ckbPlanoSaude;
  ui::DBEdit* edtCartorio;
  ui::DBEdit* edtNumeroRegistro;
  ui::DBEdit* edtNumeroLivro;
  ui::DBEdit* edtNumeroFolha;
  ui::DBDateEdit* edtFrequenciaEscolar;
  ui::DBDateEdit* edtUltimaVacinacao;

  // Opens no row for the staff record; with insere, starts a new dependent.
  void PreparaDetalhe(double codigoFuncionario, int sequencia, bool insere);
  // Opens the dependent; with edita, puts it in edit.
  void PreparaDetalheAltera(double codigoFuncionario, double idDependente, bool edita, int sequencia);
  bool GravaDependente();
  // The child-only dates follow the kinship: cleared and locked unless "Filho(a)".
  void AplicaGrauParentesco();

private:
  double funcionario_ = 0;
};

extern TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente;
