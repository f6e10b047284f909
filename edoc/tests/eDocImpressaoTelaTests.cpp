// The managers' "Imprime", "Preview" and "Certificados" on the pages and
// through the service: the requests of each kind, the NF-e printer and PDF
// modes and the preview on the service screen, the native NFS-e page through
// the company's service, manifests on the service, the received documents,
// the certificate dialog of the print subsystem, and the conference reports.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "edoc/U_eDocConferencia.h"
#include "edoc/U_eDocImpressaoServico.h"
#include "edoc/U_eDocImpressaoTela.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/report/Pintura.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Testing.h"

namespace edoc::test {
namespace {

using edocimpressao::Documento;
using edocimpressao::Especie;
using edocimpressao::MotorImpressaoServico;

// The paths are compared as exact text, with no service running. Order and spelling of the
// parameters differ from kind to kind (`Url` or `url`, `Impressora` or `impressora`), so a change
// to one kind must not leak into another.
TEST(ImpressaoServico, TheRequestOfEachKind) {
  Documento d;
  d.chave = "50261211222333000181550010000050011000000010";
  d.numero = "105";
  d.serie = "1";
  const std::string k = d.chave;
  struct Caso {
    Especie especie;
    // The expected print path and PDF path. An empty `pdf` marks a kind that has no PDF request
    // and must throw instead.
    std::string impressora, impressao, pdf;
  };
  // Names travel percent-encoded, so "EPSON CX4" becomes EPSON%20CX4. NFS-e is the one kind that
  // also sends the city, the RPS number and the series.
  const std::vector<Caso> casos = {
      {Especie::NFe, "EPSON CX4",
       "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&Impressora=EPSON%20CX4&ModoImpressao=Impressora&quantidade=1&Url=0",
       "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&url=1&ModoImpressao=PDF"},
      {Especie::NFSe, "",
       "/ManagerAPIWeb/nfse/imprime?NomeCidade=Campo%20Grande&NumRPS=105&SerieRPS=1&ChaveNota=" + k +
           "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0",
       "/ManagerAPIWeb/nfse/imprime?NomeCidade=Campo%20Grande&NumRPS=105&SerieRPS=1&ChaveNota=" + k + "&url=1"},
      // The service prints a CT-e on its own printer, whatever the screen chose.
      {Especie::CTe, "HP", "/ManagerAPIWeb/cte/imprime?ChaveNota=" + k + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1",
       "/ManagerAPIWeb/cte/imprime?ChaveNota=" + k + "&url=1"},
      {Especie::MDFe, "HP", "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + k + "&Impressora=HP&ModoImpressao=Impressora&quantidade=1&Url=0",
       ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(MotorImpressaoServico::CaminhoImpressao(d, c.especie, "Campo Grande", c.impressora), c.impressao);
    if (c.pdf.empty())
      EXPECT_THROW(MotorImpressaoServico::CaminhoPdf(d, c.especie, "Campo Grande"), std::runtime_error);
    else
      EXPECT_EQ(MotorImpressaoServico::CaminhoPdf(d, c.especie, "Campo Grande"), c.pdf);
  }
}

// Load list 10 holds one authorised note (101, number 5001) and one still in typing (102, number
// 5002), so each run has something to print and something to turn away. What would reach the
// system's shell goes into `shell` and what would reach a printer into `impressos`.
class ImpressaoTela : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    shell = std::make_shared<sys::ShellRecorder>();
    // The former shell is kept, because the replacement holds for the whole process and not just
    // for this fixture.
    anteriorShell = sys::SetShell(shell);
    // The document is copied, so tests can examine it after the screen that made it has closed.
    anteriorImpressao = report::DefineImpressao([this](const report::Documento& d, const std::string&, int) {
      impressos.push_back(d);
    });
    Romaneio(10);
    Nota(101, 10, 5001, "A");
    Nota(102, 10, 5002, "D");
  }
  void TearDown() override {
    report::DefineImpressao(anteriorImpressao);
    sys::SetShell(anteriorShell);
    ManagerScreenTest::TearDown();
  }
  std::string ChaveNota(int id) {
    return session->QueryValue("SELECT CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}})
        .AsString();
  }
  // The load list's page of the screen shown, every note ticked; `acao` runs on it.
  template <class Tela>
  void NoRomaneio(Tela* f, const std::function<void()>& acao) {
    // Works for both manager screens: the handler is registered under the class name of the one
    // given. All notes are ticked before `acao`, and the progress lines are added to `log` after
    // it, while the screen is still shown.
    Lista(10);
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->b_SelecionarTodos->Click();
      acao();
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }
  // The file name without its folder. Tests check only how it starts, since the rest and the
  // folder may vary.
  std::string Arquivo(const sys::ShellRecorder::Call& c) {
    return QFileInfo(QString::fromStdString(c.target)).fileName().toStdString();
  }

  std::shared_ptr<sys::ShellRecorder> shell;
  std::shared_ptr<sys::Shell> anteriorShell;
  report::ImprimeFn anteriorImpressao;
  std::vector<report::Documento> impressos;
  std::string log;
};

// Shown when part of the selection can't be printed: 5002 is named and left out, while 5001 still
// goes ahead.
const std::string kNaoAutorizada =
    "Os Documentos 5002 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"
    "\rOS outros Documentos Selecionados foram impressos!";

TEST_F(ImpressaoTela, ServiceScreenPrintsNFeOnItsPrinterOrThroughOneMergedPdf) {
  ServicoNoAr();
  // The semicolon separates the printers, so item 0 of the box is the service's default and item 1
  // is EPSON CX4.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Impressora Padrão eDoc;EPSON CX4'");
  auto* f = Servico();
  NoRomaneio(f, [&] {
    f->CheckUtilizaImpressaoEdoc->SetChecked(true);
    f->ComboBoxImpressoras->SetItemIndex(1);
    messages->ExpectDlg(kNaoAutorizada, ui::mtWarning, ui::mbOK);
    f->btnImprime->Click();
    // The fake service notes each print as kind, key and printer, joined by bars. Only 101
    // appears.
    EXPECT_EQ(servico->impressos(), std::vector<std::string>{"nfe|" + ChaveNota(101) + "|EPSON CX4"});
    // The first entry is the service's own default printer: no name goes.
    f->ComboBoxImpressoras->SetItemIndex(0);
    // The option changes while the screen is open and the next click already follows it: the
    // document comes as a PDF and is printed from here.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
    messages->ExpectDlg(kNaoAutorizada, ui::mtWarning, ui::mbOK);
    f->btnImprime->Click();
    // The button must be usable again once the run is over, even after a run that ended with a
    // warning.
    EXPECT_TRUE(f->btnImprime->Enabled());
  });
  // Still the single print of the first click. The second one shows up in the shell as one "print"
  // call for one file.
  EXPECT_EQ(servico->impressos().size(), 1u);
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "print");
  EXPECT_EQ(Arquivo(shell->calls[0]).rfind("Danfe", 0), 0u);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shell->calls[0].target)));
  // The documents the screen keeps for itself stand in the user's private folder.
  EXPECT_TRUE(QFileInfo::exists(QDir(QString::fromStdString(sys::PrivateFolder())).filePath(QString::fromStdString(ChaveNota(101) + ".pdf"))));
  // The taxable-unit option went before each print: the notes' items use their own unit.
  int unidade = 0;
  // One mode request is counted per click. The setting belongs to the service, so it has to be
  // sent again before each print in case it was changed in between.
  for (const ManagerRequest& r : servico->requests())
    if (r.path == "/ManagerAPIWeb/nfe/modo" && r.query.rfind("ImprimirUnidadeTributada=", 0) == 0) ++unidade;
  EXPECT_EQ(unidade, 2);
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "ImprimirUnidadeTributada=0");
}

