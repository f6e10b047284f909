// The list's intake page "Importação XML": the documents the tax authority addressed to the
// company (TALVO_FIS.MDE_CONSULTARETORNO), the recipient's manifestation, the forced request of a
// missing XML, ignoring a document and the hand-over of one document to the XML import form.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <stdexcept>

#include "foundation/FonteGrade.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_HistoricoManifesto.h"
#include "purchases/U_ImportacaoXmlRaiz.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"
#include "purchases/U_Notas_Destinadas_Mde.h"
#include "purchases/U_ParametrosEdoc.h"

namespace {

// The row fonts, the legend and the log lines draw on the same colours, so a change here shows in
// all of them. The green is the dark 0,128,0; Qt::green would be the bright 0,255,0.
const QColor kVermelho = Qt::red, kAzul = Qt::blue, kVerde = QColor(0, 128, 0), kRoxo = QColor(128, 0, 128);
const QColor kFucsia = Qt::magenta;

// Trims white space at both ends by way of QString; inner spaces stay as they are.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// NULL becomes an empty text, so a test such as == "Não" is simply false for a missing value and
// no caller needs its own null check.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// The dialog's choice as the history records it; the disagreement is "X", never a confirmation.
std::string TipoEvento(const std::string& escolha) {
  // The comparison is exact, accents included, so these texts must stay equal to the items of the
  // manifestation dialog. A text outside the list gives an empty code, which RegistraManifesto
  // would pass on as it is. The digits are also values that FonteImportaXML looks for in EVENTO.
  if (escolha == "Conhecimento da Operação") return "2";
  if (escolha == "Confirmação da Operação") return "1";
  if (escolha == "Desconhecimento da Operação") return "3";
  if (escolha == "Operação não realizada") return "4";
  if (escolha == "Desacordo") return "X";
  return "";
}

}  // namespace

