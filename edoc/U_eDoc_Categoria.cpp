/*
 * Answers small questions about coupons, invoices and load lists with single queries on the shared
 * database, and copies an invoice's fresh number and key into the list rows on screen. Most
 * look-ups go through Primeiro, which fetches one value by one key, and then through Numero or
 * Texto, which turn null into 0 or empty text. The last routines work on queries and datasets that
 * the caller owns, moving their cursors or binding their parameters.
 */
#include "edoc/U_eDoc_Categoria.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace {

// The first row's only column; Null when there is none.
db::Value Primeiro(const char* sql, double chave) {
  // The statement passed in must name its one parameter :CHAVE. A missing row and a null column
  // both come back as Null, so callers cannot tell them apart.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(sql);
  q.ParamByName("CHAVE").SetAsFloat(chave);
  q.Open();
  return q.IsEmpty() ? db::Value() : q.Fields(0).Value();
}

double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

}  // namespace

// A coupon without category gives 0, which can be passed on as a category key like any other.
double CategoriaCupom(double idCupom) {
  return Numero(Primeiro("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :CHAVE", idCupom));
}

std::string CnpjIntermediadorCategoria(double categoria) {
  return Texto(Primeiro(
      "SELECT CNPJ_INTERMEDIADOR FROM TALVO_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CHAVE", categoria));
}

std::string PerfilCategoria(double categoria) {
  return Texto(Primeiro(
      "SELECT IDENTIFICACAO_PERFIL FROM TALVO_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CHAVE",
      categoria));
}

// NVL sends a coupon without category to the row of category 0, matching the 0 that CategoriaCupom
// returns. If that category row does not exist, the inner join yields nothing and both texts are
// empty.
IntermediadorCategoria IntermediadorCupom(double idCupom) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT CP.CNPJ_INTERMEDIADOR, CP.IDENTIFICACAO_PERFIL FROM TALVO_PDV.CUPOM C"
      "  JOIN TALVO_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(C.SEQUENCIAL_CATEGORIA_PEDIDO, 0)"
      " WHERE C.ID_CUPOM = :CHAVE");
  q.ParamByName("CHAVE").SetAsFloat(idCupom);
  q.Open();
  if (q.IsEmpty()) return {};
  return {Texto(q.Fields(0).Value()), Texto(q.Fields(1).Value())};
}

// Invoices take their category from TALVO_VEN, while coupons use TALVO_PDV. There is no fallback
// to category 0 here: an invoice with a null CATEGORIA joins to nothing and gives empty text.
std::string CnpjIntermediadorNota(double idNotaFiscal) {
  return Texto(Primeiro(
      "SELECT C.CNPJ_INTERMEDIADOR FROM TALVO_NFE.NOTA_FISCAL N"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA"
      " WHERE N.ID_NOTA_FISCAL = :CHAVE",
      idNotaFiscal));
}

std::string PerfilNota(double idNotaFiscal) {
  return Texto(Primeiro(
      "SELECT C.IDENTIFICACAO_PERFIL FROM TALVO_NFE.NOTA_FISCAL N"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA"
      " WHERE N.ID_NOTA_FISCAL = :CHAVE",
      idNotaFiscal));
}

double EmpresaCupom(double idCupom) {
  return Numero(Primeiro("SELECT CODIGO_EMPRESA FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :CHAVE", idCupom));
}

void AtualizaNumeracaoNota(db::DataSet& linha, db::DataSet& documentoCorrente) {
  // The id is taken from the row's current position, so `linha` must stand on the invoice to
  // refresh.
  const db::Value id = linha.FieldByName("ID_NOTA_FISCAL").Value();
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT NUMERO_DOCUMENTO, SERIE_DOCUMENTO, CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
  q.ParamByName("ID").SetValue(id);
  q.Open();
  if (q.IsEmpty()) return;
  const db::Value numero = q.FieldByName("NUMERO_DOCUMENTO").Value();
  const db::Value serie = q.FieldByName("SERIE_DOCUMENTO").Value();
  const db::Value chave = q.FieldByName("CHAVE_ACESSO").Value();
  auto aplica = [&](db::DataSet& d) {
    d.Edit();
    // A null number or series is shown as 0, while a null access key stays null.
    d.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(numero.IsNull() ? 0 : numero.AsInteger());
    // The lists name the series column differently, so FindField tries both names and the field is
    // left out when neither exists.
    db::Field* campoSerie = d.FindField("SERIE");
    if (!campoSerie) campoSerie = d.FindField("SERIE_DOCUMENTO");
    // The NF-e page lists no series.
    if (campoSerie) campoSerie->SetAsInteger(serie.IsNull() ? 0 : static_cast<int64_t>(serie.AsFloat()));
    d.FieldByName("CHAVE_ACESSO").SetValue(chave);
    d.Post();
  };
  // When both arguments are the same dataset it is written only once, by the call below. Otherwise
  // Locate moves documentoCorrente to the invoice's row; a closed dataset, or one without that
  // row, is left unwritten.
  if (&documentoCorrente != &linha && documentoCorrente.Active() && documentoCorrente.Locate("ID_NOTA_FISCAL", id))
    aplica(documentoCorrente);
  aplica(linha);
  // Pending messages may run other event handlers, so this comes last, when both rows are already
  // posted.
  ui::Application::ProcessMessages();
}

// DISTINCT gives one row per trip however many invoices it carries, and the ordering makes the
// first row the lowest trip id, the one VerificaViagemRomaneio takes.
const char* const kSqlVerificaFat_NFe_CTe =
    "SELECT DISTINCT VP.ID_CTE_VIAGEM"
    "  FROM TALVO_FIS.CTE_VIAGEM_PEDIDO VP"
    "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :P_SEQUENCIAL_ROMANEIO"
    // the row names its CT-e, or is the CT-e's own trip order row
    "   AND (VP.ID_CTE IS NOT NULL OR EXISTS (SELECT 1 FROM TALVO_FIS.CTE C"
    "                                         WHERE C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO))"
    " ORDER BY VP.ID_CTE_VIAGEM";

bool VerificaViagemRomaneio(db::Query& Q_VerificaFat_NFe_CTe, double sequencial_romaneio,
                            double& v_id_viagem_romaneio, double& v_sequencial_romaneio_viagem) {
  // The text has to be in place before the parameter is bound by name; a text the query already
  // carries is kept.
  if (Q_VerificaFat_NFe_CTe.SQL().Count() == 0) Q_VerificaFat_NFe_CTe.SQL().SetText(kSqlVerificaFat_NFe_CTe);
  // Closed first so that Open runs again with the new load list instead of keeping the rows of the
  // last one.
  Q_VerificaFat_NFe_CTe.Close();
  Q_VerificaFat_NFe_CTe.ParamByName("P_SEQUENCIAL_ROMANEIO").SetAsFloat(sequencial_romaneio);
  Q_VerificaFat_NFe_CTe.Open();
  if (Q_VerificaFat_NFe_CTe.IsEmpty()) return false;
  Q_VerificaFat_NFe_CTe.First();
  v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName("ID_CTE_VIAGEM").AsFloat();
  v_sequencial_romaneio_viagem = sequencial_romaneio;
  // The query stays open on its first row. With trips 12 and 15, the caller receives 12 and can
  // still read 15 from it.
  return true;
}

void Q_VerificaControleBeforeOpen(db::Query& Q_VerificaControle, const db::DataSet& romaneios) {
  // The value is passed as it is, so a null invoice binds null rather than 0.
  Q_VerificaControle.ParamByName("P_NOTA_SAIDA").SetValue(romaneios.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
}
