// TALVO_FIN.PKG_TITULO_RECEBER: the numbering of titles to receive.
//
// formatanumerotituloreceber(p_codigo_empresa, p_numero_titulo, p_parcela,
// p_separador, p_formato) composes prefix, separator and instalment:
//   "123", 2, "-", ""   -> "123-2"
//   "123", 2, "", "00"  -> "123<company separator>02"
// An empty separator or format takes the company's (TALVO_FIN.PARAMETROS:
// SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA); a company without them
// separates with "-" and writes the instalment as a plain number. A blank
// prefix gives the instalment alone, and no instalment the prefix alone. The
// format is an Oracle number format model giving the least digits ("00": 02,
// 124); a bad one fails as TO_CHAR does.
//
// geranossonumero(p_sequencial_titulo_receber) hands the title the next
// nosso número of its counter (the bank's NUMERO_BOLETO for numbering "B" or
// none, the account's for "C"), leaves it in NUMERO_TITULO_BANCO and refuses
// a number past the account's NOSSO_NUMERO_FIM (ORA-20001 naming the
// account), so no slip leaves the bank's range. The bank and account are the
// correspondent ones when the title has a correspondent bank. Counter and
// title are written in the caller's transaction, under the write lock.
//
// valor_aberto(seq, data): the title's VALOR less what was settled
// (VALOR_BAIXADO), never below 0. valor_atualizado(seq, data): the open value
// plus, for a date past the due date, the fine (MULTA % of the open value)
// and the daily interest (MORA_DIARIA per day late), each rounded to cents.
//
// gera_titulo_complementar(p_sequencial_titulo_receber, p_numero_titulo,
// p_conta_contabil, p_especie_cobranca, p_banco, p_conta_corrente,
// p_data_vencimento, p_origem_processo, p_tipo_valor) moves the open title's
// open value ("VA") or updated value ("VT") to a new title under the given
// number, due date, account, species, bank and bank account (the origin's
// when not given), and records the conversion with items of origin "B"; the
// origin title is settled by its open value. Refused: a title settled or
// without open value, one that already has such a new title, an empty
// number or one a title of the same company, client and species has.
// exclui_titulo_complementar(p_sequencial_titulo_receber) undoes it: the new
// title, its items and conversion go, the origin gets its open value back;
// refused while the new title has receipts or a stored slip.
// possui_retirada_banco(seq): 1 when the title carries the collection
// instruction that withdraws it from the bank (CODIGO_INSTRUCAO_CANCELAMENTO
// of its company's sales parameters), else 0.
//
// valor_liquidado(seq, data, moeda): what was received for the title up to
// the day (time of day ignored), in the title's currency: the net values of
// its receipts by bank (not cancelled), by post-dated cheque and by invoice
// settlement; a title settled without receipt rows counts its VALOR_RECEBIDO
// (VALOR_BAIXADO when empty) from its settlement day on. The currency is
// accepted for the callers' sake. valor_cancelado(seq): the net values of its
// cancelled bank receipts.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

// A missing day is the server's today.
const char* const kSqlValorLiquidado =
      "SELECT NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM TALVO_FIN.RECEBIMENTO_TITULO R"
      "             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND NVL(R.CANCELADO, 0) = 0"
      "               AND TRUNC(R.DATA) <= TRUNC(NVL(:data, SYSDATE))), 0)"
      "     + NVL((SELECT SUM(C.VALOR_LIQUIDO) FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE C"
      "             WHERE C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND TRUNC(C.DATA) <= TRUNC(NVL(:data, SYSDATE))), 0)"
      "     + NVL((SELECT SUM(F.VALOR_LIQUIDO) FROM TALVO_FIN.RECEBIMENTO_FATURA F"
      "             WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND TRUNC(F.DATA) <= TRUNC(NVL(:data, SYSDATE))), 0)"
      "     + CASE WHEN T.DATA_BAIXA IS NOT NULL AND TRUNC(T.DATA_BAIXA) <= TRUNC(NVL(:data, SYSDATE))"
      "             AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.RECEBIMENTO_TITULO R"
      "                              WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
      "             AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE C"
      "                              WHERE C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
      "             AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.RECEBIMENTO_FATURA F"
      "                              WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
      "            THEN NVL(T.VALOR_RECEBIDO, NVL(T.VALOR_BAIXADO, 0)) ELSE 0 END"
      "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

