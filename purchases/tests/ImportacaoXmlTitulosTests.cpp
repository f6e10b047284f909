// The payable titles of an imported document: the carrier's instalments the entry category rebuilds
// (shares rounded half away from zero, the last one the remainder), the CT-e's own charge, the
// advance rows that survive the rebuild, the manual rows of a CT-e, the supplier of a row, and the
// save's checks of the titles' supplier and sum on both screens.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXmlTela.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;

const char* const kUmAdiantamento =
    "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na Nota "
    "Entrada?";

class ImportacaoXmlTitulos : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    // Supplier 370 is also carrier 370 with rule 9; category 6 is a freight one.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL,"
        " ID_TRANSP_PARAMETROS) VALUES (370, 370, 'Transportes Pantanal', 9)");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE)"
        " VALUES (6, 'Frete sobre compras', 1, 1)");
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
  }

  // The rule's lines "(NUMERO, PERCENTUAL, DIAS_VENCIMENTO), ..." (empty: none).
  void Regra(const std::string& linhas) {
    Sql("DELETE FROM TALVO_VEN.TRANSP_PARAMETROS_PARCELAS");
    if (!linhas.empty())
      Sql("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL,"
          " DIAS_VENCIMENTO) SELECT 9, N, P, D FROM (" + linhas + ") X");
  }

  // The CT-e 3.00 of supplier 370 (emitted 12/03/2026) with that total, loaded.
  std::unique_ptr<ImportacaoXml> Cte(const std::string& total,
                                     std::vector<std::pair<std::string, std::string>> trocas = {}) {
    if (total != "850.00") trocas.emplace_back("<vTPrest>850.00</vTPrest>", "<vTPrest>" + total + "</vTPrest>");
    auto imp = Novo("cte300.xml", trocas);
    imp->CarregaDadosNotaFiscal();
    return imp;
  }

  void Adiantamento(int seq, double valor) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO)"
        " VALUES (:s, 1, :n, 370, 'A', :d, :d, :v, 1, :d, :v, 'A')",
        {{"s", seq}, {"n", "AD-" + std::to_string(seq)}, db::Param{"d", db::Value(hoje - 10), true}, {"v", valor}});
    Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
        " VALOR_ADIANTAMENTO) VALUES (:s, :s, :v)",
        {{"s", seq}, {"v", valor}});
  }

  // "Sequencial Valor DataVencimento Aprovado RazaoSocial;" of every row, advances included.
  static std::string Linhas(ImportacaoXml& i) {
    std::string s;
    db::MemTable& t = i.RxMTitulos;
    for (t.First(); !t.Eof(); t.Next()) {
      s += Texto(t.FieldByName("Sequencial")) + " " + Dinheiro(t.FieldByName("Valor")) + " " +
           Dia(t.FieldByName("DataVencimento")) + " " + Texto(t.FieldByName("Aprovado")) + " " +
           t.FieldByName("RazaoSocial").AsString();
      if (t.FindField("Adiantamento") && t.FieldByName("Adiantamento").AsInteger() == 1) s += " [adiantamento]";
      s += ";";
    }
    return s;
  }

  static void Titulo(ImportacaoXml& i, double fornecedor, const db::Value& valor) {
    i.RxMTitulos.Append();
    i.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(fornecedor);
    i.RxMTitulos.FieldByName("Valor").SetValue(valor);
    i.RxMTitulos.Post();
  }
};

