// What the import's save learns for the next import (supplier product codes, unit conversions, the
// category's DE-PARA pairs) and the rows it ties to the new invoice: cost distribution and the
// purchase orders delivered. The learned pairs are read back by the mapping of a second import of
// the same document (xml/mapeamento, supplier 10) on both screens.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::aprendizado {
namespace {

using compras::ImportacaoXml;
using Geracao = ImportacaoXml::Geracao;

class ImportacaoXmlGravacaoAprendizado : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SITUACAO,"
        " ID_CLASSIFICACAO_FISCAL) VALUES (6341, 'CAIXA DE PAPELAO 30 KG', 'UN', 'D', 71),"
        " (6342, 'FITA ADESIVA 48 MM', 'RL', 'D', 72), (6343, 'FITA DE VEDACAO', 'UN', 'D', 73)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE'),"
        " ('RL', 'ROLO'), ('PÇ', 'PEÇA'), ('CX', 'CAIXA')");
    // 6341's UN is its default unit (factor kept); the others are conversions the import rewrites.
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (1, 6341, 'UN', 1, 1), (2, 6342, 'RL', 50, 0),"
        " (3, 6343, 'PÇ', 1, 0)");
  }

  static std::string Arquivo(const std::string& nome) {
    std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/mapeamento/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The document of supplier 10 loaded as the opener and the category step leave it.
  std::unique_ptr<ImportacaoXml> Documento(Geracao g, int categoria) {
    const std::string xml = Arquivo(g == Geracao::V3 ? "nfe400.xml" : "nfe310.xml");
    EXPECT_FALSE(xml.empty());
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = "NFE";
    m->CarregaXML(xml);
    m->ExecutaWS(m->nEspecie);
    m->TipoDocumentoXML = "NFe";
    m->UF = m->UfEmpresa = "MS";
    m->IdEntidade = 100;
    m->codFornec = m->codFornecNf = m->codigo_fornecedor = 10;
    m->edt_Data = "05/01/2027";
    m->edt_CategoriaEntrada = categoria;
    AbreCategoria(*m, categoria);
    return m;
  }

  // The grid's field checks out of the way: the rows below are as the clerk left them.
  static void SemEventos(db::MemTable& t) {
    for (int i = 0; i < t.FieldCount(); ++i) {
      t.Fields(i).OnChange = nullptr;
      t.Fields(i).OnValidate = nullptr;
    }
  }

  // A model without a document, for the steps that read only the working tables.
  std::unique_ptr<ImportacaoXml> Modelo(Geracao g, double categoria = 1) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    SemEventos(m->RxMemoryData);
    SemEventos(m->RxMDistribuicaoCusto);
    m->CodigoEmpresa = 1;
    m->codFornec = 10;
    m->edt_Data = "05/01/2027";
    m->edt_CategoriaEntrada = categoria;
    return m;
  }

  struct Linha {
    const char *de, *para, *unidade;
    double fator;
    const char *cfopDe, *cfopPara, *icmsDe, *icmsPara, *ipiDe, *ipiPara, *cofinsDe, *cofinsPara;
    bool agrupar = false;
  };
  static void Acrescenta(ImportacaoXml& m, const Linha& l) {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    const auto s = [&](const char* n, const char* v) {
      if (v) t.FieldByName(n).SetAsString(v);
    };
    s("ProdutoDe", l.de);
    s("ProdutoPara", l.para);
    s("DescricaoProdutoPara", "MATERIAL DE TESTE");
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
    s("AgruparMaterial", l.agrupar ? "True" : "False");
    t.Post();
  }

  // "DE>PARA" of every pair of a table for one category, by DE code.
  std::vector<std::string> Pares(const std::string& tabela, const std::string& de, const std::string& para,
                                 int categoria) {
    return nota_entrada_teste::Pares(*session, tabela, de, para, categoria);
  }
  std::vector<std::string> ParesIpi(int c) {
    return Pares("TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", c);
  }
  std::vector<std::string> ParesIcms(int c) {
    return Pares("TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", c);
  }
  std::vector<std::string> ParesPisCofins(int c) {
    return Pares("TALVO_MAT.DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", c);
  }
  std::vector<std::string> ParesCfop(int c) {
    return Pares("TALVO_MAT.DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
                 c);
  }
  // "material:code" of supplier 10's learned product codes.
  std::vector<std::string> CodigosFornecedor() {
    return nota_entrada_teste::CodigosFornecedor(*session, 10);
  }
  std::string Fator(int material, const std::string& unidade) {
    const db::Value v = Valor(
        "SELECT FATOR_CONVERSAO FROM TALVO_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :m AND UNIDADE_MEDIDA_CONVERSAO = :u",
        {{"m", material}, {"u", unidade}});
    return v.IsNull() ? "-" : db::FormatFloat("0.##", v.AsFloat());
  }

  // "ProdutoPara CfopPara IcmsPara IpiPara CofinsPara" of every item the mapping filled.
  static std::vector<std::string> Mapeados(ImportacaoXml& m) {
    std::vector<std::string> r;
    db::MemTable& t = m.RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
      std::string s;
      for (const char* n : {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
        s += (s.empty() ? "" : " ") + (t.FieldByName(n).AsString().empty() ? std::string("-") : t.FieldByName(n).AsString());
      r.push_back(s);
    }
    return r;
  }
};

