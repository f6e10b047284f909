// The promissory notes as page text against a golden file: amounts and the
// due date in words, each broken on two lines filled with " *", the settled
// titles under a note and a note that refers to none.
#include <QFile>
#include <QTextStream>

#include "finance/U_RRelatorioNotaPromissoria.h"
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/report/JanelaPreview.h"
#include "platform/ui/Screenshot.h"
#include "platform/report/Medidas.h"

#include <QSpinBox>

using namespace recebimento_teste;

namespace {

class NotaPromissoria : public RecebimentoFixture {};

// Only the text of items goes into the dump, in document order under a page heading. Fonts and
// positions therefore never reach the golden file, while a changed order of items or a moved page
// break does.
std::string TextoDasPaginas(const report::Documento& d) {
  std::string s;
  for (size_t p = 0; p < d.paginas.size(); ++p) {
    s += "--- página " + std::to_string(p + 1) + "\n";
    for (const report::Item& i : d.paginas[p].itens)
      if (!i.texto.isEmpty()) s += i.texto.toStdString() + "\n";
  }
  return s;
}

}  // namespace

TEST_F(NotaPromissoria, TheNotesReadAsTheGoldenPages) {
  Sql("UPDATE TALVO_FIS.EMPRESA SET CGC = '12.345.678/0001-90', CIDADE = 'Campo Grande', UF = 'MS'");
  Sql("UPDATE TALVO_FIN.CLIENTE SET INSCRICAO_ESTADUAL = '28.123.456-7', ENDERECO = 'Rua das Flores', NUMERO = '120',"
      " BAIRRO = 'Centro', CIDADE = 'Dourados', UF = 'MS' WHERE CODIGO_CLIENTE = 1");
  // Constant dates keep the due date in words and the issue date from changing with the day of the
  // run.
  const double vencimento = db::EncodeDate(2027, 3, 5), emissao = db::EncodeDate(2026, 12, 1);
  std::vector<int> notas;
  // The amounts cover the singular "real", a value with cents and a round million, which
  // Portuguese words as "milhão de reais".
  for (auto [numero, valor] : {std::pair{"NP-1", 1.0}, std::pair{"NP-2", 1234.56}, std::pair{"NP-3", 1000000.0}}) {
    const int k = Titulo({.valor = valor, .vencimento = vencimento});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :n, DATA_EMISSAO = :e WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"n", std::string(numero)}, {"e", emissao}, {"k", k}});
    notas.push_back(k);
  }
  // Note 1 refers to two settled titles; the others to none.
  for (auto [seq, valor] : {std::pair{1, 600.0}, std::pair{2, 400.0}}) {
    const int t = Titulo({.valor = valor});
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO,"
        " VALOR_LIQUIDO, DATA) VALUES (:s, :t, :v, :v, :d)",
        {{"s", seq}, {"t", t}, {"v", valor}, {"d", hoje}});
    // One number serves as the link's own id and as ID_RECEBIMENTO_TITULO. The insert above does
    // not set that column, so the link counts on the receipts having ids 1 and 2 in insertion
    // order.
    Sql("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_NOTA (ID_LINK_RECEBIMENTO_NOTA, SEQUENCIAL_TITULO_RECEBER,"
        " ID_RECEBIMENTO_TITULO) VALUES (:s, :n, :s)",
        {{"s", seq}, {"n", notas[0]}});
  }
  // The report takes its titles from key list 0, not from an argument, so the list is emptied
  // before the three notes go in.
  LimpaClausulaIn(0);
  for (int k : notas) InsereClausulaIn(0, TVariant::Float(k));

  const report::Documento d = nota_promissoria::Gera();
  // The text dump says nothing of the page size, hence the separate check in points.
  EXPECT_NEAR(d.larguraPt, 210.08 * report::kPontosPorMm, 0.01);
  EXPECT_NEAR(d.alturaPt, 137.58 * report::kPontosPorMm, 0.01);
  const std::string texto = TextoDasPaginas(d);
  const QString arquivo = QStringLiteral(TALVO_SOURCE_DIR "/finance/tests/fixtures/nota_promissoria.txt");
  // When rewriting is asked for, the comparison below reads back what was just written and cannot
  // fail on content, so the changed file itself has to be read.
  if (qEnvironmentVariable("TALVO_UPDATE_GOLDEN") == QLatin1String("1")) {
    // This inner f closes at the end of the block, which flushes the text before the same path is
    // opened for reading.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(texto));
  }
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden file missing; run with TALVO_UPDATE_GOLDEN=1 and review it";
  // Neither open uses text mode, so bytes are compared as they stand and a golden file with CRLF
  // line ends would differ.
  EXPECT_EQ(texto, f.readAll().toStdString());
  // The report page's preview of the same notes, as the clerk sees the first.
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == QLatin1String("1")) {
    // The handler stands in for showing the preview, and the previous one is kept so that it can
    // be put back after the print.
    const auto antes = report::DefineExibicaoPreview([](report::JanelaPreview& janela) {
      janela.resize(1000, 720);
      janela.EscolheZoom(1);  // the whole page
      EXPECT_TRUE(ui::GrabToPng(&janela, TALVO_SOURCE_DIR "/docs/screens/TF_RRelatorioNotaPromissoria.png"));
    });
    ImprimeNotasPromissorias();
    report::DefineExibicaoPreview(antes);
  }
}

