/*
 * Shows the credit-limit requests of a period in a read-only grid and passes new, changed and
 * deleted ones to one dialog that works on the grid's own query. The constructor builds the filter
 * panel, the columns and the SQL for reading and writing, and hooks handlers into the parts
 * inherited from TF_EntryGrid5. FormShow and AbreSolicitacoes copy the filter values into the
 * closed query's parameters. FormShow also checks the user's right and closes the form when it is
 * missing. SolicitaCreditoCliente creates the same form without showing it, as the holder of the
 * query.
 */
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

#include <QMetaObject>
#include <QPointer>
#include <cmath>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

namespace limite_credito {

// The same pairs stand in the DECODE of kSolicitacoes, which fills INFO_SITUACAO for rows read
// from the database, while this function fills it for a request not yet stored. Change both
// together, because the grid and the dialog pick the pending colour by comparing that text with
// "Pendente". TextoOrigem is tied to the ORIGEM DECODE in the same way.
std::string TextoSituacao(const std::string& s) {
  if (s == "P") return "Pendente";
  if (s == "E") return "Em Avaliação";
  if (s == "A") return "Aprovada";
  if (s == "C") return "Recusada";
  return "";
}

std::string TextoOrigem(const std::string& o) {
  static const std::pair<const char*, const char*> origens[] = {
      {"MA", "Manual"},         {"TE", "Telemarketing"},  {"EN", "Entidade Novo"},  {"ES", "Entidade Solicitação"},
      {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},     {"FC", "Perfil Cliente"}};
  for (const auto& [codigo, texto] : origens)
    if (o == codigo) return texto;
  return "";
}

}  // namespace limite_credito