TEST_F(ImpressaoTela, ServicePreviewOpensTheMergedDanfeAndPreviewsTheConferenceOfTheRest) {
  ServicoNoAr();
  // The item is sold by the box and taxed by the kilogram. This difference turns the taxable-unit
  // option to 1 in this test, where the previous one sends 0.
  Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, UNIDADE, "
      "UNIDADE_TRIBUTAVEL) VALUES (1, 101, 1, 'CX', 'KG')");
  auto* f = Servico();
  int paginas = 0;
  // The page count is taken while the preview is open; it stays 0 if the preview never comes.
  dialogs->On("TF_Preview", [&](ui::Form& p) {
    paginas = dynamic_cast<TF_Preview&>(p).ppViewer1->PageCount();
    return ui::mrOk;
  });
  NoRomaneio(f, [&] { f->btnPreviewClick(f->btnPreview); });
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "ImprimirUnidadeTributada=1");
  // Only the authorised note is asked of the service, as a PDF; the count of one shows that 102
  // caused no request.
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/imprime").query,
            "ChaveNota=" + ChaveNota(101) + "&url=1&ModoImpressao=PDF");
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/imprime"), 1);
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "open");
  EXPECT_EQ(Arquivo(shell->calls[0]).rfind("Danfe", 0), 0u);
  // Note 102 went to the conference report through key 5, the list that report reads its documents
  // from.
  EXPECT_EQ(Chave(5), "102");
  EXPECT_EQ(paginas, 1);
  EXPECT_NE(log.find("Realizando download da NF-e 5001 ..."), std::string::npos) << log;
}

TEST_F(ImpressaoTela, NativeNFSePagePrintsAndPreviewsThroughTheCompanysService) {
  ServicoNoAr();
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    f->PageControl1->SetActivePage(f->TabSheetNFSe);
    f->Q_NFSe.Close();
    // The page's query is pointed at note 101 and reopened by hand, so the page has that one
    // document to work on.
    f->Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(101);
    f->Q_NFSe.Open();
    messages->ExpectDlg("Documentos impressos na impressora padrão!", ui::mtInformation, ui::mbOK);
    f->btnImprime->Click();
    f->btnPreview->Click();
    return ui::mrCancel;
  });
  f->gerenciarNFe(101);
  // An NFS-e is recorded by its number rather than its access key, and the empty printer means the
  // default one, as the dialog says.
  EXPECT_EQ(servico->impressos(), std::vector<std::string>{"nfse|5001|"});
  // The preview came after the print, so the last request is the one for the PDF. The city in it
  // is the company's, from the row made in SetUp.
  const ManagerRequest pdf = servico->last("/ManagerAPIWeb/nfse/imprime");
  EXPECT_EQ(pdf.query, "NomeCidade=Campo%20Grande&NumRPS=5001&SerieRPS=1&ChaveNota=" + ChaveNota(101) + "&url=1");
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "open");
  // The copy in the private folder is named after the number, where an NF-e uses its access key.
  EXPECT_TRUE(QFileInfo::exists(QDir(QString::fromStdString(sys::PrivateFolder())).filePath("5001.pdf")));
}

