// The supplier-XML import model: reading the document by species and generation, the received
// bytes kept apart from the tree the readers grow, the working tables of each generation with their
// events, and the unattended import's scope.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "NotaEntradaFixture.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparisons below
// depend on. A file that cannot be opened gives an empty string, not an error, so callers must
// check for it.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// (Qt keeps "emit" as a macro: the parameters are named otherwise.)
// An NF-e with the given emitter and recipient groups (inner XML), in the layout's version.
std::string Nfe(const char* versao, const std::string& emitente, const std::string& dest) {
  // The two groups go in differently: the emitter's inner XML is wrapped in emit here, while dest
  // must bring its own tags. An empty dest therefore leaves the element out altogether instead of
  // writing an empty one. The version is written on both nfeProc and infNFe.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\""
                     " versao=\"") +
         versao + "\"><NFe><infNFe versao=\"" + versao + "\" Id=\"NFe50240104252011000110550010000001231123456785\">" +
         "<ide><nNF>123</nNF></ide><emit>" + emitente + "</emit>" + dest + "</infNFe></NFe></nfeProc>";
}

// Takes its groups the same way as Nfe, but the layout version is fixed at 3.00, so cases of both
// generations read the same kind of CT-e.
std::string Cte(const std::string& emitente, const std::string& dest) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\""
         " versao=\"3.00\"><CTe><infCte versao=\"3.00\" Id=\"CTe50240104252011000110570010000000451123456780\">"
         "<emit>") + emitente + "</emit>" + dest + "</infCte></CTe></cteProc>";
}

class ImportacaoXmlModelo : public NotaEntradaFixture {};

// The bound root depends on the species first and on the generation second: "NFE" gives DocXML
// under V3 and DocXML310 under V2, while another species gives DocXMLCTe under either. A CPF
// stands in for a missing CNPJ in the NF-e cases and for the CT-e recipient, but not for the CT-e
// emitter.
TEST_F(ImportacaoXmlModelo, ExecutaWSReadsTheEmitterAndTheRecipientBySpeciesAndGeneration) {
  const std::string cnpjE = "<CNPJ>04252011000110</CNPJ>", cpfE = "<CPF>12345678909</CPF>";
  const struct Caso {
    const char* nome;
    G geracao;
    std::string especie, xml, emitente, destinatario;
    int raiz;  // 0 DocXML (4.00), 1 DocXML310, 2 DocXMLCTe
  } casos[] = {
      {"NF-e 4.00 with CNPJs", G::V3, "NFE", Nfe("4.00", cnpjE, "<dest><CNPJ>11222333000181</CNPJ></dest>"),
       "04252011000110", "11222333000181", 0},
      {"NF-e 4.00 of and to persons", G::V3, "NFE", Nfe("4.00", cpfE, "<dest><CPF>98765432100</CPF></dest>"),
       "12345678909", "98765432100", 0},
      {"NF-e without recipient", G::V3, "NFE", Nfe("4.00", cnpjE, ""), "04252011000110", "", 0},
      {"NF-e 3.10 on its screen", G::V2, "NFE", Nfe("3.10", cpfE, "<dest><CNPJ>11222333000181</CNPJ></dest>"),
       "12345678909", "11222333000181", 1},
      {"CT-e to a person", G::V3, "CTE", Cte(cnpjE, "<dest><CPF>98765432100</CPF></dest>"), "04252011000110",
       "98765432100", 2},
      // A CT-e's emitter is read by its CNPJ only.
      {"CT-e of an emitter without CNPJ", G::V2, "CTE", Cte("<CPF>12345678909</CPF>", ""), "", "", 2},
      // The species is compared with its case: anything but "NFE" is a CT-e.
      {"\"nfe\" in small letters", G::V3, "nfe", Cte(cnpjE, "<dest><CNPJ>11222333000181</CNPJ></dest>"),
       "04252011000110", "11222333000181", 2},
  };
  // A new model for each case, so that a root bound by one case cannot satisfy the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ImportacaoXml m(c.geracao, module_.Database1);
    // The old value must be overwritten even when the document has nothing to put there: the CT-e
    // whose emitter has only a CPF expects an empty text, not "velho".
    m.CNPJEmitente = "velho";
    m.CarregaXML(c.xml);
    m.ExecutaWS(c.especie);
    EXPECT_EQ(m.CNPJEmitente, c.emitente);
    EXPECT_EQ(m.CNPJDestinatario, c.destinatario);
    // The three checks together demand that the expected root is bound and the other two stay
    // null.
    EXPECT_EQ(m.DocXML != nullptr, c.raiz == 0);
    EXPECT_EQ(m.DocXML310 != nullptr, c.raiz == 1);
    EXPECT_EQ(m.DocXMLCTe != nullptr, c.raiz == 2);
  }
}

