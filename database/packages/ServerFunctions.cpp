/*
 * Creates on a PostgreSQL server the functions that the application's Oracle-style SQL calls by
 * package name. One part builds a process-wide list of function descriptions, whose bodies are
 * either PL/pgSQL or an Oracle query, many of them shared with the routines of the embedded
 * database. The other part walks that list in order, rewrites the Oracle queries for PostgreSQL,
 * and creates each function together with the overloads that callers rely on: dates given as day
 * numbers, numbers given as text, and trailing arguments left out. The list holds bare character
 * pointers, so any text built at run time must stay alive as long as the list. Order in the list
 * matters where one query calls another function.
 */
#include "database/packages/ServerFunctions.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <string>
#include <regex>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "database/packages/CondicaoDesconto.h"
#include "database/packages/CupomPdv.h"
#include "database/packages/ImpostosNota.h"
#include "database/packages/Packages.h"
#include "database/packages/PedidoCertificado.h"
#include "database/packages/PrecoEstoque.h"
#include "platform/db/DbError.h"
#include "platform/db/PgConnection.h"
#include "platform/db/PgDialect.h"

namespace database {

namespace {

// PKG_ERRO's refusals by unique key as the WHEN branches of a CASE over the key's name.
std::string RecusasDeChaveSql() {
  // Doubles each single quote, so a message such as "d'água" becomes 'd''água' and cannot end the
  // SQL literal early.
  const auto literal = [](const std::string& t) {
    std::string q = "'";
    for (char ch : t) q += ch == '\'' ? std::string("''") : std::string(1, ch);
    return q + "'";
  };
  // Each branch begins with a space because MENSAGEM_PKG puts the result straight after "CASE
  // chave" and follows it with an ELSE. The map must hold at least one entry, since a CASE without
  // a WHEN is not valid SQL.
  std::string sql;
  for (const auto& [chave, recusa] : packages::RecusasDeChave())
    sql += " WHEN " + literal(chave) + " THEN " + literal(recusa);
  return sql;
}

// Describes a function whose body is an Oracle query. InstallServerFunctions translates it, and
// the binds in the query (:nota) must carry the names given in the argument list. With strict set,
// PostgreSQL answers null for any null argument without running the body, so it suits only
// functions for which a null argument means a null result.
ServerFunction Sql(const char* name, const char* arguments, const char* returns, const char* oracleSql,
                   bool strict = false) {
  ServerFunction f{name, arguments, returns};
  f.oracleSql = oracleSql;
  f.strict = strict;
  return f;
}

// Describes a function whose body goes to the server exactly as written. Arguments are used by
// name or as $1, $2, and tables and functions need the server's own names, such as
// talvo.pkg_erro$mensagem_pkg, because no rewriting is done on this path.
ServerFunction PlPgSql(const char* name, const char* arguments, const char* returns, const char* body,
                       bool strict = false) {
  ServerFunction f{name, arguments, returns};
  f.plpgsql = body;
  f.strict = strict;
  return f;
}

// Text kept for the life of the list (the list holds pointers).
const char* Kept(std::string text) {
  // The strings sit behind unique_ptr so that growth of the vector moves only the pointers. The
  // text itself stays where it is, and the c_str() handed out earlier remains valid even for a
  // short string stored inside its own object.
  static std::vector<std::unique_ptr<std::string>> kept;
  kept.push_back(std::make_unique<std::string>(std::move(text)));
  return kept.back()->c_str();
}

// Chosen when the query is a std::string, usually one put together in the call. It copies the text
// through Kept, since a pointer into the temporary would dangle after the statement. Functions
// made this way are not strict.
ServerFunction Sql(const char* name, const char* arguments, const char* returns, const std::string& oracleSql) {
  return Sql(name, arguments, returns, Kept(oracleSql));
}

// A table function: numbers in and out, except a date argument named DATA or DATA_...
ServerFunction Table(const char* name, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& columns, const char* oracleSql) {
  // For the arguments {"EMPRESA", "DATA"} and the column {"SALDO"} this gives "EMPRESA numeric,
  // DATA timestamp" and "TABLE(SALDO numeric)". The query must return its columns in the order and
  // number listed here.
  std::string args, cols;
  for (const std::string& a : arguments) {
    // The underscore is part of the test: DATA_EMISSAO becomes a timestamp, while a name such as
    // DATABASE would stay numeric. A date argument with another kind of name would be declared as
    // a number.
    const bool date = a == "DATA" || a.rfind("DATA_", 0) == 0;
    args += (args.empty() ? "" : ", ") + a + (date ? " timestamp" : " numeric");
  }
  for (const std::string& c : columns) cols += (cols.empty() ? "" : ", ") + c + " numeric";
  ServerFunction f{name, Kept(args), Kept("TABLE(" + cols + ")")};
  f.oracleSql = oracleSql;
  // Tells the installer to keep the query whole instead of casting it to one value, and to write
  // the overloads as SELECT * FROM so that they pass on the rows.
  f.table = true;
  return f;
}

// An entry that the installer skips: it has neither arguments nor body, and the reason is recorded
// in its place. It documents why a routine known by this name has no function on the server.
[[maybe_unused]] ServerFunction Workstation(const char* name, const char* why) {
  ServerFunction f{name, "", ""};
  f.notOnServer = why;
  return f;
}

// Rights the host sets before it opens a screen, read back as numbers.
ServerFunction Right(const char* name, const char* key) {
  static std::vector<std::string> bodies;
  // The session state is text and is cast to a number, so a null state gives null and a text that
  // is not a number raises an error. The key is placed between quotes as it is and must therefore
  // be a plain word, as 'empresa' is.
  bodies.push_back(std::string("BEGIN RETURN talvo_ora.package_state('") + key + "')::numeric; END");
  return PlPgSql(name, "", "numeric", bodies.back().c_str());
}

// The two "has an account" functions of the client's and the supplier's parameter packages, alike but
// for the role's table, key and parameter table.
struct ContaDoPapel {
  const char* papel;      // CLIENTE, FORNECEDOR: the package's suffix
  const char* funcao;     // the per-company function's name
  const char* argumento;  // the role key's argument
  const char* tabela;     // the role's table
  const char* chave;      // its key column
  const char* parametros; // the per-company parameter table
};

// Builds both functions of one role from the same template. Names of tables, keys and arguments
// are joined into the body as SQL text, so they must be constants of the program, never input.
// Both functions answer 'S' or 'N', and 'N' for a null client or supplier.
std::vector<ServerFunction> ExisteConta(const ContaDoPapel& p) {
  const std::string pacote = std::string("TALVO_FIS.PKG_PARAMETRO_") + p.papel + ".";
  const std::string args = std::string("p_empresa numeric, ") + p.argumento + " numeric";
  const std::string arg = p.argumento, tab = p.tabela, chave = p.chave;
  // Two ways lead to 'S': the role's own account belongs to an accepted company, or the parameter
  // table has an account for exactly p_empresa. The accepted companies are p_empresa and the
  // owners of the branch rows that name it. With a branch row (company 1, branch 3), a call for 3
  // accepts accounts of 1 and 3, while a call for 1 accepts only those of 1.
  const std::string daEmpresa =
      "BEGIN\n  IF " + arg + " IS NULL THEN RETURN 'N'; END IF;\n"
      "  IF EXISTS (SELECT 1 FROM " + tab + " r JOIN talvo_fis.conta_contabil cc\n"
      "               ON cc.codigo_conta_contabil = r.codigo_conta_contabil\n"
      "              WHERE r." + chave + " = " + arg + "\n"
      "                AND cc.codigo_empresa IN (SELECT f.codigo_empresa FROM talvo_fis.filial f\n"
      "                                           WHERE f.codigo_empresa_filial = p_empresa OR f.codigo_empresa = p_empresa\n"
      "                                          UNION SELECT p_empresa))\n"
      "     OR EXISTS (SELECT 1 FROM " + p.parametros + " p\n"
      "                 WHERE p." + chave + " = " + arg + " AND p.codigo_empresa = p_empresa\n"
      "                   AND p.codigo_conta_contabil IS NOT NULL) THEN\n"
      "    RETURN 'S';\n  END IF;\n  RETURN 'N';\nEND";
  // This one looks only at the role's own row and leaves p_empresa out of account. It keeps the
  // argument so that both functions are called alike.
  const std::string vinculada =
      "BEGIN\n  IF " + arg + " IS NULL THEN RETURN 'N'; END IF;\n"
      "  IF EXISTS (SELECT 1 FROM " + tab + " WHERE " + chave + " = " + arg +
      " AND codigo_conta_contabil IS NOT NULL) THEN\n    RETURN 'S';\n  END IF;\n  RETURN 'N';\nEND";
  // All four texts are local strings, so each goes through Kept before its pointer enters the
  // list.
  return {PlPgSql(Kept(pacote + p.funcao), Kept(args), "text", Kept(daEmpresa)),
          PlPgSql(Kept(pacote + "EXISTE_CONTA_VINCULADA"), Kept(args), "text", Kept(vinculada))};
}

}  // namespace

// The list is built at the first call and is the same object from then on, so references to it and
// its entries stay valid to the end of the process. Installation follows the order below.
// PostgreSQL normally checks the body of an SQL-language function when it is created, so a
// function called from such a body has to stand earlier in the list; PL/pgSQL bodies look up what
// they call only when they run.
const std::vector<ServerFunction>& ServerFunctions() {
  static const std::vector<ServerFunction> list = [] {
    std::vector<ServerFunction> l;
    // --- session state: what SET_EMPRESA / SET_DIREITOS wrote into the session's settings.
    l.push_back(Right("TALVO.PKG_TALVO.GET_EMPRESA", "empresa"));
    l.push_back(Right("TALVO.PKG_TALVO.GET_NO_INSERT", "no_insert"));
    l.push_back(Right("TALVO.PKG_TALVO.GET_NO_UPDATE", "no_update"));
    l.push_back(Right("TALVO.PKG_TALVO.GET_NO_DELETE", "no_delete"));
    // A null state reads as 0 here, unlike the functions made by Right, which pass the null on.
    l.push_back(PlPgSql("TALVO_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", "", "numeric",
                        "BEGIN RETURN COALESCE(talvo_ora.package_state('nota_suprimento')::numeric, 0); END"));
    // The query text lives in the packages' code, so a change there changes this function too at
    // the next installation. A bind renamed there without the same change in the argument list
    // here makes the installation throw.
    l.push_back(Sql("TALVO_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", "nota numeric", "numeric",
                    packages::kSqlVerificaNotaReferenciada));
    l.push_back(Sql("TALVO_MAT.F_FATOR_CONVERSAO_COMPRA", "material numeric, unidade text", "numeric",
                    packages::kSqlFatorConversaoCompra));
    l.push_back(Sql("TALVO_MAT.F_UNIDADE_COMPRA", "nota numeric, material numeric", "text",
                    packages::kSqlUnidadeCompra));
    l.push_back(Sql("TALVO.VERIFICA_BLOQUEIO", "codigo numeric, tipo text", "numeric", packages::kSqlVerificaBloqueio));
    l.push_back(Sql("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE", "nota numeric", "numeric",
                    packages::kSqlCalculaDifalCte));
    l.push_back(Sql("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA",
                    "p_forma_calculo_difal text, p_valor_mercadoria numeric, p_diferencial_aliquota numeric, "
                    "p_aliquota_estado_origem numeric, p_aliquota_icms_interno numeric, "
                    "p_libera_base_dif_aliquota numeric, p_base_diferencial_aliquota numeric",
                    "numeric", packages::kSqlCalculaBaseDifAliquota));
    // Calls are positional, and this function orders its arguments differently from the one above.
    // Here the internal ICMS rate comes fifth and the origin state's sixth; there the origin
    // state's comes fourth and the internal rate fifth. All are numeric, so swapping them would
    // install without an error and give wrong amounts.
    l.push_back(Sql("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA",
                    "p_forma_calculo_difal text, p_valor_mercadoria numeric, p_base_diferencial_aliquota numeric, "
                    "p_diferencial_aliquota numeric, p_aliquota_icms_interno numeric, p_aliquota_estado_origem numeric",
                    "numeric", packages::kSqlCalculaValorDifAliquota));
    // Strict, unlike most of the queries above: with a null number or year the answer is null and
    // the query is not run.
    l.push_back(Sql("TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO", "numero numeric, ano numeric", "text",
                    packages::kSqlConcatenaFormaPagamento, true));
    l.push_back(Sql("TALVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", "nota numeric", "text",
                    packages::kSqlConcatenaOrdemCompra, true));
    l.push_back(Sql("TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA",
                    "material numeric, quantidade numeric, unidade text", "numeric",
                    packages::kSqlQuantidadeConvertida));
    // Shares its last name with the stock function above but belongs to another package and takes
    // no unit. The two are told apart by the package part of the name.
    l.push_back(Sql("TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", "produto numeric, quantidade numeric",
                    "numeric", packages::kSqlQuantidadeConvertidaProduto));
    l.push_back(Sql("TALVO_MAT.CALCULA_VALOR_UNITARIO",
                    "nota numeric, material numeric, desconto_nota numeric, total_produtos numeric", "numeric",
                    packages::kSqlCalculaValorUnitario));
    l.push_back(Sql("TALVO_MAT.CUSTO_MEDIO", "material numeric, data timestamp, empresa numeric", "numeric",
                    packages::kSqlCustoMedio));
    l.push_back(Sql("TALVO_MAT.SEQUENCIAL_ALCADA", "ano numeric, numero numeric", "numeric",
                    packages::kSqlSequencialAlcada));
    l.push_back(Sql("TALVO_MAT.TIPO_ALCADA", "ano numeric, numero numeric", "text", packages::kSqlTipoAlcada));

    // --- texts and checks, pure.
    // The module-11 check digit of the Paraguayan taxpayer number (weights 2 to 11 from the right).
    l.push_back(PlPgSql("TALVO_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A", "numero text", "numeric", R"(
DECLARE
  soma numeric := 0;
  peso integer := 2;
  d text;
  resto numeric;
BEGIN
  FOR i IN REVERSE pg_catalog.length(numero)..1 LOOP
    d := pg_catalog.substr(numero, i, 1);
    IF d BETWEEN '0' AND '9' THEN
      soma := soma + d::integer * peso;
      peso := CASE WHEN peso = 11 THEN 2 ELSE peso + 1 END;
    END IF;
  END LOOP;
  resto := soma % 11;
  RETURN CASE WHEN resto > 1 THEN 11 - resto ELSE 0 END;
END)", true));
    // Keeps the digits and gives null, not an empty text, when there are none, as Oracle treats an
    // empty string. "12.345-6" gives "123456" and "abc" gives null.
    l.push_back(PlPgSql("TALVO.SO_NUMERO", "texto text", "text",
                        "BEGIN RETURN NULLIF(pg_catalog.regexp_replace(texto, '[^0-9]', '', 'g'), ''); END", true));
    // The comparison is exact, so "sp" or " SP" finds nothing. There is no ELSE: an unknown state
    // gives null, and CHAVE_ACESSO_CONTINGENCIA relies on that to put 99 in its place.
    l.push_back(PlPgSql("TALVO.CODIGO_UF_IBGE", "uf text", "numeric", R"(
BEGIN
  RETURN CASE uf WHEN 'RO' THEN 11 WHEN 'AC' THEN 12 WHEN 'AM' THEN 13 WHEN 'RR' THEN 14 WHEN 'PA' THEN 15
    WHEN 'AP' THEN 16 WHEN 'TO' THEN 17 WHEN 'MA' THEN 21 WHEN 'PI' THEN 22 WHEN 'CE' THEN 23 WHEN 'RN' THEN 24
    WHEN 'PB' THEN 25 WHEN 'PE' THEN 26 WHEN 'AL' THEN 27 WHEN 'SE' THEN 28 WHEN 'BA' THEN 29 WHEN 'MG' THEN 31
    WHEN 'ES' THEN 32 WHEN 'RJ' THEN 33 WHEN 'SP' THEN 35 WHEN 'PR' THEN 41 WHEN 'SC' THEN 42 WHEN 'RS' THEN 43
    WHEN 'MS' THEN 50 WHEN 'MT' THEN 51 WHEN 'GO' THEN 52 WHEN 'DF' THEN 53 WHEN 'AN' THEN 91 END;
END)", true));
    // The word optional is not PostgreSQL syntax; the installer removes it and creates a further
    // function that takes the state alone and passes a null date. The body for the server is a
    // text of its own, in PL/pgSQL, so it is not rewritten.
    l.push_back(PlPgSql("TALVO.FUSO_HORARIO_UF", "uf text, data timestamp optional", "text",
                        packages::SqlFusoHorarioUfServidor()));
    // Checks the last digit: going left from the one before it, the digits weigh 3, 1, 3, 1 and so
    // on, whatever the length. For 12345670 the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, so the
    // check digit must be 0 and the answer is 1. The function is not strict, because a null code
    // has to answer 0; its length is taken as 0, which is not an accepted length.
    l.push_back(PlPgSql("TALVO.VALIDA_GTIN", "codigo text", "numeric", R"(
DECLARE n int := CASE WHEN codigo IS NULL THEN 0 ELSE pg_catalog.length(codigo) END; soma int := 0; i int;
BEGIN
  IF n NOT IN (8, 12, 13, 14) OR codigo !~ '^[0-9]+$' THEN RETURN 0; END IF;
  FOR i IN 1 .. n - 1 LOOP
    soma := soma + pg_catalog.substr(codigo, i, 1)::int * CASE WHEN (n - i) % 2 = 1 THEN 3 ELSE 1 END;
  END LOOP;
  RETURN CASE WHEN (10 - soma % 10) % 10 = pg_catalog.substr(codigo, n, 1)::int THEN 1 ELSE 0 END;
END)"));
    // PL/pgSQL keeps the query's plan for the session; an SQL function of a query is planned again at
    // every call (a coupon text asks four dates in one statement).
    l.push_back(PlPgSql("TALVO_PDV.DATAVIGENCIANOTATECNICA",
                        "codigo text, empresa numeric, modelo text, versao numeric, ambiente text", "timestamp", R"(
BEGIN
  RETURN (SELECT N.DATA_VIGENCIA FROM talvo_pdv.nota_tecnica_vigencia N
           WHERE N.CODIGO_NOTA_TECNICA = $1 AND N.VERSAO = $4 AND N.MODELO_DOCUMENTO = COALESCE($3, '55')
             AND N.AMBIENTE = $5 AND (N.CODIGO_EMPRESA = $2 OR N.CODIGO_EMPRESA IS NULL)
           ORDER BY CASE WHEN N.CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END LIMIT 1);
END)"));
    // The second bar code of an NF-e on a security form (FS-DA), as the workstation's routine.
    l.push_back(PlPgSql("TALVO_NFE.CHAVE_ACESSO_CONTINGENCIA", "nota numeric", "text", R"(
DECLARE d text; soma integer := 0; peso integer := 2; r integer;
BEGIN
  SELECT pg_catalog.lpad(COALESCE(talvo.codigo_uf_ibge(nf.uf_dest)::integer::text, '99'), 2, '0') ||
         COALESCE(nf.forma_emissao, 1)::integer::text ||
         pg_catalog.lpad(COALESCE(talvo.so_numero(nf.cnpj_cpf_dest), '0'), 14, '0') ||
         pg_catalog.lpad(pg_catalog.round(COALESCE(nf.valor_total, 0) * 100)::bigint::text, 14, '0') ||
         CASE WHEN COALESCE(nf.valor_icms, 0) > 0 THEN '1' ELSE '2' END ||
         CASE WHEN COALESCE(nf.valor_icms_st, 0) > 0 THEN '1' ELSE '2' END ||
         pg_catalog.to_char(nf.data_emissao, 'DD')
    INTO d FROM talvo_nfe.nota_fiscal nf WHERE nf.id_nota_fiscal = nota;
  IF d IS NULL THEN RETURN NULL; END IF;
  FOR i IN REVERSE pg_catalog.length(d)..1 LOOP
    soma := soma + pg_catalog.substr(d, i, 1)::integer * peso;
    peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  r := soma % 11;
  RETURN d || CASE WHEN r < 2 THEN 0 ELSE 11 - r END::text;
END)"));
    // --- the point-of-sale coupon texts.
    // One expression of its arguments, so the planner writes it into the calling statement: a coupon's
    // item text calls it some thirty times a row. A rounded NUMERIC reads as text with exactly its
    // scale ("1.70"), a null as null.
    l.push_back(Sql("TALVO_PDV.FORMAT_VALOR_NFCE", "valor numeric, casas numeric optional", "text",
                    "SELECT ROUND(:valor, CAST(LEAST(GREATEST(NVL(TRUNC(:casas), 2), 0), 10) AS INTEGER)) FROM DUAL"));
    l.push_back(Sql("TALVO_PDV.FORMAT_DATE_NFCE", "data timestamp, fuso text optional", "text", packages::SqlFormatDateNFCe()));
    l.push_back(Sql("TALVO_PDV.RETORNA_FORMA_PGTO_NFCE", "cupom numeric", "text", packages::SqlRetornaFormaPgtoNFCe()));
    {
      // Builds the branches from the coupon module's own list of situations, so a situation added
      // there appears here too. Letters and texts go between quotes without escaping, so neither
      // may contain a single quote.
      std::string casos;
      for (const auto& [letra, texto] : database::packages::SituacoesCupom())
        casos += " WHEN '" + letra + "' THEN '" + texto + "'";
      // The finished body is a temporary string and must pass through Kept. A letter outside the
      // list gives null, as the CASE has no ELSE.
      l.push_back(PlPgSql("TALVO_PDV.DESCRICAO_SITUACAO", "situacao text", "text",
                          Kept("BEGIN RETURN CASE situacao" + casos + " END; END"), true));
    }
    // The opposite of SO_NUMERO: it removes digits and leaves everything else, punctuation and
    // spaces included. "AB-12" gives "AB-", and a text of digits alone gives null.
    l.push_back(PlPgSql("TALVO.SO_CARACTER", "texto text", "text",
                        "BEGIN RETURN NULLIF(pg_catalog.regexp_replace(texto, '[0-9]', '', 'g'), ''); END", true));
    // The text looked for comes first here but second in strpos, hence the swap. Positions count
    // from 1 and 0 means not found: POS('/', '12/3') is 3.
    l.push_back(PlPgSql("TALVO.POS", "procura text, texto text", "numeric",
                        "BEGIN RETURN pg_catalog.strpos(texto, procura); END", true));
    // Removes the plain space wherever it stands, not just at the ends; tabs and line breaks stay.
    // A text of spaces alone gives null.
    l.push_back(PlPgSql("TALVO.RETIRA_ESPACOS", "texto text", "text",
                        "BEGIN RETURN NULLIF(pg_catalog.replace(texto, ' ', ''), ''); END", true));
    // translate with an empty target deletes each character listed: space, carriage return and
    // line feed. The backslashes are doubled for C++, so the server receives \r and \n inside an
    // E'' literal and reads them as control characters.
    l.push_back(PlPgSql("TALVO.RETIRA_ESPACOS_ENTER", "texto text", "text",
                        "BEGIN RETURN NULLIF(pg_catalog.translate(texto, E' \\r\\n', ''), ''); END",
                        true));
    // Digits are taken out first, so a number already formatted comes back the same. Zeros lost on
    // the left are restored: 1234567000189 becomes 01.234.567/0001-89. The length test must
    // precede lpad, because lpad cuts a text longer than its width; more than 14 digits, or none,
    // returns the input unchanged.
    l.push_back(PlPgSql("TALVO.FORMATA_CNPJ", "texto text", "text", R"(
DECLARE d text := pg_catalog.regexp_replace(texto, '[^0-9]', '', 'g');
BEGIN
  IF d = '' OR pg_catalog.length(d) > 14 THEN RETURN texto; END IF;
  d := pg_catalog.lpad(d, 14, '0');
  RETURN pg_catalog.concat(pg_catalog.substr(d, 1, 2), '.', pg_catalog.substr(d, 3, 3), '.', pg_catalog.substr(d, 6, 3),
                           '/', pg_catalog.substr(d, 9, 4), '-', pg_catalog.substr(d, 13, 2));
END)",
                        true));
    // Works as FORMATA_CNPJ does, with 11 digits: 1234567890 becomes 012.345.678-90. A text with
    // more digits than that, such as a CNPJ, is returned as it came instead of being cut.
    l.push_back(PlPgSql("TALVO.FORMATA_CPF", "texto text", "text", R"(
DECLARE d text := pg_catalog.regexp_replace(texto, '[^0-9]', '', 'g');
BEGIN
  IF d = '' OR pg_catalog.length(d) > 11 THEN RETURN texto; END IF;
  d := pg_catalog.lpad(d, 11, '0');
  RETURN pg_catalog.concat(pg_catalog.substr(d, 1, 3), '.', pg_catalog.substr(d, 4, 3), '.', pg_catalog.substr(d, 7, 3),
                           '-', pg_catalog.substr(d, 10, 2));
END)",
                        true));
    // Each 9 in the state's mask takes the next digit and other characters are copied. BA, PE and
    // RN have two masks, and the one with as many 9s as there are digits wins: for BA, 12345678
    // fits 999999-99 and becomes 123456-78, while nine digits fit the second mask. The number
    // comes back unchanged for a person of type 'E', a missing or unlisted state, a character
    // outside digits and separators, or a digit count that no mask has.
    l.push_back(PlPgSql("TALVO.FORMATA_RG_INSCRICAO", "inscricao text, tipo_pessoa text, uf text", "text", R"(
DECLARE d text; mascaras text; mascara text; r text; i integer;
BEGIN
  IF inscricao IS NULL THEN RETURN NULL; END IF;
  IF tipo_pessoa = 'E' OR uf IS NULL OR inscricao ~ '[^0-9./ -]' THEN RETURN inscricao; END IF;
  d := pg_catalog.regexp_replace(inscricao, '[^0-9]', '', 'g');
  mascaras := CASE uf WHEN 'AC' THEN '99.999.999/999-99' WHEN 'AL' THEN '999999999' WHEN 'AM' THEN '99.999.999-9'
    WHEN 'AP' THEN '999999999' WHEN 'BA' THEN '999999-99,9999999-99' WHEN 'CE' THEN '99999999-9'
    WHEN 'DF' THEN '99.999999.999-99' WHEN 'ES' THEN '999.999.99-9' WHEN 'GO' THEN '99.999.999-9'
    WHEN 'MA' THEN '999999999' WHEN 'MG' THEN '999.999.999/9999' WHEN 'MS' THEN '99.999.999-9'
    WHEN 'MT' THEN '9999999999-9' WHEN 'PA' THEN '99-999999-9' WHEN 'PB' THEN '99999999-9'
    WHEN 'PE' THEN '9999999-99,99.9.999.9999999-9' WHEN 'PI' THEN '999999999' WHEN 'PR' THEN '99999999-99'
    WHEN 'RJ' THEN '99.999.99-9' WHEN 'RN' THEN '99.999.999-9,99.9.999.999-9' WHEN 'RO' THEN '9999999999999-9'
    WHEN 'RR' THEN '99999999-9' WHEN 'RS' THEN '999/9999999' WHEN 'SC' THEN '999.999.999'
    WHEN 'SE' THEN '99999999-9' WHEN 'SP' THEN '999.999.999.999' WHEN 'TO' THEN '99.99.999999-9' END;
  IF mascaras IS NULL THEN RETURN inscricao; END IF;
  FOREACH mascara IN ARRAY pg_catalog.string_to_array(mascaras, ',') LOOP
    IF pg_catalog.length(pg_catalog.replace(mascara, '9', '')) + pg_catalog.length(d) = pg_catalog.length(mascara) THEN
      r := ''; i := 0;
      FOR p IN 1..pg_catalog.length(mascara) LOOP
        IF pg_catalog.substr(mascara, p, 1) = '9' THEN
          i := i + 1; r := r || pg_catalog.substr(d, i, 1);
        ELSE
          r := r || pg_catalog.substr(mascara, p, 1);
        END IF;
      END LOOP;
      RETURN r;
    END IF;
  END LOOP;
  RETURN inscricao;
END)"));
    // Computes the two check digits in turn, the second over the first 13 digits, with weights 2
    // to 9 from the right. For 11.222.333/0001-81 the first sum is 102, remainder 3, digit 8; the
    // second is 120, remainder 10, digit 1; the answer is 'S'. A number of one repeated digit is
    // refused before the sums, because 14 zeros would pass them. Null and texts with letters
    // answer 'N', not null.
    l.push_back(PlPgSql("TALVO_MAT.CNPJ", "texto text", "text", R"(
DECLARE d text; soma integer; peso integer; r integer; digito integer;
BEGIN
  IF texto IS NULL OR texto ~ '[^0-9./ -]' THEN RETURN 'N'; END IF;
  d := pg_catalog.regexp_replace(texto, '[^0-9]', '', 'g');
  IF pg_catalog.length(d) <> 14 OR d ~ '^(.)\1*$' THEN RETURN 'N'; END IF;
  FOR n IN 12..13 LOOP
    soma := 0; peso := 2;
    FOR i IN REVERSE n..1 LOOP
      soma := soma + pg_catalog.substr(d, i, 1)::integer * peso;
      peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
    END LOOP;
    r := soma % 11;
    digito := CASE WHEN r < 2 THEN 0 ELSE 11 - r END;
    IF digito <> pg_catalog.substr(d, n + 1, 1)::integer THEN RETURN 'N'; END IF;
  END LOOP;
  RETURN 'S';
END)"));
    // Turns an Oracle error text into a message for the user, or null when it has none to offer.
    // For codes 20000 to 20999 it returns the text raised, cut before the next ORA- line, so
    // "ORA-20001: Sem saldo" followed by an ORA-06512 line gives "Sem saldo". Code 1 is looked up
    // by the constraint's name in capitals; a constraint not listed, or no name in the text, gets
    // the general refusal. Other codes have fixed sentences.
    l.push_back(PlPgSql("TALVO.PKG_ERRO.MENSAGEM_PKG", "texto text", "text", Kept(R"(
DECLARE m text[]; n integer; resto text; chave text;
BEGIN
  m := pg_catalog.regexp_match(texto, 'ORA-([0-9]{5}): ?(.*)$');
  IF m IS NULL THEN RETURN NULL; END IF;
  n := m[1]::integer;
  IF n BETWEEN 20000 AND 20999 THEN
    resto := pg_catalog.regexp_replace(m[2], '\s*(\r?\n)?\s*ORA-[0-9]{5}:.*$', '');
    RETURN NULLIF(resto, '');
  END IF;
  IF n = 1 THEN
    chave := pg_catalog.upper((pg_catalog.regexp_match(texto, 'unique constraint \(([A-Za-z0-9_$#]+\.[A-Za-z0-9_$#]+)\)'))[1]);
    RETURN CASE chave )" + RecusasDeChaveSql() + " ELSE '" + packages::kRegistroRepetido + R"(' END;
  END IF;
  RETURN CASE n
                WHEN 1400 THEN 'Um campo obrigatório não foi preenchido.'
                WHEN 2291 THEN 'O registro relacionado não foi encontrado.'
                WHEN 2292 THEN 'O registro não pode ser excluído porque possui registros dependentes.'
                WHEN 54 THEN 'O registro está sendo alterado por outro usuário. Tente novamente.'
                WHEN 1017 THEN 'Usuário ou senha inválidos.' END;
END)")));
    // Falls back to the full text received when MENSAGEM_PKG gives null, so an error without a
    // translation is still shown.
    l.push_back(PlPgSql("TALVO.PKG_ERRO.MENSAGEM_ERRO", "texto text", "text",
                        "BEGIN RETURN COALESCE(talvo.pkg_erro$mensagem_pkg(texto), texto); END"));
    // Both 'G' and 'R' read "Denegada", so the text cannot be turned back into the letter. Letters
    // outside the list give null.
    l.push_back(PlPgSql("TALVO_NFE.DESCRICAO_SITUACAO", "situacao text", "text", R"(
BEGIN
  RETURN CASE situacao WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'D' THEN 'Digitação'
    WHEN 'E' THEN 'Rejeitada' WHEN 'G' THEN 'Denegada' WHEN 'I' THEN 'Impressa' WHEN 'N' THEN 'Inutilizada'
    WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Denegada' END;
END)",
                        true));
    // The code arrives as numeric and is truncated before the comparison. Code 8 has no text here
    // and gives null.
    l.push_back(PlPgSql("TALVO_NFE.DESCRICAO_FORMA_EMISSAO", "forma numeric", "text", R"(
BEGIN
  RETURN CASE pg_catalog.trunc(forma) WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS' WHEN 3 THEN 'Contingência SCAN'
    WHEN 4 THEN 'Contingência DPEC' WHEN 5 THEN 'Contingência FS-DA' WHEN 6 THEN 'Contingência SVC-AN'
    WHEN 7 THEN 'Contingência SVC-RS' WHEN 9 THEN 'Contingência off-line' END;
END)",
                        true));
    l.push_back(Right("TALVO.PKG_RPL.REPLICATION_MODE", "replication_mode"));
    // Goes from the electronic invoice to its outgoing invoice, from there through the relation
    // table to the receivable titles, and joins their payment lines with " / " in order of title
    // number. Titles without a line are left out, and an invoice with none gives null.
    l.push_back(PlPgSql("TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", "p_id_nota numeric", "text", R"(
BEGIN
  RETURN (SELECT NULLIF(pg_catalog.string_agg(t.linha_digitavel_boleto, ' / ' ORDER BY t.numero_titulo), '')
            FROM talvo_nfe.nota_fiscal nf
            JOIN talvo_fin.relacionamento_titulo_receber rt ON rt.sequencial_nota_saida = nf.sequencial_nota_saida
            JOIN talvo_fin.titulo_receber t ON t.sequencial_titulo_receber = rt.sequencial_titulo_receber
           WHERE nf.id_nota_fiscal = p_id_nota AND t.linha_digitavel_boleto IS NOT NULL);
END)"));
    // The bank takes no part in the result; the argument keeps the signature that callers use.
    // Since there is exactly one text argument and none optional, the installer also makes a form
    // that takes the code as a number.
    l.push_back(PlPgSql("TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", "banco numeric, codigo text", "text",
                        "BEGIN RETURN NULLIF(pg_catalog.regexp_replace(codigo, '[^0-9]', '', 'g'), ''); END"));

    // --- read from the company's tables.
    l.push_back(Sql("TALVO.PERMISSAO_EMPRESA", "empresa numeric", "numeric",
                    "SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END FROM TALVO.EMPRESAS_PERMITIDAS "
                    " WHERE CODIGO_EMPRESA = :empresa"));
    // Adds the plate only when there is one, so that no loose " - " is left at the end: "Caminhão
    // - ABC1234" with a plate, "Caminhão" without. An unknown code gives null.
    l.push_back(Sql("TALVO_FRO.DESCRICAO_EQUIPAMENTO", "codigo numeric", "text",
                    "SELECT TRIM(DESCRICAO || DECODE(NUMERO_PLACA, NULL, NULL, ' - ' || NUMERO_PLACA)) "
                    "  FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :codigo",
                    true));
    // The contract is reached through the invoice's order. These are inner joins, so an invoice
    // without an order, or an order without a contract, gives null.
    l.push_back(Sql("TALVO_PCP.NUMERO_CONTRATO", "nota numeric", "text",
                    "SELECT C.NUMERO_CONTRATO FROM TALVO_MAT.NOTA_SAIDA N "
                    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                    "  JOIN TALVO_PCP.CONTRATO_EXPORTACAO C ON C.ID_CONTRATO = P.ID_CONTRATO "
                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
                    true));
    // Despite the question in its name it returns the number of direct child accounts: 0 for none,
    // and possibly more than 1. Callers should compare with 0, not with 1.
    l.push_back(Sql("TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", "conta numeric", "numeric",
                    "SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :conta", true));
    // The level is the number of dots plus one: "1" is level 1 and "1.02.003" is level 3.
    l.push_back(PlPgSql("TALVO_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL", "classificacao text", "numeric", R"(
BEGIN
  RETURN pg_catalog.length(classificacao) - pg_catalog.length(pg_catalog.replace(classificacao, '.', '')) + 1;
END)", true));
    // Multiplies the first ten digits by 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 and compares 11 minus the
    // remainder with the last digit, reading 10 and 11 as 0. For 12345678900 the sum is 231, the
    // remainder 0, and 11 becomes 0, which matches. Null, letters or a wrong length answer 0
    // rather than null, so the function is not strict.
    l.push_back(PlPgSql("TALVO.VALIDA_PIS", "pis text", "numeric", R"(
DECLARE d text; soma integer := 0; pesos integer[] := ARRAY[3, 2, 9, 8, 7, 6, 5, 4, 3, 2]; digito integer;
BEGIN
  IF pis IS NULL OR pis ~ '[^0-9./ -]' THEN RETURN 0; END IF;
  d := pg_catalog.regexp_replace(pis, '[^0-9]', '', 'g');
  IF pg_catalog.length(d) <> 11 THEN RETURN 0; END IF;
  FOR i IN 1..10 LOOP
    soma := soma + pg_catalog.substr(d, i, 1)::integer * pesos[i];
  END LOOP;
  digito := 11 - soma % 11;
  IF digito >= 10 THEN digito := 0; END IF;
  RETURN CASE WHEN digito = pg_catalog.substr(d, 11, 1)::integer THEN 1 ELSE 0 END;
END)"));
    // The letters are close to those of the NF-e list above, but the texts are masculine and there
    // are no 'I' and 'R', so the two lists cannot be merged.
    l.push_back(PlPgSql("TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO", "situacao text", "text", R"(
BEGIN
  RETURN CASE situacao WHEN 'A' THEN 'Autorizado' WHEN 'C' THEN 'Cancelado' WHEN 'D' THEN 'Digitação'
    WHEN 'E' THEN 'Rejeitado' WHEN 'G' THEN 'Denegado' WHEN 'N' THEN 'Inutilizado' WHEN 'P' THEN 'Processamento' END;
END)",
                        true));
    // The same numbers mean other things than in the NF-e function: 3 is "Contingência SCAN" there
    // and "NFF" here, and 8 exists only here.
    l.push_back(PlPgSql("TALVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", "forma numeric", "text", R"(
BEGIN
  RETURN CASE pg_catalog.trunc(forma) WHEN 1 THEN 'Normal' WHEN 3 THEN 'NFF' WHEN 4 THEN 'EPEC' WHEN 5 THEN 'FS-DA'
    WHEN 7 THEN 'SVC-RS' WHEN 8 THEN 'SVC-SP' END;
END)",
                        true));
    // 'E' is "Encerrado" for an MDF-e, but "Rejeitado" for a CT-e and "Rejeitada" for an NF-e.
    // Using one of those functions for another kind of document would show a wrong situation
    // without any error.
    l.push_back(PlPgSql("TALVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO", "situacao text", "text", R"(
BEGIN
  RETURN CASE situacao WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizado'
    WHEN 'E' THEN 'Encerrado' WHEN 'C' THEN 'Cancelado' WHEN 'G' THEN 'Denegado' END;
END)",
                        true));
    l.push_back(PlPgSql("TALVO_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", "forma numeric", "text", R"(
BEGIN
  RETURN CASE pg_catalog.trunc(forma) WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência' END;
END)",
                        true));
    l.push_back(PlPgSql("TALVO_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", "tipo numeric", "text", R"(
BEGIN
  RETURN CASE pg_catalog.trunc(tipo) WHEN 1 THEN 'Prestador de serviço de transporte'
    WHEN 2 THEN 'Transportador de Carga Própria'
    WHEN 3 THEN 'Prestador de serviço de transporte que emitirá CT-e Globalizado' END;
END)",
                        true));
    // Trips agreed minus trips used, where a used trip is a load list that is not cancelled and
    // whose freight has been closed. With 10 trips and four lists, one of them cancelled and one
    // still open, the balance is 10 - 2 = 8. Nothing holds it at zero, so more closed trips than
    // agreed give a negative number.
    l.push_back(Sql("TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", "id numeric", "numeric",
                    "SELECT NVL(P.QUANTIDADE_VIAGENS, 0) - "
                    "       (SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R"
                    "         WHERE R.ID_CTE_PEDIDO = P.ID_CTE_PEDIDO AND NVL(R.SITUACAO, 'A') <> 'C'"
                    "           AND R.DATA_FECHAMENTO_FRETE IS NOT NULL)"
                    "  FROM TALVO_FIS.CTE_PEDIDO P WHERE P.ID_CTE_PEDIDO = :id",
                    true));
    // Divides by the latest quotation on or before the date: a value of 1000 at 150 per unit gives
    // 6.6667. The test VALOR_UNIDADE > 0 skips empty quotations and keeps the division from
    // failing. Without a usable quotation the answer is 0; a null argument gives null, because the
    // function is strict.
    l.push_back(Sql("TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE", "cultura numeric, valor numeric, data timestamp",
                    "numeric",
                    "SELECT NVL((SELECT ROUND(:valor / VALOR_UNIDADE, 4) FROM TALVO_AGR.COTACAO_CULTURA"
                    "             WHERE ID_CULTURA = :cultura AND DATA <= :data AND VALOR_UNIDADE > 0"
                    "             ORDER BY DATA DESC LIMIT 1), 0) FROM DUAL",
                    true));
    // The national currency is worth 1 and needs no quotation; it is compared as text because the
    // configuration holds the code that way. Another index needs a quotation of that very day,
    // since no earlier one is searched for, and without it the result is 0, which makes any amount
    // multiplied by it 0 as well.
    l.push_back(Sql("TALVO_FIN.VALOR_INDICE", "indice numeric, data timestamp", "numeric",
                    "SELECT CASE WHEN (SELECT MAX(MOEDA_NACIONAL) FROM TALVO.CONFIG_TALVO) = TO_CHAR(:indice) THEN 1"
                    "  ELSE NVL((SELECT MAX(VALOR) FROM TALVO_FIN.COTACAO_INDICE"
                    "             WHERE CODIGO_INDICE = :indice AND DATA = TRUNC(:data)), 0) END FROM DUAL",
                    true));
    // Calls VALOR_INDICE and so must stay after it in the list. The rate is that of the issue
    // date; the optional date is accepted but not read by the query. A title of 100 issued at a
    // rate of 5, with 10 of profit or loss, gives 510.
    l.push_back(Sql("TALVO_FIN.VALOR_TITULO_LUCRO_PERDA", "titulo numeric, data timestamp optional", "numeric",
                    "SELECT ROUND(NVL(T.VALOR, 0) * NVL(TALVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 0), 2)"
                    "       + NVL(T.VALOR_LUCRO_PERDA, 0)"
                    "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo"));
    // Adds the packaging to the net weight: 100 of weight in 5 boxes of 0.8 gives 104. A product
    // without packaging, or an unknown one, adds 0. The pieces are accepted but do not enter the
    // sum.
    l.push_back(Sql("TALVO_VEN.PESO_BRUTO_PRODUTO", "produto numeric, peso numeric, pecas numeric, caixas numeric",
                    "numeric",
                    "SELECT NVL(:peso, 0) + NVL(:caixas, 0) * NVL((SELECT NVL(E.PESO, 0) FROM TALVO_VEN.PRODUTO P"
                    "  JOIN TALVO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"
                    " WHERE P.SEQUENCIAL_PRODUTO = :produto), 0) FROM DUAL"));
    l.push_back(Sql("TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO", "pedido numeric", "numeric",
                    packages::kCalculaPesoItensPedidoSql));
    // The invoice's taxes and nature of operation (the issued-invoice form's SQL).
    for (const packages::FuncaoImpostoNota& f : packages::FuncoesImpostoNota()) {
      // The TALVO_VEN functions of this table are declared as text whatever their flag says, and
      // the others follow the flag. The return type matters because the installer casts the result
      // to it, and a cast to numeric would fail on a code or description with letters.
      const bool texto = f.texto || std::string(f.nome).rfind("TALVO_VEN.", 0) == 0;
      l.push_back(Sql(f.nome, "nota numeric", texto ? "text" : "numeric", f.sql, true));
    }
    // Without a company, or with the control switched off, the billing date is today. With it on,
    // the latest date in situation 'A' wins, even a past one; failing that, the latest in
    // situation 'P' that is not before today; failing both, today.
    l.push_back(Sql("TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", "empresa numeric", "timestamp(0)",
                    "SELECT CASE WHEN :empresa IS NULL OR (SELECT NVL(MAX(ATIVAR_CONTROLE_DT_FATURAMENTO), 0)"
                    "   FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa) <> 1 THEN TRUNC(SYSDATE)"
                    " ELSE NVL(NVL((SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
                    "                WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'A'),"
                    "              (SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
                    "                WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'P'"
                    "                  AND DATA_FATURAMENTO >= TRUNC(SYSDATE))), TRUNC(SYSDATE)) END FROM DUAL"));
    // Moves the date forward a day at a time until it falls on Monday to Friday and is not a
    // holiday of the company or of all companies (a holiday with no company). A Saturday becomes
    // Monday, or Tuesday when that Monday is a holiday. The time of day is dropped first, so that
    // holidays compare equal. A null date runs through the loop and comes back null.
    l.push_back(PlPgSql("TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", "p_empresa numeric, p_data timestamp",
                        "timestamp(0)", R"(
DECLARE dia timestamp(0) := pg_catalog.date_trunc('day', p_data);
BEGIN
  -- A year of holidays is the most a date can move.
  FOR i IN 1..366 LOOP
    EXIT WHEN EXTRACT(isodow FROM dia) < 6 AND NOT EXISTS (SELECT 1 FROM talvo_fin.feriado f
      WHERE pg_catalog.date_trunc('day', f.data) = dia AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_empresa));
    dia := dia OPERATOR(pg_catalog.+) interval '1 day';
  END LOOP;
  RETURN dia;
END)"));
    // Reads the instalment after the last separator, so "NF-123-2" gives "002", not something made
    // of "123-2". No separator, nothing after it, or something other than digits gives "001"; an
    // unknown title gives null. The width passed to lpad grows with the number because lpad would
    // cut "1234" to "123".
    l.push_back(PlPgSql("TALVO_FIN.PARCELA", "p_titulo numeric", "text", R"(
DECLARE numero text; separador text; p integer := 0; q integer; parcela text;
BEGIN
  SELECT t.numero_titulo, COALESCE(pr.separador_sufixo_parcela, '-') INTO numero, separador
    FROM talvo_fin.titulo_receber t LEFT JOIN talvo_fin.parametros pr ON pr.codigo_empresa = t.codigo_empresa
   WHERE t.sequencial_titulo_receber = p_titulo;
  IF NOT FOUND THEN RETURN NULL; END IF;
  numero := COALESCE(numero, '');
  IF separador = '' THEN RETURN '001'; END IF;
  -- The last separator of the number.
  LOOP
    q := pg_catalog.strpos(pg_catalog.substr(numero, p + 1), separador);
    EXIT WHEN q = 0;
    p := p + q;
  END LOOP;
  IF p = 0 THEN RETURN '001'; END IF;
  parcela := pg_catalog.substr(numero, p + pg_catalog.length(separador));
  IF parcela = '' OR parcela ~ '[^0-9]' THEN RETURN '001'; END IF;
  parcela := COALESCE(NULLIF(pg_catalog.ltrim(parcela, '0'), ''), '0');
  RETURN pg_catalog.lpad(parcela, GREATEST(3, pg_catalog.length(parcela)), '0');
END)",
                        true));

    // Answers 1 when a release exists for this company, supplier, title, user and due date. Outer
    // spaces are ignored in the title and the user, capitals in the user, and the time of day in
    // the date, so differences of typing do not hide a release.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                    "codigo_empresa numeric, codigo_fornecedor numeric, numero_titulo text, usuario_liberado text, "
                    "data_vencimento timestamp",
                    "numeric",
                    "select CASE WHEN count(*) > 0 THEN 1 ELSE 0 END from talvo_fin.liberacao_vencimento_pagar "
                    " where codigo_empresa = :codigo_empresa "
                    "   and codigo_fornecedor = :codigo_fornecedor "
                    "   and TRIM(numero_titulo) = TRIM(:numero_titulo) "
                    "   and UPPER(TRIM(usuario_liberado)) = UPPER(TRIM(:usuario_liberado)) "
                    "   and TRUNC(data_vencimento) = TRUNC(:data_vencimento)"));
    // With two optional arguments the installer also makes forms of one and two arguments, so
    // older and newer calls all find a match. A left-out argument reaches the query as null, which
    // the query has to accept.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
                    "titulo numeric, data timestamp optional, moeda numeric optional", "numeric",
                    packages::kSqlValorLiquidadoPagar));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", "titulo numeric, data timestamp optional", "numeric",
                    packages::kSqlValorAbertoPagar));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", "titulo numeric, data timestamp optional",
                    "numeric", packages::kSqlValorAtualizadoPagar));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", "titulo numeric", "numeric",
                    packages::kSqlValorCompensacaoAdiantamento));
    l.push_back(Sql("TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", "adiantamento numeric", "numeric",
                    packages::kSqlValorRessarcimento));
    l.push_back(Sql("TALVO_FIN.DESCRICAO_TITULO", "titulo numeric", "text", packages::kSqlDescricaoTitulo, true));
    l.push_back(Sql("TALVO_FIN.PROCURA_CONTA_EMPENHO", "empenho numeric, empresa numeric, objeto numeric", "text",
                    packages::kSqlProcuraContaEmpenho));
    // These four share one signature, so a single loop declares them. The queries are global
    // constants, so their pointers can go into the list without a copy.
    for (auto [nome, sql] : {std::pair{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", packages::kSqlConcatenaNumeroTitulo},
                             std::pair{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", packages::kSqlConcatenaDataEmissao},
                             std::pair{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO",
                                       packages::kSqlConcatenaDataVencimento},
                             std::pair{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO",
                                       packages::kSqlConcatenaObsTituloRecibo}})
      l.push_back(Sql(nome, "fornecedor numeric, data timestamp optional", "text", sql));
    l.push_back(Sql("TALVO_FIN.VALOR_LIQUIDO_PAGAR", "titulo numeric", "numeric", packages::kSqlValorLiquidoPagar));
    l.push_back(Sql("TALVO_MAT.SITUACAO_FORNECEDOR", "fornecedor numeric", "text", packages::kSqlSituacaoFornecedor,
                    true));
    // Joins number, separator and instalment: "1234", 2, "-" and "000" give "1234-002". Separator
    // and format come from the call and, where empty, from the company's parameters. A SELECT INTO
    // that finds no row sets both variables to null, so the values of the call are put back after
    // it. Without a format the instalment is written plainly, without an instalment the number
    // stands alone, and a format with anything but 0 and 9 raises ORA-01481.
    l.push_back(PlPgSql("TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
                        "p_empresa numeric, p_numero text, p_parcela numeric, p_separador text, p_formato text", "text",
                        R"(
DECLARE separador text := NULLIF(p_separador, ''); formato text := NULLIF(p_formato, '');
        prefixo text := COALESCE(pg_catalog.btrim(p_numero, ' '), ''); texto text;
BEGIN
  IF separador IS NULL OR formato IS NULL THEN
    SELECT COALESCE(separador, NULLIF(pr.separador_sufixo_parcela, '')), COALESCE(formato, NULLIF(pr.formato_sufixo_parcela, ''))
      INTO separador, formato FROM talvo_fin.parametros pr WHERE pr.codigo_empresa = p_empresa;
    IF NOT FOUND THEN separador := NULLIF(p_separador, ''); formato := NULLIF(p_formato, ''); END IF;
  END IF;
  separador := COALESCE(separador, '-');
  IF formato IS NOT NULL AND formato !~ '^[09]+$' THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
  END IF;
  IF p_parcela IS NULL THEN RETURN NULLIF(prefixo, ''); END IF;
  -- Leading 9s keep every digit of an instalment longer than the format.
  texto := CASE WHEN formato IS NULL THEN pg_catalog.trim_scale(p_parcela)::text
                ELSE pg_catalog.to_char(p_parcela, pg_catalog.concat('FM999999999', formato)) END;
  IF prefixo = '' THEN RETURN texto; END IF;
  RETURN pg_catalog.concat(prefixo, separador, texto);
END)"));
    // What is still owed on a receivable title, never below zero: 100 with 120 settled counts as
    // 0. This fragment goes into the queries for the open value, the updated value and the fine,
    // so the three agree; it needs the title's table to have the alias T.
    const std::string aberto = "GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0)";
    // Static because the list receives c_str(), which goes to the overload that does not copy.
    static const std::string valorAberto =
        "SELECT " + aberto + " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo";
    // For a late title adds the fine, a percentage of the open value, and interest, a fixed amount
    // per day. With 1000 open, a 2% fine, 0.50 a day and 10 days late, it is 1000 + 20 + 5 = 1025.
    // Both dates lose their time of day, so a title paid on its due date is not late. Without a
    // date, today counts.
    static const std::string valorAtualizado =
        "SELECT CASE WHEN TRUNC(NVL(:data, SYSDATE)) > TRUNC(T.DATA_VENCIMENTO) THEN " + aberto + " + ROUND(" + aberto +
        " * NVL(T.MULTA, 0) / 100, 2) + ROUND(NVL(T.MORA_DIARIA, 0) * (TRUNC(NVL(:data, SYSDATE)) - "
        "TRUNC(T.DATA_VENCIMENTO)), 2) ELSE " + aberto + " END"
        " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo";
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", "titulo numeric, data timestamp optional", "numeric",
                    valorAberto.c_str()));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", "titulo numeric, data timestamp optional",
                    "numeric", valorAtualizado.c_str()));
    // Deliberately the same query as VALOR_LIQUIDADO below, so the two names give the same answer
    // for the same title and date.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", "titulo numeric, data timestamp optional",
                    "numeric", packages::kSqlValorLiquidado));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO",
                    "titulo numeric, data timestamp optional, moeda numeric optional", "numeric",
                    packages::kSqlValorLiquidado));
    // Called only in a block ("BEGIN :x := ...; END;"), which runs the routine on the session.
    l.push_back(Workstation("TALVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN",
                            "makes a temporary title: called only from a block of the title detail"));
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", "titulo numeric, tipo text", "numeric",
                    packages::kSqlCodigoTransacao, true));
    // A title without cancellations gives 0, because SUM over no rows is null and NVL replaces it.
    // A null title gives null, because the function is strict.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", "titulo numeric", "numeric",
                    "SELECT NVL(SUM(VALOR), 0) FROM TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER"
                    " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                    true));

    // The company's parameter decides which name comes first: 'R' prefers the corporate name,
    // anything else the trade name, and each stands in when the other is empty. Without a company
    // the parameter is null, so the trade name is preferred.
    l.push_back(Sql("TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", "cliente numeric, empresa numeric optional", "text",
                    "SELECT CASE WHEN (SELECT MAX(TIPO_NOME_CLIENTE) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa)"
                    "            = 'R' THEN NVL(C.RAZAO_SOCIAL, C.NOME_FANTAZIA) ELSE NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END"
                    "  FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente"));
    // The outer SELECT from DUAL is what gives an unknown client a limit of 0; a plain query on
    // CLIENTE would return no row and so null.
    l.push_back(Sql("TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", "cliente numeric", "numeric",
                    "SELECT NVL((SELECT NVL(LIMITE_CREDITO, 0) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente), 0)"
                    "  FROM DUAL"));
    // Sums the balance of the titles with no settlement date. Unlike VALOR_ABERTO, a title settled
    // above its value is not held at zero here, so it lowers the client's total.
    l.push_back(Sql("TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO", "cliente numeric", "numeric",
                    "SELECT NVL(SUM(NVL(VALOR, 0) - NVL(VALOR_BAIXADO, 0)), 0) FROM TALVO_FIN.TITULO_RECEBER "
                    " WHERE CODIGO_CLIENTE = :cliente AND DATA_BAIXA IS NULL"));
    // Writes the box count and then the box numbers: "3 CX - 10, 11, 12". string_agg skips nulls,
    // so boxes without a number are counted but not listed, and "2 CX" is the whole text when none
    // has a number. An item without boxes gives null. The material argument is not read.
    l.push_back(PlPgSql("TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", "p_item numeric, p_material numeric optional", "text", R"(
DECLARE caixas integer; numeros text;
BEGIN
  IF p_item IS NULL THEN RETURN NULL; END IF;
  SELECT COUNT(*), pg_catalog.string_agg(l.numero_caixa, ', ' ORDER BY l.numero_caixa, l.id_item_pedido_lote)
    INTO caixas, numeros FROM talvo_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item;
  IF caixas = 0 THEN RETURN NULL; END IF;
  RETURN pg_catalog.concat(caixas, ' CX', CASE WHEN numeros IS NULL THEN '' ELSE pg_catalog.concat(' - ', numeros) END);
END)"));

    // The lot numbers of a returned item, each once, in order.
    l.push_back(PlPgSql("TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", "p_item numeric", "text", R"(
BEGIN
  RETURN (SELECT pg_catalog.string_agg(x.numero_lote, ', ' ORDER BY x.numero_lote)
            FROM (SELECT DISTINCT l.numero_lote FROM talvo_ven.devolucao_cliente_item_lote l
                   WHERE l.id_devolucao_cliente_item = p_item AND l.numero_lote IS NOT NULL) x);
END)", true));

    // The SIF codes a client refuses for one product line, in the order entered.
    l.push_back(PlPgSql("TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO", "p_linha numeric", "text", R"(
BEGIN
  RETURN (SELECT pg_catalog.string_agg(r.codigo_sif::text, ', ' ORDER BY r.id_restricao_sif_cliente)
            FROM talvo_ven.restricao_sif_cliente r
           WHERE r.id_linha_cliente = p_linha AND r.codigo_sif IS NOT NULL);
END)", true));

    // "S" when the client (supplier) has an account for the company: its own account of a company of the
    // group, or one for the company among its parameters; and "S" when its row carries any account.
    for (const ContaDoPapel& p : {ContaDoPapel{"CLIENTE", "EXISTE_CONTA_CONTABIL_CLIENTE", "p_cliente",
                                               "talvo_fin.cliente", "codigo_cliente", "talvo_fis.parametro_cliente"},
                                  ContaDoPapel{"FORNECEDOR", "EXISTE_CONTA_CONTABIL_FORNEC", "p_fornecedor",
                                               "talvo_mat.fornecedor", "codigo_fornecedor",
                                               "talvo_fis.parametro_fornecedor"}})
      for (ServerFunction& f : ExisteConta(p)) l.push_back(f);

    // --- the amount in words, as foundation's ValorPorExtenso writes it.
    l.push_back(PlPgSql("TALVO.EXTENSO", "valor numeric", "text", R"(
DECLARE
  unidades text[] := ARRAY['zero', 'um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove', 'dez', 'onze',
                           'doze', 'treze', 'quatorze', 'quinze', 'dezesseis', 'dezessete', 'dezoito', 'dezenove'];
  dezenas text[] := ARRAY['', '', 'vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta', 'noventa'];
  centenas text[] := ARRAY['', 'cento', 'duzentos', 'trezentos', 'quatrocentos', 'quinhentos', 'seiscentos', 'setecentos',
                           'oitocentos', 'novecentos'];
  singular text[] := ARRAY['', 'mil', 'milhão', 'bilhão', 'trilhão'];
  plural text[] := ARRAY['', 'mil', 'milhões', 'bilhões', 'trilhões'];
  total bigint := pg_catalog.round(pg_catalog.abs(valor) OPERATOR(pg_catalog.*) 100)::bigint;
  inteiro bigint := pg_catalog.div(total, 100)::bigint;
  centavos integer := (total OPERATOR(pg_catalog.%) 100)::integer;
  grupos integer[] := '{}';  -- of the whole part, least significant first
  nomes text[] := '{}';      -- the words of each group; the cents' last
  v bigint := inteiro; n integer; c integer; r integer; g integer; k integer;
  parte text; texto text := ''; resto boolean; redondo boolean := false;
BEGIN
  WHILE v > 0 LOOP
    grupos := pg_catalog.array_append(grupos, (v OPERATOR(pg_catalog.%) 1000)::integer);
    v := pg_catalog.div(v, 1000)::bigint;
  END LOOP;
  FOREACH n IN ARRAY pg_catalog.array_append(grupos, centavos) LOOP
    IF n = 100 THEN parte := 'cem';
    ELSE
      c := pg_catalog.div(n, 100)::integer; r := n OPERATOR(pg_catalog.%) 100;
      parte := CASE WHEN c > 0 THEN centenas[c + 1] ELSE '' END;
      IF r > 0 THEN
        IF parte <> '' THEN parte := pg_catalog.concat(parte, ' e '); END IF;
        IF r < 20 THEN parte := pg_catalog.concat(parte, unidades[r + 1]);
        ELSE
          parte := pg_catalog.concat(parte, dezenas[pg_catalog.div(r, 10)::integer + 1]);
          IF r OPERATOR(pg_catalog.%) 10 <> 0 THEN
            parte := pg_catalog.concat(parte, ' e ', unidades[(r OPERATOR(pg_catalog.%) 10) + 1]);
          END IF;
        END IF;
      END IF;
    END IF;
    nomes := pg_catalog.array_append(nomes, parte);
  END LOOP;
  IF inteiro > 0 OR centavos = 0 THEN
    IF inteiro = 0 THEN texto := 'zero'; END IF;
    FOR i IN REVERSE pg_catalog.cardinality(grupos) - 1..0 LOOP
      g := grupos[i + 1];
      CONTINUE WHEN g = 0;
      parte := CASE WHEN i = 1 AND g = 1 THEN '' ELSE nomes[i + 1] END;
      IF i > 0 THEN
        parte := pg_catalog.concat_ws(' ', NULLIF(parte, ''),
                                      CASE WHEN g = 1 THEN singular[LEAST(i, 4) + 1] ELSE plural[LEAST(i, 4) + 1] END);
      END IF;
      IF texto <> '' THEN
        resto := false;
        FOR k IN 0..i - 1 LOOP resto := resto OR grupos[k + 1] <> 0; END LOOP;
        texto := pg_catalog.concat(texto, CASE WHEN NOT resto AND (g < 100 OR g OPERATOR(pg_catalog.%) 100 = 0)
                                               THEN ' e ' ELSE ' ' END);
      END IF;
      texto := pg_catalog.concat(texto, parte);
    END LOOP;
    redondo := pg_catalog.cardinality(grupos) > 2 AND grupos[1] = 0 AND grupos[2] = 0;
    texto := pg_catalog.concat(texto, CASE WHEN redondo THEN ' de ' ELSE ' ' END,
                               CASE WHEN inteiro = 1 THEN 'real' ELSE 'reais' END);
  END IF;
  IF centavos > 0 THEN
    IF texto <> '' THEN texto := pg_catalog.concat(texto, ' e '); END IF;
    texto := pg_catalog.concat(texto, nomes[pg_catalog.cardinality(nomes)], ' ',
                               CASE WHEN centavos = 1 THEN 'centavo' ELSE 'centavos' END);
  END IF;
  RETURN CASE WHEN valor < 0 AND total > 0 THEN pg_catalog.concat('menos ', texto) ELSE texto END;
END)",
                        true));

    // --- orders: the items' value, price releases, payment kinds, due dates.
    l.push_back(Sql("TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
                    "cliente numeric, pedido_excluido numeric optional, empresa numeric optional", "numeric",
                    packages::kSqlPedidosPendentes));
    // Counts the order's items already marked as waiting for a price release. Only the order is
    // read; the other ten arguments are there for callers that pass them. They are optional, so
    // the installer makes a form for each length from one argument up to ten besides the full one.
    l.push_back(Sql("TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO",
                    "pedido numeric, tabela numeric optional, empresa numeric optional, cliente numeric optional, "
                    "condicao numeric optional, emissao timestamp optional, regiao numeric optional, "
                    "representante numeric optional, especie numeric optional, secao numeric optional, "
                    "quantidade_prevista numeric optional",
                    "numeric",
                    "SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido "
                    "AND NVL(AGUARDANDO_LIBERACAO, 0) = 1"));
    // Finds the quantity to charge and multiplies it by the price. An item sold by the unit ('U')
    // but priced in KG is charged by weight: before shipping, 10 units of 2.5 kg on average at
    // 8.00 give 200.00. After shipping, the weight shipped takes over when it is not zero. The
    // average weight falls back to the product's net weight when it is zero or null. Rounding
    // comes last, over the whole product, so no cents are lost in between.
    l.push_back(PlPgSql("TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
                        "p_expedido numeric, p_tipo_unidade text, p_quantidade_peso numeric, p_valor_unitario numeric, "
                        "p_quantidade_expedido numeric, p_quantidade numeric, p_peso_medio_estoque numeric, "
                        "p_unidade_peso text, p_unidade text, p_peso_liquido numeric, p_codigo_pais numeric, "
                        "p_codigo_indice text, p_moeda_estrangeira text, p_casas numeric optional",
                        "numeric", R"(
DECLARE
  unidade text := pg_catalog.upper(COALESCE(NULLIF(p_unidade_peso, ''), p_unidade, ''));
  por_unidade boolean := pg_catalog.upper(COALESCE(p_tipo_unidade, '')) = 'U';
  quilo boolean := unidade = 'KG';
  peso numeric := COALESCE(p_quantidade_peso, 0);
  quantidade numeric := COALESCE(p_quantidade, 0);
  expedido numeric := COALESCE(p_quantidade_expedido, 0);
  peso_medio numeric := COALESCE(NULLIF(COALESCE(p_peso_medio_estoque, 0), 0), p_peso_liquido, 0);
  casas integer := COALESCE(pg_catalog.trunc(p_casas), 2)::integer;
  base numeric;
BEGIN
  IF pg_catalog.trunc(COALESCE(p_expedido, 0)) = 1 THEN
    base := CASE WHEN por_unidade AND quilo THEN CASE WHEN peso <> 0 THEN peso ELSE quantidade * peso_medio END
                 WHEN por_unidade THEN CASE WHEN expedido <> 0 THEN expedido ELSE quantidade END
                 ELSE CASE WHEN peso <> 0 THEN peso ELSE quantidade END END;
  ELSE
    base := CASE WHEN por_unidade AND quilo THEN quantidade * peso_medio ELSE quantidade END;
  END IF;
  -- A price table in the foreign currency of a company of country 5860 keeps three.
  IF pg_catalog.trunc(COALESCE(p_codigo_pais, 0)) = 5860 AND COALESCE(p_codigo_indice, '') <> ''
     AND p_codigo_indice = COALESCE(p_moeda_estrangeira, '') THEN
    casas := 3;
  END IF;
  RETURN pg_catalog.round(base * COALESCE(p_valor_unitario, 0), casas);
END)"));
    // Multiplies the quantity by the factor of the product in the table. A missing row, a null or
    // a zero counts as factor 1, so 5 stays 5 instead of becoming 0. Without a table or a product
    // the quantity is returned at once.
    l.push_back(PlPgSql("TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", "p_tabela numeric, p_produto numeric, p_quantidade numeric",
                        "numeric", R"(
DECLARE q numeric := COALESCE(p_quantidade, 0); f numeric;
BEGIN
  IF p_tabela IS NULL OR p_produto IS NULL THEN RETURN q; END IF;
  SELECT i.fator INTO f FROM talvo_ven.item_tabela_preco i
   WHERE i.sequencial_tabela_preco = p_tabela AND i.sequencial_produto = p_produto LIMIT 1;
  RETURN q * CASE WHEN f IS NULL OR f = 0 THEN 1 ELSE f END;
END)"));
    // Two separate conditions: the kind of collection exists and is not closed, and the payment
    // condition has at least one instalment. Nothing here links a given kind to a given condition.
    l.push_back(Sql("TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", "especie numeric, condicao numeric",
                    "numeric",
                    "SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END FROM TALVO_FIN.ESPECIE_COBRANCA E"
                    " WHERE E.ID_ESPECIE_COBRANCA = :especie AND E.DATA_BAIXA IS NULL"
                    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.PARCELA_CONDICAO P"
                    "                WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao)"));
    // The order header's discounts of the agreement that applies, and the delivery place as one line.
    {
      // Filled completely before any pointer is taken, which is why there are two loops. Adding a
      // string may move the ones already stored, and a pointer taken in the first loop could then
      // be invalid.
      static std::vector<std::string> textos;
      for (const packages::FuncaoCondicaoDesconto& f : packages::kFuncoesCondicaoDesconto) {
        textos.push_back(packages::CondicaoDescontoSql(f.coluna));
      }
      // The position links the two collections: textos[i] was built from entry i of
      // kFuncoesCondicaoDesconto, so both loops must go through it in the same order and skip
      // nothing.
      for (size_t i = 0; i < textos.size(); ++i)
        l.push_back(Sql(packages::kFuncoesCondicaoDesconto[i].nome,
                        "empresa numeric, representante numeric, cliente numeric, especie numeric, condicao numeric",
                        "numeric", textos[i].c_str()));
    }
    l.push_back(Sql("TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", "cliente numeric, local numeric", "text",
                    packages::kRetornaLocalEntregaSql));
    // Asked by the order's closing block (:texto := ...), never inside a statement.
    l.push_back(Workstation("TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", "called only from the closing block"));
    // --- documents received: the stored CT-e read by the server's own XML functions.
    static const char* const kCamposCte = R"(
DECLARE
  r record;
BEGIN
  IF p_xml IS NULL OR pg_catalog.btrim(p_xml) = '' THEN RETURN NULL; END IF;
  BEGIN
    SELECT t.cnpj, t.xnome, t.vtprest INTO r
      FROM xmltable(xmlnamespaces('http://www.portalfiscal.inf.br/cte' AS c), '/c:cteProc/c:CTe/c:infCte'
             PASSING xmlparse(document p_xml)
             COLUMNS cnpj text PATH 'c:emit/c:CNPJ', xnome text PATH 'c:emit/c:xNome', vtprest text PATH 'c:vPrest/c:vTPrest') t
     LIMIT 1;
  EXCEPTION WHEN others THEN
    RETURN NULL;  -- not an XML document: no field
  END;
  IF NOT FOUND THEN RETURN NULL; END IF;
)";
    // The shared opening ends inside an open BEGIN with the fields loaded into r, so each function
    // adds just its RETURN and the closing END. The field's name is compared without regard to
    // case or outer spaces. An unknown name and an empty field both give null.
    l.push_back(PlPgSql("TALVO_FIS.PKG_MDE.CAMPO_CTE", "p_xml text, p_campo text", "text",
                        Kept(std::string(kCamposCte) +
                             "  RETURN NULLIF(CASE pg_catalog.upper(pg_catalog.btrim(p_campo)) WHEN 'CNPJ' THEN r.cnpj"
                             " WHEN 'XNOME' THEN r.xnome WHEN 'VTPREST' THEN r.vtprest END, '');\nEND")));
    // The pattern is tested before the cast because a failed cast would abort the caller's
    // statement. "1234.56" passes; "1.234,56", a sign or an empty text gives null. The backslash
    // is doubled for C++ in this piece, which is not a raw string as the shared opening is.
    l.push_back(PlPgSql("TALVO_FIS.PKG_MDE.VALOR_CTE", "p_xml text", "numeric",
                        Kept(std::string(kCamposCte) +
                             "  IF r.vtprest IS NULL OR r.vtprest !~ '^[0-9]+(\\.[0-9]+)?$' THEN RETURN NULL; END IF;\n"
                             "  RETURN r.vtprest::numeric;\nEND")));
    l.push_back(Workstation("TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE",
                            "asks the tax authority from the workstation: called only from the intake's block"));
    l.push_back(Sql("TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF", "pedido numeric, produto numeric", "text",
                    packages::kDataProducaoValidadeCertfSql));
    // One "DD/MM/YYYY" per instalment of the condition, each moved to the company's next business day.
    l.push_back(PlPgSql("TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
                        "p_base timestamp, p_condicao numeric, p_empresa numeric", "text", R"(
BEGIN
  IF p_condicao IS NULL THEN RETURN NULL; END IF;
  RETURN (SELECT pg_catalog.string_agg(pg_catalog.to_char(talvo_fin.pkg_financeiro$vencimento_prorrogado(p_empresa,
                   talvo_ora.date_add(pg_catalog.date_trunc('day', COALESCE(p_base, talvo_ora.sysdate()))::timestamp,
                                      COALESCE(p.quantidade_dias, 0))), 'DD/MM/YYYY'), ', ' ORDER BY p.numero_parcela)
            FROM talvo_ven.parcela_condicao p WHERE p.sequencial_condicao_pagamento = p_condicao);
END)"));

    // --- settlement: who may settle, fine and interest, names.
    l.push_back(Sql("TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", "tipo numeric", "numeric",
                    "SELECT CASE WHEN :tipo IS NULL THEN 0"
                    "            WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :tipo)"
                    "              OR EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :tipo"
                    "                            AND UPPER(USERNAME) = UPPER(USER)) THEN 1 ELSE 0 END FROM DUAL"));
    // A code with no users listed is open to everyone; once one user is listed, only those listed
    // may use it. So deleting the last row of a code opens it to all instead of closing it. The
    // user is that of the database session, compared without regard to case, and a null code
    // answers 0.
    l.push_back(Sql("TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", "codigo numeric", "numeric",
                    "SELECT CASE WHEN :codigo IS NULL THEN 0"
                    "            WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO"
                    "                              WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo)"
                    "              OR EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO"
                    "                          WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"
                    "                            AND UPPER(USERNAME) = UPPER(USER)) THEN 1 ELSE 0 END FROM DUAL"));
    l.push_back(Sql("TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", "tipo numeric", "numeric",
                    packages::kSqlPermissaoOcorrenciaPagar));
    // Follows the same rule with current accounts in the place of users: no account listed for the
    // type means that every account is accepted. A null type or account answers 0.
    l.push_back(Sql("TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", "tipo numeric, conta numeric", "numeric",
                    "SELECT CASE WHEN :tipo IS NULL OR :conta IS NULL THEN 0"
                    "            WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE"
                    "                              WHERE CODIGO_TIPO_BAIXA = :tipo)"
                    "              OR EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = :tipo"
                    "                            AND SEQUENCIAL_CONTA_CORRENTE = :conta) THEN 1 ELSE 0 END FROM DUAL"));
    // The fine alone, by the same expression as in the updated value. For 1000 open and 2% it is
    // 20, and it is 0 up to and including the due date.
    static const std::string multa = "SELECT CASE WHEN TRUNC(NVL(:data, SYSDATE)) > TRUNC(T.DATA_VENCIMENTO) THEN ROUND(" +
                                     aberto + " * NVL(T.MULTA, 0) / 100, 2) ELSE 0 END"
                                     " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo";
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", "titulo numeric, data timestamp optional", "numeric",
                    multa.c_str()));
    // The interest alone: the amount per day times the days late, 0.50 for 10 days being 5. Open
    // value, fine and this add up to VALOR_ATUALIZADO, so a change to the rule for lateness or
    // rounding must be made in all of them.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MORA", "titulo numeric, data timestamp optional", "numeric",
                    "SELECT CASE WHEN TRUNC(NVL(:data, SYSDATE)) > TRUNC(T.DATA_VENCIMENTO)"
                    "            THEN ROUND(NVL(T.MORA_DIARIA, 0) * (TRUNC(NVL(:data, SYSDATE)) - TRUNC(T.DATA_VENCIMENTO)), 2)"
                    "            ELSE 0 END"
                    " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo"));
    // Answers 1 when one of the title's instructions is the one its company has set as the
    // cancellation instruction. A company without that parameter gives 0, because a comparison
    // with null is never true.
    l.push_back(Sql("TALVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", "titulo numeric", "numeric",
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO IT"
                    "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
                    "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER"
                    "  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo"
                    "   AND IC.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO) THEN 1 ELSE 0 END FROM DUAL"));
    // The description returned is the client's corporate name, not a text about the title. The
    // join is an inner one, so a title without a known client gives null.
    l.push_back(Sql("TALVO_FIN.DESCRICAO_TITULO_RECEBER", "titulo numeric", "text",
                    "SELECT C.RAZAO_SOCIAL FROM TALVO_FIN.TITULO_RECEBER T, TALVO_FIN.CLIENTE C"
                    " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND T.SEQUENCIAL_TITULO_RECEBER = :titulo",
                    true));
    l.push_back(Sql("TALVO_FIN.DESCRICAO_REPRESENTANTE", "representante numeric", "text",
                    "SELECT RAZAO_SOCIAL FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :representante",
                    true));

    // --- billing: invoice numbers, load lists of a weighing, km-band freight.
    // The counter row is locked before it is read: two sessions never take the same number.
    ServerFunction numero = PlPgSql("TALVO_MAT.GERAR_NUMERO_NFE", "p_empresa numeric, p_serie text", "numeric", R"(
DECLARE s text := COALESCE(NULLIF(p_serie, ''), '1'); guardado numeric; emitidas numeric; proximo numeric;
BEGIN
  IF p_empresa IS NULL THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-20001: Empresa não informada para a numeração da nota fiscal.';
  END IF;
  SELECT n.ultimo_numero INTO guardado FROM talvo_mat.numeracao_nfe n
   WHERE n.codigo_empresa = p_empresa AND n.serie = s FOR UPDATE;
  SELECT COALESCE(MAX(ns.nota_saida), 0) INTO emitidas FROM talvo_mat.nota_saida ns
   WHERE ns.codigo_empresa = p_empresa AND ns.serie = s;
  proximo := GREATEST(COALESCE(guardado, 0), emitidas) + 1;
  IF s IN ('NE', 'DS', 'NEP') THEN
    proximo := GREATEST(proximo, (SELECT COALESCE(MAX(n.nota_entrada), 0) + 1 FROM talvo_mat.nota_entrada n
      JOIN talvo_mat.categoria_nota_entrada ct ON ct.sequencial_categoria_entrada = n.sequencial_categoria_entrada
     WHERE n.codigo_empresa = p_empresa AND ct.imprime_nota_devolucao = 1));
  END IF;
  IF guardado IS NULL THEN
    INSERT INTO talvo_mat.numeracao_nfe (codigo_empresa, serie, ultimo_numero) VALUES (p_empresa, s, proximo)
      ON CONFLICT (codigo_empresa, serie) DO NOTHING;
    -- Another session made the series' counter first: its row is locked and read now.
    IF NOT FOUND THEN RETURN talvo_mat.gerar_numero_nfe(p_empresa, p_serie); END IF;
  ELSE
    UPDATE talvo_mat.numeracao_nfe SET ultimo_numero = proximo WHERE codigo_empresa = p_empresa AND serie = s;
  END IF;
  RETURN proximo;
END)");
    // The function inserts or updates the counter, and PostgreSQL refuses that in a function
    // declared STABLE, so this flag must be set, and before the entry is copied into the list. The
    // number is one more than the higher of the counter and the invoices issued: with a counter at
    // 50 and an invoice 52, the next is 53. Series NE, DS and NEP also stay above the numbers of
    // the entry invoices whose category has imprime_nota_devolucao set.
    numero.writes = true;
    l.push_back(numero);
    l.push_back(Workstation("TALVO_PEC.PKG_FRETE_CTRC.SORTEIA_NUMERO",
                            "it locks the freight bills to the end of the caller's transaction: a save calls it in a"
                            " block, never inside a query"));
    // The next CT-e number of a company: one more than its highest freight bill.
    l.push_back(Sql("TALVO_MAT.GERAR_NUMERO_CTE", "empresa numeric", "numeric",
                    "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM TALVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :empresa"));
    // trim_scale prints 12 and not 12.00. The order is taken from the number rather than from the
    // text, so 9 comes before 10. A weighing without load lists gives null.
    l.push_back(PlPgSql("TALVO_VEN.ROMANEIOS_PESAGEM", "p_pesagem numeric", "text", R"(
BEGIN
  RETURN (SELECT pg_catalog.string_agg(pg_catalog.trim_scale(r.sequencial_romaneio)::text, ', '
                                       ORDER BY r.sequencial_romaneio)
            FROM talvo_ven.romaneio r WHERE r.id_pesagem = p_pesagem);
END)",
                        true));
    l.push_back(Sql("TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", "romaneio numeric", "numeric",
                    packages::kSqlTipoCalculoFrete));
    l.push_back(Sql("TALVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", "empresa numeric, acerto numeric, tipo numeric",
                    "text", packages::kSqlNumeroMapaIncentivoPrecoce));
    l.push_back(Sql("TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO", "romaneio numeric", "numeric",
                    packages::kSqlQuantidadeNotasRomaneio));
    l.push_back(Sql("TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", "romaneio numeric", "numeric",
                    packages::kSqlQuantidadePedidosRomaneio));
    l.push_back(Sql("TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", "romaneio numeric", "numeric",
                    packages::kSqlValorFreteRomaneio));

    // --- item detail: the price list, the table price, stock, quota, average weight, commission.
    l.push_back(Table("TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", packages::ArgumentosPplTabelaPreco(),
                      packages::ColunasPplTabelaPreco(), packages::SqlPplTabelaPreco()));
    l.push_back(Table("TALVO_VEN.PKG_TABELA_PRECO.PRECOS_MINIMOS_PEDIDO", packages::ArgumentosPrecosMinimosPedido(),
                      packages::ColunasPrecosMinimosPedido(), packages::SqlPrecosMinimosPedido()));
    // Table stores the pointer without copying the text. The strings behind these references must
    // therefore live as long as the list, which a function returning a reference to a static
    // string provides.
    l.push_back(Table("TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL", packages::ArgumentosSaldoDisponivel(),
                      packages::ColunasSaldoDisponivel(), packages::SqlSaldoDisponivel().c_str()));
    l.push_back(Table("TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
                      packages::ArgumentosSaldoComercialDisponivel(), packages::ColunasSaldoComercialDisponivel(),
                      packages::SqlSaldoComercialDisponivel().c_str()));
    l.push_back(Table("TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", packages::ArgumentosDivergenciaNota(),
                      packages::ColunasDivergenciaNota(), packages::SqlPplDivergenciaNota().c_str()));
    // The subquery gives null when no price is found, and NVL turns that into 0. The closing FROM
    // DUAL lets the installer recognise a single expression and reduce the function to it. The
    // joined text is a temporary, kept by the overload that takes a std::string.
    l.push_back(Sql("TALVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
                    "tabela numeric, produto numeric, linha numeric, condicao numeric, cliente numeric, regiao numeric",
                    "numeric", "SELECT NVL((" + std::string(packages::SqlValorUnitarioTabela()) + "), 0) FROM DUAL"));
    // Takes more arguments than the minimum-price query needs, so that callers keep their full
    // call. The names matter: the query binds seq_tabela_preco, seq_produto and
    // seq_condicao_pagamento, and these must remain in the list under those names.
    l.push_back(Sql("TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO",
                    "seq_tabela_preco numeric, seq_produto numeric, codigo_empresa numeric, codigo_cliente numeric, "
                    "seq_condicao_pagamento numeric, data timestamp, sequencial_linha numeric, "
                    "sequencial_regiao_venda numeric, codigo_representante numeric optional",
                    "numeric", "SELECT NVL((" + std::string(packages::SqlPrecoMinimo()) + "), 0) FROM DUAL"));
    l.push_back(Sql("TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA",
                    "empresa numeric, produto numeric, regiao numeric, setor numeric, data timestamp, campanha numeric",
                    "numeric", packages::SqlEstoqueDisponivelCota()));
    l.push_back(Sql("TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO",
                    "produto numeric, empresa numeric, data timestamp, almoxarifado numeric", "numeric",
                    packages::SqlPesoMedio().c_str()));
    l.push_back(Sql("TALVO_VEN.PKG_PEDIDO.COMISSAO", "pedido numeric, produto numeric, tabela numeric", "numeric",
                    packages::SqlComissaoItem()));
    l.push_back(Sql("TALVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", "pedido numeric", "numeric",
                    packages::SqlValorPreAutorizacao()));
    l.push_back(Sql("TALVO_VEN.NOTAS_PEDIDO", "pedido numeric", "text", packages::SqlNotasPedido()));
    l.push_back(Sql("TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", "cheque numeric, data timestamp optional", "numeric",
                    packages::SqlValorAbertoChequePre()));
    return l;
  }();
  return list;
}

