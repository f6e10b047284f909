// TALVO_NFE.PKG_NOTA_FISCAL: the NF-e rows of outgoing invoices.
//
// GERAR_NFE(sequencial_nota_saida): the invoice's NF-e in typing ("D"),
// normal emission, model 55, with its number, series, value and access key;
// the invoice points at it (ID_NOTA_FISCAL). An invoice that already has one
// is refused, as is an unknown invoice.
// The NF-e of an outgoing invoice carries what its document text sends
// (PreencheNfeSaida): the nature of operation, the recipient as its client
// row stands, the freight modality and carrier of the load list, and the issue
// date and time in the company's time zone; the totals are its items' sums
// (GERAR_ITEM_NFE). Rules in database/packages/README.md, "The NF-e of an invoice".
//
// GERAR_NFE(nota, origem, regerar): the same for the origins "F" (billing's
// invoices) and "A" (invoices typed by hand, also TALVO_MAT.NOTA_SAIDA), and
// for "ES" (a purchase invoice TALVO_MAT.NOTA_ENTRADA: an entry NF-e, type 0,
// numbered by the invoice, pointing back through ORIGEM and SEQUENCIAL_NOTA)
// and "DS" (the incoming invoice of a client's return, made the same way);
// the other origins (cattle purchases, supplier returns) are refused. With regerar 1 a note that has its NF-e keeps it (key, number,
// situation, emission form) and gets its values again from the note.
//
// ATUALIZA_LINHA_DIGITAVEL(sequencial_romaneio, codigo_empresa): for each
// NF-e of the invoices of the load list's group (of that company) not yet
// authorised, cancelled or denied, LINHA_DIGITAVEL becomes the digitable
// lines of the invoice's titles to receive, in title-number order, separated
// by " / " (titles without a slip are left out; none leaves it empty).
//
// LINHA_DIGITAVEL_NOTA(id_nota_fiscal): the same lines for one NF-e, read
// afresh (Null when its invoice has no slip).
//
// SETARFORMAEMISSAO(p_id_nota, p_forma_emissao, p_justificativa): the NF-e's
// emission form; in a contingency form (any but 1) with the reason and the
// time it was entered, in the normal form without them. An unknown NF-e is
// refused.
//
// DENEGAR_NFE_FACADE(id_nota): the NF-e denied by the tax authority: its
// situation becomes "G". An unknown NF-e is refused.
//
// VALIDAREGRATRANSPORTADORA(id_nota): the carrier rule checked before an NF-e
// is sent: a note without transport (freight modality 9) names no carrier, and
// a named carrier has its CNPJ/CPF and state, which the document text carries.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/UtcOffset.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/fiscal/NFe.h"

