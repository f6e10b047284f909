// The header form's tab "Conferência": the invoice's divergences found by the database's
// validation, the physical-receipt comparison, and with the divergence console the purchase
// divergences under analysis and the resolved ones. Clearing the divergences directly (with a
// justification) or through the approval workflow, re-validating, the lock a pending request puts
// on the form, and sending the divergences to analysis and undoing it.
#include <QString>
#include <vector>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Consulta_Divergencia_Baixar.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

using T = TF_Nota_Entrada_Detalhe_Novo;

// Every divergence of the invoice; with the console (:console 1) only those no occurrence item
// took yet. A closed, cancelled or denied invoice shows them resolved.
const char* const kCompra =
    "SELECT /*PRG #1754*/ C.* FROM ("
    "SELECT D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,"
    "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO, N.SITUACAO SITUACAO_NOTA"
    "  FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
    " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "   AND (NVL(:console, 0) <> 1 OR NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM I"
    "                                              WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA))"
    ") C";

// Only the rows marked 'RF' matter here, and b_baixarClick tests nothing but whether the result is
// empty. The key parameter is not set by the caller: the query's BeforeOpen handler fills it.
const char* const kDivergenciasRecepcao =
    "SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
    " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO_DIVERGENCIA = 'RF'";

// Divergences an occurrence of the console holds while it is not resolved.
const char* const kDivergenciaCompra =
    "SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,"
    "       OI.ID_NOTA_ENTRADA_OCORRENCIA,"
    "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' WHEN OI.SITUACAO = 'A' THEN 'R' ELSE 'P' END SITUACAO,"
    "       N.SITUACAO SITUACAO_NOTA,"
    "       CASE O.SITUACAO WHEN 'A' THEN 'Aguardando Aprovação' WHEN 'R' THEN 'Resolvida' ELSE 'Pendente' END"
    "         SITUACAO_OCORRENCIA"
    "  FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM OI ON OI.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA"
    "  JOIN TALVO_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = OI.ID_NOTA_ENTRADA_OCORRENCIA"
    " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(O.SITUACAO, 'P') <> 'R'"
    " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA";

// The counterpart of kDivergenciaCompra: that one takes the occurrences whose situation is not
// 'R', this one those that are 'R'. The divergence and the purchase occurrence are LEFT JOINed, so
// an item with neither still appears, with those columns null. The CASEs on the item's type and
// situation have no ELSE, so a code outside their lists shows blank.
const char* const kItensOcorrencias =
    "SELECT /*PRG #1754*/ OI.ID_NOTA_ENTRADA_OCORR_ITEM, OI.ID_NOTA_ENTRADA_OCORRENCIA, D.DESCRICAO DIVERGENCIA,"
    "       CASE OI.TIPO_DIVERGENCIA WHEN 'NO' THEN 'Nota Entrada x Ordem Compra'"
    "                                WHEN 'NF' THEN 'Nota Entrada x Físico' END TIPO_DIVERGENCIA,"
    "       CASE OI.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'"
    "                        WHEN 'A' THEN 'Aprovada' WHEN 'R' THEN 'Reprovada' END SITUACAO,"
    "       OC.DESCRICAO OCORRENCIA, OC.NECESSITA_JUSTIFICATIVA, OC.NECESSITA_APROVACAO, OC.OPERACAO,"
    "       OI.JUSTIFICATIVA, OI.NECESSITA_DEVOLUCAO_INTEGRAL, OI.NECESSITA_AJUSTES, OI.NECESSITA_COMPLEMENTO,"
    "       OI.NECESSITA_DEVOLUCAO_PARCIAL, OI.ACEITA_ENTREGA_PARCIAL, OI.USUARIO_CRIACAO, OI.DATA_CRIACAO"
    "  FROM TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM OI"
    "  JOIN TALVO_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = OI.ID_NOTA_ENTRADA_OCORRENCIA"
    "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D ON D.ID_NOTA_ENTRADA_DIVERGENCIA = OI.ID_NOTA_ENTRADA_DIVERGENCIA"
    "  LEFT JOIN TALVO_MAT.OCORRENCIAS_COMPRAS OC ON OC.ID_OCORRENCIAS_COMPRAS = OI.ID_OCORRENCIAS_COMPRAS"
    " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND O.SITUACAO = 'R'"
    " ORDER BY OI.ID_NOTA_ENTRADA_OCORRENCIA, OI.ID_NOTA_ENTRADA_OCORR_ITEM";

// The latest request first: it is the one that decides the form's lock.
const char* const kWorkflow =
    "SELECT /*PRG #1754*/ W.ID_APROVACAO_DIVERG_WORKFLOW, W.DATA, W.USUARIO,"
    "       CASE W.SITUACAO WHEN 'A' THEN 'Aprovado' WHEN 'V' THEN 'Vistado' WHEN 'R' THEN 'Reprovado'"
    "                       ELSE 'Pendente' END SITUACAO, W.JUSTIFICATIVA"
    "  FROM TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W"
    " WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " ORDER BY W.ID_APROVACAO_DIVERG_WORKFLOW DESC";

// The result being non-empty is the permission itself. The stored user is trimmed and upper-cased
// on the database side, so the caller must bind the name trimmed and upper-cased too, or a valid
// user finds no row.
const char* const kPermissao =
    "SELECT /*PRG #1754*/ P.USUARIO FROM TALVO_MAT.PARAMETRO_MATERIAIS_USUARIO_CP P"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(TRIM(P.USUARIO)) = :USUARIO";

// Null reads as zero, so a parameter that is missing or not filled in behaves like one that is
// switched off.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// The first character of a code field. Null and the empty string both give an empty string, so
// callers can compare the result with a letter directly but must test empty() before indexing it.
std::string Letra(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString().substr(0, 1); }
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// True while the dataset has an edit or an insert open. The methods below test it before Edit(),
// so that an insert in progress is kept as an insert.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}
// Dereferences the data module and the database handle directly, so both must exist before any
// method here that queries or executes runs.
db::Connection& Conexao() { return *DataModule_Library->Database1.Handle(); }

// 6956042 is hexadecimal 6A240A; with blue in the high byte that reads as red 0A, green 24, blue
// 6A, which is the order QColor takes.
const QColor kAzulSelecao(0x0A, 0x24, 0x6A);  // 6956042, a BGR colour value

// One grid column as Grade receives it. The pointers are not owned; the string literals passed
// below live as long as the program.
struct Coluna {
  const char* campo;
  const char* titulo;
  int largura;
};

// Builds a read-only grid that fills its parent. Each column's component name is the grid's name
// followed by the field, so the same field can stand in several grids without a clash: TIPO
// becomes "view_ConferenciaTIPO" in one and "view_DivergenciaCompraTIPO" in another. Every grid
// made here is owned by the form passed in.
ui::DBGrid* Grade(T* f, const char* nome, QWidget* pai, db::DataSource* fonte, std::initializer_list<Coluna> colunas) {
  auto* g = new ui::DBGrid(f, nome, pai);
  g->SetAlign(ui::Align::Client);
  for (const Coluna& k : colunas) {
    auto* c = new ui::GridColumn(f, std::string(nome) + k.campo, g, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  g->SetDataSource(fonte);
  g->SetReadOnly(true);
  return g;
}

// Obligatory divergences red, the others black; the selected row white on dark blue.
void DesenhaDivergencia(ui::GridView*, ui::CellDrawInfo& d) {
  // A null type is drawn black like any type other than 'O'. The record must carry a TIPO column,
  // so a query shown in a grid with this handler has to select it.
  const db::Value tipo = d.Record.Value("TIPO");
  d.FontColor = !tipo.IsNull() && tipo.AsString() == "O" ? QColor(Qt::red) : QColor(Qt::black);
  // Applied after the colour by type so that it wins: a selected obligatory row is white on blue,
  // not red.
  if (d.Selected) {
    d.FontColor = Qt::white;
    d.Background = kAzulSelecao;
  }
}

}  // namespace

// Whether the company works with the divergence console; the callers compare the result with 1.
// The list form's parameter query is used when it is open, sparing a lookup. If that query is open
// but empty the answer is 0, with no second attempt in the table. Otherwise the value is looked up
// by the company of the current invoice.
int T::UtilizaConsoleDivergencia() const {
  if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active()) {
    db::Query& p = F_Nota_Entrada_Novo->Q_NotaEntradaParametro;
    return p.IsEmpty() ? 0 : static_cast<int>(Num(p.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").Value()));
  }
  // Without a header table there is no company to look up, so the console counts as unused.
  if (!MainTable) return 0;
  return static_cast<int>(Num(BuscaCampo("TALVO_MAT.NOTA_ENTRADA_PARAMETROS", "UTILIZA_CONSOLE_DIVERGENCIA",
                                         "CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA").Value())));
}

// Chooses the clearing route: zero means clearing directly on the header, anything else means the
// approval workflow. A missing or null parameter gives zero, thus the direct route. The parameter
// is read anew at each call, so b_baixarClick and verificaWorkflow both see its present value.
int T::FormaBaixarDivergencia() const {
  if (!MainTable) return 0;
  return static_cast<int>(Num(BuscaCampo("TALVO_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA",
                                         "CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA").Value())));
}

// Builds the tab's queries, buttons, menu, panels and grids in code. TabSheetConferencia,
// btnProtocolo, PopupMenu1 and grpRecepcaoFisica must already exist, as they are used here or in
// CriaRecepcaoFisica and not created. No query is opened and the header's edits are not bound yet;
// that waits for TabSheetConferenciaShow, when there is an invoice.
void T::CriaConferencia() {
  db::Database* base = &DataModule_Library->Database1;
  const struct {
    db::Query* q;
    const char* nome;
    const char* sql;
  } consultas[] = {{&Q_Compra, "Q_Compra", kCompra},
                   {&Q_Divergencias, "Q_Divergencias", kDivergenciasRecepcao},
                   {&Q_DivergenciaCompra, "Q_DivergenciaCompra", kDivergenciaCompra},
                   {&Q_ItensOcorencias, "Q_ItensOcorencias", kItensOcorrencias},
                   {&qryWorkflow, "qryWorkflow", kWorkflow},
                   {&Q_PermissaoBaixarDivergencias, "Q_PermissaoBaixarDivergencias", kPermissao}};
  for (const auto& c : consultas) {
    c.q->SetDatabase(base);
    c.q->Name = c.nome;
    // For Q_Compra this text is just a first value: AbreCompra replaces it at each opening with
    // the filter and the order added. The other queries keep theirs and get only new parameters.
    c.q->SQL().SetText(c.sql);
  }
  // The header's key, set before every open of the physical-receipt divergences.
  Q_Divergencias.BeforeOpen = [this](db::DataSet&) {
    // MainTable is read when the query opens, not when this handler is created, so the key follows
    // the current invoice. With no table the key is null, and an equality with null matches no
    // row.
    Q_Divergencias.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  };
  DS_Compra.SetDataSet(&Q_Compra);
  DS_DivergenciaCompra.SetDataSet(&Q_DivergenciaCompra);
  DS_ItensOcorencias.SetDataSet(&Q_ItensOcorencias);
  DS_Workflow.SetDataSet(&qryWorkflow);

  // The buttons over the sub-tabs.
  pnlConferenciaBotoes = new ui::Panel(this, "pnlConferenciaBotoes", TabSheetConferencia);
  pnlConferenciaBotoes->SetAlign(ui::Align::Top);
  pnlConferenciaBotoes->SetHeight(36);
  // The button pointer comes in by reference, so the form's own member is filled. The positions
  // step by the width plus a gap of 6: 8 + 150 + 6 = 164, and 164 + 150 + 6 = 320. A new button in
  // the row should follow the same step.
  auto botao = [this](ui::Button*& b, const char* nome, const char* texto, const char* dica, int x, int largura,
                      ui::NotifyEvent clique) {
    b = new ui::Button(this, nome, pnlConferenciaBotoes);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(x, 5, largura, 26);
    b->OnClick = std::move(clique);
  };
  botao(b_baixar, "b_baixar", "&Baixar Divergências", "Baixa as divergências da nota", 8, 150,
        ui::Handler(this, &T::b_baixarClick));
  botao(b_reabrir, "b_reabrir", "Rea&brir Divergências", "Liberar alteração nota", 164, 150,
        ui::Handler(this, &T::b_reabrirClick));
  botao(b_EnviarAnalise, "b_EnviarAnalise", "Enviar para Análise", "Enviar para Análise", 320, 150,
        ui::Handler(this, &T::b_EnviarAnaliseClick));
  // Starts disabled because sending to analysis makes sense on the purchase sub-tab alone; showing
  // that sub-tab enables it.
  b_EnviarAnalise->SetEnabled(false);
  btnProtocolo->OnClick = ui::Handler(this, &T::btnProtocoloClick);
  // The form's menu.
  const struct {
    // The address of the form's member, so that the loop can create each item and store it where
    // the rest of the form, such as verificaWorkflow, looks for it.
    ui::MenuItem** item;
    const char* nome;
    const char* texto;
    // Copied by value when the array is built, so the buttons must have been created before this
    // point; otherwise the menu would hold pointers not yet assigned.
    ui::Button* botao;
  } menus[] = {{&BaixarDivergncias1, "BaixarDivergncias1", "Baixar Divergências", b_baixar},
               {&ReabrirDivergncias1, "ReabrirDivergncias1", "Reabrir Divergências", b_reabrir},
               {&Protocolo1, "Protocolo1", "Protocolo", btnProtocolo}};
  for (const auto& m : menus) {
    *m.item = new ui::MenuItem(this, m.nome);
    (*m.item)->SetCaption(m.texto);
    // A copy of the pointer is captured because the array and the loop variable are gone by the
    // time the menu item is clicked.
    ui::Button* b = m.botao;
    (*m.item)->OnClick = [b](ui::Component*) {
      // The menu goes through its button, so a disabled button also blocks the menu item even when
      // the item itself is enabled. Rules that lock an action therefore need to reach the button.
      if (b->Enabled()) b->Click();
    };
    PopupMenu1->Add(*m.item);
  }

  // The clearance of the header (direct route) and the workflow's request.
  auto rotulo = [this](const char* nome, const char* texto, QWidget* pai, int x, int y, int largura) {
    // The label is not kept in a member; the form given as owner and the parent panel are what it
    // hangs on.
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, largura, 14);
  };
  Panel36 = new ui::Panel(this, "Panel36", TabSheetConferencia);
  Panel36->SetAlign(ui::Align::Top);
  Panel36->SetHeight(64);
  rotulo("lblDataBaixa", "Data da Baixa", Panel36, 8, 4, 120);
  DBEdit_DataBaixa = new ui::DBEdit(this, "DBEdit_DataBaixa", Panel36);
  DBEdit_DataBaixa->SetBounds(8, 20, 130, 22);
  rotulo("lblUsuarioBaixa", "Usuário", Panel36, 146, 4, 120);
  DBEdit_UsuarioBaixa = new ui::DBEdit(this, "DBEdit_UsuarioBaixa", Panel36);
  DBEdit_UsuarioBaixa->SetBounds(146, 20, 140, 22);
  rotulo("lblJustificativaBaixa", "Justificativa", Panel36, 294, 4, 120);
  DBMemo_JustificativaBaixa = new ui::DBMemo(this, "DBMemo_JustificativaBaixa", Panel36);
  DBMemo_JustificativaBaixa->SetBounds(294, 20, 560, 40);
  pnlWorkflow = new ui::Panel(this, "pnlWorkflow", TabSheetConferencia);
  pnlWorkflow->SetAlign(ui::Align::Top);
  pnlWorkflow->SetHeight(64);
  // Hidden until verificaWorkflow finds that the company uses the workflow; it then shows this
  // panel and hides Panel36, so one of the two is visible at a time.
  pnlWorkflow->SetVisible(false);
  rotulo("lblWorkflowData", "Data", pnlWorkflow, 8, 4, 120);
  edtWorkflowData = new ui::DBEdit(this, "edtWorkflowData", pnlWorkflow);
  edtWorkflowData->SetBounds(8, 20, 130, 22);
  rotulo("lblWorkflowUsuario", "Usuário", pnlWorkflow, 146, 4, 120);
  edtWorkflowUsuario = new ui::DBEdit(this, "edtWorkflowUsuario", pnlWorkflow);
  edtWorkflowUsuario->SetBounds(146, 20, 140, 22);
  rotulo("lblWorkflowSituacao", "Situação", pnlWorkflow, 294, 4, 120);
  edtWorkflowSituacao = new ui::DBEdit(this, "edtWorkflowSituacao", pnlWorkflow);
  edtWorkflowSituacao->SetBounds(294, 20, 100, 22);
  rotulo("lblWorkflowJustificativa", "Justificativa", pnlWorkflow, 402, 4, 120);
  memoWorkflowJustificativa = new ui::DBMemo(this, "memoWorkflowJustificativa", pnlWorkflow);
  memoWorkflowJustificativa->SetBounds(402, 20, 452, 40);
  // These can be bound once, because DS_Workflow belongs to the form and stays on qryWorkflow. The
  // edits of Panel36 depend on the header's source instead and are bound at each showing of the
  // tab.
  edtWorkflowData->SetField(ui::BindField(&DS_Workflow, "DATA"));
  edtWorkflowUsuario->SetField(ui::BindField(&DS_Workflow, "USUARIO"));
  edtWorkflowSituacao->SetField(ui::BindField(&DS_Workflow, "SITUACAO"));
  memoWorkflowJustificativa->SetField(ui::BindField(&DS_Workflow, "JUSTIFICATIVA"));
  // The cast to Edit is unchecked and holds because all five are DBEdits. A control of another
  // kind must not be added to this list; the two memos are set apart below for that reason.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit_DataBaixa, DBEdit_UsuarioBaixa, edtWorkflowData,
                                                            edtWorkflowUsuario, edtWorkflowSituacao})
    static_cast<ui::Edit*>(c)->SetReadOnly(true);
  DBMemo_JustificativaBaixa->SetReadOnly(true);
  memoWorkflowJustificativa->SetReadOnly(true);

  // The sub-tabs.
  pgcConferencia = new ui::PageControl(this, "pgcConferencia", TabSheetConferencia);
  pgcConferencia->SetAlign(ui::Align::Client);
  tbsDivergenciaNota = new ui::TabSheet(this, "tbsDivergenciaNota", pgcConferencia);
  tbsDivergenciaNota->SetCaption("Divergências Nota");
  tbsDivergenciaCompra = new ui::TabSheet(this, "tbsDivergenciaCompra", pgcConferencia);
  tbsDivergenciaCompra->SetCaption("Divergências Compra");
  tbsDivergenciaResolvida = new ui::TabSheet(this, "tbsDivergenciaResolvida", pgcConferencia);
  tbsDivergenciaResolvida->SetCaption("Divergências Resolvidas");
  view_Conferencia = Grade(this, "view_Conferencia", tbsDivergenciaNota->Widget(), &DS_Compra,
                           {{"TIPO", "Tipo", 40}, {"OCORRENCIA", "Ocorrência", 520}, {"VALOR_A", "Valor A", 160},
                            {"VALOR_B", "Valor B", 160}});
  view_DivergenciaCompra = Grade(this, "view_DivergenciaCompra", tbsDivergenciaCompra->Widget(), &DS_DivergenciaCompra,
                                 {{"TIPO", "Tipo", 40}, {"OCORRENCIA", "Ocorrência", 420}, {"VALOR_A", "Valor A", 140},
                                  {"VALOR_B", "Valor B", 140}, {"SITUACAO_OCORRENCIA", "Situação", 140}});
  view_ItensOcorrencias = Grade(this, "view_ItensOcorrencias", tbsDivergenciaResolvida->Widget(), &DS_ItensOcorencias,
                                {{"ID_NOTA_ENTRADA_OCORRENCIA", "Ocorrência Nº", 90},
                                 {"DIVERGENCIA", "Divergência", 300},
                                 {"TIPO_DIVERGENCIA", "Tipo", 180},
                                 {"OCORRENCIA", "Ocorrência Compra", 180},
                                 {"SITUACAO", "Situação", 120},
                                 {"JUSTIFICATIVA", "Justificativa", 240},
                                 {"USUARIO_CRIACAO", "Usuário", 100}});
  // The resolved items under their occurrence.
  if (auto* c = view_ItensOcorrencias->ColumnByFieldName("ID_NOTA_ENTRADA_OCORRENCIA")) c->SetGroupIndex(0);
  // Both grids can share the drawing since kCompra and kDivergenciaCompra each select D.TIPO. The
  // resolved items' grid gets no such handler, as its query has no TIPO column.
  view_Conferencia->OnCustomDrawCell = DesenhaDivergencia;
  view_DivergenciaCompra->OnCustomDrawCell = DesenhaDivergencia;
  TabSheetConferencia->OnShow = ui::Handler(this, &T::TabSheetConferenciaShow);
  pgcConferencia->OnChange = ui::Handler(this, &T::pgcConferenciaChange);
  // Showing this sub-tab lists the divergences whatever their situation, so the filter left on by
  // the purchase sub-tab has to be cleared before the query is opened again.
  tbsDivergenciaNota->OnShow = [this](ui::Component*) {
    filtroPendentes = false;
    AbreCompra();
  };
  // Showing the purchase sub-tab narrows Q_Compra to the pending ones. The sub-tab's own grid is
  // filled from Q_DivergenciaCompra, which pgcConferenciaChange opens.
  tbsDivergenciaCompra->OnShow = [this](ui::Component*) {
    filtroPendentes = true;
    AbreCompra();
    b_EnviarAnalise->SetEnabled(true);
  };
  CriaRecepcaoFisica();
}

