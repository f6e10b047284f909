// An NF-e 4.00 of supplier 370 from the import's load to the saved purchase invoice: three lines
// (10 and 5 boxes of one material, 2 rolls of tape with IPI), three instalments out of date order;
// the clerk maps the lines and saves. The invoice, its titles and the received bytes are written
// in one go; the same key is refused next time.
#include <gtest/gtest.h>

#include <string>

#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::carga {
namespace {

constexpr const char* kChave = "50260337370370000137550010000063801123456780";

class ImportacaoXmlGravacaoNFe400 : public ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
        " (20, 'Caixa de papelão 30 kg', 'UN'), (21, 'Fita adesiva 48 mm', 'UN')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E'), ('5101', 'Venda de produção', 'DE', 'S')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('000', 'Tributada integralmente', 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'Entrada tributada', 'E', 1), ('053', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO,"
        " ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'Crédito não cumulativo', 'E', 1, 1.65, 0.65, 7.6, 3)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES"
        " (6380, 20, 'UN', 1), (6381, 21, 'UN', 1)");
  }

  static std::string Documento() {
    std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/gravacao/nfe400.xml", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The document loaded, dated today, in category 1, its lines mapped by the clerk.
  std::unique_ptr<compras::ImportacaoXml> Completa() {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "NFE";
    m->nChaveAcesso = kChave;
    m->CarregaXML(Documento());
    m->ExecutaWS("NFE");
    m->CarregaDadosNotaFiscal();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.RecordCount(), 3);
    for (t.First(); !t.Eof(); t.Next()) {
      const bool fita = t.FieldByName("ProdutoDe").AsString() == "FT-48";
      // The material's change posts the row as the grid does; each value goes in as the clerk types it.
      const auto poe = [&t](const char* campo, const std::string& valor) {
        if (t.State() == db::DataSetState::Browse) t.Edit();
        t.FieldByName(campo).SetAsString(valor);
        if (t.State() != db::DataSetState::Browse) t.Post();
      };
      poe("ProdutoPara", fita ? "21" : "20");
      poe("CfopPara", "1101");
      poe("IcmsPara", "000");
      poe("IpiPara", fita ? "050" : "053");
      poe("CofinsPara", "50");
      poe("UnidadeMaterial", "UN");
      poe("CodigoAlmoxarifado", "30");
    }
    return m;
  }

  db::Value Cabecalho(const std::string& coluna) {
    return session->QueryValue("SELECT " + coluna + " FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                               {{"k", db::Value(kChave)}});
  }
};

TEST_F(ImportacaoXmlGravacaoNFe400, TheLoadedDocumentBecomesTheInvoiceOnceAndItsKeyIsRefusedNextTime) {
  auto m = Completa();
  ASSERT_NO_THROW(m->GravaNota());
  EXPECT_FALSE(session->InTransaction());
  const double nota = m->SequencialNotaEntrada;
  ASSERT_GT(nota, 0);

  // The header from the document.
  EXPECT_EQ(Cabecalho("NUMERO_NOTA").AsFloat(), 6380);
  EXPECT_EQ(Cabecalho("ESPECIE").AsString(), "NFe");
  EXPECT_EQ(Cabecalho("TIPO_FRETE").AsString(), "C");  // modFrete 0
  EXPECT_EQ(Cabecalho("VALOR_TOTAL").AsFloat(), 172);
  EXPECT_EQ(Cabecalho("TOTAL_PRODUTOS").AsFloat(), 170);
  EXPECT_EQ(Cabecalho("VALOR_IPI").AsFloat(), 2);
  EXPECT_EQ(Cabecalho("CODIGO_FORNECEDOR").AsFloat(), 370);
  EXPECT_EQ(Cabecalho("PLACA_VEICULO").AsString(), "ABC1D23");
  EXPECT_EQ(Cabecalho("ID_MODELO_DOCUMENTO_EFD").AsFloat(), 1);
  // The bytes as received, not the tree the readers grew.
  EXPECT_EQ(Cabecalho("ARQUIVO_XML").AsString(), Documento());

  // The items: the two lines of boxes as one item of 15, the tape with its IPI.
  std::string itens;
  auto it = session->Prepare(
      "SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL, VALOR_IPI FROM TALVO_MAT.ITEM_ENTRADA"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY CODIGO_MATERIAL");
  it.Bind("n", db::Value(nota));
  db::FormatSettings ponto;
  ponto.DecimalSeparator = '.';
  while (it.Step())
    itens += it.Column(0).AsString() + " " + db::FormatFloat("0.###", it.Column(1).AsFloat(), ponto) + " " +
             db::FormatFloat("0.00", it.Column(2).AsFloat(), ponto) + " " +
             db::FormatFloat("0.00", it.Column(3).AsFloat(), ponto) + ";";
  EXPECT_EQ(itens, "20 15 150.00 0.00;21 2 22.00 2.00;");  // the item total carries its IPI

  // The titles by due date, numbered by their order.
  std::string titulos;
  auto st = session->Prepare(
      "SELECT NUMERO_TITULO, VALOR FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
      " ORDER BY DATA_VENCIMENTO");
  st.Bind("n", db::Value(nota));
  while (st.Step()) titulos += st.Column(0).AsString() + " " + db::FormatFloat("0.00", st.Column(1).AsFloat(), ponto) + ";";
  EXPECT_EQ(titulos, "6380-1 62.00;6380-2 60.00;6380-3 50.00;");

  // The same document again, from a new screen: the intake's refusal, nothing more written.
  auto outra = Completa();
  messages->ExpectDlg("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: "
                      "6380\rData de Entrada: " + db::FormatDateTime("dd/mm/yyyy", hoje),
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(outra->GravaNota(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                                {{"k", db::Value(kChave)}})
                .AsFloat(),
            1);
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR").AsFloat(), 3);
}

}  // namespace
}  // namespace nota_entrada_teste::carga
