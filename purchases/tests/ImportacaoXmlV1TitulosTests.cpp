// The payable titles of the legacy import screen: an NF-e 2.00's duplicates, a CT-e 1.04's charge
// or its carrier's instalment rule at the load (the remainder and the approval only with criterion
// "S"), the rebuild at each category exit of a CT-e (the last instalment always the remainder), the
// manual rows of a CT-e only, and the check of a row's supplier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Events.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;

class ImportacaoXmlV1Titulos : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    // Supplier 370 is also carrier 370 with rule 9; category 6 is a freight one, 7 is not.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL,"
        " ID_TRANSP_PARAMETROS) VALUES (370, 370, 'Transportes Pantanal', 9)");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE)"
        " VALUES (6, 'Frete sobre compras', 1, 1), (7, 'Compras', 1, 0)");
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
  }

  // The rule's lines "(NUMERO, PERCENTUAL, DIAS_VENCIMENTO, CRITERIO)" as a select (empty: none).
  void Regra(const std::string& linhas) {
    Sql("DELETE FROM TALVO_VEN.TRANSP_PARAMETROS_PARCELAS");
    if (!linhas.empty())
      Sql("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL,"
          " DIAS_VENCIMENTO, CRITERIO_APROVACAO_PARCELAS) SELECT 9, N, P, D, C FROM (" + linhas + ") X");
  }

  // A legacy import of the document, bound as the opener binds it, with the header values its load
  // gives: emitted 06/09/2013, number 456, the emitter entity 370 (supplier 370) named as registered.
  std::unique_ptr<ImportacaoXml> Legado(const std::string& arquivo, const std::string& total,
                                        const std::vector<std::pair<std::string, std::string>>& trocas = {}) {
    std::string xml = DocumentoXml(arquivo);
    EXPECT_FALSE(xml.empty()) << arquivo;
    for (const auto& [de, para] : trocas) {
      const size_t p = xml.find(de);
      EXPECT_NE(p, std::string::npos) << de;
      if (p != std::string::npos) xml.replace(p, de.size(), para);
    }
    auto imp = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V1, module_.Database1);
    imp->CodigoEmpresa = 1;
    imp->nEspecie = arquivo.find("cte") != std::string::npos ? "CTE" : "NFE";
    imp->CarregaXML(xml);
    imp->ExecutaWS(imp->nEspecie);
    imp->TipoDocumentoXML = imp->nEspecie == "NFE" ? "NFe" : "CTe";
    imp->NumeroNota = "456";
    imp->DataEmissao = "06/09/2013";
    imp->ValorTotal = total;
    imp->codFornec = 370;
    imp->codigo_fornecedor = 370;
    imp->L_Remetente = "Embalagens Pantanal Ltda";
    return imp;
  }

  // "Sequencial Valor DataVencimento Aprovado RazaoSocial;" of every row.
  static std::string Linhas(ImportacaoXml& i) {
    std::string s;
    db::MemTable& t = i.RxMTitulos;
    for (t.First(); !t.Eof(); t.Next())
      s += Texto(t.FieldByName("Sequencial")) + " " + Dinheiro(t.FieldByName("Valor")) + " " +
           Dia(t.FieldByName("DataVencimento")) + " " + Texto(t.FieldByName("Aprovado")) + " " +
           t.FieldByName("RazaoSocial").AsString() + ";";
    return s;
  }
};

constexpr const char* kTresTercos =
    "SELECT 1 N, 33.33 P, 10 D, '%' C FROM DUAL UNION ALL SELECT 2, 33.33, 20, '%' FROM DUAL"
    " UNION ALL SELECT 3, 33.33, 30, '%' FROM DUAL";

std::string Criterio(std::string regra, const char* criterio) {
  for (size_t p; (p = regra.find('%')) != std::string::npos;) regra.replace(p, 1, criterio);
  return regra;
}