namespace {

// The requests of a client (0: every client) filed in the period; the end day counts whole.
const char* const kSolicitacoes =
    "SELECT /*PRG# 9086*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO,\n"
    "  L.MOTIVO, L.SITUACAO, L.ORIGEM, L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.VALOR_APROVADO, L.VALOR_RECOMENDADO,\n"
    "  L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO,\n"
    "  DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,\n"
    "  DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',\n"
    "         'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO,\n"
    "  C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA\n"
    "  FROM TALVO_FIN.LIMITE_SOLICITACAO L\n"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    " WHERE L.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, L.CODIGO_CLIENTE, :CODIGO_CLIENTE)\n"
    "   AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1\n"
    " ORDER BY L.DATA";

// The company's credit-analysis switch and the user's right to request credit; no row: neither.
const char* const kValidaUsuario =
    "SELECT /*PRG# 9086*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,\n"
    "  NVL(A.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO\n"
    "  FROM TALVO_VEN.PARAMETROS P, TALVO_VEN.PERMISSAO_ANALISE_CREDITO A\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.USUARIO = :USUARIO";

const char* const kPesquisaCliente =
    "SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
    "FROM TALVO_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL";

}  // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(ui::Component* owner)
    : TF_EntryGrid5(owner, "F_Solicita_Alteracao_Limite_Credito") {
  SetCaption("Solicitação de Limite de Crédito");
  SetClientSize(1160, 480);
  Localiza1 = AddMenuItem(*this, PopupMenu1, "Localiza1", "&Localiza", "F9");

  pnlFiltro = new ui::Panel(this, "pnlFiltro", this);
  pnlFiltro->SetAlign(ui::Align::Top);
  pnlFiltro->SetHeight(34);
  lblPeriodo = new ui::Label(this, "lblPeriodo", pnlFiltro, "Período", QRect(8, 10, 50, 14));
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial", pnlFiltro);
  edtDataInicial->SetBounds(60, 6, 110, 21);
  lblA = new ui::Label(this, "lblA", pnlFiltro, "a", QRect(176, 10, 10, 14));
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal", pnlFiltro);
  edtDataFinal->SetBounds(190, 6, 110, 21);
  lblClienteTitulo = new ui::Label(this, "lblClienteTitulo", pnlFiltro, "Cliente", QRect(320, 10, 44, 14));
  edtCliente = new ui::NumberEdit(this, "edtCliente", pnlFiltro);
  edtCliente->SetBounds(366, 6, 70, 21);
  edtCliente->SetThousands(false);
  B_ClienteSolicitaLimite = new ui::SpeedButton(this, "B_ClienteSolicitaLimite", pnlFiltro);
  B_ClienteSolicitaLimite->SetCaption("...");
  B_ClienteSolicitaLimite->SetBounds(438, 6, 22, 21);
  lblCliente = new ui::Label(this, "lblCliente", pnlFiltro, "< Todos >", QRect(468, 10, 400, 14));

  gridManutencaoCredito = new ui::GridBandedTableView(this, "gridManutencaoCredito", this);
  gridManutencaoCredito->SetAlign(ui::Align::Client);
  gridManutencaoCredito->SetDataSource(&DS_MainTable);
  gridManutencaoCredito->SetReadOnly(true);
  gridManutencaoCredito->SetBands({{"Solicitação"}, {"Aprovação"}});
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    int banda;
  };
  const Coluna colunas[] = {{"ID_LIMITE_SOLICITACAO", "ID", 40, 0},
                            {"ORIGEM_SOLICITACAO", "Origem", 115, 0},
                            {"CODIGO_CLIENTE", "Código Cliente", 85, 0},
                            {"RAZAO_SOCIAL", "Razão Social", 170, 0},
                            {"DATA", "Data", 105, 0},
                            {"USUARIO", "Usuário", 65, 0},
                            {"MOTIVO", "Motivo", 140, 0},
                            {"VALOR_SOLICITADO", "Valor", 80, 0},
                            {"VALOR_APROVADO", "Valor", 80, 1},
                            {"DATA_APROVACAO", "Data", 105, 1},
                            {"USUARIO_APROVACAO", "Usuário", 65, 1},
                            {"INFO_SITUACAO", "Situação", 100, 1}};
  for (const Coluna& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("gridManutencaoCredito") + c.campo + (c.banda ? "_APROVACAO" : ""),
                                   gridManutencaoCredito, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetBand(c.banda);
  }
  gridManutencaoCredito->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    // Selection is tested first, so a selected pending row is drawn white on dark blue instead of
    // red.
    if (i.Selected) {
      i.FontColor = Qt::white;
      i.Background = QColor(0, 0, 0x80);
    } else if (i.Record.Value("INFO_SITUACAO").AsString() == "Pendente") {
      i.FontColor = Qt::red;
    }
  };
  gridManutencaoCredito->OnDblClick = [this](ui::Component*) {
    if (B_Altera->Enabled()) B_Altera->Click();
  };
  cxGridBandTV = gridManutencaoCredito;

  MainTable.SQL().SetText(kSolicitacoes);
  // Only the request's own columns are written. The client's data and the decoded texts of the
  // SELECT come from the join and the DECODEs and are in the dataset for display.
  UPD_MainTable.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO,\n"
      "  VALOR_SOLICITADO, SITUACAO, ORIGEM)\n"
      "VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)");
  // An edit stores only the reason and the amount; a change to the client, state or origin made in
  // the dataset would not reach the table.
  UPD_MainTable.ModifySQL.SetText(
      "UPDATE TALVO_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO\n"
      " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
  UPD_MainTable.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
  MainTable.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"}) d.FieldByName(c).DisplayFormat = "###,###,##0.00";
    MainTableAfterOpen(d);
  };
  MainTable.OnNewRecord = [this](db::DataSet& d) { MainTableNewRecord(d); };
  Q_ValidaUsuario.SetDatabase(&DataModule_Library->Database1);
  Q_ValidaUsuario.Name = "Q_ValidaUsuario";
  Q_ValidaUsuario.SQL().SetText(kValidaUsuario);

  OnShow = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Localiza->OnClick = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick);
  Localiza1->OnClick = [this](ui::Component*) { B_Localiza->Click(); };
  B_Novo->OnClick = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick);
  B_ClienteSolicitaLimite->OnClick =
      ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick);
  edtCliente->OnExit = ui::Handler(this, &TF_Solicita_Alteracao_Limite_Credito::edtClienteExit);
  edtCliente->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { B_ClienteSolicitaLimite->Click(); });
  };

  // The member and the global have the same name. Inside this class the plain name means the
  // member, so the :: prefix is needed to reach the global.
  F_Solicita_Alteracao_Limite_Credito_Detalhe = ui::Form::Create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(this, this);
  ::F_Solicita_Alteracao_Limite_Credito_Detalhe = F_Solicita_Alteracao_Limite_Credito_Detalhe;
  // Dates count in days with the time as the fraction, so floor drops the time: 45000.75, six in
  // the evening, becomes 45000 and the period starts as today.
  const double hoje = std::floor(DataHoraServidor());
  edtDataInicial->SetDate(hoje);
  edtDataFinal->SetDate(hoje);
}