// Rebuilds and reopens the invoice's divergences from the current header and filtroPendentes.
// Callers must set the flag first, since it is read while the text is put together. The order
// inside is close, new text, parameters, open.
void T::AbreCompra() {
  if (!MainTable) return;
  Q_Compra.Close();
  // The filter goes on the outer select because C.SITUACAO is the value computed by the inner
  // CASE, which the inner WHERE could not name. On an invoice with situation 'F', 'C' or 'R' that
  // value is 'R' for each row, so the pending filter then leaves the grid empty.
  Q_Compra.SQL().SetText(std::string(kCompra) + (filtroPendentes ? " WHERE C.SITUACAO = 'P'" : "") +
                         " ORDER BY C.ID_NOTA_ENTRADA_DIVERGENCIA");
  Q_Compra.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  // With 1 the query leaves out the divergences that already have an occurrence item; with any
  // other value it returns them all.
  Q_Compra.ParamByName("console").SetValue(db::Value(UtilizaConsoleDivergencia()));
  Q_Compra.Open();
}

// Brings the whole tab up to date with the current invoice: which sub-tabs the company sees, the
// binding of the clearance fields, the rows of the sub-tab in front and the physical-receipt
// comparison. It runs at each showing, because both the invoice and the company's parameter can
// differ from the last time.
void T::TabSheetConferenciaShow(ui::Component*) {
  const bool console = UtilizaConsoleDivergencia() == 1;
  tbsDivergenciaCompra->SetTabVisible(console);
  tbsDivergenciaResolvida->SetTabVisible(console);
  if (MainTable) {
    // Bound here and not when the controls are created, since the header's source is needed and
    // exists only with MainTable.
    DBEdit_DataBaixa->SetField(ui::BindField(fonte_, "DATA_BAIXA_DIVERGENCIA"));
    DBEdit_UsuarioBaixa->SetField(ui::BindField(fonte_, "USUARIO_BAIXA_DIVERGENCIA"));
    DBMemo_JustificativaBaixa->SetField(ui::BindField(fonte_, "JUSTIFICATIVA_BAIXA_DIVERGEN"));
  }
  // The sub-tab left open by the previous invoice shows this one's rows.
  if (!pgcConferencia->ActivePage() || !pgcConferencia->ActivePage()->TabVisible())
    pgcConferencia->SetActivePage(tbsDivergenciaNota);
  const bool compra = pgcConferencia->ActivePage() == tbsDivergenciaCompra;
  // On the other two sub-tabs the button has nothing to send. On the purchase sub-tab its state is
  // left to pgcConferenciaChange, which looks at the rows.
  if (!compra) b_EnviarAnalise->SetEnabled(false);
  // Called by hand because the page may be the same as before, in which case no change of page
  // would load the new invoice's rows.
  pgcConferenciaChange(pgcConferencia);
  // Must come after the call above, which resets the flag to false. Set earlier, the pending
  // filter would be lost and AbreCompra would list every divergence on the purchase sub-tab.
  filtroPendentes = compra;
  AbreCompra();
  AbreRecepcaoFisica();
}

