/*
 * Shows the list of titles payable, searches it, and opens the dialogs that add, change, delete,
 * list and receipt its rows. FormCreate keeps the list's SQL text, and each opening of
 * Q_TituloPagar passes through MontaSql, which switches named SQL blocks on or off from the
 * parameters and the search boxes. Editing runs in Detalhe over the same query, while the query's
 * events here fill new records, refuse posts and deletes that break a rule, and reread approval
 * data. Detalhe's OnCommit sets gravou_, which the change and delete buttons read to decide
 * whether an audit row is due.
 */
#include "finance/U_Titulo_Pagar.h"

#include <QPainter>
#include <QString>
#include <cmath>

#include "finance/U_Titulo_PagarSql.h"
#include "finance/U_Titulo_Pagar_DataPagamento.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Preview.h"
#include "platform/report/FonteDataSet.h"
#include "foundation/BaseFormParts.h"
#include "foundation/NumeroDigitado.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;
// Holds the callback through which an invoice screen offers the invoice being typed. It is
// returned by reference so that a caller can assign or clear it, and the function-local static is
// built on first use, so its place in the start-up order does not matter.
std::function<std::optional<TNotaEntradaTitulos>()>& NotaEntradaDetalheAtual() {
  static std::function<std::optional<TNotaEntradaTitulos>()> atual;
  return atual;
}

// An empty callback gives nullopt. Q_TituloPagarNewRecord asks here whether a new title belongs to
// an invoice, so a callback left set would go on turning new titles into invoice titles.
std::optional<TNotaEntradaTitulos> NotaEntradaAberta() {
  if (!NotaEntradaDetalheAtual()) return std::nullopt;
  return NotaEntradaDetalheAtual()();
}

namespace {

// MontaSql tests the first three items by their exact text and turns them into LIKE patterns. The
// others are written into the statement as they stand, so an added item must be a valid SQL
// operator or get its own branch there.
const std::vector<std::string> kOperadores = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
const std::vector<std::string> kOperadoresComparacao = {"=", "<", "<=", ">", ">=", "<>"};

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }
// Pads to two digits to match the names of the search blocks: field 7 gives "07", field 12 gives
// "12".
std::string Dois(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
// Dates are doubles whose whole part is the day, so floor drops the time and leaves values that
// compare by day. The clock read is the server's.
double Hoje() { return std::floor(DataHoraServidor()); }
// Null and 0 both count as "not filled in" for codes and amounts.
bool Zero(const db::Field& f) { return f.IsNull() || f.AsFloat() == 0; }

// Shows the message and abandons the running operation. Callers count on Abort not returning:
// inside a BeforePost or BeforeDelete handler it is what stops the post or the delete.
void Para(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Returns the query already open and owned by the caller. Values are bound by name, and one
// flagged as a date is bound as a date so the database compares dates instead of numbers or text.
// A SELECT COUNT or MIN without GROUP BY yields one row in any case, which is why several callers
// read Fields(0) without testing IsEmpty.
std::unique_ptr<db::Query> Consulta(const std::string& sql, const db::Params& params) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  for (const db::Param& p : params) {
    if (p.date)
      q->ParamByName(p.name).SetAsDate(p.value.AsFloat());
    else
      q->ParamByName(p.name).SetValue(p.value);
  }
  q->Open();
  return q;
}

std::string Data(const db::Field& f) { return f.IsNull() ? std::string() : db::DateToStr(f.AsDateTime()); }
std::string Dinheiro(const db::Field& f) { return db::FormatFloat("###,###,##0.00", f.AsFloat()); }


// The small bitmaps of the PagFor column: a ring, and a filled disc for a pending payment.
QImage MarcadorPagFor(bool pendente) {
  QImage i(12, 12, QImage::Format_ARGB32);
  i.fill(Qt::transparent);
  QPainter p(&i);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(80, 80, 80));
  // The ring is drawn in both cases; only the fill tells a pending payment from none.
  p.setBrush(pendente ? QBrush(QColor(230, 150, 0)) : QBrush(Qt::NoBrush));
  p.drawEllipse(QRectF(1, 1, 9, 9));
  return i;
}

}  // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* owner) : TF_EntryGrid2(owner, "F_Titulo_Pagar") {
  SetCaption("Título a Pagar");
  SetClientSize(1100, 580);
  Image1 = MarcadorPagFor(false);
  Image2 = MarcadorPagFor(true);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_TituloPagar, &Q_Empresa, &Q_BloqueiaAlteracaoTitulo}) q->SetDatabase(base);
  Q_TituloPagar.Name = "Q_TituloPagar";
  // With cached updates a post changes the local cache only. The three UpdateSQL1 statements run
  // when the updates are applied, so a post that succeeds is not yet a stored title.
  Q_TituloPagar.SetCachedUpdates(true);
  Q_TituloPagar.SetUpdateObject(&UpdateSQL1);
  Q_TituloPagar.SQL().SetLines(titulo_pagar_sql::ListaTitulos());
  UpdateSQL1.Name = "UpdateSQL1";
  UpdateSQL1.InsertSQL.SetText(titulo_pagar_sql::kInsert);
  UpdateSQL1.ModifySQL.SetText(titulo_pagar_sql::kModify);
  UpdateSQL1.DeleteSQL.SetText(titulo_pagar_sql::kDelete);
  Q_Empresa.SQL().SetText(titulo_pagar_sql::kEmpresas);
  Q_BloqueiaAlteracaoTitulo.SQL().SetText(titulo_pagar_sql::kBloqueiaAlteracaoTitulo);

  B_Print->SetEnabled(true);
  B_Recibo = AddToolButton(*this, ToolBar1, "B_Recibo", "&Recibo", "Imprime o recibo de pagamento");
  PlaceBefore(B_Recibo, ToolButton6);
  B_Recibo->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_ReciboClick);
  B_Print->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_PrintClick);
  Imprime1->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_PrintClick);
  N3->Visible = false;
  N3->Enabled = false;
  Permisses1->Visible = false;
  Permisses1->Enabled = false;

  pnlPesquisa = new ui::Panel(this, "pnlPesquisa", this);
  pnlPesquisa->SetAlign(ui::Align::Top);
  pnlPesquisa->SetHeight(76);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, pnlPesquisa);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 14);
  };
  rotulo("lblEmpresa", "Empresa", 8, 4);
  Combo_Empresa = new ui::DBLookupComboBox(this, "Combo_Empresa", pnlPesquisa);
  Combo_Empresa->SetBounds(8, 20, 270, 22);
  // The first member is a reference to the form's own pointer, so the loop below both creates each
  // check box and stores it in its field.
  struct Caixa {
    ui::CheckBox*& c;
    const char* nome;
    const char* texto;
    int x, y;
  };
  for (const Caixa& k : {Caixa{CheckBox1, "CheckBox1", "Abertos", 286, 6}, Caixa{CheckBox2, "CheckBox2", "Liquidados", 286, 26},
                         Caixa{CheckBox3, "CheckBox3", "Vencidos", 286, 46}, Caixa{CheckBox4, "CheckBox4", "PagFor", 380, 6}}) {
    k.c = new ui::CheckBox(this, k.nome, pnlPesquisa);
    k.c->SetCaption(k.texto);
    k.c->SetBounds(k.x, k.y, 90, 18);
  }
  // With only this box checked, the first search runs with the state "SNN" in MontaSql.
  CheckBox1->SetChecked(true);
  rotulo("lblCampo", "Campo", 474, 4);
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", pnlPesquisa);
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  std::vector<std::string> campos;
  // The combo takes its items in the order of CamposPesquisa, and the item index is later used as
  // an index into that same list and as the SQL block number. The order is therefore shared by the
  // combo, ComboBox1Change and the SQL text.
  for (const auto& c : titulo_pagar_sql::CamposPesquisa()) campos.push_back(c.item);
  ComboBox1->SetItems(campos);
  ComboBox1->SetItemIndex(0);
  ComboBox1->SetBounds(474, 20, 200, 22);
  rotulo("lblOperador", "Operador", 680, 4);
  ComboBox2 = new ui::ComboBox(this, "ComboBox2", pnlPesquisa);
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetItems(kOperadores);
  ComboBox2->SetItemIndex(0);
  ComboBox2->SetBounds(680, 20, 100, 22);
  rotulo("lblTexto", "Pesquisa", 786, 4);
  Word_Search = new ui::Edit(this, "Word_Search", pnlPesquisa);
  Word_Search->SetBounds(786, 20, 200, 22);
  RadioMaiuscula = new ui::RadioButton(this, "RadioMaiuscula", pnlPesquisa);
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(474, 50, 100, 18);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = new ui::RadioButton(this, "RadioMinuscula", pnlPesquisa);
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioMinuscula->SetBounds(578, 50, 100, 18);
  RadioIdentico = new ui::RadioButton(this, "RadioIdentico", pnlPesquisa);
  RadioIdentico->SetCaption("&Idêntico");
  RadioIdentico->SetBounds(682, 50, 100, 18);
  B_Pesquisa = new ui::Button(this, "B_Pesquisa", pnlPesquisa);
  B_Pesquisa->SetCaption("Pesquisar");
  B_Pesquisa->SetBounds(994, 18, 96, 26);

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetMultiSelect(true);
  // The position in this list is the column index. RETORNO is the eleventh entry, index 10, and
  // that number is written out in the alignment below, in the width reset on mouse up and in
  // DBGrid1DrawColumnCell; a column inserted before it means changing all three.
  for (const auto& [campo, titulo, largura] : std::vector<std::tuple<const char*, const char*, int>>{
           {"CODIGO_EMPRESA", "Empresa", 55},
           {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
           {"CODIGO_ESPECIE", "Espécie", 55},
           {"NUMERO_TITULO", "Número", 100},
           {"CODIGO_FORNECEDOR", "Fornecedor", 70},
           {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220},
           {"DATA_VENCIMENTO", "Vencimento", 80},
           {"CIFRA", "Moeda", 45},
           {"VALOR", "Valor", 95},
           {"SITUACAO", "Situação", 85},
           {"RETORNO", "PagFor", 40},
           {"VALOR_ATUALIZADO", "Valor Atualizado", 105},
           {"VALOR_PAGO", "Valor Pago", 95},
           {"NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
           {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 85},
           {"DATA_BAIXA", "Liquidação", 80},
           {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 65},
           {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 140},
           {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 95},
           {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 100},
           {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
           {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 130},
           {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 100},
           {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 150},
           {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 140}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid1->Column(10)->SetAlignment(Qt::AlignCenter);
  DBGrid1->SetDataSource(&DS_TituloPagar);
  Grid = DBGrid1;
  MainTable = &Q_TituloPagar;
  // Called while cells are drawn. It reads the workstation's clock, not the server day that Hoje
  // gives, so the red of overdue rows follows the local date.
  DataCores = [] { return std::floor(db::NowLocal()); };

  OnCreate = ui::Handler(this, &TF_Titulo_Pagar::FormCreate);
  OnShow = ui::Handler(this, &TF_Titulo_Pagar::FormShow);
  OnDestroy = ui::Handler(this, &TF_Titulo_Pagar::FormDestroy);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_ExcluiClick);
  // The menu items and the double click go through the buttons' Click, so there is one path into
  // each action.
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  Altera1->OnClick = [this](ui::Component*) { B_Altera->Click(); };
  Exclui1->OnClick = [this](ui::Component*) { B_Exclui->Click(); };
  DBGrid1->OnDblClick = [this](ui::Component*) { B_Altera->Click(); };
  DBGrid1->OnCustomDrawCell = [this](ui::GridView* g, ui::CellDrawInfo& c) { DBGrid1DrawColumnCell(g, c); };
  // A column dragged narrower or wider: the PagFor column is set back to its width.
  DBGrid1->OnMouseUp = [this](ui::Component*) { DBGrid1->Column(10)->SetWidth(40); };
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) { OnCliqueTitulo(c); };
  B_Pesquisa->OnClick = ui::Handler(this, &TF_Titulo_Pagar::B_PesquisaClick);
  Combo_Empresa->OnChange = ui::Handler(this, &TF_Titulo_Pagar::Combo_EmpresaCloseUp);
  ComboBox1->OnChange = ui::Handler(this, &TF_Titulo_Pagar::ComboBox1Change);
  CheckBox4->OnClick = ui::Handler(this, &TF_Titulo_Pagar::CheckBox4Click);
  CheckBox2->OnClick = ui::Handler(this, &TF_Titulo_Pagar::CheckBox2Click);
  OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F9) B_Pesquisa->Click();  // F9
  };
  Q_TituloPagar.OnNewRecord = [this](db::DataSet& ds) { Q_TituloPagarNewRecord(ds); };
  Q_TituloPagar.BeforePost = [this](db::DataSet& ds) { Q_TituloPagarBeforePost(ds); };
  Q_TituloPagar.AfterPost = [this](db::DataSet& ds) { Q_TituloPagarAfterPost(ds); };
  Q_TituloPagar.AfterEdit = [this](db::DataSet& ds) { Q_TituloPagarAfterEdit(ds); };
  Q_TituloPagar.BeforeDelete = [this](db::DataSet& ds) { Q_TituloPagarBeforeDelete(ds); };
  // MontaSql hangs on BeforeOpen so that an opening made by another caller, such as
  // AbreTituloPagar, also gets its blocks set. A caller has to set the parameters before Open,
  // since they are read at that moment.
  Q_TituloPagar.BeforeOpen = [this](db::DataSet& ds) { Q_TituloPagarBeforeOpen(ds); };
  Q_TituloPagar.AfterOpen = [this](db::DataSet& ds) { Q_TituloPagarAfterOpen(ds); };
}

