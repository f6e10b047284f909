// The printed freight letter: the page of a letter against its golden text (three copies on
// one A4 page, the number with its bar code from zint), the notices and the header by CIOT
// and carrier, the "Sem Valor" marks, and a run through the screen's side: a print records
// the letters, a preview nothing, the reprint question with its "Modo Rascunho." box.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <zint.h>

#include "edoc/U_eDocCartaFreteRelatorio.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/fiscal/DocumentoPintura.h"
#include "platform/report/Pintura.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Flattens the document to one text for the golden comparison: a heading with the page number from
// 1, then the text of each item in the order the page holds them. Items without text are left out.
// Because the item order counts, moving an item within the list changes the golden text even when
// the drawn page looks the same.
std::string TextoDasPaginas(const report::Documento& d) {
  std::string s;
  for (size_t p = 0; p < d.paginas.size(); ++p) {
    s += "--- página " + std::to_string(p + 1) + "\n";
    for (const report::Item& i : d.paginas[p].itens)
      if (!i.texto.isEmpty()) s += i.texto.toStdString() + "\n";
  }
  return s;
}

// Counts the items whose whole text equals the given one; a longer text that merely contains it
// does not count. The page index starts at 0, and at() throws for a page that does not exist.
int Conta(const report::Documento& d, int pagina, const std::string& texto) {
  int n = 0;
  for (const report::Item& i : d.paginas.at(static_cast<size_t>(pagina)).itens)
    if (i.texto.toStdString() == texto) ++n;
  return n;
}

// Counts every image item, logos and bar codes alike, so callers add the two up: three copies with
// both give 6, with the bar code alone 3.
int Imagens(const report::Documento& d, int pagina) {
  int n = 0;
  for (const report::Item& i : d.paginas.at(static_cast<size_t>(pagina)).itens)
    if (i.tipo == report::Item::Tipo::Imagem) ++n;
  return n;
}

// Builds a logo in memory from a single colour. PNG is lossless, so the same colour can be looked
// up again in the drawn page.
QByteArray Png(const QColor& cor) {
  QImage logo(120, 80, QImage::Format_RGB32);
  logo.fill(cor);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  logo.save(&b, "PNG");
  return png;
}

