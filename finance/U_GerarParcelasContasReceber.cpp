/*
 * Builds a small form that splits the title open on the receivables detail screen into new titles.
 * The OK handler reads the count and the interval, has the detail screen save pending edits, then
 * works out numbers and due dates in a local list while looking for duplicates. Once the list is
 * complete, it copies the stored title row once per entry inside a transaction. The key of the
 * last copy is left in v_new_sequencial, which is reset when the form is shown and when writing
 * fails. The static number split uses no form state, so it can be called without an instance.
 */
#include "finance/U_GerarParcelasContasReceber.h"

#include <QString>
#include <cmath>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

// Points to the form constructed last; the destructor resets it if it still points to the form
// being destroyed.
TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

// The columns an instalment takes from its title. Settlement data, the bank's
// number and the approval are not among them: an instalment is born open.
const char* const kColunasCopiadas =
    "SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE,"
    " SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR,"
    " SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, ORIGEM, JUSTIFICATIVA,"
    " COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, DATA_COMISSAO, ABATIMENTO, DESPESAS,"
    " NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,"
    " BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO,"
    " ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO, MANUAL";

// Spaces around the number are accepted, so " 3 " gives 3. Empty text, "2,5" or a number too large
// for an int raises EConvertError with the text as typed, which ends the calling handler.
int Inteiro(const std::string& texto) {
  bool ok = false;
  const int n = QString::fromStdString(texto).trimmed().toInt(&ok);
  if (!ok) throw ui::EConvertError("'" + texto + "' não é um valor inteiro válido");
  return n;
}

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(ui::Component* owner)
    : TF_Single_Form(owner, "F_GerarParcelasContasReceber") {
  SetCaption("Gerar Parcelas Contas Receber");
  SetClientSize(380, 230);
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK", "Grava e fecha a tela");
  PlaceBefore(B_OK, B_Sair);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  Label1 = rotulo("Label1", "Parcelas", 12, 12);
  Edit1 = new ui::Edit(this, "Edit1", corpo);
  Edit1->SetBounds(12, 28, 60, 21);
  DezeziRadioGroup1 = new ui::RadioGroup(this, "DezeziRadioGroup1", corpo);
  DezeziRadioGroup1->SetCaption("Vencimento");
  // The order of the items matters: the handlers test the positions, 0 for the fixed date and 1
  // for the projection.
  DezeziRadioGroup1->SetItems({"Fixo", "Projeção Dias"});
  DezeziRadioGroup1->SetBounds(90, 8, 150, 66);
  Label2 = rotulo("Label2", "Prazo", 256, 12, 60);
  Edit2 = new ui::Edit(this, "Edit2", corpo);
  Edit2->SetBounds(256, 28, 60, 21);
  Edit2->SetText("30");
  // Shares its place with Edit2; DezeziRadioGroup1Click shows one of the two at a time.
  Label3 = rotulo("Label3", "", 256, 31, 100);
  rotulo("lblValor", "Valor Título", 12, 90);
  Label7 = rotulo("Label7", "", 130, 90, 120);
  Label4 = rotulo("Label4", "Valor Parcela", 12, 112);
  Label5 = rotulo("Label5", "Valor Total Parcela", 12, 134);
  Label6 = rotulo("Label6", "Valor Contrato", 12, 156);
  Label8 = rotulo("Label8", "", 130, 134, 120);
  DBText1 = new ui::DBText(this, "DBText1", corpo);
  DBText1->SetBounds(130, 156, 120, 15);
  // Stays hidden until Edit1Exit has seen a quantity.
  Label4->SetVisible(false);

  OnShow = ui::Handler(this, &TF_GerarParcelasContasReceber::FormShow);
  DezeziRadioGroup1->OnClick = ui::Handler(this, &TF_GerarParcelasContasReceber::DezeziRadioGroup1Click);
  Edit1->OnExit = ui::Handler(this, &TF_GerarParcelasContasReceber::Edit1Exit);
  B_OK->OnClick = ui::Handler(this, &TF_GerarParcelasContasReceber::B_OKClick);
  F_GerarParcelasContasReceber = this;
}

TF_GerarParcelasContasReceber::~TF_GerarParcelasContasReceber() {
  // A second form may have taken over the pointer in the meantime; the test keeps that one
  // registered.
  if (F_GerarParcelasContasReceber == this) F_GerarParcelasContasReceber = nullptr;
}

