/*
 * Runs the cancellation dialog: it collects a justification, a motive ("D" for a withdrawn sale,
 * "N" for a new invoicing) and the reception or destination order that the motive calls for. One
 * note with reader items is answered in single fields, several in a grid over the selection. Liga
 * has to supply the selection before FormShow, which counts the notes, reads the company's
 * parameters and lays out the panels from both. Field reads go through the selection's current
 * row, so moving the cursor changes what the checks see. Box transfers are recorded in
 * TransferenciasRealizadas and taken back by FormCloseQuery unless the dialog was confirmed.
 */
#include "edoc/U_eDocCancelamentoComum.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// The box-transfer window, created for each use and released right after.
class TransferenciaJanela : public TTransferenciaExpedicao {
public:
  // Runs the transfer window for one pair of orders. The result says whether the transfer was
  // finished and caixasMovidas whether boxes moved; the two can differ, and the dialog needs both
  // to know what has to be undone later.
  bool Transfere(ui::Component* dono, double pedidoDestino, double pedidoOrigem, bool& caixasMovidas) override {
    auto* janela = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(dono);
    // The form variable points at this window while it is open.
    F_ExportacaoProdutosExpedidos = janela;
    struct Libera {
      TF_ExportacaoProdutosExpedidos* j;
      ~Libera() {
        // Cleared only if it still points at this window, so one set in the meantime is kept.
        if (F_ExportacaoProdutosExpedidos == j) F_ExportacaoProdutosExpedidos = nullptr;
        ui::Free(j);
      }
    } libera{janela};
    // The destination goes first, the origin second; both are plain doubles, so a swap would
    // compile.
    janela->SetarPedidoOrigemDestino(pedidoDestino, pedidoOrigem);
    caixasMovidas = janela->vCaixasTransferidas;
    // The result is read before libera frees the window at the end of the scope.
    return janela->vFinalizadaTransferencia;
  }
  // Takes a transfer back through the same kind of window, with the same lifetime. False means the
  // boxes were not returned, and the caller then keeps the pair on its list.
  bool Desfaz(ui::Component* dono, double pedidoDestino, double pedidoOrigem) override {
    auto* janela = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(dono);
    F_ExportacaoProdutosExpedidos = janela;
    struct Libera {
      TF_ExportacaoProdutosExpedidos* j;
      ~Libera() {
        if (F_ExportacaoProdutosExpedidos == j) F_ExportacaoProdutosExpedidos = nullptr;
        ui::Free(j);
      }
    } libera{janela};
    return janela->DesfazerTransferenciaPedidoOrigemDestino(pedidoDestino, pedidoOrigem);
  }
};

TTransferenciaExpedicao* g_transferencia = nullptr;

db::Database* Banco() { return &DataModule_Library->Database1; }

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

constexpr const char* kPedidoDestinoSemPreenchimento =
    "ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo se "
    "encontra sem preenchimento! Por favor, verifique!";
constexpr const char* kRecepcaoSemPreenchimento =
    "ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada e a mesma "
    "se encontra sem preenchimento! Por favor, verifique!";
constexpr const char* kRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";

// The conditions of a closed reception of the note's returned goods.
constexpr const char* kCondicoesRecepcao = R"SQL(
   RP.TIPO_RECEPCAO = 'N'
   AND RP.DATA_ENCERRAMENTO IS NOT NULL
   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO P, TALVO_MAT.NOTA_SAIDA N
                WHERE N.SEQUENCIAL_NOTA_SAIDA = RP.SEQUENCIAL_NOTA_SAIDA
                  AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                  AND P.MODO_EMBARQUE = 'L'
                  AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA)
   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_RECEPCAO_PRODUTO IRP
                WHERE IRP.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO)
   AND RP.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// The statement with its two bind values written in (the lookup dialog takes
// a statement without parameters; both are numbers of the selection).
std::string SubstituiParametros(std::string sql, double nota, double empresa) {
  // Replaces each occurrence and searches on after the inserted value, so a value is not scanned
  // again. The colon belongs to the name, which keeps columns such as SEQUENCIAL_NOTA_SAIDA
  // untouched; a new parameter must not begin with the full name of one of these two.
  auto troca = [&sql](const std::string& nome, const std::string& valor) {
    for (size_t p = sql.find(nome); p != std::string::npos; p = sql.find(nome, p + valor.size()))
      sql.replace(p, nome.size(), valor);
  };
  troca(":SEQUENCIAL_NOTA", Inteiro(nota));
  troca(":CODIGO_EMPRESA", Inteiro(empresa));
  return sql;
}

}  // namespace

// The window-based implementation is created on first use and kept for the life of the program;
// one that was set takes precedence.
TTransferenciaExpedicao& TransferenciaExpedicao() {
  static TransferenciaJanela janela;
  return g_transferencia ? *g_transferencia : janela;
}

// Returns the previous implementation so that the caller can put it back. Nothing is freed here:
// the object stays the caller's and has to live as long as it is set.
TTransferenciaExpedicao* DefineTransferenciaExpedicao(TTransferenciaExpedicao* t) {
  TTransferenciaExpedicao* anterior = g_transferencia;
  g_transferencia = t;
  return anterior;
}

// Blanks around the number are ignored, so " 123 " gives 123. An empty field, "12a" or a number
// too large for int gives 0, which the callers take as nothing entered.
int NumeroDoCampo(const ui::Edit* e) {
  const QString t = QString::fromStdString(e->Text()).trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n : 0;
}

// --- construction -------------------------------------------------------------------------

