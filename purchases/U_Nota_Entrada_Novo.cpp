/*
 * Runs the list screen of entry invoices, with two more pages for XML intake and Multi CT-e that
 * share its company combo and search button. The constructor builds the controls and queries,
 * FormCreate keeps the unfiltered SQL and creates the detail and XML forms, and FormShow loads
 * captions, colours, company and default parameters. btnLocalizaClick rebuilds the list from the
 * kept SQL; the dataset's open events then choose the filter block and set the display formats.
 * New, open and delete hand Q_Nota_Entrada to Detalhe, which works on the same dataset. When the
 * configuration switches the screen off, vAtivaCadNotaEntrada makes showing and release skip most
 * of their work.
 */
#include "purchases/U_Nota_Entrada_Novo.h"

#include <QMetaObject>
#include <QString>
#include <cmath>
#include <map>
#include <stdexcept>

#include "edoc/U_ControleTipoDocumento.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/FonteGrade.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_Nota_Entrada_ExportarXml.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;
// Shared by the whole program, so its value outlasts this screen; B_NovoClick and B_AlteraClick
// clear it before handing over to the detail form.
bool ImportacaoAutomatica = false;
// The list's SQL before any search condition, copied by FormCreate; it stays empty when the screen
// is switched off.
std::string SQLOriginalNotaEntradaUnidade;

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Null counts as 0, so flags such as DEVOLUCAO and IMPORTADA can be compared without a null test.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

