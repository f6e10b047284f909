// The NF-e text hand-over: a golden file of two notes (one with every tax
// group written from rows, one the run writes from the database with a rural
// property, a delivery place, an item of two weighings and a carrier without
// number), the records of the tax codes, the carrier fallbacks, the file name
// and code page, and the run over the database (numbering, stored texts, the
// file, missing notes, the web emitter).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "edoc/U_NFe.h"
#include "edoc/U_NFeTexto.h"
#include "edoc/U_NFe_Msg.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"

using nfetexto::Linha;

namespace {

// The stream is opened in binary mode so that each carriage return reaches the caller unchanged. A
// file that cannot be opened gives an empty string instead of an error, which the golden test
// catches with its own assertion.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A header row of an outgoing note with a delivery place and a carrier.
Linha NotaCompleta() {
  // Fields without content hold a single space, which the text writes as "| |", while an empty
  // string leaves nothing between the bars. CPF_CNPJ_TRANS carries the record name together with
  // the number, so "X04|11222333000181" selects X04 for a firm and an X05 prefix selects the
  // record of a person.
  return {{"versao", "4.00"}, {"id", "NFe50260112345678000195550010000001231000001234"}, {"cUF", "50"},
          {"cNF", "000000123"}, {"natOp", "VENDA"}, {"indPag", "1"}, {"mod", "55"}, {"serie", "1"},
          {"dEmi", "2026-01-15"}, {"dSaiEnt", "2026-01-15"}, {"tpNF", "1"}, {"cMunFG", "5002704"}, {"tpImp", "1"},
          {"tpEmis", "1"}, {"cDV", "4"}, {"tpAmb", "2"}, {"finNFe", "1"}, {"procEmi", "3"}, {"verProc", "1.0"},
          {"xNome", "FRIGORIFICO BOA CARNE LTDA"}, {"xFant", "BOA CARNE"}, {"IE", "283456789"}, {"IEST", " "},
          {"IM", " "}, {"CNAE", " "}, {"CNPJ", "12345678000195"}, {"xLgr", "RODOVIA BR 163"}, {"nro", "SN"},
          {"xCpl", " "}, {"xBairro", "DISTRITO INDUSTRIAL"}, {"cMun", "5002704"}, {"xMun", "Campo Grande"},
          {"UF", "MS"}, {"CEP", "79000000"}, {"cPais", "1058"}, {"xPais", "BRASIL"}, {"fone", "6733334444"},
          {"xNomedest", "MERCADO CENTRAL LTDA"}, {"IEdest", "110042490114"}, {"ISUF", " "}, {"TAG_E02_03", "02"},
          {"CNPJdest", "98765432000110"}, {"xLgrdest", "RUA DAS FLORES"}, {"nrodest", "100"}, {"xCpldest", " "},
          {"xBairrodest", "CENTRO"}, {"cMundest", "3550308"}, {"xMundest", "Sao Paulo"}, {"UFdest", "SP"},
          {"CEPdest", "01001000"}, {"cPaisdest", "1058"}, {"xPaisdest", "BRASIL"}, {"fonedest", "1122223333"},
          {"SEQUENCIAL_LOCAL_ENTREGA", "5"}, {"CNPJentr", "98765432000110"}, {"xLgrentr", "AV DO PORTO"},
          {"nroentr", "7"}, {"xCplentr", " "}, {"xBairroentr", "CAIS"}, {"cMunentr", "3548500"},
          {"xMunentr", "Santos"}, {"UFentr", "SP"}, {"vBC_ICMS", "1000.00"}, {"vICMS", "120.00"},
          {"vBCST_ICMS", "300.00"}, {"vST", "30.00"}, {"vProd", "2000.00"}, {"vFrete", "50.00"}, {"vSeg", " "},
          {"vDesc", "0.00"}, {"vII", " "}, {"vIPI", "10.00"}, {"vPIS", "16.50"}, {"vCOFINS", "76.00"},
          {"vOutro", "0.00"}, {"vNF", "2060.00"}, {"modFrete", "0"}, {"xNome_TRANS", "TRANSPORTES RAPIDO LTDA"},
          {"IE_TRANS", "ISENTO"}, {"xEnder_TRANS", "RUA B 200"}, {"UF_TRANS", "MS"},
          {"xMun_TRANS", "DOURADOS"}, {"CPF_CNPJ_TRANS", "X04|11222333000181"}, {"placa", "ABC1D23"},
          {"UF_placa", "MS"}, {"RNTC", " "}, {"qVol", "40"}, {"esp", "CAIXAS"}, {"marca", "BOA CARNE"},
          {"nVol", " "}, {"pesoL", "800.000"}, {"pesoB", "850.000"}, {"nLacre", "L-778"},
          {"infAdFisco", "NOTA DE TESTE"}, {"infCpl", "Romaneio: 70. "}};
}

// An item with the given tax codes; the ICMS tag follows the code as the item query gives it.
Linha Item(int n, const std::string& cst, const std::string& tagN, const std::string& ipi, bool criaO,
           const std::string& pis, const std::string& tagQ, const std::string& cofins, const std::string& tagS) {
  // Codes 00, 49, 50 and 99 lead to record O07 with a value, and the others to O08 with the code
  // alone. Code 50 therefore gives TAG_O07_O08 = "07" and code 52 gives "08". Whether either is
  // written depends on criaO.
  const bool ipiTributado = ipi == "00" || ipi == "49" || ipi == "50" || ipi == "99";
  // Quantities, bases and rates are the same for each item, so a difference between two blocks
  // comes from the item number and the tax codes passed in. The amounts agree with each other:
  // 1000.00 at 12.00 is 120.00, and 1000.00 at 1.65 is 16.50.
  return {{"nItem", std::to_string(n)}, {"infAdProd", " "}, {"cProd", "P" + std::to_string(n)}, {"cEAN", " "},
          {"xProd", "CARNE BOVINA (10)"}, {"NCM", "02013000"}, {"EX_TIPI", " "}, {"genero", " "},
          {"CFOP", "5101"}, {"uCom", "KG"}, {"qCom", "100.0000"}, {"vUnCom", "20.0000"}, {"vProd", "2000.00"},
          {"cEANtrib", " "}, {"uTrib", "KG"}, {"qTrib", "100.0000"}, {"vUnTrib", "20.0000"}, {"vFrete", " "},
          {"vSeg", " "}, {"vDesc", " "}, {"orig", "0"}, {"CST", cst}, {"TAG_N", tagN}, {"modBC", "3"},
          {"vBC", "1000.00"}, {"pICMS", "12.00"}, {"vICMS", "120.00"}, {"modBCST", "4"}, {"pMVast", " "},
          {"pRedBCST", "10.00"}, {"vBCST", "300.00"}, {"pICMSST", "17.00"}, {"vICMSST", "30.00"},
          {"pRedBC", "20.00"}, {"CRIA_TAG_O", criaO ? "SIM" : "NAO"}, {"TAG_O07_O08", ipiTributado ? "07" : "08"},
          {"CST_IPI", ipi}, {"clEnq", " "}, {"CNPJProd", " "}, {"cSelo", " "}, {"qSelo", " "}, {"cEnq", "999"},
          {"vIPI", "10.00"}, {"vBCIPI", "100.00"}, {"pIPI", "10.00"}, {"TAG_Q", tagQ}, {"CST_PIS", pis},
          {"vBC_PIS", "1000.00"}, {"pPIS", "1.65"}, {"vPIS", "16.50"}, {"qBCProd", "100.0000"},
          {"vAliqProd", "0.1650"}, {"TAG_S", tagS}, {"CST_CONFINS", cofins}, {"vBC_COFINS", "1000.00"},
          {"pCOFINS", "7.60"}, {"vCOFINS", "76.00"}, {"qBCProd_COFINS", "100.0000"},
          {"vAliqProd_COFINS", "0.7600"}};
}

// One item per ICMS group N02 to N10 (and 41, 50), with IPI taxed and not,
// every PIS and COFINS kind.
std::vector<Linha> ItensCompletos() {
  // The arguments after the number are the ICMS code and its tag, the IPI code and its switch, the
  // PIS code and its tag, and the COFINS code and its tag. Item 4 has a taxed IPI code with the
  // switch off, so the switch is exercised apart from the code. Any change here changes the golden
  // file.
  return {Item(1, "00", "02", "50", true, "01", "02", "01", "02"),
          Item(2, "10", "03", "52", true, "03", "03", "03", "03"),
          Item(3, "20", "04", "99", true, "07", "04", "07", "04"),
          Item(4, "30", "05", "00", false, "99", "05", "99", "05"),
          Item(5, "40", "06", "52", false, "02", "02", "02", "02"),
          Item(6, "41", "06", "52", false, "04", "04", "06", "04"),
          Item(7, "51", "07", "52", false, "08", "04", "09", "04"),
          Item(8, "60", "08", "52", false, "07", "04", "07", "04"),
          Item(9, "70", "09", "52", false, "07", "04", "07", "04"),
          Item(10, "90", "10", "52", false, "07", "04", "07", "04"),
          Item(11, "50", "06", "52", false, "07", "04", "07", "04")};
}

// Each row repeats the invoice columns and adds one instalment, as a joined query would give them.
// The two instalments of 1030.00 add up to the invoice's 2060.00.
std::vector<Linha> Duplicatas() {
  return {{{"NFAT", "123"}, {"VORIG", "2060.00"}, {"VDESC", " "}, {"VLIQ", "2060.00"}, {"NDUP", "123/1"},
           {"DVENC", "2026-02-14"}, {"VDUP", "1030.00"}},
          {{"NFAT", "123"}, {"VORIG", "2060.00"}, {"VDESC", " "}, {"VLIQ", "2060.00"}, {"NDUP", "123/2"},
           {"DVENC", "2026-03-16"}, {"VDUP", "1030.00"}}};
}

// Splits at the carriage return that ends each record and drops it, so "A|\rB|\r" gives "A|" and
// "B|" without an empty last element. Text after the last carriage return is still kept as a line,
// so an unfinished record is not lost to the checks.
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> l;
  std::string atual;
  for (char c : texto) {
    if (c == '\r') {
      l.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) l.push_back(atual);
  return l;
}

// The path is built from the source directory, not from the working directory, so the test finds
// the fixture wherever it is started and the update mode rewrites the file in the source tree.
const std::string kGolden = std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/nfe_texto_completo.txt";

}  // namespace