// The global is cleared only if it still names this form, because CriaTitulosPagar may have
// pointed it at a newer one.
TF_Titulo_Pagar::~TF_Titulo_Pagar() {
  if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

// Creates the two dialogs that live as long as this form and hands Detalhe the list's query as its
// table, so both work on the same current record. The dialogs are freed in FormDestroy.
void TF_Titulo_Pagar::FormCreate(ui::Component* sender) {
  TF_EntryGrid2::FormCreate(sender);
  Detalhe = ui::Form::Create<TF_Titulo_Pagar_Detalhe>(this);
  F_Titulo_Pagar_Detalhe = Detalhe;
  MainTable = &Q_TituloPagar;
  Detalhe->MainTable = &Q_TituloPagar;
  DataPagamento = ui::Form::Create<TF_Titulo_Pagar_DataPagamento>(this);
  F_Titulo_Pagar_DataPagamento = DataPagamento;
  // Inside the save's transaction: the invoice due dates an origin change gave up go with it.
  Detalhe->OnCommit = [this](bool excluiu) {
    if (!excluiu) Detalhe->RemoveNotas();
    // This is reached from the dialog's commit and not from a cancel, so the flag separates a
    // stored change from an abandoned one.
    gravou_ = true;
  };
  // While the value is "O", Q_TituloPagarBeforeDelete does not refuse a title for its origin.
  // FormShow sets "T", so a form that is created and used without being shown keeps the wider
  // permission.
  v_origem = "O";
  vCapitalGiro = false;
  // Keeps the text with its " == " marks intact. MontaSql overwrites those marks in the live
  // query, so AbreComParametros and ReleLinhaAtual need this copy to start from.
  sql_titulo_pagar = Q_TituloPagar.SQL().Text();
  Q_BloqueiaAlteracaoTitulo.Close();
  Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaAtual()));
  Q_BloqueiaAlteracaoTitulo.Open();
  // The parameters of a caller that opens the query without setting them.
  Q_TituloPagar.ParamByName("EMPRESA").SetAsFloat(0);
  Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
  Q_TituloPagar.ParamByName("RETORNO_PAGFOR").SetAsFloat(0);
  Q_TituloPagar.ParamByName("USUARIO").SetAsString(Trim(UsuarioAtual()));
}

// Each dialog is freed here, and its global pointer is cleared first if it is this form's dialog,
// so that no pointer to a freed form remains.
void TF_Titulo_Pagar::FormDestroy(ui::Component* sender) {
  TF_EntryGrid2::FormDestroy(sender);
  if (Detalhe) {
    if (F_Titulo_Pagar_Detalhe == Detalhe) F_Titulo_Pagar_Detalhe = nullptr;
    ui::Free(Detalhe);
    Detalhe = nullptr;
  }
  if (DataPagamento) {
    if (F_Titulo_Pagar_DataPagamento == DataPagamento) F_Titulo_Pagar_DataPagamento = nullptr;
    ui::Free(DataPagamento);
    DataPagamento = nullptr;
  }
}

