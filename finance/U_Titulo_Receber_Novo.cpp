/*
 * Lists receivable titles, creates and edits them through a detail form, enforces the save rules
 * and stores the approval report as a PDF. A search writes the clerk's choices into parameters,
 * and the BeforeOpen handler turns them into SQL by switching marked criterion blocks on. A save
 * passes through the BeforePost checks, which abort on the first failure, and then AfterPost,
 * which may link an invoice and post again with a moved due date. FormCreate has to run before a
 * search, because it makes the detail form and keeps the untouched SQL text that later searches
 * start from.
 */
#include "finance/U_Titulo_Receber_Novo.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>

#include "finance/U_Titulo_Receber_NovoSql.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Modelo.h"
#include "platform/report/Relatorio.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// Set by CriaTitulosReceber and cleared by the destructor of the form it points to.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;
// Hooks filled from outside this code. While they are empty, ExisteFaturamentoNotaSaida and
// ExisteNotaFaturada answer false, so the list also works when no invoice editor has registered
// itself.
std::function<bool()> FaturamentoNotaSaidaAberta;
std::function<std::optional<TNotaFaturadaAtual>()> NotaFaturadaAtual;

// The hook itself is tested first, because calling an empty std::function throws
// bad_function_call.
bool ExisteFaturamentoNotaSaida() { return FaturamentoNotaSaidaAberta && FaturamentoNotaSaidaAberta(); }
bool ExisteNotaFaturada() { return NotaFaturadaAtual && NotaFaturadaAtual().has_value(); }

namespace {

// The position in this list is the field's identity: it indexes kParametros, selects the
// conversion in ConversaoCampo and gives the SQL block name through Dois. Position 4,
// "Favorecido", thus uses parameter FAVORECIDO and block CRITERIO-04. A field inserted in the
// middle shifts all of these, and also the literal tests for 20 and 21 further down.
const std::vector<std::string> kCampos = {
    "Numero Titulo", "Chave", "Codigo Especie", "Numero Titulo Banco", "Favorecido", "Nome Fantasia Cliente",
    "Nota Saida", "Data Emissao", "Data Vencimento", "Vencimento Original", "Data Baixa", "Valor", "Agente",
    "Conta Contabil - Empenho", "Borderô", "Código Cliente", "Invoice", "No. Ordem Venda",
    "No. Referência Frigorífico", "No. Referência Cliente", "Boleto Gerado", "Data Vencimento (Período)"};
// The first three become LIKE with percent signs placed around the text, while a symbol goes into
// the SQL as it stands. Position 3, "=", is selected by number when a title is opened by its key.
const std::vector<std::string> kOperadores = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                              "<=", ">", ">=", "<>", "Entre"};
// Runs parallel to kCampos for positions 0 to 20. Position 21, the due-date period, has no entry
// because it fills DATA_INICIAL and DATA_FINAL from the two date boxes instead.
const char* const kParametros[] = {
    "NUMERO_TITULO", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA", "nota_saida",
    "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR", "AGENTE", "EMPENHO",
    "BORDERO", "CODIGO_CLIENTE", "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA", "NUMERO_REFERENCIA_FRIGORIFICO",
    "NUMERO_REFERENCIA_CLIENTE", "GERADO"};
// Decides how the typed text is turned into a parameter value. NumeroOuZero differs from Numero in
// that text which is not a number becomes 0 instead of raising an error.
enum class Conversao { Texto, Numero, NumeroOuZero, Data };
// Takes a position of kCampos. Positions 7 to 10 are the dates, 14 and 17 fall back to 0, and a
// position without a case is passed as text, including code-like fields such as 15.
Conversao ConversaoCampo(int i) {
  switch (i) {
    case 1: case 6: case 11: return Conversao::Numero;
    case 7: case 8: case 9: case 10: return Conversao::Data;
    case 14: case 17: return Conversao::NumeroOuZero;
    default: return Conversao::Texto;
  }
}

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Goes through QString so that accented letters change case too: "não" becomes "NÃO". A
// byte-by-byte toupper would leave the UTF-8 letters unchanged or damage them.
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }
// Pads to the two digits used in the criterion block names: 4 gives "04" and 14 stays "14".
std::string Dois(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
// The server's date with the time cut off: 45000.75 becomes 45000. Dates compared with it must be
// floored as well, or a time of day would make equal days differ.
double Hoje() { return std::floor(DataHoraServidor()); }
// Text made of blanks counts as empty, just like null.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// Shows the message and aborts the running operation. Callers rely on Abort not returning: none of
// them handles the rejected case after the call.
void Para(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// The approval report: logo and title, the title's fields, and the footer.
std::string ModeloRelatorio() {
  std::string campos;
  // One label and field pair of the report; an empty format leaves the value without a display
  // mask.
  struct Linha {
    const char* rotulo;
    const char* campo;
    const char* formato;
  };
  const Linha linhas[] = {
      {"Local", "LOCAL", ""}, {"Chave", "CHAVE", ""}, {"Número", "NUMERO_TITULO", ""}, {"Empresa", "EMPRESA", ""},
      {"Espécie", "ESPECIE", ""}, {"Cliente", "CLIENTE", ""}, {"Emitente", "EMITENTE", ""}, {"Agente", "AGENTE", ""},
      {"Conta Contábil", "CONTA", ""}, {"Banco", "BANCO", ""}, {"Conta Corrente", "CONTA_CORRENTE", ""},
      {"Movimento", "DATA_EMISSAO", "dd/mm/yyyy"}, {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy"},
      {"Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy"}, {"Moeda", "MOEDA", ""}, {"Valor", "VALOR", "#,0.00;-#,0.00"},
      {"Multa", "MULTA", "#,0.00;-#,0.00"}, {"Mora Diária", "MORA_DIARIA", "#,0.00;-#,0.00"},
      {"Desconto", "DESCONTO", "#,0.00;-#,0.00"}, {"Abatimento", "ABATIMENTO", "#,0.00;-#,0.00"},
      {"Valor Atualizado", "VALOR_ATUALIZADO", "#,0.00;-#,0.00"}, {"Criação", "CRIACAO", ""}};
  // Rows start at 2 and are 6 apart, so row k, counted from 0, stands at 2 + 6k. The 22 rows end
  // with y = 134, which is where the remark goes, and the detail band becomes 134 + 8 = 142 high.
  int y = 2;
  for (const auto& l : linhas) {
    // The comma goes before each row but the first, which keeps the JSON array valid. The
    // additions after this point carry their own leading comma.
    if (!campos.empty()) campos += ",";
    campos += std::string(R"({"tipo":"texto","x":0,"y":)") + std::to_string(y) + R"(,"largura":40,"altura":5,"texto":")" +
              l.rotulo + R"(:"},{"tipo":"campo","x":42,"y":)" + std::to_string(y) +
              R"(,"largura":140,"altura":5,"campo":")" + l.campo + R"(","formato":")" + l.formato + "\"}";
    // The discount shares its row with its limit date. As row 18 it stands at y = 110, and both
    // extra elements reuse that y, so the rows below do not move.
    if (std::string(l.campo) == "DESCONTO")
      campos += std::string(R"(,{"tipo":"texto","x":80,"y":)") + std::to_string(y) +
                R"(,"largura":20,"altura":5,"texto":"%        Até"},{"tipo":"campo","x":102,"y":)" +
                std::to_string(y) + R"(,"largura":40,"altura":5,"campo":"DATA_DESCONTO","formato":"dd/mm/yyyy"})";
    y += 6;
  }
  // The remark is written outside the loop because it needs line wrapping, which the row table has
  // no column for.
  campos += std::string(R"(,{"tipo":"texto","x":0,"y":)") + std::to_string(y) +
            R"(,"largura":40,"altura":5,"texto":"Observação:"},{"tipo":"campo","x":42,"y":)" + std::to_string(y) +
            R"(,"largura":140,"altura":5,"campo":"OBSERVACAO","quebraLinha":true})";
  // The names "titulo" and "logotipo" must match those under which GeraRelatorio registers the
  // data and the image. The band height is computed from y, so a row added to the table enlarges
  // the detail band by itself.
  return std::string(R"({"titulo":"Título a Receber Manual","dados":"titulo","imprimeSeVazio":false,)") +
         R"("fonte":{"familia":"DejaVu Sans","tamanho":9},)" +
         R"("pagina":{"tamanho":"A4","orientacao":"retrato","margens":{"esquerda":10,"direita":10,"topo":10,"base":10}},)" +
         R"("bandas":{"cabecalhoPagina":{"altura":22,"elementos":[)" +
         R"({"tipo":"imagem","x":0,"y":0,"largura":30,"altura":18,"imagem":"logotipo"},)" +
         R"({"tipo":"texto","x":35,"y":5,"largura":150,"altura":8,"texto":"Título a Receber Manual",)" +
         R"("fonte":{"tamanho":14,"negrito":true}},{"tipo":"linha","x":0,"y":20,"largura":190,"altura":0}]},)" +
         R"("detalhe":{"altura":)" + std::to_string(y + 8) + R"(,"elementos":[)" + campos + "]}," +
         R"("rodapePagina":{"altura":8,"elementos":[)" +
         R"({"tipo":"texto","x":0,"y":1,"largura":60,"altura":5,"texto":"Emissão: [Data] [Hora]"},)" +
         R"({"tipo":"texto","x":65,"y":1,"largura":40,"altura":5,"texto":"Página: [Pagina]"},)" +
         R"({"tipo":"texto","x":110,"y":1,"largura":80,"altura":5,"texto":"Usuário: )" + UsuarioAtual() + "\"}]}}}";
}

}  // namespace