TEST_F(ImpressaoTela, ServiceScreenPrintsTheTickedManifestsAndNamesTheOthers) {
  ServicoNoAr();
  // Both manifests start in typing. Number 61 is then authorised and given a key, so 62 is the one
  // to be refused.
  MDFeDoRomaneio(61, 10);
  MDFeDoRomaneio(62, 10);
  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'A', CHAVE_ACESSO = '50261211222333000181580010000000611000000610' "
      "WHERE ID_MDFE = 61");
  auto* f = Servico();
  NoRomaneio(f, [&] {
    // The tab has to be visible before it can be made the active page.
    f->TabSheetMDFe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetMDFe);
    // Both manifests of the load list ticked.
    f->Q_MDFe.Close();
    // The query is replaced by one whose SEL is the constant 1, so both rows come ticked. It must
    // still return the columns that printing reads, such as the situation and the key.
    f->Q_MDFe.SQL().SetText(
        "SELECT 1 SEL, M.ID_MDFE, M.SERIE, M.NUMERO_MDFE, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.FORMA_EMISSAO "
        "FROM TALVO_FIS.MDFE M WHERE M.SEQUENCIAL_ROMANEIO = 10 ORDER BY M.NUMERO_MDFE");
    f->Q_MDFe.Open();
    messages->ExpectDlg(
        "Os Documentos 62 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"
        "\rOS outros Documentos Selecionados foram impressos!",
        ui::mtWarning, ui::mbOK);
    // The notes of the load list are ticked too, but the active page decides: only the manifest
    // goes to the service.
    f->btnImprime->Click();
  });
  EXPECT_EQ(servico->impressos(), std::vector<std::string>{"mdfe|50261211222333000181580010000000611000000610|"});
}

TEST_F(ImpressaoTela, ServiceCTePagePrintsAndPreviewsWithEachConferenceReport) {
  ServicoNoAr();
  // `ServicoNoAr` gives a date to the NF-e certificate alone, so the one for CT-e is set here.
  servico->setVencimentoCertificado("cte", "31/12/2099 23:59:59");
  const std::string chave = "50261211222333000181570010000008811000008810";
  // A category marked as a manual document is what sends CT-e 82 to a conference report different
  // from that of 83. CT-e 81 is authorised and needs neither.
  Sql("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (1, 'Manual', 1)");
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FECHADO, CHAVE_ACESSO) "
      "VALUES (81, 1, '1', 881, 'A', 1, :c)",
      {{"c", chave}});
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FECHADO, "
      "ID_CATEGORIA_CTE) VALUES (82, 1, '1', 882, 'D', 1, 1)");
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FECHADO) "
      "VALUES (83, 1, '1', 883, 'D', 1)");
  // The CT-e page takes its documents from key 15, not from the load lists of key 14.
  for (int id : {81, 82, 83}) Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, :n)", {{"n", id}});
  std::vector<int> paginas;
  // One entry per preview, in the order they open, so the final check covers both the number of
  // reports and their pages.
  dialogs->On("TF_Preview", [&](ui::Form& p) {
    paginas.push_back(dynamic_cast<TF_Preview&>(p).ppViewer1->PageCount());
    return ui::mrOk;
  });
  auto* f = Servico();
  // `NoRomaneio` opens the load-list page, so this test registers its own handler and ticks the
  // rows itself.
  dialogs->On("TF_eDoc", [&](ui::Form&) {
    f->b_SelecionarTodos->Click();
    messages->ExpectDlg(
        "Os Documentos 882, 883 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"
        "\rOS outros Documentos Selecionados foram impressos!",
        ui::mtWarning, ui::mbOK);
    f->btnImprime->Click();
    f->btnPreview->Click();
    // The two unauthorised documents are split between the reports' lists: the ordinary one under
    // key 5, the hand-typed one under key 25.
    EXPECT_EQ(Chave(5), "83");
    EXPECT_EQ(Chave(25), "82");
    return ui::mrCancel;
  });
  f->gerenciarCTe();
  EXPECT_EQ(servico->impressos(), std::vector<std::string>{"cte|" + chave + "|"});
  EXPECT_EQ(servico->last("/ManagerAPIWeb/cte/imprime").query, "ChaveNota=" + chave + "&url=1");
  ASSERT_EQ(shell->calls.size(), 1u);
  // The PDFs of a CT-e run have their own file prefix, "Dactes", where NF-e uses "Danfe".
  EXPECT_EQ(Arquivo(shell->calls[0]).rfind("Dactes", 0), 0u);
  // DacteConferencia for the normal one, then ppRCT for the one typed by hand.
  EXPECT_EQ(paginas, (std::vector<int>{1, 1}));
}

