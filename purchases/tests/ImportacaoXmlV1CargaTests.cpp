// The legacy screen's load of an NF-e 2.00 or a CT-e 1.04 and its category exit: header values (the
// emission date from dEmi), the last volume, the emitter entity by supplier code or by CNPJ, the stop
// when it is not registered, the key of a CT-e by the length of its Id, the documents a CT-e carries
// (under rem or under infCTeNorm), and the first category mapping the items while a later one only
// makes the titles again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace {

using compras::ImportacaoXml;
using nota_entrada_teste::DocumentoXml;
using nota_entrada_teste::ImportacaoXmlBase;
using nota_entrada_teste::Troca;

// The text without the element that starts with `inicio` and ends with the first `fim` after it.
std::string Remove(const std::string& texto, const std::string& inicio, const std::string& fim) {
  const auto i = texto.find(inicio);
  EXPECT_NE(i, std::string::npos) << inicio;
  if (i == std::string::npos) return texto;
  const auto f = texto.find(fim, i);
  EXPECT_NE(f, std::string::npos) << fim;
  return texto.substr(0, i) + texto.substr(f + fim.size());
}

// The supplier's NF-e without its charge: no titles come of it, whoever the emitter is.
std::string NFeSemCobranca() { return Remove(DocumentoXml("v1/nfe200.xml"), "<cobr>", "</cobr>"); }

const char* const kChaveNFe = "50130904252011000110550010000012011000012013";

class ImportacaoXmlV1Carga : public ImportacaoXmlBase {
public:
  ImportacaoXmlV1Carga() : ImportacaoXmlBase(nullptr, false) {}
  void Dados() override {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO)"
        " VALUES (1, 'TR', 'B1'), (2, 'MO', 'A4')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES"
        " (100, 'Agropecuária Boa Vista', '04.252.011/0001-10', 'MS'),"  // kept with punctuation
        " (101, 'Transportes Pantanal', '33444555000199', 'MT'),"
        " (102, 'Sem Papel de Fornecedor', '55666777000188', 'SP')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, 'Agropecuaria Boa Vista Ltda', 'MS'), (11, 101, 'Transportes Pantanal Ltda', 'MT')");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, RELACIONAR_DOCUMENTOS,"
        " DEVOLUCAO, NOTA_COMPLEMENTO, FRETE) VALUES (5, 'Compra de insumos', 1, 0, 0, 0), (7, 'Frete de compra', 0, 0, 0, 1)");
    // The company's own NF-e that the CT-e carries.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO,"
        " CHAVE_ACESSO, DATA_EMISSAO, TIPO_DOCUMENTO) VALUES (1, 1, 1201, '1', :k, :d, 0),"
        " (2, 2, 551, '3', '50130999888777000166550010000005511000005510', :d, 0)",
        {{"k", db::Value(kChaveNFe)}, db::Param{"d", db::Value(db::EncodeDate(2013, 9, 5) + 0.5), true}});
  }
  void TearDown() override {
    m.reset();
    ImportacaoXmlBase::TearDown();
  }

  // A new legacy model given the document, bound and loaded as the screen's show does.
  ImportacaoXml& Carrega(const std::string& texto, const std::string& especie, double fornecedor = 0) {
    m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V1, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = especie;
    m->CarregaXML(texto);
    m->ExecutaWS(especie);
    m->codigo_fornecedor = fornecedor;
    m->CarregaDadosNotaFiscalV1();
    return *m;
  }

  // Related documents as "especie|Mod|Nota|serie|DataEmissao|chave|Valor" lines.
  std::string Documentos() { return nota_entrada_teste::DocumentosRelacionados(*m); }

  std::unique_ptr<ImportacaoXml> m;
};

