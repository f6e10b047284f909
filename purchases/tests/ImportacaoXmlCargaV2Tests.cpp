// The NF-e 3.10 screen's load of an NF-e 3.10 or a CT-e 2.00: header values, the supplier (by code or
// by CNPJ), the last volume, payable titles from the document's dup / fat or the carrier's freight
// instalments, a CT-e's related documents, and the stops when the supplier is unknown.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using nota_entrada_teste::Troca;
using compras::ImportacaoXml;

std::string Fixture(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/v2/" + nome, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ImportacaoXmlCargaV2 : public ImportacaoXmlBase {
public:
  ImportacaoXmlCargaV2() : ImportacaoXmlBase(nullptr, false) {}
  void Dados() override {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO) VALUES (1, 'TR')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, SIMPLES_NACIONAL) VALUES"
        " (100, 'Agropecuária Boa Vista', '04.252.011/0001-10', 'MS', 1),"  // kept with punctuation
        " (101, 'Transportes Pantanal', '33444555000199', 'MT', 0),"
        " (102, 'Sem Papel de Fornecedor', '55666777000188', 'SP', 0),"
        " (103, 'Outro Fornecedor', '99999999000191', 'PR', 0)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, UF, NATUREZA_ESTABELECIMENTO)"
        " VALUES (10, 100, 'Agropecuaria Boa Vista Ltda', 'MS', '2'), (11, 101, 'Transportes Pantanal Ltda', 'MT', NULL),"
        " (12, 103, 'Outro Fornecedor SA', 'PR', '4')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CONSUMIDOR_FINAL) VALUES"
        " (20, 103, 'Outro Fornecedor SA', 1)");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) VALUES"
        " (1, 'Frete de compra', 1)");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES"
        " (30, 101, 'Transportes Pantanal')");
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO,"
        " CHAVE_ACESSO, DATA_EMISSAO) VALUES (1, 1, 901, '1', '50150311222333000181550010000009011000009014', :d),"
        " (2, 2, 551, '3', '50150399888777000166550010000000551000000551', :d)",
        {db::Param{"d", db::Value(db::EncodeDate(2015, 3, 1) + 0.5), true}});
  }
  void TearDown() override {
    m.reset();
    ImportacaoXmlBase::TearDown();
  }

  // A new screen model given the document, read and loaded as the screen's show does.
  ImportacaoXml& Carrega(const std::string& texto, const std::string& especie, double fornecedor = 0) {
    m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V2, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = especie;
    m->codigo_fornecedor = fornecedor;
    m->CarregaXML(texto);
    m->ExecutaWS(especie);
    m->CarregaDadosNotaFiscalV2();
    return *m;
  }

  // Titles as "sequencial:valor:numero:vencimento:aprovado:razão" lines.
  std::string Titulos() {
    std::string s;
    db::MemTable& t = m->RxMTitulos;
    for (t.First(); !t.Eof(); t.Next()) {
      const db::Value v = t.FieldByName("Valor").Value();
      const db::DateParts d = db::DecodeDateTime(t.FieldByName("DataVencimento").AsDateTime());
      char venc[16];
      std::snprintf(venc, sizeof venc, "%02d/%02d/%04d", d.day, d.month, d.year);
      s += t.FieldByName("Sequencial").AsString() + ":" + (v.IsNull() ? "-" : FormatValor(v.AsFloat())) + ":" +
           t.FieldByName("NumeroDuplicata").AsString() + ":" + venc + ":" + t.FieldByName("Aprovado").AsString() +
           ":" + t.FieldByName("RazaoSocial").AsString() + "\n";
    }
    return s;
  }
  static std::string FormatValor(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
  }
  // Related documents as "especie|Mod|Nota|serie|DataEmissao|chave|Valor" lines.
  std::string Documentos() { return nota_entrada_teste::DocumentosRelacionados(*m); }

  std::unique_ptr<ImportacaoXml> m;
};

