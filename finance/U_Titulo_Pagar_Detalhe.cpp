/*
 * Edits one title to pay in the very record that the title list has open. The constructor builds
 * the controls and queries, and FormShow then binds them to the list's dataset, opens the
 * dependent queries by the title's key and locks or opens fields by state, approval, origin,
 * invoice and settings. Leaving a field validates its code, fills its description and recomputes
 * fine, interest, discounts and net amount in the record. Saving goes through the minimum-term
 * test and the dataset, after which the list row is read again. FormClose can refuse to close;
 * once it accepts, it opens every lock it knows of and cancels an edit still in progress.
 */
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include <QString>
#include <cmath>

#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_PagarSql.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

// Goes back to null in the destructor of the form it points to, so a later test of it does not
// meet a destroyed form.
TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// White marks a field that can be typed in and the grey below a locked one; Trava and the origin
// click apply them.
const QColor kJanela(Qt::white);
const QColor kMenu(240, 240, 240);

// Goes through QString so that blanks are cut by character; a multi-byte UTF-8 letter at either
// end stays whole.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Null, empty text and text made of blanks all count as not filled in.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// Null counts as zero, so !Zero(f) means that the field holds a real amount or key. A negative
// number is not zero here, while several calculations below test for > 0 instead.
bool Zero(const db::Field& f) { return f.IsNull() || f.AsFloat() == 0; }
// Drops the time of day so that two moments of one day compare equal: 45000.75 and 45000.10 both
// give 45000. The callers test the field for null first.
double Dia(const db::Field& f) { return std::floor(f.AsDateTime()); }
// 1 Sunday ... 7 Saturday (day 0 of the date arithmetic, 30/12/1899, was a Saturday).
int DiaDaSemana(double d) { return static_cast<int>(std::fmod(std::floor(d) + 6, 7.0)) + 1; }

// Pairs the letter stored in the ORIGEM column with the caption of its radio button.
struct Origem {
  const char* valor;
  const char* nome;
};
// The order is the order of the radio buttons, and some code below works by index instead of
// letter: 0, 1 and 2 are taken as the origins with an invoice tab (M, T, A) and 3 as D. These four
// must therefore stay first. C, O and L may move, which is why they are looked up through
// ItemOrigem.
const Origem kOrigens[] = {{"M", "Notas de Entradas"}, {"T", "Contratos"},   {"A", "Adiantamento"},
                           {"D", "Outras Despesas"},   {"P", "Previsões"},   {"C", "Acadêmico"},
                           {"O", "Conversão"},         {"L", "Folha Pagamento"}};

// Builds a query, binds its parameters, opens it and hands it to the caller. The caller owns it,
// so a field reference taken from the result must not outlive the returned pointer.
std::unique_ptr<db::Query> Consulta(const std::string& sql, const db::Params& params = {}) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  for (const db::Param& p : params) {
    // A parameter marked as date carries its day as a plain number and has to be bound as a date,
    // or the database would receive a number; CotacaoIndiceHoje depends on this.
    if (p.date)
      q->ParamByName(p.name).SetAsDate(p.value.AsFloat());
    else
      q->ParamByName(p.name).SetValue(p.value);
  }
  q->Open();
  return q;
}

// Tells whether a setting equals a number. A setting that is null equals nothing, not even 0, so
// an unset option reads as switched off in the tests against 1.
bool Configuracao(const char* coluna, double valor) {
  const db::Value v = LeConfiguracao(coluna);
  return !v.IsNull() && v.AsFloat() == valor;
}

// The title number as the banks take it: accents off the vowels and a few
// symbols made dots; every other character (the cedilla and ñ too) stays.
std::string LimpaNumero(const std::string& texto) {
  // The two tables are read position by position and must keep the same length in characters: the
  // eight leading symbols match the eight dots, then each accented vowel matches its plain one.
  // They are QStrings because an index into UTF-8 bytes would split the accented letters. Example:
  // "Nº 12Ã" becomes "N. 12A".
  const QString de = QString::fromUtf8("$@^`~ª´ºÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäèéêëìíîïòóôõöùúûü");
  const QString para = QString::fromUtf8("........AAAAAEEEEIIIIOOOOOUUUUaaaaaeeeeiiiiooooouuuu");
  QString s = QString::fromStdString(texto);
  for (QChar& c : s) {
    // A character that is not in the first table gives -1 and is kept as it is.
    const int i = de.indexOf(c);
    if (i >= 0) c = para[i];
  }
  return s.toStdString();
}

}  // namespace

// --- construction ----------------------------------------------------------------------

ui::SpeedButton* TF_Titulo_Pagar_Detalhe::Botao(const char* nome, QWidget* pai, int x, int y) {
  auto* b = new ui::SpeedButton(this, nome, pai);
  b->SetCaption("...");
  b->SetBounds(x, y, 22, 21);
  return b;
}

