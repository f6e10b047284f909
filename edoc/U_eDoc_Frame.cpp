/*
 * Runs the electronic-document manager window: builds its queries, pages and buttons, opens it for
 * one invoice, a load list or a purchase order, and turns ticked rows into the selection that
 * operations work on. Each entry opens its own query, then the parameters and emission modes,
 * before ShowModal hands control to the handlers. Ticks stay in the cached rows; selecionarNFe and
 * selecionarCTe copy the ticked identifiers to scratch key 1 and reopen the selection query. The
 * first open list with rows, found by DocumentoCorrente, supplies the company used for the
 * parameters, so a list must be open before they are read.
 */
#include "edoc/U_eDoc_Frame.h"

#include <QTextCursor>
#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_Frame_Sql.h"
#include "edoc/U_eDoc_MDFe_Sql.h"
#include "edoc/U_eDocObservacao.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;
TF_eDoc* F_eDoc = nullptr;

namespace {

// The button area of 56 pixels plus the 156 of pnlGerenciador. ModoImpressaoOuOperacoes takes this
// height off the window when the panel is hidden, so the three values belong together.
constexpr int kAlturaPanel1 = 212;
constexpr const char* kNenhumDocumento = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
// The value vIdentificador must hold for gerenciarNFe to look for an imported purchase invoice as
// well; the comparison is exact.
constexpr const char* kIdentificadorNotaEntrada = "Ex_F_Nota_Entrada_Novo";

// Works byte by byte, so the result has the length of the input and a position found in it also
// fits the original text, which VerificaCertificadoVencido relies on. The unsigned char parameter
// matters: toupper is undefined for the negative values that accented bytes can have.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  // Text made only of blanks ends here; going on would pass npos to substr, which throws.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Ticking posts the row: the columns of outer joins need not hold a value.
void LiberaCampos(db::DataSet& ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
}

// The update object of the work lists: ticks stay in the screen, nothing is written.
db::UpdateSQL& SemGravacao() {
  // One object can serve all the tickable queries because it holds no statement and so nothing
  // that belongs to one of them.
  static db::UpdateSQL u;
  return u;
}

// owner is the component the button is registered under, pai the widget that holds it and from
// which x and y are measured.
ui::Button* Botao(ui::Component* owner, const char* nome, const char* texto, QWidget* pai, int x, int y,
                  int largura = 75) {
  auto* b = new ui::Button(owner, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, largura, 25);
  return b;
}

ui::Label* Rotulo(ui::Component* owner, const char* nome, const char* texto, QWidget* pai, int x, int y) {
  auto* l = new ui::Label(owner, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, 120, 16);
  return l;
}

struct ColunaGrade {
  const char* campo;
  const char* titulo;
  int largura;
};

// Column components are named from the grid's name plus the field, "DBTVRomaneioSEL" for example,
// so a field can appear only once per grid. The data source is attached last, when the columns
// exist.
ui::GridTableView* Grade(ui::Component* owner, const std::string& nome, QWidget* pai, db::DataSource* ds,
                         std::initializer_list<ColunaGrade> colunas) {
  auto* g = new ui::GridTableView(owner, nome, pai);
  g->SetAlign(ui::Align::Client);
  for (const ColunaGrade& c : colunas) {
    auto* col = new ui::GridColumn(owner, nome + c.campo, g, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // The tick is the one column the user can edit; the others are read-only.
    if (std::string(c.campo) == "SEL") {
      col->SetKind(ui::ColumnKind::CheckBox);
    } else {
      col->SetReadOnly(true);
    }
  }
  g->SetDataSource(ds);
  return g;
}

}  // namespace

// --- construction ---------------------------------------------------------------------

TF_eDoc_Frame::TF_eDoc_Frame(ui::Component* owner, std::string_view name) : TF_Single_Form5(owner, name) {
  SetCaption("Gerenciador e-Doc");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(997, 607);
  // The order matters: MontaPaginas creates its tabs inside PageControl1, which MontaLayout makes.
  // The events are attached last, when the queries and controls they use exist.
  MontaConsultas();
  MontaLayout();
  MontaPaginas();
  MontaPaginaMDFe();
  OnCreate = ui::Handler(this, &TF_eDoc_Frame::FormCreate);
  OnShow = ui::Handler(this, &TF_eDoc_Frame::FormShow);
  // The close action is left as it arrives; only the sender is passed on.
  OnClose = [this](ui::Component* sender, ui::CloseAction&) { FormClose(sender); };
}

TF_eDoc_Frame::~TF_eDoc_Frame() = default;

// Gives each query its database, name and SQL from one table, so a new work list needs one more
// row here. Q_Cte and Q_Viagem share a statement, as do Q_NFe and Q_NFSe; they differ in the
// parameters set before opening.
void TF_eDoc_Frame::MontaConsultas() {
  db::Database* banco = &DataModule_Library->Database1;
  struct Consulta {
    db::Query* q;
    const char* nome;
    const char* sql;
    bool marcavel;
  } const consultas[] = {
      {&Q_NFe, "Q_NFe", edoc_sql::kNFe, true},
      {&Q_Romaneio, "Q_Romaneio", edoc_sql::kRomaneio, true},
      {&Q_OrdemCompra, "Q_OrdemCompra", edoc_sql::kOrdemCompra, true},
      {&Q_Cte, "Q_Cte", edoc_sql::kViagemCteNfe, true},
      {&Q_Viagem, "Q_Viagem", edoc_sql::kViagemCteNfe, true},
      {&Q_NFSe, "Q_NFSe", edoc_sql::kNFe, true},
      {&Q_MDFe, "Q_MDFe", edoc_sql::kMDFe, true},
      {&Q_NotasDestinadas, "Q_NotasDestinadas", edoc_sql::kNotasDestinadas, false},
      {&Q_Parametros, "Q_Parametros", edoc_sql::kParametros, false},
      {&Q_ParametrosVendas, "Q_ParametrosVendas", edoc_sql::kParametrosVendas, false},
      {&Q_NFeSelecionada, "Q_NFeSelecionada", edoc_sql::kNFeSelecionada, true},
      {&Q_CTeSelecionado, "Q_CTeSelecionado", edoc_sql::kCTeSelecionado, false},
      {&Q_Observacoes, "Q_Observacoes", edoc_sql::kObservacoes, true},
      {&Q_UsuarioPreferencias, "Q_UsuarioPreferencias", edoc_sql::kUsuarioPreferencias, false},
      {&Q_ParametrosPlugBoleto, "Q_ParametrosPlugBoleto", edoc_sql::kParametrosPlugBoleto, false},
  };
  for (const Consulta& c : consultas) {
    c.q->SetDatabase(banco);
    c.q->Name = c.nome;
    c.q->SQL().SetText(c.sql);
    // A tickable query keeps its edits in the cache, so posting a changed SEL touches only the
    // rows in memory. Leaving marcavel false for a list with a SEL column would take that away.
    if (c.marcavel) {
      c.q->SetCachedUpdates(true);
      c.q->SetUpdateObject(&SemGravacao());
      c.q->AfterOpen = LiberaCampos;
    }
  }
  // The preference row is written through its own update object.
  static db::UpdateSQL preferencias;
  preferencias.ModifySQL.SetText(
      "UPDATE TALVO.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, "
      "IMPRESSORA = :IMPRESSORA, ID_ENTIDADE = :ID_ENTIDADE "
      "WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS");
  preferencias.InsertSQL.SetText(
      "INSERT INTO TALVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, "
      "ID_ENTIDADE) VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)");
  Q_UsuarioPreferencias.SetCachedUpdates(true);
  // The query receives only the address of the update object, which is why that object is static:
  // it must outlive this function.
  Q_UsuarioPreferencias.SetUpdateObject(&preferencias);
  // A new preference row gets its key from the sequence at insertion, since the insert statement
  // above expects a value for it, and starts with the print option off.
  Q_UsuarioPreferencias.AfterInsert = [](db::DataSet& ds) {
    ds.FieldByName("ID_USUARIO_PREFERENCIAS").SetAsFloat(ProximaSequencia("TALVO.SQ_USUARIO_PREFERENCIAS"));
    ds.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
  };
  // These assignments replace the LiberaCampos handler set in the loop above. Q_NFeAfterOpen and
  // Q_RomaneioAfterOpen therefore call LiberaCampos themselves; without that call, ticking could
  // fail on an empty required column.
  Q_NFe.AfterOpen = [this](db::DataSet& ds) { Q_NFeAfterOpen(ds); };
  Q_OrdemCompra.AfterOpen = [this](db::DataSet& ds) { Q_NFeAfterOpen(ds); };
  Q_Romaneio.AfterOpen = [this](db::DataSet& ds) { Q_RomaneioAfterOpen(ds); };
  Q_Romaneio.AfterScroll = [this](db::DataSet& ds) { Q_RomaneioAfterScroll(ds); };
}

// Builds the part of the window that is common to the pages; the tabs get their contents in
// MontaPaginas. The handlers are attached at the end, once the buttons they belong to exist.
void TF_eDoc_Frame::MontaLayout() {
  pnlAlerta = new ui::Panel(this, "pnlAlerta", this);
  pnlAlerta->SetAlign(ui::Align::Top);
  pnlAlerta->SetHeight(26);
  pnlAlerta->SetColor(QColor(255, 255, 200));
  lblTextoDocumentosPendentes = Rotulo(this, "lblTextoDocumentosPendentes", "", pnlAlerta, 8, 5);
  lblTextoDocumentosPendentes->SetWidth(600);
  btnContingencia = new ui::SpeedButton(this, "btnContingencia", pnlAlerta);
  btnContingencia->SetHint("Visualizar e Transmitir Documentos EPEC não Autorizados");
  btnContingencia->SetCaption("Transmitir");
  btnContingencia->SetBounds(620, 1, 100, 24);

  pnlVerificaCertificado = new ui::Panel(this, "pnlVerificaCertificado", this);
  pnlVerificaCertificado->SetAlign(ui::Align::Top);
  pnlVerificaCertificado->SetHeight(20);
  lblInfoCertificado = new ui::Label(this, "lblInfoCertificado", pnlVerificaCertificado);
  lblInfoCertificado->SetAlign(ui::Align::Client);
  lblInfoCertificado->SetAlignment(Qt::AlignCenter);
  lblInfoCertificado->SetFontColor(QColor(255, 0, 0));
  lblInfoCertificado->SetFontBold(true);

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Top);
  PageControl1->SetHeight(225);

  Panel4 = new ui::Panel(this, "Panel4", this);
  Panel4->SetAlign(ui::Align::Top);
  Panel4->SetHeight(30);
  auto botaoSelecao = [&](const char* nome, const char* texto, int x) {
    auto* b = new ui::SpeedButton(this, nome, Panel4);
    b->SetCaption(texto);
    b->SetHint(texto);
    // The buttons are 120 wide with 4 pixels between them: 4 + 120 + 4 = 128 is the left edge of
    // the second. The export button at 376 is the last one and gets 150.
    b->SetBounds(x, 3, x == 376 ? 150 : 120, 24);
    return b;
  };
  b_SelecionarTodos = botaoSelecao("b_SelecionarTodos", "Selecionar Todos", 4);
  b_DesmarcarTodos = botaoSelecao("b_DesmarcarTodos", "Desmarcar Todos", 128);
  b_InverterSelecao = botaoSelecao("b_InverterSelecao", "Inverter Seleção", 252);
  btnExportaRomaneioExcel = botaoSelecao("btnExportaRomaneioExcel", "Exportar para Excel", 376);
  // Hidden until gerenciarRomaneio shows it; the invoice and purchase-order entries hide it again.
  btnExportaRomaneioExcel->SetVisible(false);

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(kAlturaPanel1);
  // One row of buttons: operations, the printed document and the extras.
  lblOperacoes = Rotulo(this, "lblOperacoes", "Operações", Panel1, 8, 4);
  LblDanfeDacte = Rotulo(this, "LblDanfeDacte", "DANFE", Panel1, 273, 4);
  lblExtras = Rotulo(this, "lblExtras", "Extras", Panel1, 430, 4);
  btnEnvia = Botao(this, "btnEnvia", "Envia", Panel1, 8, 22, 62);
  btnResolve = Botao(this, "btnResolve", "Resolve", Panel1, 73, 22, 62);
  btnCancela = Botao(this, "btnCancela", "Cancela", Panel1, 138, 22, 62);
  btnInutiliza = Botao(this, "btnInutiliza", "Inutiliza", Panel1, 203, 22, 65);
  // Lies exactly over btnInutiliza. PageControl1Change shows one and hides the other, and a new
  // page branch there has to do the same or the two overlap.
  btnEncerra = Botao(this, "btnEncerra", "Encerra", Panel1, 203, 22, 65);
  btnEncerra->SetVisible(false);
  btnPreview = Botao(this, "btnPreview", "Preview", Panel1, 273, 22, 70);
  btnImprime = Botao(this, "btnImprime", "Imprime", Panel1, 348, 22, 70);
  btnReenvia = Botao(this, "btnReenvia", "Reenvia Email", Panel1, 430, 22, 90);
  btnExporta = Botao(this, "btnExporta", "Exporta XML", Panel1, 523, 22, 85);
  BtnCertificados = Botao(this, "BtnCertificados", "Certificados", Panel1, 611, 22, 80);
  BtnMonitoramento = Botao(this, "BtnMonitoramento", "Monitoramento", Panel1, 611, 22, 80);
  BtnMonitoramento->SetVisible(false);
  btnDocumentos = Botao(this, "btnDocumentos", "Documentos", Panel1, 694, 22, 80);
  btnComprovante = Botao(this, "btnComprovante", "Comprovantes", Panel1, 777, 22, 90);
  btnTermoCompromisso = Botao(this, "btnTermoCompromisso", "Termo Compromisso", Panel1, 870, 22, 120);