TEST_F(ImportacaoXmlCargaV2, NFeHeaderSupplierVolumesAndTitles) {
  const std::string xml = Fixture("nfe310.xml");
  ImportacaoXml& n = Carrega(xml, "NFE");
  EXPECT_EQ(n.TipoDocumentoXML, "NFe");
  EXPECT_EQ(n.ChaveAcessoNFe, "NFe50150304252011000110550010000036601000036605");  // whole, the save drops "NFe"
  EXPECT_EQ(n.DataEmissao, "09/03/2015");
  EXPECT_EQ(n.edt_DataEmi, "09/03/2015");
  EXPECT_FALSE(n.edt_DataEmi_Enabled);
  const std::string cabecalho = n.NumeroNota + "|" + n.Serie + "|" + n.Especie + "|" + n.DespesasAcessorias + "|" +
                                n.ValorTotal + "|" + n.Descontos + "|" + n.TotalProdutos + "|" + n.ValorIPINota + "|" +
                                n.ValorFrete + "|" + n.SubstituicaoICMS;
  EXPECT_EQ(cabecalho, "3660|1|55|5.00|4290.34|10.00|4150.00|83.00|50.00|12.34");
  // Three volumes: the third's weights and species.
  EXPECT_EQ(n.PesoBruto + "|" + n.PesoLiquido + "|" + n.EspVol, "812.250|800.500|CAIXAS");
  EXPECT_EQ(n.PlacaTransporte + "|" + n.UFTransportadora, "HQX1234|MT");
  // The supplier of the emitter's CNPJ (compared by its digits), with its entity's name and classification.
  EXPECT_EQ(n.codFornec, 10);
  EXPECT_EQ(n.codigo_fornecedor, 10);
  EXPECT_EQ(n.IdEntidade, 100);
  EXPECT_EQ(n.UF, "MS");
  EXPECT_EQ(n.L_Remetente, "Agropecuária Boa Vista");
  EXPECT_EQ(n.NaturezaEstabelecimentoDescricao, "Fabricante");
  EXPECT_EQ(n.EnquadramentoClienteDescricao, "Simples Nacional");
  EXPECT_EQ(n.EnquadramentoFornecedorDescricao, "Simples Nacional");
  EXPECT_EQ(n.L_Documento + "|" + n.L_Valor, "3660|4290.34");
  // One title per dup: a value with a decimal point read as such, an empty one left without value.
  EXPECT_EQ(Titulos(),
            "1:1234.56:001:08/04/2015:0:Agropecuária Boa Vista\n"
            "2:-:002:08/05/2015:0:Agropecuária Boa Vista\n"
            "3:3055.78:003:08/06/2015:0:Agropecuária Boa Vista\n");
  // The screen's state: NF-e controls, no related documents, items waiting for date and category.
  EXPECT_TRUE(n.btnPreview_Visible);
  EXPECT_TRUE(n.B_OrdemCompra_Visible);
  EXPECT_FALSE(n.grpDocReferenciados_Visible);
  EXPECT_FALSE(n.pTituloPagar_Visible);
  EXPECT_TRUE(n.RxMemoryData.IsEmpty());
  EXPECT_TRUE(n.RxMemoryDocRelacionados.IsEmpty());
  EXPECT_TRUE(n.Confere);
  EXPECT_TRUE(n.lbPreenchimento_Visible);
  EXPECT_FALSE(n.Q_ParametrosMateriais.IsEmpty());
  // What was received is kept as it came, whatever the readers added to the tree.
  EXPECT_EQ(n.XmlRecebido, xml);
}

