// The Kalumbo family of the certificate and guide dialog (the Kalumbo,
// KalumboNorte, Dranvik, Abrenta and Marvosa certificates and the Kalumbo
// transit guide), printed from the dialog's buttons on an invoice of the
// database through the configured export and the registered routine.
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>
#include <memory>
#include <string>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"
#include "printing/U_Impressao_Guia_Transito_Avulso_Kalumbo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
constexpr TipoImpressao C = TipoImpressao::CertificadoSanitario;
constexpr TipoImpressao G = TipoImpressao::GuiaTransito;

template <const char* Rotina, TipoImpressao Tipo>
void Exporta(void* a) {
  ImprimeLayout(Rotina, Tipo, a);
}
constexpr char kKalumbo[] = "ImprimeCertificadoAvulsoKalumbo";
constexpr char kKalumboNorte[] = "ImprimeCertificadoAvulsoKalumboNorte";
constexpr char kDranvik[] = "ImprimeCertificadoAvulsoDranvik";
constexpr char kAbrenta[] = "ImprimeCertificadoAvulsoAbrenta";
constexpr char kMarvosa[] = "ImprimeCertificadoAvulsoMarvosa";
constexpr char kGuia[] = "ImprimeGuiaTransitoAvulsoKalumbo";

// The library's exports of the family, as the plug-in's table has them.
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_certificado_sanitario_kalumbo", C, kKalumbo, &Exporta<kKalumbo, C>, nullptr},
    {"ex_impressao_certificado_sanitario_kalumbonorte", C, kKalumboNorte, &Exporta<kKalumboNorte, C>, nullptr},
    {"ex_impressao_certificado_sanitario_dranvik", C, kDranvik, &Exporta<kDranvik, C>, nullptr},
    {"ex_impressao_certificado_sanitario_abrenta", C, kAbrenta, &Exporta<kAbrenta, C>, nullptr},
    {"ex_impressao_certificado_sanitario_marvosa", C, kMarvosa, &Exporta<kMarvosa, C>, nullptr},
    {"ex_impressao_guia_transito_kalumbo", G, kGuia, &Exporta<kGuia, G>, nullptr},
};

class CertificadoAvulsoKalumbo : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsCertificadoAvulsoKalumbo();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF, ESTABELECIMENTO_ORIGEM)"
             " VALUES (1, 'FRIGORIFICO KALUMBO LTDA', 'MT', 'CUIABA', '4321', '')",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (3, 'KALUMBO ALIMENTOS S/A', 'MT', 'CACERES', '8765')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, '1', -18, 3, 0)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'SUPERMERCADO CENTRAL', 'SINOP', 'MT', 'AV. DAS ITAUBAS', '900')",
         })
      Sql(s);
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " DATA_EMISSAO, MARCA) VALUES (500, 1, 4711, 'I', 7, :d, 'BOI FORTE')",
        {{"d", 45000.0}});
  }
  void TearDown() override {
    dialogo.reset();
    for (const auto& e : kExportacoes) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    LadoFaturamentoTeste::TearDown();
  }

  // n product lines: "CORTE 01" … by description; their product codes run
  // the other way, so that a sort by product reverses them.
  void Itens(int n) {
    for (int i = 1; i <= n; ++i) {
      const std::string num = (i < 10 ? "0" : "") + std::to_string(i);
      const std::string codigo = std::to_string(900 - i);
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
          " VALUES (:s, :c, :d, 'CAIXAS', 1)",
          {{"s", i}, {"c", codigo}, {"d", "CORTE " + num}});
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, 500, :c, :d, 'KG', :q, :w)",
          {{"s", i}, {"c", codigo}, {"d", "CARNE BOVINA CONGELADA CORTE " + num}, {"q", 10 * i}, {"w", 1000.5 * i}});
    }
  }
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CUIABA - MT", "FRIGORIFICO KALUMBO LTDA"}));
    dialogo->FormShow(nullptr);
    dialogo->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    dialogo->edMeioTransporte->SetText("RODOVIARIO");
    dialogo->edPlaca->SetText("QAB1C23");
    dialogo->edNumeroLacre->SetText("001530");
    dialogo->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 6, 30}));
    return *dialogo;
  }
  // One print of the configured layout: the job it closed.
  const print::Trabalho& Imprime(const std::string& exportacao, const std::string& memo = {}, bool visualiza = false) {
    const bool guia = exportacao.find("guia") != std::string::npos;
    Sql(guia ? "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :e"
             : "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :e",
        {{"e", exportacao}});
    F& f = dialogo ? *dialogo : Dialogo();
    f.Memo1->SetText(memo);
    f.rgTipoDocumento->SetItemIndex(guia ? 0 : 1);
    const size_t antes = cap.Trabalhos().size();
    (visualiza ? f.B_Visualiza : f.B_Imprime)->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1);
    if (cap.Trabalhos().size() == antes) throw std::runtime_error("the click printed nothing");
    return cap.Trabalhos().back();
  }
  // The text printed from (linha, coluna) on a page, as long as `texto`.
  static std::string Em(const print::Trabalho& t, int pagina, int linha, int coluna, size_t largura) {
    if (pagina > static_cast<int>(t.paginas.size())) return "<no page>";
    const QString l = QString::fromStdString(t.paginas[static_cast<size_t>(pagina - 1)].Texto(linha));
    return l.mid(coluna - 1, static_cast<int>(largura)).toStdString();
  }
  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  static std::string Texto(int n, char c = 'a') {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(c + i % 26);
    return s;
  }

  std::unique_ptr<F> dialogo;
  print::Captura cap;
};