// Fills the company list, resets the search field and runs one search. The state fields are set
// after that search and before the inherited FormShow.
void TF_Titulo_Pagar::FormShow(ui::Component* sender) {
  Q_Empresa.Close();
  Q_Empresa.Open();
  std::vector<ui::DBLookupComboBox::Entry> empresas;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
    empresas.push_back(
        {Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString(), Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString()});
  // Filling and selecting the combo can fire its OnChange. The flag makes Combo_EmpresaCloseUp
  // return, so the list is opened once, by the search below, after the company and the field are
  // both set.
  pesquisando_ = true;
  Combo_Empresa->SetList(empresas);
  SelecionaEmpresa(0);
  ComboBox1->SetItemIndex(0);
  ComboBox1Change(ComboBox1);
  pesquisando_ = false;
  B_PesquisaClick(B_Pesquisa);
  const db::Value recibo = LeConfiguracao("Recibo_Titulo_Pagar");
  // The receipt button appears only when the setting exists and is exactly 1.
  B_Recibo->SetVisible(!recibo.IsNull() && recibo.AsFloat() == 1);
  titulo = false;
  utiliza_devolucao = 0;
  v_CadastroContrato = false;
  v_origem = "T";
  TF_EntryGrid2::FormShow(sender);
}

// Returns 0 when no company is chosen or the key is not a number. MontaSql reads 0 as "no company
// filter", and Q_TituloPagarNewRecord replaces it with the current company.
double TF_Titulo_Pagar::EmpresaSelecionada() const {
  const std::string k = Combo_Empresa->KeyValue();
  return k.empty() ? 0 : NumeroOuPadrao(k, 0);
}

// The fallback of -1 keeps a key that is not a number from matching code 0. If no entry matches,
// the selection stays as it was.
void TF_Titulo_Pagar::SelecionaEmpresa(double codigo) {
  const auto& l = Combo_Empresa->List();
  for (size_t i = 0; i < l.size(); ++i)
    if (!l[i].key.empty() && NumeroOuPadrao(l[i].key, -1) == codigo) Combo_Empresa->SetItemIndex(static_cast<int>(i));
}

// Fields 1 and 6 to 9 offer the comparison operators alone; the others also offer the three text
// matches. The operator returns to the first item since the two lists differ in length and order:
// field 7 starts at "=", field 2 at "Contendo".
void TF_Titulo_Pagar::ComboBox1Change(ui::Component*) {
  const int campo = ComboBox1->ItemIndex();
  const bool comparacao = campo == 1 || (campo >= 6 && campo <= 9);
  ComboBox2->SetItems(comparacao ? kOperadoresComparacao : kOperadores);
  ComboBox2->SetItemIndex(0);
}

// Checking PagFor forces open and overdue on and settled off. The state becomes "SNS", so MontaSql
// switches on block A, and R because RETORNO_PAGFOR is 1. Unchecking it changes nothing else.
void TF_Titulo_Pagar::CheckBox4Click(ui::Component*) {
  if (!CheckBox4->Checked()) return;
  CheckBox1->SetChecked(true);
  CheckBox3->SetChecked(true);
  CheckBox2->SetChecked(false);
}

// The counterpart of CheckBox4Click: settled and PagFor exclude each other. Each handler acts only
// when its own box becomes checked, so they cannot call each other without end.
void TF_Titulo_Pagar::CheckBox2Click(ui::Component*) {
  if (CheckBox2->Checked()) CheckBox4->SetChecked(false);
}