// Each case builds one item block and checks single records, so a failure names the tax code at
// fault, where the golden file would only show that two long texts differ.
TEST(NFeTexto, RecordsOfTheTaxCodes) {
  struct Caso {
    Linha item;
    std::vector<std::string> presentes, ausentes;
  };
  const std::vector<Caso> casos = {
      // ICMS 41: the tag N06 with orig and the code alone.
      {Item(1, "41", "06", "52", false, "07", "04", "07", "04"), {"N06|0|41|", "Q04|07|", "S04|07|"}, {"R|", "O|"}},
      // PIS 01: Q02 with code, base, rate and value, then R and R02.
      {Item(1, "00", "02", "52", false, "01", "02", "01", "02"),
       {"N02|0|00|3|1000.00|12.00|120.00|", "Q02|01|1000.00|1.65|16.50|", "R|16.50|", "R02|1000.00|1.65|",
        "S02|01|1000.00|7.60|76.00|"},
       {"O08|"}},
      // IPI taxed with recovery: O, O07 and O10; PIS/COFINS 99 with Q07/S07.
      {Item(1, "60", "08", "50", true, "99", "05", "99", "05"),
       {"N08|0|60|300.00|30.00|", "O| | | | |999|", "O07|50|10.00|", "O10|100.00|10.00|", "Q05|99|16.50|",
        "Q07|1000.00|1.65|", "S05|99|76.00|", "S07|1000.00|7.60|"},
       {}},
      // IPI not taxed: O08 with the code alone, no O10.
      {Item(1, "00", "02", "52", true, "07", "04", "07", "04"), {"O08|52|"}, {"O10|", "R02|"}},
      // A code outside the layout: the tag and orig only.
      {Item(1, "02", "06", "52", false, "50", "04", "50", "04"), {"N06|0|", "Q04|", "S04|"}, {}},
  };
  // The index is printed with a failure because the cases have no name of their own.
  for (size_t k = 0; k < casos.size(); ++k) {
    const auto linhas = Linhas(nfetexto::BlocoItem(casos[k].item));
    // An expected record has to match a whole line, so an extra or missing field fails the check
    // as well.
    for (const auto& p : casos[k].presentes)
      EXPECT_NE(std::find(linhas.begin(), linhas.end(), p), linhas.end()) << "caso " << k << ": " << p;
    // Unwanted records are given as prefixes: rfind with position 0 returns 0 only when the line
    // starts with the prefix. "O|" therefore rules out the group's opening record but not a line
    // that starts with "O08|".
    for (const auto& a : casos[k].ausentes)
      for (const auto& l : linhas) EXPECT_NE(l.rfind(a, 0), 0u) << "caso " << k << ": " << l;
  }
}

// The optional parts are taken out of the full note one by one, and neighbouring records are then
// compared by position, which shows that nothing was written between them.
TEST(NFeTexto, NoteWithoutCarrierTitlesOrDeliveryPlace) {
  Linha nota = NotaCompleta();
  // An empty delivery place key is what suppresses record G, although the address fields ending in
  // "entr" are still filled.
  nota.Define("SEQUENCIAL_LOCAL_ENTREGA", "");
  // The record name stays and only the number is removed, so the text has to hold "X05||".
  nota.Define("CPF_CNPJ_TRANS", "X05|");
  // These are emptied rather than set to a space, because the expected X03 has nothing between its
  // bars.
  for (const char* c : {"xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS"}) nota.Define(c, "");
  const auto linhas = Linhas(nfetexto::TextoNota(nota, {}, {}, "F", "9", ""));
  // A record that is not found gets the position after the last line. If both records of a
  // comparison were missing, the two sides would still differ by one, so the check cannot pass by
  // accident.
  auto pos = [&](const std::string& l) { return std::find(linhas.begin(), linhas.end(), l) - linhas.begin(); };
  // With no items and no delivery place, the totals group W has to come straight after the
  // recipient's address.
  EXPECT_EQ(pos("W|"), pos("E05|RUA DAS FLORES|100| |CENTRO|3550308|Sao Paulo|SP|01001000|1058|BRASIL|1122223333|") + 1);
  EXPECT_EQ(pos("X05||"), pos("X03||||||") + 1);
  // Without titles the group Y is still opened and Y02 has empty values, but no Y07 may follow.
  EXPECT_EQ(pos("Y02|||||"), pos("Y|") + 1);
  for (const auto& l : linhas) EXPECT_NE(l.rfind("Y07|", 0), 0u);
  // A purchase note has no seal, no duplicates.
  const auto compra = Linhas(nfetexto::TextoNota(nota, {}, Duplicatas(), "ES", "9", ""));
  // Two duplicates are passed and the note still has its seal number L-778, so the missing records
  // come from the "ES" argument and not from missing data.
  for (const auto& l : compra) {
    EXPECT_NE(l.rfind("Y", 0), 0u) << l;
    EXPECT_NE(l.rfind("X33", 0), 0u) << l;
    EXPECT_NE(l.rfind("G|", 0), 0u) << l;
  }
}