// One golden page set per layout, on the case that shows most of its form.
TEST_F(CertificadoAvulsoKalumbo, EachLayoutsPagesGolden) {
  struct Caso {
    const char* exportacao;
    int itens;
    int memo;
    const char* golden;
  } casos[] = {
      {"ex_impressao_certificado_sanitario_kalumbo", 13, 130, "rel-certificado-kalumbo.txt"},
      {"ex_impressao_certificado_sanitario_kalumbonorte", 5, 40, "rel-certificado-kalumbonorte.txt"},
      {"ex_impressao_certificado_sanitario_dranvik", 11, 60, "rel-certificado-dranvik.txt"},
      {"ex_impressao_certificado_sanitario_abrenta", 8, 200, "rel-certificado-abrenta.txt"},
      {"ex_impressao_certificado_sanitario_marvosa", 11, 100, "rel-certificado-marvosa.txt"},
      {"ex_impressao_guia_transito_kalumbo", 20, 50, "rel-guia-kalumbo.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Sql("DELETE FROM TALVO_VEN.PRODUTO");
    Itens(c.itens);
    dialogo.reset();
    const print::Trabalho& t = Imprime(c.exportacao, "Manter congelado. " + Texto(c.memo - 18));
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
  }
}

// The Kalumbo certificate's page flow: items, the rule, the observation pieces.
TEST_F(CertificadoAvulsoKalumbo, KalumboPageFlow) {
  struct Caso {
    int itens;
    std::string memo;
    size_t paginas;
    int pagina, linha, coluna;
    std::string texto;
  } casos[] = {
      // Twelve items fill the page: no rule, one block.
      {12, "", 1, 1, 22, 9, "CARNE BOVINA CONGELADA CORTE 12"},
      {12, "", 1, 1, 23, 9, ""},
      // Thirteen: the page breaks, the block of the first twelve, then the rule under the last item.
      {13, "", 2, 1, 22, 124, "CONTINUA..."},
      {13, "", 2, 1, 24, 76, "     78.039,000"},  // 1000.5 x (1 + … + 12)
      {13, "", 2, 2, 11, 9, "CARNE BOVINA CONGELADA CORTE 13"},
      {13, "", 2, 2, 12, 9, std::string(73, '*')},
      {13, "", 2, 2, 24, 76, "     13.006,500"},
      // Twelve and an observation: the observation on a page of its own, zero totals.
      {12, "Obs", 2, 2, 11, 9, "Obs"},
      {12, "Obs", 2, 2, 24, 76, "          0,000"},
      // Eleven and 200 characters: the rule on 22, both pieces on the next page.
      {11, Texto(200), 2, 1, 22, 9, std::string(73, '*')},
      {11, Texto(200), 2, 2, 11, 9, Texto(126)},
      {11, Texto(200), 2, 2, 12, 9, Texto(200).substr(126)},
      // 253 characters: three pieces, the third its last character; a line break prints as a blank.
      {1, Texto(252) + "Z", 1, 1, 15, 9, "Z"},
      {1, "ab\ncd", 1, 1, 13, 9, "ab cd"},
      // Beyond 378 characters nothing prints.
      {1, Texto(400), 1, 1, 16, 9, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " items, memo of " + std::to_string(c.memo.size()) + ", line " +
                 std::to_string(c.linha));
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Sql("DELETE FROM TALVO_VEN.PRODUTO");
    Itens(c.itens);
    const print::Trabalho& t = Imprime("ex_impressao_certificado_sanitario_kalumbo", c.memo);
    EXPECT_EQ(t.paginas.size(), c.paginas);
    if (c.texto.empty())
      EXPECT_EQ(Em(t, c.pagina, c.linha, c.coluna, 200), "");
    else
      EXPECT_EQ(Em(t, c.pagina, c.linha, c.coluna, c.texto.size()), c.texto);
  }
}

// The sender and shipper: a "CERPALHA" shipment certifies under company 3's
// name from the Kalumbo plant; KalumboNorte's sender is fixed and it prints no totals.
TEST_F(CertificadoAvulsoKalumbo, SenderAndShipperRules) {
  Itens(2);
  const print::Trabalho& k = Imprime("ex_impressao_certificado_sanitario_kalumbo");
  EXPECT_EQ(Em(k, 1, 26, 86, 30), "FRIGORIFICO KALUMBO LTDA");
  EXPECT_EQ(Em(k, 1, 27, 86, 30), "SUPERMERCADO CENTRAL");
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAZAO_SOCIAL = 'CERPALHA' WHERE CODIGO_EMPRESA = 1");
  for (const char* e : {"ex_impressao_certificado_sanitario_kalumbo", "ex_impressao_certificado_sanitario_dranvik"}) {
    SCOPED_TRACE(e);
    const print::Trabalho& t = Imprime(e);
    EXPECT_EQ(Em(t, 1, 26, 86, 30), "KALUMBO ALIMENTOS S/A");
    EXPECT_EQ(Em(t, 1, 28, 86, 30), "FRIGORIFICO KALUMBO LTDA");
  }
  const print::Trabalho& g = Imprime("ex_impressao_guia_transito_kalumbo");
  EXPECT_EQ(Em(g, 1, 29, 84, 30), "KALUMBO ALIMENTOS S/A");
  EXPECT_EQ(Em(g, 1, 32, 86, 30), "FRIGORIFICO KALUMBO LTDA");
  const print::Trabalho& n = Imprime("ex_impressao_certificado_sanitario_kalumbonorte");
  EXPECT_EQ(Em(n, 1, 26, 86, 30), "GUALTERO DISTRIBUIDORA LTDA");
  EXPECT_EQ(Em(n, 1, 28, 86, 30), "CERPALHA");
  EXPECT_EQ(Em(n, 1, 24, 60, 50), std::string(50, ' '));  // no totals between the series and the degrees
}

// Dranvik: the preview from either button, the observation at the foot of
// full pages and the "X" fill, the rule of 126 without a memo.
TEST_F(CertificadoAvulsoKalumbo, DranvikPreviewObservationAndFill) {
  const std::string obs2 = Texto(60);  // 126 + 4 + 60: two pieces
  const std::string obsLinha = "Obs:" + obs2 + std::string(126 - 4 - 60, 'X');
  struct Caso {
    int itens;
    std::string memo;
    size_t paginas;
    int pagina, linha;
    std::string texto;
  } casos[] = {
      {8, obs2, 1, 1, 18, "CARNE BOVINA CONGELADA CORTE 08"},
      {8, obs2, 1, 1, 19, std::string(126, '*')},
      {8, obs2, 1, 1, 20, obsLinha},
      {8, obs2, 1, 1, 22, std::string(126, 'X')},
      {11, obs2, 2, 1, 20, "CARNE BOVINA CONGELADA CORTE 10"},
      {11, obs2, 2, 1, 21, std::string(126, '*')},
      {11, obs2, 2, 1, 22, obsLinha},
      {11, obs2, 2, 2, 11, "CARNE BOVINA CONGELADA CORTE 11"},
      {11, obs2, 2, 2, 13, obsLinha},
      {11, obs2, 2, 2, 14, std::string(126, 'X')},
      {11, obs2, 2, 2, 22, std::string(126, 'X')},
      {5, "", 1, 1, 16, std::string(126, '*')},
      {5, "", 1, 1, 17, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " items, line " + std::to_string(c.linha));
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Sql("DELETE FROM TALVO_VEN.PRODUTO");
    Itens(c.itens);
    const print::Trabalho& t = Imprime("ex_impressao_certificado_sanitario_dranvik", c.memo);
    EXPECT_TRUE(t.preview);  // the print button was pressed
    EXPECT_EQ(t.paginas.size(), c.paginas);
    EXPECT_EQ(c.texto.empty() ? Linha(t, c.pagina, c.linha) : Em(t, c.pagina, c.linha, 9, c.texto.size()), c.texto);
  }
  // "CONTINUA..." one line lower, under the last item.
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
  Sql("DELETE FROM TALVO_VEN.PRODUTO");
  Itens(13);
  const print::Trabalho& d = Imprime("ex_impressao_certificado_sanitario_dranvik");
  EXPECT_EQ(Em(d, 1, 23, 124, 11), "CONTINUA...");
}

// Abrenta's and Marvosa's forms: Abrenta's brand only in the blocks of breaks
// among the items; Marvosa on its own narrow page, in the standard font.
TEST_F(CertificadoAvulsoKalumbo, AbrentaAndMarvosaForms) {
  Itens(11);
  const print::Trabalho& a = Imprime("ex_impressao_certificado_sanitario_abrenta");
  ASSERT_EQ(a.paginas.size(), 2u);
  EXPECT_EQ(Em(a, 1, 23, 124, 11), "CONTINUA...");
  EXPECT_EQ(Em(a, 1, 27, 35, 9), "BOI FORTE");
  EXPECT_EQ(Em(a, 2, 14, 6, 31), "CARNE BOVINA CONGELADA CORTE 11");
  EXPECT_EQ(Em(a, 2, 15, 6, 73), std::string(73, '*'));
  EXPECT_EQ(Em(a, 2, 27, 35, 9), "         ");
  EXPECT_EQ(Em(a, 2, 24, 110, 16), "Temp.: -18 GRAUS");
  EXPECT_EQ(Em(a, 2, 34, 55, 7), "CUIABA,");

  const print::Trabalho& m = Imprime("ex_impressao_certificado_sanitario_marvosa", Texto(100));
  EXPECT_EQ(m.geometria.linhas, 44);
  EXPECT_EQ(m.geometria.colunas, 94);
  EXPECT_EQ(m.geometria.padrao, print::FonteTamanho::S10cpp);
  ASSERT_EQ(m.paginas.size(), 2u);
  EXPECT_EQ(Em(m, 1, 22, 4, 11), "CONTINUA...");
  EXPECT_EQ(Em(m, 2, 13, 3, 90), std::string(90, '*'));
  EXPECT_EQ(Em(m, 2, 14, 4, 86), Texto(86));
  EXPECT_EQ(Em(m, 2, 15, 4, 20), Texto(100).substr(86));
  EXPECT_EQ(Em(m, 2, 26, 56, 20), "SUPERMERCADO CENTRAL");
  EXPECT_EQ(Em(m, 2, 27, 17, 18), "MARVOSA - SIF 4321");
  EXPECT_EQ(Em(m, 2, 30, 24, 8), "06:30:00");
  // A seal time of 00:00 leaves its line empty.
  dialogo->DezeziDateTimeEdit3->SetText("");
  const print::Trabalho& z = Imprime("ex_impressao_certificado_sanitario_marvosa");
  EXPECT_EQ(Linha(z, 1, 30), "");
}

// The guide's rows by product code, the observation at the foot of full
// pages; the dialog's statement is its own again after each print, so a
// second print sorts the same rows the same way.
TEST_F(CertificadoAvulsoKalumbo, GuideSortsByProductAndRestoresTheStatement) {
  Itens(20);
  F& f = Dialogo();
  const std::string sql = f.Q_Relatorio.SQL().Text();
  const print::Trabalho& t1 = Imprime("ex_impressao_guia_transito_kalumbo", "Manter congelado");
  EXPECT_EQ(f.Q_Relatorio.SQL().Text(), sql);
  ASSERT_EQ(t1.paginas.size(), 2u);
  EXPECT_EQ(Em(t1, 1, 12, 5, 31), "CARNE BOVINA CONGELADA CORTE 20");  // product 880 first
  EXPECT_EQ(Em(t1, 1, 25, 5, 126), std::string(126, '*'));
  EXPECT_EQ(Em(t1, 1, 26, 5, 20), "Obs:Manter congelado");
  EXPECT_EQ(Em(t1, 2, 18, 5, 31), "CARNE BOVINA CONGELADA CORTE 01");
  EXPECT_EQ(Em(t1, 2, 19, 5, 126), std::string(126, '*'));
  EXPECT_EQ(Em(t1, 2, 26, 5, 126), std::string(126, 'X'));
  const std::string primeira = print::TextoGolden(t1);
  const print::Trabalho& t2 = Imprime("ex_impressao_guia_transito_kalumbo", "Manter congelado");
  EXPECT_EQ(print::TextoGolden(t2), primeira);
  EXPECT_EQ(f.Q_Relatorio.SQL().Text(), sql);
}

// The self-contained layouts take the DIVERSOS decision against the first
// row: a one-invoice document keeps its consignee on the dialog's later
// prints (the Marvosa block prints it).
TEST_F(CertificadoAvulsoKalumbo, DiversosDecisionComparesWithTheFirstRow) {
  Itens(3);
  F& f = Dialogo();
  Imprime("ex_impressao_certificado_sanitario_kalumbo");
  EXPECT_TRUE(f.ChecouDiversos);
  EXPECT_FALSE(f.ImprimeDiversos);
  const print::Trabalho& m = Imprime("ex_impressao_certificado_sanitario_marvosa", "", true);
  EXPECT_EQ(Em(m, 1, 26, 56, 20), "SUPERMERCADO CENTRAL");
  EXPECT_EQ(Em(m, 1, 29, 53, 9), "SINOP - M");
}

}  // namespace