// The carrier's rule on a freight category, at the load (numbered from 1, the entity's name) and at
// the category exit (numbered from 0, the carrier's name): the load takes the remainder and approves
// the first of several only with criterion "S"; the category exit always does both.
TEST_F(ImportacaoXmlV1Titulos, TheCarriersRuleGivesTheLoadAndTheCategoryTheirOwnInstalments) {
  const struct {
    const char* nome;
    const char* total;
    std::string regra;
    const char* carga;
    const char* categoria;
  } casos[] = {
      {"33.33 % three times, criterion T", "100.00", Criterio(kTresTercos, "T"),
       "1 33.33 16/09/2013 0 Embalagens Pantanal Ltda;2 33.33 26/09/2013 0 Embalagens Pantanal Ltda;"
       "3 33.33 06/10/2013 0 Embalagens Pantanal Ltda;",
       "0 33.33 16/09/2013 1 Transportes Pantanal;1 33.33 26/09/2013 0 Transportes Pantanal;"
       "2 33.34 06/10/2013 0 Transportes Pantanal;"},
      {"33.33 % three times, criterion S", "100.00", Criterio(kTresTercos, "S"),
       "1 33.33 16/09/2013 1 Embalagens Pantanal Ltda;2 33.33 26/09/2013 0 Embalagens Pantanal Ltda;"
       "3 33.34 06/10/2013 0 Embalagens Pantanal Ltda;",
       "0 33.33 16/09/2013 1 Transportes Pantanal;1 33.33 26/09/2013 0 Transportes Pantanal;"
       "2 33.34 06/10/2013 0 Transportes Pantanal;"},
      {"no criterion reads as T", "100.00",
       "SELECT 1 N, 50 P, 0 D, NULL C FROM DUAL UNION ALL SELECT 2, 49.99, 0, NULL FROM DUAL",
       "1 50.00 06/09/2013 0 Embalagens Pantanal Ltda;2 49.99 06/09/2013 0 Embalagens Pantanal Ltda;",
       "0 50.00 06/09/2013 1 Transportes Pantanal;1 50.00 06/09/2013 0 Transportes Pantanal;"},
      {"half a cent goes away from zero: 12.5 % of 0.20", "0.20",
       "SELECT 1 N, 12.5 P, 0 D, 'T' C FROM DUAL UNION ALL SELECT 2, 87.5, 0, 'T' FROM DUAL",
       "1 0.03 06/09/2013 0 Embalagens Pantanal Ltda;2 0.18 06/09/2013 0 Embalagens Pantanal Ltda;",
       "0 0.03 06/09/2013 1 Transportes Pantanal;1 0.17 06/09/2013 0 Transportes Pantanal;"},
      {"a single instalment is never approved", "850.00", "SELECT 1 N, 100 P, 15 D, 'S' C FROM DUAL",
       "1 850.00 21/09/2013 0 Embalagens Pantanal Ltda;", "0 850.00 21/09/2013 0 Transportes Pantanal;"},
      {"shares above the total: no row for a remainder below zero", "1000.00",
       "SELECT 1 N, 60 P, 30 D, 'S' C FROM DUAL UNION ALL SELECT 2, 60, 60, 'S' FROM DUAL"
       " UNION ALL SELECT 3, 40, 90, 'S' FROM DUAL",
       "1 600.00 06/10/2013 1 Embalagens Pantanal Ltda;2 600.00 05/11/2013 0 Embalagens Pantanal Ltda;",
       "0 600.00 06/10/2013 1 Transportes Pantanal;1 600.00 05/11/2013 0 Transportes Pantanal;"},
      {"a rule without lines: none at the load, the whole total at the category", "100.00", "", "",
       "0 100.00 06/09/2013 0 Transportes Pantanal;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Regra(c.regra);
    auto imp = Legado("v1/cte104.xml", c.total);
    imp->FSeqCategoriaEntrada = db::Value(6.0);
    imp->CarregaTitulosV1();
    EXPECT_EQ(Linhas(*imp), c.carga);
    EXPECT_FALSE(imp->sbInserirTitulo_Enabled);
    EXPECT_FALSE(imp->sbExcluirTitulo_Enabled);
    imp->edt_CategoriaEntrada = 6;
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.categoria);
    EXPECT_FALSE(imp->sbInserirTitulo_Enabled);
    EXPECT_FALSE(imp->TitulosAlteraveis);
    // Leaving the category again gives the same list, not one more.
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.categoria);
  }
}

