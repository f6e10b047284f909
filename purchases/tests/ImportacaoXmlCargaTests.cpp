// The load of the NF-e 4.00 import (NF-e 4.00, CT-e 3.00): header, supplier, transport, the
// instalment titles and a CT-e's related documents, from small documents of supplier 370 on both
// back-ends; amounts read with their point whatever the workstation's number format.
#include "ImportacaoXmlCargaFixture.h"

namespace nota_entrada_teste {
namespace {


// Adds nothing to its base; it gives these tests their suite name and keeps it private to this
// file. The tests share one path: Novo() parses and binds a document, CarregaDadosNotaFiscal()
// does the load, and the base's helpers flatten the resulting tables into text to compare. Rows a
// test inserts itself go in before the load that should see them.
class ImportacaoXmlCarga : public carga::ImportacaoXmlCargaFixture {};

// One document and what its load must leave. A field left out of a case is still compared, with
// its default: no documentos means that no related document may be listed, not that the list goes
// unchecked.
struct Caso {
  const char* nome{};
  const char* arquivo{};
  // Applied in order by Novo(), which fails the test if a text is absent and replaces every
  // occurrence. A replacement must not contain the text it replaces, or that loop would never end.
  std::vector<std::pair<std::string, std::string>> trocas{};  // text of the file → its replacement
  // 0 leaves the supplier to be found by the emitter's CNPJ; a code wins over the CNPJ, as the
  // case with 371 shows on a document of 370.
  double fornecedor = 0;                                    // codigo_fornecedor given by the opener
  // expected
  std::string chave{}, emissao{};
  bool edicaoEmissao = false;  // the emission-date edit enabled
  // Joined by single blanks, so three empty fields read as two blanks, not as an empty text.
  std::string pesos{};           // "PesoBruto EspVol PesoLiquido"
  std::string parte{};           // "codFornec RazaoSocial UF natureza enquadramento cliente/fornecedor"
  // Advances are left out by Titulos(); a null amount or date reads "-".
  std::string titulos{};         // "Fornecedor NumeroDuplicata Valor DataVencimento;" of RxMTitulos
  std::string documentos{};      // related documents of a CT-e
};

TEST_F(ImportacaoXmlCarga, TheLoadsOfBothDocumentsTableOfCases) {
  // Must match the fixture file byte for byte, because Novo() looks for it as plain text; the same
  // holds for the other search texts below.
  const std::string semDhEmi = "<dhEmi>2026-03-10T08:30:00-04:00</dhEmi>";
  const std::string dups =
      "<dup><nDup>001</nDup><dVenc>2026-04-09</dVenc><vDup>505.50</vDup></dup><dup><nDup>002</nDup><dVenc>"
      "2026-05-09</dVenc><vDup>505.00</vDup></dup><dup><nDup>003</nDup><dVenc>2026-06-08</dVenc><vDup>505.00</vDup></dup>";
  // The whole normal block of the CT-e. The complementary case swaps it for two infCteComp, which
  // takes away the charge and the related NF-e keys together.
  const std::string normal =
      "<infCTeNorm><infCarga><vCarga>30000.00</vCarga><proPred>CARNE BOVINA</proPred></infCarga><infDoc><infNFe><chave>"
      "50260311222333000181550010000063721000063720</chave></infNFe><infNFe><chave>"
      "35260311222333000181550020001234561876543210</chave></infNFe></infDoc><cobr><fat><nFat>13371</nFat><vOrig>850.00"
      "</vOrig><vLiq>850.00</vLiq></fat><dup><nDup>13371-1</nDup><dVenc>2026-04-11</dVenc><vDup>850.00</vDup></dup>"
      "</cobr></infCTeNorm>";
  // "CTe" and 44 digits make 47 characters, the length at which the prefix is dropped. The case
  // that writes "C" and the same digits has 45, so its Id is kept entire.
  const std::string idCte = "Id=\"CTe50260337370370000137570010000133711123456780\"";
  // Follows from the rows of SetUp: nature '2' gives Fabricante, the client marked as final
  // consumer gives 1 Consumidor, and SIMPLES_NACIONAL 0 gives 0 Nulo on the supplier side.
  // Supplier 371, with a null nature and the simplified regime, gives 0 and 2 instead.
  const std::string cabecalho = "370 Embalagens Pantanal Ltda MS 2 Fabricante 1 Consumidor 0 Nulo";
  // The three values add up to the invoice total: 505.50 + 505.00 + 505.00 = 1515.50.
  const std::string parcelas =
      "370 001 505.50 09/04/2026;370 002 505.00 09/05/2026;370 003 505.00 08/06/2026;";
  // The first key belongs to purchase invoice 6372 of the fixture, so value, date and situation
  // come from its row. The second has no invoice here: model 55, series 002 and number 123456 are
  // those written inside the key, value and date read "-", and the double blank is the empty
  // situation.
  const std::string docs =
      "6372 1 55 1515 NFe Entrada 0 D 50260311222333000181550010000063721000063720 10/03/2026;"
      "123456 002 55 - NFe Não Encon. 1  35260311222333000181550020001234561876543210 -;";
  // The initializers must keep the order of the fields in Caso. The case without cobr and vol
  // turns their tags into comment marks, which hides the blocks from the parser. The cut to 7
  // characters makes "6371/001-A" into "6371/00" and 123456789 into 1234567. A CT-e's title takes
  // the CT-e's own number and issue date: 13371 due 12/03/2026, not the dup's 13371-1 due
  // 11/04/2026.
  const Caso casos[] = {
      {.nome = "NF-e 4.00 whole: the key keeps its letters, the third vol wins",
       .arquivo = "nfe400.xml",
       .chave = "NFe50260337370370000137550010000063711123456789",
       .emissao = "10/03/2026",
       .pesos = "4.250 CAIXA 3.500",
       .parte = cabecalho,
       .titulos = parcelas},
      {.nome = "NF-e without dhEmi: // and the edit left to the clerk",
       .arquivo = "nfe400.xml",
       .trocas = {{semDhEmi, ""}},
       .chave = "NFe50260337370370000137550010000063711123456789",
       .emissao = "//",
       .edicaoEmissao = true,
       .pesos = "4.250 CAIXA 3.500",
       .parte = cabecalho,
       .titulos = parcelas},
      {.nome = "NF-e of the supplier the opener chose, by its code",
       .arquivo = "nfe400.xml",
       .fornecedor = 371,
       .chave = "NFe50260337370370000137550010000063711123456789",
       .emissao = "10/03/2026",
       .pesos = "4.250 CAIXA 3.500",
       .parte = "371 Caixas Simples ME SP 0 Nulo 2 Simples Nacional 2 Simples Nacional",
       .titulos = "371 001 505.50 09/04/2026;371 002 505.00 09/05/2026;371 003 505.00 08/06/2026;"},
      {.nome = "NF-e without cobr, without vol: no titles, weights as they were",
       .arquivo = "nfe400.xml",
       .trocas = {{"<cobr>", "<!--"}, {"</cobr>", "-->"}, {"<vol>", "<!--"}, {"</vol>", "-->"}},
       .chave = "NFe50260337370370000137550010000063711123456789",
       .emissao = "10/03/2026",
       .pesos = "  ",
       .parte = cabecalho,
       .titulos = ""},
      {.nome = "NF-e: a long nDup is cut to 7, a dup without vDup has no value",
       .arquivo = "nfe400.xml",
       .trocas = {{"<nDup>001</nDup>", "<nDup>6371/001-A</nDup>"}, {"<vDup>505.00</vDup></dup><dup><nDup>003", "</dup><dup><nDup>003"}},
       .chave = "NFe50260337370370000137550010000063711123456789",
       .emissao = "10/03/2026",
       .pesos = "4.250 CAIXA 3.500",
       .parte = cabecalho,
       .titulos = "370 6371/00 505.50 09/04/2026;370 002 - 09/05/2026;370 003 505.00 08/06/2026;"},
      {.nome = "CT-e 3.00: the 44 digits of a 47-character Id, the fat title, both related documents",
       .arquivo = "cte300.xml",
       .chave = "50260337370370000137570010000133711123456780",
       .emissao = "12/03/2026",
       .pesos = "0 0 0",
       .parte = cabecalho,
       .titulos = "370 13371 850.00 12/03/2026;",
       .documentos = docs},
      {.nome = "CT-e whose Id has another length stays whole; a 9-digit number is cut to 7",
       .arquivo = "cte300.xml",
       .trocas = {{idCte, "Id=\"C50260337370370000137570010000133711123456780\""},
                  {"<nCT>13371</nCT>", "<nCT>123456789</nCT>"}},
       .chave = "C50260337370370000137570010000133711123456780",
       .emissao = "12/03/2026",
       .pesos = "0 0 0",
       .parte = cabecalho,
       .titulos = "370 1234567 850.00 12/03/2026;",
       .documentos = docs},
      {.nome = "CT-e whose fat has no vOrig takes the first component",
       .arquivo = "cte300.xml",
       .trocas = {{"<vOrig>850.00</vOrig>", ""}},
       .chave = "50260337370370000137570010000133711123456780",
       .emissao = "12/03/2026",
       .pesos = "0 0 0",
       .parte = cabecalho,
       .titulos = "370 13371 800.00 12/03/2026;",
       .documentos = docs},
      {.nome = "Complementary CT-e: only the first infCteComp is listed, not found as a CT-e",
       .arquivo = "cte300.xml",
       .trocas = {{normal,
                   "<infCteComp><chCTe>50260237370370000137570010000133601123456781</chCTe></infCteComp>"
                   "<infCteComp><chCTe>50260237370370000137570010000133611123456782</chCTe></infCteComp>"}},
       .chave = "50260337370370000137570010000133711123456780",
       .emissao = "12/03/2026",
       .pesos = "0 0 0",
       .parte = cabecalho,
       .titulos = "",
       .documentos = "13360 001 57 - CTe Não Encon. 1  50260237370370000137570010000133601123456781 -;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new import for each case, so titles or documents of one case cannot show up in the next.
    auto imp = Novo(c.arquivo, c.trocas, c.fornecedor);
    imp->CarregaDadosNotaFiscal();
    EXPECT_EQ(imp->ChaveAcessoNFe, c.chave);
    EXPECT_EQ(imp->DataEmissao, c.emissao);
    // Without dhEmi the field holds "//" while the edit is empty, ready for the clerk to type the
    // date.
    EXPECT_EQ(imp->edt_DataEmi, c.emissao == "//" ? "" : c.emissao);
    EXPECT_EQ(imp->edt_DataEmi_Enabled, c.edicaoEmissao);
    EXPECT_EQ(imp->PesoBruto + " " + imp->EspVol + " " + imp->PesoLiquido, c.pesos);
    EXPECT_EQ(Parte(*imp), c.parte);
    EXPECT_EQ(Titulos(*imp), c.titulos);
    EXPECT_EQ(Documentos(*imp), c.documentos);
    // Set by a load that reached its end; the test of the unknown emitter finds it still false
    // after a stop.
    EXPECT_TRUE(imp->Confere);
    EXPECT_TRUE(imp->lbPreenchimento_Visible);
    EXPECT_EQ(imp->UfDestinatario, "MS");
  }
}

TEST_F(ImportacaoXmlCarga, TheHeaderOfEachSpeciesAndWhatTheScreenShows) {
  auto nfe = Novo("nfe400.xml");
  nfe->CarregaDadosNotaFiscal();
  EXPECT_EQ(nfe->TipoDocumentoXML, "NFe");
  EXPECT_EQ(nfe->NumeroNota + "|" + nfe->Serie + "|" + nfe->Especie, "6371|1|55");
  // These stay as text in the document's own form, hence "0.00" for absent taxes. The total agrees
  // with its parts: 1500.00 + 20.00 + 5.50 - 10.00 = 1515.50.
  EXPECT_EQ(nfe->DespesasAcessorias + "|" + nfe->ValorTotal + "|" + nfe->Descontos + "|" + nfe->TotalProdutos + "|" +
                nfe->ValorIPINota + "|" + nfe->ValorFrete + "|" + nfe->SubstituicaoICMS,
            "5.50|1515.50|10.00|1500.00|0.00|20.00|0.00");
  EXPECT_EQ(nfe->nValotTotalNF, 1515.5);
  EXPECT_EQ(nfe->PlacaTransporte + "|" + nfe->UFTransportadora, "ABC1D23|MS");
  EXPECT_EQ(nfe->L_Documento + "|" + nfe->L_Valor + "|" + nfe->L_Remetente, "6371|1515.50|Embalagens Pantanal Ltda");
  EXPECT_TRUE(nfe->btnPreview_Visible);
  EXPECT_FALSE(nfe->grpDocReferenciados_Visible);
  EXPECT_FALSE(nfe->pTituloPagar_Visible);
  EXPECT_EQ(nfe->IdEntidade, 370);
  // Novo() passed 0 here, so the load itself filled in the code it found by the CNPJ. The entity
  // has the same number as the supplier in the fixture.
  EXPECT_EQ(nfe->codigo_fornecedor, 370);
  EXPECT_EQ(nfe->codFornecNf, 370);
  EXPECT_EQ(nfe->RxMemoryData.RecordCount(), 0);
  // The received bytes are what the file holds, the reads changed nothing of them.
  EXPECT_EQ(nfe->XmlRecebido, Arquivo("nfe400.xml"));

  auto cte = Novo("cte300.xml");
  cte->edt_Data = "12/03/2026";
  // Given a value before the load, so that the 0 expected further down shows a clearing and not
  // the initial state.
  cte->edt_CategoriaEntrada = 1;
  cte->CarregaDadosNotaFiscal();
  EXPECT_EQ(cte->TipoDocumentoXML, "CTe");
  EXPECT_EQ(cte->NumeroNota + "|" + cte->Serie + "|" + cte->Especie + "|" + cte->ValorTotal + "|" + cte->valorServico,
            "13371|1|57|850.00|850.00");
  // Seven fields, each the plain text "0" that a CT-e gets for amounts it does not carry, unlike
  // the "0.00" read from an NF-e.
  EXPECT_EQ(cte->DespesasAcessorias + cte->Descontos + cte->TotalProdutos + cte->ValorIPINota + cte->ValorIPI +
                cte->ValorFrete + cte->SubstituicaoICMS,
            "0000000");
  EXPECT_EQ(cte->cMunicipioOrigem + "|" + cte->UFIni + "|" + cte->cMunicipioDestino + "|" + cte->UFFim,
            "5003702|MS|3550308|SP");
  EXPECT_EQ(cte->PlacaTransporte + cte->UFTransportadora, "");
  EXPECT_FALSE(cte->btnPreview_Visible);
  EXPECT_TRUE(cte->grpDocReferenciados_Visible);
  EXPECT_TRUE(cte->pTituloPagar_Visible);
  // The category edit was cleared by the load, so the hint shows again.
  EXPECT_EQ(cte->edt_CategoriaEntrada, 0);
  EXPECT_TRUE(cte->lbPreenchimento_Visible);
}

// A related key of one of the company's own sales invoices: "Saida", its model from its category
// when its NF-e names none; another company's invoice of that key is not the company's.
TEST_F(ImportacaoXmlCarga, ARelatedSalesInvoiceOfTheCompanyIsFound) {
  // The second key of cte300.xml, the one the table of cases lists as not found because no sale
  // has it there.
  const std::string chave = "35260311222333000181550020001234561876543210";
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MODELO_DOCUMENTO) VALUES"
      " (3701, 'Venda', '55')");
  // The two invoices differ just in their sequence and company, so nothing but the company can
  // tell them apart. The import runs for company 1.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
      " DATA_EMISSAO, SITUACAO, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES"
      " (6373, 1, 123456, '2', 'NFe', TO_DATE('2026-03-11', 'YYYY-MM-DD'), 'I', 900, 3701),"
      " (6374, 2, 123456, '2', 'NFe', TO_DATE('2026-03-11', 'YYYY-MM-DD'), 'I', 900, 3701)");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO)"
      " VALUES (6373, 1, 6373, :k), (6374, 2, 6374, :k)",
      {{"k", chave}});
  auto imp = Novo("cte300.xml");
  imp->CarregaDadosNotaFiscal();
  // Once the invoice is found, its row replaces what the key says: series 2 instead of 002, value
  // 900, date 11/03/2026 and the not-found mark at 0.
  EXPECT_EQ(Documentos(*imp),
            "6372 1 55 1515 NFe Entrada 0 D 50260311222333000181550010000063721000063720 10/03/2026;"
            "123456 2 55 900 NFe Saida 0 I " + chave + " 11/03/2026;");
  ASSERT_TRUE(imp->RxMemoryDocRelacionados.Locate("chaveacesso", db::Value(chave)));
  // The text above does not show the sequence; this tells invoice 6373 from its twin 6374.
  EXPECT_EQ(imp->RxMemoryDocRelacionados.FieldByName("sequencial_nota").AsInteger(), 6373);
}