// Each global is cleared only while it still points at this instance's object, because another
// list's constructor may have put its own dialog there.
TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
  // The dialog goes with the list (it edits the list's query).
  if (::F_Solicita_Alteracao_Limite_Credito_Detalhe == F_Solicita_Alteracao_Limite_Credito_Detalhe)
    ::F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
  if (F_Solicita_Alteracao_Limite_Credito == this) F_Solicita_Alteracao_Limite_Credito = nullptr;
}

// Closes first so that the new parameters apply to the next open. A period from the 10th to the
// 12th binds those two dates and the SQL adds one day to the second, so a request filed on the
// 12th at 15:00 is found. Client 0 makes the DECODE compare the column with itself, which lets
// every client through.
void TF_Solicita_Alteracao_Limite_Credito::AbreSolicitacoes() {
  MainTable.Close();
  MainTable.ParamByName("CODIGO_CLIENTE").SetAsFloat(edtCliente->Value());
  MainTable.ParamByName("DATA_INICIO").SetAsDateTime(edtDataInicial->Date());
  MainTable.ParamByName("DATA_FINAL").SetAsDateTime(edtDataFinal->Date());
  MainTable.Open();
}

// The parameters are set before the base handler, because that handler opens the query; set
// afterwards, they would miss the first load. The user's right is tested last, when the form is
// already being shown, so a refusal has to close it again.
void TF_Solicita_Alteracao_Limite_Credito::FormShow(ui::Component* sender) {
  MainTable.Close();
  MainTable.ParamByName("CODIGO_CLIENTE").SetAsFloat(edtCliente->Value());
  MainTable.ParamByName("DATA_INICIO").SetAsDateTime(edtDataInicial->Date());
  MainTable.ParamByName("DATA_FINAL").SetAsDateTime(edtDataFinal->Date());
  TF_EntryGrid5::FormShow(sender);  // the rights, then the query opens
  if (validarPermissaoSolicitacao()) return;
  // Closed once the show is over.
  QPointer<TF_Solicita_Alteracao_Limite_Credito> self(this);
  // The close waits in the event queue until this handler has returned. The QPointer becomes null
  // if the form is destroyed before then, and the call does nothing.
  QMetaObject::invokeMethod(
      this, [self] { if (self) self->Close(); }, Qt::QueuedConnection);
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TF_EntryGrid5::FormClose(sender, action);
  MainTable.Close();
}