// The carrier's rule on a freight category: each share of the total rounded half away from zero, the
// last instalment what the others leave, only the first of several approved, nothing at or below zero.
TEST_F(ImportacaoXmlTitulos, TheFreightCategoryRebuildsTheCarriersInstalments) {
  const struct {
    const char* nome;
    const char* total;
    std::string regra;
    const char* linhas;
  } casos[] = {
      {"30/30/40 % at 30/60/90 days", "1000.01",
       "SELECT 1 N, 30 P, 30 D FROM DUAL UNION ALL SELECT 2, 30, 60 FROM DUAL UNION ALL SELECT 3, 40, 90 FROM DUAL",
       "0 300.00 11/04/2026 1 Transportes Pantanal;1 300.00 11/05/2026 0 Transportes Pantanal;"
       "2 400.01 10/06/2026 0 Transportes Pantanal;"},
      {"three times 33.33 %: the last one takes the odd cent", "100.00",
       "SELECT 1 N, 33.33 P, 10 D FROM DUAL UNION ALL SELECT 2, 33.33, 20 FROM DUAL UNION ALL SELECT 3, 33.33, 30 "
       "FROM DUAL",
       "0 33.33 22/03/2026 1 Transportes Pantanal;1 33.33 01/04/2026 0 Transportes Pantanal;"
       "2 33.34 11/04/2026 0 Transportes Pantanal;"},
      {"half a cent goes up: 12.5 % of 0.20", "0.20",
       "SELECT 1 N, 12.5 P, 0 D FROM DUAL UNION ALL SELECT 2, 87.5, 0 FROM DUAL",
       "0 0.03 12/03/2026 1 Transportes Pantanal;1 0.17 12/03/2026 0 Transportes Pantanal;"},
      {"a single instalment: the whole total, not approved", "850.00", "SELECT 1 N, 100 P, 15 D FROM DUAL",
       "0 850.00 27/03/2026 0 Transportes Pantanal;"},
      {"shares above the total: no row for the last", "1000.00",
       "SELECT 1 N, 60 P, 30 D FROM DUAL UNION ALL SELECT 2, 60, 60 FROM DUAL UNION ALL SELECT 3, 40, 90 FROM DUAL",
       "0 600.00 11/04/2026 1 Transportes Pantanal;1 600.00 11/05/2026 0 Transportes Pantanal;"},
      {"a carrier without rule lines: one title of the whole total on the emission date", "850.00", "",
       "0 850.00 12/03/2026 0 Transportes Pantanal;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Regra(c.regra);
    auto imp = Cte(c.total);
    imp->edt_CategoriaEntrada = 6;
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.linhas);
    EXPECT_FALSE(imp->sbInserirTitulo_Enabled);
    EXPECT_FALSE(imp->sbExcluirTitulo_Enabled);
    EXPECT_FALSE(imp->TitulosAlteraveis);
    // Leaving the category again gives the same list.
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.linhas);
  }
}

// Without the automatic instalments the rows come from the CT-e's charge: "fat" with its value and
// every element after it without one, all due on the emission date; no "fat", no rows.
TEST_F(ImportacaoXmlTitulos, WithoutTheRuleTheChargeOfTheCteMakesTheRows) {
  Regra("SELECT 1 N, 100 P, 30 D FROM DUAL");
  const std::string doisDup =
      "<vDup>850.00</vDup></dup><dup><nDup>13371-2</nDup><dVenc>2026-05-11</dVenc><vDup>0.00</vDup></dup></cobr>";
  const struct {
    const char* nome;
    double categoria;
    std::vector<std::pair<std::string, std::string>> trocas;
    bool transportadora;
    const char* linhas;
  } casos[] = {
      {"a category without FRETE: fat and two dup", 1,
       {{"<vDup>850.00</vDup></dup></cobr>", doisDup}}, true,
       "0 850.00 12/03/2026 0 Transportes Pantanal;1 - 12/03/2026 0 Transportes Pantanal;"
       "2 - 12/03/2026 0 Transportes Pantanal;"},
      {"no fat: no rows", 6, {{"<fat><nFat>13371</nFat><vOrig>850.00</vOrig><vLiq>850.00</vLiq></fat>", ""}}, false, ""},
      {"a supplier that is no carrier: the charge, no carrier name", 6, {}, false,
       "0 850.00 12/03/2026 0 ;1 - 12/03/2026 0 ;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.TRANSPORTADORA");
    if (c.transportadora)
      Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL,"
          " ID_TRANSP_PARAMETROS) VALUES (370, 370, 'Transportes Pantanal', 9)");
    auto imp = Cte("850.00", c.trocas);
    imp->sbInserirTitulo_Enabled = imp->TitulosAlteraveis = false;
    imp->edt_CategoriaEntrada = c.categoria;
    imp->geraTitulosAutomaticos();
    EXPECT_EQ(Linhas(*imp), c.linhas);
    EXPECT_TRUE(imp->sbInserirTitulo_Enabled);
    EXPECT_TRUE(imp->sbExcluirTitulo_Enabled);
    EXPECT_TRUE(imp->TitulosAlteraveis);
  }
}