  pnlGerenciador = new ui::Panel(this, "pnlGerenciador", Panel1);
  pnlGerenciador->SetBounds(0, 56, 997, 156);
  GroupProgresso = new ui::GroupBox(this, "GroupProgresso", pnlGerenciador);
  GroupProgresso->SetCaption("Progresso");
  GroupProgresso->SetBounds(4, 0, 600, 154);
  RichProgresso = new ui::RichLog(this, "RichProgresso", GroupProgresso);
  RichProgresso->SetBounds(8, 18, 584, 128);
  GroupGerenciador = new ui::GroupBox(this, "GroupGerenciador", pnlGerenciador);
  GroupGerenciador->SetCaption("Gerenciador e-Doc");
  GroupGerenciador->SetBounds(608, 0, 385, 154);
  Rotulo(this, "lblCaptionAmbiente", "Ambiente", GroupGerenciador, 8, 20);
  Rotulo(this, "lblCaptionModo", "Modo", GroupGerenciador, 8, 44);
  Rotulo(this, "lblCaptionSefaz", "Situação SEFAZ", GroupGerenciador, 8, 70);
  Label22 = Rotulo(this, "Label22", "Situação SCAN", GroupGerenciador, 8, 92);
  lblAmbiente = Rotulo(this, "lblAmbiente", "", GroupGerenciador, 110, 20);
  comboModo = new ui::ComboBox(this, "comboModo", GroupGerenciador);
  comboModo->SetStyle(ui::ComboStyle::DropDownList);
  comboModo->SetBounds(110, 40, 150, 22);
  btnAtualizaStatus = Botao(this, "btnAtualizaStatus", "Atualiza", GroupGerenciador, 268, 40, 70);
  lblSefaz = Rotulo(this, "lblSefaz", "", GroupGerenciador, 110, 70);
  lblSefaz->SetWidth(270);
  lblScan = Rotulo(this, "lblScan", "", GroupGerenciador, 110, 92);
  lblScan->SetWidth(270);
  GroupBoxMotivoContingencia = new ui::GroupBox(this, "GroupBoxMotivoContingencia", GroupGerenciador);
  GroupBoxMotivoContingencia->SetCaption("Motivo Contingência");
  GroupBoxMotivoContingencia->SetBounds(4, 108, 376, 44);
  GroupBoxMotivoContingencia->SetVisible(false);
  ComboBoxMotivoContingencia = new ui::ComboBox(this, "ComboBoxMotivoContingencia", GroupBoxMotivoContingencia);
  ComboBoxMotivoContingencia->SetBounds(8, 16, 360, 22);

  pnlStatusComunicacaoManager = new ui::Panel(this, "pnlStatusComunicacaoManager", pnlGerenciador);
  pnlStatusComunicacaoManager->SetAlign(ui::Align::Client);
  pnlStatusComunicacaoManager->SetVisible(false);
  MemoMensagemFalhaComunicacao = new ui::Memo(this, "MemoMensagemFalhaComunicacao", pnlStatusComunicacaoManager);
  MemoMensagemFalhaComunicacao->SetAlign(ui::Align::Client);
  MemoMensagemFalhaComunicacao->SetReadOnly(true);
  MemoMensagemFalhaComunicacao->SetFontColor(QColor(255, 0, 0));
  // Kept beneath the progress and manager groups until ExibeAvisoComunicacao raises it over them.
  pnlStatusComunicacaoManager->lower();

  Pnl_Impressao = new ui::Panel(this, "Pnl_Impressao", this);
  Pnl_Impressao->SetAlign(ui::Align::Top);
  Pnl_Impressao->SetHeight(60);
  Pnl_Impressao->SetVisible(false);
  Rotulo(this, "lblOperacoesPy", "Operações", Pnl_Impressao, 14, 4);
  Rotulo(this, "lblCancelamentoPy", "Cancelamento", Pnl_Impressao, 110, 4);
  Rotulo(this, "lblExtrasPy", "Extras", Pnl_Impressao, 280, 4);
  btnImprimeNota = Botao(this, "btnImprimeNota", "Imprime", Pnl_Impressao, 11, 24);
  BtnCancelaIntegral = Botao(this, "BtnCancelaIntegral", "Integral", Pnl_Impressao, 110, 24);
  BtnCancelaFormulario = Botao(this, "BtnCancelaFormulario", "Formulário", Pnl_Impressao, 190, 24);
  btnComprovantePy = Botao(this, "btnComprovantePy", "Comprovante", Pnl_Impressao, 280, 24, 90);
  btnDocumentosPy = Botao(this, "btnDocumentosPy", "Documentos", Pnl_Impressao, 375, 24, 90);
  Rotulo(this, "lblCaptionDataCertificado", "Data Certificado", Pnl_Impressao, 600, 28);
  lblInfoDataCertificado = Rotulo(this, "lblInfoDataCertificado", "", Pnl_Impressao, 710, 28);
  lblInfoDataCertificado->SetWidth(200);

  ppChaveAcesso = new ui::PopupMenu(this, "ppChaveAcesso");
  CopiarChaveAcesso1 = new ui::MenuItem(this, "CopiarChaveAcesso1");
  ppChaveAcesso->Add(CopiarChaveAcesso1);
  CopiarChaveAcesso1->SetCaption("Copiar Chave Acesso");
  CopiarChaveAcesso1->OnClick = ui::Handler(this, &TF_eDoc_Frame::CopiarChaveAcesso1Click);

  TimerAtualizaStatus = new ui::Timer(this, "TimerAtualizaStatus");
  // 180 000 ms, three minutes. The handler turns btnAtualizaStatus on again and stops the timer,
  // so each start gives a single tick.
  TimerAtualizaStatus->SetInterval(180000);
  TimerAtualizaStatus->OnTimer = ui::Handler(this, &TF_eDoc_Frame::TimerAtualizaStatusTimer);
  TimerStandBy = new ui::Timer(this, "TimerStandBy");
  // Stays off until HabilitarControleContingenciaEPEC sets the company's own interval and starts
  // it; the minute set here is only the initial value.
  TimerStandBy->SetEnabled(false);
  TimerStandBy->SetInterval(60000);
  TimerStandBy->OnTimer = ui::Handler(this, &TF_eDoc_Frame::TimerStandByTimer);

  btnAtualizaStatus->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnAtualizaStatusClick);
  b_SelecionarTodos->OnClick = ui::Handler(this, &TF_eDoc_Frame::b_SelecionarTodosClick);
  b_DesmarcarTodos->OnClick = ui::Handler(this, &TF_eDoc_Frame::b_DesmarcarTodosClick);
  b_InverterSelecao->OnClick = ui::Handler(this, &TF_eDoc_Frame::b_InverterSelecaoClick);
  btnEnvia->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnEnviaClick);
  // The operations of later versions say so when clicked.
  for (ui::ButtonBase* b :
       std::initializer_list<ui::ButtonBase*>{btnEncerra, btnPreview,
                                              btnImprime, BtnCertificados,
                                              })
    b->OnClick = ui::Handler(this, &TF_eDoc_Frame::NaoDisponivelClick);
  // The follow-ups of billing on the load-list page (U_eDoc_Monitoramento.cpp).
  BtnMonitoramento->OnClick = ui::Handler(this, &TF_eDoc_Frame::BtnMonitoramentoClick);
  btnTermoCompromisso->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnTermoCompromissoClick);
  btnExportaRomaneioExcel->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnExportaRomaneioExcelClick);
  // Documents, receipts and the print-only panel (U_eDocDocumentos, U_eDocComprovantes, U_eDocFormulario).
  btnDocumentos->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnDocumentosClick);
  btnDocumentosPy->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnDocumentosClick);
  btnComprovante->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnComprovanteClick);
  btnComprovantePy->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnComprovanteClick);
  btnImprimeNota->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnImprimeNotaClick);
  BtnCancelaIntegral->OnClick = ui::Handler(this, &TF_eDoc_Frame::BtnCancelaIntegralClick);
  BtnCancelaFormulario->OnClick = ui::Handler(this, &TF_eDoc_Frame::BtnCancelaFormularioClick);
  btnCancela->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnCancelaClick);
  btnResolve->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnResolveClick);
  btnInutiliza->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnInutilizaClick);
  btnContingencia->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnContingenciaClick);
  btnReenvia->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnReenviaClick);
  btnExporta->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnExportaClick);
  comboModo->OnChange = ui::Handler(this, &TF_eDoc_Frame::comboModoChange);
  comboModo->OnSelect = ui::Handler(this, &TF_eDoc_Frame::comboModoCloseUp);
}