// Builds the controls, loads the SQL texts and connects the events, but opens no query. The
// companies are read in FormCreate and the titles on the first search.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(ui::Component* owner) : TF_EntryGrid2(owner, "F_Titulo_Receber_Novo") {
  SetCaption("Títulos a Receber");
  SetClientSize(1000, 560);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Titulo_Receber, &Q_Empresa, &Q_RelatorioTituloReceber}) q->SetDatabase(base);
  Q_Titulo_Receber.Name = "Q_Titulo_Receber";
  // With cached updates a posted row stays in the dataset until the updates are applied, and the
  // update object supplies the insert, modify and delete statements for it.
  Q_Titulo_Receber.SetCachedUpdates(true);
  Q_Titulo_Receber.SetUpdateObject(&Upd_Titulo_Receber);
  Q_Titulo_Receber.SQL().SetLines(titulo_sql::ListaTitulos());
  // A CASE over the nested selects' star columns, which neither back-end's
  // result types as a date: declared, the approval day shows as one.
  Q_Titulo_Receber.AddField("DATA_APROVA", db::FieldType::DateTime);
  Upd_Titulo_Receber.Name = "Upd_Titulo_Receber";
  Upd_Titulo_Receber.InsertSQL.SetText(titulo_sql::kInsert);
  Upd_Titulo_Receber.ModifySQL.SetText(titulo_sql::kModify);
  Upd_Titulo_Receber.DeleteSQL.SetText(titulo_sql::kDelete);
  Q_Empresa.SQL().SetText(titulo_sql::kEmpresas);
  Q_RelatorioTituloReceber.SQL().SetText(titulo_sql::kRelatorio);

  pnlPesquisa = new ui::Panel(this, "pnlPesquisa", this);
  pnlPesquisa->SetAlign(ui::Align::Top);
  pnlPesquisa->SetHeight(76);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, pnlPesquisa);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 14);
  };
  rotulo("lblEmpresa", "Empresa", 8, 4);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", pnlPesquisa);
  DBLookupComboBox1->SetBounds(8, 20, 260, 22);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", pnlPesquisa);
  CheckBox1->SetCaption("Abertos");
  CheckBox1->SetBounds(276, 6, 100, 18);
  // "Abertos" starts ticked, so the first search already has a situation chosen, which
  // CheckBoxClick then maintains.
  CheckBox1->SetChecked(true);
  CheckBox2 = new ui::CheckBox(this, "CheckBox2", pnlPesquisa);
  CheckBox2->SetCaption("Liquidados");
  CheckBox2->SetBounds(276, 26, 100, 18);
  CheckBox3 = new ui::CheckBox(this, "CheckBox3", pnlPesquisa);
  CheckBox3->SetCaption("Vencidos");
  CheckBox3->SetBounds(276, 46, 100, 18);
  rotulo("lblCampo", "Campo", 384, 4);
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", pnlPesquisa);
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetItems(kCampos);
  ComboBox1->SetItemIndex(0);
  ComboBox1->SetBounds(384, 20, 190, 22);
  rotulo("lblOperador", "Operador", 580, 4);
  ComboBox2 = new ui::ComboBox(this, "ComboBox2", pnlPesquisa);
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetItems(kOperadores);
  ComboBox2->SetItemIndex(0);
  ComboBox2->SetBounds(580, 20, 100, 22);
  Word_Search = new ui::Edit(this, "Word_Search", pnlPesquisa);
  Word_Search->SetBounds(686, 20, 200, 22);
  RadioMaiuscula = new ui::RadioButton(this, "RadioMaiuscula", pnlPesquisa);
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(384, 50, 100, 18);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = new ui::RadioButton(this, "RadioMinuscula", pnlPesquisa);
  RadioMinuscula->SetCaption("Minúsc&ulas");
  RadioMinuscula->SetBounds(488, 50, 100, 18);
  RadioIdentico = new ui::RadioButton(this, "RadioIdentico", pnlPesquisa);
  RadioIdentico->SetCaption("I&dêntico");
  RadioIdentico->SetBounds(592, 50, 100, 18);
  pnlPeriodo = new ui::Panel(this, "pnlPeriodo", pnlPesquisa);
  pnlPeriodo->SetBounds(686, 46, 200, 26);
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial", pnlPeriodo);
  edtDataInicial->SetBounds(0, 2, 96, 22);
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal", pnlPeriodo);
  edtDataFinal->SetBounds(100, 2, 96, 22);
  B_Pesquisa = new ui::Button(this, "B_Pesquisa", pnlPesquisa);
  B_Pesquisa->SetCaption("Pesquisar");
  B_Pesquisa->SetBounds(894, 18, 96, 26);

  cxGridTitulos = new ui::GridTableView(this, "cxGridTitulos", this);
  cxGridTitulos->SetAlign(ui::Align::Client);
  for (const auto& [campo, titulo, largura] : std::vector<std::tuple<const char*, const char*, int>>{
           {"CHAVE", "Chave", 70}, {"CODIGO_EMPRESA", "Empresa", 60}, {"NUMERO_TITULO", "Número", 110},
           {"CODIGO_ESPECIE", "Espécie", 60}, {"FAVORECIDO", "Favorecido", 240}, {"DATA_EMISSAO", "Emissão", 80},
           {"DATA_VENCIMENTO", "Vencimento", 80}, {"VALOR", "Valor", 100}, {"VALOR_ABERTO", "Em Aberto", 100},
           {"DATA_BAIXA", "Baixa", 80}, {"GERADO", "Boleto", 60}, {"DESCRICAO_SITUACAO_APROVACAO", "Aprovação", 130}}) {
    // The component name joins the grid's name and the field's, for example cxGridTitulosCHAVE, so
    // each column has a name of its own.
    auto* c = new ui::GridColumn(this, std::string("cxGridTitulos") + campo, cxGridTitulos, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  cxGridTitulos->SetDataSource(&DS_Titulo_Receber);
  MainTable = &Q_Titulo_Receber;

  OnCreate = ui::Handler(this, &TF_Titulo_Receber_Novo::FormCreate);
  OnDestroy = ui::Handler(this, &TF_Titulo_Receber_Novo::FormDestroy);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo::B_AlteraClick);
  // The menu entries press the buttons instead of calling the handlers, so both ways run the same
  // code.
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  Altera1->OnClick = [this](ui::Component*) { B_Altera->Click(); };
  B_Pesquisa->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
  for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
    c->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo::CheckBoxClick);
  // These events carry the form's rules: NewRecord fills defaults, BeforePost may refuse the save,
  // AfterPost does the follow-up work, and BeforeOpen rewrites the SQL each time the query is
  // opened, whoever opens it.
  Q_Titulo_Receber.OnNewRecord = [this](db::DataSet& ds) { Q_Titulo_ReceberNewRecord(ds); };
  Q_Titulo_Receber.BeforePost = [this](db::DataSet& ds) { Q_Titulo_ReceberBeforePost(ds); };
  Q_Titulo_Receber.AfterPost = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterPost(ds); };
  Q_Titulo_Receber.AfterEdit = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterEdit(ds); };
  Q_Titulo_Receber.BeforeOpen = [this](db::DataSet& ds) { Q_Titulo_ReceberBeforeOpen(ds); };
  Q_Titulo_Receber.AfterOpen = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterOpen(ds); };
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
  // The comparison matters when a second list was created meanwhile: destroying the older one must
  // not clear the pointer to the newer one.
  if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
}

