#pragma once
// TF_Entidade2_Pecuarista, as far as the entity save needs it: the rancher
// row of an entity (Q_Pecuarista) and its save. The rancher role screen
// itself comes with the role registry.
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

class TF_Entidade2_Pecuarista : public ui::Form {
public:
  explicit TF_Entidade2_Pecuarista(ui::Component* owner);
  db::Query Q_Pecuarista;
  db::UpdateSQL Upd_Pecuarista;
  // Opens the rancher row of the entity.
  void Abre(double idEntidade);
  // Writes the pending change of the rancher row (inside the caller's transaction).
  void B_GravaClick(ui::Component* sender);
};