void Informacao(ui::Component& tela, const std::string& texto) {
  tela.GetApplication()->MessageBox(texto, "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Turns the colour name the database procedure returns into a colour. The name is trimmed and
// upper-cased first, so " clRed" finds CLRED; an unlisted or empty name gives black.
QColor CorPorNome(const std::string& nome) {
  static const std::map<std::string, QColor> cores = {
      {"CLBLACK", Qt::black},          {"CLRED", Qt::red},           {"CLOLIVE", QColor(128, 128, 0)},
      {"CLPURPLE", QColor(128, 0, 128)}, {"CLTEAL", QColor(0, 128, 128)}, {"CLGREEN", QColor(0, 128, 0)},
      {"CLGRAY", QColor(128, 128, 128)}, {"CLMAROON", QColor(128, 0, 0)}, {"CLNAVY", QColor(0, 0, 128)},
      {"CLBLUE", Qt::blue},            {"CLFUCHSIA", Qt::magenta},   {"CLLIME", Qt::green},
  };
  const auto it = cores.find(Upper(Trim(nome)));
  return it == cores.end() ? QColor(Qt::black) : it->second;
}

}  // namespace

// Events are only attached here. The SQL texts must be in place by the time FormCreate runs,
// because it copies them as the starting point of later searches.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* owner) : TF_EntryGrid2(owner, "F_Nota_Entrada_Novo") {
  SetCaption("Notas Entrada");
  SetClientSize(1200, 640);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Nota_Entrada, &Q_Empresa, &Q_NotaEntradaParametro, &Q_ConfigTalvo, &qryFluxoEntrada,
                       &Q_ParametrosEDoc, &Q_BuscaNFOrigem})
    q->SetDatabase(base);
  SP_DESCRICAO_SITUACAO_TELAS.SetDatabase(base);
  SP_DESCRICAO_SITUACAO_TELAS.StoredProcName = "TALVO_NFE.DESCRICAO_SITUACAO_TELAS";
  // SITUACAO goes both ways: the letter goes in and the caption comes back in the same parameter,
  // so the letter has to be set again before every call.
  SP_DESCRICAO_SITUACAO_TELAS.Params().CreateParam(db::FieldType::String, "SITUACAO", db::ParamDirection::InputOutput);
  SP_DESCRICAO_SITUACAO_TELAS.Params().CreateParam(db::FieldType::String, "COR_LABEL", db::ParamDirection::Output);
  Q_Nota_Entrada.Name = "Q_Nota_Entrada";
  // Posted rows stay in memory until ApplyUpdates, which then uses the insert, modify or delete
  // statement of Upd_Nota_Entrada according to what happened to the row.
  Q_Nota_Entrada.SetCachedUpdates(true);
  Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
  Q_Nota_Entrada.SQL().SetText(nota_entrada_sql::ListaNotas());
  Upd_Nota_Entrada.Name = "Upd_Nota_Entrada";
  Upd_Nota_Entrada.InsertSQL.SetText(nota_entrada_sql::kInsert);
  Upd_Nota_Entrada.ModifySQL.SetText(nota_entrada_sql::kModify);
  Upd_Nota_Entrada.DeleteSQL.SetText(nota_entrada_sql::kDelete);
  Q_Empresa.SQL().SetText(nota_entrada_sql::kEmpresas);
  Q_NotaEntradaParametro.SQL().SetText(nota_entrada_sql::kParametro);
  Q_ConfigTalvo.SQL().SetText(nota_entrada_sql::kConfigTalvo);
  qryFluxoEntrada.SQL().SetText(nota_entrada_sql::kFluxoEntrada);
  Q_ParametrosEDoc.SQL().SetText(nota_entrada_sql::kParametrosEDoc);
  Q_BuscaNFOrigem.SQL().SetText(nota_entrada_sql::kBuscaNFOrigem);

  pgPrincipal = new ui::PageControl(this, "pgPrincipal", this);
  pgPrincipal->SetAlign(ui::Align::Client);
  tsNotas = new ui::TabSheet(this, "tsNotas", pgPrincipal);
  tsNotas->SetCaption("Notas Fiscais");
  tsImportaXML = new ui::TabSheet(this, "tsImportaXML", pgPrincipal);
  tsImportaXML->SetCaption("Importação XML");
  tsMultiCTe = new ui::TabSheet(this, "tsMultiCTe", pgPrincipal);
  tsMultiCTe->SetCaption("Multi CTe");
  // The intake page's tools: the export of the suppliers' stored XML of the invoices entered.
  auto* ferramentasXml = new ui::Panel(this, "pnlFerramentasXml", tsImportaXML);
  ferramentasXml->SetAlign(ui::Align::Top);
  ferramentasXml->SetHeight(32);
  btnExportarXmlLocal = new ui::SpeedButton(this, "btnExportarXmlLocal", ferramentasXml);
  btnExportarXmlLocal->SetCaption("Exportar XML em pasta local");
  btnExportarXmlLocal->SetBounds(8, 4, 200, 24);
  btnExportarXmlLocal->OnClick = [this](ui::Component*) {
    // The form is released on both paths, after ShowModal returns and when Abre or ShowModal
    // throws. The floor drops the time from the server's date, so 45000.75 is passed as 45000.
    auto* f = ui::Form::Create<TF_Nota_Entrada_ExportarXml>(GetApplication());
    try {
      f->Abre(EmpresaEscolhida(), std::floor(DataHoraServidor()));
      f->ShowModal();
    } catch (...) {
      ui::Free(f);
      throw;
    }
    ui::Free(f);
  };
  CriaPaginaImportaXML(ferramentasXml);
  CriaPaginaMultiCTE();

  // Above the pages: the intake page searches with the same company, field and "&Localiza".
  pnlPesquisa = new ui::Panel(this, "pnlPesquisa", this);
  pnlPesquisa->SetAlign(ui::Align::Top);
  pnlPesquisa->SetHeight(92);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int largura = 120) {
    auto* l = new ui::Label(this, nome, pnlPesquisa);
    l->SetCaption(texto);
    l->SetBounds(x, y, largura, 14);
    return l;
  };
  lblEmpresa = rotulo("lblEmpresa", "Empresa", 8, 4);
  Combo_Empresa = new ui::ComboBox(this, "Combo_Empresa", pnlPesquisa);
  Combo_Empresa->SetStyle(ui::ComboStyle::DropDownList);
  Combo_Empresa->SetBounds(8, 20, 280, 22);
  lblSituacao = rotulo("lblSituacao", "Situação", 296, 4);
  auto caixa = [this](const char* nome, const char* texto, int x, int y, bool marcada) {
    auto* c = new ui::CheckBox(this, nome, pnlPesquisa);
    c->SetCaption(texto);
    c->SetBounds(x, y, 110, 18);
    c->SetChecked(marcada);
    return c;
  };
  // The initial checks agree with ParametrosPadrao: five situations on, and closed, cancelled and
  // denied off. Change both together, or the first list and a search with untouched boxes will
  // differ.
  CkbAbertas = caixa("CkbAbertas", "* Abertas", 296, 20, true);
  CkbDivergentes = caixa("CkbDivergentes", "* Divergentes", 296, 40, true);
  CkbAdvertencia = caixa("CkbAdvertencia", "* Advertências", 296, 60, true);
  ChkAgAnalise = caixa("ChkAgAnalise", "* Ag. Análise", 410, 20, true);
  ChkAnalisado = caixa("ChkAnalisado", "* Analisado", 410, 40, true);
  CkbFechadas = caixa("CkbFechadas", "* Fechadas", 410, 60, false);
  CkbCanceladas = caixa("CkbCanceladas", "* Canceladas", 524, 20, false);
  CkbDenegadas = caixa("CkbDenegadas", "* Denegadas", 524, 40, false);
  lblPeriodoEntrada = rotulo("lblPeriodoEntrada", "Período Entrada", 640, 4);
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial", pnlPesquisa);
  edtDataInicial->SetBounds(640, 20, 100, 22);
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal", pnlPesquisa);
  edtDataFinal->SetBounds(744, 20, 100, 22);
  rotulo("lblCampo", "Campo", 640, 46);
  ComboCampo = new ui::ComboBox(this, "ComboCampo", pnlPesquisa);
  ComboCampo->SetStyle(ui::ComboStyle::DropDownList);
  // The position in this list is cast to nota_entrada_sql::Campo when searching, so the texts of
  // Campos() must stay in the order of that enumeration.
  ComboCampo->SetItems(nota_entrada_sql::Campos());
  ComboCampo->SetItemIndex(0);
  ComboCampo->SetBounds(640, 62, 140, 22);
  ComboOperador = new ui::ComboBox(this, "ComboOperador", pnlPesquisa);
  ComboOperador->SetStyle(ui::ComboStyle::DropDownList);
  ComboOperador->SetItems(nota_entrada_sql::Operadores());
  // Position 3 is also what ComboCampoCloseUp returns to for fields other than the issuer's name,
  // so a reordering of Operadores() affects both places.
  ComboOperador->SetItemIndex(3);
  ComboOperador->SetBounds(784, 62, 90, 22);
  Word_Search = new ui::Edit(this, "Word_Search", pnlPesquisa);
  Word_Search->SetCharCase(ui::CharCase::Upper);
  Word_Search->SetBounds(878, 62, 280, 22);
  btnPesquisaEmitente = new ui::SpeedButton(this, "btnPesquisaEmitente", pnlPesquisa);
  btnPesquisaEmitente->SetCaption("...");
  btnPesquisaEmitente->SetHint("Pesquisar Emitente");
  btnPesquisaEmitente->SetBounds(930, 62, 22, 22);
  btnPesquisaEmitente->SetVisible(false);
  lbEmitente = rotulo("lbEmitente", "", 956, 66, 200);
  lbEmitente->SetVisible(false);
  btnLocaliza = new ui::Button(this, "btnLocaliza", pnlPesquisa);
  btnLocaliza->SetCaption("&Localiza");
  btnLocaliza->SetHint("Localizar os registros de Notas Fiscais");
  btnLocaliza->SetBounds(1090, 16, 96, 28);
  BtneDoc = new ui::SpeedButton(this, "BtneDoc", ToolBar1);
  BtneDoc->SetCaption("e&Doc");
  BtneDoc->SetHint("Abrir gerenciador eDoc");
  auto impressao = [this](const char* nome, const char* texto, const char* dica) {
    auto* b = new ui::SpeedButton(this, nome, ToolBar1);
    b->SetCaption(texto);
    b->SetHint(dica);
    return b;
  };
  b_recibo = impressao("b_recibo", "&Recibo", "Imprime o recibo dos materiais da nota");
  BtnImprime1 = impressao("BtnImprime1", "Nota &Entrada", "Relatório da nota de entrada");
  b_imprime_nota = impressao("b_imprime_nota", "Imprime &Nota", "Imprime a nota de entrada");

  view_NotasEntrada = new ui::GridTableView(this, "view_NotasEntrada", tsNotas);
  view_NotasEntrada->SetAlign(ui::Align::Client);
  // Each column is named after its field with the view's name in front. The MDe column is
  // remembered while looping, because the lines below open it for its button and the double click
  // tests for it.
  for (const auto& [campo, titulo, largura] : std::vector<std::tuple<const char*, const char*, int>>{
           {"CODIGO_EMPRESA", "Emp.", 40}, {"CODIGO_MODELO_DOCUMENTO", "Mod.", 40}, {"ESPECIE", "Esp.", 45},
           {"SERIE", "Série", 40}, {"NOTA_ENTRADA", "Documento", 80}, {"DESC_SITUACAO", "Situação", 110},
           {"DESC_FORMA_EMISSAO", "Modo", 80}, {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", 60},
           {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70}, {"NOME_CLIENTE_FORNECEDOR", "Razão Social", 220},
           {"DATA_EMISSAO", "Emissão", 80}, {"DATA_ENTRADA", "Entrada", 80}, {"VALOR_TOTAL", "Valor Total", 100},
           {"CHAVE_ACESSO_NFE", "Chave de Acesso", 300}, {"CRIACAO", "Criação", 150}, {"IMPORTADA_D", "Importada", 60},
           {"ULTIMO_EVENTO", "MDe", 150}, {"MULTICTE", "Multi Cte", 60}}) {
    auto* c = new ui::GridColumn(this, std::string("view_NotasEntrada") + campo, view_NotasEntrada, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
    if (std::string(campo) == "ULTIMO_EVENTO") view_NotasEntradaULTIMO_EVENTO = c;
  }
  view_NotasEntrada->SetDataSource(&DS_Nota_Entrada);
  // Only the "MDe" cell opens, for its ellipsis "Histórico de Manifesto"; its text stays the history's.
  view_NotasEntrada->SetEditable(true);
  view_NotasEntradaULTIMO_EVENTO->SetReadOnly(false);
  view_NotasEntradaULTIMO_EVENTO->HasButton = true;
  view_NotasEntradaULTIMO_EVENTO->OnButtonClick = [this](ui::GridColumn*) { AbreHistoricoManifestoNota(); };
  // Filling `recusa` rejects whatever is typed, which keeps the cell read-only in effect although
  // it has to be editable for its button to work.
  view_NotasEntradaULTIMO_EVENTO->OnValidate = [](ui::GridColumn*, const std::string&, std::string& recusa) {
    recusa = "Clique aqui para visualizar os Detalhes da Manifestação";
  };
  btn_ExportaExcelNotaEntrada = new ui::Button(this, "btn_ExportaExcelNotaEntrada", tsNotas);
  btn_ExportaExcelNotaEntrada->SetCaption("Exportar para Excel");
  btn_ExportaExcelNotaEntrada->SetAlign(ui::Align::Bottom);
  MainTable = &Q_Nota_Entrada;
  B_Print->SetVisible(false);
  Imprime1->Visible = false;
  Permisses1->Visible = false;
  // The list's own menu lines: "Importa XML" runs the search of the active page, "eDoc" clicks "e&Doc".
  ImportaXml1 = AddMenuItem(*this, PopupMenu1, "ImportaXml1", "Importa XML");
  // Goes through the same handler as the search button, so what it searches depends on the active
  // page.
  ImportaXml1->OnClick = [this](ui::Component*) { btnLocalizaClick(btnLocaliza); };
  eDoc1 = AddMenuItem(*this, PopupMenu1, "eDoc1", "eDoc");
  eDoc1->OnClick = [this](ui::Component*) {
    if (BtneDoc->Enabled()) BtneDoc->Click();
  };

  OnCreate = ui::Handler(this, &TF_Nota_Entrada_Novo::FormCreate);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Novo::FormShow);
  OnDestroy = ui::Handler(this, &TF_Nota_Entrada_Novo::FormDestroy);
  B_Novo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::B_ExcluiClick);
  BtneDoc->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::BtneDocClick);
  b_recibo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::b_reciboClick);
  BtnImprime1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::BtnImprime1Click);
  b_imprime_nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::b_imprime_notaClick);
  btnLocaliza->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
  btn_ExportaExcelNotaEntrada->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick);
  ComboCampo->OnSelect = ui::Handler(this, &TF_Nota_Entrada_Novo::ComboCampoCloseUp);
  ComboOperador->OnSelect = [this](ui::Component*) { Word_Search->SetFocus(); };
  // Choosing another company searches at once, on whichever page is active.
  Combo_Empresa->OnSelect = ui::Handler(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
  Word_Search->OnChange = ui::Handler(this, &TF_Nota_Entrada_Novo::Word_SearchChange);
  Word_Search->OnExit = ui::Handler(this, &TF_Nota_Entrada_Novo::Word_SearchExit);
  // Enter searches without leaving the edit, so the issuer's name, which is looked up on exit, is
  // not refreshed by it.
  Word_Search->OnKeyDown = [this](ui::Component*, int& key, int) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btnLocaliza->Enabled()) btnLocalizaClick(btnLocaliza);
  };
  view_NotasEntrada->OnDblClick = [this](ui::Component*) {
    // A double click on "MDe" opens its cell for the ellipsis, not the invoice.
    if (view_NotasEntrada->FocusedColumn() == view_NotasEntradaULTIMO_EVENTO) return;
    B_Altera->Click();
  };
  pgPrincipal->OnChange = ui::Handler(this, &TF_Nota_Entrada_Novo::pgPrincipalChange);
  btnPesquisaEmitente->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick);
  // Each row takes the colour of its situation, the one FormShow gave the matching check box. The
  // selection comes last so that white on navy replaces that colour.
  view_NotasEntrada->OnCustomDrawCell = [this](ui::GridView*, ui::CellDrawInfo& d) {
    d.Bold = false;
    d.FontColor = CorSituacao(d.Record.Value("SITUACAO").IsNull() ? "" : d.Record.Value("SITUACAO").AsString());
    if (d.Selected) {
      d.FontColor = Qt::white;
      d.Background = QColor(0, 0, 128);
    }
  };
  Q_Nota_Entrada.AfterInsert = [this](db::DataSet& ds) { Q_Nota_EntradaAfterInsert(ds); };
  Q_Nota_Entrada.BeforePost = [this](db::DataSet& ds) { Q_Nota_EntradaBeforePost(ds); };
  Q_Nota_Entrada.AfterPost = [this](db::DataSet& ds) { Q_Nota_EntradaAfterPost(ds); };
  Q_Nota_Entrada.BeforeDelete = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeDelete(ds); };
  Q_Nota_Entrada.BeforeOpen = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeOpen(ds); };
  Q_Nota_Entrada.AfterOpen = [this](db::DataSet& ds) { Q_Nota_EntradaAfterOpen(ds); };
  Q_Nota_Entrada.AfterScroll = [this](db::DataSet& ds) { Q_Nota_EntradaAfterScroll(ds); };
}