TEST_F(ImportacaoXmlModelo, AMalformedDocumentRaisesTheParsersErrorAndBindsNothing) {
  ImportacaoXml m(G::V3, module_.Database1);
  // A good import comes first, so that there is a bound tree and an emitter ("1") for the failed
  // one to clear. On a new model the checks for null and empty would prove nothing.
  m.CarregaXML(Nfe("4.00", "<CNPJ>1</CNPJ>", ""));
  m.ExecutaWS("NFE");
  ASSERT_TRUE(m.DocXML);
  const std::string quebrado = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>";
  // Loading takes the broken text without complaint; the parsing, and so the error, belongs to
  // ExecutaWS.
  m.CarregaXML(quebrado);
  EXPECT_THROW(m.ExecutaWS("NFE"), xmlbinding::EDOMParseError);
  EXPECT_FALSE(m.DocXML);
  EXPECT_EQ(m.CNPJEmitente, "");
  // The received text is the new, unreadable one and not that of the earlier good import, so a
  // failure still leaves at hand what was sent.
  EXPECT_EQ(m.XmlRecebido, quebrado);
}

// The 3.10 and CT-e readers append every absent element they are asked for; what the import keeps
// for storing is the document as it came.
TEST_F(ImportacaoXmlModelo, ReadingEveryGroupLeavesTheReceivedBytesAsTheyCame) {
  const std::string nfe310 = LeArquivo(std::string(TALVO_SOURCE_DIR) + "/xmlbinding/tests/fixtures/procNFe_v310_full.xml");
  // Without this check a missing fixture would only show up later, as a parser error far from its
  // cause.
  ASSERT_FALSE(nfe310.empty());
  ImportacaoXml m(G::V2, module_.Database1);
  m.CarregaXML(nfe310);
  m.ExecutaWS("NFE");
  // From here on the getters are called for their side effect on the tree. Their texts are
  // gathered in lido only so that the reads have a visible result; no single value is checked.
  auto inf = m.DocXML310->Get_NFe()->Get_InfNFe();
  std::string lido = inf->Get_Id();
  auto ide = inf->Get_Ide();
  lido += ide->Get_NNF() + ide->Get_Serie() + ide->Get_Mod() + ide->Get_DhEmi();
  lido += inf->Get_Emit()->Get_CNPJ() + inf->Get_Emit()->Get_CPF() + inf->Get_Dest()->Get_CNPJ() +
          inf->Get_Dest()->Get_CPF();
  auto tot = inf->Get_Total()->Get_ICMSTot();
  lido += tot->Get_VNF() + tot->Get_VOutro() + tot->Get_VDesc() + tot->Get_VProd() + tot->Get_VIPI() +
          tot->Get_VFrete() + tot->Get_VST();
  auto transp = inf->Get_Transp();
  lido += transp->Get_ModFrete() + transp->Get_VeicTransp()->Get_Placa() + transp->Get_Transporta()->Get_UF();
  for (int i = 0; i < transp->Get_Vol()->Get_Count(); ++i) {
    auto v = transp->Get_Vol()->Get_Item(i);
    lido += v->Get_PesoB() + v->Get_PesoL() + v->Get_Esp();
  }
  lido += inf->Get_Cobr()->Get_Fat()->Get_VOrig() + inf->Get_Cobr()->Get_Dup()->Get_VDup();
  auto det = inf->Get_Det();
  // The item loop must run at least once, or the reads of the tax groups inside it would be
  // skipped without notice.
  ASSERT_GT(det->Get_Count(), 0);
  for (int i = 0; i < det->Get_Count(); ++i) {
    auto d = det->Get_Item(i);
    auto p = d->Get_Prod();
    lido += d->Get_NItem() + p->Get_CProd() + p->Get_XProd() + p->Get_CFOP() + p->Get_UCom() + p->Get_QCom() +
            p->Get_VUnCom() + p->Get_VProd() + p->Get_VFrete() + p->Get_VDesc() + p->Get_VOutro();
    auto icms = d->Get_Imposto()->Get_ICMS();
    // An item carries one ICMS group out of these alternatives, so asking for all of them makes
    // the reader append the ones it lacks. That is where much of the growth comes from.
    lido += icms->Get_ICMS00()->Get_CST() + icms->Get_ICMS10()->Get_CST() + icms->Get_ICMS20()->Get_CST() +
            icms->Get_ICMS30()->Get_CST() + icms->Get_ICMS40()->Get_CST() + icms->Get_ICMS51()->Get_CST() +
            icms->Get_ICMS60()->Get_CST() + icms->Get_ICMS70()->Get_CST() + icms->Get_ICMS90()->Get_CST() +
            icms->Get_ICMSSN101()->Get_CSOSN() + icms->Get_ICMSSN102()->Get_CSOSN() +
            icms->Get_ICMSSN201()->Get_CSOSN() + icms->Get_ICMSSN202()->Get_CSOSN() +
            icms->Get_ICMSSN500()->Get_CSOSN() + icms->Get_ICMSSN900()->Get_CSOSN();
    auto ipi = d->Get_Imposto()->Get_IPI();
    lido += ipi->Get_IPITrib()->Get_CST() + ipi->Get_IPITrib()->Get_VIPI() + ipi->Get_IPINT()->Get_CST();
    auto pis = d->Get_Imposto()->Get_PIS();
    lido += pis->Get_PISAliq()->Get_CST() + pis->Get_PISNT()->Get_CST() + pis->Get_PISOutr()->Get_CST() +
            pis->Get_PISQtde()->Get_CST();
    auto cofins = d->Get_Imposto()->Get_COFINS();
    lido += cofins->Get_COFINSAliq()->Get_CST() + cofins->Get_COFINSNT()->Get_CST() +
            cofins->Get_COFINSOutr()->Get_CST() + cofins->Get_COFINSQtde()->Get_CST();
  }
  EXPECT_FALSE(lido.empty());
  // The tree did grow (the reads added the absent groups) ...
  EXPECT_NE(m.XMLDocument1->Get_XML(), nfe310);
  // The size is compared too because a different text alone could come from the tree being written
  // out in another form; a longer one agrees with elements having been added.
  EXPECT_GT(m.XMLDocument1->Get_XML().size(), nfe310.size());
  // ... the bytes to store did not.
  EXPECT_EQ(m.XmlRecebido, nfe310);

  const std::string cte = LeArquivo(std::string(TALVO_SOURCE_DIR) + "/xmlbinding/tests/fixtures/procCTe_v200.xml");
  ASSERT_FALSE(cte.empty());
  // The same model is used again, so this also shows that a second load replaces the received
  // bytes and that a model can go from an NF-e to a CT-e.
  m.CarregaXML(cte);
  m.ExecutaWS("CTE");
  auto icte = m.DocXMLCTe->Get_CTe()->Get_InfCte();
  lido = icte->Get_Id() + icte->Get_Ide()->Get_NCT() + icte->Get_Ide()->Get_DhEmi() + icte->Get_VPrest()->Get_VTPrest() +
         icte->Get_InfCTeNorm()->Get_Cobr()->Get_Fat()->Get_VOrig() + icte->Get_Imp()->Get_ICMS()->Get_ICMS00()->Get_CST() +
         icte->Get_Imp()->Get_ICMS()->Get_ICMS20()->Get_CST() + icte->Get_Imp()->Get_ICMS()->Get_ICMS90()->Get_CST();
  EXPECT_NE(m.XMLDocument1->Get_XML(), cte);
  EXPECT_EQ(m.XmlRecebido, cte);
}

