// The sanitary certificates of invoiced documents closed by a block — their
// own data block (KXTBeef, LRWAlimentos, Tarumbo, Pelundo) or the dialog's
// (Cordeva, Ostreva) — printed from the certificate dialog as the clerk does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "printing/CertificadoItens.h"
#include "printing/CertificadosAvulsosBlocos.h"
#include "printing/tests/CertificadoDialogoTeste.h"

namespace {

struct Exportacao {
  const char* nome;
  const char* rotina;
};
const Exportacao kExportacoes[] = {
    {"ex_impressao_certificado_sanitario_avulso_kxtbeef", "ImprimeCertificadoAvulsoKXTBeef"},
    {"ex_impressao_certificado_sanitario_lrw_alimentos", "ImprimeCertificadoAvulsoLRWAlimentos"},
    {"ex_impressao_certificado_sanitario_tarumbo", "ImprimeCertificadoAvulsoTarumbo"},
    {"ex_impressao_certificado_sanitario_pelundo", "ImprimeCertificadoAvulsoPelundo"},
    {"ex_impressao_certificado_sanitario_cordeva", "ImprimeCertificadoAvulsoCordeva"},
    {"ex_impressao_certificado_sanitario_ostreva", "ImprimeCertificadoAvulsoOstreva"},
};

// The plug-in's exports as its frame defines them: the routine by name.
template <int k>
void Exporta(void* a) {
  ImprimeLayout(kExportacoes[k].rotina, TipoImpressao::CertificadoSanitario, a);
}
const ExportacaoImpressao kTabela[] = {
    {kExportacoes[0].nome, TipoImpressao::CertificadoSanitario, kExportacoes[0].rotina, &Exporta<0>, nullptr},
    {kExportacoes[1].nome, TipoImpressao::CertificadoSanitario, kExportacoes[1].rotina, &Exporta<1>, nullptr},
    {kExportacoes[2].nome, TipoImpressao::CertificadoSanitario, kExportacoes[2].rotina, &Exporta<2>, nullptr},
    {kExportacoes[3].nome, TipoImpressao::CertificadoSanitario, kExportacoes[3].rotina, &Exporta<3>, nullptr},
    {kExportacoes[4].nome, TipoImpressao::CertificadoSanitario, kExportacoes[4].rotina, &Exporta<4>, nullptr},
    {kExportacoes[5].nome, TipoImpressao::CertificadoSanitario, kExportacoes[5].rotina, &Exporta<5>, nullptr},
};

const char* const kKXTBeef = "ex_impressao_certificado_sanitario_avulso_kxtbeef";
const char* const kLRW = "ex_impressao_certificado_sanitario_lrw_alimentos";
const char* const kTarumbo = "ex_impressao_certificado_sanitario_tarumbo";
const char* const kPelundo = "ex_impressao_certificado_sanitario_pelundo";
const char* const kCordeva = "ex_impressao_certificado_sanitario_cordeva";
const char* const kOstreva = "ex_impressao_certificado_sanitario_ostreva";

// A text of n characters that shows where each piece begins: "0123456789" repeated
// with every tenth character the tens' letter.
std::string Texto(int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += (i % 10 == 0) ? static_cast<char>('A' + (i / 10) % 26) : static_cast<char>('0' + i % 10);
  return t;
}

class CertificadosBlocos : public certificado_teste::CertificadoDialogoTeste {
protected:
  void SetUp() override {
    CertificadoDialogoTeste::SetUp();
    RegistraExportacoesImpressao(kTabela, std::size(kTabela));
    RegistraCertificadosAvulsosBlocos();
    Sql("UPDATE TALVO.CONFIG_TALVO SET SIF_TARUMBO = '5151', SIF_PELUNDO = '6161'");
  }
  void TearDown() override {
    for (const Exportacao& e : kExportacoes) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    CertificadoDialogoTeste::TearDown();
  }
  // Prints the configured certificate on a fresh dialog with the memo.
  const print::Trabalho& Certificado(const char* exportacao, const std::string& memo = "") {
    Configura("", exportacao);
    F& f = Dialogo();
    f.Memo1->SetText(memo);
    const size_t antes = cap.Trabalhos().size();
    Imprime(f, 1);
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1);
    return Ultimo();
  }
  // The line of page p without its trailing blanks.
  static std::string Linha(const print::Trabalho& t, int p, int l) { return t.paginas.at(static_cast<size_t>(p - 1)).Texto(l); }
};

