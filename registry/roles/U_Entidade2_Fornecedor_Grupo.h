#pragma once
// TF_Entidade2_Fornecedor_Grupo ("Família/Grupo"): one family/group line a
// supplier serves (TALVO_MAT.GRUPO_FORNECEDOR), added or changed from the
// supplier screen's "Fornecimento" tab. A line the supplier already has is
// refused by the database and named so; the screen's grid follows the save.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Fornecedor_Grupo : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Fornecedor_Grupo(ui::Component* owner);
  ~TF_Entidade2_Fornecedor_Grupo() override;

  db::Query qryGrupoFornecedor;
  db::UpdateSQL updGrupoFornecedor;
  db::DataSource dsGrupoFornecedor{&qryGrupoFornecedor};
  ui::DBEdit* dbeFamilia;
  ui::SpeedButton* sbFamilia;
  ui::Label* lbFamilia;
  ui::DBEdit* dbeGrupo;
  ui::SpeedButton* sbGrupo;
  ui::Label* lbGrupo;

  // Opens the line of the supplier, family and group; Insere: a new line of that supplier.
  void PreparaDetalhe(const db::Value& CFornec, const db::Value& CFamilia, const db::Value& CGrupo, bool Insere);
  // Shows the dialog as prepared; returns when it closes.
  void Executa();
  // Writes the line (true); a refusal is shown and the save stops silently, the line kept in edit.
  bool GravaGrupoFornecedor();
  void Grava() override;

  void sbFamiliaClick(ui::Component* sender);
  void sbGrupoClick(ui::Component* sender);
  void dbeFamiliaExit(ui::Component* sender);
  void dbeGrupoExit(ui::Component* sender);

protected:
  std::string TextoDadosAlterados() const override { return "Deseja gravar os dados?"; }

private:
  bool Editando() const;
  db::Value fornecedor_;
  bool insere_ = false;
};

extern TF_Entidade2_Fornecedor_Grupo* F_Entidade2_Fornecedor_Grupo;