// Builds the tool bar, the legend, the log and the grid, then sets up the queries and connects the
// handlers. The tab sheet tsImportaXML and the button btnExportarXmlLocal must exist before the
// call, because both are used here without being created.
void TF_Nota_Entrada_Novo::CriaPaginaImportaXML(ui::Panel* topo) {
  topo->SetHeight(108);
  new ui::Label(this, "lblPeriodoEmissao", topo, "Período Emissão", QRect(8, 4, 120, 14));
  cxDataInicial = new ui::DateEdit(this, "cxDataInicial", topo);
  cxDataInicial->SetBounds(8, 20, 100, 22);
  cxDataFinal = new ui::DateEdit(this, "cxDataFinal", topo);
  cxDataFinal->SetBounds(112, 20, 100, 22);
  cbExibiDocumentosImportacaoXmllgnorada = new ui::CheckBox(this, "cbExibiDocumentosImportacaoXmllgnorada", topo);
  cbExibiDocumentosImportacaoXmllgnorada->SetCaption("Exibir documentos com importação de XML ignorada");
  cbExibiDocumentosImportacaoXmllgnorada->SetBounds(224, 22, 340, 18);
  const auto botao = [this, topo](const char* nome, const char* texto, int x, int y, int largura, const char* dica = "") {
    auto* b = new ui::SpeedButton(this, nome, topo);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(x, y, largura, 24);
    return b;
  };
  b_importa_nota = botao("b_importa_nota", "&Gerar Nota Entrada", 8, 48, 150, "Importar XML e Gerar Documento de Entrada");
  b_mde = botao("b_mde", "Manifestação", 162, 48, 110, "Manifestação do Destinatário");
  btnForcarDownloadXML = botao("btnForcarDownloadXML", "Forçar importação do XML", 276, 48, 180);
  btnIgnorarImportacao = botao("btnIgnorarImportacao", "Marcar documento como \"Importação de XML ignorada\"", 460, 48, 390);
  // Takes the same place as btnIgnorarImportacao, since only one of the two is shown at a time;
  // cbExibiDocumentosImportacaoXmllgnoradaClick swaps them.
  btnDesfazerIgnorarImportacao =
      botao("btnDesfazerIgnorarImportacao", "Desmarcar documento como \"Importação de XML ignorada\"", 460, 48, 390);
  // This button is only moved into the row here. It starts at 854, just after the ignore buttons,
  // which end at 460 + 390 = 850.
  btnExportarXmlLocal->SetBounds(854, 48, 200, 24);
  b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos", 8, 78, 120);
  b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos", 132, 78, 120);
  b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção", 256, 78, 120);
  b_download = botao("b_download", "Forçar download do XML no servidor", 380, 78, 230);
  cxButton1 = botao("cxButton1", "Fazer carga do XML manualmente", 614, 78, 210);
  b_download->SetEnabled(false);
  cxButton1->SetHint("Enviar um arquivo XML ao e-Doc");
  b_DadosXML = botao("b_DadosXML", "Dados XML", 998, 78, 100, "Importar o XML de uma NF-e pela chave de acesso ou de um CT-e");
  OpenDialogXml = new ui::OpenDialog(this, "OpenDialogXml");
  OpenDialogXml->Filter = "xml|*.xml";
  btnExportaExcel = new ui::Button(this, "btnExportaExcel", topo);
  btnExportaExcel->SetCaption("Exportar para Excel");
  btnExportaExcel->SetBounds(828, 78, 166, 24);
  // The legend of the row colours.
  const std::pair<const char*, QColor> legenda[] = {{"Pendente", kVermelho},
                                                    {"Manifestado", kFucsia},
                                                    {"Manifestado e Confirmado", kVerde},
                                                    {"Manifestado - Desconhecimento ou Operação não realizada", Qt::black},
                                                    {"XML Baixado", kAzul}};
  auto* rodapeLegenda = new ui::Panel(this, "pnlLegendaImportaXML", tsImportaXML);
  rodapeLegenda->SetAlign(ui::Align::Bottom);
  rodapeLegenda->SetHeight(22);
  int x = 8;
  // The running x places each label and also makes its component name unique. "Pendente" has 8
  // bytes, so the first label sits at 8 with a width of 8 * 6 + 24 = 72, and the next one starts
  // at 8 + 8 * 6 + 30 = 86. The size counts UTF-8 bytes, so an accented letter adds twice the
  // width of a plain one.
  for (const auto& [texto, cor] : legenda) {
    auto* l = new ui::Label(this, std::string("lblLegenda") + std::to_string(x), rodapeLegenda, texto,
                            QRect(x, 4, static_cast<int>(std::string(texto).size()) * 6 + 24, 14));
    l->SetFontColor(cor);
    x += static_cast<int>(std::string(texto).size()) * 6 + 30;
  }
  auto* rodape = new ui::Panel(this, "pnlResultadoImportaXML", tsImportaXML);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(150);
  pbManifesto = new ui::ProgressBar(this, "pbManifesto", rodape);
  pbManifesto->SetAlign(ui::Align::Top);
  pbManifesto->SetHeight(16);
  pbManifesto->SetVisible(false);
  redtResultado = new ui::RichLog(this, "redtResultado", rodape);
  redtResultado->SetAlign(ui::Align::Client);

  view_ImportaXML = new ui::GridTableView(this, "view_ImportaXML", tsImportaXML);
  view_ImportaXML->SetAlign(ui::Align::Client);
  view_ImportaXML->SetDataSource(&DS_ImportaXML);
  view_ImportaXML->SetEditable(true);
  const std::tuple<const char*, const char*, int> colunas[] = {
      {"MARCA", "", 28},           {"CHAVE", "Chave de Acesso", 300}, {"SITUACAO", "Situação", 90},
      {"ESPECIE", "Espécie", 50},  {"SERIE", "Série", 40},            {"NNF", "Número", 70},
      {"CNPJ", "CNPJ Emitente", 110}, {"NOMEEMITENTE", "Emitente", 220}, {"VALORTOTAL", "Valor Total", 90},
      {"DTEMISSAO", "Emissão", 120}, {"TEM_XML", "XML", 40},          {"MANIFESTO", "MDe", 100},
      {"MDEDESCRICAO", "Último Evento", 150}, {"MULTICTE", "Multi CTe", 60}};
  // The field name is both the column's binding and the end of its component name. MARCA and
  // MANIFESTO are the two columns that do not become read-only: one takes the tick, the other
  // needs its button.
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_ImportaXML") + campo, view_ImportaXML, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    if (std::string(campo) == "MARCA") {
      c->SetKind(ui::ColumnKind::CheckBox);
      view_ImportaXMLMARCA = c;
    } else if (std::string(campo) == "MANIFESTO") {
      c->HasButton = true;
      c->OnButtonClick = [this](ui::GridColumn*) { AbreHistoricoManifesto(); };
      view_ImportaXMLMANIFESTO = c;
    } else {
      c->SetReadOnly(true);
    }
  }
  // The "MDe" cell opens only its ellipsis: its text stays what the history says.
  view_ImportaXMLMANIFESTO->OnValidate = [](ui::GridColumn*, const std::string&, std::string& recusa) {
    recusa = "Clique aqui para visualizar os Detalhes da Manifestação";
  };
  view_ImportaXML->OnGetCellHint = [this](ui::GridView*, ui::GridColumn* c, const ui::GridRecord&, std::string& dica) {
    if (c == view_ImportaXMLMANIFESTO) dica = "Clique aqui para visualizar os Detalhes da Manifestação";
  };
  // The row's situation sets colour and strike-through first, and the selection then replaces only
  // the colours. A selected row that is not authorised is therefore white on navy and still struck
  // through.
  view_ImportaXML->OnCustomDrawCell = [this](ui::GridView*, ui::CellDrawInfo& d) {
    const FonteLinha f = FonteImportaXML(d.Record);
    d.Bold = false;
    d.FontColor = f.cor;
    d.StrikeOut = f.riscada;
    if (d.Selected) {
      d.FontColor = Qt::white;
      d.Background = QColor(0, 0, 128);
    }
  };
  // Ticking a row of the other kind is refused: one manifestation speaks for one kind of document.
  view_ImportaXML->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    // Only a change of the tick matters here; the other columns leave at once.
    if (c != view_ImportaXMLMARCA) return;
    db::Query& q = Q_ImportaXML;
    // The tick is posted first, so that the scan below can leave the row and reads the new value
    // like that of any other row.
    if (q.State() == db::DataSetState::Edit) q.Post();
    // Removing a tick cannot create a mixture, so only a newly ticked row is checked against the
    // others.
    if (q.FieldByName("MARCA").AsFloat() != 1) return;
    const std::string especie = Texto(q.FieldByName("ESPECIE"));
    // The scan moves the dataset's cursor. The row number is kept to come back to the ticked row,
    // and the controls are disabled so that the grid does not follow the scan.
    const int atual = q.RecNo();
    bool misturado = false;
    q.DisableControls();
    // Stops at the first ticked row of another kind. With an NFE row already ticked, ticking a CTE
    // row sets misturado, while ticking a second NFE row runs through to the end and changes
    // nothing.
    for (q.First(); !q.Eof() && !misturado; q.Next())
      misturado = q.FieldByName("MARCA").AsFloat() == 1 && Texto(q.FieldByName("ESPECIE")) != especie;
    // The cursor must be back on the new row before the code below edits MARCA, otherwise another
    // row would lose its tick.
    q.SetRecNo(atual);
    q.EnableControls();
    if (!misturado) return;
    Registra("Não é permitido selecionar NF-e e CTe simultaneamente!", kVermelho);
    q.Edit();
    q.FieldByName("MARCA").SetAsFloat(0);
    q.Post();
  };

  Q_ImportaXML.Name = "Q_ImportaXML";
  Q_ImportaXML.SetDatabase(&DataModule_Library->Database1);
  Q_ImportaXML.SetCachedUpdates(true);
  Q_ImportaXML.SetUpdateObject(&UpImportaXML);
  Q_ImportaXML.SQL().SetText(nota_entrada_sql::kImportaXml);
  Q_ResultadoCiencia.SetDatabase(&DataModule_Library->Database1);
  Q_ResultadoCiencia.SQL().SetText(nota_entrada_sql::kResultadoCiencia);

  b_mde->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::b_mdeClick);
  cxButton1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::cxButton1Click);
  b_importa_nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::b_importa_notaClick);
  b_DadosXML->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::b_DadosXMLClick);
  btnForcarDownloadXML->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick);
  btnIgnorarImportacao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick);
  btnDesfazerIgnorarImportacao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick);
  cbExibiDocumentosImportacaoXmllgnorada->OnClick =
      ui::Handler(this, &TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick);
  b_SelecionarTodos->OnClick = [this](ui::Component*) { MarcaImportaXML(1); };
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaImportaXML(0); };
  b_InverterSelecao->OnClick = [this](ui::Component*) { MarcaImportaXML(-1); };
  btnExportaExcel->OnClick = [this](ui::Component*) {
    // An unopened or empty list is not exported, and the click then does nothing.
    if (Q_ImportaXML.Active() && !Q_ImportaXML.IsEmpty()) ExportaGridExcel(*view_ImportaXML);
  };
  // The forced request is for a document whose XML is not there yet.
  DS_ImportaXML.OnDataChange = [this](db::DataSource&, db::Field*) {
    // Evaluated again at each data change, so the button follows the current row. The order of the
    // tests matters: the field is read only once the query is known to be open and to have a row.
    btnForcarDownloadXML->SetEnabled(Q_ImportaXML.Active() && !Q_ImportaXML.IsEmpty() &&
                                     Texto(Q_ImportaXML.FieldByName("TEM_XML")) == "Não");
  };
  // No search has run yet, so the page starts with the request disabled and, with the box
  // unticked, without the button that undoes an ignored import.
  btnForcarDownloadXML->SetEnabled(false);
  btnDesfazerIgnorarImportacao->SetVisible(false);
}

