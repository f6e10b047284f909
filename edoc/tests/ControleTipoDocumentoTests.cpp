// The readers of the tax authority's replies, on replies shaped like the
// samples of the published NF-e 4.00, CT-e 3.00 and MDF-e 3.00 manuals, and
// the small routines around them.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "edoc/U_ControleTipoDocumento.h"

namespace {

// Binary mode hands over the bytes and line ends as stored, which matters because the XML a reader
// keeps is compared with this text. A file that cannot be opened gives an empty string rather than
// an error. The readers leave their record unchanged for an empty text, so a wrong name shows up
// as failed field expectations.
std::string Fixture(const std::string& nome) {
  std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/" + nome, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The record's text fields by name, for the expectations of the table.
std::string Campo(const TRetornoManager& r, const std::string& nome) {
  // Pointers to members let the table test read a field by its name; the map is built on the first
  // call and reused. A new field has to be entered both here and in kCampos: without the entry
  // here at() throws std::out_of_range, and without the one there the field is not compared.
  static const std::map<std::string, std::string TRetornoManager::*> campos = {
      {"recibo", &TRetornoManager::recibo},
      {"protocolo", &TRetornoManager::protocolo},
      {"chaveAcesso", &TRetornoManager::chaveAcesso},
      {"codigoRetorno", &TRetornoManager::codigoRetorno},
      {"descricaoRetorno", &TRetornoManager::descricaoRetorno},
      {"situacao", &TRetornoManager::situacao},
      {"descricaoSituacao", &TRetornoManager::descricaoSituacao},
      {"dataCancelamento", &TRetornoManager::dataCancelamento},
      {"dataAutorizacao", &TRetornoManager::dataAutorizacao},
      {"protocoloCancelamento", &TRetornoManager::protocoloCancelamento},
      {"dataEncerramento", &TRetornoManager::dataEncerramento},
      {"protocoloEncerramento", &TRetornoManager::protocoloEncerramento},
  };
  return r.*campos.at(nome);
}

// Every field of the table that a reader fills; those a case does not name must stay empty.
const char* const kCampos[] = {"recibo",           "protocolo",         "chaveAcesso",
                               "codigoRetorno",    "descricaoRetorno",  "situacao",
                               "descricaoSituacao", "dataCancelamento", "dataAutorizacao",
                               "protocoloCancelamento", "dataEncerramento", "protocoloEncerramento"};

// One row of the table. esperado names just the fields that get a value; the test takes a missing
// name as a demand for an empty string, so a row also fails when its reader fills too much.
struct Caso {
  const char* nome;
  std::function<TRetornoManager(const std::string&)> leitor;
  std::string retorno;
  std::map<std::string, std::string> esperado;
};

// The keys are spliced into the inline replies and repeated in the expectations, so those two
// cannot drift apart. The XML fixtures hold their own copies: changing kChNFe or kChMDFe also
// means changing the files that the Consulta rows load.
const std::string kChNFe = "35240312345678000195550010000012341000012347";
const std::string kChCTe = "35240312345678000195570010000006781000006785";
const std::string kChMDFe = "43240312345678000195580010000000451000000452";

// The readers also accept a starting record as second argument, and a default argument is not part
// of a function's type. Wrapping the call in a lambda with one parameter keeps the default usable
// and lets the reader fit Caso::leitor.
auto Status = [](const std::string& t) { return LeRetornoStatus(t); };
auto Envio = [](const std::string& t) { return LeRetornoEnvio(t); };
auto Consulta = [](const std::string& t) { return LeRetornoConsulta(t); };
auto Evento = [](const std::string& t) { return LeRetornoEvento(t); };
auto Inutilizacao = [](const std::string& t) { return LeRetornoInutilizacao(t); };

// Which cStat is taken depends on the reader: a CT-e lot with 104 outside and 100 in its protocol
// gives situacao 104, while an event batch with 128 outside and 135 inside gives 135. Times come
// out on the firm's clock: 2024-03-08T16:20:31-03:00 is 19:20:31 UTC, which at -04:00 is
// 08/03/2024 15:20:31. The 2012 cancellation has no offset, so its 10:11:12 stays.
std::vector<Caso> Casos() {
  // Adjacent literals join before the + operators apply, which is why a key can be put in the
  // middle of a reply. Two rows fix choices that are easy to upset: Evento puts a closing event
  // into the cancelamento fields, whereas Consulta puts a closing into the encerramento fields;
  // and ns2:cStat does not count as cStat, so that row expects a description and an empty
  // situacao.
  return {
      {"status em operação", Status,
       R"(<retConsStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb>)"
       R"(<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>)"
       R"(<cUF>35</cUF><dhRecbto>2024-03-05T14:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>)",
       {{"situacao", "107"}, {"descricaoRetorno", "Serviço em Operação"}}},
      {"status com xMotivo antes de cStat", Status,
       R"(<retConsStatServCte versao="3.00"><xMotivo>Serviço Paralisado Momentaneamente</xMotivo>)"
       R"(<tpAmb>2</tpAmb><cStat>108</cStat></retConsStatServCte>)",
       {{"situacao", "108"}, {"descricaoRetorno", "Serviço Paralisado Momentaneamente"}}},
      {"lote de NF-e recebido", Envio,
       R"(<retEnviNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb>)"
       R"(<verAplic>SP_NFE_PL009_V4</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>)"
       R"(<cUF>35</cUF><dhRecbto>2024-03-05T14:07:08-03:00</dhRecbto>)"
       R"(<infRec><nRec>351000012345678</nRec><tMed>1</tMed></infRec></retEnviNFe>)",
       {{"situacao", "103"}, {"descricaoSituacao", "Lote recebido com sucesso"}, {"recibo", "351000012345678"}}},
      {"CT-e autorizado: situação do lote, protocolo do documento", Envio,
       R"(<retEnviCte xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><tpAmb>2</tpAmb><cUF>35</cUF>)"
       R"(<verAplic>SP-CTe-2024</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo>)"
       R"(<protCTe versao="3.00"><infProt Id="CTe135240000000777"><tpAmb>2</tpAmb><verAplic>SP-CTe-2024</verAplic>)"
       R"(<chCTe>)" + kChCTe + R"(</chCTe><dhRecbto>2024-03-08T16:20:31-03:00</dhRecbto><nProt>135240000000777</nProt>)"
       R"(<digVal>xY1zW2vU3tS4rQ5pO6nM7lK8jI9=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>)"
       R"(</infProt></protCTe></retEnviCte>)",
       {{"situacao", "104"}, {"descricaoSituacao", "Lote processado"}, {"chaveAcesso", kChCTe},
        {"protocolo", "135240000000777"}, {"dataAutorizacao", "08/03/2024 15:20:31"}}},
      {"MDF-e autorizado", Envio,
       R"(<retMDFe xmlns="http://www.portalfiscal.inf.br/mdfe" versao="3.00"><tpAmb>2</tpAmb><cUF>43</cUF>)"
       R"(<verAplic>RS20240301</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>)"
       R"(<protMDFe versao="3.00"><infProt Id="MDFe943240000000101"><tpAmb>2</tpAmb><verAplic>RS20240301</verAplic>)"
       R"(<chMDFe>)" + kChMDFe + R"(</chMDFe><dhRecbto>2024-03-10T08:00:01-03:00</dhRecbto>)"
       R"(<nProt>943240000000101</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>)"
       R"(</infProt></protMDFe></retMDFe>)",
       {{"situacao", "100"}, {"descricaoSituacao", "Autorizado o uso do MDF-e"}, {"chaveAcesso", kChMDFe},
        {"protocolo", "943240000000101"}, {"dataAutorizacao", "10/03/2024 07:00:01"}}},
      {"NF-e cancelada com carta de correção depois", Consulta, Fixture("retConsSitNFe-cancelada-cce.xml"),
       {{"situacao", "101"}, {"descricaoSituacao", "Cancelamento de NF-e homologado"}, {"chaveAcesso", kChNFe},
        {"protocolo", "135240000012345"}, {"dataAutorizacao", "05/03/2024 13:07:09"},
        {"protocoloCancelamento", "135240000099991"}, {"dataCancelamento", "06/03/2024 09:00:05"}}},
      {"MDF-e encerrado e cancelado", Consulta, Fixture("retConsSitMDFe-cancelado-encerrado.xml"),
       {{"situacao", "132"}, {"descricaoSituacao", "Encerramento de MDF-e homologado"}, {"chaveAcesso", kChMDFe},
        {"protocolo", "943240000000101"}, {"dataAutorizacao", "10/03/2024 07:00:01"},
        {"protocoloEncerramento", "943240000000202"}, {"dataEncerramento", "11/03/2024 17:30:04"},
        {"protocoloCancelamento", "943240000000303"}, {"dataCancelamento", "12/03/2024 06:00:03"}}},
      {"CT-e cancelado", Consulta,
       R"(<retConsSitCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><tpAmb>2</tpAmb>)"
       R"(<verAplic>SP-CTe-2024</verAplic><cStat>101</cStat><xMotivo>Cancelamento de CT-e homologado</xMotivo>)"
       R"(<cUF>35</cUF><protCTe versao="3.00"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe-2024</verAplic>)"
       R"(<chCTe>)" + kChCTe + R"(</chCTe><dhRecbto>2024-03-08T16:20:31-03:00</dhRecbto><nProt>135240000000777</nProt>)"
       R"(<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>)"
       R"(<procEventoCTe versao="3.00"><eventoCTe versao="3.00"><infEvento><tpEvento>110111</tpEvento></infEvento></eventoCTe>)"
       R"(<retEventoCTe versao="3.00"><infEvento><tpAmb>2</tpAmb><cOrgao>35</cOrgao><cStat>135</cStat>)"
       R"(<xMotivo>Evento registrado e vinculado ao CT-e</xMotivo><chCTe>)" + kChCTe + R"(</chCTe>)"
       R"(<tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento>)"
       R"(<dhRegEvento>2024-03-09T09:01:02-03:00</dhRegEvento><nProt>135240000000888</nProt></infEvento>)"
       R"(</retEventoCTe></procEventoCTe></retConsSitCTe>)",
       {{"situacao", "101"}, {"descricaoSituacao", "Cancelamento de CT-e homologado"}, {"chaveAcesso", kChCTe},
        {"protocolo", "135240000000777"}, {"dataAutorizacao", "08/03/2024 15:20:31"},
        {"protocoloCancelamento", "135240000000888"}, {"dataCancelamento", "09/03/2024 08:01:02"}}},
      {"NF-e 2.00 cancelada (retCancNFe)", Consulta,
       R"(<retConsSitNFe versao="2.01"><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>)"
       R"(<retCancNFe versao="2.00"><infCanc><tpAmb>2</tpAmb><cStat>101</cStat><chNFe>)" + kChNFe + R"(</chNFe>)"
       R"(<dhRecbto>2012-01-20T10:11:12</dhRecbto><nProt>135120000000001</nProt></infCanc></retCancNFe></retConsSitNFe>)",
       {{"situacao", "101"}, {"descricaoSituacao", "Cancelamento de NF-e homologado"}, {"chaveAcesso", kChNFe},
        {"protocoloCancelamento", "135120000000001"}, {"dataCancelamento", "20/01/2012 10:11:12"}}},
      {"prefixo de espaço de nomes não é o nome", Consulta,
       R"(<ns2:retConsSitNFe xmlns:ns2="http://www.portalfiscal.inf.br/nfe"><ns2:cStat>100</ns2:cStat>)"
       R"(<xMotivo>Autorizado o uso da NF-e</xMotivo></ns2:retConsSitNFe>)",
       {{"descricaoSituacao", "Autorizado o uso da NF-e"}}},
      {"cancelamento de CT-e por evento", Evento,
       R"(<retEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><infEvento Id="ID135240000000888">)"
       R"(<tpAmb>2</tpAmb><verAplic>SP-CTe-2024</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>)"
       R"(<xMotivo>Evento registrado e vinculado ao CT-e</xMotivo><chCTe>)" + kChCTe + R"(</chCTe>)"
       R"(<tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento>)"
       R"(<dhRegEvento>2024-03-09T09:01:02-03:00</dhRegEvento><nProt>135240000000888</nProt></infEvento></retEventoCTe>)",
       {{"situacao", "135"}, {"descricaoSituacao", "Evento registrado e vinculado ao CT-e"}, {"chaveAcesso", kChCTe},
        {"protocoloCancelamento", "135240000000888"}, {"dataCancelamento", "09/03/2024 08:01:02"}}},
      {"encerramento de MDF-e por evento", Evento,
       R"(<retEventoMDFe versao="3.00"><infEvento><tpAmb>2</tpAmb><cOrgao>43</cOrgao><cStat>135</cStat>)"
       R"(<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>)" + kChMDFe + R"(</chMDFe>)"
       R"(<tpEvento>110112</tpEvento><dhRegEvento>2024-03-11T18:30:04-03:00</dhRegEvento>)"
       R"(<nProt>943240000000202</nProt></infEvento></retEventoMDFe>)",
       {{"situacao", "135"}, {"descricaoSituacao", "Evento registrado e vinculado a MDF-e"}, {"chaveAcesso", kChMDFe},
        {"protocoloCancelamento", "943240000000202"}, {"dataCancelamento", "11/03/2024 17:30:04"}}},
      {"evento de NF-e: motivo seguido do evento", Evento,
       R"(<nfeResultMsg><retEnvEvento versao="1.00"><idLote>1</idLote><cStat>128</cStat>)"
       R"(<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao="1.00"><infEvento><cStat>135</cStat>)"
       R"(<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>)" + kChNFe + R"(</chNFe>)"
       R"(<tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento>)"
       R"(<dhRegEvento>2024-03-06T10:00:05-03:00</dhRegEvento><nProt>135240000099991</nProt></infEvento>)"
       R"(</retEvento></retEnvEvento></nfeResultMsg>)",
       {{"situacao", "135"}, {"descricaoSituacao", "Evento registrado e vinculado a NF-e. Cancelamento registrado"},
        {"chaveAcesso", kChNFe}, {"protocoloCancelamento", "135240000099991"},
        {"dataCancelamento", "06/03/2024 09:00:05"}}},
      {"inutilização homologada", Inutilizacao,
       R"(<retInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><infInut><tpAmb>2</tpAmb>)"
       R"(<verAplic>SP_NFE_PL009_V4</verAplic><cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo>)"
       R"(<cUF>35</cUF><ano>24</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>1240</nNFIni>)"
       R"(<nNFFin>1242</nNFFin><dhRecbto>2024-03-05T17:45:00-03:00</dhRecbto><nProt>135240000055555</nProt>)"
       R"(</infInut></retInutNFe>)",
       {{"codigoRetorno", "102"}, {"descricaoRetorno", "Inutilização de número homologado"},
        {"protocolo", "135240000055555"}, {"dataAutorizacao", "05/03/2024 16:45:00"}}},
  };
}

TEST(RetornoSefaz, EachReaderFillsItsFieldsAndNothingElse) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.nome);
    const TRetornoManager r = c.leitor(c.retorno);
    for (const char* campo : kCampos) {
      const auto it = c.esperado.find(campo);
      EXPECT_EQ(Campo(r, campo), it == c.esperado.end() ? "" : it->second) << campo;
    }
    EXPECT_EQ(r.TextoXML(), [&] {
      // The record keeps lines and no line end after the last one, so a reply that ends in
      // newlines, as a fixture file can, is trimmed before the comparison. The lambda runs at once
      // and works on a copy, leaving the row's text as it was.
      std::string t = c.retorno;
      while (!t.empty() && t.back() == '\n') t.pop_back();
      return t;
    }()) << "XML keeps the whole reply";
  }
}