// Builds the form without touching a title: the record is bound in FormShow, when the list's
// dataset is known. The order inside matters. The page control comes before its tabs, the tabs
// before the controls placed on them, and the controls before the handlers and the F3 table that
// point to them.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe") {
  SetCaption("Título Pagar Detalhe");
  SetClientSize(1000, 640);
  b_parcela = AddToolButton(*this, ToolBar1, "b_parcela", "G&erar Parcelas", "Gera as parcelas do Título");
  // Kept as a replaceable function and evaluated at each call, so a form left open past midnight
  // computes interest with the new day.
  Hoje = [] { return std::floor(DataHoraServidor()); };

  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Custo_Titulo_Pagar, &Q_Total, &Q_Baixa, &Q_NotaEntrada, &Q_Conversao, &Q_Cotacao,
                       &Q_ValorAtualizado, &Q_Aux})
    q->SetDatabase(base);
  Q_Total.SQL().SetText(titulo_pagar_sql::kTotalAdiantamento);
  // The display formats are set after opening because they belong to the fields of the result, and
  // FormShow closes and opens this query again for each title shown.
  Q_Total.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
      ds.FieldByName(c).DisplayFormat = "##,###,##0.00";
  };
  Q_Baixa.SQL().SetText(titulo_pagar_sql::kBaixa);
  Q_NotaEntrada.SQL().SetText(titulo_pagar_sql::kNotaEntrada);
  // Finds the conversions that produced this title. TestaPrazoMinimo uses the presence of a row to
  // exempt the title from the minimum term.
  Q_Conversao.SQL().SetText(
      "SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO FROM TALVO_FIN.ITEM_CONVERSAO_PAGAR"
      " WHERE SEQUENCIAL_TITULO_DESTINO = :titulo");
  // The database function receives the key alone and works on the stored row, so amounts typed but
  // not yet saved do not show in this figure; CalculaValorLiquidoTitulo covers those from the
  // record being edited.
  Q_ValorAtualizado.SQL().SetText(
      "select /* PRG #4044 */ TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
      " valor_atualizado FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar");
  // Holds the two document masks. MostraDocumentoFavorecido opens it at first need and leaves it
  // open.
  Q_Aux.SQL().SetText("SELECT /*PRG #4044*/ MASCARA_CNPJ, MASCARA_CPF FROM TALVO.CONFIG_TALVO");
  // The rate of the title being typed is its emission day's; a contract title keeps its own.
  Q_Cotacao.SQL().SetText(
      "SELECT /*PRG #4044*/ CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE TALVO_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END"
      " VALOR_CAMBIO, TALVO_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL");
  Q_Cotacao.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"}) ds.FieldByName(c).DisplayFormat = ",0.00";
  };

  // --- header
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(172);
  QWidget* p = Panel1->Widget();
  // Returns the label so that those changed later (Label6, Label32, Label40, Label45,
  // lblDocumento, lblCNPJ) can be kept in a member; the result is dropped for the fixed ones.
  auto rotulo = [this](const char* nome, const char* texto, QWidget* pai, int x, int y) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, 110, 14);
    return l;
  };
  auto edit = [this](const char* nome, QWidget* pai, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto texto = [this](const char* nome, QWidget* pai, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y, w, 17);
    return t;
  };
  rotulo("lblChave", "Chave", p, 8, 6);
  DBText1 = texto("DBText1", p, 8, 22, 80);
  rotulo("lblEmpresa", "Empresa", p, 96, 6);
  DBEdit20 = edit("DBEdit20", p, 96, 22, 50);
  b_Empresa = Botao("b_Empresa", p, 148, 22);
  DBText2 = texto("DBText2", p, 174, 24, 250);
  rotulo("lblEspecie", "Espécie", p, 432, 6);
  DBEdit15 = edit("DBEdit15", p, 432, 22, 50);
  B_Especie = Botao("B_Especie", p, 484, 22);
  DBText3 = texto("DBText3", p, 510, 24, 170);
  rotulo("lblNumero", "Número", p, 690, 6);
  DBEdit1 = edit("DBEdit1", p, 690, 22, 150);
  rotulo("lblFornecedor", "Fornecedor", p, 8, 48);
  DBEdit2 = edit("DBEdit2", p, 8, 64, 70);
  b_Fornecedor = Botao("b_Fornecedor", p, 80, 64);
  DBText4 = texto("DBText4", p, 106, 66, 320);
  rotulo("lblCnpjFornecedor", "CNPJ", p, 432, 48);
  DBText25 = texto("DBText25", p, 432, 66, 150);
  rotulo("lblLocal", "Local", p, 590, 48);
  DBEdit13 = edit("DBEdit13", p, 590, 64, 50);
  B_Local = Botao("B_Local", p, 642, 64);
  DBText16 = texto("DBText16", p, 668, 66, 250);
  Label40 = rotulo("Label40", "Contrato", p, 8, 92);
  DBEdit18 = edit("DBEdit18", p, 8, 108, 70);
  B_Contrato = Botao("B_Contrato", p, 80, 108);
  lblDocumento = rotulo("lblDocumento", "Documento", p, 110, 92);
  dbdtDocumento = edit("dbdtDocumento", p, 110, 108, 90);
  b_Matricula = Botao("b_Matricula", p, 202, 108);
  RG_Origem = new ui::DBRadioGroup(this, "RG_Origem", p);
  RG_Origem->SetCaption("Origem");
  RG_Origem->SetBounds(240, 88, 600, 78);
  RG_Origem->SetColumns(4);
  Label45 = rotulo("Label45", "Cotação Dia", p, 850, 92);
  DBText28 = texto("DBText28", p, 850, 108, 140);
  Label32 = rotulo("Label32", "Nota Entrada", p, 850, 130);

  // --- tabs
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  TabSheet1 = aba("TabSheet1", "Documento");
  TabSheet2 = aba("TabSheet2", "Distribuição Financeira");
  tbFavorecido = aba("tbFavorecido", "Favorecido");
  TabSheet4 = aba("TabSheet4", "Modalidade Pagamento");
  TabSheet3 = aba("TabSheet3", "Histórico Pagamento");
  TabSheet5 = aba("TabSheet5", "Ocorrências");
  tabAnexos = aba("tabAnexos", "Anexos");
  TabSheet6 = aba("TabSheet6", "Nota Entrada");
  TabSheet7 = aba("TabSheet7", "Histórico Cancelamento PagFor");
  tbs_Conversao = aba("tbs_Conversao", "Conversão");
  tabTitulosAdiantamento = aba("tabTitulosAdiantamento", "Títulos de Adiantamento");
  tbHistoricoCancelamentoBaixa = aba("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
  tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", "Histórico Aprovação");

  QWidget* d = TabSheet1->Widget();
  auto data = [this](const char* nome, QWidget* pai, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 100, 21);
    return e;
  };
  Label6 = rotulo("Label6", "Emissão", d, 8, 8);
  DBDateEdit1 = data("DBDateEdit1", d, 8, 24);
  rotulo("lblVencOriginal", "Vencimento Original", d, 120, 8);
  DBDateEdit2 = data("DBDateEdit2", d, 120, 24);
  rotulo("lblVencimento", "Vencimento", d, 240, 8);
  DBDateEdit3 = data("DBDateEdit3", d, 240, 24);
  rotulo("lblMoeda", "Moeda", d, 352, 8);
  DBEdit4 = edit("DBEdit4", d, 352, 24, 40);
  b_indice = Botao("b_indice", d, 394, 24);
  DBTextIndice = texto("DBTextIndice", d, 420, 26, 120);
  rotulo("lblValor", "Valor", d, 548, 8);
  DBEdit7 = edit("DBEdit7", d, 548, 24, 110);
  rotulo("lblMultaPerc", "Multa %", d, 8, 52);
  dbMultaPerc = edit("dbMultaPerc", d, 8, 68, 70);
  rotulo("lblMulta", "Multa", d, 86, 52);
  DBEdit8 = edit("DBEdit8", d, 86, 68, 90);
  rotulo("lblMoraPerc", "Juros % Dia", d, 184, 52);
  dbMoraPerc = edit("dbMoraPerc", d, 184, 68, 70);
  rotulo("lblMora", "Juros Dia", d, 262, 52);
  DBEdit9 = edit("DBEdit9", d, 262, 68, 90);
  rotulo("lblJuros", "Juros Fixo", d, 360, 52);
  DBEdit12 = edit("DBEdit12", d, 360, 68, 90);
  rotulo("lblDesconto", "Desconto", d, 8, 96);
  DezeziDBCalcEdit4 = edit("DezeziDBCalcEdit4", d, 8, 112, 90);
  DBComboBox1 = new ui::DBComboBox(this, "DBComboBox1", d);
  DBComboBox1->SetBounds(100, 112, 44, 21);
  // The net amount compares the type with "%" exactly: that one is a percentage of the value, and
  // any other content, "$" or empty, makes the discount a plain amount.
  DBComboBox1->SetItems({"%", "$"});
  rotulo("lblDataDesconto", "Até", d, 150, 96);
  DBDateEdit4 = data("DBDateEdit4", d, 150, 112);
  rotulo("lblDescontoDiario", "Desconto Diário", d, 258, 96);
  DBEdit16 = edit("DBEdit16", d, 258, 112, 90);
  rotulo("lblDespesas", "Despesas", d, 356, 96);
  DBEdit14 = edit("DBEdit14", d, 356, 112, 90);
  rotulo("lblTaxaBoleto", "Taxa Boleto", d, 454, 96);
  dbEdtTaxaBoleto = edit("dbEdtTaxaBoleto", d, 454, 112, 90);
  rotulo("lblBanco", "Banco", d, 8, 140);
  DBEdit10 = edit("DBEdit10", d, 8, 156, 50);
  b_Banco = Botao("b_Banco", d, 60, 156);
  DBTextBanco = texto("DBTextBanco", d, 86, 158, 200);
  rotulo("lblNumeroBanco", "Nº Título Banco", d, 294, 140);
  DBEdit11 = edit("DBEdit11", d, 294, 156, 150);
  rotulo("lblValorLiquido", "Valor Líquido", d, 700, 8);
  DBTextValorLiquido = texto("DBTextValorLiquido", d, 700, 26, 130);
  rotulo("lblValorAtualizado", "Valor Atualizado", d, 700, 52);
  DBTextValorAtualizado = texto("DBTextValorAtualizado", d, 700, 70, 130);
  pnlFechamentoCambio = new ui::Panel(this, "pnlFechamentoCambio", d);
  pnlFechamentoCambio->SetBounds(700, 96, 280, 60);
  // The helper makes labels 110 wide; this caption gets its own bounds of 200 inside the small
  // panel.
  rotulo("lblFechamentoCambio", "Fechamento Câmbio", pnlFechamentoCambio->Widget(), 4, 2)->SetBounds(4, 2, 200, 14);
  cxDBDateEdit1 = data("cxDBDateEdit1", pnlFechamentoCambio->Widget(), 4, 20);
  DBEdit3 = edit("DBEdit3", pnlFechamentoCambio->Widget(), 110, 20, 110);
  pgcObservacao = new ui::PageControl(this, "pgcObservacao", d);
  pgcObservacao->SetBounds(8, 186, 980, 180);
  tbsObservacaoPagar = new ui::TabSheet(this, "tbsObservacaoPagar", pgcObservacao);
  tbsObservacaoPagar->SetCaption("Observação");
  tbsObservacaoPagamentoEletronico = new ui::TabSheet(this, "tbsObservacaoPagamentoEletronico", pgcObservacao);
  tbsObservacaoPagamentoEletronico->SetCaption("Observação Pagamento Eletrônico");
  edmObservacao = new ui::DBMemo(this, "edmObservacao", tbsObservacaoPagar->Widget());
  edmObservacao->SetAlign(ui::Align::Client);
  edmObservacao->SetMaxLength(2000);
  edmObservacaoPagEletronico = new ui::DBMemo(this, "edmObservacaoPagEletronico", tbsObservacaoPagamentoEletronico->Widget());
  edmObservacaoPagEletronico->SetAlign(ui::Align::Client);
  edmObservacaoPagEletronico->SetMaxLength(40);

  QWidget* fv = tbFavorecido->Widget();
  rotulo("lblFavorecido", "Favorecido", fv, 8, 8);
  edtFavorecido = edit("edtFavorecido", fv, 8, 24, 70);
  btnFavorecido = Botao("btnFavorecido", fv, 80, 24);
  DBTextFavorecido = texto("DBTextFavorecido", fv, 106, 26, 320);
  lblCNPJ = rotulo("lblCNPJ", "CNPJ", fv, 8, 52);
  DBTextCgcFavorecido = texto("DBTextCgcFavorecido", fv, 8, 68, 160);
  rotulo("lblBancoFav", "Banco", fv, 180, 52);
  DBTextBancoFav = texto("DBTextBancoFav", fv, 180, 68, 240);
  rotulo("lblAgenciaFav", "Agência", fv, 430, 52);
  DBTextAgenciaFav = texto("DBTextAgenciaFav", fv, 430, 68, 90);
  rotulo("lblContaFav", "Conta", fv, 530, 52);
  DBTextContaFav = texto("DBTextContaFav", fv, 530, 68, 120);

  CriaAbasHistorico();

  CriaAbaModalidade();

  // --- events
  MontaAbaCusto();
  MontaAbaOcorrencias();
  OnCreate = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::FormCreate);
  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::FormShow);
  // The close action is passed by reference because FormClose sets it to None to keep the form
  // open.
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_GravaClick);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_NovoClick);
  // The menu entries click the toolbar buttons, so the menu and the button run one and the same
  // path.
  Grava1->OnClick = [this](ui::Component*) { B_Grava->Click(); };
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  b_parcela->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_parcelaClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::PageControl1Change);
  DBEdit1->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit);
  DBEdit7->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
  // Leaving the exchange closing amount runs the handler of the title value too, with its cost
  // rows, percentages and totals.
  DBEdit3->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
  DBEdit4->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
  dbMultaPerc->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit);
  DBEdit8->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit);
  // The limit date of the discount shares the handler of the fine, since that handler holds the
  // check of this date against the due date.
  DBDateEdit4->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit);
  dbMoraPerc->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit);
  DBEdit9->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit9Exit);
  DBEdit12->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit);
  DezeziDBCalcEdit4->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DezeziDBCalcEdit4Exit);
  DBComboBox1->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit);
  DBEdit16->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit);
  dbEdtTaxaBoleto->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit);
  DBDateEdit2->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit);
  DBDateEdit3->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit);
  DBEdit20->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
  DBEdit13->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
  DBEdit15->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
  DBEdit2->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
  DBEdit18->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
  DBEdit10->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
  edtFavorecido->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
  btnFavorecido->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick);
  b_Empresa->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick);
  B_Local->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_LocalClick);
  B_Especie->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_EspecieClick);
  b_Fornecedor->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick);
  B_Contrato->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_ContratoClick);
  b_Matricula->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick);
  b_Banco->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_BancoClick);
  b_indice->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_indiceClick);
  RG_Origem->OnEnter = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemEnter);
  RG_Origem->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemClick);
  RG_Origem->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemExit);
  // F3 in a code edit clicks its lookup button.
  struct Tecla {
    ui::DBEdit* edit;
    ui::SpeedButton* botao;
  };
  for (const Tecla& t : {Tecla{DBEdit20, b_Empresa}, Tecla{DBEdit13, B_Local}, Tecla{DBEdit15, B_Especie},
                         Tecla{DBEdit2, b_Fornecedor}, Tecla{DBEdit18, B_Contrato}, Tecla{DBEdit4, b_indice},
                         Tecla{DBEdit10, b_Banco}, Tecla{dbdtDocumento, b_Matricula}, Tecla{edtFavorecido, btnFavorecido}}) {
    // The lambda copies the button pointer; a reference to the loop variable would dangle once the
    // constructor returns.
    ui::SpeedButton* b = t.botao;
    t.edit->OnKeyDown = [b](ui::Component*, int& k, int) {
      // The Enabled test makes F3 obey the locks of the form: a field whose lookup button was
      // closed by Trava cannot be changed through the keyboard either.
      if (k == Qt::Key_F3 && b->Enabled()) b->Click();
    };
  }
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
  // Clears the global pointer when it refers to this very object; a pointer to another instance is
  // left alone.
  if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

// May be null, so the callers test it before use and then do without what depends on the list.
TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const { return F_Titulo_Pagar; }

// Dereferences MainTable without a test, so it may be called only once the form has its dataset;
// FormShow returns before the first use when there is none.
db::Field& TF_Titulo_Pagar_Detalhe::F(const char* campo) const { return MainTable->FieldByName(campo); }

// True for a record being added or changed. Writing to a field needs one of these two states, so
// the handlers either leave when it is false or call Edit() first.
bool TF_Titulo_Pagar_Detalhe::EmEdicao() const {
  return MainTable && (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit);
}

bool TF_Titulo_Pagar_Detalhe::AbertoPelaNotaEntrada() const { return NotaEntradaAberta().has_value(); }

// Gives the radio index of an origin letter, or -1 when the letter is not offered. Without the
// academic module, "C" gives -1 and "O" gives 5; with it they give 5 and 6. Callers for letters
// that may be absent test for -1 before they touch the button.
int TF_Titulo_Pagar_Detalhe::ItemOrigem(const std::string& letra) const {
  for (size_t i = 0; i < RG_Origem->Values.size(); ++i)
    if (RG_Origem->Values[i] == letra) return static_cast<int>(i);
  return -1;
}

void TF_Titulo_Pagar_Detalhe::FormCreate(ui::Component* sender) {
  TF_DetailGrid2::FormCreate(sender);
  std::vector<std::string> itens;
  // Values and the captions are filled in step, so that the index of a button finds its letter.
  // Clearing first keeps the letters from doubling if this runs again.
  RG_Origem->Values.clear();
  const bool academico = Configuracao("utiliza_academico", 1);
  for (const Origem& o : kOrigens) {
    // Leaving C out moves the origins after it: O goes from index 6 to 5 and L from 7 to 6.
    if (std::string(o.valor) == "C" && !academico) continue;
    itens.push_back(o.nome);
    RG_Origem->Values.push_back(o.valor);
  }
  RG_Origem->SetItems(itens);
  // An advance cannot be chosen by hand here. The items must be set before this line, since the
  // button does not exist earlier; A is in the table unconditionally, so no test for -1 is needed.
  RG_Origem->RadioButton(ItemOrigem("A"))->setEnabled(false);
}

