/*
 * Builds the dialog for one bank account row and keeps its controls in step with that row. The
 * data controls are bound through DS_Conta, so the handlers write fields of the row and not the
 * controls' text. A code typed in a box and a code picked from a search end in the same exit
 * handler. The payee handler copies the supplier's data into the row and then calls the bank
 * handler for the bank's name. The third-party check box decides whether name and document are
 * typed by hand or come from the payee.
 */
#include "registry/roles/U_Entidade2_Fornecedor_ContasBancarias.h"

#include <QApplication>
#include <QPalette>
#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Fornecedor_ContasBancarias") {
  SetCaption("Contas Bancárias");
  SetClientSize(560, 360);
  // Without the supplier screen DS_Conta stays without a dataset. Editando and rdgTipoClick test
  // for that, but C does not, so C needs this link to have been made.
  if (F_Entidade2_Fornecedor) DS_Conta.SetDataSet(&F_Entidade2_Fornecedor->Q_ContaCorrenteEntidade);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 120) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Conta, campo));
    return e;
  };
  auto botao = [&](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, corpo);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, corpo);
    // The 14-high text is lowered by 4 to sit level with a 21-high edit placed at the same y: for
    // y = 24 it covers 28 to 42 beside an edit covering 24 to 45.
    t->SetBounds(x, y + 4, w, 14);
    t->SetField(ui::BindField(&DS_Conta, campo));
    return t;
  };
  // Captions and stored values pair up by position, so both lists must keep the same order and
  // length: in rgTipoConta the second caption, "Conta Poupança", stores "2". There are as many
  // columns as captions, which puts the buttons in one row.
  auto grupo = [&](const char* nome, const char* titulo, const char* campo, std::vector<std::string> itens,
                   std::vector<std::string> valores, int x, int y, int w) {
    auto* g = new ui::DBRadioGroup(this, nome, corpo);
    g->SetCaption(titulo);
    g->SetItems(itens);
    g->Values = std::move(valores);
    g->SetColumns(static_cast<int>(g->Items().size()));
    g->SetBounds(x, y, w, 50);
    g->SetField(ui::BindField(&DS_Conta, campo));
    return g;
  };
  rotulo("lbBanco", "Banco", 8, 8);
  dbeBanco = edit("dbeBanco", "CODIGO_BANCO", 8, 24, 60);
  sbPesquisaBanco = botao("sbPesquisaBanco", 70, 24);
  lbNomeBanco = texto("lbNomeBanco", "NOME_BANCO", 96, 24, 300);
  rotulo("lbAgencia", "Agência", 8, 52);
  dbeAgencia = edit("dbeAgencia", "AGENCIA", 8, 68, 90);
  rotulo("lbDigitoAgencia", "DV", 102, 52, 30);
  dbeDigitoAgencia = edit("dbeDigitoAgencia", "DIGITO_AGENCIA", 102, 68, 36);
  rotulo("lbConta", "Conta", 146, 52);
  dbeConta = edit("dbeConta", "CONTA", 146, 68, 130);
  rotulo("lbDigitoConta", "DV", 280, 52, 30);
  dbeDigitoConta = edit("dbeDigitoConta", "DIGITO_CONTA", 280, 68, 36);
  rgTipoConta = grupo("rgTipoConta", "Tipo", "TIPO_CONTA", {"Conta Corrente", "Conta Poupança"}, {"1", "2"}, 8, 96, 280);
  rgAtiva = grupo("rgAtiva", "Ativa", "ATIVA", {"Sim", "Não"}, {"1", "0"}, 296, 96, 150);
  chkTerceiro = new ui::DBCheckBox(this, "chkTerceiro", corpo);
  chkTerceiro->SetCaption("Terceiro(Favorecido)");
  chkTerceiro->SetBounds(8, 148, 200, 18);
  chkTerceiro->SetField(ui::BindField(&DS_Conta, "BENEFICIARIO_TERCEIRO"));
  rotulo("lbFavorecido", "Favorecido", 8, 170);
  dbeFavorecido = edit("dbeFavorecido", "CODIGO_FORNECEDOR", 8, 186, 70);
  sbPesquisaFavorecido = botao("sbPesquisaFavorecido", 80, 186);
  lbRazaoFavorecido = texto("lbRazaoFavorecido", "RAZAO_FAVORECIDO", 106, 186, 400);
  rotulo("lbNome", "Nome", 8, 214);
  dbeNome = edit("dbeNome", "NOME", 8, 230, 340);
  rdgTipo = grupo("rdgTipo", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {"Pessoa Jurídica", "Pessoa Física"}, {"J", "F"}, 8,
                  258, 280);
  lbDocumento = rotulo("lbDocumento", "CNPJ", 296, 262);
  dbeDocumento = edit("dbeDocumento", "CNPJ_CPF_FAVORECIDO", 296, 278, 160);
  FirstTabField = dbeBanco;
  // The handler already set by the base form is copied first and then called from the new one; a
  // plain assignment to OnShow would drop it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  chkTerceiro->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick);
  rdgTipo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::rdgTipoClick);
  sbPesquisaFavorecido->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::sbPesquisaFavorecidoClick);
  dbeFavorecido->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::dbeFavorecidoExit);
  sbPesquisaBanco->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::sbPesquisaBancoClick);
  dbeBanco->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_ContasBancarias::dbeBancoExit);
  // F3 goes through the button and its enabled state, so the payee search stays shut while the
  // account is the supplier's own.
  dbeFavorecido->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbPesquisaFavorecido->Enabled()) sbPesquisaFavorecido->Click();
  };
  dbeBanco->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbPesquisaBanco->Enabled()) sbPesquisaBanco->Click();
  };
}