// The caller's count is a lower bound for the size of protNFe, not a limit. With three protocols
// in the reply, counts of 0, 1 and 3 give three records and 5 gives five, so no protocol is lost
// when the caller counted too few.
TEST(RetornoSefaz, ReceiptKeepsEveryProtocolWhateverTheCallerCounted) {
  const std::string retorno = Fixture("retConsReciNFe-tres-protocolos.xml");
  for (int contados : {0, 1, 3, 5}) {
    SCOPED_TRACE(contados);
    const TRetornoRecibo r = LeRetornoRecibo(retorno, contados);
    EXPECT_EQ(r.nRec, "351000012345678");
    EXPECT_EQ(r.cStat, "104");
    EXPECT_EQ(r.xMotivo, "Lote processado");
    EXPECT_EQ(r.dhRecbto, "05/03/2024 13:07:11");
    EXPECT_EQ(r.cUF, "");
    // ASSERT rather than EXPECT, since the lines below index up to element 2 and would read past
    // the end of a shorter vector.
    ASSERT_EQ(r.protNFe.size(), static_cast<size_t>(std::max(contados, 3)));
    EXPECT_EQ(r.protNFe[0].chaveAcesso, "35240312345678000195550010000012341000012347");
    EXPECT_EQ(r.protNFe[0].situacao, "100");
    EXPECT_EQ(r.protNFe[0].protocolo, "135240000012345");
    EXPECT_EQ(r.protNFe[0].dataAutorizacao, "05/03/2024 13:07:09");
    EXPECT_EQ(r.protNFe[0].descricaoSituacao, "Autorizado o uso da NF-e");
    // A refused document still takes its place in the order of the reply: it has status 539 and an
    // empty protocol number, and the third protocol stays at index 2.
    EXPECT_EQ(r.protNFe[1].situacao, "539");
    EXPECT_EQ(r.protNFe[1].protocolo, "");
    EXPECT_EQ(r.protNFe[2].chaveAcesso, "35240312345678000195550010000012361000012368");
    EXPECT_EQ(r.protNFe[2].situacao, "110");
    EXPECT_EQ(r.protNFe[2].protocolo, "135240000012346");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r.protNFe[i].XML.front(), R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // Runs just for the count of 5, where elements 3 and 4 make up the size the caller asked for.
    // They must be blank records, without a key or XML.
    for (size_t i = 3; i < r.protNFe.size(); ++i) {
      EXPECT_EQ(r.protNFe[i].chaveAcesso, "");
      EXPECT_TRUE(r.protNFe[i].XML.empty());
    }
  }
}

