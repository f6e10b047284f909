/*
 * Maintains a shipment's toll vouchers and freight payments, the latter with cost components and
 * instalments. The MontaConsulta functions give a query its SQL, its cached-update statements and
 * handlers that number new rows and run the Confere checks before a post. Dialogs are built
 * unbound and get their dataset through Liga, which must happen before the payment dialog is
 * shown. That dialog owns the component and instalment queries, both keyed by the id of the
 * current payment, and reopens them after its detail dialogs return. Totals are compared with the
 * contract value when it closes, since the parts are entered one at a time.
 */
#include "billing/U_Faturamento_Detalhe_RomaneioPagamento.h"

#include <QtCore/qnamespace.h>
#include <cmath>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// Null is folded into empty text here and into 0.0 in Numero. Callers for which null and zero
// differ must test IsNull first: a null TIPO_PAGAMENTO read through Numero would look like type 0,
// payment in cash.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
// The same Database1 is set on the queries built further down, so direct statements and dataset
// writes go through one database object and can share a transaction.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// A null field comes out as empty text through Texto, so Vazio treats null and empty alike. The
// checks and the enabling rules for the bank fields depend on that.
std::string Campo(db::DataSet& d, const char* c) { return Apara(Texto(d.FieldByName(c).Value())); }
bool Vazio(db::DataSet& d, const char* c) { return Campo(d, c).empty(); }

