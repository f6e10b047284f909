/*
 * Shows one load list with its invoices and runs the platform operations on it: send, resolve,
 * cancel, and view or print the CT-e and MDF-e PDFs. B_LocalizaClick is the centre: it reads both
 * queries for FSequencialRomaneio, which must be set before the form is shown, fills the header
 * and sets the buttons. Send, resolve and cancel use a new object from Exchange, report through
 * exibirLog and then read the screen again. The ticks live in the cached SEL column, which the
 * marking buttons write and the CT-e PDF path reads.
 */
#include "freight/U_MultiCTeTela.h"

#include <QApplication>
#include <QColor>

#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO_Arquivos.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_MultiCTeMotivoCancelamento.h"
#include "platform/sys/PrivateFiles.h"

namespace {

// The cancelled platform record is left out in the join condition, not in the WHERE, so a load
// list whose record was cancelled still returns its row, with the RM columns null and the
// situation "Aguardando Envio". NVL is needed because a null SITUACAO_CANCELAMENTO compared with
// 'C' is neither true nor false, and a record that was never cancelled would drop out of the join.
const char* const kRomaneio = R"(
SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,
       REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO,
       RM.PROTOCOLO_INTEGRACAO, RM.SITUACAO_CANCELAMENTO, RM.ID_ROMANEIO_MULTICTE, RM.SITUACAO_CARGA_MULTICTE,
       RM.MDFE_NUMERO, RM.MDFE_SERIE, RM.MDFE_SITUACAO,
       CASE RM.MDFE_SITUACAO WHEN 'D' THEN 'Digitação' WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN 'Denegada'
            WHEN 'C' THEN 'Cancelada' WHEN 'E' THEN 'Encerrada' WHEN 'P' THEN 'Processamento'
            ELSE 'Não Emitido' END MDFE_DESCRICAO_SITUACAO,
       RM.MDFE_NUMERO || ' - ' || RM.MDFE_SERIE MDFE_DESCRICAO_NUMERO,
       R.SEQUENCIAL_TRANSPORTADORA || ' - ' || T.RAZAO_SOCIAL DESCRICAO_TRANSPORTADOR,
       CASE RM.SITUACAO_CARGA_MULTICTE WHEN 'NaLogistica' THEN 'Na Logística' WHEN 'CalculoFrete' THEN 'Cálculo de Frete'
            WHEN 'AgTransportador' THEN 'Aguardando Transportador' WHEN 'AgNFe' THEN 'Aguardando NFe'
            WHEN 'PendeciaDocumentos' THEN 'Pendência de Documentos'
            WHEN 'AgImpressaoDocumentos' THEN 'Aguardando Impressão dos Documentos'
            WHEN 'ProntoTransporte' THEN 'Pronto para Transporte' WHEN 'EmTransporte' THEN 'Em Transporte'
            WHEN 'LiberadoPagamento' THEN 'Liberado para Pagamento' WHEN 'Encerrada' THEN 'Encerrada'
            WHEN 'Cancelada' THEN 'Cancelada' WHEN 'AgIntegracao' THEN 'Aguardando Integração'
            WHEN 'EmTransbordo' THEN 'Em Transbordo' WHEN 'Anulada' THEN 'Anulada' WHEN 'Todas' THEN 'Todas'
            WHEN 'PermiteCTeManual' THEN 'Permite CTe Manual' WHEN 'Nova' THEN 'Nova'
            ELSE 'Aguardando Envio' END DESCR_SIT_CARGA_MULTICTE
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_VEN.ROMANEIO_MULTICTE RM ON RM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
        AND NVL(RM.SITUACAO_CANCELAMENTO, 'X') <> 'C'
 WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)";