// For a text with no element to read, the readers hand back the values of the record passed in,
// instead of a cleared record or an exception. That separates this case from broken XML, which
// throws.
TEST(RetornoSefaz, AReplyWithoutDocumentElementLeavesTheRecordAsItWas) {
  TRetornoManager antes;
  antes.situacao = "P";
  antes.recibo = "123";
  antes.XML = {"anterior"};
  for (const std::string texto : {"", "   \r\n", "<?xml version=\"1.0\"?>"}) {
    // The list deduces one function pointer type, so the five readers must share a signature.
    // Called through a pointer they have no default argument, hence the explicit starting record.
    for (auto leitor : {LeRetornoStatus, LeRetornoEnvio, LeRetornoConsulta, LeRetornoEvento, LeRetornoInutilizacao}) {
      const TRetornoManager r = leitor(texto, antes);
      EXPECT_EQ(r.situacao, "P");
      EXPECT_EQ(r.recibo, "123");
      EXPECT_EQ(r.XML, std::vector<std::string>{"anterior"});
    }
    TRetornoRecibo recibo;
    recibo.nRec = "9";
    EXPECT_EQ(LeRetornoRecibo(texto, 2, recibo).nRec, "9");
    // The count of 2 does not pad the list here, unlike the count of 5 on a receipt that can be
    // read.
    EXPECT_TRUE(LeRetornoRecibo(texto, 2, recibo).protNFe.empty());
  }
}