// Holds two letters that differ in their trip order: 101 has a CIOT and amounts, 102 has neither.
// The tests of the printed page use it directly, and CartaFreteTela builds on the same data for
// the screen.
class CartaFreteRelatorio : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    session_->CreateUser("expedidor", "pw");
    session_->Login("expedidor", "pw");
    const QByteArray logo = Png(QColor(150, 20, 30));
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, LOGOTIPO) VALUES "
        "(1, 'FRIGORIFICO', '11222333000181', :l)",
        {{"l", db::Blob(logo.begin(), logo.end())}});
    // Company 1 becomes the session's company only after its row, logo included, has been written.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // USER ties employee 1 to the database user the session runs as, so the row does not depend on
    // a fixed user name.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) SELECT 1, 'ANA EXPEDICAO', USER FROM DUAL");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, ENDERECO, CIDADE, UF, FONE) VALUES "
        "(70, 'TRANSPORTES TERCEIRO LTDA', '99.888.777/0001-66', '28.555.111-0', 'Rod. BR 163 km 12', 'Dourados', "
        "'MS', '67 3421-1000')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, NUMERO_RG, CIDADE, UF, FONE) VALUES "
        "(72, 'JOAO DA ESTRADA', '123.456.789-09', '1234567', 'Ponta Porã', 'MS', '67 99999-0001')");
    // The driver is spread over two rows: name, identity and phone on entity 72, licence and PIS
    // on this employee, joined by ID_ENTIDADE.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CNH, VALIDADE_CNH, NUMERO_PIS) "
        "VALUES (2, 'JOAO DA ESTRADA', 72, '04512345678', :v, '12012345678')",
        {{"v", db::EncodeDate(2028, 6, 30)}});
    // Vehicle 502 has no make and a long description, so the golden pages also cover an empty
    // value and a long text.
    Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, MARCA, NUMERO_PLACA, CIDADE_PLACA, UF_PLACA) "
        "VALUES (501, 'CAVALO MECANICO', 'SCANIA', 'ABC1D23', 'Dourados', 'MS'), "
        "(502, 'SEMI REBOQUE FRIGORIFICO TRES EIXOS LONGO', NULL, 'XYZ9K87', 'Campo Grande', 'MS')");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, CODIGO_VEICULO, CODIGO_VEICULO2) "
        "VALUES (31, 1, 501, 502)");
    // This is where the two letters part: order 11 has the CIOT and the amounts, order 12 has NULL
    // in all of them. The rows come before the CT-e that refer to them.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, REGISTRO_CIOT, "
        "CARTA_FRETE_SEGURO_VALOR, CARTA_FRETE_PEDAGIO_VALOR, VALOR_INSS_SUBCONTRATADO, "
        "VALOR_SEST_SENAT_SUBCONTRATADO, VALOR_IRRF_SUBCONTRATADO) VALUES (11, 31, '123456789012', 25, 40, 11, 5.5, 3), "
        "(12, 31, NULL, NULL, NULL, NULL, NULL, NULL)");
    Cte(1, 2345, 11);
    Cte(2, 2346, 12);
    // The two documents identify themselves differently: the first has a number and no access key,
    // the second an access key and no number.
    Sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO, NFE_CHAVE_ACESSO) VALUES "
        "(1, 1, 1, '5001', NULL), (2, 1, 55, NULL, '50261211222333000181550010000050021000050023')");
    Sql("INSERT INTO TALVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, QUANTIDADE) "
        "VALUES (1, 1, '01', 'PESO BRUTO', 27000)");
    Sql("INSERT INTO TALVO_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES "
        "(1, 1, 'JOAO DA ESTRADA', '12345678909')");
    // Key 6 takes the ids of the CT-e, 1 and 2, not those of the letters, 101 and 102. Older rows
    // are removed first.
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, 1), (6, 2)");
  }
  // Writes one CT-e and its letter, whose id is 100 plus the CT-e's: CT-e 1 has letter 101. The
  // trip order passed in decides whether the letter has a CIOT.
  void Cte(int id, int numero, int viagemPedido) {
    // The access key is joined from 30 fixed digits, the number and 10 more digits. It reaches its
    // 44 digits only with a number of four digits, such as 2345.
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, ID_EMITENTE, "
        "CHAVE_ACESSO, DATA_EMISSAO, EMITENTE_RAZAO_SOCIAL, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, "
        "EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_CEP, EMITENTE_CIDADE, EMITENTE_UF, TOMADOR_PAPEL, "
        "DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_CNPJ, DESTINATARIO_LOGRADOURO, DESTINATARIO_NUMERO, DESTINATARIO_CEP, "
        "DESTINATARIO_CIDADE, DESTINATARIO_UF, EXPEDIDOR_RAZAO_SOCIAL, EXPEDIDOR_ENDERECO, RECEBEDOR_RAZAO_SOCIAL, "
        "RECEBEDOR_ENDERECO, PRODUTO_PREDOMINANTE, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, "
        "SUBCONTRATADO_ID_ENTIDADE, SUBCONTRATADO_ADIANTAMENTO, ID_CTE_VIAGEM_PEDIDO) VALUES "
        "(:id, 1, '1', :n, 'A', 1, 40, :k, :d, 'FRIGORIFICO TESTE LTDA', '11222333000181', '283456789', "
        "'Av. das Indústrias', '1500', '79800000', 'Dourados', 'MS', 3, 'MERCADO CENTRAL LTDA', '98765432000110', "
        "'Rua do Comércio', '45', '79002000', 'Campo Grande', 'MS', 'FRIGORIFICO TESTE LTDA', 'Av. das Indústrias 1500', "
        "'CD MERCADO CENTRAL', 'Rua do Porto 9', 'CARNE BOVINA RESFRIADA', 84250.4, 3200, 70, 500, :vp)",
        {{"id", id},
         {"n", numero},
         {"k", "502612112223330001815700100000" + std::to_string(numero) + "1000023450"},
         {"d", db::EncodeDate(2026, 12, 18)},
         {"vp", viagemPedido}});
    // The values differ from one another, so a figure printed in the wrong place shows up in the
    // golden text. Delivered 26950 against the 27000 of CTE_CARGA leaves 50 missing, where 0.25 %
    // of the load would be 67.5.
    Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO, "
        "TOTAL_SUBCONTRATACAO, QUANTIDADE_ENTREGUE, PERCENTUAL_TOLERANCIA, TIPO_TOLERANCIA, OUTROS_DESCONTOS) "
        "VALUES (:c, :id, 1600, 1500.5, 26950, 0.25, 'P', 10)",
        {{"c", 100 + id}, {"id", id}});
  }
  // Fills in nothing but the letter's id. The remaining fields stay 0 or empty, so the number and
  // the CIOT found on the pages must have been read from the database by the report.
  static std::vector<TCartaFreteLinha> Cartas(std::initializer_list<int> seqs) {
    std::vector<TCartaFreteLinha> r;
    for (int s : seqs) r.push_back({static_cast<double>(s), 0, "", ""});
    return r;
  }
};

