// What the legacy screen's save learns from its grid for the next import: the supplier's product
// codes as written, the unit conversions (a default unit keeps its factor), the category's DE-PARA
// pairs under the keys the mapping looks up (no ICMS code as "000", no IPI group as "049", the later
// row's PARA kept), and a CT-e component's import parameters once per save attempt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::aprendizado_v1 {
namespace {

using compras::ImportacaoXml;

class ImportacaoXmlV1Aprendizado : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SITUACAO,"
        " ID_CLASSIFICACAO_FISCAL) VALUES (6341, 'RAÇÃO BOVINA 40 KG', 'SC', 'D', 71),"
        " (6342, 'SAL MINERAL 25 KG', 'KG', 'D', 72), (701, 'FRETE SOBRE COMPRAS', 'SV', 'D', 73)");
    // 6342's KG is its default unit: its factor stays whatever the document says.
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (1, 6342, 'KG', 1, 1), (2, 6341, 'SC', 40, 0)");
    // Supplier 10 already sells 6341 under another code.
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR, DESCRICAO) VALUES (5, 10, 6341, '01', 'RACAO')");
  }

  // The legacy screen after the save's party step: supplier 10 (CNPJ of the NF-e 2.00 fixture).
  std::unique_ptr<ImportacaoXml> Modelo(double categoria) {
    auto m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V1, module_.Database1);
    for (db::MemTable* t : {&m->RxMemoryData, &m->RxMemoryDataAux})
      for (int i = 0; i < t->FieldCount(); ++i) {
        t->Fields(i).OnChange = nullptr;
        t->Fields(i).OnValidate = nullptr;
      }
    m->CodigoEmpresa = 1;
    m->CNPJEmitente = "04252011000110";
    m->codFornec = 10;
    m->edt_Data = "05/01/2027";
    m->edt_CategoriaEntrada = categoria;
    m->FSeqCategoriaEntrada = db::Value(categoria);
    m->q_CategoriaEntrada.SQL().SetText(
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA, DEVOLUCAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c");
    m->q_CategoriaEntrada.ParamByName("c").SetAsFloat(categoria);
    m->q_CategoriaEntrada.Open();
    return m;
  }

  struct Linha {
    const char *de, *para, *descricao, *unidade;
    double fator;
    const char *cfopDe, *cfopPara, *icmsDe, *icmsPara, *ipiDe, *ipiPara, *cofinsDe, *cofinsPara;
  };
  static void Acrescenta(ImportacaoXml& m, const Linha& l) {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    const auto s = [&](const char* n, const char* v) {
      if (v && *v) t.FieldByName(n).SetAsString(v);
    };
    s("ProdutoDe", l.de);
    s("ProdutoPara", l.para);
    s("DescricaoProdutoPara", l.descricao);
    s("ProdutoDescricao", l.descricao);
    s("UnidadeMedida", l.unidade);
    t.FieldByName("FatorConversao").SetAsFloat(l.fator);
    s("CfopDe", l.cfopDe);
    s("CfopPara", l.cfopPara);
    s("IcmsDe", l.icmsDe);
    s("IcmsPara", l.icmsPara);
    s("IpiDe", l.ipiDe);
    s("IpiPara", l.ipiPara);
    s("CofinsDe", l.cofinsDe);
    s("CofinsPara", l.cofinsPara);
    t.Post();
  }

  std::vector<std::string> Pares(const std::string& tabela, const std::string& de, const std::string& para,
                                 double categoria) {
    return nota_entrada_teste::Pares(*session, "TALVO_MAT." + tabela, de, para, categoria);
  }
  // "material:code:unit" of supplier 10's pairs.
  std::vector<std::string> CodigosFornecedor() {
    return nota_entrada_teste::CodigosFornecedor(*session, 10);
  }
  // "factor/default" of a conversion, "-" without one.
  std::string Conversao(int material, const std::string& unidade) {
    auto st = session->Prepare(
        "SELECT FATOR_CONVERSAO, UNIDADE_DEFAULT FROM TALVO_MAT.CONVERSAO_UNIDADE"
        " WHERE CODIGO_MATERIAL = :m AND UNIDADE_MEDIDA_CONVERSAO = :u");
    st.BindAll({{"m", material}, {"u", unidade}});
    if (!st.Step()) return "-";
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    return db::FormatFloat("0.###", st.Column(0).AsFloat(), ponto) + "/" + st.Column(1).AsString();
  }
};