// The document variants of the loads table, each against the fixture.
TEST_F(ImportacaoXmlCargaV2, DocumentVariants) {
  const std::string nfe = Fixture("nfe310.xml"), cte = Fixture("cte200.xml");
  const struct {
    const char* nome;
    std::string xml;
    const char* especie;
    std::function<void(ImportacaoXml&)> confere;
  } casos[] = {
      {"NF-e without dhEmi: '//' and the date typed by the clerk",
       Troca(nfe, "<dhEmi>2015-03-09T10:00:00-04:00</dhEmi>", ""), "NFE",
       [](ImportacaoXml& n) {
         EXPECT_EQ(n.DataEmissao, "//");
         EXPECT_EQ(n.edt_DataEmi, "//");
         EXPECT_TRUE(n.edt_DataEmi_Enabled);
       }},
      {"NF-e without cobr nor vol: no titles, weights as they were",
       Troca(Troca(nfe, nfe.substr(nfe.find("<cobr>"), nfe.find("</cobr>") + 7 - nfe.find("<cobr>")), ""),
             nfe.substr(nfe.find("<vol>"), nfe.rfind("</vol>") + 6 - nfe.find("<vol>")), ""),
       "NFE",
       [this](ImportacaoXml& n) {
         EXPECT_TRUE(n.RxMTitulos.IsEmpty());
         EXPECT_EQ(n.PesoBruto + n.PesoLiquido + n.EspVol, "");
       }},
      {"CT-e Id of 47 characters: its last 44", cte, "CTE",
       [](ImportacaoXml& n) {
         EXPECT_EQ(n.ChaveAcessoNFe, "50150333444555000199570010000012341000012349");
         EXPECT_EQ(n.TipoDocumentoXML, "CTe");
       }},
      {"CT-e Id of another length goes in whole",
       Troca(cte, "Id=\"CTe50150333444555000199570010000012341000012349\"",
             "Id=\"CT50150333444555000199570010000012341000012349\""),
       "CTE", [](ImportacaoXml& n) { EXPECT_EQ(n.ChaveAcessoNFe, "CT50150333444555000199570010000012341000012349"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    c.confere(Carrega(c.xml, c.especie));
    EXPECT_TRUE(m->Confere);
  }
}

TEST_F(ImportacaoXmlCargaV2, CTeHeaderTitlesFromFatAndRelatedDocuments) {
  ImportacaoXml& n = Carrega(Fixture("cte200.xml"), "CTE");
  const std::string cabecalho = n.NumeroNota + "|" + n.Serie + "|" + n.Especie + "|" + n.ValorTotal + "|" +
                                n.valorServico + "|" + n.DespesasAcessorias + "|" + n.Descontos + "|" +
                                n.TotalProdutos + "|" + n.ValorIPINota + "|" + n.ValorFrete + "|" + n.SubstituicaoICMS +
                                "|" + n.cMunicipioOrigem + "|" + n.cMunicipioDestino + "|" + n.PesoBruto + "|" +
                                n.PesoLiquido + "|" + n.EspVol + "|" + n.PlacaTransporte + "|" + n.UFTransportadora;
  EXPECT_EQ(cabecalho, "1234|1|57|1500.00|1500.00|0|0|0|0|0|0|5002704|5103403|0|0|0||");
  EXPECT_EQ(n.DataEmissao, "10/03/2015");
  EXPECT_EQ(n.codFornec, 11);
  // One fat followed by two dup: three titles, only the fat's with a value, all on the CT-e's number
  // and emission date; the clerk may add and remove titles.
  EXPECT_EQ(Titulos(),
            "1:1500.00:1234:10/03/2015:0:Transportes Pantanal\n"
            "2:-:1234:10/03/2015:0:Transportes Pantanal\n"
            "3:-:1234:10/03/2015:0:Transportes Pantanal\n");
  EXPECT_TRUE(n.sbInserirTitulo_Enabled);
  EXPECT_TRUE(n.pTituloPagar_Visible);
  EXPECT_TRUE(n.grpDocReferenciados_Visible);
  EXPECT_FALSE(n.btnPreview_Visible);
  EXPECT_FALSE(n.B_OrdemCompra_Visible);
  // The company's own NF-e of the first key is found; the second key (another company's) is not.
  EXPECT_EQ(Documentos(),
            "NFe|NFe|901|1|01/03/2015|50150311222333000181550010000009011000009014||\n"
            "NFe|NFe||||50150399888777000166550010000000551000000551||\n");
}

TEST_F(ImportacaoXmlCargaV2, CTeRelatedPaperInvoicesBySpecies) {
  const std::string cte = Fixture("cte200.xml");
  const std::string infDoc = cte.substr(cte.find("<infDoc>"), cte.find("</infDoc>") + 9 - cte.find("<infDoc>"));
  const auto nf = [](const char* mod, const char* n) {
    return std::string("<infNF><mod>") + mod + "</mod><serie>2</serie><nDoc>" + n +
           "</nDoc><dEmi>2015-03-02</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
           "<vProd>900.00</vProd><vNF>900.50</vNF><nCFOP>5101</nCFOP></infNF>";
  };
  Carrega(Troca(cte, infDoc, "<infDoc>" + nf("01", "881") + nf("4", "17") + nf("55", "9") + "</infDoc>"), "CTE");
  EXPECT_EQ(Documentos(),
            "NF|01|881|2|02/03/2015||900.50|\n"
            "NFP|4|17|2|02/03/2015||900.50|\n"
            "|55|9|2|02/03/2015||900.50|\n");
}

// The carrier's instalment rule with a freight category and the configuration's financial closing:
// the instalments replace the CT-e's charge and the clerk cannot change them.
TEST_F(ImportacaoXmlCargaV2, CTeAutomaticFreightInstalments) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_TRANSP_PARAMETROS = 7");
  const std::string cte = Troca(Fixture("cte200.xml"), "<vTPrest>1500.00</vTPrest>", "<vTPrest>100.00</vTPrest>");
  const struct {
    const char* nome;
    const char* criterio;
    const char* parcelas;  // NUMERO, PERCENTUAL, DIAS_VENCIMENTO rows
    const char* titulos;
  } casos[] = {
      {"criterion S: the last takes the remainder, the first of several approved", "S",
       "(7, 1, 33.33, 30), (7, 2, 33.33, 60), (7, 3, 33.33, 90)",
       "1:33.33:1234:09/04/2015:1:Transportes Pantanal\n2:33.33:1234:09/05/2015:0:Transportes Pantanal\n"
       "3:33.34:1234:08/06/2015:0:Transportes Pantanal\n"},
      {"criterion T: every instalment its percentage, none approved", "T",
       "(7, 1, 33.33, 30), (7, 2, 33.33, 60), (7, 3, 33.33, 90)",
       "1:33.33:1234:09/04/2015:0:Transportes Pantanal\n2:33.33:1234:09/05/2015:0:Transportes Pantanal\n"
       "3:33.33:1234:08/06/2015:0:Transportes Pantanal\n"},
      {"one instalment under S: not approved", "S", "(7, 1, 100, 15)",
       "1:100.00:1234:25/03/2015:0:Transportes Pantanal\n"},
      {"an instalment of 0 gives no title and keeps the numbering", "T", "(7, 1, 0, 10), (7, 2, 100, 20)",
       "1:100.00:1234:30/03/2015:0:Transportes Pantanal\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.TRANSP_PARAMETROS_PARCELAS");
    Sql(std::string("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL,"
                    " DIAS_VENCIMENTO) VALUES ") + c.parcelas);
    Sql("UPDATE TALVO_VEN.TRANSP_PARAMETROS_PARCELAS SET CRITERIO_APROVACAO_PARCELAS = :c", {{"c", db::Value(c.criterio)}});
    m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V2, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = "CTE";
    m->FSeqCategoriaEntrada = db::Value(1);
    m->CarregaXML(cte);
    m->ExecutaWS("CTE");
    m->CarregaDadosNotaFiscalV2();
    EXPECT_EQ(Titulos(), c.titulos);
    EXPECT_FALSE(m->sbInserirTitulo_Enabled);
    EXPECT_FALSE(m->sbExcluirTitulo_Enabled);
  }
  // Without the category (the callers set it after the show) the CT-e's own charge is used.
  Carrega(cte, "CTE");
  EXPECT_EQ(m->RxMTitulos.RecordCount(), 3);
  EXPECT_TRUE(m->sbInserirTitulo_Enabled);
}

TEST_F(ImportacaoXmlCargaV2, SupplierChosenByCodeWinsOverTheCnpj) {
  ImportacaoXml& n = Carrega(Fixture("nfe310.xml"), "NFE", 12);
  EXPECT_EQ(n.codFornec, 12);
  EXPECT_EQ(n.IdEntidade, 103);
  EXPECT_EQ(n.UF, "PR");
  EXPECT_EQ(n.NaturezaEstabelecimentoDescricao, "Importador");
  EXPECT_EQ(n.EnquadramentoClienteDescricao, "Consumidor");  // the entity's client is a final consumer
  EXPECT_EQ(n.EnquadramentoFornecedorDescricao, "Nulo");
  EXPECT_EQ(n.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Outro Fornecedor");
}

TEST_F(ImportacaoXmlCargaV2, UnknownEntityStopsTheLoadAfterSayingSo) {
  const std::string xml = Troca(Fixture("nfe310.xml"), "<CNPJ>04252011000110</CNPJ>", "<CNPJ>12345678000195</CNPJ>");
  messages->ExpectBox("Entidade não cadastrada", "Importação XML");
  EXPECT_THROW(Carrega(xml, "NFE"), ui::EAbort);
  EXPECT_EQ(messages->Shown().back().flags & ui::MB_ICONINFORMATION, ui::MB_ICONINFORMATION);
  EXPECT_FALSE(m->Confere);
  EXPECT_TRUE(m->RxMTitulos.IsEmpty());
}

// An entity found by its CNPJ without a supplier role writes code 0 into the titles: the title's
// supplier check refuses it with its box and the load stops there, nothing half-written left in edit.
TEST_F(ImportacaoXmlCargaV2, EntityWithoutSupplierRoleIsRefusedByTheTitleCheck) {
  const std::string xml = Troca(Fixture("nfe310.xml"), "<CNPJ>04252011000110</CNPJ>", "<CNPJ>55666777000188</CNPJ>");
  messages->ExpectBox("3660 - Fornecedor não existe!", "Títulos");
  EXPECT_THROW(Carrega(xml, "NFE"), ui::EAbort);
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(m->codFornec, 0);
  EXPECT_FALSE(m->Confere);
  EXPECT_EQ(m->RxMTitulos.State(), db::DataSetState::Browse);
  EXPECT_TRUE(m->RxMTitulos.IsEmpty());
}

// A value the document writes that is no number stops the load with the conversion error.
TEST_F(ImportacaoXmlCargaV2, UnreadableTitleValueStopsTheLoad) {
  const std::string xml = Troca(Fixture("nfe310.xml"), "<vDup>1234.56</vDup>", "<vDup>1.234,56</vDup>");
  try {
    Carrega(xml, "NFE");
    ADD_FAILURE() << "the load went on";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O valor '1.234,56' do XML não é um número válido.");
  }
  EXPECT_FALSE(m->Confere);
  EXPECT_EQ(m->RxMTitulos.State(), db::DataSetState::Browse);
  // A CT-e without its emission date cannot date its titles.
  try {
    Carrega(Troca(Fixture("cte200.xml"), "<dhEmi>2015-03-10T07:30:00</dhEmi>", ""), "CTE");
    ADD_FAILURE() << "the load went on";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "A data '//' não é uma data válida.");
  }
}

}  // namespace
