// The last step of the demo: every outgoing NF-e the seeds wrote by hand is
// made one the tax authority accepts, as billing makes its own. The header the
// text sends, from the invoice as billing writes it, where a seed left it out;
// the items' ICMS situation where none was given (not taxed, as the text rows
// of the demo's own notes), totals as the items' sums; an issue date (with its
// time) where a seed left none, a key of the note's own company and
// month whose numeric code is not its number, and each item's CFOP in the
// family of its operation with the digit of the note's destination.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/NFe.h"

namespace database::demo {

// Repairs the chosen notes in steps that depend on each other: issuers first, then headers, items,
// totals and issue dates, then the keys, which are made from the issuer's number and the month of
// issue, and last the CFOP and the invoices' status. Most columns are filled through NVL, so a
// value a seed gave is kept, and a key that already fits is left as it is. The function can
// therefore run for a few notes from one seed and again for all of them.
void SeedNFeAutoridade(db::Connection& c, const std::string& algumas) {
  // The filter shared by the statements below, which must give the notes table the alias NF. A
  // null model counts as 55 and a null type as outgoing. The caller's condition is raw SQL over
  // NF, put in brackets so that an OR inside it cannot widen the selection; an empty one selects
  // all outgoing NF-e.
  const std::string saidas =
      std::string("NVL(NF.MODELO_DOCUMENTO, '55') = '55' AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND NF.SEQUENCIAL_NOTA_SAIDA "
                  "IS NOT NULL"
                  // service invoices (NFS-e) are the city's, not the NF-e's
                  " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA NSE WHERE NSE.SEQUENCIAL_NOTA_SAIDA = "
                  "NF.SEQUENCIAL_NOTA_SAIDA AND NSE.ESPECIE = 'NFSE')") +
      (algumas.empty() ? std::string() : " AND (" + algumas + ")");
  // The issuers: every company with an outgoing NF-e has its number, registration, address,
  // municipality code and the text's layout and program version.
  const char* const emitentes =
      "CODIGO_EMPRESA IN (SELECT NF.CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL NF WHERE NVL(NF.MODELO_DOCUMENTO, '55') "
      "= '55' AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND NF.SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND NOT EXISTS (SELECT 1 "
      "FROM TALVO_MAT.NOTA_SAIDA NSE WHERE NSE.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA AND NSE.ESPECIE = 'NFSE'))";
  // Covers every issuer, whatever notes the caller chose. The CASE for CNPJ has no ELSE, so a
  // company other than 4 without a CNPJ stays null. The municipality is looked up in steps: its
  // own code, then the town table by name and state, then the three towns listed, else null.
  c.Execute(std::string("UPDATE TALVO_FIS.EMPRESA SET CNPJ = NVL(CNPJ, CASE CODIGO_EMPRESA WHEN 4 THEN '11222333000424' "
                        "END), INSCRICAO_ESTADUAL = NVL(INSCRICAO_ESTADUAL, '00100000' || LPAD(CODIGO_EMPRESA, 2, '0')), "
                        "ENDERECO = NVL(ENDERECO, 'Rodovia BR-163, Km 12'), NUMERO = NVL(NUMERO, 'S/N'), "
                        "BAIRRO = NVL(BAIRRO, 'Distrito Industrial'), CEP = NVL(CEP, CASE UPPER(CIDADE) "
                        "WHEN 'DOURADOS' THEN '79800000' WHEN 'TRÊS LAGOAS' THEN '79600000' "
                        "WHEN 'CAMPO GRANDE' THEN '79000000' ELSE '14000000' END), "
                        "CODIGO_MUNICIPIO = NVL(CODIGO_MUNICIPIO, NVL((SELECT MAX(NVL(CI.CODIGO_MUNICIPIO_IBGE, "
                        "CI.CODIGO_MUNICIPIO)) FROM TALVO_FIN.CIDADE CI WHERE UPPER(CI.DESCRICAO) = "
                        "UPPER(TALVO_FIS.EMPRESA.CIDADE) AND CI.UF = TALVO_FIS.EMPRESA.UF), "
                        "CASE UPPER(CIDADE) WHEN 'DOURADOS' THEN 5003702 WHEN 'TRÊS LAGOAS' THEN 5008305 "
                        "WHEN 'CAMPO GRANDE' THEN 5002704 END)) WHERE ") +
            emitentes);
  // A statement of its own because the right-hand sides of an UPDATE see the old values: within
  // the previous one, CGC could not have copied a CNPJ filled in at the same moment.
  c.Execute(std::string("UPDATE TALVO_FIS.EMPRESA SET CGC = NVL(CGC, CNPJ) WHERE ") + emitentes);
  // The "E." joins onto the text of emitentes, which therefore has to begin with the column name.
  // Companies that already have a row are skipped here and get their empty versions filled by the
  // next statement.
  c.Execute(std::string("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE, VERSAO_XML, "
                        "VERSAO_PROCEDIMENTO) SELECT E.CODIGO_EMPRESA, 2, '4.00', 'Talvo 6.0' FROM TALVO_FIS.EMPRESA E "
                        "WHERE E.") +
            emitentes +
            " AND NOT EXISTS (SELECT 1 FROM TALVO_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)");
  c.Execute(std::string("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = NVL(VERSAO_XML, '4.00'), "
                        "VERSAO_PROCEDIMENTO = NVL(VERSAO_PROCEDIMENTO, 'Talvo 6.0') WHERE ") +
            emitentes);

  // The ids are gathered first and worked on later, so the query over the notes is finished before
  // the same rows are changed.
  std::vector<int64_t> semCabecalho, todas;
  {
    // A note counts as lacking its header when the nature of operation, or the recipient's state,
    // street or municipality code is null. A recipient abroad (state 'EX') may lack the
    // municipality code.
    auto st = c.Prepare(std::string("SELECT NF.ID_NOTA_FISCAL, CASE WHEN NF.NATUREZA_OPERACAO IS NULL OR "
                                    "NF.UF_DEST IS NULL OR NF.LOGRADOURO_DEST IS NULL OR "
                                    "(NF.CODIGO_MUNICIPIO_DEST IS NULL AND NF.UF_DEST <> 'EX') THEN 1 ELSE 0 END "
                                    "FROM TALVO_NFE.NOTA_FISCAL NF WHERE ") +
                        saidas + " ORDER BY NF.ID_NOTA_FISCAL");
    while (st.Step()) {
      todas.push_back(st.Column(0).AsInteger());
      if (st.Column(1).AsInteger() == 1) semCabecalho.push_back(st.Column(0).AsInteger());
    }
  }
  // Runs for the incomplete notes alone, and before the items are looked at, so that the fallback
  // line below goes just to notes still without items after it.
  for (int64_t id : semCabecalho) packages::PreencheNfeSaida(c, db::Value(id), false);
  // A note a seed left without items gets one line of its value.
  c.Execute(std::string("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, "
                        "CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                        "SELECT TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, NF.ID_NOTA_FISCAL, 1, '1001', "
                        "'CARNE BOVINA CONGELADA', '02023000', '5101', 'KG', 1, NVL(NF.VALOR_TOTAL, 0), "
                        "NVL(NF.VALOR_TOTAL, 0) FROM TALVO_NFE.NOTA_FISCAL NF WHERE ") +
            saidas +
            " AND NOT EXISTS (SELECT 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)");
  // A missing CFOP is taken from the outgoing item the line points to, or is 5101 when there is
  // none. The first digit is settled at the end, by the destination. A missing quantity becomes 1
  // here, which the unit price below builds on.
  c.Execute(std::string("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_PRODUTO = NVL(CODIGO_PRODUTO, "
                        "TO_CHAR(NVL(NUMERO_ITEM, 1))), DESCRICAO = NVL(DESCRICAO, 'MERCADORIA'), "
                        "UNIDADE = NVL(UNIDADE, 'UN'), QUANTIDADE = NVL(QUANTIDADE, 1), "
                        "CFOP = NVL(CFOP, NVL((SELECT MAX(ISP.CODIGO_NATUREZA_OPERACAO) FROM "
                        "TALVO_VEN.ITEM_SAIDA_PRODUTO ISP WHERE ISP.ID_ITEM_SAIDA_PRODUTO = "
                        "TALVO_NFE.ITEM_NOTA_FISCAL.ID_ITEM_SAIDA_PRODUTO), '5101')) "
                        "WHERE ID_NOTA_FISCAL IN (SELECT NF.ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL NF WHERE ") +
            saidas + ")");
  // A missing unit price is the total divided by the quantity, to six decimals: 100 over 3 gives
  // 33.333333. A quantity of zero gives a price of 0 instead of a division by zero. The total
  // needs its NVL again inside the division, as the expression sees the value from before this
  // UPDATE.
  c.Execute(std::string("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = "
                        "NVL(CODIGO_SITUACAO_TRIBUTARIA, '041'), CST_PIS = NVL(CST_PIS, '08'), "
                        "VALOR_TOTAL = NVL(VALOR_TOTAL, 0), VALOR_UNITARIO = NVL(VALOR_UNITARIO, CASE WHEN "
                        "NVL(QUANTIDADE, 0) > 0 THEN ROUND(NVL(VALOR_TOTAL, 0) / QUANTIDADE, 6) ELSE 0 END), "
                        "NCM = NVL(NCM, NVL((SELECT MAX(PR.NCM) FROM TALVO_VEN.PRODUTO PR "
                        "WHERE PR.CODIGO_PRODUTO = TALVO_NFE.ITEM_NOTA_FISCAL.CODIGO_PRODUTO), '02011000')), "
                        "CST_COFINS = NVL(CST_COFINS, '08') WHERE ID_NOTA_FISCAL IN (SELECT NF.ID_NOTA_FISCAL FROM "
                        "TALVO_NFE.NOTA_FISCAL NF WHERE ") +
            saidas + ")");
  for (int64_t id : todas) {
    // Finds a row when the note has items and its product total differs from their sum. The -1
    // makes a null total count as different; a note without items yields no row and is left alone.
    const db::Value difere = c.QueryValue(
        "SELECT 1 FROM TALVO_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :i AND EXISTS (SELECT 1 FROM "
        "TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) AND NVL(NF.TOTAL_PRODUTOS, -1) <> "
        "(SELECT SUM(NVL(I.VALOR_TOTAL, 0)) FROM TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)",
        {{"i", id}});
    // Totals are made again just for the notes that differ, so those a seed wrote consistently
    // keep their figures.
    if (!difere.IsNull()) packages::TotaisNfeSaida(c, db::Value(id));
  }
  // Issued at 08:00 of the outgoing note's day; on the demo's own day, no later than its making.
  const double hoje = Hoje(c);
  // The day of the outgoing invoice, or today when the invoice or its date is missing. The text
  // refers to the row being updated by the full table name, so it fits only into an UPDATE of that
  // table.
  const std::string dia =
      "NVL((SELECT TRUNC(NS.DATA_EMISSAO) FROM TALVO_MAT.NOTA_SAIDA NS "
      "      WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), :hoje)";
  // Dates are counted in days, so 8 / 24 adds eight hours. It has to run before the keys are made,
  // as they take year and month from this date.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET DATA_EMISSAO = CASE WHEN " + dia + " = :hoje THEN :horaHoje ELSE " +
                    dia + " + 8 / 24 END "
                    "WHERE DATA_EMISSAO IS NULL AND ID_NOTA_FISCAL IN (SELECT NF.ID_NOTA_FISCAL FROM "
                    "TALVO_NFE.NOTA_FISCAL NF WHERE " +
                    saidas + ")",
                {DataParam("hoje", hoje), DataParam("horaHoje", NaHora(c, hoje, 8))});
  // Keys: of the issuer, the month of issue, and a numeric code other than the number.
  struct Chave {
    // The series is text in the table and a number here, to be padded to three digits for the
    // comparison and passed on to the key.
    int64_t id, numero, serie, forma;
    // The key as it stands, empty when there is none, and the parts a right one must show: aamm is
    // two digits of the year and two of the month, cnpj has its punctuation removed.
    std::string chave, uf, aamm, cnpj;
  };
  std::vector<Chave> notas;
  {
    // Notes without a number are left out, since a key cannot be made for them. The issuer's
    // number is CNPJ, or CGC where that is null, which is why the companies were completed first.
    auto st = c.Prepare(std::string("SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NVL(NF.SERIE_DOCUMENTO, '1'), "
                                    "NVL(NF.FORMA_EMISSAO, 1), NF.CHAVE_ACESSO, E.UF, TO_CHAR(NF.DATA_EMISSAO, 'YYMM'), "
                                    "TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)) "
                                    "FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E "
                                    "ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA WHERE NF.NUMERO_DOCUMENTO IS NOT NULL AND ") +
                        saidas);
    while (st.Step())
      notas.push_back({st.Column(0).AsInteger(), st.Column(1).AsInteger(),
                       std::atoll(st.Column(2).AsString().c_str()), st.Column(3).AsInteger(),
                       st.Column(4).IsNull() ? "" : st.Column(4).AsString(), st.Column(5).AsString(),
                       st.Column(6).AsString(), st.Column(7).AsString()});
  }
  for (const Chave& n : notas) {
    char numero[16];
    // Padded as the key holds them: number 1321 becomes "000001321" and series 1 becomes "001".
    // The remainders keep the digits within these widths and within the buffers.
    std::snprintf(numero, sizeof numero, "%09lld", static_cast<long long>(n.numero % 1000000000));
    char serie[8];
    std::snprintf(serie, sizeof serie, "%03lld", static_cast<long long>(n.serie % 1000));
    // The length is tested first, so the cuts after it stay within the text. By position the key
    // holds state (0), year and month (2), issuer (6), series (22), number (25), form of issue
    // (34) and numeric code (35). The last test wants that code to differ from the number's last
    // eight digits, "00001321" for note 1321.
    const bool boa = n.chave.size() == 44 && fiscal::isValidAccessKey(n.chave) &&
                     n.chave.substr(0, 2) == fiscal::codigoUF(n.uf) && n.chave.substr(2, 4) == n.aamm &&
                     n.chave.substr(6, 14) == n.cnpj && n.chave.substr(22, 3) == serie &&
                     n.chave.substr(25, 9) == numero && n.chave[34] == static_cast<char>('0' + n.forma % 10) &&
                     n.chave.substr(35, 8) != std::string(numero).substr(1);
    // A fitting key is kept, so a later run does not change it and the XML that names it still
    // matches.
    if (boa) continue;
    // Computed from number and id instead of drawn at random, so the same note gets the same code
    // on each run. Number 1321 with id 8891 gives 941606538, of which the last eight digits
    // remain: 41606538.
    int64_t codigo = (n.numero * 7919 + n.id * 104729) % 100000000;
    // If the code happens to equal the number it moves on by one; the remainder turns 99999999
    // plus one back into 0, which keeps it to eight digits.
    if (codigo == n.numero % 100000000) codigo = (codigo + 1) % 100000000;
    const std::string chave = packages::ChaveAcessoNfe(fiscal::codigoUF(n.uf), n.aamm, n.cnpj, 55,
                                                       static_cast<int>(n.serie), n.numero,
                                                       static_cast<int>(n.forma), codigo);
    // n.chave still holds the old key after this update, and the replacement below needs it to
    // find the old text in the stored XML. A note that had no key has nothing to replace.
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :k WHERE ID_NOTA_FISCAL = :i",
                  {{"k", chave}, {"i", n.id}});
    // An authorised note's stored XML names its key.
    if (!n.chave.empty())
      c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = REPLACE(XML_NFE, :velha, :nova), "
                    "ARQUIVO_NFE = REPLACE(ARQUIVO_NFE, :velha, :nova) WHERE ID_NOTA_FISCAL = :i",
                    {{"velha", n.chave}, {"nova", chave}, {"i", n.id}});
  }
  // CFOP: the family of the operation, the digit of the destination.
  c.Execute(std::string(
                "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CFOP = "
                "(SELECT CASE WHEN NVL(NF.UF_DEST, ' ') = 'EX' THEN '7' WHEN NF.UF_DEST IS NULL OR NF.UF_DEST = E.UF "
                "             THEN '5' ELSE '6' END "
                "   FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
                "  WHERE NF.ID_NOTA_FISCAL = TALVO_NFE.ITEM_NOTA_FISCAL.ID_NOTA_FISCAL) || SUBSTR(CFOP, 2) "
                "WHERE LENGTH(CFOP) = 4 AND SUBSTR(CFOP, 1, 1) IN ('5', '6', '7') AND ID_NOTA_FISCAL IN "
                "(SELECT NF.ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL NF WHERE ") +
            saidas + ")");
  // An authorised note's outgoing invoice is issued, as its authorisation marks it: billing
  // counts it among its load list's authorised notes and lists it as printed.
  c.Execute(std::string("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE NVL(SITUACAO, 'G') NOT IN ('I', 'C', 'R') "
                        "AND SEQUENCIAL_NOTA_SAIDA IN (SELECT NF.SEQUENCIAL_NOTA_SAIDA FROM TALVO_NFE.NOTA_FISCAL NF "
                        "WHERE NF.SITUACAO = 'A' AND ") +
            saidas + ")");
}