TF_eDocCancelamentoComum::TF_eDocCancelamentoComum(ui::Component* owner, std::string_view name)
    : TF_Single_Form5(owner, name) {
  SetCaption("Cancelamento");
  SetPosition(ui::Position::ScreenCenter);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetClientSize(543, 450);

  pnlJustificativa = new ui::Panel(this, "pnlJustificativa", this);
  pnlJustificativa->SetAlign(ui::Align::Top);
  pnlJustificativa->SetHeight(130);
  lblJustificativa = new ui::Label(this, "lblJustificativa", pnlJustificativa, "Justificativa", QRect(8, 6, 200, 16));
  MemoJustificativaCancelamento = new ui::Memo(this, "MemoJustificativaCancelamento", pnlJustificativa);
  MemoJustificativaCancelamento->SetBounds(8, 24, 527, 100);
  MemoJustificativaCancelamento->SetWordWrap(true);

  pnlMotivoCancelamento = new ui::Panel(this, "pnlMotivoCancelamento", this);
  pnlMotivoCancelamento->SetAlign(ui::Align::Top);
  pnlMotivoCancelamento->SetHeight(34);
  lblMotivo = new ui::Label(this, "lblMotivo", pnlMotivoCancelamento, "Motivo", QRect(8, 9, 110, 16));
  rdbDesistenciaVenda = new ui::RadioButton(this, "rdbDesistenciaVenda", pnlMotivoCancelamento);
  rdbDesistenciaVenda->SetCaption("Desistência da Venda");
  rdbDesistenciaVenda->SetBounds(120, 7, 170, 20);
  rdbNovoFaturamento = new ui::RadioButton(this, "rdbNovoFaturamento", pnlMotivoCancelamento);
  rdbNovoFaturamento->SetCaption("Novo Faturamento");
  rdbNovoFaturamento->SetBounds(300, 7, 170, 20);
  // Checked before the OnClick handlers are attached further down, so this default cannot run them
  // on a half-built dialog.
  rdbDesistenciaVenda->SetChecked(true);

  pnlRecepcaoFisica = new ui::Panel(this, "pnlRecepcaoFisica", this);
  pnlRecepcaoFisica->SetAlign(ui::Align::Top);
  pnlRecepcaoFisica->SetHeight(34);
  lblRecepcaoFisica =
      new ui::Label(this, "lblRecepcaoFisica", pnlRecepcaoFisica, "Recepção Física", QRect(8, 9, 110, 16));
  edtRecepcaoFisica = new ui::Edit(this, "edtRecepcaoFisica", pnlRecepcaoFisica);
  edtRecepcaoFisica->SetBounds(120, 5, 110, 23);
  spBtnPesquisaRecepFisica = new ui::SpeedButton(this, "spBtnPesquisaRecepFisica", pnlRecepcaoFisica);
  spBtnPesquisaRecepFisica->SetCaption("...");
  spBtnPesquisaRecepFisica->SetBounds(233, 5, 25, 23);

  pnlPedidoDestino = new ui::Panel(this, "pnlPedidoDestino", this);
  pnlPedidoDestino->SetAlign(ui::Align::Top);
  pnlPedidoDestino->SetHeight(34);
  lblPedidoDestino = new ui::Label(this, "lblPedidoDestino", pnlPedidoDestino, "Pedido Destino", QRect(8, 9, 110, 16));
  edtPedidoDestino = new ui::Edit(this, "edtPedidoDestino", pnlPedidoDestino);
  edtPedidoDestino->SetBounds(120, 5, 110, 23);
  spBtnPesquisaPedidoDestino = new ui::SpeedButton(this, "spBtnPesquisaPedidoDestino", pnlPedidoDestino);
  spBtnPesquisaPedidoDestino->SetCaption("...");
  spBtnPesquisaPedidoDestino->SetBounds(233, 5, 25, 23);
  btnTranferenciaExpedicao = new ui::Button(this, "btnTranferenciaExpedicao", pnlPedidoDestino);
  btnTranferenciaExpedicao->SetCaption("Transferir Expedição");
  btnTranferenciaExpedicao->SetHint("Transferir Expedição do Pedido Origem para o Pedido Destino");
  btnTranferenciaExpedicao->SetBounds(270, 4, 150, 25);

  pnlRealizouTransferencia = new ui::Panel(this, "pnlRealizouTransferencia", this);
  pnlRealizouTransferencia->SetAlign(ui::Align::Top);
  pnlRealizouTransferencia->SetHeight(30);
  ckbRealizaTransferencia = new ui::CheckBox(this, "ckbRealizaTransferencia", pnlRealizouTransferencia);
  ckbRealizaTransferencia->SetCaption("Realizou Transferência dos Produtos Expedidos");
  ckbRealizaTransferencia->SetBounds(120, 5, 360, 20);
  // The clerk cannot tick it: the box only reports the outcome of a transfer, and
  // VerificaTransferenciaConcluida relies on that.
  ckbRealizaTransferencia->SetEnabled(false);

  pnlDocumentosItensLeitor = new ui::Panel(this, "pnlDocumentosItensLeitor", this);
  pnlDocumentosItensLeitor->SetAlign(ui::Align::Client);
  grpBoxVariasNotasSelecionadas = new ui::GroupBox(this, "grpBoxVariasNotasSelecionadas", pnlDocumentosItensLeitor);
  grpBoxVariasNotasSelecionadas->SetCaption(" Documentos com Leitor ");
  grpBoxVariasNotasSelecionadas->SetAlign(ui::Align::Client);
  cxGrid2Level1NotasFat = new ui::GridTableView(this, "cxGrid2Level1NotasFat", grpBoxVariasNotasSelecionadas);
  cxGrid2Level1NotasFat->SetAlign(ui::Align::Client);
  // Widths that fill the grid: the two entry columns are never shown together
  // (the grid's own fitting would give every column the same width).
  cxGrid2Level1NotasFat->SetEditable(true);
  // The source has no dataset until Liga gives it the selection.
  cxGrid2Level1NotasFat->SetDataSource(&dtsDocumentosComLeitor);
  auto coluna = [this](const char* nome, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, nome, cxGrid2Level1NotasFat, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  cxGrid2Level1NotasFatDocumento = coluna("cxGrid2Level1NotasFatDocumento", "NUMERO_DOCUMENTO", "Documento", 100);
  // The document number identifies the note; the entries belong in the reception or the
  // destination column.
  cxGrid2Level1NotasFatDocumento->SetReadOnly(true);
  cxGrid2Level1NotasFatRecepcaoFisica =
      coluna("cxGrid2Level1NotasFatRecepcaoFisica", "ID_RECEPCAO_PRODUTO", "Recepção Física", 140);
  cxGrid2Level1NotasFatRecepcaoFisica->HasButton = true;
  cxGrid2Level1NotasFatPedidoDestino =
      coluna("cxGrid2Level1NotasFatPedidoDestino", "SEQUENCIAL_PEDIDO_DESTINO", "Pedido Destino", 140);
  cxGrid2Level1NotasFatPedidoDestino->HasButton = true;
  cxGrid2Level1NotasFatTransferencia = coluna("cxGrid2Level1NotasFatTransferencia", "FINALIZADA_TRANFERENCIA_PEDIDO",
                                              "Transferência Expedição", 160);
  cxGrid2Level1NotasFatTransferencia->SetKind(ui::ColumnKind::CheckBox);
  // Read-only like the check box above: the flag is written by the transfer and undo code.
  cxGrid2Level1NotasFatTransferencia->SetReadOnly(true);
  cxGrid2Level1NotasFatbotaoTranferenciaExpedicao =
      coluna("cxGrid2Level1NotasFatbotaoTranferenciaExpedicao", "BOTAO_TRANFERENCIA_PEDIDO", "", 90);
  cxGrid2Level1NotasFatbotaoTranferenciaExpedicao->HasButton = true;
  // The button column shows what its button does, not the holder's value.
  cxGrid2Level1NotasFatbotaoTranferenciaExpedicao->OnGetDisplayText =
      [](ui::GridColumn*, const ui::GridRecord&, std::string& texto) { texto = "Transferir"; };

  rdbDesistenciaVenda->OnClick = ui::Handler(this, &TF_eDocCancelamentoComum::rdbDesistenciaVendaClick);
  rdbNovoFaturamento->OnClick = ui::Handler(this, &TF_eDocCancelamentoComum::rdbNovoFaturamentoClick);
  edtRecepcaoFisica->OnExit = ui::Handler(this, &TF_eDocCancelamentoComum::edtRecepcaoFisicaExit);
  edtRecepcaoFisica->OnKeyDown = [this](ui::Component* s, int& k, int sh) { edtRecepcaoFisicaKeyDown(s, k, sh); };
  spBtnPesquisaRecepFisica->OnClick = ui::Handler(this, &TF_eDocCancelamentoComum::spBtnPesquisaRecepFisicaClick);
  edtPedidoDestino->OnExit = ui::Handler(this, &TF_eDocCancelamentoComum::edtPedidoDestinoExit);
  edtPedidoDestino->OnKeyDown = [this](ui::Component* s, int& k, int sh) { edtPedidoDestinoKeyDown(s, k, sh); };
  spBtnPesquisaPedidoDestino->OnClick =
      ui::Handler(this, &TF_eDocCancelamentoComum::spBtnPesquisaPedidoDestinoClick);
  btnTranferenciaExpedicao->OnClick = ui::Handler(this, &TF_eDocCancelamentoComum::btnTranferenciaExpedicaoClick);
  cxGrid2Level1NotasFatRecepcaoFisica->OnButtonClick = [this](ui::GridColumn* c) {
    cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick(c);
  };
  cxGrid2Level1NotasFatPedidoDestino->OnButtonClick = [this](ui::GridColumn* c) {
    cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick(c);
  };
  cxGrid2Level1NotasFatbotaoTranferenciaExpedicao->OnButtonClick = [this](ui::GridColumn* c) {
    cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick(c);
  };
  cxGrid2Level1NotasFat->OnEditKeyDown = [this](ui::GridView* g, ui::GridColumn* c, int& k, int sh) {
    cxGrid2Level1NotasFatEditKeyDown(g, c, k, sh);
  };
  // Moving to another note and changing a reception both run the reception check. A destination
  // order is checked when Enter is pressed in its cell.
  cxGrid2Level1NotasFat->OnFocusedRecordChanged = [this](ui::Component*) { dtsDocumentosComLeitorDataChange(); };
  cxGrid2Level1NotasFat->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c == cxGrid2Level1NotasFatRecepcaoFisica) dtsDocumentosComLeitorDataChange();
  };
  OnShow = ui::Handler(this, &TF_eDocCancelamentoComum::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
}