// The real round trip on both screens: the first import finds nothing of the category (only FT-48's
// material, from the digits an earlier import kept); the clerk maps every item; what the save learns
// is what the second import of the same document finds. FITA-ÇÃO has no digit: no product code is
// learned for it, its CFOP and tax pairs are.
TEST_F(ImportacaoXmlGravacaoAprendizado, ParesAprendidosSaoEncontradosNaImportacaoSeguinte) {
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    const bool v3 = g == Geracao::V3;
    SCOPED_TRACE(v3 ? "4.00" : "3.10");
    const int categoria = 1;
    Sql("DELETE FROM TALVO_MAT.MATERIAL_FORNECEDOR");
    for (const char* t : {"DEPARA_NATUREZA_OPERACAO", "DEPARA_SITUACAO_TRIBUTARIA", "DEPARA_SITUACAO_TRIBUTARIA_IPI",
                          "DEPARA_ST_PIS_COFINS"})
      Sql(std::string("DELETE FROM TALVO_MAT.") + t);
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (5, 10, 6342, '48')");

    auto primeira = Documento(g, categoria);
    primeira->buscaDeParaCategoria();
    ASSERT_EQ(primeira->RxMemoryData.RecordCount(), 3);
    EXPECT_EQ(Mapeados(*primeira), (std::vector<std::string>{"- - - - -", "6342 - - - -", "- - - - -"}));

    // The clerk's mapping of the three items.
    SemEventos(primeira->RxMemoryData);
    const char* para[][5] = {{"6341", "1101", "090", "00", "50"},
                             {"6342", "1102", "090", "02", "51"},
                             {"6343", "1102", "090", "02", "70"}};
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
      t.FieldByName("FatorConversao").SetAsFloat(i + 1);
      t.Post();
    }
    primeira->AprendeMaterialFornecedor();
    primeira->AprendeConversoesEPares();

    // Codes as written (the digits-only row of FT-48 rewritten in place), the material's unit.
    EXPECT_EQ(CodigosFornecedor(), (std::vector<std::string>{"6341:CX-30:UN", "6342:FT-48:"}));
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                    " WHERE CODIGO_MATERIAL = 6342").AsInteger(),
              5);
    // IPI under the three-digit keys the mapping looks up: "50" as "050", no IPI group as "049".
    EXPECT_EQ(ParesIpi(categoria), (std::vector<std::string>{"049>002", "050>000"}));
    // ICMS under the document's origin and situation; PIS/COFINS under the COFINS situation.
    EXPECT_EQ(ParesIcms(categoria), (std::vector<std::string>{"000>090"}));
    EXPECT_EQ(ParesPisCofins(categoria), (std::vector<std::string>{"01>50", "02>51", "04>70"}));
    EXPECT_EQ(ParesCfop(categoria), (std::vector<std::string>{"5101>1101", "5102>1102"}));
    // The default unit keeps its factor; the others take the clerk's.
    EXPECT_EQ(Fator(6341, "UN"), "1");
    EXPECT_EQ(Fator(6342, "RL"), "2");
    EXPECT_EQ(Fator(6343, "PÇ"), "3");

    auto segunda = Documento(g, categoria);
    segunda->buscaDeParaCategoria();
    EXPECT_EQ(Mapeados(*segunda), (std::vector<std::string>{"6341 1101 090 000 50", "6342 1102 090 002 51",
                                                            "- 1102 090 002 70"}));
  }
}