// Loads the query behind the sub-tab in front and leaves the other sub-tabs' queries as they are,
// so a hidden sub-tab can hold older rows until it is chosen. The flag is reset before the early
// return, hence also for a company without the console.
void T::pgcConferenciaChange(ui::Component*) {
  filtroPendentes = false;
  if (UtilizaConsoleDivergencia() != 1 || !MainTable) return;
  const db::Value chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  ui::TabSheet* aba = pgcConferencia->ActivePage();
  if (aba == tbsDivergenciaNota) {
    AbreCompra();
  } else if (aba == tbsDivergenciaCompra) {
    // Closed before the new key is set so that the opening below runs the query again for this
    // invoice instead of keeping the old rows.
    Q_DivergenciaCompra.Close();
    Q_DivergenciaCompra.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_DivergenciaCompra.Open();
    // With no divergence held by an open occurrence there is nothing to send, so the button is
    // off.
    b_EnviarAnalise->SetEnabled(!Q_DivergenciaCompra.IsEmpty());
    // The caption is more than a label: b_EnviarAnaliseClick compares it to decide between sending
    // and undoing. The two texts must stay identical in both methods, or a click does neither.
    b_EnviarAnalise->SetCaption(Letra(MainTable->FieldByName("SITUACAO_NOTA")) == "O" ? "Desfazer Envio"
                                                                                      : "Enviar para Análise");
  } else if (aba == tbsDivergenciaResolvida) {
    Q_ItensOcorencias.Close();
    Q_ItensOcorencias.ParamByName("sequencial_nota_entrada").SetValue(chave);
    Q_ItensOcorencias.Open();
  }
}