// Oracle's '' is NULL: an empty text counts as not given.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }

std::string Apara(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

db::Value FormataNumeroTituloReceber(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = Arg(a, 0), numero = Arg(a, 1), parcela = Arg(a, 2);
  db::Value separador = Arg(a, 3), formato = Arg(a, 4);

  if (Vazio(separador) || Vazio(formato)) {
    db::Statement p = c.Prepare(
        "select separador_sufixo_parcela, formato_sufixo_parcela from talvo_fin.parametros "
        " where codigo_empresa = :codigo_empresa");
    p.BindAll({{"codigo_empresa", empresa}});
    if (p.Step()) {
      if (Vazio(separador)) separador = p.Column(0);
      if (Vazio(formato)) formato = p.Column(1);
    }
  }
  const std::string sep = Vazio(separador) ? std::string("-") : separador.AsString();
  const std::string prefixo = numero.IsNull() ? std::string() : Apara(numero.AsString());

  if (parcela.IsNull()) {
    if (prefixo.empty()) return db::Value();
    return db::Value(prefixo);
  }
  std::string textoParcela;
  if (Vazio(formato))
    textoParcela = c.QueryValue("select TO_CHAR(:parcela) from dual", {{"parcela", parcela}}).AsString();
  else
    // Leading 9s keep every digit of an instalment longer than the format.
    textoParcela = c.QueryValue("select TO_CHAR(:parcela, 'FM999999999' || :formato) from dual",
                                {{"parcela", parcela}, {"formato", formato}})
                       .AsString();
  if (prefixo.empty()) return db::Value(textoParcela);
  return db::Value(prefixo + sep + textoParcela);
}

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

db::Value GeraNossoNumero(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value titulo = Arg(a, 0);
  db::Statement t = c.Prepare(
      "SELECT NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO), "
      "       DECODE(T.BANCO_CORRESPONDENTE, NULL, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE), "
      "              T.SEQ_CONTA_CORRESPONDENTE), "
      "       T.BANCO_CORRESPONDENTE "
      "  FROM TALVO_FIN.TITULO_RECEBER T "
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) "
      " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo");
  t.BindAll({{"titulo", titulo}});
  if (!t.Step()) db::RaiseApplicationError(20001, "Título a receber " + Texto(titulo) + " não encontrado!");
  const db::Value banco = t.Column(0), conta = t.Column(1);
  const bool correspondente = !t.Column(2).IsNull();
  t.Reset();
  if (banco.IsNull())
    db::RaiseApplicationError(20001, "O título " + Texto(titulo) + " não está relacionado a nenhum banco!");
  const bool porConta = Texto(c.QueryValue("SELECT TIPO_NUMERACAO_BOLETO FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = :b",
                                           {{"b", banco}})) == "C";
  if (porConta && conta.IsNull())
    db::RaiseApplicationError(20001, "O título " + Texto(titulo) +
                                         " não tem conta corrente, e o banco numera os boletos por conta!");

  // The update takes the write lock before the counter is read back, so two
  // sessions never get the same number.
  if (porConta)
    c.ExecuteWith("UPDATE TALVO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = GREATEST(NVL(NUMERO_BOLETO, 0) + 1, "
                  "NVL(NOSSO_NUMERO_INI, 0)) WHERE SEQUENCIAL_CONTA_CORRENTE = :conta",
                  {{"conta", conta}});
  else
    c.ExecuteWith("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = GREATEST(NVL(NUMERO_BOLETO, 0) + 1, "
                  "NVL((SELECT NOSSO_NUMERO_INI FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :conta), 0)) "
                  "WHERE CODIGO_BANCO = :banco",
                  {{"banco", banco}, {"conta", conta}});
  const db::Value numero =
      porConta ? c.QueryValue("SELECT NUMERO_BOLETO FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :conta",
                              {{"conta", conta}})
               : c.QueryValue("SELECT NUMERO_BOLETO FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = :banco", {{"banco", banco}});

  db::Statement f = c.Prepare(
      "SELECT NOSSO_NUMERO_FIM, NUMERO_CONTA || '-' || DIGITO || ' (' || NOME || ')' "
      "  FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :conta");
  f.BindAll({{"conta", conta}});
  if (f.Step() && !f.Column(0).IsNull() && numero.AsFloat() > f.Column(0).AsFloat()) {
    const std::string fim = Texto(f.Column(0)), nome = Texto(f.Column(1));
    f.Reset();
    // The caller's statement scope takes the counter back with the refusal.
    db::RaiseApplicationError(20001, "A faixa de nosso-número da conta corrente " + nome + " acabou (limite " + fim +
                                         ")! Entre em contato com o banco para obter uma nova faixa.");
  }
  f.Reset();
  // A title without an account of its own takes the bank's account it was numbered from, so that
  // its number is kept once per account like any other.
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero, "
                "SEQUENCIAL_CONTA_CORRENTE = CASE WHEN :proprio = 1 THEN NVL(SEQUENCIAL_CONTA_CORRENTE, :conta) "
                "ELSE SEQUENCIAL_CONTA_CORRENTE END "
                "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                {{"numero", db::Value(std::to_string(numero.AsInteger()))},
                 {"proprio", db::Value(correspondente ? 0 : 1)},
                 {"conta", conta},
                 {"titulo", titulo}});
  return db::Value();
}

