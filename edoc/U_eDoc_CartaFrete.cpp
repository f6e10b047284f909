/*
 * Splits the selected CT-e into first prints and reprints by whether an emission row exists, reads
 * the letters of both groups back through one query and hands them to the screen's callbacks. The
 * two groups travel to the database as lists in TALVO.CLAUSULA_IN, each under its own key. An
 * emission row written after a print is what turns the next run for that CT-e into a reprint.
 * imprimeCartaFrete leaves its result in novas_, impressas_ and novasImpressas_, and
 * geraNotaEntradaCartaFrete works from these, so it has to run after the print and on the same
 * object.
 */
#include "edoc/U_eDoc_CartaFrete.h"

#include <cstdio>
#include <utility>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"

namespace {

// Scratch keys of the letters printed before (reprints) and of the new ones.
constexpr int kChaveImpressas = 5;
// Must differ from the key above: both lists are filled in the same loop before either is read.
constexpr int kChaveNovas = 6;

// The LEFT JOIN keeps a letter whose CT-e has no trip order row; its REGISTRO_CIOT is then null.
// The entity's CNPJ loses its dots, slash and hyphen before the comparison with E.CNPJ. A CT-e
// without subcontractor matches nothing in the subquery and so keeps its letter.
const char* const kSqlCartas =
    "SELECT CF.SEQUENCIAL_CARTA_FRETE, CF.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, VP.REGISTRO_CIOT"
    "  FROM TALVO_FIS.CTE_CARTA_FRETE CF"
    "  JOIN TALVO_FIS.CTE C ON C.ID_CTE = CF.ID_CTE"
    "  LEFT JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO"
    " WHERE CF.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = :CHAVE)"
    // the company's own fleet gets no letter: a subcontractor that is a carrier with the CNPJ
    // of a company of the group
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE S, TALVO_VEN.TRANSPORTADORA T, TALVO_FIS.EMPRESA E"
    "                    WHERE S.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE AND T.ID_ENTIDADE = S.ID_ENTIDADE"
    "                      AND REPLACE(REPLACE(REPLACE(S.CPF_CNPJ, '.', ''), '/', ''), '-', '') = E.CNPJ)"
    " ORDER BY C.SERIE, C.NUMERO_DOCUMENTO";

// Null becomes empty text, which AvisosCartaFrete takes as "no CIOT registration".
std::string Texto(db::Query& q, const char* campo) {
  const auto& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

}  // namespace

// Letters and signs in the series are dropped: "A1" with 2345 gives "12345", then "0000000012345".
std::string NumeroCartaFrete(const std::string& serie, double numero) {
  std::string digitos;
  char n[32];
  // "%.0f" writes the number without decimals or exponent, so no stray digits get into the result.
  std::snprintf(n, sizeof n, "%.0f", numero);
  for (char c : serie + n)
    if (c >= '0' && c <= '9') digitos += c;
  // Leading zeros go before the padding, so series "001" and "1" give the same number. Digits that
  // are all zeros shrink to a single "0" and come out as thirteen zeros.
  const size_t zeros = digitos.find_first_not_of('0');
  digitos = zeros == std::string::npos ? std::string("0") : digitos.substr(zeros);
  // A number longer than 13 digits is kept whole, not cut.
  return digitos.size() >= 13 ? digitos : std::string(13 - digitos.size(), '0') + digitos;
}

TAvisosCartaFrete AvisosCartaFrete(const std::string& registroCiot) {
  TAvisosCartaFrete a;
  const std::string atencao = "A T E N Ç Ã O";
  if (!registroCiot.empty()) {
    const std::vector<std::string> ciot{atencao, "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS",
                                        "REGISTRO NO CIOT: " + registroCiot};
    a.memo1 = a.memo2 = a.memo3 = ciot;
    a.contrato = "CONTRATO DE TRANSPORTES";
    a.rodoviario = "RODOVIÁRIO DE BENS";
    return a;
  }
  // Without a registration each part has its own notice, and rodoviario stays empty.
  a.memo3 = {atencao, "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS", "EM ATÉ 10 DIAS DA EMISSÃO"};
  a.contrato = "CARTA FRETE";
  a.memo1 = {atencao, "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,", "PLACA E DADOS DO MOTORISTA"};
  a.memo2 = {atencao, "NÃO VALE PARA RECEBIMENTO DE FRETE"};
  return a;
}

TCartaFrete::TCartaFrete(Interface ui, db::Database* banco)
    : ui_(std::move(ui)), banco_(banco ? banco : &DataModule_Library->Database1) {}

// The result can be empty although the list is not, since a CT-e may have no letter or be filtered
// out by the query.
std::vector<TCartaFreteLinha> TCartaFrete::Cartas(int chave) {
  db::Query q(banco_);
  q.SQL().SetText(kSqlCartas);
  q.ParamByName("CHAVE").SetAsInteger(chave);
  q.Open();
  std::vector<TCartaFreteLinha> r;
  for (; !q.Eof(); q.Next())
    r.push_back({q.FieldByName("SEQUENCIAL_CARTA_FRETE").AsFloat(), q.FieldByName("ID_CTE").AsFloat(),
                 NumeroCartaFrete(Texto(q, "SERIE"), q.FieldByName("NUMERO_DOCUMENTO").AsFloat()),
                 Texto(q, "REGISTRO_CIOT")});
  return r;
}

void TCartaFrete::RegistraEmissaoCartaFrete(const std::vector<TCartaFreteLinha>& cartas) {
  // Only a transaction begun here is committed or rolled back here; one already open stays in the
  // caller's hands, also on failure.
  const bool propria = !banco_->InTransaction();
  if (propria) banco_->StartTransaction();
  try {
    for (const TCartaFreteLinha& c : cartas) {
      db::Query q(banco_);
      q.SQL().SetText(
          "INSERT INTO TALVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)"
          " VALUES (TALVO_FIS.SQ_CTE_CARTA_FRETE_EMISSAO.NEXTVAL, :CARTA, USER, SYSDATE)");
      // The letter's sequential goes into ID_CTE_CARTA_FRETE, the column imprimeCartaFrete joins
      // on when it counts emissions.
      q.ParamByName("CARTA").SetAsFloat(c.sequencial);
      q.ExecSQL();
    }
    if (propria) banco_->Commit();
  } catch (...) {
    if (propria && banco_->InTransaction()) banco_->Rollback();
    throw;
  }
}

bool TCartaFrete::UsuarioReimprime() {
  db::Query q(banco_);
  q.SQL().SetText("SELECT COUNT(*) N FROM TALVO_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(USER)");
  q.Open();
  return q.FieldByName("N").AsInteger() > 0;
}

void TCartaFrete::imprimeCartaFrete(const std::vector<TCTeCartaFrete>& selecao, bool imprimir) {
  LimpaClausulaIn(kChaveImpressas);
  LimpaClausulaIn(kChaveNovas);
  // The state of the previous run is cleared before the empty-selection exit, so a later
  // geraNotaEntradaCartaFrete does not work on old letters.
  novas_.clear();
  impressas_.clear();
  novasImpressas_ = false;
  if (selecao.empty()) {
    ui_.aviso("Nenhum Documento Selecionado para ser Impresso!");
    return;
  }
  for (const TCTeCartaFrete& cte : selecao) {
    // Situation "D" with emission form 1 is skipped; the same situation with another form goes on.
    if (cte.situacao != "A" && cte.formaEmissao == 1) {
      ui_.aviso("O CT-e " + cte.numeroDocumento + " Não esta com situação Autorizada! Por favor Verifique.");
      continue;
    }
    db::Query q(banco_);
    q.SQL().SetText(
        "SELECT COUNT(*) N FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO E, TALVO_FIS.CTE_CARTA_FRETE CF"
        " WHERE E.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE AND CF.ID_CTE = :ID_CTE");
    q.ParamByName("ID_CTE").SetAsFloat(cte.idCte);
    q.Open();
    // The split is per CT-e, not per letter: one recorded emission of one letter sends the whole
    // CT-e to the reprints.
    InsereClausulaIn(q.FieldByName("N").AsInteger() > 0 ? kChaveImpressas : kChaveNovas, TVariant::Float(cte.idCte));
  }
  impressas_ = Cartas(kChaveImpressas);
  novas_ = Cartas(kChaveNovas);
  if (!novas_.empty()) {
    ui_.imprime(novas_, false, imprimir);
    if (imprimir) {
      // Recorded only once the print callback has returned; if it throws, no row is written and
      // the letters still count as new. The flag follows the record, so a failed record leaves it
      // false.
      RegistraEmissaoCartaFrete(novas_);
      novasImpressas_ = true;
    }
  }
  if (!impressas_.empty()) ReimprimeCartaFrete(imprimir);
}

void TCartaFrete::ReimprimeCartaFrete(bool imprimir) {
  if (!UsuarioReimprime()) {
    // A user not in the second-copy table is not asked: the copy is marked without value and no
    // emission is recorded.
    ui_.imprime(impressas_, true, imprimir);
    return;
  }
  std::string numeros;
  for (const TCartaFreteLinha& c : impressas_) {
    // The question shows the numbers without padding: "0000000012345" appears as "12345".
    const size_t z = c.numero.find_first_not_of('0');
    numeros += (numeros.empty() ? "" : ", ") + (z == std::string::npos ? std::string("0") : c.numero.substr(z));
  }
  bool rascunho = true;
  if (!ui_.confirmaReimpressao("Carta Frete  Nº [" + numeros + "] já impressa.\rDeseja reimprimir?", rascunho)) return;
  ui_.imprime(impressas_, rascunho, imprimir);
  // Only a valid copy that went to the printer adds another emission row; drafts and previews
  // leave none.
  if (!rascunho && imprimir) RegistraEmissaoCartaFrete(impressas_);
}

void TCartaFrete::geraNotaEntradaCartaFrete() {
  auto gera = [&](double idCte) {
    db::Query q(banco_);
    q.SQL().SetText("BEGIN TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE); END;");
    q.ParamByName("ID_CTE").SetAsFloat(idCte);
    q.ExecSQL();
  };
  // Letters that were only previewed get no invoice.
  if (novasImpressas_)
    for (const TCartaFreteLinha& c : novas_) gera(c.idCte);
  for (const TCartaFreteLinha& c : impressas_) {
    db::Query q(banco_);
    // Counted afresh for each letter, so an invoice that already exists is not generated a second
    // time.
    q.SQL().SetText("SELECT COUNT(*) N FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = :CARTA");
    q.ParamByName("CARTA").SetAsFloat(c.sequencial);
    q.Open();
    if (q.FieldByName("N").AsInteger() == 0) gera(c.idCte);
  }
}