// Binds the header, "Documento" and "Favorecido" to the list's record.
static void Liga(TF_Titulo_Pagar_Detalhe& d, db::DataSource* fonte) {
  struct L {
    ui::Control* c;
    const char* campo;
  };
  // Pairs each bound control with its column in the list's dataset. Typing in the form thus
  // changes the list's current record directly, with no copy between the two.
  const L ligacoes[] = {
      {d.DBText1, "SEQUENCIAL_TITULO_PAGAR"}, {d.DBEdit20, "CODIGO_EMPRESA"}, {d.DBText2, "RAZAO_SOCIAL_EMPRESA"},
      {d.DBEdit15, "CODIGO_ESPECIE"}, {d.DBText3, "DESCRICAO_ESPECIE_TITULO"}, {d.DBEdit1, "NUMERO_TITULO"},
      {d.DBEdit2, "CODIGO_FORNECEDOR"}, {d.DBText4, "RAZAO_SOCIAL_FORNECEDOR"}, {d.DBText25, "CGC_FORNECEDOR"},
      {d.DBEdit13, "CODIGO_EMPRESA_LOCAL"}, {d.DBText16, "RAZAO_SOCIAL_LOCAL"}, {d.DBEdit18, "ID_CONTRATO"},
      {d.dbdtDocumento, "DOCUMENTO"}, {d.RG_Origem, "ORIGEM"}, {d.DBText28, "COTACAO_DIA"},
      {d.DBDateEdit1, "DATA_EMISSAO"}, {d.DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"}, {d.DBDateEdit3, "DATA_VENCIMENTO"},
      {d.DBEdit7, "VALOR"}, {d.DBEdit4, "CODIGO_INDICE"}, {d.DBTextIndice, "DESCRICAO_INDICE"},
      {d.dbMultaPerc, "JUROS_MULTA"}, {d.DBEdit8, "MULTA"}, {d.dbMoraPerc, "JUROS_MORA"}, {d.DBEdit9, "MORA_DIARIA"},
      {d.DBEdit12, "VALOR_JUROS"}, {d.DezeziDBCalcEdit4, "DESCONTO"}, {d.DBComboBox1, "DESC_TIPO_DESCONTO"},
      {d.DBDateEdit4, "DATA_DESCONTO"}, {d.DBEdit16, "DESCONTO_DIARIO"}, {d.DBEdit14, "DESPESAS"},
      {d.DBEdit10, "CODIGO_BANCO"}, {d.DBTextBanco, "NOME_BANCO"}, {d.DBEdit11, "NUMERO_TITULO_BANCO"},
      {d.dbEdtTaxaBoleto, "TAXA_BOLETO"}, {d.DBTextValorLiquido, "VALOR_LIQUIDO"},
      {d.DBTextValorAtualizado, "VALOR_ATUALIZADO"}, {d.cxDBDateEdit1, "DATA_FECHAMENTO_CAMBIO"},
      {d.DBEdit3, "VALOR_FECHAMENTO_CAMBIO"}, {d.edmObservacao, "OBSERVACAO"},
      {d.edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR"}, {d.edtFavorecido, "CODIGO_FAVORECIDO"},
      {d.DBTextFavorecido, "RAZAO_FAVORECIDO"}, {d.DBTextCgcFavorecido, "CGC_FAVORECIDO"},
      {d.DBTextBancoFav, "BANCO_FAV"}, {d.DBTextAgenciaFav, "CODIGO_AGENCIA_FAV"},
      {d.DBTextContaFav, "CONTA_CORRENTE_FAV"}};
  for (const L& l : ligacoes) {
    ui::FieldLinkPtr link = ui::BindField(fonte, l.campo);
    // SetField is called on the concrete control type. A control of a type without a branch here
    // would stay unbound without any error, so a new kind of control in the table also needs its
    // own branch.
    if (auto* e = dynamic_cast<ui::DBEdit*>(l.c)) e->SetField(link);
    else if (auto* t = dynamic_cast<ui::DBText*>(l.c)) t->SetField(link);
    else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(l.c)) r->SetField(link);
    else if (auto* dt = dynamic_cast<ui::DBDateEdit*>(l.c)) dt->SetField(link);
    else if (auto* m = dynamic_cast<ui::DBMemo*>(l.c)) m->SetField(link);
    else if (auto* cb = dynamic_cast<ui::DBComboBox*>(l.c)) cb->SetField(link);
  }
}

// --- enabling helpers ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Trava(ui::Control* c, bool travar) {
  // Enabling applies to every control passed; the colour is changed only for edits, date edits and
  // memos, so buttons, combos and the origin group keep theirs. The call sets the state outright,
  // so of several calls for one control the last one decides.
  c->SetEnabled(!travar);
  if (dynamic_cast<ui::DBEdit*>(c) || dynamic_cast<ui::DBDateEdit*>(c) || dynamic_cast<ui::DBMemo*>(c))
    c->SetColor(travar ? kMenu : kJanela);
}

// The same as Trava with the flag reversed: true opens the control.
void TF_Titulo_Pagar_Detalhe::HabilitaBotao(ui::Control* c, bool habilitar) { Trava(c, !habilitar); }

// Undoes the locks of one title when the form closes, so that the next show starts from open
// controls and the rules there need not know what the former title had closed.
void TF_Titulo_Pagar_Detalhe::HabilitaTudo() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBEdit13, B_Local, DBEdit18,
           B_Contrato, dbdtDocumento, b_Matricula, RG_Origem, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit4,
           b_indice, dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DezeziDBCalcEdit4, DBComboBox1, DBDateEdit4,
           DBEdit16, DBEdit14, DBEdit10, b_Banco, DBEdit11, dbEdtTaxaBoleto, cxDBDateEdit1, DBEdit3, edmObservacao,
           edmObservacaoPagEletronico, edtFavorecido, btnFavorecido, B_Novo, b_parcela}) {
    Trava(c, false);
    // Read-only is a separate switch from enabled. AtivaDesativaControle makes the memos read-only
    // instead of disabling them, so both states have to be reset here.
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetReadOnly(false);
    if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetReadOnly(false);
    if (auto* dt = dynamic_cast<ui::DBDateEdit*>(c)) dt->SetReadOnly(false);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{b_adiciona, b_modifica, b_exclui, b_add_ocorrencia,
                                                            b_del_ocorrencia, cxGridAnexos, TabSheet5})
    c->SetEnabled(true);
  for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->Enabled = true;
  // Opens even the origins that FormCreate or FormShow closed; the next FormShow closes A and O
  // again by its own rules.
  for (int i = 0; i < static_cast<int>(RG_Origem->Items().size()); ++i) RG_Origem->RadioButton(i)->setEnabled(true);
  B_Novo->SetVisible(true);
  Novo1->Enabled = true;
}

// --- opening -----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreDados() {
  // Reopens what hangs on the title's key: settlements, costs, invoices, conversions, occurrences,
  // attachments, histories and modalities. It must run whenever the dataset moves to another
  // title, as after the instalments in b_parcelaClick, or the tabs would go on showing the former
  // one.
  const db::Value chave = F("SEQUENCIAL_TITULO_PAGAR").Value();
  Q_Baixa.Close();
  Q_Baixa.ParamByName("sequencial").SetValue(chave);
  Q_Baixa.ParamByName("HOJE").SetAsDate(std::floor(DataHoraServidor()));
  Q_Baixa.Open();
  // These five queries share the parameter name "titulo", which a query added to the list must
  // have as well.
  for (db::Query* q : {&Q_Custo_Titulo_Pagar, &Q_NotaEntrada, &Q_Conversao, &Q_HistoricoOcorrencia, &Q_TituloPagarAnexos}) {
    q->Close();
    q->ParamByName("titulo").SetValue(chave);
    q->Open();
  }
  AbreHistoricos();
  AbreModalidades();
}

