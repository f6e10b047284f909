/*
 * Builds the dialog in which one dependant row is typed, ties it to a query and refreshes the
 * client form's list on closing. The constructor creates the controls without data; Liga then
 * binds them through DS_Dependentes, while the handlers work on the inherited MainTable. Leaving
 * the CPF edit triggers a check, "Sair" saves or closes depending on the dataset state, and
 * closing runs Q_Dependentes again for the current client.
 */
#include "registry/U_Entidade2_Cliente_Dependente.h"

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"

TF_Entidade2_Cliente_Dependente::TF_Entidade2_Cliente_Dependente(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Dependente") {
  SetCaption("Detalhe Dependentes");
  SetClientSize(470, 300);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 120, 14});
  };
  rotulo("lbNome", "Nome", 8, 8);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(8, 24, 452, 21);
  DBEdit1->SetCharCase(ui::CharCase::Upper);
  rotulo("lbNascimento", "Data Nascimento", 8, 50);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1", corpo);
  DBDateEdit1->SetBounds(8, 66, 110, 21);
  rotulo("lbRG", "RG", 126, 50);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", corpo);
  DBEdit2->SetBounds(126, 66, 130, 21);
  rotulo("lbCPF", "CPF", 264, 50);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", corpo);
  DBEdit3->SetBounds(264, 66, 130, 21);
  rgSexo = new ui::DBRadioGroup(this, "rgSexo", corpo);
  rgSexo->SetCaption("Sexo");
  rgSexo->SetItems({"Masculino", "Feminino"});
  // Values runs parallel to the captions by position, so choosing "Feminino" stores "F"; both
  // lists must keep the same order.
  rgSexo->Values = {"M", "F"};
  rgSexo->SetBounds(8, 94, 130, 64);
  rgSituacao = new ui::DBRadioGroup(this, "rgSituacao", corpo);
  rgSituacao->SetCaption("Situação");
  rgSituacao->SetItems({"Ativo", "Inativo"});
  // The bound field is INATIVO, so the flag reads in reverse: "Ativo" stores "0" and "Inativo"
  // stores "1".
  rgSituacao->Values = {"0", "1"};
  rgSituacao->SetBounds(8, 164, 130, 64);
  rgGrauParentesco = new ui::DBRadioGroup(this, "rgGrauParentesco", corpo);
  rgGrauParentesco->SetCaption("Grau Parentesco");
  rgGrauParentesco->SetItems({"Filho(a)", "Pais", "Irmão(a)", "Avós", "Neto(a)", "Sobrinho(a)", "Conjuge", "Outros"});
  rgGrauParentesco->Values = {"1", "2", "3", "4", "5", "6", "7", "8"};
  rgGrauParentesco->SetColumns(2);
  rgGrauParentesco->SetBounds(146, 94, 314, 134);
  FirstTabField = DBEdit1;
  DBEdit3->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Dependente::DBEdit3Exit);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Dependente::B_SairClick);
  // The base's close handler is captured before OnClose is replaced and is run first; without this
  // its own work at closing would be lost.
  auto fechaBase = OnClose;
  OnClose = [this, fechaBase](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    FormClose(s, a);
  };
}

void TF_Entidade2_Cliente_Dependente::Liga(db::Query& q) {
  // Binding again to the query already attached changes nothing, so a repeated call does no
  // rebinding.
  if (DS_Dependentes.GetDataSet() == &q) return;
  DS_Dependentes.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Dependentes, "NOME"));
  DBDateEdit1->SetField(ui::BindField(&DS_Dependentes, "DATA_NASCIMENTO"));
  DBEdit2->SetField(ui::BindField(&DS_Dependentes, "RG"));
  DBEdit3->SetField(ui::BindField(&DS_Dependentes, "CPF"));
  rgSexo->SetField(ui::BindField(&DS_Dependentes, "SEXO"));
  rgGrauParentesco->SetField(ui::BindField(&DS_Dependentes, "GRAU_PARENTESCO"));
  rgSituacao->SetField(ui::BindField(&DS_Dependentes, "INATIVO"));
}

void TF_Entidade2_Cliente_Dependente::DBEdit3Exit(ui::Component*) {
  // The check runs only when the setting is 1, and it reads the CPF from the dataset field, not
  // from the edit's text.
  if (LeConfiguracao("validar_cnpj_cpf").AsInteger() != 1 || !MainTable) return;
  const std::string cpf = MainTable->FieldByName("CPF").AsString();
  if (!CpfValido(cpf)) {
    ui::MessageDlg("CPF inválido !", ui::mtError, ui::mbOK);
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
  }
}

void TF_Entidade2_Cliente_Dependente::B_SairClick(ui::Component* sender) {
  // A row in Edit state is saved by this click, and the return keeps the base close below from
  // running too.
  if (MainTable && MainTable->State() == db::DataSetState::Edit) {
    TF_DetailGrid2::B_GravaClick(sender);
    return;
  }
  TDetailGridBase::B_SairClick(sender);
}

void TF_Entidade2_Cliente_Dependente::FormClose(ui::Component*, ui::CloseAction&) {
  if (!F_Entidade2_Cliente) return;
  db::Query& q = F_Entidade2_Cliente->Q_Dependentes;
  // The query is closed first so that the new parameter value takes effect when it opens again.
  q.Close();
  q.ParamByName("codigo_cliente").SetValue(F_Entidade2_Cliente->qryCliente.FieldByName("CODIGO_CLIENTE").Value());
  q.Open();
}
