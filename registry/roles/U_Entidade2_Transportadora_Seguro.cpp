/*
 * Edits one insurance policy in a dialog whose controls are bound through dsSeguro to the carrier
 * form's qryTransportadora_Seguro, so typing changes that query's current row directly. The
 * insurer code comes either from the keyboard or from a search window, and both routes end in
 * edtSeguradoraExit, which looks up the name and writes it beside the code. Nothing is saved here:
 * the query's own BeforePost has the last word on the row.
 */
#include "registry/roles/U_Entidade2_Transportadora_Seguro.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Transportadora.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Transportadora_Seguro") {
  SetCaption("Detalhes Transportadora Seguro");
  SetClientSize(520, 260);
  // The binding happens once, at construction, so the carrier form must already exist; otherwise
  // dsSeguro stays without a dataset and the controls have no row to show.
  if (F_Entidade2_Transportadora) dsSeguro.SetDataSet(&F_Entidade2_Transportadora->qryTransportadora_Seguro);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* p = corpo;
  Rotulo(this, p, "lbCodigo", "Código", 8, 8);
  lbCodigo = Texto(this, p, "lbCodigoValor", &dsSeguro, "ID_TRANSPORTADORA_SEGURO", 8, 22, 100);
  Rotulo(this, p, "lbSeguradora", "Seguradora", 8, 48);
  edtSeguradora = Edit(this, p, "edtSeguradora", &dsSeguro, "ID_SEGURADORA", 8, 64, 70);
  btnSeguradora = Botao(this, p, "btnSeguradora", "...", 80, 64);
  lbNomeSeguradora = Texto(this, p, "lbNomeSeguradora", &dsSeguro, "NOME_SEGURADORA", 106, 64, 400);
  Rotulo(this, p, "lbApolice", "Número Apólice", 8, 92);
  edtApolice = Edit(this, p, "edtApolice", &dsSeguro, "NUMERO_APOLICE", 8, 108, 200);
  edtApolice->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, p, "lbDataContrato", "Data Contrato", 220, 92);
  edtDataContrato = new ui::DBDateEdit(this, "edtDataContrato", p);
  edtDataContrato->SetBounds(220, 108, 120, 21);
  edtDataContrato->SetField(ui::BindField(&dsSeguro, "DATA_CONTRATO"));
  Rotulo(this, p, "lbDataValidade", "Data Validade", 350, 92);
  edtDataValidade = new ui::DBDateEdit(this, "edtDataValidade", p);
  edtDataValidade->SetBounds(350, 108, 120, 21);
  edtDataValidade->SetField(ui::BindField(&dsSeguro, "DATA_VALIDADE"));
  Rotulo(this, p, "lbValorApolice", "Valor Garantia Apólice", 8, 136, 160);
  edtValorApolice = Edit(this, p, "edtValorApolice", &dsSeguro, "VALOR_LIMITE_APOLICE", 8, 152, 140);
  Rotulo(this, p, "lbValorFracionado", "Valor Garantia Fracionado", 160, 136, 180);
  edtValorFracionado = Edit(this, p, "edtValorFracionado", &dsSeguro, "VALOR_LIMITE_FRACIONADO", 160, 152, 140);
  FirstTabField = edtSeguradora;
  btnSeguradora->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick);
  edtSeguradora->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit);
  // F3 in the code field opens the same search as the "..." button.
  edtSeguradora->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) btnSeguradoraClick(btnSeguradora);
  };
  // Keeps the handler already in OnShow and runs it first, so the base dialog's own show logic is
  // not lost and the focus set by FormShow comes last.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
}

void TF_Entidade2_Transportadora_Seguro::FormShow(ui::Component*) {
  if (edtSeguradora->CanFocus()) edtSeguradora->SetFocus();
}

void TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick(ui::Component*) {
  if (!MainTable) return;
  if (edtSeguradora->CanFocus()) edtSeguradora->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG # 4372*/ ID_SEGURADORA \"Código\", NOME \"Nome\" FROM TALVO_FIS.SEGURADORA"
                                " ORDER BY NOME",
                                1, 2, 3, pgWordSearch, "");
  // A null result means that nothing was picked, and the row keeps its present insurer.
  if (v.IsNull()) return;
  MainTable->FieldByName("ID_SEGURADORA").SetValue(v);
  // Called by hand because assigning the field in code does not make the edit lose focus, so the
  // name would otherwise stay that of the former insurer.
  edtSeguradoraExit(edtSeguradora);
}

void TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit(ui::Component*) {
  if (!MainTable) return;
  db::Field& id = MainTable->FieldByName("ID_SEGURADORA");
  // An empty or zero code passes without a lookup, so the user can leave the field blank; the
  // query's BeforePost refuses such a row later.
  if (id.IsNull() || id.AsFloat() == 0) return;
  const db::Value nome = BuscaCampo("TALVO_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", id.AsString());
  // An unknown code is wiped together with its name and focus goes back to the field. Abort then
  // ends the handler by exception, so the assignment below runs only with a name that was found.
  if (nome.IsNull()) {
    ui::MessageDlg("Seguradora não Cadastrada no Sistema!", ui::mtWarning, ui::mbOK);
    MainTable->FieldByName("NOME_SEGURADORA").Clear();
    id.Clear();
    if (edtSeguradora->CanFocus()) edtSeguradora->SetFocus();
    ui::Abort();
  }
  MainTable->FieldByName("NOME_SEGURADORA").SetValue(nome);
}