const char* kValorAberto =
    "GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0)";

db::Value ValorAberto(db::Connection& c, const std::vector<db::Value>& a) {
  return c.QueryValue(std::string("SELECT ") + kValorAberto +
                          " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
                      {{"titulo", Arg(a, 0)}});
}

db::Value ValorAtualizado(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value data = Arg(a, 1).IsNull() ? db::Value(c.SysDate()) : Arg(a, 1);
  return c.QueryValue(
      std::string("SELECT CASE WHEN TRUNC(:data) > TRUNC(T.DATA_VENCIMENTO) THEN ") + kValorAberto +
          " + ROUND(" + kValorAberto + " * NVL(T.MULTA, 0) / 100, 2)"
          " + ROUND(NVL(T.MORA_DIARIA, 0) * (TRUNC(:data) - TRUNC(T.DATA_VENCIMENTO)), 2)"
          " ELSE " + kValorAberto + " END"
          " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
      {{"titulo", Arg(a, 0)}, {"data", data}});
}

db::Value ValorLiquidado(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value();
  return c.QueryValue(kSqlValorLiquidado, {{"titulo", Arg(a, 0)}, {"data", Arg(a, 1), true}});
}

db::Value ValorCancelado(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value();
  return c.QueryValue(
      "SELECT NVL(SUM(VALOR), 0) FROM TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER"
      " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
      {{"titulo", Arg(a, 0)}});
}

db::Value PossuiRetiradaBanco(db::Connection& c, const std::vector<db::Value>& a) {
  return c.QueryValue(
      "SELECT CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO IT"
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
      "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER"
      "  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
      " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo"
      "   AND IC.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO) THEN 1 ELSE 0 END FROM DUAL",
      {{"titulo", Arg(a, 0)}});
}

