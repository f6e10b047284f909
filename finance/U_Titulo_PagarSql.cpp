/*
 * Builds the SQL texts for titles to pay: the searchable list, the insert, update and delete, the
 * company choice, the edit-block flag, and a title's payment history, invoices and advance
 * balance. Nothing runs here; the values are left to named bind parameters. The search works
 * through agreed positions: one table of criteria supplies the field list, the block names and the
 * marked blocks of the list statement, so a field's index is also its block's number. The insert
 * and update likewise share one column table, turned into text once, during static initialisation,
 * and handed out as plain pointers.
 */
#include "finance/U_Titulo_PagarSql.h"

namespace titulo_pagar_sql {

namespace {

// Pads to two digits, so 3 gives "03" and 13 gives "13". The block names and the markers in the
// list statement both go through here, which is what keeps the two spellings equal.
std::string Dois(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// The search fields: the compared expression (" == " is where the chosen
// operator goes) of each block, in the order of the field box.
struct Criterio {
  // The second string is the bind parameter's name and must be the one written after the colon in
  // the condition of the same row. Rows marked D compare a TRUNC of the column, so a time of day
  // stored with the date doesn't spoil an equality.
  CampoPesquisa campo;
  // Holds exactly one " == ", which is no Oracle operator: it has to be replaced before a
  // statement with this block switched on can run. The joins inside the sales-order conditions use
  // a single "=", so replacing the double one can't touch them. The aliases T, ET, F are those of
  // the TP_SELECAO step, the one place where these conditions are valid.
  const char* condicao;
};
// The sales orders of a title: through its purchase invoice, or through the
// invoices whose due dates it covers, to the export invoices and their orders.
#define TP_ORDENS_VENDA                                                                                         \
  "SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_INVOICE NI"                                                            \
  "  JOIN TALVO_VEN.INVOICE INV ON INV.ID_INVOICE = NI.ID_INVOICE"                                              \
  "  JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = INV.SEQUENCIAL_ORDEM_VENDA"                     \
  " WHERE (NI.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"                                               \
  "        OR NI.SEQUENCIAL_NOTA_ENTRADA IN (SELECT VN.SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.VENCIMENTOS_NOTA VN"  \
  "                                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
// The position of a row is its block number: Numero_Titulo is block 00, Data_Vencimento 07 and the
// customer reference 13. Inserting or moving a row renumbers the ones after it, so whatever
// selects a field by index must follow, and another row also needs the upper bound in
// BlocosCriterio raised. Supplier codes and order numbers are compared through TO_CHAR, as text. F
// comes from an outer join, so a title without a supplier fails the conditions on its names.
const Criterio kCriterios[] = {
    {{"Numero_Titulo", "NUMERO_TITULO", 'T'}, "T.NUMERO_TITULO == :NUMERO_TITULO"},
    {{"Sequencial_Titulo_Pagar", "CHAVE", 'N'}, "T.SEQUENCIAL_TITULO_PAGAR == :CHAVE"},
    {{"Codigo_Especie", "CODIGO_ESPECIE", 'T'}, "ET.CODIGO_ESPECIE == :CODIGO_ESPECIE"},
    {{"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", 'T'}, "T.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO"},
    {{"Favorecido", "FAVORECIDO", 'T'}, "F.RAZAO_SOCIAL == :FAVORECIDO"},
    {{"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", 'T'}, "F.NOME_FANTASIA == :NOME_FANTASIA"},
    {{"Data_Emissao", "DATA_EMISSAO", 'D'}, "TRUNC(T.DATA_EMISSAO) == :DATA_EMISSAO"},
    {{"Data_Vencimento", "DATA_VENCIMENTO", 'D'}, "TRUNC(T.DATA_VENCIMENTO) == :DATA_VENCIMENTO"},
    {{"Data_Baixa", "DATA_BAIXA", 'D'}, "TRUNC(T.DATA_BAIXA) == :DATA_BAIXA"},
    {{"Valor", "VALOR", 'N'}, "T.VALOR == :VALOR"},
    {{"Código Fornecedor", "CODIGO_FORNECEDOR", 'T'}, "TO_CHAR(T.CODIGO_FORNECEDOR) == :CODIGO_FORNECEDOR"},
    {{"No. Ordem Venda", "NUMERO_ORDEM_VENDA", 'T'},
     "EXISTS (" TP_ORDENS_VENDA " AND TO_CHAR(OV.NUMERO_ORDEM_VENDA) == :NUMERO_ORDEM_VENDA)"},
    {{"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", 'T'},
     "EXISTS (" TP_ORDENS_VENDA " AND OV.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO)"},
    {{"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 'T'},
     "EXISTS (" TP_ORDENS_VENDA " AND OV.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE)"},
};

// The distinct values of a sales-order column over a title's orders, in
// order, joined by commas, at most 100 characters.
std::string Ordens(const std::string& coluna, const std::string& nome) {
  // Tied to S, the selected titles, and not to T as in the search conditions, because these
  // columns are computed one step later. The OR stays inside parentheses since another AND is
  // added after it; without them that AND would bind to the second half alone. DISTINCT drops
  // repeats: orders 12, 12 and 15 give "12, 15". Sorting is on text, so 10 comes before 9, and the
  // cut at 100 characters may fall in the middle of a value. VNT is joined at the end of
  // ListaTitulos.
  const std::string base =
      "FROM TALVO_MAT.NOTA_ENTRADA_INVOICE NI JOIN TALVO_VEN.INVOICE INV ON INV.ID_INVOICE = NI.ID_INVOICE"
      " JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = INV.SEQUENCIAL_ORDEM_VENDA"
      " WHERE (NI.SEQUENCIAL_NOTA_ENTRADA = S.SEQUENCIAL_NOTA_ENTRADA OR NI.SEQUENCIAL_NOTA_ENTRADA IN"
      " (SELECT VN.SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.VENCIMENTOS_NOTA VN"
      "   WHERE VN.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR))";
  // Read only for a title with an invoice behind it (its own, or one whose due dates it covers).
  return "               CASE WHEN S.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL OR VNT.SEQUENCIAL_TITULO_PAGAR IS NOT NULL THEN"
         " (SELECT SUBSTR(LISTAGG(OVS.VALOR, ', '), 1, 100) FROM (SELECT DISTINCT " + coluna +
         " VALOR " + base + " AND " + coluna + " IS NOT NULL ORDER BY 1) OVS) END " + nome + ",";
}

}  // namespace

// Copies the field part of each criterion on the first call and returns the same vector from then
// on, so the reference stays valid. The order of the criteria table is kept, which lets an index
// into this list serve as a block number.
const std::vector<CampoPesquisa>& CamposPesquisa() {
  static const std::vector<CampoPesquisa> campos = [] {
    std::vector<CampoPesquisa> c;
    for (const Criterio& k : kCriterios) c.push_back(k.campo);
    return c;
  }();
  return campos;
}

// The bare names, 14 numbered and 9 lettered, without the comment signs or the (I) and (F) that
// open and close a block in the list statement. Built once, on the first call. A block added to
// the statement needs its name here too, or code that goes through this list won't find it.
const std::vector<std::string>& BlocosCriterio() {
  static const std::vector<std::string> blocos = [] {
    std::vector<std::string> b;
    // 13 is the last index of the 14 criteria and is not derived from the table, so the two must
    // change together. With i = 7 the name is CRITERIO-07, the due-date criterion.
    for (int i = 0; i <= 13; ++i) b.push_back("CRITERIO-" + Dois(i));
    // CRITERIO-U is the beginning of CRITERIO-U2. In the statement a parenthesis follows the name
    // directly, so a search for a block must include it to tell the two apart.
    for (const char* l : {"A", "B", "C", "D", "E", "U", "U2", "R", "F"}) b.push_back(std::string("CRITERIO-") + l);
    return b;
  }();
  return blocos;
}

// Works in nested steps: TP_SELECAO picks the titles, S adds rates, charges and payments, Y
// derives the updated and settled values from them, and X turns those into the displayed columns.
// A step can use a computed column only from the step inside it, hence the nesting. The block
// markers are complete comments, so the text between them is live SQL as returned. Blocks that
// aren't wanted must be taken out: A asks for an empty settlement date and D for a filled one, and
// both together select nothing.
std::vector<std::string> ListaTitulos() {
  // The selected titles first, with their joins and the search's blocks (the
  // issued due date and the day its fine counts from ready for the net
  // value); then each title's rates, payments, figures and values, computed
  // in the statement rather than by one routine call per title and value.
  std::vector<std::string> l = {
      // Today read once for the statement, with its weekday (Julian day mod 7, 0 Monday).
      "WITH TP_HOJE AS (SELECT TRUNC(:HOJE) TP_DIA, MOD(TO_NUMBER(TO_CHAR(TRUNC(:HOJE), 'J')), 7) TP_SEMANA FROM DUAL),",
      "     TP_SELECAO AS (SELECT /*PRG #4043*/ T.*,",
      "               ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,",
      "               F.RAZAO_SOCIAL FAVORECIDO, F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,",
      "               I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,",
      "               NVL(C.CGC, F.CGC) CGC_FORNECEDOR,",
      "               CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END",
      "                 RAZAO_SOCIAL_FORNECEDOR,",
      "               CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END",
      "                 TIPO_PESSOA_FORNECEDOR,",
      "               NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,",
      "               F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F,",
      "               F.DIGITO_AGENCIA DIGITO_AGENCIA_F, F.CONTA_CORRENTE CONTA_CORRENTE_F,",
      "               F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,",
      "               FV.RAZAO_SOCIAL RAZAO_FAVORECIDO, FV.CGC CGC_FAVORECIDO,",
      "               E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,",
      "               B.NOME NOME_BANCO,",
      "               CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL",
      "                    THEN CCE.CODIGO_BANCO || '-' || BCE.NOME END BANCO_FAV,",
      "               CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL",
      "                    THEN CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA END CODIGO_AGENCIA_FAV,",
      "               CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL",
      "                    THEN CCE.CONTA || '-' || CCE.DIGITO_CONTA END CONTA_CORRENTE_FAV,",
      "               CCE.TIPO_PESSOA_FAVORECIDO TIPO_PESSOA_FAVORECIDO_CCE,",
      "               CCE.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE, CCE.CONTA CONTA_FAVORECIDO_CCE,",
      "               CCE.DIGITO_CONTA DIGITO_CONTA_FAVORECIDO_CCE, CCE.AGENCIA AGENCIA_FAVORECIDO_CCE,",
      "               CCE.DIGITO_AGENCIA DIGITO_AGENCIA_CCE,",
      "               TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,",
      "               DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,",
      "               CASE WHEN T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, -1) THEN 1 ELSE 0 END TP_ESTRANGEIRA,",
      "               CFG.MOEDA_NACIONAL TP_MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1 TP_MOEDA_ESTRANGEIRA,",
      // The day the fine and interest count from: the issued due date, or the
      // Monday after it when today is that Monday.
      "               TRUNC(T.DATA_VENCIMENTO_ORIGINAL) TP_VENCIMENTO, D.TP_DIA,",
      "               TRUNC(T.DATA_VENCIMENTO_ORIGINAL)",
      "               + CASE WHEN D.TP_SEMANA = 0 THEN",
      "                      CASE MOD(TO_NUMBER(TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'J')), 7) WHEN 5 THEN 2 WHEN 6 THEN 1",
      "                           ELSE 0 END",
      "                      ELSE 0 END TP_REFERENCIA",
      "          FROM TALVO_FIN.TITULO_PAGAR T",
      "          JOIN TP_HOJE D ON 1 = 1",
      "          JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
      "          JOIN TALVO_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL",
      "          JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
      "          JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
      "          LEFT JOIN (SELECT MAX(TO_NUMBER(MOEDA_NACIONAL)) MOEDA_NACIONAL,",
      "                            MAX(TO_NUMBER(MOEDA_ESTRANGEIRA1)) MOEDA_ESTRANGEIRA1",
      "                       FROM TALVO.CONFIG_TALVO) CFG ON 1 = 1",
      "          LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO",
      "          LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR",
      "          LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
      "          LEFT JOIN TALVO_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO",
      "          LEFT JOIN TALVO_FIN.CONTA_CORRENTE_ENTIDADE CCE",
      "                 ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE",
      "          LEFT JOIN TALVO_FIN.BANCO BCE ON BCE.CODIGO_BANCO = CCE.CODIGO_BANCO",
      "         WHERE T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS P)",
      "           AND T.CODIGO_EMPRESA_LOCAL IN (SELECT P.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS P)",
      "/*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/",
      "/*CRITERIO-B(I)*/ AND T.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/",
      "/*CRITERIO-C(I)*/ AND T.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/",
      "/*CRITERIO-D(I)*/ AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/",
      "/*CRITERIO-F(I)*/ AND (T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')) "
      "/*CRITERIO-F(F)*/",
      "/*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/",
      "/*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_TITULO_USUARIO EU"
      " WHERE EU.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = UPPER(:USUARIO))"
      " /*CRITERIO-U2(F)*/",
      "/*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/",
      "/*CRITERIO-R(I)*/ AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO IP"
      " WHERE IP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO IS NULL) /*CRITERIO-R(F)*/",
  };
  // Numbers the blocks by walking the criteria in table order, the same numbering BlocosCriterio
  // produces. These lines must come while the WHERE of TP_SELECAO is still open. Each block starts
  // with AND, which works with any of them removed because the two permitted-company conditions
  // before them stand outside the blocks.
  int i = 0;
  for (const Criterio& k : kCriterios) {
    const std::string n = Dois(i++);
    l.push_back("/*CRITERIO-" + n + "(I)*/ AND " + k.condicao + " /*CRITERIO-" + n + "(F)*/");
  }
  // A title of 1000 issued to fall due on a Saturday, with a fine of 20 and 0.50 a day, owes 1000
  // on the Monday, when the count starts that same day. On the Tuesday it counts from the
  // Saturday: three days, so 1000 + 20 + 1.50 = 1021.50. A discount without a type is a
  // percentage. Fixed and daily discounts add up unless there is a rebate, in which case the fixed
  // one wins: 1000 with discounts of 20 and 5 gives 975, but with a rebate of 100 it gives 880.
  const std::vector<std::string> valores = {
      "       ),",
      // Today's rate of each currency, and each selected title's approvals
      // ('A') and endorsements ('V'): how many, the last one's key and the latest date.
      "     TP_COTACAO AS (SELECT CI.CODIGO_INDICE, MAX(CI.VALOR) VALOR FROM TALVO_FIN.COTACAO_INDICE CI",
      "                      JOIN TP_HOJE D ON CI.DATA = D.TP_DIA GROUP BY CI.CODIGO_INDICE),",
      "     TP_APROVACAO AS (SELECT AP.SEQUENCIAL_TITULO_PAGAR, AP.TIPO, COUNT(*) QUANTAS,",
      "                             MAX(AP.ID_TITULO_PAGAR_APROVACAO) ID_ULTIMA,",
      "                             TO_CHAR(MAX(AP.DATA), 'DD/MM/YYYY HH24:MI:SS') DATA_ULTIMA",
      "                        FROM TALVO_FIN.TITULO_PAGAR_APROVACAO AP",
      "                       WHERE AP.TIPO IN ('A', 'V')",
      "                         AND AP.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)",
      "                       GROUP BY AP.SEQUENCIAL_TITULO_PAGAR, AP.TIPO)",
      "SELECT X.*,",
      "       CASE WHEN X.TP_ESTRANGEIRA = 1 THEN X.VALOR * X.VALOR_CAMBIO ELSE X.VALOR END VALOR_TITULO,",
      "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(X.COTACAO_HOJE, 'FM9990D000') COTACAO_DIA,",
      "       X.TP_ATUALIZADO VALOR_LIQUIDO,",
      "       CASE WHEN X.TP_ESTRANGEIRA = 1 THEN ROUND(X.VALOR - ROUND(X.TP_LIQUIDADO, 2), 2) * X.COTACAO_HOJE",
      "            ELSE X.TP_ATUALIZADO END VALOR_ATUALIZADO,",
      "       CASE WHEN X.TP_ESTRANGEIRA = 1 THEN ROUND(X.VALOR - ROUND(X.TP_LIQUIDADO, 2), 2)",
      "            ELSE X.TP_ATUALIZADO / NULLIF(X.TP_COTACAO_DOLAR, 0) END VALOR_ATUALIZADO_DOLAR,",
      "       ROUND(X.TP_LIQUIDADO, 2) VALOR_LIQUIDO_DOLAR,",
      "       CASE WHEN X.DATA_BAIXA IS NOT NULL AND TRUNC(X.DATA_BAIXA) <= X.TP_DIA THEN 0",
      "            ELSE GREATEST(NVL(X.VALOR, 0) - X.TP_LIQUIDADO, 0) END VALOR_ABERTO,",
      "       X.VALOR VALOR_TOTAL,",
      "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :EMPRESA P_EMPRESA, :CHAVE P_CHAVE,",
      "       :USUARIO P_USUARIO, :RETORNO_PAGFOR P_RETORNO_PAGFOR",
      // The title's values (the package's rules for its updated, settled and
      // open value at today), from the figures below.
      "  FROM (SELECT Y.*,",
      "               CASE WHEN Y.ORIGEM = 'T' AND Y.TP_VALOR_CAMBIO_CONTRATO IS NOT NULL THEN Y.TP_VALOR_CAMBIO_CONTRATO",
      "                    ELSE Y.COTACAO_HOJE END VALOR_CAMBIO,",
      "               CASE WHEN Y.DATA_BAIXA IS NOT NULL THEN 0 ELSE",
      "                    NVL(Y.VALOR, 0) - CASE WHEN NVL(Y.ABATIMENTO, 0) > 0 THEN Y.ABATIMENTO ELSE 0 END",
      "                    + Y.TP_MULTA_DEVIDA + Y.TP_JUROS_DEVIDOS",
      "                    + CASE WHEN NVL(Y.VALOR_JUROS, 0) > 0 THEN Y.VALOR_JUROS ELSE 0 END",
      "                    - CASE WHEN NVL(Y.ABATIMENTO, 0) > 0",
      "                           THEN CASE WHEN Y.TP_DESCONTO_FIXO > 0 THEN Y.TP_DESCONTO_FIXO ELSE Y.TP_DESCONTO_DIA END",
      "                           ELSE Y.TP_DESCONTO_FIXO + Y.TP_DESCONTO_DIA END",
      "                    + NVL(Y.TAXA_BOLETO, 0) END TP_ATUALIZADO,",
      "               NVL(Y.TP_PAGO, 0)",
      "               + CASE WHEN Y.DATA_BAIXA IS NOT NULL AND TRUNC(Y.DATA_BAIXA) <= Y.TP_DIA AND Y.TP_PAGAMENTOS = 0",
      "                      THEN NVL(Y.VALOR_PAGO, 0) ELSE 0 END TP_LIQUIDADO",
      // The rates (as TALVO_FIN.VALOR_INDICE gives them: 1 for the national
      // currency, 0 for a day without a rate), the charges and discounts due
      // today, what was settled, and the figures other tables hold.
      "          FROM (SELECT S.*,",
      "                       NVL(CASE WHEN S.CODIGO_INDICE = S.TP_MOEDA_NACIONAL THEN 1 ELSE CH.VALOR END, 0) COTACAO_HOJE,",
      "                       NVL(CASE WHEN S.TP_MOEDA_ESTRANGEIRA = S.TP_MOEDA_NACIONAL THEN 1 ELSE CD.VALOR END, 0)",
      "                         TP_COTACAO_DOLAR,",
      "                       CASE WHEN S.TP_REFERENCIA IS NOT NULL AND S.TP_DIA > S.TP_REFERENCIA AND NVL(S.MULTA, 0) > 0",
      "                            THEN S.MULTA ELSE 0 END TP_MULTA_DEVIDA,",
      "                       CASE WHEN S.TP_REFERENCIA IS NOT NULL AND S.TP_DIA > S.TP_REFERENCIA",
      "                             AND NVL(S.MORA_DIARIA, 0) > 0",
      "                            THEN (S.TP_DIA - S.TP_REFERENCIA) * S.MORA_DIARIA ELSE 0 END TP_JUROS_DEVIDOS,",
      "                       CASE WHEN S.DATA_DESCONTO IS NOT NULL AND TRUNC(S.DATA_DESCONTO) >= S.TP_DIA",
      "                             AND NVL(S.DESCONTO, 0) > 0",
      "                            THEN CASE WHEN NVL(S.TIPO_DESCONTO, 'P') = 'V' THEN S.DESCONTO",
      "                                      ELSE S.DESCONTO / 100 * NVL(S.VALOR, 0) END",
      "                            ELSE 0 END TP_DESCONTO_FIXO,",
      "                       CASE WHEN S.TP_VENCIMENTO IS NOT NULL AND S.TP_VENCIMENTO > S.TP_DIA",
      "                             AND NVL(S.DESCONTO_DIARIO, 0) > 0",
      "                            THEN S.DESCONTO_DIARIO * (S.TP_VENCIMENTO - S.TP_DIA) ELSE 0 END TP_DESCONTO_DIA,",
      "                       PG.TP_PAGO, NVL(PG.TP_PAGAMENTOS, 0) TP_PAGAMENTOS,",
      "                       CX.TP_VALOR_CAMBIO_CONTRATO, NVL(CX.CONTRATO_CAMBIO, 0) CONTRATO_CAMBIO,",
      "                       NVL(APA.QUANTAS, 0) EXISTE_APROVACAO, NVL(APV.QUANTAS, 0) EXISTE_VISTO,",
      "                       UV.USUARIO USUARIO_VISTO, APV.DATA_ULTIMA DATA_VISTO,",
      "                       UA.USUARIO USUARIO_APROVACAO, APA.DATA_ULTIMA DATA_APROVACAO,",
      "                       CASE WHEN S.DATA_BAIXA IS NULL AND IPE.SEQUENCIAL_TITULO_PAGAR IS NOT NULL THEN 1 ELSE 0 END RETORNO,",
      "                       MO.DESCRICAO_MODALIDADE_PAGAMENTO,",
      "                       PG.CODIGO_BANCO_PAGAMENTO, PG.CODIGO_AGENCIA_PAGAMENTO, PG.NUMERO_CONTA_PAGAMENTO,",
      "                       PG.DOCUMENTO_PAGAMENTO,",
  };
  // Must follow the criteria, since its first line closes TP_SELECAO. For a foreign title of 1000
  // with 300 settled, a contract rate of 5.20 and today's rate of 5, VALOR_TITULO is 5200 when its
  // origin is T, VALOR_ATUALIZADO is 700 x 5 = 3500 and VALOR_ABERTO is 700 in its own currency. A
  // day without a rate counts as 0; NULLIF then leaves the dollar value empty instead of dividing
  // by zero. A settled title without payment rows takes its settled amount from VALOR_PAGO.
  l.insert(l.end(), valores.begin(), valores.end());
  // Each of these texts ends in a comma and continues the select list left open above, so they
  // have to stay between those lines and the situation column, which closes the list. The two
  // references are taken as stored; the order number is turned into text first.
  for (const std::string& o :
       {Ordens("TO_CHAR(OV.NUMERO_ORDEM_VENDA)", "NUMERO_ORDEM_VENDA"),
        Ordens("OV.NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO"),
        Ordens("OV.NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE")})
    l.push_back("       " + o);
  // The last column of this step, so no comma may follow it. A situation outside the four codes,
  // or an empty one, comes out empty because the DECODE has no default.
  l.push_back("                       DECODE(S.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado',");
  l.push_back("                              'R', 'Não Aprovado') SITUACAO");
  // S is the alias the columns above already refer to. The joins that follow are outer ones, so a
  // title without payments, approvals or contracts stays in the list. Tables that can hold several
  // rows for a title are grouped or made distinct before joining; joined directly, a title with
  // three payments would appear three times and its amounts would be counted again in a total.
  // When the payments went through two banks the column shows DIVERSOS, which is why the bank code
  // passes through TO_CHAR: both branches of the CASE must be text.
  l.push_back("                  FROM TP_SELECAO S");
  // Each table beside the titles read once, grouped by title (only the
  // selected titles' rows), and joined: the rates of today, the payments with
  // the face amount settled up to today and their accounts and documents, the
  // exchange contracts, the approvals and endorsements with the last of each,
  // the modalities, the electronic payments waiting for the bank and whether
  // invoices' due dates name the title.
  for (const char* j : {
           "                  LEFT JOIN TP_COTACAO CH ON CH.CODIGO_INDICE = S.CODIGO_INDICE",
           "                  LEFT JOIN TP_COTACAO CD ON CD.CODIGO_INDICE = S.TP_MOEDA_ESTRANGEIRA",
           "                  LEFT JOIN (SELECT P.SEQUENCIAL_TITULO_PAGAR,",
           "                                    SUM(CASE WHEN TRUNC(P.DATA) <= D.TP_DIA THEN P.VALOR_BRUTO END) TP_PAGO,",
           "                                    COUNT(*) TP_PAGAMENTOS,",
           "                                    CASE WHEN COUNT(DISTINCT CC.CODIGO_BANCO) > 1 THEN 'DIVERSOS'",
           "                                         ELSE TO_CHAR(MAX(CC.CODIGO_BANCO)) END CODIGO_BANCO_PAGAMENTO,",
           "                                    CASE WHEN COUNT(DISTINCT AG.CODIGO_AGENCIA) > 1 THEN 'DIVERSAS'",
           "                                         ELSE MAX(AG.CODIGO_AGENCIA) END CODIGO_AGENCIA_PAGAMENTO,",
           "                                    CASE WHEN COUNT(DISTINCT CC.NUMERO_CONTA) > 1 THEN 'DIVERSAS'",
           "                                         ELSE MAX(CC.NUMERO_CONTA) END NUMERO_CONTA_PAGAMENTO,",
           "                                    CASE WHEN COUNT(DISTINCT CASE WHEN MB.SEQUENCIAL_MOVIMENTO_BANCARIO IS NOT NULL",
           "                                                   THEN MB.CODIGO_ESPECIE_MOVIMENTO || MB.DOCUMENTO END) > 1",
           "                                         THEN 'DIVERSOS'",
           "                                         ELSE MAX(CASE WHEN MB.SEQUENCIAL_MOVIMENTO_BANCARIO IS NOT NULL",
           "                                                  THEN '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO END)",
           "                                    END DOCUMENTO_PAGAMENTO",
           "                               FROM TALVO_FIN.PAGAMENTO_TITULO P",
           "                               JOIN TP_HOJE D ON 1 = 1",
           "                               LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB",
           "                                      ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO",
           "                               LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE",
           "                               LEFT JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
           "                              WHERE P.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)",
           "                              GROUP BY P.SEQUENCIAL_TITULO_PAGAR) PG ON PG.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR",
           "                  LEFT JOIN (SELECT CX.SEQUENCIAL_TITULO_PAGAR, MAX(CX.VALOR_CAMBIO) TP_VALOR_CAMBIO_CONTRATO,",
           "                                    COUNT(*) CONTRATO_CAMBIO",
           "                               FROM TALVO_FIN.CONTRATO_CAMBIO CX",
           "                              WHERE CX.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)",
           "                              GROUP BY CX.SEQUENCIAL_TITULO_PAGAR) CX ON CX.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR",
           "                  LEFT JOIN TP_APROVACAO APA ON APA.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR AND APA.TIPO = 'A'",
           "                  LEFT JOIN TALVO_FIN.TITULO_PAGAR_APROVACAO UA ON UA.ID_TITULO_PAGAR_APROVACAO = APA.ID_ULTIMA",
           "                  LEFT JOIN TP_APROVACAO APV ON APV.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR AND APV.TIPO = 'V'",
           "                  LEFT JOIN TALVO_FIN.TITULO_PAGAR_APROVACAO UV ON UV.ID_TITULO_PAGAR_APROVACAO = APV.ID_ULTIMA",
           "                  LEFT JOIN (SELECT M.SEQUENCIAL_TITULO_PAGAR,",
           "                                    CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS'",
           "                                         ELSE MAX(M.DESCRICAO_MODALIDADE) END DESCRICAO_MODALIDADE_PAGAMENTO",
           "                               FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M",
           "                              WHERE M.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)",
           "                              GROUP BY M.SEQUENCIAL_TITULO_PAGAR) MO ON MO.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR",
           "                  LEFT JOIN (SELECT DISTINCT IP.SEQUENCIAL_TITULO_PAGAR FROM TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO IP",
           "                              WHERE IP.RETORNO IS NULL",
           "                                AND IP.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)) IPE",
           "                         ON IPE.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR",
           "                  LEFT JOIN (SELECT DISTINCT VN.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA VN",
           "                              WHERE VN.SEQUENCIAL_TITULO_PAGAR IN (SELECT K.SEQUENCIAL_TITULO_PAGAR FROM TP_SELECAO K)) VNT",
           "                         ON VNT.SEQUENCIAL_TITULO_PAGAR = S.SEQUENCIAL_TITULO_PAGAR) Y) X",
       })
    l.push_back(j);
  // Only a comment to the database, placed after the outermost FROM, where an ORDER BY may stand.
  // While nothing is put here the order of the rows is undefined.
  l.push_back("/*ORDENACAO*/");
  // A new vector on each call, so a caller may edit its lines without affecting the next one.
  return l;
}

namespace {

// The columns a save writes and how: dates cut to the day, empty amounts
// stored as 0, an empty bank number as "."; the empty document value is 0 on
// insert and the empty exchange-closing value 0 on a change.
struct Coluna {
  // Serves as the column's name and, when no expression is given, as the name of its bind
  // parameter too, so the two must be equal.
  const char* nome;
  const char* insere;  // null: the parameter as it is
  const char* altera;  // null: as on insert
};
// One row here puts a column in both the insert and the update; a column to be written on insert
// alone belongs in the fixed part of Insere instead. The update sets the whole table, changed or
// not, so the parameters must carry the row's current values: one left empty clears its column, or
// stores 0 where NVL says so. Oracle treats an empty string as null, so the "." for the bank
// number covers both cases. The order has no meaning beyond pairing each column with its value.
const Coluna kColunas[] = {
    {"CODIGO_EMPENHO", nullptr, nullptr},
    {"CODIGO_FORNECEDOR", nullptr, nullptr},
    {"DATA_EMISSAO", "TRUNC(:DATA_EMISSAO)", nullptr},
    {"DATA_VENCIMENTO_ORIGINAL", "TRUNC(:DATA_VENCIMENTO_ORIGINAL)", nullptr},
    {"DATA_VENCIMENTO", "TRUNC(:DATA_VENCIMENTO)", nullptr},
    {"VALOR", nullptr, nullptr},
    {"NUMERO_TITULO", nullptr, nullptr},
    {"MULTA", "NVL(:MULTA, 0)", nullptr},
    {"MORA_DIARIA", "NVL(:MORA_DIARIA, 0)", nullptr},
    {"DESCONTO", nullptr, nullptr},
    {"DATA_DESCONTO", "TRUNC(:DATA_DESCONTO)", nullptr},
    {"SEQUENCIAL_ESPECIE_TITULO", nullptr, nullptr},
    {"ORIGEM", nullptr, nullptr},
    {"ABATIMENTO", "NVL(:ABATIMENTO, 0)", nullptr},
    {"DESPESAS", "NVL(:DESPESAS, 0)", nullptr},
    {"CODIGO_EMPRESA", nullptr, nullptr},
    {"CODIGO_INDICE", nullptr, nullptr},
    {"NUMERO_TITULO_BANCO", "NVL(:NUMERO_TITULO_BANCO, '.')", nullptr},
    {"CODIGO_OBJETO_CUSTO", nullptr, nullptr},
    {"CODIGO_BANCO", nullptr, nullptr},
    {"DESCONTO_DIARIO", "NVL(:DESCONTO_DIARIO, 0)", nullptr},
    {"JUROS_MULTA", "NVL(:JUROS_MULTA, 0)", nullptr},
    {"JUROS_MORA", "NVL(:JUROS_MORA, 0)", nullptr},
    {"VALOR_JUROS", "NVL(:VALOR_JUROS, 0)", nullptr},
    {"OBSERVACAO", nullptr, nullptr},
    {"USUARIO_CRIACAO", nullptr, nullptr},
    {"CODIGO_EMPRESA_LOCAL", nullptr, nullptr},
    {"MODALIDADE_PAGAMENTO", nullptr, nullptr},
    {"CAMPO_LIVRE", nullptr, nullptr},
    {"CODIGO_AGENCIA_FORNECEDOR", nullptr, nullptr},
    {"DIGITO_AGENCIA_FORNECEDOR", nullptr, nullptr},
    {"CODIGO_BANCO_FORNECEDOR", nullptr, nullptr},
    {"CONTA_CORRENTE_FORNECEDOR", nullptr, nullptr},
    {"DIGITO_CONTA_FORNECEDOR", nullptr, nullptr},
    {"TIPO_DOCUMENTO", nullptr, nullptr},
    {"FINALIDADE_DOC", nullptr, nullptr},
    {"TIPO_CONTA", nullptr, nullptr},
    {"INSTRUCAO", nullptr, nullptr},
    {"CARTEIRA", nullptr, nullptr},
    {"FATOR_VENCIMENTO", nullptr, nullptr},
    {"DIGITO_CODIGO_BARRA", nullptr, nullptr},
    {"NOSSO_NUMERO", nullptr, nullptr},
    {"RAZAO_SOCIAL_FAVORECIDO", nullptr, nullptr},
    {"TIPO_PESSOA_FAVORECIDO", nullptr, nullptr},
    {"CNPJ_CPF_FAVORECIDO", nullptr, nullptr},
    {"VALOR_DOCUMENTO", "NVL(:VALOR_DOCUMENTO, 0)", ":VALOR_DOCUMENTO"},
    {"VALOR_CARTEIRA", nullptr, nullptr},
    {"ID_CONTRATO", nullptr, nullptr},
    {"DOCUMENTO", nullptr, nullptr},
    {"TAXA_BOLETO", nullptr, nullptr},
    {"TIPO_DESCONTO", nullptr, nullptr},
    {"DATA_FECHAMENTO_CAMBIO", nullptr, nullptr},
    {"VALOR_FECHAMENTO_CAMBIO", nullptr, "NVL(:VALOR_FECHAMENTO_CAMBIO, 0)"},
    {"COMPRA_GADO_APROVADA", nullptr, nullptr},
    {"ID_BOLETIM_OCORRENCIA_DEV", nullptr, nullptr},
    {"ID_BOLETIM_OCORRENCIA_GNRE", nullptr, nullptr},
    {"SEQUENCIAL_TRIBUTACAO_ENTRADA", nullptr, nullptr},
    {"CODIGO_FAVORECIDO", nullptr, nullptr},
    {"ID_CTE_VIAGEM", nullptr, nullptr},
    {"OBSERVACAO_PAGFOR", nullptr, nullptr},
    {"ID_CONTA_CORRENTE_ENTIDADE", nullptr, nullptr},
    {"ID_CONTRATO_CAMBIO", nullptr, nullptr},
};

// Falls back in steps: the change expression on an update, then the insert expression, then the
// plain parameter. VALOR_DOCUMENTO gives NVL(:VALOR_DOCUMENTO, 0) on insert and :VALOR_DOCUMENTO
// on a change; DATA_EMISSAO, with no change expression, is truncated in both; VALOR is :VALOR in
// both.
std::string Valor(const Coluna& c, bool insere) {
  if (!insere && c.altera) return c.altera;
  return c.insere ? c.insere : std::string(":") + c.nome;
}

// Grows the column list and the value list side by side. SQL pairs them by position, so the five
// fixed names and the five fixed parameters must stay in the same order, and the loop must add to
// both in the same pass.
std::string Insere() {
  std::string colunas = "SEQUENCIAL_TITULO_PAGAR, CODIGO_USUARIO, SEQUENCIAL_NOTA_ENTRADA, ID_ADIANTAMENTO_FORNECEDOR, "
                        "SEQUENCIAL_ROMANEIO";
  std::string valores = ":SEQUENCIAL_TITULO_PAGAR, :CODIGO_USUARIO, :SEQUENCIAL_NOTA_ENTRADA, "
                        ":ID_ADIANTAMENTO_FORNECEDOR, :SEQUENCIAL_ROMANEIO";
  for (const Coluna& c : kColunas) {
    // The comma goes in front because the fixed columns are already there, so no first-item case
    // is needed as in Altera.
    colunas += std::string(", ") + c.nome;
    valores += ", " + Valor(c, true);
  }
  return "INSERT /*PRG #4043*/ INTO TALVO_FIN.TITULO_PAGAR (" + colunas + ") VALUES (" + valores + ")";
}

// Not written by a change: the key, the creating user's id, the purchase
// invoice, the supplier advance and the load list of origin.
std::string Altera() {
  std::string s = "UPDATE /*PRG #4043*/ TALVO_FIN.TITULO_PAGAR SET ";
  bool primeira = true;
  for (const Coluna& c : kColunas) {
    // Nothing comes before the first assignment, so the flag leaves its comma out; a comma right
    // after SET would be a syntax error.
    s += (primeira ? "" : ", ") + std::string(c.nome) + " = " + Valor(c, false);
    primeira = false;
  }
  // The row is found through a parameter of its own, not through :SEQUENCIAL_TITULO_PAGAR, and the
  // SET list leaves the key alone, so a save can't move a title to another key.
  return s + " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR";
}

// These two come after the column table and before the pointers below because objects in one
// source file are initialised in the order they are written; taking the pointers first would read
// strings not yet built. The texts are made once and must not be modified afterwards.
const std::string kInsereTexto = Insere();
const std::string kAlteraTexto = Altera();

}  // namespace

// Points into the string above, which lives as long as the program. Calling c_str() on the result
// of Insere() directly would leave a pointer to a destroyed temporary. Unlike the literal texts
// below, this pointer and the next are set at run time, so the static initialisers of another
// source file must not count on them.
const char* const kInsert = kInsereTexto.c_str();
const char* const kModify = kAlteraTexto.c_str();

// Deletes by key alone, through the same parameter name as the update, and doesn't compare other
// columns with what was read.
const char* const kDelete =
    "DELETE /*PRG #4043*/ FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR";

// Code 0 is no company but the choice of all of them, and it is added outside the permission test
// so that it is offered to everyone. The list is sorted on the label as text, which is why the
// code is padded: (02) comes before (10), while unpadded 10 would come before 2. The padding and
// the order hold for codes of up to two digits.
const char* const kEmpresas =
    "SELECT /*PRG #4043*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL "
    "UNION ALL SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL "
    "FROM TALVO_FIS.EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2";

// A company without a row in the parameters gives an empty result, not a flag with a value, so the
// reader has to allow for both.
const char* const kBloqueiaAlteracaoTitulo =
    "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The payment history of a title: its payments (the filter marker after the
// first block), its invoice settlements, approved or waiting in the workflow,
// and its reversed payments, once on the movement reversed and once, marked
// ESTORNO 1, on the movement the reversal generated. Every row carries the
// title's open value (a foreign title's in national currency at today's rate)
// and what the approved rows settled.
#define TP_BAIXA_FATURA(tabela, situacao, filtro)                                                                \
  " SELECT PF.DATA, PF.CODIGO_TIPO_BAIXA, PF.USUARIO, PF.DATA_CRIACAO, 0 BANCO, '0' AGENCIA, '0' CONTA,"            \
  " CASE WHEN ND.ID_NOTA_DEVOLUCAO IS NOT NULL THEN '(DEV-NF: ' || ND.NOTA_DEVOLUCAO || ')'"                       \
  "      ELSE '(' || ET.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO END DOCUMENTO,"                                   \
  " NVL(PF.ACRESCIMOS, 0) ACRESCIMOS, NVL(PF.DESCONTOS, 0) DESCONTOS, PF.VALOR_LIQUIDO, PF.VALOR VALOR_BRUTO,"       \
  " T.DESCONTO_DIARIO, CASE WHEN 1 = 0 THEN '*' END CONCILIADO,"                                                      \
  " (SELECT I.CIFRA FROM TALVO_FIN.INDICE I WHERE TO_CHAR(I.CODIGO_INDICE) ="                                       \
  "   CASE WHEN TO_CHAR(T.CODIGO_INDICE) = CF.MOEDA_ESTRANGEIRA1 THEN CF.MOEDA_ESTRANGEIRA1 ELSE CF.MOEDA_NACIONAL END)" \
  "   CIFRA,"                                                                                                        \
  " PF.VALOR_COTACAO, PF.OBSERVACAO, 0 ESTORNO, '" situacao "' SITUACAO"                                           \
  " FROM " tabela " PF"                                                                                            \
  " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR"                       \
  " JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"                \
  " LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1"              \
  "              FROM TALVO.CONFIG_TALVO) CF ON 1 = 1"                                                              \
  " LEFT JOIN (SELECT NA.ID_PAGAMENTO_FATURA, MAX(NA.ID_NOTA_DEVOLUCAO) ID_NOTA_DEVOLUCAO"                          \
  "              FROM TALVO_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA GROUP BY NA.ID_PAGAMENTO_FATURA) NA"                  \
  "        ON NA.ID_PAGAMENTO_FATURA = " filtro                                                                     \
  " LEFT JOIN TALVO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO"                           \
  " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial"

// The arguments are pasted between string literals, so they must be literals themselves: a column
// of E, a date expression and the digit for ESTORNO. The movement is an outer join, so a reversal
// without one still appears, with bank 0 and agency and account '0'. The select list has to keep
// the number, order and types of the other history branches, because UNION ALL matches columns by
// position and takes their names from the first branch.
#define TP_BAIXA_ESTORNO(movimento, data, estorno)                                                               \
  " SELECT " data ", EP.CODIGO_TIPO_BAIXA, E.USUARIO, E.DATA_CRIACAO, NVL(CC.CODIGO_BANCO, 0) BANCO,"               \
  " NVL(AG.CODIGO_AGENCIA, '0') AGENCIA, NVL(CC.NUMERO_CONTA, '0') CONTA,"                                          \
  " '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO DOCUMENTO,"                                        \
  " NVL(EP.ACRESCIMO1, 0) + NVL(EP.ACRESCIMO2, 0) ACRESCIMOS, NVL(EP.DESCONTO1, 0) + NVL(EP.DESCONTO2, 0) DESCONTOS," \
  " EP.VALOR_LIQUIDO, EP.VALOR_BRUTO, T.DESCONTO_DIARIO, CASE WHEN MB.DATA_CONCILIACAO IS NOT NULL THEN '*' END"    \
  " CONCILIADO, I.CIFRA, EP.VALOR_COTACAO, E.OBSERVACAO, " estorno " ESTORNO, 'Aprovado' SITUACAO"                  \
  " FROM TALVO_FIN.ESTORNO_PAGAMENTO_TITULO EP"                                                                     \
  " JOIN TALVO_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO"                         \
  " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EP.SEQUENCIAL_TITULO_PAGAR"                       \
  " LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = E." movimento                  \
  " LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE"           \
  " LEFT JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"                                \
  " LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = NVL(EP.CODIGO_INDICE, T.CODIGO_INDICE)"                       \
  " WHERE EP.SEQUENCIAL_TITULO_PAGAR = :sequencial"

const char* const kBaixa =
    "SELECT /*PRG #4044*/ H.*,"
    " SUM(CASE WHEN H.SITUACAO = 'Aprovado' THEN H.VALOR_LIQUIDO END) OVER () VALOR_LIQUIDADO,"
    " (SELECT CASE WHEN TO_CHAR(T.CODIGO_INDICE) <> NVL(CF.MOEDA_NACIONAL, '-')"
    "              THEN ROUND(T.VALOR - ROUND(TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE,"
    "                     T.CODIGO_INDICE), 2), 2) * NVL(TALVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 0)"
    "              ELSE TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) END"
    "    FROM TALVO_FIN.TITULO_PAGAR T"
    "    LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL FROM TALVO.CONFIG_TALVO) CF ON 1 = 1"
    "   WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial)"
    "   VALOR_ABERTO"
    " FROM ("
    " SELECT P.DATA, P.CODIGO_TIPO_BAIXA, P.USUARIO, P.DATA_CRIACAO, NVL(CC.CODIGO_BANCO, 0) BANCO,"
    " NVL(AG.CODIGO_AGENCIA, '0') AGENCIA, NVL(CC.NUMERO_CONTA, '0') CONTA,"
    " '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO DOCUMENTO,"
    " NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS, NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,"
    " P.VALOR_LIQUIDO, P.VALOR_BRUTO, T.DESCONTO_DIARIO, CASE WHEN MB.DATA_CONCILIACAO IS NOT NULL THEN '*' END"
    " CONCILIADO, I.CIFRA, P.VALOR_COTACAO, P.OBSERVACAO, 0 ESTORNO, 'Aprovado' SITUACAO"
    " FROM TALVO_FIN.PAGAMENTO_TITULO P"
    " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
    " LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE"
    " LEFT JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
    " LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.CODIGO_INDICE, T.CODIGO_INDICE)"
    " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial /*FILTRO*/"
    " UNION ALL" TP_BAIXA_FATURA("TALVO_FIN.PAGAMENTO_FATURA", "Aprovado", "PF.ID_PAGAMENTO_FATURA")
    " UNION ALL" TP_BAIXA_FATURA("TALVO_GER.PAGAMENTO_FATURA_WF", "Aguardando Aprovação", "-1") " AND PF.SITUACAO = 'P'"
    " UNION ALL" TP_BAIXA_ESTORNO("ID_MOVIMENTO_ESTORNADO", "MB.DATA", "0")
    " UNION ALL" TP_BAIXA_ESTORNO("ID_MOVIMENTO_GERADO", "E.DATA", "1")
    ") H ORDER BY H.DATA, H.DATA_CRIACAO";

// Three ways from a title to its invoices, kept apart so that none is listed twice. The first
// takes the title's own invoice only if that invoice has no due dates; the second takes the due
// dates the title covers; a title found in ACERTO_FORMA_PAGAMENTO is left to the third alone. A
// title covering 600 of one invoice and 400 of another gives two rows with VALOR_PAGO 600 and 400,
// while the first and third branches show the invoice total there. The CASTs give the empty column
// the same text type in every branch.
const char* const kNotaEntrada =
    "SELECT /*PRG #4044*/ X.SEQUENCIAL_NOTA_ENTRADA, X.NOTA_ENTRADA, X.ESPECIE, X.SERIE, X.DATA_ENTRADA, X.DATA_EMISSAO,"
    "       CASE WHEN C.SEQUENCIAL_CATEGORIA_ENTRADA IS NOT NULL"
    "            THEN TO_CHAR(C.SEQUENCIAL_CATEGORIA_ENTRADA) || ' - ' || C.DESCRICAO END DESC_CATEGORIA,"
    "       X.VALOR_TOTAL, X.VALOR_PAGO,"
    "       X.ADIANTAMENTO,"
    "       NVL(X.ORDEM_GADO, SUBSTR(TALVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(X.SEQUENCIAL_NOTA_ENTRADA),"
    "           1, 250)) ORDEM_COMPRA"
    "  FROM (SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA,"
    "               N.DATA_EMISSAO, N.SEQUENCIAL_CATEGORIA_ENTRADA, N.VALOR_TOTAL, N.VALOR_TOTAL VALOR_PAGO,"
    "               CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                     WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) THEN T.VALOR END ADIANTAMENTO,"
    "               CAST(NULL AS VARCHAR2(60)) ORDEM_GADO"
    "          FROM TALVO_MAT.NOTA_ENTRADA N"
    "          JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "         WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"
    "           AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                            WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
    "           AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
    "                            WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
    "        UNION ALL"
    "        SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,"
    "               N.SEQUENCIAL_CATEGORIA_ENTRADA, N.VALOR_TOTAL, V.VALOR_PAGO,"
    "               (SELECT SUM(VA.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA VA"
    "                  JOIN TALVO_FIN.TITULO_PAGAR TA ON TA.SEQUENCIAL_TITULO_PAGAR = VA.SEQUENCIAL_TITULO_PAGAR"
    "                 WHERE VA.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND TA.ORIGEM = 'A'),"
    "               CAST(NULL AS VARCHAR2(60))"
    "          FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "          JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA"
    "         WHERE V.SEQUENCIAL_TITULO_PAGAR = :titulo"
    "           AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
    "                            WHERE F.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)"
    "        UNION ALL"
    "        SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,"
    "               N.SEQUENCIAL_CATEGORIA_ENTRADA, N.VALOR_TOTAL, N.VALOR_TOTAL, A.VALOR_ADIANTAMENTO,"
    "               CAST(TO_CHAR(A.ID_ORDEM_COMPRA_GADO) || ' - ' || TO_CHAR(A.DATA_ACERTO, 'DD/MM/YYYY') AS VARCHAR2(60))"
    "          FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
    "          JOIN TALVO_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO"
    "          JOIN TALVO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO"
    "          JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA"
    "         WHERE F.SEQUENCIAL_TITULO_PAGAR = :titulo) X"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = X.SEQUENCIAL_CATEGORIA_ENTRADA";

// An advance of 1000 with 400 used by due dates, 100 by titles paid with it and 200 reimbursed has
// T_COMPENSADO 500 and SALDO 300. PAGO is empty only when there are no due dates at all, never
// merely because they add up to 0, and only then does its own invoice count, up to the advance: an
// invoice of 1500 uses 1000. The NVL on the approval situation matters, since comparing an empty
// one with 'R' would drop the title. Titles failing the final conditions return no row, not a zero
// balance.
const char* const kTotalAdiantamento =
    "SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, X.T_COMPENSADO, X.T_RESARCIDO,"
    "       X.VALOR_ADIANTAMENTO - (X.T_COMPENSADO + X.T_RESARCIDO) SALDO"
    "  FROM (SELECT T.VALOR VALOR_ADIANTAMENTO,"
    // invoices' due dates
    "               NVL(V.PAGO, 0)"
    // the company's advance occurrence: what the due dates left
    "             + CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_OCORRENCIA H"
    "                                   JOIN TALVO_FIN.PARAMETROS P ON P.OCORRENCIA_ADIANTAMENTO = H.ID_OCORRENCIA_PAGAR"
    "                                  WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "                                    AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA)"
    "                    THEN T.VALOR - NVL(V.PAGO, 0) ELSE 0 END"
    // its own invoice, when no due date tells what it used of it
    "             + CASE WHEN V.PAGO IS NULL THEN NVL((SELECT LEAST(N.VALOR_TOTAL, T.VALOR) FROM TALVO_MAT.NOTA_ENTRADA N"
    "                                              WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA), 0)"
    "                    ELSE 0 END"
    // titles paid with it
    "             + NVL((SELECT SUM(PA.VALOR_PAGO) FROM TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA"
    "                     WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR), 0) T_COMPENSADO,"
    "               NVL((SELECT SUM(R.VALOR - NVL(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER), 0))"
    "                      FROM TALVO_FIN.ADIANTAMENTO_FORNECEDOR AF"
    "                      JOIN TALVO_FIN.ADIANTAMENTO_RESARCIMENTO AR"
    "                        ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR"
    "                      JOIN TALVO_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER"
    "                     WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) T_RESARCIDO"
    "          FROM TALVO_FIN.TITULO_PAGAR T"
    "          LEFT JOIN (SELECT VN.SEQUENCIAL_TITULO_PAGAR, SUM(NVL(VN.VALOR_PAGO, 0)) PAGO"
    "                       FROM TALVO_MAT.VENCIMENTOS_NOTA VN GROUP BY VN.SEQUENCIAL_TITULO_PAGAR) V"
    "            ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "         WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'"
    "           AND EXISTS (SELECT 1 FROM TALVO_FIN.CUSTO_TITULO_PAGAR CU"
    "                        WHERE CU.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND CU.CODIGO_EMPENHO IS NOT NULL)"
    "           AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ADIANTAMENTO_VIAGEM AV"
    "                            WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)) X";

}  // namespace titulo_pagar_sql
