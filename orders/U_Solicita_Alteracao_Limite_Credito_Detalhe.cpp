/*
 * Edits or files one credit-limit request and shows the client's credit figures below it. The
 * dialog works on the list's MainTable, which Liga must attach before a record is started or
 * shown. Two roads lead in: the list's buttons, and DadosCliente, which prepares a new record
 * itself for a given client. FormShow then disables what may not be changed and loads the figures,
 * and DBE_CodigoExit brings in the client's data for the code entered. FormClose enables the
 * controls again, because the same dialog object can serve one request after another.
 */
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// The client's figures and its network's (the head office's order limit); the category
// tolerance is that of the category given, 0 without one.
const char* const kSituacaoCliente =
    "SELECT /*PRG# 9086*/ X.*, NVL(X.VALOR_CREDITO_TOTAL, 0) * NVL(X.TOLERANCIA / 100, 0) VALOR_TOLERANCIA_CTG,\n"
    "  NVL(X.VALOR_CREDITO_TOTAL, 0) + NVL(X.VALOR_CREDITO_TOTAL, 0) * NVL(X.TOLERANCIA / 100, 0)\n"
    "    - NVL(X.VALOR_DEBITO_FINANCEIRO, 0) - NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (SELECT C.CGC_MATRIZ, S.DESCRICAO DESCRICAO_SITUACAO, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
    "          NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TALVO_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)\n"
    "            VALOR_LIMITE_PEDIDO_REDE,\n"
    "          TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,\n"
    "          TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,\n"
    "          TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,\n"
    "          (SELECT CP.TOLERANCIA FROM TALVO_VEN.CATEGORIA_PEDIDO CP\n"
    "            WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO) TOLERANCIA\n"
    "          FROM TALVO_FIN.CLIENTE C\n"
    "          LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";

const char* const kPesquisaCliente =
    "SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
    "FROM TALVO_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL";

// These captions and the two field lists below are read with the same index, so position 4 is
// "Saldo" here and VALOR_DISPONIVEL_EXIBICAO in both lists. The constructor builds exactly six
// rows; a new row needs an entry in all three lists and a higher loop bound.
const char* const kLinhas[] = {"Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes", "Saldo",
                               "Limite p/ Pedido"};
const char* const kCamposCliente[] = {"VALOR_CREDITO_TOTAL",     "VALOR_TOLERANCIA_CTG",     "VALOR_DEBITO_FINANCEIRO",
                                      "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO"};
const char* const kCamposRede[] = {"VALOR_CREDITO_TOTAL",     "VALOR_TOLERANCIA_CTG",     "VALOR_DEBITO_FINANCEIRO",
                                   "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO_REDE"};

bool Editando(db::Query* q) {
  return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

}  // namespace

