/*
 * Enforces the invoice rules through five events of the list's Q_Nota_Fiscal, hooked by Instala.
 * An insert fills keys and defaults, and a save recomputes or checks fields and stops with
 * ui::Abort before the row is posted if a check fails. After a save the handler writes the audit
 * row and flushes the cached updates. A delete runs in two halves that share chaveExcluida_:
 * BeforeDelete stores the key and removes dependent rows, AfterDelete uses the key to free lots.
 * The lookups and direct statements go through DataModule_Library's Database1, so they join
 * whatever transaction is open there.
 */
#include "billing/NotaFiscalRegras.h"

#include <QDate>
#include <QString>

#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/RomaneioMarchant.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace {

// QString does the conversion because it also raises accented letters, which a byte-wise toupper
// would leave alone in UTF-8 text.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The whole business-line text must match once upper-cased: "Frig" qualifies, "FRIGO" does not.
bool FrigSoap(double empresa) {
  const std::string ramo = Maiusculas(RamoAtividadeEmpresa(empresa));
  return ramo == "FRIG" || ramo == "SOAP";
}

// One statement on the shared database object, in whatever transaction it has open.
int Executa(const std::string& sql, const db::Params& params) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(sql);
  for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
  q.ExecSQL();
  return q.RowsAffected();
}

// Returns the first column of the first row, or null when there is no row. A null column gives the
// same answer, so the existence checks below select the constant 1: non-null then means a row was
// found.
db::Value Consulta(const std::string& sql, const db::Params& params) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(sql);
  for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
  q.Open();
  if (q.IsEmpty()) return db::Value();
  return q.Fields(0).Value();
}

// Today as a whole number of days since 30 December 1899, the zero of the TDateTime scale: 1
// January 2000 is 36526. It comes from this machine's clock and has no time part.
double HojeLocal() { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// Sets a field only if the dataset has it; FieldByName is kept for the fields the rules depend on.
void Define(db::DataSet& ds, const char* campo, const db::Value& v) {
  if (db::Field* f = ds.FindField(campo)) f->SetValue(v);
}

}  // namespace

TRegrasNotaFiscal::TRegrasNotaFiscal(TF_Nota_Faturada& lista) : lista_(lista) {}

// The handlers capture this object, so it must stay alive for as long as the query can fire them.
void TRegrasNotaFiscal::Instala() {
  db::Query& q = lista_.Q_Nota_Fiscal;
  q.AfterInsert = [this](db::DataSet& ds) { AfterInsert(ds); };
  q.BeforePost = [this](db::DataSet& ds) { BeforePost(ds); };
  q.AfterPost = [this](db::DataSet& ds) { AfterPost(ds); };
  q.BeforeDelete = [this](db::DataSet& ds) { BeforeDelete(ds); };
  q.AfterDelete = [this](db::DataSet& ds) { AfterDelete(ds); };
}

// max() over no rows still yields one row holding null, and null + 1 stays null, which becomes 1
// here. With 118 and 120 stored the result is 121: gaps are not filled.
double TRegrasNotaFiscal::ProximoNumeroSerie(const std::string& serie) {
  const db::Value v = Consulta(
      " Select /*PRG#4492*/ max(Nota_Saida) + 1 Nota_Saida from talvo_mat.nota_saida "
      "  where serie = :serie ",
      {{"serie", serie}});
  return v.IsNull() ? 1 : v.AsFloat();
}

// --- new rows ---------------------------------------------------------------------------

void TRegrasNotaFiscal::AfterInsert(db::DataSet& ds) {
  // Cancel drops the half-made row before Abort ends the command; without it the dataset would
  // stay in insert state.
  if (lista_.novo_registro != 1) {
    ds.Cancel();
    ui::Abort();
  }
  const double empresa = lista_.EmpresaTela();
  ds.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(ProximaSequencia("talvo_mat.sq_nota_saida"));
  ds.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(lista_.RomaneioTela());
  ds.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  ds.FieldByName("TIPO_FRETE").SetAsString("C");
  ds.FieldByName("ESPECIE").SetAsString("NF");
  // Stays null when the parameter query is closed or empty, and the invoice then starts without a
  // series.
  db::Value serie;
  if (lista_.Q_Parametros.Active() && !lista_.Q_Parametros.IsEmpty())
    serie = lista_.Q_Parametros.FieldByName("SERIE").Value();
  ds.FieldByName("SERIE").SetValue(serie);
  ds.FieldByName("FRETE").SetAsFloat(0);
  ds.FieldByName("SITUACAO").SetAsString("G");
  ds.FieldByName("BOLETO").SetAsString("Não");
  ds.FieldByName("DUPLICATA").SetAsString("Não");
  const double hoje = HojeLocal();
  ds.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
  ds.FieldByName("DATA_SAIDA").SetAsDateTime(hoje);
  // Goes through Define because the query may lack this column.
  Define(ds, "ALIQUOTA_FRETE", db::Value(0.0));
  if (FrigSoap(empresa)) {
    // The series is bound, never pasted into the statement.
    ds.FieldByName("NOTA_SAIDA").SetAsFloat(ProximoNumeroSerie(serie.AsString()));
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA")
        .SetValue(BuscaCampo("talvo_ven.parametros", "sequencial_transportadora", "codigo_empresa", db::Value(empresa)));
    ds.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(0);
    ds.FieldByName("ESPECIE_VOLUMES").SetAsString("CARNE BOVINA");
  }
}