// Prepares what the other handlers take for granted: the detail form, the saved SQL text and the
// company list.
void TF_Titulo_Receber_Novo::FormCreate(ui::Component* sender) {
  TF_EntryGrid2::FormCreate(sender);
  Detalhe = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe>(this);
  MainTable = &Q_Titulo_Receber;
  // Taken before the first opening, because BeforeOpen changes the query's text. PreparaPesquisa
  // goes back to this copy for each search.
  sql_anterior = Q_Titulo_Receber.SQL().Text();
  Q_Empresa.Close();
  Q_Empresa.Open();
  std::vector<ui::DBLookupComboBox::Entry> empresas;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
    empresas.push_back({Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString(), Q_Empresa.FieldByName("NOME").AsString()});
  DBLookupComboBox1->SetList(empresas);
  // Code 0 stands for no particular company: the company criterion then stays off in BeforeOpen.
  SelecionaEmpresa(0);
  LimpaClausulaIn(33);
}

void TF_Titulo_Receber_Novo::FormDestroy(ui::Component* sender) {
  TF_EntryGrid2::FormDestroy(sender);
  // The pointer is set to null after the release because NewRecord and AfterEdit test it before
  // they touch the detail form.
  if (Detalhe) {
    ui::Free(Detalhe);
    Detalhe = nullptr;
  }
}

// Returns 0 when nothing is selected. BeforeOpen reads that as no company filter, and NewRecord
// replaces it with the current company.
double TF_Titulo_Receber_Novo::EmpresaSelecionada() const {
  const std::string k = DBLookupComboBox1->KeyValue();
  return k.empty() ? 0 : db::StrToFloat(k);
}

// Entries with an empty key are skipped, since NumeroOuPadrao would otherwise be asked to read
// them with 0 as its default and they could match code 0. With no match the current selection
// stays as it is.
void TF_Titulo_Receber_Novo::SelecionaEmpresa(double codigo) {
  const auto& l = DBLookupComboBox1->List();
  for (size_t i = 0; i < l.size(); ++i)
    if (!l[i].key.empty() && NumeroOuPadrao(l[i].key, 0) == codigo) DBLookupComboBox1->SetItemIndex(static_cast<int>(i));
}