// Does not return: ui::Abort leaves by exception, after the user has closed the message. Called
// from a BeforePost handler it therefore stops the post, and the checks can be written as plain
// sequences without else branches.
[[noreturn]] void Erro(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

// Amounts compared to the cent.
long long Centavos(double v) { return std::llround(db::RoundSignificant(v * 100.0, 15)); }

// Runs a two-column query and turns each row into a pair: the code as the stored key, and "code -
// description" as the text shown. Order is whatever the SQL asks for. The query runs when the
// dialog is constructed, so the database session must be open by then.
std::vector<ui::DBLookupComboBox::Entry> Lista(const std::string& sql) {
  std::vector<ui::DBLookupComboBox::Entry> lista;
  auto st = Sessao().Prepare(sql);
  while (st.Step())
    lista.push_back({Texto(st.Column(0)), Texto(st.Column(0)) + " - " + Texto(st.Column(1))});
  return lista;
}

// Tells whether field values may be written. The exit and selection handlers also run while a row
// is only being browsed, so they ask this before changing a field.
bool EmEdicao(db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Closing first makes Open run the SQL again with the new parameter. Rows held by the query before
// the call are dropped.
void Reabre(db::Query& q, const char* parametro, const db::Value& valor) {
  q.Close();
  q.ParamByName(parametro).SetValue(valor);
  q.Open();
}

}  // namespace

// --- checks ----------------------------------------------------------------------------------

void ConfereValePedagio(db::DataSet& d) {
  // One message serves all four fields, and the first empty one ends the check. TIPO and
  // COMBINACAO_VEICULAR are not in the list, so a voucher can be posted without them.
  for (const char* c : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
    if (Vazio(d, c)) Erro("Todos os campos são de preenchimento obrigatório");
}

// Runs before a payment row is posted, and the first broken rule aborts. The payee can be
// identified by bank and agency, or by CNPJ_EPEF together with a PIX key. Besides checking, it
// fills defaults into the row, so it must run while the row can still be written.
void ConferePagamentoFrete(db::DataSet& d) {
  if (d.FieldByName("ID_RESPONSAVEL_PAGAMENTO").IsNull())
    Erro("É necessário informar o Responsável Pagamento. Por favor, verifique!");
  if (d.FieldByName("TIPO_PAGAMENTO").IsNull()) Erro("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
  if (d.FieldByName("VALOR_TOTAL_FRETE").IsNull())
    Erro("É necessário informar o Valor Total do Frete. Por favor, verifique!");
  const bool banco = !Vazio(d, "CODIGO_BANCO"), agencia = !Vazio(d, "AGENCIA");
  const bool ipef = !Vazio(d, "CNPJ_EPEF"), pix = !Vazio(d, "CHAVE_PIX");
  // A PIX key by itself is not enough: with bank, agency and CNPJ_EPEF all empty the post is
  // refused here, before the key is looked at.
  if (!banco && !agencia && !ipef) Erro("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
  if (banco && agencia && ipef)
    Erro("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem "
         "informados. ");
  // Without a PIX key, bank and agency are both needed unless CNPJ_EPEF is given. A bank with no
  // agency is refused here, while the same row with a PIX key passes this step.
  if (!pix) {
    if (!banco && !ipef) Erro("É obrigatório informar o Código do Banco. Por favor, verifique!");
    if (!agencia && !ipef) Erro("É obrigatório informar a Agência. Por favor, verifique!");
  }
  if (ipef && !pix)
    Erro("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
  // The digits are checked only when CNPJ_EPEF has a value, since a payment through bank and
  // agency leaves it empty.
  if (ipef && !CnpjValido(Campo(d, "CNPJ_EPEF"))) Erro("CNPJ Inválido. Por favor, verifique!");
  if (d.FieldByName("VALOR_CONTRATO").IsNull()) Erro("É necessário informar o Valor Contrato. Por favor, verifique!");
  // New rows start with a contract value of 0.0, set by AfterInsert, so the null test alone would
  // let an untouched row through.
  if (Numero(d.FieldByName("VALOR_CONTRATO").Value()) <= 0)
    Erro("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
  // From here on nothing is refused. A missing advance becomes 0.0 and missing flags become "0",
  // so code that reads the row after the post finds real values.
  if (d.FieldByName("VALOR_ADIANTAMENTO").IsNull()) d.FieldByName("VALOR_ADIANTAMENTO").SetValue(db::Value(0.0));
  for (const char* c : {"TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"})
    if (Vazio(d, c)) d.FieldByName(c).SetValue(db::Value("0"));
}

void ConfereComponentePagFrete(db::DataSet& d) {
  if (Vazio(d, "TIPO_COMPONENTE")) Erro("É necessário informar o Tipo do Componente. Por favor, verifique!");
  if (d.FieldByName("VALOR_COMPONENTE").IsNull()) Erro("É necessário informar o Valor do Componente. Por favor, verifique!");
  // Type "99" is the one type that needs a description. TipoComponenteAlterado keeps the same rule
  // on screen, enabling the description for "99" and erasing it for other types, so the two must
  // change together.
  if (Campo(d, "TIPO_COMPONENTE") == "99" && Vazio(d, "DESCRICAO"))
    Erro("É necessário informar a Descrição. Por favor, verifique!");
}

// Checks one instalment before it is posted. Besides the required values, a new or changed due
// date may not come before the due date of another stored instalment of the same payment.
void ConfereParcelaPagFrete(db::DataSet& d) {
  db::Field& vencimento = d.FieldByName("DATA_VENCIMENTO");
  if (vencimento.IsNull()) Erro("É necessário informar a Data de Vencimento. Por favor, verifique!");
  if (d.FieldByName("VALOR_PARCELA").IsNull()) Erro("É necessário informar o Valor Parcela. Por favor, verifique!");
  if (Numero(d.FieldByName("VALOR_PARCELA").Value()) <= 0)
    Erro("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
  const db::Value antes = vencimento.OldValue();
  // Only the day counts: 45000.25 and 45000.75 both floor to 45000 and are taken as the same date.
  // A null old value, as on a new row, counts as changed.
  const bool mudou = antes.IsNull() || std::floor(Numero(antes)) != std::floor(Numero(vencimento.Value()));
  const db::Value pagamento = d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value();
  // When the date is unchanged the order test is skipped, so the amount of an early instalment can
  // be corrected although later ones exist. A null or non-positive payment id also skips it.
  if (!mudou || Numero(pagamento) <= 0) return;
  // Counts the stored instalments due after this one, leaving out the row itself by its id. With
  // instalments on the 10th and the 20th, a new one on the 15th counts 1 and is refused. One on
  // the 20th counts 0 and passes, because the comparison is strict.
  const int64_t depois =
      Sessao()
          .QueryValue("SELECT /*PRG# 4407*/ COUNT(*) FROM TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO"
                      " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :pagamento AND ID_ROMANEIO_PAGAMENTO_PRAZO <> :parcela"
                      "   AND TRUNC(DATA_VENCIMENTO) > TRUNC(:vencimento)",
                      {{"pagamento", pagamento},
                       {"parcela", d.FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO").Value()},
                       {"vencimento", vencimento.Value()}})
          .AsInteger();
  if (depois > 0)
    Erro("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
}

std::string FechamentoPagamentoFrete(const db::Value& idPagamento, double valorContrato, int tipoPagamento,
                                     double valorAdiantamento) {
  // Both totals are read from the database, not from the open detail queries, so only stored rows
  // count. The result is the message to show, and an empty string means the payment balances. With
  // no components NVL gives 0, which fails for a contract of more than one cent.
  const double componentes =
      Numero(Sessao().QueryValue("SELECT NVL(SUM(VALOR_COMPONENTE), 0) FROM TALVO_FIS.ROM_COMPONENTES_PAG_FRETE"
                                 " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :p",
                                 {{"p", idPagamento}}));
  // A difference of one cent is tolerated. For a contract of 1000.00, components of 999.99 give
  // 100000 - 99999 = 1 and pass, while 999.98 gives 2 and fails.
  if (std::llabs(Centavos(valorContrato) - Centavos(componentes)) > 1)
    return "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!";
  // Type 1 is payment by instalments. Other types need only the component total, so they are
  // finished here.
  if (tipoPagamento != 1) return {};
  auto st = Sessao().Prepare(
      "SELECT COUNT(*), NVL(SUM(VALOR_PARCELA), 0) FROM TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO"
      " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :p");
  st.Bind("p", idPagamento);
  // An aggregate without GROUP BY yields exactly one row, even when there are no instalments, so
  // the columns can be read after a single step.
  st.Step();
  // The count is tested apart from the sum because the sum alone could balance without
  // instalments: a contract of 500.00 with an advance of 500.00 leaves a difference of 0.
  if (st.Column(0).AsInteger() == 0)
    return "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!";
  // The advance counts as part of what is paid. Two instalments of 350.00 plus an advance of
  // 300.00 meet a contract of 1000.00, again within one cent.
  if (std::llabs(Centavos(valorContrato) - Centavos(Numero(st.Column(1)) + valorAdiantamento)) > 1)
    return "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento "
           "ser igual ao Valor do Contrato. Por favor, verifique!";
  return {};
}

// --- queries -----------------------------------------------------------------------------------

void MontaConsultaPagamentoFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& romaneio) {
  // Prepares the query without opening it; the caller sets SEQUENCIAL_ROMANEIO and opens. The
  // update object is handed over by address, so u must stay alive as long as q uses it.
  q.SetDatabase(&DataModule_Library->Database1);
  // The joins are outer joins, so a payment with no bank or no matching entity is still listed.
  // FANTASIA, NOME_BANCO and DESC_PAGAMENTO exist for display and appear in none of the write
  // statements below.
  q.SQL().SetText(
      "SELECT /*PRG# 4407*/ PF.*, TRIM(E.FANTASIA) FANTASIA, TRIM(B.NOME) NOME_BANCO,"
      "       DECODE(PF.TIPO_PAGAMENTO, 0, 'Pagamento a Vista', 1, 'Pagamento a Prazo') DESC_PAGAMENTO"
      "  FROM TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE PF"
      "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PF.ID_RESPONSAVEL_PAGAMENTO"
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = PF.CODIGO_BANCO"
      " WHERE PF.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY PF.ID_ROMANEIO_PAGAMENTO_FRETE");
  for (const char* c : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"}) q.AddField(c, db::FieldType::Float);
  q.SetCachedUpdates(true);
  // SEQUENCIAL_ROMANEIO is left out, so an edit cannot move a payment to another shipment. A new
  // editable column must be added both here and to the insert statement, or its changes are lost
  // in one of the two cases.
  const char* colunas =
      "ID_RESPONSAVEL_PAGAMENTO = :ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO = :TIPO_PAGAMENTO,"
      " VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, VALOR_CONTRATO = NVL(:VALOR_CONTRATO, 0),"
      " VALOR_ADIANTAMENTO = NVL(:VALOR_ADIANTAMENTO, 0), CNPJ_EPEF = :CNPJ_EPEF, CODIGO_BANCO = :CODIGO_BANCO,"
      " AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, CHAVE_PIX = :CHAVE_PIX,"
      " TRANSPORTE_ALTO_DESEMPENHO = NVL(:TRANSPORTE_ALTO_DESEMPENHO, '0'),"
      " PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, '0'),"
      " ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO_PARCELA, '0')";
  u.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO,"
      " ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, VALOR_CONTRATO, VALOR_ADIANTAMENTO, CNPJ_EPEF,"
      " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO,"
      " ANTECIPACAO_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, :ID_RESPONSAVEL_PAGAMENTO,"
      " :TIPO_PAGAMENTO, :VALOR_TOTAL_FRETE, NVL(:VALOR_CONTRATO, 0), NVL(:VALOR_ADIANTAMENTO, 0), :CNPJ_EPEF,"
      " :CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CHAVE_PIX, NVL(:TRANSPORTE_ALTO_DESEMPENHO, '0'),"
      " NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, '0'), NVL(:ANTECIPACAO_PARCELA, '0'))");
  // The OLD_ prefix asks for the key as it was when the row was read, so the update finds its row
  // even if the key field in the buffer changed.
  u.ModifySQL.SetText(std::string("UPDATE TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE SET ") + colunas +
                      " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
  u.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
  q.SetUpdateObject(&u);
  // The id is drawn as soon as the row is inserted, not when it is posted, because components and
  // instalments are keyed by it. An insert that is cancelled uses up a number, as Oracle sequences
  // do not step back. The shipment comes from the callback at that moment, not from the time the
  // query was built.
  q.AfterInsert = [romaneio](db::DataSet& d) {
    d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
        .SetValue(db::Value(ProximaSequencia("TALVO_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE")));
    d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio());
    d.FieldByName("VALOR_CONTRATO").SetValue(db::Value(0.0));
    d.FieldByName("VALOR_ADIANTAMENTO").SetValue(db::Value(0.0));
    for (const char* c : {"TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"})
      d.FieldByName(c).SetValue(db::Value("0"));
  };
  q.BeforePost = [](db::DataSet& d) { ConferePagamentoFrete(d); };
  // Its components and instalments go first, in the delete's transaction: a
  // failure there keeps the payment.
  q.BeforeDelete = [](db::DataSet& d) {
    // The id is read once and serves both statements. Another table keyed by the payment would
    // need its own delete here.
    const db::Value id = d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value();
    Sessao().ExecuteWith("DELETE FROM TALVO_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :p",
                         {{"p", id}});
    Sessao().ExecuteWith("DELETE FROM TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :p",
                         {{"p", id}});
  };
  q.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"})
      d.FieldByName(c).DisplayFormat = ",0.00";
  };
}

// Follows the same pattern as the payment query: set up here, opened by the caller, with u kept
// alive alongside q. Edits cannot change the shipment, as the update statement omits it.
void MontaConsultaValePedagio(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& romaneio) {
  q.SetDatabase(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 4407*/ * FROM TALVO_FIS.ROMANEIO_VALE_PEDAGIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      " ORDER BY ID_ROMANEIO_VALE_PEDAGIO");
  q.AddField("VALOR", db::FieldType::Float);
  q.SetCachedUpdates(true);
  u.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ,"
      " NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR) VALUES (:ID_ROMANEIO_VALE_PEDAGIO,"
      " :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)");
  u.ModifySQL.SetText(
      "UPDATE TALVO_FIS.ROMANEIO_VALE_PEDAGIO SET FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, NUM_COMPROVANTE = :NUM_COMPROVANTE,"
      " RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO, COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR"
      " WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO");
  u.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO");
  q.SetUpdateObject(&u);
  // The number and the shipment are filled in at once. The dialog has no field for either, and the
  // insert statement needs both.
  q.AfterInsert = [romaneio](db::DataSet& d) {
    d.FieldByName("ID_ROMANEIO_VALE_PEDAGIO").SetValue(db::Value(ProximaSequencia("talvo_fis.sq_ROMANEIO_VALE_PEDAGIO")));
    d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio());
  };
  q.BeforePost = [](db::DataSet& d) { ConfereValePedagio(d); };
  q.AfterOpen = [](db::DataSet& d) { d.FieldByName("VALOR").DisplayFormat = "#,0.00"; };
}

void MontaConsultaComponentesPagFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& pagamento) {
  q.SetDatabase(&DataModule_Library->Database1);
  // DESC_TIPO_COMPONENTE is composed by the database, so it changes on screen only when the query
  // is opened again. A type missing from the view is still listed, as its code followed by " - ",
  // since Oracle concatenates null as empty text.
  q.SQL().SetText(
      "SELECT /*PRG# 4407*/ C.*, C.TIPO_COMPONENTE || ' - ' || V.DESCRICAO DESC_TIPO_COMPONENTE"
      "  FROM TALVO_FIS.ROM_COMPONENTES_PAG_FRETE C"
      "  LEFT JOIN TALVO_FIS.V_TIPO_COMPONENTE_FRETE V ON V.CODIGO = C.TIPO_COMPONENTE"
      " WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_PAGAMENTO_FRETE ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE");
  q.AddField("VALOR_COMPONENTE", db::FieldType::Float);
  q.SetCachedUpdates(true);
  u.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE,"
      " TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (:ID_ROM_COMPONENTES_PAG_FRETE,"
      " :ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE, :VALOR_COMPONENTE, :DESCRICAO)");
  u.ModifySQL.SetText(
      "UPDATE TALVO_FIS.ROM_COMPONENTES_PAG_FRETE SET TIPO_COMPONENTE = :TIPO_COMPONENTE,"
      " VALOR_COMPONENTE = :VALOR_COMPONENTE, DESCRICAO = :DESCRICAO"
      " WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE");
  u.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE");
  q.SetUpdateObject(&u);
  // The callback is asked on each insert, so a new component is tied to the payment that is
  // current then. If it returned null, the component would be stored without a payment and the
  // query above would not find it.
  q.AfterInsert = [pagamento](db::DataSet& d) {
    d.FieldByName("ID_ROM_COMPONENTES_PAG_FRETE")
        .SetValue(db::Value(ProximaSequencia("TALVO_FIS.SQ_ROM_COMPONENTES_PAG_FRETE")));
    d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetValue(pagamento());
  };
  q.BeforePost = [](db::DataSet& d) { ConfereComponentePagFrete(d); };
  q.AfterOpen = [](db::DataSet& d) { d.FieldByName("VALOR_COMPONENTE").DisplayFormat = ",0.00"; };
}

void MontaConsultaParcelasPagFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& pagamento) {
  q.SetDatabase(&DataModule_Library->Database1);
  // Sorting by due date shows the instalments in the order they fall due, and the id settles ties
  // so that equal dates keep a steady order.
  q.SQL().SetText(
      "SELECT /*PRG# 4407*/ * FROM TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO"
      " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_PAGAMENTO_FRETE ORDER BY DATA_VENCIMENTO, ID_ROMANEIO_PAGAMENTO_PRAZO");
  q.AddField("VALOR_PARCELA", db::FieldType::Float);
  q.SetCachedUpdates(true);
  // TRUNC drops the time of day on insert and on update, which keeps stored dates in line with the
  // whole-day comparison in ConfereParcelaPagFrete.
  u.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE,"
      " DATA_VENCIMENTO, VALOR_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE,"
      " TRUNC(:DATA_VENCIMENTO), :VALOR_PARCELA)");
  u.ModifySQL.SetText(
      "UPDATE TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = TRUNC(:DATA_VENCIMENTO),"
      " VALOR_PARCELA = :VALOR_PARCELA WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO");
  u.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO");
  q.SetUpdateObject(&u);
  q.AfterInsert = [pagamento](db::DataSet& d) {
    d.FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")
        .SetValue(db::Value(ProximaSequencia("TALVO_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO")));
    d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetValue(pagamento());
  };
  q.BeforePost = [](db::DataSet& d) { ConfereParcelaPagFrete(d); };
  q.AfterOpen = [](db::DataSet& d) { d.FieldByName("VALOR_PARCELA").DisplayFormat = ",0.00"; };
}

// --- dialogs ---------------------------------------------------------------------------------

namespace {

// Lays out labelled controls for the dialogs. The form f is passed as owner of what is created and
// pai is the widget the controls are placed on, so the same helper serves a whole dialog or just
// one panel of it.
struct Montador {
  ui::Form* f;
  QWidget* pai;
  db::DataSource* ds;
  ui::Label* Rotulo(const char* nome, const std::string& texto, int x, int y, int w = 150) {
    auto* l = new ui::Label(f, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  }
  ui::DBEdit* Edit(const char* nome, const char* rotulo, int x, int y, int w) {
    // The label gets at least 168 units of width however narrow the field is, so a long title over
    // a small field is not cut to the field's width. The field sits 16 below the label: a call
    // with y = 8 puts it at 24.
    Rotulo((std::string("lbl") + nome).c_str(), rotulo, x, y, std::max(w, 168));
    auto* e = new ui::DBEdit(f, nome, pai);
    e->SetBounds(x, y + 16, w, 21);
    return e;
  }
  ui::DBLookupComboBox* Combo(const char* nome, const char* rotulo, int x, int y, int w,
                              std::vector<ui::DBLookupComboBox::Entry> lista) {
    // The caption here is held to the width of the list, without the minimum that Edit applies.
    Rotulo((std::string("lbl") + nome).c_str(), rotulo, x, y, w);
    auto* c = new ui::DBLookupComboBox(f, nome, pai);
    c->SetBounds(x, y + 16, w, 21);
    c->SetList(std::move(lista));
    return c;
  }
};

ui::Panel* Corpo(ui::Form* f) {
  auto* p = new ui::Panel(f, "pnlCorpo", f);
  p->SetAlign(ui::Align::Client);
  return p;
}

}  // namespace

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Faturamento_Detalhe_RomaneioValePedagio") {
  SetCaption("Detalhes CT-e Vale Pedagio");
  SetClientSize(520, 220);
  // Both lists are queried during construction, while the row itself is attached later by Liga.
  // The dialog can thus be created before a dataset is chosen.
  Montador m{this, Corpo(this), &DS};
  dbeFornecedorCnpj = m.Edit("dbeFornecedorCnpj", "CNPJ Fornecedor", 8, 8, 160);
  dbeNumComprovante = m.Edit("dbeNumComprovante", "Número Comprovante", 180, 8, 160);
  dbeResponsavelCnpj = m.Edit("dbeResponsavelCnpj", "CNPJ Responsável Pagamento", 8, 56, 160);
  dbeValor = m.Edit("dbeValor", "Valor Vale Pedágio", 180, 56, 120);
  cmbTipo = m.Combo("cmbTipo", "Tipo", 8, 104, 240,
                    Lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_VALE_PEDAGIO ORDER BY CODIGO"));
  cmbCombinacaoVeicular =
      m.Combo("cmbCombinacaoVeicular", "Combinação Veicular", 256, 104, 250,
              Lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_COMBINACAO_VEICULAR ORDER BY CODIGO"));
  for (ui::DBEdit* e : {dbeFornecedorCnpj, dbeNumComprovante, dbeResponsavelCnpj, dbeValor})
    e->SetCharCase(ui::CharCase::Upper);
  FirstTabField = dbeFornecedorCnpj;
}

// Binds the controls to the query's current row. The mask comes from the caller and goes only on
// the two CNPJ fields.
void TF_Faturamento_Detalhe_RomaneioValePedagio::Liga(db::Query& q, const std::string& mascaraCnpj) {
  DS.SetDataSet(&q);
  dbeFornecedorCnpj->SetField(ui::BindField(&DS, "FORNECEDOR_CNPJ"));
  dbeNumComprovante->SetField(ui::BindField(&DS, "NUM_COMPROVANTE"));
  dbeResponsavelCnpj->SetField(ui::BindField(&DS, "RESPONSAVEL_CNPJ"));
  dbeValor->SetField(ui::BindField(&DS, "VALOR"));
  cmbTipo->SetField(ui::BindField(&DS, "TIPO"));
  cmbCombinacaoVeicular->SetField(ui::BindField(&DS, "COMBINACAO_VEICULAR"));
  for (ui::DBEdit* e : {dbeFornecedorCnpj, dbeResponsavelCnpj}) e->SetEditMask(mascaraCnpj);
}

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Faturamento_Detalhe_RomaneioCompPagFrete") {
  SetCaption("Detalhes Componentes do Pagamento do Frete");
  SetClientSize(520, 170);
  Montador m{this, Corpo(this), &DS};
  cmbTipoComponente = m.Combo("cmbTipoComponente", "Tipo", 8, 8, 360,
                              Lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY CODIGO"));
  dbeValorComponente = m.Edit("dbeValorComponente", "Valor Componente", 376, 8, 130);
  dbeDescricao = m.Edit("dbeDescricao", "Descrição", 8, 56, 498);
  dbeDescricao->SetMaxLength(60);
  // The description's state depends on the type, so it is recomputed when the user picks a type
  // and also when the dialog opens on an existing row.
  cmbTipoComponente->OnSelect = [this](ui::Component*) { TipoComponenteAlterado(); };
  // The handler already present is saved and called first. Assigning OnShow without this would
  // drop whatever the base form does when shown.
  auto mostra = OnShow;
  OnShow = [this, mostra](ui::Component* s) {
    if (mostra) mostra(s);
    TipoComponenteAlterado();
  };
  FirstTabField = cmbTipoComponente;
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::Liga(db::Query& q) {
  DS.SetDataSet(&q);
  cmbTipoComponente->SetField(ui::BindField(&DS, "TIPO_COMPONENTE"));
  dbeValorComponente->SetField(ui::BindField(&DS, "VALOR_COMPONENTE"));
  dbeDescricao->SetField(ui::BindField(&DS, "DESCRICAO"));
}

// Brings the description into line with the type held in the field; a null type counts as not
// "99".
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::TipoComponenteAlterado() {
  db::DataSet* d = DS.GetDataSet();
  if (!d) return;
  const bool outro = Apara(Texto(d->FieldByName("TIPO_COMPONENTE").Value())) == "99";
  dbeDescricao->SetEnabled(outro);
  // Changing from "99" to another type erases the text, so a description the user can no longer
  // edit is not saved. The null test avoids touching a row that has nothing to erase, and outside
  // edit state only the enabled state changes.
  if (!outro && EmEdicao(*d) && !d->FieldByName("DESCRICAO").IsNull())
    d->FieldByName("DESCRICAO").SetValue(db::Value());
}

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Faturamento_Detalhe_RomaneioInfoPagPrazo") {
  SetCaption("Detalhes Informações do Pagamento a Prazo");
  SetClientSize(360, 110);
  Montador m{this, Corpo(this), &DS};
  // The date control is not a DBEdit, so label and field are placed by hand, using the same offset
  // as Montador: label at 8, field at 24.
  m.Rotulo("lblVencimento", "Vencimento", 8, 8);
  dbdVencimento = new ui::DBDateEdit(this, "dbdVencimento", m.pai);
  dbdVencimento->SetBounds(8, 24, 130, 21);
  dbeValorParcela = m.Edit("dbeValorParcela", "Valor Parcela", 150, 8, 130);
  FirstTabField = dbdVencimento;
}

void TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::Liga(db::Query& q) {
  DS.SetDataSet(&q);
  dbdVencimento->SetField(ui::BindField(&DS, "DATA_VENCIMENTO"));
  dbeValorParcela->SetField(ui::BindField(&DS, "VALOR_PARCELA"));
}

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Faturamento_Detalhe_RomaneioPagamentoFrete") {
  SetCaption("Detalhes Pagamento de Frete");
  SetClientSize(720, 520);
  auto* topo = new ui::Panel(this, "pnlPagamento", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(250);
  // The helper places its controls on the top panel, leaving the rest of the form to the tabs with
  // components and instalments.
  Montador m{this, topo, &DS};
  dbeResponsavel = m.Edit("dbeResponsavel", "Responsável Pagamento", 8, 8, 90);
  btnResponsavel = new ui::SpeedButton(this, "btnResponsavel", topo);
  btnResponsavel->SetCaption("...");
  btnResponsavel->SetHint("Pesquisar entidade (F3)");
  btnResponsavel->SetBounds(100, 24, 22, 21);
  // Starts empty; ResponsavelExit writes the entity's trade name into it. txtBanco works the same
  // way for the bank name.
  txtResponsavel = m.Rotulo("txtResponsavel", "", 128, 26, 286);
  cmbTipoPagamento = m.Combo("cmbTipoPagamento", "Tipo Pagamento", 420, 8, 290,
                             Lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_PAGAMENTO_FRETE ORDER BY CODIGO"));
  dbeValorTotalFrete = m.Edit("dbeValorTotalFrete", "Valor Total do Frete", 8, 56, 130);
  dbeValorContrato = m.Edit("dbeValorContrato", "Valor Contrato", 150, 56, 130);
  dbeValorAdiantamento = m.Edit("dbeValorAdiantamento", "Valor Adiantamento", 292, 56, 130);
  chkPermiteAnteciparAdiantamento = new ui::DBCheckBox(this, "chkPermiteAnteciparAdiantamento", topo);
  chkPermiteAnteciparAdiantamento->SetCaption("Permite antecipar o Adiantamento");
  chkPermiteAnteciparAdiantamento->SetBounds(434, 74, 270, 18);
  dbeCnpjIpef = m.Edit("dbeCnpjIpef", "CNPJ da IPEF", 8, 104, 160);
  dbeBanco = m.Edit("dbeBanco", "Banco", 180, 104, 60);
  btnBanco = new ui::SpeedButton(this, "btnBanco", topo);
  btnBanco->SetCaption("...");
  btnBanco->SetHint("Pesquisar banco (F3)");
  btnBanco->SetBounds(242, 120, 22, 21);
  txtBanco = m.Rotulo("txtBanco", "", 268, 122, 178);
  dbeAgencia = m.Edit("dbeAgencia", "Agencia", 450, 104, 80);
  dbeDigito = m.Edit("dbeDigito", "Digito", 540, 104, 40);
  dbeChavePix = m.Edit("dbeChavePix", "Chave PIX", 8, 152, 400);
  dbeChavePix->SetMaxLength(60);
  cmbAntecipacaoParcela = m.Combo("cmbAntecipacaoParcela", "Antecipação Parcela", 420, 152, 290,
                                  {{"0", "Não permite antecipar "},
                                   {"1", "Permite antecipar as parcelas"},
                                   {"2", "Permite antecipar as parcelas mediante confirmação"}});
  chkAltoDesempenho = new ui::DBCheckBox(this, "chkAltoDesempenho", topo);
  chkAltoDesempenho->SetCaption("Operação de Transporte de Alto Desempenho");
  chkAltoDesempenho->SetBounds(8, 204, 340, 18);

  pgcDetalhes = new ui::PageControl(this, "pgcDetalhes", this);
  pgcDetalhes->SetAlign(ui::Align::Client);
  // Builds one tab with its button bar and grid. The grid and buttons arrive as references to the
  // form's pointers, so the lambda fills in the members themselves, and the handlers assigned
  // further down can use them.
  auto aba = [this](const char* nome, const char* titulo, db::DataSource* ds, ui::GridTableView*& grade,
                    ui::Button*& inclui, ui::Button*& altera, ui::Button*& exclui) {
    auto* t = new ui::TabSheet(this, nome, pgcDetalhes);
    t->SetCaption(titulo);
    auto* barra = new ui::Panel(this, std::string(nome) + "_barra", t);
    barra->SetAlign(ui::Align::Top);
    barra->SetHeight(32);
    int x = 6;
    // The buttons are 80 wide with a gap of 6, so x runs 6, 92, 178.
    for (auto [b, texto] : {std::pair{&inclui, "Inclui"}, std::pair{&altera, "Altera"}, std::pair{&exclui, "Exclui"}}) {
      *b = new ui::Button(this, std::string(nome) + "_" + texto, barra);
      (*b)->SetCaption(texto);
      (*b)->SetBounds(x, 4, 80, 24);
      x += 86;
    }
    grade = new ui::GridTableView(this, std::string(nome) + "_grade", t);
    grade->SetAlign(ui::Align::Client);
    grade->SetDataSource(ds);
    // Rows are changed only through the detail dialogs, where the fields are bound and checked;
    // the grids just display them.
    grade->SetReadOnly(true);
    return t;
  };
  tbsComponentes = aba("tbsComponentes", "Componentes do Pagamento do Frete", &DS_ComponentesPagFrete, grdComponentes,
                       btnIncluiComponente, btnAlteraComponente, btnExcluiComponente);
  tbsParcelas = aba("tbsParcelas", "Informações do Pagamento a Prazo", &DS_InformacoesPagPrazo, grdParcelas,
                    btnIncluiParcela, btnAlteraParcela, btnExcluiParcela);
  auto coluna = [this](ui::GridTableView* g, const char* campo, const char* titulo, int w) {
    // The grid's name is part of the column's name, which keeps names distinct if both grids show
    // a field of the same name.
    auto* c = new ui::GridColumn(this, std::string("col_") + campo + "_" + g->Name(), g, campo);
    c->SetCaption(titulo);
    c->SetWidth(w);
  };
  coluna(grdComponentes, "DESC_TIPO_COMPONENTE", "Tipo", 300);
  coluna(grdComponentes, "VALOR_COMPONENTE", "Valor Componente", 120);
  coluna(grdComponentes, "DESCRICAO", "Descrição", 260);
  coluna(grdParcelas, "DATA_VENCIMENTO", "Vencimento", 120);
  coluna(grdParcelas, "VALOR_PARCELA", "Valor Parcela", 120);

  // The lambdas call Id() when a detail row is inserted, so it gets the id of the payment shown at
  // that time. This setup must come before FormShow, which opens both queries.
  MontaConsultaComponentesPagFrete(Q_ComponentesPagFrete, Upd_ComponentesPagFrete, [this] { return Id(); });
  MontaConsultaParcelasPagFrete(Q_InformacoesPagPrazo, Upd_InformacoesPagPrazo, [this] { return Id(); });

  btnIncluiComponente->OnClick = [this](ui::Component*) { IncluiComponente(); };
  btnAlteraComponente->OnClick = [this](ui::Component*) { AlteraComponente(); };
  btnExcluiComponente->OnClick = [this](ui::Component*) { ExcluiComponente(); };
  btnIncluiParcela->OnClick = [this](ui::Component*) { IncluiParcela(); };
  btnAlteraParcela->OnClick = [this](ui::Component*) { AlteraParcela(); };
  btnExcluiParcela->OnClick = [this](ui::Component*) { ExcluiParcela(); };
  cmbTipoPagamento->OnSelect = [this](ui::Component*) { TipoPagamentoAlterado(); };
  // The checkbox may be disabled while the advance is being typed and becomes available only on
  // leaving the field. Focus goes to it just on that change from disabled to enabled, so later
  // visits to the field do not pull the user there.
  dbeValorAdiantamento->OnExit = [this](ui::Component*) {
    const bool antes = chkPermiteAnteciparAdiantamento->Enabled();
    AdiantamentoAlterado();
    if (!antes && chkPermiteAnteciparAdiantamento->Enabled() && chkPermiteAnteciparAdiantamento->CanFocus())
      chkPermiteAnteciparAdiantamento->SetFocus();
  };
  // The three bank fields share one handler, which tells them apart by the sender.
  for (ui::DBEdit* e : {dbeBanco, dbeAgencia, dbeDigito})
    e->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::BancoAgenciaExit);
  dbeCnpjIpef->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::CnpjIpefExit);
  dbeResponsavel->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ResponsavelExit);
  btnResponsavel->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnResponsavelClick);
  btnBanco->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnBancoClick);
  dbeResponsavel->OnKeyDown = [this](ui::Component*, int& key, int shift) {
    if (key == Qt::Key_F3 && shift == 0) btnResponsavel->Click();
  };
  // F3 does nothing while the button is disabled, that is, while CNPJ_EPEF is filled, so the key
  // cannot get round the rule kept by HabilitaBanco.
  dbeBanco->OnKeyDown = [this](ui::Component*, int& key, int shift) {
    if (key == Qt::Key_F3 && shift == 0 && btnBanco->Enabled()) btnBanco->Click();
  };
  auto mostra = OnShow;
  OnShow = [this, mostra](ui::Component* s) {
    if (mostra) mostra(s);
    FormShow(s);
  };
  // Every close checks the stored components and instalments against the row.
  auto fecha = OnClose;
  OnClose = [this, fecha](ui::Component* s, ui::CloseAction& a) {
    if (fecha) fecha(s, a);
    // If the earlier handler already refused to close, there is nothing left to check. A missing,
    // closed or empty dataset has no payment to balance, so closing goes ahead.
    if (a == ui::CloseAction::None || !DS.GetDataSet()) return;
    db::DataSet& d = *DS.GetDataSet();
    if (!d.Active() || d.IsEmpty()) return;
    // Contract, type and advance come from the row in memory, components and instalments from the
    // database. A null type reads as 0, so only the component total is checked then.
    const std::string falha =
        FechamentoPagamentoFrete(Id(), Numero(d.FieldByName("VALOR_CONTRATO").Value()),
                                 static_cast<int>(Numero(d.FieldByName("TIPO_PAGAMENTO").Value())),
                                 Numero(d.FieldByName("VALOR_ADIANTAMENTO").Value()));
    if (falha.empty()) return;
    ui::MessageDlg(falha, ui::mtError, ui::mbOK);
    // The form stays open with the row back in edit state, so the user can correct the amounts
    // right away.
    if (!EmEdicao(d)) d.Edit();
    a = ui::CloseAction::None;
  };
  FirstTabField = dbeResponsavel;
}

