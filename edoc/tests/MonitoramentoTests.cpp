// What follows the NF-e of load lists on the load-list page of both
// managers: the trip announcement and its withdrawal, the traceability send,
// the commitment term and the grid's spreadsheet export.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"

namespace edoc::test {
namespace {

// The fixture owns one of these and the three fakes write to it by reference, so a test can change
// the answer between two actions and read all calls in one place.
struct Registro {
  // One string per call, in call order, with the arguments joined by slashes. Tests compare the
  // whole list, so an extra call fails them as surely as a missing one.
  std::vector<std::string> chamadas;
  // With 1 the manager logs the answer in green; a test sets 0 to get a refusal, which is logged
  // in red.
  int status = 1;
  std::string mensagem = "Viagem 7781 registrada";
  std::string erro;  // raised when not empty
};

// Records each call before answering, so a call that ends in an exception is still in the list.
class MonitoramentoFalso : public IMonitoramentoViagem {
public:
  explicit MonitoramentoFalso(Registro& r) : r_(r) {}
  Resultado EnviaViagemMonitoramento(int tipo, int romaneio, int empresa) override {
    r_.chamadas.push_back("envia " + std::to_string(tipo) + "/" + std::to_string(romaneio) + "/" +
                          std::to_string(empresa));
    return Responde();
  }
  // The text argument stands between two slashes, so an empty one shows as a double slash:
  // "cancela 705/70//1/1".
  Resultado CancelaViagemMonitoramento(long long protocolo, int romaneio, const std::string& texto, int tipo,
                                       int empresa) override {
    r_.chamadas.push_back("cancela " + std::to_string(protocolo) + "/" + std::to_string(romaneio) + "/" + texto +
                          "/" + std::to_string(tipo) + "/" + std::to_string(empresa));
    return Responde();
  }

private:
  Resultado Responde() {
    // A set error wins over status and message, which lets a test leave the refusal values in
    // place when it moves on to exceptions.
    if (!r_.erro.empty()) throw std::runtime_error(r_.erro);
    Resultado res;
    res.status = r_.status;
    res.mensagem = r_.mensagem;
    return res;
  }
  // Not owned: the Registro has to outlive every fake made by the factories.
  Registro& r_;
};

class RastreabilidadeFalsa : public IRastreabilidade {
public:
  explicit RastreabilidadeFalsa(Registro& r) : r_(r) {}
  std::string EnviaSafeTrace(int tipo, int romaneio, int empresa) override {
    r_.chamadas.push_back("safetrace " + std::to_string(tipo) + "/" + std::to_string(romaneio) + "/" +
                          std::to_string(empresa));
    // The error hits load list 81 alone, so a single run shows a success, a failure and the log of
    // both. The call has been recorded by then.
    if (!r_.erro.empty() && romaneio == 81) throw std::runtime_error(r_.erro);
    return "OK";
  }

private:
  Registro& r_;
};

class ImpressaoFalsa : public IImpressaoDocumento {
public:
  explicit ImpressaoFalsa(Registro& r) : r_(r) {}
  // Builds one string from the document id and each parameter in the order given, for example "77
  // SEQUENCIAL_ROMANEIO=81\r\n82".
  void ImprimeDocumentoSemTela(const std::vector<ParametroDocumento>& parametros, double id) override {
    std::string s = db::FormatNumber(id);
    for (const ParametroDocumento& p : parametros) s += " " + p.nome + "=" + p.valor;
    r_.chamadas.push_back(s);
  }

private:
  Registro& r_;
};

// GetParam(): true for the service manager, false for the native one.
class Monitoramento : public ManagerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    if (GetParam()) ServicoNoAr();
    // Saved before they are replaced: the factories outlive the fixture, and the new ones capture
    // it. Left in place, they would point to a destroyed object in the next test.
    anteriores_ = {FabricaMonitoramentoViagemEdoc(), FabricaRastreabilidadeEdoc(), FabricaImpressaoDocumentoEdoc()};
    // Each request gets a fresh fake, but all of them write to the same reg, so calls from several
    // objects still form one ordered list.
    FabricaMonitoramentoViagemEdoc() = [this] { return std::make_unique<MonitoramentoFalso>(reg); };
    FabricaRastreabilidadeEdoc() = [this] { return std::make_unique<RastreabilidadeFalsa>(reg); };
    FabricaImpressaoDocumentoEdoc() = [this] { return std::make_unique<ImpressaoFalsa>(reg); };
    // Carrier 1 has the monitoring flag set. Carrier 2 is inserted without it and stands for the
    // carriers whose trips are not announced.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) "
        "VALUES (1, 'Rodo Monitorada', 1)");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (2, 'Rodo Livre')");
  }
  void TearDown() override {
    // Also undoes the nullptr that some tests assign to a factory. The tuple positions follow the
    // order used in SetUp.
    FabricaMonitoramentoViagemEdoc() = std::get<0>(anteriores_);
    FabricaRastreabilidadeEdoc() = std::get<1>(anteriores_);
    FabricaImpressaoDocumentoEdoc() = std::get<2>(anteriores_);
    ManagerScreenTest::TearDown();
  }
  // Hands out either manager through one pointer type, so a single test body runs against both.
  TF_eDoc_Frame* Tela() {
    if (GetParam()) return Servico();
    return Nativo();
  }
  // The list given here is what the page is opened with. The load lists acted on come from
  // Selecionadas or from the ticks, which is why tests often pass just one number.
  void NoRomaneio(std::initializer_list<int> romaneios, const std::function<void(TF_eDoc_Frame*)>& acao) {
    NaPaginaRomaneio(Tela(), romaneios, acao);
  }
  // A load list of carrier `transportadora` with one note per situation letter of `situacoes`
  // (the outgoing invoice's: "G" pending, "I" authorised, "C" cancelled).
  void Carga(int romaneio, int transportadora, const std::string& situacoes, const char* status = nullptr,
             int mestre = 0) {
    // Has to come first: the statements below update the load list's row and do not create it.
    Romaneio(romaneio);
    // The protocol is derived from the number, 70 giving 705, so a withdrawal can be checked
    // against the right load list. Without a status argument the column becomes Null, meaning not
    // announced.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = :t, STATUS_MONITORAMENTO = :s, "
        "PROTOCOLO_ENVIO_MONI = :p WHERE SEQUENCIAL_ROMANEIO = :r",
        {{"t", transportadora}, {"s", status ? db::Value(std::string(status)) : db::Value()},
         {"p", romaneio * 10 + 5}, {"r", romaneio}});
    // Zero means no master, and then the transfer columns are left as they are.
    if (mestre)
      Sql("UPDATE TALVO_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = :m "
          "WHERE SEQUENCIAL_ROMANEIO = :r",
          {{"m", mestre}, {"r", romaneio}});
    int i = 0;
    for (char s : situacoes) {
      // Note ids stay unique across load lists: the two notes of 50 are 5001 and 5002. This holds
      // up to 99 notes per load list.
      const int id = romaneio * 100 + ++i;
      Nota(id, romaneio, id, s == 'G' ? "D" : "A");
      // The invoice's own situation is set apart from the note's, since the tests depend on the
      // letter stored here.
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = :s WHERE SEQUENCIAL_NOTA_SAIDA = :n",
          {{"s", std::string(1, s)}, {"n", id}});
    }
  }
  // Key 1: every note of the load lists given.
  void Selecionadas(std::initializer_list<int> romaneios) {
    // Emptied first, so a second selection does not add to an earlier one. A load list with two
    // notes yields two rows, yet the tests expect it to be sent once.
    LimpaClausulaIn(1);
    for (int r : romaneios)
      Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA "
          "WHERE SEQUENCIAL_ROMANEIO = :r",
          {{"r", r}});
  }
  // Folds the colour into the text so one comparison checks both. Lines of any other colour, such
  // as black, come back unmarked.
  static std::vector<std::string> Log(TF_eDoc_Frame* f) {
    std::vector<std::string> linhas = f->RichProgresso->Lines();
    for (size_t i = 0; i < linhas.size(); ++i) {
      const QColor c = f->RichProgresso->LineColor(static_cast<int>(i));
      if (c == QColor(255, 0, 0)) linhas[i] = "[vermelho] " + linhas[i];
      if (c == QColor(0, 128, 0)) linhas[i] = "[verde] " + linhas[i];
    }
    return linhas;
  }

  // Declared with an accepted answer as its default; tests that need a refusal or an exception
  // change it in place.
  Registro reg;

