// The trip's fuelling orders (which orders print, the cut line under the odd ones, a fill-up,
// the computed texts; a selection that fails prints nothing and says why) and the page labels
// of the DACTE conference report.
#include <algorithm>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "edoc/U_eDocAbastecimento.h"
#include "edoc/U_eDocConferencia.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/U_TALVO.h"
#include "platform/report/Pintura.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Seeds trips, CT-e and fuelling orders in the test database, prints them through the
// fuelling-order and conference reports, and reads back the rows, the page texts and the images.
// Both reports take their CT-e from key 5 of TALVO.CLAUSULA_IN, which a test fills itself or
// leaves to the selection callback of the screen record. SetUp diverts printing into impressos_
// and Tela records button switching in botoes_, so a test can tell what was printed and what the
// screen went through. Both lists grow over a whole test, so later checks are running totals.
class AbastecimentoViagem : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // A plain coloured rectangle is enough for a logo, since the page test counts images and does
    // not look at what they show. It is encoded to PNG in memory and stored as a blob.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(150, 20, 30));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, LOGOTIPO) VALUES (1, 'FRIGORIFICO', "
        "'11222333000181', :l)",
        {{"l", db::Blob(png.begin(), png.end())}});
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, "
        "FONE) VALUES (40, 'FRIGORIFICO TESTE LTDA', '11222333000181', '283456789', 'Av. das Indústrias', '1500', "
        "'Distrito Industrial', 'Dourados', 'MS', '67 3411-2000')");
    // Entity 80 is the fuel station behind supplier 800 and entity 81 the manager. Ordem puts both
    // on each order, which is why their names are expected on the printed page.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CIDADE, UF) VALUES (80, 'POSTO RODOVIA LTDA', 'Dourados', "
        "'MS'), (81, 'CARLOS GERENTE', NULL, NULL)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (800, 80)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (900, 'OLEO DIESEL S10')");
    // The vehicle links to its fuel through material 900, so the page has to follow trip, vehicle
    // and material to print both the plate and OLEO DIESEL S10.
    Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, CODIGO_MATERIAL_COMBUSTIVEL) "
        "VALUES (501, 'CAVALO MECANICO', 'ABC1D23', 900)");
    // Only CT-e 3 carries this category. It is what keeps order 8 on trip 33 off the report, as
    // that order is otherwise an ordinary open one.
    Sql("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (9, 'Manual', 1)");
    for (int v : {31, 32, 33})
      Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE, CODIGO_VEICULO) "
          "VALUES (:v, 1, 40, 501)",
          {{"v", v}});
    // The trip's first driver is its lowest row.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) VALUES "
        "(2, 31, 'JOSE SEGUNDO', '98765432100'), (1, 31, 'JOAO PRIMEIRO', '12345678909')");
    // CT-e 1 on trip 31 by its own row, 2 named by a row of trip 32, 3 a manual document on trip 33.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES "
        "(11, 31, NULL), (12, 32, 2), (13, 33, 3)");
    // The trip is reachable in two directions: CT-e 1 and 3 point at their trip row, while CT-e 2
    // points nowhere and is found only because row 12 names it. Order 7 would be missing from the
    // report if the second direction were not followed.
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, ID_CTE_VIAGEM_PEDIDO, "
        "ID_CATEGORIA_CTE) VALUES (1, 1, '1', 301, 11, NULL), (2, 1, '1', 302, NULL, NULL), (3, 1, '1', 303, 13, 9)");
    // Eight orders, of which 1, 2, 6 and 7 are printable. Order 3 is cancelled by date alone, 4 by
    // user alone and 5 already has an entry note, so each reason for leaving an order out is
    // tested separately.
    Ordem(1, 31, 0, 300);
    Ordem(2, 31, 1, 0);
    Ordem(3, 31, 0, 100);
    Sql("UPDATE TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO SET DATA_CANCELAMENTO = SYSDATE WHERE CODIGO_ORDEM_ABASTECIMENTO = 3");
    Ordem(4, 31, 0, 100);
    Sql("UPDATE TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO SET USUARIO_CANCELAMENTO = 'OUTRO' WHERE CODIGO_ORDEM_ABASTECIMENTO = 4");
    Ordem(5, 31, 0, 100);
    Sql("UPDATE TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = 77 WHERE CODIGO_ORDEM_ABASTECIMENTO = 5");
    // The half litre shows that the quantity text keeps decimals and uses a comma.
    Ordem(6, 31, 0, 450.5);
    Ordem(7, 32, 0, 120);
    Ordem(8, 33, 0, 80);
    // Identifiers left in the scratch list would count as selected CT-e, so each test starts with
    // it empty.
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    // DefineImpressao hands back the print function it replaces, which is kept for TearDown. The
    // new one stores a copy of each document and sends nothing to a printer.
    anterior_ = report::DefineImpressao(
        [this](const report::Documento& d, const std::string&, int) { impressos_.push_back(d); });
  }
  void TearDown() override {
    // The installed function captures this fixture, so it must be replaced before the fixture is
    // destroyed. Otherwise a later print would call into a dead object.
    report::DefineImpressao(anterior_);
    BaseEdocTeste::TearDown();
  }
  // Inserts an open order with the fixed supplier and manager. A fill-up passes completa 1 with 0
  // litres; cancelled and converted orders are made by an UPDATE afterwards.
  void Ordem(int codigo, int viagem, int completa, double litros) {
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, "
        "ID_ENTIDADE_GERENTE, COMPLETAR_TANQUE, QUANTIDADE) VALUES (:c, :v, 800, 81, :t, :q)",
        {{"c", codigo}, {"v", viagem}, {"t", completa}, {"q", litros}});
  }
  // The orders as "code:quantity:divider" in print order.
  static std::string Ordens(report::TabelaMemoria& t) {
    std::string s;
    const int codigo = t.IndiceDe("CODIGO_ORDEM_ABASTECIMENTO"), qtd = t.IndiceDe("QUANTIDADE_DESC"),
              divisoria = t.IndiceDe("LINHA_DIVISORIA");
    // Rewinding first makes the result independent of where the cursor stood. The cursor is left
    // past the last row.
    for (t.Reinicia(); t.Proxima();)
      s += (s.empty() ? "" : " | ") + t.Valor(codigo).AsString() + ":" + t.Valor(qtd).AsString() + ":" +
           (t.Valor(divisoria).AsString().empty() ? "-" : "linha");
    return s;
  }
  // Stands in for the screen with two callbacks: selecao gives the chosen CT-e, and habilitaBotoes
  // appends "on " or "off ", so botoes_ also shows the order of the calls.
  abastecimento::TelaAbastecimento Tela(std::function<std::vector<double>()> selecao) {
    abastecimento::TelaAbastecimento t;
    t.selecao = std::move(selecao);
    t.habilitaBotoes = [this](bool h) { botoes_ += h ? "on " : "off "; };
    return t;
  }
  report::ImprimeFn anterior_;
  std::vector<report::Documento> impressos_;
  std::string botoes_;
};