// The keys and codes a line is learned under, one case per row; each case in a category of its own.
// A pair already learned for the category is rewritten in place.
TEST_F(ImportacaoXmlGravacaoAprendizado, ChavesDosParesAprendidos) {
  struct Caso {
    const char* nome;
    Linha linha;
    std::vector<std::string> icms, ipi, pisCofins, cfop;
  };
  const Caso casos[] = {
      {"IPI 2 como 002", {"A1", "6341", "", 1, "5102", "1102", "000", "090", "2", "3", "01", "50"},
       {"000>090"}, {"002>003"}, {"01>50"}, {"5102>1102"}},
      {"IPI vazio como 049, ICMS vazio como 000",
       {"A1", "6341", "", 1, "5102", "1102", "", "090", "", "", "01", "50"},
       {"000>090"}, {"049>000"}, {"01>50"}, {"5102>1102"}},
      {"IPI 50 como 050, ponto retirado de 0.5",
       {"A1", "6341", "", 1, "5102", "1102", "000", "090", "0.5", "50", "01", "50"},
       {"000>090"}, {"005>050"}, {"01>50"}, {"5102>1102"}},
      {"PIS/COFINS vazio não aprende", {"A1", "6341", "", 1, "5102", "1102", "000", "090", "50", "00", "", "50"},
       {"000>090"}, {"050>000"}, {}, {"5102>1102"}},
      {"linha agrupada não aprende pares",
       {"A1", "6341", "", 1, "5102", "1102", "000", "090", "50", "00", "01", "50", true}, {}, {}, {}, {}},
  };
  int categoria = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (Geracao g : {Geracao::V3, Geracao::V2}) {
      ++categoria;
      auto m = Modelo(g, categoria);
      Acrescenta(*m, c.linha);
      m->AprendeConversoesEPares();
      EXPECT_EQ(ParesIcms(categoria), c.icms);
      EXPECT_EQ(ParesIpi(categoria), c.ipi);
      EXPECT_EQ(ParesPisCofins(categoria), c.pisCofins);
      EXPECT_EQ(ParesCfop(categoria), c.cfop);
    }
  }
  // The same DE learned again with another PARA: one pair, the new PARA, the same id.
  auto m = Modelo(Geracao::V3, categoria);
  Acrescenta(*m, {"A1", "6341", "", 1, "5102", "1102", "000", "090", "50", "00", "01", "50"});
  m->AprendeConversoesEPares();
  const db::Value id = Valor("SELECT ID_DEPARA_ST_IPI FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
                             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c",
                             {{"c", categoria}});
  auto n = Modelo(Geracao::V3, categoria);
  Acrescenta(*n, {"A1", "6341", "", 1, "5101", "1949", "000", "020", "50", "01", "01", "73"});
  n->AprendeConversoesEPares();
  EXPECT_EQ(ParesIpi(categoria), (std::vector<std::string>{"050>001"}));
  EXPECT_EQ(ParesIcms(categoria), (std::vector<std::string>{"000>020"}));
  EXPECT_EQ(ParesPisCofins(categoria), (std::vector<std::string>{"01>73"}));
  EXPECT_EQ(ParesCfop(categoria), (std::vector<std::string>{"5101>1949", "5102>1102"}));
  EXPECT_EQ(Valor("SELECT ID_DEPARA_ST_IPI FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
                  " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c",
                  {{"c", categoria}})
                .AsFloat(),
            id.AsFloat());
}