// Must be called before the form is shown, because FormShow and the handlers use the dataset
// without testing for null. The detail queries are not touched here; they are opened when the form
// appears.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Liga(db::Query& q, const std::string& mascaraCnpj) {
  DS.SetDataSet(&q);
  const struct {
    ui::DBEdit* e;
    const char* campo;
  } campos[] = {{dbeResponsavel, "ID_RESPONSAVEL_PAGAMENTO"}, {dbeValorTotalFrete, "VALOR_TOTAL_FRETE"},
                {dbeValorContrato, "VALOR_CONTRATO"},         {dbeValorAdiantamento, "VALOR_ADIANTAMENTO"},
                {dbeCnpjIpef, "CNPJ_EPEF"},                   {dbeBanco, "CODIGO_BANCO"},
                {dbeAgencia, "AGENCIA"},                      {dbeDigito, "DIGITO_AGENCIA"},
                {dbeChavePix, "CHAVE_PIX"}};
  for (const auto& c : campos) c.e->SetField(ui::BindField(&DS, c.campo));
  cmbTipoPagamento->SetField(ui::BindField(&DS, "TIPO_PAGAMENTO"));
  cmbAntecipacaoParcela->SetField(ui::BindField(&DS, "ANTECIPACAO_PARCELA"));
  chkPermiteAnteciparAdiantamento->SetField(ui::BindField(&DS, "PERMITE_ANTECIPAR_ADIANTAMENTO"));
  chkAltoDesempenho->SetField(ui::BindField(&DS, "TRANSPORTE_ALTO_DESEMPENHO"));
  dbeCnpjIpef->SetEditMask(mascaraCnpj);
}

