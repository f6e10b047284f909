// The payment parts of the NF-e document text (YA, and YB for a sale through
// an intermediary), the card-brand table, the technical-note dates and the
// taxed-unit switch of the DANFE.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"

namespace {

// One row of the brand table. Both lookups compare against an upper-cased brand, so `nome` has to
// be stored in capitals. It is also pasted between single quotes into SQL, so a name holding an
// apostrophe would break that text.
struct Bandeira {
  const char* nome;
  const char* codigo;
};

// The card brands of the NF-e layout (tBand).
const Bandeira kBandeiras[] = {
    {"VISA", "01"},        {"MASTERCARD", "02"}, {"AMERICAN EXPRESS", "03"}, {"SOROCRED", "04"},
    {"DINERS CLUB", "05"}, {"ELO", "06"},        {"HIPERCARD", "07"},        {"AURA", "08"},
    {"CABAL", "09"},       {"ALELO", "10"},      {"BANES CARD", "11"},       {"CALCARD", "12"},
    {"CREDZ", "13"},       {"DISCOVER", "14"},   {"GOODCARD", "15"},         {"GREENCARD", "16"},
    {"HIPER", "17"},       {"JCB", "18"},        {"MAIS", "19"},             {"MAXVAN", "20"},
    {"POLICARD", "21"},    {"REDECOMPRAS", "22"}, {"SODEXO", "23"},          {"VALECARD", "24"},
    {"VEROCHEQUE", "25"},  {"VR", "26"},         {"TICKET", "27"},
};

// Selecting the function from DUAL yields one row, so a technical note without a date shows up as
// a null column rather than as an empty result.
const char* const kSqlVigencia =
    "SELECT talvo_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) "
    "AS DATA_VIGENCIA FROM DUAL";

// The card payment of the billed order: the latest card transaction of an
// order paid by a card species. The payer's CNPJ goes with its state, which
// the layout requires with it.
const char* const kSqlPagamentoCartao = R"SQL(
SELECT NVL(NF.FORMA_PGTO_SEFAZ, '03') TPAG_YA02,
       CASE WHEN :NT120 = 1 AND NVL(NF.FORMA_PGTO_SEFAZ, '03') = '99' THEN NF.DESC_MEIO_PAGAMENTO_SEFAZ END XPAG_YA02A,
       TO_CHAR(NF.VALOR_TOTAL, 'FM999999999999990.00') VPAG_YA03,
       CASE WHEN NVL(NF.TIPO_DOCUMENTO, 1) <> 0 THEN '1' END TPINTEGRA_YA04A,
       CASE WHEN :NT110 = 1 THEN
              CASE WHEN NVL(NF.TIPO_DOCUMENTO, 1) = 1 THEN
                CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE CR.CNPJ END
              END
            ELSE CR.CNPJ END CNPJ_YA05,
       %BANDEIRA% TBAND_YA06,
       H.CODIGO_AUTORIZACAO CAUT_YA07,
       '0.00' VTROCO_YA09,
       CASE WHEN :NT2023004 = 1 AND LENGTH(TALVO.SO_NUMERO(CR.CNPJ)) > 11 AND CR.UF IS NOT NULL
            THEN LPAD(TALVO.SO_NUMERO(CR.CNPJ), 14, '0') END CNPJPag_YA03c,
       CASE WHEN :NT2023004 = 1 AND LENGTH(TALVO.SO_NUMERO(CR.CNPJ)) > 11 THEN CR.UF END UFPag_YA03d,
       CASE WHEN :NT2023004 = 1 AND NVL(VP.TIPO_PESSOA, 'J') <> 'F' THEN
         CASE WHEN NVL(E.CODIGO_PAIS, 1058) = 5860 THEN TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC))
              ELSE LPAD(TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)), 14, '0') END
       END CNPJReceb_YA07a,
       NF.ID_NOTA_FISCAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN TALVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'
  LEFT JOIN TALVO_FIN.CREDENCIADORA_CARTAO CR ON CR.ID_CREDENCIADORA_CARTAO = EC.ID_CREDENCIADORA_CARTAO
  LEFT JOIN TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H
         ON H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)
                                                 FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H2
                                                WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// Any other payment (layout 4.00): the code the note was given, else the one
