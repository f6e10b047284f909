// The official print of the ticked NF-e: printable rules, the selection check,
// printer and PDF modes, the result messages and a failure in the run.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "edoc/U_eDocImpressao.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/Query.h"
#include "platform/sys/Shell.h"

using namespace edocimpressao;

namespace {

// The number must be non-empty decimal text of at most 19 digits, since std::stoll parses it for
// the id and the zero padding is sized from its length. The key is a 25-digit prefix, the zeros
// and the number: "101" gets 16 zeros, giving 44 digits in all. The key depends on the number
// alone, so a test can rebuild a document's file name from Doc(numero, "A") whatever its real
// status.
Documento Doc(const std::string& numero, const std::string& situacao, int forma = 1, int tarja = 0, int pdf = 0) {
  Documento d;
  d.id = std::stoll(numero);
  d.numero = numero;
  d.chave = "5026011234567800019555001" + std::string(19 - numero.size(), '0') + numero;
  d.situacao = situacao;
  d.formaEmissao = forma;
  d.tarjaCancelada = tarja;
  d.pdf = pdf;
  d.xml = "<nfeProc/>";
  return d;
}

// Prints and exports by recording; writes a one-page PDF on export; fails on the number in `falhaEm`.
class MotorGravador : public MotorImpressaoArquivos {
public:
  // The failure check comes before the push_back, so a document that fails never shows up in
  // impressos. An entry joins number and printer, as in "101@HP"; with no printer set it ends at
  // the "@".
  void Imprime(const Documento& d, Especie, const std::string& impressora) override {
    if (d.numero == falhaEm) throw std::runtime_error("Impressora offline");
    impressos.push_back(d.numero + "@" + impressora);
  }
  // Writes a real PDF instead of only noting the name, because the tests go on to check that the
  // merged file exists on disk. The painter is declared after the writer and so is destroyed
  // first, which ends the drawing before the writer goes away; the file is complete once the
  // method returns.
  void Exporta(const Documento& d, Especie, const std::string& arquivo) override {
    if (d.numero == falhaEm) throw std::runtime_error("Modelo de DANFE inválido");
    QPdfWriter w(QString::fromStdString(arquivo));
    QPainter p(&w);
    p.drawText(100, 100, QString::fromStdString("DANFE " + d.numero));
    exportados.push_back(arquivo);
  }
  std::vector<std::string> impressos, exportados;
  // Empty means no failure, because Doc never builds a document with an empty number. Tests set it
  // between runs to make the same engine start failing.
  std::string falhaEm;
};

}  // namespace

// Each row gives one status and emission mode with the answer expected from the four rules. Doc
// leaves tarjaCancelada at 0 here, which is why the cancelled row is false for NF-e yet true for
// CT-e and MDF-e.
TEST(ImpressaoDocumentos, PrintableRules) {
  struct Caso {
    std::string situacao;
    int forma;
    bool nfe, ctePrint, ctePreview, mdfe;
  };
  // The rows differ where the rules part ways. "D" turns from false to true everywhere when the
  // mode goes from 1 to 5, "E" is accepted for MDF-e alone, and "P" in mode 4 may be printed as a
  // CT-e but not previewed.
  const std::vector<Caso> casos = {
      {"A", 1, true, true, true, true},    {"D", 1, false, false, false, false}, {"D", 5, true, true, true, true},
      {"C", 1, false, true, true, true},   {"E", 1, false, false, false, true},  {"P", 4, true, true, false, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ImprimivelNFe(Doc("1", c.situacao, c.forma)), c.nfe) << c.situacao << c.forma;
    EXPECT_EQ(ImprimivelCTe(c.situacao, c.forma, false), c.ctePrint) << c.situacao << c.forma;
    EXPECT_EQ(ImprimivelCTe(c.situacao, c.forma, true), c.ctePreview) << c.situacao << c.forma;
    EXPECT_EQ(ImprimivelMDFe(c.situacao, c.forma), c.mdfe) << c.situacao << c.forma;
  }
}