// Builds the controls without binding them to fields, because no dataset is attached until Liga
// runs. The list is kept because DadosCliente needs its right check and its query.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    ui::Component* owner, TF_Solicita_Alteracao_Limite_Credito* lista)
    : TF_DetailGrid5(owner, "F_Solicita_Alteracao_Limite_Credito_Detalhe"), lista_(lista) {
  SetCaption("Detalhes Solicitação de Limite de Crédito");
  SetClientSize(600, 500);
  pnlCorpo = new ui::Panel(this, "pnlCorpo", this);
  pnlCorpo->SetAlign(ui::Align::Client);
  pnlCorpo->SetBevelOuter(ui::BevelKind::None);
  auto rotulo = [&](const char* nome, QWidget* pai, const char* texto, int x, int y, int w = 110) {
    return new ui::Label(this, nome, pai, texto, QRect(x, y, w, 14));
  };
  auto edit = [&](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pnlCorpo);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  lblCodigo = rotulo("lblCodigo", pnlCorpo, "Cliente", 8, 8);
  DBE_Codigo = edit("DBE_Codigo", 8, 24, 80);
  B_ProcuraCliente = new ui::SpeedButton(this, "B_ProcuraCliente", pnlCorpo);
  B_ProcuraCliente->SetCaption("...");
  B_ProcuraCliente->SetBounds(90, 24, 22, 21);
  lblCGC = rotulo("lblCGC", pnlCorpo, "CNPJ ", 120, 8);
  DBE_CGC = edit("DBE_CGC", 120, 24, 140);
  lblRazaoSocial = rotulo("lblRazaoSocial", pnlCorpo, "Razão Social ", 8, 50, 200);
  DBE_RazaoSocial = edit("DBE_RazaoSocial", 8, 66, 290);
  lblNomeFantasia = rotulo("lblNomeFantasia", pnlCorpo, "Nome Fantasia", 304, 50, 200);
  DBE_NomeFantasia = edit("DBE_NomeFantasia", 304, 66, 288);
  for (ui::DBEdit* e : {DBE_CGC, DBE_RazaoSocial, DBE_NomeFantasia}) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
  }
  lblLimiteSolicitado = rotulo("lblLimiteSolicitado", pnlCorpo, "Limite Solicitado", 8, 92, 140);
  DBE_LimiteSolicitado = new ui::DBNumberEdit(this, "DBE_LimiteSolicitado", pnlCorpo);
  DBE_LimiteSolicitado->SetBounds(8, 108, 140, 21);
  DBE_LimiteSolicitado->SetDecimalPlaces(2);
  DBE_LimiteSolicitado->SetThousands(true);
  lblMotivo = rotulo("lblMotivo", pnlCorpo, "Motivo", 160, 92);
  DBM_Motivo = new ui::DBMemo(this, "DBM_Motivo", pnlCorpo);
  DBM_Motivo->SetBounds(160, 108, 432, 60);
  DBM_Motivo->SetMaxLength(128);

  gbSolicitacao = new ui::GroupBox(this, "gbSolicitacao", pnlCorpo);
  gbSolicitacao->SetCaption("Esta Solicitação");
  gbSolicitacao->SetBounds(8, 176, 584, 72);
  auto texto = [&](const char* nome, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, gbSolicitacao);
    t->SetBounds(x, y, w, 16);
    return t;
  };
  rotulo("lblSituacao", gbSolicitacao, "Situação", 8, 20, 60);
  DBT_Situacao = texto("DBT_Situacao", 70, 20, 130);
  DBT_Situacao->SetFontBold(true);
  rotulo("lblSolicitadoPor", gbSolicitacao, "Solicitado Por", 210, 20, 90);
  DBT_Usuario = texto("DBT_Usuario", 300, 20, 120);
  DBT_DataSituacao = texto("DBT_DataSituacao", 424, 20, 150);
  rotulo("lblAprovadoPor", gbSolicitacao, "Aprovado Por", 210, 44, 90);
  DBT_UsuarioAprovacao = texto("DBT_UsuarioAprovacao", 300, 44, 120);
  rotulo("lblOrigem", gbSolicitacao, "Origem", 8, 44, 60);
  DBT_Origem = texto("DBT_Origem", 70, 44, 136);

  gbSituacaoCliente = new ui::GroupBox(this, "gbSituacaoCliente", pnlCorpo);
  gbSituacaoCliente->SetCaption("Situação do Cliente");
  gbSituacaoCliente->SetBounds(8, 254, 584, 176);
  lblTituloCliente = rotulo("lblTituloCliente", gbSituacaoCliente, "Cliente", 150, 20, 130);
  lblTituloCliente->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTituloRede = rotulo("lblTituloRede", gbSituacaoCliente, "Rede", 290, 20, 130);
  lblTituloRede->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (ui::Label* l : {lblTituloCliente, lblTituloRede}) l->SetFontBold(true);
  for (int i = 0; i < 6; ++i) {
    // Rows are 22 pixels apart: row 0 starts at 42 and row 5 at 152, which with a height of 14
    // ends at 166, inside the box's 176.
    const int y = 42 + i * 22;
    rotulo(("lblLinha" + std::to_string(i)).c_str(), gbSituacaoCliente, kLinhas[i], 8, y, 140);
    auto valor = [&](const std::string& nome, int x) {
      auto* l = new ui::Label(this, nome, gbSituacaoCliente, "0,00", QRect(x, y, 130, 14));
      l->SetAutoSize(false);
      l->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return l;
    };
    lblValorCliente.push_back(valor("lblValorCliente" + std::to_string(i), 150));
    lblValorRede.push_back(valor("lblValorRede" + std::to_string(i), 290));
  }
  lblDescricaoSituacao = rotulo("lblDescricaoSituacao", gbSituacaoCliente, "", 440, 42, 136);
  lblDescricaoSituacao->SetWordWrap(true);
  lblDescricaoSituacao->SetFontBold(true);
  FirstTabField = DBE_Codigo;

  Q_Situacao_Cliente.SetDatabase(&DataModule_Library->Database1);
  Q_Situacao_Cliente.Name = "Q_Situacao_Cliente";
  Q_Situacao_Cliente.SQL().SetText(kSituacaoCliente);

  OnShow = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  DBE_Codigo->OnExit = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit);
  DBE_Codigo->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !B_ProcuraCliente->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { B_ProcuraCliente->Click(); });
  };
  B_ProcuraCliente->OnClick = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick);
}