// Has to run before the dialog is shown. The datasets are kept as plain pointers, so they must
// outlive the dialog; the visibility of the romaneio tab later becomes vNotaFaturamento.
void TF_eDocCancelamentoComum::Liga(db::DataSet* selecao, db::DataSet* parametrosVendas, bool tabRomaneioVisible) {
  vQ_NFeSelecionada = selecao;
  vQ_ParametrosVendas = parametrosVendas;
  vTabRomaneioVisible = tabRomaneioVisible;
  dtsDocumentosComLeitor.SetDataSet(selecao);
}

// Takes the justification straight from the memo, while the motive, order and reception are those
// last stored by GuardaDadosCancelamento.
TDadosCancelamento TF_eDocCancelamentoComum::Dados() const {
  TDadosCancelamento d;
  d.justificativa = MemoJustificativaCancelamento->Text();
  d.motivo = vMotivoCancelamento;
  d.cancelar = vCancelar;
  d.reimprime = vReimprime;
  d.recepcaoFisica = vRecepcaoFisica;
  d.pedidoDestino = vPedidoDestino;
  d.variosDocumentosComLeitor = vVariosDocumentosComLeitor;
  d.transferencias = TransferenciasRealizadas;
  return d;
}

// --- the selection ---------------------------------------------------------------------------

double TF_eDocCancelamentoComum::Campo(const char* nome) const {
  // Reads the current row and returns 0 for a null, so callers cannot tell an empty field from a
  // zero and treat both as not filled. The selection has to be open.
  const db::Field& f = vQ_NFeSelecionada->FieldByName(nome);
  return f.IsNull() ? 0 : f.AsFloat();
}

// The same test as the grid's filter in LigaFiltro; the two have to change together, or the loops
// would visit other notes than the clerk sees.
bool TF_eDocCancelamentoComum::ComLeitor() const { return Campo("QTD_ITENS_LEITOR") >= 1; }

// Puts the cursor on the first note the grid shows. The filter hides rows in the grid, not in the
// dataset, so the hidden ones are skipped by hand.
void TF_eDocCancelamentoComum::PrimeiraComLeitor() {
  vQ_NFeSelecionada->First();
  if (!cxGrid2Level1NotasFat->Filtered()) return;
  while (!vQ_NFeSelecionada->Eof() && !ComLeitor()) vQ_NFeSelecionada->Next();
  // Without a match the cursor returns to the first row instead of resting at the end.
  if (vQ_NFeSelecionada->Eof()) vQ_NFeSelecionada->First();
}

// Steps to the next note the grid shows and returns false at the end. With reader items of 2, 0
// and 3 it goes from the first row to the third; with the filter off it is a plain Next.
bool TF_eDocCancelamentoComum::ProximaComLeitor() {
  do {
    vQ_NFeSelecionada->Next();
  } while (!vQ_NFeSelecionada->Eof() && cxGrid2Level1NotasFat->Filtered() && !ComLeitor());
  return !vQ_NFeSelecionada->Eof();
}

void TF_eDocCancelamentoComum::LigaFiltro(bool on) {
  if (on)
    cxGrid2Level1NotasFat->SetFilter([](const ui::GridRecord& r) {
      // A null count hides the note, just as Campo turns it into 0 for ComLeitor.
      const db::Value v = r.Value("QTD_ITENS_LEITOR");
      return !v.IsNull() && v.AsFloat() >= 1;
    });
  else
    cxGrid2Level1NotasFat->SetFilter(nullptr);
}

// Edit is called only from browse, so a row already being edited keeps its pending values.
void TF_eDocCancelamentoComum::EditaLinha() {
  if (vQ_NFeSelecionada->State() == db::DataSetState::Browse) vQ_NFeSelecionada->Edit();
}

// Posts only when something is pending, which makes repeated calls harmless on an open selection.
// Callers make sure it is open, since a closed dataset is not in browse either.
void TF_eDocCancelamentoComum::GravaLinha() {
  if (vQ_NFeSelecionada->State() != db::DataSetState::Browse) vQ_NFeSelecionada->Post();
}

// --- showing ---------------------------------------------------------------------------------

void TF_eDocCancelamentoComum::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  oldPedido = 0;
  newPedido = 0;
  edtRecepcaoFisica->Clear();
  edtPedidoDestino->Clear();
  ckbRealizaTransferencia->SetChecked(false);
  // The order of these calls matters. The first two find and count the notes with reader items,
  // the parameters and the motive then choose the panels from those figures, and the transfer
  // controls and the height are settled last because they depend on which panels are visible.
  VerificaItensLeitor();
  LimpaDocumentosLeitor();
  LeParametrosCancelamento();
  AjustaPaineisMotivo();
  // The filter comes after the walks above, which have to reach all rows, and the cursor is then
  // moved to a note that the grid really shows.
  if (SelecaoAberta()) {
    LigaFiltro(true);
    PrimeiraComLeitor();
  }
  AjustaTransferencia();
  AjustaAltura();
}

// Without the grid the height is the sum of the visible panels plus a small margin. Justification,
// motive, destination and transfer add 130 + 34 + 34 + 30 = 228 to the height of the toolbar and
// its separator.
void TF_eDocCancelamentoComum::AjustaAltura() {
  // Sized to the panels shown; the notes' grid takes the room left.
  if (pnlDocumentosItensLeitor->Visible()) {
    // The same size as at construction, needed again when the dialog was shrunk under another
    // motive.
    SetClientSize(543, 450);
    return;
  }
  int altura = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{Panel_ToolBar, Panel_Separator_1, pnlJustificativa,
                                                            pnlMotivoCancelamento, pnlRecepcaoFisica,
                                                            pnlPedidoDestino, pnlRealizouTransferencia})
    if (c && c->Visible()) altura += c->Height();
  SetClientSize(543, altura + 4);
}