// Runs selections with pdf at 0, so everything goes through Imprime. Each case checks the engine's
// record, the ids left for the conference report and the final message together, since a document
// must end up in the right one of these.
TEST(ImpressaoDocumentos, PrinterModeTable) {
  struct Caso {
    const char* nome;
    std::vector<Documento> selecao;
    std::vector<std::string> impressos;
    std::vector<int64_t> conferencia;
    bool canceladaNoFim;
    Mensagem mensagem;
  };
  // Shared tail of the warning. When something was printed, a second sentence follows it after
  // "\r"; in the case of 104 alone nothing was printed, so the message stops at this tail.
  const std::string naoAutorizados = " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
  const std::vector<Caso> casos = {
      {"authorised and a typing note",
       {Doc("101", "A"), Doc("102", "D")},
       {"101@HP"},
       {},
       false,
       {"Os Documentos 102" + naoAutorizados + "\rOS outros Documentos Selecionados foram impressos!", true}},
      {"contingency mode 5 is printable", {Doc("103", "D", 5)}, {"103@HP"}, {}, false,
       {"Documentos impressos na impressora padrão!", false}},
      {"cancelled without the stripe", {Doc("104", "C", 1, 0)}, {}, {}, false,
       {"Os Documentos 104" + naoAutorizados, true}},
      {"cancelled with the stripe, last of the selection",
       {Doc("105", "A"), Doc("106", "C", 1, 1)},
       {"105@HP"},
       {106},
       true,
       {"Documentos impressos na impressora padrão!", false}},
  };
  // A new engine for each case keeps the records of one selection out of the next.
  for (const auto& c : casos) {
    MotorGravador motor;
    Opcoes o;
    o.impressora = "HP";
    const Resultado r = ImprimeDocumentos(c.selecao, motor, o);
    EXPECT_EQ(motor.impressos, c.impressos) << c.nome;
    EXPECT_EQ(r.conferencia, c.conferencia) << c.nome;
    // True for 105 and 106 because the last document, 106, is cancelled and has the stripe. It
    // goes to conferencia instead of the engine, and the message is still the plain success
    // without a warning.
    EXPECT_EQ(r.imprimeCanceladaNaConferencia, c.canceladaNoFim) << c.nome;
    const Mensagem m = MensagemResultado(r);
    EXPECT_EQ(m.texto, c.mensagem.texto) << c.nome;
    EXPECT_EQ(m.aviso, c.mensagem.aviso) << c.nome;
  }
}

TEST(ImpressaoDocumentos, FailureStopsTheRunAndNamesTheDocumentsNotPrinted) {
  MotorGravador motor;
  motor.falhaEm = "202";
  // 201 is printed, 202 throws and 203 is never tried although it is printable. The exception does
  // not leave ImprimeDocumentos: its text is kept in erro, and the typing note 204 is listed
  // together with 202 and 203.
  const Resultado r = ImprimeDocumentos({Doc("201", "A"), Doc("202", "A"), Doc("203", "A"), Doc("204", "D")}, motor, {});
  EXPECT_EQ(motor.impressos, std::vector<std::string>{"201@"});
  EXPECT_EQ(r.erro, "Impressora offline");
  EXPECT_EQ(r.naoImpressos, (std::vector<std::string>{"202", "203", "204"}));
  // With erro filled the message changes form: the engine's text comes first, and the documents
  // "não foram impressos" instead of "não serão impressos".
  EXPECT_EQ(MensagemResultado(r).texto,
            "Falha na impressão dos documentos: Impressora offline\rOs Documentos 202, 203, 204 não foram impressos.");
}

class ImpressaoDocumentosPdf : public edoc::test::BaseEdocTeste {};

