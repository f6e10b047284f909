// Supplier documents from the import's load to the saved purchase invoice. An NF-e 4.00 of supplier
// 370: three lines (10 and 5 boxes of one material, 2 rolls of tape with IPI), three instalments out
// of date order, a supplier advance taken. An NF-e 3.10 of supplier 10: one line of 100 sacks, its instalments. The clerk maps
// the lines and saves: the invoice, its items, titles and the received bytes are written in one go;
// the same key is refused next time; a failure while writing leaves nothing.
#include <gtest/gtest.h>

#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::carga {
namespace {

constexpr const char* kChave = "50260337370370000137550010000063801123456780";

class ImportacaoXmlGravacaoDocumento : public ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE'),"
        " ('SC', 'SACO')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
        " (20, 'Caixa de papelão 30 kg', 'UN'), (21, 'Fita adesiva 48 mm', 'UN'), (22, 'Ração 40 kg', 'SC')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1),"
        " (30, 22, 1)");
    TributacaoNFe400(*session);
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES"
        " (6380, 20, 'UN', 1), (6381, 21, 'UN', 1), (6382, 22, 'SC', 1)");
  }

  static std::string Documento(const std::string& caminho = "gravacao/nfe400.xml") {
    return DocumentoXml(caminho);
  }

  // The document loaded, dated today, in category 1, its lines mapped by the clerk.
  // adiantamento: the load offers one advance, taken.
  std::unique_ptr<compras::ImportacaoXml> Completa(bool adiantamento = false) {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "NFE";
    m->nChaveAcesso = kChave;
    m->CarregaXML(Documento());
    m->ExecutaWS("NFE");
    if (adiantamento)
      messages->ExpectDlg("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar "
                          "esse título na Nota Entrada?",
                          ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    m->CarregaDadosNotaFiscal();
    messages->VerifyDone();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.RecordCount(), 3);
    MapeiaNFe400(*m);
    return m;
  }

  // The NF-e 3.10 loaded by the 3.10 screen, dated today, in category 1; its one line mapped to the
  // sacks of feed; the instalment without a value left out.
  std::unique_ptr<compras::ImportacaoXml> CompletaV2() {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V2, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = "NFE";
    m->CarregaXML(Documento("v2/nfe310.xml"));
    m->ExecutaWS("NFE");
    m->CarregaDadosNotaFiscalV2();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.RecordCount(), 1);
    t.First();
    Digita(t, "ProdutoPara", "22");
    Digita(t, "CfopPara", "1101");
    Digita(t, "IcmsPara", "000");
    Digita(t, "IpiPara", "053");
    Digita(t, "CofinsPara", "50");
    Digita(t, "UnidadeMaterial", "SC");
    Digita(t, "CodigoAlmoxarifado", "30");
    db::MemTable& titulos = m->RxMTitulos;
    for (titulos.First(); !titulos.Eof();)
      if (titulos.FieldByName("Valor").IsNull() || titulos.FieldByName("Valor").AsFloat() == 0) titulos.Delete();
      else titulos.Next();
    return m;
  }

  double Conta(const std::string& tabela) {
    return session->QueryValue("SELECT COUNT(*) FROM " + tabela).AsFloat();
  }

  db::Value Cabecalho(const std::string& coluna) {
    return session->QueryValue("SELECT " + coluna + " FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                               {{"k", db::Value(kChave)}});
  }
};