// The table lists fields that tell the generations apart beside some they share. The two flags say
// whether V3 and V2 have the field, and a false is checked as strictly as a true.
TEST_F(ImportacaoXmlModelo, EachGenerationHasTheFieldsOfItsScreen) {
  ImportacaoXml v3(G::V3, module_.Database1), v2(G::V2, module_.Database1);
  const struct Caso {
    const char* tabela;
    const char* campo;
    bool emV3, emV2;
  } casos[] = {
      {"RxMemoryData", "ProdutoDe", true, true},
      {"RxMemoryData", "AgruparMaterial", true, true},
      {"RxMemoryData", "id_parametro_imp_ent_PISCOFINS", true, true},
      {"RxMemoryData", "NotaRemessa", true, false},
      {"RxMemoryData", "QtdeCxPc", true, false},
      {"RxMemoryData", "VALOR_ICMS_ST_RETIDO", true, false},
      {"RxMemoryDataAux", "NotaRemessa", false, false},
      {"RxMemoryDataAux", "AgruparMaterial", false, true},
      {"RxMemoryDataAux", "SequencialNotaSaida", true, false},
      {"RxMTitulos", "Fornecedor", true, true},
      {"RxMTitulos", "Adiantamento", true, false},
      {"RxMTitulos", "SequencialTitulo", true, false},
      {"RxMTitulos", "AdiantamentoDescricao", true, false},
      {"RxMemoryOrdemCompra", "NUMERO_ORDEM_COMPRA", true, true},
      {"RxMemoryOrdemCompra", "ANO_ORDEM_COMPRA", true, false},
      {"RxMemoryDocRelacionados", "chaveacesso", true, true},
      {"RxMemoryDocRelacionados", "NotaNaoEncontrada", true, false},
      {"RxMemoryDocRelacionados", "tipo_doc", true, false},
      {"RxMDistribuicaoCustoAux", "id_item", true, true},
      {"RxMemoryBO", "TIPO_DEVOLUCAO", true, false},
      {"RxMemoryOcAnimais", "PECUARISTA", true, false},
  };
  // Finds a table by its Name, so the names set by the model are tested as well. A name that
  // matches none throws with that name in the error. Both models must carry all the names used,
  // even RxMemoryBO, whose listed field V2 does not have.
  const auto tabela = [](ImportacaoXml& m, const std::string& nome) -> db::MemTable& {
    for (db::MemTable* t : {&m.RxMemoryData, &m.RxMemoryDataAux, &m.RxMTitulos, &m.RxMemoryOrdemCompra,
                            &m.RxMemoryDocRelacionados, &m.RxMDistribuicaoCustoAux, &m.RxMemoryBO,
                            &m.RxMemoryOcAnimais})
      if (t->Name == nome) return *t;
    throw std::logic_error(nome);
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + "." + c.campo);
    EXPECT_EQ(tabela(v3, c.tabela).FindField(c.campo) != nullptr, c.emV3);
    EXPECT_EQ(tabela(v2, c.tabela).FindField(c.campo) != nullptr, c.emV2);
  }
  // The exact counts catch a field or table added to one generation and not listed above; a
  // deliberate addition has to change the number here.
  EXPECT_EQ(v3.RxMemoryData.FieldCount(), 57);
  EXPECT_EQ(v2.RxMemoryData.FieldCount(), 48);
  EXPECT_EQ(v3.Tabelas().size(), 9u);
  EXPECT_EQ(v2.Tabelas().size(), 7u);
  for (db::MemTable* t : v3.Tabelas()) EXPECT_TRUE(t->Active()) << t->Name;
  // The same field name has its own size and format in each table: the description holds 60
  // characters in the item table and 40 in the auxiliary one, so a text that fits the first may be
  // cut in the second.
  EXPECT_EQ(v3.RxMemoryData.FieldByName("DescricaoProdutoPara").Size(), 60);
  EXPECT_EQ(v3.RxMemoryDataAux.FieldByName("DescricaoProdutoPara").Size(), 40);
  EXPECT_EQ(v3.RxMemoryData.FieldByName("QuantidadeConvertida").DisplayFormat, "#,0.000");
  EXPECT_TRUE(v3.RxMemoryDataAux.FieldByName("QuantidadeConvertida").DisplayFormat.empty());
  EXPECT_STREQ(v3.Politica().caption, "Importação de XML CTe 3.00 e NFe 4.00");
  EXPECT_STREQ(v2.Politica().caption, "Importação de XML CTe 2.00 e NFe 3.10");
}