// An advance the CT-e's load took stays through every rebuild, still read-only, and the instalments
// share what it leaves of the total, so the titles still add up to the document.
TEST_F(ImportacaoXmlTitulos, TheRebuildKeepsTheAdvancesAndSharesWhatTheyLeave) {
  Regra("SELECT 1 N, 30 P, 30 D FROM DUAL UNION ALL SELECT 2, 30, 60 FROM DUAL UNION ALL SELECT 3, 40, 90 FROM DUAL");
  Adiantamento(6355, 100);
  Espera(kUmAdiantamento, ui::mrYes);
  auto imp = Cte("1000.01");
  messages->VerifyDone();
  ASSERT_EQ(imp->somaAdiantamentos(), 100);
  imp->edt_CategoriaEntrada = 6;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    imp->geraTitulosAutomaticos();
    // 900.01: 270.00 + 270.00 + 360.01.
    EXPECT_EQ(Linhas(*imp),
              "6355 100.00 " + db::FormatDateTime("dd/mm/yyyy", hoje - 10) +
                  " 1 Embalagens Pantanal Ltda [adiantamento];"
                  "0 270.00 11/04/2026 1 Transportes Pantanal;1 270.00 11/05/2026 0 Transportes Pantanal;"
                  "2 360.01 10/06/2026 0 Transportes Pantanal;");
    imp->RxMTitulos.First();
    EXPECT_EQ(imp->RxMTitulos.FieldByName("SequencialTitulo").AsInteger(), 6355);
    EXPECT_EQ(imp->RxMTitulos.FieldByName("AdiantamentoDescricao").AsString(), "Adiantamento");
    EXPECT_FALSE(imp->TituloEditavel());
    imp->RxMTitulos.Next();
    EXPECT_EQ(imp->RxMTitulos.FieldByName("AdiantamentoDescricao").AsString(), "");
    EXPECT_TRUE(imp->TituloEditavel());
    imp->VerificaSomaTitulos();  // 1000.01 in all
  }
  // Without the rule the advance comes off the charge: 850.00 less 100.00.
  Regra("");
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_TRANSP_PARAMETROS = NULL");
  imp->geraTitulosAutomaticos();
  EXPECT_EQ(Linhas(*imp), "6355 100.00 " + db::FormatDateTime("dd/mm/yyyy", hoje - 10) +
                              " 1 Embalagens Pantanal Ltda [adiantamento];0 750.00 12/03/2026 0 Transportes Pantanal;"
                              "1 - 12/03/2026 0 Transportes Pantanal;");
}

// A charge the advances cover whole gives no title of 0,00: only the advance stands for it.
TEST_F(ImportacaoXmlTitulos, AChargeTheAdvancesCoverGivesNoTitle) {
  Regra("");
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_TRANSP_PARAMETROS = NULL");
  Adiantamento(6356, 850);
  Espera(kUmAdiantamento, ui::mrYes);
  auto imp = Cte("850.00");
  messages->VerifyDone();
  imp->edt_CategoriaEntrada = 6;
  imp->geraTitulosAutomaticos();
  EXPECT_EQ(Linhas(*imp), "6356 850.00 " + db::FormatDateTime("dd/mm/yyyy", hoje - 10) +
                              " 1 Embalagens Pantanal Ltda [adiantamento];1 - 12/03/2026 0 Transportes Pantanal;");
}

// Rows by hand are a CT-e's only: on an NF-e the buttons and the category leave the list alone.
TEST_F(ImportacaoXmlTitulos, ManualRowsBelongToACteOnly) {
  auto nfe = Novo("nfe400.xml");
  nfe->CarregaDadosNotaFiscal();
  const std::string antes = Linhas(*nfe);
  ASSERT_EQ(nfe->RxMTitulos.RecordCount(), 3);
  nfe->edt_CategoriaEntrada = 6;
  nfe->geraTitulosAutomaticos();
  nfe->InsereTitulo();
  nfe->ExcluiTitulo();
  EXPECT_EQ(Linhas(*nfe), antes);

  Regra("SELECT 1 N, 100 P, 30 D FROM DUAL");
  auto cte = Cte("850.00");
  cte->edt_CategoriaEntrada = 6;
  cte->geraTitulosAutomaticos();
  // The menu's entry still adds a row while the automatic instalments disable the buttons.
  cte->InsereTitulo();
  EXPECT_EQ(Linhas(*cte), "0 850.00 11/04/2026 0 Transportes Pantanal;0 0.00 12/03/2026 - Embalagens Pantanal Ltda;");
  EXPECT_EQ(cte->RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "0");
  EXPECT_EQ(cte->RxMTitulos.FieldByName("Fornecedor").AsInteger(), 370);
  EXPECT_EQ(cte->RxMTitulos.FieldByName("Adiantamento").AsInteger(), 0);
  cte->ExcluiTitulo();
  cte->ExcluiTitulo();
  EXPECT_EQ(cte->RxMTitulos.RecordCount(), 0);
  cte->ExcluiTitulo();  // an empty list stays so
  EXPECT_EQ(cte->RxMTitulos.RecordCount(), 0);
}