// Notes whether the selection has at least one row with reader items and returns the cursor to the
// first row, which the parameter query later reads.
void TF_eDocCancelamentoComum::VerificaItensLeitor() {
  vExistePedidoItensLeitor = false;
  if (!SelecaoAberta()) return;
  for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next())
    if (Campo("QTD_ITENS_LEITOR") > 0) vExistePedidoItensLeitor = true;
  vQ_NFeSelecionada->First();
}

// Empties the reception and the destination of each note, so answers from an earlier opening do
// not count, and counts the notes with reader items on the way. Items of 0, 3 and 5 give a count
// of 2.
void TF_eDocCancelamentoComum::LimpaDocumentosLeitor() {
  vQtdNfeSelecComLeitor = 0;
  if (!SelecaoAberta()) return;
  for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next()) {
    // Each row is put in edit, cleared and posted before the cursor moves on.
    EditaLinha();
    vQ_NFeSelecionada->FieldByName("ID_RECEPCAO_PRODUTO").Clear();
    vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").Clear();
    GravaLinha();
    if (Campo("QTD_ITENS_LEITOR") > 0) ++vQtdNfeSelecComLeitor;
  }
  vQ_NFeSelecionada->First();
}

void TF_eDocCancelamentoComum::LeParametrosCancelamento() {
  if (!SelecaoAberta()) {
    // Without an open selection only the justification is asked for.
    for (ui::Panel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
      p->SetVisible(false);
    return;
  }
  db::Query q(Banco());
  q.SQL().SetText(
      "SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0) EXIGE_RECEPCAO_CANCELAMENTO, "
      "NVL(REALIZA_RECEPCAO_AUTO, 0) REALIZA_RECEPCAO_AUTO "
      "FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // The current row's company stands for the whole selection; LimpaDocumentosLeitor has just left
  // the cursor on the first row.
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Campo("CODIGO_EMPRESA"));
  q.Open();
  // A company without a parameter row counts as having both options off.
  vExigeRecepcaoFisicaDesistencia = !q.IsEmpty() && q.FieldByName("EXIGE_RECEPCAO_CANCELAMENTO").AsInteger() == 1;
  vRecepcaoAutomatica = !q.IsEmpty() && q.FieldByName("REALIZA_RECEPCAO_AUTO").AsInteger() == 1;
  vNotaFaturamento = vTabRomaneioVisible;
  const bool E = vExigeRecepcaoFisicaDesistencia, L = vExistePedidoItensLeitor;
  const int Q = vQtdNfeSelecComLeitor;
  // The single reception field needs all three: the company demands a reception, there are reader
  // items, and exactly one note has them. With the same demand and three such notes the grid takes
  // its place.
  const bool recepcao = E && L && Q == 1;
  pnlRecepcaoFisica->SetVisible(recepcao);
  pnlRecepcaoFisica->SetEnabled(recepcao);
  edtRecepcaoFisica->SetEnabled(recepcao);
  spBtnPesquisaRecepFisica->SetEnabled(recepcao);
  pnlPedidoDestino->SetVisible(L && Q == 1);
  pnlMotivoCancelamento->SetVisible(L);
  pnlDocumentosItensLeitor->SetVisible(E && Q > 1);
  vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->Visible();
  // Overrides the choices above: outside billing notes none of these panels is shown, and
  // ConfirmaClick then checks the justification alone.
  if (!vNotaFaturamento)
    for (ui::Panel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
      p->SetVisible(false);
}

// Starts with the single fields and their search buttons disabled and enables only what the chosen
// motive uses. It runs when the dialog is shown and again at each change of motive, so it cannot
// rely on the state the other motive left.
void TF_eDocCancelamentoComum::AjustaPaineisMotivo() {
  edtRecepcaoFisica->SetEnabled(false);
  spBtnPesquisaRecepFisica->SetEnabled(false);
  edtPedidoDestino->SetEnabled(false);
  spBtnPesquisaPedidoDestino->SetEnabled(false);
  // Leaves the fields disabled when there is nothing to enter in them.
  if (!vNotaFaturamento || !vExistePedidoItensLeitor) return;
  const bool D = rdbDesistenciaVenda->Checked(), N = rdbNovoFaturamento->Checked();
  const bool E = vExigeRecepcaoFisicaDesistencia, automatica = vRecepcaoAutomatica;
  const int Q = vQtdNfeSelecComLeitor;
  if (Q == 1) {
    if (D) {
      // A destination order and its transfer mark make no sense for a withdrawn sale, so both are
      // dropped.
      if (!edtPedidoDestino->Text().empty()) edtPedidoDestino->Clear();
      ckbRealizaTransferencia->SetChecked(false);
      pnlRecepcaoFisica->SetVisible(true);
      // The panel is shown for this motive in any case, but a reception can be entered only when
      // the company demands one.
      edtRecepcaoFisica->SetEnabled(E);
      spBtnPesquisaRecepFisica->SetEnabled(E);
    } else if (N) {
      // The opposite case: a new invoicing uses the destination order, so an entered reception
      // must not stay behind.
      edtRecepcaoFisica->Clear();
      edtPedidoDestino->SetEnabled(true);
      spBtnPesquisaPedidoDestino->SetEnabled(true);
    }
    // One note never uses the grid, so the rules below are for two or more: the flag and the count
    // come from the same test, which rules out zero here.
    return;
  }
  if (D)
    pnlDocumentosItensLeitor->SetVisible(Q > 1 && (E || automatica));
  else if (N)
    pnlDocumentosItensLeitor->SetVisible(Q > 1);
  else
    pnlDocumentosItensLeitor->SetVisible(false);
  // The reception column belongs to the withdrawal and the destination column to the new
  // invoicing, so at most one of them is open for entry.
  cxGrid2Level1NotasFatRecepcaoFisica->SetVisible(D);
  // With automatic reception the clerk neither types nor searches one; the column's button handler
  // repeats this test.
  cxGrid2Level1NotasFatRecepcaoFisica->HasButton = !automatica;
  cxGrid2Level1NotasFatRecepcaoFisica->SetReadOnly(automatica);
  cxGrid2Level1NotasFatPedidoDestino->SetVisible(N);
  if (automatica)
    pnlDocumentosItensLeitor->SetVisible(grpBoxVariasNotasSelecionadas->Visible());
  else if (!E)
    pnlDocumentosItensLeitor->SetVisible(N);
}

// Transfers exist only for a new invoicing. The controls are the button and check box beside the
// single field, or the two columns when the grid is shown, never both sets. It has to follow
// AjustaPaineisMotivo, which decides whether the grid is visible.
void TF_eDocCancelamentoComum::AjustaTransferencia() {
  const bool N = rdbNovoFaturamento->Checked();
  const bool grade = pnlDocumentosItensLeitor->Visible();
  btnTranferenciaExpedicao->SetVisible(!grade && N);
  pnlRealizouTransferencia->SetVisible(!grade && N);
  cxGrid2Level1NotasFatTransferencia->SetVisible(grade && N);
  cxGrid2Level1NotasFatbotaoTranferenciaExpedicao->SetVisible(grade && N);
}

// --- motive --------------------------------------------------------------------------------------

void TF_eDocCancelamentoComum::rdbDesistenciaVendaClick(ui::Component*) {
  // A withdrawn sale has no destination order, so boxes already transferred must go back first.
  // When that is refused the earlier motive is checked again and the panels stay as they were.
  if (!DesfazTransferencias()) {
    rdbNovoFaturamento->SetChecked(true);
    ui::Abort();
  }
  AjustaPaineisMotivo();
  AjustaTransferencia();
  AjustaAltura();
}

// There is nothing to take back on this side, because both transfer buttons act only while this
// motive is checked.
void TF_eDocCancelamentoComum::rdbNovoFaturamentoClick(ui::Component*) {
  AjustaPaineisMotivo();
  AjustaTransferencia();
  AjustaAltura();
}

// Turns the controls into the values that are handed over. Only the number that fits the motive is
// kept and the other becomes 0, so a leftover text cannot reach the manager. The numbers come from
// the single fields; with the grid in use, the answers of each note stay in the rows of the
// selection.
void TF_eDocCancelamentoComum::GuardaDadosCancelamento() {
  const bool D = rdbDesistenciaVenda->Checked(), N = rdbNovoFaturamento->Checked();
  vMotivoCancelamento = D ? "D" : "N";
  vRecepcaoFisica = D ? NumeroDoCampo(edtRecepcaoFisica) : 0;
  vPedidoDestino = N ? NumeroDoCampo(edtPedidoDestino) : 0;
}

// --- checks --------------------------------------------------------------------------------------

void TF_eDocCancelamentoComum::validaJustificativa(const std::string& justificativa) {
  // Characters, not bytes: an accented letter counts once.
  if (QString::fromStdString(justificativa).size() < 15) {
    ui::MessageDlg("A justificativa deve conter mais de 15 caracteres!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// Checks the entered reception against the database: it has to be closed, of the required type,
// with items, and belong to this note and company. Called from the field, the grid and
// ConfirmaClick, it works on the current row and aborts on failure.
void TF_eDocCancelamentoComum::ValidarRecepcaoFisica() {
  if (!SelecaoAberta() || vQ_NFeSelecionada->IsEmpty()) return;
  // With the grid the reception is the one in the current row; otherwise the typed number counts,
  // and the row is used only when the field is empty.
  const bool grade = GradeEmUso();
  const double recepcao = (!grade && !edtRecepcaoFisica->Text().empty()) ? NumeroDoCampo(edtRecepcaoFisica)
                                                                         : Campo("ID_RECEPCAO_PRODUTO");
  // Nothing entered is no error here. Whether a reception is mandatory is decided in
  // ConfirmaClick.
  if (recepcao == 0) return;
  db::Query q(Banco());
  q.SQL().SetText(std::string("SELECT COUNT(*) FROM TALVO_VEN.RECEPCAO_PRODUTO RP WHERE RP.ID_RECEPCAO_PRODUTO = "
                              ":ID_RECEPCAO_PRODUTO AND ") +
                  kCondicoesRecepcao);
  q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(recepcao);
  q.ParamByName("SEQUENCIAL_NOTA").SetAsFloat(Campo("SEQUENCIAL_NOTA"));
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Campo("CODIGO_EMPRESA"));
  q.Open();
  if (q.Fields(0).AsInteger() > 0) return;
  if (grade)
    Aviso("Documento Nº " + vQ_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO").AsString() +
          ", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, "
          "verifique!");
  else
    Aviso("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, "
          "verifique!");
  // Aborting instead of returning also stops ConfirmaClick, so no answers are handed over with a
  // refused reception.
  ui::Abort();
}

// Reads how far an order has been shipped. It is found only when approved, of the selection's
// company and attached to a romaneio. One count covers the lots of the other orders in the same
// romaneio, the other the lots of the order itself.
TF_eDocCancelamentoComum::SituacaoPedido TF_eDocCancelamentoComum::LeSituacaoPedido(double pedido) {
  db::Query q(Banco());
  q.SQL().SetText(R"SQL(
SELECT R.EXPEDIDO,
       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L
          JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
          JOIN TALVO_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
         WHERE O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
           AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO) EXPEDIDO_PEDIDO,
       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L
          JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) EXPEDIDO_PEDIDO_ATUAL
  FROM TALVO_VEN.PEDIDO P
  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND P.SITUACAO = 'A'
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
)SQL");
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Campo("CODIGO_EMPRESA"));
  q.Open();
  SituacaoPedido s;
  // No row leaves the result at its defaults, which ValidaPedidoDestino recognises by a total of
  // 0.
  if (q.IsEmpty()) return s;
  s.total = 1;
  s.expedido = q.FieldByName("EXPEDIDO").IsNull() ? 0 : q.FieldByName("EXPEDIDO").AsInteger();
  s.expedidoPedido = q.FieldByName("EXPEDIDO_PEDIDO").AsInteger();
  s.expedidoPedidoAtual = q.FieldByName("EXPEDIDO_PEDIDO_ATUAL").AsInteger();
  return s;
}

// Refuses the origin order itself and an order that already has lots. The previous destination is
// exempt, because this dialog's own transfer may have put the lots there: after 500, leaving the
// field with 500 again passes without a query, while 501 with two lots is refused.
bool TF_eDocCancelamentoComum::ValidaPedido(double pedidoAnterior, double pedidoDestino, double pedidoOrigem) {
  if (pedidoDestino == pedidoOrigem) {
    Aviso("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ");
    return false;
  }
  if (pedidoDestino != pedidoAnterior && LeSituacaoPedido(pedidoDestino).expedidoPedidoAtual > 0) {
    Aviso("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!");
    return false;
  }
  return true;
}

// Checks the destination order in four steps: it exists and is approved, is not shipped, has no
// similar items, and is no composition. The first failure shows its message and aborts, so a
// normal return means that nothing was refused.
void TF_eDocCancelamentoComum::ValidaPedidoDestino() {
  if (!SelecaoAberta() || vQ_NFeSelecionada->IsEmpty()) return;
  const bool grade = GradeEmUso();
  const double destino = (!grade && !edtPedidoDestino->Text().empty()) ? NumeroDoCampo(edtPedidoDestino)
                                                                       : Campo("SEQUENCIAL_PEDIDO_DESTINO");
  // An empty destination passes; ConfirmaClick is the place that demands one.
  if (destino == 0) return;
  // After a finished transfer the destination holds the moved boxes, so the shipping test below
  // would refuse the dialog's own result.
  if (rdbNovoFaturamento->Checked() &&
      ((pnlRealizouTransferencia->Visible() && ckbRealizaTransferencia->Checked()) ||
       (grade && Campo("FINALIZADA_TRANFERENCIA_PEDIDO") > 0)))
    return;
  const SituacaoPedido s = LeSituacaoPedido(destino);
  if (s.total == 0) {
    Aviso("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
          "situação de Aprovado! Por favor, verifique!");
    ui::Abort();
  }
  // Both parts are needed: the romaneio is marked as shipped and lots exist. With EXPEDIDO 1, no
  // lots in the other orders and 4 in this one, the second message appears; with EXPEDIDO 0 this
  // test passes whatever the counts.
  if (s.expedido == 1 && (s.expedidoPedido > 0 || s.expedidoPedidoAtual > 0)) {
    Aviso(s.expedidoPedido > 0
              ? "Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
                "verifique!"
              : "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!");
    // The refused order is removed where it was entered: in the single field, together with its
    // transfer mark, or in the current row of the grid.
    if (edtPedidoDestino->Visible() && edtPedidoDestino->CanFocus() && !edtPedidoDestino->Text().empty()) {
      edtPedidoDestino->Clear();
      ckbRealizaTransferencia->SetChecked(false);
    } else {
      EditaLinha();
      vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").Clear();
    }
    ui::Abort();
  }
  // Looks for items whose product has an entry in GRUPO_PRODUTO or is named there as the replaced
  // product. One such item is enough to refuse, because these transfers have to be made by hand.
  db::Query similar(Banco());
  similar.SQL().SetText(R"SQL(/*PRG #6174*/
SELECT I.SEQUENCIAL_ITEM_PEDIDO
  FROM TALVO_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND EXISTS (SELECT 1 FROM TALVO_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)
UNION
SELECT I.SEQUENCIAL_ITEM_PEDIDO
  FROM TALVO_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND EXISTS (SELECT 1 FROM TALVO_VEN.GRUPO_PRODUTO G WHERE G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)
)SQL");
  similar.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(destino);
  similar.Open();
  if (!similar.IsEmpty()) {
    Aviso("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
          "transferência de produtos Expedidos manualmente! ");
    ui::Abort();
  }
  db::Query composto(Banco());
  composto.SQL().SetText(R"SQL(
SELECT NVL(PR.ROMANEIO_COMPOSICAO, 0) ROMANEIO_COMPOSICAO, NVL(CV.COMPOSICAO_VIRTUAL, 0) COMPOSICAO_VIRTUAL
  FROM TALVO_VEN.ITEM_PEDIDO I
  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN TALVO_MAT.COMPOSICAO_VIRTUAL CV ON CV.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO
)SQL");
  composto.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(destino);
  composto.Open();
  if (!composto.IsEmpty() && (composto.FieldByName("ROMANEIO_COMPOSICAO").AsInteger() == 1 ||
                              composto.FieldByName("COMPOSICAO_VIRTUAL").AsInteger() == 1)) {
    Aviso("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
          "transferência de produtos Expedidos manualmente!");
    ui::Abort();
  }
}

// --- the single fields -------------------------------------------------------------------------------

void TF_eDocCancelamentoComum::edtRecepcaoFisicaExit(ui::Component*) { ValidarRecepcaoFisica(); }

// F3 stands for the search button and goes through its Click only while it is enabled, so the
// keyboard gets no further than the mouse.
void TF_eDocCancelamentoComum::edtRecepcaoFisicaKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && spBtnPesquisaRecepFisica->Enabled()) spBtnPesquisaRecepFisica->Click();
}