TEST_F(ImportacaoXmlModelo, ATextLongerThanItsFieldIsCutByCharacters) {
  ImportacaoXml m(G::V3, module_.Database1);
  m.RxMemoryData.Append();
  // 41 characters, the accented ones of two bytes each.
  ImportacaoXml::PoeTexto(m.RxMemoryData.FieldByName("ProdutoDescricao"), "AÇÚCAR CRISTAL ESPECIAL SACO 50KG FARDO É");
  ImportacaoXml::PoeTexto(m.RxMemoryData.FieldByName("ProdutoDe"), "123");
  // The cut keeps 40 characters, which are 42 bytes since Ç and Ú take two each. A cut at 40 bytes
  // would end in "FARD", and one that fell inside an accented letter would leave broken UTF-8. The
  // space at the end stays: the text is cut, not trimmed.
  EXPECT_EQ(m.RxMemoryData.FieldByName("ProdutoDescricao").AsString(), "AÇÚCAR CRISTAL ESPECIAL SACO 50KG FARDO ");
  EXPECT_EQ(m.RxMemoryData.FieldByName("ProdutoDe").AsString(), "123");
  // A new item row starts with its rates at 0.
  EXPECT_EQ(m.RxMemoryData.FieldByName("AliquotaIcmsST").AsFloat(), 0);
  // Tells a stored 0 from an empty field that merely reads as 0.
  EXPECT_FALSE(m.RxMemoryData.FieldByName("AliquotaIcmsST").IsNull());
  m.RxMemoryData.Post();
}