TF_Nota_Entrada_Novo::FonteLinha TF_Nota_Entrada_Novo::FonteImportaXML(const ui::GridRecord& r) const {
  // The values come from the grid record being drawn and not from Q_ImportaXML, whose current row
  // is usually a different one during painting.
  const auto v = [&r](const char* campo) { return Texto(r.Value(campo)); };
  // The rules below are tried from top to bottom and the first match wins. A NULL field arrives as
  // an empty text and so matches neither "Sim" nor "Não".
  const std::string mde = v("MANIFESTO"), xml = v("TEM_XML"), cad = v("CADASTRADO"), ev = v("EVENTO"),
                    ciencia = v("CIENCIAOPERACAO_CONFIRMADA");
  // Anything but an authorised document, a missing situation included, is black and struck
  // through, whatever its manifestation says. The comparison ignores case.
  if (QString::fromStdString(v("SITUACAO")).toUpper() != "AUTORIZADA") return {Qt::black, true};
  const bool manifestado = mde == "Sim" || mde == "Sim/Confirmado";
  // Not manifested, without XML and not yet registered: this is the legend's "Pendente".
  if (mde == "Não" && xml == "Não" && cad == "Não" && ciencia == "N") return {kVermelho};
  // EVENTO may hold a digit or a two-letter code, and each pair is treated alike here. With "Sim",
  // no XML, not registered, event "2" and CIENCIAOPERACAO_CONFIRMADA "S" the row is fuchsia; with
  // the same values but "Sim/Confirmado" and event "1" the next rule makes it green.
  if (mde == "Sim" && xml == "Não" && cad == "Não" && (ev == "2" || ev == "CC") && ciencia == "S") return {kFucsia};
  if (mde == "Sim/Confirmado" && xml == "Não" && cad == "Não" && (ev == "1" || ev == "CO") && ciencia == "S")
    return {kVerde};
  // Gives the same black as the final default, but states the legend's fourth entry as a rule of
  // its own.
  if (mde == "Sim" && xml == "Não" && cad == "Não" && (ev == "3" || ev == "4" || ev == "DO" || ev == "OR") &&
      ciencia == "S")
    return {Qt::black};
  // Once the XML is there, the kind of event no longer matters. "Sim", XML "Sim", CADASTRADO "Não"
  // and "S" give blue; when CADASTRADO is "Sim" no coloured rule matches and the row ends up
  // black.
  if (manifestado && xml == "Sim" && cad == "Não" && ciencia == "S") return {kAzul};
  // A manifestation whose CIENCIAOPERACAO_CONFIRMADA is still "N" returns to the red of a pending
  // document, with or without XML.
  if (manifestado && ciencia == "N") return {kVermelho};
  return {Qt::black};
}

void TF_Nota_Entrada_Novo::Registra(const std::string& texto, const QColor& cor) {
  // The repaint and the message pump make the line visible while a long loop is still running on
  // the interface thread. Pending events are handled inside this call, so code that logs in the
  // middle of a job must expect other handlers to run there.
  redtResultado->AddLine(texto, cor, false);
  redtResultado->Widget()->repaint();
  ui::Application::ProcessMessages();
}

// The statement of an intake page with the search panel's condition and the page's period
// (a key searched ignores the period); false, with the message said, when the typed text cannot
// search the chosen field.
bool TF_Nota_Entrada_Novo::PreparaPesquisaPagina(db::Query& q, const std::string& sql, nota_entrada_sql::Pagina pagina,
                                                 ui::DateEdit* inicial, ui::DateEdit* final) {
  // The statement is rebuilt from the given text at each search, because the filter marker of the
  // previous one may already have been replaced by a condition.
  q.Close();
  q.SQL().SetText(sql);
  const std::string texto = Apara(Word_Search->Text());
  // The combo's position is used directly as the enum value, so the items of ComboCampo must keep
  // the order of Campo. With nothing chosen the index is -1 and the first field is taken.
  const auto campo = static_cast<nota_entrada_sql::Campo>(std::max(0, ComboCampo->ItemIndex()));
  db::Value filtro;
  if (!texto.empty()) {
    nota_entrada_sql::Condicao c;
    // MontaCondicao throws when the typed text does not suit the field. The query has already been
    // closed by then, so the list stays empty behind the message until a valid search runs.
    try {
      c = nota_entrada_sql::MontaCondicao(campo, ComboOperador->Text(), texto, pagina);
    } catch (const std::invalid_argument&) {
      GetApplication()->MessageBox("Conteúdo digitado é inválido para pesquisar o campo \"" + ComboCampo->Text() + "\".",
                                   "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
      Word_Search->SetFocus();
      return false;
    }
    // The condition goes into the SQL, while the typed value travels separately as the parameter
    // FILTRO. Without typed text neither of the two steps happens.
    SubstituiNoSql(q, nota_entrada_sql::kMarcadorFiltro, c.sql);
    filtro = c.valor;
  }
  // The whole part of the date number is the day and the fraction is the time, so floor turns
  // 45000.75 into 45000. The server's clock is used and not that of the workstation.
  const double hoje = std::floor(DataHoraServidor());
  const auto dia = [hoje](ui::DateEdit* d) {
    // An empty date, or one the editor cannot read, counts as today. With both dates empty the
    // search therefore covers today only.
    try {
      return d->IsEmpty() ? hoje : std::floor(d->Date());
    } catch (const std::exception&) {
      return hoje;
    }
  };
  q.ParamByName("DATA_INICIAL").SetAsDateTime(dia(inicial));
  q.ParamByName("DATA_FINAL").SetAsDateTime(dia(final));
  // Lifts the period only when the key is the chosen field and something was typed. Choosing the
  // key with an empty text keeps the period in force.
  q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsFloat(campo == nota_entrada_sql::Campo::Chave && !texto.empty() ? 1 : 0);
  if (!texto.empty()) q.ParamByName("FILTRO").SetValue(filtro);
  return true;
}

void TF_Nota_Entrada_Novo::PesquisaImportaXML() {
  ui::WaitCursor ampulheta;
  // Callers that want their log lines to survive the new search set vLimpaMemo to false first, as
  // MostraDocumentoCarregado and b_importa_notaClick do.
  if (vLimpaMemo) redtResultado->Clear();
  db::Query& q = Q_ImportaXML;
  // A text in SQLOriginalImportaXML takes the place of the built-in statement. When the
  // preparation refuses the typed text, the method ends here with the query closed.
  if (!PreparaPesquisaPagina(q, SQLOriginalImportaXML.empty() ? std::string(nota_entrada_sql::kImportaXml) : SQLOriginalImportaXML,
                             nota_entrada_sql::Pagina::ImportaXml, cxDataInicial, cxDataFinal))
    return;
  // These parameters belong to the statement that PreparaPesquisaPagina has just put in place, so
  // they can only be set after it.
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaEscolhida());
  q.ParamByName("IGNORAR_IMPORTACAO").SetAsFloat(cbExibiDocumentosImportacaoXmllgnorada->Checked() ? 1 : 0);
  q.Open();
  // FindField is used so that a statement without VALORTOTAL still opens; FieldByName is kept for
  // the fields the page depends on.
  if (db::Field* f = q.FindField("VALORTOTAL")) f->DisplayFormat = "###,###,##0.00";
  view_ImportaXML->ApplyBestFit();
  btnForcarDownloadXML->SetEnabled(!q.IsEmpty() && Texto(q.FieldByName("TEM_XML")) == "Não");
}

void TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component*) {
  const bool ignorados = cbExibiDocumentosImportacaoXmllgnorada->Checked();
  btnIgnorarImportacao->SetVisible(!ignorados);
  btnDesfazerIgnorarImportacao->SetVisible(ignorados);
  // The list is searched again at once only when a company is chosen. With all companies selected
  // the buttons change and the rows stay until the next search.
  if (EmpresaEscolhida() != 0) PesquisaImportaXML();
}