// Passes the search boxes to the query's parameters and reopens it. CHAVE is set to 0 because a
// key left by AbreTituloPagar would make MontaSql ignore the state boxes and the typed search.
void TF_Titulo_Pagar::AbreComParametros(bool restauraTexto) {
  db::Query& q = Q_TituloPagar;
  q.Close();
  // The saved text has to come back before a new search, as the previous opening replaced " == "
  // with that search's operator and MontaSql would find no mark to replace.
  if (restauraTexto) q.SQL().SetText(sql_titulo_pagar);
  q.ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
  q.ParamByName("USUARIO").SetAsString(Trim(UsuarioAtual()));
  q.ParamByName("CHAVE").SetAsFloat(0);
  q.ParamByName("ABERTO").SetAsString(CheckBox1->Checked() ? "S" : "N");
  q.ParamByName("LIQUIDADO").SetAsString(CheckBox2->Checked() ? "S" : "N");
  q.ParamByName("VENCIDO").SetAsString(CheckBox3->Checked() ? "S" : "N");
  // A change of company passes false and so keeps the PagFor filter of the last search, while the
  // three state boxes are read again.
  if (restauraTexto) q.ParamByName("RETORNO_PAGFOR").SetAsFloat(CheckBox4->Checked() ? 1 : 0);
  q.Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(ui::Component*) {
  ui::WaitCursor ampulheta;
  AbreComParametros(true);
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(ui::Component*) {
  if (pesquisando_) return;
  AbreComParametros(false);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::DataSet&) { MontaSql(Q_TituloPagar); }

// Prepares a query of the list for opening: first it collects the names of the blocks to switch
// on, then it rewrites the operator and binds the typed value. It reads the parameters of the
// query given, but the search field, operator and text from the screen. ReleLinhaAtual uses it on
// a query of its own.
void TF_Titulo_Pagar::MontaSql(db::Query& q) {
  // Every criterion block is switched off first, so nothing from the previous opening remains; the
  // second call below switches on the ones collected.
  AlternaBlocosSql(q, titulo_pagar_sql::BlocosCriterio(), false);
  std::vector<std::string> ligados;
  auto liga = [&ligados](const std::string& bloco) { ligados.push_back("CRITERIO-" + bloco); };
  auto texto = [&q](const char* p) { return q.ParamByName(p).IsNull() ? std::string() : q.ParamByName(p).AsString(); };
  auto numero = [&q](const char* p) { return q.ParamByName(p).IsNull() ? 0.0 : q.ParamByName(p).AsFloat(); };

  const std::string usuario = Trim(UsuarioAtual());
  const db::Value ve = BuscaCampo("TALVO_RH.FUNCIONARIO", "VISUALIZAR_TITULO_PAGAR", "USERNAME", db::Value(usuario));
  // Block U applies when the employee's record has no value or 0 in this column; any other value
  // leaves it off.
  if (ve.IsNull() || ve.AsFloat() == 0) liga("U");
  liga("U2");
  if (numero("EMPRESA") != 0) liga("E");
  if (numero("RETORNO_PAGFOR") == 1) liga("R");
  // A key above 0 puts the query in single-title mode: block 01 replaces the state blocks, and the
  // typed search is not applied.
  const bool chave = numero("CHAVE") > 0;
  if (chave) {
    liga("01");
  } else {
    // The letters stand for open, settled and overdue, in that order. Open alone gives "SNN" and
    // blocks A and B; open with overdue gives "SNS" and block A. "SSS" and "NNN" match no case, so
    // no state block is switched on and titles are not filtered by state.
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
  const auto& campos = titulo_pagar_sql::CamposPesquisa();
  const int campo = ComboBox1->ItemIndex();
  const std::string palavra = Word_Search->Text();
  // A text of blanks alone counts as no search, and the bounds test covers a combo with nothing
  // selected, whose index is negative.
  const bool pesquisa = !chave && !Trim(palavra).empty() && campo >= 0 && campo < static_cast<int>(campos.size());
  if (pesquisa) liga(Dois(campo));
  AlternaBlocosSql(q, ligados, true);
  // A caller's key compares with "=" (the search's operator is for a typed key).
  if (chave) SubstituiNoSql(q, "T.SEQUENCIAL_TITULO_PAGAR == :CHAVE", "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE");
  if (pesquisa) {
    const std::string bloco = "/*CRITERIO-" + Dois(campo) + "(I)*/";
    const std::string operador = ComboBox2->Text();
    const bool like = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
    // The case the clerk chose folds the text typed; the column is compared as stored.
    std::vector<std::string> linhas = q.SQL().Lines();
    for (auto& l : linhas)
      if (l.find(bloco) != std::string::npos) {
        // Only lines that carry the chosen field's block mark are changed, and in each only the
        // first " == ". For "Contendo" the four characters become " LIKE ", for "<=" they become "
        // <= ". A marked line without the mark is left alone.
        const size_t p = l.find(" == ");
        if (p == std::string::npos) continue;
        l.replace(p, 4, " " + std::string(like ? "LIKE" : operador) + " ");
      }
    q.SQL().SetLines(linhas);
    std::string valor = palavra;
    if (RadioMaiuscula->Checked())
      valor = Upper(valor);
    else if (RadioMinuscula->Checked())
      valor = Lower(valor);
    // The trim comes before the wildcards, so blanks typed around the word do not end up inside
    // the pattern. With "Contendo" and capitals, " silva " becomes "%SILVA%"; with "Iniciado" it
    // becomes "SILVA%".
    valor = Trim(valor);
    if (operador == "Contendo")
      valor = "%" + valor + "%";
    else if (operador == "Iniciado")
      valor = valor + "%";
    else if (operador == "Finalizado")
      valor = "%" + valor;
    // The typed text is bound, never written into the statement.
    db::QueryParam& p = q.ParamByName(campos[campo].parametro);
    // The field's type decides how the value is bound: 'N' as a number, 'D' as a date without its
    // time, and anything else as text.
    switch (campos[campo].tipo) {
      case 'N': p.SetAsFloat(db::StrToFloat(valor)); break;
      case 'D': p.SetAsDate(std::floor(db::StrToDateTime(valor))); break;
      default: p.SetAsString(valor); break;
    }
  }
  // HOJE and USUARIO are set here so that callers need not know them; FindParam skips the one that
  // the query's text does not contain.
  if (q.Params().FindParam("HOJE")) q.ParamByName("HOJE").SetAsDate(Hoje());
  if (q.Params().FindParam("USUARIO")) q.ParamByName("USUARIO").SetAsString(usuario);
}

// Refreshes the current row after a change without reopening the list, which would lose the
// position and the selection. It returns quietly when there is no row, no key, or the list is not
// in Browse state, so a record being edited is not overwritten.
void TF_Titulo_Pagar::ReleLinhaAtual() {
  db::Query& t = Q_TituloPagar;
  if (!t.Active() || t.IsEmpty() || t.State() != db::DataSetState::Browse) return;
  const db::Value chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
  if (chave.IsNull()) return;
  // The list's own statement for this key alone, so the derived columns are those a new search shows.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(sql_titulo_pagar);
  q.ParamByName("EMPRESA").SetAsFloat(0);
  q.ParamByName("CHAVE").SetValue(chave);
  q.ParamByName("RETORNO_PAGFOR").SetAsFloat(0);
  q.ParamByName("USUARIO").SetAsString(Trim(UsuarioAtual()));
  // With a key above 0 MontaSql does not look at these three states, but it reads the parameters,
  // so they are given a value all the same.
  for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
  // The call is explicit because this local query has no BeforeOpen handler.
  MontaSql(q);
  q.Open();
  // If the title is gone or the filters hide it from this user, the row on the screen stays as it
  // was.
  if (q.IsEmpty()) return;
  std::vector<db::Value> valores;
  for (int i = 0; i < t.FieldCount(); ++i) {
    db::Field& f = t.Fields(i);
    // RefreshRecord receives a list by position, so there must be one value for each data field,
    // in field order. Fields of other kinds are skipped, and a column that the second query lacks
    // passes its present value to keep the positions aligned.
    if (f.Kind() != db::FieldKind::Data) continue;
    db::Field* lido = q.FindField(f.FieldName());
    valores.push_back(lido ? lido->Value() : f.Value());
  }
  t.RefreshRecord(valores);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::DataSet& ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const std::string& n = ds.Fields(i).FieldName();
    // Sets the flag on every field at each opening, so only the title number and the company stay
    // required. The remaining rules are checked in Q_TituloPagarBeforePost, with their own
    // messages.
    ds.Fields(i).Required = n == "NUMERO_TITULO" || n == "CODIGO_EMPRESA";
  }
  for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                        "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                        "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL",
                        "VALOR_LIQUIDO_DOLAR"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
  for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.0000";
}

void TF_Titulo_Pagar::DBGrid1DrawColumnCell(ui::GridView*, ui::CellDrawInfo& c) {
  const ui::GridRecord& r = c.Record;
  const db::Value baixa = r.Value("DATA_BAIXA");
  const db::Value vencimento = r.Value("DATA_VENCIMENTO");
  // A title with no settlement date is open. Open titles are drawn blue, or red once their due day
  // has passed: due on day 100, it is blue on day 100 and red on day 101. Settled ones keep the
  // grid's colour, and the focused selected cell is white whatever the state.
  const bool aberto = baixa.IsNull();
  if (c.Selected && c.Focused)
    c.FontColor = Qt::white;
  else if (aberto && !vencimento.IsNull() && DataCores() > std::floor(vencimento.AsFloat()))
    c.FontColor = Qt::red;
  else if (aberto)
    c.FontColor = Qt::blue;
  // The PagFor column: its marker over the cell, 14 pixels right and 2 down from its corner.
  if (c.Column == DBGrid1->Column(10)) {
    const db::Value retorno = r.Value("RETORNO");
    // A null or zero count shows the ring, any other value the filled disc.
    c.Image = !retorno.IsNull() && retorno.AsFloat() != 0 ? Image2 : Image1;
    c.ImageOffset = QPoint(14, 2);
    c.Text.clear();  // the marker stands for the count, which would show through it
  }
}

// --- opening from the list ------------------------------------------------------------

void TF_Titulo_Pagar::B_NovoClick(ui::Component*) {
  Detalhe->AtivaOuDesativa = true;
  // The instalment button is enabled for a new title and disabled in B_AlteraClick for an existing
  // one.
  Detalhe->b_parcela->SetEnabled(true);
  Detalhe->NovoRegistro(Q_TituloPagar);
}

// Builds the audit text from the current record. Null dates come out as empty text, so an open
// title reads "Baixa: ;".
std::string TextoAuditoriaTitulo(db::DataSet& q) {
  return "Chave: " + q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString() +
         "; Emissao: " + Data(q.FieldByName("DATA_EMISSAO")) + "; Vencimento: " + Data(q.FieldByName("DATA_VENCIMENTO")) +
         "; Valor: " + Dinheiro(q.FieldByName("VALOR")) + "; Baixa: " + Data(q.FieldByName("DATA_BAIXA")) +
         "; Valor Pago: " + Dinheiro(q.FieldByName("VALOR_PAGO")) +
         "; Local de cobrança: " + q.FieldByName("CODIGO_EMPRESA_LOCAL").AsString();
}

// Opens the current title for editing or just for viewing. A title with neither approval nor visa
// can be edited; one with either can be edited only if its company's parameter, read through
// Q_BloqueiaAlteracaoTitulo, is present and not zero.
void TF_Titulo_Pagar::B_AlteraClick(ui::Component*) {
  if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
  db::DataSet& q = Q_TituloPagar;
  // The key is read before the dialog opens, so the totals reopened at the end are those of the
  // title that was chosen, whatever record is current by then.
  const double chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
  bool editavel = q.FieldByName("EXISTE_APROVACAO").AsFloat() <= 0 && q.FieldByName("EXISTE_VISTO").AsFloat() <= 0;
  if (!editavel) {
    Q_BloqueiaAlteracaoTitulo.Close();
    Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA").SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
    Q_BloqueiaAlteracaoTitulo.Open();
    editavel = !Q_BloqueiaAlteracaoTitulo.IsEmpty() && !Zero(Q_BloqueiaAlteracaoTitulo.Fields(0));
  }
  if (editavel) {
    Detalhe->AtivaOuDesativa = true;
    // Taken before the dialog opens, so the audit row shows the values as they were before the
    // change.
    Log_Talvo = TextoAuditoriaTitulo(q);
    Detalhe->b_parcela->SetEnabled(false);
    // Cleared before the dialog so that a commit from an earlier one is not mistaken for this one.
    gravou_ = false;
    Detalhe->AlteraRegistro(Q_TituloPagar);
    // The audit row of a change that was stored.
    if (gravou_) Registra_Log_Talvo(Log_Talvo, "Alteração", Name());
    gravou_ = false;
  } else {
    Detalhe->AtivaOuDesativa = false;
    Detalhe->MainTable = &Q_TituloPagar;
    Detalhe->ShowModal();
  }
  Detalhe->Q_Total.Close();
  Detalhe->Q_Total.ParamByName("Chave").SetAsFloat(chave);
  Detalhe->Q_Total.Open();
}

void TF_Titulo_Pagar::B_ExcluiClick(ui::Component*) {
  if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
  db::DataSet& q = Q_TituloPagar;
  Detalhe->AtivaOuDesativa = true;
  // The text has to be composed before the deletion, since the record's fields are no longer there
  // to read afterwards. It is logged only if OnCommit reported a commit.
  Log_Talvo = "Número: " + q.FieldByName("NUMERO_TITULO").AsString() + "; Emissao: " + Data(q.FieldByName("DATA_EMISSAO")) +
              "; Vencimento: " + Data(q.FieldByName("DATA_VENCIMENTO")) + "; Valor: " + Dinheiro(q.FieldByName("VALOR")) +
              "; Baixa: " + Data(q.FieldByName("DATA_BAIXA")) + "; Valor Pago: " + Dinheiro(q.FieldByName("VALOR_PAGO"));
  gravou_ = false;
  Detalhe->ExcluiRegistro(Q_TituloPagar);
  if (gravou_) Registra_Log_Talvo(Log_Talvo, "Exclusão", Name());
  gravou_ = false;
}

void TF_Titulo_Pagar::Registra_Log_Talvo(std::string& Log, const std::string& Action, const std::string& Form) {
  // An audit row is written only if the setting exists and equals 0. On the early return the text
  // in Log is kept, while after an attempt to write it is cleared.
  const db::Value ativa = LeConfiguracao("ativa_log_auditoria");
  if (ativa.IsNull() || ativa.AsFloat() != 0) return;
  db::Database& base = DataModule_Library->Database1;
  // A block of its own: committed at once unless the caller has work open, which it then joins.
  const bool propria = !base.InTransaction();
  // A failed audit write is swallowed, so it does not undo or interrupt the user's operation. The
  // rollback covers only a transaction started here; one opened by the caller is left for the
  // caller to end.
  try {
    if (propria) base.StartTransaction();
    GravaLogAuditoria(Log, Action, Form);
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
  }
  Log.clear();
}

// --- the record rules ------------------------------------------------------------------

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
  const db::Value v =
      BuscaCampo("TALVO_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", db::Value("p$dias_emissao_titulo_avulso"));
  // A missing parameter counts as 0 days, which switches off the whole issue date rule in
  // habilitarDataEmissao. The cast drops any fraction.
  return v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
}

// The issue date can be typed only on a record being inserted, with an origin that begins with
// "D", and while the day window is above 0. Q_TituloPagarBeforePost uses the same test to decide
// whether to check the window.
bool TF_Titulo_Pagar::habilitarDataEmissao(db::DataSet& dataset) {
  if (dataset.State() != db::DataSetState::Insert) return false;
  if (dataset.FieldByName("ORIGEM").AsString().rfind("D", 0) != 0) return false;
  return DiasEmissaoTituloAvulso() > 0;
}

// Copies key, code and description together so the three agree. If the species does not exist, the
// record keeps the one it had.
void TF_Titulo_Pagar::DefineEspecie(db::DataSet& ds, const db::Value& sequencial) {
  auto e = Consulta("SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM TALVO_FIN.ESPECIE_TITULO"
                    " WHERE SEQUENCIAL_ESPECIE_TITULO = :s",
                    {{"s", sequencial}});
  if (e->IsEmpty()) return;
  ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(e->Fields(0).Value());
  ds.FieldByName("CODIGO_ESPECIE").SetValue(e->Fields(1).Value());
  ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(e->Fields(2).Value());
}

// Fills a new record in two layers: defaults for a title typed by hand, then, if an invoice is
// open, values of that invoice over them. The order matters, because the second layer counts on
// replacing the first.
void TF_Titulo_Pagar::Q_TituloPagarNewRecord(db::DataSet& ds) {
  auto F = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // The key is drawn at once, not at the post, so cost rows and checks can refer to the title
  // while it is being typed. An abandoned insert leaves a gap in the numbering.
  F("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR"));
  double empresa = EmpresaSelecionada();
  if (empresa == 0) empresa = static_cast<double>(EmpresaAtual());
  F("CODIGO_EMPRESA").SetAsFloat(empresa);
  F("RAZAO_SOCIAL_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", db::Value(empresa)));
  // The collection place comes from the parameters of the current company, not of the one selected
  // in the list, and falls back to the current company itself.
  const db::Value local = BuscaCampo("TALVO_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "CODIGO_EMPRESA",
                                     db::Value(static_cast<double>(EmpresaAtual())));
  const db::Value codigoLocal = local.IsNull() ? db::Value(static_cast<double>(EmpresaAtual())) : local;
  F("CODIGO_EMPRESA_LOCAL").SetValue(codigoLocal);
  F("RAZAO_SOCIAL_LOCAL").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", codigoLocal));
  F("CODIGO_USUARIO").SetAsFloat(static_cast<double>(CodigoUsuarioAtual()));
  F("ORIGEM").SetAsString("D");
  F("USUARIO_CRIACAO").SetAsString(UsuarioAtual());
  F("MODALIDADE_PAGAMENTO").SetAsString("00");
  for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                        "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
                        "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
    F(c).SetAsFloat(0);
  F("TIPO_DESCONTO").SetAsString("P");
  F("DESC_TIPO_DESCONTO").SetAsString("%");
  F("SITUACAO_APROVACAO").SetAsString("N");
  F("SITUACAO").SetAsString("Pendente");
  // The user's species: DUP first, then TIT, then any other granted to him.
  auto especie = Consulta(
      "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM TALVO_FIN.ESPECIE_TITULO E"
      " JOIN TALVO_FIN.ESPECIE_TITULO_USUARIO U ON U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
      " WHERE U.USUARIO = UPPER(TRIM(:u))"
      " ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, E.CODIGO_ESPECIE",
      {{"u", UsuarioAtual()}});
  // A user with no species granted gets key 0 and an empty code, so the form opens and the refusal
  // comes at the post.
  if (especie->IsEmpty()) {
    F("SEQUENCIAL_ESPECIE_TITULO").SetAsFloat(0);
    F("CODIGO_ESPECIE").SetAsString("");
  } else {
    F("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie->Fields(0).Value());
    F("CODIGO_ESPECIE").SetValue(especie->Fields(1).Value());
    F("DESCRICAO_ESPECIE_TITULO").SetValue(especie->Fields(2).Value());
  }
  // The index, and with it the currency sign, follows the company put in the record above.
  const db::Value indice = BuscaCampo("TALVO_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", F("CODIGO_EMPRESA").Value());
  F("CODIGO_INDICE").SetValue(indice);
  F("DESCRICAO_INDICE").SetValue(BuscaCampo("TALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", indice));
  F("CIFRA").SetValue(BuscaCampo("TALVO_FIN.INDICE", "CIFRA", "CODIGO_INDICE", indice));
  for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) F(c).DisplayFormat = F("VALOR").DisplayFormat;
  F("NUMERO_TITULO_BANCO").SetAsString(".");

  // A title of the purchase invoice being typed.
  if (const std::optional<TNotaEntradaTitulos> nota = NotaEntradaAberta(); nota && nota->cabecalho) {
    db::DataSet& n = *nota->cabecalho;
    auto N = [&n](const char* c) -> db::Field& { return n.FieldByName(c); };
    F("SEQUENCIAL_NOTA_ENTRADA").SetValue(N("SEQUENCIAL_NOTA_ENTRADA").Value());
    F("CODIGO_EMPRESA").SetValue(N("CODIGO_EMPRESA").Value());
    // The supplier wins; the client is copied only when the invoice has no supplier code or has 0.
    if (!Zero(N("CODIGO_FORNECEDOR")))
      F("CODIGO_FORNECEDOR").SetValue(N("CODIGO_FORNECEDOR").Value());
    else
      F("CODIGO_CLIENTE").SetValue(N("CODIGO_CLIENTE").Value());
    // Origin "M" has two effects further on: the issue date window no longer applies, because the
    // origin does not begin with "D", and Q_TituloPagarBeforeDelete refuses the deletion unless
    // v_origem is "O".
    F("ORIGEM").SetAsString("M");
    F("VALOR").SetValue(N("VALOR_TOTAL").Value());
    const db::Value numero = N("NOTA_ENTRADA").Value();
    F("NUMERO_TITULO").SetAsString(numero.AsString());
    F("NUMERO_TITULO_BANCO").SetAsString(numero.AsString());
    // The species is looked for in three places, and the first one found wins: the invoice's
    // category, the default of the invoice's company, and the species code typed on the invoice.
    // If none answers, the user's default from above stays.
    db::Value sequencial = BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_ESPECIE_TITULO",
                                      "SEQUENCIAL_CATEGORIA_ENTRADA", N("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    if (sequencial.IsNull())
      sequencial = BuscaCampo("TALVO_MAT.PARAMETRO_MATERIAIS", "SEQUENCIAL_ESPECIE_DEFAULT", "CODIGO_EMPRESA",
                              N("CODIGO_EMPRESA").Value());
    if (!sequencial.IsNull()) {
      DefineEspecie(ds, sequencial);
    } else if (!N("ESPECIE").IsNull()) {
      const db::Value daNota = BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                                          db::Value(N("ESPECIE").AsString()));
      if (!daNota.IsNull()) F("SEQUENCIAL_ESPECIE_TITULO").SetValue(daNota);
    }
    if (F("CODIGO_FORNECEDOR").IsNull())
      F("RAZAO_SOCIAL_FORNECEDOR").Clear();
    else
      F("RAZAO_SOCIAL_FORNECEDOR")
          .SetValue(BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", F("CODIGO_FORNECEDOR").Value()));
  }
  // The server's day: a workstation with a wrong clock must not date the title.
  F("DATA_EMISSAO").SetAsDateTime(Hoje());
}

