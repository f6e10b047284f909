// The category of entry on the header form: what choosing one does to the form's tabs and groups
// and to the header (party, model, species, series, own numbering, transport and energy
// defaults, locked totals), its lookup, and an invoice opened again keeping what it was typed with.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Application.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaCategoria : public NotaEntradaFixture {
public:
  void Categorias() {
    Sql("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO,"
        " ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE) VALUES (4, '06', 'Nota fiscal de energia elétrica', 0, 'NFEE', '7', '000')");
    Sql("UPDATE TALVO_FIS.MODELO_DOCUMENTO_EFD SET ESPECIE_PADRAO = 'NFE', SERIE_PADRAO = '1', FORMATO_SERIE = '000'"
        " WHERE CODIGO = '55'");
    Sql("UPDATE TALVO_FIS.MODELO_DOCUMENTO_EFD SET ESPECIE_PADRAO = 'CTE', SERIE_PADRAO = '3' WHERE CODIGO = '57'");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1, OBRIGATORIO_ORDEM_COMPRA = 0"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO,"
        " UTILIZA_PLACA) VALUES (1, 'RO', 'Rodoviário', 1)");
    const char* colunas =
        "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, ID_MODELO_DOCUMENTO_EFD, FRETE, TIPO_FRETE, ID_MODALIDADE_TRANSPORTE,"
        " IMPORTACAO, PORTARIA_CAT108_2013, UTILIZA_INVOICE, CONTRATO_DESPESA, CREDITO_ICMS_ATIVO_PERMANENTE,"
        " INFORMAR_EQUIPAMENTO_ITEM, SOLICITAR_BOLETIM_OCORRENCIA, DEVOLUCAO, POSSUI_RECEPCAO_FISICA,"
        " EXIGE_ORDEM_ABASTECIMENTO, RELACIONAR_DOCUMENTOS, LIVRO_FISCAL, CONTA_DEBITO, NOTA_TRANSFERENCIA_ICMS,"
        " EXIGE_ORDEM_COMPRA_ANIMAIS";
    const char* linhas[] = {
        "10, 'Frete CT-e', 1, 3, 1, '2', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0",
        "11, 'Energia elétrica', 1, 4, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0",
        "12, 'Importação CAT 108', 1, 1, 0, NULL, NULL, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0",
        "13, 'Contrato de despesas', 1, 2, 0, NULL, NULL, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0",
        "14, 'Ativo imobilizado', 1, 1, 0, NULL, NULL, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0",
        "15, 'Devolução com boletim', 1, 1, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0",
        "16, 'Abastecimento', 1, 2, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0",
        "17, 'Transferência de ICMS', 1, 1, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0",
        "18, 'Compra de animais', 1, 1, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1",
    };
    for (const char* l : linhas)
      Sql(std::string("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (") + colunas + ") VALUES (" + l + ")");
    // Own numbering of the printed returns by the highest number of the series.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE_MATERIA_PRIMA,"
        " ESPECIE_MATERIA_PRIMA) VALUES (1, 1, '2', 'NFE')");
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES"
        " (1, 1, 41, '2', 'NFE'), (2, 1, 900, '9', 'NFE'), (3, 2, 950, '2', 'NFE')");
    Insere({.seq = 90, .numero = 45, .categoria = 2});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ORIGEM = 'D', SERIE = '2' WHERE SEQUENCIAL_NOTA_ENTRADA = 90");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO)"
        " VALUES (1, '3', '02')");
    Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_NOVA_DEV_FINANCEIRA = :d", {db::Param{"d", db::Value(hoje - 30), true}});
  }
  // A new invoice on the form with the category chosen by typing its code and leaving the field.
  void Escolhe(int categoria) {
    C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
    D().DBEdit28Exit(D().DBEdit_Categoria);
  }
  std::string Campo(const char* c) { return C(c).IsNull() ? std::string("-") : C(c).AsString(); }
};