// Runs the database's own validation on the stored invoice. The methods that count divergences
// call it first so that they judge the result of a fresh validation. What is still being edited on
// the form and not saved is not passed to it; the procedure receives the key alone.
void T::ValidarNota() {
  if (!MainTable) return;
  Conexao().ExecuteWith("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;",
                    {{"SEQUENCIAL_NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
}

// Counts the obligatory divergences, type 'O', not yet resolved. A null situation is read as 'P'
// and so counts as pending; only 'R' takes a row out. With rows in situations null, 'P' and 'R'
// the result is 2.
int T::DivergenciasObrigatoriasPendentes() {
  if (!MainTable) return 0;
  return static_cast<int>(Num(Conexao().QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
      " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :N AND D.TIPO = 'O' AND NVL(D.SITUACAO, 'P') <> 'R'",
      {{"N", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}})));
}

// Clears the invoice's divergences. Three gates come first: physical-receipt divergences, the
// user's permission, and unresolved obligatory ones; each stops the click with an abort. Then the
// company's parameter picks the route: the workflow files a request and locks the form, the direct
// route closes the invoice at once.
void T::b_baixarClick(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Off by default for the click; the direct route turns it on just before its save and a failed
  // save turns it off again.
  EnviaWebHooks = "N";
  // Closing first forces a new read, and the opening passes through BeforeOpen, which binds the
  // current invoice.
  Q_Divergencias.Close();
  Q_Divergencias.Open();
  // Both conditions are needed: a physical-receipt divergence blocks the clearing only when the
  // stock control setting is 2. A setting that is not filled in reads as 0 and lets it pass.
  if (!Q_Divergencias.IsEmpty() && Num(LeConfiguracao("VERSAO_CONTROLE_ESTOQUE")) == 2) {
    ui::MessageDlg("Não é possível baixar divergências do tipo Recepção Física.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  const db::Value empresa = n.FieldByName("CODIGO_EMPRESA").Value();
  // When the parameter is 1 the clearing needs a confirmed login, and it is the user who logs in
  // there, not the one of the session, whose permission is looked up.
  if (Num(BuscaCampo("TALVO_MAT.PARAMETRO_MATERIAIS", "PERMITE_BAIXAR_DIVERGENCIA_NE", "CODIGO_EMPRESA", empresa)) == 1) {
    auto* login = ui::Form::Create<TF_Login_Confirmacao>(this);
    // Carries the answer out of the try block, so that the login form can be freed before the
    // refusal is shown.
    bool permitido = false;
    try {
      login->ShowModal();
      if (!login->conectou) {
        // Freed here because the abort on the next line leaves through the EAbort handler, which
        // rethrows without freeing.
        ui::Free(login);
        ui::Abort();
      }
      Q_PermissaoBaixarDivergencias.Close();
      Q_PermissaoBaixarDivergencias.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
      // Brought to the same form as the column in kPermissao: " compras1 " typed in the login is
      // bound as "COMPRAS1".
      Q_PermissaoBaixarDivergencias.ParamByName("USUARIO")
          .SetValue(db::Value(QString::fromStdString(login->Usuario->Text()).trimmed().toUpper().toStdString()));
      Q_PermissaoBaixarDivergencias.Open();
      permitido = !Q_PermissaoBaixarDivergencias.IsEmpty();
      Q_PermissaoBaixarDivergencias.Close();
    } catch (const ui::EAbort&) {
      // Kept apart from the general handler below: after the cancelled login the form is already
      // freed, and a second Free on the same pointer would follow if this exception fell through.
      throw;
    } catch (...) {
      // Any other failure during the login or the lookup frees the form and ends as an abort, so
      // the clearing does not go on without an answer about the permission.
      ui::Free(login);
      ui::Abort();
    }
    ui::Free(login);
    if (!permitido) {
      ui::MessageDlg("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, "
                     "aba Compras, sub-aba Usuários!",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
  }
  // The order matters: verificaAdvertencia may file the request, and verificaWorkflow then reads
  // the latest request and locks the form by it. The invoice's situation is not set to closed on
  // this route.
  if (FormaBaixarDivergencia() != 0) {
    verificaAdvertencia();
    verificaWorkflow();
    return;
  }
  // The check shows its own message and reports false; the abort is raised here so that nothing
  // after it runs.
  if (!verificaAdvertenciaObrigatoria()) ui::Abort();
  // The header as it was: a failed save (the webhook post among its steps) leaves it so.
  const char* const guardados[] = {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN",
                                   "DESCRICAO_SITUACAO", "SITUACAO"};
  // Holds the values in the order of guardados; the restoring loop pairs the two by index, so the
  // list of names must not change between the two loops.
  std::vector<db::Value> antes;
  for (const char* c : guardados) antes.push_back(n.FieldByName(c).Value());
  F_Consulta_Divergencia_Baixar = ui::Form::Create<TF_Consulta_Divergencia_Baixar>(this);
  // The clean-up shared by the normal end and by an exception: frees the justification form,
  // clears its global pointer and sets the screen by the invoice's situation. It is called exactly
  // once on either way out.
  auto libera = [this, &n] {
    ui::Free(F_Consulta_Divergencia_Baixar);
    F_Consulta_Divergencia_Baixar = nullptr;
    // Read at the time of the call, so it sees the outcome: 'F' after a successful clearance,
    // which locks the screen, or the restored situation after a failed save. An empty situation,
    // or a letter other than F, C and R, leaves the screen editable.
    const std::string s = Letra(n.FieldByName("SITUACAO"));
    ativaDesativaTela(s.empty() || std::string("FCR").find(s[0]) == std::string::npos);
  };
  try {
    if (F_Consulta_Divergencia_Baixar->ShowModal() == ui::mrOk) {
      // User and time come from one row of the database, so the stamp is the database session's
      // user and the server's clock, not those of the workstation.
      auto st = Conexao().Prepare("SELECT /*PRG #1754*/ USER, SYSDATE FROM DUAL");
      st.Step();
      const db::Value usuario = st.Column(0);
      const db::Value agora = st.Column(1);
      // The dataset must be in an edit state before its fields are set; an insert already open is
      // kept as it is.
      if (!EmEdicao(n)) n.Edit();
      n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").SetValue(usuario);
      n.FieldByName("DATA_BAIXA_DIVERGENCIA").SetValue(agora);
      n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetValue(db::Value(F_Consulta_Divergencia_Baixar->Memo1->Text()));
      n.FieldByName("DESCRICAO_SITUACAO").SetValue(db::Value("FECHADA"));
      n.FieldByName("SITUACAO").SetValue(db::Value("F"));
      // Set right before the save, together with the operation type; the handler below puts this
      // flag back to "N" if the save throws.
      EnviaWebHooks = "S";
      Tipo_Operacao = "I";
      try {
        Grava();
      } catch (...) {
        // Nothing was stored: the header shows again what the database holds.
        EnviaWebHooks = "N";
        // The failed save may have left the dataset outside an edit state, and the old values can
        // only be put back in one.
        if (!EmEdicao(n)) n.Edit();
        for (size_t i = 0; i < antes.size(); ++i) n.FieldByName(guardados[i]).SetValue(antes[i]);
        // Passes the error on after the restoring. The outer handler then runs libera, which by
        // now reads the old situation again, and the caller still learns of the failure.
        throw;
      }
      // Reopens the edit after a successful save, so that the form goes on with the record in the
      // state it works in.
      n.Edit();
    }
  } catch (...) {
    libera();
    throw;
  }
  libera();
}

// The gate of the direct route. It validates first, so the count reflects the divergences as the
// database sees them now, and it returns false after the message instead of aborting; the caller
// decides. Its workflow counterpart, verificaAdvertencia, aborts on its own.
bool T::verificaAdvertenciaObrigatoria() {
  ValidarNota();
  // Only the unresolved ones block, as the close verdict counts them.
  if (DivergenciasObrigatoriasPendentes() > 0) {
    ui::MessageDlg("É necessário resolver todas as divergências do tipo \"Obrigatório!\"", ui::mtInformation, ui::mbOK);
    return false;
  }
  return true;
}

// Files the approval request of the workflow route. There are three ends: an unresolved obligatory
// divergence aborts the whole click, an invoice with no warnings returns without a request, and
// otherwise the user is asked for a justification, which is stored with the request. A cancelled
// dialog files nothing and the caller goes on to verificaWorkflow.
void T::verificaAdvertencia() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  ValidarNota();
  if (DivergenciasObrigatoriasPendentes() > 0) {
    ui::MessageDlg("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo "
                   "\"Obrigatório!\"",
                   ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // Counts the divergences of type 'A' without looking at their situation, unlike the count of the
  // obligatory ones, where a resolved row no longer matters.
  const bool advertencia =
      Num(Conexao().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
                               " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :N AND D.TIPO = 'A'",
                               {{"N", chave}})) > 0;
  if (!advertencia) return;
  F_Consulta_Divergencia_Baixar = ui::Form::Create<TF_Consulta_Divergencia_Baixar>(this);
  try {
    if (F_Consulta_Divergencia_Baixar->ShowModal() == ui::mrOk) {
      if (!EmEdicao(n)) n.Edit();
      // The same text goes to the header and to the request row below, so the invoice shows the
      // justification even where the request is not displayed.
      n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetValue(db::Value(F_Consulta_Divergencia_Baixar->Memo1->Text()));
      // The request starts as 'P', which kWorkflow translates to "Pendente", the text
      // verificaWorkflow locks on. Its number comes from the sequence, and kWorkflow takes the
      // highest number as the latest, so the new row is the one that decides the lock.
      Conexao().ExecuteWith(
          "INSERT INTO TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA,"
          " DATA, USUARIO, SITUACAO, JUSTIFICATIVA) VALUES (:ID, :N, :DATA, :USUARIO, 'P', :JUSTIFICATIVA)",
          {{"ID", db::Value(ProximaSequencia("talvo_mat.sq_aprovacao_diverg_workflow"))},
           {"N", chave},
           db::Param{"DATA", db::Value(DataHoraServidor()), true},
           {"USUARIO", db::Value(UsuarioAtual())},
           {"JUSTIFICATIVA", db::Value(F_Consulta_Divergencia_Baixar->Memo1->Text())}});
      // Saves the justification just written to the header; the request itself has been inserted
      // by the statement above and does not pass through the dataset.
      Grava();
      n.Edit();
    }
  } catch (...) {
    // The form is freed and its global pointer cleared on the failing path as well as on the
    // normal one, so that the pointer does not outlive the form.
    ui::Free(F_Consulta_Divergencia_Baixar);
    F_Consulta_Divergencia_Baixar = nullptr;
    throw;
  }
  ui::Free(F_Consulta_Divergencia_Baixar);
  F_Consulta_Divergencia_Baixar = nullptr;
}

// Sets the form by the clearing route and the latest request. Without the workflow it shows the
// direct clearance's panel and stops. With it, a request that is pending or seen locks the
// controls, a rejected one or none unlocks them by each field's own rule, and an approved one
// leaves them as they are.
void T::verificaWorkflow() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The direct route has no request to reopen, so the button and its menu item go away together.
  // The remaining controls are not touched here.
  if (FormaBaixarDivergencia() == 0) {
    b_reabrir->SetVisible(false);
    b_reabrir->SetEnabled(false);
    ReabrirDivergncias1->Enabled = false;
    Panel36->SetVisible(true);
    pnlWorkflow->SetVisible(false);
    return;
  }
  b_reabrir->SetVisible(true);
  Panel36->SetVisible(false);
  pnlWorkflow->SetVisible(true);
  qryWorkflow.Close();
  qryWorkflow.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  qryWorkflow.Open();
  // The caption of the closing button serves as the state of the invoice. With any other text the
  // request is displayed but the form is neither locked nor unlocked, and reopening is off.
  if (b_conferir_nota->Caption() != "&Fechar Nota") {
    b_reabrir->SetEnabled(false);
    return;
  }
  // Looks at the first row alone, which is the latest request thanks to the descending order. The
  // texts compared below are those produced by the CASE in kWorkflow, so a change there has to be
  // repeated here. No request gives an empty text.
  const std::string situacao =
      qryWorkflow.IsEmpty() ? std::string() : Trim(qryWorkflow.FieldByName("SITUACAO").AsString());
  if (situacao == "Aprovado") return;
  // "Reprovado" and the empty text both fall outside, so after a rejection the user can edit again
  // and file a new request.
  const bool trava = situacao == "Pendente" || situacao == "Vistado";
  BaixarDivergncias1->Enabled = !trava;
  ReabrirDivergncias1->Enabled = trava;
  // Taken before the loop because a new invoice follows other rules: its supplier and its two
  // dates can be edited, while on a stored one the dates are closed.
  const bool inserindo = n.State() == db::DataSetState::Insert;
  const std::string situacaoNota = Letra(n.FieldByName("SITUACAO"));
  // The header's edits that keep their own rule on an unlocked form.
  const auto campoDe = [](ui::DBEdit* e) {
    auto* l = dynamic_cast<ui::FieldDataLink*>(e->Field());
    return l ? l->FieldName() : std::string();
  };
  // Goes through all components the form owns and sorts them by type, each branch ending in
  // continue. The special types have to be tested before the general ones: a DBEdit reaching the
  // plain Edit test at the end would lose its rule by field.
  for (ui::Component* c : Components()) {
    if (auto* b = dynamic_cast<ui::Button*>(c)) {
      // The one button that works the other way round: it is available while the form is locked,
      // since it is the way to check the request again.
      if (b == b_reabrir) {
        b->SetEnabled(trava);
      } else {
        // On unlocking this enables every other Button of the form, whatever its state was. Rules
        // for a single button, like that of b_baixar, must therefore be applied after the loop.
        b->SetEnabled(!trava);
      }
      continue;
    }
    if (auto* s = dynamic_cast<ui::SpeedButton*>(c)) {
      // New, save and exit keep the state they had while the form is locked. Unlocking makes no
      // such distinction and enables all speed buttons.
      if (trava && s != B_Novo && s != B_Grava && s != B_Sair) s->SetEnabled(false);
      if (!trava) s->SetEnabled(true);
      continue;
    }
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
      const std::string campo = campoDe(e);
      // Under a lock no field has a rule of its own: all bound edits are disabled and coloured as
      // locked.
      if (trava) {
        e->SetEnabled(false);
        ui::ApplyEditColor(e->Widget(), true);
        continue;
      }
      // Fields this method leaves alone on an unlocked form: it neither enables nor disables them,
      // so whatever set them elsewhere stays in force. The supplier's two fields are the exception
      // while inserting, handled first below.
      static const char* const livres[] = {"CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_ENTRADA", "FRETE", "CODIGO_INDICE",
                                           "CGC_FORNECEDOR", "CODIGO_FORNECEDOR", "SUBSTITUICAO_ICMS"};
      // Fields that stay disabled even on an unlocked form.
      static const char* const fixos[] = {"NOTA_ENTRADA", "DOCUMENTO", "NUMERO_COMPLEMENTO", "ID_PROPRIEDADE_RURAL",
                                          "ESPECIE", "SERIE"};
      bool livre = false, fixo = false;
      for (const char* l : livres) livre = livre || campo == l;
      for (const char* f : fixos) fixo = fixo || campo == f;
      // Comes before the two lists because both supplier fields are also in livres, where they
      // would be skipped and could remain disabled on a new invoice.
      if (inserindo && (campo == "CGC_FORNECEDOR" || campo == "CODIGO_FORNECEDOR")) {
        e->SetEnabled(true);
      } else if (fixo) {
        // Disabled but drawn with the colour of an unlocked edit, so the field does not look
        // different from its neighbours.
        e->SetEnabled(false);
        ui::ApplyEditColor(e->Widget(), false);
      } else if (!livre) {
        e->SetEnabled(true);
        ui::ApplyEditColor(e->Widget(), false);
      }
      continue;
    }
    if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) {
      // With a lock every date edit is disabled. Without one only the entry and issue dates are
      // set, open when inserting and closed on a stored invoice; the others keep their state.
      if (trava || d == DBDateEdit_Entrada || d == DBDateEdit_Emissao) {
        const bool livre = !trava && inserindo;
        d->SetEnabled(livre);
        ui::ApplyEditColor(d->Widget(), !livre);
      }
      continue;
    }
    if (dynamic_cast<ui::RadioGroup*>(c)) {
      static_cast<ui::Control*>(dynamic_cast<ui::RadioGroup*>(c))->SetEnabled(!trava);
      continue;
    }
    // Memo, ComboBox and Edit are tried in turn and handled as plain controls; the pointer stays
    // null for a component of any other type, which is left untouched.
    ui::Control* k = nullptr;
    if (auto* m = dynamic_cast<ui::Memo*>(c)) k = m;
    else if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) k = cb;
    else if (auto* ed = dynamic_cast<ui::Edit*>(c)) k = ed;
    if (k) {
      k->SetEnabled(!trava);
      ui::ApplyEditColor(k->Widget(), trava);
    }
  }
  if (!trava) {
    // After the loop, which has just enabled this button with the rest. Clearing is offered for
    // the situations 'D' and 'V'; a new invoice with 'V' is excluded, while a new one with 'D'
    // keeps it.
    b_baixar->SetEnabled(situacaoNota == "D" || situacaoNota == "V");
    if (inserindo && situacaoNota == "V") b_baixar->SetEnabled(false);
  }
}

// Validates again and applies the lock by what the workflow table then says. It does not change
// the request itself here, so while the latest one still reads pending or seen the form remains
// locked.
void T::b_reabrirClick(ui::Component*) {
  ValidarNota();
  verificaWorkflow();
}

// Sends the invoice's divergences to analysis or undoes the sending, by the button's present
// caption. The header is updated directly in the table, past the dataset, which is why the dataset
// has to be read again afterwards. A refused confirmation aborts before anything is written.
void T::b_EnviarAnaliseClick(ui::Component*) {
  if (!MainTable) return;
  db::Query& n = *MainTable;
  // Kept in a variable because releNota closes the table and needs the key afterwards to find the
  // invoice again.
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // The header as stored, back on the invoice.
  auto releNota = [&] {
    // Unsaved changes are dropped on purpose of the reload: the row has just been changed in the
    // table, and the dataset's copy still carries the old situation.
    if (EmEdicao(n)) n.Cancel();
    n.Close();
    n.Open();
    // Reopening puts the cursor at the start of the dataset, so the invoice is looked up by its
    // key.
    n.Locate("SEQUENCIAL_NOTA_ENTRADA", chave);
  };
  if (b_EnviarAnalise->Caption() == "Enviar para Análise") {
    if (ui::MessageDlg("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
      ui::Abort();
    // Keeps the old situation so that it can be restored. Both right-hand sides read the row as it
    // was before the update: 'D' becomes situation 'O' with previous 'D', and undoing gives 'D'
    // back and empties the previous one.
    Conexao().ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O'"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada",
                      {{"id_nota_entrada", chave}});
    // Turns the button into its opposite; the next click is decided by this text.
    b_EnviarAnalise->SetCaption("Desfazer Envio");
    releNota();
    // After the reload, so that the form is locked on the record as it is now stored.
    habilitaEdicaoAnalise(false);
    ativaDesativaTela(false);
  } else if (b_EnviarAnalise->Caption() == "Desfazer Envio") {
    if (ui::MessageDlg("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      ui::Abort();
    // A divergence whose situation is no longer 'P' has been dealt with in the console, and
    // undoing the sending would pull the invoice away from under that resolution. An invoice
    // without divergences counts zero and can be undone.
    const bool tratada =
        Num(Conexao().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
                                 " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(D.SITUACAO, ' ') <> 'P'",
                                 {{"N", chave}})) > 0;
    if (tratada) {
      ui::MessageDlg("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de "
                     "Desfazer o Envio!",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // The mirror of the sending: it restores the saved situation and clears the copy, so a later
    // sending starts from a clean pair.
    Conexao().ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = NULL"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada",
                      {{"id_nota_entrada", chave}});
    b_EnviarAnalise->SetCaption("Enviar para Análise");
    releNota();
    habilitaEdicaoAnalise(true);
    ativaDesativaTela(true);
  }
  // Both directions end with the closing caption, which verificaWorkflow also reads as the sign
  // that its lock applies. The menu item may not exist and is tested first.
  b_conferir_nota->SetCaption("&Fechar Nota");
  if (FecharNota1) FecharNota1->SetCaption("Fechar Nota");
}

// --- "Detalhes da Recepção Física": per material, the invoice against its receptions, re-invoicing,
// returns and stock adjustments, as the validation compares them.

namespace {

// An invoice item's pieces and kilograms: a line in "KG" counts its units in QUANTIDADE_UND.
#define QTDE_ITEM_RF "CASE WHEN UPPER(I.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(I.QUANTIDADE_UND, 0) ELSE NVL(I.QUANTIDADE, 0) END"
// The weight half of the pair. A line in "KG" with QUANTIDADE 120.5 and QUANTIDADE_UND 10 gives 10
// pieces and 120.5 kg; a line in "UN" with QUANTIDADE 7 gives 7 pieces and no weight. Both are
// literals so that the preprocessor's text can be joined into the SQL below, and both expect the
// item under the alias I.
#define PESO_ITEM_RF "CASE WHEN UPPER(I.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END"
// The items (I) of the complement invoices (C) of invoice N: same company and supplier, not
// cancelled.
#define COMPLEMENTOS_RF                                                                            \
  " FROM TALVO_MAT.NOTA_ENTRADA N"                                                                 \
  "  JOIN TALVO_MAT.NOTA_ENTRADA C ON C.CODIGO_EMPRESA = N.CODIGO_EMPRESA"                         \
  "   AND C.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND C.NOTA_COMPLEMENTO = N.NOTA_ENTRADA"         \
  "   AND NVL(C.SERIE_COMPLEMENTO, ' ') = NVL(N.SERIE, ' ') AND NVL(C.SITUACAO, 'A') <> 'C'"          \
  "   AND C.SEQUENCIAL_NOTA_ENTRADA <> N.SEQUENCIAL_NOTA_ENTRADA"                                   \
  "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA"

// Besides the comparison's columns, for the grid's bands: the material's stock adjustments in
// (-) and out (+), in pieces or, for a material kept in kilograms, in weight; the outgoing
// invoices (not cancelled) of its return reports' orders; its complement invoices.
#define AJUSTE_RF(sinal, kg)                                                                        \
  "       (SELECT NVL(SUM(" sinal "AJ.QUANTIDADE), 0) FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE AJ" \
  "         WHERE AJ.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND AJ.CODIGO_MATERIAL = D.CODIGO_MATERIAL" \
  "           AND " sinal "AJ.QUANTIDADE > 0 AND " kg ")"
// A subquery for one column of the outgoing items, tied to the master row by D.CODIGO_MATERIAL. It
// goes from the return reports of this invoice to their orders, the orders' invoices and those
// invoices' products. An order without an invoice adds nothing and the sum is then 0.
#define SAIDA_RF(coluna)                                                                            \
  "       (SELECT NVL(SUM(NVL(IS2." coluna ", 0)), 0) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO"         \
  "          JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = BO.SEQUENCIAL_PEDIDO AND NVL(NS.SITUACAO, 'A') <> 'C'" \
  "          JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO IS2 ON IS2.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA" \
  "          JOIN TALVO_VEN.PRODUTO PS ON PS.SEQUENCIAL_PRODUTO = IS2.SEQUENCIAL_PRODUTO"              \
  "         WHERE BO.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND PS.CODIGO_MATERIAL = D.CODIGO_MATERIAL)"
// Sums an expression over the complement invoices' items of the row's material. The expression
// must use the alias I, which COMPLEMENTOS_RF defines.
#define COMPLEMENTO_RF(valor)                                                                       \
  "       (SELECT NVL(SUM(" valor "), 0)" COMPLEMENTOS_RF                                              \
  "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = D.CODIGO_MATERIAL)"
const char* const kRecepcaoFisica =
    "SELECT /*PRG #1754*/ D.*, SUBSTR(D.CODIGO_MATERIAL || ' - ' || M.NOME, 1, 255) PRODUTO,"
    "       LPAD(REPLACE(TO_CHAR(D.TOLERANCIA, 'FM999999990.00'), '.', ',') || '%', 9) TOLERANCIA_DESC,"
    AJUSTE_RF("", "UPPER(NVL(M.CODIGO_UNIDADE_MEDIDA, ' ')) <> 'KG'") " QUANTIDADE_AJUSTE_ENTRADA,"
    AJUSTE_RF("", "UPPER(NVL(M.CODIGO_UNIDADE_MEDIDA, ' ')) = 'KG'") " PESO_AJUSTE_ENTRADA,"
    AJUSTE_RF("-", "UPPER(NVL(M.CODIGO_UNIDADE_MEDIDA, ' ')) <> 'KG'") " QUANTIDADE_AJUSTE_SAIDA,"
    AJUSTE_RF("-", "UPPER(NVL(M.CODIGO_UNIDADE_MEDIDA, ' ')) = 'KG'") " PESO_AJUSTE_SAIDA,"
    SAIDA_RF("QUANTIDADE") " QUANTIDADE_SAIDA," SAIDA_RF("PESO") " PESO_SAIDA,"
    COMPLEMENTO_RF(QTDE_ITEM_RF) " QUANTIDADE_COMPLEMENTO," COMPLEMENTO_RF(PESO_ITEM_RF) " PESO_COMPLEMENTO"
    "  FROM TABLE(TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) D"
    "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = D.CODIGO_MATERIAL"
    " ORDER BY D.CODIGO_MATERIAL";
#undef AJUSTE_RF
#undef SAIDA_RF
#undef COMPLEMENTO_RF

// The composition level: per component product (a product with a parent), what the invoice, its
// receptions, re-invoicing, complements, returns and adjustments hold of it, under its parent's
// material (the master row). Weights count for products and lines in "KG" only.
const char* const kRecepcaoFisicaDetColunas[] = {
    "QTDE_NOTA",          "PESO_NOTA",        "QTDE_RECEPCAO",  "PESO_RECEPCAO",       "QTDE_REFATURAMENTO",
    "PESO_REFATURAMENTO", "QTDE_COMPLEMENTO", "PESO_COMPLEMENTO", "QTDE_DEVOLUCAO",    "PESO_DEVOLUCAO",
    "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"};

// One source: its product, its quantity and weight in the columns from `coluna` on (the weight
// left out for the adjustments), zero in the others.
std::string FonteDet(const char* produto, int coluna, const std::string& qtde, const std::string& peso,
                     const std::string& origem) {
  // Each source names its product with the same alias, which the outer query joins and groups by.
  std::string sql = std::string("SELECT ") + produto + " SEQUENCIAL_PRODUTO";
  int i = 0;
  for (const char* c : kRecepcaoFisicaDetColunas) {
    // Walks all twelve columns so that every source yields the same ones in the same order, as
    // UNION ALL requires. With coluna 2 the quantity lands in QTDE_RECEPCAO, the weight in
    // PESO_RECEPCAO and the other ten are 0. With coluna 10 and an empty weight,
    // QTDE_AJUSTE_ENTRADA gets the quantity and the next column, QTDE_AJUSTE_SAIDA, stays 0.
    const std::string v = i == coluna ? qtde : i == coluna + 1 && !peso.empty() ? peso : "0";
    sql += ", " + v + " " + c;
    ++i;
  }
  return sql + "\n  " + origem;
}

// Builds the component query: one SELECT per source, each filling its own columns, stacked and
// then summed per product. A further source needs its own FonteDet entry and, if it brings new
// figures, its columns in the list above. The single parameter, p_sequencial_nota, recurs in all
// of the sources.
std::string SqlRecepcaoFisicaDet() {
  // The product's unit code, or its unit text when the code is null. The fragment expects the
  // product under the alias P, so it fits only sources that join it so.
  const std::string kgProduto = "UPPER(NVL(P.CODIGO_UNIDADE_MEDIDA, P.UNIDADE_MEDIDA)) = 'KG'";
  const std::string qtdeItem = QTDE_ITEM_RF, pesoItem = PESO_ITEM_RF;
  // Goes from an invoice item to products by the material's code, keeping those with a parent.
  // Where several component products share one material, the item counts for each of them.
  const std::string componenteDoMaterial =
      "JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND P.SEQUENCIAL_PRODUTO_PAI IS NOT NULL";
  // The invoice's own receptions: by its number and series in its company.
  const std::string recepcaoDaNota =
      "R.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE";
  // The invoice N is joined by the parameter alone and has no link to the reception R here. Each
  // source using this fragment must add that link in its WHERE, or it would take in every
  // reception.
  const std::string itensRecepcao =
      "FROM TALVO_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
      "  JOIN TALVO_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO\n"
      "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
      "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n";
  const std::string pesoRecepcao = "CASE WHEN " + kgProduto + " THEN NVL(IR.PESO, 0) ELSE 0 END";
  // The order of the sources is free, as each states its own target column. The second reception
  // source excludes the receptions matched by the invoice's own number, so that they are not added
  // twice. There a null number becomes -1 on one side and -2 on the other, which keeps two missing
  // numbers from counting as equal.
  const std::string fontes[] = {
      // The invoice's items of the component's material.
      FonteDet("P.SEQUENCIAL_PRODUTO", 0, qtdeItem, pesoItem,
               "FROM TALVO_MAT.ITEM_ENTRADA I " + componenteDoMaterial +
                   " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota"),
      // The items of its receptions.
      FonteDet("IR.SEQUENCIAL_PRODUTO", 2, "NVL(IR.QUANTIDADE, 0)", pesoRecepcao,
               itensRecepcao + " WHERE " + recepcaoDaNota),
      // The items of the receptions of its return reports' lots (one not already its own).
      FonteDet("IR.SEQUENCIAL_PRODUTO", 2, "NVL(IR.QUANTIDADE, 0)", pesoRecepcao,
               itensRecepcao +
                   " WHERE R.ID_RECEPCAO_PRODUTO IN (SELECT LD.ID_RECEPCAO_PRODUTO FROM TALVO_VEN.LOTE_DEVOLUCAO LD\n"
                   "       JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = LD.ID_BOLETIM_OCORRENCIA_DEV\n"
                   "      WHERE BO.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
                   "   AND NOT (R.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND NVL(R.NUMERO_NOTA_ENTRADA, -1) = NVL(N.NOTA_ENTRADA, -2)\n"
                   "            AND NVL(R.SERIE, ' ') = NVL(N.SERIE, ' '))"),
      // The items, not cancelled, of the re-invoicing orders of its reports.
      FonteDet("IP.SEQUENCIAL_PRODUTO", 4, "NVL(IP.QUANTIDADE, 0)",
               "CASE WHEN " + kgProduto + " THEN NVL(IP.QUANTIDADE_PESO, 0) ELSE 0 END",
               "FROM TALVO_VEN.ITEM_PEDIDO IP\n"
               "  JOIN TALVO_VEN.BOLETIM_PEDIDO_REFATURADO BR ON BR.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
               "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = BR.ID_BOLETIM_OCORRENCIA_DEV\n"
               "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               " WHERE BO.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota AND NVL(IP.CANCELADO, 0) = 0"),
      // The items of its complement invoices (same company and supplier, not cancelled).
      FonteDet("P.SEQUENCIAL_PRODUTO", 6, qtdeItem, pesoItem,
               std::string(COMPLEMENTOS_RF) + "\n  " + componenteDoMaterial +
                   "\n WHERE N.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota"),
      // The items of the issued (not cancelled) outgoing returns linked to it; a line in "KG" is weight.
      FonteDet("P.SEQUENCIAL_PRODUTO", 8, "CASE WHEN UPPER(INF.UNIDADE) = 'KG' THEN 0 ELSE NVL(INF.QUANTIDADE, 0) END",
               "CASE WHEN UPPER(INF.UNIDADE) = 'KG' THEN NVL(INF.QUANTIDADE, 0) ELSE 0 END",
               "FROM TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO ED\n"
               "  JOIN TALVO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = ED.ID_NOTA_DEVOLUCAO\n"
               "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = ND.ID_NOTA_FISCAL\n"
               "  JOIN TALVO_NFE.ITEM_NOTA_FISCAL INF ON INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
               "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = INF.CODIGO_PRODUTO\n"
               " WHERE ED.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota AND NVL(NF.SITUACAO, 'A') <> 'C'"),
      // Its stock adjustments of the component's material: entries (what was counted over) and exits.
      FonteDet("P.SEQUENCIAL_PRODUTO", 10, "AJ.QUANTIDADE", "",
               "FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE AJ\n"
               "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = AJ.CODIGO_MATERIAL AND P.SEQUENCIAL_PRODUTO_PAI IS NOT NULL\n"
               " WHERE AJ.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota AND AJ.QUANTIDADE > 0"),
      FonteDet("P.SEQUENCIAL_PRODUTO", 11, "-AJ.QUANTIDADE", "",
               "FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE AJ\n"
               "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = AJ.CODIGO_MATERIAL AND P.SEQUENCIAL_PRODUTO_PAI IS NOT NULL\n"
               " WHERE AJ.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota AND AJ.QUANTIDADE < 0")};
  std::string uniao;
  // UNION ALL and not UNION: two equal rows, such as two receptions of the same product with the
  // same quantity, are both real and must both reach the sum.
  for (const std::string& f : fontes) uniao += (uniao.empty() ? "" : "\nUNION ALL\n") + f;
  std::string somas;
  // The outer sums use the same list of names as FonteDet, so the two cannot drift apart when a
  // column is added.
  for (const char* c : kRecepcaoFisicaDetColunas) somas += std::string(", SUM(S.") + c + ") " + c;
  // The joins to the product and its parent are inner ones, so products without a parent drop out
  // here. The reception, re-invoicing and return sources do not filter them on their own and rely
  // on this. The parent's material code is returned for ComponentesRecepcaoFisica to match the
  // master row.
  return "SELECT /*PRG #1754*/ P.SEQUENCIAL_PRODUTO_PAI, PAI.CODIGO_MATERIAL CODIGO_MATERIAL_PAI,\n"
         "       SUBSTR(PAI.CODIGO_PRODUTO || ' - ' || PAI.DESCRICAO, 1, 255) PRODUTO_PAI, P.SEQUENCIAL_PRODUTO,\n"
         "       SUBSTR(P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, 1, 255) PRODUTO" +
         somas + "\n  FROM (" + uniao +
         ") S\n"
         "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO\n"
         "  JOIN TALVO_VEN.PRODUTO PAI ON PAI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO_PAI\n"
         " GROUP BY P.SEQUENCIAL_PRODUTO_PAI, PAI.CODIGO_MATERIAL, PAI.CODIGO_PRODUTO, PAI.DESCRICAO,\n"
         "          P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO\n"
         " ORDER BY PAI.CODIGO_PRODUTO, P.CODIGO_PRODUTO";
}
#undef QTDE_ITEM_RF
#undef PESO_ITEM_RF
#undef COMPLEMENTOS_RF

}  // namespace

// Prepares both levels of the comparison: the query by material behind the banded grid and the
// query by component that feeds its detail rows. Nothing is opened; AbreRecepcaoFisica does that
// for each invoice.
void T::CriaRecepcaoFisica() {
  Q_DivergenciaRecepcaoFisica.SetDatabase(&DataModule_Library->Database1);
  Q_DivergenciaRecepcaoFisica.Name = "Q_DivergenciaRecepcaoFisica";
  Q_DivergenciaRecepcaoFisica.SQL().SetText(kRecepcaoFisica);
  DS_RecepcaoFisica.SetDataSet(&Q_DivergenciaRecepcaoFisica);
  // The formats are set after each opening, on the fields then present. Part of the columns comes
  // from the database function through D.*, so each field is looked up with FindField and skipped
  // when it is absent.
  Q_DivergenciaRecepcaoFisica.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO", "DIFERENCA_PESO",
                          "PESO_AJUSTE_ENTRADA", "PESO_AJUSTE_SAIDA", "PESO_SAIDA", "PESO_COMPLEMENTO"})
      if (db::Field* f = d.FindField(c)) f->DisplayFormat = "#,###,###,##0.0000";
    for (const char* c : {"QUANTIDADE_NOTA", "QUANTIDADE_RECEPCAO", "QUANTIDADE_REFATURAMENTO", "QUANTIDADE_DEVOLUCAO",
                          "QUANTIDADE_AJUSTE", "DIFERENCA_QUANTIDADE", "QUANTIDADE_AJUSTE_ENTRADA",
                          "QUANTIDADE_AJUSTE_SAIDA", "QUANTIDADE_SAIDA", "QUANTIDADE_COMPLEMENTO"})
      if (db::Field* f = d.FindField(c)) f->DisplayFormat = "#,###,###,##0.00";
  };
  Q_DivergenciaRecepcaoFisicaDet.SetDatabase(&DataModule_Library->Database1);
  Q_DivergenciaRecepcaoFisicaDet.Name = "Q_DivergenciaRecepcaoFisicaDet";
  Q_DivergenciaRecepcaoFisicaDet.SQL().SetText(SqlRecepcaoFisicaDet());
  // Here the column names are fixed by SqlRecepcaoFisicaDet, so FieldByName is used and a name
  // missing from the query shows up at once rather than being skipped.
  Q_DivergenciaRecepcaoFisicaDet.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO", "PESO_COMPLEMENTO",
                          "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"})
      d.FieldByName(c).DisplayFormat = "#,###,###,##0.000";
    for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_DEVOLUCAO", "QTDE_COMPLEMENTO"})
      d.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    d.FieldByName("QTDE_REFATURAMENTO").DisplayFormat = "#,###,###,##0";
  };
  // The product and, band by band, pieces and kilograms.
  view_RecepcaoFisica = new ui::GridBandedTableView(this, "view_RecepcaoFisica", grpRecepcaoFisica->Widget());
  view_RecepcaoFisica->SetAlign(ui::Align::Client);
  view_RecepcaoFisica->SortOnTitleClick = false;
  // The position in this list is the band's number, from 0 for the product to 9 for the
  // difference. The column table below and AjustaGradeRecepcaoFisica refer to bands by these
  // numbers, so inserting one in the middle means renumbering both.
  view_RecepcaoFisica->SetBands({{"Produto"}, {"Nota Fiscal"}, {"Recepção"}, {"Refaturamento"}, {"Ajus.Entrada(-)"},
                                 {"Ajus.Saída(+)"}, {"NF Saída"}, {"NF Compl."}, {"NF Dev."}, {"Diferença"}});
  const struct {
    const char* nome;  // the column's component name
    const char* campo;
    const char* titulo;
    // The band is the index into the list given to SetBands: 1 places the column under "Nota
    // Fiscal", 9 under "Diferença".
    int largura, banda;
  } colunasRecepcao[] = {{"RecepcaoFisicaDBProduto", "PRODUTO", "Produto", 260, 0},
                         {"RecepcaoFisicaDBTolerancia", "TOLERANCIA_DESC", "Tolerância", 80, 0},
                         {"RecepcaoFisicaDBQtdeNota", "QUANTIDADE_NOTA", "Pç", 70, 1},
                         {"RecepcaoFisicaDBPesoNota", "PESO_NOTA", "Kg", 90, 1},
                         {"RecepcaoFisicaDBQtdeRecepcao", "QUANTIDADE_RECEPCAO", "Pç", 70, 2},
                         {"RecepcaoFisicaDBPesoRecepcao", "PESO_RECEPCAO", "Kg", 90, 2},
                         {"RecepcaoFisicaDBQtdeRefaturamento", "QUANTIDADE_REFATURAMENTO", "Pç", 70, 3},
                         {"RecepcaoFisicaDBPesoRefaturamento", "PESO_REFATURAMENTO", "Kg", 90, 3},
                         {"RecepcaoFisicaDBQtdeAjusteEntrada", "QUANTIDADE_AJUSTE_ENTRADA", "Pç", 70, 4},
                         {"RecepcaoFisicaDBPesoAjusteEntrada", "PESO_AJUSTE_ENTRADA", "Kg", 90, 4},
                         {"RecepcaoFisicaDBQtdeAjusteSaida", "QUANTIDADE_AJUSTE_SAIDA", "Pç", 70, 5},
                         {"RecepcaoFisicaDBPesoAjusteSaida", "PESO_AJUSTE_SAIDA", "Kg", 90, 5},
                         {"RecepcaoFisicaDBQtdeSaida", "QUANTIDADE_SAIDA", "Pç", 70, 6},
                         {"RecepcaoFisicaDBPesoSaida", "PESO_SAIDA", "Kg", 90, 6},
                         {"RecepcaoFisicaDBQtdeCompl", "QUANTIDADE_COMPLEMENTO", "Pç", 70, 7},
                         {"RecepcaoFisicaDBPesoCompl", "PESO_COMPLEMENTO", "Kg", 90, 7},
                         {"RecepcaoFisicaDBQtdeDev", "QUANTIDADE_DEVOLUCAO", "Pç", 70, 8},
                         {"RecepcaoFisicaDBPesoDev", "PESO_DEVOLUCAO", "Kg", 90, 8},
                         {"RecepcaoFisicaDBQtdeDiferenca", "DIFERENCA_QUANTIDADE", "Pç", 70, 9},
                         {"RecepcaoFisicaDBPesoDiferenca", "DIFERENCA_PESO", "Kg", 90, 9}};
  for (const auto& k : colunasRecepcao) {
    auto* c = new ui::GridColumn(this, k.nome, view_RecepcaoFisica, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetBand(k.banda);
  }
  view_RecepcaoFisica->SetDataSource(&DS_RecepcaoFisica);
  view_RecepcaoFisica->SetReadOnly(true);
  // "Diferença" Kg red and bold when negative.
  view_RecepcaoFisica->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& d) {
    // The handler can be called without a column, and the field's name is needed for all that
    // follows.
    if (!d.Column) return;
    const std::string campo = d.Column->FieldName();
    const db::Value v = d.Record.Value(campo);
    if (campo == "DIFERENCA_PESO") {
      // A missing difference is not negative and stays black.
      const bool negativo = !v.IsNull() && v.AsFloat() < 0;
      d.FontColor = negativo ? QColor(Qt::red) : QColor(Qt::black);
      d.Bold = negativo;
    }
    // Last, so that the selection's colours replace the red; the bold of a negative difference
    // remains on a selected row.
    if (d.Selected) {
      d.FontColor = Qt::white;
      d.Background = kAzulSelecao;
    }
  };
  const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
  // The fields are those of the component query, not of the master's. The names differ on purpose
  // of the level: QTDE_ here against QUANTIDADE_ in the master.
  view_RecepcaoFisica->DetailColumns = {{"Componente", "PRODUTO", 220, esquerda},
                                        {"Qtde Nota", "QTDE_NOTA", 75, direita},
                                        {"Peso Nota", "PESO_NOTA", 85, direita},
                                        {"Qtde Recepção", "QTDE_RECEPCAO", 90, direita},
                                        {"Peso Recepção", "PESO_RECEPCAO", 90, direita},
                                        {"Qtde Refat.", "QTDE_REFATURAMENTO", 75, direita},
                                        {"Peso Refat.", "PESO_REFATURAMENTO", 85, direita},
                                        {"Qtde Compl.", "QTDE_COMPLEMENTO", 75, direita},
                                        {"Peso Compl.", "PESO_COMPLEMENTO", 85, direita},
                                        {"Qtde Devol.", "QTDE_DEVOLUCAO", 75, direita},
                                        {"Peso Devol.", "PESO_DEVOLUCAO", 85, direita},
                                        {"Ajus. Entrada", "QTDE_AJUSTE_ENTRADA", 85, direita},
                                        {"Ajus. Saída", "QTDE_AJUSTE_SAIDA", 85, direita}};
}