// SEL is computed, so every open starts with the invoices in situation P or D ticked. The CT-e is
// joined by load list and order, not by invoice, so invoices of one order show the same CT-e; the
// order is SQ_PEDIDO_REMESSA_CONTA_ORDEM when filled, else the invoice's own. NOT EXISTS hides
// items of a cancelled load: if protocol 70 was cancelled, its items no longer match and the
// invoice appears without a CT-e.
const char* const kNotas = R"(
SELECT CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,
       NF.MODELO_DOCUMENTO MODELO, NF.ESPECIE, NF.SERIE_DOCUMENTO SERIE, NF.NUMERO_DOCUMENTO, NF.SITUACAO,
       SUBSTR(TALVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA, ENT.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST,
       NF.NOME_DEST, PED.NUMERO_PEDIDO, NF.ID_NOTA_FISCAL, MC.ID_ITEM_MULTICTE, MC.CTE_NUMERO, MC.CTE_SITUACAO,
       CASE WHEN MC.INTEGRADO = 1 THEN 'SIM' ELSE 'NÃO' END CTE_INTEGRADO,
       CASE MC.CTE_SITUACAO WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada'
            WHEN 'D' THEN 'Digitação' WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Rejeitada'
            WHEN 'T' THEN 'Transmitida' WHEN 'V' THEN 'Validada' WHEN 'I' THEN 'Incompleta' END DESCRICAO_CTE_SITUACAO
  FROM TALVO_VEN.ROMANEIO T
  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)
  LEFT JOIN TALVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
  LEFT JOIN TALVO_VEN.ITEM_MULTICTE MC ON MC.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
        AND MC.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
        AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO_MULTICTE RC
                         WHERE RC.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
                           AND RC.PROTOCOLO_INTEGRACAO = MC.PROTOCOLO_INTEGRACAO_CARGA
                           AND RC.SITUACAO_CANCELAMENTO = 'C')
 WHERE T.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY NF.NUMERO_DOCUMENTO)";

}  // namespace