// One page of each form, three items and an observation of 200 characters, as golden grids.
TEST_F(CertificadosBlocos, EachFormAsAGoldenGrid) {
  Itens(3);
  struct Caso {
    const char* exportacao;
    const char* metodo;
    const char* produto;  // of every item: edible 1010, inedible 2020
    int dados;
    const char* golden;
  } casos[] = {
      {kKXTBeef, "METODO_A", "1010", 0, "certificado-avulso-kxtbeef.txt"},
      {kLRW, "METODO_A", "1010", 1, "certificado-avulso-lrw-alimentos.txt"},
      {kTarumbo, "METODO_A", "1010", 0, "certificado-avulso-tarumbo.txt"},
      {kPelundo, "METODO_A", "1010", 0, "certificado-avulso-pelundo.txt"},
      {kPelundo, "METODO_A", "2020", 1, "certificado-avulso-pelundo-nao-comestivel.txt"},
      {kCordeva, "METODO_A", "1010", 0, "certificado-avulso-cordeva.txt"},
      {kOstreva, "METODO_A", "1010", 0, "certificado-avulso-ostreva.txt"},
      {kOstreva, "METODO_C", "1010", 1, "certificado-avulso-ostreva-metodo-c.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Metodo(c.metodo);
    DadosEmpresa(c.dados);
    Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = :p", {{"p", std::string(c.produto)}});
    const print::Trabalho& t = Certificado(c.exportacao, Texto(200));
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
  }
}

// A full page of items and an observation: the observation opens a new page
// whose break says "CONTINUA..." where the data block left the line; every
// page's block shows that page's totals (none on the observation's page).
TEST_F(CertificadosBlocos, KXTBeefTenItemsAndAnObservation) {
  Itens(10);
  const print::Trabalho& t = Certificado(kKXTBeef, "MANTER REFRIGERADO\n  A 4 GRAUS");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Trecho(t, 1, 14, 5, 10), "PRODUTO 01");
  EXPECT_EQ(Trecho(t, 1, 23, 5, 10), "PRODUTO 10");
  EXPECT_EQ(Trecho(t, 1, 25, 125), "CONTINUA...");
  EXPECT_EQ(Trecho(t, 1, 23, 125), "");  // not on the last item line
  // Weights 10.5 + 20.5 + … + 100.5, quantities 1 + … + 10.
  EXPECT_EQ(Trecho(t, 1, 24, 78, 15), certificado::PesoItem(555));
  EXPECT_EQ(Trecho(t, 1, 24, 95, 9), certificado::QuantidadeBloco(55));
  const std::string obs = "OBS: MANTER REFRIGERADO A 4 GRAUS";
  EXPECT_EQ(Linha(t, 2, 14), "    " + obs + std::string(132 - obs.size(), '*'));
  for (int l = 15; l <= 23; ++l) EXPECT_EQ(Linha(t, 2, l), "    " + std::string(132, '*')) << l;
  EXPECT_EQ(Trecho(t, 2, 24, 78, 15), certificado::PesoItem(0));
  EXPECT_EQ(Trecho(t, 2, 25, 125), "");
}

// An observation of exactly the line's width after "OBS: " is one line
// without asterisks, the fill following under it; the page does not break.
TEST_F(CertificadosBlocos, AnObservationOfExactlyTheWidthTakesOneLine) {
  Itens(3);
  struct Caso {
    const char* exportacao;
    int largura, primeira, coluna;
  } casos[] = {{kKXTBeef, 132, 14, 5}, {kLRW, 130, 12, 7}, {kCordeva, 150, 15, 7}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const std::string memo = Texto(c.largura - 5);
    const print::Trabalho& t = Certificado(c.exportacao, memo);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Trecho(t, 1, c.primeira + 3, c.coluna), "OBS: " + memo);
    EXPECT_EQ(Trecho(t, 1, c.primeira + 4, c.coluna), std::string(static_cast<size_t>(c.largura), '*'));
  }
  // One character more makes a second line of that character and asterisks.
  const print::Trabalho& t = Certificado(kCordeva, Texto(146));
  EXPECT_EQ(Trecho(t, 1, 19, 7), Texto(146).substr(145) + std::string(149, '*'));
}