// its collection species stands for. A bank slip (code 15) names, under note
// 2023.004, the agency of the note's first title as the payment's place: its
// CNPJ with its state, which the layout takes only together.
const char* const kSqlParteNFe = R"SQL(
SELECT X.TPAG TPAG_YA02,
       CASE WHEN :NT120 = 1 THEN X.DESC_MEIO_PAGAMENTO_SEFAZ END XPAG_YA02A,
       CASE WHEN X.TPAG = '90' THEN '0.00'
            WHEN X.FINALIDADE = 1 THEN TO_CHAR(X.VALOR_TOTAL, 'FM999999999999990.00')
            ELSE '0.00' END VPAG_YA03,
       CASE WHEN X.TIPO_DOCUMENTO <> 0 AND (X.FORMA_PGTO_SEFAZ IN ('03', '04') OR :ENVIOU_B25C = '1') THEN '1' END
         TPINTEGRA_YA04A,
       CASE WHEN :NT110 = 1 AND X.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YA05,
       CASE WHEN :NT2023004 = 1 AND X.TPAG = '15' AND X.UF_AGENCIA IS NOT NULL
             AND LENGTH(TALVO.SO_NUMERO(X.CNPJ_AGENCIA)) > 0
            THEN LPAD(TALVO.SO_NUMERO(X.CNPJ_AGENCIA), 14, '0') END CNPJPag_YA03c,
       CASE WHEN :NT2023004 = 1 AND X.TPAG = '15' AND X.UF_AGENCIA IS NOT NULL
             AND LENGTH(TALVO.SO_NUMERO(X.CNPJ_AGENCIA)) > 0 THEN X.UF_AGENCIA END UFPag_YA03d,
       X.ID_NOTA_FISCAL
  FROM (SELECT NF.ID_NOTA_FISCAL, NF.FORMA_PGTO_SEFAZ, NF.DESC_MEIO_PAGAMENTO_SEFAZ, NF.VALOR_TOTAL,
               AG.CNPJ CNPJ_AGENCIA, AG.UF UF_AGENCIA,
               NVL(NF.TIPO_DOCUMENTO, 1) TIPO_DOCUMENTO, NVL(NF.FINALIDADE_EMISSAO, 1) FINALIDADE,
               CASE WHEN NVL(NF.FINALIDADE_EMISSAO, 1) <> 1 THEN NVL(NF.FORMA_PGTO_SEFAZ, '90')
                    WHEN NVL(NF.TIPO_DOCUMENTO, 1) = 0 THEN NVL(NF.FORMA_PGTO_SEFAZ, '99')
                    ELSE NVL(NF.FORMA_PGTO_SEFAZ,
                             DECODE(EC.TIPO, 'AV', '01', 'CH', '02', 'CA', '05', 'CO', '15', '99')) END TPAG
          FROM TALVO_NFE.NOTA_FISCAL NF
          JOIN TALVO_NFE.PARAMETROS PR ON PR.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
          LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
          LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
          LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
          LEFT JOIN TALVO_FIN.TITULO_RECEBER T
                 ON T.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(T2.SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER T2
                                                     WHERE T2.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA)
          LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
          LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC
                 ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)
          LEFT JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
           AND SUBSTR(TRIM(NVL(PR.VERSAO_XML, '4.00')), 1, 1) <> '3') X
)SQL";

// Yields one row whatever the flag is. The two intermediary fields hold values only when
// ENVIOU_B25C is the text '1' and are null otherwise.
const char* const kSqlParteYB =
    "SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,"
    "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END IDCADINTTRAN_YB03,"
    "       'FIXO' CHAVE FROM DUAL";

const char* const kSqlMarcaDigitacao = "UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id";