// A row's supplier must exist: the 4.00 screen raises and keeps the code in the edited row, the 3.10
// screen shows its box with the document number and stops.
TEST_F(ImportacaoXmlTitulos, ARowsSupplierMustExist) {
  ImportacaoXml v3(ImportacaoXml::Geracao::V3, module_.Database1);
  v3.RxMTitulos.Append();
  try {
    v3.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(999);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fornecedor não existe!");
  }
  EXPECT_EQ(v3.RxMTitulos.State(), db::DataSetState::Insert);
  EXPECT_EQ(v3.RxMTitulos.FieldByName("Fornecedor").AsInteger(), 999);
  v3.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
  EXPECT_EQ(v3.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Agropecuária Boa Vista");
  v3.RxMTitulos.Post();

  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  v2.nNF = "1234";
  v2.RxMTitulos.Append();
  EsperaCaixa("1234 - Fornecedor não existe!", "Títulos");
  EXPECT_THROW(v2.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(999), ui::EAbort);
  messages->VerifyDone();
  v2.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(370);
  EXPECT_EQ(v2.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Embalagens Pantanal Ltda");
}

// The supplier column's lookup writes the chosen supplier into the current row; a cancel leaves it.
TEST_F(ImportacaoXmlTitulos, TheSupplierLookupWritesTheChoiceIntoTheRow) {
  ImportacaoXml m(ImportacaoXml::Geracao::V3, module_.Database1);
  std::string escolha = "10";
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    if (escolha.empty()) return ui::mrCancel;
    EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha)));
    return ui::mrOk;
  });
  m.PesquisaFornecedorTitulo();  // no row to take it: no lookup
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0);
  Titulo(m, 370, db::Value(10.0));
  m.PesquisaFornecedorTitulo();
  EXPECT_EQ(m.RxMTitulos.State(), db::DataSetState::Edit);
  EXPECT_EQ(m.RxMTitulos.FieldByName("Fornecedor").AsInteger(), 10);
  EXPECT_EQ(m.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Agropecuária Boa Vista");
  m.RxMTitulos.Post();
  escolha.clear();
  m.PesquisaFornecedorTitulo();
  EXPECT_EQ(m.RxMTitulos.State(), db::DataSetState::Browse);
  EXPECT_EQ(m.RxMTitulos.FieldByName("Fornecedor").AsInteger(), 10);
}

// The 4.00 save asks when the current title pays another supplier than the invoice's.
TEST_F(ImportacaoXmlTitulos, ATitleOfAnotherSupplierIsConfirmedOnThe400Screen) {
  const char* const kPergunta =
      "O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\n"
      "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?";
  ImportacaoXml v3(ImportacaoXml::Geracao::V3, module_.Database1);
  v3.codFornecNf = 370;
  v3.VerificaFornecedorTitulos();  // no rows: nothing asked
  Titulo(v3, 370, db::Value(10.0));
  v3.VerificaFornecedorTitulos();  // the invoice's supplier: nothing asked
  Titulo(v3, 10, db::Value(10.0));
  Espera(kPergunta, ui::mrYes);
  v3.VerificaFornecedorTitulos();
  Espera(kPergunta, ui::mrNo);
  EsperaCaixa("Operação não realizada!", ".:: Informação ::.");
  EXPECT_THROW(v3.VerificaFornecedorTitulos(), ui::EAbort);
  messages->VerifyDone();

  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  Titulo(v2, 10, db::Value(10.0));
  v2.VerificaFornecedorTitulos();  // the 3.10 screen does not ask
}