// The edible form of Pelundo: items from line 15, values four columns
// further left, the embarkation block and the city; the inedible form: items
// from line 12, neither; both blocks from line 25.
TEST_F(CertificadosBlocos, PelundoEdibleAndInedibleForms) {
  Itens(2);
  struct Caso {
    const char* produto;
    int primeira, peso, fill;  // first item line, weight column, last fill line
    bool embarque;
  } casos[] = {{"1010", 15, 72, 24, true}, {"2020", 12, 76, 23, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produto);
    Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = :p", {{"p", std::string(c.produto)}});
    const print::Trabalho& t = Certificado(kPelundo);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Trecho(t, 1, c.primeira, 4, 10), "PRODUTO 01");
    EXPECT_EQ(Trecho(t, 1, c.primeira, c.peso, 15), certificado::PesoItem(10.5));
    EXPECT_EQ(Trecho(t, 1, c.fill, 4), std::string(132, '*'));
    EXPECT_EQ(Trecho(t, 1, 25, c.peso, 15), certificado::PesoItem(31));  // the dialog's totals
    EXPECT_EQ(Trecho(t, 1, 27, 33, 12) == "CAMPO GRANDE", c.embarque);
    EXPECT_EQ(Trecho(t, 1, 28, 33, 8) == "SIF 6161", c.embarque);  // no brand: the plant's SIF
    EXPECT_EQ(Trecho(t, 1, 35, 62).find("CAMPO GRANDE,") != std::string::npos, c.embarque);
    EXPECT_EQ(Trecho(t, 1, 27, 89), "FRIGORIFICO MODELO LTDA");
  }
  // The Tarumbo block puts its plant's SIF in a brand's place too, and the brand when there is one.
  EXPECT_EQ(Trecho(Certificado(kTarumbo), 1, 35, 34, 8), "SIF 5151");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET MARCA = 'BOI FORTE'");
  EXPECT_EQ(Trecho(Certificado(kTarumbo), 1, 35, 34, 9), "BOI FORTE");
}

// 22 items fill the Cordeva page; the observation goes to a new page after a
// closing block without "CONTINUA...", and its page is filled to line 36.
TEST_F(CertificadosBlocos, CordevaTwentyTwoItemsAndAnObservation) {
  Itens(22);
  const print::Trabalho& t = Certificado(kCordeva, "CARGA LACRADA");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Trecho(t, 1, 15, 7, 10), "PRODUTO 01");
  EXPECT_EQ(Trecho(t, 1, 36, 7, 10), "PRODUTO 22");
  for (int p = 1; p <= 2; ++p)
    for (int l = 1; l <= 64; ++l) EXPECT_EQ(Linha(t, p, l).find("CONTINUA"), std::string::npos) << p << "/" << l;
  EXPECT_EQ(Trecho(t, 2, 15, 7), "OBS: CARGA LACRADA" + std::string(150 - 18, '*'));
  EXPECT_EQ(Trecho(t, 2, 36, 7), std::string(150, '*'));
  EXPECT_EQ(Linha(t, 2, 37), "");
  // Both pages end in the dialog's Cordeva block.
  EXPECT_EQ(Trecho(t, 1, 38, 25, 4), "4711");
  EXPECT_EQ(Trecho(t, 2, 38, 25, 4), "4711");
  // 23 items: the 23rd opens the second page, "CONTINUA..." on the first page's last item line.
  Item(23, "1010", "PRODUTO 23", 1, 1);
  const print::Trabalho& t2 = Certificado(kCordeva);
  ASSERT_EQ(t2.paginas.size(), 2u);
  EXPECT_EQ(Trecho(t2, 1, 36, 120, 11), "CONTINUA...");  // over the unit, as on the form
  EXPECT_EQ(Trecho(t2, 2, 15, 7, 10), "PRODUTO 23");
}

// Ostreva: the rule under the items, the observation in up to three lines of
// 126, the billing method "METODO_C" one line lower and ten columns left.
TEST_F(CertificadosBlocos, OstrevaRuleObservationAndMethodC) {
  Itens(10);
  // A full page and no memo: neither rule nor page break.
  const print::Trabalho& cheia = Certificado(kOstreva);
  ASSERT_EQ(cheia.paginas.size(), 1u);
  EXPECT_EQ(Trecho(cheia, 1, 21, 15, 10), "PRODUTO 10");
  for (int l = 22; l <= 44; ++l) EXPECT_EQ(Linha(cheia, 1, l).find("****"), std::string::npos) << l;
  // A full page and a memo: the observation on the next page's first line, no rule above it.
  const print::Trabalho& t = Certificado(kOstreva, Texto(253));
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Trecho(t, 1, 21, 125), "CONTINUA...");
  EXPECT_EQ(Trecho(t, 2, 12, 15), Texto(126));
  EXPECT_EQ(Trecho(t, 2, 13, 15), Texto(252).substr(126));
  EXPECT_EQ(Trecho(t, 2, 14, 15), Texto(253).substr(252));  // the 253rd character
  // Two items, a one-character memo: the rule, then the character.
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 2");
  const print::Trabalho& curta = Certificado(kOstreva, "X");
  ASSERT_EQ(curta.paginas.size(), 1u);
  EXPECT_EQ(Trecho(curta, 1, 14, 15), std::string(70, '*'));
  EXPECT_EQ(Trecho(curta, 1, 15, 15), "X");
  EXPECT_EQ(Trecho(curta, 1, 23, 32, 4), "4711");  // the dialog's block
  // Blanks typed before the text cost it none of its characters; blanks after it add no line.
  const print::Trabalho& brancos = Certificado(kOstreva, "     " + Texto(126) + "   ");
  EXPECT_EQ(Trecho(brancos, 1, 15, 15), Texto(121));
  EXPECT_EQ(Trecho(brancos, 1, 16, 15), Texto(126).substr(121));
  EXPECT_EQ(Linha(brancos, 1, 17), "");
  // METODO_C: from line 13, ten columns further left, the block's own places.
  Metodo("METODO_C");
  const print::Trabalho& c = Certificado(kOstreva, "X");
  EXPECT_EQ(Trecho(c, 1, 13, 5, 10), "PRODUTO 01");
  EXPECT_EQ(Trecho(c, 1, 15, 5), std::string(70, '*'));
  EXPECT_EQ(Trecho(c, 1, 16, 5), "X");
  EXPECT_EQ(Trecho(c, 1, 23, 24, 4), "4711");
}