TEST_F(ImportacaoXmlCarga, AmountsAreReadWithTheirPointUnderAnyNumberFormat) {
  // A reference to the settings shared by the whole program, hence the copy kept to put them back
  // at the end.
  db::FormatSettings& fs = db::DefaultFormatSettings();
  const db::FormatSettings antes = fs;
  for (char decimal : {',', '.'}) {
    SCOPED_TRACE(std::string("decimal ") + decimal);
    fs.DecimalSeparator = decimal;
    // The two marks swap roles. In the round with a decimal comma the point is the thousands mark,
    // so a conversion that followed the workstation could not give 1505.55.
    fs.ThousandSeparator = decimal == ',' ? '.' : ',';
    auto imp = Novo("nfe400.xml", {{"<vDup>505.50</vDup>", "<vDup>1505.55</vDup>"}, {"<vNF>1515.50</vNF>", "<vNF>2515.55</vNF>"}});
    imp->CarregaDadosNotaFiscal();
    // An exact comparison of doubles: it holds when the text converts straight to the double
    // nearest 2515.55, with no rounding on the way.
    EXPECT_EQ(imp->nValotTotalNF, 2515.55);
    ASSERT_TRUE(imp->RxMTitulos.Locate("NumeroDuplicata", db::Value(std::string("001"))));
    EXPECT_EQ(imp->RxMTitulos.FieldByName("Valor").AsFloat(), 1505.55);
  }
  fs = antes;
  // A value not of the layout's form ends the load with the conversion error.
  auto torto = Novo("nfe400.xml", {{"<vDup>505.00</vDup>", "<vDup>505,00x</vDup>"}});
  // Novo() changed both instalments of 505.00; the first, 505.50, still converts, so the load
  // fails on a later title.
  EXPECT_THROW(torto->CarregaDadosNotaFiscal(), db::ConversionError);
}