// These helpers need no database: the file name, the joining of folder and name, the conversion to
// the code page and the length limit of the extra text.
TEST(NFeTexto, FileNameCodePageAndCut) {
  // The parts are year, month, day, hour, minute, second and millisecond, which the name shows as
  // 15012026140509, day first and without separators.
  const db::TDateTime quando = db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0});
  // Characters that a file name cannot hold are dropped and not replaced, so "DOM\JO:AO" becomes
  // "DOMJOAO". The next check shows that the suffix is treated in the same way: "1/2:3" becomes
  // "123".
  EXPECT_EQ(nfetexto::NomeArquivoNFe(500, 502, "DOM\\JO:AO", quando, "(Romaneio_7)"),
            "NFe_500-502_DOMJOAO_15012026140509(Romaneio_7).txt");
  EXPECT_EQ(nfetexto::NomeArquivoNFe(1, 1, "a*b?c\"d<e>f|g/h", quando, "(Romaneio_1/2:3)"),
            "NFe_1-1_abcdefgh_15012026140509(Romaneio_123).txt");
  // A folder with or without a closing slash has to give the same path, with exactly one
  // separator.
  EXPECT_EQ(nfetexto::CaminhoArquivoNFe("/tmp/nfe", "x.txt"), "/tmp/nfe/x.txt");
  EXPECT_EQ(nfetexto::CaminhoArquivoNFe("/tmp/nfe/", "x.txt"), "/tmp/nfe/x.txt");

  // The euro sign has a place in Windows-1252 (0x80), while "ő" has none and becomes a question
  // mark. The expected literal is split after \x80 because the hexadecimal escape would otherwise
  // take the digit 1 as part of itself.
  EXPECT_EQ(nfetexto::ParaWindows1252("Ação €1 ő"), std::string("A\xE7\xE3o \x80" "1 ?"));

  std::string longo;
  // Each "é" takes two bytes in UTF-8, so this text has 5000 characters in 10000 bytes and shows
  // which of the two the cut counts.
  for (int i = 0; i < 5000; ++i) longo += "é";
  const std::string cortado = nfetexto::CortaInfCplExtra(longo);
  // The limit counts characters: 4344 of them remain, which are 8688 bytes. A cut at 4344 bytes
  // would leave only 2172 characters here.
  EXPECT_EQ(QString::fromStdString(cortado).size(), 4344);
  EXPECT_EQ(nfetexto::CortaInfCplExtra("curto"), "curto");
}

// --- the run over the database ------------------------------------------------------------------

class NFeGeracao : public edoc::test::BaseEdocTeste {
protected:
  // Lays down the smallest set of rows from which the run can make a note: company, parameters,
  // client, category, load list and product. The tests change these rows afterwards, often by an
  // UPDATE without a WHERE clause, which works because each of these tables starts with a single
  // row.
  void SetUp() override {
    BaseEdocTeste::SetUp();
    ASSERT_TRUE(pasta_.isValid());
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(1, 1, 'CAMPO GRANDE', 'MS', '5002704')");
    // The postal code is stored with its hyphen and appears in the text as 79000000. The city it
    // points to carries the municipality code 5002704 that the address records show.
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79000-000', 'BR 163', 'DI', 1)");
    // Name and telephone are stored with an accent and punctuation on purpose. The text has to
    // show FRIGORIFICO and 6733334444.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, "
        "CIDADE, UF, ENDERECO, BAIRRO, CEP, TELEFONE) VALUES (1, 'FRIGORÍFICO BOA CARNE LTDA', 'BOA CARNE', "
        "'12345678000195', '283456789', 'CAMPO GRANDE', 'MS', 'RODOVIA BR 163', 'DISTRITO', '79000-000', "
        "'(67) 3333-4444')");
    // Emitter type 2 is the one that writes a text file, and environment 2 lets a run number the
    // notes from a given first number. The address has spaces around it so that the web emitter
    // test also covers their removal.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, IDENTIFICACAO_AMBIENTE_NFE, "
        "PASTA_DESTINO_NFE, IP_NFE, PORTA_NFE, IMPRIME_DANFE_CONFERENCIA, VERSAO_XML_NFE) VALUES "
        "(1, 2, 2, :PASTA, ' 10.0.0.5 ', '8080', 0, '4.00')",
        {{"PASTA", pasta_.path().toStdString()}});
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, ENDERECO, BAIRRO, CIDADE, "
        "UF, CEP) VALUES (10, 'J', '98765432000110', 'AÇOUGUE SÃO JOSÉ', 'RUA A', 'CENTRO', 'CAMPO GRANDE', "
        "'MS', '79000-000')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (3, 'VENDA')");
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO, UF_PLACA, MOTORISTA_NOME) "
        "VALUES (7, 'abc-1d23', 'MS', 'JOÃO')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
        "SEQUENCIAL_GRUPO_ICMS) VALUES (1, '1001', 'PICANHA', 'KG', 4)");
    // This row has no region, so its observation applies to clients of any region. It therefore
    // stands at the end of the complementary text of the notes made from these rows.
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO) VALUES (1, 4, 3, 'ICMS DIFERIDO CONFORME DECRETO')");
  }

  // An outgoing note of load list 7 with one item and one tax row (none: dropped by the header query).
  void Nota(int64_t chave, int numero, bool comTributacao = true) {
    // The note's key and its printed number are separate, so a test can tell which of the two
    // appears in the text. ID_NOTA_FISCAL is the key plus 1000, so note 201 refers to fiscal note
    // 1201.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
        "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, "
        "ID_NOTA_FISCAL, PESO_LIQUIDO, PESO_BRUTO) VALUES (:C, 1, :N, '1', TO_DATE('15/01/2026', 'DD/MM/YYYY'), 10, 7, 3, 'C', "
        "200, 200, :NF, 10, 11)",
        {{"C", chave}, {"N", numero}, {"NF", chave + 1000}});
    // The item takes the note's key as its own id, so rows that belong to the item can be added
    // with that key. One piece of weight 10 at 20 gives 200, and 12 percent of that gives the ICMS
    // of 24. With unit type 'P' the text shows the weight, 10.0000, as the quantity.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
        "PESO, VALOR_UNITARIO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES "
        "(:C, :C, 1, '5.101', '000', 'P', 1, 10, 20, 200, 200, 12, 24)",
        {{"C", chave}});
    if (comTributacao)
      Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
          "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:C, :C, 1, 1, 200, 12, 24)",
          {{"C", chave}});
  }

  // Note 201 of an agricultural company to client 10's rural property, with the order's delivery place
  // in Dourados, one item of two weighings and a carrier registered without a number (freight "F").
  void NotaRural() {
    // The property is used as recipient for a company of this activity, so the company row is
    // changed before the run.
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    // The client belongs to entity 40 and the property below to entity 41. The record E then joins
    // the client's name with the property's state registration.
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 40, NUMERO = '12', INSCRICAO_ESTADUAL = '283111222' "
        "WHERE CODIGO_CLIENTE = 10");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(2, 2, 'DOURADOS', 'MS', '5003702')");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79800-000', 'MS 156', 'RURAL', 2)");
    // The property has neither a number nor a district. The text fills these with "SN" and "Sem
    // bairro".
    Sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO, CEP, CIDADE, "
        "UF, FONE, INSCRICAO_ESTADUAL) VALUES (3, 41, 'FAZENDA BOA VISTA', 'ESTRADA DO LIMOEIRO KM 12', '79800-000', "
        "'DOURADOS', 'MS', '(67) 99988-7766', '283999888')");
    // The place has no CNPJ of its own, so record G is expected to show the client's number in
    // front of this address.
    Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_CIDADE, UF, ENDERECO, "
        "NUMERO, BAIRRO, CIDADE) VALUES (6, 10, 2, 'MS', 'AV MARCELINO PIRES', '1500', 'JARDIM AMERICA', 'DOURADOS')");
    // The note reaches the delivery place through its order: note 201 points to order 900, and the
    // order to place 6.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_LOCAL_ENTREGA) "
        "VALUES (900, 1, 4321, 6)");
    // No CGC is given. Together with freight 'F' this makes the client stand in for the carrier in
    // X03 and X04.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, "
        "TIPO_PESSOA) VALUES (4, 'FROTA PROPRIA', 'RUA C', 'CAMPO GRANDE', 'MS', 'J')");
    // The helper inserts a plain note first, and the UPDATE that follows replaces its freight 'C'
    // and adds the links. The order of the two cannot be changed.
    Nota(201, 31);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 3, SEQUENCIAL_PEDIDO = 900, "
        "SEQUENCIAL_TRANSPORTADORA = 4, TIPO_FRETE = 'F', CODIGO_NATUREZA_OPERACAO = '5101' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO) VALUES "
        "(1201, 1, '50260112345678000195550010000000311000002017')");
    // The two weighings, 5.5 and 4.5, add up to the item's weight of 10. They are inserted with
    // the higher id first, so the golden comparison also fixes the order in which they are
    // written.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (2, 201, 1, 5.5)");
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (1, 201, 1, 4.5)");
  }

  // The text the run stored for a note (without the file's first line).
  std::string TextoGuardado(int64_t chave) {
    // Each stored text is a complete one-note file with its own count line. That line is checked
    // and removed so that the body can be joined to other notes under a new count.
    const std::string t =
        Valor("SELECT NFE FROM TALVO_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = :C", {{"C", chave}}).AsString();
    const std::string inicio = "NOTA FISCAL|1|\r";
    EXPECT_EQ(t.rfind(inicio, 0), 0u);
    // The start is limited to the text's length because substr throws when it begins past the end.
    // A missing or short text then ends as a failed expectation and not as an exception.
    return t.substr(std::min(t.size(), inicio.size()));
  }

  // A run of the notes, in homologation keeping their own numbers, whose file message is accepted.
  void Gera(const std::vector<int64_t>& notas) {
    // Has to exist before the run, since the run shows its success message while it works.
    ui::testing::CapturedFailures mensagens;
    TF_NFe f(nullptr);
    // The clock is fixed before the run because the file name contains the time. Two runs of the
    // same notes therefore write to the same name.
    f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
    // The number of notes is passed beside the list and has to agree with it. The -1 stands where
    // other tests pass a first number, and the notes then keep the numbers they have in the
    // database.
    f.gerarNFe(notas, static_cast<int>(notas.size()), "F", -1, 1);
  }

  // Lists plain files only and in name order, QDir's default, so the tests can count what a run
  // left in the folder.
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> r;
    for (const auto& n : QDir(pasta_.path()).entryList(QDir::Files)) r.push_back(n.toStdString());
    return r;
  }

  // A new folder for each test, removed with its contents when the fixture is destroyed. Its path
  // is stored in the parameters during set-up, so the run writes here.
  QTemporaryDir pasta_;
};