// The global is cleared only when it points to this instance, so destroying one screen does not
// drop the reference to another.
TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
  if (F_Nota_Entrada_Novo == this) F_Nota_Entrada_Novo = nullptr;
}

// --- creation, showing, release ---------------------------------------------------------------

void TF_Nota_Entrada_Novo::FormCreate(ui::Component* sender) {
  TF_EntryGrid2::FormCreate(sender);
  vAtivaCadNotaEntrada = true;
  // Only a filled-in value equal to 0 switches the screen off; a null or blank setting leaves it
  // on.
  const db::Value ativa = LeConfiguracao("ATIVA_NOTA_ENTRADA_UNIFICADA");
  if (!ativa.IsNull() && Trim(ativa.AsString()) != "" && ativa.AsFloat() == 0) {
    vAtivaCadNotaEntrada = false;
    ui::MessageDlg("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                   "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ",
                   ui::mtError, ui::mbOK);
    // Queued because the form is still being created: the close runs once control is back in the
    // event loop, and the rest of this method still executes before it.
    QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
  } else {
    // Taken before any search puts its condition into the query, so that each search can start
    // again from clean text.
    SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL().Text();
    SQLOriginalImportaXML = Q_ImportaXML.SQL().Text();
    SQLOriginalMultiCTE = Q_MultiCTE.SQL().Text();
    telaChamadaNotaEntrada = false;
    MainTable = &Q_Nota_Entrada;
    Detalhe = ui::Form::Create<TF_Nota_Entrada_Detalhe_Novo>(this);
    F_Nota_Entrada_Detalhe_Novo = Detalhe;
    // The detail form edits through the list's own data source, so moving in the list changes the
    // invoice it shows, and what is typed there goes into Q_Nota_Entrada.
    Detalhe->LigaCabecalho(&DS_Nota_Entrada);
    // A registered factory may supply its own form here; without one the standard
    // TF_Dados_XML_Novo is created.
    DadosXML = CriaDadosXML() ? CriaDadosXML()(this) : ui::Form::Create<TF_Dados_XML_Novo>(this);
    F_Dados_XML_Novo = DadosXML;
    SQLOriginalNotaEntradaUnidade = SQLOriginalNotaEntrada;
  }
  Q_Empresa.Close();
  Q_Empresa.Open();
  std::vector<std::string> nomes;
  // The names go into the combo in the query's row order, and EmpresaEscolhida and EscolheEmpresa
  // rely on position i in the combo being row i of Q_Empresa.
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) nomes.push_back(Q_Empresa.FieldByName("NOME").AsString());
  Combo_Empresa->SetItems(nomes);
  Q_Empresa.First();
  const double empresa = Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat();
  Q_NotaEntradaParametro.Close();
  // Without a usable company code, which reads as 0 or less, the parameters of the session's
  // company are used.
  Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA")
      .SetAsFloat(empresa <= 0 ? static_cast<double>(EmpresaAtual()) : empresa);
  Q_NotaEntradaParametro.Open();
  const bool console = !Q_NotaEntradaParametro.IsEmpty() &&
                       Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").AsFloat() == 1;
  ChkAgAnalise->SetVisible(console);
  ChkAnalisado->SetVisible(console);
  // With the divergence console off, the two analysis boxes are hidden and "Fechadas" moves up
  // from 60 to 20 to take the first free place. The hidden boxes keep their checks, so their
  // situations remain part of the search.
  CkbFechadas->SetBounds(410, console ? 60 : 20, 110, 18);
  Q_NotaEntradaParametro.Close();
}