TEST_F(CartaFreteRelatorio, TheLettersReadAsTheGoldenPagesThreeCopiesToAPage) {
  cartafrete::RelatorioCartaFrete rel(*session_, Cartas({101, 102}), false);
  const report::Documento& d = rel.Relatorio.Prepara();
  // One page per letter, in the order given: page 0 is letter 101, page 1 letter 102.
  ASSERT_EQ(d.QtePaginas(), 2);
  // A4 in points: 210 mm is 595.28 and 297 mm is 841.89; half a point is left for rounding.
  EXPECT_NEAR(d.larguraPt, 210 * 72 / 25.4, 0.5);
  EXPECT_NEAR(d.alturaPt, 297 * 72 / 25.4, 0.5);
  // Each copy: the logo and the number's bar code.
  EXPECT_EQ(Imagens(d, 0), 6);
  // Series 1 and number 2345 make 12345, filled with zeros to 13 digits; it is printed once on
  // each of the three copies.
  EXPECT_EQ(Conta(d, 0, "0000000012345"), 3);
  EXPECT_EQ(Conta(d, 0, "Sem Valor"), 0);
  const std::string texto = TextoDasPaginas(d);
  const QString arquivo = QStringLiteral(TALVO_SOURCE_DIR "/edoc/tests/fixtures/carta_frete.txt");
  // Only the value 1 rewrites the golden file. The comparison further down then reads what was
  // just written, so such a run cannot fail on the text; the changed file has to be looked at
  // instead.
  if (qEnvironmentVariable("TALVO_UPDATE_GOLDEN") == QLatin1String("1")) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // This QFile lives only within the block: its destructor closes the file and writes out what
    // is buffered before the second QFile opens it for reading.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(texto));
  }
  // The comparison is byte for byte on the UTF-8 text, so accents and line ends count as well.
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden file missing; run with TALVO_UPDATE_GOLDEN=1 and review it";
  EXPECT_EQ(texto, f.readAll().toStdString());

  // Drawn at 110 dots per inch. The point 15 mm from the left and 12 mm from the top falls on
  // pixel 64, 51, since 15 * 110 / 25.4 is 64.96 and 12 * 110 / 25.4 is 51.97, both cut to whole
  // pixels.
  const QImage pagina = report::ImagemDaPagina(d, 0, 110);
  // The logo in the corner of the first copy.
  EXPECT_EQ(pagina.pixelColor(int(15 * 110 / 25.4), int(12 * 110 / 25.4)), QColor(150, 20, 30));
  // Here it is enough that the variable exists, whatever its value; the picture then goes to the
  // documentation, otherwise to the review path.
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/carta-frete.png"
                               : ui::ReviewShotPath("carta-frete");
  // QImage::save does not create directories, so the folder must exist first.
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
}

