#pragma once
// TF_Entidade2_Fornecedor_Material ("Material"): one own material a supplier
// supplies (TALVO_MAT.MATERIAL_FORNECEDOR) with the supplier's code,
// description, unit and classification for it. The material lookup offers
// the materials of the line's family and group; a code typed by hand is taken
// as it is. A material the supplier already has is refused by the database.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Fornecedor_Material : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Fornecedor_Material(ui::Component* owner);
  ~TF_Entidade2_Fornecedor_Material() override;

  db::Query qryMaterialFornecedor;
  db::UpdateSQL updMaterialFornecedor;
  db::DataSource dsMaterialFornecedor{&qryMaterialFornecedor};
  ui::DBEdit* dbeMaterial;
  ui::SpeedButton* sbMaterial;
  ui::Label* lbMaterial;
  ui::DBEdit* dbeCodigoFornecedor;  // "Código Material no Fornecedor"
  ui::DBEdit* dbeDescricao;
  ui::DBEdit* dbeCategoria;
  ui::DBEdit* dbeSubcategoria;
  ui::DBEdit* dbeGrupo;
  ui::DBEdit* dbeSubgrupo;
  ui::DBLookupComboBox* cbUnidade;

  // Opens the supplier's line of the material; Insere: a new line of that supplier. The family and
  // group restrict the material lookup.
  void PreparaDetalhe(const db::Value& CFornec, const db::Value& CFamilia, const db::Value& CGrupo,
                      const db::Value& CMaterial, bool Insere);
  void Executa();
  bool GravaMaterialFornecedor();
  void Grava() override;

  void sbMaterialClick(ui::Component* sender);
  // Shows the material's name and, while the supplier's code is empty, copies the material code into it.
  void MaterialExit(ui::Component* sender);

protected:
  std::string TextoDadosAlterados() const override { return "Deseja gravar os dados?"; }

private:
  bool Editando() const;
  db::Value fornecedor_, familia_, grupo_;
  bool insere_ = false;
};

extern TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material;
