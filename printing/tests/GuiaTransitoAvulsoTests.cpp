// The animal transit guides of KXTBeef, LRWAlimentos, Pelundo, Tarumbo,
// Lusterna, Zembra, ZembraPomarelo and Cordeva printed from the certificate
// and guide dialog: their pages, page breaks, observation lines and blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/GuiaTransitoAvulso.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoKXTBeef.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr const char* kRotinas[] = {
    "ImprimeGuiaTransitoAvulsoKXTBeef",      "ImprimeGuiaTransitoAvulsoLRWAlimentos",
    "ImprimeGuiaTransitoAvulsoPelundo",      "ImprimeGuiaTransitoAvulsoTarumbo",
    "ImprimeGuiaTransitoAvulsoLusterna",     "ImprimeGuiaTransitoAvulsoZembra",
    "ImprimeGuiaTransitoAvulsoZembraPomarelo", "ImprimeGuiaTransitoAvulsoCordeva",
};
template <int I>
void Exporta(void* a) {
  ImprimeLayout(kRotinas[I], TipoImpressao::GuiaTransito, a);
}
// The library's export names of the eight guides.
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_guia_transito_avulso_kxtbeef", TipoImpressao::GuiaTransito, kRotinas[0], &Exporta<0>, nullptr},
    {"ex_impressao_guia_transito_lrw_alimentos", TipoImpressao::GuiaTransito, kRotinas[1], &Exporta<1>, nullptr},
    {"ex_ImpressaoGuiaTransitoPelundo", TipoImpressao::GuiaTransito, kRotinas[2], &Exporta<2>, nullptr},
    {"ex_impressao_guia_transito_tarumbo", TipoImpressao::GuiaTransito, kRotinas[3], &Exporta<3>, nullptr},
    {"ex_impressao_guia_transito_lusterna", TipoImpressao::GuiaTransito, kRotinas[4], &Exporta<4>, nullptr},
    {"ex_impressaoGuiaTransitoZembra", TipoImpressao::GuiaTransito, kRotinas[5], &Exporta<5>, nullptr},
    {"ex_impressao_guia_transito_zembra_pomarelo", TipoImpressao::GuiaTransito, kRotinas[6], &Exporta<6>, nullptr},
    {"ex_impressao_guia_transito_cordeva", TipoImpressao::GuiaTransito, kRotinas[7], &Exporta<7>, nullptr},
};

class GuiaAvulsa : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsGuiaTransitoAvulso();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF, ESTABELECIMENTO_ORIGEM)"
             " VALUES (1, 'FRIGORIFICO MODELO', 'MS', 'CAMPO GRANDE', '1234', 'FRIGORIFICO MODELO')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, SIF_ZEMBRA, SIF_LUSTERNA, SIF_CORDEVA,"
             " SIF_PELUNDO, SIF_TARUMBO) VALUES ('METODO_A', '333', '444', '222', '5151', '6262')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, 'U', 4, 3, 1)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO,"
             " ESPECIE_VOLUMES, COMESTIVEL) VALUES (1, '1010', 'PICANHA', 'CARNE BOVINA RESFRIADA', 'CAIXA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO BOVINO', 'SACO', 0)",
         })
      Sql(s);
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " DATA_EMISSAO, MARCA) VALUES (500, 1, 4711, 'I', 7, :d, 'BOI FORTE')",
        {{"d", 45000.0}});
  }
  void TearDown() override {
    dialogo.reset();
    for (const auto& e : kExportacoes) RemoveExportacaoImpressao(e.nome);
    for (const char* r : kRotinas) RemoveLayoutImpressao(r);
    LadoFaturamentoTeste::TearDown();
  }

  // n items: the first of the edible product, the others typed ("ITEM 02"…).
  void Itens(int n, const char* produto = "1010") {
    for (int i = 1; i <= n; ++i) {
      char d[16];
      std::snprintf(d, sizeof d, "ITEM %02d", i);
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, 500, :p, :d, 'KG', :q, :w)",
          {{"s", i}, {"p", i == 1 ? db::Value(std::string(produto)) : db::Value()}, {"d", std::string(d)},
           {"q", i}, {"w", i * 100.25}});
    }
  }
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO MODELO"}));
    dialogo->FormShow(nullptr);
    dialogo->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    dialogo->edMeioTransporte->SetText("CARRETA");
    dialogo->edPlaca->SetText("ABC1D23");
    dialogo->edNumeroLacre->SetText("L-77");
    dialogo->edVias->SetValue(2);
    dialogo->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
    return *dialogo;
  }
  // The guide configured under `exportacao`, printed from the dialog.
  const print::Trabalho& Imprime(const std::string& exportacao, const std::string& memo = "") {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g", {{"g", exportacao}});
    F& f = dialogo ? *dialogo : Dialogo();
    f.Memo1->SetText(memo);
    f.rgTipoDocumento->SetItemIndex(0);
    const size_t antes = cap.Trabalhos().size();
    f.B_Imprime->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1);
    return cap.Trabalhos().back();
  }
  // `n` characters of page `p`'s line from the column (empty past the text).
  static std::string Em(const print::Trabalho& t, size_t p, int linha, int coluna, int n = 1000) {
    const std::string l = t.paginas.at(p).Texto(linha);
    return coluna - 1 < static_cast<int>(l.size()) ? l.substr(static_cast<size_t>(coluna - 1), static_cast<size_t>(n))
                                                   : std::string();
  }

  std::unique_ptr<F> dialogo;
  print::Captura cap;
};