// One note is built from rows in memory and the other is taken from a real run, and both go into
// one file text. The rural note is first checked record by record, so a broken part is named
// before the comparison of the whole.
TEST_F(NFeGeracao, TheGoldenFileHoldsANoteWithEveryTaxGroupAndTheRuralNoteTheRunWrites) {
  NotaRural();
  Gera({201});
  const std::string rural = TextoGuardado(201);
  // The rural note as the emitter sees it: the property as recipient, record G of the delivery place,
  // one text item per weighing, the client in place of the carrier without number.
  for (const char* r : {"\rE|ACOUGUE SAO JOSE|283999888| |\r",
                        "\rE05|ESTRADA DO LIMOEIRO KM 12|SN| |Sem bairro|5003702|Dourados|MS|79800000|1058|BRASIL|67999887766|\r",
                        "\rG|98765432000110|AV MARCELINO PIRES|1500| |JARDIM AMERICA|5003702|Dourados|MS|\rH|1| |\r",
                        "|KG|4.5000|20.0000|", "\rH|2| |\rI|1001|", "|KG|5.5000|20.0000|",
                        "\rX03|ACOUGUE SAO JOSE|283111222|RUA A, 12|MS|CAMPO GRANDE|\rX04|98765432000110|\r"})
    EXPECT_NE(rural.find(r), std::string::npos) << r << "\n" << rural;

  // The count line is added last, over the joined bodies, so the 2 has to match the number of
  // notes put together here.
  const std::string texto = nfetexto::ConteudoArquivoNFe(
      2, nfetexto::TextoNota(NotaCompleta(), ItensCompletos(), Duplicatas(), "F", "123", "OBS DO GRUPO ") + rural);
  // With the variable set to 1 the fixture is rewritten from the present output, and the
  // comparison below then holds by construction. The temporary stream is destroyed at the end of
  // the statement, so the file is complete and closed before it is read again.
  if (qEnvironmentVariable("TALVO_UPDATE_GOLDEN") == "1") {
    std::ofstream(kGolden, std::ios::binary) << texto;
  }
  const std::string esperado = LeArquivo(kGolden);
  // An empty result means that the fixture is missing or has no content. Stopping here reports its
  // path instead of a long difference between texts.
  ASSERT_FALSE(esperado.empty()) << kGolden;
  EXPECT_EQ(texto, esperado);
  // Records end with a carriage return alone. A single line feed anywhere in the text would break
  // the format, so its absence is checked apart from the fixture.
  EXPECT_EQ(texto.find('\n'), std::string::npos);
  EXPECT_EQ(texto.back(), '\r');
}

// A foreign client's recipient record and complementary text name its country from its entity's
// registry (the central bank's code, the name in capitals); a country without code leaves the code empty.
TEST_F(NFeGeracao, AForeignClientsTextNamesItsCountry) {
  // China has two different codes, 86 and 1600, so the text shows which one was taken: 1600. The
  // -1 stands for a country without a code and has to appear as a blank, not as a number.
  Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO, CODIGO_BACEN) VALUES "
      "(2, 86, 'China', 1600), (3, 99, 'Terra Incognita', -1)");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ID_PAIS) VALUES (60, 'SHANGHAI MEAT CO', 2), "
      "(61, 'NOWHERE TRADING', 3)");
  // Client 10 becomes foreign by its type 'E' and has no CNPJ. Its country is reached through the
  // entity, not through a field of the client.
  Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = 'E', CGC = NULL, ID_ENTIDADE = 60 WHERE CODIGO_CLIENTE = 10");
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, RAZAO_SOCIAL, ENDERECO, BAIRRO, CIDADE, CEP, "
      "ID_ENTIDADE) VALUES (11, 'E', 'NOWHERE TRADING', 'MAIN ST', 'PORT', 'NOWHERE', '79000-000', 61)");
  Nota(101, 11);
  Nota(102, 12);
  // The helper inserts each note for client 10, so the second one has to be moved to client 11
  // before the run.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 11 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  Gera({101, 102});
  const std::string china = TextoGuardado(101), semCodigo = TextoGuardado(102);
  // A foreign address gets the municipality 9999999, the city "Exterior" and the state EX,
  // whatever the client's own city and state are. The postal code is still the client's.
  EXPECT_NE(china.find("|9999999|Exterior|EX|79000000|1600|CHINA|"), std::string::npos) << china;
  EXPECT_NE(china.find("destino: CHINA. Romaneio: 7. "), std::string::npos) << china;
  EXPECT_NE(semCodigo.find("|Exterior|EX|79000000| |TERRA INCOGNITA|"), std::string::npos) << semCodigo;
}

