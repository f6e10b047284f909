/*
 * Creates further instalments of the accounts-payable title open in the detail form. The form
 * takes a count, a due-date rule and, for forecasts, a local company and an issue date. B_OKClick
 * turns them into numbers and due dates through Numeros and Vencimento, settles the values in
 * whole cents, and uses DivideCusto to spread each value over the title's cost rows. Numbers are
 * checked and values settled before the one transaction that writes titles and cost rows.
 * v_new_sequencial carries the outcome: the key of the last instalment, or 0 after a duplicate
 * number or a failed write.
 */
#include "finance/U_GerarParcelasContasPagar.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

// Set by the constructor to the newest instance and cleared by that instance's destructor, so it
// is null while no such form exists.
TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {

// The columns an instalment takes unchanged from its title.
const char* const kColunasCopiadas =
    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,"
    " SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO,"
    " CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO,"
    " VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,"
    " CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC,"
    " TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO";

const char* const kEmpresasPermitidas =
    "select /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from TALVO_FIS.empresa"
    " where codigo_empresa in (select * from TALVO.empresas_permitidas)";

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Accepts surrounding blanks but raises EConvertError for empty text, non-digits such as "3x" or a
// number too large for an int, so callers never go on with a made-up 0.
int Inteiro(const std::string& texto) {
  bool ok = false;
  const int n = QString::fromStdString(texto).trimmed().toInt(&ok);
  if (!ok) throw ui::EConvertError("'" + texto + "' não é um valor inteiro válido");
  return n;
}

// Rounds rather than truncates, because a double can fall just under the cent: 0.29 * 100 gives
// 28.999..., which truncation would turn into 28 instead of 29.
int64_t Centavos(double v) { return std::llround(v * 100.0); }

void Foca(ui::Control* c) {
  if (c->CanFocus()) c->SetFocus();
}

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(ui::Component* owner)
    : TF_Single_Form(owner, "F_GerarParcelasContasPagar") {
  SetCaption("Gerar Parcelas Contas Pagar");
  SetClientSize(420, 262);
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK", "Grava e fecha a tela");
  PlaceBefore(B_OK, B_Sair);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  // Labels share one height and default to 110 wide; the parent is passed in because some sit on
  // Panel2, with coordinates relative to it.
  auto rotulo = [this](const char* nome, const char* texto, QWidget* pai, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  Label1 = rotulo("Label1", "Parcelas", corpo, 12, 10);
  Edit1 = new ui::Edit(this, "Edit1", corpo);
  Edit1->SetBounds(12, 26, 60, 21);
  Label2 = rotulo("Label2", "Valor Parcela", corpo, 90, 10);
  Label7 = rotulo("Label7", "", corpo, 90, 30, 120);
  DezeziRadioGroup1 = new ui::RadioGroup(this, "DezeziRadioGroup1", corpo);
  DezeziRadioGroup1->SetCaption("Prazo");
  // The item order must follow the values of Prazo, since the handlers cast the selected index
  // straight to it.
  DezeziRadioGroup1->SetItems({"Data Fixa", "Dia Fixo", "Projeção Dias"});
  DezeziRadioGroup1->SetBounds(12, 56, 150, 86);
  // This date, edtDiaFixo and Edit2 occupy the same spot; DezeziRadioGroup1Click shows the one
  // that suits the chosen rule.
  cxDateEdit1 = new ui::DateEdit(this, "cxDateEdit1", corpo);
  cxDateEdit1->SetBounds(176, 72, 100, 21);
  lblDiaFixo = rotulo("lblDiaFixo", "Dia", corpo, 176, 56, 60);
  edtDiaFixo = new ui::Edit(this, "edtDiaFixo", corpo);
  edtDiaFixo->SetBounds(176, 72, 50, 21);
  lblDias = rotulo("lblDias", "Dias", corpo, 176, 56, 60);
  Edit2 = new ui::Edit(this, "Edit2", corpo);
  Edit2->SetBounds(176, 72, 50, 21);
  Edit2->SetText("30");
  cxRadioGroup1 = new ui::RadioGroup(this, "cxRadioGroup1", corpo);
  cxRadioGroup1->SetCaption("Origem");
  // Index 1 is what the code tests for a forecast, so a new item must not be put before
  // "Previsão".
  cxRadioGroup1->SetItems({"Manter  Origem", "Previsão"});
  cxRadioGroup1->SetBounds(12, 150, 150, 66);
  Panel2 = new ui::Panel(this, "Panel2", corpo);
  Panel2->SetBounds(170, 146, 244, 76);
  Panel2->SetBevelOuter(ui::BevelKind::None);
  rotulo("Label9", "Local", Panel2, 6, 4, 60);
  EditEmpresaLocal = new ui::Edit(this, "EditEmpresaLocal", Panel2);
  EditEmpresaLocal->SetBounds(6, 20, 50, 21);
  B_Local = new ui::SpeedButton(this, "B_Local", Panel2);
  B_Local->SetBounds(58, 20, 22, 21);
  B_Local->SetCaption("...");
  Label10 = rotulo("Label10", "", Panel2, 84, 24, 156);
  rotulo("Label11", "Emissão", Panel2, 6, 46, 60);
  cxDateEdit2 = new ui::DateEdit(this, "cxDateEdit2", Panel2);
  cxDateEdit2->SetBounds(70, 44, 100, 21);
  // The company and issue date matter just for forecasts, so the panel stays hidden until
  // cxRadioGroup1Click shows it.
  Panel2->SetVisible(false);

  OnShow = ui::Handler(this, &TF_GerarParcelasContasPagar::FormShow);
  DezeziRadioGroup1->OnClick = ui::Handler(this, &TF_GerarParcelasContasPagar::DezeziRadioGroup1Click);
  cxRadioGroup1->OnClick = ui::Handler(this, &TF_GerarParcelasContasPagar::cxRadioGroup1Click);
  Edit1->OnExit = ui::Handler(this, &TF_GerarParcelasContasPagar::Edit1Exit);
  EditEmpresaLocal->OnExit = ui::Handler(this, &TF_GerarParcelasContasPagar::EditEmpresaLocalExit);
  B_Local->OnClick = ui::Handler(this, &TF_GerarParcelasContasPagar::B_LocalClick);
  B_OK->OnClick = ui::Handler(this, &TF_GerarParcelasContasPagar::B_OKClick);
  ui::SpeedButton* local = B_Local;
  // F3 in the company edit acts as a click on its search button, as long as that button is
  // enabled.
  EditEmpresaLocal->OnKeyDown = [local](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3 && local->Enabled()) local->Click();
  };
  F_GerarParcelasContasPagar = this;
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() {
  // A newer instance may have taken over the global pointer; comparing first keeps this destructor
  // from clearing that one's registration.
  if (F_GerarParcelasContasPagar == this) F_GerarParcelasContasPagar = nullptr;
}

// Prefers the detail form that owns this dialog and falls back on the global one, so the title is
// still found when something else is the owner. The result can be null if neither exists.
TF_Titulo_Pagar_Detalhe* TF_GerarParcelasContasPagar::Detalhe() const {
  if (auto* d = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(Owner())) return d;
  return F_Titulo_Pagar_Detalhe;
}

// --- rules -----------------------------------------------------------------------------

db::TDateTime TF_GerarParcelasContasPagar::Vencimento(Prazo prazo, db::TDateTime inicio, int i, int dias, int dia) {
  // Drops the time of day, so due dates are whole days. The instalment index i counts from 1, the
  // title itself standing at 0: projecting 30 days from 10 March gives 9 April for i = 1.
  inicio = std::floor(inicio);
  switch (prazo) {
    case Prazo::DataFixa:
      return inicio;
    case Prazo::ProjecaoDias:
      return inicio + static_cast<double>(i) * dias;
    case Prazo::DiaFixo:
      break;
  }
  const db::DateParts p = db::DecodeDateTime(inicio);
  // Counts months from year 0 so that the year rolls over by plain division: December 2024 with i
  // = 1 gives 2024 * 12 + 11 + 1 = 24300, that is year 2025, month 1.
  const int meses = p.year * 12 + (p.month - 1) + i;
  const int ano = meses / 12, mes = meses % 12 + 1;
  const int fim = db::DaysInMonth(ano, mes);
  int d = dia;
  // Without a fixed day the start date's day is kept, except that a month's last day stays a last
  // day: from 30 April the next due date is 31 May, not 30 May.
  if (d <= 0) d = p.day == db::DaysInMonth(p.year, p.month) ? fim : p.day;
  // A day the month lacks is pulled back to its end: day 31 in April becomes 30.
  return db::EncodeDate(ano, mes, std::min(d, fim));
}

// Reads the title number as prefix, instalment and suffix, split at the first two dashes, and
// returns the n numbers that follow. "123/2-A" with n = 2 gives "123-3/A" and "123-4/A"; a plain
// "500" counts as instalment 1 and gives "500-2" and "500-3".
std::vector<std::string> TF_GerarParcelasContasPagar::Numeros(const std::string& numero, int n) {
  QString f = QString::fromStdString(numero);
  // Both separators count as one, so "500/1" and "500-1" continue alike. Slashes within the suffix
  // turn into dashes as well.
  f.replace('/', '-');
  QString prefixo = f, sufixo, parcela;
  const int primeiro = f.indexOf('-');
  if (primeiro >= 0) {
    prefixo = f.left(primeiro);
    const int segundo = f.indexOf('-', primeiro + 1);
    if (segundo < 0) {
      parcela = f.mid(primeiro + 1);
    } else {
      parcela = f.mid(primeiro + 1, segundo - primeiro - 1);
      sufixo = f.mid(segundo + 1);
    }
  }
  parcela = parcela.trimmed();
  if (parcela.isEmpty()) parcela = "1";
  bool ok = false;
  const int atual = parcela.toInt(&ok);
  // An instalment part that is not a number can't be continued, so counting starts afresh: "500-X"
  // leads to "500-1".
  int proxima = ok ? atual + 1 : 1;
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i, ++proxima) {
    QString s = prefixo + "-" + QString::number(proxima);
    if (!sufixo.isEmpty()) s += "/" + sufixo;
    r.push_back(s.toStdString());
  }
  return r;
}

// Spreads an instalment's cents over the title's cost amounts in order, filling each row until the
// instalment is used up. Rows {6000, 4000} give {6000, 1000} for 7000 and {6000, 6000} for 12000.
// With at least one row the parts add up to the instalment; with none the result is empty. It may
// be shorter than the input, but position i still belongs to input row i.
std::vector<int64_t> TF_GerarParcelasContasPagar::DivideCusto(const std::vector<int64_t>& linhas, int64_t parcela) {
  std::vector<int64_t> r;
  int64_t soma = 0;
  for (int64_t v : linhas) {
    if (soma + v >= parcela) {
      // The row that reaches the total takes just the remainder, and the rows after it get no
      // entry.
      r.push_back(parcela - soma);
      return r;
    }
    r.push_back(v);
    soma += v;
  }
  // The rows together fell short of the instalment, so the last one absorbs the difference.
  if (!r.empty()) r.back() += parcela - soma;
  return r;
}

// --- events ----------------------------------------------------------------------------

void TF_GerarParcelasContasPagar::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  Edit1->SetText(QString::fromStdString(Edit1->Text()).trimmed().toStdString());
  // Clears the key left by an earlier run, so that closing the dialog without generating doesn't
  // report old instalments.
  v_new_sequencial = 0;
  cxRadioGroup1->SetItemIndex(0);
  Panel2->SetVisible(false);
  // Called directly to match the visible edits to the current rule and, for a fixed date, to load
  // the title's due date.
  DezeziRadioGroup1Click(DezeziRadioGroup1);
}