TEST_F(ImpressaoTela, AReceivedDocumentIsPreviewedAndPrintedThroughTheService) {
  ServicoNoAr();
  const std::string chave = "35261299888777000166550010000043211000043210";
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, CODIGO_EMPRESA, NOTA_ENTRADA, "
      "ESPECIE, CHAVE_ACESSO_NFE, IMPORTADA) VALUES (900, 900, 1, 4321, 'NFE', :c, 1)",
      {{"c", chave}});
  auto* f = Nativo();
  // The screen isn't shown in this test. The identifier of the calling screen and the open query
  // with invoice 900 are what the two buttons work from.
  f->vIdentificador = "Ex_F_Nota_Entrada_Novo";
  f->Q_NotasDestinadas.ParamByName("ID_NOTA_FISCAL").SetAsInteger(900);
  f->Q_NotasDestinadas.Open();
  f->btnPreview->Click();
  // The log is compared whole, so the texts must match letter for letter and no further line may
  // appear.
  EXPECT_EQ(f->RichProgresso->Lines(),
            (std::vector<std::string>{"Buscando documento eletrônico...", "Realizando download da NF-e 4321 ...",
                                      "Donwload realizado com sucesso, abrindo arquivo ..."}));
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(Arquivo(shell->calls[0]).rfind("Danfe", 0), 0u);
  messages->ExpectDlg("Documento impresso na impressora padrão!", ui::mtInformation, ui::mbOK);
  f->btnImprime->Click();
  EXPECT_EQ(servico->impressos(), std::vector<std::string>{"nfe|" + chave + "|"});
  // The service's error is written in red and nothing else happens.
  servico->setErro("/ManagerAPIWeb/nfe/imprime", "EspdManNFeHandleNotFoundException", "Nota não encontrada");
  // The same button is clicked again, now with the service answering with an error.
  f->btnImprime->Click();
  const auto linhas = f->RichProgresso->Lines();
  // Guards the two checks that follow: `back()` and the index size - 1 both need at least one
  // line.
  ASSERT_FALSE(linhas.empty());
  EXPECT_NE(linhas.back().find("Nota não encontrada"), std::string::npos) << linhas.back();
  EXPECT_EQ(f->RichProgresso->LineColor(static_cast<int>(linhas.size()) - 1), QColor(255, 0, 0));
  // The one call is the earlier preview; the failed print added none.
  EXPECT_EQ(shell->calls.size(), 1u);
}

// Takes the place of the certificate dialog and notes which invoice each run was for. It writes to
// a vector owned by the test, which has to outlive it.
class DialogoFalso : public edocimpressao::DialogoCertificado {
public:
  explicit DialogoFalso(std::vector<int64_t>& vistos) : vistos_(vistos) {}
  void Executa(ui::Component* dono, const edocimpressao::NotaCertificado& nota) override {
    // The run must supply an owner for the dialog and the company's name; an empty name would mean
    // the note was not fully loaded.
    EXPECT_NE(dono, nullptr);
    EXPECT_FALSE(nota.nomeEmpresa.empty());
    vistos_.push_back(nota.sequencialNotaSaida);
  }

private:
  std::vector<int64_t>& vistos_;
};

// Three stages in one showing of the screen: a note in typing stops the whole run, then with no
// dialog installed the user is told the function isn't available, and with one installed it is
// opened for each note.
TEST_F(ImpressaoTela, CertificadosOpensTheDialogForEachAuthorisedNoteOrSaysItIsNotAvailable) {
  auto* f = Nativo();
  std::vector<int64_t> vistos;
  NoRomaneio(f, [&] {
    // A typing note among the ticked ones refuses the run.
    messages->ExpectDlg(
        "Não é permitido a impressão dos Documentos da(s) nota(s) 5002 pois somente é permitido a impressão de "
        "Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ",
        ui::mtWarning, ui::mbOK);
    // Called directly and not through the button, so that the exception which aborts the run can
    // be seen here.
    EXPECT_THROW(edocimpressao::CertificadosFacade(*f), ui::EAbort);
    // With 102 authorised both ticked notes qualify, and the run gets past the check.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    messages->ExpectDlg(TextoFuncaoNaoDisponivel("Certificados"), ui::mtInformation, ui::mbOK);
    f->BtnCertificados->Click();
    // The factory refers to the local `vistos` and stays installed until replaced, hence the
    // return to the former one right after the click.
    auto anterior = edocimpressao::DefineDialogoCertificado([&] { return std::make_unique<DialogoFalso>(vistos); });
    f->BtnCertificados->Click();
    edocimpressao::DefineDialogoCertificado(anterior);
  });
  // Both notes, each once, in the order of the list.
  EXPECT_EQ(vistos, (std::vector<int64_t>{101, 102}));
}

// --- the conference reports -------------------------------------------------------------------