// Sets the query on every call but binds the fields only when it differs from the one attached;
// for the same query the bindings of the earlier call still hold.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Liga(db::Query& q) {
  MainTable = &q;
  if (DS_MainTable.GetDataSet() == &q) return;
  DS_MainTable.SetDataSet(&q);
  DBE_Codigo->SetField(ui::BindField(&DS_MainTable, "CODIGO_CLIENTE"));
  DBE_CGC->SetField(ui::BindField(&DS_MainTable, "CGC"));
  DBE_RazaoSocial->SetField(ui::BindField(&DS_MainTable, "RAZAO_SOCIAL"));
  DBE_NomeFantasia->SetField(ui::BindField(&DS_MainTable, "NOME_FANTAZIA"));
  DBE_LimiteSolicitado->SetField(ui::BindField(&DS_MainTable, "VALOR_SOLICITADO"));
  DBM_Motivo->SetField(ui::BindField(&DS_MainTable, "MOTIVO"));
  DBT_Situacao->SetField(ui::BindField(&DS_MainTable, "INFO_SITUACAO"));
  DBT_Usuario->SetField(ui::BindField(&DS_MainTable, "USUARIO"));
  DBT_DataSituacao->SetField(ui::BindField(&DS_MainTable, "DATA_SITUACAO"));
  DBT_UsuarioAprovacao->SetField(ui::BindField(&DS_MainTable, "USUARIO_APROVACAO"));
  DBT_Origem->SetField(ui::BindField(&DS_MainTable, "ORIGEM_SOLICITACAO"));
}

// Buttons and their menu items are switched together; a menu item left enabled would keep its
// action reachable with the button off.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Habilita(bool on) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Codigo, B_ProcuraCliente, B_Novo, DBE_LimiteSolicitado,
                                                            DBM_Motivo, B_Grava})
    c->SetEnabled(on);
  Novo1->Enabled = on;
  Grava1->Enabled = on;
}

// After the base handler, the steps here only disable controls and never enable them, so the locks
// DadosCliente sets before ShowModal are kept. In the Edit state the client cannot be changed, and
// the list's ModifySQL would not store it either. A new record keeps the client field open unless
// DadosCliente locked it.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  if (!MainTable || !MainTable->Active()) return;
  configurarTipoPessoa(MainTable->FieldByName("TIPO_PESSOA").AsString());
  if (MainTable->State() == db::DataSetState::Edit) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Codigo, B_ProcuraCliente, B_Novo}) c->SetEnabled(false);
    Novo1->Enabled = false;
    // An approved request is final.
    if (MainTable->FieldByName("SITUACAO").AsString() == "A") {
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
        c->SetEnabled(false);
      Grava1->Enabled = false;
    }
  }
  AbreSituacaoCliente();
  DBT_Situacao->SetFontColor(MainTable->FieldByName("INFO_SITUACAO").AsString() == "Pendente" ? QColor(Qt::red)
                                                                                              : QColor(0, 0, 0x80));
  // The cursor goes to the first field that can be filled in: the client for a free new request,
  // the amount when the client is locked. For an approved request both are disabled and the focus
  // is not moved here.
  if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
  else if (DBE_LimiteSolicitado->Enabled() && DBE_LimiteSolicitado->CanFocus()) DBE_LimiteSolicitado->SetFocus();
  DBE_LimiteSolicitado->Refresh();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TDetailGridBase::FormClose(sender, action);
  // A refused close leaves the dialog open, so its locks have to stay. Otherwise everything is
  // enabled for the next request, since FormShow does not undo locks.
  if (action == ui::CloseAction::None) return;
  Habilita(true);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::AbreSituacaoCliente() {
  Q_Situacao_Cliente.Close();
  // Without an open query or with an empty code, client 0 is looked up; if that finds no row, the
  // amounts show zero and the description is blank.
  const db::Value cliente = MainTable && MainTable->Active() ? MainTable->FieldByName("CODIGO_CLIENTE").Value() : db::Value();
  Q_Situacao_Cliente.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente.IsNull() ? 0 : cliente.AsFloat());
  // Category 0 is sent, and when no category has that number the tolerance counts as 0. A limit of
  // 1000 with a debt of 300 and pending orders of 200 then gives a balance of 500; a tolerance of
  // 10 percent would make it 600.
  Q_Situacao_Cliente.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
  Q_Situacao_Cliente.Open();
  const bool linha = !Q_Situacao_Cliente.IsEmpty();
  auto valor = [&](const char* campo) {
    return db::FormatFloat("#,###,###,##0.00", linha ? Q_Situacao_Cliente.FieldByName(campo).AsFloat() : 0.0);
  };
  for (size_t i = 0; i < lblValorCliente.size(); ++i) {
    lblValorCliente[i]->SetCaption(valor(kCamposCliente[i]));
    lblValorRede[i]->SetCaption(valor(kCamposRede[i]));
  }
  lblDescricaoSituacao->SetCaption(linha ? Q_Situacao_Cliente.FieldByName("DESCRICAO_SITUACAO").AsString() : "");
  exibirSituacaoRede();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::exibirSituacaoRede() {
  // The network column is shown only for a client whose head office number is not blank. The row
  // captions stay visible either way, because the client's column uses them too.
  const bool rede = Q_Situacao_Cliente.Active() && !Q_Situacao_Cliente.IsEmpty() &&
                    !pedido::Apara(Q_Situacao_Cliente.FieldByName("CGC_MATRIZ").AsString()).empty();
  lblTituloRede->SetVisible(rede);
  for (ui::Label* l : lblValorRede) l->SetVisible(rede);
}