TEST_F(NotaPromissoria, WordsFillTheirLinesWithStars) {
  const report::Fonte fonte;  // the notes' labels: DejaVu Sans 9 by default
  struct Caso {
    const char* texto;
    bool cabeNaPrimeira;
  };
  for (const Caso& c : {Caso{"um real", true},
                        Caso{"um milhão de reais e noventa e nove centavos de um valor que não cabe numa linha só do "
                             "formulário da nota",
                             false}}) {
    const auto [l1, l2] = nota_promissoria::QuebraExtenso(c.texto, fonte, 60, 40);
    const QString primeira = QString::fromStdString(l1), segunda = QString::fromStdString(l2);
    // Sections 0 to 1 are the first two words, "um real" or "um milhão", so the first line must
    // begin with the amount itself.
    EXPECT_TRUE(primeira.startsWith(QString::fromStdString(c.texto).section(' ', 0, 1))) << l1;
    EXPECT_LE(report::LarguraTexto(fonte, primeira), 60 * report::kPontosPorMm);
    EXPECT_LE(report::LarguraTexto(fonte, segunda), 40 * report::kPontosPorMm);
    if (c.cabeNaPrimeira) {
      // Words, then stars to the end of each line: one more " *" would not fit.
      EXPECT_TRUE(primeira.endsWith(QStringLiteral(" *"))) << l1;
      // Together with the upper limit above, this pins the exact number of stars: the line fits in
      // 60 mm, but not with one more.
      EXPECT_GT(report::LarguraTexto(fonte, primeira + QStringLiteral(" *")), 60 * report::kPontosPorMm) << l1;
      EXPECT_TRUE(segunda.trimmed().startsWith(QStringLiteral("*"))) << "only stars: " << l2;
      EXPECT_GT(report::LarguraTexto(fonte, segunda + QStringLiteral(" *")), 40 * report::kPontosPorMm) << l2;
    } else {
      // Stars may close the second line but not open it, since the words left over from the first
      // come before them.
      EXPECT_FALSE(segunda.trimmed().startsWith(QStringLiteral("*"))) << "the words go on: " << l2;
    }
  }
  EXPECT_EQ(nota_promissoria::VencimentoPorExtenso(db::EncodeDate(2027, 3, 5)),
            "cinco dia(s) do mês de Março do ano de dois mil e vinte e sete");
}

// The report page reads the keys when its query is opened (not when it is laid out), and the
// callers' print creates it, previews it and frees it when the preview closes.
TEST_F(NotaPromissoria, TheReportPageReadsItsKeysWhenOpenedAndGoesWithItsPreview) {
  const int primeiro = Titulo({.valor = 150.0}), segundo = Titulo({.valor = 275.5});
  // Numbers built from the key let the page text tell which title was read.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NP-' || SEQUENCIAL_TITULO_RECEBER");
  auto numeros = [](const report::Documento& d) {
    std::vector<std::string> r;
    for (const auto& p : d.paginas)
      for (const report::Item& i : p.itens)
        if (i.texto.startsWith(QStringLiteral("NP-"))) r.push_back(i.texto.toStdString());
    return r;
  };
  const std::string np1 = "NP-" + std::to_string(primeiro), np2 = "NP-" + std::to_string(segundo);
  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Float(primeiro));
  auto* relatorio = new TF_RRelatorioNotaPromissoria(nullptr);
  EXPECT_EQ(relatorio->Name(), "F_RRelatorioNotaPromissoria");
  relatorio->AbreRelatorio();
  // The list is changed between opening and layout on purpose: Prepara must still show the first
  // title until AbreRelatorio runs again.
  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Float(segundo));
  EXPECT_EQ(numeros(relatorio->Prepara()), std::vector<std::string>{np1}) << "read when opened";
  relatorio->AbreRelatorio();
  EXPECT_EQ(numeros(relatorio->Prepara()), std::vector<std::string>{np2}) << "opened again, the keys of now";
  ui::Free(relatorio);

  // The list is not cleared here, so it holds segundo and now primeiro, which gives the two pages
  // expected below.
  InsereClausulaIn(0, TVariant::Float(primeiro));
  // Starting at -1 tells a handler that never ran from a preview without pages.
  int paginas = -1;
  std::string nome;
  const auto antes = report::DefineExibicaoPreview([&](report::JanelaPreview& janela) {
    // The global pointer is read while the preview is up; after the print it must be null again.
    nome = F_RRelatorioNotaPromissoria ? F_RRelatorioNotaPromissoria->Name() : "";
    paginas = janela.NumeroPagina()->maximum();
  });
  ImprimeNotasPromissorias();
  report::DefineExibicaoPreview(antes);
  EXPECT_EQ(nome, "F_RRelatorioNotaPromissoria");
  EXPECT_EQ(paginas, 2) << "one note per title under key 0";
  EXPECT_EQ(F_RRelatorioNotaPromissoria, nullptr) << "freed when the preview closed";
}