// Runs five combinations of CIOT, header setting and "Sem Valor" through the same checks. The
// setting does not act alike on both letters: with a CIOT it removes just the title, without one
// the whole header.
TEST_F(CartaFreteRelatorio, NoticesHeaderAndMarksByCiotCarrierAndCopy) {
  // Carrier 40 is the ID_EMITENTE that Cte gives to both CT-e.
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, RETIRAR_CABECALHO_CARTA_FRETE) "
      "VALUES (1, 40, 0)");
  const struct {
    const char* caso;
    int carta;  // 101 with CIOT, 102 without
    // Written to RETIRAR_CABECALHO_CARTA_FRETE before the case runs; 1 takes the header off.
    int retira;
    bool semValor;
    const char* titulo;  // the third copy's title, "" when taken off
    bool cabecalho;      // issuer, captions, part titles and logos
  } casos[] = {
      {"CIOT", 101, 0, false, "CONTRATO DE TRANSPORTES", true},
      {"no CIOT", 102, 0, false, "CARTA FRETE", true},
      {"CIOT, header taken off", 101, 1, false, "", true},
      {"no CIOT, header taken off", 102, 1, false, "", false},
      {"reprint without value", 102, 0, true, "CARTA FRETE", true},
  };
  for (const auto& c : casos) {
    // The table has this one row, so no WHERE is needed. The update comes before the report is
    // built, and each case builds its own, so none works with the setting of the case before.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET RETIRAR_CABECALHO_CARTA_FRETE = :r", {{"r", c.retira}});
    cartafrete::RelatorioCartaFrete rel(*session_, Cartas({c.carta}), c.semValor);
    const report::Documento& d = rel.Relatorio.Prepara();
    ASSERT_EQ(d.QtePaginas(), 1) << c.caso;
    // One mark per copy, hence three or none.
    EXPECT_EQ(Conta(d, 0, "Sem Valor"), c.semValor ? 3 : 0) << c.caso;
    // Both titles are added up, so a wrong title beside the right one would also be noticed. An
    // empty titulo starts with the terminating zero, which makes the expected count 0.
    EXPECT_EQ(Conta(d, 0, "CONTRATO DE TRANSPORTES") + Conta(d, 0, "CARTA FRETE"), *c.titulo ? 1 : 0) << c.caso;
    if (*c.titulo) { EXPECT_EQ(Conta(d, 0, c.titulo), 1) << c.caso; }
    const bool ciot = c.carta == 101;
    EXPECT_EQ(Conta(d, 0, "REGISTRO NO CIOT: 123456789012"), ciot ? 3 : 0) << c.caso;
    // This notice is spelt with the accent. The part title "RODOVIARIO DE BENS" counted further
    // down has none, and as Conta compares whole texts the two never mix.
    EXPECT_EQ(Conta(d, 0, "RODOVIÁRIO DE BENS"), ciot ? 1 : 0) << c.caso;
    // The two notices that only a letter without CIOT has, each on one of the three copies.
    EXPECT_EQ(Conta(d, 0, "NÃO VALE PARA RECEBIMENTO DE FRETE"), ciot ? 0 : 1) << c.caso;
    EXPECT_EQ(Conta(d, 0, "EM ATÉ 10 DIAS DA EMISSÃO"), ciot ? 0 : 1) << c.caso;
    // What belongs to the header appears once per copy: three times or not at all.
    const int cab = c.cabecalho ? 3 : 0;
    EXPECT_EQ(Conta(d, 0, "FRIGORIFICO TESTE LTDA"), cab) << c.caso;
    EXPECT_EQ(Conta(d, 0, "CNPJ:"), cab) << c.caso;
    // Each copy has a part title of its own, so the three different texts together make three.
    EXPECT_EQ(Conta(d, 0, "ADIANTAMENTO DE FRETE") + Conta(d, 0, "MOTORISTA") + Conta(d, 0, "RODOVIARIO DE BENS"),
              cab)
        << c.caso;
    // With the header there are 3 bar codes and 3 logos, 6 images; without it the 3 bar codes
    // remain.
    EXPECT_EQ(Imagens(d, 0), 3 + cab) << c.caso;  // the bar codes stay
    // The address for correspondence is no part of the header.
    EXPECT_EQ(Conta(d, 0, "ENDEREÇO PARA CORRESPONDÊNCIA"), 1) << c.caso;
  }
}