void TF_Titulo_Receber_Novo::B_NovoClick(ui::Component*) {
  // Set before the detail form takes over: the button is available for a new title and disabled
  // for a change.
  Detalhe->b_parcela->SetEnabled(true);
  Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(ui::Component*) {
  Detalhe->b_parcela->SetEnabled(false);
  Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::CheckBoxClick(ui::Component* sender) {
  // At least one situation stays chosen.
  if (CheckBox1->Checked() || CheckBox2->Checked() || CheckBox3->Checked()) return;
  // When the last ticked box is cleared, another one is ticked: clearing "Abertos" ticks
  // "Liquidados", and clearing either of the others ticks "Abertos". The handler returns early
  // while any box is still ticked.
  if (sender == CheckBox1)
    CheckBox2->SetChecked(true);
  else
    CheckBox1->SetChecked(true);
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(ui::Component*) {
  // Field 20, "Boleto Gerado", is compared with fixed words, so the answer is brought to one
  // spelling: "SIM" becomes "Sim" and "nao" becomes "Não". Other text stays as typed. BeforeOpen
  // in turn leaves the case of this field alone.
  if (!Trim(Word_Search->Text()).empty() && ComboBox1->ItemIndex() == 20) {
    const std::string t = Lower(Trim(Word_Search->Text()));
    if (t == "sim")
      Word_Search->SetText("Sim");
    else if (t == "não" || t == "nao")
      Word_Search->SetText("Não");
  }
  ui::WaitCursor ampulheta;
  // Must come before Open, because BeforeOpen reads the parameters set there to choose the
  // criteria.
  PreparaPesquisa();
  Q_Titulo_Receber.Open();
}

// Closes the query and brings it back to a known state for a list search. The flags go in as "S"
// or "N", which BeforeOpen joins into a three-letter code.
void TF_Titulo_Receber_Novo::PreparaPesquisa() {
  Q_Titulo_Receber.Close();
  // The previous opening replaced the " == " marks and the ordering mark in the text. Without this
  // reset a new operator would find no mark to replace.
  Q_Titulo_Receber.SQL().SetText(sql_anterior);
  Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
  // A key of 0 means a list search; any other value makes BeforeOpen look for that one title and
  // skip the situation boxes and the typed word.
  Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(0);
  Q_Titulo_Receber.ParamByName("ABERTO").SetAsString(CheckBox1->Checked() ? "S" : "N");
  Q_Titulo_Receber.ParamByName("LIQUIDADO").SetAsString(CheckBox2->Checked() ? "S" : "N");
  Q_Titulo_Receber.ParamByName("VENCIDO").SetAsString(CheckBox3->Checked() ? "S" : "N");
}

// Turns the parameters and the search controls into the final SQL. It first switches off the
// criterion blocks, then switches on those that apply, writes the operator into the chosen block,
// fills its parameter and finally places the ordering.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::DataSet&) {
  db::Query& q = Q_Titulo_Receber;
  // Starting from everything off lets a reopened query drop the blocks that the previous opening
  // had switched on.
  AlternaBlocosSql(q, titulo_sql::BlocosCriterio(), false);
  auto liga = [&q](const std::string& bloco) { AlternaBlocosSql(q, {"CRITERIO-" + bloco}, true); };
  // A parameter that was never given a value reads as empty text here, and as 0 in the next
  // helper, so opening does not depend on all of them being set.
  auto texto = [&q](const char* p) { return q.ParamByName(p).IsNull() ? std::string() : q.ParamByName(p).AsString(); };
  auto numero = [&q](const char* p) { return q.ParamByName(p).IsNull() ? 0.0 : q.ParamByName(p).AsFloat(); };

  const db::Value usuario = BuscaCampo("TALVO_RH.FUNCIONARIO", "VISUALIZAR_TITULO_RECEBER", "USERNAME",
                                       db::Value(UsuarioAtual()));
  // Block U is switched on for a user without a row in FUNCIONARIO, or whose flag is null or 0.
  // Any other value leaves it off.
  if (usuario.IsNull() || usuario.AsFloat() == 0) liga("U");
  if (numero("EMPRESA") != 0) liga("E");
  if (numero("CHAVE") != 0) {
    liga("01");
    // Shows "=" in the operator box, matching the exact comparison that the key search uses.
    ComboBox2->SetItemIndex(3);
    // The SQL text holds " == " as a mark where an operator is to be written. The key search skips
    // the general replacement below, so it puts in its own "=" here.
    SubstituiNoSql(q, "T.SEQUENCIAL_TITULO_RECEBER == :CHAVE", "T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
  } else {
    // The letters stand for open, settled and overdue, in that order. Only "Abertos" ticked gives
    // "SNN" and blocks A and B. With all three ticked, "SSS" matches no branch and no situation
    // block is switched on, so the list is not narrowed by situation.
    const std::string s = texto("ABERTO") + texto("LIQUIDADO") + texto("VENCIDO");
    if (s == "SNN") {
      liga("A");
      liga("B");
    } else if (s == "SSN") {
      liga("F");
    } else if (s == "SNS") {
      liga("A");
    } else if (s == "NSN") {
      liga("D");
    } else if (s == "NSS") {
      liga("C");
    } else if (s == "NNS") {
      liga("A");
      liga("C");
    }
  }
  const int campo = ComboBox1->ItemIndex();
  const std::string palavra = Trim(Word_Search->Text());
  // Field 21 is kept out because it has no typed word and no entry in kParametros; it is handled
  // after this block.
  if (numero("CHAVE") == 0 && !palavra.empty() && campo >= 0 && campo <= 20) {
    const std::string bloco = Dois(campo);
    liga(bloco);
    const std::string operador = ComboBox2->Text();
    const bool like = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
    std::vector<std::string> linhas = q.SQL().Lines();
    // The case the clerk chose applies to the column's text as well as to the text typed,
    // so "&Maiúsculas" finds a name however it was written.
    const char* caixa = ConversaoCampo(campo) != Conversao::Texto || campo == 20 ? nullptr
                        : RadioMaiuscula->Checked()                             ? "UPPER"
                        : RadioMinuscula->Checked()                             ? "LOWER"
                                                                                : nullptr;
    // Example: "Favorecido", "Contendo", "silva" and "Maiúsculas". The line marked CRITERIO-04(I)
    // ending in " AND X == :FAVORECIDO" becomes " AND UPPER(X) LIKE :FAVORECIDO", and the
    // parameter receives "%SILVA%".
    for (auto& l : linhas)
      if (l.find("/*CRITERIO-" + bloco + "(I)*/") != std::string::npos) {
        const size_t p = l.find(" == ");
        // A marked line without " == " has no operator to fill in and is left as it is.
        if (p == std::string::npos) continue;
        l.replace(p, 4, " " + std::string(like ? "LIKE" : operador) + " ");
        // The column is the text between " AND " and the operator. Position p still points at the
        // start of the operator after the replacement, since only text from p onwards was changed;
        // that is why it can still be used to cut the column out.
        const size_t e = l.find(" AND ");
        if (caixa && e != std::string::npos && e < p)
          l = l.substr(0, e + 5) + caixa + "(" + l.substr(e + 5, p - e - 5) + ")" + l.substr(p);
      }
    q.SQL().SetLines(linhas);
    std::string valor = palavra;
    if (campo != 20) {
      // Must agree with the function wrapped around the column above, otherwise an upper-case
      // column would be compared with lower-case text. "Idêntico" changes neither side.
      if (RadioMaiuscula->Checked()) valor = Upper(valor);
      else if (RadioMinuscula->Checked()) valor = Lower(valor);
    }
    // The percent signs are added after the case change and before the conversion, so the
    // parameter receives the finished pattern.
    if (operador == "Contendo") valor = "%" + valor + "%";
    else if (operador == "Iniciado") valor = valor + "%";
    else if (operador == "Finalizado") valor = "%" + valor;
    db::QueryParam& p = q.ParamByName(kParametros[campo]);
    switch (ConversaoCampo(campo)) {
      case Conversao::Texto: p.SetAsString(valor); break;
      case Conversao::Numero: p.SetAsFloat(db::StrToFloat(valor)); break;
      // For "Borderô" and "No. Ordem Venda", a text such as "abc" searches for 0 instead of
      // stopping the search with a conversion error.
      case Conversao::NumeroOuZero: {
        double v = 0;
        try {
          v = db::StrToFloat(valor);
        } catch (...) {
          v = 0;
        }
        p.SetAsFloat(v);
        break;
      }
      case Conversao::Data: p.SetAsDate(db::StrToDateTime(valor)); break;
    }
  }
  // The period search ignores the typed word and the operator. Both dates are floored so that a
  // time of day does not shift the limits.
  if (campo == 21) {
    liga("21");
    q.ParamByName("DATA_INICIAL").SetAsDate(std::floor(edtDataInicial->Date()));
    q.ParamByName("DATA_FINAL").SetAsDate(std::floor(edtDataFinal->Date()));
  }
  // These two are looked up before being set, because the parameter exists only if the SQL text
  // mentions it.
  if (q.Params().FindParam("HOJE")) q.ParamByName("HOJE").SetAsDate(Hoje());
  if (q.Params().FindParam("USUARIO")) q.ParamByName("USUARIO").SetAsString(Trim(UsuarioAtual()));

  std::vector<std::string> linhas = q.SQL().Lines();
  bool temMarca = false;
  for (const auto& l : linhas) temMarca = temMarca || l.find("/*ORDENACAO*/") != std::string::npos;
  if (!temMarca) {
    std::string texto = q.SQL().Text();
    // When the mark is missing, for example because an earlier opening replaced it, the old
    // ordering is cut off and a new mark appended. Searching from the end finds the outermost
    // ORDER BY and leaves one inside an earlier nested select in place.
    const size_t o = Upper(texto).rfind("ORDER BY");
    if (o != std::string::npos) texto = texto.substr(0, o);
    q.SQL().SetText(texto + "\n/*ORDENACAO*/");
  }
  // Without an ordering chosen in the grid the mark stays in the text, where it is a plain SQL
  // comment.
  if (!OrdenacaoCxGrid.empty()) SubstituiNoSql(q, "/*ORDENACAO*/", " ORDER BY " + OrdenacaoCxGrid);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::DataSet& ds) {
  // Only the title's own mandatory columns are required; the joined rows'
  // are empty for a title without them.
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const std::string& n = ds.Fields(i).FieldName();
    ds.Fields(i).Required = n == "NUMERO_TITULO" || n == "CODIGO_EMPRESA";
  }
  for (const char* c : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                        "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                        "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
  for (const char* c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.0000";
}

// Fills the defaults of a new title. The company comes first because the index code is looked up
// from it further down.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberNewRecord(db::DataSet& ds) {
  const double chave = ProximaSequencia("TALVO_FIN.SQ_TITULO_RECEBER");
  // Both key columns receive the same sequence number: the list and the save rules use CHAVE,
  // while the tables are joined by SEQUENCIAL_TITULO_RECEBER.
  ds.FieldByName("CHAVE").SetAsFloat(chave);
  ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(chave);
  double empresa = EmpresaSelecionada();
  if (empresa == 0) empresa = static_cast<double>(EmpresaAtual());
  ds.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(empresa);
  if (!ExisteNotaFaturada() && Detalhe) Detalhe->DBEdit11Exit(Detalhe->DBEdit11);
  // Origin "D" goes with MANUAL = 1, the same pairing BeforePost derives again when the new title
  // is saved.
  ds.FieldByName("ORIGEM").SetAsString("D");
  ds.FieldByName("MANUAL").SetAsInteger(1);
  ds.FieldByName("SITUACAO_APROVACAO").SetAsString("P");
  ds.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetAsString("Pendente");
  ds.FieldByName("CODIGO_INDICE")
      .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", db::Value(empresa)));
  // The server's day: a workstation with a wrong clock must not move the issue date.
  ds.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje());
  // Proposes the species with the highest code; with an empty species table both fields stay
  // blank.
  auto especie = AbreConsulta(
      "SELECT CODIGO_ESPECIE, DESCRICAO FROM TALVO_FIN.ESPECIE_TITULO"
      " WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM TALVO_FIN.ESPECIE_TITULO)");
  if (!especie->IsEmpty()) {
    ds.FieldByName("CODIGO_ESPECIE").SetValue(especie->FieldByName("CODIGO_ESPECIE").Value());
    ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(especie->FieldByName("DESCRICAO").Value());
  }
  ds.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(0);
  auto cifra = AbreConsulta(
      "SELECT I.CIFRA FROM TALVO.CONFIG_TALVO C JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = C.MOEDA_NACIONAL");
  if (!cifra->IsEmpty()) ds.FieldByName("CIFRA_MOEDA_NACIONAL").SetValue(cifra->Fields(0).Value());
  ds.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
}

// How many days back the issue date of a separately entered title may lie. A missing parameter
// counts as 0, which habilitarDataEmissao reads as not allowed, and a fraction is cut off.
int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
  const db::Value v =
      BuscaCampo("TALVO_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", db::Value("p$dias_emissao_titulo_avulso"));
  return v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
}

// The issue date may be chosen only while inserting, for an origin starting with "D", and with a
// day parameter above 0. The cheap tests come first, so the parameter is read from the database
// only when they pass. The rfind call with position 0 tests the start of the text.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::DataSet& dataset) {
  if (dataset.State() != db::DataSetState::Insert) return false;
  if (dataset.FieldByName("ORIGEM").AsString().rfind("D", 0) != 0) return false;
  return DiasEmissaoTituloAvulso() > 0;
}

