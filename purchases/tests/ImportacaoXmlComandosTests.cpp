// The commands beside the import's items: the CT-e mapping learned at the save (one row per save
// and description, in upper case, inside the save's transaction), the day's divergence report and
// "&DANFE" through the document manager (the address from the company's document parameters, a new
// file per download, only what arrived opened).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "NotaEntradaFixture.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;

const char* const kChave = "50270113320456000180550010000063201000063205";

std::string LeArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ImportacaoXmlComandos : public NotaEntradaFixture {
protected:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    imp = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V3, module_.Database1);
    imp->CodigoEmpresa = 1;
  }
  void TearDown() override {
    imp.reset();
    NotaEntradaFixture::TearDown();
  }

  // The save's item insert as it stands after running for one item: its parameters hold the item.
  void Item(const std::string& descricao, double material) {
    db::MemTable& t = imp->RxMemoryData;
    t.Append();
    ImportacaoXml::PoeTexto(t.FieldByName("ProdutoDescricao"), descricao);
    t.Post();
    insere.SQL().SetText(
        "SELECT :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_SITUACAO_TRIBUTARIA, :ALIQUOTA_ICMS_NFE,"
        " :SITUACAO_TRIBUTARIA_IPI, :ALIQUOTA_IPI_NFE, :SITUACAO_TRIBUTARIA_PIS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS FROM DUAL");
    insere.ParamByName("CODIGO_MATERIAL").SetAsFloat(material);
    insere.ParamByName("CODIGO_UNIDADE_MEDIDA").SetAsString("SV");
    insere.ParamByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("090");
    insere.ParamByName("ALIQUOTA_ICMS_NFE").SetAsFloat(12);
    insere.ParamByName("SITUACAO_TRIBUTARIA_IPI").SetAsString("03");
    insere.ParamByName("ALIQUOTA_IPI_NFE").SetAsFloat(0);
    insere.ParamByName("SITUACAO_TRIBUTARIA_PIS").SetAsString("50");
    insere.ParamByName("ALIQUOTA_PIS").SetAsFloat(1.65);
    insere.ParamByName("ALIQUOTA_COFINS").SetAsFloat(7.6);
  }

  // "category description material unit icms rate ipi rate pis pis% cofins%;" of the stored rows.
  std::string Parametros() {
    std::string s;
    auto st = session->Prepare(
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS,"
        " ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS"
        " FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY ID_PARAMETRO_IMPORT_XML_CTE");
    while (st.Step()) {
      for (int i = 0; i < 11; ++i) s += (i ? " " : "") + (st.Column(i).IsNull() ? "-" : st.Column(i).AsString());
      s += ";";
    }
    return s;
  }

  std::unique_ptr<ImportacaoXml> imp;
  db::Query insere;
};

TEST_F(ImportacaoXmlComandos, ACteItemIsLearnedOncePerSaveInUpperCaseAndNeverTwice) {
  imp->FSeqCategoriaEntrada = db::Value(13);
  const std::string linha = " SV 090 12 03 0 50 1.65 7.6;";

  // An item the mapping found no row for: stored with the statement's values, in upper case.
  Item("Frete peso", 701);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Parametros(), "13 FRETE PESO 701" + linha);
  EXPECT_TRUE(imp->ParametroCteGravado);

  // Another description in the same save: the guard stops it.
  Item("Pedagio", 702);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Parametros(), "13 FRETE PESO 701" + linha);

  // The next save learns again; a description already stored (any case) is not stored twice.
  imp->ParametroCteGravado = false;  // what the save's preparation does at each attempt
  Item("frete PESO", 709);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Parametros(), "13 FRETE PESO 701" + linha);
  EXPECT_FALSE(imp->ParametroCteGravado);
  Item("Pedagio", 702);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Parametros(), "13 FRETE PESO 701" + linha + "13 PEDAGIO 702" + linha);

  // The same description in another category is that category's own.
  imp->ParametroCteGravado = false;
  imp->FSeqCategoriaEntrada = db::Value(14);
  Item("Frete peso", 703);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Parametros(), "13 FRETE PESO 701" + linha + "13 PEDAGIO 702" + linha + "14 FRETE PESO 703" + linha);
}

TEST_F(ImportacaoXmlComandos, AnItemTheMappingFoundAParameterForStoresNothing) {
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL) VALUES (50, 13, 'OUTRO SERVICO', 701)");
  imp->FSeqCategoriaEntrada = db::Value(13);
  // The search left its row open (for this item, whatever the clerk changed afterwards).
  imp->Q_BuscaParametroImport.SetDatabase(&module_.Database1);
  imp->Q_BuscaParametroImport.SQL().SetText(
      "SELECT * FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE WHERE ID_PARAMETRO_IMPORT_XML_CTE = 50");
  imp->Q_BuscaParametroImport.Open();
  Item("Frete peso", 701);
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE").AsInteger(), 1);
  EXPECT_FALSE(imp->ParametroCteGravado);
  // Left empty by the search: the item is learned.
  imp->Q_BuscaParametroImport.Close();
  imp->Q_BuscaParametroImport.SQL().SetText(
      "SELECT * FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE WHERE ID_PARAMETRO_IMPORT_XML_CTE = 0");
  imp->Q_BuscaParametroImport.Open();
  imp->gravaParametrosCte(insere);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE").AsInteger(), 2);
}