void TF_Nota_Entrada_Novo::MarcaImportaXML(int marca) {
  db::Query& q = Q_ImportaXML;
  if (!q.Active() || q.IsEmpty()) return;
  // An open edit is posted before the loop leaves its row.
  if (q.State() == db::DataSetState::Edit) q.Post();
  const int atual = q.RecNo();
  q.DisableControls();
  for (q.First(); !q.Eof(); q.Next()) {
    db::Field& m = q.FieldByName("MARCA");
    q.Edit();
    // A value of 0 or 1 is written to each row. For -1 the tick is turned over: 1 becomes 0 and
    // any other value becomes 1. Kinds are not compared here, which is why b_mdeClick checks for a
    // mixture again.
    m.SetAsFloat(marca >= 0 ? marca : (m.AsFloat() == 1 ? 0 : 1));
    q.Post();
  }
  q.SetRecNo(atual);
  q.EnableControls();
}

void TF_Nota_Entrada_Novo::MostraHistoricoManifesto(const std::string& especie, const std::string& chave,
                                                    bool sincroniza) {
  // The form is created for this one display and freed on both ways out; an exception from loading
  // or showing it is passed on after the release.
  auto* h = ui::Form::Create<TF_HistoricoManifesto>(GetApplication());
  try {
    h->sEspecie = especie;
    // The company goes over as text, "0" when all companies are selected.
    h->empresa = db::FloatToStr(EmpresaEscolhida());
    h->Abre(chave, sincroniza);
    h->ShowModal();
  } catch (...) {
    ui::Free(h);
    throw;
  }
  ui::Free(h);
}

void TF_Nota_Entrada_Novo::AbreHistoricoManifestoNota() {
  if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
  // Opens the history when the invoice was imported or when its manifestation is confirmed; one of
  // the two is enough. For another row the click has no effect.
  if (Texto(Q_Nota_Entrada.FieldByName("IMPORTADA_D")) != "Sim" &&
      Texto(Q_Nota_Entrada.FieldByName("MDE")) != "Sim/Confirmado")
    return;
  // From the invoice page the history offers "&Sincronizar".
  MostraHistoricoManifesto(Texto(Q_Nota_Entrada.FieldByName("ESPECIE")),
                           Texto(Q_Nota_Entrada.FieldByName("CHAVE_ACESSO_NFE")), true);
}

void TF_Nota_Entrada_Novo::AbreHistoricoManifesto() {
  if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return;
  const std::string mde = Texto(Q_ImportaXML.FieldByName("MANIFESTO"));
  // Without a manifestation there is no history to show, so the cell's button does nothing on such
  // a row.
  if (mde != "Sim" && mde != "Sim/Confirmado") return;
  MostraHistoricoManifesto(Texto(Q_ImportaXML.FieldByName("ESPECIE")), Texto(Q_ImportaXML.FieldByName("CHAVE")), false);
}

void TF_Nota_Entrada_Novo::ConectaEdoc() {
  Q_ParametrosEDoc.Close();
  const double escolhida = EmpresaEscolhida();
  // The settings belong to one company, so when all companies are selected those of the session's
  // current company are used.
  Q_ParametrosEDoc.ParamByName("CODIGO_EMPRESA").SetAsFloat(escolhida == 0 ? static_cast<double>(EmpresaAtual()) : escolhida);
  Q_ParametrosEDoc.Open();
  // A missing row and a NULL field both give an empty text. A company without settings is thus
  // reported line by line below and does not fail on reading. The query stays open afterwards, and
  // cxButton1Click and b_mdeClick read further fields from it.
  const auto valor = [this](const char* campo) {
    return Q_ParametrosEDoc.IsEmpty() ? std::string() : Apara(Texto(Q_ParametrosEDoc.FieldByName(campo)));
  };
  // Lower case makes the later test for the "http" prefix independent of how the host was typed.
  std::string host = QString::fromStdString(valor("XML_HOST")).toLower().toStdString();
  // A NULL port stays empty so that the check below can report it; converted as a number it could
  // pass as "0".
  const std::string porta = Q_ParametrosEDoc.IsEmpty() || Q_ParametrosEDoc.FieldByName("XML_PORTA").IsNull()
                                ? std::string()
                                : db::FloatToStr(Q_ParametrosEDoc.FieldByName("XML_PORTA").AsFloat());
  const std::string cnpj = valor("CNPJ_EMPRESA");
  const std::pair<std::string, const char*> exigidos[] = {
      {host, "Atenção! Host não configurado!"},          {porta, "Atenção! Porta não configurada!"},
      {valor("XML_GRUPO"), "Atenção! Grupo não configurado!"}, {valor("XML_USUARIO"), "Atenção! Usuario não configurado!"},
      {Apara(compras::SenhaXml()), "Atenção! Senha não configurada!"},
      {valor("EDOC_DELIMITADOR"), "Atenção! Delimitador não configurado!"}};
  bool falta = false;
  // The loop does not stop at the first gap, so the clerk sees all missing settings in one go. The
  // single exception follows after it.
  for (const auto& [v, mensagem] : exigidos) {
    if (!v.empty()) continue;
    falta = true;
    Registra(mensagem, kVermelho);
  }
  // Read a second time without trimming: the check above only asks whether there is a delimiter,
  // while the value kept must match the replies character for character.
  const std::string delimitador = Q_ParametrosEDoc.IsEmpty() ? std::string() : Texto(Q_ParametrosEDoc.FieldByName("EDOC_DELIMITADOR"));
  e_delimitador = delimitador.empty() ? "|" : delimitador;
  // Nothing is sent from this method, and its callers rely on the exception to stop before they
  // send anything. The text names the host whichever setting is missing; the red lines tell which
  // one it was.
  if (falta) throw std::runtime_error("Atenção! Host não configurado para CNPJ " + cnpj);
  // rfind with position 0 tests only the beginning of the host. A host that already carries its
  // scheme is kept, any other gets the plain one in front, and the port is added in both cases.
  ServerURL = (host.rfind("http", 0) == 0 ? host : "http://" + host) + ":" + porta;
  Registra("Conectado no e-Doc (" + ServerURL + "). CNPJ: " + cnpj, Qt::black);
}

// --- manual load ------------------------------------------------------------------------------------

std::string TF_Nota_Entrada_Novo::SoDigitos(const std::string& s) {
  // Keeps the digits in their order, leading zeros included, because the result stays a text:
  // "01.2-3" becomes "0123".
  std::string r;
  for (char ch : s)
    if (ch >= '0' && ch <= '9') r += ch;
  return r;
}