// Checks the picture against a symbol that zint encodes here from the same number, so no expected
// bar pattern has to be written down.
TEST(CartaFreteCodigoBarras, TheLetterNumbersCode128BarsFromZint) {
  for (const std::string numero : {"0000000012345", "0000000099871"}) {
    QImage img;
    ASSERT_TRUE(img.loadFromData(cartafrete::CodigoBarrasCartaFrete(numero), "PNG"));
    // The reference symbol; its corner coordinates give the width in modules and its rectangles
    // the bars.
    fiscal::SimboloZint simbolo("teste", BARCODE_CODE128, QByteArray::fromStdString(numero), "recusado");
    int barras = 0;
    // The rectangles form a linked list that ends in null; its length is the number of bars.
    for (zint_vector_rect* b = simbolo.retangulos(); b; b = b->next) ++barras;
    // Four pixels a module, the symbol's bars and nothing else on a row.
    EXPECT_EQ(img.width(), int((simbolo.x1 - simbolo.x0) * 4 + 0.5)) << numero;
    // Counts the dark stretches along the middle row: a bar begins where a dark pixel follows a
    // light one. For the pixels dark, dark, light, dark that gives 2.
    int pretas = 0;
    // Starts as light, so a bar that begins at the very first pixel is counted too.
    bool anterior = false;
    for (int x = 0; x < img.width(); ++x) {
      const bool preta = img.pixelColor(x, img.height() / 2).lightness() < 128;
      if (preta && !anterior) ++pretas;
      anterior = preta;
    }
    EXPECT_EQ(pretas, barras) << numero;
  }
  // Numbers that differ only in the last digit must give different pictures; a fixed image would
  // fail here.
  EXPECT_NE(cartafrete::CodigoBarrasCartaFrete("0000000012345"), cartafrete::CodigoBarrasCartaFrete("0000000012346"));
}

// The screen's side of a run: what reaches the printer or the preview, and what is recorded.
class CartaFreteTela : public CartaFreteRelatorio {
protected:
  // Puts recorders in place of the printer and of the preview window, once the base class has set
  // up session and data.
  void SetUp() override {
    CartaFreteRelatorio::SetUp();
    // DefineImpressao hands back the function it replaces, which is kept for TearDown. The
    // recorder stores a copy of each document, so it can be examined after the run.
    anterior_ = report::DefineImpressao(
        [this](const report::Documento& d, const std::string&, int) { impressos_.push_back(d); });
    // The preview is modal; returning mrCancel closes it at once and lets the run go on.
    dialogs->On("TF_Preview", [this](ui::Form&) {
      ++previews_;
      return ui::mrCancel;
    });
  }
  // The recorder holds a pointer to this fixture, so the former function must be back before the
  // fixture is destroyed, or a later print would call into a dead object.
  void TearDown() override {
    report::DefineImpressao(anterior_);
    CartaFreteRelatorio::TearDown();
  }
  // Counts the emissions of all letters, so the test compares running totals.
  int Emissoes() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO").AsInteger()); }
  // Each entry has the CT-e's id, number, situation and form of emission, matching the rows that
  // Cte writes.
  const std::vector<TCTeCartaFrete> selecao_{{1, "2345", "A", 1}, {2, "2346", "A", 1}};
  report::ImprimeFn anterior_;
  std::vector<report::Documento> impressos_;
  int previews_ = 0;
};