// Validates and completes the record before each post. Any refusal goes through Abort, so the
// record stays in edit with the values set by the steps already passed. Later steps use what
// earlier ones derive: step 11 checks the species key found in step 3, and step 12 settles the
// discount type from the text on the screen.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::DataSet& ds) {
  TF_Titulo_Pagar_Detalhe* d = Detalhe;
  auto F = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // 1
  if (F("MODALIDADE_PAGAMENTO").IsNull()) F("MODALIDADE_PAGAMENTO").SetAsString("00");
  // 2
  if (F("RAZAO_SOCIAL_FORNECEDOR").IsNull()) Para("Fornecedor inexistente ou inativo!", ui::mtError);
  // 3
  F("SEQUENCIAL_ESPECIE_TITULO")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                           db::Value(F("CODIGO_ESPECIE").AsString())));
  {
    const db::Value nome =
        Consulta("SELECT TALVO_FIN.DESCRICAO_TITULO(:t) FROM DUAL", {{"t", F("SEQUENCIAL_TITULO_PAGAR").Value()}})
            ->Fields(0)
            .Value();
    if (nome.IsNull())
      F("FAVORECIDO").Clear();
    else
      F("FAVORECIDO").SetAsString(QString::fromStdString(nome.AsString()).left(40).toStdString());
  }
  // 4: an academic title's enrolment belongs to a course of the title's company.
  if (F("ORIGEM").AsString() == "C") {
    const double matricula = db::StrToFloat(Trim(F("DOCUMENTO").AsString()));
    auto q = Consulta(
        "SELECT COUNT(*) FROM TALVO_ACAD.MATRICULA M JOIN TALVO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
        " JOIN TALVO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO WHERE M.ID_MATRICULA = :m AND C.CODIGO_EMPRESA = :e",
        {{"m", db::Value(std::floor(matricula))}, {"e", F("CODIGO_EMPRESA").Value()}});
    // The enrolment is reached through its grade and course to the company. An unknown number and
    // one of another company both count 0 and get the same message.
    if (q->Fields(0).AsInteger() == 0)
      Para("A matrícula informada não pertence a mesma empresa do título!", ui::mtError);
  }
  // 5: a title with cost rows falls due within the collection place's horizon.
  if (d->Q_Custo_Titulo_Pagar.Active() && !d->Q_Custo_Titulo_Pagar.IsEmpty()) {
    const db::Value dias = BuscaCampo("TALVO_FIN.PARAMETROS", "DIAS_VENCIMENTO_FUTURO_PAGAR", "CODIGO_EMPRESA",
                                      F("CODIGO_EMPRESA_LOCAL").Value());
    // The limit counts whole days from issue to due date and includes the last one. With 30 days
    // and issue on day 100, day 130 passes and day 131 is refused. A null or zero limit, or a
    // missing date, skips the check.
    if (!dias.IsNull() && dias.AsFloat() > 0 && !F("DATA_EMISSAO").IsNull() && !F("DATA_VENCIMENTO").IsNull() &&
        dias.AsFloat() < std::floor(F("DATA_VENCIMENTO").AsDateTime()) - std::floor(F("DATA_EMISSAO").AsDateTime()))
      Para("Data vencimento maior que " + db::FormatFloat("0", dias.AsFloat()) + " dias!", ui::mtInformation);
  }
  // 6: the supplier and its entity are active.
  if (!F("CODIGO_FORNECEDOR").IsNull()) {
    auto f = Consulta("SELECT SITUACAO, ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f",
                      {{"f", F("CODIGO_FORNECEDOR").Value()}});
    if (!f->IsEmpty()) {
      // Two separate checks: the supplier's own status, then that of the entity it belongs to, if
      // it names one. A supplier code that finds no row raises no message in this step.
      if (f->Fields(0).AsString() == "I") Para("ATENÇÃO: Este fornecedor está inativo !", ui::mtError);
      if (!f->Fields(1).IsNull() && EntidadeAtiva(f->Fields(1).AsFloat()) == 0)
        Para("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
             ui::mtError);
    }
  }
  // 7: a contract title names a contract of the supplier.
  if (F("ORIGEM").AsString() == "T" && Zero(F("CONTRATO_CAMBIO")) && Zero(F("ID_CONTRATO_CAMBIO"))) {
    // Reached only if neither exchange contract field is filled. The query below also accepts a
    // contract without a supplier, so such a contract serves any supplier, but its type must be
    // one of the three listed.
    if (Zero(F("ID_CONTRATO"))) Para("É necessário informar o contrato !", ui::mtWarning);
    auto c = Consulta(
        "SELECT COUNT(*) FROM TALVO_FIN.CONTRATO C JOIN TALVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
        " WHERE C.ID_CONTRATO = :c AND TC.TIPO IN ('FO', 'DP', 'CG')"
        "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :f)",
        {{"c", F("ID_CONTRATO").Value()}, {"f", F("CODIGO_FORNECEDOR").Value()}});
    if (c->Fields(0).AsInteger() == 0) Para("Este contrato não pertence a este fornecedor !", ui::mtWarning);
  }
  // 8: the rebate is what the title's occurrences took off.
  {
    // The complement is stored as text, so a decimal comma is turned into a point before the
    // conversion: "12,50" adds 12.5. A title with no such occurrence gets 0 through NVL.
    auto a = Consulta(
        "SELECT NVL(SUM(TO_NUMBER(REPLACE(H.COMPLEMENTO, ',', '.'))), 0) FROM TALVO_FIN.HISTORICO_OCORRENCIA H"
        " JOIN TALVO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :t AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'"
        "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1",
        {{"t", F("SEQUENCIAL_TITULO_PAGAR").Value()}});
    const double abatimento = a->Fields(0).AsFloat();
    // The rebate is derived, so a different value typed by the user is replaced here. An equal
    // value is not written again.
    if (F("ABATIMENTO").IsNull() || F("ABATIMENTO").AsFloat() != abatimento) F("ABATIMENTO").SetAsFloat(abatimento);
  }
  // 9: companies the user may work in.
  auto permitida = [](const db::Value& e) {
    // Being found in EMPRESAS_PERMITIDAS is the permission; the value read back is not used
    // otherwise. Both the title's company and its collection place must pass.
    return !BuscaCampo("TALVO.EMPRESAS_PERMITIDAS", "CODIGO_EMPRESA", "CODIGO_EMPRESA", e).IsNull();
  };
  if (!permitida(F("CODIGO_EMPRESA").Value())) Para("Empresa não permitida para este usuário! ", ui::mtError);
  if (!permitida(F("CODIGO_EMPRESA_LOCAL").Value()))
    Para("Local de Cobrança não permitido para este usuário! ", ui::mtError);
  // 10
  if (!Zero(F("DESCONTO")) && F("DATA_DESCONTO").IsNull()) {
    ui::MessageDlg("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
                   "favor, verifique!",
                   ui::mtError, ui::mbOK);
    // The focus moves before Abort, since nothing after it runs. CanFocus is tested because the
    // post can also come while the dialog is not on the screen.
    if (d->DBDateEdit4->CanFocus()) d->DBDateEdit4->SetFocus();
    ui::Abort();
  }
  // 11: the species is one the user may use.
  {
    // If step 3 left the key null, the comparison matches no row, the count is 0 and the post is
    // refused here. An unknown species code is therefore caught by this step too.
    auto e = Consulta("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_TITULO_USUARIO WHERE SEQUENCIAL_ESPECIE_TITULO = :e"
                      " AND USUARIO = UPPER(TRIM(:u))",
                      {{"e", F("SEQUENCIAL_ESPECIE_TITULO").Value()}, {"u", UsuarioAtual()}});
    if (e->Fields(0).AsInteger() == 0) {
      ui::MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", ui::mtError, ui::mbOK);
      if (d->DBEdit15->CanFocus()) d->DBEdit15->SetFocus();
      ui::Abort();
    }
  }
  // 12
  F("TIPO_DESCONTO").SetAsString(F("DESC_TIPO_DESCONTO").AsString() == "%" ? "P" : "V");
  // 13: a typed title is issued within the window, counted on the server's day.
  if (habilitarDataEmissao(ds)) {
    const double hoje = Hoje();
    // Both ends are allowed. With today as day 1000 and a window of 5 days, days 995 to 1000 pass,
    // while 994 and 1001 are refused.
    const double inicio = hoje - DiasEmissaoTituloAvulso();
    const double emissao = std::floor(F("DATA_EMISSAO").AsDateTime());
    if (F("DATA_EMISSAO").IsNull() || emissao < inicio || emissao > hoje) {
      GetApplication()->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + db::DateToStr(inicio) +
                                       " e " + db::DateToStr(hoje),
                                   "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
      ui::Abort();
    }
    // The date has been accepted, and once posted the record is no longer an insert, so the field
    // is closed just as habilitarDataEmissao would then answer.
    d->DBDateEdit1->SetEnabled(false);
    d->DBDateEdit1->SetColor(QColor(240, 240, 240));
  }
  // 14: the favoured party's account, and no new favoured party on an approved title.
  if (Zero(F("CODIGO_FAVORECIDO"))) {
    // Without a favoured party there is no account to keep. The return ends the handler, so a rule
    // added below this point would not run for such titles.
    F("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    return;
  }
  {
    // MIN reduces several accounts of the same pair to the lowest key, and gives null when there
    // is none.
    auto c = Consulta(
        "SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE CCE"
        " JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
        " JOIN TALVO_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
        " WHERE F.CODIGO_FORNECEDOR = :f AND FV.CODIGO_FORNECEDOR = :fv",
        {{"f", F("CODIGO_FORNECEDOR").Value()}, {"fv", F("CODIGO_FAVORECIDO").Value()}});
    if (c->Fields(0).IsNull())
      F("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    else
      F("ID_CONTA_CORRENTE_ENTIDADE").SetValue(c->Fields(0).Value());
  }
  if (ds.State() == db::DataSetState::Edit) {
    // The stored row is read, because the record in memory already holds the new favoured party. A
    // stored null compares as 0, so giving a first favoured party to an approved title is also
    // refused.
    auto t = Consulta("SELECT CODIGO_FAVORECIDO, SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_PAGAR"
                      " WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                      {{"t", F("SEQUENCIAL_TITULO_PAGAR").Value()}});
    if (!t->IsEmpty() && t->Fields(1).AsString() == "A" &&
        (t->Fields(0).IsNull() ? 0 : t->Fields(0).AsFloat()) != F("CODIGO_FAVORECIDO").AsFloat())
      Para("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
           "aprovação!",
           ui::mtError);
  }
}

// Writes the title's cost rows once the record itself is posted, then sets the dialog's controls.
// With replication on, the company can no longer be changed after this first post.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::DataSet& ds) {
  Detalhe->GeraCustoTituloPagar();
  const db::Value replicacao = LeConfiguracao("utiliza_replicacao_dados");
  if (!replicacao.IsNull() && replicacao.AsFloat() == 1 && !ds.FieldByName("CODIGO_EMPRESA").IsNull()) {
    Detalhe->DBEdit20->SetReadOnly(true);
    Detalhe->DBEdit20->SetColor(QColor(240, 240, 240));
    Detalhe->b_Empresa->SetEnabled(false);
  }
  Detalhe->AjustaOrigens();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::DataSet& ds) {
  ds.FieldByName("VALOR_LIQUIDO").DisplayFormat = "##,###,##0.00";
  Detalhe->AjustaOrigens();
  // The list may have been opened some time ago, so approval status and due date are read again
  // from the table when editing starts. A title not found there, such as one not stored yet, keeps
  // its values.
  auto t = Consulta("SELECT SITUACAO_APROVACAO, DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR"
                    " WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                    {{"t", ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
  if (t->IsEmpty()) return;
  const std::string s = t->Fields(0).AsString();
  ds.FieldByName("SITUACAO_APROVACAO").SetValue(t->Fields(0).Value());
  ds.FieldByName("SITUACAO")
      .SetAsString(s == "N" ? "Pendente" : s == "V" ? "Vistado" : s == "A" ? "Aprovado" : s == "R" ? "Não Aprovado" : "");
  // Written only if it differs, so an unchanged date is not set again.
  if (!(t->Fields(1).Value() == ds.FieldByName("DATA_VENCIMENTO").Value()))
    ds.FieldByName("DATA_VENCIMENTO").SetValue(t->Fields(1).Value());
}

// Refuses by origin first, then by approval history. The history counts only when
// APROVACAO_PAGAMENTO is 1, and one row of approval, visa or rejection is enough to refuse.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::DataSet& ds) {
  const std::string origem = ds.FieldByName("ORIGEM").AsString();
  if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
    Para("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por "
         "suas respectivas Telas!",
         ui::mtInformation);
  const db::Value aprovacao = LeConfiguracao("APROVACAO_PAGAMENTO");
  if (aprovacao.IsNull() || aprovacao.AsFloat() != 1) return;
  auto contagem = [&ds](const char* tipo) {
    return Consulta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :t"
                    " AND TIPO = :tipo",
                    {{"t", ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}, {"tipo", db::Value(tipo)}})
        ->Fields(0)
        .AsInteger();
  };
  if (contagem("A") > 0) Para("Atenção! Não é permitido excluir um título já aprovado!", ui::mtInformation);
  if (contagem("V") > 0) Para("Atenção! Não é permitido excluir um título já vistado!", ui::mtInformation);
  if (contagem("R") > 0) Para("Atenção! Não é permitido excluir um título reprovado!", ui::mtInformation);
}