// Both saves compare the titles with the document total in cents; the refusal is the message alone.
TEST_F(ImportacaoXmlTitulos, BothSavesCompareTheTitlesWithTheTotalInCents) {
  const struct {
    const char* nome;
    const char* total;
    std::vector<double> valores;
    bool passa;
  } casos[] = {
      {"999.50 against 1000.49", "1000.49", {999.50}, false},
      {"99.99 against 100.00", "100.00", {33.33, 33.33, 33.33}, false},
      {"1000.50 against 1000.49: more than the document", "1000.49", {500.25, 500.25}, false},
      {"500.25 + 500.24 make 1000.49", "1000.49", {500.25, 500.24}, true},
      {"no rows: nothing to compare", "1000.49", {}, true},
  };
  for (ImportacaoXml::Geracao g : {ImportacaoXml::Geracao::V3, ImportacaoXml::Geracao::V2}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (g == ImportacaoXml::Geracao::V3 ? " (4.00)" : " (3.10)"));
      ImportacaoXml m(g, module_.Database1);
      m.ValorTotal = c.total;
      m.nNF = "6320";
      for (double v : c.valores) Titulo(m, 370, db::Value(v));
      if (c.passa) {
        m.VerificaSomaTitulos();
        continue;
      }
      if (g == ImportacaoXml::Geracao::V3)
        EsperaCaixa("Valor dos Títulos não confere com os itens da nota.", ".:: Informação ::.");
      else
        EsperaCaixa("6320 - Valor dos Títulos não confere com os itens da nota.", "Informação");
      EXPECT_THROW(m.VerificaSomaTitulos(), ui::EAbort);
      messages->VerifyDone();
    }
  }
  // A row without a value (a CT-e's "dup" after its "fat" comes so) stops the save with what to do,
  // on that row.
  for (ImportacaoXml::Geracao g : {ImportacaoXml::Geracao::V3, ImportacaoXml::Geracao::V2}) {
    ImportacaoXml m(g, module_.Database1);
    m.ValorTotal = "850.00";
    m.nNF = "13371";
    Titulo(m, 370, db::Value(850.0));
    Titulo(m, 370, db::Value());
    m.RxMTitulos.Edit();
    m.RxMTitulos.FieldByName("NumeroDuplicata").SetAsString("13371-2");
    m.RxMTitulos.Post();
    m.RxMTitulos.First();
    const std::string texto = "O título 13371-2 está sem valor. Informe o valor do título ou exclua a linha.";
    if (g == ImportacaoXml::Geracao::V3)
      EsperaCaixa(texto, ".:: Informação ::.");
    else
      EsperaCaixa("13371 - " + texto, "Informação");
    EXPECT_THROW(m.VerificaSomaTitulos(), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(m.RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "13371-2") << "the row without a value current";
  }
}

// The related documents of a CT-e on the 4.00 screen: red for what is missing or not closed, blue for
// an unauthorised sales invoice, each with its notice; a notice once shown stays.
TEST_F(ImportacaoXmlTitulos, TheRelatedDocumentsOfACteAreMarkedBySituation) {
  using M = ImportacaoXml::MarcaDocumento;
  const char* const kNaoFechada =
      "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada";
  const struct {
    int naoEncontrada;
    const char* tipo;
    const char* situacao;
    M marca;
    const char* rotulo;
    bool entrada, saida;
  } casos[] = {
      {0, "Entrada", "F", M::Nenhuma, kNaoFechada, false, false},
      {1, "Não Encon.", "", M::Vermelha, "Documento Referenciado não encontrado", true, false},
      {0, "Entrada", "D", M::Vermelha, kNaoFechada, true, false},
      {0, "Saida", "I", M::Nenhuma, kNaoFechada, true, false},
      {0, "Saida", "C", M::Azul, kNaoFechada, true, true},
      {0, "Entrada", "F", M::Nenhuma, kNaoFechada, true, true},
  };
  ImportacaoXml m(ImportacaoXml::Geracao::V3, module_.Database1);
  m.TipoDocumentoXML = "CTe";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.situacao);
    EXPECT_EQ(m.MarcaDocumentoRelacionado(c.naoEncontrada, c.tipo, c.situacao), c.marca);
    EXPECT_EQ(m.lbDocRefNaoEncontrado, c.rotulo);
    EXPECT_EQ(m.pnlDocRefNaoEncontrado_Visible, c.entrada);
    EXPECT_EQ(m.pnlDocRefNaoEncontradoSaida_Visible, c.saida);
  }
  // An NF-e and the 3.10 screen draw their related documents plainly.
  m.TipoDocumentoXML = "NFe";
  EXPECT_EQ(m.MarcaDocumentoRelacionado(1, "Não Encon.", ""), M::Nenhuma);
  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  v2.TipoDocumentoXML = "CTe";
  EXPECT_EQ(v2.MarcaDocumentoRelacionado(1, "Não Encon.", ""), M::Nenhuma);
  EXPECT_FALSE(v2.pnlDocRefNaoEncontrado_Visible);
}