// Any other type, including the empty one DBE_CodigoExit passes for an unknown client, leaves the
// captions and the mask as they were. In the mask, the 0 after the first semicolon keeps the
// punctuation out of the field's value: the digits 12345678901 appear as 123.456.789-01.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::configurarTipoPessoa(const std::string& tipo) {
  if (tipo == "F") {
    lblCGC->SetCaption("CPF ");
    lblRazaoSocial->SetCaption("Nome ");
    DBE_CGC->SetEditMask("999.999.999-99;0;_");
  } else if (tipo == "J") {
    lblCGC->SetCaption("CNPJ ");
    lblRazaoSocial->SetCaption("Razão Social ");
    DBE_CGC->SetEditMask("99.999.999/9999-99;0;_");
  }
}

// Runs when the code field is left, and is called directly after a search and by DadosCliente,
// where the code is set without leaving the field. The client's name and document are copied into
// the record for display only; the list's InsertSQL stores just the code.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  // Moves the typed code into the field first; otherwise the lookup below would use the previous
  // one.
  DBE_Codigo->UpdateRecord();
  db::Connection& c = DataModule_Library->Database1.Session();
  auto st = c.Prepare(
      "SELECT /*PRG# 9086*/ CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM TALVO_FIN.CLIENTE\n"
      " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
  const db::Value codigo = MainTable->FieldByName("CODIGO_CLIENTE").Value();
  st.Bind("CODIGO_CLIENTE", codigo.IsNull() ? db::Value(-1.0) : db::Value(codigo.AsFloat()));
  const bool achou = st.Step();
  // Columns count from 0 in the order of the SELECT, so 1 is CGC and 4 is TIPO_PESSOA. When no
  // client is found each gives null, which clears the client's data in the record.
  auto coluna = [&](int i) { return achou ? st.Column(i) : db::Value(); };
  if (Editando(MainTable)) {
    MainTable->FieldByName("CGC").SetValue(coluna(1));
    MainTable->FieldByName("RAZAO_SOCIAL").SetValue(coluna(2));
    MainTable->FieldByName("NOME_FANTAZIA").SetValue(coluna(3));
  }
  configurarTipoPessoa(coluna(4).IsNull() ? std::string() : coluna(4).AsString());
  // DadosCliente gets here before the dialog is shown; FormShow loads the figures in that case, so
  // loading them now would run the query twice.
  if (Visible()) AbreSituacaoCliente();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(ui::Component*) {
  if (!B_ProcuraCliente->Enabled() || !MainTable) return;
  if (DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(kPesquisaCliente, 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("CODIGO_CLIENTE").SetAsFloat(v.AsFloat());
  DBE_CodigoExit(DBE_Codigo);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const std::string& AOrigem) {
  // The list lets only users with the right in; a request filed from elsewhere passes the same check.
  if (!lista_->validarPermissaoSolicitacao()) return;
  db::Query& q = lista_->MainTable;
  Liga(q);
  q.Close();
  // No period: the query holds no rows, only the new request.
  for (const char* data : {"DATA_INICIO", "DATA_FINAL"}) {
    q.ParamByName(data).SetDataType(db::FieldType::DateTime);
    q.ParamByName(data).Clear();
  }
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(ACodigoCliente);
  q.Open();
  // Insert fires the list's MainTableNewRecord, which sets the number, date, user, pending state
  // and origin "MA". The assignments below must follow it: for "PD" they replace the manual origin
  // with "PD" and "Pedido Desktop".
  q.Insert();
  q.FieldByName("CODIGO_CLIENTE").SetAsFloat(ACodigoCliente);
  q.FieldByName("ORIGEM").SetAsString(AOrigem);
  q.FieldByName("ORIGEM_SOLICITACAO").SetAsString(limite_credito::TextoOrigem(AOrigem));
  DBE_CodigoExit(DBE_Codigo);
  // The request belongs to the caller's client, so the client is locked and no further request can
  // be started from here. FormShow locks these controls only in the Edit state, and this record is
  // being inserted. FormClose lifts the locks.
  for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, DBE_Codigo, B_ProcuraCliente}) c->SetEnabled(false);
  Novo1->Enabled = false;
  ShowModal();
  // A dialog closed without saving can leave the insert open; cancelling drops the unsaved record,
  // so the list's query does not stay in an editing state.
  if (Editando(&q)) q.Cancel();
}