private:
  std::tuple<FabricaMonitoramentoViagem, FabricaRastreabilidade, FabricaImpressaoDocumento> anteriores_;
};

TEST_P(Monitoramento, OnlyMonitoredLoadListsWithNothingPendingInStatePAreAnnouncedATransferUnderItsMaster) {
  Carga(50, 1, "II");              // announced
  Carga(51, 1, "IG");              // an invoice still pending
  Carga(52, 2, "I");               // the carrier is not monitored
  Carga(53, 1, "I", "A");          // announced already
  Carga(54, 1, "I", "P");          // a master load list ...
  Carga(55, 2, "I", nullptr, 54);  // ... and its transfer, announced under the master
  NoRomaneio({50}, [&](TF_eDoc_Frame* f) {
    // Load list 54 is left out on purpose of the selection: it is reached through its transfer 55.
    // The transfer's own carrier is not monitored, so it is the master's carrier that counts.
    Selecionadas({50, 51, 52, 53, 55});
    f->EnviaViagemMonitoramentoRomaneios();
    // Of the five selected, 51 is held by its pending invoice, 52 by its carrier and 53 by its
    // status. Load list 50 has two notes and still makes one call.
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"envia 1/50/1", "envia 1/54/1"}));
    EXPECT_EQ(Log(f), (std::vector<std::string>{" ", "Iniciando o envio do XML da Viagem... Romaneio: 50",
                                                "[verde] Envio do XML Concluído!", "[verde] Viagem 7781 registrada",
                                                " ", "Iniciando o envio do XML da Viagem... Romaneio: 54",
                                                "[verde] Envio do XML Concluído!", "[verde] Viagem 7781 registrada"}));
    // Once nothing is pending, the next send takes it.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 51");
    // The fake does not touch the database, so the announcement is marked by hand. Otherwise 50
    // and 54 would qualify again in the second run.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO IN (50, 54)");
    reg.chamadas.clear();
    f->EnviaViagemMonitoramentoRomaneios();
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"envia 1/51/1"}));
  });
}