// The company's parameters and the user's permission are read by one query without a join
// condition, so a missing row on either side yields no row at all, and that counts as a refusal.
// The row test also comes first so that no field is read from an empty result.
bool TF_Solicita_Alteracao_Limite_Credito::validarPermissaoSolicitacao() {
  Q_ValidaUsuario.Close();
  Q_ValidaUsuario.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaAtual()));
  Q_ValidaUsuario.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  Q_ValidaUsuario.Open();
  const bool linha = !Q_ValidaUsuario.IsEmpty();
  if (!linha || Q_ValidaUsuario.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 0) {
    ui::MessageDlg("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
                   "Análise de Crédito\" estiver marcado. Por favor, verifique!",
                   ui::mtError, ui::mbOK);
    return false;
  }
  if (Q_ValidaUsuario.FieldByName("SOLICITAR_CREDITO").AsInteger() == 0) {
    ui::MessageDlg("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique "
                   "em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.",
                   ui::mtError, ui::mbOK);
    return false;
  }
  return true;
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(ui::Component* sender) {
  TF_EntryGrid5::B_LocalizaClick(sender);
  AbreSolicitacoes();
  // F9 can arrive while the cursor is still in the client field, before its exit handler has run;
  // calling the handler here brings the client's name up to date.
  edtClienteExit(edtCliente);
}

// Sets the defaults of each new request, which starts pending and of manual origin. The number is
// taken when the record is started, before anything is saved. DadosCliente relies on this running
// during its Insert and overwrites the origin afterwards.
void TF_Solicita_Alteracao_Limite_Credito::MainTableNewRecord(db::DataSet& d) {
  d.FieldByName("ID_LIMITE_SOLICITACAO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_LIMITE_SOLICITACAO"));
  d.FieldByName("DATA").SetAsDateTime(DataHoraServidor());
  d.FieldByName("USUARIO").SetAsString(UsuarioAtual());
  d.FieldByName("SITUACAO").SetAsString("P");
  // The query decodes this text only for rows it reads, so a record still being entered needs it
  // set here; the same holds for ORIGEM_SOLICITACAO below.
  d.FieldByName("INFO_SITUACAO").SetAsString(limite_credito::TextoSituacao("P"));
  d.FieldByName("ORIGEM").SetAsString("MA");
  d.FieldByName("ORIGEM_SOLICITACAO").SetAsString(limite_credito::TextoOrigem("MA"));
}

// The dialog must be bound to MainTable before it starts the record. The final Localiza runs the
// query again, so the new request appears in the grid only if it fits the current period and
// client.
void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(ui::Component*) {
  if (!B_Novo->Enabled()) return;
  F_Solicita_Alteracao_Limite_Credito_Detalhe->Liga(MainTable);
  F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
  B_Localiza->Click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(ui::Component*) {
  // The dialog edits the grid's current row in the same dataset, so an open query with at least
  // one row is required and no reopening follows.
  if (!B_Altera->Enabled() || !MainTable.Active() || MainTable.IsEmpty()) return;
  F_Solicita_Alteracao_Limite_Credito_Detalhe->Liga(MainTable);
  F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(ui::Component*) {
  if (!B_Exclui->Enabled() || !MainTable.Active() || MainTable.IsEmpty()) return;
  F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(ui::Component*) {
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(kPesquisaCliente, 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  edtCliente->SetValue(v.AsFloat());
  edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(ui::Component*) {
  const double codigo = edtCliente->Value();
  if (codigo == 0) {
    lblCliente->SetCaption("< Todos >");
    return;
  }
  const db::Value razao = BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", db::Value(codigo));
  if (razao.IsNull()) {
    ui::MessageDlg("Cliente não Cadastrado no Sistema!", ui::mtWarning, ui::mbOK);
    // The code is reset before the focus goes back, so leaving the field again finds 0 and does
    // not repeat the warning.
    edtCliente->SetValue(0);
    lblCliente->SetCaption("< Todos >");
    if (edtCliente->CanFocus()) edtCliente->SetFocus();
    return;
  }
  lblCliente->SetCaption(razao.AsString());
}

void SolicitaCreditoCliente(double codigoCliente, const std::string& origem) {
  auto* lista = ui::Form::Create<TF_Solicita_Alteracao_Limite_Credito>(&LibraryApplication());
  // A local guard whose destructor frees the list on every way out, an exception in DadosCliente
  // included. The dialog goes with the list that owns it.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{lista};
  // Returns only after the modal dialog is closed, or at once when the right is missing, so the
  // list outlives the dialog's use of its query.
  lista->F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(codigoCliente, origem);
}