class Conferencia : public ImpressaoTela {
protected:
  void SetUp() override {
    ImpressaoTela::SetUp();
    // The logo is a flat colour with letters in the middle only. Tests can therefore sample a
    // pixel away from the centre and compare the colour exactly.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(150, 20, 30));
    {
      // The inner block ends the painter before the image is saved; an image shouldn't be read out
      // while a painter is still active on it.
      QPainter p(&logo);
      p.setPen(Qt::white);
      p.drawText(logo.rect(), Qt::AlignCenter, "FT");
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    // Stored as the bytes of a PNG, which the reports have to decode themselves.
    Sql("UPDATE TALVO_FIS.EMPRESA SET LOGOTIPO = :l, INSCRICAO_ESTADUAL = '283456789', ENDERECO = 'Av. das Indústrias', "
        "NUMERO = '1500' WHERE CODIGO_EMPRESA = 1",
        {{"l", db::Blob(png.begin(), png.end())}});
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // Note 102 gets full data because it is the one not authorised, the kind that goes to
    // conference.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = 'VENDA DE MERCADORIA', CNPJ_CPF_DEST = '98765432000110', "
        "LOGRADOURO_DEST = 'Rua do Comércio', NUMERO_DEST = '45', BAIRRO_DEST = 'Centro', MUNICIPIO_DEST = 'Dourados', "
        "UF_DEST = 'MS', TOTAL_PRODUTOS = 1500.5, VALOR_TOTAL = 1500.5, BASE_CALCULO_ICMS = 1500.5, VALOR_ICMS = 180.06, "
        "QUANTIDADE_VOLUMES = 12, ESPECIE_VOLUMES = 'CAIXA', PESO_LIQUIDO = 240, PESO_BRUTO = 252.5, "
        "INFORMACOES_COMPLEMENTARES = 'Pedido 102 - entrega na doca 3' WHERE ID_NOTA_FISCAL = 102");
    // The figures agree: 40 kg at 37.5125 make 1500.5, the total of the note.
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
        "DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES "
        "(1, 102, 1, '1001', 'PICANHA BOVINA RESFRIADA', '02013000', '5101', 'KG', 40, 37.5125, 1500.5)");
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA) VALUES (1, 102, '5002/1', :d, 1500.5, 1)",
        {{"d", 46030.0}});
    // This second title is worth zero and is there to be left out of the report's duplicates.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA) VALUES (2, 102, '5002/2', :d, 0, 1)",
        {{"d", 46060.0}});
    // Key 5 is the list read by the ordinary conference reports, so each test here starts with
    // note 102 in it.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 102)");
  }
};

TEST_F(Conferencia, TheNoteReportShowsItsDataItemsAndDuplicatesAboveZeroWithTheLogo) {
  edocimpressao::RelatorioConferencia rel(edocimpressao::Conferencia::NFe);
  ASSERT_TRUE(rel.TemDocumentos());
  const report::Documento& d = rel.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  // The title is looked up word by word. Values are expected in Brazilian form, 1500.5 as
  // 1.500,50.
  for (const char* t : {"Documento", "para", "Conferência", "Frigorífico Teste Ltda", "Mercado Central",
                        "VENDA DE MERCADORIA", "PICANHA BOVINA RESFRIADA", "1.500,50", "5002/1", "CAIXA",
                        "Pedido 102 - entrega na doca 3"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;
  EXPECT_FALSE(d.PaginaContem(0, "5002/2"));
  EXPECT_FALSE(d.PaginaContem(0, "Cancelado"));
  // Page sizes are in points, 72 to the inch, and the picture has 96 pixels to the inch, so 72
  // points become 96 pixels.
  QImage pagina(int(d.larguraPt * 96 / 72), int(d.alturaPt * 96 / 72), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    QPainter painter(&pagina);
    report::PintaPagina(painter, d, 0, 96);
  }
  // The logo is painted in the page's corner.
  EXPECT_EQ(pagina.pixelColor(60, 60), QColor(150, 20, 30));
  // With the variable set, whatever its value, the picture replaces the one kept in the
  // documentation. Otherwise it goes to the place for review shots.
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/Relatorio_Conferencia_NFe.png"
                               : ui::ReviewShotPath("Relatorio_Conferencia_NFe");
  // Saving an image doesn't create missing folders, so the folder is made first.
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));

  // The second argument asks for the report of a cancelled document: the word "Cancelado" takes
  // the place of the conference title.
  edocimpressao::RelatorioConferencia cancelado(edocimpressao::Conferencia::NFe, true);
  const report::Documento& c = cancelado.Relatorio.Prepara();
  EXPECT_TRUE(c.PaginaContem(0, "Cancelado"));
  EXPECT_FALSE(c.PaginaContem(0, "Conferência"));
}