TEST_F(ImpressaoDocumentosPdf, FilesNamedByKeyMergedAndSentToThePrinter) {
  QTemporaryDir pasta;
  auto shell = std::make_shared<sys::ShellRecorder>();
  // While this scope lives, shell calls land in the recorder, so the test can inspect the print
  // request without a real printer.
  sys::ShellScope escopo(shell);
  MotorGravador motor;
  Opcoes o;
  o.pastaTemporaria = pasta.path().toStdString() + "/";
  // A fixed clock makes the merged file's name predictable: day, month, year, hour, minute and
  // second are joined with two-digit padding, so 15/01/2026 14:05:09 becomes 15012026140509.
  o.agora = db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0});
  const Resultado r = ImprimeDocumentos(
      {Doc("301", "A", 1, 0, 1), Doc("302", "D"), Doc("303", "A", 1, 0, 1)}, motor, o);
  // Two files for three documents: 302 is a typing note and is not exported. The ASSERT stops the
  // test here if the count is wrong, as the next lines index the vector.
  ASSERT_EQ(r.arquivos.size(), 2u);
  EXPECT_EQ(r.arquivos[0], o.pastaTemporaria + Doc("301", "A").chave + ".pdf");
  EXPECT_EQ(r.arquivos[1], o.pastaTemporaria + Doc("303", "A").chave + ".pdf");
  EXPECT_EQ(QFileInfo(QString::fromStdString(r.arquivoJunto)).fileName().toStdString(), "Danfe15012026140509.pdf");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(r.arquivoJunto)));
  // One call for the whole selection: the merged file is sent, not each document's own PDF.
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "print");
  EXPECT_EQ(shell->calls[0].target, r.arquivoJunto);
  EXPECT_EQ(r.naoImpressos, std::vector<std::string>{"302"});
  EXPECT_TRUE(r.algumImpresso);

  // An export that fails: no merged file, nothing sent, every printable document named.
  motor.falhaEm = "303";
  const Resultado falha = ImprimeDocumentos({Doc("301", "A", 1, 0, 1), Doc("303", "A")}, motor, o);
  EXPECT_TRUE(falha.arquivoJunto.empty());
  // The recorder is shared with the first run, so a count still at 1 shows that the failed run
  // sent nothing.
  EXPECT_EQ(shell->calls.size(), 1u);
  // 301 is named too, although it does not fail itself: without the merged file no document of the
  // selection reaches the printer.
  EXPECT_EQ(falha.naoImpressos, (std::vector<std::string>{"301", "303"}));
  EXPECT_FALSE(falha.algumImpresso);
}

TEST_F(ImpressaoDocumentosPdf, PreviewExportsMergesAndListsTheRestForConference) {
  QTemporaryDir pasta;
  MotorGravador motor;
  Opcoes o;
  o.pastaTemporaria = pasta.path().toStdString() + "/";
  o.agora = db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0});
  std::vector<std::string> log;
  const Resultado r = PreviewDocumentos({Doc("401", "A"), Doc("402", "D"), Doc("403", "C", 1, 1)}, motor, o,
                                        [&](const std::string& t) { log.push_back(t); });
  // Only 401 is exported. The typing note 402 and the cancelled 403 go to conferencia in selection
  // order, and neither gets a download line in the log.
  EXPECT_EQ(r.arquivos, std::vector<std::string>{o.pastaTemporaria + Doc("401", "A").chave + ".pdf"});
  EXPECT_EQ(QFileInfo(QString::fromStdString(r.arquivoJunto)).fileName().toStdString(), "Danfe15012026140509.pdf");
  EXPECT_EQ(r.conferencia, (std::vector<int64_t>{402, 403}));
  EXPECT_EQ(log, (std::vector<std::string>{"Buscando documentos eletrônicos...", "Realizando download da NF-e 401 ...",
                                           "Donwload realizado com sucesso, abrindo arquivo ..."}));
  // A cancelled document without the stripe, last of the selection, may not go to the conference report.
  EXPECT_TRUE(RecusaConferenciaCancelada({Doc("401", "A"), Doc("404", "C", 1, 0)}));
  // The same two documents as above in reverse order: only the last of the selection decides, so a
  // cancelled one without the stripe is accepted when another follows it.
  EXPECT_FALSE(RecusaConferenciaCancelada({Doc("404", "C", 1, 0), Doc("401", "A")}));
  EXPECT_FALSE(RecusaConferenciaCancelada({Doc("403", "C", 1, 1)}));
  // A failing export: no merged file, the printable documents named.
  motor.falhaEm = "405";
  // No log callback is passed, so the preview must also run without one.
  const Resultado falha = PreviewDocumentos({Doc("401", "A"), Doc("405", "A")}, motor, o, {});
  EXPECT_TRUE(falha.arquivoJunto.empty());
  EXPECT_EQ(falha.naoImpressos, (std::vector<std::string>{"401", "405"}));
  EXPECT_EQ(falha.erro, "Modelo de DANFE inválido");
}