// What the manual load reads of the file: its access key (the Id of infNFe / infCte without its
// prefix), an NF-e's recipient CNPJ or CPF (a CT-e's recipient of the cargo is not who takes the
// service) and its issue day. Empty for what the file does not hold.
TF_Nota_Entrada_Novo::DocumentoXml TF_Nota_Entrada_Novo::LeDocumentoXml(const QByteArray& conteudo) {
  // Malformed XML raises no exception here: the loop ends at the first error and what was read
  // until then is kept. Any member may therefore be empty, and the callers test each one before
  // using it.
  DocumentoXml d;
  QXmlStreamReader rd(conteudo);
  // dest is true only between the opening and closing tags of an NF-e's recipient. It keeps the
  // CNPJ of the issuer, or of another party, from being taken for the recipient's.
  bool dest = false, nfe = false;
  while (!rd.atEnd() && !rd.hasError()) {
    rd.readNext();
    if (rd.isEndElement() && rd.name() == QLatin1String("dest")) dest = false;
    if (!rd.isStartElement()) continue;
    const QStringView nome = rd.name();
    // Only the first such element with digits in its Id counts. The Id is a short prefix of
    // letters followed by the key, so keeping the digits is enough to remove the prefix.
    if ((nome == QLatin1String("infNFe") || nome == QLatin1String("infCte")) && d.chave.empty()) {
      d.chave = SoDigitos(rd.attributes().value("Id").toString().toStdString());
      nfe = nome == QLatin1String("infNFe");
    } else if (nome == QLatin1String("dest"))
      dest = nfe;
    else if (dest && (nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) && d.destinatario.empty()) {
      // The kind of number must be noted before readElementText: nome is a view of the reader's
      // current token, and reading the text moves the reader on. Once a number is held, later ones
      // are ignored.
      d.destinatarioCpf = nome == QLatin1String("CPF");
      d.destinatario = SoDigitos(rd.readElementText().toStdString());
    } else if (nome == QLatin1String("dhEmi") && d.emissao == 0) {
      // The first ten characters hold the date, so the time and the zone are dropped and the day
      // is the one written in the document. An invalid date leaves emissao at 0.
      const QDate dia = QDate::fromString(rd.readElementText().left(10), "yyyy-MM-dd");
      if (dia.isValid()) d.emissao = db::EncodeDate(dia.year(), dia.month(), dia.day());
    }
  }
  // An access key has exactly 44 digits. Anything else is cleared, and MostraDocumentoCarregado
  // then gives general advice and does not search.
  if (d.chave.size() != 44) d.chave.clear();
  return d;
}

void TF_Nota_Entrada_Novo::cxButton1Click(ui::Component*) {
  if (!OpenDialogXml->Execute() || OpenDialogXml->FileName.empty()) return;
  redtResultado->Clear();
  // Must come before the request is built: it fills ServerURL, the delimiter and the settings row
  // used below. When a setting is missing its exception ends the click with nothing sent.
  ConectaEdoc();
  QFile arquivo(QString::fromStdString(OpenDialogXml->FileName));
  if (!arquivo.open(QIODevice::ReadOnly))
    return Registra("Não foi possível ler o arquivo " + OpenDialogXml->FileName + ".", kVermelho);
  const QByteArray conteudo = arquivo.readAll();
  const auto valor = [this](const char* campo) {
    return Q_ParametrosEDoc.IsEmpty() ? std::string() : Apara(Texto(Q_ParametrosEDoc.FieldByName(campo)));
  };
  // A note addressed to another firm would be taken by the manager and never listed for this company.
  const DocumentoXml doc = LeDocumentoXml(conteudo);
  // Both sides are reduced to digits, so punctuation in the company's record makes no difference.
  const std::string cnpjEmpresa = SoDigitos(valor("CNPJ_EMPRESA"));
  // The comparison is made only when both numbers are known, so a CT-e, whose recipient is not
  // read, goes through. A person's CPF has 11 digits and a CNPJ 14, so a note to a person is
  // refused too.
  if (!doc.destinatario.empty() && !cnpjEmpresa.empty() && doc.destinatario != cnpjEmpresa)
    return Registra("O documento não é destinado à empresa: o destinatário é o " +
                        std::string(doc.destinatarioCpf ? "CPF " : "CNPJ ") + doc.destinatario +
                        " e a empresa é o CNPJ " + cnpjEmpresa + ". O arquivo não foi enviado ao e-Doc.",
                    kVermelho);
  net::HttpRequest r;
  r.method = "POST";
  r.url = ServerURL + "/ManagerAPIWeb/nfe/importa";
  r.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
               {"encode", "true"},
               {"cnpj", valor("CNPJ_EMPRESA")},
               {"grupo", valor("XML_GRUPO")}};
  r.user = valor("XML_USUARIO");
  r.password = compras::SenhaXml();
  r.body = "arquivo=" + net::CodificaValorManager(conteudo.toStdString());
  // The connection gets 15 seconds and the whole exchange 120, since the file has to be sent and
  // answered within the total.
  r.connectTimeoutMs = 15000;
  r.totalTimeoutMs = 120000;
  Registra("Tentando importar arquivo XML para o eDoc...", kAzul);
  std::string retorno;
  try {
    // A failure to reach the manager is told in one line and ends the click; a reply that refuses
    // the file is handled separately below.
    retorno = net::Send(r).body;
  } catch (const std::exception&) {
    return Registra("Erro na comunicação com o Manager eDOC", kVermelho);
  }
  // The manager's reply, "OK|Arquivo importado" or "EXCEPTION|<kind>|<text>", said in the clerk's words.
  const QStringList partes = QString::fromStdString(retorno).split(QString::fromStdString(e_delimitador));
  // value(0) gives an empty text if the part is not there, so only a reply beginning with "OK"
  // counts as success. For "EXCEPTION|a|b" the clerk sees the last part, "b".
  if (partes.value(0).trimmed() != "OK")
    return Registra("O e-Doc não importou o arquivo: " + partes.last().trimmed().toStdString(), kVermelho);
  Registra("Arquivo importado no e-Doc.", kAzul);
  MostraDocumentoCarregado(doc);
}

// The document just loaded, listed on the page for its own issue date; when the list cannot show it,
// the log says why.
void TF_Nota_Entrada_Novo::MostraDocumentoCarregado(const DocumentoXml& doc) {
  if (doc.chave.empty()) return Registra("Atualize a pesquisa (F3), e importe Notas de Entrada.", kAzul);
  if (doc.emissao > 0) {
    // The period is widened only as far as needed and never narrowed. With days 10 to 12 shown, a
    // document of day 8 moves the start to 8 and leaves the end at 12; one of day 15 moves only
    // the end.
    if (cxDataInicial->IsEmpty() || std::floor(cxDataInicial->Date()) > doc.emissao) cxDataInicial->SetDate(doc.emissao);
    if (cxDataFinal->IsEmpty() || std::floor(cxDataFinal->Date()) < doc.emissao) cxDataFinal->SetDate(doc.emissao);
  }
  const bool limpa = vLimpaMemo;
  // Keeps the lines of the upload in the log during the search and then gives the flag its former
  // value back.
  vLimpaMemo = false;
  PesquisaImportaXML();
  vLimpaMemo = limpa;
  db::Query& q = Q_ImportaXML;
  // The query is closed when the search refused the typed text. On a match the method returns from
  // inside the loop, which leaves the found document as the current row.
  if (q.Active())
    for (q.First(); !q.Eof(); q.Next())
      if (Texto(q.FieldByName("CHAVE")) == doc.chave)
        return Registra("Documento " + doc.chave + " listado: importe a Nota de Entrada.", kAzul);
  db::Connection& c = DataModule_Library->Database1.Session();
  const double empresa = EmpresaEscolhida() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaEscolhida();
  // MIN yields one row in any case, so a NULL means that no invoice has this key. The statement
  // names no company, so an invoice of another company is found as well.
  const db::Value nota = c.QueryValue(
      "SELECT /*PRG# 1753*/ MIN(NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", {{"k", doc.chave}});
  if (!nota.IsNull())
    return Registra("O documento " + doc.chave + " já foi lançado como nota de entrada " + nota.AsString() + ".", kAzul);
  // NULL means the company has no record of the document, while 1 means that at least one of its
  // records is marked as ignored.
  const db::Value ignorado = c.QueryValue(
      "SELECT /*PRG# 1753*/ MAX(NVL(IGNORAR_IMPORTACAO, 0)) FROM TALVO_FIS.MDE_CONSULTARETORNO"
      " WHERE CHAVE = :k AND CODIGO_EMPRESA = :e",
      {{"k", doc.chave}, {"e", empresa}});
  if (!ignorado.IsNull() && ignorado.AsInteger() == 1)
    return Registra("O documento " + doc.chave + " está entre os de importação ignorada: marque \"" +
                        cbExibiDocumentosImportacaoXmllgnorada->Caption() + "\".",
                    kAzul);
  Registra("O documento " + doc.chave + " ainda não está entre os documentos da empresa recebidos pelo e-Doc;" +
               " atualize a pesquisa (F3) em alguns instantes.",
           kAzul);
}