// The NF-e text hand-over's conference (its scratch list 2): the DANFE's mixed-case blocks, the
// type beside "Saída: 1", the key as eight digits, the items with their ICMS situation and taxes,
// the duplicates and the fiscal reserve.
TEST_F(Conferencia, TheHandOverReportShowsTheDanfeBlocksTheItemsTaxesAndTheFiscalReserve) {
  // The tax matches the base: 12% of 1500.5 is 180.06, the value looked for in the items.
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '000', BASE_CALCULO_ICMS = 1500.5,"
      " VALOR_ICMS = 180.06, ALIQUOTA_ICMS = 12, VALOR_IPI = 0, ALIQUOTA_IPI = 0 WHERE ID_ITEM_NOTA_FISCAL = 1");
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET MODALIDADE_FRETE = 0 WHERE ID_NOTA_FISCAL = 102");
  Sql("UPDATE TALVO_FIS.EMPRESA SET TELEFONE = '6733334444' WHERE CODIGO_EMPRESA = 1");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 102)");
  // The last argument chooses the list to read, key 2 here. It is passed because the fixture fills
  // key 5 and this report is to read its own list.
  edocimpressao::RelatorioConferencia rel(edocimpressao::Conferencia::NFeTexto, false, nullptr, 2);
  ASSERT_TRUE(rel.TemDocumentos());
  const report::Documento& d = rel.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  // "00000102" is the invoice's id, 102, filled with zeros to eight digits.
  for (const char* t : {"Saída: 1", "Entrada: 2", "00000102", "FONE: 6733334444", "Destinatário/Remetente",
                        "Cálculo do Imposto", "Transportador / Volumes Transportados", "Dados do Produto/Serviço",
                        "NCM/SH", "PICANHA BOVINA RESFRIADA", "180,06", "12,00", "Fatura", "Data Vencimento", "5002/1",
                        "Dados Adicionais", "INFORMAÇÔES COMPLEMENTARES", "RESERVADO AO FISCO",
                        "Pedido 102 - entrega na doca 3"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;
  EXPECT_FALSE(d.PaginaContem(0, "5002/2"));
  // Both reports are fed from the same note, so the absence of the other's title shows that this
  // is a different layout.
  EXPECT_FALSE(d.PaginaContem(0, "Conferência")) << "not the manager's report";
  QImage pagina(int(d.larguraPt * 96 / 72), int(d.alturaPt * 96 / 72), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    QPainter painter(&pagina);
    report::PintaPagina(painter, d, 0, 96);
  }
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/Relatorio_Conferencia_NFe_Texto.png"
                               : ui::ReviewShotPath("Relatorio_Conferencia_NFe_Texto");
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
}

TEST_F(Conferencia, TheTransportReportsReadTheirOwnLists) {
  Sql("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (1, 'Manual', 1)");
  // No category at all makes it an ordinary CT-e; 82, below, belongs to the manual one.
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, ID_CATEGORIA_CTE, "
      "REMETENTE_RAZAO_SOCIAL, DESTINATARIO_RAZAO_SOCIAL, VALOR_PRESTACAO_SERVICO_TOTAL) VALUES "
      "(81, 1, '1', 881, 'D', NULL, 'Frigorífico Teste Ltda', 'Mercado Central', 350.75)");
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, ID_CATEGORIA_CTE) VALUES "
      "(82, 1, '1', 882, 'D', 1)");
  // Key 5 already holds 102 from SetUp, but no CT-e has that id, so the report still comes to a
  // single page.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 81)");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (25, 82)");
  edocimpressao::RelatorioConferencia dacte(edocimpressao::Conferencia::CTe);
  const report::Documento& d = dacte.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  EXPECT_TRUE(d.PaginaContem(0, "881"));
  EXPECT_TRUE(d.PaginaContem(0, "350,75"));
  // Each report must keep to its list: 882 is under key 25 and may not show up here.
  EXPECT_FALSE(d.PaginaContem(0, "882"));
  edocimpressao::RelatorioConferencia manual(edocimpressao::Conferencia::CTeManual);
  const report::Documento& m = manual.Relatorio.Prepara();
  ASSERT_EQ(m.QtePaginas(), 1);
  EXPECT_TRUE(m.PaginaContem(0, "882"));
  EXPECT_TRUE(m.PaginaContem(0, "Manual"));
  // With its list emptied a new report has nothing to show, which is what callers can ask before
  // printing.
  Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 25");
  EXPECT_FALSE(edocimpressao::RelatorioConferencia(edocimpressao::Conferencia::CTeManual).TemDocumentos());
}

// The vehicles under each CT-e: the tractors by wheel type from the highest, the trailer (00) last;
// a vehicle recorded twice is listed once.
TEST_F(Conferencia, TheTransportReportListsTheTractorsBeforeTheTrailer) {
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) VALUES (81, 1, '1', 881, 'D')");
  // Inserted out of the expected order on purpose, and with the trailer REB1A23 in rows 1 and 4.
  // Neither the order of the rows nor the repetition may reach the page.
  const struct {
    int id;
    const char *rodado, *placa;
  } veiculos[] = {{1, "00", "REB1A23"}, {2, "01", "TRK3C45"}, {3, "03", "CAV2B34"}, {4, "00", "REB1A23"}};
  for (const auto& v : veiculos)
    Sql("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, TIPO_RODADO, PLACA_VEICULO, UF, RNTRC_PROPRIETARIO) "
        "VALUES (:k, 81, :r, :p, 'MS', '12345678')",
        {{"k", v.id}, {"r", std::string(v.rodado)}, {"p", std::string(v.placa)}});
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 81)");
  edocimpressao::RelatorioConferencia dacte(edocimpressao::Conferencia::CTe);
  const report::Documento& d = dacte.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  std::vector<std::string> linhas;
  // Only the labels of vehicle types and the plates are kept, so the comparison is about their
  // order and ignores the rest of the page.
  for (const std::string& t : d.Textos(0))
    if (t == "Tração" || t == "Reboque" || t == "Cavalo Mecânico" || t == "Truck" || t == "Não Aplicável" ||
        t.rfind("REB", 0) == 0 || t.rfind("CAV", 0) == 0 || t.rfind("TRK", 0) == 0)
      linhas.push_back(t);
  // Each vehicle gives three texts: its role, its wheel type and its plate. The order is 03, 01,
  // 00, and the repeated trailer comes once.
  EXPECT_EQ(linhas, (std::vector<std::string>{"Tração", "Cavalo Mecânico", "CAV2B34", "Tração", "Truck", "TRK3C45",
                                              "Reboque", "Não Aplicável", "REB1A23"}));
}