// Gives null when no open dataset is attached. As a query parameter that matches no rows, because
// an SQL comparison with null is never true, so the detail grids come up empty.
db::Value TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Id() const {
  db::DataSet* d = DS.GetDataSet();
  return d && d->Active() ? d->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value() : db::Value();
}

bool TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Editando() const {
  db::DataSet* d = DS.GetDataSet();
  return d && EmEdicao(*d);
}

// The order matters: AbreDetalhes must open the instalments before TipoPagamentoAlterado looks for
// rows in them. HabilitaBanco comes last and settles which payee fields can be used.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(ui::Component*) {
  pgcDetalhes->SetActivePage(tbsComponentes);
  db::DataSet& d = *DS.GetDataSet();
  if (!d.FieldByName("ID_RESPONSAVEL_PAGAMENTO").IsNull()) {
    // ResponsavelExit aborts when the entity is not found. The abort is swallowed here so that the
    // form still opens and a new entity can be chosen; other exceptions pass through.
    try {
      ResponsavelExit(dbeResponsavel);
    } catch (const ui::EAbort&) {
    }
  }
  // The name comes from the join in the payment query, so no separate lookup is needed on opening.
  txtBanco->SetCaption(Texto(d.FieldByName("NOME_BANCO").Value()));
  AbreDetalhes();
  TipoPagamentoAlterado();
  HabilitaBanco();
}