TEST_F(ImportacaoXmlV1Carga, NFe200HeaderDatedByDEmiWithTheLastVolumeAndTheSupplierOfTheCnpj) {
  ImportacaoXml& n = Carrega(DocumentoXml("v1/nfe200.xml"), "NFE");
  EXPECT_EQ(n.TipoDocumentoXML, "NFe");
  EXPECT_EQ(n.ChaveAcessoNFe, std::string("NFe") + kChaveNFe);  // whole: the save drops the prefix
  // The layout dates the document in dEmi only.
  EXPECT_EQ(n.DataEmissao, "05/09/2013");
  EXPECT_EQ(n.edt_DataEmi, "05/09/2013");
  EXPECT_FALSE(n.edt_DataEmi_Enabled);
  EXPECT_EQ(n.NumeroNota + "|" + n.Serie + "|" + n.Especie + "|" + n.DespesasAcessorias + "|" + n.ValorTotal + "|" +
                n.Descontos + "|" + n.TotalProdutos + "|" + n.GValorIPI + "|" + n.ValorFrete + "|" + n.SubstituicaoICMS,
            "1201|1|55|5.00|5328.00|10.00|5200.00|83.00|50.00|0.00");
  EXPECT_EQ(n.valorServico, "");
  // Two volumes: the second's weights and species stay.
  EXPECT_EQ(n.PesoBruto + "|" + n.PesoLiquido + "|" + n.EspVol, "1012.500|1000.000|FARDOS");
  EXPECT_EQ(n.PlacaTransporte + "|" + n.UFTransportadora, "HQX1234|MT");
  // The entity of the emitter's CNPJ (the registry writes it with punctuation): its id, its supplier code.
  EXPECT_EQ(n.codFornec, 100);
  EXPECT_EQ(n.IdEntidade, 100);
  EXPECT_EQ(n.codigo_fornecedor, 10);
  EXPECT_EQ(n.UF, "MS");
  EXPECT_EQ(n.L_Remetente, "Agropecuária Boa Vista");
  EXPECT_EQ(n.L_Documento, "1201");
  EXPECT_EQ(n.L_Valor, "5328.00");
  // An NF-e shows the orders and the DANFE, not the related documents nor the title buttons.
  EXPECT_TRUE(n.B_OrdemCompra_Visible);
  EXPECT_TRUE(n.btnPreview_Visible);
  EXPECT_FALSE(n.grpDocReferenciados_Visible);
  EXPECT_FALSE(n.pTituloPagar_Visible);
  EXPECT_TRUE(n.RxMemoryDocRelacionados.IsEmpty());
  // The company's material parameters for the mapping.
  ASSERT_TRUE(n.Q_ParametrosMateriais.Active());
  EXPECT_EQ(n.Q_ParametrosMateriais.FieldByName("CODIGO_TIPO_LIGACAO").AsString(), "TR");
  EXPECT_EQ(n.Q_ParametrosMateriais.RecordCount(), 1);
  EXPECT_TRUE(n.RxMemoryData.IsEmpty());
  EXPECT_EQ(n.edt_CategoriaEntrada, 0);
  EXPECT_TRUE(n.Confere);
}