// The steps build on each other: the emissions recorded by the first print turn the later calls
// into reprints. Their order cannot be changed without changing the expected counts.
TEST_F(CartaFreteTela, APreviewRecordsNothingAPrintEachLetterAndAReprintAsks) {
  // Uses the real screen interface, so reports, dialog and preview all run; only the printer
  // function and the dialog answers are replaced.
  TCartaFrete carta(cartafrete::InterfaceCartaFrete(nullptr), &module_.Database1);
  carta.imprimeCartaFrete(selecao_, false);
  EXPECT_EQ(previews_, 1);
  EXPECT_TRUE(impressos_.empty());
  EXPECT_EQ(Emissoes(), 0);

  carta.imprimeCartaFrete(selecao_, true);
  // Both letters go out as one print job of two pages, yet each gets an emission of its own.
  ASSERT_EQ(impressos_.size(), 1u);
  EXPECT_EQ(impressos_[0].QtePaginas(), 2);
  EXPECT_EQ(Conta(impressos_[0], 1, "Sem Valor"), 0);
  EXPECT_EQ(Emissoes(), 2);

  // A user without the reprint right gets the copy without value, unasked.
  carta.imprimeCartaFrete(selecao_, true);
  ASSERT_EQ(impressos_.size(), 2u);
  // All three copies of the page are marked, and the emissions stay at 2 because a copy without
  // value is not recorded.
  EXPECT_EQ(Conta(impressos_[1], 0, "Sem Valor"), 3);
  EXPECT_EQ(dialogs->Count("TDlgReimpressaoCartaFrete"), 0);
  EXPECT_EQ(Emissoes(), 2);

  // A listed one is asked; "Modo Rascunho." starts ticked: left so, a copy without value.
  Sql("INSERT INTO TALVO_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) SELECT USER FROM DUAL");
  std::string pergunta;
  bool marcado = false;
  // The handler stands in for the user while the dialog is open. It writes to the two variables
  // above by reference, so they can be checked after the run.
  dialogs->On("TDlgReimpressaoCartaFrete", [&](ui::Form& f) {
    // The cast to a reference throws if another form opens under this name, so the test cannot go
    // on with the wrong dialog.
    auto& dlg = dynamic_cast<cartafrete::TDlgReimpressaoCartaFrete&>(f);
    pergunta = f.Caption() + " | " + dlg.lblTexto->Caption() + " | " + dlg.chkRascunho->Caption();
    // Read before any click, so this is the state in which the box was offered.
    marcado = dlg.chkRascunho->Checked();
    const std::string png = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/reimpressao-carta-frete.png"
                                : ui::ReviewShotPath("reimpressao-carta-frete");
    EXPECT_TRUE(ui::GrabToPng(&dlg, png));
    // Click runs the button's own code, and the result returned is the one the form then holds, so
    // the button's wiring is tested too.
    dlg.btnSim->Click();
    return f.GetModalResult();
  });
  carta.imprimeCartaFrete(selecao_, true);
  EXPECT_EQ(pergunta,
            "Reimpressão de Carta frete | Carta Frete  Nº [12345, 12346] já impressa.\rDeseja reimprimir? | "
            "Modo Rascunho.");
  EXPECT_TRUE(marcado);
  ASSERT_EQ(impressos_.size(), 3u);
  EXPECT_EQ(Conta(impressos_[2], 0, "Sem Valor"), 3);
  EXPECT_EQ(Emissoes(), 2);
  // Cleared: a valid copy, recorded once more.
  dialogs->On("TDlgReimpressaoCartaFrete", [&](ui::Form& f) {
    // This handler takes the place of the former one for the same dialog.
    auto& dlg = dynamic_cast<cartafrete::TDlgReimpressaoCartaFrete&>(f);
    dlg.chkRascunho->SetChecked(false);
    dlg.btnSim->Click();
    return f.GetModalResult();
  });
  carta.imprimeCartaFrete(selecao_, true);
  ASSERT_EQ(impressos_.size(), 4u);
  EXPECT_EQ(Conta(impressos_[3], 0, "Sem Valor"), 0);
  // Two letters printed anew on top of the 2 emissions so far make 4.
  EXPECT_EQ(Emissoes(), 4);
  // No: nothing printed, nothing recorded.
  dialogs->On("TDlgReimpressaoCartaFrete", [&](ui::Form& f) {
    // Leaves the box as it is; the answer No alone must stop the run.
    dynamic_cast<cartafrete::TDlgReimpressaoCartaFrete&>(f).btnNao->Click();
    return f.GetModalResult();
  });
  carta.imprimeCartaFrete(selecao_, true);
  EXPECT_EQ(impressos_.size(), 4u);
  EXPECT_EQ(Emissoes(), 4);
}

}  // namespace
}  // namespace edoc::test