// Dates are counted in days, so the default period runs from 60 days ago to today, both without a
// time.
void TF_Nota_Entrada_Novo::DefinePeriodo() {
  const double hoje = std::floor(DataHoraServidor());
  edtDataInicial->SetDate(hoje - 60);
  edtDataFinal->SetDate(hoje);
}

// Sets the parameters of a plain list: the chosen company, the period of the two date edits, no
// single invoice and the default situations, whatever the boxes say. btnLocalizaClick calls it
// first and then overwrites the situations from the boxes.
void TF_Nota_Entrada_Novo::ParametrosPadrao() {
  db::Query& q = Q_Nota_Entrada;
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaEscolhida());
  for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO"}) q.ParamByName(p).SetAsString("S");
  for (const char* p : {"FECHADA", "CANCELADA", "DENEGADA"}) q.ParamByName(p).SetAsString("N");
  q.ParamByName("CHAVE").SetAsFloat(0);
  q.ParamByName("DATA_INICIAL").SetAsDate(std::floor(edtDataInicial->Date()));
  q.ParamByName("DATA_FINAL").SetAsDate(std::floor(edtDataFinal->Date()));
  // Filled only while null, so a value set earlier survives; btnLocalizaClick sets it on every
  // search.
  if (q.ParamByName("ELIMINAR_FILTRO_DATA").IsNull()) q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsFloat(0);
}