// For CT-e the stripe plays no part: 12 is cancelled with tarjaCancelada at 0 and is printed. "D"
// passes in mode 5 for CT-e and in mode 2 for MDF-e, but not in mode 1. The message follows the
// same wording as for NF-e, with the second sentence only when something was printed.
TEST(ImpressaoDocumentos, TransportDocumentsPrintedOrNamed) {
  struct Caso {
    Especie especie;
    std::vector<Documento> selecao;
    std::vector<std::string> impressos;
    std::string mensagem;
  };
  const std::string resto = " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
  const std::vector<Caso> casos = {
      {Especie::CTe,
       {Doc("11", "A"), Doc("12", "C"), Doc("13", "D"), Doc("14", "D", 5), Doc("15", "P")},
       {"11@HP", "12@HP", "14@HP"},
       "Os Documentos 13, 15" + resto + "\rOS outros Documentos Selecionados foram impressos!"},
      {Especie::MDFe, {Doc("21", "E"), Doc("22", "D"), Doc("23", "D", 2)}, {"21@HP", "23@HP"},
       "Os Documentos 22" + resto + "\rOS outros Documentos Selecionados foram impressos!"},
      {Especie::MDFe, {Doc("24", "D")}, {}, "Os Documentos 24" + resto},
      {Especie::CTe, {Doc("25", "A")}, {"25@HP"}, "Documentos impressos na impressora padrão!"},
  };
  for (const auto& c : casos) {
    MotorGravador motor;
    const Resultado r = ImprimeConhecimentos(c.selecao, c.especie, motor, "HP");
    EXPECT_EQ(motor.impressos, c.impressos) << c.mensagem;
    EXPECT_EQ(MensagemResultado(r).texto, c.mensagem);
  }
  // The engine's failure reaches the caller.
  MotorGravador motor;
  motor.falhaEm = "31";
  // Unlike ImprimeDocumentos, which keeps the failure in erro, ImprimeConhecimentos lets the
  // exception through, so its callers have to catch it.
  EXPECT_THROW(ImprimeConhecimentos({Doc("31", "A")}, Especie::CTe, motor, ""), std::runtime_error);
}

// The separator is added only when the folder lacks one, and an empty folder gives a relative path
// rather than one starting at the root.
TEST(ImpressaoDocumentos, DefaultDanfeTemplateIsTheEnginesTemplateFolder) {
  EXPECT_EQ(ModeloDanfePadrao("/opt/nfe/Templates"), "/opt/nfe/Templates/Danfe/retrato.rtm");
  EXPECT_EQ(ModeloDanfePadrao("/opt/nfe/Templates/"), "/opt/nfe/Templates/Danfe/retrato.rtm");
  EXPECT_EQ(ModeloDanfePadrao(""), "Danfe/retrato.rtm");
}