// The two items of the NF-e 2.00 fixture as the clerk mapped them: RAC-01 (IPI 50, COFINS 02) and
// RAC-02 (no ICMS code, no IPI group, no COFINS), both of CFOP 5101 under different PARA codes.
TEST_F(ImportacaoXmlV1Aprendizado, TheGridsPairsAreLearnedUnderTheKeysTheMappingLooksUp) {
  auto m = Modelo(1);
  Acrescenta(*m, {"RAC-01", "6341", "RAÇÃO BOVINA 40 KG", "SC", 40.5, "5101", "1101", "", "090", "50", "0",
                  "02", "50"});
  Acrescenta(*m, {"RAC-02", "6342", "SAL MINERAL 25 KG", "KG", 25, "5101", "1102", "", "020", "", "2", "", ""});
  Acrescenta(*m, {"CX 3", "6341", "RAÇÃO BOVINA 40 KG", "", 9, "6101", "2101", "00", "010", "", "", "", ""});
  m->AprendeMaterialFornecedorV1();
  m->AprendeConversoesEParesV1();

  // 6341's pair takes the document's code in place (the same row, its unit untouched), as written;
  // 6342 is new with the material's own unit. The later row of 6341 rewrites its code again.
  EXPECT_EQ(CodigosFornecedor(), (std::vector<std::string>{"6341:CX 3:", "6342:RAC-02:KG"}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 5"
                  " AND CODIGO_MATERIAL = 6341"),
            1);
  // The later of two rows with the same DE keeps its PARA; no ICMS code is "000", no IPI group "049",
  // a two-character code padded; PIS/COFINS only with a COFINS code.
  EXPECT_EQ(Pares("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", 1),
            (std::vector<std::string>{"5101>1102", "6101>2101"}));
  EXPECT_EQ(Pares("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", 1),
            (std::vector<std::string>{"00>010", "000>020"}));
  EXPECT_EQ(Pares("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", 1),
            (std::vector<std::string>{"049>000", "050>000"}));
  EXPECT_EQ(Pares("DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", 1),
            (std::vector<std::string>{"02>50"}));
  // A known unit takes the row's factor, a default unit keeps its own, an empty unit learns none.
  EXPECT_EQ(Conversao(6341, "SC"), "40.5/0");
  EXPECT_EQ(Conversao(6342, "KG"), "1/1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.CONVERSAO_UNIDADE"), 2);
}