void TF_eDoc_Frame::MontaPaginas() {
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* p = new ui::TabSheet(this, nome, PageControl1);
    p->SetCaption(titulo);
    return p;
  };
  TabSheetNFe = pagina("TabSheetNFe", "NFe");
  TabSheetCTe = pagina("TabSheetCTe", "CTe");
  TabSheetNFSe = pagina("TabSheetNFSe", "NFSe");
  TabSheetRomaneio = pagina("TabSheetRomaneio", "Romaneio");
  TabSheetOrdemCompra = pagina("TabSheetOrdemCompra", "Ordem de Compra");
  TabSheetViagem = pagina("TabSheetViagem", "Viagem");
  TabSheetMDFe = pagina("TabSheetMDFe", "MDFe");
  TabSheetDFe = pagina("TabSheetDFe", " DFe ");

  // NF-e page: the note's fields.
  struct Campo {
    const char* rotulo;
    const char* campo;
    int x, y, largura;
  } const campos[] = {
      {"ID", "ID_NOTA_FISCAL", 8, 8, 80},           {"Tipo", "TIPO", 100, 8, 80},
      {"Documento", "NUMERO_DOCUMENTO", 190, 8, 90}, {"Entidade", "ID_ENTIDADE_DEST", 290, 8, 80},
      {"Razão Social", "NOME_DEST", 380, 8, 300},   {"Data Emissão", "DATA_EMISSAO", 690, 8, 120},
      {"Valor", "VALOR_TOTAL", 820, 8, 100},        {"Situação", "SITUACAO_NOTA", 8, 52, 160},
      {"Modo", "MODO", 180, 52, 100},                {"Protocolo", "PROTOCOLO", 290, 52, 260},
      {"Feito por", "USUARIO_CRIACAO", 560, 52, 120},
  };
  // The authorisation protocol has a panel of its own: a cancellation puts its group in its place.
  PnlProtocolo = new ui::Panel(this, "PnlProtocolo", TabSheetNFe);
  PnlProtocolo->SetBevelOuter(ui::BevelKind::None);
  for (const Campo& c : campos) {
    // The protocol is the exception among the fields: its panel takes the position from the table
    // (290, 52), and label and text then sit at 0, 0 inside that panel.
    const bool protocolo = std::string(c.campo) == "PROTOCOLO";
    QWidget* pai = protocolo ? static_cast<QWidget*>(PnlProtocolo) : TabSheetNFe;
    const int x = protocolo ? 0 : c.x, y = protocolo ? 0 : c.y;
    if (protocolo) PnlProtocolo->SetBounds(c.x, c.y, c.largura, 36);
    Rotulo(this, (std::string("lblNFe") + c.campo).c_str(), c.rotulo, pai, x, y);
    auto* t = new ui::DBText(this, std::string("DBTextNFe") + c.campo, pai);
    t->SetBounds(x, y + 18, c.largura, 18);
    t->SetField(ui::BindField(&DS_NFe, c.campo));
  }
  Rotulo(this, "lblNFeChave", "Chave de Acesso", TabSheetNFe, 8, 96);
  DBText4 = new ui::DBText(this, "DBText4", TabSheetNFe);
  DBText4->SetBounds(8, 114, 400, 18);
  DBText4->SetField(ui::BindField(&DS_NFe, "CHAVE_ACESSO"));
  // Qt emits customContextMenuRequested only under this policy. The signal is connected at the end
  // of this method and opens the menu that copies the access key.
  DBText4->setContextMenuPolicy(Qt::CustomContextMenu);
  GroupCancelamento = new ui::GroupBox(this, "GroupCancelamento", TabSheetNFe);
  GroupCancelamento->SetCaption("Cancelamento");
  GroupCancelamento->SetBounds(420, 96, 500, 60);
  GroupCancelamento->SetVisible(false);
  Rotulo(this, "lblCancProtocolo", "Protocolo", GroupCancelamento, 8, 16);
  auto* protCanc = new ui::DBText(this, "DBTextProtocoloCancelamento", GroupCancelamento);
  protCanc->SetBounds(8, 34, 280, 18);
  protCanc->SetField(ui::BindField(&DS_NFe, "PROTOCOLO_CANCELAMENTO"));
  Rotulo(this, "lblCancFeitoPor", "Feito por", GroupCancelamento, 300, 16);
  auto* usuCanc = new ui::DBText(this, "DBTextUsuarioCancelamento", GroupCancelamento);
  usuCanc->SetBounds(300, 34, 180, 18);
  usuCanc->SetField(ui::BindField(&DS_NFe, "USUARIO_CANCELAMENTO"));

  // DF-e page: the purchase invoice.
  struct CampoDFe {
    const char* rotulo;
    const char* campo;
    int x, y, largura;
  } const camposDFe[] = {
      {"ID", "ID", 8, 8, 80},
      {"Tipo", "ESPECIE", 100, 8, 60},
      {"Documento", "NOTA_ENTRADA", 170, 8, 90},
      {"Entidade", "ENTIDADE", 270, 8, 80},
      {"Razão Social", "RAZAO_SOCIAL", 360, 8, 300},
      {"Data Emissão", "DATA_EMISSAO", 670, 8, 120},
      {"Valor", "VALOR_TOTAL", 800, 8, 100},
      {"Situação", "SITUACAO", 8, 52, 160},
      {"Modo", "MODO", 180, 52, 120},
      {"Protocolo", "PROTOCOLO", 310, 52, 80},
      {"Feito por", "USUARIO", 400, 52, 120},
  };
  for (const CampoDFe& c : camposDFe) {
    Rotulo(this, (std::string("lblDFe") + c.campo).c_str(), c.rotulo, TabSheetDFe, c.x, c.y);
    auto* t = new ui::DBText(this, std::string("DBTextDFe") + c.campo, TabSheetDFe);
    t->SetBounds(c.x, c.y + 18, c.largura, 18);
    t->SetField(ui::BindField(&DS_NotasDestinadas, c.campo));
  }
  Rotulo(this, "lblDFeChave", "Chave de Acesso", TabSheetDFe, 8, 96);
  DBText18 = new ui::DBText(this, "DBText18", TabSheetDFe);
  DBText18->SetBounds(8, 114, 400, 18);
  DBText18->SetField(ui::BindField(&DS_NotasDestinadas, "CHAVE_ACESSO_NFE"));

  // Load-list page.
  auto* barraRomaneio = new ui::Panel(this, "pnlBotoesRomaneio", TabSheetRomaneio);
  barraRomaneio->SetAlign(ui::Align::Bottom);
  barraRomaneio->SetHeight(30);
  btnDesfazer = Botao(this, "btnDesfazer", "Desfazer Faturamento", barraRomaneio, 4, 3, 140);
  btnObservacoesRomaneio = Botao(this, "btnObservacoesRomaneio", "Observações", barraRomaneio, 150, 3, 95);
  DBTVRomaneio = Grade(this, "DBTVRomaneio", TabSheetRomaneio, &DS_Romaneio,
                       {{"SEL", "", 24},
                        {"MODELO", "Mod", 32},
                        {"ESPECIE", "Esp", 40},
                        {"SERIE", "Série", 40},
                        {"NUMERO_DOCUMENTO", "Documento", 75},
                        {"SEQUENCIAL_ROMANEIO", "Romaneio", 65},
                        {"SITUACAO_NOTA", "Situação", 110},
                        {"MODO", "Modo", 60},
                        {"SEQUENCIAL_PEDIDO", "Pedido", 60},
                        {"REENTREGA", "Reentrega", 62},
                        {"CODIGO_ENTIDADE_DEST", "Destinatário", 75},
                        {"NOME_DEST", "Razão Social", 200},
                        {"DATA_EMISSAO", "Emissão", 75},
                        {"DATA_SAIDA_ENTRADA", "Movimento", 75},
                        {"VALOR_TOTAL", "Valor Total", 90},
                        {"ESPECIE_COBRANCA", "Esp. Cob", 90},
                        {"BANCO", "Banco", 50},
                        {"CATEGORIA", "Categoria", 110},
                        {"CRIACAO", "Usuário Criação", 150},
                        {"ID_NOTA_FISCAL", "ID", 60},
                        {"CHAVE_ACESSO", "Chave de Acesso", 300},
                        {"PESO_BRUTO", "Peso Bruto", 80},
                        {"NOME_TRANSPORTADORA", "Transportadora", 200}});
  // The identifier column is hidden from the user, while ticking and selection keep finding the
  // rows by this same field.
  DBTVRomaneioID = DBTVRomaneio->ColumnByFieldName("ID_NOTA_FISCAL");
  DBTVRomaneioID->SetVisible(false);

  // Purchase-order page.
  auto* barraOrdem = new ui::Panel(this, "pnlBotoesOrdemCompra", TabSheetOrdemCompra);
  barraOrdem->SetAlign(ui::Align::Bottom);
  barraOrdem->SetHeight(30);
  btnObservacoesCompraGado = Botao(this, "btnObservacoesCompraGado", "Observações", barraOrdem, 4, 3, 95);
  DBTVOrdemCompra = Grade(this, "DBTVOrdemCompra", TabSheetOrdemCompra, &DS_OrdemCompra,
                          {{"SEL", "", 24},
                           {"TIPO", "Tipo", 36},
                           {"MODELO", "Mod", 32},
                           {"ESPECIE", "Esp", 40},
                           {"SERIE", "Série", 40},
                           {"NUMERO_DOCUMENTO", "Documento", 75},
                           {"SITUACAO_NOTA", "Situação", 110},
                           {"MODO", "Modo", 60},
                           {"CATEGORIA", "Categoria", 70},
                           {"ID_ENTIDADE_DEST", "Fornecedor", 75},
                           {"NOME_DEST", "Razão Social", 200},
                           {"DATA_EMISSAO", "Emissão", 75},
                           {"DATA_SAIDA_ENTRADA", "Movimento", 75},
                           {"VALOR_TOTAL", "Valor Total", 90},
                           {"CRIACAO", "Usuário Criação", 150},
                           {"ID_NOTA_FISCAL", "ID", 60},
                           {"CHAVE_ACESSO", "Chave Acesso", 300}});
  DBTVOrdemCompraID_NOTA_FISCAL = DBTVOrdemCompra->ColumnByFieldName("ID_NOTA_FISCAL");

  // CT-e, trip, MDF-e and NFS-e pages.
  auto gradeCTe = [&](const std::string& nome, ui::TabSheet* p, db::DataSource* ds) {
    return Grade(this, nome, p, ds,
                 {{"SEL", "", 24},
                  {"MODELO_DOCUMENTO_FISCAL", "Mod", 32},
                  {"ESPECIE", "Esp", 40},
                  {"SERIE", "Série", 40},
                  {"NUMERO_DOCUMENTO", "Documento", 75},
                  {"ID_CTE_VIAGEM", "Viagem", 60},
                  {"SITUACAO", "Situação", 110},
                  {"ID_DESTINATARIO", "Destinatário", 75},
                  {"DATA_EMISSAO", "Emissão", 75},
                  {"VALOR_TOTAL_CARGA", "Valor Total", 90},
                  {"USUARIO_CRIACAO", "Usuário Criação", 120},
                  {"ID_CTE", "ID", 60},
                  {"CHAVE_ACESSO", "Chave Acesso", 300}});
  };
  auto* barraCTe = new ui::Panel(this, "pnlBotoesCTe", TabSheetCTe);
  barraCTe->SetAlign(ui::Align::Bottom);
  barraCTe->SetHeight(30);
  btnAverbarSeguroManual = Botao(this, "btnAverbarSeguroManual", "Averbar Seguro", barraCTe, 4, 3, 110);
  cxGridDBTCTeAvulso = gradeCTe("cxGridDBTCTeAvulso", TabSheetCTe, &DS_Cte);
  auto* barraViagem = new ui::Panel(this, "pnlBotoesViagem", TabSheetViagem);
  barraViagem->SetAlign(ui::Align::Bottom);
  barraViagem->SetHeight(30);
  btnDesfazerFaturamentoCTe = Botao(this, "btnDesfazerFaturamentoCTe", "Desfazer Manifestação", barraViagem, 4, 3, 150);
  btnObservacoesViagem = Botao(this, "btnObservacoesViagem", "Observações", barraViagem, 160, 3, 95);
  btnAverbarSeguro = Botao(this, "btnAverbarSeguro", "Averbar Seguro", barraViagem, 260, 3, 110);
  // The trip grid adds the emission mode, category and the issuer's endorsement number and state.
  cxGridDBTViagem = Grade(this, "cxGridDBTViagem", TabSheetViagem, &DS_Viagem,
                          {{"SEL", "", 24},
                           {"MODELO_DOCUMENTO_FISCAL", "Mod", 32},
                           {"ESPECIE", "Esp", 40},
                           {"SERIE", "Série", 40},
                           {"NUMERO_DOCUMENTO", "Documento", 75},
                           {"ID_CTE_VIAGEM", "Viagem", 55},
                           {"SITUACAO", "Situação", 100},
                           {"MODO", "Modo", 60},
                           {"ID_CATEGORIA_CTE", "Cat", 35},
                           {"NUMERO_AVERBACAO", "Averbação", 125},
                           {"SITUACAO_AVERBACAO", "Sit", 40},
                           {"ID_DESTINATARIO", "Destinatário", 75},
                           {"DESTINATARIO_RAZAO_SOCIAL", "Razão Social", 180},
                           {"DATA_EMISSAO", "Emissão", 75},
                           {"VALOR_TOTAL_CARGA", "Valor Total", 90},
                           {"USUARIO_CRIACAO", "Usuário Criação", 110},
                           {"CHAVE_ACESSO", "Chave Acesso", 300}});
  auto* barraMDFe = new ui::Panel(this, "pnlBotoesMDFe", TabSheetMDFe);
  barraMDFe->SetAlign(ui::Align::Bottom);
  barraMDFe->SetHeight(30);
  btnObservacaoMDFe = Botao(this, "btnObservacaoMDFe", "Observações", barraMDFe, 4, 3, 95);
  cxGridDBTVMDFe = Grade(this, "cxGridDBTVMDFe", TabSheetMDFe, &DS_MDFe,
                         {{"SEL", "", 24},
                          {"MODELO_CODIGO_DOCUMENTO", "Mod", 32},
                          {"ESPECIE", "Esp", 40},
                          {"SERIE", "Série", 40},
                          {"NUMERO_MDFE", "Documento", 75},
                          {"ID_MDFE", "", 0},
                          {"DESCRICAO_SITUACAO", "Situação", 110},
                          {"MODO", "Modo", 80},
                          {"DESCRICAO_TIPO_EMITENTE", "Tipo MDFe", 160},
                          {"EMITENTE_ID_ENTIDADE", "", 0},
                          {"EMITENTE", "Emitente", 200},
                          {"VEICULO1_PLACA", "Placa", 70},
                          {"DATA_EMISSAO", "Emissão", 75},
                          {"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga", 90},
                          {"USUARIO_CRIACAO", "Usuário Criação", 100},
                          {"TOTAL_QUANTIDADE_DOC", "Qtd Doc.", 60},
                          {"USUARIO_CANCELAMENTO", "Usuário Cancelamento", 120},
                          {"DATA_CANCELAMENTO", "Data Cancelamento", 110},
                          {"CHAVE_ACESSO", "Chave Acesso", 300}});
  cxGridNFSeDBTb = Grade(this, "cxGridNFSeDBTb", TabSheetNFSe, &DS_NFSe,
                         {{"SEL", "", 24},
                          {"MODELO", "Mod", 35},
                          {"ESPECIE", "Esp", 40},
                          {"SERIE", "Série", 40},
                          {"NUMERO_DOCUMENTO", "Documento", 75},
                          {"SITUACAO_NOTA", "Situação", 110},
                          {"MODO", "Modo", 60},
                          {"CODIGO_ENTIDADE_DEST", "Destinatário", 80},
                          {"NOME_DEST", "Razão Social", 200},
                          {"DATA_EMISSAO", "Emissão", 75},
                          {"VALOR_TOTAL", "Valor Total", 90},
                          {"USUARIO_CRIACAO", "Usuário Criação", 100},
                          {"CHAVE_ACESSO", "Chave Acesso", 300}});

  btnObservacoesRomaneio->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnObservacoesClick);
  btnObservacoesCompraGado->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnObservacoesClick);
  btnObservacoesViagem->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnObservacoesViagemClick);
  for (ui::ButtonBase* b : std::initializer_list<ui::ButtonBase*>{btnObservacaoMDFe})
    b->OnClick = ui::Handler(this, &TF_eDoc_Frame::NaoDisponivelClick);
  btnDesfazer->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnDesfazerClick);
  btnDesfazerFaturamentoCTe->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnDesfazerFaturamentoCTeClick);
  for (ui::Button* b : {btnAverbarSeguro, btnAverbarSeguroManual})
    b->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnAverbarSeguroClick);
  // Each handler captures its own grid by value, so the CT-e and the trip page share the code and
  // still report the right grid. Edits in columns other than SEL are ignored.
  for (ui::GridTableView* g : {cxGridDBTCTeAvulso, cxGridDBTViagem})
    g->OnEditValueChanged = [this, g](ui::GridView*, ui::GridColumn* c) {
      if (c && c->FieldName() == "SEL") SelecaoCTeAlterada(g);
    };
  PageControl1->OnChange = ui::Handler(this, &TF_eDoc_Frame::PageControl1Change);
  // DBText4 is also the context object of the connection, so Qt drops the connection when the
  // label is destroyed.
  QObject::connect(DBText4, &QWidget::customContextMenuRequested, DBText4,
                   [this](const QPoint&) { ui::Dispatch(DBText4, [this] { DBText4Click(DBText4); }); });
}