TEST_P(Monitoramento, RefusalsAndFailuresAreLoggedInRedAndTheNextLoadListFollows) {
  Carga(60, 1, "I");
  Carga(61, 1, "I");
  NoRomaneio({60}, [&](TF_eDoc_Frame* f) {
    Selecionadas({60, 61});
    reg.status = 0;
    reg.mensagem = "Placa não cadastrada";
    f->EnviaViagemMonitoramentoRomaneios();
    // Status and message keep their refusal values; the exception comes before they are read.
    reg.erro = "Tempo esgotado";
    // Neither load list was marked as announced by the refusal, so both are tried again, giving
    // two red lines per run.
    f->EnviaViagemMonitoramentoRomaneios();
    const std::vector<std::string> log = Log(f);
    std::vector<std::string> vermelhas;
    // Keeps the red lines alone, in log order, so the neutral starting lines do not enter the
    // comparison.
    for (const std::string& l : log)
      if (l.rfind("[vermelho]", 0) == 0) vermelhas.push_back(l);
    EXPECT_EQ(vermelhas,
              (std::vector<std::string>{
                  "[vermelho] Erro: Placa não cadastrada", "[vermelho] Erro: Placa não cadastrada",
                  "[vermelho] Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 60. Erro: Tempo esgotado",
                  "[vermelho] Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 61. Erro: Tempo esgotado"}));
  });
}