void TF_eDocCancelamentoComum::edtPedidoDestinoKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && spBtnPesquisaPedidoDestino->Enabled()) spBtnPesquisaPedidoDestino->Click();
}

// Validates the new destination, takes back transfers made to the previous one and remembers the
// result for the next exit. If ValidaPedidoDestino aborts, oldPedido keeps its value.
void TF_eDocCancelamentoComum::edtPedidoDestinoExit(ui::Component*) {
  ValidaPedidoDestino();
  newPedido = NumeroDoCampo(edtPedidoDestino);
  // A refused order falls back to the previous one, so the comparison below sees no change and
  // undoes nothing.
  if (newPedido > 0 && SelecaoAberta() && !ValidaPedido(oldPedido, newPedido, Campo("SEQUENCIAL_PEDIDO")))
    newPedido = oldPedido;
  // Boxes moved to the old order must not stay there once another is chosen. Going from 500 to
  // 510, or emptying the field, undoes the transfer to 500 first; if that is refused, 500 is
  // written back into the field.
  if (oldPedido > 0 && oldPedido != newPedido && !DesfazTransferencias()) {
    edtPedidoDestino->SetText(Inteiro(oldPedido));
    newPedido = oldPedido;
  }
  oldPedido = newPedido;
}

// Uses the same conditions as ValidarRecepcaoFisica, so a reception offered in the list also
// passes the check. The note and company are those of the current row.
std::string TF_eDocCancelamentoComum::SqlRecepcaoFisica() const {
  return SubstituiParametros(std::string("SELECT RP.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", RP.DATA_RECEPCAO "
                                         "\"Data Recepção\" FROM TALVO_VEN.RECEPCAO_PRODUTO RP WHERE ") +
                                 kCondicoesRecepcao + " ORDER BY RP.ID_RECEPCAO_PRODUTO DESC",
                             Campo("SEQUENCIAL_NOTA"), Campo("CODIGO_EMPRESA"));
}

