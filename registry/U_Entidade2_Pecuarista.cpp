#include "registry/U_Entidade2_Pecuarista.h"

#include "foundation/U_Datamodule_Library.h"

TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(ui::Component* owner) : ui::Form(owner, "F_Entidade2_Pecuarista") {
  SetCaption("Pecuarista");
  Q_Pecuarista.SetDatabase(&DataModule_Library->Database1);
  Q_Pecuarista.SetCachedUpdates(true);
  Q_Pecuarista.SetUpdateObject(&Upd_Pecuarista);
  Q_Pecuarista.SQL().SetText("SELECT /*PRG#4370*/ ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, NOME FROM TALVO_PEC.PECUARISTA"
                             " WHERE ID_ENTIDADE = :ID_ENTIDADE");
  Upd_Pecuarista.ModifySQL.SetText("UPDATE TALVO_PEC.PECUARISTA SET CPF_CNPJ = :CPF_CNPJ, NOME = :NOME"
                                   " WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA");
}

void TF_Entidade2_Pecuarista::Abre(double idEntidade) {
  Q_Pecuarista.Close();
  Q_Pecuarista.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidade);
  Q_Pecuarista.Open();
}

void TF_Entidade2_Pecuarista::B_GravaClick(ui::Component*) {
  if (Q_Pecuarista.State() != db::DataSetState::Browse && Q_Pecuarista.State() != db::DataSetState::Inactive)
    Q_Pecuarista.Post();
  Q_Pecuarista.ApplyUpdates();
  Q_Pecuarista.CommitUpdates();
}