// Checks and completes the title before it is stored. The numbered steps run in order and a failed
// one aborts the post. It also runs for the second post made by ProrrogaVencimento; that one is an
// edit, so the steps tied to insere are skipped.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::DataSet& ds) {
  TF_Titulo_Receber_Novo_Detalhe* d = Detalhe;
  const bool insere = ds.State() == db::DataSetState::Insert;
  auto F = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // 1-3: manual flag, species key and the company's parameters.
  if (insere) F("MANUAL").SetAsInteger(F("ORIGEM").AsString() == "D" ? 1 : 0);
  // Looked up again at each save, so that the internal key follows the species code when the clerk
  // changes it.
  F("SEQUENCIAL_ESPECIE_TITULO")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                           db::Value(F("CODIGO_ESPECIE").AsString())));
  // Reopened for the company now in the title, since step 7 reads OBRIGATORIO_OBJETO_CUSTO from it
  // and the company may have changed since the last opening.
  d->Q_Parametro.Close();
  d->Q_Parametro.ParamByName("codigo_empresa").SetValue(F("CODIGO_EMPRESA").Value());
  d->Q_Parametro.Open();
  // 4: billing's titles come from the invoice editor only.
  if (insere && !ExisteFaturamentoNotaSaida() && F("ORIGEM").AsString() == "F")
    Para("Não é possível incluir títulos com a Origem Faturamento!", ui::mtInformation);
  // 5
  if (!Vazio(F("CODIGO_CLIENTE")))
    F("DESCRICAO_TITULO")
        .SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", F("CODIGO_CLIENTE").Value()));
  else
    F("DESCRICAO_TITULO")
        .SetValue(BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", F("CODIGO_EMPENHO").Value()));
  // 6: a revenue or non-operating account.
  db::Value tipoGrupo;
  {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT G.TIPO FROM TALVO_GER.EMPENHO E JOIN TALVO_GER.GRUPO_EMPENHO G"
        " ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :empenho");
    q.ParamByName("empenho").SetValue(F("CODIGO_EMPENHO").Value());
    q.Open();
    // With no account given, or one without a group, no row comes back. The type then stays empty
    // and the title is refused, because only "R" and "I" pass.
    if (!q.IsEmpty()) tipoGrupo = q.Fields(0).Value();
  }
  const std::string tipo = tipoGrupo.IsNull() ? std::string() : tipoGrupo.AsString();
  if (tipo != "R" && tipo != "I")
    Para(d->plano_contas_unificado == 1
             ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
             : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !",
         ui::mtError);
  // 7: accounting account and cost object.
  const bool objetoObrigatorio = d->Q_Parametro.Active() && !d->Q_Parametro.IsEmpty() &&
                                 d->Q_Parametro.FieldByName("OBRIGATORIO_OBJETO_CUSTO").AsFloat() == 1;
  if (d->plano_contas_unificado == 1) {
    // Must run before Q_ContaContabil is read, as the lines below take the account's settings from
    // that query.
    d->verifica_conta_contabil(F("CODIGO_EMPENHO").AsFloat());
    db::Query& cc = d->Q_ContaContabil;
    const bool temConta = !cc.IsEmpty();
    if (temConta && cc.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat() >= 1) {
      if (insere && objetoObrigatorio && Vazio(F("CODIGO_OBJETO_CUSTO")))
        Para("Objeto de Custo Obrigatório", ui::mtError);
      // Counts the links between the chosen cost object and this account, with the object active.
      // A count of 0 refuses the title.
      auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
      q->SQL().SetText(
          "SELECT COUNT(*) FROM TALVO_GER.OBJETO_CUSTO O JOIN TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
          " ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
          " WHERE O.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND X.CODIGO_CONTA_CONTABIL = :conta");
      q->ParamByName("objeto").SetValue(F("CODIGO_OBJETO_CUSTO").Value());
      q->ParamByName("conta").SetValue(cc.FieldByName("CODIGO_CONTA_CONTABIL").Value());
      q->Open();
      if (q->Fields(0).AsInteger() == 0)
        Para("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::mtError);
    }
    if (!temConta || cc.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat() == 0) F("CODIGO_OBJETO_CUSTO").Clear();
    if (!Vazio(F("CODIGO_EMPENHO"))) {
      // The account must be active, of financial type 1, and belong to the title's company or to a
      // company that FILIAL lists for it as a branch. It must also be one for which POSSUI_FILHOS
      // gives 0 or null. No matching row refuses the title.
      auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
      q->SQL().SetText(
          "SELECT COUNT(*) FROM TALVO_GER.EMPENHO E JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO"
          " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
          "   AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"
          "        (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))"
          "   AND NVL(TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL), 0) = 0");
      q->ParamByName("empenho").SetValue(F("CODIGO_EMPENHO").Value());
      q->ParamByName("empresa").SetValue(F("CODIGO_EMPRESA").Value());
      q->Open();
      if (q->Fields(0).AsInteger() == 0)
        Para("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
             "configurá-la no cadastro de Plano de Contas! ",
             ui::mtError);
    }
  } else if (insere && objetoObrigatorio && Vazio(F("CODIGO_OBJETO_CUSTO"))) {
    // Without the unified chart of accounts there is no account setting to consult, so only the
    // company's own rule demands a cost object, and only for a new title.
    Para("Objeto de Custo Obrigatório", ui::mtError);
  }
  // 8-9: collection type and the bank account.
  F("TIPO_COBRANCA")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", F("ID_ESPECIE_COBRANCA").Value()));
  d->ValidaContaCorrente();
  // The panel is shown only while a corresponding account is filled in, and follows the value at
  // each save.
  d->Panel8->SetVisible(!Vazio(F("SEQ_CONTA_CORRESPONDENTE")));
  // 10
  LimiteAdiantamento(ds);
  // 11: no title for an inactive customer, issuer or agent.
  struct Entidade {
    const char* codigo;
    const char* nome;
    const char* tabela;
    const char* chave;
    const char* papel;
  };
  for (const Entidade& e : {Entidade{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente"},
                            Entidade{"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente"},
                            Entidade{"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "TALVO_FIN.REPRESENTANTE",
                                     "CODIGO_REPRESENTANTE", "Agente"}}) {
    // A party that is not filled in is not checked; a code of 0 or an empty name counts as not
    // filled in.
    if (F(e.codigo).IsNull() || F(e.codigo).AsFloat() == 0 || Vazio(F(e.nome))) continue;
    const db::Value id = BuscaCampo(e.tabela, "ID_ENTIDADE", e.chave, F(e.codigo).Value());
    // A party without an entity is treated like an inactive one, so the title is refused in both
    // cases.
    if (id.IsNull() || EntidadeAtiva(id.AsFloat()) == 0)
      Para(std::string("Atenção! Esse ") + e.papel +
               " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
           ui::mtError);
  }
  // 12
  JanelaEmissao(ds);
  // 13: who created a title approves it unless someone else did.
  if (F("ORIGEM").AsString() != "F") {
    // User and date are filled independently and only when empty, which keeps an approval that is
    // already recorded. Titles with origin "F" are left out.
    if (Vazio(F("USUARIO_APROVA")) && !Vazio(F("USUARIO_CRIACAO"))) F("USUARIO_APROVA").SetValue(F("USUARIO_CRIACAO").Value());
    if (F("DATA_APROVA").IsNull() && !F("DATA_CRIACAO").IsNull()) F("DATA_APROVA").SetValue(F("DATA_CRIACAO").Value());
  }
}

// Refuses a title that would push the repayments of a supplier advance above the advance itself. A
// title not linked to an advance passes without a check.
void TF_Titulo_Receber_Novo::LimiteAdiantamento(db::DataSet& ds) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(
      "SELECT AR.ID_ADIANTAMENTO_FORNECEDOR FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO AR"
      "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER"
      " WHERE AR.SEQUENCIAL_TITULO_RECEBER = :titulo");
  q->ParamByName("titulo").SetValue(ds.FieldByName("CHAVE").Value());
  q->Open();
  if (q->IsEmpty()) return;
  // Kept in the form while the save runs; AfterPost sets it back to 0.
  id_adiantamento_fornecedor = q->Fields(0).AsFloat();
  auto t = std::make_unique<db::Query>(&DataModule_Library->Database1);
  // The title being saved is left out of the sum by the <> test, because its stored value may be
  // old; the value from the dataset is added afterwards. Missing payments or repayments count as
  // 0.
  t->SQL().SetText(
      "SELECT ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA V"
      "                   WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0), 2) VALOR_PAGO,"
      "       ROUND(NVL((SELECT SUM(T.VALOR) FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO R"
      "                    JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
      "                   WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR"
      "                     AND R.SEQUENCIAL_TITULO_RECEBER <> :titulo), 0), 2) TOTAL_TITULO,"
      "       A.VALOR_ADIANTAMENTO, A.DATA_CRIACAO"
      "  FROM TALVO_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :adiantamento");
  t->ParamByName("titulo").SetValue(ds.FieldByName("CHAVE").Value());
  t->ParamByName("adiantamento").SetAsFloat(id_adiantamento_fornecedor);
  t->Open();
  if (t->IsEmpty()) return;
  const double valor = ds.FieldByName("VALOR").AsFloat();
  const double pago = t->FieldByName("VALOR_PAGO").AsFloat();
  const double totalTitulo = t->FieldByName("TOTAL_TITULO").AsFloat();
  const double valorTotal = ArredondaDecimais(2, pago + totalTitulo);
  const double adiantamento = t->FieldByName("VALOR_ADIANTAMENTO").AsFloat();
  // Example: advance 1000.00, paid 300.00, other repayments 500.00 and this title 250.00 give
  // 1050.00, so the save stops. With 200.00 the sum is exactly 1000.00 and passes. Both sides are
  // rounded to two places so that binary fractions of a cent do not decide.
  if (ArredondaDecimais(2, valor + valorTotal) > ArredondaDecimais(2, adiantamento)) {
    ui::ShowMessage("Este título pertence a um Adiantamento de Fornecedores do dia " +
                    db::DateToStr(t->FieldByName("DATA_CRIACAO").AsDateTime()) +
                    ".A somatória dos ressarcimentos: " + db::FormatFloat("####0.00", valor + totalTitulo) +
                    " com valor compensado :" + db::FormatFloat("####0.00", pago) +
                    ", ultrapassa o valor do adiantamento:" + db::FormatFloat("####0.00", adiantamento) +
                    ". Por Favor, verifique!");
    ui::Abort();
  }
}