// The component rows under a master row: those whose parent product is of its material.
void T::ComponentesRecepcaoFisica(const ui::GridRecord& material, std::vector<ui::GridDetailRow>& rows) {
  // Taken out once and captured by value, so that the filter below compares each component row
  // with a plain number.
  const double codigo = Num(material.Value("CODIGO_MATERIAL"));
  view_RecepcaoFisica->AppendDetailRows(Q_DivergenciaRecepcaoFisicaDet, rows, [codigo](const ui::GridRecord& r) {
    // A parent product without a material is refused explicitly. Num turns a null master code into
    // 0, so treating both nulls as numbers would attach such components to a master row without a
    // code.
    const db::Value pai = r.Value("CODIGO_MATERIAL_PAI");
    return !pai.IsNull() && pai.AsFloat() == codigo;
  });
}

// Reloads both levels for the current invoice and rebuilds the expansion. The component query has
// to be open before the masters are walked, since ComponentesRecepcaoFisica takes its rows from
// it.
void T::AbreRecepcaoFisica() {
  if (!MainTable) return;
  // Both are closed before the visibility test, so that a hidden comparison does not keep the
  // previous invoice's rows; hidden, it also costs no query.
  Q_DivergenciaRecepcaoFisica.Close();
  Q_DivergenciaRecepcaoFisicaDet.Close();
  if (!grpRecepcaoFisica->Visible()) return;
  Q_DivergenciaRecepcaoFisica.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_DivergenciaRecepcaoFisica.Open();
  Q_DivergenciaRecepcaoFisicaDet.Close();
  // The same key as the master's under another parameter name, the one SqlRecepcaoFisicaDet writes
  // into its text.
  Q_DivergenciaRecepcaoFisicaDet.ParamByName("p_sequencial_nota")
      .SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_DivergenciaRecepcaoFisicaDet.Open();
  // The composition level only for an invoice with composite items; every material that has
  // components shown open.
  view_RecepcaoFisica->CollapseAllMasters();
  // Cleared at each load: otherwise the handler of an earlier invoice with composite items would
  // stay active for one that has none.
  view_RecepcaoFisica->OnGetDetailRows = nullptr;
  if (existemItensCompostos()) {
    view_RecepcaoFisica->OnGetDetailRows = [this](ui::GridView*, const ui::GridRecord& m,
                                                  std::vector<ui::GridDetailRow>& rows) {
      ComponentesRecepcaoFisica(m, rows);
    };
    for (int i = 0; i < view_RecepcaoFisica->ViewRecordCount(); ++i) {
      const ui::GridRecord m = view_RecepcaoFisica->ViewRecord(i);
      std::vector<ui::GridDetailRow> rows;
      // The rows are gathered here just to see whether the material has any; the grid asks for
      // them again through the handler when it shows the detail.
      ComponentesRecepcaoFisica(m, rows);
      if (!rows.empty()) view_RecepcaoFisica->SetMasterExpanded(m, true);
    }
  }
  // Leaves the cursor on the first material once the detail rows are set up; an empty result has
  // no row to go to.
  if (!Q_DivergenciaRecepcaoFisica.IsEmpty()) Q_DivergenciaRecepcaoFisica.First();
}