// Lists approved orders of the company that have a romaneio and no lots yet, in line with the
// checks made on the destination. The note is passed as 0 because this statement has no such
// parameter.
std::string TF_eDocCancelamentoComum::SqlPedidoDestino() const {
  return SubstituiParametros(R"SQL(SELECT P.SEQUENCIAL_PEDIDO "Nº Pedido Destino", P.CODIGO_CLIENTE "Cliente",
       E.FANTASIA "Nome Fantasia", P.DATA_EMISSAO "Data Emissao"
  FROM TALVO_VEN.PEDIDO P
  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.CODIGO_CLIENTE
 WHERE P.SITUACAO = 'A'
   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L
                     JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
 ORDER BY P.SEQUENCIAL_PEDIDO DESC)SQL",
                             0, Campo("CODIGO_EMPRESA"));
}

void TF_eDocCancelamentoComum::spBtnPesquisaRecepFisicaClick(ui::Component*) {
  if (!SelecaoAberta()) return;
  if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(SqlRecepcaoFisica(), 1, 1, 3, pgWordSearch, "");
  // Closing the search without a choice leaves the field as it was.
  if (v.IsNull()) return;
  edtRecepcaoFisica->SetText(Inteiro(v.AsFloat()));
  // Writing the text does not leave the field, so the exit check is run by hand.
  edtRecepcaoFisicaExit(edtRecepcaoFisica);
}

