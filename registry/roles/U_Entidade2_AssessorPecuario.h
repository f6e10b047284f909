#pragma once
// TF_Entidade2_AssessorPecuario ("Entidade Assessor Pecuário"): the
// livestock-adviser role of one entity, its TALVO_PEC.ASSESSOR_PECUARIO row
// with the commission and settlement types, opened by the entity detail's
// role button. The row is put into editing as the dialog shows (a new one for
// an entity without it); the save writes the row and the role row inside the
// entity detail's transaction and commits nothing.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_AssessorPecuario : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_AssessorPecuario(ui::Component* owner);
  ~TF_Entidade2_AssessorPecuario() override;

  db::Query Q_Assessor;
  db::UpdateSQL Upd_Assessor;
  db::DataSource DS_Assessor{&Q_Assessor};

  ui::Edit* edAssessor;
  ui::DBEdit* dbeTipoComissao;
  ui::SpeedButton* sbTipoComissao;
  ui::DBEdit* dbeDescricaoTipoComissao;
  ui::DBEdit* dbeTipoFechamento;
  ui::SpeedButton* sbTipoFechamento;
  ui::DBEdit* dbeDescricaoTipoFechamento;

  bool Editando() const;
  // Writes the adviser row and the role row (no transaction of its own); true when written.
  bool GravaDados();
  void B_GravaClick(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void sbTipoComissaoClick(ui::Component* sender);
  void dbeTipoComissaoExit(ui::Component* sender);
  void sbTipoFechamentoClick(ui::Component* sender);
  void dbeTipoFechamentoExit(ui::Component* sender);
  db::Field& A(const char* campo) { return Q_Assessor.FieldByName(campo); }

private:
  void CriaTela();
  bool mostrando_ = false;
};

extern TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario;