// Builds a short authorised XML from what the NF-e row and its items hold, and stores it over any
// XML and protocol already there. The id is the NF-e's own, not the outgoing invoice's. The key
// must exist by then, so SeedNFeAutoridade runs first.
void SeedXmlAutorizado(db::Connection& c, int64_t nota, const std::string& emitente) {
  // Reads one value of this note as text; a null, or a query that finds nothing, becomes an empty
  // string, so a missing name leaves an empty element in the XML.
  auto texto = [&](const char* sql) {
    const db::Value v = c.QueryValue(sql, {{"s", nota}});
    return v.IsNull() ? std::string() : v.AsString();
  };
  const std::string chave = texto("SELECT CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s");
  const std::string numero = texto("SELECT NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s");
  // Number 1321 gives "1501321000001". With its prefix 150 it stays out of the count
  // UltimaContagemProtocolo makes, which looks at protocols beginning with 135.
  const std::string protocolo = "150" + numero + "000001";
  const std::string data =
      texto("SELECT TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD') FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s");
  const std::string destinatario = texto("SELECT NOME_DEST FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s");
  const std::string produto = texto("SELECT MIN(DESCRICAO) FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s");
  const db::Value q = c.QueryValue("SELECT MIN(QUANTIDADE) FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :s",
                                   {{"s", nota}});
  // The fraction is cut off, not rounded: 820.5 is written as 820. Without items it is 0.
  const std::string quantidade = std::to_string(q.IsNull() ? 0 : static_cast<int64_t>(q.AsFloat()));
  // State 50, MS and series 1 are fixed in the text, so it suits notes of that state and series.
  // The issuer's number is cut from the key, which throws std::out_of_range if the key has fewer
  // than six characters.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
      "versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF><natOp>VENDA DE "
      "PRODUÇÃO DO ESTABELECIMENTO</natOp><mod>55</mod><serie>1</serie><nNF>" + numero + "</nNF><dhEmi>" + data +
      "T08:00:00-04:00</dhEmi><tpNF>1</tpNF><tpAmb>2</tpAmb></ide><emit><CNPJ>" + chave.substr(6, 14) +
      "</CNPJ><xNome>" + emitente + "</xNome><UF>MS</UF></emit><dest><xNome>" + destinatario +
      "</xNome></dest><det nItem=\"1\"><prod><cProd>1001</cProd><xProd>" + produto + "</xProd><qCom>" + quantidade +
      "</qCom></prod></det></infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave +
      "</chNFe><dhRecbto>" + data + "T08:05:00-04:00</dhRecbto><nProt>" + protocolo +
      "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
  // Both XML columns get the same text. The protocol matters beyond this row:
  // WriteDemoAuthorityBook lists authorised notes that have one.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = :x, ARQUIVO_NFE = :x, PROTOCOLO = :p "
                "WHERE ID_NOTA_FISCAL = :s",
                {{"x", xml}, {"p", protocolo}, {"s", nota}});
}

}  // namespace database::demo