// Prepares the form for the list's current record at each show. The numbered steps set the locks
// one after another and a later step overrides an earlier one, because Trava sets the state
// outright. Moving a step therefore changes which fields end up open: the forecast rule near the
// end, for one, reopens fields that the list rule has just locked.
void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component* sender) {
  TF_Titulo_Pagar* lista = Lista();
  // The form works on the list's own query. Without a list it keeps the dataset it already has,
  // and without either it leaves on the next line.
  if (lista) MainTable = &lista->Q_TituloPagar;
  if (!MainTable) return;
  if (lista) Liga(*this, &lista->DS_TituloPagar);
  // A request to remove the invoices belongs to the title on which it was confirmed and must not
  // reach the next one.
  RemoveNotasAoGravar = false;
  // 1
  pgcObservacao->SetActivePage(tbsObservacaoPagar);
  Q_Total.Close();
  Q_Total.ParamByName("Chave").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Total.Open();
  // An advance shows what compensated it under its invoices; another title only its invoices.
  const bool adiantamento = F("ORIGEM").AsString() == "A";
  // For an advance the tab holds two boxes: the invoices take a fixed height at the top and the
  // settlement types fill the rest. For another title the invoices fill the tab and the other box
  // is hidden.
  TabSheet6->SetCaption(adiantamento ? "Compensação" : "Nota Entrada");
  p_Total->SetVisible(adiantamento);
  gbTipoBaixa->SetVisible(adiantamento);
  gbTipoBaixa->SetAlign(adiantamento ? ui::Align::Client : ui::Align::Bottom);
  gbNotaEntrada->SetAlign(adiantamento ? ui::Align::Top : ui::Align::Client);
  if (adiantamento) gbNotaEntrada->SetHeight(132);
  // 2
  sql_baixa = Q_Baixa.SQL().Text();
  const db::Value calculo = LeConfiguracao("CALCULO_FATURAMENTO");
  Label6->SetCaption(!calculo.IsNull() && calculo.AsString() == "METODO_C" ? "Movimento" : "Emissão");
  // 3
  FirstTabField = RG_Origem->Enabled() ? static_cast<ui::Control*>(RG_Origem)
                  : DBEdit13->Enabled() ? static_cast<ui::Control*>(DBEdit13)
                  : DBEdit20->Enabled() ? static_cast<ui::Control*>(DBEdit20)
                                        : static_cast<ui::Control*>(DBEdit15);
  TF_DetailGrid2::FormShow(sender);
  // 4
  const db::Value plano = LeConfiguracao("plano_contas_unificado");
  // A missing setting counts as 0.
  plano_contas_unificado = plano.IsNull() ? 0 : static_cast<int>(plano.AsFloat());
  PageControl1->SetActivePage(TabSheet1);
  // 5
  for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                        "DESCONTO_DIARIO"})
    F(c).DisplayFormat = F("VALOR").DisplayFormat;
  // 6: the day's quotation of a currency that is neither the national nor the first foreign one.
  {
    const db::Value nacional = LeConfiguracao("MOEDA_NACIONAL"), estrangeira = LeConfiguracao("MOEDA_ESTRANGEIRA1");
    // The code is formatted without decimals so that it compares as text with the settings: 2.0
    // becomes "2". An empty currency gives an empty text, which hides the quotation.
    const std::string indice = Vazio(F("CODIGO_INDICE")) ? std::string() : db::FormatFloat("0", F("CODIGO_INDICE").AsFloat());
    // A currency setting that is null excludes nothing, so the quotation still shows for a code
    // that differs from the other setting.
    const bool mostra = !indice.empty() && (nacional.IsNull() || nacional.AsString() != indice) &&
                        (estrangeira.IsNull() || estrangeira.AsString() != indice);
    Label45->SetVisible(mostra);
    DBText28->SetVisible(mostra);
  }
  // 7
  ReabreDados();
  // 8
  if (EmEdicao() && Vazio(F("ORIGEM"))) F("ORIGEM").SetAsString("M");
  // 9
  {
    // A notice and nothing more: the title can still be changed after it.
    const db::Value cheque = BuscaCampo("TALVO_FIN.TITULO_PAGAR", "PEDIDO_CHEQUE", "SEQUENCIAL_TITULO_PAGAR",
                                        F("SEQUENCIAL_TITULO_PAGAR").Value());
    if (!cheque.IsNull() && cheque.AsFloat() == 1)
      ui::MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", ui::mtInformation, ui::mbOK);
  }
  // 10: block 1, by state.
  const std::optional<TNotaEntradaTitulos> nota = NotaEntradaAberta();
  // Read after step 8, which writes M into an empty origin, and then used by the rest of the
  // method.
  const std::string origem = F("ORIGEM").AsString();
  const bool notaContratoAdiantamento = origem == "M" || origem == "T" || origem == "A";
  const bool replicacao = Configuracao("utiliza_replicacao_dados", 1);
  // Under data replication the company is closed; otherwise this opens it, even if an earlier step
  // had closed it.
  auto regraReplicacao = [&] {
    Trava(DBEdit20, replicacao);
    Trava(b_Empresa, replicacao);
  };
  // Applies the user's right to change the cost split and keeps it in altera_distribuicao, which
  // AtivaDesativaControle reads in step 13. For a user without a value in the table nothing
  // changes.
  auto regraCustos = [&] {
    const db::Value altera = BuscaCampo("TALVO_RH.FUNCIONARIO", "ALTERAR_DISTRIBUICAO", "USERNAME",
                                        db::Value(Trim(UsuarioAtual())));
    if (altera.IsNull()) return;
    altera_distribuicao = altera.AsFloat() != 0;
    for (ui::Button* b : {b_adiciona, b_modifica, b_exclui}) b->SetEnabled(altera_distribuicao);
  };
  if (MainTable->State() == db::DataSetState::Insert) {
    // The origin opens for typing unless a purchase invoice is adding the title, in which case it
    // stays as the invoice set it.
    if (!nota) Trava(RG_Origem, false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2,
                                                              DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor})
      Trava(c, false);
    // The invoice tab and its label go with the origins M, T and A; RG_OrigemChange repeats the
    // rule whenever the origin changes.
    TabSheet6->SetTabVisible(notaContratoAdiantamento);
    Label32->SetVisible(notaContratoAdiantamento);
  } else if (Configuracao("APROVACAO_PAGAMENTO", 1)) {
    // A and V count as approved. This block has three cases for a stored title: not approved opens
    // the main fields, approved closes them, and an approved forecast (P) stays open without the
    // invoice tab. When approval is not in use, a stored title passes the block untouched.
    const std::string situacao = F("SITUACAO_APROVACAO").AsString();
    const bool aprovado = situacao == "A" || situacao == "V";
    if (!aprovado) {
      if (!nota) Trava(RG_Origem, false);
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                                                                b_indice, DBEdit7, DBEdit2, b_Fornecedor, DezeziDBCalcEdit4,
                                                                DBComboBox1, DBDateEdit4})
        Trava(c, false);
      TabSheet6->SetTabVisible(notaContratoAdiantamento);
      Label32->SetVisible(notaContratoAdiantamento);
      regraReplicacao();
    } else if (origem != "P") {
      // For an approved title this step leaves the number and the two observations open and closes
      // value, dates, currency, supplier and discount. Step 13 can still close more.
      Trava(DBEdit13, true);
      Trava(B_Local, true);
      if (!nota) Trava(RG_Origem, true);
      Trava(DBEdit15, true);
      Trava(B_Especie, true);
      Trava(DBEdit1, false);
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                                                                DBEdit2, b_Fornecedor, DezeziDBCalcEdit4, DBComboBox1,
                                                                DBDateEdit4})
        Trava(c, true);
      TabSheet6->SetTabVisible(true);
      edmObservacao->SetReadOnly(false);
      edmObservacaoPagEletronico->SetReadOnly(false);
      regraReplicacao();
      regraCustos();
    } else {
      // A forecast can be changed after approval too, so its main fields are opened here.
      if (!nota) Trava(RG_Origem, false);
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                                                                b_indice, DBEdit7})
        Trava(c, false);
      TabSheet6->SetTabVisible(false);
      regraReplicacao();
      regraCustos();
    }
  }
  if (!F("DATA_INTEGRACAO").IsNull() && !Zero(F("NUMERO_RECNO_DATAFLEX")) && !nota) Trava(RG_Origem, false);
  // 11
  gerou_parcela = 0;
  // 12: a title the purchase invoice adds.
  if (nota) {
    // A title that comes from an invoice is entered one at a time: the new button and its menu
    // entry are hidden and the origin is fixed.
    B_Novo->SetVisible(false);
    Novo1->Visible = false;
    RG_Origem->SetEnabled(false);
    v_nota_entrada_fechado = nota->v_nota_entrada_fechado;
    // The invoice gave no due date, so whatever dates the new record holds are emptied and the
    // user has to type them.
    if (nota->flag == "Adiciona" && Trim(nota->InsereDataVencimentoTitulo).empty() && EmEdicao()) {
      F("DATA_VENCIMENTO_ORIGINAL").Clear();
      F("DATA_VENCIMENTO").Clear();
    }
    if (nota->flag == "Adiciona" || nota->flag == "AdicionaImpostoRetido") {
      // The exits are run by code because nobody leaves these fields: they check that the
      // companies are permitted and fill their names. The original due date then gets the focus.
      DBEdit13Exit(DBEdit13);
      DBEdit20Exit(DBEdit20);
      if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    }
  }
  // 13
  AtivaDesativaControle();
  // Under the "METODO_C" billing, what the stored row says about its integration,
  // approval and due date opens the local company (and, integrated, the supplier).
  if (!calculo.IsNull() && calculo.AsString() == "METODO_C") {
    // The test reads the row as stored, not the record on screen, so changes not yet saved do not
    // affect it. PRAZO is 1 when the original due date lies beyond tomorrow: due tomorrow gives 0,
    // due the day after gives 1.
    auto q = Consulta(
        "SELECT NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO,"
        " CASE WHEN TRUNC(DATA_VENCIMENTO_ORIGINAL) > TRUNC(SYSDATE) + 1 THEN 1 ELSE 0 END PRAZO"
        " FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
        {{"CHAVE", F("SEQUENCIAL_TITULO_PAGAR").Value()}});
    // A title not saved yet has no row; this flag guards the reads of the query's fields that
    // follow.
    const bool existe = !q->IsEmpty();
    const bool integrado = existe && !q->FieldByName("NUMERO_RECNO_DATAFLEX").IsNull();
    if (integrado)
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor}) Trava(c, false);
    // A new title has no stored row: the integration alone opens its local company.
    if (MainTable->State() == db::DataSetState::Edit) {
      // One reason is enough to open the local company: integration, a due date beyond tomorrow,
      // the list's titulo flag or approval status N. With none of them it is closed, even if step
      // 13 has opened it.
      const bool local = integrado || (existe && q->FieldByName("PRAZO").AsInteger() == 1) ||
                         (lista && lista->titulo) || (existe && q->FieldByName("SITUACAO_APROVACAO").AsString() == "N");
      Trava(DBEdit13, !local);
      Trava(B_Local, !local);
    }
  }
  // 14: return mode.
  if (lista && lista->utiliza_devolucao == 1 && EmEdicao()) {
    // In return mode the list supplies company, supplier and amount, and they are written over
    // whatever the record holds. This needs a record in edit or insert, as tested above.
    F("CODIGO_EMPRESA").SetAsFloat(lista->v_EmpresaDevolucao);
    F("CODIGO_FORNECEDOR").SetAsFloat(lista->v_ClienteDevolucao);
    F("RAZAO_SOCIAL_FORNECEDOR")
        .SetValue(BuscaCampo("TALVO_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", db::Value(lista->v_ClienteDevolucao)));
    F("VALOR").SetAsFloat(lista->v_ValorDevolucao);
    F("DATA_EMISSAO").SetAsDateTime(DataHoraServidor());
    // A return makes a single title, so the button for a further one is closed.
    B_Novo->SetEnabled(false);
    Novo1->Enabled = false;
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  }
  // 15: block 3.
  if (DBEdit4->Enabled()) {
    // The currency is locked once the title has a settlement. The outer test matters: Trava with
    // false would open the field, so a currency already closed by an earlier rule must not get
    // here.
    const bool pago = !Q_Baixa.IsEmpty();
    Trava(DBEdit4, pago);
    Trava(b_indice, pago);
  }
  if (MainTable->State() == db::DataSetState::Insert) {
    // A new title opens its company even under replication, where step 13 had closed it. For
    // origin M the rule near the end closes it again.
    Trava(DBEdit20, false);
    Trava(b_Empresa, false);
  }
  // Depends on the company and the origin in the record, so it runs after the steps that may write
  // them.
  DefineLocalCobrancaUsuario();
  if (origem != "O") {
    // Conversion titles are not made by hand: the choice is closed for every other title, and a
    // title that already has this origin gets the whole group closed.
    if (const int i = ItemOrigem("O"); i >= 0) RG_Origem->RadioButton(i)->setEnabled(false);
  } else {
    RG_Origem->SetEnabled(false);
  }
  if (EmEdicao())
    if (const int i = ItemOrigem("L"); i >= 0) RG_Origem->RadioButton(i)->setEnabled(false);
  if (origem == "L") {
    // A payroll title is closed for typing, apart from the observation for electronic payment that
    // is opened after the loop.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12,
             DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, b_Empresa, B_Local,
             B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit1, DBDateEdit2, DBDateEdit3,
             DBDateEdit4, edmObservacao, DBComboBox1, DezeziDBCalcEdit4, RG_Origem})
      Trava(c, true);
    Trava(edmObservacaoPagEletronico, false);
  }
  // May put the record into edit: for a title in the national currency it empties the exchange
  // closing fields when they hold something.
  AjustaPainelFechamentoCambio();
  if (const int i = ItemOrigem("A"); i >= 0) RG_Origem->RadioButton(i)->setEnabled(false);
  if (origem == "A") {
    // An advance keeps its origin and supplier and cannot be split into instalments.
    for (ui::Control* c : std::initializer_list<ui::Control*>{RG_Origem, DBEdit2, b_Fornecedor, b_parcela}) Trava(c, true);
  }
  desabilita_origem_avulso();
  if (MainTable->State() == db::DataSetState::Edit && lista && lista->Visible()) {
    // For an existing title opened from a visible list, the identifying fields, dates, value and
    // discount are closed, whatever the approval block opened. habilita_origem_previsao below
    // reopens some of them for a forecast.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2,
                                                              b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                                                              DBEdit11, RG_Origem, DezeziDBCalcEdit4, DBDateEdit4})
      Trava(c, true);
  }
  if (v_nota_entrada_fechado || !Zero(F("SEQUENCIAL_TRIBUTACAO_ENTRADA"))) {
    // Both containers are switched off first and the exceptions are opened after; in the other
    // order the exceptions would be lost.
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    // A cost row or a modality of the invoice's title may still be changed, none added or removed.
    b_modifica->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_adiciona, b_parcela, SpeedButton3, b_exclui}) Trava(c, true);
    if (v_nota_entrada_fechado) {
      Trava(DezeziDBCalcEdit4, true);
      Trava(DBComboBox1, true);
    } else {
      edmObservacao->SetReadOnly(false);
      edmObservacaoPagEletronico->SetReadOnly(false);
      // Closed by the loop just above and opened again here, so the modality button stays closed
      // only for a closed invoice.
      SpeedButton3->SetEnabled(true);
      TabSheet5->SetEnabled(true);
      b_add_ocorrencia->SetEnabled(true);
      b_del_ocorrencia->SetEnabled(true);
    }
  }
  // Has to come after the list rule and the invoice rule above, because it opens fields that they
  // close.
  habilita_origem_previsao();
  // A contract title offers no button for a new title.
  if (origem == "T") {
    B_Novo->SetVisible(false);
    B_Novo->SetEnabled(false);
    Novo1->Visible = false;
    Novo1->Enabled = false;
  }
  // Company and supplier of an invoice title are fixed. This comes after the step that opens the
  // company of a new title and wins over it.
  if (origem == "M")
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}) Trava(c, true);
  // Near the end, so that the list's own rule on the emission date overrides what the earlier
  // steps did with it.
  AjustaDataEmissao();
  // The contract and enrolment fields follow the origin.
  RG_OrigemChange(RG_Origem);
}

// Sets the fields by the flag AtivaOuDesativa, which tells whether the user may change the title.
// The first half opens them and returns; the rest closes them. Either way the company follows the
// replication setting, and an origin fixed by an open invoice is not touched.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
  const bool nota = AbertoPelaNotaEntrada();
  const bool replicacao = Configuracao("utiliza_replicacao_dados", 1);
  // The amount and bank fields that both halves treat alike, once with false and once with true.
  const std::initializer_list<ui::Control*> valores = {DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9,
                                                        DBEdit16, DBEdit10, DBEdit11, DBEdit14, b_indice, b_Banco};
  if (AtivaOuDesativa) {
    Trava(DBEdit20, replicacao);
    Trava(b_Empresa, replicacao);
    Trava(DBEdit13, false);
    Trava(B_Local, false);
    if (!nota) {
      RG_Origem->SetEnabled(true);
      B_Novo->SetVisible(true);
      Novo1->Enabled = true;
    }
    for (ui::Control* c : valores) Trava(c, false);
    Trava(b_parcela, false);
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_Matricula, dbEdtTaxaBoleto}) Trava(c, false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_adiciona, b_modifica, b_exclui, b_add_ocorrencia,
                                                              b_del_ocorrencia, cxGridAnexos})
      c->SetEnabled(true);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->Enabled = true;
    return;
  }
  Trava(DBEdit13, true);
  Trava(B_Local, true);
  if (!nota) RG_Origem->SetEnabled(false);
  // The instalment button stays open for a closed title as well; b_parcelaClick then skips the
  // save that it makes for a title open to changes.
  Trava(b_parcela, false);
  // The cost rows of an approved title only for a user who may change them.
  for (ui::Button* b : {b_adiciona, b_modifica, b_exclui})
    if (!altera_distribuicao) b->SetEnabled(false);
  for (ui::MenuItem* m : {Novo1, Adiciona1, Modifica1, Exclui1}) m->Enabled = false;
  B_Novo->SetEnabled(false);
  for (ui::Control* c : valores) Trava(c, true);
  Trava(dbEdtTaxaBoleto, true);
  Trava(DBEdit20, replicacao);
  Trava(b_Empresa, replicacao);
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit1, DBDateEdit2,
                                                            DBDateEdit3, DBEdit7, DezeziDBCalcEdit4, DBComboBox1, DBDateEdit4,
                                                            DBEdit1, b_Matricula})
    Trava(c, true);
  // The memos are made read-only while the fields above are disabled, so whoever reopens them must
  // reset read-only and not just Enabled.
  edmObservacao->SetReadOnly(true);
  edmObservacaoPagEletronico->SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaOrigens() {
  // The buttons are addressed by index, so nothing can be done before FormCreate has filled the
  // group and FormShow has bound the dataset.
  if (!MainTable || RG_Origem->Items().empty()) return;
  const bool academico = Configuracao("utiliza_academico", 1);
  if (F("ORIGEM").AsString() == "O") {
    RG_Origem->SetEnabled(false);
  } else {
    // With the academic module this closes O here and L below. Without it "C" is not in the list,
    // ItemOrigem gives -1 and nothing happens here, while O is closed below.
    const int i = ItemOrigem(academico ? "O" : "C");
    if (i >= 0) RG_Origem->RadioButton(i)->setEnabled(false);
  }
  const int j = ItemOrigem(academico ? "L" : "O");
  if (j >= 0) RG_Origem->RadioButton(j)->setEnabled(false);
  // The advance can be chosen only when AdiantamentoFornecedorDetalhe is set.
  if (const int a = ItemOrigem("A"); a >= 0) RG_Origem->RadioButton(a)->setEnabled(AdiantamentoFornecedorDetalhe);
  desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
  TF_Titulo_Pagar* lista = Lista();
  // Applies to a title opened from a visible list; from elsewhere the origins stay as the other
  // rules left them.
  if (!lista || !lista->Visible() || !MainTable) return;
  const std::string origem = F("ORIGEM").AsString();
  // For a title of origin D or P the loop leaves a single choice among the first seven buttons,
  // index 3, which is D. A forecast can thus become another expense but nothing else. Index 3 is D
  // with or without the academic origin, since C comes after it.
  if (origem != "D" && origem != "P") return;
  for (int i = 0; i <= 6 && i < static_cast<int>(RG_Origem->Items().size()); ++i)
    RG_Origem->RadioButton(i)->setEnabled(i == 3);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
  // Works on a stored forecast in edit; a new one is covered by the insert rules in FormShow.
  if (!MainTable || MainTable->State() != db::DataSetState::Edit || F("ORIGEM").AsString() != "P") return;
  const std::string situacao = F("SITUACAO_APROVACAO").AsString();
  // The status must be N or V. With any other, A included, the fields stay as the earlier steps
  // left them.
  if (situacao != "N" && situacao != "V") return;
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie, RG_Origem})
    Trava(c, false);
  edmObservacao->SetReadOnly(false);
  edmObservacaoPagEletronico->SetReadOnly(false);
  // As in desabilita_origem_avulso, D is the only choice left among the first seven origins.
  for (int i = 0; i <= 6 && i < static_cast<int>(RG_Origem->Items().size()); ++i)
    RG_Origem->RadioButton(i)->setEnabled(i == 3);
}