TEST_P(Monitoramento, ATripIsWithdrawnOnlyWhenNoInvoiceIsStillAuthorised) {
  Carga(70, 1, "CC", "A");  // withdrawn
  Carga(71, 1, "CI", "M");  // an invoice still authorised
  Carga(72, 1, "CG", "A");  // an invoice pending
  Carga(73, 1, "C", "P");   // never announced
  Carga(74, 1, "C", "M");   // withdrawn
  NoRomaneio({70}, [&](TF_eDoc_Frame* f) {
    // Statuses "A" and "M" both count as announced, while "P" does not. One pending or authorised
    // invoice is enough to keep a trip.
    Selecionadas({70, 71, 72, 73, 74});
    reg.mensagem = "Viagem cancelada";
    f->exibirLog("NFe 7001 cancelada.", clLogPreto);  // the cancellation run's lines come first
    f->CancelaViagemMonitoramentoRomaneios();
    // The protocols 705 and 745 are those Carga derived from 70 and 74, which shows that each trip
    // is withdrawn under its own.
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"cancela 705/70//1/1", "cancela 745/74//1/1"}));
    const std::vector<std::string> log = Log(f);
    // One line logged beforehand plus four for each of the two trips. It is an ASSERT because the
    // slice below needs at least five lines.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"NFe 7001 cancelada.", "", "Iniciando o cancelamento da Integração da Viagem...",
                                        "[verde] Integração Viagem Cancelada! Viagem cancelada",
                                        "[verde] Viagem cancelada"}));
  });
}

TEST_P(Monitoramento, TraceabilityGoesForAuthorisedInvoicesOfTakingPartClientsAndItsErrorsAreLoggedInRed) {
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO_SAFE_TRACE) VALUES (8, 'Açougue', 1)");
  Carga(80, 2, "II");
  Carga(81, 2, "I");
  Carga(82, 2, "I");
  Carga(83, 2, "G");
  // Load list 82 keeps a client without the traceability flag, and 83 has the right client but a
  // pending invoice, so neither is sent.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_ROMANEIO IN (80, 81, 83)");
  reg.erro = "Certificado inválido";  // for load list 81
  NoRomaneio({80}, [&](TF_eDoc_Frame* f) {
    Selecionadas({80, 81, 82, 83});
    f->EnviaSafeTraceRomaneios();
    // The two invoices of load list 80 lead to one send, and the failure of 81 is recorded because
    // the fake notes the call before throwing.
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"safetrace 1/80/1", "safetrace 1/81/1"}));
    EXPECT_EQ(Log(f),
              (std::vector<std::string>{
                  " ", "Iniciando o envio do XML da Safe Trace... Romaneio: 80", "[verde] Envio do XML Concluído!", " ",
                  "Iniciando o envio do XML da Safe Trace... Romaneio: 81",
                  "[vermelho] Falha ao enviar o XML da Safe Trace do Romaneio: 81. Erro: Certificado inválido"}));
  });
}

TEST_P(Monitoramento, TheButtonAsksAndSendsTheTickedNotesLoadLists) {
  Carga(90, 1, "I");
  NoRomaneio({90}, [&](TF_eDoc_Frame* f) {
    // The selection comes from the ticks here, not from Selecionadas, so the button's own path
    // from ticked notes to load lists is covered.
    f->b_SelecionarTodosClick(f);
    // The answer has to be registered before the click that opens the dialog. With No, nothing may
    // be sent.
    messages->ExpectDlg("Confirma o envio do XML Viagem para Monitoramento?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrNo);
    f->BtnMonitoramentoClick(f);
    EXPECT_TRUE(reg.chamadas.empty());
    messages->ExpectDlg("Confirma o envio do XML Viagem para Monitoramento?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrYes);
    f->BtnMonitoramentoClick(f);
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"envia 1/90/1"}));
    // Not installed: the function is not available.
    FabricaMonitoramentoViagemEdoc() = nullptr;
    // Just the notice is expected: without a factory, the confirmation question is not asked.
    messages->ExpectDlg(TextoFuncaoNaoDisponivel("Monitoramento"), ui::mtInformation, ui::mbOK);
    f->BtnMonitoramentoClick(f);
  });
}