// Rereads both detail lists for the current payment, then allows change and delete only where
// there are rows. It runs after each detail dialog, which also refreshes columns computed by the
// SQL.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AbreDetalhes() {
  Reabre(Q_ComponentesPagFrete, "ID_PAGAMENTO_FRETE", Id());
  Reabre(Q_InformacoesPagPrazo, "ID_PAGAMENTO_FRETE", Id());
  btnAlteraComponente->SetEnabled(!Q_ComponentesPagFrete.IsEmpty());
  btnExcluiComponente->SetEnabled(!Q_ComponentesPagFrete.IsEmpty());
  btnAlteraParcela->SetEnabled(!Q_InformacoesPagPrazo.IsEmpty());
  btnExcluiParcela->SetEnabled(!Q_InformacoesPagPrazo.IsEmpty());
}

// Makes the instalment tab, the advance and the early-payment flag agree with the payment type. It
// runs on opening and on each choice in the list, and needs the instalment query set up already.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TipoPagamentoAlterado() {
  db::DataSet& d = *DS.GetDataSet();
  db::Field& tipo = d.FieldByName("TIPO_PAGAMENTO");
  // The null test comes first because Numero would turn an unset type into 0 and the question
  // would be asked for a payment whose type was never chosen.
  if (!tipo.IsNull() && Numero(tipo.Value()) == 0 && Editando() && Q_InformacoesPagPrazo.Active() &&
      !Q_InformacoesPagPrazo.IsEmpty()) {
    if (ui::MessageDlg("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar "
                       "Será Apagada.",
                       ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
      db::Database& base = DataModule_Library->Database1;
      while (!Q_InformacoesPagPrazo.IsEmpty()) {
        // Each pass removes the first row until none is left, so no position has to be kept while
        // the list shrinks.
        Q_InformacoesPagPrazo.First();
        // A transaction is started only if none is open, and only one started here is committed or
        // rolled back. Each instalment is then deleted in a transaction of its own; inside a
        // caller's transaction the outcome is left to the caller.
        const bool propria = !base.InTransaction();
        if (propria) base.StartTransaction();
        try {
          Q_InformacoesPagPrazo.Delete();
          Q_InformacoesPagPrazo.ApplyUpdates();
          if (propria) base.Commit();
        } catch (...) {
          if (propria && base.InTransaction()) base.Rollback();
          throw;
        }
        // The cached changes are cleared only after the database has accepted them. On failure the
        // exception leaves the loop before this point.
        Q_InformacoesPagPrazo.CommitUpdates();
      }
    } else {
      // The user chose to keep the instalments, so the type returns to 1 and the list is redrawn
      // to show it. The code below then treats the payment as one by instalments.
      tipo.SetValue(db::Value(1));
      cmbTipoPagamento->Refresh();
    }
  }
  const bool prazo = !tipo.IsNull() && Numero(tipo.Value()) == 1;
  tbsParcelas->SetTabVisible(prazo);
  TornaEditavelControle(dbeValorAdiantamento, prazo);
  // An advance goes with payment by instalments. Changing from type 1 to 0 with an advance of
  // 300.00 writes 0.0 here, and the call that follows sees no advance, resets the flag to "0" and
  // disables the checkbox. That is why it comes after this line.
  if (!prazo && !tipo.IsNull() && Editando() && Numero(d.FieldByName("VALOR_ADIANTAMENTO").Value()) > 0)
    d.FieldByName("VALOR_ADIANTAMENTO").SetValue(db::Value(0.0));
  AdiantamentoAlterado();
  btnAlteraParcela->SetEnabled(!Q_InformacoesPagPrazo.IsEmpty());
  btnExcluiParcela->SetEnabled(!Q_InformacoesPagPrazo.IsEmpty());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AdiantamentoAlterado() {
  db::DataSet& d = *DS.GetDataSet();
  const bool adiantamento = Numero(d.FieldByName("VALOR_ADIANTAMENTO").Value()) > 0;
  // Without an advance the permission to bring it forward has no meaning, so a ticked box is reset
  // in the row too, not just disabled. The write needs edit state; the enabling below is done in
  // any state.
  if (!adiantamento && chkPermiteAnteciparAdiantamento->Checked() && Editando())
    d.FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO").SetValue(db::Value("0"));
  chkPermiteAnteciparAdiantamento->SetEnabled(adiantamento);
}

// Keeps the two ways of naming the payee apart: CNPJ_EPEF is open only while bank, agency and
// digit are all empty, and those three only while CNPJ_EPEF is empty. With everything empty both
// sides are open, and the first one filled closes the other.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaBanco() {
  db::DataSet& d = *DS.GetDataSet();
  const bool semBanco = Vazio(d, "CODIGO_BANCO") && Vazio(d, "AGENCIA") && Vazio(d, "DIGITO_AGENCIA");
  dbeCnpjIpef->SetEnabled(semBanco);
  dbeCnpjIpef->SetColor(semBanco ? QColor(Qt::white) : ui::ReadOnlyColor());
  const bool semIpef = Vazio(d, "CNPJ_EPEF");
  for (ui::DBEdit* e : {dbeBanco, dbeAgencia, dbeDigito}) e->SetEnabled(semIpef);
  btnBanco->SetEnabled(semIpef);
}