void TF_Nota_Entrada_Novo::FormShow(ui::Component* sender) {
  vLimpaMemo = true;
  if (vAtivaCadNotaEntrada) {
    vAtivaModoDesenvolvedor = false;
    OrganizaBotoesPorTag(ToolBar1);
    pgPrincipal->SetActivePage(tsNotas);
    lbEmitente->SetVisible(false);
    btnPesquisaEmitente->SetVisible(false);
    Word_Search->SetWidth(280);
    DefinePeriodo();
    ComboCampo->SetItemIndex(0);
    // Reopened at each show so that a change in the configuration made since the last one is
    // picked up.
    Q_ConfigTalvo.Close();
    Q_ConfigTalvo.Open();
    vCalculoFaturamento = Q_ConfigTalvo.IsEmpty() ? "" : Q_ConfigTalvo.FieldByName("CALCULO_FATURAMENTO").AsString();
    for (const char* letra : {"D", "I", "V", "O", "L", "F", "C", "R"}) {
      SP_DESCRICAO_SITUACAO_TELAS.ParamByName("SITUACAO").SetAsString(letra);
      SP_DESCRICAO_SITUACAO_TELAS.ExecProc();
      ui::CheckBox* c = CaixaSituacao(std::string(letra) == "D" ? "A" : std::string(letra) == "I" ? "D" : letra);
      c->SetCaption(SP_DESCRICAO_SITUACAO_TELAS.ParamByName("SITUACAO").AsString());
      const QColor cor = CorPorNome(SP_DESCRICAO_SITUACAO_TELAS.ParamByName("COR_LABEL").AsString());
      c->SetFontColor(cor);
      // Kept per check box so that CorSituacao can colour the grid rows without calling the
      // procedure again.
      coresSituacao_[c] = cor;
    }
    Q_Empresa.Close();
    Q_Empresa.Open();
    // Comes before ParametrosPadrao, which takes the company parameter from the combo. Q_Empresa
    // was reopened just above because the positions are counted on its rows.
    EscolheEmpresa(static_cast<double>(EmpresaAtual()));
    DefinePeriodo();
    ParametrosPadrao();
    // The parameters are filled before the inherited show, and the code after it already reads the
    // list.
    TF_EntryGrid2::FormShow(sender);
    EstadoSuprimento(1);
    qryFluxoEntrada.Close();
    // The flow is read for the company of the list's current invoice, or for 0 when the list is
    // empty, which has to wait until the list has been dealt with.
    qryFluxoEntrada.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(Q_Nota_Entrada.IsEmpty() ? 0 : Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").AsFloat());
    qryFluxoEntrada.Open();
    vFluxoEntrada = qryFluxoEntrada.IsEmpty() ? "" : qryFluxoEntrada.FieldByName("FLUXO_ENTRADA").AsString();
    qryFluxoEntrada.Close();
    // The trivial select only serves to obtain a query object, which is then closed and given the
    // real text.
    auto p = AbreConsulta("SELECT 1 FROM DUAL");
    p->Close();
    p->SQL().SetText(nota_entrada_sql::kParametrosVen);
    p->ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaAtual()));
    p->Open();
    // With no row for the session's company the three settings become 0 and the Multi CT-e page is
    // hidden. They follow the session's company, not the one chosen in the combo.
    utiliza_nfe = p->IsEmpty() ? 0 : static_cast<int>(p->FieldByName("UTILIZA_NFE").AsFloat());
    tipo_ambiente = p->IsEmpty() ? 0 : static_cast<int>(p->FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsFloat());
    tipo_emissor = p->IsEmpty() ? 0 : static_cast<int>(p->FieldByName("TIPO_EMISSOR").AsFloat());
    tsMultiCTe->SetTabVisible(!p->IsEmpty() && p->FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").AsFloat() == 1);
    cxDataInicial->SetDate(std::floor(DataHoraServidor()));
    cxDataInicialMultiCTe->SetDate(std::floor(DataHoraServidor()));
    cxDataFinalMultiCTe->SetDate(std::floor(DataHoraServidor()));
    cxDataFinal->SetDate(std::floor(DataHoraServidor()));
  }
  // The two buttons exclude each other: one is offered while ignored documents are hidden, the
  // other while they are shown. This also runs when the screen is switched off.
  btnIgnorarImportacao->SetVisible(!cbExibiDocumentosImportacaoXmllgnorada->Checked());
  btnDesfazerIgnorarImportacao->SetVisible(cbExibiDocumentosImportacaoXmllgnorada->Checked());
}