// --- creation, show, close, page change ----------------------------------------------------

void TF_eDoc_Frame::FormCreate(ui::Component* sender) {
  TF_Single_Form5::FormCreate(sender);
  // Copies the text that MontaConsultas gave the query, which the constructor has already done
  // when this event runs.
  FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
  vParametroDataFaturamento = 0;
  vDataFaturamento.clear();
  FSemControle = false;
  V_ValidaSigSifApuracaoFechamentoAbate = false;
  V_ExistGuiaRecolhimento = false;
  // The DF-e tab appears only when gerenciarNFe finds an imported note.
  TabSheetDFe->SetTabVisible(false);
}

// The open and not-empty tests come before the field is read, so the order of the conditions must
// stay. Without the purchase-invoice identifier the answer is no, whatever the query holds.
bool TF_eDoc_Frame::ModoNotaImportada() {
  return vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
         Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
}

void TF_eDoc_Frame::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // The alert starts hidden on each showing. TrataIndicadoresContingencia further down brings it
  // back when there are pending documents, and leaves it untouched when the control is off.
  pnlAlerta->SetVisible(false);
  pnlAlerta->SetEnabled(false);
  const bool importada = ModoNotaImportada();
  carregaPreferenciasUsuario();
  AposCarregarPreferencias();
  // An imported note is only viewed, printed or exported, so the page buttons, the EPEC timer and
  // the contingency check below are skipped.
  if (importada) {
    GroupGerenciador->SetVisible(false);
    return;
  }
  const bool paginaNFe = PageControl1->ActivePage() == TabSheetNFe;
  // Offered for an invoice of origin "A" that is authorised, and only on the NF-e page. Q_NFe is
  // tested for being open first, because the load-list and purchase-order entries do not open it.
  BtnCertificados->SetVisible(paginaNFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                              Q_NFe.FieldByName("ORIGEM").AsString() == "A" &&
                              Q_NFe.FieldByName("SITUACAO").AsString() == "A");
  ui::TabSheet* ativa = PageControl1->ActivePage();
  btnDocumentos->SetVisible(ativa == TabSheetNFe || ativa == TabSheetRomaneio || ativa == TabSheetViagem ||
                            ativa == TabSheetCTe || ativa == TabSheetNFSe);
  btnTermoCompromisso->SetVisible(ativa == TabSheetRomaneio);
  carregaPreferenciasUsuario();
  btnImprimeNota->SetEnabled(true);
  BtnMonitoramento->SetVisible(utilizaSistemaMonitoramento);
  // The argument is a request: the method turns it into off when the company does not have the
  // EPEC control active.
  HabilitarControleContingenciaEPEC(true);
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  TrataIndicadoresContingencia(forma);
  vPermiteContigenciaFSDA = PermiteContingenciaFSDA(EmpresaTela());
}

// The log belongs to one showing of the window; the next one starts empty.
void TF_eDoc_Frame::FormClose(ui::Component*) { RichProgresso->Clear(); }

// The pages share one row of buttons, so each branch sets both what it shows and what it hides. A
// button hidden for one page and forgotten in another would stay hidden after the change. Pages
// without a branch keep the buttons as they are.
void TF_eDoc_Frame::PageControl1Change(ui::Component*) {
  ui::TabSheet* p = PageControl1->ActivePage();
  if (p == TabSheetViagem) {
    // 0 means VerificaViagemRomaneio has found no trip, so there is nothing to open.
    if (v_sequencial_romaneio_viagem == 0) return;
    habilitaEdoc_Nfe_Cte(static_cast<int>(v_sequencial_romaneio_viagem));
    if (Q_Viagem.IsEmpty()) return;
    btnComprovante->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnEncerra->SetVisible(false);
    btnDocumentos->SetVisible(true);
    btnPreview->SetVisible(true);
    btnExporta->SetVisible(true);
    btnInutiliza->SetVisible(true);
    BtnCertificados->SetVisible(false);
    LblDanfeDacte->SetCaption("DACTE");
    LblDanfeDacte->SetLeft(273);
    PosicionaBotoesImpressao(273);
    AtualizaParametrosEdoc();
    PreparaModosPagina("Viagem");
  } else if (p == TabSheetRomaneio) {
    btnComprovante->SetVisible(true);
    btnDocumentos->SetVisible(true);
    btnTermoCompromisso->SetVisible(true);
    btnPreview->SetVisible(true);
    btnExporta->SetVisible(true);
    btnInutiliza->SetVisible(true);
    btnEncerra->SetVisible(false);
    BtnCertificados->SetVisible(false);
    LblDanfeDacte->SetCaption("DANFE");
    LblDanfeDacte->SetLeft(273);
    PosicionaBotoesImpressao(273);
    AtualizaParametrosEdoc();
    PreparaModosPagina("Romaneio");
  } else if (p == TabSheetMDFe) {
    // Reopened on each visit to the page, which discards the ticks made there before.
    ReabreMarcavel(Q_MDFe);
    btnComprovante->SetVisible(false);
    btnDocumentos->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnPreview->SetVisible(false);
    btnInutiliza->SetVisible(false);
    BtnCertificados->SetVisible(false);
    btnEncerra->SetVisible(true);
    btnExporta->SetVisible(true);
    LblDanfeDacte->SetCaption("DAMDFE");
    LblDanfeDacte->SetLeft(350);
    PosicionaBotoesImpressao(350);
    if (!Q_MDFe.IsEmpty()) {
      AtualizaParametrosEdoc();
      if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
        CarregaMotivosContingencia(Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
      PreparaModosPagina("MDFe");
    }
  }
}

// Returns the left edge given to btnImprime. With the label at 273 and a visible "Preview" of 70
// pixels it is 273 + 70 + 5 = 348; on the MDF-e page, where "Preview" is hidden, it is the label's
// own 350. The visibility must therefore be set before this runs.
int TF_eDoc_Frame::ChecaBotoesImpressao(int esquerdaRotulo) {
  // "Preview" under the label, "Imprime" 5 pixels to its right or in its place.
  btnPreview->SetLeft(esquerdaRotulo);
  const int imprime = btnPreview->Visible() ? btnPreview->Left() + btnPreview->Width() + 5 : esquerdaRotulo;
  btnImprime->SetLeft(imprime);
  return imprime;
}

// --- entries --------------------------------------------------------------------------------

void TF_eDoc_Frame::parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                                     int pCodigoEmpresa) {
  // To be called after the window was created, since FormCreate resets the first two values. A
  // parameter other than 1 switches the date check of VerificaDataFaturamentoRomaneio off.
  vParametroDataFaturamento = pParametroDataFaturamento;
  vDataFaturamento = pDataFaturamento;
  vCodigoEmpresa = pCodigoEmpresa;
}

// Has to be set before gerenciarNFe, which compares it to decide whether the note may be an
// imported purchase invoice.
void TF_eDoc_Frame::fncSetIdentificador(const std::string& pIdentificador) { vIdentificador = pIdentificador; }

void TF_eDoc_Frame::fncSetEmitenteCTe(double pEmitente) { Emitente_CTe = pEmitente; }

void TF_eDoc_Frame::MostraSomente(ui::TabSheet* pagina) {
  for (int i = 0; i < PageControl1->PageCount(); ++i) {
    ui::TabSheet* p = PageControl1->Page(i);
    if (p != pagina) p->SetTabVisible(false);
  }
  // The page is made visible before it is activated, and after the others were hidden, so the page
  // control ends on it.
  pagina->SetTabVisible(true);
  PageControl1->SetActivePage(pagina);
}

// The order of the list decides when several are open: with both the load list and its trip
// filled, the load list wins. The result points to a member query, so the caller must not free it,
// and it is null when no list has rows. The imported notes come last and only under the
// purchase-invoice identifier.
db::Query* TF_eDoc_Frame::DocumentoCorrente() {
  for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe})
    if (q->Active() && !q->IsEmpty()) return q;
  if (vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty())
    return &Q_NotasDestinadas;
  return nullptr;
}

// 0 when no list has rows; the parameter queries are then opened for company 0.
int TF_eDoc_Frame::EmpresaTela() {
  db::Query* q = DocumentoCorrente();
  return q ? static_cast<int>(q->FieldByName("CODIGO_EMPRESA").AsInteger()) : 0;
}

// Closed before the parameter is set, so that the opening reads the row of the company now on the
// screen and not the one of the previous document.
void TF_eDoc_Frame::AtualizaParametrosEdoc() {
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaTela());
  Q_Parametros.Open();
}