// The complementary text of an outgoing note, in its order: the plant's producer statement, the load
// list, the driver, the freight and its ICMS (only with freight and each by its parameter), the seal,
// the body observations, a SUFRAMA registration still valid at emission, the fiscal seal and the
// additional observations; amounts with a point for thousands and a comma for cents (the emitter's
// text carries no accents).
TEST_F(NFeGeracao, TheComplementaryTextFollowsItsPartsInOrder) {
  Sql("UPDATE TALVO_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
  Sql("INSERT INTO TALVO_NFE.PLANTA_PRODUTORA (CODIGO_EMPRESA, NOME_PRODUTOR) VALUES (1, 'FRIGORIFICO BRISQUETA S/A')");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET EXIBE_VALOR_FRETE_NFE = 1, IMPRIME_ICMS_FRETE_NOTA = 1, UTILIZA_SELO_FISCAL = 1");
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
  Sql("UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200400111', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY')");
  Nota(301, 41);
  // The freight is chosen to show the amount format and the calculation: 1250.5 appears as
  // 1.250,50, and 12 percent of it is 150,06.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_FRETE = 1250.5, ALIQUOTA_FRETE = 12, SELO_FISCAL = 'SF-77',"
      " OBSERVACOES_CORPO = 'CARGA PALETIZADA', OBSERVACOES_ADICIONAIS = 'ENTREGAR PELA MANHA'"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 301");
  // Without freight, outside the plant list and with the registration expired: none of those parts.
  Nota(302, 42);
  // Only note 301 is run here, while the plant list and the valid registration still exist. The
  // rows are changed for note 302 after this text has been read.
  Gera({301});
  const std::string completo = TextoGuardado(301);
  EXPECT_NE(completo.find("|MERCADORIA PRODUZIDA POR FRIGORIFICO BRISQUETA S/A SIF 1234. Romaneio: 7. Motorista: JOAO. "
                          "Valor frete: 1.250,50.  Base Calculo Frete: 1.250,50 Valor ICMS frete: 150,06 Aliq.: 12,00. "
                          "CARGA PALETIZADA. Cadastro SUFRAMA nro: 200400111 Validade: 31/12/2026. "
                          "Esta NF-e acompanha selo fiscal nro. SF-77. ENTREGAR PELA MANHA. "),
            std::string::npos)
      << completo;
  Sql("DELETE FROM TALVO_NFE.PLANTA_PRODUTORA");
  // The registration ends on 14/01/2026, one day before the note's emission on 15/01/2026, so it
  // has expired by the shortest possible margin.
  Sql("UPDATE TALVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('14/01/2026', 'DD/MM/YYYY')");
  Gera({302});
  const std::string simples = TextoGuardado(302);
  // The group's observation follows the driver directly, so no empty part or stray full stop
  // remains where the optional parts would stand.
  EXPECT_NE(simples.find("|Romaneio: 7. Motorista: JOAO. ICMS"), std::string::npos) << simples;
  // The search distinguishes capitals: "frete" and "selo" are the spellings used in the full text
  // above, while PRODUZIDA and SUFRAMA appear there in capitals.
  for (const char* ausente : {"PRODUZIDA", "frete", "SUFRAMA", "selo"})
    EXPECT_EQ(simples.find(ausente), std::string::npos) << ausente << "\n" << simples;
}

// The extra complementary information in its order (the ICMS a public body does not pay, the tax rows
// of a category that taxes neither freight nor casings, the ICMS groups' notes of the client's region or
// of none), and the duplicates: the note's own titles and its order's, never another note's nor a
// merchant order's, the first due date where the species prints it.
TEST_F(NFeGeracao, TheExtraInformationAndTheDuplicatesFollowTheirRules) {
  // These settings of the category switch on the discounted ICMS for a public body and the listing
  // of the tax rows.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1, CALCULA_ICMS_SOBRE_FRETE = 0, CATEGORIA_SEROSA = 0");
  // The client's state MS is tied to region 5 here. This is what admits the observation of region
  // 5 and keeps out that of region 9, while the row without a region from the set-up applies as
  // well.
  Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 5)");
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "CODIGO_REGIAO_UF, OBSERVACAO) VALUES (2, 4, 3, 5, 'OBS DA REGIAO 5'), (3, 4, 3, 9, 'SO PARA A REGIAO 9')");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) VALUES (950, 1, 77)");
  Nota(401, 51);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 950 WHERE SEQUENCIAL_NOTA_SAIDA = 401");
  // The reduction of 10 percent brings the item's ICMS from 24,00 down to the 21,60 that the text
  // states as discounted.
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_REDUCAO = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 401");
  // Only the opening words of this observation, REDUCAO BASE DECRETO, are expected in the text,
  // followed by a semicolon.
  Sql("UPDATE TALVO_FIS.TRIBUTACAO_SAIDA SET CODIGO_NATUREZA_OPERACAO = '5.101',"
      " OBSERVACOES = 'REDUCAO BASE DECRETO 123 ART 5' WHERE SEQUENCIAL_NOTA_SAIDA = 401");
  // The species decides which due date is printed. Title 51-1 has species 1, marked 'O', and shows
  // its original date 2026-02-15. Title 51-2 has species 2 without a mark and shows its current
  // date 2026-03-20.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, IMPRESSAO_VENCIMENTO_FAT) VALUES "
      "(1, 'BOLETO', 'O'), (2, 'CARTEIRA', NULL)");
  // The composition 'R' of the commission type, reached through representative 8, is what marks
  // title 3 as a merchant's.
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'REPASSE', 'R')");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_TIPO_COMISSAO) VALUES (8, 1)");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
      " ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_REPRESENTANTE) VALUES"
      " (1, 1, '51-1', 120, 1, TO_DATE('20/02/2026', 'DD/MM/YYYY'), TO_DATE('15/02/2026', 'DD/MM/YYYY'), NULL),"
      " (2, 1, '51-2', 80, 2, TO_DATE('20/03/2026', 'DD/MM/YYYY'), TO_DATE('15/03/2026', 'DD/MM/YYYY'), NULL),"
      " (3, 1, 'MARCH', 50, 2, TO_DATE('20/03/2026', 'DD/MM/YYYY'), NULL, 8),"
      " (4, 1, 'OUTRA', 30, 2, TO_DATE('20/03/2026', 'DD/MM/YYYY'), NULL, NULL)");
  // Title 1 belongs to the note and title 2 to its order, and both are printed. Title 3 also
  // belongs to the order but is left out for its representative. Title 4 is linked to the order
  // and to note 999 as well, and the second link excludes it.
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO) VALUES (1, 401, NULL), (2, NULL, 950), (3, NULL, 950), (4, NULL, 950), (4, 999, NULL)");
  Gera({401});
  const std::string t = TextoGuardado(401);
  EXPECT_NE(t.find("VALOR DO ICMS DESCONTADO R$ 21,60 Nat. Op.: 5.101 Base Calc. Prod.: 200,00 Valor ICMS Prod.: "
                   "24,00 Aliq.: 12,00 REDUCAO BASE DECRETO;  ICMS DIFERIDO CONFORME DECRETO OBS DA REGIAO 5 |"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("REGIAO 9"), std::string::npos) << t;
  // The two titles printed, 120.00 and 80.00, add up to the invoice's 200.00. The record Z
  // directly after them shows that titles 3 and 4 gave no Y07.
  EXPECT_NE(t.find("\rY02|51|200.00| |200.00|\rY07|51-1|2026-02-15|120.00|\rY07|51-2|2026-03-20|80.00|\rZ|"),
            std::string::npos)
      << t;
}

// X03 and X04/X05 by the carrier's registry and the freight: the carrier's own data, or, for a carrier
// without number, the client (freight "F") or the company (freight "C"); no carrier: empty values and X05.
TEST_F(NFeGeracao, CarrierRecordsFollowTheCarrierOrItsFallback) {
  // Each case describes the carrier, the freight and the client, and the records expected from
  // them. A null cgc means that no carrier row exists, while an empty one means a carrier
  // registered without a number.
  struct Caso {
    const char* nome;
    const char* cgc;  // null: no carrier on the note
    const char* pessoa;
    const char* frete;
    const char* tipoCliente;
    const char* cgcCliente;
    const char* registros;
  };
  // A number made of zeros counts as no number. The type of person decides both the record, X04
  // for a firm and X05 for a person, and whether the state registration is shown: for a person it
  // is left blank even when one is registered.
  const Caso casos[] = {
      {"carrier, firm", "11.222.333/0001-81", "J", "C", "J", "98765432000110",
       "\rX03|TRANSPORTES RAPIDO LTDA|123456789|RUA B, 200|MS|DOURADOS|\rX04|11222333000181|\r"},
      {"carrier, person", "123.456.789-09", "F", "F", "J", "98765432000110",
       "\rX03|TRANSPORTES RAPIDO LTDA| |RUA B, 200|MS|DOURADOS|\rX05|12345678909|\r"},
      {"no number, freight F, firm client", "", "J", "F", "J", "98765432000110",
       "\rX03|ACOUGUE SAO JOSE|283111222|RUA A, 12|MS|CAMPO GRANDE|\rX04|98765432000110|\r"},
      {"number zero, freight F, person client", "000", "J", "F", "F", "987.654.321-00",
       "\rX03|ACOUGUE SAO JOSE| |RUA A, 12|MS|CAMPO GRANDE|\rX05|98765432100|\r"},
      {"no number, freight C: the company", "", "J", "C", "J", "98765432000110",
       "\rX03|FRIGORIFICO BOA CARNE LTDA|283456789|RODOVIA BR 163|MS|CAMPO GRANDE|\rX04|12345678000195|\r"},
      {"no carrier", nullptr, "J", "C", "J", "98765432000110", "\rX03||||||\rX05||\r"},
  };
  Sql("UPDATE TALVO_FIN.CLIENTE SET NUMERO = '12', INSCRICAO_ESTADUAL = '283111222' WHERE CODIGO_CLIENTE = 10");
  Nota(101, 11);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case registers its carrier under the same key 4, so the row of the case before has to
    // go first.
    Sql("DELETE FROM TALVO_VEN.TRANSPORTADORA");
    // In the case without a carrier the note still points to key 4, but no row answers to it, so
    // the text has to fall back to empty values. An empty cgc is stored as a database null.
    if (c.cgc)
      Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, INSCRICAO_ESTADUAL, "
          "ENDERECO, NUMERO, CIDADE, UF, CGC, TIPO_PESSOA) VALUES (4, 'TRANSPORTES RAPIDO LTDA', '123456789', "
          "'RUA B', '200', 'DOURADOS', 'MS', :cgc, :p)",
          {{"cgc", *c.cgc ? db::Value(std::string(c.cgc)) : db::Value()}, {"p", std::string(c.pessoa)}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 4, TIPO_FRETE = :f",
        {{"f", std::string(c.frete)}});
    Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = :t, CGC = :c",
        {{"t", std::string(c.tipoCliente)}, {"c", std::string(c.cgcCliente)}});
    // The same note is run again for each case, and the new text replaces the stored one, so the
    // text read below belongs to the present case.
    Gera({101});
    const std::string t = TextoGuardado(101);
    EXPECT_NE(t.find(c.registros), std::string::npos) << t.substr(t.find("\rX|"), 160);
  }
}