void TF_GerarParcelasContasPagar::DezeziRadioGroup1Click(ui::Component*) {
  const auto prazo = static_cast<Prazo>(DezeziRadioGroup1->ItemIndex());
  cxDateEdit1->SetVisible(prazo == Prazo::DataFixa);
  lblDiaFixo->SetVisible(prazo == Prazo::DiaFixo);
  edtDiaFixo->SetVisible(prazo == Prazo::DiaFixo);
  lblDias->SetVisible(prazo == Prazo::ProjecaoDias);
  Edit2->SetVisible(prazo == Prazo::ProjecaoDias);
  if (prazo == Prazo::DataFixa) {
    TF_Titulo_Pagar_Detalhe* d = Detalhe();
    // Each selection of the fixed date reloads the title's original due date, replacing one typed
    // before.
    if (d && d->MainTable) cxDateEdit1->SetDate(d->MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime());
  }
}

// Choosing a forecast shows its panel and fills it from the title as a starting point; the user
// can change both values before confirming. Returning to the first option just hides the panel.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click(ui::Component*) {
  const bool previsao = cxRadioGroup1->ItemIndex() == 1;
  Panel2->SetVisible(previsao);
  if (!previsao) return;
  TF_Titulo_Pagar_Detalhe* d = Detalhe();
  if (!d || !d->MainTable) return;
  db::Query& t = *d->MainTable;
  EditEmpresaLocal->SetText(t.FieldByName("CODIGO_EMPRESA_LOCAL").IsNull()
                                ? std::string()
                                : t.FieldByName("CODIGO_EMPRESA_LOCAL").AsString());
  Label10->SetCaption(t.FieldByName("RAZAO_SOCIAL_LOCAL").AsString());
  cxDateEdit2->SetDate(t.FieldByName("DATA_EMISSAO").IsNull() ? 0 : t.FieldByName("DATA_EMISSAO").AsDateTime());
}