// Builds the controls, binds the queries and then connects the handlers. Nothing is read from the
// database here, because FSequencialRomaneio is set only after construction; the first read
// happens in FormShow.
TF_MultiCTe::TF_MultiCTe(ui::Component* owner) : TF_Single_Form5(owner, "F_MultiCTe") {
  SetCaption("Multi CTe");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(900, 620);
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localiza", "Localizar Notas Fiscais", true);
  PlaceBefore(B_Localiza, B_Sair);

  auto* cabecalho = new ui::Panel(this, "pnlCabecalho", this);
  cabecalho->SetAlign(ui::Align::Top);
  cabecalho->SetHeight(64);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, cabecalho);
    l->SetCaption(texto);
    l->SetBounds(x, y, 100, 16);
  };
  auto valor = [&](const char* nome, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, cabecalho);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  rotulo("Label1", "Romaneio", 8, 8);
  lblRomaneio = valor("DBTextRomaneio", 110, 8, 120);
  rotulo("Label2", "Transportador", 8, 26);
  lblTransportador = valor("DBTextTransportador", 110, 26, 400);
  rotulo("Label3", "Placa", 8, 44);
  lblPlaca = valor("DBTextPlaca", 110, 44, 120);
  rotulo("Label4", "Sitação Carga", 250, 44);
  lblSituacaoCarga = valor("DBTextSituacaoCarga", 350, 44, 260);
  auto* mdfe = new ui::GroupBox(this, "GroupMDFeCabecalho", cabecalho);
  mdfe->SetCaption("MDFe");
  mdfe->SetBounds(640, 2, 250, 58);
  auto* l5 = new ui::Label(this, "Label5", mdfe);
  l5->SetCaption("Número");
  l5->SetBounds(8, 18, 60, 16);
  lblMDFeNumero = new ui::Label(this, "DBTextMDFeNumero", mdfe);
  lblMDFeNumero->SetBounds(80, 18, 160, 16);
  auto* l6 = new ui::Label(this, "Label6", mdfe);
  l6->SetCaption("Situação");
  l6->SetBounds(8, 36, 60, 16);
  lblMDFeSituacao = new ui::Label(this, "DBTextMDFeSituacao", mdfe);
  lblMDFeSituacao->SetBounds(80, 36, 160, 16);

  auto* baixo = new ui::Panel(this, "pnlBaixo", this);
  baixo->SetAlign(ui::Align::Bottom);
  baixo->SetHeight(250);
  b_SelecionarTodos = new ui::SpeedButton(this, "b_SelecionarTodos", baixo);
  b_SelecionarTodos->SetCaption("Todos");
  b_SelecionarTodos->SetHint("Selecionar Todos");
  b_SelecionarTodos->SetBounds(8, 4, 70, 22);
  b_DesmarcarTodos = new ui::SpeedButton(this, "b_DesmarcarTodos", baixo);
  b_DesmarcarTodos->SetCaption("Nenhum");
  b_DesmarcarTodos->SetHint("Desmarcar Todos");
  b_DesmarcarTodos->SetBounds(82, 4, 70, 22);
  b_InverterSelecao = new ui::SpeedButton(this, "b_InverterSelecao", baixo);
  b_InverterSelecao->SetCaption("Inverter");
  b_InverterSelecao->SetHint("Inverter Seleção");
  b_InverterSelecao->SetBounds(156, 4, 70, 22);
  // The groups stand 8 pixels apart, so changing one width moves those to its right: 8 + 210 = 218
  // puts the next at 226, and 226 + 310 = 536 puts the last at 544.
  auto grupo = [&](const char* nome, const char* titulo, int x, int w) {
    auto* g = new ui::GroupBox(this, nome, baixo);
    g->SetCaption(titulo);
    g->SetBounds(x, 30, w, 56);
    return g;
  };
  // x counts from the left edge of the group. Buttons are 90 wide in steps of 100, so the third
  // one, at 210, ends at 300 inside the 310 of "Operações".
  auto botao = [&](const char* nome, const char* texto, ui::GroupBox* g, int x) {
    auto* b = new ui::Button(this, nome, g);
    b->SetCaption(texto);
    b->SetBounds(x, 20, 90, 28);
    return b;
  };
  auto* gMDFe = grupo("GroupMDFe", "MDFe", 8, 210);
  btnVisualizaMDFe = botao("btnVisualizaMDFe", "Visualizar", gMDFe, 10);
  btnImprimeMDFe = botao("btnImprimeMDFe", "Imprimir", gMDFe, 110);
  auto* gOp = grupo("GroupOperacoes", "Operações", 226, 310);
  btnEnviarNFe = botao("btnEnviarNFe", "Envia", gOp, 10);
  btnResolveNFe = botao("btnResolveNFe", "Resolve", gOp, 110);
  btnCancelaNFe = botao("btnCancelaNFe", "Cancela", gOp, 210);
  auto* gCTe = grupo("GroupCTe", "CTe", 544, 210);
  btnVisualizaCTe = botao("btnVisualizaCTe", "Visualizar", gCTe, 10);
  btnImprimeCTe = botao("btnImprimeCTe", "Imprimir", gCTe, 110);
  auto* progresso = new ui::GroupBox(this, "GroupProgresso", baixo);
  progresso->SetCaption("Progresso");
  progresso->SetBounds(4, 90, 892, 156);
  RichProgresso = new ui::RichLog(this, "RichProgresso", progresso);
  RichProgresso->SetBounds(8, 18, 876, 130);

  Q_Romaneio.SetDatabase(&DataModule_Library->Database1);
  Q_Romaneio.Name = "Q_Romaneio";
  Q_Romaneio.SQL().SetText(kRomaneio);
  Q_NotasFiscais.SetDatabase(&DataModule_Library->Database1);
  Q_NotasFiscais.Name = "Q_NotasFiscais";
  Q_NotasFiscais.SQL().SetText(kNotas);
  // The selection stays in the screen: an update object without statements.
  Q_NotasFiscais.SetCachedUpdates(true);
  Q_NotasFiscais.SetUpdateObject(&UPD_NotasFiscais);
  // Runs at each open, since searching and marking both reopen the query. With no field required,
  // a tick can be posted on a row whose other columns are null, such as an invoice without a CT-e.
  Q_NotasFiscais.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  viewNotas = new ui::GridBandedTableView(this, "viewNotas", this);
  viewNotas->SetAlign(ui::Align::Client);
  viewNotas->SetBands({{"Notas Fiscais Emitidas"}, {"MultiCTe"}});
  // campo is both the field shown and the end of the column's component name, so a field can
  // appear only once. banda is the position in the SetBands list above: 0 for the invoice, 1 for
  // the platform data.
  struct Col {
    const char* campo;
    const char* titulo;
    int largura, banda;
  };
  for (const Col& c : {Col{"MODELO", "Mod.", 40, 0}, Col{"ESPECIE", "Esp", 40, 0}, Col{"SERIE", "Série", 40, 0},
                       Col{"NUMERO_DOCUMENTO", "Documento", 75, 0}, Col{"SITUACAO_NOTA", "Situação", 100, 0},
                       Col{"CODIGO_ENTIDADE_DEST", "Destinatário", 80, 0}, Col{"NOME_DEST", "Razão Social", 180, 0},
                       Col{"NUMERO_PEDIDO", "Pedido", 70, 0}, Col{"CTE_INTEGRADO", "Integrado", 60, 1},
                       Col{"SEL", "", 24, 1}, Col{"CTE_NUMERO", "CTe", 60, 1},
                       Col{"DESCRICAO_CTE_SITUACAO", "Situação CTe", 100, 1}}) {
    auto* col = new ui::GridColumn(this, std::string("viewNotas") + c.campo, viewNotas, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetBand(c.banda);
    // The tick is the one column the user can change; the others come from joined tables and are
    // for reading only.
    if (std::string(c.campo) == "SEL")
      col->SetKind(ui::ColumnKind::CheckBox);
    else
      col->SetReadOnly(true);
  }
  viewNotas->SetDataSource(&DS_NotasFiscais);

  OnShow = ui::Handler(this, &TF_MultiCTe::FormShow);
  B_Localiza->OnClick = ui::Handler(this, &TF_MultiCTe::B_LocalizaClick);
  btnEnviarNFe->OnClick = ui::Handler(this, &TF_MultiCTe::btnEnviarNFeClick);
  btnResolveNFe->OnClick = ui::Handler(this, &TF_MultiCTe::btnResolveNFeClick);
  btnCancelaNFe->OnClick = ui::Handler(this, &TF_MultiCTe::btnCancelaNFeClick);
  btnVisualizaCTe->OnClick = ui::Handler(this, &TF_MultiCTe::btnVisualizaCTeClick);
  btnImprimeCTe->OnClick = ui::Handler(this, &TF_MultiCTe::btnImprimeCTeClick);
  btnVisualizaMDFe->OnClick = ui::Handler(this, &TF_MultiCTe::btnVisualizaMDFeClick);
  btnImprimeMDFe->OnClick = ui::Handler(this, &TF_MultiCTe::btnImprimeMDFeClick);
  // The argument is the mode of MarcaNotas: 1 ticks, 0 clears and 2 inverts.
  b_SelecionarTodos->OnClick = [this](ui::Component*) { MarcaNotas(1); };
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaNotas(0); };
  b_InverterSelecao->OnClick = [this](ui::Component*) { MarcaNotas(2); };
}