// Applies only where the issue date may be chosen at all; for edits and other origins it returns
// at once and leaves the date field as it is.
void TF_Titulo_Receber_Novo::JanelaEmissao(db::DataSet& ds) {
  if (!habilitarDataEmissao(Q_Titulo_Receber)) return;
  const int dias = DiasEmissaoTituloAvulso();
  // The server's day: the window must not follow a workstation clock.
  const double hoje = Hoje();
  const double inicio = hoje - dias;
  // The time is cut off so that both limits are included. With 5 days and today as day 45000, days
  // 44995 to 45000 are accepted and 44994 is refused.
  const double emissao = std::floor(ds.FieldByName("DATA_EMISSAO").AsDateTime());
  if (ds.FieldByName("DATA_EMISSAO").IsNull() || emissao < inicio || emissao > hoje) {
    GetApplication()->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + db::DateToStr(inicio) +
                                     " e " + db::DateToStr(hoje),
                                 "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    ui::Abort();
  }
  // An accepted date is locked in the detail form, and the grey colour shows it.
  Detalhe->DBDateEdit1->SetReadOnly(true);
  Detalhe->DBDateEdit1->SetColor(QColor(240, 240, 240));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::DataSet& ds) {
  // The link to an advance belongs to the title just saved and must not carry over to the next
  // one.
  id_adiantamento_fornecedor = 0;
  // A title entered while an invoice is being billed is tied to that invoice, unless avulsa is
  // set.
  if (ExisteNotaFaturada() && avulsa == 0) RelacionaNotaFaturada(ds);
  const db::Value replicacao = LeConfiguracao("UTILIZA_REPLICACAO_DADOS");
  // Unless data replication is switched on with the value 1, the company of a saved title can no
  // longer be changed, so its field and button are locked. A missing setting counts as switched
  // off.
  if ((replicacao.IsNull() || replicacao.AsFloat() != 1) && !ds.FieldByName("CODIGO_EMPRESA").IsNull()) {
    Detalhe->DBEdit30->SetReadOnly(true);
    Detalhe->DBEdit30->SetColor(QColor(240, 240, 240));
    Detalhe->b_empresa->SetEnabled(false);
  }
  // The saved bank and account are remembered in the detail form as the values to compare later
  // changes with.
  Detalhe->old_banco = ds.FieldByName("CODIGO_BANCO").AsFloat();
  Detalhe->old_conta = ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
  // Comes last because it may post the row again, which runs this whole handler a second time
  // inside the call.
  ProrrogaVencimento(ds);
}