TEST(RetornoSefaz, BrokenXmlThrowsAndTheMarkersStillFindTheStatus) {
  // xMotivo is left open, so the text is not well formed and the readers throw EXmlRetorno. The
  // marker search does not need well-formed XML: cStat has both its marks and gives 217, whereas
  // xMotivo lacks its end mark and gives an empty string.
  const std::string quebrado = "<retConsSitNFe><cStat>217</cStat><xMotivo>Rejeição: NF-e não consta</retConsSitNFe>";
  EXPECT_THROW(LeRetornoConsulta(quebrado), EXmlRetorno);
  EXPECT_THROW(LeRetornoRecibo(quebrado, 1), EXmlRetorno);
  EXPECT_EQ(TextoEntreMarcadores(quebrado, "<cStat", "</cStat"), "217");
  EXPECT_EQ(TextoEntreMarcadores(quebrado, "<xMotivo", "</xMotivo"), "");
}

TEST(RetornoSefaz, TheReplyIsKeptLineByLine) {
  // The text mixes three line ends: CRLF, a lone CR and a lone LF. CRLF must count as one break,
  // or an empty line would follow the first one; the newline at the very end adds no fifth line.
  const TRetornoManager r = LeRetornoStatus("<a>\r\n<cStat>107</cStat>\r<xMotivo>ok</xMotivo>\n</a>\n");
  EXPECT_EQ(r.XML, (std::vector<std::string>{"<a>", "<cStat>107</cStat>", "<xMotivo>ok</xMotivo>", "</a>"}));
  EXPECT_EQ(r.situacao, "107");
}