TEST_F(ImportacaoXmlComandos, TheLearnedRowGoesWithTheSavesTransaction) {
  imp->FSeqCategoriaEntrada = db::Value(13);
  Item("Frete peso", 701);
  module_.Database1.StartTransaction();
  imp->gravaParametrosCte(insere);
  EXPECT_TRUE(module_.Database1.InTransaction()) << "the insert commits nothing";
  module_.Database1.Rollback();
  EXPECT_EQ(Parametros(), "");
  // The failed save's next attempt learns it again.
  imp->ParametroCteGravado = false;
  module_.Database1.StartTransaction();
  imp->gravaParametrosCte(insere);
  module_.Database1.Commit();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE").AsInteger(), 1);
  // A statement without the item's values fails to the save and leaves the guard as it was.
  imp->ParametroCteGravado = false;
  Item("Pedagio", 702);
  db::Query semValores;
  semValores.SQL().SetText("SELECT :CODIGO_MATERIAL FROM DUAL");
  EXPECT_ANY_THROW(imp->gravaParametrosCte(semValores));
  EXPECT_FALSE(imp->ParametroCteGravado);
}

// --- divergence report ---------------------------------------------------------------------------

class ImportacaoXmlDivergencias : public ImportacaoXmlComandos {
protected:
  int Mostra() {
    int previews = 0;
    dialogs->On("TF_Preview", [&](ui::Form&) {
      ++previews;
      return ui::mrCancel;
    });
    imp->ImprimeDivergencias();
    return previews;
  }
  std::string Pagina() { return testing::PrintToString(imp->ppRDivergencia.Paginas().Textos(0)); }
};

TEST_F(ImportacaoXmlDivergencias, ADayWithoutDivergencesStillPrintsHeaderAndFooter) {
  // Another company's divergence and one of yesterday are not today's.
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e não consta')");
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA,"
      " CODIGO_RETORNO_SEFAZ) VALUES (:h, 'CLERK', 'OUTRA', 2, 217), (:o, 'CLERK', 'ONTEM', 1, 217)",
      {{"h", hoje}, {"o", hoje - 0.5}});
  ASSERT_EQ(Mostra(), 1);
  const report::Documento& doc = imp->ppRDivergencia.Paginas();
  ASSERT_EQ(doc.QtePaginas(), 1);
  for (const char* t : {"RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA", "Empresa:", "Data Importação",
                        "Usuário", "Cód. Divergencia", "Descrição Divergencia", "Chave NFe", "Talvo", "Emissão:",
                        "Página 1 de 1"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << Pagina();
  EXPECT_TRUE(doc.PaginaContem(0, "Usuário: " + UsuarioAtual())) << Pagina();
  const std::string empresa = Valor("SELECT RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
  EXPECT_TRUE(doc.PaginaContem(0, empresa)) << Pagina();
  EXPECT_FALSE(doc.PaginaContem(0, "OUTRA"));
  EXPECT_FALSE(doc.PaginaContem(0, "ONTEM"));
  EXPECT_FALSE(doc.PaginaContem(0, "217"));
}

TEST_F(ImportacaoXmlDivergencias, TheDaysRowsAreListedWithTheirDescriptions) {
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e não consta')");
  // At midnight and later in the day; a code without a description is listed too.
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA,"
      " CODIGO_RETORNO_SEFAZ) VALUES (:h, 'CLERK', :k, 1, 217), (:t, 'FISCAL', 'SEM-DESCRICAO', 1, 999)",
      {{"h", hoje}, {"t", hoje + 0.75}, {"k", kChave}});
  ASSERT_EQ(Mostra(), 1);
  const report::Documento& doc = imp->ppRDivergencia.Paginas();
  const std::string dia = db::FormatDateTime("dd/mm/yyyy", hoje);
  for (const std::string& t : {dia, std::string("CLERK"), std::string("217"), std::string("NF-e não consta"),
                               std::string(kChave), std::string("FISCAL"), std::string("999"),
                               std::string("SEM-DESCRICAO")})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << Pagina();
}

// --- DANFE ---------------------------------------------------------------------------------------

class ImportacaoXmlDanfe : public ImportacaoXmlComandos {
protected:
  void SetUp() override {
    ImportacaoXmlComandos::SetUp();
    servico = std::make_unique<edoc::test::FakeManagerService>();
    servico->setCredentials("edoc", "segredo");  // the list's client authenticates
    setenv("TALVO_XML_SENHA", "segredo", 1);
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
        " EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'SERRAAZUL', 'edoc', '|')",
        {{"p", servico->port()}});
    imp->nChaveAcesso = kChave;
  }
  std::unique_ptr<edoc::test::FakeManagerService> servico;
};