// Without the automatic instalments (no category yet, a category that is no freight one, a supplier
// that is no carrier) the rows come from the CT-e's charge: "fat" with its vOrig and every element
// after it without a value, all due on the emission date under the document's number.
TEST_F(ImportacaoXmlV1Titulos, WithoutTheRuleTheChargeOfTheCteMakesTheRows) {
  Regra(Criterio(kTresTercos, "S"));
  const std::string fatDoisDup =
      "<fat><nFat>456</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>"
      "<dup><nDup>1</nDup><dVenc>2013-10-06</dVenc><vDup>500.00</vDup></dup>"
      "<dup><nDup>2</nDup><dVenc>2013-11-06</dVenc><vDup>500.00</vDup></dup>";
  const std::string soFat = "<fat><nFat>456</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>";
  const struct {
    const char* nome;
    double categoria;
    double fornecedor;
    std::string cobranca;  // what replaces the fixture's fat
    const char* carga;
    const char* categoriaSaida;
  } casos[] = {
      {"fat and two dup, no category yet", 0, 370, fatDoisDup,
       "1 1000.00 06/09/2013 0 Embalagens Pantanal Ltda;2 - 06/09/2013 0 Embalagens Pantanal Ltda;"
       "3 - 06/09/2013 0 Embalagens Pantanal Ltda;",
       nullptr},
      {"fat and two dup, a category that is no freight one", 7, 370, fatDoisDup,
       "1 1000.00 06/09/2013 0 Embalagens Pantanal Ltda;2 - 06/09/2013 0 Embalagens Pantanal Ltda;"
       "3 - 06/09/2013 0 Embalagens Pantanal Ltda;",
       "0 1000.00 06/09/2013 0 Transportes Pantanal;1 - 06/09/2013 0 Transportes Pantanal;"
       "2 - 06/09/2013 0 Transportes Pantanal;"},
      {"a supplier that is no carrier: the category's rows without a name", 6, 371, soFat,
       "1 1000.00 06/09/2013 0 Embalagens Pantanal Ltda;", "0 1000.00 06/09/2013 0 ;"},
      {"a charge without fat gives no row", 6, 371, "<nada/>", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto imp = Legado("v1/cte104.xml", "1000.00", {{soFat, c.cobranca}});
    imp->codigo_fornecedor = c.fornecedor;
    if (c.categoria > 0) imp->FSeqCategoriaEntrada = db::Value(c.categoria);
    imp->CarregaTitulosV1();
    EXPECT_EQ(Linhas(*imp), c.carga);
    EXPECT_TRUE(imp->sbInserirTitulo_Enabled);
    EXPECT_TRUE(imp->sbExcluirTitulo_Enabled);
    if (!c.categoriaSaida) continue;
    // A row the clerk added before the category exit is gone after it.
    imp->InsereTitulo();
    imp->TitulosAlteraveis = false;
    imp->edt_CategoriaEntrada = c.categoria;
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.categoriaSaida);
    EXPECT_TRUE(imp->sbInserirTitulo_Enabled);
    EXPECT_TRUE(imp->TitulosAlteraveis);
  }
}

// An NF-e's titles are its duplicates, made once at the load; the category exit, the insert and the
// delete leave them as they are.
TEST_F(ImportacaoXmlV1Titulos, AnNfeTakesItsDuplicatesAndIgnoresTheCteActions) {
  Regra(Criterio(kTresTercos, "S"));
  auto nfe = Legado("v1/nfe200.xml", "5328.00");
  nfe->FSeqCategoriaEntrada = db::Value(6.0);
  nfe->CarregaTitulosV1();
  const std::string duplicatas =
      "1 2664.00 05/10/2013 0 Embalagens Pantanal Ltda;2 2664.00 05/11/2013 0 Embalagens Pantanal Ltda;";
  EXPECT_EQ(Linhas(*nfe), duplicatas);
  nfe->RxMTitulos.First();
  EXPECT_EQ(nfe->RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "001");
  EXPECT_EQ(nfe->RxMTitulos.FieldByName("Fornecedor").AsInteger(), 370);
  nfe->edt_CategoriaEntrada = 6;
  nfe->geraTitulosAutomaticos();
  nfe->InsereTitulo();
  nfe->ExcluiTitulo();
  EXPECT_EQ(Linhas(*nfe), duplicatas);

  // Without a billing group: no titles.
  auto semCobranca = Legado("v1/nfe200.xml", "5328.00", {{"<cobr>", "<cobrX>"}, {"</cobr>", "</cobrX>"}});
  semCobranca->CarregaTitulosV1();
  EXPECT_EQ(Linhas(*semCobranca), "");
}