TEST(RetornoSefaz, SituationLetterOfEachStatusCode) {
  // D is expected for codes as unlike as 102, 301, 999, 0 and -1, so even zero or a negative
  // number gets a letter. Neighbours can differ, as 101 gives C and 102 gives D, so the codes
  // cannot be grouped by range.
  const std::map<std::string, std::vector<int>> tabela = {
      {"A", {100}},
      {"C", {101, 135, 151}},
      {"P", {103, 104, 105, 204, 501}},
      {"G", {110}},
      {"E", {132}},
      {"X", {656}},
      {"D", {0, 102, 106, 107, 124, 150, 217, 301, 539, 999, -1}},
  };
  for (const auto& [letra, codigos] : tabela)
    for (int c : codigos) EXPECT_EQ(SituacaoPorCStat(c), letra) << c;
}

TEST(RetornoSefaz, DateTimesOfTheRepliesAndOfTheEvents) {
  // The firm's clock at -04:00 (its summer time at -03:00 until 2019): the authority's -03:00 and
  // UTC times are stored on it, an hour and four (three) hours earlier.
  ASSERT_STREQ(std::getenv("TZ"), "America/Campo_Grande") << "the tests run on the firm's clock";
  // An offset fixes the instant, and the result is that instant on the local clock: 01:21:22-03:00
  // and 00:21:22-04:00 are both 04:21:22 UTC and give the same text. Without an offset the time is
  // taken as it stands. The date parts go by position, so 2024-03 lacks a day and gives /03/2024
  // with a blank after it, and an empty text leaves just the separators.
  const std::pair<const char*, const char*> retorno[] = {
      {"2024-03-05T14:07:09-03:00", "05/03/2024 13:07:09"},
      {"2026-12-29T01:21:22-03:00", "29/12/2026 00:21:22"},
      {"2026-12-29T00:21:22-04:00", "29/12/2026 00:21:22"},
      {"2024-03-05T14:07:09", "05/03/2024 14:07:09"},
      {"2012-12-31T23:59:59Z", "31/12/2012 20:59:59"},
      {"2024-03-05", "05/03/2024 "},  // no checks: the positions that are there
      {"2024-03", "/03/2024 "},
      {"", "// "},
  };
  for (const auto& [entrada, saida] : retorno) EXPECT_EQ(FormataDataHoraRetorno(entrada), saida) << entrada;

  // In this direction the offset is text put at the end, not a conversion: 14:07:09 stays 14:07:09
  // with -03:00 and with an empty offset.
  const db::TDateTime t = db::EncodeDateTime({2024, 3, 5, 14, 7, 9, 0});
  EXPECT_EQ(FormataDataHoraXml("-03:00", t), "2024-03-05T14:07:09-03:00");
  EXPECT_EQ(FormataDataHoraXml("", t), "2024-03-05T14:07:09");
  // The 999 milliseconds are cut off. Rounding them up would carry through to 2024-01-01T00:00:00
  // and move the time into another year.
  EXPECT_EQ(FormataDataHoraXml("-02:00", db::EncodeDateTime({2023, 12, 31, 23, 59, 59, 999})),
            "2023-12-31T23:59:59-02:00");
}

TEST(RetornoSefaz, TextBetweenMarkers) {
  // Hides the outer Caso within this test. The markers are given without their closing bracket,
  // yet the result starts after it. A missing start, a missing end and an end that stands before
  // the start give an empty string, and so does an empty element, so a caller cannot tell "not
  // found" from "found but empty".
  struct Caso {
    const char *texto, *inicio, *fim, *esperado;
  } casos[] = {
      {"<cStat>100</cStat>", "<cStat", "</cStat", "100"},
      {"<r><cStat>217</cStat><xMotivo>NF-e não consta</xMotivo></r>", "<xMotivo", "</xMotivo", "NF-e não consta"},
      {"<cStat>100</cStat>", "<nProt", "</nProt", ""},
      {"<cStat>100", "<cStat", "</cStat", ""},
      {"</cStat><cStat>100", "<cStat", "</cStat", ""},
      {"<cStat></cStat>", "<cStat", "</cStat", ""},
      {"", "<cStat", "</cStat", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoEntreMarcadores(c.texto, c.inicio, c.fim), c.esperado) << c.texto;
}

}  // namespace