// Does nothing if the search form does not exist or the row is not being edited. A null result
// leaves the current value alone. The exit handler is called directly because setting the field
// from code does not involve leaving the control, and the name must still be looked up.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnResponsavelClick(ui::Component*) {
  if (!F_PesquisaGlobal5 || !Editando()) return;
  const db::Value codigo = F_PesquisaGlobal5->Open(
      "SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", FANTASIA \"Nome Fantasia\" FROM TALVO_VEN.ENTIDADE "
      "ORDER BY ID_ENTIDADE",
      1, 2, 2, pgWordSearch, "");
  if (codigo.IsNull()) return;
  DS.GetDataSet()->FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetValue(codigo);
  ResponsavelExit(dbeResponsavel);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnBancoClick(ui::Component*) {
  if (!F_PesquisaGlobal5 || !Editando()) return;
  const db::Value codigo = F_PesquisaGlobal5->Open(
      "SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TALVO_FIN.BANCO ORDER BY CODIGO_BANCO", 1, 2, 2,
      pgWordSearch, "");
  if (codigo.IsNull()) return;
  DS.GetDataSet()->FieldByName("CODIGO_BANCO").SetValue(codigo);
  // Passing dbeBanco as sender makes the handler take its bank branch: it clears CNPJ_EPEF, looks
  // up the name and updates the enabled fields, just as if the code had been typed.
  BancoAgenciaExit(dbeBanco);
}