// Switches the grid between its two layouts. It sets every property in both directions, so it can
// be called repeatedly as the user changes tabs, in any order.
void TF_Nota_Entrada_Detalhe_Novo::AjustaGradeRecepcaoFisica(bool conferencia) {
  // The grid exists only after CriaRecepcaoFisica, and this may be called before it.
  if (!view_RecepcaoFisica) return;
  ui::GridColumn* produto = view_RecepcaoFisica->ColumnByFieldName("PRODUTO");
  ui::GridColumn* tolerancia = view_RecepcaoFisica->ColumnByFieldName("TOLERANCIA_DESC");
  // The return-report layout needs both the setting equal to 1 and the conference tab; in any
  // other combination the normal layout is restored.
  const bool boletim = solicita_boletim_ocorrencia == 1 && conferencia;
  // A return report on the conference tab: the outgoing invoice's band instead of the complement's
  // and the return's, and the tolerance out of the product's band.
  auto& bandas = view_RecepcaoFisica->Bands();
  // Bands 6, 7 and 8 are "NF Saída", "NF Compl." and "NF Dev." in the list given to SetBands.
  // Their columns are shown or hidden along with them below, so that no column stays visible under
  // a hidden band.
  bandas[6].Visible = boletim;
  bandas[7].Visible = bandas[8].Visible = !boletim;
  for (const char* campo : {"QUANTIDADE_SAIDA", "PESO_SAIDA"})
    if (ui::GridColumn* c = view_RecepcaoFisica->ColumnByFieldName(campo)) c->SetVisible(boletim);
  for (const char* campo : {"QUANTIDADE_COMPLEMENTO", "PESO_COMPLEMENTO", "QUANTIDADE_DEVOLUCAO", "PESO_DEVOLUCAO"})
    if (ui::GridColumn* c = view_RecepcaoFisica->ColumnByFieldName(campo)) c->SetVisible(!boletim);
  if (tolerancia) {
    // -1 takes the column out of any band and 0 puts it back under "Produto", where it was
    // created.
    tolerancia->SetBand(boletim ? -1 : 0);
    tolerancia->SetVisible(!boletim);
  }
  // bandas refers to the grid's own list; handing it back is what makes the grid take over the
  // changed visibility.
  view_RecepcaoFisica->SetBands(bandas);
  // The product column takes the room of the hidden tolerance, so the first band keeps its width.
  // With a base of 260 and the tolerance at its initial 80 it becomes 340, and it returns to 260
  // in the normal layout. The width is computed from the base, not from the present width, so
  // repeated calls do not add up.
  if (produto) produto->SetWidth(v_larguracoluna + (boletim && tolerancia ? tolerancia->Width() : 0));
}