TEST_F(ImpressaoDocumentosPdf, CTePreviewExportsByKeyAndSendsTheRestToTheirConferenceLists) {
  QTemporaryDir pasta;
  MotorGravador motor;
  Opcoes o;
  o.pastaTemporaria = pasta.path().toStdString() + "/";
  o.agora = db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0});
  Documento manual = Doc("503", "D");
  // This flag is the only difference between 503 and 502 apart from the number. It moves 503 out
  // of conferencia and into conferenciaManual.
  manual.manual = 1;
  // Authorised, cancelled and FS-DA (mode 5) have their DACTE; a typing CT-e issued by hand goes to
  // its own report, one issued normally and one in another contingency to the conference.
  const Resultado r =
      PreviewConhecimentos({Doc("501", "A"), Doc("502", "D"), manual, Doc("504", "D", 5), Doc("505", "C"),
                            Doc("506", "P", 4)},
                           motor, o);
  // Doc(..., "A") is used only to rebuild the key, so the "A" says nothing about the real status
  // of 504 and 505.
  EXPECT_EQ(r.arquivos, (std::vector<std::string>{o.pastaTemporaria + Doc("501", "A").chave + ".pdf",
                                                  o.pastaTemporaria + Doc("504", "A").chave + ".pdf",
                                                  o.pastaTemporaria + Doc("505", "A").chave + ".pdf"}));
  EXPECT_EQ(QFileInfo(QString::fromStdString(r.arquivoJunto)).fileName().toStdString(), "Dactes15012026140509.pdf");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(r.arquivoJunto)));
  // 506 is here because the preview rule refuses "P" in mode 4, even though the print rule accepts
  // it.
  EXPECT_EQ(r.conferencia, (std::vector<int64_t>{502, 506}));
  EXPECT_EQ(r.conferenciaManual, std::vector<int64_t>{503});
  // A failing export: no merged file, the failure kept.
  motor.falhaEm = "504";
  const Resultado falha = PreviewConhecimentos({Doc("501", "A"), Doc("504", "D", 5)}, motor, o);
  EXPECT_TRUE(falha.arquivoJunto.empty());
  EXPECT_EQ(falha.erro, "Modelo de DANFE inválido");
  // 501 was exported before 504 failed, but it is named as well because there is no merged file to
  // open.
  EXPECT_EQ(falha.naoImpressos, (std::vector<std::string>{"501", "504"}));
}

// The check reads the status, mode and number columns from an open query. "D" in mode 5 passes;
// "D" and "C" in mode 1 are refused together in a single warning, with their numbers joined as
// "12,13". An empty selection has a warning of its own.
TEST_F(ImpressaoDocumentosPdf, SelectionCheck) {
  struct Caso {
    std::string sql;
    std::string aviso;  // "" when the selection passes
  };
  const std::vector<Caso> casos = {
      {"SELECT 'A' SITUACAO, 1 FORMA_EMISSAO, '11' NUMERO_DOCUMENTO FROM DUAL UNION ALL "
       "SELECT 'D', 5, '12' FROM DUAL",
       ""},
      {"SELECT 'A' SITUACAO, 1 FORMA_EMISSAO, '11' NUMERO_DOCUMENTO FROM DUAL UNION ALL "
       "SELECT 'D', 1, '12' FROM DUAL UNION ALL SELECT 'C', 1, '13' FROM DUAL",
       "Não é permitido a impressão dos Documentos da(s) nota(s) 12,13 pois somente é permitido a impressão de "
       "Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "},
      {"SELECT 'A' SITUACAO, 1 FORMA_EMISSAO, '11' NUMERO_DOCUMENTO FROM DUAL WHERE 1 = 0",
       "Atenção! Selecione uma nota para prosseguir! "},
  };
  for (const auto& c : casos) {
    db::Query q(&module_.Database1);
    q.SQL().SetText(c.sql);
    q.Open();
    if (c.aviso.empty()) {
      EXPECT_NO_THROW(verificaSelecaoAutorizada(q));
    } else {
      // The expected dialog is registered before the call, because the check shows the warning and
      // then aborts with EAbort.
      messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
      EXPECT_THROW(verificaSelecaoAutorizada(q), ui::EAbort);
    }
    // Whether it passes or aborts, the check leaves the query at its end, so code that reads the
    // rows afterwards has to go back to the first one.
    EXPECT_TRUE(q.Eof());
  }
}

// --- the native manager's "Imprime" ------------------------------------------------------------

#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/report/Relatorio.h"