void TF_Nota_Entrada_Novo::FormDestroy(ui::Component* sender) {
  // With the screen switched off, FormCreate created no detail or XML form and FormShow never set
  // the package state, so there is nothing of these to undo.
  if (!vAtivaCadNotaEntrada) return;
  TF_EntryGrid2::FormDestroy(sender);
  EstadoSuprimento(0);
  if (Detalhe) ui::Free(Detalhe);
  // The null matters beyond release: Q_Nota_EntradaAfterScroll tests this pointer before touching
  // the detail form.
  Detalhe = nullptr;
  if (DadosXML) ui::Free(DadosXML);
  DadosXML = nullptr;
}

// The package state is the session's: the block sets it and commits nothing, so the work another
// screen has open on the shared session stays its own.
void TF_Nota_Entrada_Novo::EstadoSuprimento(int valor) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("BEGIN /*PRG# 1753*/ TALVO_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(:VALOR); END;");
  q.ParamByName("VALOR").SetAsFloat(valor);
  q.ExecSQL();
}

// Finds the company by walking Q_Empresa from the first row to the combo's position: position 2
// means two steps forward. Returns 0 with no selection, a closed query or a position past the end,
// and callers take 0 as "no company chosen".
double TF_Nota_Entrada_Novo::EmpresaEscolhida() const {
  const int i = Combo_Empresa->ItemIndex();
  if (i < 0 || !Q_Empresa.Active()) return 0;
  // The const_cast is there because walking moves the query's cursor; callers must not count on
  // Q_Empresa staying on its row.
  db::Query& e = const_cast<db::Query&>(Q_Empresa);
  e.First();
  for (int k = 0; k < i && !e.Eof(); ++k) e.Next();
  return e.Eof() ? 0 : e.FieldByName("CODIGO_EMPRESA").AsFloat();
}

// Counts rows until the code matches and selects the same position in the combo. A code that is
// not in the list leaves the selection as it was.
void TF_Nota_Entrada_Novo::EscolheEmpresa(double codigo) {
  if (!Q_Empresa.Active()) Q_Empresa.Open();
  int i = 0;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next(), ++i) {
    if (Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() == codigo) {
      Combo_Empresa->SetItemIndex(i);
      return;
    }
  }
}

// The keys are the situation letters of the list's rows, not those FormShow sends to the
// procedure. Pointers to members let the static map serve any instance; an unknown letter gives
// null.
ui::CheckBox* TF_Nota_Entrada_Novo::CaixaSituacao(const std::string& letra) const {
  static const std::map<std::string, ui::CheckBox* TF_Nota_Entrada_Novo::*> caixas = {
      {"A", &TF_Nota_Entrada_Novo::CkbAbertas},    {"D", &TF_Nota_Entrada_Novo::CkbDivergentes},
      {"V", &TF_Nota_Entrada_Novo::CkbAdvertencia}, {"O", &TF_Nota_Entrada_Novo::ChkAgAnalise},
      {"L", &TF_Nota_Entrada_Novo::ChkAnalisado},  {"F", &TF_Nota_Entrada_Novo::CkbFechadas},
      {"C", &TF_Nota_Entrada_Novo::CkbCanceladas}, {"R", &TF_Nota_Entrada_Novo::CkbDenegadas},
  };
  const auto it = caixas.find(letra);
  return it == caixas.end() ? nullptr : this->*(it->second);
}

// An unknown letter gives a null box, which is never a key of coresSituacao_, so the row is drawn
// black. The same happens before FormShow has loaded the colours.
QColor TF_Nota_Entrada_Novo::CorSituacao(const std::string& letra) const {
  const auto it = coresSituacao_.find(CaixaSituacao(letra));
  return it == coresSituacao_.end() ? QColor(Qt::black) : it->second;
}

// --- search -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::btnLocalizaClick(ui::Component*) {
  // On the other two pages the button runs that page's search, and only when a company is chosen;
  // otherwise the session's company is preselected and the clerk has to search again.
  if (pgPrincipal->ActivePage() != tsNotas) {
    if (EmpresaEscolhida() == 0) {
      Informacao(*this, "Empresa não foi selecionada.");
      EscolheEmpresa(static_cast<double>(EmpresaAtual()));
      Combo_Empresa->SetFocus();
      return;
    }
    if (pgPrincipal->ActivePage() == tsImportaXML) PesquisaImportaXML();
    if (pgPrincipal->ActivePage() == tsMultiCTe) PesquisaMultiCTE();
    return;
  }
  db::Query& q = Q_Nota_Entrada;
  q.Close();
  // Starts from the unfiltered text each time; otherwise the marker would already have been
  // replaced by the previous condition and the new one would have no place to go.
  q.SQL().SetText(SQLOriginalNotaEntrada);
  const std::string texto = Trim(Word_Search->Text());
  // With nothing selected the index is -1, which is raised to 0 and so means the first field.
  const auto campo = static_cast<nota_entrada_sql::Campo>(std::max(0, ComboCampo->ItemIndex()));
  db::Value filtro;
  if (!texto.empty()) {
    nota_entrada_sql::Condicao c;
    // MontaCondicao refuses text that does not suit the field by throwing. The search then ends
    // with the query closed and the focus back on the text.
    try {
      c = nota_entrada_sql::MontaCondicao(campo, ComboOperador->Text(), texto);
    } catch (const std::invalid_argument&) {
      Informacao(*this, "Conteúdo digitado é inválido para pesquisar o campo \"" + ComboCampo->Text() + "\".");
      Word_Search->SetFocus();
      return;
    }
    // The condition replaces a marker in the SQL while the typed text travels apart in `filtro`,
    // so it is bound as a parameter and never becomes part of the statement.
    SubstituiNoSql(q, nota_entrada_sql::kMarcadorFiltro, c.sql);
    filtro = c.valor;
  }
  ParametrosPadrao();
  // FILTRO is set only when a condition was inserted, since without one nothing has been put in
  // the marker's place.
  if (!texto.empty()) q.ParamByName("FILTRO").SetValue(filtro);
  // An access key identifies an invoice by itself, so the period is ignored and each situation is
  // passed as "S". A cancelled invoice from last year is found this way even with "Canceladas"
  // unchecked and the default period.
  const bool porChave = campo == nota_entrada_sql::Campo::Chave && !texto.empty();
  q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsFloat(porChave ? 1 : 0);
  const std::pair<const char*, ui::CheckBox*> situacoes[] = {
      {"ABERTA", CkbAbertas},     {"DIVERGENTE", CkbDivergentes}, {"ADVERTENCIA", CkbAdvertencia},
      {"AG_ANALISE", ChkAgAnalise}, {"ANALISADO", ChkAnalisado},   {"FECHADA", CkbFechadas},
      {"CANCELADA", CkbCanceladas}, {"DENEGADA", CkbDenegadas}};
  for (const auto& [p, caixa] : situacoes) q.ParamByName(p).SetAsString(porChave || caixa->Checked() ? "S" : "N");
  q.Open();
  // Column widths are fitted after the open, when there are rows to measure.
  view_NotasEntrada->ApplyBestFit();
}