TEST_F(ImportacaoXmlCarga, AnUnknownEmitterStopsTheLoadAfterTheHeader) {
  auto imp = Novo("nfe400.xml", {{"<CNPJ>37370370000137</CNPJ>", "<CNPJ>99888777000166</CNPJ>"}});
  // Announced before the load that shows it. The user is told by the box, and EAbort then ends the
  // load.
  EsperaCaixa("Entidade não cadastrada", "Importação XML");
  EXPECT_THROW(imp->CarregaDadosNotaFiscal(), ui::EAbort);
  // The header is read before the supplier is looked up, so the number is already there, while the
  // titles are not reached.
  EXPECT_EQ(imp->NumeroNota, "6371");
  EXPECT_EQ(imp->RxMTitulos.RecordCount(), 0);
  EXPECT_FALSE(imp->Confere);
  // An entity without the supplier role: the first title's supplier check stops the load.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (372, 'Só Cliente', '99888777000166', 'MS')");
  // The same document now finds entity 372, so the load passes the point where it stopped before.
  // The insert has to come after the first half, which needs this CNPJ unknown.
  auto cliente = Novo("nfe400.xml", {{"<CNPJ>37370370000137</CNPJ>", "<CNPJ>99888777000166</CNPJ>"}});
  // Caught by hand because the message is compared too; the failure inside marks a load that
  // returned normally.
  try {
    cliente->CarregaDadosNotaFiscal();
    ADD_FAILURE() << "the load went on";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Fornecedor não existe!");
  }
  // The entity was found but has no supplier row, so the code stays 0, and that is what the
  // title's check refuses.
  EXPECT_EQ(cliente->codFornec, 0);
  // The refused title is not left half written in the table.
  EXPECT_EQ(cliente->RxMTitulos.State(), db::DataSetState::Browse);
  EXPECT_EQ(cliente->RxMTitulos.RecordCount(), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