void TF_eDocCancelamentoComum::spBtnPesquisaPedidoDestinoClick(ui::Component*) {
  if (!SelecaoAberta()) return;
  if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(SqlPedidoDestino(), 1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  edtPedidoDestino->SetText(Inteiro(v.AsFloat()));
  // As with the reception, the exit handler is called directly; here it also undoes a transfer to
  // the order that was just replaced.
  edtPedidoDestinoExit(edtPedidoDestino);
}

// --- the transfers ---------------------------------------------------------------------------------

bool TF_eDocCancelamentoComum::Transfere(double pedidoDestino, double pedidoOrigem) {
  bool movidas = false;
  const bool finalizada = TransferenciaExpedicao().Transfere(this, pedidoDestino, pedidoOrigem, movidas);
  // A pair is recorded once, however often the clerk reopens the window for it, because one undo
  // covers it.
  const bool conhecida = std::any_of(TransferenciasRealizadas.begin(), TransferenciasRealizadas.end(),
                                     [&](const TTransferenciaRealizada& t) {
                                       return t.pedidoDestino == pedidoDestino && t.pedidoOrigem == pedidoOrigem;
                                     });
  // An unfinished transfer is recorded too: if 6 of 10 boxes moved, the result is false, yet those
  // 6 have to go back when the dialog is left.
  if ((movidas || finalizada) && !conhecida) TransferenciasRealizadas.push_back({pedidoDestino, pedidoOrigem});
  return finalizada;
}

// Both orders have to match, so other transfers from the same origin stay on the list. A pair that
// is not there is no error.
void TF_eDocCancelamentoComum::EsqueceTransferencia(double pedidoDestino, double pedidoOrigem) {
  std::erase_if(TransferenciasRealizadas, [&](const TTransferenciaRealizada& t) {
    return t.pedidoDestino == pedidoDestino && t.pedidoOrigem == pedidoOrigem;
  });
}

// Returns true when nothing stands in the way of going on, which includes having nothing to undo.
// Once vConfirma is set the transfers are part of the cancellation and stay.
bool TF_eDocCancelamentoComum::DesfazTransferencia(double pedidoDestino, double pedidoOrigem) {
  if (!vNotaFaturamento || !SelecaoAberta() || vConfirma || pedidoDestino <= 0 || pedidoOrigem <= 0) return true;
  // A refused undo keeps the pair on the list, so a later attempt finds it again.
  if (!TransferenciaExpedicao().Desfaz(this, pedidoDestino, pedidoOrigem)) return false;
  EsqueceTransferencia(pedidoDestino, pedidoOrigem);
  return true;
}

bool TF_eDocCancelamentoComum::DesfazTransferencias() {
  if (!vNotaFaturamento || !SelecaoAberta() || vConfirma) return true;
  // Exactly the transfers this dialog made and did not undo yet, in order; the
  // first one refused stops the rest.
  const std::vector<TTransferenciaRealizada> feitas = TransferenciasRealizadas;
  // Runs over the copy because DesfazTransferencia erases from TransferenciasRealizadas on each
  // success. What was undone before a refusal is off the list, so the next attempt starts at the
  // refused pair.
  for (const TTransferenciaRealizada& t : feitas) {
    if (!DesfazTransferencia(t.pedidoDestino, t.pedidoOrigem)) return false;
    // The notes of the origin order lose their finished mark, or VerificaTransferenciaConcluida
    // would still count them as transferred. The bookmark brings the clerk's row back after the
    // walk.
    if (GradeEmUso()) {
      const db::Bookmark marca = vQ_NFeSelecionada->GetBookmark();
      for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next())
        if (Campo("SEQUENCIAL_PEDIDO") == t.pedidoOrigem) {
          EditaLinha();
          vQ_NFeSelecionada->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").SetAsInteger(0);
          GravaLinha();
        }
      vQ_NFeSelecionada->GotoBookmark(marca);
    }
  }
  return true;
}

void TF_eDocCancelamentoComum::btnTranferenciaExpedicaoClick(ui::Component*) {
  // Comes first because it turns the typed text into vPedidoDestino, which becomes 0 unless the
  // motive is a new invoicing.
  GuardaDadosCancelamento();
  if (vPedidoDestino <= 0 || !SelecaoAberta()) return;
  const bool finalizada = Transfere(vPedidoDestino, Campo("SEQUENCIAL_PEDIDO"));
  ckbRealizaTransferencia->SetChecked(finalizada);
  // Boxes may now lie in this order, so leaving the field with another number has to be seen as a
  // change and undone.
  oldPedido = vPedidoDestino;
  if (finalizada)
    ui::MessageDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
  else
    Aviso(kRestaramItens);
}

// Tells whether the boxes of a new invoicing have all been transferred. Other motives have nothing
// to transfer and pass at once.
bool TF_eDocCancelamentoComum::VerificaTransferenciaConcluida() {
  if (!rdbNovoFaturamento->Checked()) return true;
  // For a single note the check box carries the answer, set by the last transfer.
  if (pnlRealizouTransferencia->Visible()) return ckbRealizaTransferencia->Checked();
  if (!GradeEmUso()) return true;
  // Each note shown needs its own mark: with 1, 1 and an empty field the answer is false, since
  // the null reads as 0. The cursor then stays on the note that is missing its transfer.
  for (PrimeiraComLeitor(); !vQ_NFeSelecionada->Eof(); ProximaComLeitor())
    if (Campo("FINALIZADA_TRANFERENCIA_PEDIDO") != 1) return false;
  return true;
}

// --- the grid ----------------------------------------------------------------------------------------