// The owner comes first, so a form created by a detail screen works on that screen's title even
// when the global pointer names another one.
TF_Titulo_Receber_Novo_Detalhe* TF_GerarParcelasContasReceber::Detalhe() const {
  if (auto* d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(Owner())) return d;
  return F_Titulo_Receber_Novo_Detalhe;
}

// Works on a normalised copy of the number. With separator "-", "45/2/A" becomes "45-2-A": prefix
// "45", instalment part "2", next instalment 3, and the "A" is dropped. "123" has no separator, so
// the prefix is empty and the next one is 124. "ABC-X" has no numeric part and gives an empty
// prefix and 1.
TF_GerarParcelasContasReceber::Numeracao TF_GerarParcelasContasReceber::DivideNumero(const std::string& numero,
                                                                                    const std::string& separador) {
  Numeracao r;
  const QString sep = QString::fromStdString(separador.empty() ? std::string("-") : separador);
  QString f = QString::fromStdString(numero);
  // The order of the two replacements matters. Were the company's separator "/" and the steps
  // swapped, the "/" just put in would turn back into "-" and the search below would miss it.
  f.replace("/", "-");
  f.replace("-", sep);
  const int primeiro = f.indexOf(sep);
  QString parcela;
  if (primeiro < 0) {
    parcela = f;
  } else {
    // The prefix is cut from the number as given. The position found in the normalised copy fits
    // it because nothing before the first separator has been replaced.
    r.prefixo = QString::fromStdString(numero).left(primeiro).toStdString();
    // The separator may be longer than one character, so its whole length is skipped.
    const int inicio = primeiro + static_cast<int>(sep.size());
    const int segundo = f.indexOf(sep, inicio);
    parcela = segundo < 0 ? f.mid(inicio) : f.mid(inicio, segundo - inicio);
  }
  parcela = parcela.trimmed();
  // A number that ends in its separator, such as "123-", counts as instalment 1, so the first copy
  // becomes 2.
  if (parcela.isEmpty()) parcela = "1";
  bool ok = false;
  const int n = parcela.toInt(&ok);
  if (!ok) {
    // As when the split fails: the first copy is instalment 1.
    r.prefixo.clear();
    r.proxima = 1;
  } else {
    // The title itself holds instalment n, so its copies start one later.
    r.proxima = n + 1;
  }
  return r;
}

void TF_GerarParcelasContasReceber::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  // Without the reset, a key from an earlier showing would look like the result of this one.
  v_new_sequencial = 0;
  // Brings the visible fields in line with the selected item before the user has clicked anything.
  DezeziRadioGroup1Click(DezeziRadioGroup1);
}

void TF_GerarParcelasContasReceber::DezeziRadioGroup1Click(ui::Component*) {
  const bool fixo = DezeziRadioGroup1->ItemIndex() == 0;
  Label3->SetVisible(fixo);
  Edit2->SetVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(ui::Component*) {
  if (QString::fromStdString(Edit1->Text()).trimmed().isEmpty()) {
    ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, ui::mbOK);
    if (Edit1->CanFocus()) Edit1->SetFocus();
    // Abort leaves the handler here, so Label4 is not revealed for an empty quantity.
    ui::Abort();
  }
  Label4->SetVisible(true);
}