namespace edoc::test {
namespace {

class ImprimeNativo : public ManagerScreenTest {
protected:
  // The three notes differ in status only: typing, authorised and cancelled. The first argument is
  // the id that gerenciarNFe takes, while 5001 to 5003 are the numbers that messages and reports
  // show.
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Romaneio(10);
    Nota(101, 10, 5001, "D");
    Nota(102, 10, 5002, "A");
    Nota(103, 10, 5003, "C");
  }
};

TEST_F(ImprimeNativo, CancelledNoteWithTheCompanysStripeGoesToTheConferenceReport) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1 WHERE CODIGO_EMPRESA = 1");
  std::vector<report::Documento> impressos;
  // DefineImpressao hands back the handler it replaces. The test puts that one back after the
  // dialog, since this lambda holds a reference to a local vector that ends with the test.
  auto anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  auto* f = Nativo();
  // The handler is set up before gerenciarNFe opens the screen, and the clicks and checks run
  // inside it while the form is showing. Returning mrCancel closes the form and lets gerenciarNFe
  // return.
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    messages->ExpectDlg("Documentos impressos na impressora padrão!", ui::mtInformation, ui::mbOK);
    f->btnImprime->Click();
    // The id of the cancelled note must be in this table under key 5 after the click.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 103"), 1);
    return ui::mrCancel;
  });
  f->gerenciarNFe(103);
  report::DefineImpressao(anterior);
  // The conference report went to the printer with the cancelled titles.
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_TRUE(impressos[0].PaginaContem(0, "Cancelado"));
  EXPECT_TRUE(impressos[0].PaginaContem(0, "5003"));
  // The cancelled title takes the place of the usual conference title; the two must not appear
  // together.
  EXPECT_FALSE(impressos[0].PaginaContem(0, "Conferência"));
}

TEST_F(ImprimeNativo, PreviewOfACancelledNoteWithoutTheStripeIsRefused) {
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    messages->ExpectDlg("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!", ui::mtWarning,
                        ui::mbOK);
    f->btnPreview->Click();
    // The id is in the table even though the preview is refused.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 103"), 1);
    // A refusal must not leave the button disabled, or the user could not try again with another
    // note.
    EXPECT_TRUE(f->btnPreview->Enabled());
    return ui::mrCancel;
  });
  f->gerenciarNFe(103);
}

TEST_F(ImprimeNativo, TypingNoteIsNamedAndAFailingPrintIsLoggedInRedNamingTheNote) {
  // A typing note in normal emission is not printed.
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    messages->ExpectDlg(
        "Os Documentos 5001 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!",
        ui::mtWarning, ui::mbOK);
    f->btnImprime->Click();
    EXPECT_TRUE(f->btnImprime->Enabled());
    return ui::mrCancel;
  });
  f->gerenciarNFe(101);

  // An authorised note whose DANFE the engine refuses: the failure in red, the note named.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc/>' WHERE ID_NOTA_FISCAL = 102");
  auto* g = Nativo();
  // Kept outside the handler so that the messages and the colour can still be checked after the
  // form has closed.
  std::vector<ui::testing::ShownMessage> vistas;
  bool vermelho = false;
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    ui::testing::CapturedFailures capturadas;
    g->btnImprime->Click();
    // The engine's error text is not fixed by this test, so no exact dialog is registered
    // beforehand; the messages shown are read back and only their known parts are checked.
    vistas = messages->Shown();
    const auto linhas = g->RichProgresso->Lines();
    // rfind with position 0 can match only at the start of the line, so this looks for the failure
    // prefix and takes the colour of that line, whatever else the log contains.
    for (size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].rfind("Falha na impressão dos documentos: ", 0) == 0)
        vermelho = g->RichProgresso->LineColor(static_cast<int>(i)) == QColor(255, 0, 0);
    return ui::mrCancel;
  });
  g->gerenciarNFe(102);
  ASSERT_FALSE(vistas.empty());
  const std::string texto = vistas.back().text;
  EXPECT_EQ(texto.rfind("Falha na impressão dos documentos: ", 0), 0u) << texto;
  // The message names the note by its number, 5002, and not by the id 102 that opened the screen.
  EXPECT_NE(texto.find("\rOs Documentos 5002 não foram impressos."), std::string::npos) << texto;
  EXPECT_TRUE(vermelho);
}

}  // namespace
}  // namespace edoc::test