// The round trip on the supplier's NF-e 2.00: at the first import only RAC-01's material is known
// (by the digits an earlier import kept); the clerk maps both items and the save reorders them; the
// second import of the same document finds every PARA code the save learned: the material by the
// document's code, the CFOP of the row learned last (RAC-01) for the shared DE, no IPI group under
// "049", and the PIS/COFINS pair by the COFINS code the mapping looks up although the grid shows the
// PIS code.
TEST_F(ImportacaoXmlV1Aprendizado, WhatTheSaveLearnedMapsTheNextImportOfTheDocument) {
  Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
      " (30, 'Central', 1, 1)");
  Sql("UPDATE TALVO_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_ALMOXARIFADO = 30, APLICACAO_DIRETA = 0");
  const auto importa = [&] {
    auto m = Modelo(1);
    m->nEspecie = "NFE";
    m->CarregaXML(DocumentoXml("v1/nfe200.xml"));
    m->ExecutaWS(m->nEspecie);
    m->TipoDocumentoXML = "NFe";
    m->buscaDeParaCategoriaV1();
    return m;
  };
  const auto mapeados = [](ImportacaoXml& m) {
    std::vector<std::string> r;
    db::MemTable& t = m.RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
      std::string s;
      for (const char* n : {"ProdutoDe", "ProdutoPara", "CfopPara", "IcmsDe", "IcmsPara", "IpiPara", "CofinsDe",
                            "CofinsPara"}) {
        const std::string v = t.FieldByName(n).AsString();
        s += (s.empty() ? "" : " ") + (v.empty() ? std::string("-") : v);
      }
      r.push_back(s);
    }
    return r;
  };

  auto primeira = importa();
  ASSERT_EQ(mapeados(*primeira),
            (std::vector<std::string>{"RAC-01 6341 - 000 - - 01 -", "RAC-02 - - 020 - - 07 -"}));
  const char* para[][5] = {{"6341", "1101", "090", "00", "50"}, {"6342", "1102", "020", "03", "70"}};
  db::MemTable& t = primeira->RxMemoryData;
  int i = 0;
  for (t.First(); !t.Eof(); t.Next(), ++i) {
    t.Edit();
    t.FieldByName("ProdutoPara").SetAsString(para[i][0]);
    t.FieldByName("DescricaoProdutoPara").SetAsString("MATERIAL " + std::string(para[i][0]));
    t.FieldByName("CfopPara").SetAsString(para[i][1]);
    t.FieldByName("IcmsPara").SetAsString(para[i][2]);
    t.FieldByName("IpiPara").SetAsString(para[i][3]);
    t.FieldByName("CofinsPara").SetAsString(para[i][4]);
    t.FieldByName("FatorConversao").SetAsFloat(40);
    t.Post();
  }
  // The save may reorder the rows before it learns: RAC-01 goes to the end.
  t.First();
  std::vector<db::Value> linha;
  for (int f = 0; f < t.FieldCount(); ++f) linha.push_back(t.Fields(f).Value());
  t.Delete();
  t.Append();
  for (int f = 0; f < t.FieldCount(); ++f) t.Fields(f).SetValue(linha[f]);
  t.Post();
  ASSERT_EQ(t.FieldByName("ProdutoDe").AsString(), "RAC-01");
  primeira->AprendeMaterialFornecedorV1();
  primeira->AprendeConversoesEParesV1();
  EXPECT_TRUE(primeira->ChavesPisCofinsV1.empty());

  auto segunda = importa();
  EXPECT_EQ(mapeados(*segunda), (std::vector<std::string>{"RAC-01 6341 1101 000 090 000 01 50",
                                                          "RAC-02 6342 1101 020 020 003 07 70"}));
}

// A unit the material lacks is added as a plain conversion; a pair learned in an earlier import is
// rewritten in place, not doubled.
TEST_F(ImportacaoXmlV1Aprendizado, ANewUnitIsAddedAndAnEarlierPairIsRewritten) {
  {
    auto m = Modelo(1);
    Acrescenta(*m, {"RAC-01", "6341", "RAÇÃO", "FD", 12, "5101", "1101", "000", "090", "50", "0", "01", "50"});
    m->AprendeConversoesEParesV1();
  }
  auto m = Modelo(1);
  Acrescenta(*m, {"RAC-01", "6341", "RAÇÃO", "FD", 6, "5101", "1949", "000", "020", "50", "49", "01", "73"});
  m->AprendeConversoesEParesV1();
  EXPECT_EQ(Conversao(6341, "FD"), "6/0");
  EXPECT_EQ(Pares("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", 1),
            (std::vector<std::string>{"5101>1949"}));
  EXPECT_EQ(Pares("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", 1),
            (std::vector<std::string>{"000>020"}));
  EXPECT_EQ(Pares("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", 1),
            (std::vector<std::string>{"050>049"}));
  EXPECT_EQ(Pares("DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", 1),
            (std::vector<std::string>{"01>73"}));
}

// A return invoice comes from a client: no supplier code is learned (its pairs still are).
TEST_F(ImportacaoXmlV1Aprendizado, AReturnInvoiceLearnsNoSupplierCode) {
  auto m = Modelo(2);
  m->codFornec = 100;  // the issuer's entity, no supplier
  Acrescenta(*m, {"RAC-02", "6342", "SAL", "KG", 1, "5202", "1202", "000", "090", "", "", "", ""});
  m->AprendeMaterialFornecedorV1();
  m->AprendeConversoesEParesV1();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR"), 1);
  EXPECT_EQ(Pares("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", 2),
            (std::vector<std::string>{"5202>1202"}));
}