// Runs in fixed stages: read the input, confirm, save the title, plan the instalments, write them.
// A return or an exception before the last stage leaves no instalment behind, though the title's
// own pending edits may already be saved.
void TF_GerarParcelasContasReceber::B_OKClick(ui::Component*) {
  // Tested again because the exit handler runs only when the focus leaves the field.
  if (QString::fromStdString(Edit1->Text()).trimmed().isEmpty()) {
    ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, ui::mbOK);
    if (Edit1->CanFocus()) Edit1->SetFocus();
    return;
  }
  const int n = Inteiro(Edit1->Text());
  const bool projecao = DezeziRadioGroup1->ItemIndex() == 1;
  // Edit2 is read for a projection only; otherwise whatever it holds cannot raise a conversion
  // error.
  const int prazo = projecao ? Inteiro(Edit2->Text()) : 0;
  if (ui::MessageDlg("Confirma a criação das parcelas?", ui::mtInformation, ui::mbYesNo) != ui::mrYes) return;
  TF_Titulo_Receber_Novo_Detalhe* detalhe = Detalhe();
  db::Query& t = detalhe->Lista()->Q_Titulo_Receber;
  // The copies are made by an INSERT that selects the title from the table, so edits still pending
  // in the dataset would be missing from them.
  if (t.State() == db::DataSetState::Insert || t.State() == db::DataSetState::Edit) detalhe->Grava();

  db::Database& base = DataModule_Library->Database1;
  db::Connection& c = base.Session();
  const db::Value chave = t.FieldByName("CHAVE").Value();
  const db::Value empresa = t.FieldByName("CODIGO_EMPRESA").Value();
  // A company without a separator passes an empty string, which DivideNumero reads as "-".
  const db::Value separador = c.QueryValue(
      "SELECT SEPARADOR_SUFIXO_PARCELA FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa", {{"empresa", empresa}});
  const Numeracao numeracao =
      DivideNumero(t.FieldByName("NUMERO_TITULO").AsString(), separador.IsNull() ? std::string() : separador.AsString());

  // Every instalment, number and due date, before anything is written.
  struct Parcela {
    std::string numero;
    double vencimento;
  };
  std::vector<Parcela> parcelas;
  // The floor drops the time of day, leaving whole days to add to.
  double vencimento = std::floor(t.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime());
  for (int i = 0; i < n; ++i) {
    // The interval is added before the first instalment too: with 30 days, the instalments fall
    // 30, 60 and 90 days after the original due date. With a fixed date they all keep that date.
    if (projecao) vencimento += prazo;
    // For title "123-1" and three instalments, the numbers passed on are 2, 3 and 4.
    v_numero_titulo = FormataNumeroTituloReceber(numeracao.prefixo, "", "", numeracao.proxima + i, empresa.AsFloat());
    // The other columns of the comparison are taken from the title itself, since its copies
    // inherit them. NVL with -1 makes two missing species or clients count as equal, which a plain
    // comparison with NULL would not; the issue date has its own test for two NULLs.
    const db::Value existe = c.QueryValue(
        "SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T, TALVO_FIN.TITULO_RECEBER O"
        " WHERE O.SEQUENCIAL_TITULO_RECEBER = :chave AND T.NUMERO_TITULO = :numero AND T.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
        "   AND NVL(T.SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(O.SEQUENCIAL_ESPECIE_TITULO, -1)"
        "   AND NVL(T.CODIGO_CLIENTE, -1) = NVL(O.CODIGO_CLIENTE, -1)"
        "   AND (T.DATA_EMISSAO = O.DATA_EMISSAO OR (T.DATA_EMISSAO IS NULL AND O.DATA_EMISSAO IS NULL))",
        {{"chave", chave}, {"numero", db::Value(v_numero_titulo)}});
    if (existe.AsInteger() > 0) {
      ui::MessageDlg("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
                     "espécie e empresa!",
                     ui::mtWarning, ui::mbOK);
      // No transaction has been started yet, so there is nothing to undo.
      return;
    }
    parcelas.push_back({v_numero_titulo, vencimento});
  }

  // If a transaction is already open, the inserts join it, and its commit or rollback is left to
  // whoever started it.
  const bool proprio = !base.InTransaction();
  if (proprio) base.StartTransaction();
  double ultima = 0;
  try {
    for (const Parcela& p : parcelas) {
      const double novo = ProximaSequencia("TALVO_FIN.SQ_TITULO_RECEBER");
      v_numero_titulo = p.numero;
      // Puts the new key into the numbered list 33, once per instalment.
      InsereClausulaIn(33, TVariant::Float(novo));
      // The same column list serves the INSERT and the SELECT, so the positions match; a column
      // added to the constant is copied with no other change. The CASE has no ELSE, so a title
      // that is not manual gets a NULL approval.
      c.ExecuteWith(std::string("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO,"
                                " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, NUMERO_TITULO_BANCO, SITUACAO_APROVACAO, ") +
                        kColunasCopiadas +
                        ") SELECT :novo, :numero, :vencimento, :vencimento, '.',"
                        " CASE WHEN NVL(MANUAL, 0) = 1 THEN 'P' END, " +
                        kColunasCopiadas + " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :chave",
                    {{"novo", db::Value(novo)}, {"numero", db::Value(p.numero)}, {"vencimento", db::Value(p.vencimento), true},
                     {"chave", chave}});
      // Held in a local until the commit has passed, so the public key does not name a row that
      // was rolled back.
      ultima = novo;
    }
    if (proprio) base.Commit();
  } catch (...) {
    // Rolls back only a transaction started here and still open; the exception then goes on to the
    // caller.
    if (proprio && base.InTransaction()) base.Rollback();
    v_new_sequencial = 0;
    throw;
  }
  if (!parcelas.empty()) v_new_sequencial = ultima;
  ui::MessageDlg("Parcelas geradas com sucesso !", ui::mtWarning, ui::mbOK);
  if (Edit1->CanFocus()) Edit1->SetFocus();
}
