// Spreadsheet export read back from the XLSX package: sheet name, header row
// of display names, numbers as numbers, dates as date cells, texts as texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/db/DelphiDate.h"
#include "platform/office/Pdf.h"
#include "platform/office/Planilha.h"
#include "platform/office/testing/LeituraXlsx.h"

namespace office {
namespace {

class Planilha : public ::testing::Test {
protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      GTEST_SKIP() << "unzip is not installed (scripts/install-deps)";
  }
  QTemporaryDir dir_;
};

TEST_F(Planilha, TableToXlsxKeepsDisplayNamesAndKinds) {
  using report::TipoCampo;
  report::TabelaMemoria t({{"CODIGO", TipoCampo::Inteiro, "Código"},
                           {"NOME", TipoCampo::Texto, "Razão Social"},
                           {"EMISSAO", TipoCampo::Data, "Emissão"},
                           {"ALTERADO", TipoCampo::DataHora, "Alterado em"},
                           {"VALOR", TipoCampo::Numero},
                           {"CEP", TipoCampo::Texto, "CEP"}});
  const double emissao = db::EncodeDate(2026, 3, 15);
  const double alterado = db::EncodeDateTime({2026, 3, 16, 9, 45, 0, 0});
  t.Adiciona({int64_t{17}, "AÇOUGUE SÃO JOSÉ & FILHOS <LTDA>", emissao, alterado, 1234.56, "01310100"});
  t.Adiciona({int64_t{18}, db::Value(), db::Value(), db::Value(), db::Value(), "0"});
  const QString arquivo = dir_.filePath(QStringLiteral("grid.xlsx"));
  ExportaPlanilha(t, arquivo.toStdString());

  const QString livro = testing::ParteXlsx(arquivo, QStringLiteral("xl/workbook.xml"));
  EXPECT_TRUE(livro.contains(QString::fromUtf8("<sheet name=\"Relatório\""))) << livro.toStdString();
  const auto c = testing::CelulasXlsx(arquivo);
  const auto formatos = testing::FormatosXlsx(arquivo);
  auto formato = [&](const QString& ref) { return formatos.at(static_cast<size_t>(c.at(ref).estilo.toInt())); };

  const QStringList cabecalho = {QString::fromUtf8("Código"), QString::fromUtf8("Razão Social"),
                                 QString::fromUtf8("Emissão"), QStringLiteral("Alterado em"),
                                 QStringLiteral("VALOR"), QStringLiteral("CEP")};
  for (int i = 0; i < cabecalho.size(); ++i) {
    const QString ref = QChar('A' + i) + QStringLiteral("1");
    EXPECT_EQ(c.at(ref).tipo, QStringLiteral("s"));
    EXPECT_EQ(c.at(ref).valor, cabecalho[i]);
  }
  EXPECT_EQ(c.at(QStringLiteral("A2")).tipo, QString());  // a number
  EXPECT_EQ(c.at(QStringLiteral("A2")).valor, QStringLiteral("17"));
  EXPECT_EQ(c.at(QStringLiteral("B2")).valor, QString::fromUtf8("AÇOUGUE SÃO JOSÉ & FILHOS <LTDA>"));
  EXPECT_EQ(c.at(QStringLiteral("C2")).tipo, QString());
  EXPECT_EQ(c.at(QStringLiteral("C2")).valor.toDouble(), emissao);  // 46096 = 15/03/2026
  EXPECT_EQ(formato(QStringLiteral("C2")), QStringLiteral("dd/mm/yyyy"));
  EXPECT_NEAR(c.at(QStringLiteral("D2")).valor.toDouble(), alterado, 1e-9);
  EXPECT_EQ(formato(QStringLiteral("D2")), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
  EXPECT_EQ(c.at(QStringLiteral("E2")).valor, QStringLiteral("1234.56"));
  EXPECT_EQ(c.at(QStringLiteral("F2")).tipo, QStringLiteral("s"));  // digits in a text column stay text
  EXPECT_EQ(c.at(QStringLiteral("F2")).valor, QStringLiteral("01310100"));
  // Nulls leave their cells empty.
  EXPECT_EQ(c.count(QStringLiteral("B3")), 0u);
  EXPECT_EQ(c.count(QStringLiteral("C3")), 0u);
  EXPECT_EQ(c.at(QStringLiteral("F3")).valor, QStringLiteral("0"));
}

TEST_F(Planilha, AFileThatCannotBeWrittenIsReportedNotLeftHalfDone) {
  report::TabelaMemoria t({{"A", report::TipoCampo::Texto}});
  t.Adiciona({"x"});
  const std::string caminho = dir_.filePath(QStringLiteral("nao/existe/grid.xlsx")).toStdString();
  try {
    ExportaPlanilha(t, caminho);
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const ErroArquivo& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar a planilha " + caminho + ": ", 0), 0u) << e.what();
  }
  const std::string nomeRuim = dir_.filePath(QStringLiteral("ruim.xlsx")).toStdString();
  EXPECT_THROW(ExportaPlanilha(t, nomeRuim, "Relatório [1]"), ErroArquivo);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(nomeRuim)));
}

}  // namespace
}  // namespace office