// Follows one run from the numbers to the file, the stored texts and the key list, and then
// repeats it in production to show that the first number is ignored there.
TEST_F(NFeGeracao, HomologationNumbersFromTheFirstNumberStoredTextsAndFile) {
  Nota(101, 11);
  Nota(102, 12);
  Nota(103, 13);
  // The user is read from the database because it is part of the file name, so the test does not
  // depend on the login it runs under.
  const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
  const std::string nomeEsperado = "NFe_500-502_" + usuario + "_15012026140509(Romaneio_7).txt";
  // The expected message is registered before the run, since it appears inside gerarNFe. It
  // contains the file name and the folder, and so checks both.
  messages->ExpectDlg("Arquivo " + nomeEsperado + " gerado com sucesso!\rSalvo em: " + pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  TF_NFe f(nullptr);
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  // In environment 2 the notes are numbered from 500 on in the order of the list, so 11, 12 and 13
  // become 500, 501 and 502.
  f.gerarNFe({101, 102, 103}, 3, "F", 500, 1);

  ASSERT_EQ(Arquivos().size(), 1u);
  const std::string nome = Arquivos()[0];
  EXPECT_EQ(nome, nomeEsperado);
  EXPECT_EQ(f.arquivoGerado, nfetexto::CaminhoArquivoNFe(pasta_.path().toStdString(), nome));

  const std::string conteudo = LeArquivo(f.arquivoGerado);
  // The file has a single count line for the three notes, while each stored text below has its own
  // with a count of 1.
  EXPECT_EQ(conteudo.rfind("NOTA FISCAL|3|\r", 0), 0u);
  EXPECT_EQ(conteudo.find('\n'), std::string::npos);
  // Accents removed before the text is stored and written.
  EXPECT_NE(conteudo.find("E|ACOUGUE SAO JOSE|"), std::string::npos);
  // The company's address as the text gives it: the city's name in mixed case, the postal code
  // without its hyphen and the telephone reduced to its digits.
  EXPECT_NE(conteudo.find("|5002704|Campo Grande|MS|79000000|1058|BRASIL|6733334444|\r"), std::string::npos);
  std::vector<std::string> numeros;
  for (const auto& l : Linhas(conteudo))
    if (l.rfind("B|", 0) == 0) numeros.push_back(l);
  ASSERT_EQ(numeros.size(), 3u);
  EXPECT_NE(numeros[0].find("|55|1|500|2026-01-15|"), std::string::npos) << numeros[0];
  EXPECT_NE(numeros[2].find("|55|1|502|"), std::string::npos) << numeros[2];
  // The group observation follows infCpl in Z.
  EXPECT_NE(conteudo.find("Romaneio: 7. Motorista: JOAO. ICMS DIFERIDO CONFORME DECRETO |\r"), std::string::npos);

  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 3);
  const std::string guardado =
      Valor("SELECT NFE FROM TALVO_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 102").AsString();
  EXPECT_EQ(guardado.rfind("NOTA FISCAL|1|\rA|4.00|", 0), 0u) << guardado.substr(0, 40);
  // The run publishes the notes' keys in this table under key 1, where other queries can use them
  // as a list. Nothing is left under key 2.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 3);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 0);

  // A second run replaces the stored texts; in production the notes keep their own numbers.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
  messages->ExpectDlg("Arquivo NFe_11-11_" + usuario + "_15012026140509(Romaneio_7).txt gerado com sucesso!\rSalvo em: " +
                          pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  // The first number 500 is passed again, but in production the note keeps its number 11 in both
  // the file name and the record B.
  f.gerarNFe({101}, 1, "F", 500, 1);
  // The count is still three: the text of note 101 was replaced, and those of 102 and 103 were
  // left alone.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 3);
  EXPECT_NE(LeArquivo(f.arquivoGerado).find("|55|1|11|"), std::string::npos);
}

// The item's IPI (with the configuration's RECUPERA_IPI), PIS and COFINS as billing stored them.
TEST_F(NFeGeracao, ItemTaxesOfIpiPisAndCofins) {
  Nota(101, 11);
  Sql("INSERT INTO TALVO.CONFIG_TALVO (RECUPERA_IPI) VALUES (1)");
  // The amounts agree with a base of 200: 10 percent gives 20, 1.65 gives 3.30 and 7.6 gives
  // 15.20. PIS uses code 01 and COFINS code 99, so two different record layouts are tested in one
  // item.
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CST_IPI = '50', BASE_CALCULO_IPI = 200, ALIQUOTA_IPI = 10, "
      "VALOR_IPI = 20, CST_PIS = '01', BASE_CALCULO_PIS = 200, ALIQUOTA_PIS = 1.65, VALOR_PIS = 3.3, "
      "CST_COFINS = '99', BASE_CALCULO_COFINS = 200, ALIQUOTA_COFINS = 7.6, VALOR_COFINS = 15.2");
  ui::testing::CapturedFailures mensagens;
  TF_NFe f(nullptr);
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  f.gerarNFe({101}, 1, "F", -1, 1);
  const std::string t = LeArquivo(f.arquivoGerado);
  for (const char* r : {"\rO07|50|20.00|\rO10|200.00|10.00|\r", "\rQ02|01|200.00|1.65|3.30|\rR|3.30|\rR02|200.00|1.65|\r",
                        "\rS05|99|15.20|\rS07|200.00|7.60|\r"})
    EXPECT_NE(t.find(r), std::string::npos) << r;
  // Without RECUPERA_IPI no O records; without codes PIS and COFINS 07 with the code alone.
  Sql("UPDATE TALVO.CONFIG_TALVO SET RECUPERA_IPI = 0");
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CST_PIS = NULL, CST_COFINS = NULL");
  // Clock and number are unchanged, so this run writes over the same file, and the text read next
  // is that of the second run.
  f.gerarNFe({101}, 1, "F", -1, 1);
  const std::string u = LeArquivo(f.arquivoGerado);
  // The search with the carriage return in front covers each record that begins with O, the
  // group's opening one included.
  EXPECT_EQ(u.find("\rO"), std::string::npos);
  EXPECT_NE(u.find("\rQ|\rQ04|07|\rS|\rS04|07|\r"), std::string::npos);
}