namespace database::packages {

std::string ChaveAcessoNfe(const std::string& codigoUf, const std::string& aamm, const std::string& cnpj, int modelo,
                           int serie, int64_t numero, int formaEmissao, int64_t codigoNumerico) {
  std::string digitosCnpj;
  for (char ch : cnpj)
    if (ch >= '0' && ch <= '9') digitosCnpj += ch;
  if (digitosCnpj.size() < 14) digitosCnpj.insert(0, 14 - digitosCnpj.size(), '0');
  char corpo[64];
  std::snprintf(corpo, sizeof corpo, "%02d%4.4s%14.14s%02d%03d%09lld%d%08lld", std::atoi(codigoUf.c_str()),
                aamm.c_str(), digitosCnpj.c_str(), modelo % 100, serie % 1000,
                static_cast<long long>(numero % 1000000000), formaEmissao % 10,
                static_cast<long long>(codigoNumerico % 100000000));
  const std::string base(corpo);
  int soma = 0, peso = 2;
  for (auto it = base.rbegin(); it != base.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return base + std::to_string(resto < 2 ? 0 : 11 - resto);
}

namespace {

int64_t CodigoNumerico(int64_t numero, int64_t id) {
  // The numeric code only has to differ from the number; derived from both keys.
  int64_t codigo = (numero * 7919 + id * 104729) % 100000000;
  if (codigo == numero % 100000000) codigo = (codigo + 1) % 100000000;
  return codigo;
}

// The issue date and time of a note billed on `dia`: the company's time of
// day on that day, never later than the company's now (a billing date ahead of
// the company's clock is issued now: the authority refuses a future issue).
db::Value EmissaoNoFuso(const db::Value& dia, const std::string& fuso) {
  const double agora = db::NowAtOffset(fuso);
  if (dia.IsNull()) return db::Value(agora);
  const double d = std::floor(dia.AsFloat());
  const double emissao = d + (agora - std::floor(agora));
  // Whole seconds: the text gives hh:mm:ss.
  return db::Value(std::min(std::round(emissao * 86400.0), std::floor(agora * 86400.0)) / 86400.0);
}


// The NF-e of an incoming invoice: a purchase (origin "ES") or a client's return ("DS").
db::Value GerarNfeEntrada(db::Connection& c, const db::Value& nota, const std::string& origem, bool regerar) {
  const auto linhas = LinhasPacote(
      c,
      "SELECT NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA, NE.SERIE, NE.DATA_EMISSAO, NE.DATA_ENTRADA, NE.VALOR_TOTAL,"
      "       NE.TOTAL_PRODUTOS, NE.DESCONTOS, NE.DESPESAS_ACESSORIAS,"
      "       NVL(NE.ID_NOTA_FISCAL, (SELECT MIN(NF.ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL NF"
      "                                WHERE NF.ORIGEM = :origem AND NF.SEQUENCIAL_NOTA = NE.SEQUENCIAL_NOTA_ENTRADA))"
      "       ID_NOTA_FISCAL,"
      "       TO_CHAR(NE.DATA_EMISSAO, 'YYMM') AAMM, E.UF, NVL(E.CNPJ, E.CGC) CNPJ"
      "  FROM TALVO_MAT.NOTA_ENTRADA NE LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"
      " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota",
      {{"nota", nota}, {"origem", db::Value(origem)}});
  if (linhas.empty())
    db::RaiseApplicationError(20001, "Nota fiscal de entrada " + nota.AsString() + " não encontrada.");
  const LinhaPacote& n = linhas.front();
  if (!n.at("ID_NOTA_FISCAL").IsNull()) {
    if (!regerar)
      db::RaiseApplicationError(20001,
                                "A nota fiscal de entrada " + n.at("NOTA_ENTRADA").AsString() + " já possui NF-e.");
    c.ExecuteWith(
        "UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_TOTAL = :valor, TOTAL_PRODUTOS = :produtos, VALOR_DESCONTO = :desconto,"
        " DESPESAS_ACESSORIAS = :despesas, DATA_SAIDA_ENTRADA = :entrada WHERE ID_NOTA_FISCAL = :id",
        {{"valor", n.at("VALOR_TOTAL")}, {"produtos", n.at("TOTAL_PRODUTOS")}, {"desconto", n.at("DESCONTOS")},
         {"despesas", n.at("DESPESAS_ACESSORIAS")}, {"entrada", n.at("DATA_ENTRADA")}, {"id", n.at("ID_NOTA_FISCAL")}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :id WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                  {{"id", n.at("ID_NOTA_FISCAL")}, {"nota", nota}});
    return db::Value();
  }
  const int64_t id = ChaveLivre(c, "TALVO_NFE.SQ_NOTA_FISCAL", "TALVO_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL");
  const int64_t numero = n.at("NOTA_ENTRADA").AsInteger();
  const std::string chave =
      ChaveAcessoNfe(fiscal::codigoUF(n.at("UF").AsString()), n.at("AAMM").AsString(), n.at("CNPJ").AsString(), 55,
                     static_cast<int>(std::atoi(n.at("SERIE").AsString().c_str())), numero, 1,
                     CodigoNumerico(numero, id));
  c.ExecuteWith(
      "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, SEQUENCIAL_NOTA, NUMERO_DOCUMENTO,"
      " SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO, DATA_SAIDA_ENTRADA,"
      " TIPO_DOCUMENTO, VALOR_TOTAL, TOTAL_PRODUTOS, VALOR_DESCONTO, DESPESAS_ACESSORIAS)"
      " VALUES (:id, :empresa, :origem, :nota, :numero, :serie, '55', 'D', 1, :chave, :data, :entrada, 0, :valor,"
      " :produtos, :desconto, :despesas)",
      {{"id", id}, {"empresa", n.at("CODIGO_EMPRESA")}, {"origem", db::Value(origem)}, {"nota", nota}, {"numero", numero}, {"serie", n.at("SERIE")},
       {"chave", chave}, {"data", n.at("DATA_EMISSAO")}, {"entrada", n.at("DATA_ENTRADA")},
       {"valor", n.at("VALOR_TOTAL")}, {"produtos", n.at("TOTAL_PRODUTOS")}, {"desconto", n.at("DESCONTOS")},
       {"despesas", n.at("DESPESAS_ACESSORIAS")}});
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :id WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                {{"id", id}, {"nota", nota}});
  return db::Value();
}

db::Value GerarNfe(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value nota = a.empty() ? db::Value() : a[0];
  const std::string origem = a.size() > 1 && !a[1].IsNull() ? a[1].AsString() : "F";
  const bool regerar = a.size() > 2 && !a[2].IsNull() && a[2].AsFloat() == 1;
  if (origem == "ES" || origem == "DS") return GerarNfeEntrada(c, nota, origem, regerar);
  if (origem != "F" && origem != "A")
    db::RaiseApplicationError(20001, "A geração de NF-e da origem " + origem + " não está disponível.");
  const auto linhas = LinhasPacote(
      c,
      "SELECT NS.CODIGO_EMPRESA, NS.NOTA_SAIDA, NS.SERIE, NS.ESPECIE, NS.DATA_EMISSAO, NS.VALOR_TOTAL, NS.PESO_BRUTO,"
      "       NS.ID_NOTA_FISCAL, TO_CHAR(NS.DATA_EMISSAO, 'YYMM') AAMM, E.UF, NVL(E.CNPJ, E.CGC) CNPJ"
      "  FROM TALVO_MAT.NOTA_SAIDA NS LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});
  if (linhas.empty())
    db::RaiseApplicationError(20001, "Nota fiscal de saída " + nota.AsString() + " não encontrada.");
  const LinhaPacote& n = linhas.front();
  if (!n.at("ID_NOTA_FISCAL").IsNull()) {
    if (!regerar)
      db::RaiseApplicationError(20001, "A nota fiscal " + n.at("NOTA_SAIDA").AsString() + " já possui NF-e.");
    c.ExecuteWith(
        "UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_TOTAL = :valor, ESPECIE = :especie, PESO_BRUTO = :peso"
        " WHERE ID_NOTA_FISCAL = :id",
        {{"valor", n.at("VALOR_TOTAL")}, {"especie", n.at("ESPECIE")}, {"peso", n.at("PESO_BRUTO")},
         {"id", n.at("ID_NOTA_FISCAL")}});
    // Billing's own note is read again from its invoice; its issue stays (the key holds it).
    if (origem == "F") PreencheNfeSaida(c, n.at("ID_NOTA_FISCAL"), false);
    return db::Value();
  }
  const int64_t id = ChaveLivre(c, "TALVO_NFE.SQ_NOTA_FISCAL", "TALVO_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL");
  const int64_t numero = n.at("NOTA_SAIDA").AsInteger();
  const std::string chave =
      ChaveAcessoNfe(fiscal::codigoUF(n.at("UF").AsString()), n.at("AAMM").AsString(), n.at("CNPJ").AsString(), 55,
                     static_cast<int>(std::atoi(n.at("SERIE").AsString().c_str())), numero, 1,
                     CodigoNumerico(numero, id));
  // Billing's own NF-e keep no origin (it counts as "F"); a typed invoice's is marked "A".
  const bool digitada = origem == "A";
  c.ExecuteWith(
      "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO,"
      " SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO, ESPECIE, VALOR_TOTAL,"
      " ORIGEM, SEQUENCIAL_NOTA)"
      " VALUES (:id, :empresa, :nota, :numero, :serie, '55', 'D', 1, :chave, :data, :especie, :valor, :origem,"
      " :sequencial)",
      {{"id", id}, {"empresa", n.at("CODIGO_EMPRESA")}, {"nota", nota}, {"numero", numero}, {"serie", n.at("SERIE")},
       {"chave", chave}, {"data", n.at("DATA_EMISSAO")}, {"especie", n.at("ESPECIE")}, {"valor", n.at("VALOR_TOTAL")},
       {"origem", digitada ? db::Value("A") : db::Value()}, {"sequencial", digitada ? nota : db::Value()}});
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :id WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
                {{"id", id}, {"nota", nota}});
  PreencheNfeSaida(c, db::Value(id), true);
  return db::Value();
}

db::Value AtualizaLinhaDigitavel(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = a.size() > 0 ? a[0] : db::Value();
  const db::Value empresa = a.size() > 1 ? a[1] : db::Value();
  const auto notas = LinhasPacote(
      c,
      "SELECT NF.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA"
      "  FROM TALVO_VEN.ROMANEIO R"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
      " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :romaneio"
      "   AND NS.CODIGO_EMPRESA = :empresa"
      "   AND NVL(NF.SITUACAO, 'D') NOT IN ('A', 'C', 'G', 'R')"
      " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA",
      {{"romaneio", romaneio}, {"empresa", empresa}});
  for (const auto& n : notas) {
    const auto titulos = LinhasPacote(
        c,
        "SELECT T.LINHA_DIGITAVEL_BOLETO FROM TALVO_FIN.TITULO_RECEBER T"
        "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :nota AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL"
        " ORDER BY T.NUMERO_TITULO",
        {{"nota", n.at("SEQUENCIAL_NOTA_SAIDA")}});
    std::string linhas;
    for (const auto& t : titulos) linhas += (linhas.empty() ? "" : " / ") + t.at("LINHA_DIGITAVEL_BOLETO").AsString();
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :l WHERE ID_NOTA_FISCAL = :id",
                  {{"l", linhas.empty() ? db::Value() : db::Value(linhas)}, {"id", n.at("ID_NOTA_FISCAL")}});
  }
  return db::Value();
}

db::Value LinhaDigitavelNota(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.empty() ? db::Value() : a[0];
  const auto titulos = LinhasPacote(
      c,
      "SELECT T.LINHA_DIGITAVEL_BOLETO FROM TALVO_NFE.NOTA_FISCAL NF"
      "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"
      "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER"
      " WHERE NF.ID_NOTA_FISCAL = :id AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL"
      " ORDER BY T.NUMERO_TITULO",
      {{"id", id}});
  std::string linhas;
  for (const auto& t : titulos) linhas += (linhas.empty() ? "" : " / ") + t.at("LINHA_DIGITAVEL_BOLETO").AsString();
  return linhas.empty() ? db::Value() : db::Value(linhas);
}

db::Value SetarFormaEmissao(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.size() > 0 ? a[0] : db::Value();
  const db::Value forma = a.size() > 1 ? a[1] : db::Value();
  const db::Value justificativa = a.size() > 2 ? a[2] : db::Value();
  if (c.QueryValue("SELECT 1 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).IsNull())
    db::RaiseApplicationError(20001, "NF-e " + id.AsString() + " não encontrada.");
  const bool normal = forma.IsNull() || forma.AsFloat() == 1;
  c.ExecuteWith(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :forma,"
      " JUSTIFICATIVA_CONTINGENCIA = :justificativa, DATA_CONTINGENCIA = DECODE(:normal, 1, NULL, SYSDATE)"
      " WHERE ID_NOTA_FISCAL = :id",
      {{"forma", forma.IsNull() ? db::Value(1) : forma},
       {"justificativa", normal ? db::Value() : justificativa},
       {"normal", normal ? 1 : 0},
       {"id", id}});
  return db::Value();
}

db::Value DenegarNfeFacade(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.empty() ? db::Value() : a[0];
  if (c.QueryValue("SELECT 1 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).IsNull())
    db::RaiseApplicationError(20001, "NF-e " + id.AsString() + " não encontrada.");
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
  return db::Value();
}

db::Value ValidaRegraTransportadora(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.empty() ? db::Value() : a[0];
  const auto linhas = LinhasPacote(
      c,
      "SELECT NF.NUMERO_DOCUMENTO, NVL(NF.MODALIDADE_FRETE, 9) MODALIDADE, NF.SEQUENCIAL_TRANSPORTADORA,"
      "       T.SEQUENCIAL_TRANSPORTADORA TRANSPORTADORA, T.RAZAO_SOCIAL, TALVO.SO_NUMERO(T.CGC) DOCUMENTO, T.UF"
      "  FROM TALVO_NFE.NOTA_FISCAL NF"
      "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA"
      " WHERE NF.ID_NOTA_FISCAL = :id",
      {{"id", id}});
  if (linhas.empty()) db::RaiseApplicationError(20001, "NF-e " + id.AsString() + " não encontrada.");
  const LinhaPacote& n = linhas.front();
  if (n.at("SEQUENCIAL_TRANSPORTADORA").IsNull()) return db::Value();
  const std::string nota = n.at("NUMERO_DOCUMENTO").AsString();
  if (n.at("MODALIDADE").AsInteger() == 9)
    db::RaiseApplicationError(20001, "A nota " + nota +
                                         " está sem frete (modalidade 9) e não pode informar transportadora.");
  if (n.at("TRANSPORTADORA").IsNull())
    db::RaiseApplicationError(20001, "A transportadora " + n.at("SEQUENCIAL_TRANSPORTADORA").AsString() +
                                         " da nota " + nota + " não está cadastrada.");
  if (n.at("UF").IsNull() || (n.at("UF").AsString() != "EX" && n.at("DOCUMENTO").IsNull()))
    db::RaiseApplicationError(20001, "A transportadora " + n.at("RAZAO_SOCIAL").AsString() + " da nota " + nota +
                                         " está sem CNPJ/CPF ou UF.");
  return db::Value();
}

}  // namespace

// The document text's own values of an outgoing invoice's NF-e, from the
// invoice, its client, its category, its items and its load list.
void PreencheNfeSaida(db::Connection& c, const db::Value& id, bool comEmissao) {
  const auto linhas = LinhasPacote(
      c,
      "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.DATA_EMISSAO, NS.CODIGO_CLIENTE, NS.SEQUENCIAL_CATEGORIA_PEDIDO,"
      "       NS.PESO_LIQUIDO, NS.PESO_BRUTO,"
      // The issuing state's offset now, by its zone and summer rule; the state row's fixed one for a
      // state the zone table does not know.
      "       NVL(TALVO.FUSO_HORARIO_UF(E.UF), NVL(EST.FUSO_HORARIO, '-03:00')) FUSO, CL.UF,"
      "       SUBSTR(NVL(NVL((SELECT MIN(N.NOME) FROM TALVO_MAT.NATUREZA_OPERACAO N"
      "                        WHERE N.CODIGO_NATUREZA_OPERACAO ="
      "                              (SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "                                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)),"
      "                      (SELECT MIN(N.NOME) FROM TALVO_MAT.NATUREZA_OPERACAO N"
      "                        WHERE N.CODIGO_NATUREZA_OPERACAO = CP.CODIGO_NATUREZA_OPERACAO)),"
      "                  NVL(CP.DESCRICAO, 'VENDA')), 1, 60) NATUREZA,"
      "       NVL(NS.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA) TRANSPORTADORA,"
      "       R.SEQUENCIAL_ROMANEIO, R.CODIGO_MODALIDADE_FRETE"
      "  FROM TALVO_NFE.NOTA_FISCAL NF"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_MAT.ESTADO EST ON EST.UF = E.UF"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
      "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
      " WHERE NF.ID_NOTA_FISCAL = :id",
      {{"id", id}});
  if (linhas.empty()) return;
  const LinhaPacote& n = linhas.front();
  // Freight: the load list's modality (a carrier named: 0, by the sender, when it has
  // none; no carrier: 9, no transport); a note without transport names no carrier.
  const db::Value transportadora = n.at("TRANSPORTADORA");
  int64_t modalidade = !n.at("CODIGO_MODALIDADE_FRETE").IsNull() ? n.at("CODIGO_MODALIDADE_FRETE").AsInteger()
                       : transportadora.IsNull()                  ? 9
                                                                  : 0;
  if (modalidade < 0 || modalidade > 9) modalidade = transportadora.IsNull() ? 9 : 0;
  const bool exterior = n.at("UF").AsString() == "EX";
  const auto destinatarios = LinhasPacote(
      c,
      "SELECT CL.RAZAO_SOCIAL,"
      // abroad the foreign identification, sent only with the 5 to 20 characters it must have
      "       CASE WHEN :exterior = 0 THEN TALVO.SO_NUMERO(CL.CGC)"
      "            WHEN LENGTH(TRIM(CL.CGC)) BETWEEN 5 AND 20 THEN TRIM(CL.CGC) END DOCUMENTO, CL.ENDERECO, NVL(TRIM(CL.NUMERO), 'S/N') NUMERO,"
      "       CL.BAIRRO, CASE WHEN :exterior = 1 THEN 'EXTERIOR' ELSE CL.CIDADE END CIDADE, CL.UF,"
      "       TALVO.SO_NUMERO(CL.CEP) CEP, TALVO.SO_NUMERO(CL.FONE) FONE,"
      "       CASE WHEN :exterior = 1 OR UPPER(TRIM(CL.INSCRICAO_ESTADUAL)) = 'ISENTO' THEN NULL"
      "            ELSE TALVO.SO_NUMERO(CL.INSCRICAO_ESTADUAL) END IE,"
      "       CASE WHEN :exterior = 1 THEN 9 WHEN UPPER(TRIM(CL.INSCRICAO_ESTADUAL)) = 'ISENTO' THEN 2"
      "            WHEN TALVO.SO_NUMERO(CL.INSCRICAO_ESTADUAL) IS NULL THEN 9 ELSE 1 END INDICADOR_IE,"
      "       CL.E_MAIL,"
      "       CASE WHEN :exterior = 1 THEN 9999999 ELSE"
      "         NVL((SELECT MAX(NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)) FROM TALVO_FIN.CIDADE CI"
      "               WHERE UPPER(CI.DESCRICAO) = UPPER(CL.CIDADE) AND CI.UF = CL.UF),"
      "             (SELECT MAX(NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)) FROM TALVO_FIN.CIDADE CI"
      "               WHERE CI.ID_CIDADE = CL.CODIGO_CIDADE)) END MUNICIPIO,"
      // the country as the fiscal documents number it: the central bank's code (-1 in the registry: none)
      "       CASE WHEN :exterior = 1 THEN (SELECT MAX(NULLIF(PA.CODIGO_BACEN, -1)) FROM TALVO_VEN.ENTIDADE EN"
      "                                       JOIN TALVO_FIS.PAIS PA ON PA.ID_PAIS = EN.ID_PAIS"
      "                                      WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE) ELSE 1058 END PAIS,"
      "       CASE WHEN :exterior = 1 THEN (SELECT MAX(UPPER(PA.DESCRICAO)) FROM TALVO_VEN.ENTIDADE EN"
      "                                       JOIN TALVO_FIS.PAIS PA ON PA.ID_PAIS = EN.ID_PAIS"
      "                                      WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE) ELSE 'BRASIL' END NOME_PAIS"
      "  FROM TALVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :cliente",
      {{"exterior", exterior ? 1 : 0}, {"cliente", n.at("CODIGO_CLIENTE")}});
  LinhaPacote d;
  if (!destinatarios.empty()) d = destinatarios.front();
  auto col = [&d](const char* k) { const auto it = d.find(k); return it == d.end() ? db::Value() : it->second; };
  c.ExecuteWith(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET"
      " NATUREZA_OPERACAO = :natureza, CATEGORIA = :categoria, ID_ENTIDADE_DEST = :cliente,"
      " MODALIDADE_FRETE = :modalidade, SEQUENCIAL_TRANSPORTADORA = :transportadora,"
      " NOME_DEST = :nome, CNPJ_CPF_DEST = :documento, LOGRADOURO_DEST = :endereco, NUMERO_DEST = :numero,"
      " BAIRRO_DEST = :bairro, MUNICIPIO_DEST = :cidade, UF_DEST = :uf, CEP_DEST = :cep, TELEFONE_DEST = :fone,"
      " INSCRICAO_ESTADUAL_DEST = :ie, IDENTIFICACAO_IE_DESTINATARIO = :indicador, EMAIL_DEST = :email,"
      " CODIGO_MUNICIPIO_DEST = :municipio, CODIGO_PAIS_DEST = :pais, PAIS_DEST = :nome_pais,"
      " PESO_LIQUIDO = :liquido, PESO_BRUTO = NVL(:bruto, PESO_BRUTO)"
      " WHERE ID_NOTA_FISCAL = :id",
      {{"natureza", n.at("NATUREZA")}, {"categoria", n.at("SEQUENCIAL_CATEGORIA_PEDIDO")},
       {"cliente", n.at("CODIGO_CLIENTE")}, {"modalidade", modalidade},
       {"transportadora", modalidade == 9 ? db::Value() : transportadora}, {"nome", col("RAZAO_SOCIAL")},
       {"documento", col("DOCUMENTO")}, {"endereco", col("ENDERECO")}, {"numero", col("NUMERO")},
       {"bairro", col("BAIRRO")}, {"cidade", col("CIDADE")}, {"uf", col("UF")}, {"cep", col("CEP")},
       {"fone", col("FONE")}, {"ie", col("IE")}, {"indicador", col("INDICADOR_IE")}, {"email", col("E_MAIL")},
       {"municipio", col("MUNICIPIO")}, {"pais", col("PAIS")}, {"nome_pais", col("NOME_PAIS")},
       {"liquido", n.at("PESO_LIQUIDO")}, {"bruto", n.at("PESO_BRUTO")}, {"id", id}});
  if (comEmissao) {
    const db::Value emissao = EmissaoNoFuso(n.at("DATA_EMISSAO"), n.at("FUSO").AsString());
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET DATA_EMISSAO = :d, DATA_SAIDA_ENTRADA = :d WHERE ID_NOTA_FISCAL = :id",
                  {{"d", emissao}, {"id", id}});
    // The key carries the issue's year and month: a note billed on the server's first day of a month
    // while the company's clock is still on the month before is issued then, and its key says so.
    const std::string chave = c.QueryValue("SELECT CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                                           {{"id", id}}).AsString();
    const db::DateParts p = db::DecodeDateTime(emissao.AsFloat());
    char aamm[8];
    std::snprintf(aamm, sizeof aamm, "%02d%02d", p.year % 100, p.month);
    long long modelo = 0, serie = 0, numero = 0, forma = 0, codigo = 0;
    if (chave.size() == 44 && chave.compare(2, 4, aamm) != 0 && db::TryStrToInt(chave.substr(20, 2), modelo) &&
        db::TryStrToInt(chave.substr(22, 3), serie) && db::TryStrToInt(chave.substr(25, 9), numero) &&
        db::TryStrToInt(chave.substr(34, 1), forma) && db::TryStrToInt(chave.substr(35, 8), codigo))
      c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :k WHERE ID_NOTA_FISCAL = :id",
                    {{"k", ChaveAcessoNfe(chave.substr(0, 2), aamm, chave.substr(6, 14), static_cast<int>(modelo),
                                          static_cast<int>(serie), numero, static_cast<int>(forma), codigo)},
                     {"id", id}});
  }
}

void RegisterPkgNotaFiscal() {
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValidaRegraTransportadora(c, a); });
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return DenegarNfeFacade(c, a); });
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return LinhaDigitavelNota(c, a); });
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return SetarFormaEmissao(c, a); });
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GerarNfe(c, a); });
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaLinhaDigitavel(c, a); });
}

}  // namespace database::packages