// Searches at once, so captions and enabled buttons already match the load list when the user
// first sees them.
void TF_MultiCTe::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  B_LocalizaClick(this);
}

// Reads everything again from the database. It also resets the selection: ticks made by hand are
// lost and the default of kNotas returns, which happens after each send, resolve or cancel too.
void TF_MultiCTe::B_LocalizaClick(ui::Component*) {
  Q_Romaneio.Close();
  Q_Romaneio.ParamByName("sequencial_romaneio").SetAsFloat(FSequencialRomaneio);
  Q_Romaneio.Open();
  Q_NotasFiscais.Close();
  Q_NotasFiscais.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
  Q_NotasFiscais.Open();
  if (Q_Romaneio.Eof()) {
    for (ui::Label* l : {lblRomaneio, lblTransportador, lblPlaca, lblSituacaoCarga, lblMDFeNumero, lblMDFeSituacao})
      l->SetCaption("");
    return;
  }
  lblRomaneio->SetCaption(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
  lblTransportador->SetCaption(Q_Romaneio.FieldByName("DESCRICAO_TRANSPORTADOR").AsString());
  lblPlaca->SetCaption(Q_Romaneio.FieldByName("PLACA_VEICULO").AsString());
  lblSituacaoCarga->SetCaption(Q_Romaneio.FieldByName("DESCR_SIT_CARGA_MULTICTE").AsString());
  lblMDFeNumero->SetCaption(Q_Romaneio.FieldByName("MDFE_DESCRICAO_NUMERO").AsString());
  lblMDFeSituacao->SetCaption(Q_Romaneio.FieldByName("MDFE_DESCRICAO_SITUACAO").AsString());
  // The situation is empty when the load list has no platform record or only a cancelled one. Such
  // a load can just be sent; resolving and cancelling need a record, for example one in "AgNFe".
  const bool conhecida = !Q_Romaneio.FieldByName("SITUACAO_CARGA_MULTICTE").AsString().empty();
  // The caption also carries state: btnEnviarNFeClick compares it with "Reenvia" to choose between
  // a first send and a resend, so the text must be changed in both places.
  btnEnviarNFe->SetCaption(conhecida ? "Reenvia" : "Envia");
  btnResolveNFe->SetEnabled(conhecida);
  btnCancelaNFe->SetEnabled(conhecida);
  // BotoesCTe looks at the current row, so the cursor is placed before it is called.
  Q_NotasFiscais.First();
  BotoesCTe();
  // Only an authorised MDF-e can be viewed or printed; one in 'E' or 'P', or none at all, leaves
  // both buttons disabled.
  const bool mdfe = Q_Romaneio.FieldByName("MDFE_SITUACAO").AsString() == "A";
  btnVisualizaMDFe->SetEnabled(mdfe);
  btnImprimeMDFe->SetEnabled(mdfe);
}

// Enables the CT-e buttons when the current row's CT-e is authorised. Active and Eof are tested
// first so that no field is read from a closed or empty query. The buttons follow the current row,
// while the PDF is made from the ticked rows.
void TF_MultiCTe::BotoesCTe() {
  const bool cte = Q_NotasFiscais.Active() && !Q_NotasFiscais.Eof() &&
                   Q_NotasFiscais.FieldByName("CTE_SITUACAO").AsString() == "A";
  btnVisualizaCTe->SetEnabled(cte);
  btnImprimeCTe->SetEnabled(cte);
}

// Adds one line to the progress log: green for success, red for error, black for other codes.
void TF_MultiCTe::exibirLog(const std::string& texto, int cor) {
  const QColor c = cor == freight::kCorSucesso ? QColor(0, 0x80, 0) : cor == freight::kCorErro ? QColor(255, 0, 0)
                                                                                                : QColor(Qt::black);
  RichProgresso->AddLine(texto, c, cor != 0);
  // An operation runs inside its click handler, so pending events are handled here to let the line
  // appear before the operation ends.
  QApplication::processEvents();
}

// Gives each operation its own object, so nothing is carried over from the one before. The log
// callback holds a pointer to this form, so the object must not outlive it; the handlers keep it
// as a local.
freight::MultiCTe TF_MultiCTe::Exchange() {
  freight::MultiCTe m(DataModule_Library->Database1, FSequencialRomaneio);
  m.caFile = caPlataforma;
  m.exibirLog = [this](const std::string& t, int cor) { exibirLog(t, cor); };
  return m;
}

void TF_MultiCTe::btnEnviarNFeClick(ui::Component*) {
  // Only a send starts with an empty log; the other operations add to what is there.
  RichProgresso->Clear();
  auto m = Exchange();
  m.Envia(btnEnviarNFe->Caption() == "Reenvia");
  B_LocalizaClick(this);
}

void TF_MultiCTe::btnResolveNFeClick(ui::Component*) {
  // The state is tested again so that a call not coming from an enabled button does nothing.
  if (!btnResolveNFe->Enabled()) return;
  auto m = Exchange();
  try {
    m.Resolve();
  } catch (...) {
    // After a failure the screen is read again as well, and then the same exception goes on to the
    // caller.
    B_LocalizaClick(this);
    throw;
  }
  B_LocalizaClick(this);
}

// Asks for a reason, requests the cancellation and then updates the load's situation.
void TF_MultiCTe::btnCancelaNFeClick(ui::Component*) {
  if (!btnCancelaNFe->Enabled()) return;
  auto m = Exchange();
  m.CarregaCabecalho();
  // Taken before the dialog opens, so the request and the update below work on the same load
  // whatever happens meanwhile.
  const double protocolo = m.ProtocoloCarga();
  auto* dialogo = ui::Form::Create<TF_MultiCTeMotivoCancelamento>(this);
  if (dialogo->ShowModal() == ui::mrOk) {
    try {
      // A failure here is written to the log and not passed on, so the update and the new search
      // below still run.
      m.SolicitaCancelamentoCarga(protocolo, dialogo->Motivo(), UsuarioAtual());
    } catch (const std::exception& e) {
      exibirLog(" ", freight::kCorProgresso);
      exibirLog(std::string("Erro no cancelamento da Carga. (\n") + e.what() + "\n)", freight::kCorErro);
    }
  }
  // Runs even when the user leaves the dialog without confirming or the request fails, so the
  // screen shows the latest situation. A protocol of 0 means there is no load to ask about.
  if (protocolo > 0) m.AtualizaSituacaoCarga(protocolo);
  B_LocalizaClick(this);
}

// Sets SEL over the invoices. Modes 0 and 1 reopen the query first; mode 2 works on the rows as
// they stand, because it needs the ticks the user has made.
void TF_MultiCTe::MarcaNotas(int valor) {
  if (valor == 2) {
    // Invert, without reading the invoices again.
    if (!Q_NotasFiscais.Active()) return;
    // The loop moves the cursor of the grid's own query, so the user's row is remembered and
    // restored afterwards.
    const auto marca = Q_NotasFiscais.GetBookmark();
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
      Q_NotasFiscais.Edit();
      Q_NotasFiscais.FieldByName("SEL").SetAsInteger(Q_NotasFiscais.FieldByName("SEL").AsInteger() == 1 ? 0 : 1);
      Q_NotasFiscais.Post();
    }
    if (Q_NotasFiscais.BookmarkValid(marca)) Q_NotasFiscais.GotoBookmark(marca);
    return;
  }
  // Read again: unsaved selections are lost.
  Q_NotasFiscais.Close();
  Q_NotasFiscais.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
  Q_NotasFiscais.Open();
  int n = Q_NotasFiscais.RecordCount();
  // Asked only when ticking more than 50 invoices: 50 are ticked without a question, 51 bring it
  // up. Answering no keeps n at the full count.
  if (n > 50 && valor == 1 &&
      Application->MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção",
                              ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
    n = 50;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
      const std::string situacao = Q_NotasFiscais.FieldByName("SITUACAO").AsString();
      if (situacao != "A" && situacao != "T") continue;
      Q_NotasFiscais.Edit();
      Q_NotasFiscais.FieldByName("SEL").SetAsInteger(0);
      Q_NotasFiscais.Post();
    }
  }
  int i = 0;
  // i counts rows from the top, in order of NUMERO_DOCUMENTO. With 120 invoices and the limit
  // accepted, this pass stops after the fiftieth; otherwise n is the record count and it reaches
  // the end.
  for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof() && i < n; Q_NotasFiscais.Next(), ++i) {
    Q_NotasFiscais.Edit();
    Q_NotasFiscais.FieldByName("SEL").SetAsInteger(valor);
    Q_NotasFiscais.Post();
  }
  Q_NotasFiscais.First();
}