// Creates or replaces the whole list on the connected server and may be run again. It opens no
// transaction of its own, so when one function fails the exception ends the run, and whether the
// earlier ones stay depends on the transaction the caller has open.
void InstallServerFunctions(db::Connection& conn) {
  db::PgConnection* server = conn.Server();
  if (!server) return;  // the embedded database calls the routines themselves
  static const std::regex placeholder(R"(\$(\d+))");
  // Anchored at the end of the text, so it finds a FROM DUAL that closes the whole query and not
  // one inside a subquery.
  static const std::regex fromDual(R"(\s+FROM\s+DUAL\s*$)", std::regex::icase);
  static const std::regex leadingSelect(R"(^\s*SELECT\s+)", std::regex::icase);
  // Runs one statement and throws with the function's name, so that a failure in a long list can
  // be traced. The error text is copied before PQclear, which frees the memory it points to. libpq
  // accepts a null result in these calls and reports it as a fatal error, so a lost connection
  // also ends in the exception.
  auto run = [&](const std::string& sql, const char* name) {
    PGresult* r = PQexec(server->Raw(), sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string error = ok ? std::string() : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) throw db::DbError(db::ora::GenericSql, std::string("could not install ") + name + ": " + error);
  };
  // The global temporary tables: a query over one reads the calling session's own copy, which the
  // installing session may lack, so such a function is PL/pgSQL, whose tables are found when it runs.
  std::unordered_set<std::string> temporarias;
  // The answer is used only if the query succeeded. Otherwise the set stays empty and the
  // installation goes on, for instance on a server that has no such table.
  if (PGresult* r = PQexec(server->Raw(), "SELECT NAME FROM talvo_sys.temp_tables")) {
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
      for (int i = 0; i < PQntuples(r); ++i) temporarias.insert(PQgetvalue(r, i, 0));
    PQclear(r);
  }
  for (const ServerFunction& f : ServerFunctions()) {
    if (f.notOnServer) continue;
    // The arguments' names, in order.
    std::vector<std::string> names, types;
    std::string declared;  // the arguments without the word optional
    size_t required = 0;   // how many come first and are never left out
    // Takes the argument list apart; this outer loop runs once. "titulo numeric, data timestamp
    // optional" gives the names TITULO and DATA, the types numeric and timestamp, the declaration
    // "titulo numeric, data timestamp" and required = 1. An empty list leaves everything empty and
    // required at 0.
    for (const std::string& a : {std::string(f.arguments)}) {
      size_t at = 0;
      while (at < a.size()) {
        // Every comma separates two arguments, so a type with a comma of its own, such as
        // numeric(10,2), cannot be used in these lists.
        const size_t comma = a.find(',', at);
        std::string part = a.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const size_t b = part.find_first_not_of(' ');
        if (b != std::string::npos) {
          part.erase(0, b);
          std::string n = part.substr(0, part.find(' '));
          // In capitals because the names of the query's binds are searched for below by exact
          // comparison.
          for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          names.push_back(n);
          std::string type = part.find(' ') == std::string::npos ? std::string() : part.substr(part.find(' ') + 1);
          while (!type.empty() && type.back() == ' ') type.pop_back();
          const size_t opt = type.find(" optional");
          // required takes the position of the last argument without the word optional. An
          // optional argument followed by a required one therefore counts as required: "a numeric
          // optional, b numeric" gives 2 and no shorter form. Optional arguments have to come
          // last.
          if (opt != std::string::npos) type.erase(opt);
          else required = names.size();
          // Keeps the name as written in the list, because a PL/pgSQL body refers to its arguments
          // by these names.
          declared += std::string(declared.empty() ? "" : ", ") + part.substr(0, part.find(' ')) + " " + type;
          types.push_back(type);
        }
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
    }
    std::string body, language;
    if (f.oracleSql) {
      // "SELECT e FROM DUAL" is "SELECT e" on the server: without a table the planner can write a
      // function of one expression into the statement that calls it instead of calling it per row.
      std::string oracle = f.oracleSql;
      std::smatch dual;
      // True for a query that is one expression, such as "SELECT NVL(:a, 0) FROM DUAL". Table
      // functions are left out, since their query has to stay whole.
      const bool expression = !f.table && std::regex_search(oracle, dual, fromDual);
      if (expression) oracle.erase(static_cast<size_t>(dual.position(0)));
      // Turns the Oracle text into PostgreSQL's and each bind into a $n, with the binds' names in
      // params. The temporary tables are passed in so that the result refers to them through
      // pg_temp, which is tested below.
      const db::PgRewrite rw = db::RewriteForPostgres(oracle, &temporarias);
      // $n of the rewrite numbers the names as the query first uses them; the function's, as declared.
      std::string sql;
      // Renumbers the placeholders. With the arguments (tipo, conta) and a query that uses :conta
      // first, the rewrite calls conta $1; it is the second argument declared, so it becomes $2.
      // Without this step the function would run and read the wrong argument.
      auto it = std::sregex_iterator(rw.sql.begin(), rw.sql.end(), placeholder);
      size_t last = 0;
      for (; it != std::sregex_iterator(); ++it) {
        const size_t index = std::stoul((*it)[1].str()) - 1;
        const auto pos = std::find(names.begin(), names.end(), rw.params.at(index));
        // A bind with no argument of its name is a mistake in the list, so it stops the
        // installation here with the function's name instead of creating something that cannot
        // work.
        if (pos == names.end()) throw std::logic_error(std::string("unknown argument in ") + f.name);
        sql += rw.sql.substr(last, static_cast<size_t>(it->position(0)) - last) + "$" +
               std::to_string(pos - names.begin() + 1);
        // Copying goes on after the old placeholder. The text is rebuilt from left to right and
        // not replaced in place, so a number just written is not taken for an old one.
        last = static_cast<size_t>(it->position(0) + it->length(0));
      }
      sql += rw.sql.substr(last);
      std::smatch select;
      // Removes the leading SELECT so that the expression itself is cast: "SELECT NVL($1, 0)"
      // becomes "SELECT CAST((NVL($1, 0)) AS numeric)", give or take what the rewrite changed,
      // with no subquery around it.
      if (expression && std::regex_search(sql, select, leadingSelect))
        body = "SELECT CAST((" + sql.substr(static_cast<size_t>(select.length(0))) + ") AS " + f.returns + ")";
      else
        body = f.table ? sql : std::string("SELECT CAST((") + sql + ") AS " + f.returns + ")";
      language = "sql";
      // The tables of an SQL-language body are looked up when it is created; in PL/pgSQL that
      // waits until the first run in the calling session. The wrapped SELECT becomes the value of
      // a RETURN.
      if (rw.sql.find("pg_temp.") != std::string::npos) {
        // A RETURN of one value cannot carry the rows of a table function, so this combination is
        // refused instead of being installed wrongly.
        if (f.table) throw std::logic_error(std::string("a table function over a temporary table: ") + f.name);
        body = "BEGIN RETURN (" + body + "); END";
        language = "plpgsql";
      }
    } else {
      body = f.plpgsql;
      language = "plpgsql";
    }
    // Gives the server's name for the Oracle one. Bodies in this list show its form:
    // TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO is called as
    // talvo_fin.pkg_financeiro$vencimento_prorrogado.
    const std::string function = db::PgRoutineName(f.name);
    // What a wrapper of another signature selects: the value, or every row of a table function.
    auto over = [&](const std::string& call) {
      return f.table ? " SELECT * FROM " + function + "(" + call + ") " : " SELECT " + function + "(" + call + ") ";
    };
    // STABLE promises that the function changes nothing and gives the same answer within a
    // statement, which lets the planner call it less often and use it in index conditions. The
    // overloads below get the same word, so that one over a writing function is VOLATILE too.
    const char* volatility = f.writes ? " VOLATILE" : " STABLE";
    // The body stands between $talvo_fn$ marks, so quotes and $1 need no escaping, but that mark
    // must not occur in a body. PostgreSQL does not replace a function when its return type or the
    // names of its arguments change; after such a change in the list, the old function has to be
    // dropped before this succeeds.
    run("CREATE OR REPLACE FUNCTION " + function + "(" + declared + ") RETURNS " + f.returns + " LANGUAGE " +
            language + volatility + (f.strict ? " STRICT" : "") + " AS $talvo_fn$\n" + body + "\n$talvo_fn$",
        f.name);
    // A date the workstation binds is a day number: the same function takes one where it takes a date.
    if (std::find(types.begin(), types.end(), "timestamp") != types.end()) {
      // Builds an overload in which each timestamp has become numeric: (titulo numeric, data
      // timestamp) also gets (numeric, numeric), which calls the first with
      // talvo_ora.day_number($2). Either all dates are numbers or none is; a mixture has no
      // overload. It is not declared strict, but it hands a null on to the main function, which
      // decides.
      std::string arguments, call;
      for (size_t k = 0; k < types.size(); ++k) {
        const bool date = types[k] == "timestamp";
        arguments += std::string(k ? ", " : "") + (date ? "numeric" : types[k]);
        call += std::string(k ? ", " : "") + (date ? "talvo_ora.day_number($" : "$") + std::to_string(k + 1) +
                (date ? ")" : "");
      }
      run("CREATE OR REPLACE FUNCTION " + function + "(" + arguments + ") RETURNS " + f.returns +
              " LANGUAGE sql" + volatility + " AS $talvo_fn$" + over(call) + "$talvo_fn$",
          f.name);
    }
    // A number passed where the function takes text, as Oracle converts it (SO_NUMERO(CODIGO)).
    if (std::count(types.begin(), types.end(), "text") == 1 && required == types.size()) {
      // Made only when there is exactly one text argument and none is optional. For
      // SO_NUMERO(texto text) it adds a function of one numeric that calls so_numero($1::text), so
      // a numeric column can be passed without a cast, which PostgreSQL would not supply by
      // itself.
      std::string arguments, call;
      for (size_t k = 0; k < types.size(); ++k) {
        const bool text = types[k] == "text";
        arguments += std::string(k ? ", " : "") + (text ? "numeric" : types[k]);
        call += std::string(k ? ", " : "") + "$" + std::to_string(k + 1) + (text ? "::text" : "");
      }
      run("CREATE OR REPLACE FUNCTION " + function + "(" + arguments + ") RETURNS " + f.returns +
              " LANGUAGE sql" + volatility + " AS $talvo_fn$" + over(call) + "$talvo_fn$",
          f.name);
    }
    // Trailing arguments a caller may leave out: a function of fewer arguments passes them as null
    // (with a day number where it takes a date too, as the whole function does).
    const bool temData = std::find(types.begin(), types.end(), "timestamp") != types.end();
    // From the shortest call allowed up to one argument less than the full list. For (titulo, data
    // optional, moeda optional) that means one and two arguments: (numeric), then (numeric,
    // timestamp) and, with the date as a day number, (numeric, numeric).
    for (size_t count = required; count < types.size(); ++count) {
      // The second pass writes the day-number forms and is skipped for functions without dates.
      // When the date is itself among the arguments left out, both passes give the same signature
      // and the second replaces the first; each passes a null date.
      for (const bool diaNumero : {false, true}) {
        if (diaNumero && !temData) continue;
        std::string arguments, call;
        for (size_t k = 0; k < types.size(); ++k) {
          const std::string tipo = diaNumero && types[k] == "timestamp" ? "numeric" : types[k];
          if (k < count) arguments += std::string(k ? ", " : "") + tipo;
          // The null carries a type because several overloads now share the name. A bare NULL
          // would fit both the timestamp and the numeric form, and PostgreSQL could find the call
          // ambiguous.
          call += std::string(k ? ", " : "") + (k < count ? "$" + std::to_string(k + 1) : "NULL::" + tipo);
        }
        run("CREATE OR REPLACE FUNCTION " + function + "(" + arguments + ") RETURNS " + f.returns +
                " LANGUAGE sql" + volatility + " AS $talvo_fn$" + over(call) + "$talvo_fn$",
            f.name);
      }
    }
  }
}

}  // namespace database