// An item without a taxed unit counts as equal to its own unit through the NVL. An item sold in
// 'CX' and taxed in 'KG' gives a row, while one sold in 'KG' with no taxed unit does not. The note
// list has to be in TALVO.CLAUSULA_IN under key 1 before this runs.
const char* const kSqlUnidadeTributada =
    "SELECT DISTINCT 1 FROM TALVO_NFE.NOTA_FISCAL NF"
    "  JOIN TALVO_NFE.ITEM_NOTA_FISCAL I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)"
    "   AND NVL(I.UNIDADE_TRIBUTAVEL, I.UNIDADE) <> I.UNIDADE";

// Works byte by byte. The cast to unsigned char matters because std::toupper is undefined for
// negative values, which accented characters can produce where char is signed.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Compares only the text left of the first '=', ignoring case, so "INDINTERMED_B25C=1" matches the
// key "indIntermed_B25c". A line without '=' never matches, and spaces around the key are not
// trimmed.
bool ChaveIgual(const std::string& linha, const std::string& chave) {
  const size_t igual = linha.find('=');
  return igual != std::string::npos && Maiusculas(linha.substr(0, igual)) == Maiusculas(chave);
}

std::string FormataDataHora(db::TDateTime t) { return db::FormatDateTime("dd/mm/yyyy hh:nn:ss", t); }

bool CodigoRestrito(const std::string& tpag) { return tpag == "16" || tpag == "17" || tpag == "18" || tpag == "19"; }

// The payment codes 16 to 19 are valid only from the date of technical note
// 2020.006: before it the note goes back to typing and the send stops.
void ValidaCodigoPagamento(db::Query& q, const ContextoTx2NFe& ctx, const std::optional<db::TDateTime>& vigencia) {
  // Looks at the first row only and leaves the cursor there. Callers run this before writing the
  // YA lines, so a refused code adds no payment part to the text.
  q.First();
  // Nothing is refused when there is no payment row, when the technical note has no known date, or
  // when the code is outside 16 to 19.
  if (q.Eof() || !vigencia || !CodigoRestrito(q.FieldByName("TPAG_YA02").AsString())) return;
  // The moment of the date itself already passes: with a date at midnight, a send one second
  // earlier is stopped and one at midnight goes on.
  if (DataHoraServidor() >= *vigencia) return;
  // The message prefers the screen's label and falls back to the environment letter when no label
  // was given.
  const std::string ambiente = ctx.ambienteTexto.empty() ? ctx.ambiente : ctx.ambienteTexto;
  // Logging is optional. Without a handler the note is still put back to typing and the send still
  // stops, only without the red line.
  if (ctx.opcoes && ctx.opcoes->logVermelho)
    ctx.opcoes->logVermelho("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                            "dia " + FormataDataHora(*vigencia) + " para o ambiente de " + ambiente + ".");
  // A separate query does the update because `q` is still open on the payment row. It has to run
  // before the Abort below, which leaves this function.
  db::Query marca(&DataModule_Library->Database1);
  marca.SQL().SetText(kSqlMarcaDigitacao);
  marca.ParamByName("id").SetAsInteger(ctx.id_nota);
  marca.ExecSQL();
  ui::Abort();
}

// Writes the intermediary part as a bracketed block: the opening line, the fields of the single
// row, the closing line. Callers decide whether the part applies; this function does not check the
// flag, the document type or the date.
void EscreveYB(std::vector<std::string>& lista, const std::string& flag, const std::string& cnpj,
               const std::string& perfil) {
  db::Query yb(&DataModule_Library->Database1);
  yb.SQL().SetText(kSqlParteYB);
  yb.ParamByName("ENVIOU_B25C").SetAsString(flag);
  yb.ParamByName("CNPJ_INTERMED").SetAsString(cnpj);
  yb.ParamByName("ID_PERFIL").SetAsString(perfil);
  yb.Open();
  FechaConsultaTx2 fecha(yb);
  // Tested before the opening line is pushed, so an INCLUIRPARTE is never left without its
  // SALVARPARTE.
  if (yb.Eof()) return;
  lista.push_back("INCLUIRPARTE=YB");
  EscreveCamposTx2(lista, yb);
  lista.push_back("SALVARPARTE=YB");
}

// Binds the parameters shared by the card query and the general one, which use the same names so
// that both can be filled here. The technical-note switches go in as 1 or 0 because the SQL
// compares them with numbers, while the intermediary flag stays text.
void ParametrosPagamento(db::Query& q, const ContextoTx2NFe& ctx, const std::string& flag, const std::string& cnpj,
                         bool nt110, bool nt120, bool nt2023004) {
  q.ParamByName("ID_NOTA_FISCAL").SetAsInteger(ctx.id_nota);
  q.ParamByName("ENVIOU_B25C").SetAsString(flag);
  q.ParamByName("CNPJ_INTERMED").SetAsString(cnpj);
  q.ParamByName("NT110").SetAsInteger(nt110 ? 1 : 0);
  q.ParamByName("NT120").SetAsInteger(nt120 ? 1 : 0);
  if (q.Params().FindParam("NT2023004")) q.ParamByName("NT2023004").SetAsInteger(nt2023004 ? 1 : 0);
}

}  // namespace

