#pragma once
// TF_Entidade2_Fornecedor_Grupo_Adiciona ("Família / Grupo"): links a supplier
// to a group, to every active group of a family, or to every active group of
// every family at once (TALVO_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR, 0 standing for
// "all"), after asking when more than one group is meant.
#include "foundation/C_Filter5.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

class TF_Entidade2_Fornecedor_Grupo_Adiciona : public TFilter5 {
public:
  explicit TF_Entidade2_Fornecedor_Grupo_Adiciona(ui::Component* owner);

  ui::Edit* edtFamilia;
  ui::SpeedButton* sbFamilia;
  ui::Label* lbFamilia;
  ui::Edit* edtGrupo;
  ui::SpeedButton* sbGrupo;
  ui::Label* lbGrupo;

  // Runs the package for the supplier: the lines are in the table afterwards.
  void Incluir(int64_t codigo_familia, const db::Value& codigo_fornecedor, int64_t codigo_grupo);
  int64_t Familia() const;
  int64_t Grupo() const;

  void FormShow(ui::Component* sender);
  void edtFamiliaChange(ui::Component* sender);
  void edtFamiliaExit(ui::Component* sender);
  void edtGrupoExit(ui::Component* sender);
  void sbFamiliaClick(ui::Component* sender);
  void sbGrupoClick(ui::Component* sender);
  void OkClick(ui::Component* sender);

private:
  void HabilitaGrupo(bool sim);
  db::Value Fornecedor() const;
};