TEST_F(ImportacaoXmlModelo, TitlesLookTheirSupplierUpAndTellAdvancesApart) {
  ImportacaoXml m(G::V3, module_.Database1);
  db::MemTable& t = m.RxMTitulos;
  // Adds one title. The checks right after Append look at the defaults of a new row, before the
  // lambda puts its own values in.
  const auto titulo = [&](double fornecedor, double valor, int adiantamento) {
    t.Append();
    EXPECT_EQ(t.FieldByName("Adiantamento").AsInteger(), 0);
    EXPECT_EQ(t.FieldByName("Sequencial").AsInteger(), 0);
    t.FieldByName("Fornecedor").SetAsFloat(fornecedor);
    t.FieldByName("Valor").SetAsFloat(valor);
    t.FieldByName("Adiantamento").SetAsInteger(adiantamento);
    t.Post();
  };
  titulo(10, 250.10, 1);
  titulo(10, 100, 0);
  titulo(12, 49.9, 1);
  // Only the rows marked as advances count: 250.10 + 49.9 = 300, with the 100 of the second title
  // left out. The tolerance is for decimal values that a double cannot hold exactly.
  EXPECT_NEAR(m.somaAdiantamentos(), 300, 1e-9);
  t.First();
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "Agropecuária Boa Vista");
  EXPECT_EQ(t.FieldByName("AdiantamentoDescricao").AsString(), "Adiantamento");
  t.Next();
  EXPECT_EQ(t.FieldByName("AdiantamentoDescricao").AsString(), "");
  t.Last();
  // This name has an apostrophe, an accent and a percent sign, and must come through the supplier
  // lookup unchanged.
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "D'Ávila Rações 100%");
  // An unknown supplier is refused and the row keeps the one it had.
  t.Edit();
  try {
    // The refusal comes from the assignment itself, before any Post, so the row is still being
    // edited when the error is caught and needs the Cancel below.
    t.FieldByName("Fornecedor").SetAsFloat(999);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fornecedor não existe!");
  }
  t.Cancel();
  EXPECT_EQ(t.FieldByName("RazaoSocial").AsString(), "D'Ávila Rações 100%");
  // Without advances, and on the NF-e 3.10 screen (which has none), the sum is 0.
  ImportacaoXml v2(G::V2, module_.Database1);
  v2.RxMTitulos.Append();
  v2.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
  v2.RxMTitulos.FieldByName("Valor").SetAsFloat(10);
  v2.RxMTitulos.Post();
  EXPECT_EQ(v2.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Agropecuária Boa Vista");
  // The row has a value of 10, yet the sum is 0: without the Adiantamento field no title can count
  // as an advance.
  EXPECT_EQ(v2.somaAdiantamentos(), 0);
}