// --- every save ------------------------------------------------------------------------------

void TRegrasNotaFiscal::BeforePost(db::DataSet& ds) {
  // Both collection flags are recomputed on every save from the order's collection type, so a
  // value typed into them does not last. "CO" gives BOLETO "Sim" and DUPLICATA "Não", "CA" the
  // reverse; another type, or no order found, gives "Não" twice.
  const db::Value pedido = ds.FieldByName("SEQUENCIAL_PEDIDO").Value();
  const std::string tipo = Consulta(
                               "SELECT /*PRG#4492*/ EC.TIPO FROM TALVO_VEN.PEDIDO P"
                               "  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
                               " WHERE P.SEQUENCIAL_PEDIDO = :pedido",
                               {{"pedido", pedido}})
                               .AsString();
  ds.FieldByName("BOLETO").SetAsString(tipo == "CO" ? "Sim" : "Não");
  ds.FieldByName("DUPLICATA").SetAsString(tipo == "CA" ? "Sim" : "Não");

  const bool usaSelo = lista_.Q_Parametros.Active() && !lista_.Q_Parametros.IsEmpty() &&
                       lista_.Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsInteger() == 1;
  const std::string selo = ds.FieldByName("SELO_FISCAL").AsString();
  // The seal is looked up only when an existing row is edited, the parameter is on and a seal is
  // filled in.
  if (usaSelo && ds.State() == db::DataSetState::Edit && !selo.empty()) {
    const db::Value impresso = Consulta(
        " select /*PRG#4492*/ selo_fiscal from talvo_mat.nota_saida "
        "   where selo_fiscal like :selo_fiscal "
        "     and situacao like 'I' ",
        {{"selo_fiscal", selo}});
    if (!impresso.IsNull()) {
      ui::MessageDlg("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ",
                     ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  }

  // A merchant buying for resale (its representative is the client itself)
  // takes the condition the editor shows when the invoice has none.
  const double condicao = ds.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat();
  const std::string codigo = CondicaoDigitada ? CondicaoDigitada() : std::string();
  // "0" and "" both count as no condition shown. The editor supplies the visible code, while the
  // invoice stores the key, hence the second lookup below; a code that matches no condition leaves
  // the field null.
  if (condicao == 0 && codigo != "0" && !codigo.empty()) {
    const db::Value revenda = Consulta(
        "SELECT /*PRG#4492*/ 1 FROM TALVO_VEN.PEDIDO P"
        "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        "  JOIN TALVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
        " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND R.ID_ENTIDADE = C.ID_ENTIDADE AND T.COMPOSICAO = 'R'",
        {{"pedido", pedido}});
    if (!revenda.IsNull())
      ds.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
          .SetValue(Consulta("SELECT /*PRG#4492*/ Sequencial_Condicao_Pagamento FROM TALVO_VEN.Condicao_Pagamento"
                             " WHERE codigo_Condicao_Pagamento = :codigo",
                             {{"codigo", codigo}}));
  }

  // A row with a null order skips this check; otherwise the order must belong to the load list on
  // screen, or the save is stopped.
  if (!pedido.IsNull()) {
    const db::Value doRomaneio = Consulta(
        "SELECT /*PRG#4492*/ 1 FROM TALVO_VEN.PEDIDO P, TALVO_VEN.ROMANEIO R"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        {{"PEDIDO", pedido}, {"ROMANEIO", db::Value(lista_.RomaneioTela())}});
    if (doRomaneio.IsNull()) {
      ui::MessageDlg("O Pedido digitado não consta no Romaneio a ser Faturado !", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  }

  // The number a new "FRIG"/"SOAP" invoice was given when it was opened may
  // have been taken by another invoice of the series since: refuse it then.
  const bool novo = ds.State() == db::DataSetState::Insert;
  db::Field& nota = ds.FieldByName("NOTA_SAIDA");
  // An edit that leaves the number alone skips the search. The key comparison in the query keeps
  // the row from clashing with itself: 121 is refused only if a different row of the same series
  // holds it.
  if (!nota.IsNull() && (novo || ds.FieldModified(nota)) && FrigSoap(ds.FieldByName("CODIGO_EMPRESA").AsFloat())) {
    const db::Value outra = Consulta(
        "SELECT /*PRG#4492*/ 1 FROM TALVO_MAT.NOTA_SAIDA"
        " WHERE SERIE = :serie AND NOTA_SAIDA = :nota AND SEQUENCIAL_NOTA_SAIDA <> :chave",
        {{"serie", ds.FieldByName("SERIE").Value()},
         {"nota", nota.Value()},
         {"chave", ds.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value()}});
    if (!outra.IsNull()) {
      ui::MessageDlg("O número de Nota " + nota.AsString() + " da série " + ds.FieldByName("SERIE").AsString() +
                         " já foi utilizado por outra nota! Informe o número correto! ",
                     ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  }
}

void TRegrasNotaFiscal::AfterPost(db::DataSet& ds) {
  // Built before the possible Delete below, while the saved row is still the current one and its
  // number and total can be read.
  lista_.Log_Talvo = "(Gravação) -  Nota Saída: " + ds.FieldByName("NOTA_SAIDA").AsString() +
                     " - Valor Total: " + ds.FieldByName("VALOR_TOTAL").AsString() + " - Usuário: " + UsuarioAtual() +
                     " - Data: " + db::DateToStr(DataHoraServidor());
  GravaLogAuditoria(lista_.Log_Talvo, "update", "F_Nota_Faturada");
  // This Delete fires BeforeDelete and AfterDelete too, so their cleanup also applies to an
  // invoice dropped for lack of a number.
  if (ds.FieldByName("NOTA_SAIDA").IsNull()) ds.Delete();
  // ApplyUpdates sends the cached changes to the database; CommitUpdates then clears the cache, so
  // it must come second.
  ds.ApplyUpdates();
  ds.CommitUpdates();
}

// --- deletion ----------------------------------------------------------------------------------
// Everything below runs in the delete's own transaction: a failure anywhere
// keeps the invoice, its titles and its lots as they were.

void TRegrasNotaFiscal::BeforeDelete(db::DataSet& ds) {
  // Cleared first, so a key left by an earlier delete that did not finish cannot reach
  // AfterDelete. For other business lines it stays null, which makes AfterDelete return at once.
  chaveExcluida_ = db::Value();
  if (!FrigSoap(ds.FieldByName("CODIGO_EMPRESA").AsFloat())) return;
  // Copied now because AfterDelete runs when the row is no longer there to read.
  chaveExcluida_ = ds.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  Executa(
      "delete /*PRG#4492*/ talvo_ven.item_romaneio "
      " where sequencial_romaneio = :sequencial_romaneio "
      "   and sequencial_nota_saida = :sequencial_nota_saida ",
      {{"sequencial_romaneio", db::Value(lista_.RomaneioTela())}, {"sequencial_nota_saida", chaveExcluida_}});
  // The titles go with their links, so no link is left pointing at nothing.
  Executa(
      "DELETE /*PRG#4492*/ FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN"
      " (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
      "   WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)",
      {{"sequencial_nota_saida", chaveExcluida_}});
  // The links must go after the titles: the statement above finds the titles through them.
  Executa(
      "DELETE /*PRG#4492*/ FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"
      " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      {{"sequencial_nota_saida", chaveExcluida_}});
}

void TRegrasNotaFiscal::AfterDelete(db::DataSet&) {
  // Taken and cleared before any statement runs, so a failure below leaves no key behind for the
  // next delete.
  const db::Value chave = chaveExcluida_;
  chaveExcluida_ = db::Value();
  if (chave.IsNull()) return;
  if (!RomaneioComMarchant(DataModule_Library->Database1, lista_.RomaneioTela())) return;
  // Only lots marked as distributed and tied to this invoice's items are released. Despite its
  // name, the parameter numero_nota carries the invoice's key, not its printed number.
  Executa(
      "UPDATE /*PRG#4492*/ TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL"
      " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN"
      " (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :numero_nota)",
      {{"numero_nota", chave}});
}