// Supplier product codes: kept as written, one per material; a code with no digit learns nothing;
// an unchanged code is left alone.
TEST_F(ImportacaoXmlGravacaoAprendizado, CodigosDoFornecedor) {
  Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
      " CODIGO_MATERIAL_FORNECEDOR, DESCRICAO) VALUES (7, 10, 6341, 'CX 30', 'CAIXA'), (8, 11, 6342, '99', 'OUTRO')");
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    SCOPED_TRACE(g == Geracao::V3 ? "4.00" : "3.10");
    auto m = Modelo(g);
    Acrescenta(*m, {"AB-12/x", "6342", "", 1, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    Acrescenta(*m, {"SEM-DIGITO", "6343", "", 1, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    Acrescenta(*m, {"CX 30", "6341", "", 1, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    m->AprendeMaterialFornecedor();
    EXPECT_EQ(CodigosFornecedor(), (std::vector<std::string>{"6341:CX 30:", "6342:AB-12/x:RL"}));
    // Another supplier's code of the same material is not touched.
    EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                    " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 8").AsString(),
              "99");
  }
}

// Unit conversions: the 4.00 screen refuses a unit the material lacks (upper-cased, nothing of that
// line written), the 3.10 screen adds it; an existing one takes the line's factor except the
// material's default unit; an empty unit does nothing.
TEST_F(ImportacaoXmlGravacaoAprendizado, ConversoesDeUnidade) {
  {
    auto m = Modelo(Geracao::V3, 201);
    Acrescenta(*m, {"A1", "6342", "cx", 12, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    try {
      m->AprendeConversoesEPares();
      ADD_FAILURE() << "a unit the material lacks was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(),
                   "Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade CX ou"
                   " informar manualmente um tipo de unidade já cadastrado.");
    }
    EXPECT_EQ(Fator(6342, "CX"), "-");
    EXPECT_TRUE(ParesCfop(201).empty());
  }
  {
    auto m = Modelo(Geracao::V2, 202);
    Acrescenta(*m, {"A1", "6342", "CX", 12, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    Acrescenta(*m, {"A2", "6341", "UN", 6, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    Acrescenta(*m, {"A3", "6343", "PÇ", 4, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    Acrescenta(*m, {"A4", "6343", "", 9, "5102", "1102", "000", "090", "50", "00", "01", "50"});
    m->AprendeConversoesEPares();
    EXPECT_EQ(Fator(6342, "CX"), "12");
    EXPECT_EQ(Valor("SELECT UNIDADE_DEFAULT FROM TALVO_MAT.CONVERSAO_UNIDADE"
                    " WHERE CODIGO_MATERIAL = 6342 AND UNIDADE_MEDIDA_CONVERSAO = 'CX'").AsInteger(),
              0);
    EXPECT_EQ(Fator(6341, "UN"), "1");
    EXPECT_EQ(Fator(6343, "PÇ"), "4");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.CONVERSAO_UNIDADE"), 4);
  }
  // The 4.00 screen reads the document's unit upper-cased for the existing conversion too.
  auto m = Modelo(Geracao::V3, 203);
  Acrescenta(*m, {"A1", "6342", "rl", 25, "5102", "1102", "000", "090", "50", "00", "01", "50"});
  m->AprendeConversoesEPares();
  EXPECT_EQ(Fator(6342, "RL"), "25");
}

// Cost rows: every distribution row whatever the screen's filter, without cost object as null, a
// row of warehouse 0 with the warehouse the grouping took last.
TEST_F(ImportacaoXmlGravacaoAprendizado, LinhasDeCusto) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
      " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR) VALUES (7000, 1, 7000, 'A', 1, 10)");
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    SCOPED_TRACE(g == Geracao::V3 ? "4.00" : "3.10");
    Sql("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    auto m = Modelo(g);
    m->UltimoAlmoxarifado = 31;
    m->FiltroDistribuicaoAtivo = true;
    m->FiltroDistribuicaoMaterial = 6341;
    int avisos = 0;
    m->DistribuicaoAlterada = [&] { ++avisos; };
    struct {
      const char* material;
      double almoxarifado, conta;
      const char* objeto;
      double valor;
    } linhas[] = {{"6341", 30, 500, "12", 60}, {"6342", 0, 501, nullptr, 40.1}};
    db::MemTable& d = m->RxMDistribuicaoCusto;
    for (const auto& l : linhas) {
      d.Append();
      d.FieldByName("ProdutoPara").SetAsString(l.material);
      d.FieldByName("CodigoAlmoxarifado").SetAsFloat(l.almoxarifado);
      d.FieldByName("CodigoContaContabil").SetAsFloat(l.conta);
      if (l.objeto) d.FieldByName("CodigoObjetoCusto").SetAsString(l.objeto);
      d.FieldByName("Valor").SetAsFloat(l.valor);
      d.Post();
    }
    m->InsereDistribuicaoCusto(7000);
    EXPECT_FALSE(m->FiltroDistribuicaoAtivo);
    EXPECT_EQ(avisos, 1);
    std::vector<std::string> gravadas;
    auto st = session->Prepare(
        "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR"
        "  FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7000 ORDER BY CODIGO_MATERIAL");
    while (st.Step()) {
      std::string s;
      for (int i = 0; i < 5; ++i)
        s += (i ? " " : "") + (st.Column(i).IsNull() ? std::string("null") : db::FormatFloat("0.##", st.Column(i).AsFloat()));
      gravadas.push_back(s);
    }
    EXPECT_EQ(gravadas, (std::vector<std::string>{"6341 30 500 12 60", "6342 31 501 null 40,1"}));
  }
}

// Purchase orders delivered: the memo's lines that name an order link it; the orders are written
// off at the entry (the package call) unless the write-off moved to the closing from a date on or
// before the entry date.
TEST_F(ImportacaoXmlGravacaoAprendizado, OrdensEntregues) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
      " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR) VALUES (7000, 1, 7000, 'A', 1, 10)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO,"
      " NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA) VALUES (900, 1, 10, 'A', 6350, 2026), (901, 1, 10, 'A', 6351, 2026)");
  struct Caso {
    const char* nome;
    const char* inicio;  // INICIO_BAIXA_OC_FECHAMENTO (yyyy-mm-dd) or none
    bool baixa;
  } casos[] = {{"sem data configurada", nullptr, true},
               {"entrada antes do início", "2027-01-06", true},
               {"entrada no dia do início", "2027-01-05", false},
               {"entrada depois do início", "2026-12-01", false}};
  for (const Caso& c : casos) {
    for (Geracao g : {Geracao::V3, Geracao::V2}) {
      SCOPED_TRACE(std::string(c.nome) + (g == Geracao::V3 ? " 4.00" : " 3.10"));
      Sql("DELETE FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE");
      Sql("UPDATE TALVO_MAT.ORDEM_COMPRA SET SITUACAO = 'A'");
      Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_BAIXA_OC_FECHAMENTO = TO_DATE(:d, 'YYYY-MM-DD')",
          {{"d", c.inicio ? db::Value(c.inicio) : db::Value()}});
      auto m = Modelo(g);
      m->Memo_OrdemCompra = {"2026/6350", " ", "2026/9999", "2026/06351"};
      m->InsereOrdensEntregues(7000);
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 7000"
                      " AND ID_ORDEM_COMPRA = 900"),
                1);
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE"), 1);
      EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 900").AsString(),
                c.baixa ? "E" : "A");
      EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 901").AsString(), "A");
    }
  }
  // No line in the memo: nothing linked.
  Sql("DELETE FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE");
  auto m = Modelo(Geracao::V2);
  m->Memo_OrdemCompra = {"", "  "};
  m->InsereOrdensEntregues(7000);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste::aprendizado