TF_Titulo_Pagar* CriaTitulosPagar(ui::Component* owner) {
  F_Titulo_Pagar = ui::Form::Create<TF_Titulo_Pagar>(owner);
  return F_Titulo_Pagar;
}

// Opens the list on one title for another screen. MontaSql sees the key above 0 and leaves the
// typed search and the states out. The key's comparison is put to "=" there, so the saved text
// need not be restored here.
void AbreTituloPagar(TF_Titulo_Pagar& lista, double chave) {
  db::Query& q = lista.Q_TituloPagar;
  q.Close();
  q.ParamByName("EMPRESA").SetAsFloat(0);
  q.ParamByName("CHAVE").SetAsFloat(chave);
  q.ParamByName("RETORNO_PAGFOR").SetAsFloat(0);
  q.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
  q.Open();
}

// --- receipts and listing -------------------------------------------------------------------------

void TF_Titulo_Pagar::B_ReciboClick(ui::Component*) {
  if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
  // The current row must itself be among the selected ones, since the company, the payment date
  // and the messages below are taken from it.
  if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) Título(s) !", ui::mtInformation, ui::mbOK);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    return;
  }
  TF_Titulo_Pagar_DataPagamento& d = *DataPagamento;
  // The list is emptied first, so titles of an earlier receipt are not printed again.
  LimpaClausulaIn(0);
  {
    const db::Bookmark atual = Q_TituloPagar.GetBookmark();
    Q_TituloPagar.DisableControls();
    // Restores the current row and the controls when the block ends, even through an exception.
    // The block has to end before the company is read below, because the loop leaves the query on
    // the last selected title.
    struct Volta {
      db::Query& q;
      db::Bookmark b;
      ~Volta() {
        q.GotoBookmark(b);
        q.EnableControls();
      }
    } volta{Q_TituloPagar, atual};
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
      Q_TituloPagar.GotoBookmark(b);
      InsereClausulaIn(0, TVariant::Float(Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat()));
    }
  }
  d.AbreEmpresa(Q_TituloPagar.FieldByName("CODIGO_EMPRESA").Value());
  const db::Value valor = LeConfiguracao("IMPRIME_RECIBO_PAGAR");
  const char layout = TF_Titulo_Pagar_DataPagamento::Layout(valor.IsNull() ? std::string() : valor.AsString());
  if (layout == 'C' || layout == 'D') {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG #4043*/ MAX(X.DATA) FROM (SELECT P.DATA, P.CODIGO_TIPO_BAIXA FROM TALVO_FIN.PAGAMENTO_TITULO P"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo UNION ALL SELECT F.DATA, F.CODIGO_TIPO_BAIXA"
        " FROM TALVO_FIN.PAGAMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_PAGAR = :titulo) X"
        " JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA"
        " WHERE TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");
    q.ParamByName("titulo").SetValue(Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    q.Open();
    // MAX gives one row in any case, and null means that no payment of the accepted kinds exists.
    // Otherwise the latest payment day is proposed and the user may change it; closing the dialog
    // without OK prints nothing.
    if (q.Fields(0).IsNull()) {
      ui::MessageDlg("Não existe Pagamento nesta data!", ui::mtWarning, ui::mbOK);
      return;
    }
    d.data_pagamento->SetDate(std::floor(q.Fields(0).AsDateTime()));
    if (d.ShowModal() != ui::mrOk) return;
  }
  d.AbreRecibo(layout);
  if (layout != 'A') {
    d.Q_Recibo.First();
    // With no receipt row, -1 stands in for the supplier, so the payment query is still opened and
    // the test below has a result to read.
    d.AbrePagamento(d.Q_Recibo.IsEmpty() ? db::Value(-1.0) : d.Q_Recibo.FieldByName("CODIGO_FORNECEDOR").Value());
    if (d.Q_Pagamento.FieldByName("VALOR_PAGO").AsFloat() <= 0) {
      ui::MessageDlg("Não existe pagamento para o título " + Q_TituloPagar.FieldByName("NUMERO_TITULO").AsString() + "!",
                     ui::mtWarning, ui::mbOK);
      return;
    }
  }
  report::Relatorio& r = d.Relatorio(layout);
  d.Prepara(layout);
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  // Frees the preview on every way out of the method, including an exception from Execute.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{preview};
  preview->Execute(r);
}