// A CT-e component's parameters: stored once per save attempt from the values bound for its item
// row; the next attempt (also after a rolled-back one) stores again; a description already stored
// in any letter case is never stored twice.
TEST_F(ImportacaoXmlV1Aprendizado, ACteParameterIsWrittenOncePerSaveAndAgainInTheNextSave) {
  auto m = Modelo(1);
  m->TipoDocumentoXML = "CTe";
  db::Query item;
  item.SetDatabase(&module_.Database1);
  item.SQL().SetText(
      "SELECT :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_SITUACAO_TRIBUTARIA, :ALIQUOTA_ICMS_NFE,"
      " :SITUACAO_TRIBUTARIA_IPI, :ALIQUOTA_IPI_NFE, :SITUACAO_TRIBUTARIA_PIS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS FROM DUAL");
  item.ParamByName("CODIGO_MATERIAL").SetAsFloat(701);
  item.ParamByName("CODIGO_UNIDADE_MEDIDA").SetAsString("SV");
  item.ParamByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("000");
  item.ParamByName("ALIQUOTA_ICMS_NFE").SetAsFloat(12);
  item.ParamByName("SITUACAO_TRIBUTARIA_IPI").SetAsString("049");
  item.ParamByName("ALIQUOTA_IPI_NFE").SetAsFloat(0);
  item.ParamByName("SITUACAO_TRIBUTARIA_PIS").SetAsString("50");
  item.ParamByName("ALIQUOTA_PIS").SetAsFloat(1.65);
  item.ParamByName("ALIQUOTA_COFINS").SetAsFloat(7.6);
  Acrescenta(*m, {"", "701", "Frete Peso", "", 1, "5352", "1352", "000", "090", "", "", "", ""});
  Acrescenta(*m, {"", "701", "PEDAGIO", "", 1, "5352", "1352", "000", "090", "", "", "", ""});
  const auto grava = [&](const char* descricao) {
    m->RxMemoryData.Locate("ProdutoDescricao", db::Value(descricao));
    m->gravaParametrosCte(item);
  };
  const auto parametros = [&] {
    std::vector<std::string> r;
    auto st = session->Prepare(
        "SELECT MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI,"
        " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1 ORDER BY ID_PARAMETRO_IMPORT_XML_CTE");
    while (st.Step()) {
      std::string s;
      for (int i = 0; i < 9; ++i) s += (i ? " " : "") + st.Column(i).AsString();
      r.push_back(s);
    }
    return r;
  };

  // A save that rolls back: its row goes with it, and the retry stores it again.
  m->PreparaTentativaGravacao();
  session->StartTransaction();
  grava("Frete Peso");
  EXPECT_EQ(parametros().size(), 1u);
  session->Rollback();
  EXPECT_TRUE(parametros().empty());

  m->PreparaTentativaGravacao();
  session->StartTransaction();
  grava("Frete Peso");
  grava("PEDAGIO");  // the same save: not a second row
  session->Commit();
  EXPECT_EQ(parametros(), (std::vector<std::string>{"FRETE PESO 701 SV 000 12 049 50 1.65 7.6"}));

  // The next save stores the component still without a row, never the one stored (any case).
  m->PreparaTentativaGravacao();
  grava("Frete Peso");
  EXPECT_FALSE(m->ParametroCteGravado);
  grava("PEDAGIO");
  EXPECT_EQ(parametros(), (std::vector<std::string>{"FRETE PESO 701 SV 000 12 049 50 1.65 7.6",
                                                    "PEDAGIO 701 SV 000 12 049 50 1.65 7.6"}));
  m->PreparaTentativaGravacao();
  grava("pedagio");
  EXPECT_EQ(parametros().size(), 2u);
}

}  // namespace
}  // namespace nota_entrada_teste::aprendizado_v1