void TF_eDocCancelamentoComum::cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick(ui::GridColumn*) {
  // Repeats the column's read-only rule: an automatic reception is not chosen by hand.
  if (!SelecaoAberta() || vQ_NFeSelecionada->IsEmpty() || vRecepcaoAutomatica) return;
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(SqlRecepcaoFisica(), 1, 1, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  // The row stays in edit after this. Enter, the transfer button or ConfirmaClick posts it.
  EditaLinha();
  vQ_NFeSelecionada->FieldByName("ID_RECEPCAO_PRODUTO").SetValue(v);
  // Checks the chosen reception straight away, as after typing one.
  dtsDocumentosComLeitorDataChange();
}

void TF_eDocCancelamentoComum::cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick(ui::GridColumn*) {
  if (!SelecaoAberta() || vQ_NFeSelecionada->IsEmpty()) return;
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(SqlPedidoDestino(), 1, 1, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  EditaLinha();
  vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetValue(v);
}

void TF_eDocCancelamentoComum::cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick(ui::GridColumn*) {
  if (!SelecaoAberta() || vQ_NFeSelecionada->IsEmpty()) return;
  // Posts a destination that was just typed, so that the transfer reads it from the row.
  GravaLinha();
  // Taken from the row rather than from the single field, and 0 unless the motive is a new
  // invoicing, which ends the method on the next line.
  vPedidoDestino = rdbNovoFaturamento->Checked() ? static_cast<int>(Campo("SEQUENCIAL_PEDIDO_DESTINO")) : 0;
  if (vPedidoDestino <= 0) return;
  const bool finalizada = Transfere(vPedidoDestino, Campo("SEQUENCIAL_PEDIDO"));
  if (finalizada) ui::MessageDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
  EditaLinha();
  // Written after each attempt, so an unfinished one also clears an earlier mark.
  vQ_NFeSelecionada->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").SetAsInteger(finalizada ? 1 : 0);
  GravaLinha();
}

void TF_eDocCancelamentoComum::cxGrid2Level1NotasFatEditKeyDown(ui::GridView*, ui::GridColumn* coluna, int& key,
                                                               int) {
  // Enter matters in the column that the motive asks for; elsewhere the grid keeps its normal
  // handling.
  ui::GridColumn* decisiva = rdbDesistenciaVenda->Checked() ? cxGrid2Level1NotasFatRecepcaoFisica
                                                            : cxGrid2Level1NotasFatPedidoDestino;
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (coluna != decisiva || !SelecaoAberta()) return;
  // Marks the key as handled, since the cursor is moved by the code below.
  key = 0;
  // Posted before the row is read, so the comparisons use the number just entered.
  GravaLinha();
  if (coluna == cxGrid2Level1NotasFatPedidoDestino) {
    // A transfer of this note's boxes to another destination than the one now
    // entered is undone first; when it cannot be, that destination comes back.
    const double origem = Campo("SEQUENCIAL_PEDIDO");
    const double destino = Campo("SEQUENCIAL_PEDIDO_DESTINO");
    const std::vector<TTransferenciaRealizada> feitas = TransferenciasRealizadas;
    for (const TTransferenciaRealizada& t : feitas) {
      // Only transfers of this note to some other order count. With one recorded from 300 to 500
      // and 510 now entered on note 300, the pair is undone; had 500 been entered again, it would
      // stay.
      if (t.pedidoOrigem != origem || t.pedidoDestino == destino) continue;
      if (!DesfazTransferencia(t.pedidoDestino, t.pedidoOrigem)) {
        EditaLinha();
        vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsFloat(t.pedidoDestino);
        GravaLinha();
        break;
      }
      // The boxes are back in the origin order, so the row no longer counts as transferred.
      EditaLinha();
      vQ_NFeSelecionada->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").SetAsInteger(0);
      GravaLinha();
    }
  }
  // Runs after the undo. An abort here leaves the cursor on the note whose destination was
  // refused.
  ValidaPedidoDestino();
  GravaLinha();
  // On the last note the step runs past the end, and the bookmark brings the cursor back to it.
  const db::Bookmark marca = vQ_NFeSelecionada->GetBookmark();
  if (!ProximaComLeitor()) vQ_NFeSelecionada->GotoBookmark(marca);
  // Keeps the clerk in the same column, ready to type the next note's value.
  cxGrid2Level1NotasFat->SetFocusedColumnIndex(coluna->Index());
}

void TF_eDocCancelamentoComum::dtsDocumentosComLeitorDataChange() {
  // The check can show a message or touch the row, which may raise the same grid events again; the
  // flag stops it from running inside itself. It applies only to a withdrawn sale answered in the
  // grid.
  if (validandoLinha_ || !rdbDesistenciaVenda->Checked() || !GradeEmUso()) return;
  validandoLinha_ = true;
  // Resets the flag on any way out. Without it, an abort in the check would leave the flag set and
  // switch off the later checks.
  struct Volta {
    bool& b;
    ~Volta() { b = false; }
  } volta{validandoLinha_};
  ValidarRecepcaoFisica();
}

// --- confirming and leaving ----------------------------------------------------------------------------

void TF_eDocCancelamentoComum::ConfirmaClick(ui::Component*) {
  // The checks all come before the first change to the answers, so a failure leaves the dialog
  // open and unconfirmed, with its transfers still open to undo.
  validaJustificativa(MemoJustificativaCancelamento->Text());
  if (vNotaFaturamento) {
    const bool D = rdbDesistenciaVenda->Checked(), N = rdbNovoFaturamento->Checked();
    if (!D && !N) {
      Aviso("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
      ui::Abort();
    }
    if (GradeEmUso()) {
      // A cell still being edited is posted first, because moving through the rows depends on it
      // and its value has to be checked.
      GravaLinha();
      // Stops at the first incomplete note and leaves the cursor there, so the grid shows the one
      // named in the message.
      for (PrimeiraComLeitor(); !vQ_NFeSelecionada->Eof(); ProximaComLeitor()) {
        const std::string numero = vQ_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO").AsString();
        if (D && vExigeRecepcaoFisicaDesistencia && Campo("ID_RECEPCAO_PRODUTO") == 0) {
          Aviso("ATENÇÃO!\r\nPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                "encerrada para Documento Nº " +
                numero + ",\r\n e a mesma se encontra sem preenchimento! Por favor, verifique!");
          return;
        }
        if (N && Campo("SEQUENCIAL_PEDIDO_DESTINO") == 0) {
          Aviso("ATENÇÃO!\r\nPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para "
                "Documento Nº " +
                numero + ",\r\n e o mesmo se encontra sem preenchimento! Por favor, verifique!");
          return;
        }
        // Checks again on confirmation, because a note the clerk never visited has not been
        // checked by the grid events.
        if (D) ValidarRecepcaoFisica();
      }
      PrimeiraComLeitor();
    } else {
      // A reception is demanded only when there are reader items and the company asks for it; the
      // focus goes to the empty field.
      if (D && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->Text().empty()) {
        Aviso(kRecepcaoSemPreenchimento);
        if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
        ui::Abort();
      }
      if (N && edtPedidoDestino->Text().empty()) {
        Aviso(kPedidoDestinoSemPreenchimento);
        if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
        ui::Abort();
      }
    }
    bool concluida = false;
    // A failure while reading the marks counts as an unfinished transfer, so the cancellation does
    // not go on without a clear answer. An abort passes through unchanged.
    try {
      concluida = VerificaTransferenciaConcluida();
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception&) {
      concluida = false;
    }
    if (!concluida) {
      Aviso("ATENÇÃO!\r\nNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
            "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
      return;
    }
  }
  // From here on nothing refuses any more, so the filter can go and the selection is handed back
  // showing all its notes.
  LigaFiltro(false);
  // With UTILIZA_NFE at 1 the reprint is switched off before the answers are stored. Missing,
  // closed or empty parameters leave it as it was.
  if (vQ_ParametrosVendas && vQ_ParametrosVendas->Active() && !vQ_ParametrosVendas->IsEmpty() &&
      vQ_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() == 1)
    imprime = false;
  // Has to come before EntregaRespostas, which passes on the values stored here.
  GuardaDadosCancelamento();
  vReimprime = imprime;
  vCancelar = true;
  EntregaRespostas(true);
  respostasEntregues_ = true;
  // Set before the modal result, so that FormCloseQuery finds the dialog confirmed and leaves the
  // transfers in place.
  vConfirma = true;
  SetModalResult(ui::mrOk);
}

// Hands over the answers with cancelling and reprinting off. The transfers are still on the list
// at this point; FormCloseQuery undoes them afterwards and delivers the answers once more.
void TF_eDocCancelamentoComum::SairClick(ui::Component*) {
  GuardaDadosCancelamento();
  vReimprime = false;
  vCancelar = false;
  EntregaRespostas(false);
  respostasEntregues_ = true;
  LigaFiltro(false);
  SetModalResult(ui::mrCancel);
}

void TF_eDocCancelamentoComum::FormCloseQuery(ui::Component*, bool& canClose) {
  // Leaving any way but a confirmation takes the transfers back; a refused
  // undo keeps the dialog open.
  const size_t antes = TransferenciasRealizadas.size();
  // An undo can succeed in part: of two transfers the first goes back and the second is refused,
  // so the list shrinks from 2 to 1 while the dialog stays open. That is why the sizes are
  // compared below instead of looking at canClose.
  canClose = DesfazTransferencias();
  // The answers already handed over (by "&Sair") name the transfers; the
  // manager gets them again without the ones just undone.
  if (respostasEntregues_ && TransferenciasRealizadas.size() != antes) EntregaRespostas(vCancelar);
  // Staying open, the grid lists the notes with reader items again.
  if (!canClose && SelecaoAberta()) LigaFiltro(true);
}