// The cut line follows the position in print order and not the order number: orders 1 and 6 are
// first and third and carry it, 2 and 7 are second and fourth and do not. Four orders, two to a
// page, give the two pages expected below.
TEST_F(AbastecimentoViagem, OpenOrdersOfTheSelectedTripsPrintTwoToAPageWithTheCutLineUnderTheOddOnes) {
  // The list has to be filled before the report is built, because the rows are read straight after
  // construction.
  for (int id : {1, 2, 3}) InsereClausulaIn(5, TVariant::Float(id));
  abastecimento::RelatorioAbastecimento rel(*session_);
  // Cancelled (by date or by user) and converted orders stay out; the manual document's trip too.
  auto* linhas = dynamic_cast<report::TabelaMemoria*>(rel.Relatorio.dados.TabelaPorNome("ordens"));
  ASSERT_NE(linhas, nullptr);
  EXPECT_EQ(Ordens(*linhas),
            "1:300 LITROS:linha | 2:COMPLETAR O TANQUE:- | 6:450,5 LITROS:linha | 7:120 LITROS:-");
  const report::Documento& d = rel.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 2);
  for (const char* t : {"FRIGORIFICO TESTE LTDA", "CNPJ: 11.222.333/0001-81 Insc. Estadual: 283456789",
                        "Av. das Indústrias, 1500, Distrito Industrial, Dourados - MS.", "Fone: 67 3411-2000",
                        "POSTO RODOVIA LTDA", "Dourados - MS", "ABC1D23", "Motorista: JOAO PRIMEIRO",
                        "CPF: 123.456.789-09", "OLEO DIESEL S10", "CARLOS GERENTE", "000001", "000002",
                        "COMPLETAR O TANQUE", "300 LITROS"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;
  // JOSE SEGUNDO is inserted first but has row 2, so his absence shows that the driver is chosen
  // by identifier and not by insertion order.
  EXPECT_FALSE(d.PaginaContem(0, "JOSE SEGUNDO"));
  EXPECT_TRUE(d.PaginaContem(1, "000006"));
  // The company logo on each order.
  int logos = 0;
  for (const report::Item& i : d.paginas[0].itens) logos += i.tipo == report::Item::Tipo::Imagem;
  EXPECT_EQ(logos, 2);
  const QImage pagina = report::ImagemDaPagina(d, 0, 96);
  // With TALVO_UPDATE_SCREENS set, the run overwrites the picture kept in the documentation;
  // otherwise the image goes to the review path. The picture is not compared with an earlier one.
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/abastecimento-viagem.png"
                               : ui::ReviewShotPath("abastecimento-viagem");
  // QImage::save does not create folders, so the path must exist first.
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
}

TEST_F(AbastecimentoViagem, PrintPreviewNothingToPrintAndASelectionThatFails) {
  dialogs->On("TF_Preview", [](ui::Form&) { return ui::mrCancel; });
  // With true the report goes straight to the printer: no preview opens and the buttons are not
  // touched. CT-e 1 leads to trip 31 with orders 1, 2 and 6, hence two pages.
  abastecimento::ImprimeAbastecimentoViagem(Tela([] { return std::vector<double>{1}; }), true);
  ASSERT_EQ(impressos_.size(), 1u);
  EXPECT_EQ(impressos_[0].QtePaginas(), 2);
  EXPECT_EQ(botoes_, "");

  // With false the preview opens and the buttons go off and come back on around it. The handler
  // cancels the preview, so the count of printed documents stays at one.
  abastecimento::ImprimeAbastecimentoViagem(Tela([] { return std::vector<double>{1}; }), false);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 1);
  EXPECT_EQ(botoes_, "off on ");
  EXPECT_EQ(impressos_.size(), 1u);

  messages->ExpectDlg("Não foi Encontrado Dados para a Impressão!", ui::mtWarning, ui::mbOK);
  // CT-e 3 is the manual document, so its trip gives no rows and the warning takes the place of a
  // printout.
  abastecimento::ImprimeAbastecimentoViagem(Tela([] { return std::vector<double>{3}; }), true);

  // The selection fails halfway: the error is shown and nothing prints, not even the CT-e
  // already listed.
  messages->ExpectDlg("Não foi possível selecionar os CT-e para a impressão: a conexão caiu", ui::mtError, ui::mbOK);
  abastecimento::ImprimeAbastecimentoViagem(Tela([] {
                                              InsereClausulaIn(5, TVariant::Float(1));
                                              throw std::runtime_error("a conexão caiu");
                                              // This return is never reached, but it gives the
                                              // lambda the vector return type that the callback
                                              // needs.
                                              return std::vector<double>{};
                                            }),
                                            true);
  EXPECT_EQ(impressos_.size(), 1u);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 1);
  // The CT-e listed before the failure must be gone as well, or it would slip into the next
  // selection made under key 5.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 5").AsInteger(), 0);
}