namespace {

report::Elemento Rotulo(double x, double y, double w, const std::string& texto, bool negrito = false,
                        report::Alinhamento a = report::Alinhamento::Esquerda) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Texto;
  e.x = x;
  e.y = y;
  e.largura = w;
  e.altura = 4;
  e.texto = texto;
  e.alinhamento = a;
  if (negrito) {
    report::Fonte f;
    f.tamanho = 7;
    f.negrito = true;
    // The font is set only for bold texts; without it the element has none of its own.
    e.fonte = f;
  }
  return e;
}

}  // namespace

report::Modelo TF_Titulo_Pagar::ModeloListagem() const {
  using report::Alinhamento;
  report::Modelo m;
  m.titulo = "Listagem de Títulos a Pagar";
  m.dados = "titulos";
  m.fonte.tamanho = 6.5;
  m.pagina.margemEsquerda = m.pagina.margemDireita = m.pagina.margemTopo = m.pagina.margemBase = 6.35;
  // The usable width: 210 less two margins of 6.35 gives 197.3. The column widths below add up to
  // 193.3, so 4 remain for widening before a column passes the edge.
  const double largura = 210 - 2 * 6.35;
  m.cabecalhoPagina.altura = 24;
  {
    auto& e = m.cabecalhoPagina.elementos;
    report::Elemento logo;
    logo.tipo = report::TipoElemento::Imagem;
    logo.imagem = "logotipo";
    logo.largura = 30;
    logo.altura = 14;
    e.push_back(logo);
    report::Elemento t = Rotulo(35, 1, largura - 70, "Listagem de Títulos a Pagar", true, Alinhamento::Centro);
    // This works because the label was asked for in bold; without that, fonte would be empty.
    t.fonte->tamanho = 12;
    t.altura = 6;
    e.push_back(t);
    double x = 60;
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
      e.push_back(Rotulo(x, 9, 24, std::string(c->Checked() ? "[X] " : "[  ] ") + c->Caption()));
      x += 24;
    }
    std::string empresa = Combo_Empresa->Text();
    // Report texts can carry a bracketed name, as "[Pagina]" in the footer does, so brackets in
    // the company's name become blanks.
    for (char& ch : empresa)
      if (ch == '[' || ch == ']') ch = ' ';
    e.push_back(Rotulo(35, 15, 15, "Empresa:", true));
    e.push_back(Rotulo(50, 15, largura - 50, empresa));
  }
  struct Coluna {
    const char* campo;
    const char* titulo;
    double largura;
    bool valor;
  };
  const Coluna colunas[] = {{"CODIGO_EMPRESA", "Emp.", 8, false},        {"SEQUENCIAL_TITULO_PAGAR", "Chave", 12, false},
                            {"CODIGO_ESPECIE", "Esp.", 9, false},        {"NUMERO_TITULO", "Número", 22, false},
                            {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 38.3, false},
                            {"DATA_EMISSAO", "Emissão", 14, false},      {"DATA_VENCIMENTO", "Vencimento", 18, false},
                            {"VALOR", "Vr. Original", 17, true},         {"VALOR_ABERTO", "Vr. Aberto", 17, true},
                            {"VALOR_ATUALIZADO", "Vr. Atualizado", 21, true}, {"VALOR_PAGO", "Vr.Pago", 17, true}};
  m.cabecalhoColunas.altura = 6;
  m.detalhe.altura = 4;
  m.resumo.altura = 7;
  double x = 0;
  for (const Coluna& c : colunas) {
    const Alinhamento a = c.valor ? Alinhamento::Direita : Alinhamento::Esquerda;
    m.cabecalhoColunas.elementos.push_back(Rotulo(x, 1, c.largura - 0.5, c.titulo, true, a));
    report::Elemento f;
    f.tipo = report::TipoElemento::Campo;
    f.x = x;
    f.largura = c.largura - 0.5;
    f.altura = 3.5;
    f.campo = c.campo;
    f.alinhamento = a;
    const std::string campo = c.campo;
    // Money columns get two decimals, names beginning with "DATA_" a date format, and the others
    // none. A new date column is formatted only if its name follows that prefix.
    f.formato = c.valor ? "##,##0.00" : campo.rfind("DATA_", 0) == 0 ? "dd/mm/yyyy" : "";
    m.detalhe.elementos.push_back(f);
    if (c.valor) {
      // The total starts as a copy of the detail field, so it keeps the same position, width,
      // alignment and format and prints under its column.
      report::Elemento s = f;
      s.tipo = report::TipoElemento::Agregado;
      s.funcao = "soma";
      s.y = 2;
      m.resumo.elementos.push_back(s);
    }
    x += c.largura;
  }
  report::Elemento linha;
  linha.tipo = report::TipoElemento::Linha;
  linha.y = 5.5;
  linha.largura = largura;
  m.cabecalhoColunas.elementos.push_back(linha);
  // The line already added is a copy, so the same object can be moved and added again for the next
  // band.
  linha.y = 1;
  m.resumo.elementos.push_back(linha);
  m.resumo.elementos.push_back(Rotulo(0, 2, 30, "Total", true));
  m.rodapePagina.altura = 6;
  linha.y = 0.5;
  m.rodapePagina.elementos.push_back(linha);
  m.rodapePagina.elementos.push_back(Rotulo(0, 1.5, 40, "Talvo"));
  m.rodapePagina.elementos.push_back(
      Rotulo(45, 1.5, 60, "Emissão: " + db::FormatDateTime("mm/dd/yyyy h:nn:ss", DataHoraServidor())));
  m.rodapePagina.elementos.push_back(Rotulo(105, 1.5, 30, "Página [Pagina]"));
  m.rodapePagina.elementos.push_back(
      Rotulo(135, 1.5, largura - 135, "Usuário: " + Trim(UsuarioAtual()), false, Alinhamento::Direita));
  return m;
}