// Handles leaving bank, agency or digit. The field last filled wins, so a value in one of them
// erases CNPJ_EPEF; leaving an empty field erases nothing.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::BancoAgenciaExit(ui::Component* sender) {
  db::DataSet& d = *DS.GetDataSet();
  const char* campo = sender == dbeBanco ? "CODIGO_BANCO" : sender == dbeAgencia ? "AGENCIA" : "DIGITO_AGENCIA";
  if (!Vazio(d, campo) && Editando() && !Vazio(d, "CNPJ_EPEF")) d.FieldByName("CNPJ_EPEF").SetValue(db::Value());
  if (sender == dbeBanco) {
    if (Vazio(d, "CODIGO_BANCO")) {
      txtBanco->SetCaption("");
    } else {
      const db::Value nome =
          BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", d.FieldByName("CODIGO_BANCO").Value());
      // A null name is taken to mean that the bank does not exist. The code and name are cleared,
      // focus returns to the bank field, and the abort skips the rest of the handler.
      if (nome.IsNull()) {
        ui::MessageDlg("Banco não encontrado. Por favor, verifique!", ui::mtError, ui::mbOK);
        if (Editando()) {
          d.FieldByName("CODIGO_BANCO").SetValue(db::Value());
          d.FieldByName("NOME_BANCO").SetValue(db::Value());
        }
        txtBanco->SetCaption("");
        if (dbeBanco->CanFocus()) dbeBanco->SetFocus();
        ui::Abort();
      }
      // The name is put in the row as well as in the caption, so the dataset shows it without
      // being reopened. It is display data, absent from the payment's write statements.
      if (Editando()) d.FieldByName("NOME_BANCO").SetValue(nome);
      txtBanco->SetCaption(Texto(nome));
    }
  }
  HabilitaBanco();
}