TEST_P(Monitoramento, TheCommitmentTermGetsTheTickedLoadListsInOneParameterSeparatedByCRLF) {
  Carga(81, 2, "II");
  Carga(82, 2, "I");
  NoRomaneio({81, 82}, [&](TF_eDoc_Frame* f) {
    messages->ExpectDlg("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                        "Comerciais aba Faturamento. Verifique!",
                        ui::mtWarning, ui::mbOK);
    f->btnTermoCompromissoClick(f);
    // Confirms that the warning was shown before the parameter is filled in, so it cannot be
    // mistaken for a later dialog.
    messages->VerifyDone();
    Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 77");
    // Closed so that the next click reads document 77 instead of the parameter row loaded before
    // the update.
    f->Q_ParametrosVendas.Close();
    // Nothing ticked: nothing printed, nothing said.
    f->b_DesmarcarTodosClick(f);
    f->btnTermoCompromissoClick(f);
    EXPECT_TRUE(reg.chamadas.empty());
    f->b_SelecionarTodosClick(f);
    f->btnTermoCompromissoClick(f);
    // Load list 81 has two ticked notes but its number appears once in the parameter.
    EXPECT_EQ(reg.chamadas, (std::vector<std::string>{"77 SEQUENCIAL_ROMANEIO=81\r\n82"}));
    FabricaImpressaoDocumentoEdoc() = nullptr;
    messages->ExpectDlg(TextoFuncaoNaoDisponivel("Termo Compromisso"), ui::mtInformation, ui::mbOK);
    f->btnTermoCompromissoClick(f);
  });
}

TEST_P(Monitoramento, TheLoadListGridGoesToTheChosenSpreadsheet) {
  // Removes the folder and the workbook when the test ends; the QFile declared later is destroyed,
  // and so closed, before it.
  QTemporaryDir pasta;
  const std::string arquivo = pasta.filePath("romaneio.xlsx").toStdString();
  std::vector<std::string> mensagens;
  // Stands in for the file dialogs: messages are collected, the path is fixed and every question
  // is answered yes, so nothing waits for a user.
  InterfaceArquivos i;
  i.mensagem = [&](InterfaceArquivos::Tipo, const std::string& t) { mensagens.push_back(t); };
  i.escolheArquivo = [&] { return arquivo; };
  i.confirma = [](const std::string&) { return true; };
  const InterfaceArquivos anterior = DefineInterfaceArquivos(i);
  Carga(95, 2, "GI");
  NoRomaneio({95}, [&](TF_eDoc_Frame* f) { f->btnExportaRomaneioExcelClick(f); });
  // Put back before the first assertion, so that a failed ASSERT, which leaves the test early,
  // cannot leave callbacks bound to dead locals.
  DefineInterfaceArquivos(anterior);
  EXPECT_EQ(mensagens, std::vector<std::string>{"Exportação do grid concluída."});
  QFile f(QString::fromStdString(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An XLSX file is a ZIP archive, and those begin with the letters PK. The contents of the sheet
  // are not checked here.
  EXPECT_EQ(f.read(2), QByteArray("PK")) << "an XLSX workbook";
}

// Every test of the suite runs twice, and the suffix in its name tells which manager failed.
INSTANTIATE_TEST_SUITE_P(Gerenciadores, Monitoramento, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Servico" : "Nativo"; });

}  // namespace
}  // namespace edoc::test