db::Value GeraTituloComplementar(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value titulo = Arg(a, 0), numero = Arg(a, 1), conta = Arg(a, 2), especie = Arg(a, 3), banco = Arg(a, 4),
                  contaCorrente = Arg(a, 5), vencimento = Arg(a, 6), origem = Arg(a, 7), tipoValor = Arg(a, 8);
  db::Statement t = c.Prepare(
      "SELECT CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_BAIXA, NUMERO_TITULO"
      "  FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
  t.BindAll({{"titulo", titulo}});
  if (!t.Step()) db::RaiseApplicationError(20001, "Título a receber " + Texto(titulo) + " não encontrado!");
  const db::Value empresa = t.Column(0), cliente = t.Column(1), especieTitulo = t.Column(2);
  const bool baixado = !t.Column(3).IsNull();
  const std::string numeroOrigem = Texto(t.Column(4));
  t.Reset();
  if (Vazio(numero) || Apara(numero.AsString()).empty())
    db::RaiseApplicationError(20001, "Informe o número do novo título!");
  if (Vazio(vencimento)) db::RaiseApplicationError(20001, "Informe a data de vencimento do novo título!");
  const db::Value existente = c.QueryValue(
      "SELECT MAX(I.SEQUENCIAL_TITULO_DESTINO) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER O"
      "  JOIN TALVO_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO"
      " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :titulo AND O.ORIGEM = 'B' AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL",
      {{"titulo", titulo}});
  if (!existente.IsNull())
    db::RaiseApplicationError(20001, "O título " + numeroOrigem + " já gerou o título " + Texto(existente) +
                                         " por boleto complementar ou substituto!");
  if (baixado) db::RaiseApplicationError(20001, "O título " + numeroOrigem + " já está baixado!");
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :numero"
                   " AND CODIGO_EMPRESA = :empresa AND NVL(CODIGO_CLIENTE, -1) = NVL(:cliente, -1)"
                   " AND NVL(SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(:especie, -1)",
                   {{"numero", db::Value(Apara(numero.AsString()))}, {"empresa", empresa}, {"cliente", cliente},
                    {"especie", especieTitulo}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20001, "Já existe um título com o número " + Apara(numero.AsString()) + "!");
  const db::Value aberto = ValorAberto(c, {titulo});
  const db::Value valor = Texto(tipoValor) == "VT" ? ValorAtualizado(c, {titulo, db::Value()}) : aberto;
  if (valor.IsNull() || valor.AsFloat() <= 0 || aberto.AsFloat() <= 0)
    db::RaiseApplicationError(20001, "O título " + numeroOrigem + " não possui valor em aberto!");

  const db::Value novo = c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
  const std::string texto = Texto(origem) == "S" ? "Boleto substituto do título " : "Boleto complementar do título ";
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
      " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE_EMITENTE, CODIGO_CEDENTE,"
      " CODIGO_REPRESENTANTE, CODIGO_OBJETO_CUSTO, CODIGO_INDICE, MULTA, MORA_DIARIA, CODIGO_EMPENHO,"
      " ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL,"
      " DATA_VENCIMENTO, VALOR, VALOR_BAIXADO, ORIGEM, MANUAL, SITUACAO_APROVACAO, SEQUENCIAL_TITULO_ANTERIOR,"
      " OBSERVACAO)"
      " SELECT :novo, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, :numero, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
      " CODIGO_CLIENTE_EMITENTE, CODIGO_CEDENTE, CODIGO_REPRESENTANTE, CODIGO_OBJETO_CUSTO, CODIGO_INDICE, MULTA,"
      " MORA_DIARIA, NVL(:conta, CODIGO_EMPENHO), NVL(:especie, ID_ESPECIE_COBRANCA), NVL(:banco, CODIGO_BANCO),"
      " NVL(:conta_corrente, SEQUENCIAL_CONTA_CORRENTE), TRUNC(SYSDATE), TRUNC(:vencimento), TRUNC(:vencimento),"
      " :valor, 0, 'O', 0, 'A', SEQUENCIAL_TITULO_RECEBER, :texto || NUMERO_TITULO"
      " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
      {{"novo", novo}, {"numero", db::Value(Apara(numero.AsString()))}, {"conta", Vazio(conta) ? db::Value() : conta},
       {"especie", Vazio(especie) ? db::Value() : especie}, {"banco", Vazio(banco) ? db::Value() : banco},
       {"conta_corrente", Vazio(contaCorrente) || contaCorrente.AsFloat() == 0 ? db::Value() : contaCorrente},
       {"vencimento", vencimento}, {"valor", valor}, {"texto", db::Value(texto)}, {"titulo", titulo}});
  const db::Value conversao = c.QueryValue("SELECT TALVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL");
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)"
                " VALUES (:conversao, TRUNC(SYSDATE), :cliente)",
                {{"conversao", conversao}, {"cliente", cliente}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
                " SEQUENCIAL_TITULO_ORIGEM, ORIGEM, VALOR) VALUES (TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL,"
                " :conversao, :titulo, 'B', :aberto)",
                {{"conversao", conversao}, {"titulo", titulo}, {"aberto", aberto}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
                " SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL,"
                " :conversao, :novo, 'B')",
                {{"conversao", conversao}, {"novo", novo}});
  // The old title's open value now lives on the new one.
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_BAIXADO = NVL(VALOR_BAIXADO, 0) + :aberto,"
                " DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                {{"aberto", aberto}, {"titulo", titulo}});
  return db::Value();
}