// The item block follows the item's own settings: its ICMS base modality ("3" without one), the ST
// fields only with an ST modality, no ICMS base on a note without ICMS, the price-table text of an
// item sold under the configured table's price, and the export description for a foreign client.
TEST_F(NFeGeracao, TheItemBlockFollowsTheItemsModalitiesPriceTableAndClient) {
  Nota(101, 11);
  // The product gets one description for billing and one for export, both different from its plain
  // name PICANHA, so the text shows which was used.
  Sql("UPDATE TALVO_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'PICANHA BOVINA', DESCRICAO_EXPORTACAO = 'BEEF RUMP CAP'");
  Sql("INSERT INTO TALVO.CONFIG_TALVO (TABELA_PAUTA) VALUES (8)");
  // The cases build on each other: each statement runs on the state the earlier ones left, so
  // their order matters. The modality 0 set by the second case is still seen in the ST cases. For
  // the price table, 35 belongs to table 9 and is ignored, and the item is at the table's price of
  // 20 until a row of 22.5 raises the highest price.
  struct Caso {
    const char* nome;
    const char* sql;  // run before the text is made
    std::vector<std::string> tem, naoTem;
  } casos[] = {
      {"no modality of its own", "", {"\rH|1| |\r", "|PICANHA BOVINA (1)|", "\rN02|0|00|3|200.00|12.00|24.00|\r"}, {}},
      {"its own modality", "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET MODALIDADE_ICMS = 0",
       {"\rN02|0|00|0|200.00|12.00|24.00|\r"}, {}},
      {"ST code without an ST modality",
       "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '010', BASE_ICMS_SUBSTITUICAO = 300,"
       " ALIQUOTA_ICMS_SUBSTITUICAO = 17, VALOR_ICMS_SUBSTITUICAO = 27",
       {"\rN03|0|10|0|200.00|12.00|24.00| | | | | | |\r"}, {}},
      {"ST modality 4", "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET MODALIDADE_ICMS_ST = 4",
       {"\rN03|0|10|0|200.00|12.00|24.00|4| | |300.00|17.00|27.00|\r"}, {}},
      {"a note without ICMS",
       "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '000', MODALIDADE_ICMS_ST = NULL,"
       " VALOR_ICMS = 0",
       {"\rN02|0|00|0|0.00|12.00|0.00|\r"}, {}},
      {"sold at the table's price",
       "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
       " SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 8, 1, 1, 20), (2, 9, 1, 1, 35), (3, 8, 2, 1, 0)",
       {"\rH|1| |\r"}, {"Pauta"}},
      {"sold under the table's highest price",
       "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
       " SEQUENCIAL_PRODUTO, PRECO) VALUES (4, 8, 3, 1, 22.5)",
       {"\rH|1|Pauta Fiscal: Prod.: 1001 Valor Pauta: 22.50.|\r"}, {}},
      {"a foreign client", "UPDATE TALVO_FIN.CLIENTE SET UF = 'EX'", {"|BEEF RUMP CAP (1)|"}, {"PICANHA"}},
      // Weighed without a unit of its own: the weight, the value net of the item's discount.
      {"a discount on the unit value", "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET DESCONTO = 10",
       {"|10.0000|20.0000|180.00| |"}, {}},
      {"a unit of its own: the quantity",
       "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', DESCONTO = 0",
       {"|CX|1.0000|20.0000|20.00| |CX|1.0000|20.0000|"}, {}},
  };
  // Takes the success message of each run in the loop, so the checks below look at the file alone.
  ui::testing::CapturedFailures mensagens;
  TF_NFe f(nullptr);
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The first case has no statement and tests the rows as they were prepared.
    if (*c.sql) Sql(c.sql);
    f.gerarNFe({101}, 1, "F", -1, 1);
    // Number and clock stay the same, so each case writes over the file of the one before. The
    // discount case shows 10 times 20 less 10 percent, which is 180.00, and the unit case shows a
    // quantity of 1 at 20, which is 20.00.
    const std::string t = LeArquivo(f.arquivoGerado);
    for (const std::string& r : c.tem) EXPECT_NE(t.find(r), std::string::npos) << r << "\n" << t;
    for (const std::string& r : c.naoTem) EXPECT_EQ(t.find(r), std::string::npos) << r;
  }
}