void TF_Titulo_Pagar_Detalhe::DefineLocalCobrancaUsuario() {
  // The fixed collection place concerns invoice titles; for the other origins neither the field
  // nor its lock is touched.
  if (!MainTable || F("ORIGEM").AsString() != "M") return;
  auto q = Consulta(
      "SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM TALVO_FIN.PARAMETRO_LOCAL_COBRANCA P"
      " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL"
      " WHERE P.CODIGO_EMPRESA = :e AND UPPER(P.USUARIO) = UPPER(USER)",
      {{"e", F("CODIGO_EMPRESA").Value()}});
  const bool linha = !q->IsEmpty();
  // A new title takes the place set for its company and the database user. A stored title takes it
  // only when it has none, so a place already saved is not replaced.
  if (linha && EmEdicao() && (MainTable->State() == db::DataSetState::Insert || Zero(F("CODIGO_EMPRESA_LOCAL")))) {
    F("CODIGO_EMPRESA_LOCAL").SetValue(q->Fields(0).Value());
    F("RAZAO_SOCIAL_LOCAL").SetValue(q->Fields(1).Value());
  }
  // The place is closed when it is prescribed and opened when no row exists, so this call can undo
  // a lock set before it. Callers that want it closed must lock it afterwards.
  Trava(DBEdit13, linha);
  Trava(B_Local, linha);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
  TF_Titulo_Pagar* lista = Lista();
  // Without a list or a dataset the emission date is closed; otherwise the list decides from the
  // record.
  Trava(DBDateEdit1, !(lista && MainTable && lista->habilitarDataEmissao(*MainTable)));
}

// --- saving and closing -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RemoveNotas() {
  // Does nothing until the user has confirmed the removal in RG_OrigemClick, which merely sets the
  // flag. The database is changed here, as part of the save.
  if (!RemoveNotasAoGravar) return;
  db::Database& base = DataModule_Library->Database1;
  db::Query q(&base);
  q.SQL().SetText("UPDATE /*PRG #4044*/ TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :t");
  q.ParamByName("t").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  q.ExecSQL();
  // The query is used again with a new text, so its parameter is set again before it runs.
  q.SQL().SetText("DELETE /*PRG #4044*/ FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :t");
  q.ParamByName("t").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  q.ExecSQL();
  // Cleared after both statements have run. If one of them throws, the request stays and the next
  // save tries again.
  RemoveNotasAoGravar = false;
}

void TF_Titulo_Pagar_Detalhe::Grava() {
  // The minimum term is kept on every save of a title the clerk may change.
  if (AtivaOuDesativa && MainTable && !TestaPrazoMinimo()) ui::Abort();
  // Reached only when the minimum term holds or the title is closed to changes; ui::Abort above
  // leaves the method before anything is written.
  TF_DetailGrid2::Grava();
  ReleLinhaDaLista();
}

void TF_Titulo_Pagar_Detalhe::ReleLinhaDaLista() {
  TF_Titulo_Pagar* lista = Lista();
  // Reads the row again only when the form works on the list's own query; over another dataset the
  // list has nothing to refresh.
  if (lista && MainTable == &lista->Q_TituloPagar) lista->ReleLinhaAtual();
}

// Saves a dataset in a fixed order: post the record, apply the updates, remove the invoices if
// asked, commit the updates, refresh the list row and go back to edit. The removal stands before
// CommitUpdates, so an error in it leaves the method while the updates are still uncommitted.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& dataset) {
  try {
    if (dataset.State() == db::DataSetState::Insert || dataset.State() == db::DataSetState::Edit) dataset.Post();
    dataset.ApplyUpdates();
    RemoveNotas();
    dataset.CommitUpdates();
    // The method takes any dataset, and the list row matters only for the title itself.
    if (&dataset == MainTable) ReleLinhaDaLista();
    dataset.Edit();
  } catch (...) {
    // An error after Post leaves the record in browse. It is put back into edit so that the user
    // can correct it and save again, and the error goes on to the caller. An empty dataset has
    // nothing to edit.
    if (dataset.State() == db::DataSetState::Browse && !dataset.IsEmpty()) dataset.Edit();
    throw;
  }
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(ui::Component*) {
  // The two required fields are tested before anything is written; the form stays open when one is
  // missing.
  if (Vazio(F("NUMERO_TITULO"))) {
    ui::MessageDlg("Numero do Titulo Precisa Ser Preenchido !", ui::mtError, ui::mbOK);
    return;
  }
  if (Vazio(F("CODIGO_ESPECIE"))) {
    ui::MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", ui::mtError, ui::mbOK);
    return;
  }
  if (!EmEdicao()) MainTable->Edit();
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    // This path calls Gravar directly and so passes by Grava, which holds the minimum-term test;
    // the test is therefore repeated here.
    if (AtivaOuDesativa && !TestaPrazoMinimo()) return;
    Gravar(*MainTable);
    Close();
    return;
  }
  Grava();
  Close();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(ui::Component* sender) {
  // The cost rows of the present title are completed before the check of the split, because the
  // check looks at them. A split that fails aborts, and no new title is begun.
  GeraCustoTituloPagar();
  if (!Verifica_Rateio()) ui::Abort();
  if (!EmEdicao()) MainTable->Edit();
  TF_DetailGrid2::B_NovoClick(sender);
  b_parcela->SetEnabled(true);
  if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
  // The new title is typed in the same open form, so the company and the fields below, which the
  // former title may have closed, are opened here by hand.
  DBEdit20->SetEnabled(true);
  DBEdit20->SetReadOnly(false);
  DBEdit20->SetColor(kJanela);
  for (ui::Control* c : std::initializer_list<ui::Control*>{b_Empresa, DezeziDBCalcEdit4, DBDateEdit4, edmObservacao,
                                                            edmObservacaoPagEletronico})
    c->SetEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(ui::Component*) {
  if (Vazio(F("VALOR"))) {
    ui::MessageDlg("Valor deve ser digitado !", ui::mtError, ui::mbOK);
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    return;
  }
  // Makes sure the title has its cost rows before it is saved and handed to the instalment dialog.
  GeraCustoTituloPagar();
  // Saves what was typed before the instalments are generated. A settled title, one closed to
  // changes or one not in edit is not saved here.
  if (AtivaOuDesativa && F("DATA_BAIXA").IsNull() && EmEdicao()) Grava();
  TF_GerarParcelasContasPagar* dlg = F_GerarParcelasContasPagar;
  // One dialog is reused. It is created, with this form as its owner, when none exists yet.
  if (!dlg) dlg = ui::Form::Create<TF_GerarParcelasContasPagar>(this);
  dlg->Edit1->SetText("1");
  dlg->Label7->SetCaption(db::FormatFloat("##,###,##0.00", F("VALOR").AsFloat()));
  // A missing original due date is passed to the dialog as 0.
  dlg->cxDateEdit1->SetDate(F("DATA_VENCIMENTO_ORIGINAL").IsNull() ? 0 : F("DATA_VENCIMENTO_ORIGINAL").AsDateTime());
  dlg->DezeziRadioGroup1->SetItemIndex(2);
  // Noted before the dialog runs, so that the same title can be opened again afterwards.
  const double atual = F("SEQUENCIAL_TITULO_PAGAR").AsFloat();
  dlg->ShowModal();
  // The detail goes on over the last instalment written.
  if (TF_Titulo_Pagar* lista = Lista()) {
    // A v_new_sequencial of 0 means that the dialog wrote no instalment. Example: with title 500
    // open, an 803 written by the dialog moves the form to 803, while 0 brings it back to 500.
    AbreTituloPagar(*lista, dlg->v_new_sequencial != 0 ? dlg->v_new_sequencial : atual);
    if (!EmEdicao()) MainTable->Edit();
    ReabreDados();
  }
  // Tells FormClose to reset the list's filters and search again.
  gerou_parcela = 1;
}

// Tests that enough days lie between emission and due date. The minimum comes from the local
// company, is replaced by that of a commitment in the cost rows, and is waived for converted
// titles and for due dates released to the user. On failure it shows the message, moves the focus
// and returns false; the callers decide whether to abort or just stay.
bool TF_Titulo_Pagar_Detalhe::TestaPrazoMinimo() {
  // With either date missing there is no term to measure, and the title passes.
  if (F("DATA_VENCIMENTO").IsNull() || F("DATA_EMISSAO").IsNull()) return true;
  const db::Value minimoEmpresa =
      BuscaCampo("TALVO_FIN.PARAMETROS", "dias_minimo_vencimento", "codigo_empresa", F("CODIGO_EMPRESA_LOCAL").Value());
  double minimo = minimoEmpresa.IsNull() ? 0 : minimoEmpresa.AsFloat();
  // Whole days. Issued on the 10th and due on the 15th gives 5, which fails a minimum of 7; due on
  // the 17th gives 7, which passes.
  const double prazo = Dia(F("DATA_VENCIMENTO")) - Dia(F("DATA_EMISSAO"));
  // A commitment's own minimum (0 or more) takes the company's place.
  auto e = Consulta(
      "SELECT MIN(PE.DIAS_MINIMO_VENCIMENTO) FROM TALVO_FIN.PARAMETROS_EMPENHO PE"
      " JOIN TALVO_FIN.CUSTO_TITULO_PAGAR C ON C.CODIGO_EMPENHO = PE.CODIGO_EMPENHO"
      " WHERE C.SEQUENCIAL_TITULO_PAGAR = :t"
      "   AND PE.ID_PARAMETRO = (SELECT MAX(P.ID_PARAMETRO) FROM TALVO_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :e)",
      {{"t", F("SEQUENCIAL_TITULO_PAGAR").Value()}, {"e", F("CODIGO_EMPRESA").Value()}});
  // MIN without matching rows still returns one row, with null in it, and null keeps the company's
  // minimum. A 0 is a real value here: it replaces the company's minimum and so switches the test
  // off.
  if (!e->Fields(0).IsNull() && e->Fields(0).AsFloat() >= 0) minimo = e->Fields(0).AsFloat();
  if (minimo <= 0 || prazo >= minimo) return true;
  // Opened again with the current key, because the dataset may have moved to another title since
  // the last opening.
  Q_Conversao.Close();
  Q_Conversao.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Conversao.Open();
  if (!Q_Conversao.IsEmpty()) return true;
  // A due date released for the user passes.
  if (!F("CODIGO_FORNECEDOR").IsNull() &&
      LiberaVencimentoPagar(F("NUMERO_TITULO").AsString(), UsuarioAtual(), F("CODIGO_EMPRESA").AsFloat(),
                            F("CODIGO_FORNECEDOR").AsFloat(), F("DATA_VENCIMENTO").AsDateTime()) == 1)
    return true;
  ui::MessageDlg("O prazo de vencimento deve ser maior que " + db::FormatFloat("0", minimo) + " dias!",
                 ui::mtInformation, ui::mbOK);
  // The tab is brought forward first, as a field on a hidden page cannot take the focus.
  PageControl1->SetActivePage(TabSheet1);
  if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
  return false;
}

void TF_Titulo_Pagar_Detalhe::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TF_Titulo_Pagar* lista = Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  // Asks about changes only when the updates are cached and something is pending or differs;
  // otherwise it goes straight on to the split check.
  if (MainTable && MainTable->CachedUpdates() && (MainTable->UpdatesPending() || DadosAlterados(MainTable))) {
    if (devolucao) {
      // Return mode asks its own question and saves here, with the minimum-term test in front. An
      // answer of no goes on with the closing, and the Cancel at the end drops an edit still open.
      if (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        if (AtivaOuDesativa && !TestaPrazoMinimo()) {
          action = ui::CloseAction::None;
          return;
        }
        if (EmEdicao()) MainTable->Post();
        MainTable->ApplyUpdates();
        RemoveNotas();
      }
    } else {
      // Outside return mode the base class handles the question. It may set the action to None,
      // which is respected before anything else is done.
      TDetailGridBase::FormClose(sender, action);
      if (action == ui::CloseAction::None) return;
    }
  }
  if (AtivaOuDesativa) {
    // A title open to changes cannot be left while its cost split fails the check. A title being
    // added by an invoice is exempt.
    if (!AbertoPelaNotaEntrada() && !Verifica_Rateio()) {
      action = ui::CloseAction::None;
      return;
    }
    if (gerou_parcela == 1 && lista) {
      // After instalments were made, the list is closed, its filters are set back and a search is
      // clicked. The click comes last because it works with the filters as they stand at that
      // moment.
      lista->Q_TituloPagar.Close();
      lista->Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
      lista->SelecionaEmpresa(0);
      lista->CheckBox1->SetChecked(true);
      lista->CheckBox2->SetChecked(false);
      lista->CheckBox3->SetChecked(false);
      lista->ComboBox1->SetItemIndex(0);
      lista->ComboBox2->SetItemIndex(0);
      lista->Word_Search->SetText("");
      lista->B_Pesquisa->Click();
    }
  }
  // Reached only when the closing is accepted. A refused close returns earlier and leaves the
  // locks of the title on screen in place.
  HabilitaTudo();
  RemoveNotasAoGravar = false;
  if (EmEdicao()) MainTable->Cancel();
}