// The opposite case to BancoAgenciaExit: once CNPJ_EPEF is filled, the bank fields and the bank
// name are emptied, leaving the row with one way of naming the payee.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::CnpjIpefExit(ui::Component*) {
  db::DataSet& d = *DS.GetDataSet();
  if (!Vazio(d, "CNPJ_EPEF") && Editando() &&
      (!Vazio(d, "CODIGO_BANCO") || !Vazio(d, "AGENCIA") || !Vazio(d, "DIGITO_AGENCIA"))) {
    for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"}) d.FieldByName(c).SetValue(db::Value());
    txtBanco->SetCaption("");
  }
  // Focus moves to the bank only if leaving this field has just enabled it, which happens when the
  // CNPJ was erased. The state must be read before HabilitaBanco changes it.
  const bool antes = dbeBanco->Enabled();
  HabilitaBanco();
  if (!antes && dbeBanco->Enabled() && dbeBanco->CanFocus()) dbeBanco->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ResponsavelExit(ui::Component*) {
  db::DataSet& d = *DS.GetDataSet();
  const db::Value codigo = d.FieldByName("ID_RESPONSAVEL_PAGAMENTO").Value();
  // An empty code is not an error here; ConferePagamentoFrete demands it when the row is posted,
  // so the user may leave the field and come back.
  if (codigo.IsNull()) {
    txtResponsavel->SetCaption("");
    return;
  }
  const db::Value fantasia = BuscaCampo("TALVO_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", codigo);
  // Existence is counted separately because an entity can be on file with no trade name. Judging
  // by a null FANTASIA would reject it.
  const bool existe = Sessao()
                          .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e", {{"e", codigo}})
                          .AsInteger() > 0;
  if (!existe) {
    ui::MessageDlg("Entidade não encontrada. Por favor, verifique!", ui::mtError, ui::mbOK);
    // The unknown code is removed only from a row being edited. The abort below is the one
    // FormShow catches when it calls this handler on opening.
    if (Editando()) d.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetValue(db::Value());
    txtResponsavel->SetCaption("");
    if (dbeResponsavel->CanFocus()) dbeResponsavel->SetFocus();
    ui::Abort();
  }
  txtResponsavel->SetCaption(Texto(fantasia));
}

namespace {

// Adding first saves the payment row and puts it back into edit.
void GravaPagamento(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& t) {
  db::DataSet* d = t.DS.GetDataSet();
  // Outside edit state there are no pending changes to save, so the caller can go straight to the
  // detail dialog.
  if (!d || !EmEdicao(*d)) return;
  // A detail row refers to the payment by id, so a new payment has to be stored before its first
  // component or instalment. If saving fails with an exception, the caller never opens its dialog.
  // Returning to edit afterwards lets the user go on changing the payment.
  t.Grava();
  d->Edit();
}

}  // namespace

// The payment is saved first, then the dialog inserts into the shared component query. The custom
// deleter frees the dialog through ui::Free even when an exception is thrown, in which case
// AbreDetalhes is skipped.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::IncluiComponente() {
  GravaPagamento(*this);
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioCompPagFrete, void (*)(TF_Faturamento_Detalhe_RomaneioCompPagFrete*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(this), [](auto* f) { ui::Free(f); });
  tela->Liga(Q_ComponentesPagFrete);
  tela->NovoRegistro(Q_ComponentesPagFrete);
  AbreDetalhes();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AlteraComponente() {
  // The button is disabled on an empty list, but this also covers calls that do not come from it.
  // The payment is not saved first, unlike when a component is added.
  if (Q_ComponentesPagFrete.IsEmpty()) return;
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioCompPagFrete, void (*)(TF_Faturamento_Detalhe_RomaneioCompPagFrete*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(this), [](auto* f) { ui::Free(f); });
  tela->Liga(Q_ComponentesPagFrete);
  tela->AlteraRegistro(Q_ComponentesPagFrete);
  AbreDetalhes();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ExcluiComponente() {
  if (Q_ComponentesPagFrete.IsEmpty()) return;
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioCompPagFrete, void (*)(TF_Faturamento_Detalhe_RomaneioCompPagFrete*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(this), [](auto* f) { ui::Free(f); });
  // The dialog is not bound with Liga, as no fields are shown for a deletion; it receives the
  // query directly. The component total may no longer match the contract afterwards, which is
  // checked when the payment form closes.
  tela->ExcluiRegistro(Q_ComponentesPagFrete, true, 0);
  AbreDetalhes();
}

// Saving first also matters for the date rule: ConfereParcelaPagFrete looks up stored instalments
// by payment id. Reopening the list afterwards puts the new instalment in due-date order.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::IncluiParcela() {
  GravaPagamento(*this);
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo, void (*)(TF_Faturamento_Detalhe_RomaneioInfoPagPrazo*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(this), [](auto* f) { ui::Free(f); });
  tela->Liga(Q_InformacoesPagPrazo);
  tela->NovoRegistro(Q_InformacoesPagPrazo);
  AbreDetalhes();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AlteraParcela() {
  if (Q_InformacoesPagPrazo.IsEmpty()) return;
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo, void (*)(TF_Faturamento_Detalhe_RomaneioInfoPagPrazo*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(this), [](auto* f) { ui::Free(f); });
  tela->Liga(Q_InformacoesPagPrazo);
  // Changing the due date runs the order check again, whereas changing only the amount does not.
  // The reopened list may show the row in a different place.
  tela->AlteraRegistro(Q_InformacoesPagPrazo);
  AbreDetalhes();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ExcluiParcela() {
  if (Q_InformacoesPagPrazo.IsEmpty()) return;
  std::unique_ptr<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo, void (*)(TF_Faturamento_Detalhe_RomaneioInfoPagPrazo*)>
      tela(ui::Form::Create<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(this), [](auto* f) { ui::Free(f); });
  // Deleting the last instalment of a type 1 payment is accepted here; the payment form then
  // refuses to close until there is one again or the type changes.
  tela->ExcluiRegistro(Q_InformacoesPagPrazo, true, 0);
  AbreDetalhes();
}