// The 4.00 screen's titles grid: an advance row blue and closed to editing, the menu's Insert adding
// a manual row of the CT-e, an NF-e's buttons doing nothing, the related documents marked by situation.
TEST_F(ImportacaoXmlTitulos, TheTitlesGridShowsAdvancesBlueAndKeepsThemFromEditing) {
  Adiantamento(6355, 100);
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(Arquivo("cte300.xml"));
  abertura->ExecutaWS("CTE");
  abertura->nEspecie = "CTE";
  abertura->codigo_fornecedor = 370;
  Espera(kUmAdiantamento, ui::mrYes);
  int vistas = 0;
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    ++vistas;
    auto& f = dynamic_cast<compras::TelaImportacaoXml&>(form);
    ImportacaoXml& m = f.modelo;
    // A category without the carrier's rule: the charge comes back beside the advance.
    m.edt_CategoriaEntrada = 1;
    m.geraTitulosAutomaticos();
    f.MostraModelo();
    ui::Application::ProcessMessages();
    EXPECT_EQ(m.RxMTitulos.RecordCount(), 3);
    EXPECT_TRUE(f.cxGrid2->Editable());
    m.RxMTitulos.First();
    EXPECT_EQ(m.RxMTitulos.FieldByName("Adiantamento").AsInteger(), 1);
    EXPECT_EQ(f.cxGrid2->DrawInfo(0, 0).FontColor, QColor(0, 0, 255));
    EXPECT_EQ(f.cxGrid2->DrawInfo(1, 0).FontColor, QColor(0, 0, 0));
    EXPECT_FALSE(f.cxGrid2->EditFocusedCell());
    m.RxMTitulos.Next();
    EXPECT_TRUE(f.cxGrid2->EditFocusedCell());
    if (m.RxMTitulos.State() != db::DataSetState::Browse) m.RxMTitulos.Cancel();

    // The menu adds and removes rows also while the carrier's instalments close the buttons.
    f.sbInserirTitulo->SetEnabled(false);
    EXPECT_TRUE(f.PopupTitulos->IsShortCut(ui::TextToShortCut("Ins")));
    EXPECT_EQ(m.RxMTitulos.RecordCount(), 4);
    EXPECT_EQ(m.RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "0");
    EXPECT_TRUE(f.PopupTitulos->IsShortCut(ui::TextToShortCut("Ctrl+Del")));
    EXPECT_EQ(m.RxMTitulos.RecordCount(), 3);
    EXPECT_FALSE(f.ModificaTitulo1->Visible);

    // F3 in the supplier column opens the supplier lookup and writes the choice.
    dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& p) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(p).DBGrid1->DataSource()->GetDataSet();
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value("10")));
      return ui::mrOk;
    });
    m.RxMTitulos.Last();
    int tecla = Qt::Key_F3;
    f.cxGrid2->OnEditKeyDown(f.cxGrid2, f.cxGrid2->ColumnByFieldName("Fornecedor"), tecla, 0);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(m.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Agropecuária Boa Vista");
    m.RxMTitulos.Cancel();

    // The CT-e's related documents: invoice 6372 is there but not closed, the other key is unknown.
    EXPECT_EQ(f.cxGrid3->DrawInfo(0, 0).FontColor, QColor(255, 0, 0));
    EXPECT_EQ(f.cxGrid3->DrawInfo(1, 0).FontColor, QColor(255, 0, 0));
    ui::Application::ProcessMessages();
    EXPECT_TRUE(f.pnlDocRefNaoEncontrado->Visible());
    EXPECT_FALSE(f.pnlDocRefNaoEncontradoSaida->Visible());
    return ui::mrCancel;
  });
  abertura->ShowModal();
  messages->VerifyDone();
  EXPECT_EQ(vistas, 1);
}

}  // namespace
}  // namespace nota_entrada_teste