// --- amounts ---------------------------------------------------------------------------------

double TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() {
  // A settled title has nothing left to pay.
  if (!F("DATA_BAIXA").IsNull()) return 0;
  // The server's day: a workstation with a wrong clock must not charge or forgive a day.
  const double hoje = Hoje();
  const double valor = F("VALOR").AsFloat();
  const double abatimento = F("ABATIMENTO").AsFloat();
  // A rebate lowers the base when it is positive; a negative one is ignored and does not raise it.
  const double base = valor - (abatimento > 0 ? abatimento : 0);
  // No fine, interest or daily discount without an issued due date.
  const bool temVencimento = !F("DATA_VENCIMENTO_ORIGINAL").IsNull();
  const double vencimento = temVencimento ? Dia(F("DATA_VENCIMENTO_ORIGINAL")) : 0;
  double referencia = vencimento;
  // Day 0 of the date count is a Saturday and gives 7, day 1 gives 1 (Sunday) and day 2 gives 2
  // (Monday). Without a due date the 0 used here is harmless, as the test below requires
  // temVencimento.
  const int semanaHoje = DiaDaSemana(hoje), semanaVencimento = DiaDaSemana(vencimento);
  // A title due at the weekend may be paid on Monday without charges. Due on Saturday, day 7: on
  // Monday, day 9, the reference becomes 9 and the title is not late. On Tuesday, day 10, the
  // shift no longer applies, the reference is 7 again and three days are charged.
  if (temVencimento && semanaHoje == 2) {  // Monday
    if (semanaVencimento == 7) referencia = vencimento + 2;
    else if (semanaVencimento == 1) referencia = vencimento + 1;
  }
  const bool atrasado = temVencimento && hoje > referencia;
  const double multa = atrasado && F("MULTA").AsFloat() > 0 ? F("MULTA").AsFloat() : 0;
  // Interest runs per day past the reference: 3 days at 1.50 make 4.50. Fine and interest both
  // need a late title and a positive amount.
  const double juros = atrasado && F("MORA_DIARIA").AsFloat() > 0 ? (hoje - referencia) * F("MORA_DIARIA").AsFloat() : 0;
  // Fixed interest is added whether the title is late or not.
  const double jurosFixo = F("VALOR_JUROS").AsFloat() > 0 ? F("VALOR_JUROS").AsFloat() : 0;
  double desconto = 0;
  // The discount still holds on its limit day. A percentage is taken from the full value and not
  // from the value less the rebate: 5 on a value of 1000 gives 50, even with a rebate of 100.
  if (!F("DATA_DESCONTO").IsNull() && Dia(F("DATA_DESCONTO")) >= hoje && F("DESCONTO").AsFloat() > 0)
    desconto = F("DESC_TIPO_DESCONTO").AsString() == "%" ? F("DESCONTO").AsFloat() / 100 * valor : F("DESCONTO").AsFloat();
  // Rewards payment before the due date: 4 days early at 2.00 a day give 8.00. On the due date
  // itself it is zero.
  const double descontoDiario = temVencimento && vencimento > hoje && F("DESCONTO_DIARIO").AsFloat() > 0
                                    ? F("DESCONTO_DIARIO").AsFloat() * (vencimento - hoje)
                                    : 0;
  const double bruto = base + multa + juros + jurosFixo;
  double liquido;
  // Without a rebate both discounts are subtracted. With one, only a single discount applies and
  // the limited one comes first. Example: value 1000, rebate 100, discount 50, daily discount 8,
  // not late: 900 - 50 = 850, and the 8 is not used. Without the rebate it would be 1000 - 50 - 8
  // = 942.
  if (abatimento <= 0)
    liquido = bruto - desconto - descontoDiario;
  else
    liquido = desconto > 0 ? bruto - desconto : bruto - descontoDiario;
  // The bank slip fee is added last, so no discount reduces it.
  return liquido + F("TAXA_BOLETO").AsFloat();
}

// Refreshes both derived amounts: the updated value from the database and the net value from the
// fields on screen. The exits call it after changing an amount, so it has to follow their own
// assignments.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
  Q_ValorAtualizado.Close();
  Q_ValorAtualizado.ParamByName("sequencial_titulo_pagar").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_ValorAtualizado.Open();
  // Without an edit in progress the query is refreshed and the record stays untouched.
  if (!EmEdicao()) return;
  // A title that is not stored yet has no row in the query and gets 0.
  F("VALOR_ATUALIZADO").SetAsFloat(Q_ValorAtualizado.IsEmpty() ? 0 : Q_ValorAtualizado.Fields(0).AsFloat());
  F("VALOR_LIQUIDO").SetAsFloat(CalculaValorLiquidoTitulo());
}

double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(const db::Value& indice, const db::Value& dia) {
  // A missing day, or one of 0 or less, falls back to the server's day; a given day loses its time
  // part.
  const double data = dia.IsNull() || dia.AsFloat() <= 0 ? std::floor(DataHoraServidor()) : std::floor(dia.AsFloat());
  auto q = Consulta("SELECT TALVO_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL",
                    {{"INDICE", indice}, {"DATA", db::Value(data), true}});
  // Without a rate the result is 1, which leaves an amount unchanged when it is multiplied.
  if (q->IsEmpty() || q->Fields(0).IsNull()) return 1;
  return q->Fields(0).AsFloat();
}