// A note that the run cannot write must be reported to the user and must not stop the others. The
// second half covers the case where no note is left at all.
TEST_F(NFeGeracao, NotesWithoutTextAreListedAndNoFileWithoutNotes) {
  Nota(101, 11);
  Nota(102, 12, false);  // no tax row: the header query leaves it out
  const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
  messages->ExpectDlg("Arquivo NFe_11-11_" + usuario + "_15012026140509(Romaneio_7).txt gerado com sucesso!\rSalvo em: " +
                          pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  // Filled by the handler below during the run, and declared before it because the handler keeps a
  // reference to it.
  std::vector<std::vector<std::string>> linhas;
  // The dialog's cells are copied while it is open. The cast relies on the name under which the
  // handler is registered.
  dialogs->On("TF_NFe_Msg", [&](ui::Form& form) {
    auto& d = static_cast<TF_NFe_Msg&>(form);
    for (int r = 0; r < d.StringGrid1->RowCount(); ++r)
      linhas.push_back({d.StringGrid1->Cell(0, r), d.StringGrid1->Cell(1, r), d.StringGrid1->Cell(2, r)});
    return ui::mrOk;
  });
  TF_NFe f(nullptr);
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  f.gerarNFe({101, 102, 999}, 3, "F", -1, 1);  // 999 has no note: dropped silently
  ASSERT_EQ(linhas.size(), 1u);
  // The number is padded to nine digits and the series to three. The client's name keeps its
  // accents here, unlike in the emitter's text.
  EXPECT_EQ(linhas[0], (std::vector<std::string>{"Nota: 000000012", "Série: 001", "Destinatário: 10 - AÇOUGUE SÃO JOSÉ"}));
  // Three notes were asked for, but only the one that was written is counted.
  EXPECT_EQ(f.notasProcessadas, 1);

  // Nothing selected by the header query: no file, no message, every note listed.
  linhas.clear();
  // The file of the first run is removed so that an empty folder afterwards says something about
  // the second run.
  for (const auto& n : Arquivos()) QFile::remove(pasta_.filePath(QString::fromStdString(n)));
  f.gerarNFe({102}, 1, "F", -1, 1);
  EXPECT_TRUE(Arquivos().empty());
  EXPECT_EQ(linhas.size(), 1u);
  // The same form is used again, so the path of the first file has to be cleared when a run writes
  // none.
  EXPECT_TRUE(f.arquivoGerado.empty());
}

// A long list of keys has to go through one run whole, with one file and one count line, and
// without being cut or split on the way.
TEST_F(NFeGeracao, TwoHundredFiftyNotesInOneRun) {
  std::vector<int64_t> chaves;
  for (int i = 1; i <= 250; ++i) {
    // Keys run from 1 to 250 and numbers from 1001 to 1250, so the file name shows that it is
    // built from the first and last number and not from the keys.
    Nota(i, 1000 + i);
    chaves.push_back(i);
  }
  const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
  messages->ExpectDlg("Arquivo NFe_1001-1250_" + usuario + "_15012026140509(Romaneio_7).txt gerado com sucesso!\rSalvo em: " +
                          pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  TF_NFe f(nullptr);
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  f.gerarNFe(chaves, 250, "F", -1, 1);
  EXPECT_EQ(f.notasProcessadas, 250);
  const std::string conteudo = LeArquivo(f.arquivoGerado);
  EXPECT_EQ(conteudo.rfind("NOTA FISCAL|250|\r", 0), 0u);
  size_t registrosA = 0;
  // Each comparison adds 1 or 0, so the sum is the number of notes opened in the file, independent
  // of the count line at its top.
  for (const auto& l : Linhas(conteudo)) registrosA += l.rfind("A|", 0) == 0;
  EXPECT_EQ(registrosA, 250u);
  EXPECT_NE(Arquivos()[0].find("NFe_1001-1250_"), std::string::npos);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 250);
}

TEST_F(NFeGeracao, WebEmitterIsOfferedAfterTheRunWhenTheConferenceIsOn) {
  Nota(101, 11);
  Sql("UPDATE TALVO_VEN.PARAMETROS SET TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 1");
  // The recorder takes the place of the real shell while the scope lives, so no browser opens and
  // the calls can be counted.
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  messages->ExpectDlg("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?", ui::mtConfirmation, ui::mbYesNo,
                      ui::mrYes);
  // The conference print comes first, before the browser opens.
  size_t abertosAntes = 99;
  // Keeps the number of addresses opened at the moment the preview appears. The starting value 99
  // cannot be mistaken for a real count, so a preview that never appears fails the check for 0.
  dialogs->On("TF_Preview", [&](ui::Form&) {
    abertosAntes = shell->calls.size();
    return ui::mrOk;
  });
  TF_NFe f(nullptr);
  f.gerarNFe({101}, 1, "F", -1, 1);
  EXPECT_EQ(abertosAntes, 0u);
  ASSERT_EQ(shell->calls.size(), 1u);
  // The address is put together from the parameters, with the spaces around the stored IP removed.
  EXPECT_EQ(shell->calls[0].target, "http://10.0.0.5:8080/talvo-nfe/");
  EXPECT_TRUE(Arquivos().empty());
  // For this emitter type the run neither writes a file nor stores a text.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);

  // Other emitter types only publish the keys: no question, no file.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET TIPO_EMISSOR = 3");
  f.gerarNFe({101}, 1, "F", -1, 1);
  // The count is still the one from the first run, so no second address was opened.
  EXPECT_EQ(shell->calls.size(), 1u);
  EXPECT_TRUE(Arquivos().empty());
  // The conference print is still switched on and does not depend on the emitter type, so the
  // second run shows a preview too.
  EXPECT_EQ(dialogs->Count("TF_Preview"), 2);
}

// The texts are stored before the file is written, so a folder error must reach the caller and
// still leave the stored text in place.
TEST_F(NFeGeracao, FolderThatCannotBeWrittenRaisesAfterStoringTheTexts) {
  Nota(101, 11);
  Sql("UPDATE TALVO_VEN.PARAMETROS SET PASTA_DESTINO_NFE = :P",
      {{"P", pasta_.path().toStdString() + "/nao/existe"}});
  TF_NFe f(nullptr);
  try {
    f.gerarNFe({101}, 1, "F", -1, 1);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // The message has to name the full path, which tells the user which folder setting is wrong.
    // The time is not compared, since the clock is not fixed here.
    EXPECT_NE(std::string(e.what()).find("/nao/existe/NFe_11-11_"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 1);
}

TEST_F(NFeGeracao, MissingNotesDialogHintAndReviewPictures) {
  TF_NFe_Msg d(nullptr);
  // Each row has four values but the grid shows three: the first value is a key that stays out of
  // the columns. The last argument is the number of rows.
  d.preencher_grid({{"12", "Nota: 000000012", "Série: 001", "Destinatário: 10 - AÇOUGUE SÃO JOSÉ"},
                    {"13", "Nota: 000000013", "Série: 001", "Destinatário: 11 - MERCADO CENTRAL"}},
                   2);
  EXPECT_EQ(d.StringGrid1->RowCount(), 2);
  EXPECT_EQ(d.StringGrid1->ColWidth(0) + d.StringGrid1->ColWidth(1) + d.StringGrid1->ColWidth(2), 486);
  // Cells are addressed by column first and then by row, so this is the series of the second note.
  EXPECT_EQ(d.StringGrid1->Cell(1, 1), "Série: 001");
  d.Show();
  // The show handler is called directly so that the starting state, with the hint closed, is set
  // before the sizes are read.
  d.FormShow(&d);
  EXPECT_EQ(d.ClientHeight(), 233);
  EXPECT_FALSE(d.Panel_Dica->Visible());
  d.BitBtn_Dica->Click();
  // Opening the hint makes the dialog 137 taller, from 233 to 370, and the caption's arrows turn
  // to show that the next click closes it.
  EXPECT_EQ(d.ClientHeight(), 370);
  EXPECT_EQ(d.BitBtn_Dica->Caption(), "Dica <<");
  EXPECT_EQ(d.Memo_Dica->Lines().size(), 7u);
  // The picture is taken only on request and at this point, while the hint is open, so that it
  // shows the whole dialog.
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(&d, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_NFe_Msg.png"));
  }
  d.BitBtn_Dica->Click();
  EXPECT_EQ(d.ClientHeight(), 233);
  EXPECT_EQ(d.BitBtn_Dica->Caption(), "Dica >>");

  // The progress form is put by hand into the state of a run at note 2 of 3. No run is started, so
  // the picture needs no notes.
  TF_NFe f(nullptr);
  f.lblBuscandoNFs->SetCaption("Buscando dados das Notas Fiscais");
  f.lblBuscandoNFs->SetVisible(true);
  f.lblMontandoNFe->SetVisible(true);
  f.lblMontandoNFe->SetFontBold(true);
  f.GaugeProgressao->SetMax(3);
  f.GaugeProgressao->SetPosition(2);
  f.Show();
  EXPECT_EQ(f.Caption(), " Nota Fiscal Eletrônica");
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(&f, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_NFe.png"));
  }
}

// The demo: the agricultural company's notes go to its client's rural property; the weighed items of
// company 1's load list 66 give one text item per weighing.
class NFeTextoDemo : public DemoSessionTest {
protected:
  // The run of a company's notes in emitter type 2 into a temporary folder; the file's text.
  std::string Gera(int empresa, const std::string& filtro) {
    // The company is selected before anything is read or changed, since the calls in one test work
    // on different companies in the same session.
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(" + std::to_string(empresa) + "); END;");
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = :p "
                          "WHERE CODIGO_EMPRESA = :e",
                          {{"p", pasta_.path().toStdString()}, {"e", empresa}});
    std::vector<int64_t> notas;
    // The filter is placed in the statement as it is, so it has to be a complete SQL condition,
    // such as "SEQUENCIAL_ROMANEIO = 68".
    auto st = session_->Prepare("SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = " +
                                std::to_string(empresa) + " AND " + filtro + " ORDER BY 1");
    while (st.Step()) notas.push_back(st.Column(0).AsInteger());
    // An empty selection would make the later checks meaningless, so a change in the demo data
    // shows up here first.
    EXPECT_FALSE(notas.empty());
    ui::testing::CapturedFailures mensagens;
    // Demo notes that cannot be written open the list of missing notes, which is simply accepted.
    // The check after the run still asks for at least one note written.
    dialogs->On("TF_NFe_Msg", [](ui::Form&) { return ui::mrOk; });
    TF_NFe f(nullptr);
    f.gerarNFe(notas, static_cast<int>(notas.size()), "F", -1, 1);
    EXPECT_GT(f.notasProcessadas, 0);
    // The clock is not fixed, so the file is found by the path the form reports and not by an
    // expected name. Without a file the result is empty.
    return f.arquivoGerado.empty() ? std::string() : LeArquivo(f.arquivoGerado);
  }
  // Shared by the runs of one test. Each text is read right after its run, so files left by an
  // earlier run do not disturb it.
  QTemporaryDir pasta_;
};

TEST_F(NFeTextoDemo, TheRuralNotesGoToThePropertyAndWeighedItemsGiveOneItemPerWeighing) {
  const std::string rural = Gera(2, "SEQUENCIAL_ROMANEIO = 68");
  EXPECT_NE(rural.find("\rE05|RODOVIA BR-262 KM 480|SN| |Sem bairro|"), std::string::npos) << rural.substr(0, 1500);

  const std::string pesados = Gera(1, "SEQUENCIAL_ROMANEIO = 66");
  const int64_t itens = Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_MAT.NOTA_SAIDA N "
                              "ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 66")
                            .AsInteger();
  // The outer join counts an item without weighings once and an item with several once for each.
  // One item without and one with two therefore give 3, which is the number of text items the run
  // should write.
  const int64_t pesagens =
      Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_MAT.NOTA_SAIDA N "
            "ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
            "ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO WHERE N.SEQUENCIAL_ROMANEIO = 66")
          .AsInteger();
  // If no item had more than one weighing, the two counts would be equal and the check on the H
  // records would prove nothing.
  ASSERT_GT(pesagens, itens) << "the demo weighs some items more than once";
  int64_t registrosH = 0;
  // One record H opens each text item, so counting them gives the items written for the whole load
  // list.
  for (const auto& l : Linhas(pesados)) registrosH += l.rfind("H|", 0) == 0;
  EXPECT_EQ(registrosH, pesagens);
  EXPECT_NE(pesados.find("|24.3000|"), std::string::npos) << "a weighing's weight as the quantity";
}