// Under each CT-e its documents (an NF-e by its key and the number inside it, a paper invoice by
// series and number with the pick-up place's document) and its service components followed by
// the tariff: the components' total per tonne of each cargo group, kilograms counted in tonnes.
TEST_F(Conferencia, TheTransportReportListsTheDocumentsAndTheServicesTariff) {
  // The payer by its role (3: the recipient), not the other-payer's name.
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, TIPO_CTE, TIPO_SERVICO, "
      "TOMADOR_PAPEL, DESTINATARIO_RAZAO_SOCIAL, TOMADOR_RAZAO_SOCIAL) "
      "VALUES (81, 1, '1', 881, 'D', 0, 2, 3, 'Mercado Central', 'Outro Pagador')");
  // This second CT-e has a service but no cargo; it takes the second page and tests the tariff
  // when there is nothing to divide by.
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) VALUES (82, 1, '1', 882, 'D')");
  // Two insurers, of which the report's head shows just the first.
  Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, NOME_SEGURADORA, NUMERO_APOLICE) "
      "VALUES (7, 81, 'SEGURA BEM', 'AP-77'), (8, 81, 'OUTRA', 'AP-88')");
  Sql("INSERT INTO TALVO_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (5, 81, 'JOAO MOTORISTA', "
      "'12345678909')");
  const std::string chave = "50261211222333000181550010000012341000012345";
  // The key contains the number as nine digits, 000001234. The row also has a series, a number and
  // a pick-up document, none of which may be printed for an NF-e.
  Sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, RETIRADA_CNPJ, "
      "NFE_CHAVE_ACESSO) VALUES (1, 81, 55, '1', '1234', '11222333000181', :k)",
      {{"k", chave}});
  // No key here, so this invoice is shown as 2/778 together with the document of the pick-up
  // place.
  Sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, RETIRADA_CNPJ) "
      "VALUES (2, 81, 1, '2', '778', '99888777000166')");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (901, 'FRETE PESO'), (902, 'PEDAGIO')");
  Sql("INSERT INTO TALVO_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) "
      "VALUES (1, 901), (2, 902)");
  // The components of 81 add up to 300 + 50 = 350, the amount its tariff starts from. The 120 of
  // 82 must not be mixed in.
  Sql("INSERT INTO TALVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, "
      "VALOR) VALUES (1, 81, 1, 300), (2, 81, 2, 50), (3, 82, 1, 120)");
  // 25 000 kg and 10 t: 350 / 25 + 350 / 10; a group of litres does not count.
  Sql("INSERT INTO TALVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) "
      "VALUES (1, 81, '01', 20000), (2, 81, '01', 5000), (3, 81, '02', 10), (4, 81, '04', 7)");
  Sql("UPDATE TALVO_FIS.CTE_CARGA SET TIPO_MEDIDA = 'PESO BRUTO' WHERE ID_CTE_CARGA = 1");
  Sql("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, TIPO_RODADO, PLACA_VEICULO, UF, RNTRC_PROPRIETARIO) "
      "VALUES (1, 81, '03', 'CAV2B34', 'MS', '12345678'), (2, 81, '00', 'REB1A23', 'MS', '12345678')");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 81), (5, 82)");
  edocimpressao::RelatorioConferencia dacte(edocimpressao::Conferencia::CTe);
  const report::Documento& d = dacte.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 2);
  const std::vector<std::string> t = d.Textos(0);
  // Gives the place of a text equal to the one asked for, or the size of the list when there is
  // none. "Less than n" therefore means present and "equal to n" absent, and comparing two places
  // checks the reading order.
  auto posicao = [&t](const std::string& texto) {
    return static_cast<int>(std::find(t.begin(), t.end(), texto) - t.begin());
  };
  const int n = static_cast<int>(t.size());
  ASSERT_LT(posicao("CHAVE: " + chave + " NF 000001234"), n);
  EXPECT_LT(posicao("NFe"), posicao("NF"));
  EXPECT_LT(posicao("2/778"), n);
  EXPECT_LT(posicao("99888777000166"), n);
  EXPECT_EQ(posicao("1/1234"), n) << "an NF-e shows its key, not series and number";
  EXPECT_EQ(posicao("11222333000181"), n);
  EXPECT_LT(posicao("FRETE PESO"), posicao("PEDAGIO"));
  EXPECT_LT(posicao("PEDAGIO"), posicao("TARIFA"));
  // The two kilogram lines are added before the division: 350 / 25 = 14 and 350 / 10 = 35,
  // together 49. Taking them one by one would give 17.5 + 70 + 35 = 122.5. The amount is the text
  // right after the label.
  EXPECT_EQ(t.at(static_cast<size_t>(posicao("TARIFA")) + 1), "49,00");
  // The head of the document: payer, kinds, first insurance, first cargo line and driver.
  EXPECT_LT(posicao("Mercado Central"), n);
  EXPECT_EQ(posicao("Outro Pagador"), n);
  // The service type 2 of the row is printed as its description.
  EXPECT_LT(posicao("Redespacho"), n);
  EXPECT_LT(posicao("SEGURA BEM"), n);
  EXPECT_EQ(posicao("OUTRA"), n);
  // Of the four cargo lines the head shows the first, its quantity with four decimals.
  EXPECT_LT(posicao("20000,0000"), n);
  EXPECT_LT(posicao("JOAO MOTORISTA"), n);
  // Without cargo the tariff is nothing.
  const std::vector<std::string> t2 = d.Textos(1);
  const auto tarifa = std::find(t2.begin(), t2.end(), "TARIFA");
  ASSERT_NE(tarifa, t2.end());
  // Components worth 120 but no cargo: the tariff comes out as zero instead of failing on a
  // division.
  EXPECT_EQ(*(tarifa + 1), "0,00");
  QImage pagina(int(d.larguraPt * 96 / 72), int(d.alturaPt * 96 / 72), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    QPainter painter(&pagina);
    report::PintaPagina(painter, d, 0, 96);
  }
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/Relatorio_Conferencia_CTe.png"
                               : ui::ReviewShotPath("Relatorio_Conferencia_CTe");
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
}