void TF_Nota_Entrada_Novo::b_DadosXMLClick(ui::Component*) {
  // The dialog is optional; without it the button does nothing. It imports for a single company,
  // hence the current one when all are selected.
  if (!DadosXML) return;
  const double escolhida = EmpresaEscolhida();
  DadosXML->ImportaXML(escolhida == 0 ? static_cast<double>(EmpresaAtual()) : escolhida);
}

// --- manifestation ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::b_mdeClick(ui::Component*) {
  db::Query& q = Q_ImportaXML;
  if (!q.Active() || q.IsEmpty()) return;
  if (q.State() == db::DataSetState::Edit) q.Post();
  std::vector<std::string> chaves;
  std::string especie;
  bool misturado = false;
  const int atual = q.RecNo();
  q.DisableControls();
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.FieldByName("MARCA").AsFloat() != 1) continue;
    const std::string e = Texto(q.FieldByName("ESPECIE"));
    // The first ticked row has nothing to be compared with. From the second on, a kind that
    // differs from the previous one sets the flag, which then stays set: NFE, CTE, CTE is still a
    // mixture.
    misturado = misturado || (!chaves.empty() && e != especie);
    especie = e;
    chaves.push_back(Texto(q.FieldByName("CHAVE")));
  }
  q.SetRecNo(atual);
  q.EnableControls();
  if (chaves.empty()) return Registra("Nenhuma nota foi selecionada para Manifestar!", kVermelho);
  // "Selecionar Todos" ticks both kinds: one event for every key would take the last row's kind.
  if (misturado) return Registra("Não é permitido selecionar NF-e e CTe simultaneamente!", kVermelho);
  // Done before the dialog opens, so that missing settings are reported before the clerk fills
  // anything in. It also opens the row from which the time zone is taken.
  ConectaEdoc();
  auto* f = ui::Form::Create<TF_Notas_Destinadas_Mde>(GetApplication());
  try {
    if (!Q_ParametrosEDoc.IsEmpty() && !Q_ParametrosEDoc.FieldByName("FUSO_HORARIO").IsNull())
      f->edFuso->SetText(Texto(Q_ParametrosEDoc.FieldByName("FUSO_HORARIO")));
    std::string linhas;
    // One key per line, because the memo's lines are what is handed to RegistraManifesto once the
    // clerk confirms.
    for (const std::string& c : chaves) linhas += (linhas.empty() ? "" : "\n") + c;
    f->Memo1->SetText(linhas);
    redtResultado->Clear();
    // From 1 to 50 keys are accepted and 51 are refused. This return skips the release at the end
    // of the method, so the form is freed here.
    if (chaves.size() < 1 || chaves.size() > 50) {
      Registra("Selecione no mímino 1 chave e no máximo 50 chaves.", kVermelho);
      ui::Free(f);
      return;
    }
    if (especie != "CTE") {
      std::vector<std::string> eventos = TF_Notas_Destinadas_Mde::Eventos();
      // Relies on "Desacordo" being the last of the events; a new event has to be inserted before
      // it.
      eventos.pop_back();  // "Desacordo" is the CT-e's
      f->ComboBox1->SetItems(eventos);
      f->ComboBox1->SetItemIndex(0);
      f->ComboBox1->SetEnabled(true);
    } else {
      // Index 4 is the fifth item, "Desacordo". The box is locked because it is the only event
      // offered for a CT-e, so a change in the order of the events must be followed here.
      f->ComboBox1->SetItemIndex(4);
      f->ComboBox1->SetEnabled(false);
    }
    // The texts are read from the form's controls, so the form has to live until this call returns
    // or throws.
    if (f->ShowModal() == ui::mrOk) RegistraManifesto(f->ComboBox1->Text(), f->Memo2->Text(), f->Memo1->Lines(), especie);
  } catch (...) {
    ui::Free(f);
    throw;
  }
  ui::Free(f);
}

void TF_Nota_Entrada_Novo::RegistraManifesto(const std::string& escolha, const std::string& justificativa,
                                             const std::vector<std::string>& chaves, const std::string& especie) {
  ui::WaitCursor ampulheta;
  redtResultado->Clear();
  ConectaEdoc();
  // The position is the key's index, so the highest one is the count less one: with 3 keys the bar
  // runs 0, 1, 2 and is full at the last. The lower bound of 0 covers an empty list.
  pbManifesto->SetMax(std::max(0, static_cast<int>(chaves.size()) - 1));
  pbManifesto->SetVisible(true);
  // The destructor hides the bar however the method ends, also when the call for one key throws.
  struct Esconde {
    ui::ProgressBar* pb;
    ~Esconde() { pb->SetVisible(false); }
  } esconde{pbManifesto};
  const std::string tipo = TipoEvento(escolha);
  // For the other events the typed text is not sent, and an empty justification goes in its place.
  const bool comJustificativa =
      especie == "CTE" || escolha == "Desconhecimento da Operação" || escolha == "Operação não realizada";
  db::Database& base = DataModule_Library->Database1;
  for (size_t i = 0; i < chaves.size(); ++i) {
    // Blank lines of the memo are skipped and the remaining keys are still processed.
    const std::string chave = Apara(chaves[i]);
    if (chave.empty()) continue;
    if (especie != "CTE") {
      Registra("Chave: " + chave, Qt::black);
      Registra("Enviando MDe a Sefaz...", kAzul);
    }
    // No transaction around the call: the tax authority is asked while nothing is locked, and the
    // routine's history row stands by itself.
    db::Params p{{"pv_manifesto_tipo", tipo},
                 {"pv_tipo_consulta", especie},
                 {"pv_chave", chave},
                 {"pv_codigo_empresa", static_cast<int64_t>(EmpresaEscolhida())},
                 {"pv_justificativa", comJustificativa ? justificativa : std::string()}};
    base.Session().Execute(
        "BEGIN /*PRG# 1753*/ TALVO_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL(:pv_manifesto_tipo, :pv_tipo_consulta,"
        " :pv_chave, :pv_codigo_empresa, :pv_justificativa); END;",
        p);
    // Closes a transaction the call may have left open, key by key. If a later key fails, the
    // results of the earlier ones are already stored.
    if (base.InTransaction()) base.Commit();
    // The procedure hands nothing back, so the outcome is read from the stored reply for the key.
    Q_ResultadoCiencia.Close();
    Q_ResultadoCiencia.ParamByName("CHAVE").SetAsString(chave);
    Q_ResultadoCiencia.Open();
    const std::string retorno = Q_ResultadoCiencia.IsEmpty() ? std::string() : Texto(Q_ResultadoCiencia.FieldByName("WEBSERVICE_RETORNO"));
    Q_ResultadoCiencia.Close();
    // The word counts as success only when the delimiter or a comma follows it. These tests do not
    // exclude one another: a reply with both "REJEITADA" and "Duplicidade de evento" adds a green
    // and a red line. A reply with none of the texts adds no line.
    if (Contem(retorno, "AUTORIZADA" + e_delimitador) || Contem(retorno, "AUTORIZADA,"))
      Registra("Operação executada com sucesso!", kVerde);
    if (Contem(retorno, "Duplicidade de evento")) Registra("Essa operação já foi executada!", kVerde);
    if (Contem(retorno, "REJEITADA")) Registra(retorno, kVermelho);
    if (Contem(retorno, "EXCEPTION")) Registra(retorno, kVermelho);
    pbManifesto->SetPosition(static_cast<int>(i));
    ui::Application::ProcessMessages();
  }
}

