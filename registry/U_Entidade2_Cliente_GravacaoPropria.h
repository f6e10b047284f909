#pragma once
// The record dialogs of the client's collection instructions, billing species
// and occurrences store their row themselves: the client form's query is
// applied at once on the shared session (a pending row is posted first) and
// its cache committed; a failure puts the row back into edit and propagates.
// "Grava" stores and closes with OK, "Novo" stores a row being typed and
// starts another, "Sair" closes with Cancel; closing with a row being typed
// asks "Deseja gravar os dados?".
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"

class TGravacaoPropriaCliente : public TF_DetailGrid2 {
public:
  void Grava() override;
  void B_GravaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  bool Editando() const;

protected:
  TGravacaoPropriaCliente(ui::Component* owner, std::string_view name);
  // After "Novo" inserted the next row.
  virtual void DepoisDoNovo() {}
};