// Matches the whole name, ignoring case: "Visa" gives "01", but "VISA ELECTRON" is not in the
// table and gives "99".
std::string CodigoBandeiraCartao(const std::string& bandeira) {
  const std::string nome = Maiusculas(bandeira);
  for (const Bandeira& b : kBandeiras)
    if (nome == b.nome) return b.codigo;
  return "99";
}

// Turns the table into a CASE, such as CASE UPPER(H.BANDEIRA) WHEN 'VISA' THEN '01' and so on.
// `coluna` is inserted as SQL text, so it has to be a column or expression. A null column matches
// no WHEN and ends as '99', which covers an order without a recorded card transaction.
std::string SqlCodigoBandeiraCartao(const std::string& coluna) {
  std::string sql = "CASE UPPER(" + coluna + ")";
  for (const Bandeira& b : kBandeiras) sql += std::string(" WHEN '") + b.nome + "' THEN '" + b.codigo + "'";
  return sql + " ELSE '99' END";
}

// `versao` is bound as a number, so 1.10 and 1.1 ask for the same version. The parameters are
// bound by name, which is why their order here may differ from the order in the SQL.
std::optional<db::TDateTime> DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                                     const std::string& ambiente, double versao, int empresa) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlVigencia);
  q.ParamByName("CODTECNICO").SetAsString(codigo);
  q.ParamByName("EMPRESA").SetAsInteger(empresa);
  q.ParamByName("MODELO_DOCUMENTO").SetAsString(modelo);
  q.ParamByName("VERSAO").SetAsFloat(versao);
  q.ParamByName("AMBIENTE").SetAsString(ambiente);
  q.Open();
  FechaConsultaTx2 fecha(q);
  // A missing row and a null date both become nullopt, so callers have a single "no date" case to
  // handle.
  if (q.Eof() || q.Fields(0).IsNull()) return std::nullopt;
  return q.Fields(0).AsDateTime();
}

// Stricter than NotaTecnicaAplicavel: a date of exactly 01/01/2021 fails here but passes there.
// Swapping the two would change when the intermediary line is removed.
bool NotaTecnicaVigente(const std::optional<db::TDateTime>& vigencia) {
  return vigencia && *vigencia > db::EncodeDate(2021, 1, 1) && *vigencia <= DataHoraServidor();
}

bool NotaTecnicaAplicavel(const std::optional<db::TDateTime>& vigencia) {
  return vigencia && DataHoraServidor() >= *vigencia;
}