// A count that makes no instalment is refused as the empty one is.
bool TF_GerarParcelasContasPagar::SemQuantidade() const {
  // Text that is not a number yields false here and is left to Inteiro, which raises its own
  // message: "0" and "-2" are refused as empty, "abc" is not.
  const QString t = QString::fromStdString(Edit1->Text()).trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  return t.isEmpty() || (ok && n <= 0);
}

void TF_GerarParcelasContasPagar::Edit1Exit(ui::Component*) {
  if (SemQuantidade()) {
    ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, ui::mbOK);
    Foca(Edit1);
    ui::Abort();
  }
}

// Refreshes the company name beside the typed code. A code with no company blanks the name.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(ui::Component*) {
  const std::string codigo = Trim(EditEmpresaLocal->Text());
  if (codigo.empty()) return;
  const db::Value nome = BuscaCampo("TALVO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", db::Value(codigo));
  Label10->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_GerarParcelasContasPagar::B_LocalClick(ui::Component*) {
  Foca(EditEmpresaLocal);
  const db::Value r = PesquisaGlobal5(GetApplication()).Open(kEmpresasPermitidas, 1, 2, 1, pgWordSearch, "", {});
  if (r.IsNull()) return;
  EditEmpresaLocal->SetText(r.AsString());
  // The exit handler is called by hand so that a code picked from the search gets its name the
  // same way as a typed one.
  EditEmpresaLocalExit(EditEmpresaLocal);
}