namespace database {

// The authority numbers its protocols "135" and a 12-digit count: its count
// goes on after the highest protocol of that shape the database holds, on its
// notes, their cancellations, the CT-e and the MDF-e, so no new document takes
// a protocol an old one carries.
static long long UltimaContagemProtocolo(db::Connection& c) {
  // Stays 0 when no protocol has the expected shape.
  long long maior = 0;
  for (const char* sql : {"SELECT PROTOCOLO FROM TALVO_NFE.NOTA_FISCAL", "SELECT PROTOCOLO_CANCELAMENTO FROM TALVO_NFE.NOTA_FISCAL",
                          "SELECT NUMERO_PROTOCOLO FROM TALVO_FIS.CTE", "SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM TALVO_FIS.CTE",
                          "SELECT NUMERO_PROTOCOLO FROM TALVO_FIS.MDFE"}) {
    auto st = c.Prepare(sql);
    while (st.Step()) {
      if (st.Column(0).IsNull()) continue;
      std::string p = st.Column(0).AsString();
      // Spaces at both ends are removed before the length is tested. A text of spaces alone
      // becomes empty and fails that test.
      p.erase(0, p.find_first_not_of(' '));
      p.erase(p.find_last_not_of(' ') + 1);
      long long contagem = 0;
      // "135000000000042" counts as 42. The text must have 15 characters, begin with 135 and have
      // a number in the rest; anything else is passed over without an error.
      if (p.size() == 15 && p.rfind("135", 0) == 0 && db::TryStrToInt(p.substr(3), contagem) && contagem > maior)
        maior = contagem;
    }
  }
  return maior;
}

// Writes the fake authority's records as lines of fields separated by tabs: first the protocol
// count to go on from, then one line for each authorised NF-e with key, identity, protocol and
// time. It reads what the seeds left, so it belongs after them.
void WriteDemoAuthorityBook(db::Connection& c, const std::string& file) {
  std::string livro = "sequencia\t" + std::to_string(UltimaContagemProtocolo(c)) + "\n";
  // The time falls back on the issue date when no authorisation date is stored. The length test on
  // the key guarantees that the cut of the issuer's number below finds its 14 characters.
  auto st = c.Prepare(
      "SELECT NF.CHAVE_ACESSO, TO_NUMBER(NVL(NF.SERIE_DOCUMENTO, '1')), NF.NUMERO_DOCUMENTO, NF.PROTOCOLO,"
      "       TO_CHAR(NVL(NF.DATA_AUTORIZACAO, NF.DATA_EMISSAO), 'YYYY-MM-DD') || 'T' ||"
      "       TO_CHAR(NVL(NF.DATA_AUTORIZACAO, NF.DATA_EMISSAO), 'HH24:MI:SS') || '-03:00'"
      "  FROM TALVO_NFE.NOTA_FISCAL NF"
      " WHERE NF.SITUACAO = 'A' AND NVL(NF.MODELO_DOCUMENTO, '55') = '55' AND NF.PROTOCOLO IS NOT NULL"
      "   AND LENGTH(NF.CHAVE_ACESSO) = 44"
      " ORDER BY NF.ID_NOTA_FISCAL");
  while (st.Step()) {
    const std::string chave = st.Column(0).AsString();
    // The third field identifies the note by issuer, series and number joined with bars, so note
    // 1321 of series 1 ends in "|1|1321".
    livro += "nfe\t" + chave + "\t" + chave.substr(6, 14) + "|" + std::to_string(st.Column(1).AsInteger()) + "|" +
             std::to_string(st.Column(2).AsInteger()) + "\t" + st.Column(3).AsString() + "\t" + st.Column(4).AsString() +
             "\t0\t\t\n";
  }
  const std::filesystem::path destino(file);
  // A bare file name has no parent path, and then there is no folder to create.
  if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path());
  // The temporary file lies beside the target, so the rename stays within one folder and does not
  // have to copy.
  const std::string temporario = file + ".tmp";
  {
    // Binary mode keeps the line ends as written, and truncation drops what an interrupted run may
    // have left. The block closes the file before it is renamed.
    std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
    f << livro;
    // Flushing brings a failed write, such as a full disk, to light here; the exception then
    // leaves the previous book untouched.
    if (!f.flush()) throw std::runtime_error("não foi possível gravar " + temporario);
  }
  // The book gets its final name once it is completely written, so a reader does not meet half a
  // file under that name.
  std::filesystem::rename(temporario, destino);
}

}  // namespace database