// --- forced request, ignore ---------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick(ui::Component*) {
  db::Query& q = Q_ImportaXML;
  if (!q.Active() || q.IsEmpty()) return;
  // Acts on the current row, not on the ticked ones. The key is copied because the search below
  // replaces the rows.
  const std::string chave = Texto(q.FieldByName("CHAVE"));
  q.DisableControls();
  // Enables the controls again on leaving the method, also after an exception, so the grid cannot
  // stay frozen.
  struct Libera {
    db::Query& q;
    ~Libera() { q.EnableControls(); }
  } libera{q};
  db::Params p{{"pn_codigo_empresa", q.FieldByName("CODIGO_EMPRESA").Value()},
               {"pv_tipo_consulta", Texto(q.FieldByName("ESPECIE"))},
               db::Param{"pv_dhemi", q.FieldByName("DTEMISSAO").Value(), true},
               {"pv_nnf", Texto(q.FieldByName("NNF"))},
               {"pv_chave", chave},
               {"pv_nsu", Texto(q.FieldByName("NSU"))},
               {"pv_handle", Texto(q.FieldByName("HANDLE"))}};
  db::Database& base = DataModule_Library->Database1;
  base.Session().Execute(
      "BEGIN /*PRG# 1753*/ TALVO_FIS.PKG_MDE.PR_EXPORTA_XML(:pn_codigo_empresa, :pv_tipo_consulta, :pv_dhemi, :pv_nnf,"
      " :pv_chave, :pv_nsu, :pv_handle); END;",
      p);
  if (base.InTransaction()) base.Commit();
  PesquisaImportaXML();
  // The new search may place the cursor elsewhere, so the document is looked up again by its key.
  // The warning appears only if it is still listed and still has no XML.
  if (q.Locate("CHAVE", {db::Value(chave)}) && Texto(q.FieldByName("TEM_XML")) == "Não")
    ui::MessageDlg("Arquivo de importação não disponivel no eDoc no momento.", ui::mtWarning, ui::mbOK);
}

void TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick(ui::Component*) {
  if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return;
  // The question and the update concern the current row, whatever is ticked. Any answer but yes
  // leaves the record as it is.
  if (ui::MessageDlg("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;
  // The row is addressed by its own identifier and not by the key, so other records with the same
  // key are left alone.
  DataModule_Library->Database1.Session().ExecuteWith(
      "UPDATE /*PRG# 1753*/ TALVO_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = 1 WHERE ID_MDECONSULTARETORNO = :id",
      {{"id", Q_ImportaXML.FieldByName("ID_MDECONSULTARETORNO").Value()}});
  PesquisaImportaXML();
}

void TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick(ui::Component*) {
  if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return;
  if (ui::MessageDlg("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?",
                     ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  // The counterpart of btnIgnorarImportacaoClick: the same record goes back to 0, and the search
  // that follows shows the result.
  DataModule_Library->Database1.Session().ExecuteWith(
      "UPDATE /*PRG# 1753*/ TALVO_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = 0 WHERE ID_MDECONSULTARETORNO = :id",
      {{"id", Q_ImportaXML.FieldByName("ID_MDECONSULTARETORNO").Value()}});
  PesquisaImportaXML();
}

// --- import of one document ----------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::b_importa_notaClick(ui::Component*) {
  db::Query& q = Q_ImportaXML;
  if (!q.Active() || q.IsEmpty()) return;
  if (q.State() == db::DataSetState::Edit) q.Post();
  int autorizadas = 0;
  int linha = 0;
  const int atual = q.RecNo();
  q.DisableControls();
  // Counts only rows that are both ticked and authorised. With one authorised and one cancelled
  // row ticked the count is 1 and the import goes on with the authorised one; linha remembers
  // where it is.
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName("MARCA").AsFloat() == 1 && Texto(q.FieldByName("SITUACAO")) == "AUTORIZADA") {
      ++autorizadas;
      linha = q.RecNo();
    }
  // All values below are read from the current row, so the cursor goes to the one document found.
  // For any other count the clerk's row is restored.
  q.SetRecNo(autorizadas == 1 ? linha : atual);
  q.EnableControls();
  if (autorizadas == 0) return Registra("Nenhuma nota foi selecionada para gerar a entrada!", kVermelho);
  if (autorizadas > 1) {
    Registra("Não é permitido selecionar mais que 1 nota simultaneamente!", kVermelho);
    ui::MessageDlg("Não é permitido selecionar mais que 1 nota simultaneamente!", ui::mtWarning, ui::mbOK);
    return;
  }
  db::Database& base = DataModule_Library->Database1;
  // Ends a transaction still open from earlier work, so that the import starts on its own.
  if (base.InTransaction()) base.Commit();
  redtResultado->Clear();
  // The values are copied before anything else happens, because the messages and the closing
  // search can change the rows of the query.
  const std::string chave = Texto(q.FieldByName("CHAVE"));
  const std::string especie = Texto(q.FieldByName("ESPECIE"));
  const std::string evento = Texto(q.FieldByName("EVENTO"));
  const db::Value empresa = q.FieldByName("CODIGO_EMPRESA").Value();
  const db::Value id = q.FieldByName("ID_MDECONSULTARETORNO").Value();
  // Stays true unless the import form was shown, so the branches that only log their reason share
  // the closing lines below.
  bool recusada = true;
  if (Texto(q.FieldByName("TEM_XML")) == "Não") {
    Registra("XML não encontrado! Chave de acesso: " + chave, kVermelho);
  } else {
    // The function's result comes back through the first parameter, which therefore starts as NULL
    // and is read from the list after the call.
    db::Params p{{"vv_retorno", db::Value()},
                 {"pn_cod_empresa", empresa},
                 {"pv_tipo_consulta", QString::fromStdString(especie).toUpper().toStdString()},
                 {"pv_chave", chave}};
    base.Session().Execute(
        "BEGIN /*PRG# 1753*/ :vv_retorno := TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE(:pn_cod_empresa, :pv_tipo_consulta,"
        " :pv_chave); END;",
        p);
    std::string situacao;
    // The result is found by its name without regard to case, and not by its position in the list.
    for (const db::Param& x : p)
      if (QString::fromStdString(x.name).compare("vv_retorno", Qt::CaseInsensitive) == 0) situacao = Texto(x.value);
    // Tested before "AUTORIZADA", so a text that contains both words is taken as a cancellation.
    if (Contem(situacao, "CANCELADA")) {
      // The cancellation is stored and committed at once, before the closing search runs, although
      // no invoice results from this click.
      base.Session().ExecuteWith(
          "UPDATE /*PRG# 1753*/ TALVO_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA'"
          " WHERE ID_MDECONSULTARETORNO = :id",
          {{"id", id}});
      if (base.InTransaction()) base.Commit();
      const std::string texto = (especie != "CTE" ? "Essa NF-e foi cancelada na SEFAZ! Chave de acesso: "
                                                  : "Esse CT-e foi cancelado na SEFAZ! Chave de acesso: ") +
                                chave;
      Registra(texto, kVermelho);
      ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    } else if (!Contem(situacao, "AUTORIZADA")) {
      // Any other situation is shown as it was returned, since it is the reason for the refusal.
      Registra(situacao, kVermelho);
    } else if (evento == "3" || evento == "4" || evento == "DO" || evento == "OR" || evento == "X") {
      Registra("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
               "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " + chave,
               kVermelho);
    } else {
      // A refusal inside the import ends here, after its own line, with no new search.
      if (!ImportaDocumento(EmpresaEscolhida(), chave, especie)) return;
      recusada = false;
    }
  }
  if (recusada) {
    Registra("Não foi gerado Entrada para a Chave de acesso: " + chave, kVermelho);
    Registra("", Qt::white);
  }
  // After a refusal the log must keep its reason, so the search leaves it alone; after an import
  // the search clears it. The flag then goes back to true, which makes later searches start with a
  // clean log.
  vLimpaMemo = !recusada;
  PesquisaImportaXML();
  vLimpaMemo = true;
}

bool TF_Nota_Entrada_Novo::ImportaDocumento(double empresa, const std::string& chave, const std::string& especie) {
  // The settings are read again for the company of this import, since the query may still hold
  // another company's row.
  Q_ParametrosEDoc.Close();
  Q_ParametrosEDoc.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  Q_ParametrosEDoc.Open();
  codEmpresa = empresa;
  const std::string uf = Q_ParametrosEDoc.IsEmpty() ? std::string() : Texto(Q_ParametrosEDoc.FieldByName("UF_EMPRESA"));
  // Logs the reason together with the key and returns false, so that a handler can log and leave
  // in a single return statement.
  const auto erro = [&](const std::string& texto) {
    Registra("Erro ao importar XML: " + texto + " - Chave de Acesso: " + chave, kVermelho);
    return false;
  };
  const std::string versaoRecusada = "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!";
  std::string xml;
  try {
    const db::Value x = DataModule_Library->Database1.Session().QueryValue(
        "SELECT /*PRG# 1753*/ ARQUIVO_XML FROM TALVO_FIS.MDE_XMLNFE WHERE CHAVE = :k", {{"k", Apara(chave)}});
    // A missing record, a NULL and a blank text are all treated as XML not found.
    if (x.IsNull() || Apara(x.AsString()).empty()) {
      Registra("Erro ao importar XML da Chave de Acesso: " + chave + " não encontrada!", kVermelho);
      return false;
    }
    xml = x.AsString();
  } catch (const std::exception& e) {
    return erro(e.what());
  }
  // The root first: only a processed document (with its authorisation protocol) reaches a screen.
  compras::RaizXml raiz;
  try {
    raiz = compras::LeRaizXml(xml);
  } catch (const std::exception& e) {
    return erro(e.what());
  }
  const std::string& versao = raiz.versao;
  // The kind in the file must agree with the kind in the list, and the version must be supported:
  // 4.00 for an NF-e, 3.00 or 4.00 for a CT-e. An NF-e of 3.10 is refused, and so is a CT-e file
  // under a document listed as NFE.
  const bool aceita = raiz.especie == (especie == "CTE" ? "CTE" : "NFE") &&
                      (especie == "CTE" ? (versao == "3.00" || versao == "4.00") : versao == "4.00");
  if (!aceita) {
    // A CT-e is told in a CT-e's words, with the screen that imports the older versions.
    if (raiz.especie == "CTE")
      Registra("Versão de XML não suportada! Este CT-e é da versão " + (versao.empty() ? "não informada" : versao) +
                   "; aqui são importados CT-e das versões 3.00 e 4.00. Importe-o pelo botão \"Dados XML\"."
                   " Chave de Acesso: " + chave,
               kVermelho);
    else Registra(especie == "CTE" ? versaoRecusada : versaoRecusada + " Chave de Acesso: " + chave, kVermelho);
    return false;
  }
  // The import form is built by a registered function. It is tested before use because calling an
  // empty one would fail.
  if (!CriaImportacaoXmlV3()) {
    Registra("A importação do XML em nota de entrada não está disponível nesta versão. Chave de Acesso: " + chave,
             kVermelho);
    FuncaoNaoDisponivel("Gerar Nota Entrada");
    return false;
  }
  std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> f;
  try {
    // The first pair of parentheses obtains the function and the second builds the form with this
    // list as its argument. The unique_ptr destroys the form on each of the returns below.
    f = CriaImportacaoXmlV3()(this);
    // Company, state and key are set before the XML is loaded, so they are there for CarregaXML
    // and ExecutaWS. An exception from either becomes a log line and a refusal.
    f->CodigoEmpresa = empresa;
    f->UfEmpresa = uf;
    f->nChaveAcesso = chave;
    f->CarregaXML(xml);
    f->ExecutaWS(especie == "CTE" ? "CTE" : "NFE");
  } catch (const std::exception& e) {
    return erro(e.what());
  }
  // The search for an existing invoice and for the supplier is made for an NF-e only; a CT-e goes
  // straight on to the form.
  if (especie != "CTE") {
    db::Query nota(&DataModule_Library->Database1);
    nota.SQL().SetText(
        "SELECT /*PRG# 1753*/ NOTA_ENTRADA, DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA"
        " WHERE CODIGO_EMPRESA = :e AND CHAVE_ACESSO_NFE = :k");
    nota.ParamByName("e").SetAsFloat(empresa);
    nota.ParamByName("k").SetAsString(chave);
    nota.Open();
    // Looks for the key within this company only. An existing invoice ends the import before the
    // form is shown, and the message gives its number and entry date.
    if (!nota.IsEmpty()) {
      Registra("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: " +
                   Texto(nota.FieldByName("NOTA_ENTRADA")) + "\rData de Entrada: " +
                   db::FormatDateTime("dd/mm/yyyy", nota.FieldByName("DATA_ENTRADA").AsDateTime()) +
                   "\rChave de Acesso: " + chave,
               kVermelho);
      return false;
    }
    // The entity's number is compared by its digits: the registry keeps it with or without punctuation.
    const db::Value fornecedor = DataModule_Library->Database1.Session().QueryValue(
        "SELECT /*PRG# 1753*/ MIN(F.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F"
        " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
        " WHERE TALVO.SO_NUMERO(E.CPF_CNPJ) = :cnpj",
        {{"cnpj", f->CNPJEmitente}});
    // An issuer number left empty by the loading is refused as well, whatever the query returned
    // for it.
    if (fornecedor.IsNull() || f->CNPJEmitente.empty()) {
      // The issuer's CNPJ is in the key (its 7th to 20th digits).
      Registra("Fornecedor não cadastrado! Chave de Acesso: " + chave, kVermelho);
      return false;
    }
    // When several suppliers share the number, MIN has chosen the lowest code.
    f->codigo_fornecedor = fornecedor.AsFloat();
  }
  // Set once more after the loading, so the form opens with the caller's values whatever the steps
  // before left in it.
  f->CodigoEmpresa = empresa;
  f->nChaveAcesso = chave;
  f->nEspecie = especie;
  // The form's result is not examined. True tells the caller that the document reached the form,
  // not that an invoice was saved.
  f->ShowModal();
  return true;
}