// Runs in a fixed order: check the input, confirm, save the pending title, check its cost split,
// plan every instalment, then write. The planning steps read the stored title, so the save has to
// come before them.
void TF_GerarParcelasContasPagar::B_OKClick(ui::Component*) {
  // Repeated from Edit1Exit, which runs when the edit is left and so doesn't cover an edit that
  // never had the focus.
  if (SemQuantidade()) {
    ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, ui::mbOK);
    Foca(Edit1);
    return;
  }
  const int n = Inteiro(Edit1->Text());
  const auto prazo = static_cast<Prazo>(DezeziRadioGroup1->ItemIndex());
  // Converted just for its own rule, so bad text in the hidden days edit can't block the others.
  const int dias = prazo == Prazo::ProjecaoDias ? Inteiro(Edit2->Text()) : 0;
  // 0 stands for no day given and makes Vencimento keep the day of the start date.
  int dia = 0;
  if (prazo == Prazo::DiaFixo && !Trim(edtDiaFixo->Text()).empty()) {
    dia = Inteiro(edtDiaFixo->Text());
    if (dia < 1 || dia > 31) {
      ui::MessageDlg("O dia de vencimento deve estar entre 1 e 31!", ui::mtError, ui::mbOK);
      Foca(edtDiaFixo);
      return;
    }
  }
  if (ui::MessageDlg("Confirma a criação das parcelas?", ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
    Foca(Edit1);
    return;
  }
  TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
  db::Query& t = *detalhe->MainTable;
  // The instalments are copied from the database row, not from the form, so edits still pending
  // must be stored first or they would be missing from the copies.
  if (detalhe->AtivaOuDesativa && t.FieldByName("DATA_BAIXA").IsNull() &&
      (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert))
    detalhe->Grava();

  const bool previsao = cxRadioGroup1->ItemIndex() == 1;
  const int64_t valor = Centavos(t.FieldByName("VALOR").AsFloat());
  // The start date of all three rules, read from the date edit even while the day or days edit
  // hides it.
  const db::TDateTime inicio = cxDateEdit1->Date();
  if (!detalhe->Verifica_Rateio()) return;
  if (previsao) {
    if (Trim(EditEmpresaLocal->Text()).empty()) {
      ui::MessageDlg("É necessário informar a Empresa Local!  ", ui::mtError, ui::mbOK);
      return;
    }
    if (cxDateEdit2->IsEmpty()) {
      ui::MessageDlg("É necessário informar data de Emissão!  ", ui::mtError, ui::mbOK);
      return;
    }
  }

  db::Database& base = DataModule_Library->Database1;
  db::Connection& c = base.Session();
  const db::Value chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();

  // Every instalment, number, due date and value, before anything is written.
  struct Parcela {
    std::string numero;
    db::TDateTime vencimento;
    int64_t valor;
  };
  std::vector<Parcela> parcelas;
  const std::vector<std::string> numeros = Numeros(t.FieldByName("NUMERO_TITULO").AsString(), n);
  for (int i = 1; i <= n; ++i) {
    v_numero_titulo = numeros[i - 1];
    // Compares with the title's own company, species and supplier; NVL makes two missing species
    // or suppliers count as equal. One taken number stops the whole run with no instalment
    // written.
    const db::Value existe = c.QueryValue(
        "SELECT /*PRG#6123*/ COUNT(*) FROM TALVO_FIN.TITULO_PAGAR T, TALVO_FIN.TITULO_PAGAR O"
        " WHERE O.SEQUENCIAL_TITULO_PAGAR = :chave AND T.NUMERO_TITULO = :numero AND T.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
        "   AND NVL(T.SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(O.SEQUENCIAL_ESPECIE_TITULO, -1)"
        "   AND NVL(T.CODIGO_FORNECEDOR, -1) = NVL(O.CODIGO_FORNECEDOR, -1)",
        {{"chave", chave}, {"numero", db::Value(v_numero_titulo)}});
    if (existe.AsInteger() > 0) {
      ui::MessageDlg("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
                     "empresa!",
                     ui::mtWarning, ui::mbOK);
      v_new_sequencial = 0;
      return;
    }
    parcelas.push_back({v_numero_titulo, Vencimento(prazo, inicio, i, dias, dia), valor});
  }
  // The last instalment of an invoice's title takes what the invoice still lacks.
  if (!previsao && !parcelas.empty() && !t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
    const db::Value resto = c.QueryValue(
        "SELECT /*PRG#6123*/ NVL(N.VALOR_TOTAL, 0) - NVL((SELECT SUM(NVL(T.VALOR, 0)) FROM TALVO_FIN.TITULO_PAGAR T"
        "                                           WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0)"
        " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota",
        {{"nota", t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    // Sums the invoice's titles before any insert, then allows for the other n - 1 instalments. An
    // invoice of 1000.00 with one title of 300.00 and n = 2 lacks 700.00; less one instalment of
    // 300.00, the last becomes 400.00. At zero or below, the last keeps the title's value.
    const int64_t falta = resto.IsNull() ? 0 : Centavos(resto.AsFloat()) - valor * (n - 1);
    if (falta > 0) {
      parcelas.back().valor = falta;
      Label7->SetCaption(db::FormatFloat("##,###,##0.00", falta / 100.0));
    }
  }
  // The title's cost rows, in their order.
  struct Custo {
    db::Value objeto, empenho, origem, historico;
    int64_t valor;
  };
  std::vector<Custo> custos;
  // Holds the same amounts in the same order as custos, in the form DivideCusto takes; the two
  // must grow together because the insert matches them by index.
  std::vector<int64_t> valoresCusto;
  {
    db::Statement s = c.Prepare(
        "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, NVL(VALOR, 0)"
        " FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave ORDER BY ID_CUSTO_TITULO_PAGAR");
    s.BindAll({{"chave", chave}});
    while (s.Step()) {
      custos.push_back({s.Column(0), s.Column(1), s.Column(2), s.Column(3), Centavos(s.Column(4).AsFloat())});
      valoresCusto.push_back(custos.back().valor);
    }
  }

  const db::Value origem = previsao ? db::Value(std::string("P")) : t.FieldByName("ORIGEM").Value();
  const db::Value emissao = previsao ? db::Value(cxDateEdit2->Date()) : db::Value();
  const db::Value local = previsao ? db::Value(Trim(EditEmpresaLocal->Text())) : db::Value();
  // Inside a transaction already open, this method neither commits nor rolls back; that stays with
  // whoever started it.
  const bool proprio = !base.InTransaction();
  if (proprio) base.StartTransaction();
  double ultima = 0;
  try {
    for (const Parcela& p : parcelas) {
      // The key is drawn before the insert because the title's cost rows need it too.
      const double novo = ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR");
      // The title is copied inside the database, with the same column list used for target and
      // source so that the two line up. Number, dates, value, origin and user are set anew; a
      // forecast also replaces the issue date and local company, which otherwise come from the
      // title.
      const std::string sql = std::string("INSERT /*PRG#6123*/ INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR,"
                                " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, DATA_EMISSAO,"
                                " CODIGO_EMPRESA_LOCAL, CODIGO_USUARIO, USUARIO_CRIACAO, ") +
                        kColunasCopiadas +
                        ") SELECT :novo, :vencimento, :vencimento, :valor, :numero, :origem, " +
                        (previsao ? "TRUNC(:emissao), :local" : "DATA_EMISSAO, CODIGO_EMPRESA_LOCAL") + ", UID, USER, " +
                        kColunasCopiadas + " FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave";
      db::Params valores{{"novo", db::Value(novo)},
                     {"vencimento", db::Value(p.vencimento), true},
                     {"valor", db::Value(p.valor / 100.0)},
                     {"numero", db::Value(p.numero)},
                     {"origem", origem},
                     {"chave", chave}};
      // These two placeholders are in the statement just for a forecast, so their values are added
      // on the same condition.
      if (previsao) {
        valores.push_back({"emissao", emissao, true});
        valores.push_back({"local", local});
      }
      c.ExecuteWith(sql, valores);
      const std::vector<int64_t> divisao = DivideCusto(valoresCusto, p.valor);
      // Runs over the split, not the cost rows: a title with no cost rows adds none, and rows
      // beyond the instalment's value are left out.
      for (size_t i = 0; i < divisao.size(); ++i)
        c.ExecuteWith("INSERT /*PRG#6123*/ INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                      " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)"
                      " VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :titulo, :objeto, :empenho, :origem,"
                      " :historico, :valor)",
                      {{"titulo", db::Value(novo)},
                       {"objeto", custos[i].objeto},
                       {"empenho", custos[i].empenho},
                       {"origem", custos[i].origem},
                       {"historico", custos[i].historico},
                       {"valor", db::Value(divisao[i] / 100.0)}});
      ultima = novo;
      v_numero_titulo = p.numero;
    }
    if (proprio) base.Commit();
  } catch (...) {
    if (proprio && base.InTransaction()) base.Rollback();
    // The keys drawn so far belong to an abandoned run, so none is reported; the exception goes on
    // to the caller.
    v_new_sequencial = 0;
    throw;
  }
  // Published after the loop and the commit, so a failure halfway can't leave the key of an
  // instalment that was undone.
  v_new_sequencial = ultima;
  ui::MessageDlg("Parcelas geradas com sucesso !", ui::mtInformation, ui::mbOK);
  Foca(Edit1);
}