std::string TF_Titulo_Pagar_Detalhe::BuscaCifraMoeda(const db::Value& indice) {
  auto q = Consulta("SELECT CIFRA FROM TALVO_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA", {{"CODIGO_MOEDA", indice}});
  // An unknown currency gives an empty symbol and no error.
  return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

void TF_Titulo_Pagar_Detalhe::AjustaPainelFechamentoCambio() {
  bool visivel = false;
  // Whatever fails while the setting is read or the code compared only hides the panel; the error
  // does not reach the user.
  try {
    const db::Value nacional = LeConfiguracao("moeda_nacional");
    // The panel needs a known national currency, a currency on the title, and the two to differ;
    // with either missing it is hidden.
    visivel = !nacional.IsNull() && !Vazio(F("CODIGO_INDICE")) &&
              db::FormatFloat("0", F("CODIGO_INDICE").AsFloat()) != Trim(nacional.AsString());
  } catch (...) {
    visivel = false;
  }
  pnlFechamentoCambio->SetVisible(visivel);
  if (visivel) return;
  // A national-currency title carries no exchange closing.
  const bool limpar = !F("DATA_FECHAMENTO_CAMBIO").IsNull() || F("VALOR_FECHAMENTO_CAMBIO").IsNull() ||
                      F("VALOR_FECHAMENTO_CAMBIO").AsFloat() != 0;
  // Leaves when nothing has to be emptied, so that opening such a title does not put it into edit
  // for no reason. A null closing amount does count as something to do, because it is set to 0.
  if (!limpar) return;
  if (!EmEdicao()) MainTable->Edit();
  F("DATA_FECHAMENTO_CAMBIO").Clear();
  F("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(ui::Component*) {
  // Turns the percentage into an amount: 2 percent of 1500 gives 30. With no percentage the fine
  // typed by hand is left alone. DBEdit7Exit calls this again when the value changes, so the
  // amount follows it.
  if (EmEdicao() && F("JUROS_MULTA").AsFloat() > 0)
    F("MULTA").SetAsFloat(F("JUROS_MULTA").AsFloat() * F("VALOR").AsFloat() / 100);
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(ui::Component*) {
  // The limit may equal the due date but not pass it. A later one is cleared, so that the net
  // amount computed at the end no longer counts the discount.
  if (!F("DATA_DESCONTO").IsNull() && !F("DATA_VENCIMENTO").IsNull() && Dia(F("DATA_DESCONTO")) > Dia(F("DATA_VENCIMENTO"))) {
    ui::MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                   ui::mtInformation, ui::mbOK);
    if (!EmEdicao()) MainTable->Edit();
    F("DATA_DESCONTO").Clear();
    if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
  }
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(ui::Component*) {
  if (!EmEdicao()) return;
  // 0.1 percent of 1500 gives 1.50 a day; without a percentage the daily amount typed by hand
  // stays.
  if (F("JUROS_MORA").AsFloat() > 0) F("MORA_DIARIA").SetAsFloat(F("JUROS_MORA").AsFloat() * F("VALOR").AsFloat() / 100);
  // Daily and fixed interest exclude each other, and here the daily one wins. DBEdit12Exit does
  // the reverse, so the field left last decides.
  if (!Zero(F("MORA_DIARIA")) && !Zero(F("VALOR_JUROS"))) F("VALOR_JUROS").SetAsFloat(0);
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(ui::Component*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(ui::Component*) {
  if (!EmEdicao()) return;
  if (!Zero(F("VALOR_JUROS")) && !Zero(F("MORA_DIARIA"))) {
    F("MORA_DIARIA").SetAsFloat(0);
    // The percentage has to go together with the daily amount, or dbMoraPercExit would compute it
    // anew and then clear the fixed interest.
    F("JUROS_MORA").SetAsFloat(0);
  }
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DezeziDBCalcEdit4Exit(ui::Component*) {
  if (!EmEdicao()) return;
  // A discount needs its type and limit date, so both are opened and the focus goes to the type.
  // The daily discount is set to 0, as the two are alternatives. Without a discount the limit date
  // is cleared, its fields are closed and the focus moves to the daily discount.
  if (!Zero(F("DESCONTO"))) {
    DBDateEdit4->SetEnabled(true);
    DBComboBox1->SetEnabled(true);
    if (DBComboBox1->CanFocus()) DBComboBox1->SetFocus();
    if (!Zero(F("DESCONTO_DIARIO"))) F("DESCONTO_DIARIO").SetAsFloat(0);
  } else {
    F("DATA_DESCONTO").Clear();
    DBDateEdit4->SetEnabled(false);
    DBComboBox1->SetEnabled(false);
    if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
  }
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(ui::Component*) {
  if (!EmEdicao()) return;
  // Repeats the rule of the discount field when the type is left, with the focus going on to the
  // limit date. The discount value may have changed since that field was last left.
  if (!Zero(F("DESCONTO"))) {
    DBDateEdit4->SetEnabled(true);
    if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
    if (!Zero(F("DESCONTO_DIARIO"))) F("DESCONTO_DIARIO").SetAsFloat(0);
  } else {
    F("DATA_DESCONTO").Clear();
    DBDateEdit4->SetEnabled(false);
    if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
  }
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(ui::Component*) {
  if (!EmEdicao()) return;
  // The counterpart of the two handlers above: a positive daily discount removes the other one and
  // its limit date.
  if (F("DESCONTO_DIARIO").AsFloat() > 0 && F("DESCONTO").AsFloat() > 0) {
    F("DESCONTO").SetAsFloat(0);
    F("DATA_DESCONTO").Clear();
  }
  Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(ui::Component*) {
  if (EmEdicao() && !Zero(F("TAXA_BOLETO"))) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(ui::Component*) {
  // The original due date is copied to an empty due date as a proposal; a date already typed is
  // kept. Nothing is copied while the due date is closed to the user.
  if (DBDateEdit3->CanFocus() && F("DATA_VENCIMENTO").IsNull() && EmEdicao())
    F("DATA_VENCIMENTO").SetValue(F("DATA_VENCIMENTO_ORIGINAL").Value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(ui::Component*) {
  // The due date is required: the abort stops whatever was to follow the exit, and the focus
  // returns to the field.
  if (F("DATA_VENCIMENTO").IsNull()) {
    ui::MessageDlg("Atenção! Informe a data de vencimento! ", ui::mtInformation, ui::mbOK);
    if (DBDateEdit3->CanFocus()) DBDateEdit3->SetFocus();
    ui::Abort();
  }
  // The same limit as in DBEdit8Exit, tested from the other side because here it is the due date
  // that moved.
  if (!F("DATA_DESCONTO").IsNull() && Dia(F("DATA_DESCONTO")) > Dia(F("DATA_VENCIMENTO"))) {
    ui::MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                   ui::mtInformation, ui::mbOK);
    if (!EmEdicao()) MainTable->Edit();
    F("DATA_DESCONTO").Clear();
    if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
  }
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(ui::Component*) {
  // The cost rows are brought up to the new value before anything else is computed from it.
  GeraCustoTituloPagar();
  // Fine and daily interest may come from percentages of the value, so both handlers run again.
  // Each ends by computing the net amount.
  dbMultaPercExit(DBEdit7);
  dbMoraPercExit(DBEdit7);
  // The totals and rates below are set while the title is new; for a stored title they are left as
  // they are.
  if (MainTable->State() != db::DataSetState::Insert) return;
  Q_Cotacao.Close();
  Q_Cotacao.ParamByName("ORIGEM").SetValue(F("ORIGEM").Value());  // the origin group's value
  Q_Cotacao.ParamByName("VALOR").SetValue(F("VALOR_CAMBIO").Value());
  // The parameter is called HOJE but receives the emission day, so both rates in the result are
  // those of that day.
  Q_Cotacao.ParamByName("HOJE").SetValue(F("DATA_EMISSAO").Value());
  Q_Cotacao.ParamByName("CODIGO_INDICE").SetValue(F("CODIGO_INDICE").Value());
  Q_Cotacao.Open();
  // A back-dated title is worth its emission day's rate, as its exchange rate above, not today's.
  const double r = CotacaoIndiceHoje(F("CODIGO_INDICE").Value(), F("DATA_EMISSAO").Value());
  const double valor = F("VALOR").AsFloat();
  // Code 1 and the other currencies fill the two totals the opposite way round. Example: value 100
  // at a rate of 5. With another code VALOR_TOTAL is 100 and VALOR_TITULO 500; with code 1
  // VALOR_TOTAL is 500 and VALOR_TITULO 100.
  if (F("CODIGO_INDICE").AsFloat() != 1) {
    F("VALOR_TOTAL").SetAsFloat(valor);
    F("VALOR_TITULO").SetAsFloat(valor * r);
  } else {
    F("VALOR_TOTAL").SetAsFloat(valor * r);
    F("VALOR_TITULO").SetAsFloat(valor);
  }
  F("VALOR_ATUALIZADO").SetAsFloat(valor * r);
  // A new title has no payments yet, so the whole value is open.
  F("VALOR_ABERTO").SetAsFloat(valor);
  F("VALOR_CAMBIO").SetValue(Q_Cotacao.FieldByName("VALOR_CAMBIO").Value());
  F("COTACAO_HOJE").SetValue(Q_Cotacao.FieldByName("COTACAO_HOJE").Value());
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(ui::Component*) {
  if (EmEdicao()) {
    if (!Vazio(F("CODIGO_INDICE"))) {
      F("DESCRICAO_INDICE").SetValue(BuscaCampo("TALVO_FIN.indice", "Descricao", "codigo_indice", F("CODIGO_INDICE").Value()));
      F("CIFRA").SetValue(BuscaCampo("TALVO_FIN.INDICE", "CIFRA", "CODIGO_INDICE", F("CODIGO_INDICE").Value()));
    } else {
      ui::MessageDlg("Moeda Inválida", ui::mtWarning, ui::mbOK);
      if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    }
    // The amounts take the display format of the value, so that they show the same decimals as it
    // does.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) F(c).DisplayFormat = F("VALOR").DisplayFormat;
  }
  const db::Value nacional = LeConfiguracao("MOEDA_NACIONAL"), estrangeira = LeConfiguracao("MOEDA_ESTRANGEIRA1");
  const std::string indice = Vazio(F("CODIGO_INDICE")) ? std::string() : db::FormatFloat("0", F("CODIGO_INDICE").AsFloat());
  // The same rule as step 6 of FormShow: a quotation is shown for a currency that is neither the
  // national nor the first foreign one.
  const bool outra = !indice.empty() && (nacional.IsNull() || Trim(nacional.AsString()) != indice) &&
                     (estrangeira.IsNull() || Trim(estrangeira.AsString()) != indice);
  if (outra && EmEdicao()) {
    // The text joins the server's date and the rate of that day with three decimals. It is written
    // into the record, hence the test for edit, while the visibility below is set in any state.
    auto q = Consulta("SELECT /*PRG #4044*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||"
                      " TO_CHAR(talvo_fin.valor_indice(:codigo_indice, TRUNC(SYSDATE)), 'FM9990D000') Cotacao_Dia"
                      " From dual",
                      {{"codigo_indice", F("CODIGO_INDICE").Value()}});
    F("COTACAO_DIA").SetValue(q->Fields(0).Value());
  }
  Label45->SetVisible(outra);
  DBText28->SetVisible(outra);
  AjustaPainelFechamentoCambio();
}

// --- header lookups and exits ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ValidaEmpresaPermitida(const db::Value& empresa, ui::Control* controle) {
  auto q = Consulta("select * from talvo.empresas_permitidas where codigo_empresa = :codigo_empresa",
                    {{"codigo_empresa", empresa}});
  if (!q->IsEmpty()) return;
  // The focus goes back before the throw. The exception also stops the calling exit, so the name
  // of a company that is not permitted is not filled in.
  if (controle && controle->CanFocus()) controle->SetFocus();
  throw std::runtime_error("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(ui::Component*) {
  if (!EmEdicao() || Vazio(F("CODIGO_EMPRESA"))) return;
  // Comes first because it throws; the collection place and the name are looked up for a permitted
  // company only.
  ValidaEmpresaPermitida(F("CODIGO_EMPRESA").Value(), DBEdit20);
  DefineLocalCobrancaUsuario();
  F("RAZAO_SOCIAL_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "Razao_social", "codigo_empresa", F("CODIGO_EMPRESA").Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(ui::Component*) {
  if (!EmEdicao() || Vazio(F("CODIGO_EMPRESA_LOCAL"))) return;
  // The local company must be permitted to the user just like the title's own company.
  ValidaEmpresaPermitida(F("CODIGO_EMPRESA_LOCAL").Value(), DBEdit13);
  F("RAZAO_SOCIAL_LOCAL")
      .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "Razao_social", "codigo_empresa", F("CODIGO_EMPRESA_LOCAL").Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(ui::Component*) {
  // Stays null when the code is empty, unknown or not granted to the user; all these end in the
  // same refusal below.
  db::Value descricao;
  if (EmEdicao() && !Vazio(F("CODIGO_ESPECIE"))) {
    auto q = Consulta(
        "SELECT E.DESCRICAO FROM TALVO_FIN.ESPECIE_TITULO E JOIN TALVO_FIN.ESPECIE_TITULO_USUARIO U"
        " ON U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE E.CODIGO_ESPECIE = :c AND U.USUARIO = UPPER(TRIM(:u))",
        {{"c", db::Value(Trim(F("CODIGO_ESPECIE").AsString()))}, {"u", UsuarioAtual()}});
    if (!q->IsEmpty()) descricao = q->Fields(0).Value();
  }
  if (descricao.IsNull()) {
    ui::MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", ui::mtInformation, ui::mbOK);
    // The code is removed from the record and from the edit, so the refused kind cannot be saved.
    // B_GravaClick stops on an empty kind as well.
    if (EmEdicao()) {
      F("CODIGO_ESPECIE").Clear();
      F("DESCRICAO_ESPECIE_TITULO").Clear();
    }
    DBEdit15->SetText("");
    // Stops the caller too, for instance the lookup that runs this exit after a pick.
    ui::Abort();
  }
  F("DESCRICAO_ESPECIE_TITULO").SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(ui::Component*) {
  if (!EmEdicao() || Vazio(F("CODIGO_FORNECEDOR"))) return;
  auto q = Consulta(
      "SELECT F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, F.ID_ENTIDADE, TALVO_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR)"
      " FROM TALVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :f AND F.SITUACAO = 'A'",
      {{"f", F("CODIGO_FORNECEDOR").Value()}});
  // An unknown or inactive supplier just loses its name on screen; no message is shown and nothing
  // is aborted.
  if (q->IsEmpty()) {
    F("RAZAO_SOCIAL_FORNECEDOR").Clear();
    return;
  }
  F("RAZAO_SOCIAL_FORNECEDOR").SetValue(q->Fields(0).Value());
  F("CGC_FORNECEDOR").SetValue(q->Fields(1).Value());
  F("TIPO_PESSOA_FORNECEDOR").SetValue(q->Fields(2).Value());
  // The name and document are already in the record when this check and the next one abort. A
  // supplier without an entity skips this check.
  if (!q->Fields(3).IsNull() && EntidadeAtiva(q->Fields(3).AsFloat()) == 0) {
    ui::MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // A supplier whose situation is B is blocked: the focus returns to the code and the exit aborts.
  if (q->Fields(4).AsString() == "B") {
    GetApplication()->MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado",
                                 "Fornecedor bloqueado", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    ui::Abort();
  }
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(ui::Component*) {
  // Only a title of origin T with a contract typed in is checked.
  if (RG_Origem->ItemIndex() != ItemOrigem("T") || Vazio(F("ID_CONTRATO"))) return;
  auto c = Consulta(
      "SELECT COUNT(*) FROM TALVO_FIN.CONTRATO C JOIN TALVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
      " WHERE C.ID_CONTRATO = :c AND TC.TIPO IN ('FO', 'DP', 'CG') AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :f)",
      {{"c", F("ID_CONTRATO").Value()}, {"f", F("CODIGO_FORNECEDOR").Value()}});
  // A contract without a supplier of its own fits any supplier; one that has a supplier must match
  // the title's. The contract type must also be one of the three that the lookup offers.
  if (c->Fields(0).AsInteger() > 0) return;
  ui::MessageDlg("Este contrato não pertence a este fornecedor !", ui::mtWarning, ui::mbOK);
  if (DBEdit18->CanFocus()) DBEdit18->SetFocus();
  ui::Abort();
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(ui::Component*) {
  if (!EmEdicao() || Vazio(F("CODIGO_BANCO"))) return;
  F("NOME_BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "Nome", "Codigo_Banco", F("CODIGO_BANCO").Value()));
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(ui::Component*) {
  if (Zero(F("CODIGO_FAVORECIDO"))) return;
  // The account links two suppliers through their entities: F, its owner, is the supplier of the
  // title, and FV is the one who receives. If the pair has several accounts, the lowest account
  // key comes first and is the one used.
  auto q = Consulta(
      "SELECT FV.RAZAO_SOCIAL, FV.CGC, CCE.CODIGO_BANCO || '-' || B.NOME, CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA,"
      " CCE.CONTA || '-' || CCE.DIGITO_CONTA, CCE.CODIGO_BANCO, CCE.TIPO_PESSOA_FAVORECIDO, CCE.CONTA, CCE.DIGITO_CONTA,"
      " CCE.AGENCIA, CCE.DIGITO_AGENCIA"
      " FROM TALVO_MAT.FORNECEDOR FV"
      " JOIN TALVO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = FV.ID_ENTIDADE"
      " JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
      " LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO"
      " WHERE FV.CODIGO_FORNECEDOR = :fv AND F.CODIGO_FORNECEDOR = :f ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE",
      {{"fv", F("CODIGO_FAVORECIDO").Value()}, {"f", F("CODIGO_FORNECEDOR").Value()}});
  if (!EmEdicao()) MainTable->Edit();
  // Without an account for the pair the beneficiary's shown data is emptied, so that no data of a
  // former choice stays beside the refused code.
  if (q->IsEmpty()) {
    for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
      F(c).Clear();
    ui::MessageDlg("Favorecido inválido, ou não ativo no Sistema!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Follows the column order of the SELECT above, eleven names for eleven columns. A change in one
  // of the two lists has to be made in the other as well.
  const char* colunas[] = {"RAZAO_FAVORECIDO",  "CGC_FAVORECIDO",        "BANCO_FAV",
                           "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV",    "CODIGO_BANCO_FAVORECIDO_CCE",
                           "TIPO_PESSOA_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE",
                           "AGENCIA_FAVORECIDO_CCE", "DIGITO_AGENCIA_CCE"};
  for (int i = 0; i < 11; ++i) F(colunas[i]).SetValue(q->Fields(i).Value());
  MostraDocumentoFavorecido();
}

void TF_Titulo_Pagar_Detalhe::MostraDocumentoFavorecido() {
  // Only J is a company; every other content, null included, is shown as a person with the CPF
  // mask.
  const bool juridica = F("TIPO_PESSOA_FAVORECIDO_CCE").AsString() == "J";
  lblCNPJ->SetCaption(juridica ? "CNPJ" : "CPF");
  // The masks are read once and the query stays open for later calls.
  if (!Q_Aux.Active()) Q_Aux.Open();
  F("CGC_FAVORECIDO").EditMask =
      Q_Aux.IsEmpty() ? std::string() : Q_Aux.FieldByName(juridica ? "MASCARA_CNPJ" : "MASCARA_CPF").AsString();
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(ui::Component*) {
  // The lookup lists the accounts of the title's supplier, so there is nothing to search without
  // one.
  if (Vazio(F("CODIGO_FORNECEDOR"))) {
    ui::MessageDlg("Informe o Fornecedor!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (edtFavorecido->CanFocus()) edtFavorecido->SetFocus();
  const db::Value r = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #4044*/ FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\","
                                " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA"
                                " \"Agência\", FV.CGC \"CNPJ\" FROM TALVO_MAT.FORNECEDOR FV"
                                " JOIN TALVO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = FV.ID_ENTIDADE"
                                " JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
                                " WHERE F.CODIGO_FORNECEDOR = :fornecedor",
                                1, 2, 3, pgWordSearch, "", {{"fornecedor", F("CODIGO_FORNECEDOR").Value()}});
  // Null means that nothing was chosen; the record is not put into edit and keeps its beneficiary.
  if (r.IsNull()) return;
  if (!EmEdicao()) MainTable->Edit();
  F("CODIGO_FAVORECIDO").SetValue(r);
  // A value written by code does not leave the field, so the exit is run by hand to check the code
  // and fill the account data.
  edtFavorecidoExit(edtFavorecido);
}

namespace {

// A pick of the filtered lookup written into the column, its exit run as if typed.
void Escolhe(TF_Titulo_Pagar_Detalhe& d, ui::DBEdit* edit, const char* campo, const std::string& sql, int resultado, int operador, int coluna,
             const db::Params& parametros, void (TF_Titulo_Pagar_Detalhe::*saida)(ui::Component*)) {
  // Moving the focus first makes the field that was active leave, so that its own exit has run
  // before the search opens.
  if (edit->CanFocus()) edit->SetFocus();
  // Open takes the column before the operator, while this function receives the operator before
  // the column. The two numbers of a call must keep the order of this function.
  const db::Value r = PesquisaGlobal5(d.GetApplication()).Open(sql, resultado, coluna, operador, pgWordSearch, "", parametros);
  if (r.IsNull()) return;
  if (!(d.MainTable->State() == db::DataSetState::Insert || d.MainTable->State() == db::DataSetState::Edit))
    d.MainTable->Edit();
  // Only now is the record touched, after a real pick and in edit or insert.
  d.MainTable->FieldByName(campo).SetValue(r);
  // The exit may abort or throw, as for a blocked supplier; the picked code is already in the
  // record by then. A null pointer means that no exit is run.
  if (saida) (d.*saida)(edit);
}

// The same with the simple lookup.
void EscolheSimples(TF_Titulo_Pagar_Detalhe& d, ui::DBEdit* edit, const char* campo, const std::string& sql, int resultado, bool palavras,
                    const db::Params& parametros, void (TF_Titulo_Pagar_Detalhe::*saida)(ui::Component*)) {
  if (edit->CanFocus()) edit->SetFocus();
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(&d);
  // Frees the dialog on every way out, be it a pick, no pick or an exception from the query or the
  // exit.
  struct Libera {
    TF_PesquisaGlobal* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(sql);
  for (const db::Param& p : parametros) dlg->Query.ParamByName(p.name).SetValue(p.value);
  // The number of the result column counts from 1. The calls below pass 2 because their SELECT has
  // the code in the second place.
  dlg->ResultField = resultado;
  dlg->WordSearch = palavras;
  const db::Value r = dlg->Open();
  if (r.IsNull()) return;
  if (!(d.MainTable->State() == db::DataSetState::Insert || d.MainTable->State() == db::DataSetState::Edit))
    d.MainTable->Edit();
  d.MainTable->FieldByName(campo).SetValue(r);
  if (saida) (d.*saida)(edit);
}

// Shared by the lookups of the company and the local company. The code is column 1 and the name
// column 2, and the calls rely on that order. It offers the companies that ValidaEmpresaPermitida
// accepts.
const char* const kEmpresasPermitidas =
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM TALVO_FIS.EMPRESA E"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS P)";

}  // namespace

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(ui::Component*) {
  Escolhe(*this, DBEdit20, "CODIGO_EMPRESA", kEmpresasPermitidas, 1, 1, 2, {}, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(ui::Component*) {
  Escolhe(*this, DBEdit13, "CODIGO_EMPRESA_LOCAL", kEmpresasPermitidas, 1, 1, 2, {},
          &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(ui::Component*) {
  // Lists the kinds granted to the user through the same join as DBEdit15Exit, so a kind picked
  // here passes the exit.
  EscolheSimples(*this, DBEdit15, "CODIGO_ESPECIE",
                 "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM TALVO_FIN.ESPECIE_TITULO E"
                 " JOIN TALVO_FIN.ESPECIE_TITULO_USUARIO U ON U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
                 " WHERE U.USUARIO = UPPER(TRIM(:usuario)) ORDER BY E.DESCRICAO",
                 2, false, {{"usuario", UsuarioAtual()}}, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(ui::Component*) {
  // The search offers active suppliers; a blocked one is refused only by the exit that runs after
  // the pick.
  Escolhe(*this, DBEdit2, "CODIGO_FORNECEDOR",
          "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\","
          " F.NOME_FANTASIA \"Nome Fantasia\" FROM TALVO_MAT.FORNECEDOR F"
          " JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.SITUACAO = 'A'",
          2, 1, 1, {}, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(ui::Component*) {
  // No exit is passed: the search itself already limits the contracts by type and supplier, the
  // two things that DBEdit18Exit checks.
  Escolhe(*this, DBEdit18, "ID_CONTRATO",
          "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\","
          " NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT) \"Fornecedor\", C.DATA_EMISSAO \"Emissão\","
          " C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\" FROM TALVO_FIN.CONTRATO C"
          " JOIN TALVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
          " WHERE TC.TIPO IN ('FO', 'DP', 'CG')"
          "   AND EXISTS (SELECT 1 FROM TALVO_MAT.FORNECEDOR F"
          "                WHERE F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT))"
          "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :fornecedor) ORDER BY C.ID_CONTRATO",
          2, 1, 1, {{"fornecedor", F("CODIGO_FORNECEDOR").Value()}}, nullptr);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(ui::Component*) {
  if (dbdtDocumento->CanFocus()) dbdtDocumento->SetFocus();
  const db::Value r = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\","
                                " P.NOME \"Aluno\", M.SITUACAO \"Situação\" FROM TALVO_ACAD.MATRICULA M"
                                " JOIN TALVO_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA"
                                " JOIN TALVO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
                                " JOIN TALVO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
                                " WHERE C.CODIGO_EMPRESA = :empresa ORDER BY P.NOME, M.ANO",
                                1, 1, 1, pgWordSearch, "", {{"empresa", F("CODIGO_EMPRESA").Value()}});
  if (r.IsNull()) return;
  if (!EmEdicao()) MainTable->Edit();
  // The key comes as a number and the column holds text, so it is written without decimals.
  F("DOCUMENTO").SetAsString(db::FormatFloat("0", r.AsFloat()));
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(ui::Component*) {
  // The word search is switched on for this lookup, whose text carries the :wordsearch parameter;
  // none is passed in from here.
  EscolheSimples(*this, DBEdit10, "CODIGO_BANCO",
                 "SELECT /*PRG #4044*/ B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO B"
                 " WHERE B.NOME LIKE :wordsearch",
                 2, true, {}, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(ui::Component*) {
  EscolheSimples(*this, DBEdit4, "CODIGO_INDICE",
                 "SELECT /*PRG #4044*/ I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" FROM TALVO_FIN.INDICE I",
                 2, false, {}, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
}

// --- title number, tabs and origin ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(ui::Component*) {
  if (!EmEdicao()) return;
  const std::string limpo = LimpaNumero(F("NUMERO_TITULO").AsString());
  // Writes only when the cleaning changed something, so a number that was already clean causes no
  // assignment.
  if (limpo != F("NUMERO_TITULO").AsString()) F("NUMERO_TITULO").SetAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(ui::Component*) {
  // The cost rows are completed before the user sees the tab that lists them.
  if (PageControl1->ActivePage() == TabSheet2) GeraCustoTituloPagar();
  if (PageControl1->ActivePage() == TabSheet4) AbreModalidades();
  if (PageControl1->ActivePage() == tabAnexos) tabAnexosShow();
  desabilita_origem_avulso();
  if (PageControl1->ActivePage() == TabSheet3) {
    AjustaMoedasHistorico();
    // A title with nothing left open shows no rate of the day in its payment history.
    if (EmEdicao() && Zero(F("VALOR_ABERTO"))) F("COTACAO_HOJE").SetAsFloat(0);
  }
  if (PageControl1->ActivePage() == tbFavorecido) MostraDocumentoFavorecido();
}

// Remembers the choice on entry, so that RG_OrigemClick can go back to it when the user declines
// the removal of the invoices.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(ui::Component*) { oldOrigem = RG_Origem->ItemIndex(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(ui::Component*) {
  const int i = RG_Origem->ItemIndex();
  // No selection gives index -1 and an empty letter, which hides the invoice tab, the contract
  // fields and the academic fields alike.
  const std::string v = i >= 0 && i < static_cast<int>(RG_Origem->Values.size()) ? RG_Origem->Values[i] : "";
  const bool nota = v == "M" || v == "T" || v == "A";
  TabSheet6->SetTabVisible(nota);
  Label32->SetVisible(nota);
  // A contract title that belongs to an exchange contract does not show the contract field.
  const bool contrato = v == "T" && Zero(F("CONTRATO_CAMBIO"));
  Label40->SetVisible(contrato);
  DBEdit18->SetVisible(contrato);
  B_Contrato->SetVisible(contrato);
  const bool academico = v == "C";
  lblDocumento->SetVisible(academico);
  dbdtDocumento->SetVisible(academico);
  b_Matricula->SetVisible(academico);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(ui::Component*) {
  const int i = RG_Origem->ItemIndex();
  // Works by index: 0, 1 and 2 are M, T and A in the order of kOrigens. These three show the
  // invoice tab and close the company; the others do the opposite.
  if (i == 0) {
    TabSheet6->SetTabVisible(true);
    DBEdit20->SetEnabled(false);
    if (EmEdicao()) F("ORIGEM").SetAsString("M");
  } else if (i == 1 || i == 2) {
    TabSheet6->SetTabVisible(true);
    DBEdit20->SetEnabled(false);
  } else {
    TabSheet6->SetTabVisible(false);
    DBEdit20->SetEnabled(true);
  }
  if (MainTable->State() == db::DataSetState::Edit) {
    const bool replicacao = Configuracao("utiliza_replicacao_dados", 1);
    // Replication closes the company of a stored title again after the branches above may have
    // opened it.
    if (replicacao) Trava(DBEdit20, true);
  }
  // The branches switch Enabled directly and not through Trava, so the colours have to be set to
  // match here.
  DBEdit2->SetColor(DBEdit2->Enabled() ? kJanela : kMenu);
  DBEdit20->SetColor(DBEdit20->Enabled() ? kJanela : kMenu);
  DefineLocalCobrancaUsuario();
  RG_OrigemChange(RG_Origem);
  // The new origin has no invoices while the title still does. The question is not asked again
  // once the removal was confirmed. The last test is what keeps a second click among these origins
  // silent.
  if (i > 2 && Q_NotaEntrada.Active() && !Q_NotaEntrada.IsEmpty() && !RemoveNotasAoGravar) {
    if (ui::MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", ui::mtWarning,
                       ui::mbYesNo) == ui::mrYes) {
      // Removed with the title's save; a cancel keeps them.
      RemoveNotasAoGravar = true;
    } else {
      // A refusal puts the group back on the origin noted when it was entered.
      RG_Origem->SetItemIndex(oldOrigem);
      if (RG_Origem->CanFocus()) RG_Origem->SetFocus();
    }
  }
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(ui::Component*) {
  // After choosing a contract origin the focus goes on to the contract number, unless the title
  // belongs to an exchange contract, where that field is hidden.
  if (RG_Origem->ItemIndex() == ItemOrigem("T") && Zero(F("CONTRATO_CAMBIO")) && DBEdit18->CanFocus()) DBEdit18->SetFocus();
}
