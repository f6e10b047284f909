/*
 * Lists one invoice's divergences in a read-only grid. The constructor sets the query's text and
 * ties the grid to it through DS_Compra but opens nothing; rows arrive when Abre binds the invoice
 * and opens the query, and each later call replaces them.
 */
#include "purchases/U_Consulta_Divergencia_Detalhe_Novo.h"

#include <string>

#include "foundation/U_Datamodule_Library.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner)
    : TF_Single_Form(owner, "F_Consulta_Divergencia_Detalhe_Novo") {
  SetCaption("Detalhes Divergências");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(820, 360);
  Q_Compra.SetDatabase(&DataModule_Library->Database1);
  Q_Compra.Name = "Q_Compra";
  // NVL makes a null SITUACAO count as 'P': compared directly, null <> 'R' is not true in SQL and
  // the row would be lost.
  Q_Compra.SQL().SetText(
      "SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO"
      "  FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
      " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(D.SITUACAO, 'P') <> 'R'"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM OI"
      "                    WHERE OI.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)"
      " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA");

  view_Compra = new ui::GridTableView(this, "view_Compra", this);
  view_Compra->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"TIPO", "Tipo", 50}, {"OCORRENCIA", "Ocorrência", 500}, {"VALOR_A", "Valor A", 110},
                 {"VALOR_B", "Valor B", 110}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_Compra") + k.campo, view_Compra, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
  }
  view_Compra->SetDataSource(&DS_Compra);
}

TF_Consulta_Divergencia_Detalhe_Novo::~TF_Consulta_Divergencia_Detalhe_Novo() {
  // The global is cleared only when it points at this form, so destroying another instance leaves
  // it alone.
  if (F_Consulta_Divergencia_Detalhe_Novo == this) F_Consulta_Divergencia_Detalhe_Novo = nullptr;
}

void TF_Consulta_Divergencia_Detalhe_Novo::Abre(const db::Value& sequencialNotaEntrada) {
  // Closed first, so the new parameter value takes effect on opening and a second invoice can be
  // shown.
  Q_Compra.Close();
  Q_Compra.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(sequencialNotaEntrada);
  Q_Compra.Open();
}