void TF_Nota_Entrada_Novo::pgPrincipalChange(ui::Component*) {
  ui::TabSheet* pagina = pgPrincipal->ActivePage();
  // The invoices and the Multi CT-e rows are searched again on return; the XML intake while empty.
  if (EmpresaEscolhida() != 0) {
    if (pagina == tsNotas) btnLocalizaClick(btnLocaliza);
    if (pagina == tsMultiCTe) PesquisaMultiCTE();
    // An intake list that already has rows is kept, so going to another page and back does not
    // repeat that search.
    if (pagina == tsImportaXML && (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())) PesquisaImportaXML();
  }
  // The record buttons act on the invoices only; there they keep the screen's rights.
  const bool notas = pagina == tsNotas;
  // NO_Insert and NO_Delete are applied again here, because enabling by page alone would give back
  // a button the user has no right to.
  B_Novo->SetEnabled(notas && !NO_Insert);
  B_Altera->SetEnabled(notas);
  B_Exclui->SetEnabled(notas && !NO_Delete);
  B_Filtro->SetEnabled(notas);
  BtneDoc->SetEnabled(notas);
  // The menu lines copy the buttons' state, so both routes to an action open and close together.
  Novo1->Enabled = B_Novo->Enabled();
  Altera1->Enabled = B_Altera->Enabled();
  Exclui1->Enabled = B_Exclui->Enabled();
  eDoc1->Enabled = BtneDoc->Enabled();
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(ui::Component*) {
  Word_Search->SetFocus();
  // The parameters belong to the shared search form, so the query and both column positions are
  // set before each Open.
  TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
  p.Sql = "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.CGC \"CNPJ\""
          "  FROM TALVO_MAT.FORNECEDOR F";
  // Column 1 is the supplier's code, the value that goes into the search text.
  p.ResultField = 1;
  p.DefaultField = 2;
  const auto escolhidos = F_PesquisaGlobal5Report->Open();
  // Cancelling and confirming without a choice both leave the text as it was. Otherwise the first
  // pick is used and the exit handler is called to show its name.
  if (!escolhidos || escolhidos->empty()) return;
  Word_Search->SetText(escolhidos->front());
  Word_SearchExit(Word_Search);
}

// A change of field drops the old text, which may not suit the new one. For the issuer's code the
// edit shrinks to 50, ending at 928, so that the lookup button at 930 and the name beside it fit;
// other fields get the full 280 back.
void TF_Nota_Entrada_Novo::ComboCampoCloseUp(ui::Component*) {
  Word_Search->SetText("");
  lbEmitente->SetCaption("");
  const bool codigo = ComboCampo->ItemIndex() == static_cast<int>(nota_entrada_sql::Campo::CodigoEmitente);
  lbEmitente->SetVisible(codigo);
  btnPesquisaEmitente->SetVisible(codigo);
  Word_Search->SetWidth(codigo ? 50 : 280);
  ComboOperador->SetItemIndex(ComboCampo->ItemIndex() == static_cast<int>(nota_entrada_sql::Campo::NomeEmitente) ? 0 : 3);
  Word_Search->SetFocus();
}

// While an access key is being typed, the listed situation boxes and the period are disabled,
// matching btnLocalizaClick, which ignores them in that case. Emptying the text enables them
// again.
void TF_Nota_Entrada_Novo::Word_SearchChange(ui::Component*) {
  const bool chave = !Trim(Word_Search->Text()).empty() &&
                     ComboCampo->ItemIndex() == static_cast<int>(nota_entrada_sql::Campo::Chave);
  for (ui::Control* c : std::initializer_list<ui::Control*>{CkbAbertas, CkbDivergentes, CkbFechadas, CkbAdvertencia,
                                                            CkbCanceladas, CkbDenegadas, lblSituacao,
                                                            lblPeriodoEntrada, edtDataInicial, edtDataFinal})
    c->SetEnabled(!chave);
}

void TF_Nota_Entrada_Novo::Word_SearchExit(ui::Component*) {
  if (ComboCampo->ItemIndex() != static_cast<int>(nota_entrada_sql::Campo::CodigoEmitente)) return;
  const std::string texto = Trim(Word_Search->Text());
  double codigo = 0;
  // Empty or non-numeric text clears the name without a query; a number with no supplier ends with
  // an empty name too.
  if (texto.empty() || !db::TryStrToFloat(texto, codigo)) {
    lbEmitente->SetCaption("");
    return;
  }
  const db::Value nome = BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", db::Value(codigo));
  lbEmitente->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

// --- dataset events -------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(db::DataSet&) {
  db::Query& q = Q_Nota_Entrada;
  // Both blocks are switched off first, so the outcome does not depend on which one the previous
  // open used. A null or zero CHAVE then enables the period block, and any other value the
  // single-invoice block.
  AlternaBlocosSql(q, {"CHAVE", "DATA"}, false);
  if (q.ParamByName("CHAVE").IsNull() || q.ParamByName("CHAVE").AsFloat() == 0)
    AlternaBlocosSql(q, {"DATA"}, true);
  else
    AlternaBlocosSql(q, {"CHAVE"}, true);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::DataSet&) {
  if (!Q_ConfigTalvo.Active()) Q_ConfigTalvo.Open();
  const double escolhida = EmpresaEscolhida();
  // Reopened after each list so that the parameters follow the company now chosen, falling back to
  // the session's when there is none. The query stays open for the number mask below.
  Q_NotaEntradaParametro.Close();
  Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA")
      .SetAsFloat(escolhida <= 0 ? static_cast<double>(EmpresaAtual()) : escolhida);
  Q_NotaEntradaParametro.Open();
  db::Query& q = Q_Nota_Entrada;
  // Formats are set again after each open. FindField returns null for a column the list does not
  // have, and that column is skipped.
  for (const char* f : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                        "VALOR_SERVICO", "VALOR_TITULO"})
    if (db::Field* c = q.FindField(f)) c->DisplayFormat = "###,###,##0.00";
  for (const char* f : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
    if (db::Field* c = q.FindField(f)) c->DisplayFormat = ",0.00";
  // The mask has 44 digit places, the length of an access key, with separators between its parts.
  // In this mask notation the 0 after the first semicolon keeps the separators out of the stored
  // value.
  if (db::Field* c = q.FindField("CHAVE_ACESSO_NFE"))
    c->EditMask = "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_";
  // Only for this country does the document number take its display and typing mask from the
  // company's parameters; elsewhere it stays unmasked here.
  const bool paraguai = !Q_ConfigTalvo.IsEmpty() && Q_ConfigTalvo.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() == 5860;
  if (paraguai && !Q_NotaEntradaParametro.IsEmpty())
    if (db::Field* c = q.FindField("NOTA_ENTRADA")) {
      c->DisplayFormat = Q_NotaEntradaParametro.FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString();
      c->EditMask = c->DisplayFormat;
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::DataSet& ds) {
  // Shows the mark for an imported invoice as the list moves. The guards cover scrolling before
  // the detail form exists or after its release, and a dataset without the column.
  if (Detalhe && ds.FindField("IMPORTADA"))
    Detalhe->imgChaveValidaSefaz->SetVisible(!ds.IsEmpty() && Numero(ds.FieldByName("IMPORTADA")) == 1);
}

// --- new, open, delete, e-document, export ---------------------------------------------------------

void TF_Nota_Entrada_Novo::B_NovoClick(ui::Component*) {
  // A new invoice needs a company; without one the session's is preselected and the clerk has to
  // press the button again.
  if (EmpresaEscolhida() == 0) {
    Informacao(*this, "Empresa não foi selecionada.");
    EscolheEmpresa(static_cast<double>(EmpresaAtual()));
    Combo_Empresa->SetFocus();
    return;
  }
  // Enabled again here because B_AlteraClick disables the company and the entry date on the same
  // detail form, and they would stay so for the next new invoice.
  for (ui::Control* c : std::initializer_list<ui::Control*>{Detalhe->DBEdit_Empresa, Detalhe->btnEmpresa,
                                                            Detalhe->DBDateEdit_Entrada, Detalhe->DBDateEdit_Emissao})
    c->SetEnabled(true);
  // A new invoice is the clerk's, typed: an import before it (which sets the flag and leaves it set)
  // must not skip its checks, as opening one for editing clears it too.
  ImportacaoAutomatica = false;
  Detalhe->NovoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component*) {
  // The company and the entry date of an existing invoice cannot be changed; a new invoice opens
  // them again.
  for (ui::Control* c : std::initializer_list<ui::Control*>{Detalhe->DBEdit_Empresa, Detalhe->btnEmpresa,
                                                            Detalhe->DBDateEdit_Entrada})
    c->SetEnabled(false);
  Detalhe->PageControl1->SetActivePage(Detalhe->TabSheetItens);
  ImportacaoAutomatica = false;
  // DEVOLUCAO tells the detail form whether to open the supplier or the client; null and an empty
  // list both count as 0. It is set before AlteraRegistro so that the form appears in the right
  // state.
  Detalhe->HabilitaFornecedorOuCliente(
      Q_Nota_Entrada.IsEmpty() ? 0 : static_cast<int>(Numero(Q_Nota_Entrada.FieldByName("DEVOLUCAO"))));
  Detalhe->AlteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(ui::Component*) {
  if (Q_Nota_Entrada.IsEmpty()) return;
  Detalhe->ExcluiRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::BtneDocClick(ui::Component*) {
  // Only an invoice with an ID_NOTA_FISCAL has an electronic document to manage. The closed and
  // empty tests come first because the field can be read only on a row.
  if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty() || Q_Nota_Entrada.FieldByName("ID_NOTA_FISCAL").IsNull()) {
    ui::MessageDlg("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!", ui::mtInformation,
                   ui::mbOK);
    return;
  }
  IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").AsFloat());
  gerenciador->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
  gerenciador->gerenciarNFe(static_cast<int>(Q_Nota_Entrada.FieldByName("ID_NOTA_FISCAL").AsFloat()));
  gerenciador = nullptr;  // the manager is the library's: only the reference goes
  // The manager may have changed the invoice's situation, so the list is read again with the same
  // text and parameters.
  Q_Nota_Entrada.Close();
  Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(ui::Component*) {
  // Nothing happens, and no message appears, when the list is closed or empty.
  if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()) ExportaGridExcel(*view_NotasEntrada);
}