// Tries the card query first and uses the general query only when that finds nothing, so the YA
// lines come from one of the two, never both. The header lines have to be in `lista` already,
// because the intermediary flag is read back from them.
void MontaPagamentosNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx) {
  std::string flag = "0";
  auto linhaIntermed = std::find_if(lista.begin(), lista.end(),
                                    [](const std::string& l) { return ChaveIgual(l, "indIntermed_B25c"); });
  // Only the exact value "1" after the '=' turns the flag on. A missing line, "0" or "1" followed
  // by a space all leave it at "0".
  if (linhaIntermed != lista.end() && linhaIntermed->substr(linhaIntermed->find('=') + 1) == "1") flag = "1";

  const std::string cnpj = CnpjIntermediadorNota(ctx.id_nota);
  const std::string perfil = PerfilNota(ctx.id_nota);
  // The date itself is kept, not just a yes or no, because it is also printed in the refusal
  // message and tested again for the YB part. Version 1.10 below governs the CNPJ in YA05, and
  // version 1.20 the payment description in YA02a.
  const auto vigencia = DataVigenciaNotaTecnica("2020.006", ctx.modelo, ctx.ambiente, 1, ctx.empresa);
  const bool nt110 =
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2020.006", ctx.modelo, ctx.ambiente, 1.10, ctx.empresa));
  const bool nt120 =
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2020.006", ctx.modelo, ctx.ambiente, 1.20, ctx.empresa));
  // For a service note the && stops before the lookup, so the fields tied to this technical note
  // stay empty.
  const bool nt2023004 =
      !ctx.servico &&
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2023.004", ctx.modelo, ctx.ambiente, 1.11, ctx.empresa));

  std::string sqlCartao = kSqlPagamentoCartao;
  // The 10 is the length of "%BANDEIRA%", both percent signs included. Renaming the placeholder
  // means changing the count as well.
  sqlCartao.replace(sqlCartao.find("%BANDEIRA%"), 10, SqlCodigoBandeiraCartao("H.BANDEIRA"));
  db::Query cartao(&DataModule_Library->Database1);
  cartao.SQL().SetText(sqlCartao);
  ParametrosPagamento(cartao, ctx, flag, cnpj, nt110, nt120, nt2023004);
  cartao.Open();
  FechaConsultaTx2 fechaCartao(cartao);
  // The query joins the order and a collection species of type 'CT' with inner joins, so a row
  // means the note comes from an order paid by card. Notes without an order, or paid another way,
  // go on to the general query.
  if (!cartao.Eof()) {
    ValidaCodigoPagamento(cartao, ctx, vigencia);
    EscrevePartesTx2(lista, cartao, "YA");
    // The date is tested here because this path does not pass through the step below that resets
    // the flag. YB is written only for outgoing notes.
    if (flag == "1" && ctx.tipoDocumento == 1 && vigencia && DataHoraServidor() >= *vigencia) EscreveYB(lista, flag, cnpj, perfil);
    return;
  }

  // The iterator is still valid because nothing has been added to or removed from `lista` since
  // the search. It must not be used after the erase. Resetting the flag keeps the query below from
  // returning the intermediary's CNPJ and also suppresses the YB part.
  if (!NotaTecnicaVigente(vigencia) && linhaIntermed != lista.end()) {
    lista.erase(linhaIntermed);
    flag = "0";
  }
  db::Query parte(&DataModule_Library->Database1);
  // When the note has no code of its own, this query derives one. A normal outgoing note with
  // species 'CO' becomes '15' and a total of 150.5 is written as '150.50', while a note whose
  // purpose is not 1 defaults to '90' with '0.00'. A company on a version starting with '3' gets
  // no row.
  parte.SQL().SetText(kSqlParteNFe);
  ParametrosPagamento(parte, ctx, flag, cnpj, nt110, nt120, nt2023004);
  parte.Open();
  FechaConsultaTx2 fechaParte(parte);
  ValidaCodigoPagamento(parte, ctx, vigencia);
  EscrevePartesTx2(lista, parte, "YA");
  // No date test is needed, since the flag can still be "1" only if the technical note was found
  // in force above.
  if (flag == "1" && ctx.tipoDocumento == 1) EscreveYB(lista, flag, cnpj, perfil);
}

std::string ValorImprimirUnidadeTributada() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlUnidadeTributada);
  q.Open();
  FechaConsultaTx2 fecha(q);
  if (!q.Eof()) return "1";
  // The database name is consulted only when no item differs, and its case does not matter.
  return Maiusculas(NomeParametroBanco()) == "KXTBEEF" ? "1" : "0";
}