// Walks the query and restores the current row. A closed query counts as 0, which CTesSelecionados
// turns into its "nothing selected" error before it touches a row.
int TF_MultiCTe::QuantidadeSelecionados() {
  if (!Q_NotasFiscais.Active()) return 0;
  int n = 0;
  const auto marca = Q_NotasFiscais.GetBookmark();
  for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
    n += Q_NotasFiscais.FieldByName("SEL").AsInteger() == 1;
  if (Q_NotasFiscais.BookmarkValid(marca)) Q_NotasFiscais.GotoBookmark(marca);
  return n;
}

// Writes the stored PDF of one document to the temporary directory and returns its path, or an
// empty string when no record has that id. The id belongs to a different table by tipo:
// ID_ITEM_MULTICTE for 0 (CT-e), ID_ROMANEIO_MULTICTE for 1 (MDF-e).
std::string TF_MultiCTe::GravaPdfTemporario(double idDocumento, int tipo) {
  try {
    // Installation is tried when either library fails to load; if it throws, the user gets the
    // single message below in place of the technical one.
    if (!DllCarregavel("PDFSplitMerge.DLL") || !DllCarregavel("pdfkit.dll")) InstalaBibliotecasPdf(0);
  } catch (const std::exception&) {
    throw freight::ErroMultiCTe(
        "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ");
  }
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(tipo == 0 ? "SELECT IM.CTE_PDF ARQUIVO, 'CTe_' || IM.CTE_NUMERO NOME_ARQUIVO "
                              "FROM TALVO_VEN.ITEM_MULTICTE IM WHERE IM.ID_ITEM_MULTICTE = :ID_DOCUMENTO"
                            : "SELECT RM.MDFE_PDF ARQUIVO, 'MDFe_' || RM.MDFE_NUMERO NOME_ARQUIVO "
                              "FROM TALVO_VEN.ROMANEIO_MULTICTE RM WHERE RM.ID_ROMANEIO_MULTICTE = :ID_DOCUMENTO");
  q.ParamByName("ID_DOCUMENTO").SetAsFloat(idDocumento);
  q.Open();
  if (q.Eof()) return {};
  // The parts are simply joined, so DiretorioTemporario has to end with a separator. CT-e 123
  // becomes CTe_123.PDF, and making it again replaces the earlier file.
  const QString caminho = QString::fromStdString(DiretorioTemporario()) +
                          QString::fromStdString(q.FieldByName("NOME_ARQUIVO").AsString()).trimmed() +
                          QStringLiteral(".PDF");
  const db::Value arquivo = q.FieldByName("ARQUIVO").Value();
  std::string_view bytes;
  if (arquivo.IsBlob()) {
    const auto& b = arquivo.AsBlob();
    // The view borrows the bytes held by arquivo and copies nothing, so arquivo must stay alive
    // until the file is written.
    bytes = std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // Written new and renamed over the name: a link planted at it is replaced, never followed.
  try {
    sys::WriteFileSafely(caminho.toStdString(), bytes);
  } catch (const sys::PrivateFileError& e) {
    throw freight::ErroMultiCTe(std::string("Falha ao gravar o arquivo PDF. ") + e.what());
  }
  return caminho.toStdString();
}

// Returns the item ids of the ticked rows that have a CT-e number. No tick at all is an error, but
// ticked rows without a number are passed over: three ticks, one of them without a CT-e, give two
// ids, and the list can even be empty.
std::vector<double> TF_MultiCTe::CTesSelecionados() {
  if (QuantidadeSelecionados() == 0)
    throw freight::ErroMultiCTe("Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe");
  const auto marca = Q_NotasFiscais.GetBookmark();
  std::vector<double> ids;
  for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
    if (Q_NotasFiscais.FieldByName("SEL").AsInteger() == 1 && Q_NotasFiscais.FieldByName("CTE_NUMERO").AsFloat() > 0)
      ids.push_back(Q_NotasFiscais.FieldByName("ID_ITEM_MULTICTE").AsFloat());
  if (Q_NotasFiscais.BookmarkValid(marca)) Q_NotasFiscais.GotoBookmark(marca);
  return ids;
}

// acao 0 prints and any other value views; tipo 0 takes the ticked CT-es and any other value the
// MDF-e of the header, which needs no tick.
void TF_MultiCTe::ImprimeVisualizaPdf(int acao, int tipo) {
  std::vector<std::string> arquivos;
  if (tipo == 0) {
    // The selected rows with a CT-e, in the grid's order.
    const std::vector<double> ids = CTesSelecionados();
    for (const double id : ids)
      if (auto c = GravaPdfTemporario(id, 0); !c.empty()) arquivos.push_back(std::move(c));
  } else if (Q_Romaneio.Active() && !Q_Romaneio.Eof()) {
    if (auto c = GravaPdfTemporario(Q_Romaneio.FieldByName("ID_ROMANEIO_MULTICTE").AsFloat(), 1); !c.empty())
      arquivos.push_back(std::move(c));
  }
  // Covers ticks without any CT-e number and a header query that is closed or empty, so JuntaPdfs
  // receives at least one file.
  if (arquivos.empty()) throw freight::ErroMultiCTe("Nenhum arquivo pdf foi gerado.");
  // A single document goes through the merge too, so the file printed or opened is the merged one
  // in each case.
  const std::string junto = JuntaPdfs(arquivos, "Merge.pdf");
  if (junto.empty()) throw freight::ErroMultiCTe("Nenhum arquivo pdf foi gerado.");
  // The desktop may have no program for PDF files: said, not passed over.
  if (acao == 0 ? !ImprimeArquivo(junto) : !AbreArquivo(junto))
    throw freight::ErroMultiCTe(std::string(acao == 0 ? "Nenhum programa desta estação imprimiu o arquivo "
                                                      : "Nenhum programa desta estação abriu o arquivo ") + junto + ".");
}

// Turns any failure of the PDF path into a log entry, so the click handlers throw nothing for it.
// prefixo must end with an open parenthesis, which is closed after the message: "Erro ao Imprimir
// CTe. (", the message, then ")".
void TF_MultiCTe::Pdf(int acao, int tipo, const std::string& prefixo) {
  try {
    ImprimeVisualizaPdf(acao, tipo);
  } catch (const std::exception& e) {
    exibirLog(" ", freight::kCorProgresso);
    exibirLog(prefixo + "\n" + e.what() + "\n)", freight::kCorErro);
  }
}

// The first argument of Pdf is the action (1 views, 0 prints) and the second the document (0 CT-e,
// 1 MDF-e); the four handlers cover the combinations.
void TF_MultiCTe::btnVisualizaCTeClick(ui::Component*) {
  if (btnVisualizaCTe->Enabled()) Pdf(1, 0, "Erro ao Visualizar CTe. (");
}
void TF_MultiCTe::btnImprimeCTeClick(ui::Component*) {
  if (btnImprimeCTe->Enabled()) Pdf(0, 0, "Erro ao Imprimir CTe. (");
}
void TF_MultiCTe::btnVisualizaMDFeClick(ui::Component*) {
  if (btnVisualizaMDFe->Enabled()) Pdf(1, 1, "Erro ao Visualizar MDFe. (");
}
void TF_MultiCTe::btnImprimeMDFeClick(ui::Component*) {
  if (btnImprimeMDFe->Enabled()) Pdf(0, 1, "Erro ao Imprimir MDFe. (");
}