// A CT-e's insert appends a row of 0 under number "0", due on the emission date, of the emitter's
// supplier (not its entity) and name, with neither sequence nor approval; the delete takes the current row.
TEST_F(ImportacaoXmlV1Titulos, ACteTakesManualRowsOfItsSupplier) {
  auto cte = Legado("v1/cte104.xml", "1000.00");
  cte->codFornec = 9370;  // the entity id the legacy load keeps apart from the supplier code
  cte->CarregaTitulosV1();
  cte->InsereTitulo();
  db::MemTable& t = cte->RxMTitulos;
  ASSERT_EQ(t.RecordCount(), 2);
  t.Last();
  EXPECT_EQ(t.FieldByName("Fornecedor").AsInteger(), 370);
  EXPECT_EQ(t.FieldByName("NumeroDuplicata").AsString(), "0");
  EXPECT_EQ(Dinheiro(t.FieldByName("Valor")), "0.00");
  EXPECT_EQ(Dia(t.FieldByName("DataVencimento")), "06/09/2013");
  EXPECT_TRUE(t.FieldByName("Sequencial").IsNull());
  EXPECT_TRUE(t.FieldByName("Aprovado").IsNull());
  cte->ExcluiTitulo();
  cte->ExcluiTitulo();
  cte->ExcluiTitulo();  // nothing left to delete
  EXPECT_EQ(t.RecordCount(), 0);
}

// A supplier code that does not exist is told in a box "Títulos" and stops the step, the code as
// typed and the name unchanged; an existing one brings its name.
TEST_F(ImportacaoXmlV1Titulos, TheRowsSupplierMustExist) {
  auto cte = Legado("v1/cte104.xml", "1000.00");
  cte->CarregaTitulosV1();
  db::MemTable& t = cte->RxMTitulos;
  t.First();
  t.Edit();
  EsperaCaixa("Fornecedor não existe!", "Títulos");
  EXPECT_THROW(t.FieldByName("Fornecedor").SetAsFloat(999), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(t.FieldByName("Fornecedor").AsInteger(), 999);
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "Embalagens Pantanal Ltda");
  t.FieldByName("Fornecedor").SetAsFloat(371);
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "Caixas Simples ME");
  t.Post();
  // Clearing the code asks nothing.
  t.Edit();
  t.FieldByName("Fornecedor").Clear();
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "Caixas Simples ME");
  t.Cancel();
}

// The supplier column's lookup (all suppliers) writes the chosen code into the current row, whose
// name follows; a cancel leaves the row as it was.
TEST_F(ImportacaoXmlV1Titulos, TheSupplierLookupWritesTheChoiceIntoTheRow) {
  auto cte = Legado("v1/cte104.xml", "1000.00");
  cte->CarregaTitulosV1();
  std::string escolha = "371", oferecidos;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    oferecidos.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) oferecidos += ds->Fields(0).AsString() + ",";
    if (escolha.empty()) return ui::mrCancel;
    EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha)));
    return ui::mrOk;
  });
  cte->PesquisaFornecedorTitulo();
  EXPECT_NE(oferecidos.find("370,"), std::string::npos) << oferecidos;
  EXPECT_NE(oferecidos.find("371,"), std::string::npos) << oferecidos;
  db::MemTable& t = cte->RxMTitulos;
  if (t.State() != db::DataSetState::Browse) t.Post();
  EXPECT_EQ(t.FieldByName("Fornecedor").AsInteger(), 371);
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "Caixas Simples ME");
  escolha.clear();
  cte->PesquisaFornecedorTitulo();
  EXPECT_EQ(t.FieldByName("Fornecedor").AsInteger(), 371);
}

// The save's check of the titles: their sum in cents against the document total (duplicates that
// carry IPI or freight equal it), refused in a box "Informação".
TEST_F(ImportacaoXmlV1Titulos, TheTitlesMustAddUpToTheDocumentTotalInCents) {
  const struct {
    const char* total;
    std::vector<double> valores;
    bool aceita;
  } casos[] = {
      {"5328.00", {2664.00, 2664.00}, true},
      {"100.01", {100.00}, false},
      {"100.00", {33.33, 33.33, 33.34}, true},
      {"0.30", {0.1, 0.2}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    auto nfe = Legado("v1/nfe200.xml", c.total);
    for (double v : c.valores) {
      nfe->RxMTitulos.Append();
      nfe->RxMTitulos.FieldByName("Valor").SetAsFloat(v);
      nfe->RxMTitulos.Post();
    }
    if (c.aceita) {
      EXPECT_NO_THROW(nfe->VerificaSomaTitulos());
    } else {
      EsperaCaixa("Valor dos Títulos não confere com os itens da nota.", "Informação");
      EXPECT_THROW(nfe->VerificaSomaTitulos(), ui::EAbort);
      messages->VerifyDone();
    }
  }
}

}  // namespace
}  // namespace nota_entrada_teste