void TF_Titulo_Pagar::B_PrintClick(ui::Component* sender) {
  // Acts only for the two controls that stand for the listing; any other sender is ignored.
  if (sender != B_Print && sender != Imprime1) return;
  if (!Q_TituloPagar.Active()) return;
  // The model is built again for each print, because it carries the check boxes, the company, the
  // user and the time of that moment.
  ppRelatorio.modelo = ModeloListagem();
  ppRelatorio.dados = report::Dados();
  report::FonteDataSet fonte(Q_TituloPagar, report::FonteDataSet::Modo::Valores);
  ppRelatorio.dados.Tabela("titulos", fonte);
  if (!logoRelatorio_) {
    // Set before the attempt, so a logo that fails to load is not asked for again at each print
    // while the form lives.
    logoRelatorio_ = true;
    try {
      if (std::unique_ptr<QImage> l = LogotipoEmpresa()) logoListagem_ = *l;
    } catch (...) {
      // the listing goes without the logo
    }
  }
  if (logoListagem_) ppRelatorio.dados.Imagem("logotipo", *logoListagem_);
  DBGrid1->SetEnabled(false);
  // Enables the grid again after the preview is freed, also on an exception. It is declared before
  // the preview is created, so a failure in that creation does not leave the grid disabled.
  struct Libera {
    ui::Control* grade;
    ui::Form* f = nullptr;
    ~Libera() {
      if (f) ui::Free(f);
      grade->SetEnabled(true);
    }
  } libera{DBGrid1};
  libera.f = ui::Form::Create<TF_Preview>(&LibraryApplication());
  static_cast<TF_Preview*>(libera.f)->Execute(ppRelatorio);
  // ppRelatorio outlives this method, while the table in its data was set from fonte, which does
  // not. The data is therefore emptied before fonte goes out of scope.
  ppRelatorio.dados = report::Dados();
}