// A screen reads the company logo for a report's image once: printed again, the report keeps the logo
// of its first print; the NF-e and CT-e conferences share their image, the hand-typed CT-e has its own.
TEST_F(Conferencia, TheScreenReadsEachReportsLogoOnce) {
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) VALUES (81, 1, '1', 881, 'D')");
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) VALUES (82, 1, '1', 882, 'D')");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 81)");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (25, 82)");
  // Looks for the first image on the first page and samples it a quarter of the way in, at (30,
  // 20) for a 120 x 80 logo, clear of the letters in the centre. Without an image it returns an
  // invalid colour, which equals neither of the two expected.
  auto corDoLogo = [](const report::Documento& d) {
    for (const report::Item& i : d.paginas.at(0).itens)
      if (i.tipo == report::Item::Tipo::Imagem && !i.imagem.isNull())
        return i.imagem.pixelColor(i.imagem.width() / 4, i.imagem.height() / 4);
    return QColor();
  };
  auto* f = Servico();
  using edocimpressao::Conferencia;
  // `Conferencia` is the kind of report here because of the using-declaration above; without it
  // the name would mean this test's fixture class. The last argument sends the report to the print
  // hook, so each call adds a document to `impressos`.
  ASSERT_TRUE(edocimpressao::MostraConferencia(*f, Conferencia::NFe, false, true));
  // The company's logo changes: the screen's reports keep the one they loaded.
  QImage azul(120, 80, QImage::Format_RGB32);
  azul.fill(QColor(20, 30, 150));
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  azul.save(&b, "PNG");
  // From now on the database holds the blue logo, so the colour on a page tells whether its logo
  // was read before or after this point.
  Sql("UPDATE TALVO_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1", {{"l", db::Blob(png.begin(), png.end())}});
  ASSERT_TRUE(edocimpressao::MostraConferencia(*f, Conferencia::NFe, false, true));
  ASSERT_TRUE(edocimpressao::MostraConferencia(*f, Conferencia::CTe, false, true));
  // Three reports, one reading: the second NF-e and the CT-e took the image the first one had
  // loaded.
  EXPECT_EQ(f->logosConferencia.Leituras(), 1);
  ASSERT_TRUE(edocimpressao::MostraConferencia(*f, Conferencia::CTeManual, false, true));
  // The hand-typed CT-e uses another image, so it causes a second reading and gets the blue logo.
  EXPECT_EQ(f->logosConferencia.Leituras(), 2);
  // The documents' voucher has an image of its own, read once too.
  ASSERT_NE(f->logosConferencia.LogoDaImagem(7), nullptr);
  EXPECT_EQ(f->logosConferencia.LogoDaImagem(7)->pixelColor(10, 10), QColor(20, 30, 150));
  // Image 7 was asked for twice above, yet the count went up by one.
  EXPECT_EQ(f->logosConferencia.Leituras(), 3);
  ASSERT_EQ(impressos.size(), 4u);
  // The first three pages carry the red logo, the last two of them printed after the change; only
  // the hand-typed CT-e is blue.
  EXPECT_EQ(corDoLogo(impressos[0]), QColor(150, 20, 30));
  EXPECT_EQ(corDoLogo(impressos[1]), QColor(150, 20, 30));
  EXPECT_EQ(corDoLogo(impressos[2]), QColor(150, 20, 30));
  EXPECT_EQ(corDoLogo(impressos[3]), QColor(20, 30, 150));
  // A new screen reads the logo afresh.
  auto* g = Servico();
  // The images belong to the screen and not to the process, so the same NF-e report that was red
  // on the first screen is blue on this one.
  ASSERT_TRUE(edocimpressao::MostraConferencia(*g, Conferencia::NFe, false, true));
  EXPECT_EQ(corDoLogo(impressos.back()), QColor(20, 30, 150));
  ui::Free(g);
  ui::Free(f);
}

}  // namespace
}  // namespace edoc::test