void TF_eDoc_Frame::AbreParametros() {
  AtualizaParametrosEdoc();
  Q_ParametrosVendas.Close();
  Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaTela());
  Q_ParametrosVendas.Open();
  // FormShow shows or hides BtnMonitoramento by this flag, so the parameters have to be read
  // before ShowModal.
  utilizaSistemaMonitoramento = Q_ParametrosVendas.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() == 1;
  utilizaIntegracaoSafeTrace = Q_ParametrosVendas.FieldByName("INTEGRA_SAFE_TRACE").AsInteger() == 1;
}

// Asks the database on each call and does not need the parameter queries to be open. A company
// without a parameter row counts as one that does not send documents.
bool TF_eDoc_Frame::EmpresaUtilizaNFe() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT UTILIZA_NFE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaTela());
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

// Chooses between the full panel of operations and the print-only panel. altura is the client
// height for the full panel; tipoCertificado goes to the check of the certificate's expiry.
void TF_eDoc_Frame::ModoImpressaoOuOperacoes(int altura, const std::string& tipoCertificado) {
  if (!EmpresaUtilizaNFe()) {
    // A company that does not send documents only prints them.
    Panel1->SetVisible(false);
    pnlVerificaCertificado->SetVisible(false);
    Pnl_Impressao->SetVisible(true);
    // 607 less the 212 of the hidden panel gives 395.
    SetClientSize(ClientWidth(), 607 - Panel1->Height());
    BtnCancelaFormulario->SetEnabled(false);
    return;
  }
  pnlVerificaCertificado->SetVisible(true);
  // The parameters are refreshed first, because the contingency reasons loaded below are read from
  // them.
  AtualizaParametrosEdoc();
  VerificaVencimentoCertificado(tipoCertificado);
  if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
    CarregaMotivosContingencia(Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
  Panel1->SetVisible(true);
  Pnl_Impressao->SetVisible(false);
  SetClientSize(ClientWidth(), altura);
}

// Closing throws the cached edits away, so SEL goes back to the value the query itself gives. A
// caller that wants to keep the user's ticks must save them first, as RemarcaNotasProcessadas
// does.
void TF_eDoc_Frame::ReabreMarcavel(db::Query& q) {
  q.Close();
  q.Open();
}

void TF_eDoc_Frame::gerenciarRomaneio() {
  // Clears key 14 on each way out: the early return, an error, or the closing of the window. Its
  // destructor swallows exceptions, because one thrown while another is under way would end the
  // program.
  struct LimpaChave14 {
    TF_eDoc_Frame* f;
    ~LimpaChave14() {
      try {
        LimpaClausulaIn(14);
        f->AoSairRomaneio();
      } catch (...) {
        // The error that left the entry matters more than this one.
      }
    }
  } limpa{this};
  MostraSomente(TabSheetRomaneio);
  btnExportaRomaneioExcel->SetVisible(true);
  btnComprovante->SetVisible(true);
  Panel4->SetVisible(true);
  ReabreMarcavel(Q_Romaneio);
  // Leaves without a message, unlike the other two entries; the guard above still clears the key.
  if (Q_Romaneio.IsEmpty()) return;
  AbreParametros();
  ModoImpressaoOuOperacoes(600, "nfe");
  if (EmpresaUtilizaNFe()) PreparaModosEntrada();
  Q_Romaneio.First();
  const int romaneio = static_cast<int>(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
  // Called directly because the scroll event does not do it for the first row: Q_RomaneioAfterOpen
  // has already stored this load list as the selected one, so Q_RomaneioAfterScroll sees no
  // change.
  VerificaViagemRomaneio(romaneio);
  VerificaMDFeViagem(romaneio, 0);
  ShowModal();
}

// Opens the window for the invoices of one cattle purchase order. The slaughter and guide flags
// hold only while the window is open: they are cleared at the start and again by the guard on
// leaving.
void TF_eDoc_Frame::gerenciarOrdemCompra(int id_ordem_compra) {
  MostraSomente(TabSheetOrdemCompra);
  btnExportaRomaneioExcel->SetVisible(false);
  btnComprovante->SetVisible(false);
  DBTVOrdemCompraID_NOTA_FISCAL->SetVisible(false);
  Q_OrdemCompra.Close();
  Q_OrdemCompra.ParamByName("ID_ORDEM_COMPRA_GADO").SetAsInteger(id_ordem_compra);
  Q_OrdemCompra.Open();
  V_ValidaSigSifApuracaoFechamentoAbate = false;
  V_ExistGuiaRecolhimento = false;
  Panel4->SetVisible(true);
  if (Q_OrdemCompra.IsEmpty()) {
    ui::MessageDlg(kNenhumDocumento, ui::mtWarning, ui::mbOK);
    return;
  }
  // Placed after the empty check, where the flags are still false and there is nothing to restore.
  // From here on an error also leaves them false.
  struct Restaura {
    TF_eDoc_Frame* f;
    ~Restaura() {
      f->V_ValidaSigSifApuracaoFechamentoAbate = false;
      f->V_ExistGuiaRecolhimento = false;
    }
  } restaura{this};
  AtualizaParametrosEdoc();
  if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
    CarregaMotivosContingencia(Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
  PreparaModosEntrada();
  VerificaVencimentoCertificado("nfe");
  V_ValidaSigSifApuracaoFechamentoAbate = possuiApuracaoAbateFechada(id_ordem_compra);
  // EmpresaTela takes the company from the purchase-order list, so this can be asked only after
  // that list is open with rows.
  V_ExistGuiaRecolhimento = possuiGuiaRecolhimento(id_ordem_compra, EmpresaTela());
  ShowModal();
}

// Shows one invoice and returns its identifier and situation as they stand after the window
// closed. When there is nothing to manage, the result keeps its default values.
TNFe TF_eDoc_Frame::gerenciarNFe(int id_nota_fiscal) {
  struct Restaura {
    TF_eDoc_Frame* f;
    ~Restaura() { f->V_ExistGuiaRecolhimento = false; }
  } restaura{this};
  for (ui::TabSheet* p : {TabSheetDFe, TabSheetMDFe, TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetViagem,
                          TabSheetRomaneio})
    p->SetTabVisible(false);
  btnExportaRomaneioExcel->SetVisible(false);
  TabSheetNFe->SetTabVisible(true);
  PageControl1->SetActivePage(TabSheetNFe);
  btnComprovante->SetVisible(true);
  Panel4->SetVisible(false);
  Q_NFe.Close();
  Q_NFe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
  Q_NFe.Open();
  // A purchase invoice is also looked up among the received documents. ModoNotaImportada reads
  // this query, so it must be opened before that test.
  if (vIdentificador == kIdentificadorNotaEntrada) {
    Q_NotasDestinadas.Close();
    Q_NotasDestinadas.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    Q_NotasDestinadas.Open();
  }
  TNFe resultado;
  // Called after ShowModal, so the caller sees what the operations in the window made of the
  // situation. An imported note may have no row in Q_NFe; the result then stays as it was created.
  const auto leResultado = [&] {
    if (Q_NFe.IsEmpty()) return;
    resultado.id_nota = static_cast<int>(Q_NFe.FieldByName("ID_NOTA_FISCAL").AsInteger());
    resultado.situacao = Q_NFe.FieldByName("SITUACAO").AsString();
    resultado.descricao_situacao = Q_NFe.FieldByName("SITUACAO_NOTA").AsString();
  };
  const bool importada = ModoNotaImportada();
  // An empty Q_NFe is an end only for a note that was not imported, since the imported one is
  // shown from Q_NotasDestinadas.
  if (!importada && Q_NFe.IsEmpty()) {
    ui::MessageDlg(kNenhumDocumento, ui::mtWarning, ui::mbOK);
    return resultado;
  }
  AbreParametros();
  if (importada) {
    TabSheetNFe->SetTabVisible(false);
    TabSheetDFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetDFe);
    comboModo->SetEnabled(false);
    Panel1->SetVisible(true);
    pnlVerificaCertificado->SetVisible(false);
    Pnl_Impressao->SetVisible(false);
    GroupCancelamento->SetVisible(false);
    GroupGerenciador->SetVisible(false);
    lblOperacoes->SetVisible(false);
    lblExtras->SetVisible(false);
    // What remains for an imported note is "Imprime", "Preview" and "Exporta XML", which are moved
    // to the left edge below.
    for (ui::Button* b : {btnEnvia, btnResolve, btnCancela, btnInutiliza, btnReenvia, BtnCertificados, btnDocumentos,
                          btnComprovante, btnEncerra, BtnMonitoramento, btnTermoCompromisso})
      b->SetVisible(false);
    const std::string especie = Maiusculas(Q_NotasDestinadas.FieldByName("ESPECIE").AsString());
    // Only these two kinds change the captions; another kind keeps the label and the tab title it
    // had.
    if (especie == "NFE") {
      LblDanfeDacte->SetCaption("DANFE");
      TabSheetDFe->SetCaption(" NFe ");
    } else if (especie == "CTE") {
      LblDanfeDacte->SetCaption("DACTE");
      TabSheetDFe->SetCaption(" CTe ");
    }
    LblDanfeDacte->SetLeft(14);
    // The three remaining buttons stand 79 pixels apart: 11, 90 and 169.
    btnImprime->SetLeft(11);
    btnPreview->SetLeft(90);
    btnExporta->SetLeft(169);
    btnExporta->SetWidth(75);
    if (EmpresaUtilizaNFe()) {
      AtualizaParametrosEdoc();
      CertificadoNotaImportada();
      Pnl_Impressao->SetVisible(false);
      SetClientSize(ClientWidth(), 531);
    }
    PreparaModosEntrada();
    ShowModal();
    leResultado();
    return resultado;
  }
  GroupCancelamento->SetVisible(Q_NFe.FieldByName("SITUACAO").AsString() == "C");
  ModoImpressaoOuOperacoes(605, "nfe");
  V_ExistGuiaRecolhimento = false;
  // A note of a cattle purchase: the guides of its settlement's purchase order.
  if (Q_NFe.FieldByName("ORIGEM").AsString() == "FE") {
    // 0 means the note leads to no purchase order, and the guide flag stays false.
    const int ordem = OrdemCompraDaNotaEntrada(static_cast<int>(Q_NFe.FieldByName("SEQUENCIAL_NOTA").AsInteger()));
    if (ordem != 0) V_ExistGuiaRecolhimento = possuiGuiaRecolhimento(ordem, EmpresaTela());
  }
  if (EmpresaUtilizaNFe()) PreparaModosEntrada();
  ShowModal();
  leResultado();
  return resultado;
}


// The message carries the caption of the clicked button. A sender that is not a button, or none at
// all, gives the window's name instead.
void TF_eDoc_Frame::NaoDisponivelClick(ui::Component* sender) {
  auto* b = dynamic_cast<ui::ButtonBase*>(sender);
  FuncaoNaoDisponivel(b ? b->Caption() : std::string("Gerenciador e-Doc"));
}

// --- load-list events and the trip and MDF-e pages ---------------------------------------------

void TF_eDoc_Frame::Q_NFeAfterOpen(db::DataSet& ds) {
  LiberaCampos(ds);
  if (auto* f = ds.FindField("VALOR_TOTAL")) f->DisplayFormat = "#,0.00";
}

void TF_eDoc_Frame::Q_RomaneioAfterOpen(db::DataSet& ds) {
  LiberaCampos(ds);
  if (auto* f = ds.FindField("VALOR_TOTAL")) f->DisplayFormat = "#,0.00";
  if (auto* f = ds.FindField("PESO_BRUTO")) f->DisplayFormat = "#,0.000";
  // Storing the first load list here keeps Q_RomaneioAfterScroll quiet for rows of that same load
  // list. An empty list stores 0.
  v_sequencial_romaneio_selecionado =
      ds.IsEmpty() ? 0 : static_cast<int>(ds.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
}

// Looks up the trip and the MDF-e when the cursor enters another load list. Moves inside the same
// load list cost nothing, and moves made with the controls disabled are ignored; otherwise each
// pass over the rows for ticking would query the database at every change of load list.
void TF_eDoc_Frame::Q_RomaneioAfterScroll(db::DataSet& ds) {
  if (ds.IsEmpty() || ds.ControlsDisabled()) return;
  const int romaneio = static_cast<int>(ds.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
  if (romaneio == v_sequencial_romaneio_selecionado) return;
  v_sequencial_romaneio_selecionado = romaneio;
  VerificaViagemRomaneio(romaneio);
  VerificaMDFeViagem(romaneio, 0);
}

// Reopens the trip's documents for the load list and shows the trip tab if there are any. It does
// not hide the tab when there are none.
void TF_eDoc_Frame::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
  Q_Viagem.Close();
  Q_Viagem.SQL().SetText(edoc_sql::kViagemCteNfe);
  Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
  Q_Viagem.Open();
  if (!Q_Viagem.IsEmpty()) TabSheetViagem->SetTabVisible(true);
}

void TF_eDoc_Frame::VerificaViagemRomaneio(int sequencial_romaneio) {
  Q_VerificaFat_NFe_CTe.SetDatabase(&DataModule_Library->Database1);
  double viagem = v_id_viagem_romaneio, romaneio = v_sequencial_romaneio_viagem;
  // The leading :: picks the free function; without it the name would mean this member. The two
  // numbers go in as local doubles and are copied back only on success, so a load list without a
  // trip leaves the stored trip as it was.
  if (::VerificaViagemRomaneio(Q_VerificaFat_NFe_CTe, sequencial_romaneio, viagem, romaneio)) {
    v_id_viagem_romaneio = static_cast<int>(viagem);
    v_sequencial_romaneio_viagem = static_cast<int>(romaneio);
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
  }
}

// --- ticking and the selection ------------------------------------------------------------------

void TF_eDoc_Frame::MarcaGrade(ui::GridTableView* grade, db::Query& lista, const std::string& campoId, int valor,
                               bool inverte) {
  // Flush brings an edit still open in the grid into the list, and FullExpand opens collapsed
  // groups so their rows are counted below.
  grade->Flush();
  grade->FullExpand();
  lista.DisableControls();
  // Enables the controls again on each way out, also when an edit fails halfway.
  struct Libera {
    db::Query& q;
    ~Libera() { q.EnableControls(); }
  } libera{lista};
  // Rows are found by their identifier: two documents may share a number.
  std::vector<db::Value> ids;
  const int n = grade->ViewRecordCount();
  ids.reserve(static_cast<size_t>(n));
  // The identifiers are read from the grid before the list is moved, so the rows ticked are the
  // ones the grid's view holds.
  for (int i = 0; i < n; ++i) ids.push_back(grade->ViewRecord(i).Value(campoId));
  // Each identifier's first row, found in one pass over the list: a search of
  // the list per row made a load list of 10 000 notes take seconds to tick.
  // Its number is enough (the list is not reopened here); a bookmark copied
  // the whole row.
  std::unordered_map<double, int> linhas;
  linhas.reserve(static_cast<size_t>(lista.RecordCount()));
  // The reference stays on the field while the list moves, so reading it inside the loop gives the
  // value of the current row.
  db::Field& campo = lista.FieldByName(campoId);
  for (lista.First(); !lista.Eof(); lista.Next())
    if (const db::Value& id = campo.Value(); !id.IsNull()) linhas.emplace(id.AsFloat(), lista.RecNo());
  for (const db::Value& id : ids) {
    if (id.IsNull()) continue;
    const auto linha = linhas.find(id.AsFloat());
    // An identifier the list does not hold is passed over without an error.
    if (linha == linhas.end()) continue;
    lista.SetRecNo(linha->second);
    lista.Edit();
    auto& sel = lista.FieldByName("SEL");
    // When inverting, valor is ignored: 1 becomes 0 and another value becomes 1. Otherwise the row
    // takes valor whatever it held.
    sel.SetAsInteger(inverte ? (sel.AsInteger() == 1 ? 0 : 1) : valor);
    lista.Post();
  }
  lista.First();
}

// Sets the tick on the active page's rows to valor, 1 or 0. The NFS-e, purchase-order, CT-e, trip
// and load-list pages are reopened first, which drops earlier ticks; the MDF-e page has its own
// routine.
void TF_eDoc_Frame::MarcaTodos(int valor) {
  ui::TabSheet* p = PageControl1->ActivePage();
  if (p == TabSheetNFSe) {
    ReabreMarcavel(Q_NFSe);
    Q_NFSe.First();
    MarcaGrade(cxGridNFSeDBTb, Q_NFSe, "ID_NOTA_FISCAL", valor, false);
  } else if (p == TabSheetOrdemCompra || p == TabSheetCTe || p == TabSheetViagem) {
    db::Query& lista = p == TabSheetOrdemCompra ? Q_OrdemCompra : p == TabSheetCTe ? Q_Cte : Q_Viagem;
    ui::GridTableView* grade =
        p == TabSheetOrdemCompra ? DBTVOrdemCompra : p == TabSheetCTe ? cxGridDBTCTeAvulso : cxGridDBTViagem;
    ReabreMarcavel(lista);
    lista.First();
    MarcaGrade(grade, lista, p == TabSheetOrdemCompra ? "ID_NOTA_FISCAL" : "ID_CTE", valor, false);
  } else if (p == TabSheetRomaneio) {
    ReabreMarcavel(Q_Romaneio);
    DBTVRomaneio->Flush();
    DBTVRomaneio->FullExpand();
    // Asked only when ticking, and only above 50 rows: 50 rows are ticked without a question. A
    // "no" goes on to tick them all with MarcaGrade.
    if (valor == 1 && DBTVRomaneio->ViewRecordCount() > 50 &&
        Application->MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção",
                                ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
      // Taken in the order of the grid, so "the first 50" are the first ones the user sees there.
      std::vector<db::Value> primeiras;
      for (int i = 0; i < 50; ++i) primeiras.push_back(DBTVRomaneio->ViewRecord(i).Value("ID_NOTA_FISCAL"));
      Q_Romaneio.DisableControls();
      // The reopened list comes with ticks of its own, so each row is cleared before the 50 are
      // set. With 120 notes this leaves 50 ticked and 70 not. The disabled controls also keep the
      // scroll event from looking up trips during the pass.
      for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
        Q_Romaneio.Edit();
        Q_Romaneio.FieldByName("SEL").SetAsInteger(0);
        Q_Romaneio.Post();
      }
      for (const db::Value& id : primeiras)
        if (Q_Romaneio.Locate("ID_NOTA_FISCAL", id)) {
          Q_Romaneio.Edit();
          Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
          Q_Romaneio.Post();
        }
      Q_Romaneio.First();
      Q_Romaneio.EnableControls();
      return;
    }
    MarcaGrade(DBTVRomaneio, Q_Romaneio, "ID_NOTA_FISCAL", valor, false);
  } else if (p == TabSheetMDFe) {
    marcarMDFes(valor);
  }
}

void TF_eDoc_Frame::b_SelecionarTodosClick(ui::Component*) { MarcaTodos(1); }
void TF_eDoc_Frame::b_DesmarcarTodosClick(ui::Component*) { MarcaTodos(0); }

// Does not reopen these lists, unlike MarcaTodos: reopening would lose the very ticks that are to
// be inverted.
void TF_eDoc_Frame::b_InverterSelecaoClick(ui::Component*) {
  ui::TabSheet* p = PageControl1->ActivePage();
  if (p == TabSheetOrdemCompra) {
    Q_OrdemCompra.First();
    MarcaGrade(DBTVOrdemCompra, Q_OrdemCompra, "ID_NOTA_FISCAL", 0, true);
  } else if (p == TabSheetCTe || p == TabSheetViagem) {
    db::Query& lista = p == TabSheetCTe ? Q_Cte : Q_Viagem;
    lista.First();
    MarcaGrade(p == TabSheetCTe ? cxGridDBTCTeAvulso : cxGridDBTViagem, lista, "ID_CTE", 0, true);
  } else if (p == TabSheetRomaneio) {
    Q_Romaneio.First();
    MarcaGrade(DBTVRomaneio, Q_Romaneio, "ID_NOTA_FISCAL", 0, true);
  } else if (p == TabSheetMDFe) {
    inverterSelecaoMDFes();
  } else if (p == TabSheetNFSe) {
    Q_NFSe.First();
    MarcaGrade(cxGridNFSeDBTb, Q_NFSe, "ID_NOTA_FISCAL", 0, true);
  }
}

void TF_eDoc_Frame::SelecionaGrade(ui::GridTableView* grade, const std::string& campoId, bool contaReentrega) {
  // The last click may still be in the grid's editor; without Flush that tick would be missing
  // from the selection.
  grade->Flush();
  // The ticked rows go into key 1 together: a statement per row made handing
  // over a load list of 10 000 notes cost 10 000 round trips on a server.
  std::vector<TVariant> marcados;
  for (int i = 0; i < grade->ViewRecordCount(); ++i) {
    const ui::GridRecord r = grade->ViewRecord(i);
    if (r.Value("SEL").AsInteger() != 1) continue;
    marcados.push_back(TVariant::Float(r.Value(campoId).AsFloat()));
    // Adds to the running count instead of starting one, so the caller sets it to 0 first.
    if (contaReentrega && r.Value("REENTREGA").AsString() == "Sim") ++V_QtdeReentradaSelecionado;
  }
  InsereClausulaIn(1, marcados);
}

void TF_eDoc_Frame::selecionarNFeRomaneio() {
  // btnDesfazerClick compares this count with the load list's own number of redeliveries. Without
  // the reset, a second click would add to the first count.
  V_QtdeReentradaSelecionado = 0;
  SelecionaGrade(DBTVRomaneio, "ID_NOTA_FISCAL", true);
}

void TF_eDoc_Frame::selecionarNFeOrdemCompra() { SelecionaGrade(DBTVOrdemCompra, "ID_NOTA_FISCAL", false); }
void TF_eDoc_Frame::selecionarCTeAvulso() { SelecionaGrade(cxGridDBTCTeAvulso, "ID_CTE", false); }
void TF_eDoc_Frame::selecionarCTeViagem() { SelecionaGrade(cxGridDBTViagem, "ID_CTE", false); }

// Returns the member query Q_NFeSelecionada, reopened and on its first row. The next call reopens
// the same query, so a caller must not keep the result across calls or free it. On a page without
// a branch below, nothing is put into key 1.
db::Query* TF_eDoc_Frame::selecionarNFe() {
  // Both keys are emptied first, or the identifiers of the previous selection would be mixed with
  // the new ones.
  LimpaClausulaIn(1);
  LimpaClausulaIn(10);
  ui::TabSheet* p = PageControl1->ActivePage();
  if (p == TabSheetNFe) {
    // The NF-e page has no ticks: the invoice it shows is the selection.
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
      InsereClausulaIn(1, TVariant::Float(Q_NFe.FieldByName("ID_NOTA_FISCAL").AsFloat()));
  } else if (p == TabSheetNFSe) {
    if (Q_NFSe.Active() && !Q_NFSe.IsEmpty()) {
      // The ticked invoices of the page.
      SelecionaGrade(cxGridNFSeDBTb, "ID_NOTA_FISCAL", false);
      if (auto* t = Q_NFSe.FindField("SEQUENCIAL_TITULO_RECEBER"))
        InsereClausulaIn(10, TVariant::Float(t->AsFloat()));
    }
  } else if (p == TabSheetOrdemCompra) {
    selecionarNFeOrdemCompra();
  } else if (p == TabSheetRomaneio) {
    selecionarNFeRomaneio();
  }
  Q_NFeSelecionada.Close();
  Q_NFeSelecionada.Open();
  Q_NFeSelecionada.First();
  return &Q_NFeSelecionada;
}

db::Query* TF_eDoc_Frame::selecionarCTe() {
  LimpaClausulaIn(1);
  // Any active page other than the CT-e one takes the ticks of the trip grid.
  if (PageControl1->ActivePage() == TabSheetCTe)
    selecionarCTeAvulso();
  else
    selecionarCTeViagem();
  Q_CTeSelecionado.Close();
  Q_CTeSelecionado.Open();
  Q_CTeSelecionado.First();
  return &Q_CTeSelecionado;
}

// --- the processing log and the service's error replies ---------------------------------------

void TF_eDoc_Frame::exibirLog(const std::string& texto, int cor) {
  // The colour number holds red in the lowest byte, then green, then blue: 255 gives QColor(255,
  // 0, 0), and 65280 gives pure green.
  const QColor cores = QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
  RichProgresso->AddLine(texto, cores, cor != 0);
  if (RichProgresso->isVisible() && RichProgresso->isEnabled()) RichProgresso->setFocus();
  // A company outside Brazil also gets the failures in a box: only the red lines.
  if (cor == clLogVermelho && !texto.empty()) {
    const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    if (!pais.IsNull() && pais.AsInteger() == 5860)
      ui::MessageDlg("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r" +
                         texto,
                     ui::mtWarning, ui::mbOK);
  }
  // Lets the window repaint during a long operation. It also lets clicks through, which is why
  // operations turn the buttons off with HabilitaBotoes before they start.
  ui::Application::ProcessMessages();
}

// Finds the word anywhere in the reply and in any mix of cases, so "Exception: x" and "erro
// EXCEPTION" both count as a failure.
bool TF_eDoc_Frame::validaExceptionSemRetornarExcecao(const std::string& retorno) {
  return Maiusculas(retorno).find("EXCEPTION") != std::string::npos;
}

// Returns quietly for a normal reply. For a failure it throws with the message net::MensagemErro
// takes from the reply, so code after the call can treat the reply as a result.
void TF_eDoc_Frame::validaException(const std::string& retorno) {
  if (!validaExceptionSemRetornarExcecao(retorno)) return;
  throw std::runtime_error(net::MensagemErro(retorno, delimitador));
}

// --- observations -------------------------------------------------------------------------------

void TF_eDoc_Frame::verificaSelecaoObservacoes(db::Query& query) {
  // Abort ends the whole operation by exception after the warning, so observacoes does not go on
  // to open the editor.
  if (query.IsEmpty()) {
    ui::MessageDlg("Selecione uma nota para prosseguir!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  bool algumaForaDigitacao = false, algumaCancelada = false;
  for (query.First(); !query.Eof(); query.Next()) {
    const std::string s = query.FieldByName("SITUACAO").AsString();
    if (s != "D") algumaForaDigitacao = true;
    if (s == "C") algumaCancelada = true;
  }
  query.First();
  // A cancelled note lets the selection through: "D" with "A" is refused, "C" alone goes on. The
  // editor receives the situation, so it knows what kind of note it was opened for.
  if (algumaForaDigitacao && !algumaCancelada) {
    ui::MessageDlg("Somente é permitido alterar observações de notas fiscais em digitaçao!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

void TF_eDoc_Frame::observacoes() {
  db::Query* selecao = selecionarNFe();
  verificaSelecaoObservacoes(*selecao);
  Q_Observacoes.Close();
  // The editor works on the first note of the selection, where the check above left the cursor.
  // The query takes three identifiers, and the two not in use are set to 0.
  Q_Observacoes.ParamByName("ID_NOTA_FISCAL").SetAsFloat(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
  Q_Observacoes.ParamByName("ID_CTE").SetAsFloat(0);
  Q_Observacoes.ParamByName("ID_MDFE").SetAsFloat(0);
  Q_Observacoes.Open();
  EditaObservacoes(selecao->FieldByName("SITUACAO").AsString());
}

void TF_eDoc_Frame::EditaObservacoes(const std::string& situacao) {
  auto* editor = ui::Form::Create<TF_eDocObservacao>(this);
  // Frees the editor on each way out, also when ShowModal raises an error.
  struct Libera {
    TF_eDocObservacao* f;
    ~Libera() { ui::Free(f); }
  } libera{editor};
  editor->prc_set_situacaoDocumento(situacao);
  // The type comes from the first observation; with none yet, the editor starts with an empty
  // type.
  editor->prc_set_tipoObservacao(Q_Observacoes.IsEmpty() ? std::string() : Q_Observacoes.FieldByName("TIPO").AsString());
  editor->prc_set_database(Q_Observacoes.GetDatabase());
  editor->prc_set_dsObservacoes(&DS_Observacoes);
  editor->prc_set_telaEdoc(this);
  editor->ShowModal();
}

void TF_eDoc_Frame::btnObservacoesClick(ui::Component*) { observacoes(); }

void TF_eDoc_Frame::VerificaSelecaoObservacaoCTe(db::Query& query) {
  if (query.IsEmpty()) {
    ui::MessageDlg("Selecione um conhecimento para prosseguir!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Stricter than the check for invoices: one document outside "D" ends it, and a cancelled one
  // gets no exception.
  for (query.First(); !query.Eof(); query.Next())
    if (query.FieldByName("SITUACAO").AsString() != "D") {
      ui::MessageDlg("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
  query.First();
}

void TF_eDoc_Frame::btnObservacoesViagemClick(ui::Component*) {
  db::Query* selecao = selecionarCTe();
  VerificaSelecaoObservacaoCTe(*selecao);
  Q_Observacoes.Close();
  Q_Observacoes.ParamByName("ID_NOTA_FISCAL").SetAsFloat(0);
  Q_Observacoes.ParamByName("ID_CTE").SetAsFloat(selecao->FieldByName("ID_CTE").AsFloat());
  Q_Observacoes.ParamByName("ID_MDFE").SetAsFloat(0);
  Q_Observacoes.Open();
  EditaObservacoes(selecao->FieldByName("SITUACAO").AsString());
}

// --- printing preferences -----------------------------------------------------------------------

void TF_eDoc_Frame::carregaPreferenciasUsuario() {
  // The employee is found by the database user of the session. A user with no employee record
  // works with entity 0, and the preferences are then looked up under 0.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT ID_ENTIDADE FROM TALVO_RH.FUNCIONARIO WHERE UPPER(USERNAME) = TRIM(USER)");
  q.Open();
  vEntidadePreferencias = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
  Q_UsuarioPreferencias.Close();
  Q_UsuarioPreferencias.ParamByName("ID_ENTIDADE").SetAsFloat(vEntidadePreferencias);
  Q_UsuarioPreferencias.Open();
  Q_UsuarioPreferencias.Edit();
  CarregaPreferenciasServico();
}

// --- billing-date control -----------------------------------------------------------------------

void TF_eDoc_Frame::VerificaDataFaturamentoRomaneio() {
  // The check runs only when the entry was given the parameter 1; otherwise nothing is read or
  // moved.
  if (vParametroDataFaturamento != 1) return;
  const db::Bookmark marca = Q_Romaneio.GetBookmark();
  Q_Romaneio.DisableControls();
  // Puts the cursor back on the user's row and enables the controls even when the date check ends
  // in an error. The bookmark is tested first, since its row may no longer exist.
  struct Libera {
    db::Query& q;
    db::Bookmark m;
    ~Libera() {
      if (q.BookmarkValid(m)) q.GotoBookmark(m);
      q.EnableControls();
    }
  } libera{Q_Romaneio, marca};
  for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
    // Only notes in emission mode 1, the normal one, are checked; notes in a contingency mode keep
    // their date.
    if (Q_Romaneio.FieldByName("FORMA_EMISSAO").AsInteger() != 1) continue;
    validaDataFaturamento(this, vDataFaturamento,
                          db::DateToStr(Q_Romaneio.FieldByName("DATA_SAIDA_ENTRADA").AsDateTime()), vCodigoEmpresa);
  }
}

void TF_eDoc_Frame::validaDataFaturamento(ui::Component* owner, const std::string& dataFaturamento,
                                          const std::string& dataNota, double codigoEmpresa) {
  validarDataFaturamento(owner, dataFaturamento, dataNota, static_cast<int>(codigoEmpresa));
}

// --- access key, server clock and small routines -------------------------------------------------

void TF_eDoc_Frame::DBText4Click(ui::Component*) { ppChaveAcesso->Popup(QCursor::pos()); }

void TF_eDoc_Frame::CopiarChaveAcesso1Click(ui::Component*) {
  // With no invoice open the clipboard is set to an empty text, which also removes what was there.
  ui::SetClipboardText(Q_NFe.Active() && !Q_NFe.IsEmpty() ? Q_NFe.FieldByName("CHAVE_ACESSO").AsString() : "");
}

db::TDateTime TF_eDoc_Frame::ServerDate() {
  db::Query q(&DataModule_Library->Database1);
  // The date comes from the database server, not from the workstation. The alias is quoted because
  // Oracle would otherwise return the name in capitals.
  q.SQL().SetText("SELECT SYSDATE \"Data\" FROM DUAL");
  q.Open();
  return q.FieldByName("Data").AsDateTime();
}

db::TDateTime TF_eDoc_Frame::fDataServidor() {
  try {
    return ServerDate();
  } catch (const std::exception&) {
    // The message is fixed, so the cause of the failure does not reach the caller.
    throw std::runtime_error("Erro ao buscar a Data Servidor");
  }
}

// 0 when the invoice does not exist, so a caller cannot tell that apart from a type stored as 0.
double TF_eDoc_Frame::retornaTipoDocumentoNota(double idNota) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT TIPO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA");
  q.ParamByName("NOTA").SetAsFloat(idNota);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// Drops the first 9 characters and keeps the text up to and including the closing tag: nine
// characters followed by "<nfeProc>x</nfeProc>zz" give "<nfeProc>x</nfeProc>". Without the tag
// only the first 9 characters of the rest come back, and a reply of 9 characters or fewer gives an
// empty text.
std::string TF_eDoc_Frame::extrairXmlProcessado(const std::string& retorno, bool conhecimento) {
  const std::string resto = retorno.size() > 9 ? retorno.substr(9) : std::string();
  const std::string fim = conhecimento ? "</cteProc>" : "</nfeProc>";
  const auto p = resto.find(fim);
  if (p == std::string::npos) return resto.substr(0, std::min<size_t>(9, resto.size()));
  return resto.substr(0, p + fim.size());
}

// Translates the text of the mode combo into the emission code. FS-DA is matched by its beginning,
// so an entry with more words after it still counts; the others must match exactly. Anything else,
// an empty combo included, is normal emission, code 1.
void TF_eDoc_Frame::LeFormaEmissaoNFe(TFormaEmissao& forma) {
  const std::string texto = comboModo->Text();
  if (texto.rfind("FS-DA", 0) == 0) {
    forma.codigo = 5;
    forma.descricao = "FS-DA";
  } else if (texto == "SVC-AN") {
    forma.codigo = 6;
    forma.descricao = "SVC-AN";
  } else if (texto == "SVC-RS") {
    forma.codigo = 7;
    forma.descricao = "SVC-RS";
  } else if (texto == "EPEC") {
    forma.codigo = 4;
    forma.descricao = "EPEC";
  } else {
    forma.codigo = 1;
    forma.descricao = "Normal";
  }
}

// Unlike the invoice version it has no default: with nothing chosen, or with a text not in the
// table, forma keeps what the caller put in. The caller must therefore initialise it.
void TF_eDoc_Frame::LeFormaEmissaoCTe(TFormaEmissao& forma) {
  if (comboModo->ItemIndex() < 0) return;
  const std::string texto = comboModo->Text();
  // EPEC is emission type 4 of the CT-e as well.
  static const struct {
    const char* nome;
    int16_t codigo;
  } modos[] = {{"Normal", 1}, {"SVC-RS", 7}, {"SVC-SP", 8}, {"EPEC", 4}, {"NFF", 3}};
  if (texto.rfind("FS-DA", 0) == 0) {
    forma.codigo = 5;
    forma.descricao = "FS-DA";
    return;
  }
  for (const auto& m : modos)
    if (texto == m.nome) {
      forma.codigo = m.codigo;
      forma.descricao = m.nome;
    }
}

void TF_eDoc_Frame::MotivoContingencia(std::string& motivo) { motivo = ComboBoxMotivoContingencia->Text(); }

// Stores the emission mode and the reason chosen on the screen. The block commits by itself, so
// the change cannot be rolled back by the caller, and other work pending in the same session is
// committed along with it.
void TF_eDoc_Frame::GravaFormaEmissaoNota(int id_nota, int forma_emissao) {
  std::string motivo;
  MotivoContingencia(motivo);
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "BEGIN TALVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:p_id_nota, :p_forma_emissao, :p_justificativa); "
        "COMMIT; END;");
    q.ParamByName("p_id_nota").SetAsInteger(id_nota);
    q.ParamByName("p_forma_emissao").SetAsInteger(forma_emissao);
    q.ParamByName("p_justificativa").SetAsString(motivo);
    q.ExecSQL();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao setar a forma de Emissão para Contingência! ") + e.what());
  }
}

// The mode comes from the screen at the moment of the call, not from the note; the note receives
// its description, the database its code.
void TF_eDoc_Frame::setarFormaEmissaoNota(TNFe& nfe) {
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  nfe.descricaoFormaEmissao = forma.descricao;
  GravaFormaEmissaoNota(nfe.id_nota, forma.codigo);
}

// With habilita false, consultas decides whether the five buttons for looking things up stay
// usable: (false, false) turns the whole group off, (false, true) leaves those five on. With
// habilita true the second argument changes nothing.
void TF_eDoc_Frame::HabilitaBotoes(bool habilita, bool consultas) {
  for (ui::Button* b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta, btnInutiliza,
                        btnEncerra, btnAtualizaStatus, btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso,
                        btnObservacoesCompraGado, btnComprovante})
    b->SetEnabled(habilita);
  if (consultas)
    for (ui::Button* b :
         {btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacoesCompraGado, btnComprovante})
      b->SetEnabled(true);
}

// Reopens the list on the screen and rebuilds its ticks: unticked notes stay so and the processed
// ones are ticked. Say 7 was unticked and 8 was processed: after the reopening, 7 is cleared and 8
// set, whatever the query returned for them.
void TF_eDoc_Frame::RemarcaNotasProcessadas(db::DataSet& selecao) {
  // Errors are only logged. btnDesfazerClick calls this while handling another exception, and one
  // escaping from here would take the place of the real cause.
  try {
    db::Query* lista = DocumentoCorrente();
    if (!lista) return;
    // The reopened list ticks every pending note by default: the notes the
    // clerk had unticked stay unticked, so a second send does not take them.
    std::unordered_set<double> desmarcadas;
    // Lists without an invoice identifier, such as the CT-e ones, skip this step and simply take
    // the ticks of the reopened query.
    if (lista->Active() && lista->FindField("SEL") && lista->FindField("ID_NOTA_FISCAL")) {
      lista->DisableControls();
      for (lista->First(); !lista->Eof(); lista->Next())
        if (lista->FieldByName("SEL").AsInteger() != 1)
          desmarcadas.insert(lista->FieldByName("ID_NOTA_FISCAL").AsFloat());
      lista->EnableControls();
    }
    ReabreMarcavel(*lista);
    if (!desmarcadas.empty()) {
      lista->DisableControls();
      for (lista->First(); !lista->Eof(); lista->Next())
        if (lista->FieldByName("SEL").AsInteger() == 1 &&
            desmarcadas.count(lista->FieldByName("ID_NOTA_FISCAL").AsFloat())) {
          lista->Edit();
          lista->FieldByName("SEL").SetAsInteger(0);
          lista->Post();
        }
      lista->First();
      lista->EnableControls();
    }
    // Runs after the clearing above, so a processed note ends ticked even if it was among the
    // unticked ones.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      // A note that no longer belongs to the reopened list is passed over.
      if (!lista->Locate("ID_NOTA_FISCAL", selecao.FieldByName("ID_NOTA_FISCAL").Value())) continue;
      lista->Edit();
      lista->FieldByName("SEL").SetAsInteger(1);
      lista->Post();
      // After a cancellation the reopened note reads "C", and the cancellation group appears
      // without reopening the window.
      if (TabSheetNFe->TabVisible() && lista->FieldByName("SITUACAO").AsString() == "C")
        GroupCancelamento->SetVisible(true);
    }
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogPreto);
  }
}

// The database function owns the wording; the text is cut to 100 characters.
std::string TF_eDoc_Frame::DescricaoSituacaoNFe(const std::string& situacao) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT SUBSTR(TALVO_NFE.descricao_situacao(:situacao), 1, 100) DESCRICAO FROM DUAL");
  q.ParamByName("situacao").SetAsString(situacao);
  q.Open();
  return q.Fields(0).AsString();
}

// Writes one line for a document's answer and picks its colour, and the order of the tests
// matters. "P" under EPEC is an accepted contingency and goes green, while "P" under normal
// emission is a failure and goes red with its code. "A" and "C" are green, "D" and "G" red, and
// any other situation black with the code.
void TF_eDoc_Frame::ExibeRetornoDocumento(const TRetornoManager& r, const std::string& tipo) {
  const std::string inicio = tipo + ": " + r.numero_documento + " : ";
  const std::string comCodigo = inicio + "Código " + Apara(r.codigoRetorno) + "  " + r.descricaoRetorno;
  const std::string& f = r.descricaoFormaEmissao;
  if ((r.situacao == "P" && (f == "FS-DA" || f == "DPEC" || f == "SCAN" || f == "EPEC")) || r.situacao == "C")
    exibirLog(inicio + r.descricaoRetorno, clLogVerde);
  else if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G")
    exibirLog(comCodigo, clLogVermelho);
  else if (r.situacao != "A")
    exibirLog(comCodigo, clLogPreto);
  else
    exibirLog(inicio + r.descricaoRetorno, clLogVerde);
}

void TF_eDoc_Frame::ExibeAvisoComunicacao(bool exibe, const std::string& texto) {
  // A text of 100 bytes or more is shown small and left-aligned so that it fits; a shorter one is
  // centred, bold and pushed down by two empty lines.
  if (texto.size() > 99) {
    MemoMensagemFalhaComunicacao->SetText(texto);
    MemoMensagemFalhaComunicacao->SetFontBold(false);
    MemoMensagemFalhaComunicacao->SetFontSize(8);
    MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
  } else {
    MemoMensagemFalhaComunicacao->SetText("\r\n\r\n" + texto);
    MemoMensagemFalhaComunicacao->SetFontBold(true);
    MemoMensagemFalhaComunicacao->SetFontSize(12);
    MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  }
  pnlStatusComunicacaoManager->SetVisible(exibe);
  // The panel was created beneath the two groups, so showing it is not enough.
  if (exibe) pnlStatusComunicacaoManager->raise();
  // While the notice is up, sending is off but the buttons for looking things up stay usable;
  // hiding the notice turns them all on again.
  HabilitaBotoes(!exibe, exibe);
  GroupProgresso->SetVisible(!exibe);
  GroupGerenciador->SetVisible(!exibe);
}

// Splits the reasons at the semicolons, trims them and drops the empty pieces: "Falha; ;Queda"
// gives two entries. The list is emptied first, since it is loaded again for each document type.
void TF_eDoc_Frame::CarregaMotivosContingencia(const std::string& texto) {
  ComboBoxMotivoContingencia->clear();
  size_t inicio = 0;
  // The comparison includes the end, so a text finishing in a semicolon is read once more as an
  // empty piece. substr accepts that position, and the missing separator then ends the loop.
  while (inicio <= texto.size()) {
    const size_t p = texto.find(';', inicio);
    const std::string parte = Apara(texto.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
    if (!parte.empty()) ComboBoxMotivoContingencia->AddItem(parte);
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  // No reason is chosen for the user, so an untouched combo does not pass for a decision.
  ComboBoxMotivoContingencia->SetItemIndex(-1);
}

// --- timers ------------------------------------------------------------------------------------------

void TF_eDoc_Frame::TimerAtualizaStatusTimer(ui::Component*) {
  // The button comes back after the waiting time, and the timer stops itself so that it does not
  // fire again until it is next started.
  btnAtualizaStatus->SetEnabled(true);
  TimerAtualizaStatus->SetEnabled(false);
}

// Counts the pending EPEC documents again at each interval. The mode is read afresh from the
// combo, because the user may have changed it since the last tick.
void TF_eDoc_Frame::TimerStandByTimer(ui::Component*) {
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  TrataIndicadoresContingencia(forma);
}

// --- status, EPEC control and contingency ---------------------------------------------------------

bool TF_eDoc_Frame::PaginaCTeAtiva() {
  // The CT-e page and the trip page both hold CT-e documents. A page counts only while its tab is
  // visible as well as active.
  ui::TabSheet* p = PageControl1->ActivePage();
  return (TabSheetCTe->TabVisible() && p == TabSheetCTe) || (TabSheetViagem->TabVisible() && p == TabSheetViagem);
}

bool TF_eDoc_Frame::PaginaMDFeAtiva() { return TabSheetMDFe->TabVisible() && PageControl1->ActivePage() == TabSheetMDFe; }

void TF_eDoc_Frame::btnAtualizaStatusClick(ui::Component*) {
  const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
  // For this country setting the status is not queried at all; exibirLog tests the same value.
  if (!pais.IsNull() && pais.AsInteger() == 5860) return;
  if (PageControl1->ActivePage() == TabSheetNFSe) {
    AtualizaStatusNFSe();
    return;
  }
  try {
    AtualizaStatusPagina();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

// Starts or stops the periodic EPEC check. The company's setting has the last word: with the
// control inactive the timer stays off even when Habilitar is true.
void TF_eDoc_Frame::HabilitarControleContingenciaEPEC(bool Habilitar) {
  if (!Q_Parametros.Active()) AtualizaParametrosEdoc();
  const bool ativo = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() == 1;
  if (ativo) {
    const long long intervalo = Q_Parametros.FieldByName("CONTROLE_EPEC_INTERVALO").AsInteger();
    // An interval of 0 cannot drive the timer, so it is stopped and the user is told to fill in
    // the parameter.
    if (intervalo == 0) {
      TimerStandBy->SetEnabled(false);
      ui::MessageDlg("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por "
                     "favor Verique!",
                     ui::mtWarning, ui::mbOK);
      return;
    }
    // The parameter is in minutes: 5 gives 300 000 ms.
    TimerStandBy->SetInterval(static_cast<int>(intervalo * 60000));
  } else {
    Habilitar = false;
  }
  TimerStandBy->SetEnabled(Habilitar);
}

// Shows how many EPEC invoices of the company still wait for authorisation. It acts only in normal
// emission with the control active; in the other cases it returns and leaves the alert panel as it
// was.
void TF_eDoc_Frame::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
  if (!Q_Parametros.Active()) AtualizaParametrosEdoc();
  if (Q_Parametros.IsEmpty() || Forma_Emissao.codigo != 1 ||
      Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() != 1)
    return;
  db::Query q(&DataModule_Library->Database1);
  // Characters 21 and 22 of the access key hold the document model, 55 for an NF-e, so other
  // models are not counted. Emission mode 4 is EPEC, as in LeFormaEmissaoNFe.
  q.SQL().SetText(
      "SELECT COUNT(*) QTD FROM TALVO_NFE.NOTA_FISCAL"
      " WHERE CHAVE_ACESSO IS NOT NULL AND SUBSTR(CHAVE_ACESSO, 21, 2) = '55'"
      "   AND SITUACAO = 'P' AND FORMA_EMISSAO = 4 AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat());
  q.Open();
  const long long pendentes = q.FieldByName("QTD").AsInteger();
  lblTextoDocumentosPendentes->SetCaption("Documentos em Contingência não Autorizados: " + std::to_string(pendentes) +
                                          " (Transmitir)");
  // With a count of 0 the caption is still written, but the panel stays hidden and disabled.
  pnlAlerta->SetVisible(pendentes > 0);
  pnlAlerta->SetEnabled(pendentes > 0);
}

// Allowed unless the company says otherwise: a missing parameter row and an unfilled column both
// answer yes.
bool TF_eDoc_Frame::PermiteContingenciaFSDA(int codigoEmpresa) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) PERMITE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
  q.Open();
  return q.IsEmpty() || q.FieldByName("PERMITE").AsInteger() == 1;
}

// Looks for the expiry text in any mix of cases and, if found, covers the manager panel with it
// and returns true. Otherwise it takes down a notice that is still showing, so a good answer gives
// the buttons back.
bool TF_eDoc_Frame::VerificaCertificadoVencido(const std::string& retorno) {
  const std::string marca = "CERTIFICADO VENCIDO EM";
  const auto p = Maiusculas(retorno).find(marca);
  if (p == std::string::npos) {
    if (pnlStatusComunicacaoManager->Visible()) ExibeAvisoComunicacao(false, "");
    return false;
  }
  // The position was found in the upper-case copy but is used on the original, which works because
  // both have the same length. Of the 43 characters taken, the marker fills 22 and leaves 21 for
  // what follows it.
  ExibeAvisoComunicacao(true, "Atenção! " + retorno.substr(p, 43));
  return true;
}