TEST_F(ImportacaoXmlV1Carga, EmissionDateFromDEmiOrElseDhEmi) {
  const std::string base = NFeSemCobranca();
  const struct {
    const char* nome;
    std::string xml;
    const char* data;
    bool digitavel;
  } casos[] = {
      {"dEmi only", base, "05/09/2013", false},
      {"dEmi wins over a dhEmi beside it",
       Troca(base, "<dEmi>2013-09-05</dEmi>", "<dEmi>2013-09-05</dEmi><dhEmi>2013-10-01T08:00:00-04:00</dhEmi>"),
       "05/09/2013", false},
      {"dhEmi with a time of day when dEmi is empty",
       Troca(base, "<dEmi>2013-09-05</dEmi>", "<dEmi></dEmi><dhEmi>2013-09-05T23:10:00-03:00</dhEmi>"), "05/09/2013",
       false},
      {"neither: the clerk types it", Troca(base, "<dEmi>2013-09-05</dEmi>", ""), "//", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ImportacaoXml& n = Carrega(c.xml, "NFE");
    EXPECT_EQ(n.DataEmissao, c.data);
    EXPECT_EQ(n.edt_DataEmi_Enabled, c.digitavel);
    EXPECT_EQ(n.edt_DataEmi, c.digitavel ? "" : c.data);
    EXPECT_TRUE(n.Confere);
  }
}

TEST_F(ImportacaoXmlV1Carga, EmitterBySupplierCodeOrByCnpj) {
  const std::string base = NFeSemCobranca();
  const std::string semFornecedor = Troca(base, "<CNPJ>04252011000110</CNPJ>", "<CNPJ>55666777000188</CNPJ>");
  const struct {
    const char* nome;
    std::string xml;
    double fornecedor;
    double entidade, codigo;
    const char* uf;
    const char* nome_;
  } casos[] = {
      {"by CNPJ", base, 0, 100, 10, "MS", "Agropecuária Boa Vista"},
      // The code the opener found counts over the CNPJ.
      {"by the code the opener found", base, 11, 101, 11, "MT", "Transportes Pantanal"},
      {"an entity that is no supplier: its id, no supplier code", semFornecedor, 0, 102, 0, "SP",
       "Sem Papel de Fornecedor"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ImportacaoXml& n = Carrega(c.xml, "NFE", c.fornecedor);
    EXPECT_EQ(n.codFornec, c.entidade);
    EXPECT_EQ(n.IdEntidade, c.entidade);
    EXPECT_EQ(n.codigo_fornecedor, c.codigo);
    EXPECT_EQ(n.UF, c.uf);
    EXPECT_EQ(n.L_Remetente, c.nome_);
    EXPECT_TRUE(n.Confere);
  }
}

TEST_F(ImportacaoXmlV1Carga, UnregisteredEmitterStopsTheLoadAfterSayingSo) {
  const struct {
    const char* nome;
    std::string xml;
    double fornecedor;
  } casos[] = {
      {"CNPJ of no entity", Troca(NFeSemCobranca(), "<CNPJ>04252011000110</CNPJ>", "<CNPJ>12345678000195</CNPJ>"), 0},
      {"supplier code of none", NFeSemCobranca(), 99},
      // A CNPJ that would match every entity were it written into the statement.
      {"CNPJ carrying SQL", Troca(NFeSemCobranca(), "<CNPJ>04252011000110</CNPJ>", "<CNPJ>0' OR '1'='1</CNPJ>"), 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    messages->ExpectBox("Entidade não cadastrada", "Importação XML");
    EXPECT_THROW(Carrega(c.xml, "NFE", c.fornecedor), ui::EAbort);
    EXPECT_EQ(messages->Shown().back().flags & ui::MB_ICONINFORMATION, ui::MB_ICONINFORMATION);
    EXPECT_FALSE(m->Confere);
    EXPECT_EQ(m->L_Remetente, "");
    EXPECT_EQ(m->codFornec, 0);
  }
}

TEST_F(ImportacaoXmlV1Carga, CTe104HeaderEntityAndTheDocumentsItCarries) {
  ImportacaoXml& n = Carrega(Remove(DocumentoXml("v1/cte104.xml"), "<cobr>", "</cobr>"), "CTE");
  EXPECT_EQ(n.TipoDocumentoXML, "CTe");
  EXPECT_EQ(n.ChaveAcessoNFe, "50130933444555000199570010000004561000004568");
  EXPECT_EQ(n.DataEmissao, "06/09/2013");
  EXPECT_EQ(n.edt_DataEmi, "06/09/2013");
  EXPECT_FALSE(n.edt_DataEmi_Enabled);
  EXPECT_EQ(n.NumeroNota + "|" + n.Serie + "|" + n.Especie + "|" + n.DespesasAcessorias + "|" + n.ValorTotal + "|" +
                n.valorServico + "|" + n.Descontos + "|" + n.TotalProdutos + "|" + n.GValorIPI + "|" + n.ValorFrete +
                "|" + n.SubstituicaoICMS,
            "456|1|57|0|1000.00|1000.00|0|0|0|0|0");
  EXPECT_EQ(n.PesoBruto + "|" + n.PesoLiquido + "|" + n.EspVol + "|" + n.PlacaTransporte + "|" + n.UFTransportadora,
            "0|0|0||");
  EXPECT_EQ(n.cMunicipioOrigem + "|" + n.cMunicipioDestino, "5002704|5002704");  // the freight's towns
  EXPECT_EQ(n.codFornec, 101);
  EXPECT_EQ(n.codigo_fornecedor, 11);
  EXPECT_EQ(n.UF, "MT");
  EXPECT_EQ(n.L_Remetente, "Transportes Pantanal");
  EXPECT_EQ(n.L_Documento, "456");
  EXPECT_EQ(n.L_Valor, "1000.00");
  EXPECT_FALSE(n.B_OrdemCompra_Visible);
  EXPECT_FALSE(n.btnPreview_Visible);
  EXPECT_TRUE(n.grpDocReferenciados_Visible);
  EXPECT_TRUE(n.pTituloPagar_Visible);
  // The paper invoice as written; the electronic one completed from the company's issued NF-e of the key.
  EXPECT_EQ(Documentos(),
            "NF|01|778|1|04/09/2013||900.00|\n"
            "NFe|NFe|1201|1|05/09/2013|" + std::string(kChaveNFe) + "||\n");
  EXPECT_TRUE(n.Confere);
}

TEST_F(ImportacaoXmlV1Carga, CTeKeyIsTheIdWithoutItsPrefixOnlyAtFortySevenCharacters) {
  const std::string base = Remove(DocumentoXml("v1/cte104.xml"), "<cobr>", "</cobr>");
  const std::string id = "CTe50130933444555000199570010000004561000004568";
  const struct {
    const char* nome;
    std::string id, chave;
  } casos[] = {
      {"CTe and 44 digits", id, id.substr(3)},
      {"a digit short: taken whole", id.substr(0, 46), id.substr(0, 46)},
      {"a digit more: taken whole", id + "9", id + "9"},
      {"the 44 digits alone: taken whole", id.substr(3), id.substr(3)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ImportacaoXml& n = Carrega(Troca(base, "Id=\"" + id + "\"", "Id=\"" + c.id + "\""), "CTE");
    EXPECT_EQ(n.ChaveAcessoNFe, c.chave);
  }
}

TEST_F(ImportacaoXmlV1Carga, PaperInvoicesUnderRemOrElseUnderInfCTeNorm) {
  const std::string base = Remove(DocumentoXml("v1/cte104.xml"), "<cobr>", "</cobr>");
  const std::string nfRem =
      "<infNF><mod>01</mod><serie>1</serie><nDoc>778</nDoc><dEmi>2013-09-04</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS>"
      "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>900.00</vProd><vNF>900.00</vNF><nCFOP>5101</nCFOP></infNF>";
  const std::string nfe = std::string("<infNFe><chave>") + kChaveNFe + "</chave></infNFe>";
  const std::string semDocumentos = Troca(Troca(base, nfRem, ""), nfe, "");
  const auto norma = [&](const std::string& xml, const std::string& docs) {
    return Troca(xml, "<infCTeNorm>", "<infCTeNorm>" + docs);
  };
  const std::string dois =
      "<infNF><mod>55</mod><serie>2</serie><nDoc>31</nDoc><dEmi>2013-08-30</dEmi><vNF>10.00</vNF></infNF>"
      "<infNF><mod>4</mod><serie>3</serie><nDoc>32</nDoc><dEmi>2013-08-31T10:00:00</dEmi><vNF>20.00</vNF></infNF>";
  const struct {
    const char* nome;
    std::string xml, documentos;
  } casos[] = {
      // "55" on a paper row is no species of its own; "4" a producer's invoice.
      {"only under infCTeNorm", norma(semDocumentos, dois),
       "|55|31|2|30/08/2013||10.00|\nNFP|4|32|3|31/08/2013||20.00|\n"},
      {"under rem: those of infCTeNorm are not read", norma(Troca(base, nfe, ""), dois),
       "NF|01|778|1|04/09/2013||900.00|\n"},
      // The paper invoices of infCTeNorm and the electronic ones of rem, each kind from its own place.
      {"infNFe under rem beside infNF under infCTeNorm", norma(Troca(base, nfRem, ""), dois),
       "|55|31|2|30/08/2013||10.00|\nNFP|4|32|3|31/08/2013||20.00|\nNFe|NFe|1201|1|05/09/2013|" +
           std::string(kChaveNFe) + "||\n"},
      {"none at all", semDocumentos, ""},
      // An issued NF-e of another company, or of no one, leaves the row with its key only.
      {"electronic invoices the company did not issue",
       Troca(base, nfe,
             "<infNFe><chave>50130999888777000166550010000005511000005510</chave></infNFe>"
             "<infNFe><chave>0' OR '1'='1</chave></infNFe>"),
       "NF|01|778|1|04/09/2013||900.00|\nNFe|NFe||||50130999888777000166550010000005511000005510||\n"
       "NFe|NFe||||0' OR '1'='1||\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Carrega(c.xml, "CTE");
    EXPECT_EQ(Documentos(), c.documentos);
    EXPECT_TRUE(m->Confere);
  }
}

// A second load on the same model starts from nothing of the first: the related documents and the
// items of a CT-e are gone when an NF-e follows.
TEST_F(ImportacaoXmlV1Carga, ReloadLeavesNothingOfTheDocumentBefore) {
  Carrega(Remove(DocumentoXml("v1/cte104.xml"), "<cobr>", "</cobr>"), "CTE");
  ASSERT_FALSE(m->RxMemoryDocRelacionados.IsEmpty());
  m->RxMemoryData.Append();
  m->RxMemoryData.FieldByName("ProdutoDe").SetAsString("Frete Peso");
  m->RxMemoryData.Post();
  m->nEspecie = "NFE";
  m->CarregaXML(NFeSemCobranca());
  m->ExecutaWS("NFE");
  m->codigo_fornecedor = 0;
  m->CarregaDadosNotaFiscalV1();
  EXPECT_TRUE(m->RxMemoryDocRelacionados.IsEmpty());
  EXPECT_TRUE(m->RxMemoryData.IsEmpty());
  EXPECT_EQ(m->TipoDocumentoXML, "NFe");
  EXPECT_EQ(m->codigo_fornecedor, 10);
  EXPECT_EQ(m->PesoBruto + "|" + m->PlacaTransporte, "1012.500|HQX1234");
  EXPECT_EQ(m->cMunicipioOrigem + "|" + m->cMunicipioDestino, "|");
}

class ImportacaoXmlV1Categoria : public ImportacaoXmlV1Carga {};

TEST_F(ImportacaoXmlV1Categoria, UnknownOrEmptyCategoryAppliesNothing) {
  Carrega(NFeSemCobranca(), "NFE");
  for (double vazia : {0.0, -5.0}) {
    SCOPED_TRACE(vazia);
    m->edt_CategoriaEntrada = vazia;
    m->lblCategoria = "antiga";
    m->edt_CategoriaEntradaExit();
    EXPECT_EQ(m->lblCategoria, "");
    EXPECT_EQ(m->old_Categoria, 0);
    EXPECT_TRUE(m->FSeqCategoriaEntrada.IsNull());
    EXPECT_FALSE(m->q_CategoriaEntrada.Active());
  }
  m->edt_CategoriaEntrada = 99;
  messages->ExpectBox("Categoria de entrada não cadastrada", ".:: Informação ::.");
  EXPECT_THROW(m->edt_CategoriaEntradaExit(), ui::EAbort);
  EXPECT_EQ(messages->Shown().back().flags & ui::MB_ICONINFORMATION, ui::MB_ICONINFORMATION);
  EXPECT_TRUE(m->FocoCategoria);
  EXPECT_EQ(m->lblCategoria, "");
  EXPECT_EQ(m->old_Categoria, 0);
  EXPECT_TRUE(m->FSeqCategoriaEntrada.IsNull());
  EXPECT_TRUE(m->RxMemoryData.IsEmpty());
}

// The item lines as values of one column ("ProdutoDe": an NF-e's product codes; "ProdutoDescricao": a
// CT-e's component names), in order.
std::string Linhas(ImportacaoXml& m, const char* campo = "ProdutoDe") {
  std::string s;
  for (m.RxMemoryData.First(); !m.RxMemoryData.Eof(); m.RxMemoryData.Next())
    s += m.RxMemoryData.FieldByName(campo).AsString() + ",";
  return s;
}

TEST_F(ImportacaoXmlV1Categoria, FirstCategoryMapsTheItemsALaterOneMapsNothingAgain) {
  Carrega(DocumentoXml("v1/nfe200.xml"), "NFE");
  m->edt_CategoriaEntrada = 5;
  m->edt_CategoriaEntradaExit();
  EXPECT_EQ(m->lblCategoria, "Compra de insumos");
  EXPECT_EQ(m->old_Categoria, 5);
  ASSERT_TRUE(m->FSeqCategoriaEntrada.IsNumber());
  EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 5);
  EXPECT_EQ(Linhas(*m), "RAC-01,RAC-02,");
  // The category row stays open with what the later steps read of it.
  ASSERT_TRUE(m->q_CategoriaEntrada.Active());
  EXPECT_EQ(m->q_CategoriaEntrada.FieldByName("RELACIONAR_DOCUMENTOS").AsInteger(), 1);
  for (const char* c : {"DEVOLUCAO", "NOTA_COMPLEMENTO", "FRETE"})
    EXPECT_EQ(m->q_CategoriaEntrada.FieldByName(c).AsInteger(), 0) << c;
  // The clerk's edit of a line survives another category: nothing is mapped (nor appended) again.
  m->RxMemoryData.First();
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("ProdutoDescricao").SetAsString("conferida");
  m->RxMemoryData.Post();
  for (double outra : {7.0, 5.0}) {
    SCOPED_TRACE(outra);
    m->edt_CategoriaEntrada = outra;
    m->edt_CategoriaEntradaExit();
    EXPECT_EQ(m->lblCategoria, outra == 7 ? "Frete de compra" : "Compra de insumos");
    EXPECT_EQ(Linhas(*m), "RAC-01,RAC-02,");
    m->RxMemoryData.First();
    EXPECT_EQ(m->RxMemoryData.FieldByName("ProdutoDescricao").AsString(), "conferida");
    EXPECT_EQ(m->old_Categoria, 5);
    EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 5);
    EXPECT_EQ(m->q_CategoriaEntrada.FieldByName("FRETE").AsInteger(), 0);
  }
}

// A CT-e's titles follow the category typed each time: the charge of the document under a plain
// category, the carrier's instalments under its freight category.
TEST_F(ImportacaoXmlV1Categoria, EveryCategoryMakesTheCTeTitlesAgain) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ID_TRANSP_PARAMETROS)"
      " VALUES (30, 101, 'Transportes Pantanal', 9)");
  Sql("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO)"
      " VALUES (9, 1, 50, 10), (9, 2, 50, 20)");
  const auto titulos = [&] {
    std::string s;
    for (m->RxMTitulos.First(); !m->RxMTitulos.Eof(); m->RxMTitulos.Next())
      s += m->RxMTitulos.FieldByName("Valor").AsString() + ";";
    return s;
  };
  Carrega(DocumentoXml("v1/cte104.xml"), "CTE");
  EXPECT_EQ(titulos(), "1000;");
  m->edt_CategoriaEntrada = 5;
  m->edt_CategoriaEntradaExit();
  EXPECT_EQ(Linhas(*m, "ProdutoDescricao"), "Frete Peso,PEDAGIO,");
  EXPECT_EQ(titulos(), "1000;");
  m->edt_CategoriaEntrada = 7;
  m->edt_CategoriaEntradaExit();
  EXPECT_EQ(titulos(), "500;500;");
  EXPECT_EQ(Linhas(*m, "ProdutoDescricao"), "Frete Peso,PEDAGIO,");
  m->edt_CategoriaEntrada = 5;
  m->edt_CategoriaEntradaExit();
  EXPECT_EQ(titulos(), "1000;");
}

}  // namespace