TEST_F(AbastecimentoViagem, TheConferencePageLabelCountsTheHeadersOfARun) {
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) VALUES "
      "(81, 1, '1', 881, 'D'), (82, 1, '1', 882, 'D')");
  // The identifiers go in as 82, 81 while page 0 is expected to hold 881, so the page order does
  // not come from the order of insertion.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 82), (5, 81)");
  for (int vez = 0; vez < 2; ++vez) {  // each preview starts again at 1
    edocimpressao::RelatorioConferencia rel(edocimpressao::Conferencia::CTe);
    const report::Documento& d = rel.Relatorio.Prepara();
    ASSERT_EQ(d.QtePaginas(), 2);
    // The label is a text of its own ("1/2" would also be found inside a date such as 01/01/2027).
    auto rotulo = [&](int pagina, const std::string& t) {
      const std::vector<std::string> textos = d.Textos(pagina);
      return std::find(textos.begin(), textos.end(), t) != textos.end();
    };
    EXPECT_TRUE(d.PaginaContem(0, "881"));
    // The second number is a running count and not the total: the first of two pages reads 1/1 and
    // the second 1/2. A counter carried over from the first preview would make these checks fail
    // on the second pass.
    EXPECT_TRUE(rotulo(0, "1/1"));
    EXPECT_FALSE(rotulo(0, "1/2"));
    EXPECT_TRUE(d.PaginaContem(1, "882"));
    EXPECT_TRUE(rotulo(1, "1/2"));
  }
}

}  // namespace
}  // namespace edoc::test