// One page of each guide with three items and an observation, whole.
TEST_F(GuiaAvulsa, EachGuideGolden) {
  struct Caso {
    const char* exportacao;
    const char* metodo;
    int dados;
    const char* golden;
  } casos[] = {
      {"ex_impressao_guia_transito_avulso_kxtbeef", "METODO_A", 0, "guia-avulsa-kxtbeef.txt"},
      {"ex_impressao_guia_transito_lrw_alimentos", "METODO_A", 1, "guia-avulsa-lrw-alimentos.txt"},
      {"ex_ImpressaoGuiaTransitoPelundo", "METODO_A", 0, "guia-avulsa-pelundo.txt"},
      {"ex_impressao_guia_transito_tarumbo", "METODO_A", 1, "guia-avulsa-tarumbo.txt"},
      {"ex_impressao_guia_transito_lusterna", "METODO_A", 0, "guia-avulsa-lusterna.txt"},
      {"ex_impressaoGuiaTransitoZembra", "METODO_A", 0, "guia-avulsa-zembra.txt"},
      {"ex_impressaoGuiaTransitoZembra", "METODO_C", 1, "guia-avulsa-zembra-metodo-c.txt"},
      {"ex_impressao_guia_transito_zembra_pomarelo", "METODO_A", 1, "guia-avulsa-zembra-pomarelo.txt"},
      {"ex_impressao_guia_transito_cordeva", "METODO_A", 0, "guia-avulsa-cordeva.txt"},
  };
  Itens(3);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :d", {{"d", c.dados}});
    dialogo.reset();
    const print::Trabalho& t = Imprime(c.exportacao, "MANTER REFRIGERADO\nENTRE 0 E 4 GRAUS");
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
  }
  // KXTBeef's edible form, on the page the dialog gives it with the flag.
  dialogo.reset();
  F& f = Dialogo();
  f.layout_comestivel = 1;
  f.RDprint1.TamanhoQteLinhas = 63;
  f.RDprint1.TamanhoQteColunas = 140;
  f.RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
  f.Memo1->SetText("MANTER REFRIGERADO");
  f.Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(500);
  f.Q_Relatorio.Open();
  f.RDprint1.Abrir();
  ImprimeGuiaTransitoAvulsoKXTBeef(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
  f.RDprint1.Fechar();
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(cap.Trabalhos().back(),
                                               "printing/tests/fixtures/guia-avulsa-kxtbeef-comestivel.txt"));
}

}  // namespace