TEST_F(ImportacaoXmlGravacaoDocumento, TheLoadedDocumentBecomesTheInvoiceOnceAndItsKeyIsRefusedNextTime) {
  // A settled advance of 60.00 the load takes off the earliest instalment (62.00 on 09/04).
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
      " ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO)"
      " VALUES (6384, 1, 'AD-6384', 370, 'A', :d, :d, 60, 1, :d, 60, 'A')",
      {db::Param{"d", db::Value(hoje - 10), true}});
  Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
      " VALOR_ADIANTAMENTO) VALUES (6384, 6384, 60)");
  auto m = Completa(true);
  messages->ExpectBox("Documento " + m->NumeroNota + " - Dados Importados com sucesso.", "Informação");
  ASSERT_NO_THROW(m->GravaNota());
  EXPECT_FALSE(session->InTransaction());
  const double nota = m->SequencialNotaEntrada;
  ASSERT_GT(nota, 0);

  // The header from the document.
  EXPECT_EQ(Cabecalho("NOTA_ENTRADA").AsFloat(), 6380);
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

  // The supplier's codes learned as written, and the CFOP pair of the category.
  std::string codigos;
  auto mf = session->Prepare(
      "SELECT CODIGO_MATERIAL_FORNECEDOR || '>' || CODIGO_MATERIAL FROM TALVO_MAT.MATERIAL_FORNECEDOR"
      " WHERE CODIGO_FORNECEDOR = 370 ORDER BY CODIGO_MATERIAL");
  while (mf.Step()) codigos += mf.Column(0).AsString() + ";";
  EXPECT_EQ(codigos, "CX-30>20;FT-48>21;");
  EXPECT_GE(session->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.DEPARA_NATUREZA_OPERACAO"
                                " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1")
                .AsFloat(),
            1);

  // The titles by due date, numbered by their order.
  std::string titulos;
  auto st = session->Prepare(
      "SELECT NUMERO_TITULO, VALOR FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
      " ORDER BY DATA_VENCIMENTO");
  st.Bind("n", db::Value(nota));
  while (st.Step()) titulos += st.Column(0).AsString() + " " + db::FormatFloat("0.00", st.Column(1).AsFloat(), ponto) + ";";
  // The advance is the invoice's too (its due date is the latest), its number kept.
  EXPECT_EQ(titulos, "6380-1 2.00;6380-2 60.00;6380-3 50.00;AD-6384 60.00;");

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
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR").AsFloat(), 4);
}

// The NF-e 3.10 through the 3.10 save: a failure while writing the titles (one without its due date)
// is wrapped as the screen words it and leaves no header, item or title; corrected, the invoice is
// written and handed to the purchase-invoice forms before the commit; the key is refused next time.
TEST_F(ImportacaoXmlGravacaoDocumento, TheThreeTenSaveWritesAllOrNothing) {
  constexpr const char* kChave310 = "50150304252011000110550010000036601000036605";
  const double notas = Conta("TALVO_MAT.NOTA_ENTRADA");
  auto m = CompletaV2();
  m->RxMTitulos.Last();
  m->RxMTitulos.Edit();
  m->RxMTitulos.FieldByName("DataVencimento").Clear();
  m->RxMTitulos.Post();
  try {
    m->GravaNota();
    ADD_FAILURE() << "saved";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Importação não realizada!\r\r", 0), 0u) << e.what();
  }
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), notas);
  EXPECT_EQ(Conta("TALVO_MAT.ITEM_ENTRADA"), 0);
  EXPECT_EQ(Conta("TALVO_FIN.TITULO_PAGAR"), 0);

  auto certa = CompletaV2();
  messages->ExpectBox("Documento " + certa->NumeroNota + " - Dados Importados com sucesso.", "Informação");
  ASSERT_NO_THROW(certa->GravaNota());
  const db::Params chave{{"k", db::Value(kChave310)}};
  const double nota =
      session->QueryValue("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", chave)
          .AsFloat();
  EXPECT_EQ(nota, certa->SequencialNotaEntrada);
  EXPECT_EQ(session->QueryValue("SELECT NOTA_ENTRADA || ' ' || ESPECIE || ' ' || TIPO_FRETE || ' ' || CODIGO_FORNECEDOR"
                                " FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                                chave)
                .AsString(),
            "3660 NFe C 10");
  EXPECT_EQ(session->QueryValue("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", chave)
                .AsString(),
            Documento("v2/nfe310.xml"));
  EXPECT_EQ(Conta("TALVO_MAT.ITEM_ENTRADA"), 1);
  EXPECT_EQ(Conta("TALVO_FIN.TITULO_PAGAR"), 2);

  auto outra = CompletaV2();
  messages->ExpectDlg("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: "
                      "3660\rData de Entrada: " + db::FormatDateTime("dd/mm/yyyy", hoje),
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(outra->GravaNota(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), notas + 1);
}

}  // namespace
}  // namespace nota_entrada_teste::carga