// Needs a current invoice: the optional is read without a test here, and AfterPost has checked
// ExisteNotaFaturada just before.
void TF_Titulo_Receber_Novo::RelacionaNotaFaturada(db::DataSet& ds) {
  const std::optional<TNotaFaturadaAtual> nota = NotaFaturadaAtual();
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "UPDATE TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :pedido"
      " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SEQUENCIAL_NOTA_SAIDA = :nota");
  q.ParamByName("pedido").SetAsFloat(nota->sequencial_pedido);
  q.ParamByName("titulo").SetValue(ds.FieldByName("CHAVE").Value());
  q.ParamByName("nota").SetAsFloat(nota->sequencial_nota_saida);
  q.ExecSQL();
  // Updating first and inserting only when no row was hit keeps one link per title and invoice,
  // even when the title is saved again or posted twice by ProrrogaVencimento.
  if (q.RowsAffected() > 0) return;
  q.SQL().SetText(
      "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER,"
      " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :titulo,"
      " :pedido, :nota)");
  q.ParamByName("pedido").SetAsFloat(nota->sequencial_pedido);
  q.ParamByName("titulo").SetValue(ds.FieldByName("CHAVE").Value());
  q.ParamByName("nota").SetAsFloat(nota->sequencial_nota_saida);
  q.ExecSQL();
}