db::Value ExcluiTituloComplementar(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value titulo = Arg(a, 0);
  db::Statement q = c.Prepare(
      "SELECT O.SEQUENCIAL_CONVERSAO, O.VALOR, I.SEQUENCIAL_TITULO_DESTINO FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER O"
      "  JOIN TALVO_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO"
      "   AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
      " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :titulo AND O.ORIGEM = 'B'");
  q.BindAll({{"titulo", titulo}});
  if (!q.Step()) db::RaiseApplicationError(20001, "O título " + Texto(titulo) + " não possui boleto complementar!");
  const db::Value conversao = q.Column(0), valor = q.Column(1), novo = q.Column(2);
  q.Reset();
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :novo",
                   {{"novo", novo}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20001, "Operação não permitida o boleto já foi impresso!");
  if (c.QueryValue("SELECT NVL(VALOR_BAIXADO, 0) + (SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO R"
                   " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                   " FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :novo",
                   {{"novo", novo}})
          .AsFloat() > 0)
    db::RaiseApplicationError(20001, "O título " + Texto(novo) + " já possui recebimento!");
  c.ExecuteWith("DELETE FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :conversao",
                {{"conversao", conversao}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :conversao",
                {{"conversao", conversao}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :novo", {{"novo", novo}});
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_BAIXADO = GREATEST(NVL(VALOR_BAIXADO, 0) - NVL(:valor, 0), 0),"
                " DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                {{"valor", valor}, {"titulo", titulo}});
  return db::Value();
}

db::Value CodigoTransacao(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull() || Arg(a, 1).IsNull()) return db::Value();
  return c.QueryValue(kSqlCodigoTransacao, {{"titulo", Arg(a, 0)}, {"tipo", Arg(a, 1)}});
}

}  // namespace

// The settlement transaction of a title for a settlement-type letter: the bank
// movement of the title's latest receipt (not cancelled) of a type with that
// letter; Null without one.
const char* const kSqlCodigoTransacao =
    "SELECT MAX(R.SEQUENCIAL_MOVIMENTO_BANCARIO) FROM TALVO_FIN.RECEBIMENTO_TITULO R"
    "  JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo AND TB.TIPO = :tipo AND NVL(R.CANCELADO, 0) = 0";

void RegisterPkgTituloReceber() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return CodigoTransacao(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return PossuiRetiradaBanco(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GeraTituloComplementar(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ExcluiTituloComplementar(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorLiquidado(c, a); });
  // Everything received on the title so far, whatever the date.
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        std::vector<db::Value> semData{a.empty() ? db::Value() : a[0]};
                        return ValorLiquidado(c, semData);
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorCancelado(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return FormataNumeroTituloReceber(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GeraNossoNumero(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorAberto(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorAtualizado(c, a); });
}

}  // namespace database::packages