// One new invoice after another category: what each shows and hides, and what it writes.
TEST_F(NotaEntradaCategoria, EachCategoryShapesTheFormAndTheHeader) {
  Categorias();
  Lista();
  D().MainTable = &Q();
  Q().Insert();
  C("CODIGO_FORNECEDOR").SetAsFloat(10);
  struct Caso {
    int categoria;
    const char* nome;
    const char* parte;
    // tabs: taxes, freight, equipment, invoices, related documents, transport, energy
    const char* abas;
    // groups: purchase orders, occurrence reports, supply orders, expense contract, animal orders, ICMS transfer notes
    const char* grupos;
    const char* especie, *serie, *numero, *origem, *modelo;
    bool totaisLivres;
  };
  const Caso casos[] = {
      {1, "Compra de insumos", "Fornecedor", "1000000", "100000", "NFe", "001", "-", "M", "55", true},
      {10, "Frete CT-e", "Fornecedor", "1100010", "100000", "CTE", "3", "-", "M", "57", true},
      {11, "Energia elétrica", "Fornecedor", "1000001", "100000", "NFEE", "007", "-", "M", "06", true},
      {12, "Importação CAT 108", "Fornecedor", "1001010", "100000", "NFe", "001", "-", "M", "55", true},
      // A model without a default species keeps the one typed before.
      {13, "Contrato de despesas", "Fornecedor", "1000000", "000100", "NFe", "-", "-", "M", "01", true},
      {14, "Ativo imobilizado", "Fornecedor", "1010000", "100000", "NFe", "001", "-", "M", "55", false},
      {15, "Devolução com boletim", "Cliente", "1000000", "010000", "NFe", "001", "-", "M", "55", true},
      {16, "Abastecimento", "Fornecedor", "0000100", "001000", "NFe", "-", "-", "M", "01", true},
      {17, "Transferência de ICMS", "Fornecedor", "1000000", "100001", "NFe", "001", "-", "M", "55", true},
      {18, "Compra de animais", "Fornecedor", "1000000", "000010", "NFe", "001", "-", "M", "55", true},
      // A printed return without a model: the client, and the series' highest number + 1.
      {2, "Devolução de cliente", "Cliente", "1000000", "100000", "NFE", "2", "46", "M", "-", true},
      // Inactive, or granted to another user: no name; the shape is the category's all the same.
      {3, "", "Fornecedor", "1000000", "100000", "NFE", "-", "46", "M", "-", true},
      {4, "", "Fornecedor", "1000000", "100000", "NFE", "-", "46", "M", "-", true},
  };
  const auto bits = [](std::initializer_list<bool> v) {
    std::string s;
    for (bool b : v) s += b ? '1' : '0';
    return s;
  };
  for (const Caso& k : casos) {
    if (k.categoria == 2) C("NOTA_ENTRADA").Clear();
    Escolhe(k.categoria);
    const std::string onde = std::to_string(k.categoria);
    EXPECT_EQ(Campo("NOME_CATEGORIA"), k.nome[0] ? k.nome : "-") << onde;
    EXPECT_EQ(D().Label1->Caption(), k.parte) << onde;
    EXPECT_EQ(bits({D().TabSheetImpostos->TabVisible(), D().TabSheetFrete->TabVisible(),
                    D().TabSheetEquipamento->TabVisible(), D().TabInvoice->TabVisible(),
                    D().tsDocumentosRelacionados->TabVisible(), D().tbsTransporte->TabVisible(),
                    D().tbsEnergia->TabVisible()}),
              k.abas)
        << onde;
    EXPECT_EQ(bits({D().GroupBox1->Visible(), D().GroupBox6->Visible(), D().gbOrdemAbastecimento->Visible(),
                    D().grbContratoDespesas->Visible(), D().groupOrdemCompraAnimais->Visible(),
                    D().grpInformacoesFisco->Visible()}),
              k.grupos)
        << onde;
    EXPECT_EQ(Campo("ESPECIE"), k.especie) << onde;
    EXPECT_EQ(Campo("SERIE"), k.serie) << onde;
    EXPECT_EQ(Campo("NOTA_ENTRADA"), k.numero) << onde;
    EXPECT_EQ(Campo("ORIGEM"), k.origem) << onde;
    EXPECT_EQ(Campo("CODIGO_MODELO_DOCUMENTO"), k.modelo) << onde;
    EXPECT_EQ(D().DBEdit7->Enabled(), k.totaisLivres) << onde;
    // The party of the other kind is emptied.
    EXPECT_TRUE(C(std::string(k.parte) == "Cliente" ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").IsNull()) << onde;
    EXPECT_FALSE(D().pnlConsultaSefaz->Visible()) << onde;
    switch (k.categoria) {
      case 10:  // the freight bill's defaults, its state of destination and the plate's mask
        EXPECT_EQ(Campo("TIPO_FRETE"), "2");
        EXPECT_EQ(Campo("CODIGO_MODALIDADE_TRANSPORTE"), "RO");
        EXPECT_TRUE(D().DBLookupComboBox1->Visible());
        EXPECT_EQ(D().DBEdit_Placa->EditMask(), "LLL 0A00");
        EXPECT_EQ(D().vNF_Frete, 1);
        break;
      case 11:  // the company's connection type and voltage group
        EXPECT_EQ(Campo("CODIGO_TIPO_LIGACAO"), "3");
        EXPECT_EQ(Campo("CODIGO_GRUPO_TENSAO"), "02");
        break;
      case 12:
        EXPECT_TRUE(D().v_nf_importacao_cat108);
        EXPECT_TRUE(D().PnlQuantVol->Visible());
        break;
      case 13:
        EXPECT_EQ(D().contrato_despesa, 1);
        EXPECT_EQ(D().pnlCabecalho->Height(), 320);
        break;
      case 14:
        EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 0);
        EXPECT_EQ(D().v_credito_icms_ativo_permanente, 1);
        break;
      case 15:  // the reports' buttons, the financial rule of the returns and the receipt's details
        EXPECT_EQ(D().solicita_boletim_ocorrencia, 1);
        EXPECT_TRUE(D().SpeedButton8->Enabled());
        EXPECT_TRUE(D().GRB_RegraFinanceira->Visible());
        EXPECT_TRUE(D().grpRecepcaoFisica->Visible());
        break;
      case 16:
        EXPECT_EQ(D().pnlCabecalho->Height(), 220);
        EXPECT_EQ(D().solicita_boletim_ocorrencia, 0);
        break;
      case 4:  // an empty purchase-order obligation keeps the one before it
        EXPECT_EQ(D().obriga_ordem_compra, 0);
        break;
      default:
        break;
    }
  }
  // The receipt's details: products by pieces and kilograms, materials by their quantity alone.
  const auto recepcao = [&] {
    std::string s;
    for (const char* b : {"Nota", "Recepcao", "Compl", "Dev", "Diferenca"})
      s += std::string(D().Find<ui::GridColumn>(std::string("RecepcaoFisicaDBQtde") + b)->Visible() ? "Pç+" : "") +
           D().Find<ui::GridColumn>(std::string("RecepcaoFisicaDBPeso") + b)->Caption() + ";";
    return s;
  };
  Escolhe(15);
  EXPECT_EQ(recepcao(), "Pç+Kg;Pç+Kg;Pç+Kg;Pç+Kg;Pç+Kg;");
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_MATERIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 15");
  Escolhe(15);
  EXPECT_EQ(recepcao(), "Quantidade;Quantidade;Quantidade;Quantidade;Quantidade;");
  EXPECT_TRUE(D().Find<ui::GridColumn>("RecepcaoFisicaDBQtdeRefaturamento")->Visible()) << "the other bands as they were";
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_MATERIAL = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 15");
  Escolhe(15);
  EXPECT_EQ(recepcao(), "Pç+Kg;Pç+Kg;Pç+Kg;Pç+Kg;Pç+Kg;");
  // A category that does not exist leaves the form as the last one shaped it.
  Escolhe(13);
  Escolhe(99);
  EXPECT_EQ(Campo("NOME_CATEGORIA"), "-");
  EXPECT_TRUE(D().grbContratoDespesas->Visible());
  EXPECT_EQ(D().contrato_despesa, 1);
  // The complement's origin is typed: choosing the category never writes into it.
  C("NOTA_COMPLEMENTO").SetAsFloat(321);
  Escolhe(5);
  EXPECT_TRUE(D().dbNFOrigem->Visible());
  EXPECT_EQ(C("NOTA_COMPLEMENTO").AsFloat(), 321);
  Escolhe(1);
  EXPECT_FALSE(D().dbNFOrigem->Visible());
  EXPECT_TRUE(C("NOTA_COMPLEMENTO").IsNull());
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// An invoice opened again keeps its species and series and the transport the clerk changed; a
// change of category gives the new one's defaults once.
TEST_F(NotaEntradaCategoria, OpeningAgainKeepsWhatWasTyped) {
  Categorias();
  Insere({.seq = 1, .categoria = 10, .chave = Chave(1, 1, hoje), .especie = "CTe"});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 3, SERIE = '8', TIPO_FRETE = 'C'"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Lista();
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  for (int vez = 0; vez < 2; ++vez) {
    Q().Edit();
    D().v_sequencial_categoria_entrada_old = 10;
    D().v_codigo_modelo_documento_old = "57";
    D().FormShowDetalhe(&D());
    EXPECT_EQ(Campo("SERIE"), "8") << vez;
    EXPECT_EQ(Campo("ESPECIE"), "CTe") << vez;
    EXPECT_EQ(Campo("TIPO_FRETE"), "C") << vez;
    EXPECT_TRUE(D().TabSheetFrete->TabVisible()) << vez;
    EXPECT_FALSE(Q().Modified()) << vez;
    Q().Cancel();
  }
  // Another category: its name, and the series of the model's default.
  Q().Edit();
  Escolhe(1);
  EXPECT_EQ(Campo("NOME_CATEGORIA"), "Compra de insumos");
  EXPECT_EQ(Campo("SERIE"), "3");
  EXPECT_FALSE(D().TabSheetFrete->TabVisible());
  Q().Cancel();
}

// A CT-e whose category has no transport defaults, or whose default is a modality, is typed on a
// free transport page (the page is locked while the defaults are read and freed after); a category
// that fixes only the freight modality leaves the rest locked.
TEST_F(NotaEntradaCategoria, TransportPageOfACteIsFreedAfterItsDefaults) {
  Categorias();
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA,"
      " ID_MODELO_DOCUMENTO_EFD, FRETE, TIPO_FRETE, ID_MODALIDADE_TRANSPORTE) VALUES (19, 'Frete sem padrões', 1, 3, 1,"
      " NULL, NULL), (20, 'Frete FOB', 1, 3, 1, '1', NULL)");
  Lista();
  D().MainTable = &Q();
  for (const auto& [categoria, livre] : {std::pair{19, true}, std::pair{10, true}, std::pair{20, false}}) {
    Q().Insert();
    D().FormShowDetalhe(&D());
    Escolhe(categoria);
    ASSERT_TRUE(D().tbsTransporte->TabVisible()) << categoria;
    for (ui::Control* c : std::initializer_list<ui::Control*>{D().DBEdit19, D().DBEdit22, D().DBEdit13, D().btnCidadeOrigem})
      EXPECT_EQ(c->Enabled(), livre) << categoria << " " << c->Name();
    EXPECT_TRUE(D().DBEdit17->Enabled()) << categoria;
    Q().Cancel();
  }
}

// The lookup offers the active categories the user may use; a pick is the category, shaped at once;
// the requester is cleared either way.
TEST_F(NotaEntradaCategoria, LookupOffersTheCategoriesTheUserMayChoose) {
  Categorias();
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) SELECT 4, USER FROM DUAL");
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 12");
  F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  Lista();
  D().MainTable = &Q();
  Q().Insert();
  C("CODIGO_FUNCIONARIO").SetAsFloat(7);
  std::string oferecidas = ",";
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal&>(form);
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) oferecidas += p.Query.FieldByName("Código").AsString() + ",";
    EXPECT_TRUE(p.Query.Locate("Código", db::Value(10)));
    return ui::mrOk;
  });
  D().b_categoriaClick(D().btnCategoria);
  EXPECT_EQ(oferecidas.find(",3,"), std::string::npos);
  EXPECT_EQ(oferecidas.find(",12,"), std::string::npos);
  EXPECT_NE(oferecidas.find(",4,"), std::string::npos);
  EXPECT_EQ(C("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat(), 10);
  EXPECT_EQ(Campo("NOME_CATEGORIA"), "Frete CT-e");
  EXPECT_TRUE(D().tbsTransporte->TabVisible());
  EXPECT_TRUE(C("CODIGO_FUNCIONARIO").IsNull());
  Q().Cancel();
}

}  // namespace
}  // namespace nota_entrada_teste