bool TF_Entidade2_Fornecedor_ContasBancarias::Editando() const {
  const db::DataSet* q = DS_Conta.GetDataSet();
  return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// Needs a dataset on DS_Conta, since the pointer is used unchecked.
db::Field& TF_Entidade2_Fornecedor_ContasBancarias::C(const char* campo) { return DS_Conta.GetDataSet()->FieldByName(campo); }

// No click has happened yet when the form appears, so both click handlers are run by hand to fit
// the caption, mask and locks to the row on display.
void TF_Entidade2_Fornecedor_ContasBancarias::FormShow(ui::Component*) {
  rdgTipoClick(rdgTipo);
  chkTerceiroClick(chkTerceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick(ui::Component*) {
  const bool terceiro = chkTerceiro->Checked();
  // Unticking removes the link to the payee but leaves name, document and bank data for further
  // typing. The state test matters because FormShow also comes through here, when the row may only
  // be browsed.
  if (!terceiro && Editando()) {
    for (const char* c : {"ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "CODIGO_FORNECEDOR"}) C(c).Clear();
  }
  // For a third party these two are filled by dbeFavorecidoExit, so they turn read-only and take
  // the button colour.
  for (ui::DBEdit* e : {dbeNome, dbeDocumento}) {
    e->SetReadOnly(terceiro);
    e->SetColor(terceiro ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
  }
  rdgTipo->SetEnabled(!terceiro);
  dbeFavorecido->SetEnabled(terceiro);
  sbPesquisaFavorecido->SetEnabled(terceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::rdgTipoClick(ui::Component*) {
  // No choice at all (index -1) counts as "Pessoa Jurídica"; only index 1 gives the CPF caption
  // and mask.
  const bool juridica = rdgTipo->ItemIndex() != 1;
  lbDocumento->SetCaption(juridica ? "CNPJ" : "CPF");
  const db::Value mascara = DataModule_Library->Database1.Session().QueryValue(
      "SELECT DECODE(:TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) MASCARA FROM TALVO.CONFIG_TALVO C",
      {{"TIPO_ENTIDADE", std::string(juridica ? "J" : "F")}});
  // The mask goes to the field as well as to the edit, but the field is only looked up while the
  // dataset is open.
  if (DS_Conta.GetDataSet() && DS_Conta.GetDataSet()->Active()) C("CNPJ_CPF_FAVORECIDO").EditMask = mascara.AsString();
  dbeDocumento->SetEditMask(mascara.AsString());
}

void TF_Entidade2_Fornecedor_ContasBancarias::sbPesquisaFavorecidoClick(ui::Component*) {
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\""
                                " FROM TALVO_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' ORDER BY F.CODIGO_FORNECEDOR",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  // Picking a code from the list may be the first change to the row, so it is put in edit state
  // before the write.
  if (!Editando()) DS_Conta.GetDataSet()->Edit();
  C("CODIGO_FORNECEDOR").SetValue(v);
  // Setting the field from code does not move the focus, so the exit handler is called directly to
  // load the payee's data.
  dbeFavorecidoExit(dbeFavorecido);
}

void TF_Entidade2_Fornecedor_ContasBancarias::dbeFavorecidoExit(ui::Component*) {
  if (!Editando()) return;
  const db::Field& codigo = C("CODIGO_FORNECEDOR");
  // An empty or zero code means no payee: only the three payee fields are cleared, and the bank
  // data stay.
  if (codigo.IsNull() || codigo.AsFloat() == 0) {
    for (const char* c : {"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"}) C(c).Clear();
    return;
  }
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA,"
      " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE FROM TALVO_MAT.FORNECEDOR"
      " WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'");
  q.Bind("CODIGO", codigo.Value());
  if (!q.Step()) {
    // A code that is unknown or inactive also clears the bank data, which could belong to the
    // payee chosen before. Abort must leave the handler here, because the lines below read a row
    // that was not found.
    for (const char* c : {"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
                          "CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA"})
      C(c).Clear();
    ui::MessageDlg("Favorecido inválido, ou não ativo no Sistema!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Columns are read by their position in the SELECT above, so a change to its list must be
  // repeated here. Column 1, the RAZAO_SOCIAL, fills both RAZAO_FAVORECIDO and NOME.
  C("ID_ENTIDADE_FAVORECIDO").SetValue(q.Column(0));
  C("RAZAO_FAVORECIDO").SetValue(q.Column(1));
  C("NOME").SetValue(q.Column(1));
  C("CNPJ_CPF_FAVORECIDO").SetValue(q.Column(2));
  C("TIPO_PESSOA_FAVORECIDO").SetValue(q.Column(3));
  C("CODIGO_BANCO").SetValue(q.Column(4));
  C("AGENCIA").SetValue(q.Column(5));
  C("DIGITO_AGENCIA").SetValue(q.Column(6));
  C("CONTA").SetValue(q.Column(7));
  C("DIGITO_CONTA").SetValue(q.Column(8));
  // The supplier record gives only the bank's code; this call finds the name, and must come after
  // CODIGO_BANCO is set.
  dbeBancoExit(dbeBanco);
}

void TF_Entidade2_Fornecedor_ContasBancarias::sbPesquisaBancoClick(ui::Component*) {
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT B.CODIGO_BANCO \"Código\", B.NOME \"Descrição\" FROM TALVO_FIN.BANCO B"
                                " ORDER BY B.CODIGO_BANCO",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  if (!Editando()) DS_Conta.GetDataSet()->Edit();
  C("CODIGO_BANCO").SetValue(v);
  dbeBancoExit(dbeBanco);
}

void TF_Entidade2_Fornecedor_ContasBancarias::dbeBancoExit(ui::Component*) {
  if (!Editando() || C("CODIGO_BANCO").IsNull()) return;
  const db::Value nome = BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", C("CODIGO_BANCO").AsString());
  if (!nome.IsNull()) C("NOME_BANCO").SetValue(nome);
}