// DIVERSOS: one row prints the consignee; a second row of another client in
// another town prints "DIVERSOS"; the decision of a preview holds for the
// print that follows on the same dialog.
TEST_F(CertificadosBlocos, DiversosOfTheFirstAndSecondRows) {
  Itens(1);
  const print::Trabalho& um = Certificado(kKXTBeef);
  EXPECT_EQ(Trecho(um, 1, 27, 94), "ACOUGUE CENTRAL");
  EXPECT_EQ(Trecho(um, 1, 29, 92), "SAO PAULO - SP");

  // A second invoice of another client read with the first (a load of two documents).
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
      " VALUES (8, 'MERCADO NORTE', 'MANAUS', 'AM', 'RUA B', '20')");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE)"
      " VALUES (501, 1, 4712, 'I', 8)");
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
      " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (90, 501, '1010', 'PRODUTO 02', 'CX', 1, 1)");
  std::string sql = F::SqlRelatorio(false);
  const std::string filtro = "NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA";
  sql.replace(sql.find(filtro), filtro.size(), "NOTA.SEQUENCIAL_NOTA_SAIDA IN (:NOTA_SAIDA, 501)");
  Configura("", kKXTBeef);
  F& f = Dialogo();
  f.Q_Relatorio.SQL().SetText(sql);
  Imprime(f, 1, /*visualiza=*/true);
  const print::Trabalho& previa = Ultimo();
  EXPECT_TRUE(previa.preview);
  EXPECT_EQ(Trecho(previa, 1, 27, 94), "DIVERSOS");
  EXPECT_EQ(Trecho(previa, 1, 29, 92), "DIVERSOS");
  // The second client moves into the first one's town: the print keeps the decision.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CIDADE = 'SAO PAULO', UF = 'SP' WHERE CODIGO_CLIENTE = 8");
  Imprime(f, 1);
  const print::Trabalho& impresso = Ultimo();
  EXPECT_FALSE(impresso.preview);
  EXPECT_EQ(Trecho(impresso, 1, 27, 94), "DIVERSOS");
  EXPECT_EQ(Trecho(impresso, 1, 29, 92), "DIVERSOS");
  // A fresh dialog decides again: the consignee differs, the town not.
  F& g = Dialogo();
  g.Q_Relatorio.SQL().SetText(sql);
  Imprime(g, 1);
  EXPECT_EQ(Trecho(Ultimo(), 1, 27, 94), "ACOUGUE CENTRAL");
}

// A document whose items have no product of the register has nothing to
// certify: the clerk is told and nothing prints.
TEST_F(CertificadosBlocos, WithoutProductsNothingPrints) {
  Itens(2, "");
  for (const char* e : {kKXTBeef, kLRW, kTarumbo, kPelundo}) {
    SCOPED_TRACE(e);
    Configura("", e);
    F& f = Dialogo();
    const size_t antes = cap.Trabalhos().size();
    messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
    Imprime(f, 1);
    EXPECT_EQ(cap.Trabalhos().size(), antes);
    EXPECT_FALSE(f.RDprint1.Aberto());
  }
}

// Called with another screen than the certificate dialog, a layout is not available.
TEST_F(CertificadosBlocos, AnotherScreenFindsTheLayoutsNotAvailable) {
  ui::Form* outra = ui::Form::Create<ui::Form>(nullptr, "F_Outra");
  try {
    ImprimeLayout("ImprimeCertificadoAvulsoTarumbo", TipoImpressao::CertificadoSanitario, &outra);
    ADD_FAILURE() << "printed";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), TextoLayoutNaoDisponivel("ImprimeCertificadoAvulsoTarumbo"));
  }
  delete outra;
}

}  // namespace