TEST_F(ImportacaoXmlModelo, ThePurchaseOrderMemoFollowsTheOrderTable) {
  ImportacaoXml m(G::V3, module_.Database1);
  db::MemTable& o = m.RxMemoryOrdemCompra;
  // The first pair spells out its type so that the second can be given in bare braces.
  for (auto [ano, numero] : {std::pair{2026, "15"}, {2027, "3"}}) {
    o.Append();
    o.FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(ano);
    o.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(numero);
    o.Post();
  }
  // The memo has one "year/number" line per row, in table order, and is already up to date after
  // Post without a call to refresh it.
  EXPECT_EQ(m.Memo_OrdemCompra, (std::vector<std::string>{"2026/15", "2027/3"}));
  o.First();
  o.Delete();
  EXPECT_EQ(m.Memo_OrdemCompra, (std::vector<std::string>{"2027/3"}));
  // Emptying removes the rows but leaves the table open, so new orders can be appended at once,
  // and the memo is emptied along with it.
  m.EsvaziaTabelas();
  EXPECT_TRUE(o.IsEmpty());
  EXPECT_TRUE(o.Active());
  EXPECT_TRUE(m.Memo_OrdemCompra.empty());
}

TEST_F(ImportacaoXmlModelo, TheUnattendedFlagLastsForOneImportAlsoWhenItFails) {
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  {
    // The flag is tied to the lifetime of this object: set while it exists and down again once the
    // block ends.
    compras::ContextoImportacaoAutomatica contexto;
    EXPECT_TRUE(compras::ImportacaoAutomaticaMultiCTe());
  }
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  // The unattended import fails half-way: later interactive work asks the clerk again.
  try {
    // The model has to be created before the context, because creating one clears the flag, as the
    // last part of this test shows. In the other order the import would run as interactive work.
    ImportacaoXml m(G::V3, module_.Database1);
    compras::ContextoImportacaoAutomatica contexto;
    m.CarregaXML("<cteProc");
    // The unclosed tag makes the parser throw here; leaving the block destroys the context, and
    // that is what lowers the flag on the failing path.
    m.ExecutaWS("CTE");
    ADD_FAILURE() << "no error";
  } catch (const xmlbinding::EDOMParseError&) {
  }
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  // Creating an import screen ends an unattended import flagged before it.
  {
    compras::ContextoImportacaoAutomatica contexto;
    ImportacaoXml m(G::V2, module_.Database1);
    // The context is still alive at this point, so its existence alone does not prove that the
    // flag is up.
    EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  }
  // Destroying the context after the flag was already cleared leaves it down.
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
}

}  // namespace
}  // namespace nota_entrada_teste