// Asks the database for the postponed due date and, if it differs, writes it to the title and
// posts once more.
void TF_Titulo_Receber_Novo::ProrrogaVencimento(db::DataSet& ds) {
  // The flag stops the nested call made by the second post; without it a date that moves again
  // would post without end.
  if (reaplicando_ || ds.FieldByName("DATA_VENCIMENTO").IsNull()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:empresa, :vencimento) FROM DUAL");
  q.ParamByName("empresa").SetValue(ds.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
  q.ParamByName("vencimento").SetAsDate(ds.FieldByName("DATA_VENCIMENTO").AsDateTime());
  q.Open();
  if (q.IsEmpty() || q.Fields(0).IsNull()) return;
  const double prorrogado = std::floor(q.Fields(0).AsFloat());
  // Whole days are compared, so a due date that carries a time is not taken for a changed one.
  if (prorrogado == std::floor(ds.FieldByName("DATA_VENCIMENTO").AsDateTime())) return;
  // Posting again runs the save rules once more; then the date no longer moves.
  reaplicando_ = true;
  // Resets the flag when the function is left, also when the second post aborts. Otherwise later
  // saves would skip the postponement.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{reaplicando_};
  // After a post the dataset is back in browse state and a field can be changed only after Edit.
  if (ds.State() == db::DataSetState::Browse) ds.Edit();
  ds.FieldByName("DATA_VENCIMENTO").SetAsDateTime(prorrogado);
  ds.Post();
}

// Limits the origins that can be picked while editing. Values other than "D" and "P" are disabled
// in any case; those two are disabled as well when the detail form is visible and the title came
// from billing with origin "F".
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(db::DataSet& ds) {
  if (!Detalhe) return;
  ui::DBRadioGroup* rg = Detalhe->DezeziDBRadioGroup1;
  const auto& valores = rg->Values;
  const bool faturamento = Detalhe->Visible() && ds.FieldByName("ORIGEM").AsString() == "F";
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string& v = valores[i];
    if (v == "D" || v == "P") {
      if (faturamento) rg->RadioButton(static_cast<int>(i))->setEnabled(false);
    } else {
      rg->RadioButton(static_cast<int>(i))->setEnabled(false);
    }
  }
}

// Opens the report query for one title and, if GeraArquivo is set, exports it to a PDF and stores
// the file in the title's attachment row. The PDF on disk is only a step on the way and is removed
// at the end.
void TF_Titulo_Receber_Novo::GeraRelatorio(bool GeraArquivo, double Data, double Chave) {
  db::Query& q = Q_RelatorioTituloReceber;
  q.Close();
  q.ParamByName("CHAVE").SetAsFloat(Chave);
  q.ParamByName("HOJE").SetAsDate(Data);
  q.Open();
  // Without GeraArquivo the call ends with the query open, so its row can be read. A title that is
  // not found produces no file.
  if (q.IsEmpty() || !GeraArquivo) return;
  const std::string nome = q.FieldByName("ARQUIVO").AsString() + ".PDF";
  const std::string caminho = QDir(QString::fromStdString(sys::PrivateFolder())).filePath(QString::fromStdString(nome)).toStdString();
  report::Relatorio r(report::Modelo::DeJson(ModeloRelatorio()));
  report::FonteDataSet fonte(q, report::FonteDataSet::Modo::Valores);
  r.dados.Tabela("titulo", fonte);
  try {
    if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) r.dados.Imagem("logotipo", *logo);
  } catch (...) {
    // the report goes without the logo
  }
  r.ExportaPdf(caminho);
  // Removes the PDF on each way out, including an exception. The file object below is declared
  // later and so is destroyed first, which closes the file before it is deleted.
  struct Apaga {
    std::string c;
    ~Apaga() { QFile::remove(QString::fromStdString(c)); }
  } apaga{caminho};
  QFile arquivo(QString::fromStdString(caminho));
  if (!arquivo.open(QIODevice::ReadOnly))
    throw std::runtime_error("Não foi possível ler o relatório " + caminho + ".");
  const QByteArray bytes = arquivo.readAll();
  db::Database& base = DataModule_Library->Database1;
  // A transaction that is already running is joined instead of starting a second one. The Commit
  // or Rollback below then ends that transaction as a whole, together with earlier work in it.
  if (!base.InTransaction()) base.StartTransaction();
  try {
    db::Query u(&base);
    u.SQL().SetText(
        "UPDATE TALVO_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :nome, RELATORIO_APROVACAO = :arquivo"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
    u.ParamByName("nome").SetAsString(nome);
    u.ParamByName("arquivo").SetAsBlob(db::Blob(bytes.begin(), bytes.end()));
    u.ParamByName("titulo").SetAsFloat(Chave);
    u.ExecSQL();
    // No row hit means the title has no attachment yet, so one is inserted with the same name and
    // bytes. A later report for the title replaces them through the update.
    if (u.RowsAffected() == 0) {
      u.SQL().SetText(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER,"
          " NOME_RELATORIO, RELATORIO_APROVACAO) VALUES (TALVO_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :titulo, :nome,"
          " :arquivo)");
      u.ParamByName("nome").SetAsString(nome);
      u.ParamByName("arquivo").SetAsBlob(db::Blob(bytes.begin(), bytes.end()));
      u.ParamByName("titulo").SetAsFloat(Chave);
      u.ExecSQL();
    }
    base.Commit();
  } catch (...) {
    // Undoes the change and passes the error on, so the caller learns that the report was not
    // stored.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
}

// Keeps the new form in the global pointer as well as returning it; an earlier list is not
// destroyed, but the pointer no longer refers to it.
TF_Titulo_Receber_Novo* CriaTitulosReceber(ui::Component* owner) {
  F_Titulo_Receber_Novo = ui::Form::Create<TF_Titulo_Receber_Novo>(owner);
  return F_Titulo_Receber_Novo;
}

// Shows a single title in the list by its key, whatever company or situation it has. It sets the
// parameters directly instead of using PreparaPesquisa, and BeforeOpen builds the criteria from
// them.
void AbreTituloReceber(TF_Titulo_Receber_Novo& lista, double chave) {
  db::Query& q = lista.Q_Titulo_Receber;
  q.Close();
  // Company 0 keeps the company criterion off, so a title of another company is found too.
  q.ParamByName("EMPRESA").SetAsFloat(0);
  q.ParamByName("CHAVE").SetAsFloat(chave);
  // With a key other than 0 the situation flags are not looked at. They are still set to "S", a
  // combination that would not narrow the list either.
  for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
  q.Open();
}