TEST_F(ImportacaoXmlDanfe, ThePdfOfTheKeyComesFromTheCompanysServiceIntoANewFile) {
  const std::string a = imp->BaixaDanfe();
  ASSERT_FALSE(a.empty());
  const edoc::test::ManagerRequest r = servico->last("/ManagerAPIWeb/nfe/imprime");
  EXPECT_EQ(r.query, std::string("ChaveNota=") + kChave + "&Url=1");
  EXPECT_NE(r.cookie.find("grupo=SERRAAZUL"), std::string::npos) << r.cookie;
  EXPECT_EQ(QFileInfo(QString::fromStdString(a)).fileName().toStdString(), std::string(kChave) + ".pdf");
  EXPECT_EQ(LeArquivo(a).rfind("%PDF", 0), 0u);
  // A second DANFE of the key is a file of its own: the first is left as it was.
  const std::string b = imp->BaixaDanfe();
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(a)));
  for (const std::string& f : {a, b}) QDir(QFileInfo(QString::fromStdString(f)).absolutePath()).removeRecursively();
}

TEST_F(ImportacaoXmlDanfe, AnEmptyKeyIsRefusedAndAFailedServiceReachesTheClerk) {
  for (const char* chave : {"", "   "}) {
    imp->nChaveAcesso = chave;
    messages->ExpectDlg("Chave de acesso não informada! Não é possível obter o DANFE.", ui::mtWarning, ui::mbOK);
    EXPECT_EQ(imp->BaixaDanfe(), "");
    messages->VerifyDone();
  }
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/imprime"), 0) << "nothing asked for an empty key";
  imp->nChaveAcesso = kChave;
  // The service's own error reply and a service that is down are errors, not an empty DANFE.
  servico->setErro("/ManagerAPIWeb/nfe/imprime", "EspdManNFeHandleNotFoundException", "Nota não encontrada");
  EXPECT_THROW(imp->BaixaDanfe(), net::ManagerEdocExcecao);
  servico->setErro("/ManagerAPIWeb/nfe/imprime", "", "");
  servico->setFora(true);
  EXPECT_THROW(imp->BaixaDanfe(), net::ManagerEdocError);
  servico->setFora(false);
  // A company without document parameters is told what is missing.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_HOST = NULL");
  try {
    imp->BaixaDanfe();
    ADD_FAILURE() << "no host";
  } catch (const net::ManagerEdocError& e) {
    EXPECT_STREQ(e.what(), net::ManagerEdocClient::kHostNaoConfigurado);
  }
}

TEST_F(ImportacaoXmlDanfe, BothScreensOpenOnlyThePdfThatArrived) {
  for (const bool v2 : {false, true}) {
    SCOPED_TRACE(v2 ? "NF-e 3.10 screen" : "NF-e 4.00 screen");
    auto shell = std::make_shared<sys::ShellRecorder>();
    sys::ShellScope escopo(shell);
    compras::TelaImportacaoXml* tela =
        v2 ? static_cast<compras::TelaImportacaoXml*>(ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(app.get()))
           : ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
    tela->modelo.CodigoEmpresa = 1;
    tela->modelo.nChaveAcesso = kChave;
    servico->on("GET", "/ManagerAPIWeb/nfe/imprime", [this](const edoc::test::ManagerRequest&) {
      return servico->url() + "/ManagerAPIWeb/arquivos/" + kChave + ".pdf";
    });
    tela->btnPreview->Click();
    ASSERT_EQ(shell->calls.size(), 1u);
    const std::string aberto = shell->calls[0].target;
    EXPECT_EQ(shell->calls[0].action, "open");
    EXPECT_EQ(LeArquivo(aberto).rfind("%PDF", 0), 0u);

    // An older DANFE of the key lies where the download would have gone: a failed download opens nothing.
    QFile antigo(QDir::tempPath() + "/" + kChave + ".pdf");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("%PDF antigo");
    antigo.close();
    servico->on("GET", "/ManagerAPIWeb/nfe/imprime",
                [](const edoc::test::ManagerRequest&) { return std::string("http://127.0.0.1:1/sumiu.pdf"); });
    tela->btnPreview->Click();
    EXPECT_EQ(shell->calls.size(), 1u) << "nothing opened";
    antigo.remove();
    QDir(QFileInfo(QString::fromStdString(aberto)).absolutePath()).removeRecursively();
    ui::Free(tela);
  }
}

}  // namespace
}  // namespace nota_entrada_teste
