/*
 * Shows one note about a supplier, taken from the row on which the supplier screen's Q_Ocorrencia
 * stands. Only the text can be typed; number, users and dates are shown read only. Each time the
 * dialog is shown, FormShow decides whether the text is still open to change.
 */
#include "registry/roles/U_Entidade2_Fornecedor_Ocorrencia.h"

#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor_Ocorrencia") {
  SetCaption("Fornecedor Ocorrência");
  SetClientSize(560, 350);
  // The dataset is shared and not copied, so an edit here goes into the supplier screen's own row.
  // Without that screen the source has no dataset, which FormShow allows for.
  if (F_Entidade2_Fornecedor) DS_Ocorrencia.SetDataSet(&F_Entidade2_Fornecedor->Q_Ocorrencia);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto campo = [&](const char* nome, const char* rotulo, const char* coluna, int x, int y, int w) {
    new ui::Label(this, (std::string("lb") + nome).c_str(), corpo, rotulo, {x, y, w, 14});
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y + 16, w, 21);
    e->SetField(ui::BindField(&DS_Ocorrencia, coluna));
    e->SetReadOnly(true);
    e->SetColor(ui::ReadOnlyColor());
    e->SetTabStop(false);
    return e;
  };
  dbeNumero = campo("dbeNumero", "Número", "ID_OCORRENCIA_FORNECEDOR", 8, 8, 90);
  dbeUsuario = campo("dbeUsuario", "Criação", "USUARIO", 106, 8, 200);
  dbeDataCriacao = campo("dbeDataCriacao", "Data", "DATA_CRIACAO", 314, 8, 100);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(8, 54, 544, 200);
  DBMemo1->SetMaxLength(2000);  // as the column holds
  DBMemo1->SetField(ui::BindField(&DS_Ocorrencia, "HISTORICO"));
  dbeUsuarioLeitura = campo("dbeUsuarioLeitura", "Baixado", "USUARIO_LEITURA", 8, 260, 200);
  dbeDataLeitura = campo("dbeDataLeitura", "Data", "DATA_LEITURA", 216, 260, 100);
  FirstTabField = DBMemo1;
  // FormShow runs after the base handler, so its decision about the memo is the last one.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
}

void TF_Entidade2_Fornecedor_Ocorrencia::FormShow(ui::Component*) {
  db::DataSet* q = DS_Ocorrencia.GetDataSet();
  // A note already read is kept as it was.
  DBMemo1->SetEnabled(!q || q->FieldByName("USUARIO_LEITURA").AsString().empty());
}
